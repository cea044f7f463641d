#include "editor/kit/ModelText.h"

namespace Tavik {

wxString fromModelText(std::string const& text) { return wxString::From8BitData(text.data(), text.size()); }

std::string toModelText(wxString const& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar const c : text) {
        wxUint32 const code = c.GetValue();
        bytes += code < 256 ? static_cast<char>(static_cast<unsigned char>(code)) : '?';
    }
    return bytes;
}

wxString shownText(std::string const& text)
{
    // One byte a character: cut before converting, so that the cost is that
    // of the part shown.
    if (text.size() <= maxShownText)
        return fromModelText(text);
    return wxString::From8BitData(text.data(), maxShownText) + "...";
}

wxString shownText(wxString const& text)
{
    return text.length() <= maxShownText ? text : text.Left(maxShownText) + "...";
}

std::string chosenPath(wxString const& chosen)
{
    wxCharBuffer const bytes = chosen.fn_str();
    return bytes.data() ? std::string(bytes.data()) : std::string();
}

} // namespace Tavik
