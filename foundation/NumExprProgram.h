#ifndef MY_NUMEXPRPROGRAM_H
#define MY_NUMEXPRPROGRAM_H

#include "foundation/NumExpr.h"

#include <cstdint>
#include <vector>

namespace My {

// The flat form of an expression tree that evaluation runs: postfix code over
// a value stack, with jumps for the conditional. It is built without
// recursion, runs without recursion and allocates nothing for the usual
// stack depths, so deep trees and the simulation's inner loop both stay safe.
class NumExpr::Program
{
public:
    // Every two-operand operation comes in five forms: both operands on the
    // stack, the right one read straight from a variable or a constant, or
    // both read straight, the left one from a variable.
#define MY_NUMEXPR_BINARY_OPS(X)                                                                             \
    X(Add)                                                                                                   \
    X(Sub)                                                                                                   \
    X(Mul)                                                                                                   \
    X(Div) X(Mod) X(Pow) X(Equal) X(NotEqual) X(Less) X(Greater) X(LessOrEqual) X(GreaterOrEqual) X(And) X(Or)
#define MY_NUMEXPR_OP_FORMS(Name) Name, Name##Var, Name##Const, Name##VarVar, Name##VarConst,
    enum Op : std::uint8_t
    {
        Const,
        Var,
        Call,
        Call1,    // one argument, taken from the top
        Call1Var, // one argument, read straight from a variable
        // Calls of functions declared as sin, cos or tan: the built-in ones
        // run in place, any other function object as with Call1(Var).
        Sin,
        SinVar,
        Cos,
        CosVar,
        Tan,
        TanVar,
        Neg,
        Not,
        Square,    // x^2 with a literal 2: the exact square
        SquareVar, // the same of a variable
        JumpIfZero,
        Jump,
        End,
        MY_NUMEXPR_BINARY_OPS(MY_NUMEXPR_OP_FORMS)
    };
#undef MY_NUMEXPR_OP_FORMS

    struct Instr
    {
        Op op;
        unsigned int index;  // variable or function index; jump target
        unsigned int nbArgs; // arguments of a call; the function index of a call with a variable;
                             // the right variable's index of an operation on two
        double value;        // constant
        void const* decl;    // declaration named in error messages
        void const* decl2;   // the function of a call with a variable; the right variable
        void const* label;   // where the evaluation loop runs this operation
    };

    explicit Program(Node const& root);

    double run(List<double> const& values, List<IFunctor*> const& functors) const
    {
        return execute(values, functors, nullptr, nullptr);
    }

private:
    // Runs on `stack` when given, else on the loop's own slots or, for a
    // program deeper than those, on the heap. With `labels`, only gives the
    // addresses of the loop's operations.
    double execute(List<double> const& values, List<IFunctor*> const& functors, double* stack,
                   void* const** labels) const;
    double executeOnHeap(List<double> const& values, List<IFunctor*> const& functors) const;
    static constexpr unsigned int localSlots = 32;

    void emit(Op op, unsigned int index = 0, unsigned int nbArgs = 0, double value = 0,
              void const* decl = nullptr);
    void emitCall(FuncDecl const* decl, unsigned int nbArgs, bool argIsVar);
    static bool callsWithVar(Op op) { return op == Call1Var || op == SinVar || op == CosVar || op == TanVar; }
    // The VarVar form, fourth of the five forms of every two-operand operation.
    static bool readsTwoVars(Op op) { return op >= Add && (op - Add) % 5 == 3; }
    static bool callsFromTop(Op op)
    {
        return op == Call || op == Call1 || op == Sin || op == Cos || op == Tan;
    }

    double callHost(IFunctor* functor, double* args, void const* decl, List<double> const& values,
                    List<IFunctor*> const& functors) const;
    double callOne(IFunctor* functor, double arg, void const* decl, List<double> const& values,
                   List<IFunctor*> const& functors) const;
    [[noreturn]] void throwUnbound(List<double> const& values, List<IFunctor*> const& functors) const;

    std::vector<Instr> code;
    unsigned int maxDepth = 0;
    // Lists given to run must reach past these indexes (-1: nothing needed).
    long maxVarIndex = -1;
    long maxFuncIndex = -1;
    bool constsFinite = true; // no constant is infinite or NaN
};

// Iterative walks over a tree, shared by the nodes and the expression.
namespace NumExprWalk {
std::string toStr(NumExpr::Node const& root);
// Declarations in tree order; with `unique` each one only at its first use.
void collect(NumExpr::Node const& root, List<NumExpr::VarDecl const*>* vars,
             List<NumExpr::FuncDecl const*>* funcs, bool unique);
} // namespace NumExprWalk

} // namespace My

#endif
