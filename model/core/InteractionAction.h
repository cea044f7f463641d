#ifndef TAVIK_INTERACTIONACTION_H
#define TAVIK_INTERACTIONACTION_H

#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include "foundation/Poly.h"

#include <string>

namespace Tavik {

class InteractionActionRunner;
class InteractionRunner;

// The base of the interaction action kinds. Its destructor announces
// "deleting" after the kind's own: every receiver must take the second one
// calmly.
class InteractionAction : public Linkable
{
public:
    InteractionAction() = default;
    InteractionAction(InteractionAction const& other);
    InteractionAction& operator=(InteractionAction const& other);
    ~InteractionAction() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual InteractionActionRunner* compile() const;
    virtual std::string represent() const;
    virtual InteractionActionRunner* compile(InteractionRunner* interactionRunner) const = 0;

    void copy(InteractionAction const& other);

    TAVIK_ARCHIVE_MEMBERS
};

// What an owner links to for an action item: the action inside the handle.
inline Linkable* linkedPart(My::IPoly<InteractionAction>* handle) { return handle->get(); }

} // namespace Tavik

// Written only as the base part of a kind, never through a pointer.
TAVIK_TRACK_NEVER(Tavik::InteractionAction)

#endif
