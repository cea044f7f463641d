#ifndef TAVIK_ACTIONLIST_H
#define TAVIK_ACTIONLIST_H

#include "model/core/Action.h"

#include "foundation/List.h"
#include "foundation/Poly.h"

#include <memory>
#include <vector>

namespace Tavik {

class ActionRunner;
class ObjectRunner;

// The two numberings of the action kinds in archives.
enum class ActionKindTags
{
    ObjectList,     // actions of objects, animations and animation steps
    ConditionalList // the two branches of a conditional action
};

using ActionItems = std::vector<std::unique_ptr<My::IPoly<Action>>>;

// An int count, then for each action its kind tag and the action through a
// pointer of its kind.
template <class Archive>
void saveActionList(Archive& ar, My::List<My::IPoly<Action>> const& list, ActionKindTags tags);

// Reads a list written by saveActionList without touching any model item; a
// damaged list (negative count, unknown tag, missing or twice-owned action)
// raises an archive error.
template <class Archive> ActionItems loadActionList(Archive& ar, ActionKindTags tags, char const* member);

// Compiles an action through its kind and wraps the runner in the handle of
// that kind.
My::IPoly<ActionRunner>* compileAction(Action const* action, ObjectRunner* objectRunner);

} // namespace Tavik

#endif
