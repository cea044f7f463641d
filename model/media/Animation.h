/*
 * Keeps the steps of an animation and the actions around them in three lists, and hands nearly all
 * work on them to those lists. Each new action is given the animation's object at the moment it is
 * made, while the step list got the animation itself as parent when it was built. The step list
 * reports back through the private hooks entering, madeNew, cutOut and inserted, which keep the
 * loop step in line with the steps that come and go. Code that changes the steps must therefore go
 * through the list, so that the hooks run.
 */
#ifndef TAVIK_ANIMATION_H
#define TAVIK_ANIMATION_H

#include "model/core/ActionListMember.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/ItemList.h"
#include "model/core/NameString.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

// Forward declarations are enough, as the inline members only pass pointers to these types on; the
// step list is instantiated in the .cpp, where the full type is needed.
class Action;
class AnimationRunner;
class AnimationStep;
class ConditionalAction;
class DestroyAction;
class NextAnimationChangeAction;
class Object;
class ObjectRunner;
class VarChangeAction;

// A named sequence of steps with actions around each step and the step at
// which it goes on after its last one.
class Animation : public Linkable, private ItemListHooks<AnimationStep>
{
public:
    explicit Animation(Object const* object = nullptr);
    Animation(Animation const& other);
    Animation& operator=(Animation const& other);
    ~Animation() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual AnimationRunner* compile(ObjectRunner* objectRunner) const;
    virtual std::string represent() const;

    void copy(Animation const& other);
    // Steps store no object of their own: they ask their animation for it on each use. What this
    // returns thus decides which images, sounds and collision layers a step can choose from, and
    // null leaves them with none.
    Object const* getObjectFixedReference() const { return objectFixedReference; }
    // Links the steps and the actions to the object, as their construction
    // does: a load knows the object only at its end.
    void linkToObject();
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    Action* getBeforeEachStepActionsItem(unsigned int index) const
    {
        return beforeEachStepActions.item(index);
    }
    unsigned int getBeforeEachStepActionsCount() const { return beforeEachStepActions.count(); }
    // The object is passed on each call because the list is built from its owner and its name
    // alone. An animation without an object passes null here.
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem(unsigned int index)
    {
        return beforeEachStepActions.newVarChange(index, objectFixedReference);
    }
    // Appends by using the count as index: with three actions in the list the new one is asked for
    // at index 3, one past the last. The other overloads without an index do the same.
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem()
    {
        return beforeEachStepActions.newVarChange(beforeEachStepActions.count(), objectFixedReference);
    }
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
    {
        return beforeEachStepActions.newNextAnimationChange(index, objectFixedReference);
    }
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem()
    {
        return beforeEachStepActions.newNextAnimationChange(beforeEachStepActions.count(),
                                                            objectFixedReference);
    }
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem(unsigned int index)
    {
        return beforeEachStepActions.newConditional(index, objectFixedReference);
    }
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem()
    {
        return beforeEachStepActions.newConditional(beforeEachStepActions.count(), objectFixedReference);
    }
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem(unsigned int index)
    {
        return beforeEachStepActions.newDestroy(index, objectFixedReference);
    }
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem()
    {
        return beforeEachStepActions.newDestroy(beforeEachStepActions.count(), objectFixedReference);
    }
    void removeBeforeEachStepActionsItem(unsigned int index) { beforeEachStepActions.remove(index); }
    void moveBeforeEachStepActionsItem(unsigned int from, unsigned int to)
    {
        beforeEachStepActions.move(from, to);
    }
    // Gives the polymorphic holder instead of the bare action, and the insert operation takes the
    // same type. An action can so go from one list to another without the caller knowing its kind.
    My::IPoly<Action>* cutBeforeEachStepActionsItem(unsigned int index)
    {
        return beforeEachStepActions.cut(index);
    }
    void insertBeforeEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
    {
        beforeEachStepActions.insert(index, item);
    }
    Action* duplicateBeforeEachStepActionsItem(unsigned int index)
    {
        return beforeEachStepActions.duplicate(index);
    }

    AnimationStep* getAnimationStepsItem(unsigned int index) const { return animationSteps.item(index); }
    unsigned int getAnimationStepsCount() const { return animationSteps.count(); }
    // Needs no object or parent argument, unlike the action lists: the step list was given this
    // animation when it was built.
    AnimationStep* getAnimationStepsNewItem(unsigned int index) { return animationSteps.addNew(index); }
    AnimationStep* getAnimationStepsNewItem() { return animationSteps.addNew(); }
    void removeAnimationStepsItem(unsigned int index) { animationSteps.remove(index); }
    void moveAnimationStepsItem(unsigned int from, unsigned int to) { animationSteps.move(from, to); }
    AnimationStep* cutAnimationStepsItem(unsigned int index) { return animationSteps.cut(index); }
    void insertAnimationStepsItem(unsigned int index, AnimationStep* item)
    {
        animationSteps.insert(index, item);
    }
    AnimationStep* duplicateAnimationStepsItem(unsigned int index) { return animationSteps.duplicate(index); }
    // The position of the step in the list, or -1.
    int findAnimationStep(AnimationStep const* step) const;

    // From here on the operations mirror those of beforeEachStepActions one for one. A change to
    // one set normally has to be made in the other as well.
    Action* getAfterEachStepActionsItem(unsigned int index) const { return afterEachStepActions.item(index); }
    unsigned int getAfterEachStepActionsCount() const { return afterEachStepActions.count(); }
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem(unsigned int index)
    {
        return afterEachStepActions.newVarChange(index, objectFixedReference);
    }
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem()
    {
        return afterEachStepActions.newVarChange(afterEachStepActions.count(), objectFixedReference);
    }
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem(unsigned int index)
    {
        return afterEachStepActions.newNextAnimationChange(index, objectFixedReference);
    }
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem()
    {
        return afterEachStepActions.newNextAnimationChange(afterEachStepActions.count(),
                                                           objectFixedReference);
    }
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem(unsigned int index)
    {
        return afterEachStepActions.newConditional(index, objectFixedReference);
    }
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem()
    {
        return afterEachStepActions.newConditional(afterEachStepActions.count(), objectFixedReference);
    }
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem(unsigned int index)
    {
        return afterEachStepActions.newDestroy(index, objectFixedReference);
    }
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem()
    {
        return afterEachStepActions.newDestroy(afterEachStepActions.count(), objectFixedReference);
    }
    void removeAfterEachStepActionsItem(unsigned int index) { afterEachStepActions.remove(index); }
    void moveAfterEachStepActionsItem(unsigned int from, unsigned int to)
    {
        afterEachStepActions.move(from, to);
    }
    My::IPoly<Action>* cutAfterEachStepActionsItem(unsigned int index)
    {
        return afterEachStepActions.cut(index);
    }
    void insertAfterEachStepActionsItem(unsigned int index, My::IPoly<Action>* item)
    {
        afterEachStepActions.insert(index, item);
    }
    Action* duplicateAfterEachStepActionsItem(unsigned int index)
    {
        return afterEachStepActions.duplicate(index);
    }

    AnimationStep* getLoopStepReference() const;
    void setLoopStepReference(AnimationStep* step);
    My::List<AnimationStep*> getLoopStepReferencePossibleVals() const;

    // Declares the save and load templates of the archive; they are defined in the .cpp, as in
    // AnimationStep.
    TAVIK_ARCHIVE_MEMBERS

private:
    // May be null, for instance while a load is still running. Steps and their mask wrappers cast
    // the const away, but only to link themselves to the object.
    Object const* objectFixedReference = nullptr;
    // Declared before the lists, so it is still there while they are destroyed.
    My::Owner<NameString> name;

public:
    // The lists, reached through the operations above or whole (the
    // editor's list descriptors).
    ActionItemList beforeEachStepActions{*this, "beforeEachStepActions"};
    // Members are built in the order of declaration and destroyed in reverse. The loop step and
    // stepsHeldOutside come after the lists, so they do not exist yet when the lists are built and
    // are gone before the lists end. Work on the steps that reaches the hooks therefore belongs in
    // the bodies of the constructors and the destructor.
    ItemList<AnimationStep, Animation> animationSteps{*this, "animationSteps", this};
    ActionItemList afterEachStepActions{*this, "afterEachStepActions"};

private:
    // The first step of an animation without loop step becomes it; a cut
    // step stays linked (see stepsHeldOutside), and the loop step's going
    // and coming back are told as changes of the loop step.
    void entering(AnimationStep& step) override;
    void madeNew(AnimationStep& step) override;
    void cutOut(AnimationStep& step) override;
    void inserted(AnimationStep& step) override;

    // A plain pointer that owns nothing. It has to be cleared when its step ends, which is why
    // steps outside the list stay linked too.
    AnimationStep* loopStepReference = nullptr;
    // The step being inserted came back from outside the list.
    bool stepReturning = false;
    // Steps cut out of the list and linked again, so that their end clears
    // the loop step and the animation's end reaches them.
    My::List<AnimationStep*> stepsHeldOutside;
};

// Instantiated in the .cpp.
extern template class ItemList<AnimationStep, Animation>;

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Animation)
TAVIK_ARCHIVE_BUILT(Tavik::Animation)

#endif
