#ifndef TAVIK_SCROLLEVENTS_H
#define TAVIK_SCROLLEVENTS_H

// A precision slider's handler runs on each of the nine scroll events.

#include <wx/event.h>

namespace Tavik {

template <class Panel> void bindScrollEvents(Panel* panel, int id, void (Panel::*handler)(wxScrollEvent&))
{
    wxEventTypeTag<wxScrollEvent> const types[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    for (auto const& type : types)
        panel->Bind(type, handler, panel, id);
}

} // namespace Tavik

#endif
