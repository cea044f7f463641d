// Defines and evaluates arbitrary text against a small declaration set, and
// checks what must hold for every input: errors carry a known code and a
// position inside the text, a failed definition changes nothing, copies and
// the tree's own evaluation agree with the expression.
#include "foundation/NumExpr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using My::NumExpr;

// Aborts so that the fuzzer records the input as a crash; unlike assert, it also works in builds
// with NDEBUG.
void require(bool condition, char const* what)
{
    if (!condition) {
        std::fprintf(stderr, "numexpr fuzz: %s\n", what);
        std::abort();
    }
}

struct Twice : NumExpr::IFunctor
{
    double operator()(double* args) override { return args[0] * 2; }
};

struct One : NumExpr::IFunctor
{
    // Yields 1 only for a null args pointer, so evaluation paths that differ in what they hand a
    // function without arguments give different values.
    double operator()(double* args) override { return args ? -1 : 1; }
};

// Refuses negative first arguments, as host functions may.
struct Picky : NumExpr::IFunctor
{
    double operator()(double* args) override
    {
        // Uses an error code and the position -1 that attempt accepts. With the values set below,
        // h(y,x) is refused because y is -3.5, while h(x,y) gives -1.5.
        if (args[0] < 0)
            throw NumExpr::Exception(6, "negative", -1);
        return args[0] + args[1];
    }
};

// The functor list holds plain pointers to these, so they must outlive every evaluation.
Twice twice;
One one;
Picky picky;

bool startsWith(std::string const& text, std::string const& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "syntax error, unexpected T", alone or followed by ", expecting $end" or
// ", expecting ')'"; or a full stack.
bool isSyntaxMessage(std::string const& message)
{
    if (message == "parser stack overflow")
        return true;
    std::string const lead = "syntax error, unexpected ";
    if (!startsWith(message, lead))
        return false;
    std::string token = message.substr(lead.size());
    // Strips the optional ending so that only the token name is left: "NAME, expecting $end"
    // becomes "NAME". The size test keeps a token from being erased entirely.
    for (std::string const tail : {", expecting $end", ", expecting ')'"})
        if (token.size() > tail.size() && token.compare(token.size() - tail.size(), tail.size(), tail) == 0)
            token.erase(token.size() - tail.size());
    static char const* const names[] = {"$end", "NAME", "NUMBER", "OR", "AND", "MOD", "NOT"};
    for (char const* name : names)
        if (token == name)
            return true;
    // What remains must be one quoted character of the grammar, such as '+', three characters with
    // its quotes.
    return token.size() == 3 && token[0] == '\'' && token[2] == '\'' &&
           std::string("()[]*/^+-,:<=>?").find(token[1]) != std::string::npos;
}

struct Outcome
{
    bool failed = false;
    int code = 0;
    std::string message;
    double value = 0;
};

// Turns a result or a NumExpr::Exception into a comparable Outcome. Other exception types are not
// caught here, so they escape the entry point and end the run.
template <class F> Outcome attempt(F const& evaluate)
{
    Outcome o;
    try {
        o.value = evaluate();
    } catch (NumExpr::Exception const& ex) {
        o.failed = true;
        o.code = ex.getNum();
        o.message = ex.what();
        require(ex.getPos() == -1, "evaluation error with a position");
        require(o.code == 6 || o.code == 7 || o.code == 8, "unexpected evaluation error code");
    }
    return o;
}

// Two failures agree when code and message match. Values are compared exactly, with no tolerance
// for rounding, so the evaluation paths have to compute the same double.
bool same(Outcome const& a, Outcome const& b)
{
    if (a.failed || b.failed)
        return a.failed == b.failed && a.code == b.code && a.message == b.message;
    return a.value == b.value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const text(reinterpret_cast<char const*>(data), size);
    NumExpr expr;
    expr.defineVars(NumExpr::getStdVarDecls());
    for (char const* name : {"x", "y", "each.z"})
        expr.defineVar(NumExpr::VarDecl(name));
    expr.defineFuncs(NumExpr::getStdFuncDecls());
    expr.defineFunc(NumExpr::FuncDecl("f", 1));
    expr.defineFunc(NumExpr::FuncDecl("g", 0));
    expr.defineFunc(NumExpr::FuncDecl("h", 2));
    // A known expression to start from: if the fuzzed text is refused, this one must still be
    // there and print the same.
    expr.defineExpr("x+1");

    try {
        expr.defineExpr(text);
    } catch (NumExpr::Exception const& ex) {
        int const code = ex.getNum();
        require(code == 0 || code == 2 || code == 3 || code == 6 || code == 8, "unexpected parse error code");
        // -1 stands for no position. For empty text it is the only value that passes, since 0 is
        // not below size 0.
        require(ex.getPos() >= -1 && ex.getPos() < static_cast<int>(size), "position outside the text");
        require(!ex.what().empty(), "empty message");
        if (code == 0)
            require(isSyntaxMessage(ex.what()), "syntax message of an unknown form");
        require(expr.toStr() == "x+1", "a failed definition changed the tree");
        return 0;
    }
    // Text can be accepted and still leave no expression, and then there is nothing to print or
    // evaluate.
    if (!expr.isDefined())
        return 0;

    // Values and functors are matched to declarations by index, so both lists follow the order of
    // definition: the standard ones first, then x = 2, y = -3.5 and each.z = 0, and likewise f, g
    // and h.
    My::List<double> values = NumExpr::getStdVarVals();
    for (double v : {2.0, -3.5, 0.0})
        values.add(v);
    My::List<NumExpr::IFunctor*> functors = NumExpr::getStdFunctors();
    functors.add(&twice);
    functors.add(&one);
    functors.add(&picky);

    std::string const printed = expr.toStr();
    NumExpr const copy(expr);
    require(copy.toStr() == printed && copy == expr, "copy prints differently");
    // The variables used by the copy must lie in its own declaration list; pointers into the list
    // of expr would dangle once expr is gone.
    My::List<NumExpr::VarDecl const*> const used = copy.getUsedVars();
    for (unsigned int i = 0; i < used.getSize(); ++i)
        require(copy.getVarDecls().findIndex(used[i]) != My::List<NumExpr::VarDecl>::notFound,
                "copy refers to foreign declarations");

    Outcome const whole = attempt([&] { return expr.eval(values, functors); });
    // Repeated runs with rand need not agree, so such expressions are evaluated once, and only the
    // form of a possible error is checked.
    if (!expr.isFuncUsed("rand")) {
        Outcome const ofCopy = attempt([&] { return copy.eval(values, functors); });
        // Evaluates from the root node directly, to hold the tree's own evaluation against that of
        // expr.eval, errors included.
        NumExpr::Node const* root = expr.getRootNode()->get();
        Outcome const ofTree = attempt([&] { return root->eval(values, functors); });
        require(same(whole, ofCopy), "copy evaluates differently");
        require(same(whole, ofTree), "tree evaluates differently");
    }
    return 0;
}
