#ifndef TAVIK_EDITOR_TOOLBAR_H
#define TAVIK_EDITOR_TOOLBAR_H

// The toolbars of the editor's panels and of the debug window: pictures
// without text, the tool's word as both helps, laid out at their full size.

class wxImage;
class wxSizer;
class wxToolBar;
class wxWindow;

namespace Tavik {

wxToolBar* createToolbar(wxWindow* parent);
void addTool(wxToolBar* toolbar, int id, wxImage const& picture, char const* help);
// Realises the tools and makes the toolbar's sizer item at least as large as
// the toolbar wants: one added before its tools keeps the empty bar's 7x7 as
// its fixed minimum, and its tools can be neither seen nor clicked.
void fitToolbar(wxSizer* sizer, wxToolBar* toolbar);

} // namespace Tavik

#endif
