#include "foundation/NumExpr.h"

#include "foundation/NumExprProgram.h"
#include "foundation/String.h"

#include <limits>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace My {

namespace {

bool sameFuncDecls(List<NumExpr::FuncDecl> const& a, List<NumExpr::FuncDecl> const& b)
{
    if (a.getSize() != b.getSize())
        return false;
    for (unsigned int i = 0; i < a.getSize(); ++i)
        if (a[i].getName() != b[i].getName() || a[i].getNbParams() != b[i].getNbParams() ||
            a[i].getIndex() != b[i].getIndex())
            return false;
    return true;
}

// The lists of function declarations in use, each held once: the built-in
// functions alone, with an interaction's own function, and so on. A list
// lives as long as an expression holds it.
std::shared_ptr<List<NumExpr::FuncDecl>> internFuncDecls(std::shared_ptr<List<NumExpr::FuncDecl>> decls)
{
    static std::mutex lock;
    static std::vector<std::weak_ptr<List<NumExpr::FuncDecl>>> lists;
    std::lock_guard<std::mutex> const held(lock);
    for (std::size_t i = 0; i < lists.size();) {
        std::shared_ptr<List<NumExpr::FuncDecl>> known = lists[i].lock();
        if (!known) {
            lists[i] = lists.back();
            lists.pop_back();
            continue;
        }
        if (sameFuncDecls(*known, *decls))
            return known;
        ++i;
    }
    lists.push_back(decls);
    return decls;
}

List<NumExpr::FuncDecl> const& noFuncDecls()
{
    static List<NumExpr::FuncDecl> const none;
    return none;
}

} // namespace

NumExpr::NumExpr() = default;

NumExpr::NumExpr(NumExpr const& other) { copy(other); }

NumExpr& NumExpr::operator=(NumExpr const& other)
{
    copy(other);
    return *this;
}

NumExpr::~NumExpr()
{
    program.reset();
    rootNode.clean();
    funcDecls.reset();
    varDecls.clear();
}

List<NumExpr::FuncDecl> const& NumExpr::getFuncDecls() const
{
    return funcDecls ? *funcDecls : noFuncDecls();
}

List<NumExpr::FuncDecl>& NumExpr::ownFuncDecls()
{
    if (!funcDecls) {
        funcDecls = std::make_shared<List<FuncDecl>>();
        funcDeclsShared = false;
        return *funcDecls;
    }
    if (!funcDeclsShared && funcDecls.use_count() == 1)
        return *funcDecls;
    std::shared_ptr<List<FuncDecl>> const old = funcDecls;
    auto own = std::make_shared<List<FuncDecl>>(*old);
    if (rootNode.get()) {
        std::unordered_map<void const*, FuncDecl const*> moved;
        for (unsigned int i = 0; i < old->getSize(); ++i)
            moved[&(*old)[i]] = &(*own)[i];
        std::vector<Node*> pending{rootNode.get()->get()};
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            if (node->getKind() == Node::FuncKind) {
                FuncNode* func = static_cast<FuncNode*>(node);
                auto found = moved.find(func->decl);
                if (found != moved.end())
                    func->decl = found->second;
            }
            for (unsigned int i = 0; i < node->getChildCount(); ++i)
                pending.push_back(const_cast<Node*>(node->getChild(i)));
        }
        // The compiled form names the declarations in its errors.
        program.reset(new Program(*rootNode.get()->get()));
    }
    funcDecls = own;
    funcDeclsShared = false;
    return *funcDecls;
}

void NumExpr::copy(NumExpr const& other)
{
    if (&other == this)
        return;
    Owner<IPoly<Node>> tree(other.rootNode); // deep copy first: a failure leaves this expression alone
    clearExpr();
    varDecls = other.varDecls;
    // The function declarations are shared with the source from now on: the
    // copied nodes may keep pointing at them.
    funcDecls = other.funcDecls;
    funcDeclsShared = funcDecls != nullptr;
    if (!tree.get())
        return;

    // The copied nodes still point at the source's variable declarations: move
    // each one to the declaration at the same list position in this expression.
    std::unordered_map<void const*, void const*> moved;
    for (unsigned int i = 0; i < varDecls.getSize(); ++i)
        moved[&other.varDecls[i]] = &varDecls[i];
    std::vector<Node*> pending{tree.get()->get()};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (node->getKind() == Node::VarKind) {
            VarNode* var = static_cast<VarNode*>(node);
            auto found = moved.find(var->decl);
            if (found != moved.end())
                var->decl = static_cast<VarDecl const*>(found->second);
        } else if (node->getKind() == Node::FuncKind) {
            FuncNode* func = static_cast<FuncNode*>(node);
            auto found = moved.find(func->decl);
            if (found != moved.end())
                func->decl = static_cast<FuncDecl const*>(found->second);
        }
        for (unsigned int i = 0; i < node->getChildCount(); ++i)
            pending.push_back(const_cast<Node*>(node->getChild(i)));
    }
    installRoot(tree.let());
}

void NumExpr::installRoot(IPoly<Node>* root)
{
    rootNode.set(root);
    program.reset();
    if (root)
        program.reset(new Program(*root->get()));
}

void NumExpr::setRootNode(IPoly<Node>* root)
{
    if (root == rootNode.get())
        return;
    clearExpr(); // a tree held before would otherwise be lost
    installRoot(root);
}

int NumExpr::nextVarIndex() const
{
    // One past the highest index in use, so that a declaration defined after a
    // removal never shares a value slot with a live one.
    int next = 0;
    for (unsigned int i = 0; i < varDecls.getSize(); ++i)
        if (varDecls[i].index >= next)
            next = varDecls[i].index + 1;
    return next;
}

int NumExpr::nextFuncIndex() const
{
    List<FuncDecl> const& decls = getFuncDecls();
    int next = 0;
    for (unsigned int i = 0; i < decls.getSize(); ++i)
        if (decls[i].index >= next)
            next = decls[i].index + 1;
    return next;
}

void NumExpr::defineVar(unsigned int position, VarDecl const& decl)
{
    VarDecl stored(decl);
    stored.name = trimStr(decl.name);
    if (!isNameValid(stored.name))
        throw Exception(1, "Invalid var name: '" + stored.name + "'!", -1);
    if (!isNameFree(stored.name))
        throw Exception(4, "Duplicate var names forbidden: '" + stored.name + "'!", -1);
    if (position > varDecls.getSize())
        throw Exception(1, "Invalid insertion position: '" + stored.name + "'!", -1);
    stored.index = nextVarIndex();
    varDecls.insert(position, stored);
}

void NumExpr::defineVar(VarDecl const& decl) { defineVar(varDecls.getSize(), decl); }

void NumExpr::defineVars(unsigned int position, List<VarDecl> const& decls)
{
    NumExpr const kept(*this);
    try {
        for (unsigned int i = 0; i < decls.getSize(); ++i)
            defineVar(position + i, VarDecl(decls[i].getName()));
    } catch (Exception const&) {
        copy(kept);
        throw;
    }
}

void NumExpr::defineVars(List<VarDecl> const& decls) { defineVars(varDecls.getSize(), decls); }

void NumExpr::defineFunc(unsigned int position, FuncDecl const& decl)
{
    FuncDecl stored(decl);
    stored.name = trimStr(decl.name);
    if (!isNameValid(stored.name))
        throw Exception(1, "Invalid function name: '" + stored.name + "'!", -1);
    if (!isNameFree(stored.name))
        throw Exception(4, "Duplicate function names forbidden: '" + stored.name + "'!", -1);
    if (position > getFuncDecls().getSize())
        throw Exception(1, "Invalid insertion position: '" + stored.name + "'!", -1);
    stored.index = nextFuncIndex();
    ownFuncDecls().insert(position, stored);
}

void NumExpr::defineFunc(FuncDecl const& decl) { defineFunc(getFuncDecls().getSize(), decl); }

void NumExpr::defineFuncs(unsigned int position, List<FuncDecl> const& decls)
{
    if (decls.isEmpty())
        return;
    NumExpr const kept(*this);
    try {
        for (unsigned int i = 0; i < decls.getSize(); ++i)
            defineFunc(position + i, decls[i]);
    } catch (Exception const&) {
        copy(kept);
        throw;
    }
    // Before parsing no node points at the list: an equal list in use
    // elsewhere serves instead.
    if (!rootNode.get()) {
        funcDecls = internFuncDecls(funcDecls);
        funcDeclsShared = true;
    }
}

void NumExpr::defineFuncs(List<FuncDecl> const& decls) { defineFuncs(getFuncDecls().getSize(), decls); }

void NumExpr::clearVar(std::string const& name)
{
    if (isVarUsed(name))
        throw Exception(9, "Var in use. cannot delete!", -1);
    for (unsigned int i = 0; i < varDecls.getSize(); ++i)
        if (varDecls[i].name == name) {
            varDecls.remove(i);
            return;
        }
}

void NumExpr::clearFunc(std::string const& name)
{
    if (isFuncUsed(name))
        throw Exception(9, "Function in use. cannot delete!", -1);
    List<FuncDecl> const& decls = getFuncDecls();
    for (unsigned int i = 0; i < decls.getSize(); ++i)
        if (decls[i].name == name) {
            ownFuncDecls().remove(i);
            return;
        }
}

void NumExpr::clearExpr()
{
    program.reset();
    rootNode.clean();
}

void NumExpr::clear()
{
    clearExpr();
    funcDecls.reset();
    varDecls.clear();
}

void NumExpr::renameVar(std::string const& oldName, std::string const& newName)
{
    if (oldName == newName)
        return;
    for (unsigned int i = 0; i < varDecls.getSize(); ++i)
        if (varDecls[i].name == oldName) {
            if (!isNameFree(newName))
                throw Exception(4, "Name already used!", -1);
            varDecls[i].name = newName;
            return;
        }
    throw Exception(2, "Var name not found!", -1);
}

void NumExpr::renameFunc(std::string const& oldName, std::string const& newName)
{
    if (oldName == newName)
        return;
    List<FuncDecl> const& decls = getFuncDecls();
    for (unsigned int i = 0; i < decls.getSize(); ++i)
        if (decls[i].name == oldName) {
            if (!isNameFree(newName))
                throw Exception(4, "Name already used!", -1);
            ownFuncDecls()[i].name = newName;
            return;
        }
    throw Exception(2, "Function name not found!", -1);
}

bool NumExpr::isNameValid(std::string const& name)
{
    std::string const trimmed = trimStr(name);
    if (trimmed.empty() || isDigit(static_cast<unsigned char>(trimmed[0])))
        return false;
    static std::string const refused = "-+*/=<>()[]?:^,";
    for (char c : trimmed)
        if (refused.find(c) != std::string::npos || isSpace(static_cast<unsigned char>(c)))
            return false;
    return trimmed != "mod" && trimmed != "and" && trimmed != "or";
}

bool NumExpr::isNameFree(std::string const& name) const { return !findVarDecl(name) && !findFuncDecl(name); }

NumExpr::VarDecl const* NumExpr::findVarDecl(std::string const& name) const
{
    for (unsigned int i = 0; i < varDecls.getSize(); ++i)
        if (varDecls[i].name == name)
            return &varDecls[i];
    return nullptr;
}

NumExpr::FuncDecl const* NumExpr::findFuncDecl(std::string const& name) const
{
    List<FuncDecl> const& decls = getFuncDecls();
    for (unsigned int i = 0; i < decls.getSize(); ++i)
        if (decls[i].name == name)
            return &decls[i];
    return nullptr;
}

List<NumExpr::VarDecl const*> NumExpr::getUsedVars() const
{
    List<VarDecl const*> vars;
    if (rootNode.get())
        NumExprWalk::collect(*rootNode.get()->get(), &vars, nullptr, true);
    return vars;
}

List<NumExpr::FuncDecl const*> NumExpr::getUsedFuncs() const
{
    List<FuncDecl const*> funcs;
    if (rootNode.get())
        NumExprWalk::collect(*rootNode.get()->get(), nullptr, &funcs, true);
    return funcs;
}

bool NumExpr::isVarUsed(std::string const& name) const
{
    List<VarDecl const*> const used = getUsedVars();
    for (unsigned int i = 0; i < used.getSize(); ++i)
        if (used[i]->getName() == name)
            return true;
    return false;
}

bool NumExpr::isFuncUsed(std::string const& name) const
{
    List<FuncDecl const*> const used = getUsedFuncs();
    for (unsigned int i = 0; i < used.getSize(); ++i)
        if (used[i]->getName() == name)
            return true;
    return false;
}

void NumExpr::defineExpr(std::string const& text)
{
    std::istringstream input(text);
    Lexer lexer(&input);
    parsing_context_t context;
    context.lexer = &lexer;
    context.expression = this;
    if (NumExpr_parse(context) != 0) {
        delete context.root; // a tree finished before a late syntax error
        throw Exception(context.code, context.message, lexer.getPosition());
    }
    clearExpr();
    installRoot(context.root);
}

double NumExpr::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    if (!program)
        throw Exception(5, "Expression not defined!", -1);
    return program->run(values, functors);
}

std::string NumExpr::toStr() const { return rootNode.get() ? rootNode.get()->get()->toStr() : std::string(); }

double NumExpr::getMaxValue() { return std::numeric_limits<double>::max(); }
double NumExpr::getMinValue() { return std::numeric_limits<double>::min(); }

} // namespace My
