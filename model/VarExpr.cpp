/*
 * Holds an expression as text and parses it against names and functions that the caller supplies.
 * check and compile both go through declareAndParse, so they see the same scope; check throws its
 * parse away, while compile keeps it in a runner with the built-in values and functors. Setting or
 * loading the text announces the change.
 */
#include "model/VarExpr.h"

#include "model/Archive.h"
#include "model/SavedText.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <memory>

namespace Tavik {

namespace {

// The language hands out its built-in lists as new lists.
template <class T> My::List<T> taken(My::List<T> list) { return list; }

// Copies the list into the result before the unique_ptr frees the original.
template <class T> My::List<T> taken(My::List<T>* list)
{
    std::unique_ptr<My::List<T>> owned(list);
    return *owned;
}

// Declares the scope in the language's order: the built-in variables, the
// scope's names, the built-in functions, the scope's functions; then parses.
void declareAndParse(My::NumExpr& expr, std::string const& text, My::List<std::string> const& varNames,
                     My::List<My::NumExpr::FuncDecl> const& funcDecls)
{
    expr.defineVars(taken(My::NumExpr::getStdVarDecls()));
    for (unsigned int i = 0; i < varNames.getSize(); ++i)
        expr.defineVar(My::NumExpr::VarDecl(varNames[i]));
    expr.defineFuncs(taken(My::NumExpr::getStdFuncDecls()));
    expr.defineFuncs(funcDecls);
    expr.defineExpr(text);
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

// Not blank, so a new expression passes the first test in check.
VarExpr::VarExpr() : text("0") {}

// The base starts afresh instead of being copied from the other expression; only the text is taken
// over.
VarExpr::VarExpr(VarExpr const& other) : Linkable() { copy(other); }

VarExpr& VarExpr::operator=(VarExpr const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

VarExpr::~VarExpr() { announce(*this, "deleting"); }

void VarExpr::handleNotification(Linkable const*, Event) {}

void VarExpr::check(My::List<std::string> varNames, My::List<My::NumExpr::FuncDecl> funcDecls) const
{
    // Text of spaces alone is refused here too, before any parsing.
    if (My::trimStr(text).empty())
        throw My::Exception("Empty value forbidden!");
    My::NumExpr scratch;
    declareAndParse(scratch, text, varNames, funcDecls);
}

VarExprRunner* VarExpr::compile(My::List<std::string> varNames,
                                My::List<My::NumExpr::FuncDecl> funcDecls) const
{
    // If parsing throws, the unique_ptr frees the half-made runner; on success release hands it to
    // the caller, who must delete it.
    auto runner = std::make_unique<VarExprRunner>();
    declareAndParse(runner->numExpr, text, varNames, funcDecls);
    runner->stdVarVals = taken(My::NumExpr::getStdVarVals());
    runner->stdFunctors = taken(My::NumExpr::getStdFunctors());
    return runner.release();
}

std::string VarExpr::represent() const { return My::replaceStr(text, "\n", " "); }

// Announces nothing, unlike set and load.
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
        // This may delete the object itself, so nothing after it may touch a member; only the
        // rethrow follows.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

// The bodies of save and load are visible only in this file, so they are instantiated here.
TAVIK_ARCHIVE_INSTANTIATE(VarExpr)

} // namespace Tavik
