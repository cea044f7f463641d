/*
 * Keeps a name and a default-value expression together as one parameter that is checked, compiled,
 * copied and archived as a unit. The parameter is linked to both parts, so a change in either
 * arrives in handleNotification and goes on to the parameter's own listeners. Copy and load
 * exchange the parts one after the other and announce each as reconstructed, the name first.
 */
#include "model/interaction/GenericParam.h"

#include "model/archive/Archive.h"
#include "runtime/GenericParamRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

GenericParam::GenericParam() : name(new NameString), defaultValue(new VarExpr)
{
    linkTo(name.get());
    linkTo(defaultValue.get());
}

GenericParam::GenericParam(GenericParam const& other) : Linkable() { copy(other); }

GenericParam& GenericParam::operator=(GenericParam const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

GenericParam::~GenericParam()
{
    // The links are cut first, so the parts send nothing back here as they go; both still exist
    // while listeners hear "deleting".
    breakLink(name.get());
    breakLink(defaultValue.get());
    announce(*this, "deleting");
    defaultValue.clean();
    name.clean();
}

void GenericParam::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    // Setting the default value's text arrives here as "changed" and leaves as
    // "defaultValue_changed", then "changed".
    if (sender == defaultValue.get()) {
        announce(*this, "defaultValue_changed");
        announce(*this, "changed");
    }
}

void GenericParam::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    try {
        // The empty lists leave only the language's built-ins in scope. A blank text ends as
        // "<defaultValue>::Empty value forbidden!".
        defaultValue.get()->check(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>());
    } catch (My::Exception const& e) {
        throw My::Exception("<defaultValue>::" + e.what());
    }
}

GenericParamRunner* GenericParam::compile() const
{
    // Held here until both parts have compiled, so an exception in either frees the runner; the
    // caller owns what release returns.
    auto runner = std::make_unique<GenericParamRunner>();
    runner->name.set(name.get()->compile());
    runner->defaultValue.set(
        defaultValue.get()->compile(My::List<std::string>(), My::List<My::NumExpr::FuncDecl>()));
    return runner.release();
}

std::string GenericParam::represent() const
{
    return name.get()->get() + " (default: " + defaultValue.get()->get() + ")";
}

void GenericParam::copy(GenericParam const& other)
{
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    defaultValue = other.defaultValue;
    linkTo(defaultValue.get());
    announceReconstructed(*this, "defaultValue");
}

template <class Archive> void GenericParam::save(Archive& ar, unsigned int) const
{
    NameString const* n = name.get();
    VarExpr const* v = defaultValue.get();
    // load reads in this same order: name, then default value.
    writePointer(ar, n);
    writePointer(ar, v);
}

template <class Archive> void GenericParam::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read before anything is replaced: a damaged record leaves
        // the parameter as it was.
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "defaultValue");
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        replaceOwned(*this, defaultValue, std::move(newValue));
        announceReconstructed(*this, "defaultValue");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(GenericParam)

} // namespace Tavik
