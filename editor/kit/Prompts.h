#ifndef TAVIK_EDITOR_PROMPTS_H
#define TAVIK_EDITOR_PROMPTS_H

// Every question the editor asks its user goes through these functions, so
// that tests (and a future headless mode) can answer them: GTK's native file
// and colour choosers cannot be driven by events.

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

namespace Tavik {

struct Prompts
{
    // A message box; answers wxOK, wxYES, wxNO or wxCANCEL.
    std::function<int(wxString const& text, wxString const& caption, long style, wxWindow* parent)> message;
    // A single-choice dialog; answers the chosen index, or -1 when cancelled.
    std::function<int(wxString const& text, wxString const& caption, wxArrayString const& choices,
                      wxWindow* parent)>
        singleChoice;
    // A colour chooser starting at `initial`, titled `caption` (empty: the
    // chooser's own title); answers an invalid colour when cancelled.
    std::function<wxColour(wxColour const& initial, wxString const& caption, wxWindow* parent)> colour;
    // A file chooser (wxFD_OPEN or wxFD_SAVE in `style`); answers the path, or "" when cancelled.
    std::function<wxString(wxString const& title, wxString const& defaultFile, wxString const& wildcard,
                           long style, wxWindow* parent)>
        file;
};

// The prompts in use: the toolkit's own dialogs unless replaced.
Prompts const& prompts();
// Replaces the prompts; answers the previous ones. Empty members mean the toolkit's dialog.
Prompts setPrompts(Prompts replacement);

int showMessage(wxString const& text, wxString const& caption, long style, wxWindow* parent = nullptr);
int askSingleChoice(wxString const& text, wxString const& caption, wxArrayString const& choices,
                    wxWindow* parent = nullptr);
wxColour askColour(wxColour const& initial, wxString const& caption = wxEmptyString, wxWindow* parent = nullptr);
wxString askFile(wxString const& title, wxString const& defaultFile, wxString const& wildcard, long style,
                 wxWindow* parent = nullptr);
// The save prompt of every file the editor writes: a name given without an
// extension gets `extension` (".tva"), since GTK's chooser does not add the
// one of its filter, and the user is asked before that other file is
// replaced. Answers the path to write, or "" when cancelled or declined.
wxString askFileToWrite(wxString const& title, wxString const& defaultFile, wxString const& wildcard,
                        wxString const& extension, wxWindow* parent = nullptr);

// The "Message" box with OK and the error icon, used for every failure a panel reports.
void showError(wxString const& text, wxWindow* parent = nullptr);
void showError(std::string const& text, wxWindow* parent = nullptr);

} // namespace Tavik

#endif
