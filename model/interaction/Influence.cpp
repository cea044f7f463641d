/*
 * Holds a name and an expression that reads the names of an interaction, and checks, compiles and
 * archives the two. Check and compile both get the expression's scope through the stored
 * interaction pointer, so they see the same names in the same order. A change in either part comes
 * in through handleNotification and goes out as the influence's own. The interaction is referred
 * to, not owned.
 */
#include "model/interaction/Influence.h"

#include "model/archive/Archive.h"
#include "model/interaction/Interaction.h"
#include "runtime/InfluenceRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <memory>

namespace Tavik {

// An influence can be built with a null interaction, but check and compile need a real one, since
// they read the scope from it.
Influence::Influence(Interaction const* interaction)
    : interactionFixedReference(interaction), name(new NameString), otherReceivedValue(new VarExpr)
{
    linkTo(name.get());
    linkTo(otherReceivedValue.get());
}

Influence::Influence(Influence const& other) : Linkable(), interactionFixedReference(nullptr) { copy(other); }

Influence& Influence::operator=(Influence const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

Influence::~Influence()
{
    breakLink(name.get());
    breakLink(otherReceivedValue.get());
    announce(*this, "deleting");
    otherReceivedValue.clean();
    name.clean();
}

void Influence::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (sender == otherReceivedValue.get()) {
        announce(*this, "otherReceivedValue_changed");
        announce(*this, "changed");
    }
}

My::List<std::string> Influence::getOtherReceivedValuePossibleVarNames() const
{
    // True brings in the temporary variables, which stand after the generic parameters.
    return interactionScopeVarNames(interactionFixedReference, true);
}

My::List<My::NumExpr::FuncDecl> Influence::getOtherReceivedValuePossibleFuncDecls() const
{
    return interactionScopeFuncDecls();
}

void Influence::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    try {
        My::List<My::NumExpr::FuncDecl> const funcs = getOtherReceivedValuePossibleFuncDecls();
        otherReceivedValue.get()->check(getOtherReceivedValuePossibleVarNames(), funcs);
    } catch (My::Exception const& e) {
        throw My::Exception("<otherReceivedValue>::" + e.what());
    }
}

InfluenceRunner* Influence::compile(InteractionRunner* interactionRunner) const
{
    auto runner = std::make_unique<InfluenceRunner>();
    // A bare pointer to the runner this one is being made for; the unique_ptr above owns the
    // influence's runner alone.
    runner->interactionRunner = interactionRunner;
    runner->name.set(name.get()->compile());
    My::List<My::NumExpr::FuncDecl> const funcs = getOtherReceivedValuePossibleFuncDecls();
    runner->otherReceivedValue.set(
        otherReceivedValue.get()->compile(getOtherReceivedValuePossibleVarNames(), funcs));
    return runner.release();
}

std::string Influence::represent() const { return name.get()->get(); }

void Influence::copy(Influence const& other)
{
    // The copy refers to the same interaction as its source. Interaction::copy needs items that
    // refer to the new interaction, so it goes through an archive instead.
    interactionFixedReference = other.interactionFixedReference;
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    otherReceivedValue = other.otherReceivedValue;
    linkTo(otherReceivedValue.get());
    announceReconstructed(*this, "otherReceivedValue");
}

template <class Archive> void Influence::save(Archive& ar, unsigned int) const
{
    Interaction const* interaction = interactionFixedReference;
    NameString const* n = name.get();
    VarExpr const* v = otherReceivedValue.get();
    // The parent is written first because load reads and tests it before the two parts.
    writePointer(ar, interaction);
    writePointer(ar, n);
    writePointer(ar, v);
}

template <class Archive> void Influence::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read and validated before anything is replaced.
        Interaction* interaction = readInteractionParent(ar, "interactionFixedReference");
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "otherReceivedValue");
        // Assigned only after the last read, so a refused parent or a damaged part leaves all
        // three fields as they were.
        interactionFixedReference = interaction;
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        replaceOwned(*this, otherReceivedValue, std::move(newValue));
        announceReconstructed(*this, "otherReceivedValue");
    } catch (...) {
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Influence)

} // namespace Tavik
