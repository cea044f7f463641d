#include "editor/media/PicturePrompt.h"

#include "editor/kit/ModelText.h"
#include "editor/kit/Prompts.h"
#include "editor/media/PictureFile.h"

namespace Tavik {

wxString askPicture(wxWindow* parent, wxImage& picture)
{
    wxString const path = askFile("Choose an image file:", wxEmptyString, "*", wxFD_OPEN, parent);
    if (path.empty())
        return path;
    wxString const failed = "Image loading failed!";
    try {
        picture = readPictureFile(chosenPath(path));
        return path;
    } catch (PictureRefused const& e) {
        // Worth saying: the file may be fine, or damaged in a way worth knowing.
        showError(failed + "\nDetail: " + fromModelText(e.what()), parent);
    } catch (My::Exception const&) {
        showError(failed, parent);
    } catch (std::exception const&) {
        showError(failed, parent); // no memory for the picture
    }
    return wxEmptyString;
}

} // namespace Tavik
