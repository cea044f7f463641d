/*
 * Compiles an expression tree into a flat list of instructions and runs that list on a stack of
 * doubles. The Program constructor walks the tree children first, folds variables and constants
 * into the operations that use them, and records the stack depth and highest indexes that
 * execute() relies on. execute() reads variables and function objects by index from two lists, and
 * reports unbound names and values that are not finite as exceptions. The eval() methods at the
 * end build and run a Program on each call, except that a lone variable is read directly.
 */
#include "foundation/NumExprProgram.h"

#include <algorithm>
#include <cmath>

namespace My {

namespace {

// |x| <= max is false for infinities and NaN: one compare on the hot path.
inline bool finite(double x) { return std::fabs(x) <= 1.7976931348623157e308; }

// The declaration is untyped because an instruction keeps variable and function declarations in
// the same fields. The cast is valid only for a VarDecl, so the caller must pass the field that
// holds the variable for its operation.
[[noreturn]] void throwVar(void const* decl)
{
    throw NumExpr::Exception(
        8, "Var '" + static_cast<NumExpr::VarDecl const*>(decl)->getName() + "' does not have finite value!",
        -1);
}

// Needs a FuncDecl: that is decl for a call that takes its arguments from the stack, but decl2
// once a variable has been folded into the call. A NaN result is reported with this same message.
[[noreturn]] void throwFunc(void const* decl)
{
    throw NumExpr::Exception(8,
                             "Function '" + static_cast<NumExpr::FuncDecl const*>(decl)->getName() +
                                 "' returned overflow value!",
                             -1);
}

[[noreturn]] void throwOp(char const* text)
{
    throw NumExpr::Exception(8, std::string("'") + text + "' operation caused an overflow!", -1);
}

// A result that is not finite. Operations whose result is not finite whenever
// an operand is not check their variables only here: a variable that is not
// finite is named first, in the order the operands are read.
[[noreturn, gnu::cold]] void throwOverflow(char const* text, double l, void const* lDecl, double r,
                                           void const* rDecl)
{
    // Example: if a is infinite, a + b is infinite too and the error names a. If a and b are both
    // 1e308, each is finite but the sum exceeds the range of a double, so '+' itself is reported.
    // A null declaration marks an operand that came from the stack or from a constant and has no
    // name to give.
    if (lDecl && !finite(l))
        throwVar(lDecl);
    if (rDecl && !finite(r))
        throwVar(rDecl);
    throwOp(text);
}

// Gives the form of the operation that takes both operands from the stack. The constructor adds 1
// to 4 to this value to reach the folded forms, so the five forms must stay adjacent in Op, in the
// order plain, Var, Const, VarVar, VarConst.
NumExpr::Program::Op binaryOp(NumExpr::Node::Kind kind)
{
    using P = NumExpr::Program;
    using N = NumExpr::Node;
    switch (kind) {
    case N::AddKind:
        return P::Add;
    case N::SubKind:
        return P::Sub;
    case N::MulKind:
        return P::Mul;
    case N::DivKind:
        return P::Div;
    case N::ModuloKind:
        return P::Mod;
    case N::PowerKind:
        return P::Pow;
    case N::EqualKind:
        return P::Equal;
    case N::NotEqualKind:
        return P::NotEqual;
    case N::LessKind:
        return P::Less;
    case N::GreaterKind:
        return P::Greater;
    case N::LessOrEqualKind:
        return P::LessOrEqual;
    case N::GreaterOrEqualKind:
        return P::GreaterOrEqual;
    case N::AndKind:
        return P::And;
    default:
        // OrKind has no case of its own and lands here, so a new binary kind must get its own case
        // above or it would be compiled as Or.
        return P::Or;
    }
}

// One tree node whose compilation is in progress. A vector of these replaces recursion, so a
// deeply nested expression does not use up the call stack.
struct Frame
{
    NumExpr::Node const* node;
    // Counts the children already handed out for compiling. For a conditional it also tells what
    // to do next: at 1 the condition is done, at 2 the first branch, at 3 both branches.
    unsigned int phase;
    std::size_t patch;  // the jump to fill in later (conditional)
    unsigned int depth; // stack depth before the branches (conditional)
};

} // namespace

// The label stays null until the constructor's last step, when the operation is final. Appending
// may move the instructions, so a reference to an earlier one must not be used after this call.
void NumExpr::Program::emit(Op op, unsigned int index, unsigned int nbArgs, double value, void const* decl)
{
    code.push_back(Instr{op, index, nbArgs, value, decl, nullptr, nullptr});
}

// A call with one argument takes it from the top, or straight from the
// variable that was just pushed for it.
void NumExpr::Program::emitCall(FuncDecl const* decl, unsigned int nbArgs, bool argIsVar)
{
    unsigned int const index = static_cast<unsigned int>(decl->getIndex());
    maxFuncIndex = std::max<long>(maxFuncIndex, index); // an undefined index (-1) is huge here
    // With no argument or several, the values stay on the stack and Call hands the function a
    // pointer to the first of them.
    if (nbArgs != 1) {
        emit(Call, index, nbArgs, 0, decl);
        return;
    }
    std::string const& name = decl->getName();
    // The name only selects the operation. Whether the built-in function really is bound is tested
    // in execute(), so a host that binds its own object under the name sin still gets that object
    // called.
    Op const op = name == "sin" ? Sin : name == "cos" ? Cos : name == "tan" ? Tan : Call1;
    if (argIsVar) {
        // The Var instruction turns into the call itself: index and decl go on naming the
        // variable, while nbArgs now holds the function's index and decl2 its declaration. So
        // sin(a) takes one SinVar instead of Var and Sin. This needs each Var form to follow its
        // plain form directly in Op.
        Instr& var = code.back();
        var.op = static_cast<Op>(op + 1);
        var.nbArgs = index;
        var.decl2 = decl;
    } else {
        emit(op, index, 1, 0, decl);
    }
}

NumExpr::Program::Program(Node const& root)
{
    unsigned int depth = 0;
    // Follows the stack height the instructions would produce at run time and keeps its maximum,
    // from which execute() sizes its buffer. A delta that is too small would let the run write
    // past the end.
    auto grow = [&](int delta) {
        depth = static_cast<unsigned int>(static_cast<int>(depth) + delta);
        if (depth > maxDepth)
            maxDepth = depth;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{&root, 0, 0, 0});
    // A node is visited once before each child and once after the last one. Its own instruction is
    // emitted on that final visit, so its operands are already computed when it runs.
    while (!stack.empty()) {
        Frame& f = stack.back();
        Node const* node = f.node;
        Node::Kind const kind = node->getKind();
        unsigned int const n = node->getChildCount();
        if (kind == Node::ConditionalKind) {
            if (f.phase == 1) {
                // The target is unknown until the first branch has been emitted, so the position
                // is kept and the index filled in later. Example for a ? 1 : 2: 0 Var a, 1
                // JumpIfZero to 4, 2 Const 1, 3 Jump to 5, 4 Const 2, 5 End.
                f.patch = code.size();
                emit(JumpIfZero);
                // JumpIfZero takes the condition off the stack, so both branches start from this
                // lower height.
                grow(-1);
                f.depth = depth;
            } else if (f.phase == 2) {
                std::size_t const jump = code.size();
                emit(Jump);
                // The second branch starts right after the Jump just emitted, which is where a
                // zero condition must lead.
                code[f.patch].index = static_cast<unsigned int>(code.size());
                f.patch = jump;
                // Only one branch runs, so the second starts at the same height as the first.
                // Without this reset the result of the first branch would be counted as still
                // lying on the stack.
                depth = f.depth;
            } else if (f.phase == 3) {
                // The code that follows the conditional comes next, so the first branch skips the
                // second and both paths meet here with one result on the stack.
                code[f.patch].index = static_cast<unsigned int>(code.size());
                stack.pop_back();
                continue;
            }
        }
        if (f.phase < n) {
            // The phase has to advance before the push, because the push may move the frames and
            // leave f dangling.
            Node const* child = node->getChild(f.phase++);
            stack.push_back(Frame{child, 0, 0, 0}); // f is invalid from here on
            continue;
        }
        switch (kind) {
        case Node::ValueKind:
            emit(Const, 0, 0, static_cast<ValueNode const*>(node)->getValue());
            // An infinite constant is accepted here, unlike an infinite variable, and only noted
            // for the treatment of sin, cos and tan below.
            constsFinite = constsFinite && std::isfinite(code.back().value);
            grow(1);
            break;
        case Node::VarKind: {
            VarDecl const* decl = static_cast<VarNode const*>(node)->getVarDecl();
            emit(Var, static_cast<unsigned int>(decl->getIndex()), 0, 0, decl);
            maxVarIndex =
                std::max<long>(maxVarIndex, code.back().index); // an undefined index (-1) is huge here
            grow(1);
            break;
        }
        case Node::FuncKind:
            // Only a variable node itself is folded: a conditional ending in
            // a variable has its other branch jump past that instruction.
            emitCall(static_cast<FuncNode const*>(node)->getFuncDecl(), n,
                     n == 1 && node->getChild(0)->getKind() == Node::VarKind);
            // The arguments are replaced by one result: no argument raises the height by 1, one
            // leaves it as it is, three lower it by 2. A folded call is counted as if its variable
            // had been pushed.
            grow(1 - static_cast<int>(n));
            break;
        // The child's value already is the result. The group still counts as a kind of its own, so
        // a bracketed variable or constant is not folded by the operation around it.
        case Node::GroupKind:
            break;
        case Node::SignedKind:
            if (static_cast<SignedNode const*>(node)->getSign() == 1)
                break;
            // The child must be the literal itself. For -(c ? 1 : 2) the last instruction is also
            // a constant, but changing its sign would negate the second branch only, so such a
            // child gets a Neg.
            if (node->getChild(0)->getKind() == Node::ValueKind)
                code.back().value = -code.back().value; // a negative literal
            else
                emit(Neg);
            break;
        case Node::NotKind:
            emit(Not);
            break;
        case Node::ConditionalKind:
            break; // handled above
        default: {
            Op const op = binaryOp(kind);
            Node::Kind const right = node->getChild(1)->getKind();
            // A leaf right operand is exactly the last instruction: fold it into the operation.
            // A left variable is the one before: both fold into that one.
            Instr& last = code.back();
            bool const leftIsVar = node->getChild(0)->getKind() == Node::VarKind;
            bool const rightIsLeaf = right == Node::VarKind || right == Node::ValueKind;
            // Squaring becomes one multiplication in place of a call of pow. The constant's
            // instruction is reused: b + c on the stack followed by Const 2 turns into a single
            // Square.
            if (op == Pow && right == Node::ValueKind && last.value == 2) {
                last.op = Square;
                if (leftIsVar) {
                    // For x^2 the code ends in Var x, Square. Dropping the last one and retyping
                    // the Var leaves one SquareVar, whose index and decl still name x.
                    code.pop_back(); // last is invalid from here on
                    code.back().op = SquareVar;
                }
            } else if (leftIsVar && rightIsLeaf) {
                // Both operands end up in the left variable's instruction: index and decl describe
                // the left one, nbArgs and decl2 a right variable, value a right constant. So a -
                // b becomes SubVarVar with index a and nbArgs b, and a - 3 becomes SubVarConst
                // with value 3.
                Instr& left = code[code.size() - 2];
                left.op = static_cast<Op>(op + (right == Node::VarKind ? 3 : 4));
                left.nbArgs = last.index;
                left.value = last.value;
                left.decl2 = last.decl;
                code.pop_back(); // last is invalid from here on
            } else if (right == Node::VarKind) {
                // The left operand is already on top of the stack, and the instruction keeps the
                // index and decl of the right variable, so only the operation changes.
                last.op = static_cast<Op>(op + 1);
            } else if (right == Node::ValueKind) {
                last.op = static_cast<Op>(op + 2);
            } else {
                emit(op);
            }
            // Folded forms are counted like plain ones. For a + b the count reaches 2 although
            // AddVarVar pushes once, so the recorded depth may be higher than needed but not
            // lower.
            grow(-1);
            break;
        }
        }
        stack.pop_back();
    }
    emit(End);
    if (maxDepth == 0)
        maxDepth = 1;
    // The built-in sin, cos and tan skip the check of their result, which is
    // finite for every finite argument; a tree built with an infinite
    // constant is the one way to give them another argument.
    if (!constsFinite)
        for (Instr& instr : code)
            if (instr.op >= Sin && instr.op <= TanVar)
                instr.op = callsWithVar(instr.op) ? Call1Var : Call1;
#if defined(__GNUC__)
    // Each operation jumps straight to the next one's code.
    void* const* labels = nullptr;
    // With labels given, execute() only hands out its table and reads neither the lists nor the
    // stack, so empty ones will do. This must come after the last change of any operation, since
    // the label is looked up by it.
    execute(List<double>(), List<IFunctor*>(), nullptr, &labels);
    for (Instr& instr : code)
        instr.label = labels[instr.op];
#endif
}

// Dispatch: with GCC and Clang every operation jumps straight to the next
// one's code (one indirect branch per operation, each with its own history
// in the branch predictor); elsewhere a plain switch.
#if defined(__GNUC__)
#define MY_LABEL(Name) &&op_##Name,
// The order matches the offsets 0 to 4 that the constructor adds to the plain operation.
#define MY_LABELS(Name)                                                                                      \
    &&op_##Name, &&op_##Name##Var, &&op_##Name##Const, &&op_##Name##VarVar, &&op_##Name##VarConst,
#define MY_DISPATCH goto * ip->label;
#define MY_CASE(Name) op_##Name
#define MY_NEXT goto*(++ip)->label
#else
// The loop's increment moves to the next instruction, and continue inside the switch reaches it.
// Both dispatch variants therefore advance ip after an operation, and the jumps allow for that.
#define MY_DISPATCH                                                                                          \
    for (;; ++ip)                                                                                            \
        switch (ip->op)
#define MY_CASE(Name) case Name
#define MY_NEXT continue
#endif

// A function object's result, checked.
inline double NumExpr::Program::callHost(IFunctor* functor, double* args, void const* decl,
                                         List<double> const& values, List<IFunctor*> const& functors) const
{
    // The index check at the start of execute() covers the length of the list but not a null entry
    // inside it, so that is caught here, just before the call.
    if (!functor)
        throwUnbound(values, functors);
    double const result = (*functor)(args);
    if (!finite(result))
        throwFunc(decl);
    return result;
}

// Kept out of line: the built-in sin, cos and tan run in place without
// making room for another function's call.
[[gnu::noinline]] double NumExpr::Program::callOne(IFunctor* functor, double arg, void const* decl,
                                                   List<double> const& values,
                                                   List<IFunctor*> const& functors) const
{
    // Passing the address of the parameter gives the function object a one-element argument array
    // of its own, so the caller's stack top needs no address.
    return callHost(functor, &arg, decl, values, functors);
}

// Lists too short for the declarations, or a missing function object, give an
// error instead of a read outside the list.
void NumExpr::Program::throwUnbound(List<double> const& values, List<IFunctor*> const& functors) const
{
    // Searches the instructions in program order and names the first unbound one, so the cost of
    // finding the name falls only on a failing run. Code 2 marks these errors, code 8 those about
    // values that are not finite.
    for (Instr const& instr : code) {
        bool const withVar = callsWithVar(instr.op);
        bool const readsVar = instr.decl && !callsFromTop(instr.op);
        if (readsVar && instr.index >= values.getSize())
            throw Exception(
                2, "Var '" + static_cast<VarDecl const*>(instr.decl)->getName() + "' has no value!", -1);
        if (readsTwoVars(instr.op) && instr.nbArgs >= values.getSize())
            throw Exception(
                2, "Var '" + static_cast<VarDecl const*>(instr.decl2)->getName() + "' has no value!", -1);
        // A call with a folded variable keeps its function in nbArgs and decl2, while index and
        // decl belong to the variable. The size is tested before the entry is read.
        unsigned int const func = withVar ? instr.nbArgs : instr.index;
        void const* const funcDecl = withVar ? instr.decl2 : instr.decl;
        if ((withVar || callsFromTop(instr.op)) && (func >= functors.getSize() || !functors[func]))
            throw Exception(2,
                            "Function '" + static_cast<FuncDecl const*>(funcDecl)->getName() +
                                "' has no function object!",
                            -1);
    }
    throw Exception(2, "Expression has unbound names!", -1);
}

[[gnu::noinline]] double NumExpr::Program::executeOnHeap(List<double> const& values,
                                                         List<IFunctor*> const& functors) const
{
    // The size matches the limit tested in execute(): two slots more than the deepest stack.
    // Passing a buffer that is not null keeps execute() from coming back here, and the vector
    // releases it even when an operation throws.
    std::vector<double> stack(maxDepth + 2);
    return execute(values, functors, stack.data(), nullptr);
}

// Runs the instructions from the first up to End. A null stack means that it picks its own buffer,
// and a non-null labels turns the call into a mere request for the label table.
double NumExpr::Program::execute(List<double> const& values, List<IFunctor*> const& functors, double* stack,
                                 void* const** labels) const
{
#if defined(__GNUC__)
    // Indexed by operation, so the entries must stand in the same order as the values of Op. The
    // address of a label can be taken only inside the function that holds it, which is why the
    // constructor has to ask for this table.
    static void* const addresses[] = {
        MY_LABEL(Const) MY_LABEL(Var) MY_LABEL(Call) MY_LABEL(Call1) MY_LABEL(Call1Var) MY_LABEL(Sin)
            MY_LABEL(SinVar) MY_LABEL(Cos) MY_LABEL(CosVar) MY_LABEL(Tan) MY_LABEL(TanVar) MY_LABEL(Neg)
                MY_LABEL(Not) MY_LABEL(Square) MY_LABEL(SquareVar) MY_LABEL(JumpIfZero) MY_LABEL(Jump)
                    MY_LABEL(End) MY_NUMEXPR_BINARY_OPS(MY_LABELS)};
    if (labels) {
        *labels = addresses;
        return 0;
    }
#else
    (void)labels;
#endif
    // The lists' item addresses, read once: a function object of the host may
    // change the lists, so they are read again after every call of one.
    double* const* vars = values.itemAddresses();
    IFunctor** const* funcs = functors.itemAddresses();
    // One comparison with the highest index used stands in for a bounds check in every
    // instruction.
    if (maxVarIndex >= values.itemAddressesEnd() - vars ||
        maxFuncIndex >= functors.itemAddressesEnd() - funcs)
        throwUnbound(values, functors);
    // The top of the stack lives in `top`; the rest below it in memory. The
    // usual expression needs a handful of slots; deep ones go to the heap.
    double local[localSlots];
    double* sp = stack;
    if (!sp) {
        // One slot below the bottom and one for a call's last argument come on top.
        if (maxDepth + 2 > localSlots)
            return executeOnHeap(values, functors);
        sp = local;
    }
#define MY_HOST_CALLED                                                                                       \
    vars = values.itemAddresses();                                                                           \
    funcs = functors.itemAddresses()
    // This zero is a filler: the first push stores it in slot 1. Example for f(3, 4): pushing both
    // leaves 3 in slot 2 and 4 in top, and Call then writes the 4 to slot 3. Slots 0 to 3 are in
    // use for a depth of 2, hence depth + 2.
    double top = 0;
    Instr const* const start = code.data();
    Instr const* ip = start;
    MY_DISPATCH
    {
        MY_CASE(Const) :
        {
            *++sp = top;
            top = ip->value;
            MY_NEXT;
        }
        MY_CASE(Var) :
        {
            // Checked before the push, so a variable's value reaches the stack only when it is
            // finite, and later operations need not check it again.
            double const v = *vars[ip->index];
            if (!finite(v))
                throwVar(ip->decl);
            *++sp = top;
            top = v;
            MY_NEXT;
        }
        MY_CASE(Call) :
        {
            unsigned int const n = ip->nbArgs;
            *++sp = top;
            // The top was just written to memory, so the arguments lie side by side in the order
            // they were computed. With n = 2 they begin at sp - 1. Lowering sp by n drops them,
            // and the result becomes the new top.
            double* const args = n ? sp - n + 1 : nullptr;
            sp -= n;
            top = callHost(*funcs[ip->index], args, ip->decl, values, functors);
            MY_HOST_CALLED;
            MY_NEXT;
        }
        MY_CASE(Call1) :
        {
            // The function object gets the address of a copy, so top itself need not live in
            // memory.
            double arg = top;
            top = callHost(*funcs[ip->index], &arg, ip->decl, values, functors);
            MY_HOST_CALLED;
            MY_NEXT;
        }
        MY_CASE(Call1Var) :
        {
            // The variable never went onto the stack, so the old top is saved below before the
            // result replaces it. Here index selects the variable and nbArgs the function.
            double arg = *vars[ip->index];
            if (!finite(arg))
                throwVar(ip->decl);
            *++sp = top;
            top = callHost(*funcs[ip->nbArgs], &arg, ip->decl2, values, functors);
            MY_HOST_CALLED;
            MY_NEXT;
        }
// The built-in function object runs in place, without the virtual call and
// without the check of a result that is finite for every finite argument.
#define MY_TRIG(Name, FUNCTION)                                                                              \
    MY_CASE(Name) :                                                                                          \
    {                                                                                                        \
        IFunctor* const functor = *funcs[ip->index];                                                         \
        if (functor == &f##Name##Functor)                                                                    \
            top = FUNCTION(reduceTurn(top));                                                                 \
        else {                                                                                               \
            top = callOne(functor, top, ip->decl, values, functors);                                         \
            MY_HOST_CALLED;                                                                                  \
        }                                                                                                    \
        MY_NEXT;                                                                                             \
    }                                                                                                        \
    MY_CASE(Name##Var) :                                                                                     \
    {                                                                                                        \
        double const arg = *vars[ip->index];                                                                 \
        *++sp = top;                                                                                         \
        IFunctor* const functor = *funcs[ip->nbArgs];                                                        \
        /* an argument within one turn is finite and its own remainder */                                    \
        if (functor == &f##Name##Functor && std::fabs(arg) < turn)                                           \
            top = FUNCTION(arg);                                                                             \
        else {                                                                                               \
            if (!finite(arg))                                                                                \
                throwVar(ip->decl);                                                                          \
            if (functor == &f##Name##Functor)                                                                \
                top = FUNCTION(reduceTurn(arg));                                                             \
            else {                                                                                           \
                top = callOne(functor, arg, ip->decl2, values, functors);                                    \
                MY_HOST_CALLED;                                                                              \
            }                                                                                                \
        }                                                                                                    \
        MY_NEXT;                                                                                             \
    }
        MY_TRIG(Sin, std::sin)
        MY_TRIG(Cos, std::cos)
        MY_TRIG(Tan, std::tan)
#undef MY_TRIG
        MY_CASE(Neg) :
        {
            top = -top;
            MY_NEXT;
        }
        MY_CASE(Not) :
        {
            // Any value other than zero counts as true, so 0.5 and -3 both give 0, while 0 and -0
            // give 1.
            top = top == 0 ? 1 : 0;
            MY_NEXT;
        }
        MY_CASE(Square) :
        {
            top = top * top;
            // The operand has no variable to name here, so the error names the operation alone.
            if (!finite(top))
                throwOp("^");
            MY_NEXT;
        }
        MY_CASE(SquareVar) :
        {
            double const v = *vars[ip->index];
            *++sp = top;
            // The square of an infinity or NaN is not finite either, so one check of the result
            // covers the variable too. With v = 1e200 the variable is finite and '^' gets the
            // blame.
            top = v * v;
            if (!finite(top))
                throwOverflow("^", v, ip->decl, 0, nullptr);
            MY_NEXT;
        }
        MY_CASE(JumpIfZero) :
        {
            // The condition has to leave the stack on both paths, so it is popped before the test.
            double const condition = top;
            top = *sp--;
            if (condition == 0)
                ip = start + ip->index - 1;
            MY_NEXT;
        }
        MY_CASE(Jump) :
        {
            // One less than the target, because the step to the next instruction adds 1 again.
            ip = start + ip->index - 1;
            MY_NEXT;
        }
        MY_CASE(End) : { return top; }

// The five operand forms of a binary operation: both on the stack, the
// right one a variable or a constant, both variables, a variable and a
// constant. The body computes `top` from `l` and `r`. LATE operations give a
// result that is not finite whenever an operand is not: their variables are
// checked only once the result fails (see throwOverflow).
#define MY_BINARY(Name, LATE, ...)                                                                           \
    MY_CASE(Name) :                                                                                          \
    {                                                                                                        \
        double const l = *sp--;                                                                              \
        double const r = top;                                                                                \
        [[maybe_unused]] void const* const lDecl = nullptr;                                                  \
        [[maybe_unused]] void const* const rDecl = nullptr;                                                  \
        __VA_ARGS__;                                                                                         \
        MY_NEXT;                                                                                             \
    }                                                                                                        \
    MY_CASE(Name##Var) :                                                                                     \
    {                                                                                                        \
        double const r = *vars[ip->index];                                                                   \
        if (!(LATE) && !finite(r))                                                                           \
            throwVar(ip->decl);                                                                              \
        double const l = top;                                                                                \
        [[maybe_unused]] void const* const lDecl = nullptr;                                                  \
        [[maybe_unused]] void const* const rDecl = ip->decl;                                                 \
        __VA_ARGS__;                                                                                         \
        MY_NEXT;                                                                                             \
    }                                                                                                        \
    MY_CASE(Name##Const) :                                                                                   \
    {                                                                                                        \
        double const l = top;                                                                                \
        double const r = ip->value;                                                                          \
        [[maybe_unused]] void const* const lDecl = nullptr;                                                  \
        [[maybe_unused]] void const* const rDecl = nullptr;                                                  \
        __VA_ARGS__;                                                                                         \
        MY_NEXT;                                                                                             \
    }                                                                                                        \
    MY_CASE(Name##VarVar) :                                                                                  \
    {                                                                                                        \
        double const l = *vars[ip->index];                                                                   \
        if (!(LATE) && !finite(l))                                                                           \
            throwVar(ip->decl);                                                                              \
        double const r = *vars[ip->nbArgs];                                                                  \
        if (!(LATE) && !finite(r))                                                                           \
            throwVar(ip->decl2);                                                                             \
        [[maybe_unused]] void const* const lDecl = ip->decl;                                                 \
        [[maybe_unused]] void const* const rDecl = ip->decl2;                                                \
        *++sp = top;                                                                                         \
        __VA_ARGS__;                                                                                         \
        MY_NEXT;                                                                                             \
    }                                                                                                        \
    MY_CASE(Name##VarConst) :                                                                                \
    {                                                                                                        \
        double const l = *vars[ip->index];                                                                   \
        if (!(LATE) && !finite(l))                                                                           \
            throwVar(ip->decl);                                                                              \
        double const r = ip->value;                                                                          \
        [[maybe_unused]] void const* const lDecl = ip->decl;                                                 \
        [[maybe_unused]] void const* const rDecl = nullptr;                                                  \
        *++sp = top;                                                                                         \
        __VA_ARGS__;                                                                                         \
        MY_NEXT;                                                                                             \
    }
#define MY_CHECKED(Name, TEXT, LATE, EXPR)                                                                   \
    MY_BINARY(Name, LATE, top = (EXPR); if (!finite(top)) throwOverflow(TEXT, l, lDecl, r, rDecl))
        MY_CHECKED(Add, "+", true, l + r)
        MY_CHECKED(Sub, "-", true, l - r)
        MY_CHECKED(Mul, "*", true, l * r)
        MY_CHECKED(Div, "/", false, l / r)
        MY_CHECKED(Mod, "mod", false, std::fmod(l, r))
        MY_CHECKED(Pow, "^", false, std::pow(l, r))
#undef MY_CHECKED
#define MY_TRUTH(Name, EXPR) MY_BINARY(Name, false, top = (EXPR) ? 1 : 0)
        MY_TRUTH(Equal, l == r)
        MY_TRUTH(NotEqual, l != r)
        MY_TRUTH(Less, l < r)
        MY_TRUTH(Greater, l > r)
        MY_TRUTH(LessOrEqual, l <= r)
        MY_TRUTH(GreaterOrEqual, l >= r)
        MY_TRUTH(And, l != 0 && r != 0)
        MY_TRUTH(Or, l != 0 || r != 0)
#undef MY_TRUTH
#undef MY_BINARY
#undef MY_HOST_CALLED
    }
    return top; // not reached
}

#undef MY_LABEL
#undef MY_LABELS
#undef MY_DISPATCH
#undef MY_CASE
#undef MY_NEXT

double NumExpr::Node::evalCompiled(List<double> const& values, List<IFunctor*> const& functors) const
{
    // The program lives only for this call, so the tree is compiled again each time. Code that
    // evaluates the same expression often does better to keep a Program and run that.
    return Program(*this).run(values, functors);
}

double NumExpr::VarNode::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    // The cast turns an undefined index of -1 into a huge number, so this one test covers it along
    // with a list that is too short.
    if (static_cast<unsigned int>(decl->getIndex()) >= values.getSize())
        return evalCompiled(values, functors); // reports the missing value
    double const v = values[static_cast<unsigned int>(decl->getIndex())];
    // The same check and the same error as the Var instruction, so a lone variable behaves as it
    // does within a larger expression.
    if (!finite(v))
        throwVar(decl);
    return v;
}

double NumExpr::FuncNode::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    return evalCompiled(values, functors);
}
double NumExpr::GroupNode::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    return evalCompiled(values, functors);
}
double NumExpr::SignedNode::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    return evalCompiled(values, functors);
}
double NumExpr::NotNode::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    return evalCompiled(values, functors);
}
double NumExpr::ConditionalNode::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    return evalCompiled(values, functors);
}

} // namespace My
