#include "model/core/VarExpr.h"

#include "model/archive/Archive.h"
#include "model/archive/SavedText.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>
#include <unordered_map>

namespace Tavik {

namespace {

// The language hands out its built-in lists as new lists.
template <class T> My::List<T> taken(My::List<T> list) { return list; }

template <class T> My::List<T> taken(My::List<T>* list)
{
    std::unique_ptr<My::List<T>> owned(list);
    return *owned;
}

// Declares the scope in the language's order: the built-in variables, the
// scope's names, the built-in functions, the scope's functions.
void declare(My::NumExpr& expr, My::List<std::string> const& varNames,
             My::List<My::NumExpr::FuncDecl> const& funcDecls)
{
    expr.defineVars(taken(My::NumExpr::getStdVarDecls()));
    for (unsigned int i = 0; i < varNames.getSize(); ++i)
        expr.defineVar(My::NumExpr::VarDecl(varNames[i]));
    expr.defineFuncs(taken(My::NumExpr::getStdFuncDecls()));
    expr.defineFuncs(funcDecls);
}

void addToKey(std::string& key, std::string const& part)
{
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

// A scope declared once and held for every expression of it: a copy shares
// its declarations (a system registration's 416 input names among them). A
// scope that fails to declare is not held, so its error comes each time.
std::shared_ptr<My::NumExpr const> declaredScope(My::List<std::string> const& varNames,
                                                 My::List<My::NumExpr::FuncDecl> const& funcDecls)
{
    std::string key;
    for (unsigned int i = 0; i < varNames.getSize(); ++i)
        addToKey(key, varNames[i]);
    key += '|';
    for (unsigned int i = 0; i < funcDecls.getSize(); ++i) {
        addToKey(key, funcDecls[i].getName());
        addToKey(key, std::to_string(funcDecls[i].getNbParams()));
    }
    // One thread checks and compiles: the cache needs no lock.
    static std::unordered_map<std::string, std::shared_ptr<My::NumExpr const>> scopes;
    auto found = scopes.find(key);
    if (found != scopes.end())
        return found->second;
    auto scope = std::make_shared<My::NumExpr>();
    declare(*scope, varNames, funcDecls);
    if (scopes.size() >= 64) // scopes renamed in an editing session are let go
        scopes.clear();
    scopes.emplace(key, scope);
    return scope;
}

} // namespace

My::List<std::string> shapeVarNames()
{
    My::List<std::string> names;
    for (char const* name : {"shapeX", "shapeY", "shapeXScale", "shapeYScale", "shapeRotation",
                             "shapeOpacity", "shapeSoundVolume"})
        names.add(name);
    return names;
}

VarExpr::VarExpr() : text("0") {}

VarExpr::VarExpr(VarExpr const& other) : Linkable() { copy(other); }

VarExpr& VarExpr::operator=(VarExpr const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

VarExpr::~VarExpr() { announce(*this, "deleting"); }

void VarExpr::handleNotification(Linkable const*, Event) {}

void VarExpr::check(My::List<std::string> const& varNames,
                    My::List<My::NumExpr::FuncDecl> const& funcDecls) const
{
    if (My::trimStr(text).empty())
        throw My::Exception("Empty value forbidden!");
    check(*declaredScope(varNames, funcDecls));
}

VarExprRunner* VarExpr::compile(My::List<std::string> const& varNames,
                                My::List<My::NumExpr::FuncDecl> const& funcDecls) const
{
    return compile(*declaredScope(varNames, funcDecls));
}

std::shared_ptr<My::NumExpr const> VarExpr::declareScope(My::List<std::string> const& varNames,
                                                         My::List<My::NumExpr::FuncDecl> const& funcDecls)
{
    return declaredScope(varNames, funcDecls);
}

void VarExpr::check(My::NumExpr const& scope) const
{
    if (My::trimStr(text).empty())
        throw My::Exception("Empty value forbidden!");
    My::NumExpr scratch(scope);
    scratch.defineExpr(text);
}

VarExprRunner* VarExpr::compile(My::NumExpr const& scope) const
{
    auto runner = std::make_unique<VarExprRunner>();
    runner->numExpr.copy(scope);
    runner->numExpr.defineExpr(text);
    runner->useBuiltIns();
    return runner.release();
}

std::string VarExpr::represent() const { return My::replaceStr(text, "\n", " "); }

void VarExpr::copy(VarExpr const& other) { text = other.text; }

void VarExpr::set(std::string const& newText)
{
    text = newText;
    announce(*this, "changed");
}

template <class Archive> void VarExpr::save(Archive& ar, unsigned int) const { ar << text; }

template <class Archive> void VarExpr::load(Archive& ar, unsigned int)
{
    try {
        text = readSavedText(ar);
        announce(*this, "changed");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(VarExpr)

} // namespace Tavik
