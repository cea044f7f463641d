#ifndef TAVIK_OBJECTINSTANCE_H
#define TAVIK_OBJECTINSTANCE_H

#include "foundation/List.h"

#include <string>

namespace Tavik {

class CollisionMaskRunner;
class ObjectRunner;

// One live object of a running scene: everything of it that changes while the
// scene runs. Filled by its starter runner, updated by its object runner.
class ObjectInstance
{
public:
    ObjectInstance() = default;
    ObjectInstance(ObjectInstance const&) = delete;
    ObjectInstance& operator=(ObjectInstance const&) = delete;
    ~ObjectInstance() = default;

    ObjectRunner* objectRunner = nullptr;
    // Set at birth, never changed; the first seven values of the object scope.
    double shapeX = 0.0;
    double shapeY = 0.0;
    double shapeXScale = 0.0;
    double shapeYScale = 0.0;
    double shapeRotation = 0.0;
    double shapeOpacity = 0.0;
    double shapeSoundVolume = 0.0;
    My::List<double> genericParams;
    // Sum of what the interactions and the system added since the last reaction.
    My::List<double> influencePorts;
    My::List<double> properties;
    My::List<double> localVars;
    int currentAnimation = -1;
    // -1 also for a chosen animation whose first step has not been played yet.
    int currentAnimationStep = -1;
    bool destroyed = false;
    // Not owning: entry 0 image box, 1 default layer, 2 + i the object's layer i.
    My::List<CollisionMaskRunner*> collisionMasks;
    int currentSound = -1;
    int currentImage = -1;
    double displayX = 0.0;
    double displayY = 0.0;
    double displayXScale = 0.0;
    double displayYScale = 0.0;
    double displayRotation = 0.0;
    double displayOpacity = 0.0;
    double soundVolume = 0.0;
    std::string name;
};

} // namespace Tavik

#endif
