/*
 * Holds an expression as three linked parts: tables of declared names, a tree whose variable and
 * function nodes point at those declarations, and a program compiled from the tree. Names are
 * declared first, defineExpr then parses text into a tree, installRoot compiles it, and eval runs
 * the program. Copies share their tables, so code that changes a declaration goes through
 * ownVarDecls or ownFuncDecls, which split off a private table and redirect the nodes. Teardown
 * goes the other way: program, then tree, then tables.
 */
#include "foundation/NumExpr.h"

#include "foundation/NumExprProgram.h"
#include "foundation/String.h"

#include <limits>
#include <mutex>
#include <sstream>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace My {

namespace {

// FuncDecl's own == looks at names only, so parameter counts and indexes are compared here as
// well. Order counts too: the same functions listed in another order make a different list.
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

// Stands in for a table that was never created, so the getters can return a reference in either
// case. There is one empty list per declaration type, and it outlives the call.
template <class Decl> List<Decl> const& noDecls()
{
    static List<Decl> const none;
    return none;
}

template <class Decl> Decl const* findIn(std::shared_ptr<NumExpr::Table<Decl>> const& table, std::string const& name)
{
    if (!table)
        return nullptr;
    auto found = table->byName.find(name);
    return found == table->byName.end() ? nullptr : found->second;
}

} // namespace

// The lists of function declarations in use, each held once: the built-in
// functions alone, with an interaction's own function, and so on. A list
// lives as long as an expression holds it.
static std::shared_ptr<NumExpr::FuncTable> internFuncDecls(std::shared_ptr<NumExpr::FuncTable> decls)
{
    // The registry is shared by all expressions in the process, so the lock covers both the search
    // and the insertion; otherwise two threads could each register an equal list.
    static std::mutex lock;
    static std::vector<std::weak_ptr<NumExpr::FuncTable>> lists;
    std::lock_guard<std::mutex> const held(lock);
    for (std::size_t i = 0; i < lists.size();) {
        // Taking a strong reference keeps the list alive while it is compared and returned, even
        // if its last holder lets go meanwhile.
        std::shared_ptr<NumExpr::FuncTable> known = lists[i].lock();
        if (!known) {
            // The last entry fills the place of the expired one and i stays put, so the moved
            // entry is tested next. With [A, expired, C], C moves to position 1 and is looked at
            // there.
            lists[i] = lists.back();
            lists.pop_back();
            continue;
        }
        if (sameFuncDecls(known->list, decls->list))
            return known;
        ++i;
    }
    lists.push_back(decls);
    return decls;
}

NumExpr::NumExpr() = default;

NumExpr::NumExpr(NumExpr const& other) { copy(other); }

NumExpr& NumExpr::operator=(NumExpr const& other)
{
    copy(other);
    return *this;
}

NumExpr::~NumExpr()
{
    // The program and the nodes refer to declarations, so they go before the tables that own them.
    program.reset();
    rootNode.clean();
    funcDecls.reset();
    varDecls.reset();
}

List<NumExpr::VarDecl> const& NumExpr::getVarDecls() const
{
    return varDecls ? varDecls->list : noDecls<VarDecl>();
}

List<NumExpr::FuncDecl> const& NumExpr::getFuncDecls() const
{
    return funcDecls ? funcDecls->list : noDecls<FuncDecl>();
}

namespace {

// The map stores addresses of the list's elements. That works because List gives each element its
// own heap object, so later insertions and removals do not move the others.
template <class Decl> void fillTable(NumExpr::Table<Decl>& table)
{
    table.byName.clear();
    table.byName.reserve(table.list.getSize());
    for (unsigned int i = 0; i < table.list.getSize(); ++i)
        table.byName.emplace(table.list[i].getName(), &table.list[i]);
}

// Indexes and next are carried over unchanged, so values and functors bound by index still fit the
// copy. The name map is rebuilt because its pointers must lead into the new list.
template <class Decl> std::shared_ptr<NumExpr::Table<Decl>> copyTable(NumExpr::Table<Decl> const& table)
{
    auto own = std::make_shared<NumExpr::Table<Decl>>();
    own->list = table.list;
    own->next = table.next;
    fillTable(*own);
    return own;
}

} // namespace

// Pairs old and new declarations by list position, so both tables must hold the same declarations
// in the same order. A node whose declaration is not in the old table is left as it is.
template <class Decl> void NumExpr::moveNodes(Table<Decl> const& from, Table<Decl> const& to)
{
    if (!rootNode.get())
        return;
    std::unordered_map<void const*, Decl const*> moved;
    for (unsigned int i = 0; i < from.list.getSize(); ++i)
        moved[&from.list[i]] = &to.list[i];
    // An explicit stack replaces recursion, so a deeply nested expression does not use up the call
    // stack here. Visiting order does not matter, since each node is changed independently.
    std::vector<Node*> pending{rootNode.get()->get()};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if constexpr (std::is_same<Decl, VarDecl>::value) {
            if (node->getKind() == Node::VarKind) {
                VarNode* var = static_cast<VarNode*>(node);
                auto found = moved.find(var->decl);
                if (found != moved.end())
                    var->decl = found->second;
            }
        } else if (node->getKind() == Node::FuncKind) {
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

NumExpr::VarTable& NumExpr::ownVarDecls()
{
    if (!varDecls) {
        varDecls = std::make_shared<VarTable>();
        return *varDecls;
    }
    // A count of one means no other expression holds this table, so it can be changed in place.
    if (varDecls.use_count() == 1)
        return *varDecls;
    // This reference keeps the old table alive until moveNodes has redirected the nodes that still
    // point into it.
    std::shared_ptr<VarTable> const old = varDecls;
    varDecls = copyTable(*old);
    moveNodes(*old, *varDecls);
    return *varDecls;
}

NumExpr::FuncTable& NumExpr::ownFuncDecls()
{
    if (!funcDecls) {
        funcDecls = std::make_shared<FuncTable>();
        funcDeclsShared = false;
        return *funcDecls;
    }
    // The count alone is not enough for functions: the registry holds lists weakly, which
    // use_count does not show, and may hand this one to another expression at any moment. A
    // flagged table is therefore copied even when the count is one.
    if (!funcDeclsShared && funcDecls.use_count() == 1)
        return *funcDecls;
    std::shared_ptr<FuncTable> const old = funcDecls;
    funcDecls = copyTable(*old);
    funcDeclsShared = false;
    moveNodes(*old, *funcDecls);
    return *funcDecls;
}

void NumExpr::copy(NumExpr const& other)
{
    if (&other == this)
        return;
    Owner<IPoly<Node>> tree(other.rootNode); // deep copy first: a failure leaves this expression alone
    clearExpr();
    // The declarations are shared with the source from now on: the copied
    // nodes keep pointing at them.
    varDecls = other.varDecls;
    funcDecls = other.funcDecls;
    // The source's table may be a registered one, so the copy treats it as shared even after the
    // source is gone.
    funcDeclsShared = funcDecls != nullptr;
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
    // Without this check, passing the tree already held would delete it in clearExpr and then
    // install the dead pointer.
    if (root == rootNode.get())
        return;
    clearExpr(); // a tree held before would otherwise be lost
    installRoot(root);
}

namespace {

// The caller must already have set the declaration's index to the table's next, so that next only
// moves forward by one here.
template <class Decl> void insertDecl(NumExpr::Table<Decl>& table, unsigned int position, Decl const& decl)
{
    table.list.insert(position, decl);
    table.byName.emplace(decl.getName(), &table.list[position]);
    table.next = decl.getIndex() + 1;
}

template <class Decl> void removeDecl(NumExpr::Table<Decl>& table, unsigned int position)
{
    // The map entry goes first, because the name used as its key belongs to the element about to
    // be deleted.
    table.byName.erase(table.list[position].getName());
    table.list.remove(position);
    // The next index is one past the highest left. From indexes 0, 1, 2, removing the one with 1
    // keeps next at 3, while removing the one with 2 lowers it to 2, so that index is given out
    // again.
    table.next = 0;
    for (unsigned int i = 0; i < table.list.getSize(); ++i)
        if (table.list[i].getIndex() >= table.next)
            table.next = table.list[i].getIndex() + 1;
}

// The declaration object stays the same and only its name and map key change, so tree nodes
// pointing at it remain valid and its index is kept. It must belong to this table.
template <class Decl> void renameDecl(NumExpr::Table<Decl>& table, Decl const* decl, std::string const& newName)
{
    unsigned int const position = table.list.findIndex(decl);
    table.byName.erase(decl->getName());
    table.list[position].setName(newName);
    table.byName.emplace(newName, &table.list[position]);
}

} // namespace

void NumExpr::defineVar(unsigned int position, VarDecl const& decl)
{
    VarDecl stored(decl);
    stored.name = trimStr(decl.name);
    if (!isNameValid(stored.name))
        throw Exception(1, "Invalid var name: '" + stored.name + "'!", -1);
    if (!isNameFree(stored.name))
        throw Exception(4, "Duplicate var names forbidden: '" + stored.name + "'!", -1);
    if (position > getVarDecls().getSize())
        throw Exception(1, "Invalid insertion position: '" + stored.name + "'!", -1);
    // The index follows the order of definition, not the list position: with a at 0 and b at 1,
    // inserting c at position 0 gives it index 2. The table is made private only after the checks,
    // so a refused name changes nothing.
    stored.index = varDecls ? varDecls->next : 0;
    insertDecl(ownVarDecls(), position, stored);
}

void NumExpr::defineVar(VarDecl const& decl) { defineVar(getVarDecls().getSize(), decl); }

void NumExpr::defineVars(unsigned int position, List<VarDecl> const& decls)
{
    // Holding this snapshot raises the table's use count, so the first defineVar works on a
    // private copy and the snapshot keeps the old declarations.
    NumExpr const kept(*this);
    try {
        for (unsigned int i = 0; i < decls.getSize(); ++i)
            defineVar(position + i, VarDecl(decls[i].getName()));
    } catch (Exception const&) {
        // Brings back tables and tree together. The tree is a fresh copy of the kept one, so node
        // addresses taken before the call no longer apply.
        copy(kept);
        throw;
    }
}

void NumExpr::defineVars(List<VarDecl> const& decls) { defineVars(getVarDecls().getSize(), decls); }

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
    stored.index = funcDecls ? funcDecls->next : 0;
    insertDecl(ownFuncDecls(), position, stored);
}

void NumExpr::defineFunc(FuncDecl const& decl) { defineFunc(getFuncDecls().getSize(), decl); }

void NumExpr::defineFuncs(unsigned int position, List<FuncDecl> const& decls)
{
    // An empty request must stop here: with no functions declared yet, the table would still be
    // null when handed to internFuncDecls below.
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
        // Marks the list as registered, so that a later change makes a copy instead of altering
        // what other expressions see.
        funcDeclsShared = true;
    }
}

void NumExpr::defineFuncs(List<FuncDecl> const& decls) { defineFuncs(getFuncDecls().getSize(), decls); }

void NumExpr::clearVar(std::string const& name)
{
    if (isVarUsed(name))
        throw Exception(9, "Var in use. cannot delete!", -1);
    if (VarDecl const* decl = findVarDecl(name)) {
        // The position is looked up before ownVarDecls, which may switch to a copied table where
        // this address is not found. Positions are the same in both. A name that is not declared
        // is ignored.
        unsigned int const position = getVarDecls().findIndex(decl);
        removeDecl(ownVarDecls(), position);
    }
}

void NumExpr::clearFunc(std::string const& name)
{
    if (isFuncUsed(name))
        throw Exception(9, "Function in use. cannot delete!", -1);
    if (FuncDecl const* decl = findFuncDecl(name)) {
        unsigned int const position = getFuncDecls().findIndex(decl);
        removeDecl(ownFuncDecls(), position);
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
    varDecls.reset();
}

void NumExpr::renameVar(std::string const& oldName, std::string const& newName)
{
    if (oldName == newName)
        return;
    if (VarDecl const* decl = findVarDecl(oldName)) {
        if (!isNameFree(newName))
            throw Exception(4, "Name already used!", -1);
        unsigned int const position = getVarDecls().findIndex(decl);
        // The old pointer may belong to a table still shared with others, so the declaration is
        // fetched again by position from the private one.
        VarTable& own = ownVarDecls();
        renameDecl(own, &own.list[position], newName);
        return;
    }
    throw Exception(2, "Var name not found!", -1);
}

void NumExpr::renameFunc(std::string const& oldName, std::string const& newName)
{
    if (oldName == newName)
        return;
    if (FuncDecl const* decl = findFuncDecl(oldName)) {
        if (!isNameFree(newName))
            throw Exception(4, "Name already used!", -1);
        unsigned int const position = getFuncDecls().findIndex(decl);
        FuncTable& own = ownFuncDecls();
        renameDecl(own, &own.list[position], newName);
        return;
    }
    throw Exception(2, "Function name not found!", -1);
}

// Judges the trimmed name: " x2 " passes, while "2x", "a b" and "a+b" are refused. The three
// reserved words are refused only as whole names, so "model" is accepted.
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

// Variables and functions share one name space, so a variable cannot take the name of a function
// or the reverse.
bool NumExpr::isNameFree(std::string const& name) const { return !findVarDecl(name) && !findFuncDecl(name); }

NumExpr::VarDecl const* NumExpr::findVarDecl(std::string const& name) const { return findIn(varDecls, name); }

NumExpr::FuncDecl const* NumExpr::findFuncDecl(std::string const& name) const { return findIn(funcDecls, name); }

// The pointers lead into the declaration table, so they are good only until the declarations
// change. Without a tree the result is empty.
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

// Walks the whole tree on each call, so the cost grows with the expression. Declared names that
// the tree does not mention count as unused.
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
        // The lexer's position is the index of the last character it consumed, which tells the
        // caller roughly where parsing stopped.
        throw Exception(context.code, context.message, lexer.getPosition());
    }
    // The old tree is dropped only once parsing has succeeded; installRoot then takes ownership of
    // the new one and compiles it.
    clearExpr();
    installRoot(context.root);
}

double NumExpr::eval(List<double> const& values, List<IFunctor*> const& functors) const
{
    // The program is null exactly when no tree is held, so this one test covers both.
    if (!program)
        throw Exception(5, "Expression not defined!", -1);
    return program->run(values, functors);
}

std::string NumExpr::toStr() const { return rootNode.get() ? rootNode.get()->get()->toStr() : std::string(); }

double NumExpr::getMaxValue() { return std::numeric_limits<double>::max(); }
// This is the smallest positive normal double, about 2.2e-308, so zero and negative numbers lie
// below it.
double NumExpr::getMinValue() { return std::numeric_limits<double>::min(); }

} // namespace My
