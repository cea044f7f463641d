/*
 * Evaluates a compiled expression against one value list and one function list, each with the
 * built-ins ahead of the caller's entries.
 */
#include "runtime/VarExprRunner.h"

namespace Tavik {

void VarExprRunner::useBuiltIns()
{
    // Built on the first call and shared by pointer from then on, so expressions hold no copies.
    static std::shared_ptr<My::List<double> const> const values =
        std::make_shared<My::List<double> const>(My::NumExpr::getStdVarVals());
    static std::shared_ptr<My::List<My::NumExpr::IFunctor*> const> const functors =
        std::make_shared<My::List<My::NumExpr::IFunctor*> const>(My::NumExpr::getStdFunctors());
    stdVarVals = values;
    stdFunctors = functors;
}

void VarExprRunner::work(double* result, My::List<double>* vars,
                         My::List<My::NumExpr::IFunctor*>* funcs) const
{
    // The order must match compilation: with 3 built-in values, the caller's first lands at
    // position 3.
    My::List<double> values;
    if (stdVarVals)
        values.append(*stdVarVals);
    if (vars)
        values.append(*vars);
    My::List<My::NumExpr::IFunctor*> functors;
    if (stdFunctors)
        functors.append(*stdFunctors);
    if (funcs)
        functors.append(*funcs);
    *result = numExpr.eval(values, functors);
}

} // namespace Tavik
