#ifndef TAVIK_OBJECTININTERACTIONREGISTRATIONSHAPE_H
#define TAVIK_OBJECTININTERACTIONREGISTRATIONSHAPE_H

#include "editor/diagram/LineShape.h"

namespace Tavik {

// The arrow of one registration, from its interaction instance starter's
// symbol to the registered object instance starter's picture.
class ObjectInInteractionRegistrationShape : public LineShape
{
};

} // namespace Tavik

#endif
