/*
 * Packs the inputs of an interaction run into one flat list of doubles and notes where its groups
 * start. A load fixes the sizes and offsets on which partial rewrites and the access to single
 * temporaries rely, so it has to come first.
 */
#include "runtime/InteractionScope.h"

namespace Tavik {

void InteractionScope::load(double shapeX, double shapeY, My::List<double> const* genericParams,
                            My::List<My::NumExpr::IFunctor*> const* functions,
                            My::List<double> const* temporaryVars, My::List<double> const* eachPropertyPorts,
                            My::List<double> const* eachCollisionLayerPorts,
                            My::List<double> const* otherPropertyPorts,
                            My::List<double> const* otherCollisionLayerPorts)
{
    // The 2 counts shapeX and shapeY: 3 generic parameters and 4 temporaries put the temporaries
    // at 5 and the ports at 9.
    temporaryVarsOffset = 2 + sizeOf(genericParams);
    temporaryVarsCount = sizeOf(temporaryVars);
    My::List<double> const* const parts[] = {eachPropertyPorts, eachCollisionLayerPorts, otherPropertyPorts,
                                             otherCollisionLayerPorts};
    unsigned int size = temporaryVarsOffset + temporaryVarsCount;
    for (My::List<double> const* part : parts)
        size += sizeOf(part);
    values.resize(size);

    values[0] = shapeX;
    values[1] = shapeY;
    if (genericParams)
        values.assign(2, *genericParams);
    if (temporaryVars)
        values.assign(temporaryVarsOffset, *temporaryVars);
    unsigned int at = temporaryVarsOffset + temporaryVarsCount;
    eachPropertyPortsOffset = at;
    // Each's port ids lie between the two property groups: from 9, with 2 property ports and 1 id,
    // other's ports start at 12.
    otherPropertyPortsOffset = at + sizeOf(eachPropertyPorts) + sizeOf(eachCollisionLayerPorts);
    propertyPortsCount[0] = sizeOf(eachPropertyPorts);
    propertyPortsCount[1] = sizeOf(otherPropertyPorts);
    for (My::List<double> const* part : parts)
        if (part) {
            values.assign(at, *part);
            at += part->getSize();
        }

    // A null list gives count 0, so no function of a former load stays behind.
    unsigned int const functionCount = functions ? functions->getSize() : 0;
    values.resizeFunctions(functionCount);
    for (unsigned int i = 0; i < functionCount; ++i)
        values.function(i) = (*functions)[i];
}

} // namespace Tavik
