#ifndef TAVIK_ACTION_H
#define TAVIK_ACTION_H

#include "model/core/ArchiveFwd.h"
#include "model/core/Event.h"

#include <string>

namespace Tavik {

class ActionRunner;
class ObjectRunner;

// The base of the object action kinds. Its destructor announces "deleting"
// after the kind's own: every receiver must take the second one calmly.
class Action : public Linkable
{
public:
    Action() = default;
    Action(Action const& other);
    Action& operator=(Action const& other);
    ~Action() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ActionRunner* compile() const;
    virtual std::string represent() const;
    virtual ActionRunner* compile(ObjectRunner* objectRunner) const = 0;
    // Links the action, and the actions it holds, to its object as its
    // construction does. A load knows the object only once the object's
    // record is read; until then a loaded action hears nothing of it.
    virtual void linkToObject();

    void copy(Action const& other);

    TAVIK_ARCHIVE_MEMBERS
};

} // namespace Tavik

// Written only as the base part of a kind, never through a pointer.
TAVIK_TRACK_NEVER(Tavik::Action)

#endif
