#include "model/core/Event.h"

#include <cstring>

namespace Tavik {

void announceSourceEvent(Linkable const& owner, std::string const& list, std::string const& reference,
                         Event const& event, int offset)
{
    std::string const& name = event.name;
    if (name.size() <= list.size() || name.compare(0, list.size(), list) != 0)
        return;
    char const* const kind = name.c_str() + list.size();
    if (std::strcmp(kind, "_newItem") == 0)
        announce(owner, reference + "_sourceNewItem", event.index + offset);
    else if (std::strcmp(kind, "_removedItem") == 0)
        announce(owner, reference + "_sourceRemovedItem", event.index + offset);
    else if (std::strcmp(kind, "_movedItem") == 0)
        announce(owner, reference + "_sourceMovedItem", event.index + offset, event.toIndex + offset);
    else if (std::strcmp(kind, "_changedItem") == 0)
        announce(owner, reference + "_sourceChangedItem", event.index + offset);
}

} // namespace Tavik
