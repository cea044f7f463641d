#ifndef TAVIK_VAREXPRRUNNER_H
#define TAVIK_VAREXPRRUNNER_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"

#include <memory>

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

    // Binds the language's built-in values and functions, held once for all
    // expressions (they are the same for every one).
    void useBuiltIns();
    unsigned int builtInValueCount() const { return stdVarVals ? stdVarVals->getSize() : 0; }
    unsigned int builtInFunctorCount() const { return stdFunctors ? stdFunctors->getSize() : 0; }

    My::NumExpr numExpr;
    // Null for none.
    std::shared_ptr<My::List<double> const> stdVarVals;
    std::shared_ptr<My::List<My::NumExpr::IFunctor*> const> stdFunctors; // borrowed: they belong to the language
};

} // namespace Tavik

#endif
