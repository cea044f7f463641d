#ifndef TAVIK_EDITOR_MODELFILE_H
#define TAVIK_EDITOR_MODELFILE_H

// Loading a model object in place from a file of its own, and exporting it to
// one, as the object and interaction panels do through their Load and Export
// tools. A kind of file is told by its texts; the archive work is the
// caller's reader and writer, so that no archive code is compiled here:
//
//   ModelFileTexts const texts{"Load object file", "Save object file as", "Object files", ".tvo"};
//   if (loadModelFile(texts, [&](std::string const& text) { readObjectText(text, object); }, panel))
//       ... the histories are emptied ...
//   exportModelFile(texts, [&] { return writeObjectText(object); }, panel);
//
// Every failure is shown in the "Message" box with the error icon over
// `parent`, and nothing is thrown.

#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

namespace Tavik {

struct ModelFileTexts
{
    wxString loadTitle;   // the file prompt of Load
    wxString saveTitle;   // the file prompt of Export
    wxString description; // "Object files"
    wxString extension;   // ".tvo"

    // "Object files (*.tvo)|*.tvo|All files|*.*"
    wxString wildcard() const;
};

// Asks for a file and gives its text to `read`, which loads the model in
// place. A cancelled prompt answers false and shows nothing; a file that
// cannot be read shows "Failed to read the file!"; anything `read` throws
// shows "Failed to load the file!\nDetail: " and its text. True once loaded.
bool loadModelFile(ModelFileTexts const& texts, std::function<void(std::string const& text)> const& read,
                   wxWindow* parent);

// Asks for a path (the prompt asks before an existing file is replaced; a
// name without an extension gets the kind's, as in askFileToWrite) and
// writes the text that `write` makes under it, through a temporary
// file renamed over it: the old file stays whole until the new one is. A
// failure of `write` shows "Failed to save the file!\nDetail: " and its text,
// a failure to write or rename the file "Failed to write the file!". A
// cancelled prompt answers false and shows nothing. True once written.
bool exportModelFile(ModelFileTexts const& texts, std::function<std::string()> const& write,
                     wxWindow* parent);

} // namespace Tavik

#endif
