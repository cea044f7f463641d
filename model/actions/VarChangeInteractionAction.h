#ifndef TAVIK_VARCHANGEINTERACTIONACTION_H
#define TAVIK_VARCHANGEINTERACTIONACTION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/InteractionAction.h"
#include "model/core/VarExpr.h"
#include "runtime/VarChangeInteractionActionRunner.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class Interaction;
class TemporaryVar;

// Gives one temporary variable of its interaction the value of an expression.
// The variable is a reference: chosen among the interaction's temporary
// variables, cleared when it dies, and read as none while it is out of the list.
class VarChangeInteractionAction : public InteractionAction
{
public:
    explicit VarChangeInteractionAction(Interaction const* interaction = nullptr);
    VarChangeInteractionAction(VarChangeInteractionAction const& other);
    VarChangeInteractionAction& operator=(VarChangeInteractionAction const& other);
    ~VarChangeInteractionAction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    using InteractionAction::compile;
    std::string represent() const override;
    VarChangeInteractionActionRunner* compile(InteractionRunner* interactionRunner) const override;

    void copy(VarChangeInteractionAction const& other);
    Interaction const* getInteractionFixedReference() const { return interactionFixedReference; }
    TemporaryVar* getVarReference() const;
    void setVarReference(TemporaryVar* target);
    My::List<TemporaryVar*> getVarReferencePossibleVals() const;
    VarExpr* getValue() { return value.get(); }
    VarExpr const* getValue() const { return value.get(); }
    My::List<std::string> getValuePossibleVarNames() const;
    My::List<My::NumExpr::FuncDecl> getValuePossibleFuncDecls() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    Interaction const* interactionFixedReference;
    TemporaryVar* varReference;
    My::Owner<VarExpr> value;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::VarChangeInteractionAction)
TAVIK_ARCHIVE_BUILT(Tavik::VarChangeInteractionAction)

#endif
