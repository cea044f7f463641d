/*
 * Declares the action that assigns an expression to a temporary variable of an interaction. Its
 * state, checks and notifications come from VarChangeOf; the class adds construction, copying,
 * compiling into a runner and its archive record.
 */
#ifndef TAVIK_VARCHANGEINTERACTIONACTION_H
#define TAVIK_VARCHANGEINTERACTIONACTION_H

#include "model/actions/VarChangeOf.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/InteractionAction.h"
#include "runtime/VarChangeInteractionActionRunner.h"


#include <string>

namespace Tavik {

// Gives one temporary variable of its interaction the value of an expression.
class VarChangeInteractionAction : public VarChangeOf<InteractionAction, Interaction, TemporaryVar>
{
public:
    // With no interaction the list of possible targets is empty, so getVarReference returns null
    // until a load or a copy brings an owner.
    explicit VarChangeInteractionAction(Interaction const* interaction = nullptr);
    VarChangeInteractionAction(VarChangeInteractionAction const& other);
    VarChangeInteractionAction& operator=(VarChangeInteractionAction const& other);
    ~VarChangeInteractionAction() override;

    using InteractionAction::compile;
    // The caller owns the returned runner.
    VarChangeInteractionActionRunner* compile(InteractionRunner* interactionRunner) const override;

    void copy(VarChangeInteractionAction const& other) { copyVarChange(other); }
    Interaction const* getInteractionFixedReference() const { return fixedOwner; }
    My::List<My::NumExpr::FuncDecl> getValuePossibleFuncDecls() const { return valueFuncDecls(); }

    TAVIK_ARCHIVE_MEMBERS
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::VarChangeInteractionAction)
TAVIK_ARCHIVE_BUILT(Tavik::VarChangeInteractionAction)

#endif
