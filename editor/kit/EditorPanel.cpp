#include "editor/kit/EditorPanel.h"

#include "editor/kit/TavikImages.h"

#include <wx/bitmap.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace Tavik {

PanelBase::PanelBase(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{}

PanelBase::~PanelBase() { dismantle(); }

void PanelBase::dismantle()
{
    while (getLinkCount() != 0)
        breakLink(getLink(0));
    DestroyChildren();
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
    TavikImages::build();
    toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTB_HORIZONTAL,
                            "toolbar");
    toolbar->AddTool(0, wxEmptyString, wxBitmap(TavikImages::undoImage, -1), wxBitmapBundle(), wxITEM_NORMAL,
                     "Undo", "Undo");
    toolbar->AddTool(1, wxEmptyString, wxBitmap(TavikImages::redoImage, -1), wxBitmapBundle(), wxITEM_NORMAL,
                     "Redo", "Redo");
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
    if (toolbar) {
        toolbar->Realize();
        // Added before its tools were laid out: its fixed minimum was the empty bar's.
        sizer->SetItemMinSize(toolbar, toolbar->GetBestSize());
    }
    sizer->Layout();
    sizer->SetSizeHints(this);
}

} // namespace Tavik
