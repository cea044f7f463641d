#include "model/interaction/TemporaryVar.h"

#include "model/archive/Archive.h"
#include "model/interaction/Interaction.h"
#include "runtime/NameStringRunner.h"
#include "runtime/TemporaryVarRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

TemporaryVar::TemporaryVar(Interaction const* interaction)
    : interactionFixedReference(interaction), name(new NameString), startValue(new VarExpr)
{
    linkTo(name.get());
    linkTo(startValue.get());
}

TemporaryVar::TemporaryVar(TemporaryVar const& other) : Linkable(), interactionFixedReference(nullptr)
{
    copy(other);
}

TemporaryVar& TemporaryVar::operator=(TemporaryVar const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

TemporaryVar::~TemporaryVar()
{
    breakLink(name.get());
    breakLink(startValue.get());
    announce(*this, "deleting");
    startValue.clean();
    name.clean();
}

void TemporaryVar::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (sender == startValue.get()) {
        announce(*this, "startValue_changed");
        announce(*this, "changed");
    }
}

My::List<std::string> TemporaryVar::getStartValuePossibleVarNames() const
{
    return interactionScopeVarNames(interactionFixedReference, false);
}

My::List<My::NumExpr::FuncDecl> TemporaryVar::getStartValuePossibleFuncDecls() const
{
    return interactionScopeFuncDecls();
}

void TemporaryVar::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    try {
        My::List<My::NumExpr::FuncDecl> const funcs = getStartValuePossibleFuncDecls();
        startValue.get()->check(getStartValuePossibleVarNames(), funcs);
    } catch (My::Exception const& e) {
        throw My::Exception("<startValue>::" + e.what());
    }
}

TemporaryVarRunner* TemporaryVar::compile(InteractionRunner* interactionRunner) const
{
    auto runner = std::make_unique<TemporaryVarRunner>();
    runner->interactionRunner = interactionRunner;
    runner->name.set(name.get()->compile());
    My::List<My::NumExpr::FuncDecl> const funcs = getStartValuePossibleFuncDecls();
    runner->startValue.set(startValue.get()->compile(getStartValuePossibleVarNames(), funcs));
    return runner.release();
}

std::string TemporaryVar::represent() const
{
    return name.get()->get() + " (start: " + startValue.get()->get() + ")";
}

void TemporaryVar::copy(TemporaryVar const& other)
{
    interactionFixedReference = other.interactionFixedReference;
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    startValue = other.startValue;
    linkTo(startValue.get());
    announceReconstructed(*this, "startValue");
}

template <class Archive> void TemporaryVar::save(Archive& ar, unsigned int) const
{
    Interaction const* interaction = interactionFixedReference;
    NameString const* n = name.get();
    VarExpr const* v = startValue.get();
    ar << interaction << n << v;
}

template <class Archive> void TemporaryVar::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read and validated before anything is replaced.
        Interaction* interaction = readInteractionParent(ar, "interactionFixedReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "startValue");
        interactionFixedReference = interaction;
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        replaceOwned(*this, startValue, std::move(newValue));
        announceReconstructed(*this, "startValue");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(TemporaryVar)

} // namespace Tavik
