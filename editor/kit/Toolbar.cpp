/*
 * Builds a toolbar in order: createToolbar(), addTool() for each picture, then fitToolbar().
 */
#include "editor/kit/Toolbar.h"

#include "editor/kit/TavikImages.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace Tavik {

wxToolBar* createToolbar(wxWindow* parent)
{
    // Pictures handed to addTool() are empty before this.
    TavikImages::build();
    return new wxToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTB_HORIZONTAL,
                         "toolbar");
}

void addTool(wxToolBar* toolbar, int id, wxImage const& picture, char const* help)
{
    toolbar->AddTool(id, wxEmptyString, wxBitmap(picture, -1), wxBitmapBundle(), wxITEM_NORMAL, help, help);
}

void fitToolbar(wxSizer* sizer, wxToolBar* toolbar)
{
    // Comes first, since the best size depends on the realised tools; the toolbar must already be
    // in the sizer.
    toolbar->Realize();
    sizer->SetItemMinSize(toolbar, toolbar->GetBestSize());
}

} // namespace Tavik
