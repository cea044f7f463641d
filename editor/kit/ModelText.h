#ifndef TAVIK_EDITOR_MODELTEXT_H
#define TAVIK_EDITOR_MODELTEXT_H

// Model texts are byte strings that may carry Latin-1 characters (the degree
// sign of "step n°1"); controls hold Unicode. These convert between them
// without the locale's conversion, which would drop such texts.

#include <wx/string.h>

#include <cstddef>
#include <string>

namespace Tavik {

// The whole text, for the controls that edit it and for messages.
wxString fromModelText(std::string const& text);
// Characters beyond Latin-1 become '?': the model cannot hold them.
std::string toModelText(wxString const& text);

// The longest model text that rows, titles and labels show whole.
constexpr std::size_t maxShownText = 256;

// Model text as a list row, a choice entry, a title or a label shows it: up
// to maxShownText characters, then "..." (Latin-1 still, like the model). The toolkit measures and draws a row
// in time that grows with its text, and a name of megabytes would keep the
// editor unpainted; the model keeps the whole text.
wxString shownText(std::string const& text);
wxString shownText(wxString const& text);

// The bytes of a path that a file prompt answered, as the toolkit converts
// file names; empty when the name has no such bytes.
std::string chosenPath(wxString const& chosen);

} // namespace Tavik

#endif
