/*
 * Drives the real pointer and keyboard through one shared simulator, and finds the point where a
 * toolbar button can be hit. Each move, press, release or key is followed by settle(), so the
 * toolkit sees them one at a time and in order. Clicks and drags move the pointer first, since a
 * press lands wherever it stands; screenKey() moves nothing, so the caller places it beforehand.
 */
#include "tests/editor/support/ScreenInput.h"

#include "tests/editor/support/EditorTest.h"

#include <wx/app.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <chrono>

#include <dlfcn.h>

namespace EditorTest {

namespace {

wxUIActionSimulator& simulator()
{
    // Built on the first call, not at program load when wx is not yet running.
    static wxUIActionSimulator sim;
    return sim;
}

// Lets the server deliver what the simulator sent and the toolkit handle it.
void settle()
{
    auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    // The condition is the clock alone, so events are handled for 60 ms even when none is waiting.
    runUntil([until] { return std::chrono::steady_clock::now() >= until; }, 5000);
    flushEvents();
}

void moveTo(wxWindow* window, wxPoint at)
{
    simulator().MouseMove(window->ClientToScreen(at));
    settle();
}

} // namespace

void screenMove(wxWindow* window, wxPoint at) { moveTo(window, at); }

void screenClick(wxWindow* window, wxPoint at, int button)
{
    moveTo(window, at);
    simulator().MouseDown(button);
    settle();
    simulator().MouseUp(button);
    settle();
}

void screenDrag(wxWindow* window, wxPoint from, wxPoint to, int button)
{
    moveTo(window, from);
    simulator().MouseDown(button);
    settle();
    int const steps = 4;
    // Multiplying before dividing makes the last step land exactly on `to`: a distance of 10 gives
    // 2, 5, 7, 10.
    for (int i = 1; i <= steps; ++i)
        moveTo(window, from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps));
    simulator().MouseUp(button);
    settle();
}

void screenKey(int keyCode, int modifiers)
{
    simulator().Char(keyCode, modifiers);
    settle();
}

wxPoint toolCentre(wxToolBar* toolbar, int id)
{
    // wx cannot tell where GTK put a tool: GTK itself is asked, through the
    // functions of the library the toolkit already loaded.
    using NthItem = GtkWidget* (*)(GtkToolbar*, int);
    using Translate = int (*)(GtkWidget*, GtkWidget*, int, int, int*, int*);
    using Extent = int (*)(GtkWidget*);
    auto const nthItem = reinterpret_cast<NthItem>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
    auto const translate =
        reinterpret_cast<Translate>(dlsym(RTLD_DEFAULT, "gtk_widget_translate_coordinates"));
    auto const width = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    auto const height = reinterpret_cast<Extent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    int const position = toolbar->GetToolPos(id);
    if (!nthItem || !translate || !width || !height || position < 0)
        return wxPoint(-1, -1);
    GtkWidget* item = nthItem(toolbar->GTKGetToolbar(), position);
    int x = 0;
    int y = 0;
    // GTK gives a widget it has not laid out a size of 1 x 1, so such a tool counts as not shown.
    if (!item || !translate(item, toolbar->GetHandle(), 0, 0, &x, &y) || width(item) <= 1 ||
        height(item) <= 1)
        return wxPoint(-1, -1);
    wxPoint const centre(x + width(item) / 2, y + height(item) / 2);
    // A tool whose middle lies past the toolbar's visible area cannot be clicked there.
    return wxRect(toolbar->GetClientSize()).Contains(centre) ? centre : wxPoint(-1, -1);
}

} // namespace EditorTest
