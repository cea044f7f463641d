#include "editor/kit/Prompts.h"

#include "editor/kit/ControlSize.h"

#include <wx/choicdlg.h>
#include <wx/colordlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace Tavik {

namespace {

// GTK's chooser opens at its remembered or default size (1096 x 822 here),
// whatever the screen: it is bounded by the client area of the display it
// opens on. Its own size setting does nothing and GTK resizes it when it is
// shown, but the toolkit keeps to a largest size; wx hands that to GTK only
// for a window it knows resizable, which the chooser is.
void fitToDisplay(wxFileDialog& dialog, wxWindow* parent)
{
    wxRect const area = wxDisplay(parent).GetClientArea();
    dialog.SetWindowStyleFlag(dialog.GetWindowStyleFlag() | wxRESIZE_BORDER);
    dialog.SetMaxSize(area.GetSize());
}

Prompts toolkitPrompts()
{
    Prompts own;
    own.message = [](wxString const& text, wxString const& caption, long style, wxWindow* parent) {
        return wxMessageBox(text, caption, style, parent);
    };
    own.singleChoice = [](wxString const& text, wxString const& caption, wxArrayString const& choices,
                          wxWindow* parent) {
        wxSingleChoiceDialog dialog(parent, text, caption, choices);
        // The toolkit sizes its list for fewer rows than GTK draws: the last kind would be cut.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
                growToRows(list, 10);
        dialog.GetSizer()->SetSizeHints(&dialog);
        dialog.Centre();
        return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
    };
    own.colour = [](wxColour const& initial, wxString const& caption, wxWindow* parent) {
        return wxGetColourFromUser(parent, initial, caption);
    };
    own.file = [](wxString const& title, wxString const& defaultFile, wxString const& wildcard, long style,
                  wxWindow* parent) {
        wxFileDialog dialog(parent, title, wxEmptyString, defaultFile, wildcard, style);
        fitToDisplay(dialog, parent);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
    };
    return own;
}

Prompts& current()
{
    static Prompts inUse = toolkitPrompts();
    return inUse;
}

} // namespace

Prompts const& prompts() { return current(); }

Prompts setPrompts(Prompts replacement)
{
    Prompts const own = toolkitPrompts();
    if (!replacement.message)
        replacement.message = own.message;
    if (!replacement.singleChoice)
        replacement.singleChoice = own.singleChoice;
    if (!replacement.colour)
        replacement.colour = own.colour;
    if (!replacement.file)
        replacement.file = own.file;
    Prompts previous = current();
    current() = std::move(replacement);
    return previous;
}

int showMessage(wxString const& text, wxString const& caption, long style, wxWindow* parent)
{
    return current().message(text, caption, style, parent);
}

int askSingleChoice(wxString const& text, wxString const& caption, wxArrayString const& choices,
                    wxWindow* parent)
{
    return current().singleChoice(text, caption, choices, parent);
}

wxColour askColour(wxColour const& initial, wxString const& caption, wxWindow* parent)
{
    return current().colour(initial, caption, parent);
}

wxString askFile(wxString const& title, wxString const& defaultFile, wxString const& wildcard, long style,
                 wxWindow* parent)
{
    return current().file(title, defaultFile, wildcard, style, parent);
}

wxString askFileToWrite(wxString const& title, wxString const& defaultFile, wxString const& wildcard,
                        wxString const& extension, wxWindow* parent)
{
    wxString const chosen = askFile(title, defaultFile, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, parent);
    if (chosen.empty() || wxFileName(chosen).HasExt())
        return chosen;
    // The chooser asked about the name as typed, not about this one.
    wxString const path = chosen + extension;
    if (wxFileName::Exists(path) &&
        showMessage("The file '" + path + "' already exists.\nDo you want to replace it?", "Message",
                    wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, parent) != wxYES)
        return wxString();
    return path;
}

void showError(wxString const& text, wxWindow* parent)
{
    // A failure quotes model texts (a check's path names every item on it):
    // a name of megabytes would keep the box from ever being drawn. Its start
    // and its end are kept, where the path and the reason are.
    std::size_t const most = 2048;
    showMessage(text.length() <= most ? text : text.Left(most / 2) + " ... " + text.Right(most / 2),
                "Message", wxOK | wxICON_ERROR, parent);
}

void showError(std::string const& text, wxWindow* parent)
{
    // Model texts are byte strings that may carry Latin-1 characters.
    showError(wxString::From8BitData(text.data(), text.size()), parent);
}

} // namespace Tavik
