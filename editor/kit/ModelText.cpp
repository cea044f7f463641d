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

} // namespace Tavik
