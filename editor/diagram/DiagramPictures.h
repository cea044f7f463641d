#ifndef TAVIK_DIAGRAMPICTURES_H
#define TAVIK_DIAGRAMPICTURES_H

// The pictures of the scene diagram: its two built-in symbols, an object's
// icon as a picture of its own, and the mirroring, scaling and rotation that
// place a picture.

#include "editor/diagram/Placement.h"

#include <wx/image.h>

namespace Tavik {

class Image;

// The symbol of every interaction instance starter, 16 by 16 pixels.
wxImage const& interactionPicture();
// The plain white square of an object instance starter without icon, 16 by 16 pixels.
wxImage const& noImagePicture();

// A copy of the icon's pixels (the model keeps its own), with the icon's
// transparent colour as mask. An empty image for an empty icon.
wxImage iconPicture(Image const& icon);

// Mirrors the picture along every negative side of `size`, scales it to the
// sides' lengths and turns it by r radians about the middle of the scaled
// picture (the turn adds its own margin).
wxImage placedPicture(wxImage const& picture, Placement::Size size, double r);

} // namespace Tavik

#endif
