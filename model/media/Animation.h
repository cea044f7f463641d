#ifndef TAVIK_ANIMATION_H
#define TAVIK_ANIMATION_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"
#include "model/core/NameString.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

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
class Animation : public Linkable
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
    Object const* getObjectFixedReference() const { return objectFixedReference; }
    // Links the steps and the actions to the object, as their construction
    // does: a load knows the object only at its end.
    void linkToObject();
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }

    Action* getBeforeEachStepActionsItem(unsigned int index) const;
    unsigned int getBeforeEachStepActionsCount() const;
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem(unsigned int index);
    VarChangeAction* getBeforeEachStepActionsNewVarChangeActionItem();
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem(unsigned int index);
    NextAnimationChangeAction* getBeforeEachStepActionsNewNextAnimationChangeActionItem();
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem(unsigned int index);
    ConditionalAction* getBeforeEachStepActionsNewConditionalActionItem();
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem(unsigned int index);
    DestroyAction* getBeforeEachStepActionsNewDestroyActionItem();
    void removeBeforeEachStepActionsItem(unsigned int index);
    void moveBeforeEachStepActionsItem(unsigned int from, unsigned int to);
    My::IPoly<Action>* cutBeforeEachStepActionsItem(unsigned int index);
    void insertBeforeEachStepActionsItem(unsigned int index, My::IPoly<Action>* item);
    Action* duplicateBeforeEachStepActionsItem(unsigned int index);

    AnimationStep* getAnimationStepsItem(unsigned int index) const;
    unsigned int getAnimationStepsCount() const;
    AnimationStep* getAnimationStepsNewItem(unsigned int index);
    AnimationStep* getAnimationStepsNewItem();
    void removeAnimationStepsItem(unsigned int index);
    void moveAnimationStepsItem(unsigned int from, unsigned int to);
    AnimationStep* cutAnimationStepsItem(unsigned int index);
    void insertAnimationStepsItem(unsigned int index, AnimationStep* item);
    AnimationStep* duplicateAnimationStepsItem(unsigned int index);
    // The position of the step in the list, or -1.
    int findAnimationStep(AnimationStep const* step) const;

    Action* getAfterEachStepActionsItem(unsigned int index) const;
    unsigned int getAfterEachStepActionsCount() const;
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem(unsigned int index);
    VarChangeAction* getAfterEachStepActionsNewVarChangeActionItem();
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem(unsigned int index);
    NextAnimationChangeAction* getAfterEachStepActionsNewNextAnimationChangeActionItem();
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem(unsigned int index);
    ConditionalAction* getAfterEachStepActionsNewConditionalActionItem();
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem(unsigned int index);
    DestroyAction* getAfterEachStepActionsNewDestroyActionItem();
    void removeAfterEachStepActionsItem(unsigned int index);
    void moveAfterEachStepActionsItem(unsigned int from, unsigned int to);
    My::IPoly<Action>* cutAfterEachStepActionsItem(unsigned int index);
    void insertAfterEachStepActionsItem(unsigned int index, My::IPoly<Action>* item);
    Action* duplicateAfterEachStepActionsItem(unsigned int index);

    AnimationStep* getLoopStepReference() const;
    void setLoopStepReference(AnimationStep* step);
    My::List<AnimationStep*> getLoopStepReferencePossibleVals() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    Object const* objectFixedReference = nullptr;
    My::Owner<NameString> name;
    My::List<My::IPoly<Action>> beforeEachStepActions;
    My::List<AnimationStep> animationSteps;
    My::List<My::IPoly<Action>> afterEachStepActions;
    AnimationStep* loopStepReference = nullptr;
    // Steps cut out of the list and linked again, so that their end clears
    // the loop step and the animation's end reaches them.
    My::List<AnimationStep*> stepsHeldOutside;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Animation)
TAVIK_ARCHIVE_BUILT(Tavik::Animation)

#endif
