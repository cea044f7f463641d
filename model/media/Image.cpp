/*
 * Keeps an RGB picture with its name and key colour, derives alpha forms from it and compiles it
 * for the runtime. The name and the colour are owned objects that the image links to, so their
 * changes arrive in handleNotification and go out again as the image's own events. Whatever
 * replaces one of them must link the new object, or its changes are no longer heard. Size and
 * pixel buffer are set together before the change is announced, and the code that reads pixels
 * first asks getPixelCount whether they agree.
 */
#include "model/media/Image.h"

#include "model/archive/ObjectArchive.h"
#include "runtime/ColorRunner.h"
#include "runtime/ImageRunner.h"

#include "foundation/Exception.h"

#include <boost/serialization/binary_object.hpp>

#include <cstdint>
#include <cstring>
#include <memory>

namespace Tavik {

Image::Image() : name(new NameString()), transparentColor(new Color())
{
    linkTo(name.get());
    linkTo(transparentColor.get());
    // The default key is white with alpha 0. The pixel loops below compare only red, green and
    // blue, so a pure white pixel counts as transparent until another key is set.
    transparentColor.get()->set(My::Color(255, 255, 255, 0));
}

// Name and colour start out empty here, since the default constructor does not run; copy fills and
// links both.
Image::Image(Image const& other) : Linkable() { copy(other); }

Image& Image::operator=(Image const& other)
{
    if (&other != this)
        copy(other);
    return *this;
}

// Unlinks its parts first, then announces the end while name, colour and pixels still exist, and
// only then releases them. A listener to "deleting" can therefore still read the image.
Image::~Image()
{
    if (name.get())
        breakLink(name.get());
    if (transparentColor.get())
        breakLink(transparentColor.get());
    announce(*this, "deleting");
    data.renew(0);
    transparentColor.clean();
    name.clean();
}

// Passes on a change of a part twice: first under the part's own event name, for listeners that
// care about that part, then as the general "changed".
void Image::handleNotification(Linkable const* sender, Event event)
{
    if (event.name != "changed")
        return;
    if (sender == name.get()) {
        announce(*this, "name_changed");
        announce(*this, "changed");
    }
    if (sender == transparentColor.get()) {
        announce(*this, "transparentColor_changed");
        announce(*this, "changed");
    }
}

// Stops at the first failing part and puts that part's name in front of the message, so nested
// checks build up a path to the fault.
void Image::check() const
{
    try {
        name.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<name>::" + e.what());
    }
    try {
        transparentColor.get()->check();
    } catch (My::Exception const& e) {
        throw My::Exception("<transparentColor>::" + e.what());
    }
}

unsigned long Image::getPixelCount() const
{
    // Only a complete picture is read: a short buffer counts as no picture.
    unsigned long const count = static_cast<unsigned long>(width) * static_cast<unsigned long>(height);
    // A 10 by 5 picture needs 150 bytes and then counts 50 pixels; with 149 or 151 bytes the count
    // is 0.
    return data.getSize() == count * 3 ? count : 0;
}

unsigned char* Image::createRGBAData() const
{
    // With no complete picture the count is 0 and the result is an empty array, which the caller
    // still has to free.
    unsigned long const count = getPixelCount();
    unsigned char* rgba = new unsigned char[count * 4];
    My::Color const key = transparentColor.get()->get();
    unsigned char const kr = key.getR();
    unsigned char const kg = key.getG();
    unsigned char const kb = key.getB();
    unsigned char const* in = data.getData();
    unsigned char* out = rgba;
    for (unsigned long k = 0; k < count; ++k, in += 3, out += 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = (in[0] == kr && in[1] == kg && in[2] == kb) ? 0 : 255;
    }
    return rgba;
}

// Paints a grey picture of the alpha: pixels of the key colour become black, the others white,
// with the same value in all three channels.
unsigned char* Image::createAlphaRGBData() const
{
    unsigned long const count = getPixelCount();
    unsigned char* rgb = new unsigned char[count * 3];
    My::Color const key = transparentColor.get()->get();
    unsigned char const* in = data.getData();
    for (unsigned long k = 0; k < count; ++k, in += 3) {
        unsigned char const v = (in[0] == key.getR() && in[1] == key.getG() && in[2] == key.getB()) ? 0 : 255;
        rgb[k * 3] = rgb[k * 3 + 1] = rgb[k * 3 + 2] = v;
    }
    return rgb;
}

// Packs one bit a pixel, lowest bit first, and sets it for key-coloured pixels, the reverse of the
// black and white in createAlphaRGBData. Rows follow each other without padding: in a 10 pixel
// wide picture, the second row starts at bit 2 of byte 1.
unsigned char* Image::createAlphaMonoData() const
{
    unsigned long const count = static_cast<unsigned long>(width) * static_cast<unsigned long>(height);
    // Rounds up to whole bytes: 10 pixels take 17 / 8 = 2 bytes.
    unsigned long const bytes = (count + 7) / 8;
    unsigned char* mono = new unsigned char[bytes];
    std::memset(mono, 0, bytes);
    // The array is sized from width and height but filled only from a complete picture. A short
    // buffer thus gives a full-sized mask of zeros, not a short array.
    unsigned long const readable = getPixelCount();
    My::Color const key = transparentColor.get()->get();
    unsigned char const* in = data.getData();
    for (unsigned long k = 0; k < readable; ++k, in += 3)
        if (in[0] == key.getR() && in[1] == key.getG() && in[2] == key.getB())
            mono[k / 8] = static_cast<unsigned char>(mono[k / 8] | (1u << (k % 8)));
    return mono;
}

ImageRunner* Image::compile() const
{
    auto runner = std::make_unique<ImageRunner>();
    runner->name.set(name.get()->compile());
    runner->transparentColor.set(transparentColor.get()->compile());
    runner->width = static_cast<int>(width);
    runner->height = static_cast<int>(height);
    // The blob takes over the new array, and its length must match the one createRGBAData used:
    // four bytes for each counted pixel.
    runner->pixels.ownData(createRGBAData(), getPixelCount() * 4);

    // One precision cell spans the whole picture; a zero side gives an
    // infinite value, which the mask holds at 1.
    runner->boxMask.wrapperRunner = nullptr;
    runner->boxMask.width = static_cast<int>(width);
    runner->boxMask.height = static_cast<int>(height);
    // A 200 by 50 picture gets precisions 0.005 and 0.02.
    runner->boxMask.mask.setPrecision(1.0 / static_cast<double>(width), 1.0 / static_cast<double>(height));
    runner->boxMask.mask.setRect(0, 0, static_cast<int>(width), static_cast<int>(height), true);

    // The second mask follows the pixels, at the image's default precision. Without a complete
    // picture it is given no pixels, since the reader would run past the buffer.
    runner->pixelMask.wrapperRunner = nullptr;
    runner->pixelMask.width = static_cast<int>(width);
    runner->pixelMask.height = static_cast<int>(height);
    runner->pixelMask.mask.setPrecision(defaultCollisionMaskXPrecision, defaultCollisionMaskYPrecision);
    if (getPixelCount() != 0)
        runner->pixelMask.mask.readRGBImg(data.getData(), static_cast<int>(width), static_cast<int>(height),
                                          transparentColor.get()->get(), My::Color(255, 255, 255, 255));
    return runner.release();
}

std::string Image::represent() const { return name.get()->get(); }

// Listeners are told of the new name and colour before size and pixels are copied. Only the last
// two announcements find the whole image replaced.
void Image::copy(Image const& other)
{
    name = other.name;
    linkTo(name.get());
    announceReconstructed(*this, "name");
    transparentColor = other.transparentColor;
    linkTo(transparentColor.get());
    announceReconstructed(*this, "transparentColor");
    width = other.width;
    height = other.height;
    defaultCollisionMaskXPrecision = other.defaultCollisionMaskXPrecision;
    defaultCollisionMaskYPrecision = other.defaultCollisionMaskYPrecision;
    data = other.data;
    // The pixels changed too: views that show them redraw from the new ones.
    announce(*this, "data_changed");
    announce(*this, "changed");
}

// Affects the pixel mask of later compiles; the box mask takes its precision from the picture's
// size.
void Image::setDefaultCollisionMaskPrecision(double xPrecision, double yPrecision)
{
    defaultCollisionMaskXPrecision = xPrecision;
    defaultCollisionMaskYPrecision = yPrecision;
    announce(*this, "defaultCollisionMaskPrecision_changed");
    announce(*this, "changed");
}

// The caller's block must hold width times height times 3 bytes, 768 for a 16 by 16 picture, with
// no padding between rows.
void Image::readRGBdata(void const* pixels, unsigned int newWidth, unsigned int newHeight)
{
    data.read(pixels, static_cast<unsigned long>(newWidth) * static_cast<unsigned long>(newHeight) * 3);
    width = newWidth;
    height = newHeight;
    announce(*this, "data_changed");
    announce(*this, "changed");
}

// Sizes the buffer for a new picture without taking pixels; the caller writes them through
// getRGBData and gets no further announcement for that.
void Image::renew(unsigned int newWidth, unsigned int newHeight)
{
    data.renew(static_cast<unsigned long>(newWidth) * static_cast<unsigned long>(newHeight) * 3);
    width = newWidth;
    height = newHeight;
    announce(*this, "data_changed");
    announce(*this, "changed");
}

// The order of the fields is the format: load reads them back in exactly this sequence.
template <class Archive> void Image::save(Archive& ar, unsigned int) const
{
    NameString* heldName = const_cast<NameString*>(name.get());
    Color* heldColor = const_cast<Color*>(transparentColor.get());
    writePointer(ar, heldName);
    writePointer(ar, heldColor);
    ar << width << height;
    ar << defaultCollisionMaskXPrecision << defaultCollisionMaskYPrecision;
    int const size = static_cast<int>(data.getSize());
    ar << size;
    if (size > 0)
        ar << boost::serialization::make_binary_object(data.getData(), data.getSize());
}

template <class Archive> void Image::load(Archive& ar, unsigned int)
{
    try {
        // Everything is read before anything is replaced: a damaged record
        // leaves the image as it was.
        std::unique_ptr<NameString> readName = readOwned<NameString>(ar, "name");
        std::unique_ptr<Color> readColor = readOwned<Color>(ar, "transparentColor");

        unsigned int readWidth = 0;
        unsigned int readHeight = 0;
        double readXPrecision = 0.0;
        double readYPrecision = 0.0;
        ar >> readWidth >> readHeight >> readXPrecision >> readYPrecision;
        int size = 0;
        ar >> size;
        // Sizes come from a file: the block must be exactly the picture.
        std::uint64_t const expected =
            static_cast<std::uint64_t>(readWidth) * static_cast<std::uint64_t>(readHeight) * 3u;
        if (size < 0 || static_cast<std::uint64_t>(size) != expected)
            throwArchiveError("Invalid picture size in 'data'!");
        std::unique_ptr<unsigned char[]> bytes = readOwnBlock(ar, static_cast<std::size_t>(size), "data");

        // From here on the parts are exchanged. replaceOwned is given the image as well as the
        // owner, and the size is set before the pixels, so only the closing "data_changed" finds
        // both in step.
        replaceOwned(*this, name, std::move(readName));
        announceReconstructed(*this, "name");
        replaceOwned(*this, transparentColor, std::move(readColor));
        announceReconstructed(*this, "transparentColor");
        width = readWidth;
        height = readHeight;
        defaultCollisionMaskXPrecision = readXPrecision;
        defaultCollisionMaskYPrecision = readYPrecision;
        // release gives the array to the blob, which must then be its only owner. An empty picture
        // clears the old pixels instead.
        if (size > 0)
            data.ownData(bytes.release(), static_cast<unsigned long>(size));
        else
            data.renew(0);
        announce(*this, "data_changed");
        announce(*this, "changed");
    } catch (...) {
        // No member is touched after this call, because it may end the object; the error only
        // travels on to the caller.
        destroyIfArchiveBuilt(ar, this);
        throw;
    }
}

TAVIK_ARCHIVE_INSTANTIATE(Image)

} // namespace Tavik
