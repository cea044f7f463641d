/*
 * Declares the node classes of an expression tree. Leaves hold a number or point to a variable
 * declaration; the other nodes own their operands through handles. The base class offers a uniform
 * view by kind, child count and child index, plus protected hooks to attach and detach children,
 * and the shared walks are written against these alone. Values and functors are not part of the
 * tree but are passed to each evaluation. A new composite class has to supply the view, the hooks,
 * a deep and a shallow copy, and a destructor that calls dismantle.
 */
#ifndef MY_NUMEXPRNODE_H
#define MY_NUMEXPRNODE_H

#include "foundation/NumExpr.h"

#include <string>
#include <vector>

namespace My {

// A node of an expression tree. The trees a parser builds from hostile text
// can be a hundred thousand levels deep, so every walk over a tree (copy,
// destruction, printing, name collection, evaluation) is iterative; the
// structural operations after the destructor exist for those walks.
class NumExpr::Node
{
public:
    // Tells the walks which class to cast a node to. The names from AddKind on are also assembled
    // by the macro at the end of this header, so they must match its first argument.
    enum Kind
    {
        ValueKind,
        VarKind,
        FuncKind,
        GroupKind,
        SignedKind,
        NotKind,
        ConditionalKind,
        AddKind,
        SubKind,
        MulKind,
        DivKind,
        ModuloKind,
        PowerKind,
        EqualKind,
        NotEqualKind,
        LessKind,
        GreaterKind,
        LessOrEqualKind,
        GreaterOrEqualKind,
        AndKind,
        OrKind
    };

    Node() = default;
    // Nodes are duplicated only by construction, so no assignment has to deal with a subtree that
    // is already there.
    Node& operator=(Node const&) = delete;

    // Because values and functors come with the call, one tree can be evaluated many times with
    // different inputs.
    virtual double eval(List<double> const& values, List<IFunctor*> const& functors) const = 0;
    // Lists one entry per use in the tree, so repeated names repeat here; getUsedVars does the
    // same.
    virtual List<FuncDecl const*> getUsedFuncs() const;
    virtual List<VarDecl const*> getUsedVars() const;
    virtual std::string toStr() const;
    virtual ~Node() = default;

    virtual Kind getKind() const = 0;
    // The defaults describe a leaf. A class with children must override this together with
    // getChild, adoptChild and releaseChildren, or copying and destruction would miss them.
    virtual unsigned int getChildCount() const { return 0; }
    virtual Node const* getChild(unsigned int) const { return nullptr; }
    // A new handle of a node of the same class and scalar data, without children.
    virtual IPoly<Node>* makeShallowCopy() const = 0;

protected:
    // Protected, so outside code cannot slice a node by copying it as a plain Node.
    Node(Node const&) = default;

    // Empty tag that selects the constructors copying only a node's own data. The ordinary copy
    // constructor copies the subtree too, which would make copyChildrenFrom recurse.
    struct Shallow
    {
    };

    // Children are adopted in order, index 0 first.
    virtual void adoptChild(unsigned int, IPoly<Node>*) {}
    // Moves the owned child handles out (the node keeps none).
    virtual void releaseChildren(std::vector<IPoly<Node>*>&) {}

    // For copy constructors: copies the source's subtree below this node.
    void copyChildrenFrom(Node const& source);
    // For destructors: frees the subtree below this node level by level.
    void dismantle();
    // Evaluation of a composite subtree through its compiled form.
    double evalCompiled(List<double> const& values, List<IFunctor*> const& functors) const;
};

// Leaf for a constant; it evaluates to the stored number without looking at either list.
class NumExpr::ValueNode : public NumExpr::Node
{
public:
    explicit ValueNode(double value) : value(value) {}
    ValueNode(ValueNode const&) = default;

    double eval(List<double> const&, List<IFunctor*> const&) const override { return value; }
    Kind getKind() const override { return ValueKind; }
    IPoly<Node>* makeShallowCopy() const override;

    double getValue() const { return value; }

private:
    double value;
};

class NumExpr::VarNode : public NumExpr::Node
{
public:
    explicit VarNode(VarDecl const* decl) : decl(decl) {}
    VarNode(VarNode const&) = default;

    double eval(List<double> const& values, List<IFunctor*> const& functors) const override;
    Kind getKind() const override { return VarKind; }
    IPoly<Node>* makeShallowCopy() const override;

    VarDecl const* getVarDecl() const { return decl; }

private:
    friend class NumExpr;
    // Not owned: copies of the node share the pointer, so the declaration must outlive them all.
    VarDecl const* decl;
};

class NumExpr::FuncNode : public NumExpr::Node
{
public:
    // Takes over the argument list, which may be null for a call without arguments. The
    // declaration is only referenced.
    FuncNode(FuncDecl const* decl, List<IPoly<Node>>* args) : decl(decl), args(args) {}
    // Deep copy. A source with a null argument list yields a copy with an empty one; both report
    // zero children.
    FuncNode(FuncNode const& other);
    ~FuncNode() override;

    double eval(List<double> const& values, List<IFunctor*> const& functors) const override;
    Kind getKind() const override { return FuncKind; }
    unsigned int getChildCount() const override;
    Node const* getChild(unsigned int i) const override;
    IPoly<Node>* makeShallowCopy() const override;

    FuncDecl const* getFuncDecl() const { return decl; }

protected:
    // Starts with an empty list, which copyChildrenFrom then fills through adoptChild.
    FuncNode(FuncNode const& other, Shallow);
    void adoptChild(unsigned int i, IPoly<Node>* child) override;
    void releaseChildren(std::vector<IPoly<Node>*>& out) override;

private:
    friend class NumExpr;
    FuncDecl const* decl;
    // Emptied by dismantle before this member is destroyed, so its own cleanup finds no subtree
    // left.
    Owner<List<IPoly<Node>>> args;
};

// The operand of a one-child node.
class NumExpr::GroupNode : public NumExpr::Node
{
public:
    // Takes ownership of the operand. The two characters are what toStr writes around it.
    GroupNode(IPoly<Node>* operand, char open, char close) : operand(operand), open(open), close(close) {}
    GroupNode(GroupNode const& other);
    ~GroupNode() override;

    double eval(List<double> const& values, List<IFunctor*> const& functors) const override;
    Kind getKind() const override { return GroupKind; }
    unsigned int getChildCount() const override { return 1; }
    // Dereferences the handle unchecked while getChildCount always reports 1. A shallow copy must
    // therefore receive its operand before any walk visits it; the same holds for the other
    // composites with fixed child counts.
    Node const* getChild(unsigned int) const override { return operand.get()->get(); }
    IPoly<Node>* makeShallowCopy() const override;

    char getOpen() const { return open; }
    char getClose() const { return close; }

protected:
    GroupNode(GroupNode const& other, Shallow) : Node(other), open(other.open), close(other.close) {}
    // The index is ignored, as there is a single slot.
    void adoptChild(unsigned int, IPoly<Node>* child) override { operand.set(child); }
    void releaseChildren(std::vector<IPoly<Node>*>& out) override;

private:
    Owner<IPoly<Node>> operand;
    char open;
    char close;
};

class NumExpr::SignedNode : public NumExpr::Node
{
public:
    // Takes ownership of the operand. A sign of 1 prints as "+", anything else as "-".
    SignedNode(IPoly<Node>* operand, int sign) : operand(operand), sign(sign) {}
    SignedNode(SignedNode const& other);
    ~SignedNode() override;

    double eval(List<double> const& values, List<IFunctor*> const& functors) const override;
    Kind getKind() const override { return SignedKind; }
    unsigned int getChildCount() const override { return 1; }
    Node const* getChild(unsigned int) const override { return operand.get()->get(); }
    IPoly<Node>* makeShallowCopy() const override;

    int getSign() const { return sign; }

protected:
    // Leaves the operand empty until adoptChild is called.
    SignedNode(SignedNode const& other, Shallow) : Node(other), sign(other.sign) {}
    void adoptChild(unsigned int, IPoly<Node>* child) override { operand.set(child); }
    void releaseChildren(std::vector<IPoly<Node>*>& out) override;

private:
    Owner<IPoly<Node>> operand;
    int sign;
};

// Holds nothing but its operand, so a shallow copy has no data of its own to carry over.
class NumExpr::NotNode : public NumExpr::Node
{
public:
    explicit NotNode(IPoly<Node>* operand) : operand(operand) {}
    NotNode(NotNode const& other);
    ~NotNode() override;

    double eval(List<double> const& values, List<IFunctor*> const& functors) const override;
    Kind getKind() const override { return NotKind; }
    unsigned int getChildCount() const override { return 1; }
    Node const* getChild(unsigned int) const override { return operand.get()->get(); }
    IPoly<Node>* makeShallowCopy() const override;

protected:
    NotNode(NotNode const& other, Shallow) : Node(other) {}
    void adoptChild(unsigned int, IPoly<Node>* child) override { operand.set(child); }
    void releaseChildren(std::vector<IPoly<Node>*>& out) override;

private:
    Owner<IPoly<Node>> operand;
};

// Child indexes are fixed: 0 is the condition, 1 the branch after "?", 2 the branch after ":".
// Printing and copying both depend on this order.
class NumExpr::ConditionalNode : public NumExpr::Node
{
public:
    // All three handles become the property of this node and must not be null, because getChild
    // dereferences them.
    ConditionalNode(IPoly<Node>* condition, IPoly<Node>* ifTrue, IPoly<Node>* ifFalse)
        : condition(condition), ifTrue(ifTrue), ifFalse(ifFalse)
    {}
    ConditionalNode(ConditionalNode const& other);
    ~ConditionalNode() override;

    double eval(List<double> const& values, List<IFunctor*> const& functors) const override;
    Kind getKind() const override { return ConditionalKind; }
    unsigned int getChildCount() const override { return 3; }
    Node const* getChild(unsigned int i) const override;
    IPoly<Node>* makeShallowCopy() const override;

protected:
    ConditionalNode(ConditionalNode const& other, Shallow) : Node(other) {}
    void adoptChild(unsigned int i, IPoly<Node>* child) override;
    void releaseChildren(std::vector<IPoly<Node>*>& out) override;

private:
    Owner<IPoly<Node>> condition;
    Owner<IPoly<Node>> ifTrue;
    Owner<IPoly<Node>> ifFalse;
};

// The fourteen two-operand operators; subclasses only choose the operation.
class NumExpr::BinaryOperationNode : public NumExpr::Node
{
public:
    // Takes ownership of both operands. The text in op is what toStr writes between them; the
    // walks tell operators apart by getKind, not by this text.
    BinaryOperationNode(IPoly<Node>* left, IPoly<Node>* right, std::string const& op)
        : left(left), right(right), op(op)
    {}
    BinaryOperationNode(BinaryOperationNode const& other);
    ~BinaryOperationNode() override;

    unsigned int getChildCount() const override { return 2; }
    // Index 0 is the left operand and any other index the right one, matching adoptChild.
    Node const* getChild(unsigned int i) const override { return (i == 0 ? left : right).get()->get(); }

    std::string const& getOperator() const { return op; }

protected:
    // Copies the operator text but no operands, so the result is incomplete until both have been
    // adopted.
    BinaryOperationNode(BinaryOperationNode const& other, Shallow) : Node(other), op(other.op) {}
    void adoptChild(unsigned int i, IPoly<Node>* child) override { (i == 0 ? left : right).set(child); }
    void releaseChildren(std::vector<IPoly<Node>*>& out) override;

private:
    Owner<IPoly<Node>> left;
    Owner<IPoly<Node>> right;
    std::string op;
};

// Name forms both the class name and the kind: Add yields AddOperationNode, whose getKind returns
// AddKind. The defaulted copy constructor runs the deep copy of BinaryOperationNode, while the
// tagged one passes Shallow on and leaves the operands empty. No destructor is generated, since
// the one in BinaryOperationNode already dismantles the operands.
#define MY_NUMEXPR_BINARY_NODE(Name, Text)                                                                   \
    class NumExpr::Name##OperationNode : public NumExpr::BinaryOperationNode                                 \
    {                                                                                                        \
    public:                                                                                                  \
        Name##OperationNode(IPoly<Node>* left, IPoly<Node>* right)                                           \
            : BinaryOperationNode(left, right, Text) {}                                                      \
        Name##OperationNode(Name##OperationNode const&) = default;                                           \
        double eval(List<double> const& values, List<IFunctor*> const& functors) const override              \
        {                                                                                                    \
            return evalCompiled(values, functors);                                                           \
        }                                                                                                    \
        Kind getKind() const override { return Name##Kind; }                                                 \
        IPoly<Node>* makeShallowCopy() const override                                                        \
        {                                                                                                    \
            return new Poly<Node, Name##OperationNode>(new Name##OperationNode(*this, Shallow()));           \
        }                                                                                                    \
                                                                                                             \
    protected:                                                                                               \
        Name##OperationNode(Name##OperationNode const& other, Shallow s) : BinaryOperationNode(other, s) {}  \
    }

// Every name used here needs its enumerator in Node::Kind and a nested class declared in NumExpr,
// or the expansion does not compile.
MY_NUMEXPR_BINARY_NODE(Add, "+");
MY_NUMEXPR_BINARY_NODE(Sub, "-");
MY_NUMEXPR_BINARY_NODE(Mul, "*");
MY_NUMEXPR_BINARY_NODE(Div, "/");
MY_NUMEXPR_BINARY_NODE(Modulo, "mod");
MY_NUMEXPR_BINARY_NODE(Power, "^");
MY_NUMEXPR_BINARY_NODE(Equal, "=");
// Texts such as this one are for printing; the lexer delivers "<" and ">" as separate tokens.
MY_NUMEXPR_BINARY_NODE(NotEqual, "<>");
MY_NUMEXPR_BINARY_NODE(Less, "<");
MY_NUMEXPR_BINARY_NODE(Greater, ">");
MY_NUMEXPR_BINARY_NODE(LessOrEqual, "<=");
MY_NUMEXPR_BINARY_NODE(GreaterOrEqual, ">=");
// The word operators have the same class structure as the symbols and differ only in text and
// kind.
MY_NUMEXPR_BINARY_NODE(And, "and");
MY_NUMEXPR_BINARY_NODE(Or, "or");

#undef MY_NUMEXPR_BINARY_NODE

} // namespace My

#endif
