/*
 * Uploads an RGBA pixel block as a mipmapped texture and draws it as a single quad. Texture name 0
 * marks a picture that was refused, and both drawing and destruction test for it.
 */
#include "runtime/window/ImageDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace Tavik {

ImageDraw::ImageDraw(void const* pixels, unsigned int width, unsigned int height, unsigned long byteCount)
    : width(width), height(height), texture(0)
{
    // GLU refuses an empty picture, and a short block would be read past its end.
    if (width == 0 || height == 0 || !pixels)
        return;
    // The unsigned long long factor widens the product: a 40000 by 40000 picture needs 6400000000
    // bytes, more than 32 bits can count.
    unsigned long long const needed = 4ull * width * height;
    if (byteCount < needed)
        return;
    GLuint name = 0;
    glGenTextures(1, &name);
    texture = name;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Rows are read as tightly packed. The setting belongs to the context and stays in force after
    // the constructor.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, GLint(width), GLint(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

ImageDraw::~ImageDraw()
{
    if (texture != 0) {
        GLuint name = texture;
        glDeleteTextures(1, &name);
    }
}

void ImageDraw::redraw()
{
    if (texture == 0)
        return;
    float const w = float(width);
    float const h = float(height);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    // Texture row 0 is the first row uploaded, the picture's top, so it is paired with y = h.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, h);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(w, h);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(w, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, 0.0f);
    glEnd();
}

} // namespace Tavik
