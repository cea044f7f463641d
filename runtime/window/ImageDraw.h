#ifndef TAVIK_IMAGEDRAW_H
#define TAVIK_IMAGEDRAW_H

namespace Tavik {

// One picture as an OpenGL texture with its mipmaps. Construction and
// destruction need the drawing context to be current.
class ImageDraw
{
public:
    // pixels: width x height RGBA pixels, top row first; byteCount is the size
    // of that block. A picture with no pixel, or with fewer bytes than its size
    // needs, gets no texture and draws nothing.
    ImageDraw(void const* pixels, unsigned int width, unsigned int height, unsigned long byteCount);
    ~ImageDraw();
    ImageDraw(ImageDraw const&) = delete;
    ImageDraw& operator=(ImageDraw const&) = delete;

    // The picture as one quad from (0, 0) to (width, height), its top row
    // along the top edge, modulated by the current colour.
    void redraw();

    bool hasTexture() const { return texture != 0; }

    unsigned int width;
    unsigned int height;
    unsigned int texture;
};

} // namespace Tavik

#endif
