/*
 * Declares the action that selects an object's animation, with both a filtered and a raw view of
 * the reference. Editors can offer the possible values and set one of them, while the notification
 * handler keeps the choice in step with the object.
 */
#ifndef TAVIK_NEXTANIMATIONCHANGEACTION_H
#define TAVIK_NEXTANIMATIONCHANGEACTION_H

#include "model/core/Action.h"
#include "model/core/ArchiveBuilt.h"
#include "runtime/NextAnimationChangeActionRunner.h"

#include "foundation/List.h"

#include <string>

namespace Tavik {

class Animation;
class Object;

// Switches its object to another of the object's animations (a reference
// among the object's animations).
class NextAnimationChangeAction : public Action
{
public:
    explicit NextAnimationChangeAction(Object const* object = nullptr);
    NextAnimationChangeAction(NextAnimationChangeAction const& other);
    NextAnimationChangeAction& operator=(NextAnimationChangeAction const& other);
    ~NextAnimationChangeAction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    void check() const override;
    using Action::compile;
    std::string represent() const override;
    NextAnimationChangeActionRunner* compile(ObjectRunner* objectRunner) const override;

    void copy(NextAnimationChangeAction const& other);
    // Needed after a load, which restores the object pointer but not the link.
    void linkToObject() override;
    Object const* getObjectFixedReference() const { return objectFixedReference; }
    // Null means unset or not among the object's animations at the moment.
    Animation* getAnimationReference() const;
    // Accepts null to clear the reference; membership in the object is not tested here but by the
    // getter and check.
    void setAnimationReference(Animation* target);
    My::List<Animation*> getAnimationReferencePossibleVals() const;
    // What the reference holds, current or not (for the checks of a load).
    Animation* getStoredAnimationReference() const { return animationReference; }

    TAVIK_ARCHIVE_MEMBERS

private:
    Object const* objectFixedReference;
    // Not owned. It is reset when the animation announces "deleting", which relies on the link
    // made by the setter.
    Animation* animationReference;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::NextAnimationChangeAction)
TAVIK_ARCHIVE_BUILT(Tavik::NextAnimationChangeAction)

#endif
