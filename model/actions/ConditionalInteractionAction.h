#ifndef TAVIK_CONDITIONALINTERACTIONACTION_H
#define TAVIK_CONDITIONALINTERACTIONACTION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/InteractionAction.h"
#include "model/core/InteractionActionList.h"
#include "model/core/VarExpr.h"
#include "runtime/ConditionalInteractionActionRunner.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

class Interaction;
class VarChangeInteractionAction;

// Runs one of two lists of interaction actions, as its condition over the
// interaction's scope is not zero or zero.
class ConditionalInteractionAction : public InteractionAction
{
public:
    explicit ConditionalInteractionAction(Interaction const* interaction = nullptr);
    ConditionalInteractionAction(ConditionalInteractionAction const& other);
    ConditionalInteractionAction& operator=(ConditionalInteractionAction const& other);
    ~ConditionalInteractionAction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    using InteractionAction::compile;
    std::string represent() const override;
    ConditionalInteractionActionRunner* compile(InteractionRunner* interactionRunner) const override;

    void copy(ConditionalInteractionAction const& other);
    Interaction const* getInteractionFixedReference() const { return interactionFixedReference; }
    VarExpr* getCondition() { return condition.get(); }
    VarExpr const* getCondition() const { return condition.get(); }
    My::List<std::string> getConditionPossibleVarNames() const;
    My::List<My::NumExpr::FuncDecl> getConditionPossibleFuncDecls() const;

    InteractionAction* getIfActionsItem(unsigned int index) const { return ifActions[index].get(); }
    unsigned int getIfActionsCount() const { return ifActions.getSize(); }
    ConditionalInteractionAction* getIfActionsNewConditionalInteractionActionItem(unsigned int index);
    ConditionalInteractionAction* getIfActionsNewConditionalInteractionActionItem();
    VarChangeInteractionAction* getIfActionsNewVarChangeInteractionActionItem(unsigned int index);
    VarChangeInteractionAction* getIfActionsNewVarChangeInteractionActionItem();
    void removeIfActionsItem(unsigned int index);
    void moveIfActionsItem(unsigned int from, unsigned int to);
    My::IPoly<InteractionAction>* cutIfActionsItem(unsigned int index);
    void insertIfActionsItem(unsigned int index, My::IPoly<InteractionAction>* item);
    InteractionAction* duplicateIfActionsItem(unsigned int index);

    InteractionAction* getElseActionsItem(unsigned int index) const { return elseActions[index].get(); }
    unsigned int getElseActionsCount() const { return elseActions.getSize(); }
    ConditionalInteractionAction* getElseActionsNewConditionalInteractionActionItem(unsigned int index);
    ConditionalInteractionAction* getElseActionsNewConditionalInteractionActionItem();
    VarChangeInteractionAction* getElseActionsNewVarChangeInteractionActionItem(unsigned int index);
    VarChangeInteractionAction* getElseActionsNewVarChangeInteractionActionItem();
    void removeElseActionsItem(unsigned int index);
    void moveElseActionsItem(unsigned int from, unsigned int to);
    My::IPoly<InteractionAction>* cutElseActionsItem(unsigned int index);
    void insertElseActionsItem(unsigned int index, My::IPoly<InteractionAction>* item);
    InteractionAction* duplicateElseActionsItem(unsigned int index);

    TAVIK_ARCHIVE_MEMBERS

private:
    Interaction const* interactionFixedReference;
    My::Owner<VarExpr> condition;
    InteractionActionItems ifActions;
    InteractionActionItems elseActions;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ConditionalInteractionAction)
TAVIK_ARCHIVE_BUILT(Tavik::ConditionalInteractionAction)

#endif
