#include "editor/media/PicturePrompt.h"

#include "editor/kit/Prompts.h"
#include "editor/media/MediaData.h"

namespace Tavik {

wxString askPicture(wxWindow* parent, wxImage& picture)
{
    wxString const path = askFile("Choose an image file:", wxEmptyString, "*", wxFD_OPEN, parent);
    if (path.empty())
        return path;
    if (!MediaData::loadPicture(path, picture)) {
        showError(wxString("Image loading failed!"), parent);
        return wxEmptyString;
    }
    return path;
}

} // namespace Tavik
