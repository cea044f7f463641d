#include "runtime/VarExprRunner.h"

namespace Tavik {

void VarExprRunner::work(double* result, My::List<double>* vars,
                         My::List<My::NumExpr::IFunctor*>* funcs) const
{
    My::List<double> values(stdVarVals);
    if (vars)
        values.append(*vars);
    My::List<My::NumExpr::IFunctor*> functors(stdFunctors);
    if (funcs)
        functors.append(*funcs);
    *result = numExpr.eval(values, functors);
}

} // namespace Tavik
