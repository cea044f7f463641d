#ifndef TAVIK_INTERACTIONINSTANCE_H
#define TAVIK_INTERACTIONINSTANCE_H

#include "foundation/List.h"
#include "runtime/ObjectInInteractionConnection.h"

#include <string>

namespace Tavik {

class InteractionRunner;

// One live interaction instance with the object instances registered in it.
class InteractionInstance
{
public:
    InteractionInstance() = default;
    InteractionInstance(InteractionInstance const&) = delete;
    InteractionInstance& operator=(InteractionInstance const&) = delete;
    ~InteractionInstance() = default;

    InteractionRunner* interactionRunner = nullptr;
    double shapeX = 0.0;
    double shapeY = 0.0;
    My::List<double> genericParams;
    // Owned, in registration order; shrinks when object instances are destroyed.
    My::List<ObjectInInteractionConnection> objectInInteractionConnections;
    std::string name;
};

} // namespace Tavik

#endif
