#ifndef TAVIK_PICTUREPROMPT_H
#define TAVIK_PICTUREPROMPT_H

// The "Browse" of the picture editors: asks for a file and reads it.

#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

namespace Tavik {

// The path of the chosen file with its picture; an empty path when the user
// cancels, or when the file is no picture that PictureFile.h reads, which is
// said in an error box: "Image loading failed!", with the reason when the
// picture is refused undecoded (too large, too many scans, data too short).
wxString askPicture(wxWindow* parent, wxImage& picture);

} // namespace Tavik

#endif
