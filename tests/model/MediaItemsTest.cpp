// Images, sounds, collision layers and collision mask items.
#include "ModelTestSupport.h"

#include "model/media/CollisionLayer.h"
#include "model/media/CollisionMask.h"
#include "model/media/Image.h"
#include "model/media/Sound.h"
#include "runtime/CollisionLayerRunner.h"
#include "runtime/ColorRunner.h"
#include "runtime/ImageRunner.h"
#include "runtime/NameStringRunner.h"
#include "runtime/SoundRunner.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <vector>

using TavikTest::checkMessage;
using TavikTest::Names;
using TavikTest::Recorder;

namespace {

// Positions of the whitespace-delimited tokens equal to `token`.
std::vector<std::size_t> tokenPositions(std::string const& text, std::string const& token)
{
    // Filled in ascending order, so back() is the last match; replaceLastToken depends on that.
    std::vector<std::size_t> found;
    // The search goes on one character after each hit, whether or not it was a whole token. For
    // "27" in "127 27" the hit at 1 is rejected and the one at 4 is kept.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) {
        // The cast matters because std::isspace is undefined for negative values, which a plain
        // char may hold. The start of the text counts as a boundary, as does its end below.
        bool const startsToken = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
        std::size_t const end = at + token.size();
        bool const endsToken = end == text.size() || std::isspace(static_cast<unsigned char>(text[end]));
        if (startsToken && endsToken)
            found.push_back(at);
    }
    return found;
}

// Replaces the last token equal to `token`.
std::string replaceLastToken(std::string text, std::string const& token, std::string const& by)
{
    std::vector<std::size_t> const found = tokenPositions(text, token);
    // An empty result means that the token was not found. Callers that go on to damage an archive
    // assert against it, or a failed load would prove nothing.
    if (found.empty())
        return "";
    // text is a copy of the argument, so the caller's string stays intact and can be damaged again
    // in another way.
    text.replace(found.back(), token.size(), by);
    return text;
}

// 3 x 3 pixels around the key colour (10, 20, 30): exact key pixels are
// transparent, a pixel one byte off is not.
struct Picture
{
    // Three bytes for a pixel, top row first, 27 bytes in all.
    std::vector<unsigned char> rgb = {
        10, 20, 30, /**/ 10, 20, 31, /**/ 11, 20, 30, //
        0,  0,  0,  /**/ 10, 20, 30, /**/ 10, 21, 30, //
        10, 20, 30, /**/ 10, 20, 30, /**/ 10, 20, 30,
    };
    // In the same order as the pixels: indexes 0, 4, 6, 7 and 8 match the key.
    std::vector<bool> transparent = {true, false, false, false, true, false, true, true, true};
};

std::unique_ptr<Tavik::Image> makeImage(Picture const& picture, unsigned char keyAlpha)
{
    auto image = std::make_unique<Tavik::Image>();
    image->getName()->set("img");
    // The alpha of the key is left to the caller, so that tests can show it plays no part in
    // deciding which pixels match.
    image->getTransparentColor()->set(My::Color(10, 20, 30, keyAlpha));
    image->readRGBdata(picture.rgb.data(), 3, 3);
    return image;
}

} // namespace

TEST(Image, Defaults)
{
    Tavik::Image image;
    EXPECT_EQ(image.getWidth(), 0u);
    EXPECT_EQ(image.getHeight(), 0u);
    // Without pixels there is no buffer at all, so the pointer has to be tested before it is read.
    EXPECT_EQ(image.getRGBData(), nullptr);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskXPrecision(), 0.1);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskYPrecision(), 0.1);
    My::Color const key = image.getTransparentColor()->get();
    EXPECT_EQ(key.getR(), 255);
    EXPECT_EQ(key.getG(), 255);
    EXPECT_EQ(key.getB(), 255);
    EXPECT_EQ(key.getA(), 0);
    EXPECT_EQ(image.represent(), "<unnamed>");
    EXPECT_EQ(checkMessage([&] { image.check(); }), "<name>::Invalid value '<unnamed>'!");
    image.getName()->set("ok");
    // The name was the one obstacle: an image of size 0 x 0 passes the check.
    EXPECT_EQ(checkMessage([&] { image.check(); }), "");
}

TEST(Image, DerivedFormsIgnoreTheKeyAlpha)
{
    Picture const picture;
    for (unsigned char alpha : {0, 7, 255}) {
        auto image = makeImage(picture, alpha);
        // The create functions return new arrays that the caller owns, hence the array form of
        // unique_ptr.
        std::unique_ptr<unsigned char[]> rgba(image->createRGBAData());
        std::unique_ptr<unsigned char[]> alphaRgb(image->createAlphaRGBData());
        std::unique_ptr<unsigned char[]> mono(image->createAlphaMonoData());
        for (unsigned int k = 0; k < 9; ++k) {
            SCOPED_TRACE(k);
            for (unsigned int c = 0; c < 3; ++c)
                EXPECT_EQ(rgba[k * 4 + c], picture.rgb[k * 3 + c]);
            EXPECT_EQ(rgba[k * 4 + 3], picture.transparent[k] ? 0 : 255);
            // The alpha picture is white where the image is opaque and black where it is
            // transparent.
            for (unsigned int c = 0; c < 3; ++c)
                EXPECT_EQ(alphaRgb[k * 3 + c], picture.transparent[k] ? 0 : 255);
            // The mono form has the opposite sense: a set bit marks a transparent pixel. Pixel k
            // is bit k % 8 of byte k / 8, counted from the lowest bit and with no padding between
            // rows, so pixel 3, the first of the second row, is bit 3 of byte 0.
            EXPECT_EQ(((mono[k / 8] >> (k % 8)) & 1) != 0, picture.transparent[k]);
        }
        // Nine pixels take two bytes; the bottom-right one is bit 0 of the
        // second byte and the unused bits stay clear.
        EXPECT_EQ(mono[1], 1);
        // Pixels 0, 4, 6 and 7 are transparent, which makes 1 + 16 + 64 + 128 = 209.
        EXPECT_EQ(mono[0], (1 << 0) | (1 << 4) | (1 << 6) | (1 << 7));
    }
}

TEST(Image, CompilesPixelsAndBothMasks)
{
    Picture const picture;
    auto image = makeImage(picture, 99);
    image->setDefaultCollisionMaskPrecision(1.0, 1.0);
    std::unique_ptr<Tavik::ImageRunner> runner(image->compile());
    EXPECT_EQ(runner->name.get()->value, "img");
    EXPECT_EQ(runner->width, 3);
    EXPECT_EQ(runner->height, 3);
    // 3 x 3 pixels with four bytes each.
    ASSERT_EQ(runner->pixels.getSize(), 36u);
    for (unsigned int k = 0; k < 9; ++k)
        EXPECT_EQ(runner->pixels.getData()[k * 4 + 3], picture.transparent[k] ? 0 : 255) << k;
    EXPECT_EQ(runner->boxMask.wrapperRunner, nullptr);
    // With three pixels to a side, one mask cell per pixel is a third of the image.
    EXPECT_DOUBLE_EQ(runner->boxMask.mask.getXPrecision(), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(runner->boxMask.mask.getYPrecision(), 1.0 / 3.0);
    EXPECT_EQ(runner->pixelMask.width, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // The box mask covers the whole rectangle and takes no notice of the transparent
            // colour.
            EXPECT_TRUE(runner->boxMask.mask.isSet(x, y));
            // The top stored row is mask row height - 1.
            unsigned int const k = static_cast<unsigned int>((2 - y) * 3 + x);
            // For y = 0 the index k runs from 6 to 8, the last stored row, which is transparent
            // throughout, so the bottom row of the mask is clear. For x = 1, y = 2 it is 1, an
            // opaque pixel, and the cell is set.
            EXPECT_EQ(runner->pixelMask.mask.isSet(x, y), !picture.transparent[k]) << x << "," << y;
        }
    // The runner holds copies only.
    image->renew(1, 1);
    EXPECT_EQ(runner->width, 3);
}

TEST(Image, EmptyAndExtremeSizes)
{
    Tavik::Image empty;
    std::unique_ptr<Tavik::ImageRunner> runner(empty.compile());
    EXPECT_EQ(runner->pixels.getSize(), 0u);
    EXPECT_TRUE(runner->boxMask.mask.isEmpty());
    EXPECT_TRUE(runner->pixelMask.mask.isEmpty());
    // An image without size has nothing to divide by, and its precision is 1.
    EXPECT_DOUBLE_EQ(runner->boxMask.mask.getXPrecision(), 1.0);
    EXPECT_DOUBLE_EQ(runner->boxMask.mask.getYPrecision(), 1.0);

    Tavik::Image wide;
    wide.renew(2000, 1);
    // Both values lie outside the usable range on purpose. The setter keeps them as given, and the
    // limits apply when the image is compiled.
    wide.setDefaultCollisionMaskPrecision(5, 0);
    EXPECT_DOUBLE_EQ(wide.getDefaultCollisionMaskXPrecision(), 5);
    EXPECT_DOUBLE_EQ(wide.getDefaultCollisionMaskYPrecision(), 0);
    runner.reset(wide.compile());
    // One cell per pixel would need 1 / 2000 = 0.0005, which is raised to the smallest precision,
    // 0.001.
    EXPECT_DOUBLE_EQ(runner->boxMask.mask.getXPrecision(), 0.001);
    // The pixel mask uses the default precision held within the limits: 5 comes down to 1 and 0
    // goes up to 0.001.
    EXPECT_DOUBLE_EQ(runner->pixelMask.mask.getXPrecision(), 1.0);
    EXPECT_DOUBLE_EQ(runner->pixelMask.mask.getYPrecision(), 0.001);

    // Every pixel transparent: no opaque pixel, the whole rectangle still set.
    Tavik::Image clear;
    // A black key matches the pixels that renew leaves behind.
    clear.getTransparentColor()->set(My::Color(0, 0, 0, 0));
    clear.renew(4, 2);
    runner.reset(clear.compile());
    EXPECT_TRUE(runner->pixelMask.mask.isEmpty());
    EXPECT_TRUE(runner->boxMask.mask.isSet(3, 1));
}

TEST(Image, Announcements)
{
    Tavik::Image image;
    Recorder r;
    r.watch(&image);
    unsigned char const pixel[3] = {1, 2, 3};
    image.readRGBdata(pixel, 1, 1);
    image.renew(2, 2);
    image.setDefaultCollisionMaskPrecision(0.5, 0.25);
    image.getName()->set("a");
    image.getTransparentColor()->set(My::Color(1, 1, 1, 1));
    EXPECT_EQ(r.names, (Names{"data_changed", "changed", "data_changed", "changed",
                              "defaultCollisionMaskPrecision_changed", "changed", "name_changed", "changed",
                              "transparentColor_changed", "changed"}));

    Picture const picture;
    auto other = makeImage(picture, 1);
    Tavik::NameString* nameItem = image.getName();
    Tavik::Color* colorItem = image.getTransparentColor();
    r.clear();
    image = *other;
    // The precision falls back from 0.25 and 0.5 to the other image's 0.1 without an event of its
    // own; the closing "changed" has to do for it.
    EXPECT_EQ(r.names, (Names{"name_changed", "changed", "name_reconstructed", "name_changed", "changed",
                              "transparentColor_reconstructed", "transparentColor_changed", "changed",
                              "data_changed", "changed"}));
    // Assignment keeps the name and colour objects in place despite the "reconstructed" events, so
    // pointers to them stay usable.
    EXPECT_EQ(image.getName(), nameItem);
    EXPECT_EQ(image.getTransparentColor(), colorItem);
    EXPECT_EQ(image.getWidth(), 3u);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskXPrecision(), 0.1);
    // The pixels are copied into a buffer of the image's own. Sharing one would tie the two
    // images' lifetimes together.
    ASSERT_NE(image.getRGBData(), other->getRGBData());
    EXPECT_EQ(std::vector<unsigned char>(image.getRGBData(), image.getRGBData() + 27), picture.rgb);

    // A copy constructed from an image announces nothing to the image's peers.
    r.clear();
    Tavik::Image copy(image);
    EXPECT_TRUE(r.names.empty());
    EXPECT_EQ(copy.getName()->get(), "img");
}

TEST(Image, ArchiveRoundTripAndDamagedSizes)
{
    Picture const picture;
    auto image = makeImage(picture, 44);
    image->setDefaultCollisionMaskPrecision(0.25, 0.5);
    std::string const text = TavikTest::saveText<Tavik::Image>(image.get());
    std::unique_ptr<Tavik::Image> loaded(TavikTest::loadText<Tavik::Image>(text));
    EXPECT_EQ(loaded->getName()->get(), "img");
    EXPECT_EQ(loaded->getTransparentColor()->get().getB(), 30);
    EXPECT_DOUBLE_EQ(loaded->getDefaultCollisionMaskYPrecision(), 0.5);
    EXPECT_EQ(std::vector<unsigned char>(loaded->getRGBData(), loaded->getRGBData() + 27), picture.rgb);
    // Saving the loaded image to the same text covers the fields that are not compared one by one
    // above.
    EXPECT_EQ(TavikTest::saveText<Tavik::Image>(loaded.get()), text);
    // The binary archive is compared through its text form, so both formats must carry the same
    // content.
    std::unique_ptr<Tavik::Image> binary(
        TavikTest::loadBinary<Tavik::Image>(TavikTest::saveBinary<Tavik::Image>(image.get())));
    EXPECT_EQ(TavikTest::saveText<Tavik::Image>(binary.get()), text);

    // Loading in place announces the two replacements, then the new pixels.
    Tavik::Image target;
    Recorder r;
    r.watch(&target);
    TavikTest::loadTextInto(TavikTest::saveTextByRef(*image), target);
    EXPECT_EQ(r.names,
              (Names{"name_reconstructed", "name_changed", "changed", "transparentColor_reconstructed",
                     "transparentColor_changed", "changed", "data_changed", "changed"}));

    // The byte count "27" precedes the block; any other count is refused and
    // the image keeps its content.
    std::string const good = TavikTest::saveTextByRef(*image);
    for (std::string bad : {"26", "-27", "28", "-1"}) {
        // The last "27" is the one to change, since an equal token could stand earlier in the
        // archive.
        std::string const text2 = replaceLastToken(good, "27", bad);
        ASSERT_FALSE(text2.empty()) << good;
        Tavik::Image kept;
        kept.getName()->set("kept");
        EXPECT_THROW(TavikTest::loadTextInto(text2, kept), boost::archive::archive_exception) << bad;
        // A refused load must leave the target as it was, so the sizes have to be verified before
        // anything is stored in it.
        EXPECT_EQ(kept.getName()->get(), "kept");
        EXPECT_EQ(kept.getWidth(), 0u);
        // Through a pointer, the half-built image is freed whole.
        EXPECT_THROW(delete TavikTest::loadText<Tavik::Image>(text2), boost::archive::archive_exception);
    }

    // A width and height whose bytes wrap around in 32 bits to the same count:
    // 5 x 858993461 x 3 = 27 modulo 2^32.
    std::vector<std::string> tokens = TavikTest::archiveTokens(good);
    std::vector<std::size_t> counts;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i] == "27")
            counts.push_back(i);
    ASSERT_FALSE(counts.empty());
    std::size_t const count = counts.back();
    // These two checks pin the places of the sizes before the count. If the archive layout
    // changes, the test stops here instead of damaging some other field.
    ASSERT_EQ(tokens[count - 4], "3");
    ASSERT_EQ(tokens[count - 3], "3");
    tokens[count - 4] = "5";
    tokens[count - 3] = "858993461";
    std::string const wrapped = TavikTest::firstTokens(tokens, tokens.size());
    Tavik::Image kept;
    // 5 x 858993461 is 2^32 + 9, and three times that leaves 27 in 32 bits. The product has to be
    // formed in a wider type, or an image of enormous size would be accepted with 27 bytes behind
    // it.
    EXPECT_THROW(TavikTest::loadTextInto(wrapped, kept), boost::archive::archive_exception);
    EXPECT_EQ(kept.getWidth(), 0u);
}

TEST(Sound, ChecksInTheirOrder)
{
    // The format handed to readSamples and the first message expected from the check; an empty
    // message means that the sound is valid.
    struct Case
    {
        std::string name;
        int channels;
        int rate;
        int size;
        std::string message;
    };
    // Rows with several faults fix the order. The name comes first, and with the rate of 5 the
    // channel count or the sample format is reported before the rate.
    std::vector<Case> const cases = {
        {"<unnamed>", 3, 1, 3, "<name>::Invalid value '<unnamed>'!"},
        {"s", 1, 8, 1, "Channel rate not supported!"},
        {"s", 2, 44100, 2, ""},
        {"s", 3, 5, 1, "Channel count not supported!"},
        {"s", 1, 5, 3, "Sample format not supported!"},
        {"s", 1, 96000, 1, "Channel rate not supported!"},
        {"s", 1, 11025, 1, ""},
        {"s", 2, 8000, 1, ""},
        {"s", 2, 16000, 2, ""},
        {"s", 2, 22050, 2, ""},
        {"s", 2, 32000, 2, ""},
        {"s", 2, 48000, 2, ""},
        {"s", 0, 8000, 1, "Channel count not supported!"},
    };
    for (Case const& c : cases) {
        Tavik::Sound sound;
        sound.getName()->set(c.name);
        // The blob is empty in each row, so the check judges the format and does not ask for
        // samples.
        sound.readSamples(My::Blob(), c.channels, c.rate, c.size);
        EXPECT_EQ(checkMessage([&] { sound.check(); }), c.message)
            << c.channels << " " << c.rate << " " << c.size;
    }
    Tavik::Sound fresh;
    EXPECT_EQ(fresh.getChannelCount(), 1);
    // The default rate of 8 is one that the check refuses, so naming a new sound is not enough to
    // make it valid.
    EXPECT_EQ(fresh.getSampleRate(), 8);
    EXPECT_EQ(fresh.getSampleSize(), 1);
    EXPECT_EQ(fresh.getSamplesBlob().getSize(), 0u);
}

TEST(Sound, SamplesCopiesEventsAndArchive)
{
    Tavik::Sound sound;
    Recorder r;
    r.watch(&sound);
    unsigned char const bytes[4] = {1, 2, 3, 4};
    sound.readSamples(My::Blob(bytes, 4), 2, 44100, 2);
    // New samples are announced with the general "changed" alone, unlike an image's pixels, which
    // have "data_changed" as well.
    EXPECT_EQ(r.names, (Names{"changed"}));
    sound.getName()->set("bang");

    Tavik::Sound other;
    Tavik::NameString* nameItem = other.getName();
    Recorder o;
    o.watch(&other);
    other = sound;
    // The last "changed" comes once the new format is in place.
    EXPECT_EQ(o.names,
              (Names{"name_changed", "changed", "name_reconstructed", "name_changed", "changed", "changed"}));
    EXPECT_EQ(other.getName(), nameItem);
    EXPECT_EQ(other.getSampleRate(), 44100);
    EXPECT_EQ(other.getSamplesBlob().getSize(), 4u);
    // The samples are copied, so either sound can be changed or destroyed without the other.
    EXPECT_NE(other.getSamplesBlob().getData(), sound.getSamplesBlob().getData());

    std::unique_ptr<Tavik::SoundRunner> runner(sound.compile());
    EXPECT_EQ(runner->name.get()->value, "bang");
    EXPECT_EQ(runner->channelCount, 2);
    EXPECT_EQ(runner->sampleSize, 2);
    // Two channels of two bytes make a frame of four bytes, so the four bytes above are one frame.
    EXPECT_EQ(runner->getFrameCount(), 1);

    std::string const text = TavikTest::saveText<Tavik::Sound>(&sound);
    std::unique_ptr<Tavik::Sound> loaded(TavikTest::loadText<Tavik::Sound>(text));
    EXPECT_EQ(loaded->getSampleRate(), 44100);
    EXPECT_EQ(loaded->getSamplesBlob().getData()[3], 4);
    EXPECT_EQ(TavikTest::saveText<Tavik::Sound>(loaded.get()), text);
    // The sample block is four bytes long; a negative count must be refused before it is used as a
    // size.
    std::string const bad = replaceLastToken(text, "4", "-4");
    ASSERT_FALSE(bad.empty()) << text;
    EXPECT_THROW(delete TavikTest::loadText<Tavik::Sound>(bad), boost::archive::archive_exception);
}

TEST(CollisionLayer, NameCheckEventsAndArchive)
{
    Tavik::CollisionLayer layer;
    EXPECT_EQ(layer.represent(), "<unnamed>");
    EXPECT_EQ(checkMessage([&] { layer.check(); }), "<name>::Invalid value '<unnamed>'!");
    Recorder r;
    r.watch(&layer);
    layer.getName()->set("hull");
    EXPECT_EQ(r.names, (Names{"name_changed", "changed"}));
    EXPECT_EQ(layer.represent(), "hull");
    std::unique_ptr<Tavik::CollisionLayerRunner> runner(layer.compile());
    layer.getName()->set("other");
    // The runner took its own copy of the name, so the rename after compiling does not reach it.
    EXPECT_EQ(runner->name.get()->value, "hull");

    r.clear();
    layer = layer;
    EXPECT_TRUE(r.names.empty());
    Tavik::CollisionLayer source;
    source.getName()->set("skin");
    layer = source;
    EXPECT_EQ(r.names, (Names{"name_changed", "changed", "name_reconstructed", "name_changed", "changed"}));

    r.clear();
    Recorder nameWatcher;
    nameWatcher.watch(layer.getName());
    TavikTest::loadTextInto(TavikTest::saveTextByRef(source), layer);
    EXPECT_EQ(r.names, (Names{"name_reconstructed", "name_changed", "changed"}));
    // Loading in place replaces the name object, and whoever watches the old one hears it go. A
    // pointer from getName must be fetched again after a load.
    EXPECT_EQ(nameWatcher.names, (Names{"deleting"}));
    EXPECT_EQ(layer.represent(), "skin");
}

TEST(CollisionMaskItem, ArchiveFormKeepsThePictureRectangle)
{
    // The size of the picture and the pixels expected in the archive for a mask with its cell (0,
    // 0) set.
    struct Case
    {
        int width;
        int height;
        std::string block; // base64 of the picture, top row first
    };
    // "////" decodes to three bytes of 255 and "AAAA" to three zero bytes, so a set cell is a
    // white pixel. Cell (0, 0) is at the bottom left: it comes first in the 2 x 1 picture and last
    // in the 1 x 2 one, whose top row is written first.
    for (Case const& c : {Case{2, 1, "////AAAA"}, Case{1, 2, "AAAA////"}}) {
        My::CollisionMask mask;
        mask.set(0, 0, true);
        mask.set(c.width, 0, true); // outside the picture: lost on saving
        Tavik::CollisionMask item;
        Recorder r;
        r.watch(&item);
        item.set(mask, c.width, c.height);
        // Setting the same mask again is announced again; no comparison with the old content
        // suppresses it.
        item.set(mask, c.width, c.height);
        EXPECT_EQ(r.names, (Names{"changed", "changed"}));
        std::string const text = TavikTest::saveText<Tavik::CollisionMask>(&item);
        // Two cells of three bytes each give a byte count of 6.
        EXPECT_FALSE(tokenPositions(text, "6").empty()) << text;
        EXPECT_NE(text.find(c.block), std::string::npos) << text;
        std::unique_ptr<Tavik::CollisionMask> loaded(TavikTest::loadText<Tavik::CollisionMask>(text));
        EXPECT_TRUE(loaded->get().isSet(0, 0));
        EXPECT_FALSE(loaded->get().isSet(c.width, 0));
        EXPECT_EQ(loaded->getWidth(), c.width);
        // The precision is the given mask's.
        EXPECT_DOUBLE_EQ(loaded->get().getXPrecision(), 1.0);
    }

    Tavik::CollisionMask fresh;
    std::string const text = TavikTest::saveText<Tavik::CollisionMask>(&fresh);
    std::unique_ptr<Tavik::CollisionMask> loaded(TavikTest::loadText<Tavik::CollisionMask>(text));
    EXPECT_TRUE(loaded->get().isEmpty());
    // A new item starts with a precision of 0.1, not with the 1.0 of the plain mask used above.
    EXPECT_DOUBLE_EQ(loaded->get().getYPrecision(), 0.1);
    EXPECT_EQ(loaded->represent(), "...");

    // Precisions are held within [0.001, 1]; sizes must match the block.
    std::string const tenth = "1.00000000000000006e-01";
    // There must be exactly two, the x and the y precision, or the replacements below would hit
    // another field.
    ASSERT_EQ(tokenPositions(text, tenth).size(), 2u) << text;
    // The inner call changes the last one, y, to 5. That leaves x as the last match for the outer
    // call, which sets it to 0.
    std::string const clamped = replaceLastToken(replaceLastToken(text, tenth, "5"), tenth, "0");
    loaded.reset(TavikTest::loadText<Tavik::CollisionMask>(clamped));
    EXPECT_DOUBLE_EQ(loaded->get().getXPrecision(), 0.001);
    EXPECT_DOUBLE_EQ(loaded->get().getYPrecision(), 1.0);
    // Width, height and byte count of an empty mask, found as one run of seven characters.
    std::size_t const sizes = text.find(" 0 0 0 ");
    ASSERT_NE(sizes, std::string::npos);
    // The last: 5 x 858993461 x 3 wraps around in 32 bits to 27.
    for (std::string bad : {" -1 0 0 ", " 1 1 0 ", " 0 0 -3 ", " 1 1 2 ", " 5 858993461 27 "}) {
        std::string damaged = text;
        // Seven is the length of the run found above, spaces included, so the neighbouring tokens
        // stay whole. A 1 x 1 picture needs three bytes, which is why counts of 0 and 2 are both
        // refused.
        damaged.replace(sizes, 7, bad);
        EXPECT_THROW(delete TavikTest::loadText<Tavik::CollisionMask>(damaged),
                     boost::archive::archive_exception)
            << bad;
    }
}
