// Evaluation, printing and the built-in constant and functions, end to end
// from text.
#include "foundation/NumExpr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using My::NumExpr;

namespace {

// Used both as bad inputs and as bad host function results, so the finite checks are exercised at
// the reading end and at the returning end.
double const inf = std::numeric_limits<double>::infinity();
double const notANumber = std::numeric_limits<double>::quiet_NaN();

// A host function that records its calls.
struct Recorder : NumExpr::IFunctor
{
    explicit Recorder(std::function<double(double*)> body) : body(std::move(body)) {}
    double operator()(double* args) override
    {
        // The count is raised before body runs, so a call still counts when body throws.
        ++calls;
        // Only the pointer is kept, not the numbers. A later comparison with null is fine, but the
        // argument values themselves have to be read inside body.
        lastArgs = args;
        return body(args);
    }
    // Tests replace this on a live Scope. The evaluator holds the Recorder's address, so the next
    // call picks up the new body without any list being rebuilt.
    std::function<double(double*)> body;
    int calls = 0;
    double* lastArgs = nullptr;
};

// Variables x=2, y=3, a=1, b=0, c=-1 and the built-ins; host functions
// f(v)=10v, g()=7, h(p,q)=p-q, after the eighteen built-in ones.
struct Scope
{
    // Values and function objects are matched to declarations by position, so both halves must be
    // filled in the same order. The built-in pi comes first, which puts x at values[1] and y at
    // values[2]; f, g and h follow the built-ins in functors. Inserting a declaration without its
    // value or object would shift everything after it.
    Scope()
    {
        expr.defineVars(NumExpr::getStdVarDecls());
        for (char const* name : {"x", "y", "a", "b", "c"})
            expr.defineVar(NumExpr::VarDecl(name));
        expr.defineFuncs(NumExpr::getStdFuncDecls());
        expr.defineFunc(NumExpr::FuncDecl("f", 1));
        expr.defineFunc(NumExpr::FuncDecl("g", 0));
        expr.defineFunc(NumExpr::FuncDecl("h", 2));
        values = NumExpr::getStdVarVals();
        for (double v : {2.0, 3.0, 1.0, 0.0, -1.0})
            values.add(v);
        functors = NumExpr::getStdFunctors();
        functors.add(&f);
        functors.add(&g);
        functors.add(&h);
    }

    // Each call replaces the expression but keeps the declarations, values and call counts, so one
    // Scope can run several texts. Errors from parsing and from evaluation both leave through
    // here.
    double eval(std::string const& text)
    {
        expr.defineExpr(text);
        return expr.eval(values, functors);
    }

    NumExpr expr;
    My::List<double> values;
    // These point into this same object, at f, g and h. A copied Scope would still call the
    // recorders of the one it was copied from.
    My::List<NumExpr::IFunctor*> functors;
    Recorder f{[](double* a) { return 10 * a[0]; }};
    Recorder g{[](double*) { return 7.0; }};
    Recorder h{[](double* a) { return a[0] - a[1]; }};
};

struct Error
{
    int code;
    std::string message;
    int position;
};

// Turns a thrown NumExpr::Exception into plain data so that tests can compare it after the
// exception is gone. Any other exception type passes through and fails the test by itself.
Error errorOf(std::function<void()> const& action)
{
    try {
        action();
    } catch (NumExpr::Exception const& ex) {
        return {ex.getNum(), ex.what(), ex.getPos()};
    }
    // Position -2 rather than -1, because -1 is what errors without a place in the text carry. A
    // missing error therefore differs from an expected one in its position too.
    return {-1, "no error", -2};
}

// The three checks are non-fatal, so one wrong error shows every field that differs, and the loops
// calling this go on to their next case. The last argument labels the failing case.
void expectError(Error const& got, int code, std::string const& message, int position,
                 std::string const& what)
{
    EXPECT_EQ(got.code, code) << what;
    EXPECT_EQ(got.message, message) << what;
    EXPECT_EQ(got.position, position) << what;
}

} // namespace

TEST(NumExprEval, ValuesOfOperators)
{
    // The rows fix precedence and grouping. Power binds tighter than a leading minus, so -2^2 is
    // -4, and it groups to the left, so 2^3^2 is 8^2 = 64. The result of mod takes the sign of its
    // left operand: (-7) mod 3 is -1 and 7 mod (-3) is 1. Any non-zero value counts as true, hence
    // x and c gives 1 with c = -1.
    struct Case
    {
        char const* text;
        double value;
    } const cases[] = {
        {"1+2*3", 7},
        {"-2^2", -4},
        {"2^3^2", 64},
        {"(-7) mod 3", -1},
        {"7 mod (-3)", 1},
        {"5.5 mod 2", 1.5},
        {"-7 mod 3", -1},
        {"2^0.5", std::sqrt(2.0)},
        {"0^0", 1},
        {"not 0", 1},
        {"not 5", 0},
        {"not (-2)", 0},
        {"0.1 + 0.2 = 0.3", 0},
        {"1 = 1.0", 1},
        {"1 ? 5 : 1/0", 5},
        {"0 ? 1/0 : 5", 5},
        {"x ? y : a", 3},
        {"b ? y : a", 1},
        {"x<y", 1},
        {"x>y", 0},
        {"x<=2", 1},
        {"x>=3", 0},
        {"x<>y", 1},
        {"x<>2", 0},
        {"x=2", 1},
        {"x and c", 1},
        {"x and b", 0},
        {"b or c", 1},
        {"b or b", 0},
        {"x-y-a", -2},
        {"x/y*3", 2},
        {"12/x/y", 2},
        {"+x", 2},
        {"--x", 2},
        {"x*y+a*c", 5},
        {"x>0 ? 1 : -1", 1},
        {"c>0 ? 1 : -1", -1},
        {"b ? 1 : a ? 2 : 3", 2},
        {"(b ? 1 : a) ? 2 : 3", 2},
        {"a ? b ? 4 : 5 : 6", 5},
        {"f(x) + g() + h(y, x)", 20 + 7 + 1},
        {"f(f(x))", 200},
        {"f(1,)", 10},
        {"[x+1]*2", 6},
        {"pi", 3.141592653589793},
        {"1e+2 + 1.5e-1", 100.15},
        {"x^2", 4},
        {"(x+0.1)^2", 2.1 * 2.1},
        {"c^3", -1},
        {"-x^2", -4},
        {"x^-1", 0.5},
    };
    for (Case const& c : cases) {
        Scope s;
        // Compares within a few units in the last place, since rows such as (x+0.1)^2 and 2^0.5
        // depend on rounding.
        EXPECT_DOUBLE_EQ(s.eval(c.text), c.value) << c.text;
    }
}

TEST(NumExprEval, ArithmeticOverflowNamesTheOperator)
{
    // Each operator checks its own result, so the innermost failing one is named: in
    // 1e+308+x*1e+308 the product 2e308 fails before the sum is formed. Likewise 1e+300*1e+300 > 0
    // reports the product instead of comparing infinity with 0. A result that is not a number, as
    // from 0/0 or (-8)^(1/3), is reported in the same way.
    struct Case
    {
        char const* text;
        char const* op;
    } const cases[] = {
        {"1/0", "/"},
        {"0/0", "/"},
        {"x/b", "/"},
        {"7 mod 0", "mod"},
        {"x mod b", "mod"},
        {"(-8)^(1/3)", "^"},
        {"0^(-1)", "^"},
        {"10^400", "^"},
        {"1e+308*10", "*"},
        {"1e+308*x", "*"},
        {"1e+308+1e+308", "+"},
        {"-1e+308-1e+308", "-"},
        {"0 and (1/0)", "/"},
        {"1 or (1/0)", "/"},
        {"1/0 ? 1 : 2", "/"},
        {"1e+300*1e+300 > 0", "*"},
        {"1e+308-(-1e+308)", "-"},
        {"1e+308+x*1e+308", "*"},
        {"f(1e+308)", "*"},
        {"1e+200^2", "^"},
        {"(x*1e+200)^2", "^"},
        {"x^2000", "^"},
    };
    for (Case const& c : cases) {
        Scope s;
        s.f.body = [](double* a) { return a[0] * 10; };
        Error const e = errorOf([&] { s.eval(c.text); });
        // In this row the infinity arises inside the host function, as 1e308 * 10, so the error
        // names the function and the operator column of the table is not used.
        if (std::string(c.text) == "f(1e+308)")
            expectError(e, 8, "Function 'f' returned overflow value!", -1, c.text);
        else
            expectError(e, 8, std::string("'") + c.op + "' operation caused an overflow!", -1, c.text);
    }
}

TEST(NumExprEval, VariablesMustBeFinite)
{
    // Every way a variable is read: alone, as either operand of each kind of
    // operation (a product with zero, a difference with itself, a quotient
    // that would be finite), as an argument.
    char const* const readsX[] = {"x",        "y + x",   "y - x",   "x > 0",   "sin(x)",  "x^2",
                                  "x*b",      "b*x",     "x*0",     "(y+1)*x", "x - x",   "y/x",
                                  "x/y",      "x mod y", "y mod x", "y^x",     "1 + x*0", "-x",
                                  "cos(x)*0", "tan(x)",  "abs(x)",  "x = x",   "x and 0", "f(x)"};
    for (double bad : {inf, -inf, notANumber}) {
        Scope s;
        // Index 1, because the built-in pi occupies index 0.
        s.values[1] = bad; // x
        for (char const* text : readsX)
            expectError(errorOf([&] { s.eval(text); }), 8, "Var 'x' does not have finite value!", -1, text);
        EXPECT_EQ(s.eval("a ? y : x"), 3); // the branch not taken is not read
        EXPECT_EQ(s.eval("b ? x : y"), 3);
        // With two, the one read first is named.
        s.values[2] = bad; // y
        expectError(errorOf([&] { s.eval("x + y"); }), 8, "Var 'x' does not have finite value!", -1, "x + y");
        expectError(errorOf([&] { s.eval("y * x"); }), 8, "Var 'y' does not have finite value!", -1, "y * x");
        expectError(errorOf([&] { s.eval("y / x"); }), 8, "Var 'y' does not have finite value!", -1, "y / x");
        // The left operand is worked out completely before y is read, so x is named even though it
        // sits inside a product.
        expectError(errorOf([&] { s.eval("(x*2) - y"); }), 8, "Var 'x' does not have finite value!", -1,
                    "(x*2) - y");
    }
}

// A program deeper than the evaluator's own slots runs on the heap, with the
// same values and errors.
TEST(NumExprEval, DeepRightNesting)
{
    // The depths go one by one across 32, then well past it, so both ways of storing pending
    // operands and the switch between them are covered.
    for (int depth : {30, 31, 32, 33, 40, 3000}) {
        Scope s;
        std::string text = "x";
        double expected = 2;
        for (int i = 0; i < depth; ++i) {
            // Wrapping on the right leaves one more y waiting while the parenthesis is evaluated,
            // so the number of pending operands grows with depth. The left-nested form would need
            // no such room.
            text = "y-(" + text + ")";
            // Follows the wrapping by y = 3: the start value 2 becomes 1, then 2 again, so even
            // depths give 2 and odd depths give 1.
            expected = 3 - expected;
        }
        EXPECT_EQ(s.eval(text), expected) << depth;
        // The variable is innermost, so the error is raised while all the outer operands are still
        // pending.
        s.values[1] = inf; // x, read last
        expectError(errorOf([&] { s.eval(text); }), 8, "Var 'x' does not have finite value!", -1,
                    std::to_string(depth));
    }
}

// A host function may add to the lists the evaluation reads: what is read
// after its call comes from the grown lists.
TEST(NumExprEval, AHostFunctionMayGrowTheLists)
{
    Scope s;
    // Every call appends 1000 entries to both lists, which can move their storage, so a pointer
    // into them taken before the call would be stale. Existing entries keep their positions, so
    // the indexes of declared names stay right.
    s.f.body = [&s](double* a) {
        for (int i = 0; i < 1000; ++i) {
            s.values.add(0);
            s.functors.add(&s.g);
        }
        // Read after the lists have grown, so the argument array must not depend on their storage
        // either.
        return a[0];
    };
    // The terms are f(x) = 2, x = 2, f(y)*y = 9, sin(0) = 0, h(x, y) = 2 - 3 = -1, f(1) = 1 and
    // y*y = 9. Reads of variables and calls alternate so that each kind follows a growth.
    EXPECT_EQ(s.eval("f(x) + x + f(y)*y + sin(b) + h(x, y) + f(1) + y*y"), 2 + 2 + 9 + 0 - 1 + 1 + 9);
    EXPECT_EQ(s.f.calls, 3);
}

TEST(NumExprEval, HostFunctions)
{
    Scope s;
    EXPECT_EQ(s.eval("g()"), 7);
    EXPECT_EQ(s.g.lastArgs, nullptr); // no parameters: a null argument array

    std::vector<double> seen;
    s.h.body = [&](double* a) {
        // The arguments are copied during the call, because nothing here promises that the array
        // lives beyond it.
        seen.assign(a, a + 2);
        return 0.0;
    };
    s.eval("h(x*10, y+1)");
    EXPECT_EQ(seen, (std::vector<double>{20, 4}));

    s.f.body = [](double*) { return inf; };
    expectError(errorOf([&] { s.eval("1 + f(1)"); }), 8, "Function 'f' returned overflow value!", -1, "inf");
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not convert to a function returning double. The exception must arrive unchanged,
    // with its own code and text.
    s.f.body = [](double*) -> double { throw NumExpr::Exception(6, "refused", -1); };
    expectError(errorOf([&] { s.eval("1 + f(1)"); }), 6, "refused", -1, "passes through");

    // Arguments are evaluated first to last, each once.
    int order = 0;
    int fAt = 0;
    int gAt = 0;
    s.f.body = [&](double* a) {
        fAt = ++order;
        return a[0];
    };
    s.g.body = [&](double*) {
        gAt = ++order;
        return 1.0;
    };
    s.eval("h(f(1), g())");
    EXPECT_EQ(fAt, 1);
    EXPECT_EQ(gAt, 2);
}

TEST(NumExprEval, OnlyTheChosenBranchRuns)
{
    Scope s;
    // The counters add up over the whole test, so each pair of checks below states running totals
    // and not the calls of the latest expression.
    s.eval("a ? f(1) : g()");
    EXPECT_EQ(s.f.calls, 1);
    EXPECT_EQ(s.g.calls, 0);
    s.eval("b ? f(1) : g()");
    EXPECT_EQ(s.f.calls, 1);
    EXPECT_EQ(s.g.calls, 1);
    // "and" and "or" evaluate both sides.
    s.eval("b and f(1)");
    s.eval("a or g()");
    EXPECT_EQ(s.f.calls, 2);
    EXPECT_EQ(s.g.calls, 2);
}

TEST(NumExprEval, NodeEvaluationAgreesWithTheExpression)
{
    char const* const texts[] = {"1+2*3",        "x ? y : a", "f(x) + h(y, g())",  "not x and b or c",
                                 "-(x^2) mod 3", "[x] >= 2",  "b ? 1 : a ? 2 : 3", "pi*x"};
    for (char const* text : texts) {
        Scope s;
        double const whole = s.eval(text);
        // The tree is still usable after a full evaluation, and it is evaluated directly against
        // the same two lists.
        NumExpr::Node const* root = s.expr.getRootNode()->get();
        EXPECT_EQ(root->eval(s.values, s.functors), whole) << text;
        // Each direct child must also be able to run alone. Their values are not compared, only
        // that no error is raised.
        for (unsigned int i = 0; i < root->getChildCount(); ++i)
            EXPECT_NO_THROW(root->getChild(i)->eval(s.values, s.functors)) << text;
    }
}

TEST(NumExprPrint, CompactText)
{
    // Blanks are dropped, also around mod, and and or, while not keeps one after it. Parentheses
    // and square brackets stay as written. Numbers are printed with at most 15 significant digits
    // and no trailing zeros, so 123456789012345678 becomes 1.23456789012346e+17, and a trailing
    // comma in a call disappears.
    struct Case
    {
        char const* text;
        char const* printed;
    } const cases[] = {
        {"a + b * 2", "a+b*2"},
        {"(a+b) * 2", "(a+b)*2"},
        {"[a + b] * 2", "[a+b]*2"},
        {"x > 0 ? 1 : -1", "x>0?1:-1"},
        {"h(a, b)", "h(a,b)"},
        {"max(a, b)", "max(a,b)"},
        {"g()", "g()"},
        {"f(1,)", "f(1)"},
        {"not x", "not x"},
        {"not(x)", "not (x)"},
        {"0.10", "0.1"},
        {"2.50", "2.5"},
        {"0", "0"},
        {"0.0", "0"},
        {"3.14159265358979323846", "3.14159265358979"},
        {"-5", "-5"},
        {"+5", "+5"},
        {"a mod b", "amodb"},
        {"a and b", "aandb"},
        {"x or y", "xory"},
        {"a <= b", "a<=b"},
        {"a < = b", "a<=b"},
        {"a >= b", "a>=b"},
        {"a <> b", "a<>b"},
        {"a = b", "a=b"},
        {"1e+20", "1e+20"},
        {"1e-7", "1e-07"},
        {"123456789012345678", "1.23456789012346e+17"},
        {"100000", "100000"},
        {"  x  ^  2  ", "x^2"},
    };
    for (Case const& c : cases) {
        Scope s;
        s.expr.defineExpr(c.text);
        EXPECT_EQ(s.expr.toStr(), c.printed) << c.text;
        EXPECT_EQ(s.expr.getRootNode()->get()->toStr(), c.printed) << c.text;
    }
}

TEST(NumExprPrint, EqualityIsEqualText)
{
    Scope s;
    s.expr.defineExpr("a + b*2");
    NumExpr other;
    // Declared in the opposite order from Scope, so the variables have different positions in the
    // two expressions. Equality must not depend on that, and 2.0 matches 2 because both print
    // alike.
    other.defineVar(NumExpr::VarDecl("b"));
    other.defineVar(NumExpr::VarDecl("a"));
    other.defineExpr("a+b  *  2.0");
    EXPECT_TRUE(s.expr == other);
    other.defineExpr("(a+b)*2");
    EXPECT_FALSE(s.expr == other);
    // Two objects without an expression compare as equal instead of raising the error for an
    // undefined expression.
    EXPECT_TRUE(NumExpr() == NumExpr());
}

TEST(NumExprBuiltins, Values)
{
    double const pi = 3.141592653589793;
    // The round rows show that halves go down: 2.5 gives 2, -2.5 gives -3 and -0.5 gives -1. The
    // rows for an angle of 7 build their expected value with the same fmod reduction, since the
    // comparison below is exact. Equal bounds make rand predictable.
    struct Case
    {
        char const* text;
        double value;
    } const cases[] = {
        {"asin(1)", pi / 2},
        {"acos(-1)", pi},
        {"atan(1)", pi / 4},
        {"ln(1)", 0},
        {"sqrt(0)", 0},
        {"sqrt(16)", 4},
        {"exp(0)", 1},
        {"abs(-3)", 3},
        {"abs(3)", 3},
        {"ceil(1.2)", 2},
        {"ceil(-1.2)", -1},
        {"floor(1.8)", 1},
        {"floor(-1.2)", -2},
        {"round(2.5)", 2},
        {"round(-2.5)", -3},
        {"round(-0.5)", -1},
        {"round(2.51)", 3},
        {"sgn(0)", 0},
        {"sgn(-3)", -1},
        {"sgn(0.001)", 1},
        {"atan2(0, 0)", 0},
        {"atan2(1, 0)", pi / 2},
        {"atan2(0, -1)", pi},
        {"max(3, 7)", 7},
        {"max(7, 3)", 7},
        {"min(3, 7)", 3},
        {"min(7, 3)", 3},
        {"rand(5, 5)", 5},
        {"sin(7)", std::sin(std::fmod(7.0, 2 * pi))},
        {"cos(-7)", std::cos(std::fmod(-7.0, 2 * pi))},
        {"tan(7)", std::tan(std::fmod(7.0, 2 * pi))},
        {"2*pi", 6.283185307179586},
    };
    for (Case const& c : cases)
        EXPECT_EQ(NumExpr::evalStdExpr(c.text), c.value) << c.text;
}

TEST(NumExprBuiltins, Errors)
{
    // Parse errors carry a position counted from 0: in 2*x the unknown name is at 2, and in
    // sin(1,2) the count is found wrong at the closing parenthesis, at 7. Errors raised while
    // evaluating, and the one for empty text, carry -1.
    struct Case
    {
        char const* text;
        int code;
        char const* message;
        int position;
    } const cases[] = {
        {"asin(1.01)", 7, "'asin' function parameter cannot be less than -1 or greater than 1!", -1},
        {"acos(-2)", 7, "'acos' function parameter cannot be less than -1 or greater than 1!", -1},
        {"ln(0)", 7, "'ln' function parameter cannot be less or equal to 0!", -1},
        {"ln(-1)", 7, "'ln' function parameter cannot be less or equal to 0!", -1},
        {"sqrt(-0.5)", 7, "'sqrt' function parameter cannot be negative!", -1},
        {"exp(1000)", 8, "Function 'exp' returned overflow value!", -1},
        {"2*x", 2, "Undefined var: 'x'!", 2},
        {"", 5, "Expression not defined!", -1},
        {"sin(1,2)", 6, "Invalid number of function parameters: 'sin'!", 7},
    };
    for (Case const& c : cases)
        expectError(errorOf([&] { NumExpr::evalStdExpr(c.text); }), c.code, c.message, c.position, c.text);
}

TEST(NumExprBuiltins, DeclarationsAndFunctionObjectsMatch)
{
    char const* const names[] = {"abs", "acos", "asin", "atan", "atan2", "ceil", "cos", "exp",  "floor",
                                 "ln",  "max",  "min",  "rand", "round", "sin",  "sgn", "sqrt", "tan"};
    My::List<NumExpr::FuncDecl> const decls = NumExpr::getStdFuncDecls();
    My::List<NumExpr::IFunctor*> const functors = NumExpr::getStdFunctors();
    // These size checks are fatal because the loop below indexes both lists up to 17.
    ASSERT_EQ(decls.getSize(), 18u);
    ASSERT_EQ(functors.getSize(), 18u);
    for (unsigned int i = 0; i < 18; ++i) {
        EXPECT_EQ(decls[i].getName(), names[i]);
        // A declaration taken from this list has no place in an expression yet, which shows as
        // index -1.
        EXPECT_EQ(decls[i].getIndex(), -1);
        unsigned int const params = std::string(names[i]) == "atan2" || std::string(names[i]) == "max" ||
                                            std::string(names[i]) == "min" || std::string(names[i]) == "rand"
                                        ? 2
                                        : 1;
        EXPECT_EQ(decls[i].getNbParams(), params) << names[i];
        // Each function object computes its own function: compare through the parser.
        if (std::string(names[i]) == "rand")
            continue;
        // Both numbers are exact in binary and lie within the domains of asin, acos, ln and sqrt,
        // so the direct call and the parsed text receive identical arguments and exact equality is
        // fair.
        double args[2] = {0.25, 0.5};
        std::string const text = std::string(names[i]) + (params == 2 ? "(0.25,0.5)" : "(0.25)");
        EXPECT_EQ((*functors[i])(args), NumExpr::evalStdExpr(text)) << names[i];
    }
    My::List<NumExpr::VarDecl> const vars = NumExpr::getStdVarDecls();
    ASSERT_EQ(vars.getSize(), 1u);
    EXPECT_EQ(vars[0].getName(), "pi");
    EXPECT_EQ(NumExpr::getStdVarVals()[0], 3.141592653589793);
    EXPECT_EQ(NumExpr::getMaxValue(), 1.7976931348623157e308);
    // This is the smallest positive normal double, not the most negative one.
    EXPECT_EQ(NumExpr::getMinValue(), 2.2250738585072014e-308);
}

TEST(NumExprBuiltins, RandStaysInRangeOnItsGrid)
{
    std::set<double> seen;
    for (int i = 0; i < 20000; ++i) {
        double const r = NumExpr::evalStdExpr("rand(0, 1)");
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 1);
        // Scaling by 32767, the top value of myrand, must land on a whole number; the tolerance
        // only absorbs the rounding of the division and the product.
        double const steps = r * 32767;
        ASSERT_NEAR(steps, std::round(steps), 1e-6);
        seen.insert(r);
    }
    // Evenly spread draws would give roughly 15000 different values out of 32768 possible ones, so
    // the bound leaves ample room for chance.
    EXPECT_GT(seen.size(), 5000u); // not stuck on a few values

    // The ranges cover reversed bounds, a span of 2e308 that a plain subtraction would turn into
    // infinity, and bounds only a few representable values apart, where rounding could step
    // outside.
    struct Range
    {
        double a, b;
    } const ranges[] = {{0.1, 0.3}, {5, -5}, {-1e+308, 1e+308}, {1e+308, -1e+308}, {1, 1 + 1e-15}};
    for (Range const& range : ranges) {
        double const low = std::min(range.a, range.b);
        double const high = std::max(range.a, range.b);
        for (int i = 0; i < 3000; ++i) {
            double args[2] = {range.a, range.b};
            double const r = NumExpr::fRand(args);
            ASSERT_GE(r, low);
            ASSERT_LE(r, high);
        }
    }
    for (int i = 0; i < 10000; ++i) {
        int const r = NumExpr::myrand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
    EXPECT_TRUE(NumExpr::randinit);
}

// sin, cos and tan reduce their argument to one turn as fmod does; arguments
// within a turn skip the remainder, and every result stays bit for bit.
TEST(NumExprEval, TrigonometryReducesTheArgumentAsBefore)
{
    double const turn = 2 * NumExpr::vPi;
    // The values sit on and just inside one turn, on both sides of zero, where skipping the
    // remainder could go wrong. A full turn itself must still reduce to zero, and the large values
    // need the remainder.
    double const cases[] = {
        0.0, -0.0,    1.0, -3.5, turn, -turn, std::nextafter(turn, 0.0), -std::nextafter(turn, 0.0),
        7.0, -100.25, 1e6, 3e15};
    for (double x : cases) {
        double args[1] = {x};
        double const r = std::fmod(x, turn);
        // The sign is compared separately because 0.0 == -0.0 holds; fmod keeps the sign of its
        // first argument, so -turn has to reduce to -0.0.
        EXPECT_EQ(std::signbit(NumExpr::reduceTurn(x)), std::signbit(r)) << x;
        EXPECT_EQ(NumExpr::fSin(args), std::sin(r)) << x;
        EXPECT_EQ(NumExpr::fCos(args), std::cos(r)) << x;
        EXPECT_EQ(NumExpr::fTan(args), std::tan(r)) << x;
        // Called from an expression, without the function object, on a
        // variable or on a computed value.
        NumExpr e;
        e.defineVar(NumExpr::VarDecl("x"));
        e.defineFuncs(NumExpr::getStdFuncDecls());
        My::List<double> values;
        values.add(x);
        // Combined in the same order as the expression texts, so that the rounding is identical
        // and exact equality can be asked for.
        double const expected = std::sin(r) + std::cos(r) * std::tan(r);
        for (char const* text : {"sin(x) + cos(x) * tan(x)", "sin(x*1) + cos(x-0) * tan(-(-x))"}) {
            e.defineExpr(text);
            EXPECT_EQ(e.eval(values, NumExpr::getStdFunctors()), expected) << x << ' ' << text;
        }
    }
}

// Functions declared as sin, cos and tan call whatever function object is
// bound to them, with its errors.
TEST(NumExprEval, TrigonometryNamesFollowTheirFunctionObjects)
{
    for (char const* name : {"sin", "cos", "tan"}) {
        std::string const call = name;
        // The position in the declaration list is also the position in the functor list, so this
        // finds the slot to replace.
        unsigned int const index = NumExpr::getStdFuncDecls().findFirst(NumExpr::FuncDecl(name, 1));
        for (std::string const arg : {"x", "x*1"}) {
            std::string const text = call + "(" + arg + ")";
            Scope s;
            Recorder other{[](double* a) { return a[0] + 100; }};
            s.functors[index] = &other;
            // x = 2 gives 2 + 100 = 102, a value no sine or cosine can reach, so a built-in
            // shortcut taken by name would show up at once.
            EXPECT_EQ(s.eval(text), 102) << text;
            EXPECT_EQ(other.calls, 1) << text;
            other.body = [](double*) { return inf; };
            expectError(errorOf([&] { s.eval(text); }), 8, "Function '" + call + "' returned overflow value!",
                        -1, text);
            // A null slot has to be reported as an error naming the function, not called through.
            s.functors[index] = nullptr;
            expectError(errorOf([&] { s.eval(text); }), 2, "Function '" + call + "' has no function object!",
                        -1, text);
        }
    }
}

// Only a tree built by hand can hand sin, cos and tan an argument that is
// not finite; their result is checked then.
TEST(NumExprEval, TrigonometryOfAnInfiniteConstantIsAnError)
{
    using Handle = My::IPoly<NumExpr::Node>;
    for (double bad : {inf, -inf, notANumber})
        for (char const* name : {"sin", "cos", "tan"}) {
            NumExpr e;
            // The functions must be defined before findFuncDecl can look one up for the hand-built
            // node.
            e.defineFuncs(NumExpr::getStdFuncDecls());
            // The list, the nodes and their handles are passed on and not deleted here; this test
            // does not use them again after handing them over.
            auto* args = new My::List<Handle>;
            args->addOwn(new My::Poly<NumExpr::Node, NumExpr::ValueNode>(new NumExpr::ValueNode(bad)));
            e.setRootNode(new My::Poly<NumExpr::Node, NumExpr::FuncNode>(
                new NumExpr::FuncNode(e.findFuncDecl(name), args)));
            // The constant is not a variable, so the finite check on variables does not apply, and
            // the error has to come from the check on the function's result. No variable is read,
            // hence the empty value list.
            expectError(errorOf([&] { e.eval(My::List<double>(), NumExpr::getStdFunctors()); }), 8,
                        std::string("Function '") + name + "' returned overflow value!", -1, name);
        }
}

// A call or a square takes its operand straight from a variable, also right
// after a conditional, whose branches both end at the operation.
TEST(NumExprEval, OperandsAfterAConditional)
{
    Scope s;
    // With b = 0 the second branch supplies y = 3, and with a = 1 the first supplies x = 2. If the
    // call took its operand from whichever variable was written last before it, the next line
    // would give sin(3) instead of sin(2).
    EXPECT_EQ(s.eval("sin(b ? x : y)"), std::sin(3.0));
    EXPECT_EQ(s.eval("sin(a ? x : y)"), std::sin(2.0));
    EXPECT_EQ(s.eval("cos(b ? x : y) + f(a ? x : y)"), std::cos(3.0) + 20);
    EXPECT_EQ(s.eval("(b ? x : y)^2"), 9);
    // 2^2 + 3^2 = 13: one square follows a conditional and the other reads its variable directly.
    EXPECT_EQ(s.eval("(a ? x : y)^2 + y^2"), 13);
    // Finite itself, so it passes the check on reading; its square, 1e400, is what exceeds the
    // range of a double.
    s.values[1] = 1e200; // x
    expectError(errorOf([&] { s.eval("x^2"); }), 8, "'^' operation caused an overflow!", -1, "square");
}
