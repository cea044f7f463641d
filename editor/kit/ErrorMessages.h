#ifndef TAVIK_EDITOR_ERRORMESSAGES_H
#define TAVIK_EDITOR_ERRORMESSAGES_H

class wxWindow;

namespace Tavik {

// Shows the exception being handled with showError over parent; to be called
// from a catch block only. No exception may leave a toolkit handler.
void showCurrentError(wxWindow* parent);

// Shows the messages of running scene windows (a failed step) through the
// editor's prompts, unless a handler was chosen for them already.
void routeSceneMessagesToPrompts();

} // namespace Tavik

#endif
