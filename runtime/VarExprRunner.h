#ifndef TAVIK_VAREXPRRUNNER_H
#define TAVIK_VAREXPRRUNNER_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"

namespace Tavik {

// A compiled expression. Values are bound by position: the built-in ones
// first, then one per scope name in the order given at compilation.
class VarExprRunner
{
public:
    VarExprRunner() = default;
    VarExprRunner(VarExprRunner const& other) = default;
    VarExprRunner& operator=(VarExprRunner const&) = delete;
    virtual ~VarExprRunner() = default;

    // A null list stands for an empty one. *result is written only on success.
    virtual void work(double* result, My::List<double>* vars, My::List<My::NumExpr::IFunctor*>* funcs) const;

    My::NumExpr numExpr;
    My::List<double> stdVarVals;
    My::List<My::NumExpr::IFunctor*> stdFunctors; // borrowed: they belong to the language
};

} // namespace Tavik

#endif
