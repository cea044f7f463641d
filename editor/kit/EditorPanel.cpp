/*
 * Holds the layout and teardown that panels share. The vertical sizer is created on first use, so
 * makeToolbar() must run before any addRow() for the toolbar to be on top.
 */
#include "editor/kit/EditorPanel.h"

#include "editor/kit/ControlSize.h"
#include "editor/kit/TavikImages.h"
#include "editor/kit/Toolbar.h"

#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace Tavik {

PanelBase::PanelBase(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{}

PanelBase::~PanelBase() { dismantle(); }

void PanelBase::dismantle()
{
    // Breaking a link shortens the list, so index 0 is the next one each time.
    while (getLinkCount() != 0)
        breakLink(getLink(0));
    DestroyChildren();
    // Runs again from the base destructor; the cleared pointer does not outlive the destroyed
    // toolbar.
    toolbar = nullptr;
}

wxBoxSizer* PanelBase::topSizer()
{
    if (!top) {
        top = new wxBoxSizer(wxVERTICAL);
        SetSizer(top);
    }
    return top;
}

void PanelBase::makeToolbar()
{
    toolbar = createToolbar(this);
    addTool(toolbar, 0, TavikImages::undoImage, "Undo");
    addTool(toolbar, 1, TavikImages::redoImage, "Redo");
    topSizer()->Add(toolbar, 0, wxEXPAND | wxFIXED_MINSIZE, 0);
}

void PanelBase::addRow(wxWindow* row, int proportion, int flags, int border)
{
    topSizer()->Add(row, proportion, flags, border);
}

void PanelBase::addRow(wxSizer* row, int proportion, int flags, int border)
{
    topSizer()->Add(row, proportion, flags, border);
}

void PanelBase::finishLayout()
{
    wxBoxSizer* sizer = topSizer();
    if (toolbar)
        fitToolbar(sizer, toolbar);
    // Controls grow first, so the size hints below count their final sizes.
    growToBestSizes(this);
    sizer->Layout();
    sizer->SetSizeHints(this);
}

} // namespace Tavik
