#ifndef TAVIK_IMAGERUNNER_H
#define TAVIK_IMAGERUNNER_H

#include "foundation/Blob.h"
#include "foundation/Owner.h"
#include "runtime/CollisionMaskRunner.h"
#include "runtime/NameStringRunner.h"

namespace Tavik {

class ColorRunner;

// A picture as the scene needs it: RGBA pixels, top row first, and the masks
// of the two built-in layers.
class ImageRunner
{
public:
    ImageRunner();
    virtual ~ImageRunner();
    virtual void work() {}

    My::Owner<NameStringRunner> name;
    My::Owner<ColorRunner> transparentColor;
    int width = 0;
    int height = 0;
    My::Blob pixels;
    // The whole picture rectangle as one precision cell.
    CollisionMaskRunner boxMask;
    // The picture's non-transparent pixels.
    CollisionMaskRunner pixelMask;
};

} // namespace Tavik

#endif
