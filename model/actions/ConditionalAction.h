#ifndef TAVIK_CONDITIONALACTION_H
#define TAVIK_CONDITIONALACTION_H

#include "model/core/Action.h"
#include "model/core/ActionList.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/VarExpr.h"
#include "runtime/ConditionalActionRunner.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

class DestroyAction;
class NextAnimationChangeAction;
class Object;
class VarChangeAction;

// Runs its if-actions when the condition is not zero, else its else-actions.
class ConditionalAction : public Action
{
public:
    explicit ConditionalAction(Object const* object = nullptr);
    ConditionalAction(ConditionalAction const& other);
    ConditionalAction& operator=(ConditionalAction const& other);
    ~ConditionalAction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    using Action::compile;
    std::string represent() const override;
    ConditionalActionRunner* compile(ObjectRunner* objectRunner) const override;

    void copy(ConditionalAction const& other);
    void linkToObject() override;
    Object const* getObjectFixedReference() const { return objectFixedReference; }
    VarExpr* getCondition() { return condition.get(); }
    VarExpr const* getCondition() const { return condition.get(); }
    My::List<std::string> getConditionPossibleVarNames() const;

#define TAVIK_CONDITIONAL_ACTION_LIST(Stem)                                                                  \
    Action* get##Stem##Item(unsigned int i) const;                                                           \
    unsigned int get##Stem##Count() const;                                                                   \
    ConditionalAction* get##Stem##NewConditionalActionItem(unsigned int i);                                  \
    VarChangeAction* get##Stem##NewVarChangeActionItem(unsigned int i);                                      \
    NextAnimationChangeAction* get##Stem##NewNextAnimationChangeActionItem(unsigned int i);                  \
    DestroyAction* get##Stem##NewDestroyActionItem(unsigned int i);                                          \
    ConditionalAction* get##Stem##NewConditionalActionItem();                                                \
    VarChangeAction* get##Stem##NewVarChangeActionItem();                                                    \
    NextAnimationChangeAction* get##Stem##NewNextAnimationChangeActionItem();                                \
    DestroyAction* get##Stem##NewDestroyActionItem();                                                        \
    void remove##Stem##Item(unsigned int i);                                                                 \
    void move##Stem##Item(unsigned int from, unsigned int to);                                               \
    My::IPoly<Action>* cut##Stem##Item(unsigned int i);                                                      \
    void insert##Stem##Item(unsigned int i, My::IPoly<Action>* item);                                        \
    Action* duplicate##Stem##Item(unsigned int i);

    TAVIK_CONDITIONAL_ACTION_LIST(IfActions)
    TAVIK_CONDITIONAL_ACTION_LIST(ElseActions)
#undef TAVIK_CONDITIONAL_ACTION_LIST

    TAVIK_ARCHIVE_MEMBERS

private:
    using Actions = My::List<My::IPoly<Action>>;

    template <class T> T* newItem(Actions& list, char const* member, unsigned int i);
    void removeItem(Actions& list, char const* member, unsigned int i);
    void moveItem(Actions& list, char const* member, unsigned int from, unsigned int to);
    My::IPoly<Action>* cutItem(Actions& list, char const* member, unsigned int i);
    void insertItem(Actions& list, char const* member, unsigned int i, My::IPoly<Action>* item);
    Action* duplicateItem(Actions& list, char const* member, unsigned int i);
    void replaceItems(Actions& list, char const* member, ActionItems& items);

    Object const* objectFixedReference;
    My::Owner<VarExpr> condition;
    Actions ifActions;
    Actions elseActions;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::ConditionalAction)
TAVIK_ARCHIVE_BUILT(Tavik::ConditionalAction)

#endif
