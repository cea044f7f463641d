/*
 * Lays one instance's values out in a flat array that expressions read by position. load fixes the
 * offsets, so it must run for an instance before setLocalVar touches that instance.
 */
#include "runtime/ObjectScope.h"

#include "runtime/ObjectInstance.h"

namespace Tavik {

void ObjectScope::load(ObjectInstance const& instance)
{
    unsigned int const shapeCount = 7;
    // With 2 generic parameters and 3 local variables, the local variables start at 9 and the
    // influence ports at 12.
    localVarsOffset = shapeCount + instance.genericParams.getSize();
    unsigned int const portsOffset = localVarsOffset + instance.localVars.getSize();
    // Grows only: one scope serves every instance of an object class.
    values.ensureSize(portsOffset + instance.influencePorts.getSize());
    values[0] = instance.shapeX;
    values[1] = instance.shapeY;
    values[2] = instance.shapeXScale;
    values[3] = instance.shapeYScale;
    values[4] = instance.shapeRotation;
    values[5] = instance.shapeOpacity;
    values[6] = instance.shapeSoundVolume;
    values.assign(shapeCount, instance.genericParams);
    values.assign(localVarsOffset, instance.localVars);
    values.assign(portsOffset, instance.influencePorts);
}

// The second write lets later expressions of the same reaction see the new value without another
// load.
void ObjectScope::setLocalVar(ObjectInstance& instance, unsigned int index, double value)
{
    instance.localVars[index] = value;
    values[localVarsOffset + index] = value;
}

} // namespace Tavik
