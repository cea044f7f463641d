#ifndef TAVIK_CONDITIONALOF_H
#define TAVIK_CONDITIONALOF_H

#include "model/core/Action.h"
#include "model/core/ActionListMember.h"
#include "model/core/InteractionAction.h"
#include "model/core/InteractionActionList.h"
#include "model/core/VarExpr.h"

#include "foundation/List.h"
#include "foundation/NumExpr.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

class Interaction;
class Object;

// The half that the object's and the interaction's conditional actions share:
// a condition over the fixed owner's scope and the two lists "ifActions" and
// "elseActions" of the owner's action family, with the operations that do not
// name a kind. Each kind keeps its own construction, destruction, copy,
// factories, runner and archive record.
template <class Base, class Owner, class Actions> class ConditionalOf : public Base
{
public:
    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    std::string represent() const override;

    VarExpr* getCondition() { return condition.get(); }
    VarExpr const* getCondition() const { return condition.get(); }
    My::List<std::string> getConditionPossibleVarNames() const;

    Base* getIfActionsItem(unsigned int index) const { return ifActions.item(index); }
    unsigned int getIfActionsCount() const { return ifActions.count(); }
    void removeIfActionsItem(unsigned int index) { ifActions.remove(index); }
    void moveIfActionsItem(unsigned int from, unsigned int to) { ifActions.move(from, to); }
    My::IPoly<Base>* cutIfActionsItem(unsigned int index) { return ifActions.cut(index); }
    void insertIfActionsItem(unsigned int index, My::IPoly<Base>* item) { ifActions.insert(index, item); }
    Base* duplicateIfActionsItem(unsigned int index) { return ifActions.duplicate(index); }

    Base* getElseActionsItem(unsigned int index) const { return elseActions.item(index); }
    unsigned int getElseActionsCount() const { return elseActions.count(); }
    void removeElseActionsItem(unsigned int index) { elseActions.remove(index); }
    void moveElseActionsItem(unsigned int from, unsigned int to) { elseActions.move(from, to); }
    My::IPoly<Base>* cutElseActionsItem(unsigned int index) { return elseActions.cut(index); }
    void insertElseActionsItem(unsigned int index, My::IPoly<Base>* item) { elseActions.insert(index, item); }
    Base* duplicateElseActionsItem(unsigned int index) { return elseActions.duplicate(index); }

protected:
    explicit ConditionalOf(Owner const* owner);
    // Copies start empty: the kind's copy constructor copies.
    ConditionalOf(ConditionalOf const&);
    ConditionalOf& operator=(ConditionalOf const&) = delete;
    ~ConditionalOf() override;

    // The kind's destructor: says "deleting" while the action is still whole.
    void releaseConditional();
    My::List<My::NumExpr::FuncDecl> conditionFuncs() const;

    Owner const* fixedOwner;
    My::Owner<VarExpr> condition;

public:
    // The lists, reached through the operations above or whole (the
    // editor's list descriptors).
    Actions ifActions{*this, "ifActions"};
    Actions elseActions{*this, "elseActions"};
};

extern template class ConditionalOf<Action, Object, ActionItemList>;
extern template class ConditionalOf<InteractionAction, Interaction, InteractionActionItemList>;

} // namespace Tavik

#endif
