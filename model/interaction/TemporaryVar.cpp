/*
 * Compiles an interaction's temporary variable into a runner and moves it to and from an archive.
 * The name, the start value and the pointer to the interaction come from the base class
 * StartValueVarOf. Saving and loading must keep one order: interaction, name, start value.
 */
#include "model/interaction/TemporaryVar.h"

#include "model/archive/Archive.h"
#include "model/interaction/Interaction.h"
#include "runtime/NameStringRunner.h"
#include "runtime/TemporaryVarRunner.h"
#include "runtime/VarExprRunner.h"

#include <memory>

namespace Tavik {

TemporaryVar::TemporaryVar(Interaction const* interaction) : StartValueVarOf(interaction) {}

TemporaryVar::TemporaryVar(TemporaryVar const& other) : StartValueVarOf(other) { copy(other); }

TemporaryVar& TemporaryVar::operator=(TemporaryVar const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

TemporaryVar::~TemporaryVar() { releaseVar(); }

TemporaryVarRunner* TemporaryVar::compile(InteractionRunner* interactionRunner) const
{
    // The unique_ptr frees the half-built runner if compiling the name or the start value throws.
    // On success release() passes ownership to the caller.
    auto runner = std::make_unique<TemporaryVarRunner>();
    runner->interactionRunner = interactionRunner;
    runner->name.set(name.get()->compile());
    My::List<My::NumExpr::FuncDecl> const funcs = startValueFuncDecls();
    runner->startValue.set(startValue.get()->compile(getStartValuePossibleVarNames(), funcs));
    return runner.release();
}

template <class Archive> void TemporaryVar::save(Archive& ar, unsigned int) const
{
    Interaction const* interaction = fixedOwner;
    NameString const* n = name.get();
    VarExpr const* v = startValue.get();
    writePointer(ar, interaction);
    writePointer(ar, n);
    writePointer(ar, v);
}

template <class Archive> void TemporaryVar::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read and validated before anything is replaced.
        Interaction* interaction = readInteractionParent(ar, "interactionFixedReference");
        // Both parts wait in local owners, so a failure in the second read frees the first and
        // leaves the old name and value in place.
        std::unique_ptr<NameString> newName = readOwned<NameString>(ar, "name");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "startValue");
        fixedOwner = interaction;
        replaceOwned(*this, name, std::move(newName));
        announceReconstructed(*this, "name");
        replaceOwned(*this, startValue, std::move(newValue));
        announceReconstructed(*this, "startValue");
    } catch (...) {
        // This call may end the object itself, so nothing but the rethrow may follow it.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(TemporaryVar)

} // namespace Tavik
