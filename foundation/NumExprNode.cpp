/*
 * Implements printing, name collection, copying and destruction of expression trees. Each walk
 * keeps its own stack on the heap instead of recursing, so the depth of a tree does not use up the
 * call stack. Printing and collection see a node through its kind and its indexed children.
 * Copying pairs makeShallowCopy with adoptChild, and destruction relies on releaseChildren.
 * Composite classes therefore call copyChildrenFrom in their copy constructor and dismantle in
 * their destructor.
 */
#include "foundation/NumExprNode.h"
#include "foundation/NumExprProgram.h"

#include "foundation/String.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace My {

namespace {

using Handle = IPoly<NumExpr::Node>;

// Texts written around a node's children: `open` before the first child,
// `separator(i)` before child i > 0, `close` after the last one.
std::string openText(NumExpr::Node const& node)
{
    // The static_casts here and in the next two functions trust getKind, so a class must return
    // the kind that belongs to it.
    switch (node.getKind()) {
    case NumExpr::Node::ValueKind:
        return toString(static_cast<NumExpr::ValueNode const&>(node).getValue(), 15);
    case NumExpr::Node::VarKind:
        return static_cast<NumExpr::VarNode const&>(node).getVarDecl()->getName();
    case NumExpr::Node::FuncKind:
        return static_cast<NumExpr::FuncNode const&>(node).getFuncDecl()->getName() + "(";
    case NumExpr::Node::GroupKind:
        return std::string(1, static_cast<NumExpr::GroupNode const&>(node).getOpen());
    case NumExpr::Node::SignedKind:
        // Any sign other than 1 is written as a minus.
        return static_cast<NumExpr::SignedNode const&>(node).getSign() == 1 ? "+" : "-";
    case NumExpr::Node::NotKind:
        return "not ";
    default:
        return std::string();
    }
}

std::string separatorText(NumExpr::Node const& node, unsigned int i)
{
    switch (node.getKind()) {
    case NumExpr::Node::FuncKind:
        return ",";
    case NumExpr::Node::ConditionalKind:
        return i == 1 ? "?" : ":";
    default:
        // Only binary nodes get here: toStr asks for a separator just between children, and the
        // other kinds with two or more children are handled above.
        return static_cast<NumExpr::BinaryOperationNode const&>(node).getOperator();
    }
}

std::string closeText(NumExpr::Node const& node)
{
    switch (node.getKind()) {
    case NumExpr::Node::FuncKind:
        return ")";
    case NumExpr::Node::GroupKind:
        return std::string(1, static_cast<NumExpr::GroupNode const&>(node).getClose());
    default:
        return std::string();
    }
}

} // namespace

namespace NumExprWalk {

// The number stored with each node counts the children already started. For x+y the binary node is
// visited three times: phase 0 pushes x, phase 1 writes "+" and pushes y, and phase 2 equals the
// child count, so the node is closed and popped.
std::string toStr(NumExpr::Node const& root)
{
    std::string out;
    std::vector<std::pair<NumExpr::Node const*, unsigned int>> stack{{&root, 0}};
    while (!stack.empty()) {
        NumExpr::Node const* node = stack.back().first;
        unsigned int const phase = stack.back().second;
        unsigned int const n = node->getChildCount();
        if (phase == 0)
            out += openText(*node);
        else if (phase < n)
            out += separatorText(*node, phase);
        if (phase < n) {
            // Advanced before emplace_back, which may reallocate the stack and invalidate
            // references into it.
            ++stack.back().second;
            stack.emplace_back(node->getChild(phase), 0);
            continue;
        }
        out += closeText(*node);
        stack.pop_back();
    }
    return out;
}

} // namespace NumExprWalk

// A null list means that kind of name is not wanted. Declarations are compared by address, not by
// name. Without `unique`, a declaration is added once for each node that uses it.
void NumExprWalk::collect(NumExpr::Node const& root, List<NumExpr::VarDecl const*>* vars,
                          List<NumExpr::FuncDecl const*>* funcs, bool unique)
{
    std::vector<void const*> seen; // kept sorted when `unique`
    auto firstTime = [&](void const* decl) {
        if (!unique)
            return true;
        auto at = std::lower_bound(seen.begin(), seen.end(), decl);
        if (at != seen.end() && *at == decl)
            return false;
        // Only `seen` is sorted; the result lists keep the order of first appearance.
        seen.insert(at, decl);
        return true;
    };
    std::vector<NumExpr::Node const*> stack{&root};
    while (!stack.empty()) {
        NumExpr::Node const* node = stack.back();
        stack.pop_back();
        NumExpr::Node::Kind const kind = node->getKind();
        if (kind == NumExpr::Node::VarKind && vars) {
            NumExpr::VarDecl const* decl = static_cast<NumExpr::VarNode const*>(node)->getVarDecl();
            if (firstTime(decl))
                vars->add(decl);
        } else if (kind == NumExpr::Node::FuncKind && funcs) {
            NumExpr::FuncDecl const* decl = static_cast<NumExpr::FuncNode const*>(node)->getFuncDecl();
            if (firstTime(decl))
                funcs->add(decl);
        }
        // Pushed last to first, so child 0 is popped first and names come out from left to right:
        // x+y*z gives x, y, z.
        for (unsigned int i = node->getChildCount(); i > 0; --i)
            stack.push_back(node->getChild(i - 1));
    }
}

List<NumExpr::FuncDecl const*> NumExpr::Node::getUsedFuncs() const
{
    List<FuncDecl const*> funcs;
    // Not unique: a function called twice is listed twice.
    NumExprWalk::collect(*this, nullptr, &funcs, false);
    return funcs;
}

List<NumExpr::VarDecl const*> NumExpr::Node::getUsedVars() const
{
    List<VarDecl const*> vars;
    // Not unique either: x+x lists x twice.
    NumExprWalk::collect(*this, &vars, nullptr, false);
    return vars;
}

std::string NumExpr::Node::toStr() const { return NumExprWalk::toStr(*this); }

// Expects this node to be of the same class as the source and to have no children yet. Each copied
// child is attached at once, and its own children are filled in when its pair is taken from
// `pending`.
void NumExpr::Node::copyChildrenFrom(Node const& source)
{
    std::vector<std::pair<Node*, Node const*>> pending{{this, &source}};
    while (!pending.empty()) {
        Node* target = pending.back().first;
        Node const* from = pending.back().second;
        pending.pop_back();
        unsigned int const n = from->getChildCount();
        // Ascending order matters, because FuncNode appends whatever it adopts and ignores the
        // index.
        for (unsigned int i = 0; i < n; ++i) {
            Node const* child = from->getChild(i);
            std::unique_ptr<Handle> copy(child->makeShallowCopy());
            // Fetched before release() empties the unique_ptr; the node itself lives on under its
            // new parent.
            Node* copied = copy->get();
            target->adoptChild(i, copy.release());
            if (child->getChildCount() != 0)
                pending.emplace_back(copied, child);
        }
    }
}

// Leaving the job to the member destructors would nest one call per tree level. Here each node
// loses its children to `pending` before it is deleted.
void NumExpr::Node::dismantle()
{
    std::vector<Handle*> pending;
    // During destruction a virtual call reaches the class whose destructor is running. That is why
    // every composite destructor calls dismantle itself: from ~Node the call would find only the
    // empty default.
    releaseChildren(pending);
    while (!pending.empty()) {
        Handle* handle = pending.back();
        pending.pop_back();
        handle->get()->releaseChildren(pending);
        delete handle; // childless by now: its destructor does not recurse
    }
}

IPoly<NumExpr::Node>* NumExpr::ValueNode::makeShallowCopy() const
{
    return new Poly<Node, ValueNode>(new ValueNode(*this));
}

IPoly<NumExpr::Node>* NumExpr::VarNode::makeShallowCopy() const
{
    return new Poly<Node, VarNode>(new VarNode(*this));
}

// FuncNode

NumExpr::FuncNode::FuncNode(FuncNode const& other) : Node(other), decl(other.decl), args(new List<Handle>)
{
    // The argument list was created empty in the initializer, ready for adoptChild to append to.
    copyChildrenFrom(other);
}

NumExpr::FuncNode::FuncNode(FuncNode const& other, Shallow)
    : Node(other), decl(other.decl), args(new List<Handle>)
{}

NumExpr::FuncNode::~FuncNode() { dismantle(); }

// A null argument list counts as no arguments.
unsigned int NumExpr::FuncNode::getChildCount() const { return args.get() ? args.get()->getSize() : 0; }

NumExpr::Node const* NumExpr::FuncNode::getChild(unsigned int i) const { return (*args.get())[i].get(); }

IPoly<NumExpr::Node>* NumExpr::FuncNode::makeShallowCopy() const
{
    return new Poly<Node, FuncNode>(new FuncNode(*this, Shallow()));
}

// Appends, so the arguments must arrive in order.
void NumExpr::FuncNode::adoptChild(unsigned int, IPoly<Node>* child) { args.get()->addOwn(child); }

void NumExpr::FuncNode::releaseChildren(std::vector<IPoly<Node>*>& out)
{
    // Always takes entry 0, and relies on release shortening the list.
    if (List<Handle>* list = args.get())
        while (list->getSize() != 0)
            out.push_back(list->release(0));
}

// One-operand nodes

namespace {

// An empty slot adds nothing, so `pending` in dismantle never receives a null handle.
void releaseInto(Owner<Handle>& slot, std::vector<Handle*>& out)
{
    if (Handle* handle = slot.let())
        out.push_back(handle);
}

} // namespace

NumExpr::GroupNode::GroupNode(GroupNode const& other) : Node(other), open(other.open), close(other.close)
{
    copyChildrenFrom(other);
}
NumExpr::GroupNode::~GroupNode() { dismantle(); }
IPoly<NumExpr::Node>* NumExpr::GroupNode::makeShallowCopy() const
{
    return new Poly<Node, GroupNode>(new GroupNode(*this, Shallow()));
}
void NumExpr::GroupNode::releaseChildren(std::vector<IPoly<Node>*>& out) { releaseInto(operand, out); }

NumExpr::SignedNode::SignedNode(SignedNode const& other) : Node(other), sign(other.sign)
{
    copyChildrenFrom(other);
}
NumExpr::SignedNode::~SignedNode() { dismantle(); }
IPoly<NumExpr::Node>* NumExpr::SignedNode::makeShallowCopy() const
{
    return new Poly<Node, SignedNode>(new SignedNode(*this, Shallow()));
}
void NumExpr::SignedNode::releaseChildren(std::vector<IPoly<Node>*>& out) { releaseInto(operand, out); }

NumExpr::NotNode::NotNode(NotNode const& other) : Node(other) { copyChildrenFrom(other); }
NumExpr::NotNode::~NotNode() { dismantle(); }
IPoly<NumExpr::Node>* NumExpr::NotNode::makeShallowCopy() const
{
    return new Poly<Node, NotNode>(new NotNode(*this, Shallow()));
}
void NumExpr::NotNode::releaseChildren(std::vector<IPoly<Node>*>& out) { releaseInto(operand, out); }

// ConditionalNode

NumExpr::ConditionalNode::ConditionalNode(ConditionalNode const& other) : Node(other)
{
    copyChildrenFrom(other);
}
NumExpr::ConditionalNode::~ConditionalNode() { dismantle(); }

// Index 2 and above select ifFalse; callers stay below getChildCount, which is 3. The mapping has
// to agree with adoptChild, or copies would swap branches.
NumExpr::Node const* NumExpr::ConditionalNode::getChild(unsigned int i) const
{
    return (i == 0 ? condition : i == 1 ? ifTrue : ifFalse).get()->get();
}

IPoly<NumExpr::Node>* NumExpr::ConditionalNode::makeShallowCopy() const
{
    return new Poly<Node, ConditionalNode>(new ConditionalNode(*this, Shallow()));
}

void NumExpr::ConditionalNode::adoptChild(unsigned int i, IPoly<Node>* child)
{
    (i == 0 ? condition : i == 1 ? ifTrue : ifFalse).set(child);
}

// The order is of no importance here, since dismantle frees all of them.
void NumExpr::ConditionalNode::releaseChildren(std::vector<IPoly<Node>*>& out)
{
    releaseInto(condition, out);
    releaseInto(ifTrue, out);
    releaseInto(ifFalse, out);
}

// BinaryOperationNode

NumExpr::BinaryOperationNode::BinaryOperationNode(BinaryOperationNode const& other)
    : Node(other), op(other.op)
{
    // The derived operator class is not constructed yet, but adoptChild is overridden in this
    // class, so the virtual call already finds the right version.
    copyChildrenFrom(other);
}
NumExpr::BinaryOperationNode::~BinaryOperationNode() { dismantle(); }
void NumExpr::BinaryOperationNode::releaseChildren(std::vector<IPoly<Node>*>& out)
{
    releaseInto(left, out);
    releaseInto(right, out);
}

} // namespace My
