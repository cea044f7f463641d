#ifndef TAVIK_EXPRSCOPE_H
#define TAVIK_EXPRSCOPE_H

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "runtime/VarExprRunner.h"

namespace Tavik {

// The value and function lists of repeated evaluations, kept with the
// language's built-in values and functions in front, as a compiled expression
// binds them. The lists are rewritten in place, so that evaluating many
// expressions many times costs no list copies and, once the sizes are
// reached, no allocation.
class ExprScope
{
public:
    ExprScope();
    ExprScope(ExprScope const&) = delete;
    ExprScope& operator=(ExprScope const&) = delete;

    // Number of scope values after the built-in ones; new values are 0.
    void resize(unsigned int count);
    // Grows only: values beyond what an expression was compiled with are never
    // read, so a scope shared by expressions of several sizes stops allocating.
    void ensureSize(unsigned int count)
    {
        if (getSize() < count)
            grow(count);
    }
    unsigned int getSize() const { return values.getSize() - builtInValueCount; }
    double& operator[](unsigned int index) const { return values[builtInValueCount + index]; }
    // Copies the list into the scope values from position `first` on.
    void assign(unsigned int first, My::List<double> const& from) const
    {
        unsigned int const n = from.getSize();
        for (unsigned int i = 0; i < n; ++i)
            values[builtInValueCount + first + i] = from[i];
    }

    // Number of the scope's own functions after the built-in ones.
    void resizeFunctions(unsigned int count);
    My::NumExpr::IFunctor*& function(unsigned int index) const
    {
        return functors[builtInFunctorCount + index];
    }

    // The value of the expression over the scope (errors pass unchanged).
    // Inline: the step's inner loops evaluate through it.
    double eval(VarExprRunner const& expression) const
    {
        if (bindsLike(expression))
            return expression.numExpr.eval(values, functors);
        return evalRebound(expression);
    }

    // Whether the expression binds its values and functions as this scope
    // holds them, so that evalBound may run it.
    bool bindsLike(VarExprRunner const& expression) const
    {
        return expression.builtInValueCount() == builtInValueCount &&
               expression.builtInFunctorCount() == builtInFunctorCount;
    }
    double evalBound(My::NumExpr const& expression) const { return expression.eval(values, functors); }

private:
    void grow(unsigned int count);
    double evalRebound(VarExprRunner const& expression) const;

    My::List<double> values;
    My::List<My::NumExpr::IFunctor*> functors;
    unsigned int builtInValueCount;
    unsigned int builtInFunctorCount;
};

} // namespace Tavik

#endif
