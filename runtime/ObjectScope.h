#ifndef TAVIK_OBJECTSCOPE_H
#define TAVIK_OBJECTSCOPE_H

#include "runtime/ExprScope.h"

namespace Tavik {

class ObjectInstance;
class VarExprRunner;

// The object scope of one instance in the order its expressions were compiled
// against: the seven shape values, generic parameters, local variables,
// influence ports. Loaded once per reaction and kept in step by the actions
// that change a local variable, so a reaction evaluates without copying lists.
class ObjectScope
{
public:
    ObjectScope() = default;
    ObjectScope(ObjectScope const&) = delete;
    ObjectScope& operator=(ObjectScope const&) = delete;

    void load(ObjectInstance const& instance);
    // Writes the instance's local variable and its place in the scope.
    void setLocalVar(ObjectInstance& instance, unsigned int index, double value);

    double eval(VarExprRunner const& expression) const { return values.eval(expression); }

private:
    ExprScope values;
    unsigned int localVarsOffset = 0;
};

} // namespace Tavik

#endif
