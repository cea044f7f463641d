#ifndef TAVIK_INTERACTIONINSTANCESTARTERSHAPE_H
#define TAVIK_INTERACTIONINSTANCESTARTERSHAPE_H

#include "editor/diagram/BitmapShape.h"

#include <vector>

namespace Tavik {

class ObjectInInteractionRegistrationShape;

// The symbol of one interaction instance starter of the scene diagram.
class InteractionInstanceStarterShape : public BitmapShape
{
public:
    // Item j is the line of the starter's registration j; owned by the diagram.
    std::vector<ObjectInInteractionRegistrationShape*> objectInInteractionRegistrationShapes;
};

} // namespace Tavik

#endif
