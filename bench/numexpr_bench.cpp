// Evaluation speed of the expression language against muParser on the same
// expressions and values. Each case is written once per language.
#include "foundation/NumExpr.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Case
{
    char const* ours;
    char const* muparser;
};

Case const cases[] = {
    // arithmetic over six variables
    {"a*b + c*d - e/f", "a*b + c*d - e/f"},
    {"(a+b)*(c-d)/(e+f) + a*0.5", "(a+b)*(c-d)/(e+f) + a*0.5"},
    {"a + b*0.016 - c*c*0.5 + d mod 7", "a + b*0.016 - c*c*0.5 + d % 7"},
    // nested conditionals
    {"a > b ? (c > d ? a : b) : (e < f ? c : d)", "a > b ? (c > d ? a : b) : (e < f ? c : d)"},
    {"a >= 0 and b <> 0 ? c : (d > 1 or e = 2 ? e : f)", "a >= 0 && b != 0 ? c : (d > 1 || e == 2 ? e : f)"},
    // built-in function calls
    {"sqrt(abs(a*b)) + max(c, d) - min(e, f)", "sqrt(abs(a*b)) + max(c, d) - min(e, f)"},
    {"atan2(b, a) + floor(c) + exp(-d*d)", "atan2(b, a) + floor(c) + exp(-d*d)"},
    // trigonometry, the argument reduced first
    {"(a>b)?sin(a):cos(b)", "(a>b)?sin(a):cos(b)"},
    {"sin(a)*cos(b) + tan(c*0.5)", "sin(a)*cos(b) + tan(c*0.5)"},
    // a typical step update
    {"a + b*f - 0.5*c*f^2", "a + b*f - 0.5*c*f^2"},
};

double const startValues[6] = {3.5, -1.25, 2.0, 0.75, 4.0, 1.5};
char const* const names[] = {"a", "b", "c", "d", "e", "f"};

double muMod(double l, double r) { return std::fmod(l, r); }
double muFloor(double x) { return std::floor(x); }

// muParser lacks a remainder operator and floor: it gets the C library's.
void prepare(mu::Parser& parser, double* v, char const* text)
{
    for (int i = 0; i < 6; ++i)
        parser.DefineVar(names[i], &v[i]);
    parser.DefineOprt("%", muMod, mu::prMUL_DIV, mu::oaLEFT);
    parser.DefineFun("floor", muFloor);
    parser.SetExpr(text);
}

void prepare(My::NumExpr& expr, My::List<double>& values, char const* text)
{
    expr.defineVars(My::NumExpr::getStdVarDecls());
    for (char const* name : names)
        expr.defineVar(My::NumExpr::VarDecl(name));
    expr.defineFuncs(My::NumExpr::getStdFuncDecls());
    expr.defineExpr(text);
    values = My::NumExpr::getStdVarVals();
    for (double v : startValues)
        values.add(v);
}

void ours(benchmark::State& state)
{
    Case const& c = cases[state.range(0)];
    My::NumExpr expr;
    My::List<double> values;
    prepare(expr, values, c.ours);
    My::List<My::NumExpr::IFunctor*> const functors = My::NumExpr::getStdFunctors();
    double& a = values[1];
    for (auto _ : state) {
        a += 1e-9; // a value that changes, as between simulation steps
        benchmark::DoNotOptimize(expr.eval(values, functors));
    }
    state.SetLabel(c.ours);
}

void muparser(benchmark::State& state)
{
    Case const& c = cases[state.range(0)];
    double v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = startValues[i];
    mu::Parser parser;
    prepare(parser, v, c.muparser);
    parser.Eval(); // the first call compiles
    for (auto _ : state) {
        v[0] += 1e-9;
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(c.muparser);
}

// The trigonometric cases with the C library called straight, on the same
// values: what is left of either evaluator's time once its own work is gone.
double direct(int which, double const* v)
{
    return which == 7 ? (v[0] > v[1] ? std::sin(v[0]) : std::cos(v[1]))
                      : std::sin(v[0]) * std::cos(v[1]) + std::tan(v[2] * 0.5);
}

void cLibrary(benchmark::State& state)
{
    int const which = static_cast<int>(state.range(0));
    double v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = startValues[i];
    for (auto _ : state) {
        v[0] += 1e-9;
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(direct(which, v));
    }
    state.SetLabel(cases[which].ours);
}

void allCases(benchmark::internal::Benchmark* b)
{
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        b->Arg(static_cast<int>(i));
}

// The two languages must agree before their speeds are compared.
bool sameResults()
{
    for (int i = 0; i < static_cast<int>(sizeof cases / sizeof cases[0]); ++i) {
        Case const& c = cases[i];
        My::NumExpr expr;
        My::List<double> values;
        prepare(expr, values, c.ours);
        double const ourValue = expr.eval(values, My::NumExpr::getStdFunctors());
        double v[6];
        for (int i = 0; i < 6; ++i)
            v[i] = startValues[i];
        mu::Parser parser;
        prepare(parser, v, c.muparser);
        double const theirs = parser.Eval();
        if (ourValue != theirs && std::abs(ourValue - theirs) > 1e-12 * std::abs(theirs)) {
            std::fprintf(stderr, "%s gives %.17g here and %.17g in muParser\n", c.ours, ourValue, theirs);
            return false;
        }
        if ((i == 7 || i == 8) && ourValue != direct(i, startValues)) {
            std::fprintf(stderr, "%s gives %.17g here and %.17g from the C library\n", c.ours, ourValue,
                         direct(i, startValues));
            return false;
        }
    }
    return true;
}

} // namespace

BENCHMARK(ours)->Apply(allCases);
BENCHMARK(muparser)->Apply(allCases);
BENCHMARK(cLibrary)->Arg(7)->Arg(8);

int main(int argc, char** argv)
{
    if (!sameResults())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
