#ifndef TAVIK_EDITOR_TAVIKIMAGES_H
#define TAVIK_EDITOR_TAVIKIMAGES_H

// Every picture the editor draws from its own resources, decoded from the
// XPM arrays compiled into the program (Tavik::undo_xpm for undoImage, ...).
// The toolkit can only decode them once it runs: the application builds them
// at start (build() is also called by every toolbar, and builds once), and
// releases them before the toolkit ends.

#include <wx/icon.h>
#include <wx/image.h>

namespace Tavik {

class TavikImages
{
public:
    TavikImages() = delete;

    static wxImage checkImage;
    static wxImage noImageImage;
    static wxImage interactionImage;
    static wxImage newImage;
    static wxImage openImage;
    static wxImage saveImage;
    static wxImage saveAsImage;
    static wxImage undoImage;
    static wxImage redoImage;
    static wxImage runImage;
    static wxImage debugImage;
    static wxImage goImage;
    static wxImage pauseImage;
    static wxImage stepImage;
    static wxImage distributeImage;
    static wxImage cameraImage;
    static wxImage splashImage;
    static wxIcon logoIcon;

    // In declaration order; does nothing once built.
    static void build();
    // In reverse order; build() may be called again afterwards.
    static void release();
    static bool isBuilt();
};

} // namespace Tavik

#endif
