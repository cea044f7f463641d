#ifndef TAVIK_INTERACTIONSCOPE_H
#define TAVIK_INTERACTIONSCOPE_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "runtime/ExprScope.h"

namespace Tavik {

// The values of one interaction run, in the order its expressions were
// compiled against: shapeX, shapeY, generic parameters, temporary variables
// (absent for temporary start values), each's property ports, each's port
// ids, other's property ports, other's port ids. Rewritten in place per run.
class InteractionScope
{
public:
    InteractionScope() = default;
    InteractionScope(InteractionScope const&) = delete;
    InteractionScope& operator=(InteractionScope const&) = delete;

    // Null lists are empty; temporaryVars null leaves the temporaries out.
    void load(double shapeX, double shapeY, My::List<double> const* genericParams,
              My::List<My::NumExpr::IFunctor*> const* functions, My::List<double> const* temporaryVars,
              My::List<double> const* eachPropertyPorts, My::List<double> const* eachCollisionLayerPorts,
              My::List<double> const* otherPropertyPorts, My::List<double> const* otherCollisionLayerPorts);

    // After a load with lists of the same sizes: rewrites only the
    // temporaries and the two property port groups. False, changing nothing,
    // when a size differs.
    bool reload(My::List<double> const* temporaryVars, My::List<double> const* eachPropertyPorts,
                My::List<double> const* otherPropertyPorts)
    {
        if (sizeOf(temporaryVars) != temporaryVarsCount ||
            sizeOf(eachPropertyPorts) != propertyPortsCount[0] ||
            sizeOf(otherPropertyPorts) != propertyPortsCount[1])
            return false;
        if (temporaryVarsCount)
            values.assign(temporaryVarsOffset, *temporaryVars);
        if (propertyPortsCount[0])
            values.assign(eachPropertyPortsOffset, *eachPropertyPorts);
        if (propertyPortsCount[1])
            values.assign(otherPropertyPortsOffset, *otherPropertyPorts);
        return true;
    }

    // After a load: rewrites the two property port groups with lists of the
    // loaded sizes.
    void setPropertyPorts(My::List<double> const* eachPropertyPorts,
                          My::List<double> const* otherPropertyPorts)
    {
        if (propertyPortsCount[0])
            values.assign(eachPropertyPortsOffset, *eachPropertyPorts);
        if (propertyPortsCount[1])
            values.assign(otherPropertyPortsOffset, *otherPropertyPorts);
    }

    double getTemporaryVar(unsigned int index) const { return values[temporaryVarsOffset + index]; }
    void setTemporaryVar(unsigned int index, double value) { values[temporaryVarsOffset + index] = value; }
    unsigned int getTemporaryVarsCount() const { return temporaryVarsCount; }

    double eval(VarExprRunner const& expression) const { return values.eval(expression); }

private:
    static unsigned int sizeOf(My::List<double> const* list) { return list ? list->getSize() : 0; }

    ExprScope values;
    unsigned int temporaryVarsOffset = 0;
    unsigned int temporaryVarsCount = 0;
    unsigned int eachPropertyPortsOffset = 0;
    unsigned int otherPropertyPortsOffset = 0;
    unsigned int propertyPortsCount[2] = {0, 0};
};

} // namespace Tavik

#endif
