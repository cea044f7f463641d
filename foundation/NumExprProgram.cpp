#include "foundation/NumExprProgram.h"

#include <cmath>
#include <memory>

namespace My {

namespace {

// |x| <= max is false for infinities and NaN: one compare on the hot path.
inline bool finite(double x) { return std::fabs(x) <= 1.7976931348623157e308; }

[[noreturn]] void throwVar(void const* decl)
{
    throw NumExpr::Exception(
        8, "Var '" + static_cast<NumExpr::VarDecl const*>(decl)->getName() + "' does not have finite value!",
        -1);
}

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
        return P::Or;
    }
}

// The fused form of "op with this right operand", or End when there is none.
NumExpr::Program::Op fusedOp(NumExpr::Program::Op op, NumExpr::Node::Kind right)
{
    using P = NumExpr::Program;
    if (right == NumExpr::Node::VarKind) {
        switch (op) {
        case P::Add:
            return P::AddVar;
        case P::Sub:
            return P::SubVar;
        case P::Mul:
            return P::MulVar;
        case P::Div:
            return P::DivVar;
        default:
            return P::End;
        }
    }
    if (right == NumExpr::Node::ValueKind) {
        switch (op) {
        case P::Add:
            return P::AddConst;
        case P::Sub:
            return P::SubConst;
        case P::Mul:
            return P::MulConst;
        case P::Div:
            return P::DivConst;
        case P::Less:
            return P::LessConst;
        case P::Greater:
            return P::GreaterConst;
        default:
            return P::End;
        }
    }
    return P::End;
}

struct Frame
{
    NumExpr::Node const* node;
    unsigned int phase;
    std::size_t patch;  // the jump to fill in later (conditional)
    unsigned int depth; // stack depth before the branches (conditional)
};

} // namespace

void NumExpr::Program::emit(Op op, unsigned int index, unsigned int nbArgs, double value, void const* decl)
{
    code.push_back(Instr{op, index, nbArgs, value, decl});
}

NumExpr::Program::Program(Node const& root)
{
    unsigned int depth = 0;
    auto grow = [&](int delta) {
        depth = static_cast<unsigned int>(static_cast<int>(depth) + delta);
        if (depth > maxDepth)
            maxDepth = depth;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{&root, 0, 0, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        Node const* node = f.node;
        Node::Kind const kind = node->getKind();
        unsigned int const n = node->getChildCount();
        if (kind == Node::ConditionalKind) {
            if (f.phase == 1) {
                f.patch = code.size();
                emit(JumpIfZero);
                grow(-1);
                f.depth = depth;
            } else if (f.phase == 2) {
                std::size_t const jump = code.size();
                emit(Jump);
                code[f.patch].index = static_cast<unsigned int>(code.size());
                f.patch = jump;
                depth = f.depth;
            } else if (f.phase == 3) {
                code[f.patch].index = static_cast<unsigned int>(code.size());
                stack.pop_back();
                continue;
            }
        }
        if (f.phase < n) {
            Node const* child = node->getChild(f.phase++);
            stack.push_back(Frame{child, 0, 0, 0}); // f is invalid from here on
            continue;
        }
        switch (kind) {
        case Node::ValueKind:
            emit(Const, 0, 0, static_cast<ValueNode const*>(node)->getValue());
            grow(1);
            break;
        case Node::VarKind: {
            VarDecl const* decl = static_cast<VarNode const*>(node)->getVarDecl();
            emit(Var, static_cast<unsigned int>(decl->getIndex()), 0, 0, decl);
            grow(1);
            break;
        }
        case Node::FuncKind: {
            FuncDecl const* decl = static_cast<FuncNode const*>(node)->getFuncDecl();
            emit(Call, static_cast<unsigned int>(decl->getIndex()), n, 0, decl);
            grow(1 - static_cast<int>(n));
            if (n == 0 && depth > maxDepth)
                maxDepth = depth;
            break;
        }
        case Node::GroupKind:
            break;
        case Node::SignedKind:
            if (static_cast<SignedNode const*>(node)->getSign() != 1)
                emit(Neg);
            break;
        case Node::NotKind:
            emit(Not);
            break;
        case Node::ConditionalKind:
            break; // handled above
        default: {
            Op const op = binaryOp(kind);
            Node const* right = node->getChild(1);
            Op const fused = fusedOp(op, right->getKind());
            if (fused != End) {
                // The right operand is a leaf, so it is exactly the last instruction.
                Instr& last = code.back();
                last.op = fused;
            } else {
                emit(op);
            }
            grow(-1);
            break;
        }
        }
        stack.pop_back();
    }
    emit(End);
    if (maxDepth == 0)
        maxDepth = 1;
}

double NumExpr::Program::run(List<double> const& values, List<IFunctor*> const& functors) const
{
    // The usual expression needs a handful of slots; deep ones go to the heap.
    double local[64];
    std::unique_ptr<double[]> heap;
    double* base = local;
    if (maxDepth > 64) {
        heap.reset(new double[maxDepth]);
        base = heap.get();
    }
    double* sp = base - 1; // top of the value stack
    Instr const* const start = code.data();
    Instr const* ip = start;
    for (;;) {
        switch (ip->op) {
        case Const:
            *++sp = ip->value;
            break;
        case Var: {
            double const v = values[ip->index];
            if (!finite(v))
                throwVar(ip->decl);
            *++sp = v;
            break;
        }
        case Call: {
            unsigned int const n = ip->nbArgs;
            sp -= n;
            double const r = (*functors[ip->index])(n ? sp + 1 : nullptr);
            if (!finite(r))
                throwFunc(ip->decl);
            *++sp = r;
            break;
        }
        case Neg:
            *sp = -*sp;
            break;
        case Not:
            *sp = *sp == 0 ? 1 : 0;
            break;

#define MY_ARITH(OP, TEXT, EXPR)                                                                             \
    case OP: {                                                                                               \
        double const l = sp[-1];                                                                             \
        double const r = sp[0];                                                                              \
        double const v = (EXPR);                                                                             \
        if (!finite(v))                                                                                      \
            throwOp(TEXT);                                                                                   \
        *--sp = v;                                                                                           \
        break;                                                                                               \
    }                                                                                                        \
    case OP##Var: {                                                                                          \
        double const r = values[ip->index];                                                                  \
        if (!finite(r))                                                                                      \
            throwVar(ip->decl);                                                                              \
        double const l = *sp;                                                                                \
        double const v = (EXPR);                                                                             \
        if (!finite(v))                                                                                      \
            throwOp(TEXT);                                                                                   \
        *sp = v;                                                                                             \
        break;                                                                                               \
    }                                                                                                        \
    case OP##Const: {                                                                                        \
        double const r = ip->value;                                                                          \
        double const l = *sp;                                                                                \
        double const v = (EXPR);                                                                             \
        if (!finite(v))                                                                                      \
            throwOp(TEXT);                                                                                   \
        *sp = v;                                                                                             \
        break;                                                                                               \
    }
            MY_ARITH(Add, "+", l + r)
            MY_ARITH(Sub, "-", l - r)
            MY_ARITH(Mul, "*", l * r)
            MY_ARITH(Div, "/", l / r)
#undef MY_ARITH

        case Mod: {
            double const v = std::fmod(sp[-1], sp[0]);
            if (!finite(v))
                throwOp("mod");
            *--sp = v;
            break;
        }
        case Pow: {
            double const v = std::pow(sp[-1], sp[0]);
            if (!finite(v))
                throwOp("^");
            *--sp = v;
            break;
        }

#define MY_COMPARE(OP, EXPR)                                                                                 \
    case OP: {                                                                                               \
        double const l = sp[-1];                                                                             \
        double const r = sp[0];                                                                              \
        *--sp = (EXPR) ? 1 : 0;                                                                              \
        break;                                                                                               \
    }
            MY_COMPARE(Equal, l == r)
            MY_COMPARE(NotEqual, l != r)
            MY_COMPARE(Less, l < r)
            MY_COMPARE(Greater, l > r)
            MY_COMPARE(LessOrEqual, l <= r)
            MY_COMPARE(GreaterOrEqual, l >= r)
            MY_COMPARE(And, l != 0 && r != 0)
            MY_COMPARE(Or, l != 0 || r != 0)
#undef MY_COMPARE

        case LessConst:
            *sp = *sp < ip->value ? 1 : 0;
            break;
        case GreaterConst:
            *sp = *sp > ip->value ? 1 : 0;
            break;
        case JumpIfZero:
            if (*sp-- == 0) {
                ip = start + ip->index;
                continue;
            }
            break;
        case Jump:
            ip = start + ip->index;
            continue;
        case End:
            return *sp;
        }
        ++ip;
    }
}

double NumExpr::Node::evalCompiled(List<double> const& values, List<IFunctor*> const& functors) const
{
    return Program(*this).run(values, functors);
}

double NumExpr::VarNode::eval(List<double> const& values, List<IFunctor*> const&) const
{
    double const v = values[static_cast<unsigned int>(decl->getIndex())];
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
