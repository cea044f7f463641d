#ifndef TAVIK_SCREEN_INPUT_H
#define TAVIK_SCREEN_INPUT_H

// The X server's own pointer and keyboard, moved and pressed as a user's
// hand does (the X test extension, through wxUIActionSimulator): what a
// test reaches this way is what a user can reach on the screen. Each call
// returns once the toolkit has handled what it caused.

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/mousestate.h>

class wxToolBar;
class wxWindow;

namespace EditorTest {

// Points are in the window's client coordinates.
void screenMove(wxWindow* window, wxPoint at);
void screenClick(wxWindow* window, wxPoint at, int button = wxMOUSE_BTN_LEFT);
// Press at `from`, move there in a few steps, release at `to`.
void screenDrag(wxWindow* window, wxPoint from, wxPoint to, int button = wxMOUSE_BTN_LEFT);
// A key with modifiers (wxMOD_CONTROL...), to the window under the pointer.
void screenKey(int keyCode, int modifiers = wxMOD_NONE);

// Where the toolbar shows the tool, in its client coordinates: the middle of
// the tool's button; (-1, -1) when it shows none.
wxPoint toolCentre(wxToolBar* toolbar, int id);

} // namespace EditorTest

#endif
