/*
 * Builds, copies, compiles and archives the action that sets a temporary variable of an
 * interaction. VarChangeOf holds the owner, the target and the expression; the code here adds the
 * steps that depend on the interaction's kind. Compiling turns the target into a list position and
 * the expression into a compiled value. save and load must name the same items in the same order.
 */
#include "model/actions/VarChangeInteractionAction.h"

#include "model/archive/Archive.h"
#include "model/interaction/Interaction.h"
#include "model/interaction/TemporaryVar.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"

#include <boost/serialization/base_object.hpp>

#include <memory>

namespace Tavik {

VarChangeInteractionAction::VarChangeInteractionAction(Interaction const* interaction)
    : VarChangeOf(interaction)
{}

VarChangeInteractionAction::VarChangeInteractionAction(VarChangeInteractionAction const& other)
    : VarChangeOf(other)
{
    // The base's copy constructor leaves owner, target and value empty, so without this call the
    // copy would hold nothing.
    copy(other);
}

VarChangeInteractionAction& VarChangeInteractionAction::operator=(VarChangeInteractionAction const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

VarChangeInteractionAction::~VarChangeInteractionAction() { releaseVarChange(); }

VarChangeInteractionActionRunner*
VarChangeInteractionAction::compile(InteractionRunner* interactionRunner) const
{
    // Held by a unique_ptr until the end, so that an exception from compiling the expression frees
    // the runner.
    auto runner = std::make_unique<VarChangeInteractionActionRunner>();
    runner->interactionRunner = interactionRunner;
    runner->varReference = static_cast<int>(getVarReferencePossibleVals().findFirst(varReference));
    My::List<My::NumExpr::FuncDecl> const funcs = valueFuncDecls();
    runner->value.set(value.get()->compile(getValuePossibleVarNames(), funcs));
    return runner.release();
}

template <class Archive> void VarChangeInteractionAction::save(Archive& ar, unsigned int) const
{
    ar << boost::serialization::base_object<InteractionAction>(*this);
    Interaction const* interaction = fixedOwner;
    // A target that is out of the interaction's list reads as null here, so it is saved as none
    // instead of as an item that load would refuse as unowned.
    TemporaryVar const* var = getVarReference();
    VarExpr const* v = value.get();
    writePointer(ar, interaction);
    writePointer(ar, var);
    writePointer(ar, v);
}

template <class Archive> void VarChangeInteractionAction::load(Archive& ar, unsigned int)
{
    try {
        ar >> boost::serialization::base_object<InteractionAction>(*this);
        // Everything is read and validated before anything is replaced.
        Interaction* interaction = readInteractionParent(ar, "interactionFixedReference");
        TemporaryVar* var = readReference<TemporaryVar>(ar, "varReference");
        // A saved target always sits in its interaction's list, which the
        // record holds before the actions; any other target would be owned by
        // no one (the archive frees it when the load fails).
        if (var && ar.template get_helper<ArchiveAdoptions>().adopted.count(var) == 0)
            throwArchiveError("Unowned item in 'varReference'!");
        std::unique_ptr<VarExpr> newValue = readOwned<VarExpr>(ar, "value");
        // The owner is set before the target because setVarReference announces a change, and a
        // listener that calls getVarReference has the target looked up in the owner's list.
        fixedOwner = interaction;
        setVarReference(var);
        replaceOwned(*this, value, std::move(newValue));
        announceReconstructed(*this, "value");
    } catch (...) {
        // The action may be gone after this call, so nothing but the rethrow follows it.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(VarChangeInteractionAction)

} // namespace Tavik
