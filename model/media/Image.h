/*
 * Declares a picture that owns its name, key colour and pixel buffer. Pixels come in through
 * readRGBdata, or through renew followed by direct writing, and leave as raw RGB, as one of three
 * derived arrays or inside a compiled runner. Width and height must describe the buffer exactly,
 * because the derived forms treat a mismatch as no picture.
 */
#ifndef TAVIK_IMAGE_H
#define TAVIK_IMAGE_H

#include "model/core/ArchiveBuilt.h"
#include "model/core/ArchiveFwd.h"
#include "model/core/Color.h"
#include "model/core/Event.h"
#include "model/core/NameString.h"

#include "foundation/Blob.h"
#include "foundation/Owner.h"

#include <string>

namespace Tavik {

class ImageRunner;

// A picture of an object class: RGB pixels, top row first, three bytes a
// pixel without row padding, and a transparent key colour.
class Image : public Linkable
{
public:
    Image();
    Image(Image const& other);
    Image& operator=(Image const& other);
    ~Image() override;

    void handleNotification(Linkable const* sender, Event event) override;
    virtual void check() const;
    virtual ImageRunner* compile() const;
    virtual std::string represent() const;

    void copy(Image const& other);
    // The image keeps ownership. A load puts a new object in its place, so callers should fetch
    // the pointer again and not store it.
    NameString* getName() { return name.get(); }
    NameString const* getName() const { return name.get(); }
    Color* getTransparentColor() { return transparentColor.get(); }
    Color const* getTransparentColor() const { return transparentColor.get(); }
    unsigned int getWidth() const { return width; }
    unsigned int getHeight() const { return height; }
    double getDefaultCollisionMaskXPrecision() const { return defaultCollisionMaskXPrecision; }
    double getDefaultCollisionMaskYPrecision() const { return defaultCollisionMaskYPrecision; }
    void setDefaultCollisionMaskPrecision(double xPrecision, double yPrecision);
    // Gives writable bytes even from a const image. Writing through it announces nothing, so views
    // are not told to redraw.
    unsigned char* getRGBData() const { return data.getData(); }
    void readRGBdata(void const* pixels, unsigned int newWidth, unsigned int newHeight);
    void renew(unsigned int newWidth, unsigned int newHeight);

    // New arrays (array new) that the caller frees with array delete.
    unsigned char* createRGBAData() const;
    unsigned char* createAlphaRGBData() const;
    unsigned char* createAlphaMonoData() const;

    TAVIK_ARCHIVE_MEMBERS

private:
    // Gives 0 unless the buffer holds exactly three bytes for each pixel.
    unsigned long getPixelCount() const;

    My::Owner<NameString> name;
    My::Owner<Color> transparentColor;
    unsigned int width = 0;
    unsigned int height = 0;
    // Used for the pixel mask that compile builds, not for the box mask.
    double defaultCollisionMaskXPrecision = 0.1;
    double defaultCollisionMaskYPrecision = 0.1;
    My::Blob data;
};

} // namespace Tavik

TAVIK_TRACK_ALWAYS(Tavik::Image)
TAVIK_ARCHIVE_BUILT(Tavik::Image)

#endif
