#ifndef TAVIK_SPANEVAL_H
#define TAVIK_SPANEVAL_H

#include <vector>

namespace Tavik {

class VarExprRunner;

// The least and the greatest of the values something may take; both finite.
struct Span
{
    double low = 0;
    double high = 0;

    static Span of(double value) { return Span{value, value}; }
    bool isZero() const { return low == 0 && high == 0; }
    bool holdsZero() const { return low <= 0 && high >= 0; }
    void join(Span const& other)
    {
        low = other.low < low ? other.low : low;
        high = other.high > high ? other.high : high;
    }
};

// Evaluation over spans of values instead of values: the span of every
// value an expression gives for any choice of scope values within their
// spans, refused whenever some choice could fail (an overflow, a division by
// 0, an unbound name) or draw random numbers. Only the operations whose
// rounded results grow with their operands are followed; any other (a
// function, mod, ^) refuses, unless a conditional's known condition skips it
// as the evaluation would.
//
// The collision test of an interaction run is the one function followed: a
// test of an each port against an other port counts as not holding (the
// caller knows that the masks do not meet), one of two ports of the same role
// may answer either way.
class SpanEval
{
public:
    // The spans of the scope's values after the built-in ones.
    std::vector<Span> scope;
    // The collision test's position among the scope's own functions (-1: none).
    int colliding = -1;
    int eachPortCount = 0;
    int otherPortCount = 0;

    // False when refused.
    bool eval(VarExprRunner const& expression, Span& result) const;
};

} // namespace Tavik

#endif
