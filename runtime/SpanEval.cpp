/*
 * Walks an expression tree with intervals in place of numbers, so that one pass bounds the result
 * for every choice of scope values. SpanEval::eval starts a Walk at the root; node picks a case by
 * node kind and recurses directly or through call and binary, while var ends a path by reading a
 * span. Each step fills out or returns false, and a false from any child that is visited goes
 * straight up to the caller, leaving out without meaning. Walk only borrows the SpanEval and the
 * expression, so both must outlive it.
 */
#include "runtime/SpanEval.h"

#include "foundation/NumExprNode.h"
#include "runtime/VarExprRunner.h"

#include <cmath>

namespace Tavik {

namespace {

using Node = My::NumExpr::Node;

// Deeper trees are refused rather than walked.
constexpr int maxDepth = 64;

bool finiteSpan(Span const& s) { return std::isfinite(s.low) && std::isfinite(s.high); }

// The span of the four corner results: rounding keeps the order of exact
// results, and these operations reach their extremes at the corners.
Span corners(double a, double b, double c, double d)
{
    Span s{a, a};
    for (double v : {b, c, d}) {
        s.low = v < s.low ? v : s.low;
        s.high = v > s.high ? v : s.high;
    }
    return s;
}

Span truth(bool surelyTrue, bool surelyFalse)
{
    // An open answer spans both possible results, 0 and 1.
    return surelyTrue ? Span::of(1) : surelyFalse ? Span::of(0) : Span{0, 1};
}

// The answer to "not 0" of a span: 1 for surely, 0 for surely not, -1 unknown.
int nonZero(Span const& s) { return s.isZero() ? 0 : s.holdsZero() ? -1 : 1; }

class Walk
{
public:
    Walk(SpanEval const& eval, VarExprRunner const& expression) : eval(eval), expression(expression) {}

    bool node(Node const* n, int depth, Span& out) const
    {
        // A null child is refused here too, so callers pass getChild results on unchecked.
        if (!n || depth > maxDepth)
            return false;
        switch (n->getKind()) {
        case Node::ValueKind:
            out = Span::of(static_cast<My::NumExpr::ValueNode const*>(n)->getValue());
            return finiteSpan(out);
        case Node::VarKind:
            return var(static_cast<My::NumExpr::VarNode const*>(n)->getVarDecl(), out);
        case Node::FuncKind:
            return call(static_cast<My::NumExpr::FuncNode const*>(n), depth, out);
        case Node::GroupKind:
            return node(n->getChild(0), depth + 1, out);
        case Node::SignedKind: {
            if (!node(n->getChild(0), depth + 1, out))
                return false;
            // Negation swaps the ends: [2, 5] becomes [-5, -2].
            if (static_cast<My::NumExpr::SignedNode const*>(n)->getSign() != 1)
                out = Span{-out.high, -out.low};
            return true;
        }
        case Node::NotKind: {
            Span a;
            if (!node(n->getChild(0), depth + 1, a))
                return false;
            int const t = nonZero(a);
            // A sure 0 becomes 1 and a sure non-zero becomes 0; -1 matches neither test and gives
            // [0, 1].
            out = truth(t == 0, t == 1);
            return true;
        }
        case Node::ConditionalKind: {
            Span c;
            if (!node(n->getChild(0), depth + 1, c))
                return false;
            int const t = nonZero(c);
            // Child 1 answers a non-zero condition and child 2 a zero one. Only the chosen child
            // is walked, so a refusal in the other does not matter.
            if (t != -1)
                return node(n->getChild(t == 1 ? 1 : 2), depth + 1, out);
            Span other;
            if (!node(n->getChild(1), depth + 1, out) || !node(n->getChild(2), depth + 1, other))
                return false;
            // Either branch may be taken, so the result covers both: [1, 2] and [5, 6] join to [1,
            // 6], including the gap between them.
            out.join(other);
            return true;
        }
        default:
            return binary(n, depth, out);
        }
    }

private:
    bool var(My::NumExpr::VarDecl const* decl, Span& out) const
    {
        // A negative index must go before the cast, which would turn it into a huge unsigned one.
        if (!decl || decl->getIndex() < 0)
            return false;
        unsigned int const index = static_cast<unsigned int>(decl->getIndex());
        unsigned int const builtIns = expression.builtInValueCount();
        // Built-in values come first and are exact; scope spans follow. With 3 built-ins, index 4
        // reads scope[1].
        if (index < builtIns)
            out = Span::of((*expression.stdVarVals)[index]);
        else if (index - builtIns < eval.scope.size())
            out = eval.scope[index - builtIns];
        else
            return false;
        // Scope spans come from the caller, so their finiteness is checked on reading.
        return finiteSpan(out);
    }

    // Only the run's collision test of two valid port ids is followed.
    bool call(My::NumExpr::FuncNode const* n, int depth, Span& out) const
    {
        My::NumExpr::FuncDecl const* decl = n->getFuncDecl();
        // Function indexes also start with the built-ins, so the collision test sits at their
        // count plus its own position in the scope.
        if (eval.colliding < 0 || !decl || n->getChildCount() != 2 ||
            decl->getIndex() != static_cast<int>(expression.builtInFunctorCount()) + eval.colliding)
            return false;
        int ports[2];
        for (unsigned int i = 0; i < 2; ++i) {
            Span id;
            // A port id must be one exact number; a span of several ids is refused.
            if (!node(n->getChild(i), depth + 1, id) || id.low != id.high)
                return false;
            double const v = id.low;
            // Positive ids are each ports and negative ids other ports. With 2 each ports and 3
            // other ports, 1, 2, -1, -2 and -3 pass. The range check also comes before the cast to
            // int.
            if (v != std::floor(v) || v == 0 || v > eval.eachPortCount || v < -eval.otherPortCount)
                return false;
            ports[i] = static_cast<int>(v);
        }
        // Opposite signs mean one port of each role.
        out = (ports[0] > 0) != (ports[1] > 0) ? Span::of(0) : Span{0, 1};
        return true;
    }

    bool binary(Node const* n, int depth, Span& out) const
    {
        // Both operands are evaluated, left first, whatever the operation.
        Span l;
        Span r;
        if (!node(n->getChild(0), depth + 1, l) || !node(n->getChild(1), depth + 1, r))
            return false;
        switch (n->getKind()) {
        case Node::AddKind:
            out = Span{l.low + r.low, l.high + r.high};
            return finiteSpan(out);
        case Node::SubKind:
            // The extremes pair opposite ends: [5, 7] minus [1, 2] gives [3, 6].
            out = Span{l.low - r.high, l.high - r.low};
            return finiteSpan(out);
        case Node::MulKind:
            // The signs decide which corner is extreme, so all four are tried: [-2, 3] times [4,
            // 5] gives -8, -10, 12 and 15, hence [-10, 15].
            out = corners(l.low * r.low, l.low * r.high, l.high * r.low, l.high * r.high);
            return finiteSpan(out);
        case Node::DivKind:
            // A divisor span such as [-1, 2] is refused whole, since one choice within it divides
            // by 0.
            if (r.holdsZero())
                return false;
            out = corners(l.low / r.low, l.low / r.high, l.high / r.low, l.high / r.high);
            return finiteSpan(out);
        case Node::EqualKind:
            // Equality is sure only for two equal single values, and surely false only when the
            // spans do not overlap; [1, 3] against [3, 3] stays open.
            out = truth(l.low == l.high && r.low == r.high && l.low == r.low, l.high < r.low || r.high < l.low);
            return true;
        case Node::NotEqualKind:
            out = truth(l.high < r.low || r.high < l.low, l.low == l.high && r.low == r.high && l.low == r.low);
            return true;
        case Node::LessKind:
            // Touching spans stay open: for [1, 2] < [2, 3], 1 < 2 holds but 2 < 2 does not.
            out = truth(l.high < r.low, l.low >= r.high);
            return true;
        case Node::GreaterKind:
            out = truth(l.low > r.high, l.high <= r.low);
            return true;
        case Node::LessOrEqualKind:
            out = truth(l.high <= r.low, l.low > r.high);
            return true;
        case Node::GreaterOrEqualKind:
            out = truth(l.low >= r.high, l.high < r.low);
            return true;
        case Node::AndKind: {
            int const a = nonZero(l);
            int const b = nonZero(r);
            // One sure 0 settles the result even if the other side is open, but both sides have
            // already had to evaluate without refusal.
            out = truth(a == 1 && b == 1, a == 0 || b == 0);
            return true;
        }
        case Node::OrKind: {
            int const a = nonZero(l);
            int const b = nonZero(r);
            out = truth(a == 1 || b == 1, a == 0 && b == 0);
            return true;
        }
        default:
            return false; // mod and ^ may fail on values within finite spans
        }
    }

    SpanEval const& eval;
    VarExprRunner const& expression;
};

} // namespace

bool SpanEval::eval(VarExprRunner const& expression, Span& result) const
{
    My::IPoly<Node> const* root = expression.numExpr.getRootNode();
    if (!root)
        return false;
    // The root has depth 0, so at most 65 levels are walked.
    return Walk(*this, expression).node(root->get(), 0, result);
}

} // namespace Tavik
