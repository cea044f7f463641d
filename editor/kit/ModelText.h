#ifndef TAVIK_EDITOR_MODELTEXT_H
#define TAVIK_EDITOR_MODELTEXT_H

// Model texts are byte strings that may carry Latin-1 characters (the degree
// sign of "step n°1"); controls hold Unicode. These two convert between them
// without the locale's conversion, which would drop such texts.

#include <wx/string.h>

#include <string>

namespace Tavik {

wxString fromModelText(std::string const& text);
// Characters beyond Latin-1 become '?': the model cannot hold them.
std::string toModelText(wxString const& text);

} // namespace Tavik

#endif
