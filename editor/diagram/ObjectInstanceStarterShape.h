#ifndef TAVIK_OBJECTINSTANCESTARTERSHAPE_H
#define TAVIK_OBJECTINSTANCESTARTERSHAPE_H

#include "editor/diagram/BitmapShape.h"

namespace Tavik {

// The picture of one object instance starter of the scene diagram; which
// starter is told by its place in the diagram's list.
class ObjectInstanceStarterShape : public BitmapShape
{
};

} // namespace Tavik

#endif
