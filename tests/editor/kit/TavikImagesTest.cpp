// The built-in pictures: each valid once the application has started, with
// its size, its number of colours and its transparency.

#include "editor/kit/TavikImages.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/bitmap.h>

using namespace Tavik;

namespace {

// Checks the shared pictures against a table of expected values, then checks that using them
// leaves them unchanged. A row of the table points at one shared image and gives the size, colour
// count and mask it must have. The first test walks the rows and looks at the icon separately,
// since that is not a wxImage. The second makes bitmaps from one image, compares its pixels with
// an earlier copy, and calls build() again. Both need the pictures to be built already when the
// tests run.
struct Picture
{
    char const* name;
    wxImage const* image;
    int width;
    int height;
    unsigned long colours; // a transparent picture counts "None" as one
    bool transparent;
};

TEST(TavikImagesTest, EveryPictureHasItsSizeColoursAndTransparency)
{
    ASSERT_TRUE(TavikImages::isBuilt());
    Picture const pictures[] = {
        {"check", &TavikImages::checkImage, 16, 16, 21, false},
        {"noImage", &TavikImages::noImageImage, 16, 16, 1, false},
        {"interaction", &TavikImages::interactionImage, 16, 16, 28, false},
        {"new", &TavikImages::newImage, 16, 16, 3, true},
        {"open", &TavikImages::openImage, 16, 16, 20, true},
        {"save", &TavikImages::saveImage, 16, 16, 11, true},
        {"saveAs", &TavikImages::saveAsImage, 16, 16, 12, true},
        {"undo", &TavikImages::undoImage, 16, 16, 13, true},
        {"redo", &TavikImages::redoImage, 16, 16, 11, true},
        {"run", &TavikImages::runImage, 16, 16, 10, true},
        {"debug", &TavikImages::debugImage, 16, 16, 10, true},
        {"go", &TavikImages::goImage, 16, 16, 16, true},
        {"pause", &TavikImages::pauseImage, 16, 16, 70, true},
        {"step", &TavikImages::stepImage, 16, 16, 16, true},
        {"distribute", &TavikImages::distributeImage, 16, 16, 117, true},
        {"camera", &TavikImages::cameraImage, 32, 32, 4, false},
        {"splash", &TavikImages::splashImage, 600, 343, 256, false},
    };
    for (Picture const& picture : pictures) {
        SCOPED_TRACE(picture.name);
        // An assertion, not an expectation: the size and colour checks below make sense for a
        // valid image alone. The trace above names the picture in a failure.
        ASSERT_TRUE(picture.image->IsOk());
        EXPECT_EQ(picture.image->GetWidth(), picture.width);
        EXPECT_EQ(picture.image->GetHeight(), picture.height);
        EXPECT_EQ(picture.image->HasMask(), picture.transparent);
        // For "new" the 3 therefore means two drawn colours and the transparent one.
        EXPECT_EQ(picture.image->CountColours(), picture.colours);
    }
    ASSERT_TRUE(TavikImages::logoIcon.IsOk());
    EXPECT_EQ(TavikImages::logoIcon.GetWidth(), 16);
    EXPECT_EQ(TavikImages::logoIcon.GetHeight(), 16);
    EXPECT_NE(TavikImages::logoIcon.GetMask(), nullptr);
}

TEST(TavikImagesTest, MakingBitmapsLeavesTheSharedImageAsItWas)
{
    // Copy() duplicates the pixels. A plain wxImage copy shares them by reference count, and the
    // comparison below would then compare the data with itself.
    wxImage const before = TavikImages::undoImage.Copy();
    wxBitmap first(TavikImages::undoImage, -1);
    wxBitmap second(TavikImages::undoImage, -1);
    EXPECT_TRUE(first.IsOk() && second.IsOk());
    ASSERT_EQ(TavikImages::undoImage.GetWidth(), before.GetWidth());
    // Three bytes a pixel, red, green and blue: 16 * 16 * 3 = 768 bytes.
    EXPECT_EQ(memcmp(TavikImages::undoImage.GetData(), before.GetData(), 16 * 16 * 3), 0);

    // Built once: a second build keeps the same pictures.
    wxImage const shared = TavikImages::undoImage;
    TavikImages::build();
    // IsSameAs() compares the shared data pointer, not the pixels, so a rebuilt picture that looks
    // the same would still fail here.
    EXPECT_TRUE(TavikImages::undoImage.IsSameAs(shared));
}

} // namespace
