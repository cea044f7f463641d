/*
 * Holds the editor's pictures as static images, filled from the XPM arrays that are included
 * inside the namespace. build() decodes the arrays and release() empties the images again. Both
 * keep one flag in step, which isBuilt() reports. Code that reads an image before build() or after
 * release() gets an empty one.
 */
#include "editor/kit/TavikImages.h"

namespace Tavik {

#include "editor/kit/images/camera.xpm"
#include "editor/kit/images/check.xpm"
#include "editor/kit/images/debug.xpm"
#include "editor/kit/images/distribute.xpm"
#include "editor/kit/images/go.xpm"
#include "editor/kit/images/interaction.xpm"
#include "editor/kit/images/logo.xpm"
#include "editor/kit/images/new.xpm"
#include "editor/kit/images/noImage.xpm"
#include "editor/kit/images/open.xpm"
#include "editor/kit/images/pause.xpm"
#include "editor/kit/images/redo.xpm"
#include "editor/kit/images/run.xpm"
#include "editor/kit/images/save.xpm"
#include "editor/kit/images/saveAs.xpm"
#include "editor/kit/images/splash.xpm"
#include "editor/kit/images/step.xpm"
#include "editor/kit/images/undo.xpm"

// Empty until build(): an empty wxImage or wxIcon needs no running toolkit.
wxImage TavikImages::checkImage;
wxImage TavikImages::noImageImage;
wxImage TavikImages::interactionImage;
wxImage TavikImages::newImage;
wxImage TavikImages::openImage;
wxImage TavikImages::saveImage;
wxImage TavikImages::saveAsImage;
wxImage TavikImages::undoImage;
wxImage TavikImages::redoImage;
wxImage TavikImages::runImage;
wxImage TavikImages::debugImage;
wxImage TavikImages::goImage;
wxImage TavikImages::pauseImage;
wxImage TavikImages::stepImage;
wxImage TavikImages::distributeImage;
wxImage TavikImages::cameraImage;
wxImage TavikImages::splashImage;
wxIcon TavikImages::logoIcon;

namespace {
// Plain flag without locking: build() and release() belong on one thread.
bool built = false;
}

void TavikImages::build()
{
    // A repeated call leaves the decoded images untouched instead of decoding all of them again.
    if (built)
        return;
    checkImage = wxImage(check_xpm);
    noImageImage = wxImage(noImage_xpm);
    interactionImage = wxImage(interaction_xpm);
    newImage = wxImage(new_xpm);
    openImage = wxImage(open_xpm);
    saveImage = wxImage(save_xpm);
    saveAsImage = wxImage(saveAs_xpm);
    undoImage = wxImage(undo_xpm);
    redoImage = wxImage(redo_xpm);
    runImage = wxImage(run_xpm);
    debugImage = wxImage(debug_xpm);
    goImage = wxImage(go_xpm);
    pauseImage = wxImage(pause_xpm);
    stepImage = wxImage(step_xpm);
    distributeImage = wxImage(distribute_xpm);
    cameraImage = wxImage(camera_xpm);
    splashImage = wxImage(splash_xpm);
    logoIcon = wxIcon(logo_xpm);
    // Set last: if a decode above throws, the flag stays false and the next call starts over.
    built = true;
}

void TavikImages::release()
{
    // Assigning an empty icon drops the reference to the decoded one.
    logoIcon = wxIcon();
    // A picture added to build() needs its entry here too, at the mirrored place. Destroy() only
    // drops this reference, so copies held elsewhere keep their pixels.
    for (wxImage* image : {&splashImage, &cameraImage, &distributeImage, &stepImage, &pauseImage, &goImage,
                           &debugImage, &runImage, &redoImage, &undoImage, &saveAsImage, &saveImage,
                           &openImage, &newImage, &interactionImage, &noImageImage, &checkImage})
        image->Destroy();
    built = false;
}

bool TavikImages::isBuilt() { return built; }

} // namespace Tavik
