#ifndef TAVIK_LAYOUT_CHECK_H
#define TAVIK_LAYOUT_CHECK_H

// What GTK lays out smaller than it needs: toolbars, buttons and static
// texts whose size is below their best size, so that tools are cut off and
// texts clipped. Every page of every notebook is shown in turn, so that what
// a user reaches by a tab is seen too.

#include <string>
#include <vector>

class wxWindow;

namespace EditorTest {

// One line per control too small, naming it, its text, its size and its best size.
std::vector<std::string> undersizedControls(wxWindow* root);

} // namespace EditorTest

#endif
