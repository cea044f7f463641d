/*
 * Supplies the constant pi and the eighteen standard functions that an expression can use. One
 * table binds each function name and parameter count to a functor, and both the declaration list
 * and the functor list are built by walking it, so an index means the same function in both.
 * evalStdExpr puts the pieces together: it defines variables and functions, then the text, then
 * evaluates with values and functors in matching order. The function bodies read their arguments
 * from an array, and four of them throw Exception code 7 for arguments outside their domain.
 */
#include "foundation/NumExpr.h"

#include "foundation/Math.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace My {

double const NumExpr::vPi = 3.141592653589793;
// Shared by the whole process: after the first draw in myrand, later draws continue one sequence.
bool NumExpr::randinit = false;

NumExpr::DefaultFunctor NumExpr::fAbsFunctor(&NumExpr::fAbs);
NumExpr::DefaultFunctor NumExpr::fACosFunctor(&NumExpr::fACos);
NumExpr::DefaultFunctor NumExpr::fASinFunctor(&NumExpr::fASin);
NumExpr::DefaultFunctor NumExpr::fATanFunctor(&NumExpr::fATan);
NumExpr::DefaultFunctor NumExpr::fATan2Functor(&NumExpr::fATan2);
NumExpr::DefaultFunctor NumExpr::fCeilFunctor(&NumExpr::fCeil);
NumExpr::DefaultFunctor NumExpr::fCosFunctor(&NumExpr::fCos);
NumExpr::DefaultFunctor NumExpr::fExpFunctor(&NumExpr::fExp);
NumExpr::DefaultFunctor NumExpr::fFloorFunctor(&NumExpr::fFloor);
NumExpr::DefaultFunctor NumExpr::fLnFunctor(&NumExpr::fLn);
NumExpr::DefaultFunctor NumExpr::fMaxFunctor(&NumExpr::fMax);
NumExpr::DefaultFunctor NumExpr::fMinFunctor(&NumExpr::fMin);
NumExpr::DefaultFunctor NumExpr::fRandFunctor(&NumExpr::fRand);
NumExpr::DefaultFunctor NumExpr::fRoundFunctor(&NumExpr::fRound);
NumExpr::DefaultFunctor NumExpr::fSinFunctor(&NumExpr::fSin);
NumExpr::DefaultFunctor NumExpr::fSgnFunctor(&NumExpr::fSgn);
NumExpr::DefaultFunctor NumExpr::fSqrtFunctor(&NumExpr::fSqrt);
NumExpr::DefaultFunctor NumExpr::fTanFunctor(&NumExpr::fTan);

namespace {

// The functor member points at one of the static objects above, so the table owns nothing and its
// entries must not be deleted.
struct Builtin
{
    char const* name;
    // Must cover the highest index the function body reads: 1 for bodies that use args[0], 2 for
    // those that also use args[1].
    unsigned int nbParams;
    NumExpr::IFunctor* functor;
};

// Declaration order fixes the indexes 0 to 17 that host function lists follow.
Builtin const builtins[] = {
    {"abs", 1, &NumExpr::fAbsFunctor},     {"acos", 1, &NumExpr::fACosFunctor},
    {"asin", 1, &NumExpr::fASinFunctor},   {"atan", 1, &NumExpr::fATanFunctor},
    {"atan2", 2, &NumExpr::fATan2Functor}, {"ceil", 1, &NumExpr::fCeilFunctor},
    {"cos", 1, &NumExpr::fCosFunctor},     {"exp", 1, &NumExpr::fExpFunctor},
    {"floor", 1, &NumExpr::fFloorFunctor}, {"ln", 1, &NumExpr::fLnFunctor},
    {"max", 2, &NumExpr::fMaxFunctor},     {"min", 2, &NumExpr::fMinFunctor},
    {"rand", 2, &NumExpr::fRandFunctor},   {"round", 1, &NumExpr::fRoundFunctor},
    {"sin", 1, &NumExpr::fSinFunctor},     {"sgn", 1, &NumExpr::fSgnFunctor},
    {"sqrt", 1, &NumExpr::fSqrtFunctor},   {"tan", 1, &NumExpr::fTanFunctor},
};

// The largest result of myrand. fRand divides by it, so this draw stands for the upper end of the
// interval.
int const randMax = 32767;

} // namespace

// Must list names in the same order as getStdVarVals lists values, since the two are paired by
// position.
List<NumExpr::VarDecl> NumExpr::getStdVarDecls()
{
    List<VarDecl> decls;
    decls.add(VarDecl("pi"));
    return decls;
}

List<double> NumExpr::getStdVarVals()
{
    List<double> values;
    values.add(vPi);
    return values;
}

List<NumExpr::FuncDecl> NumExpr::getStdFuncDecls()
{
    List<FuncDecl> decls;
    for (Builtin const& b : builtins)
        decls.add(FuncDecl(b.name, b.nbParams));
    return decls;
}

List<NumExpr::IFunctor*> NumExpr::getStdFunctors()
{
    List<IFunctor*> functors;
    for (Builtin const& b : builtins)
        functors.add(b.functor);
    return functors;
}

double NumExpr::evalStdExpr(std::string const& text)
{
    // The declarations go in before the text so that the names in it can be resolved against them.
    NumExpr expr;
    expr.defineVars(getStdVarDecls());
    expr.defineFuncs(getStdFuncDecls());
    expr.defineExpr(text);
    return expr.eval(getStdVarVals(), getStdFunctors());
}

// 0 to 32767 evenly, whatever the C library's RAND_MAX is: draws beyond the
// largest whole multiple of 32768 are thrown back.
int NumExpr::myrand()
{
    // Seeding on every call would restart the sequence, and calls within the same second would
    // return the same number.
    if (!randinit) {
        std::srand(static_cast<unsigned int>(std::time(nullptr)));
        randinit = true;
    }
    // Widened before adding 1, because RAND_MAX may equal the largest int.
    unsigned long long const range = static_cast<unsigned long long>(RAND_MAX) + 1;
    unsigned long long const span = static_cast<unsigned long long>(randMax) + 1;
    if (range <= span)
        return std::rand(); // RAND_MAX is at least 32767, so this is exactly 0..32767
    // If RAND_MAX were 99999, range would be 100000 and limit 98304, so draws from 98304 to 99999
    // are repeated. Without that, the results 0 to 1695 would come up more often.
    unsigned long long const limit = range - range % span;
    unsigned long long r;
    do
        r = static_cast<unsigned long long>(std::rand());
    while (r >= limit);
    return static_cast<int>(r % span);
}

double NumExpr::fAbs(double* args) { return My::abs<double>(args[0]); }

double NumExpr::fACos(double* args)
{
    // Both tests are false for NaN, which therefore passes through to std::acos and comes back as
    // NaN.
    if (args[0] < -1 || args[0] > 1)
        throw Exception(7, "'acos' function parameter cannot be less than -1 or greater than 1!", -1);
    return std::acos(args[0]);
}

double NumExpr::fASin(double* args)
{
    if (args[0] < -1 || args[0] > 1)
        throw Exception(7, "'asin' function parameter cannot be less than -1 or greater than 1!", -1);
    return std::asin(args[0]);
}

double NumExpr::fATan(double* args) { return std::atan(args[0]); }

double NumExpr::fATan2(double* args)
{
    // std::atan2 looks at the signs of zeros and can return pi here; this gives 0 for each
    // combination of signed zeros.
    if (args[0] == 0 && args[1] == 0)
        return 0;
    return std::atan2(args[0], args[1]);
}

double NumExpr::fCeil(double* args) { return std::ceil(args[0]); }
double NumExpr::fCos(double* args) { return std::cos(reduceTurn(args[0])); }
double NumExpr::fExp(double* args) { return std::exp(args[0]); }
double NumExpr::fFloor(double* args) { return std::floor(args[0]); }

double NumExpr::fLn(double* args)
{
    if (args[0] <= 0)
        throw Exception(7, "'ln' function parameter cannot be less or equal to 0!", -1);
    return std::log(args[0]);
}

// With a NaN on either side the comparison is false, so fMax and fMin both return the second
// argument.
double NumExpr::fMax(double* args) { return args[0] > args[1] ? args[0] : args[1]; }
double NumExpr::fMin(double* args) { return args[1] > args[0] ? args[0] : args[1]; }

// a + r / 32767 * (b - a), kept inside [a, b] (or [b, a]) against rounding,
// and without overflow when b - a exceeds the largest double.
double NumExpr::fRand(double* args)
{
    double const a = args[0];
    double const b = args[1];
    int const r = myrand();
    // The two extreme draws return the bounds themselves, free of rounding.
    if (r == 0)
        return a;
    if (r == randMax)
        return b;
    double const t = static_cast<double>(r) / randMax;
    double const d = b - a;
    // For a = -1e308 and b = 1e308 the difference is infinite, so the weighted sum is used; each
    // of its terms stays finite.
    double v = std::isfinite(d) ? a + t * d : a * (1 - t) + b * t;
    // The bounds may come in either order: rand(10, 0) is clamped to low 0 and high 10.
    double const low = a < b ? a : b;
    double const high = a < b ? b : a;
    if (v < low)
        v = low;
    if (v > high)
        v = high;
    return v;
}

double NumExpr::fRound(double* args) { return My::round(args[0]); }
double NumExpr::fSin(double* args) { return std::sin(reduceTurn(args[0])); }
double NumExpr::fSgn(double* args) { return args[0] == 0 ? 0 : args[0] > 0 ? 1 : -1; }

double NumExpr::fSqrt(double* args)
{
    if (args[0] < 0)
        throw Exception(7, "'sqrt' function parameter cannot be negative!", -1);
    return std::sqrt(args[0]);
}

double NumExpr::fTan(double* args) { return std::tan(reduceTurn(args[0])); }

} // namespace My
