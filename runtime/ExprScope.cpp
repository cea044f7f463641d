/*
 * Keeps the values and functions that expressions are evaluated against. Both lists begin with the
 * standard built-ins, counted at construction, and the scope's own entries follow them.
 */
#include "runtime/ExprScope.h"

#include "runtime/VarExprRunner.h"

namespace Tavik {

ExprScope::ExprScope()
    : values(My::NumExpr::getStdVarVals()), functors(My::NumExpr::getStdFunctors()),
      builtInValueCount(values.getSize()), builtInFunctorCount(functors.getSize())
{}

void ExprScope::resize(unsigned int count)
{
    while (getSize() < count)
        values.add(0.0);
    while (getSize() > count)
        values.remove(values.getSize() - 1);
}

// Unlike resize, this leaves a scope that is already larger untouched.
void ExprScope::grow(unsigned int count)
{
    while (getSize() < count)
        values.add(0.0);
}

void ExprScope::resizeFunctions(unsigned int count)
{
    // New places hold null until a functor is put there.
    while (functors.getSize() - builtInFunctorCount < count)
        functors.add(nullptr);
    while (functors.getSize() - builtInFunctorCount > count)
        functors.remove(functors.getSize() - 1);
}

// An expression bound to other built-ins: the general, copying way.
double ExprScope::evalRebound(VarExprRunner const& expression) const
{
    My::List<double> vars;
    // Skips the built-ins: with 2 of them among 5 values, only indices 2 to 4 are copied, and they
    // become 0 to 2.
    for (unsigned int i = builtInValueCount; i < values.getSize(); ++i)
        vars.add(values[i]);
    My::List<My::NumExpr::IFunctor*> funcs;
    for (unsigned int i = builtInFunctorCount; i < functors.getSize(); ++i)
        funcs.add(functors[i]);
    double result = 0.0;
    expression.work(&result, &vars, &funcs);
    return result;
}

} // namespace Tavik
