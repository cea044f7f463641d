#ifndef TAVIK_ANIMATIONSTEP_H
#define TAVIK_ANIMATIONSTEP_H

#include "model/core/ActionListMember.h"
#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "foundation/Poly.h"

#include <string>

namespace Tavik {

class Action;
class Animation;
class AnimationRunner;
class AnimationStepCollisionMasksWrapper;
class AnimationStepRunner;
class ConditionalAction;
class DestroyAction;
class Image;
class NextAnimationChangeAction;
class Object;
class Sound;
class VarChangeAction;

// One step of an animation: the picture, the sound and the collision masks
// shown while it is current, and the actions it runs.
class AnimationStep : public Linkable
{
public:
    explicit AnimationStep(Animation const* animation = nullptr);
    AnimationStep(AnimationStep const& other);
    AnimationStep& operator=(AnimationStep const& other);
    ~AnimationStep() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual AnimationStepRunner* compile(AnimationRunner* animationRunner) const;
    virtual std::string represent() const;

    void copy(AnimationStep const& other);
    Animation const* getAnimationFixedReference() const { return animationFixedReference; }
    // The owning animation re-parents the steps it copied.
    void setAnimationFixedReference(Animation const* animation);
    // Links the step, its wrapper and its actions to the step's object, as
    // their construction does: a load knows the object only at its end.
    void linkToObject();
    AnimationStepCollisionMasksWrapper* getCollisionMasks() { return collisionMasks.get(); }
    AnimationStepCollisionMasksWrapper const* getCollisionMasks() const { return collisionMasks.get(); }

    Image* getImageReference() const;
    void setImageReference(Image* image);
    My::List<Image*> getImageReferencePossibleVals() const;
    Sound* getSoundReference() const;
    void setSoundReference(Sound* sound);
    My::List<Sound*> getSoundReferencePossibleVals() const;
    // The targets as stored, candidates or not: a loading object checks them
    // against the lists it read.
    Image* getStoredImageReference() const { return imageReference; }
    Sound* getStoredSoundReference() const { return soundReference; }

    Action* getActionsItem(unsigned int index) const { return actions.item(index); }
    unsigned int getActionsCount() const { return actions.count(); }
    VarChangeAction* getActionsNewVarChangeActionItem(unsigned int index)
    {
        return actions.newVarChange(index, getObject());
    }
    VarChangeAction* getActionsNewVarChangeActionItem()
    {
        return actions.newVarChange(actions.count(), getObject());
    }
    NextAnimationChangeAction* getActionsNewNextAnimationChangeActionItem(unsigned int index)
    {
        return actions.newNextAnimationChange(index, getObject());
    }
    NextAnimationChangeAction* getActionsNewNextAnimationChangeActionItem()
    {
        return actions.newNextAnimationChange(actions.count(), getObject());
    }
    ConditionalAction* getActionsNewConditionalActionItem(unsigned int index)
    {
        return actions.newConditional(index, getObject());
    }
    ConditionalAction* getActionsNewConditionalActionItem()
    {
        return actions.newConditional(actions.count(), getObject());
    }
    DestroyAction* getActionsNewDestroyActionItem(unsigned int index)
    {
        return actions.newDestroy(index, getObject());
    }
    DestroyAction* getActionsNewDestroyActionItem()
    {
        return actions.newDestroy(actions.count(), getObject());
    }
    void removeActionsItem(unsigned int index) { actions.remove(index); }
    void moveActionsItem(unsigned int from, unsigned int to) { actions.move(from, to); }
    My::IPoly<Action>* cutActionsItem(unsigned int index) { return actions.cut(index); }
    void insertActionsItem(unsigned int index, My::IPoly<Action>* item) { actions.insert(index, item); }
    Action* duplicateActionsItem(unsigned int index) { return actions.duplicate(index); }

    TAVIK_ARCHIVE_MEMBERS

private:
    Object const* getObject() const;
    void linkChain();

    Animation const* animationFixedReference = nullptr;
    Image* imageReference = nullptr;
    Sound* soundReference = nullptr;
    My::Owner<AnimationStepCollisionMasksWrapper> collisionMasks;

public:
    // The list, reached through the operations above or whole (the editor's
    // list descriptors).
    ActionItemList actions{*this, "actions"};
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::AnimationStep)
TAVIK_ARCHIVE_BUILT(Tavik::AnimationStep)

#endif
