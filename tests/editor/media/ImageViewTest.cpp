// The image editor in a window: importing pictures, the previews and their
// precision sliders, and the one history of all its edits.

#include "editor/items/ColorView.h"
#include "editor/items/NameStringView.h"
#include "editor/list/ItemDialog.h"
#include "editor/media/ImageBox.h"
#include "editor/media/ImageView.h"
#include "foundation/CollisionMask.h"
#include "tests/editor/media/HostilePictures.h"
#include "tests/editor/media/MediaTestFiles.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// The sanitizers' allocator, when the tests run on it.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(void const volatile*, std::size_t),
                                              void (*)(void const volatile*)) __attribute__((weak));
std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
}

using namespace EditorTest;
using MediaTest::scrollSlider;

namespace {

// 3 x 2: white, white, red / white, black, white.
std::vector<unsigned char> const treePixels = {255, 255, 255, 255, 255, 255, 255, 0,   0,
                                               255, 255, 255, 0,   0,   0,   255, 255, 255};

std::vector<unsigned char> bytesOf(wxImage const& picture)
{
    return std::vector<unsigned char>(picture.GetData(),
                                      picture.GetData() + picture.GetWidth() * picture.GetHeight() * 3);
}

std::vector<unsigned char> bytesOf(Tavik::Image const& image)
{
    unsigned char const* data = image.getRGBData();
    return data ? std::vector<unsigned char>(data, data + image.getWidth() * image.getHeight() * 3)
                : std::vector<unsigned char>();
}

class ImageViewTest : public MediaTest::MediaPanelTest<Tavik::Image, Tavik::ImageView>
{
protected:
    void undo() { clickTool(view->getToolbar(), 0); }
    void redo() { clickTool(view->getToolbar(), 1); }

    Tavik::Image& image = model;
};

TEST_F(ImageViewTest, NewImageShowsBlackPlaceholdersAndItsPrecisions)
{
    for (wxImageBox* box : {view->getPictureBox(), view->getTransparencyBox(), view->getMaskBox()}) {
        EXPECT_EQ(box->GetImage().GetWidth(), 64);
        EXPECT_EQ(box->GetImage().GetRed(10, 10), 0);
    }
    EXPECT_EQ(view->getXSlider()->GetValue(), 10);
    EXPECT_EQ(view->getYSlider()->GetValue(), 10);
    EXPECT_EQ(shown(view->getNameEditor().getEditor()->getTextCtrl()->GetValue()), "<unnamed>");
}

TEST_F(ImageViewTest, ImportSetsThePixelsThenTheNameAsTwoSteps)
{
    image.getName()->set("old");
    import(dir.png("tree.png", 3, 2, treePixels));
    EXPECT_EQ(image.getWidth(), 3u);
    EXPECT_EQ(image.getHeight(), 2u);
    EXPECT_EQ(bytesOf(image), treePixels);
    EXPECT_EQ(image.getName()->get(), "tree");
    EXPECT_EQ(steps(), 2u);
    // The box shows a copy of its own, never the model's bytes.
    wxImage const& shownPicture = view->getPictureBox()->GetImage();
    EXPECT_EQ(bytesOf(shownPicture), treePixels);
    EXPECT_NE(shownPicture.GetData(), image.getRGBData());
    EXPECT_EQ(shown(view->getNameEditor().getEditor()->getTextCtrl()->GetValue()), "tree");

    undo(); // the name first
    EXPECT_EQ(image.getName()->get(), "old");
    EXPECT_EQ(bytesOf(image), treePixels);
    undo(); // then the picture
    EXPECT_EQ(image.getWidth(), 0u);
    EXPECT_EQ(view->getPictureBox()->GetImage().GetWidth(), 64);
    redo();
    redo();
    EXPECT_EQ(image.getName()->get(), "tree");
    EXPECT_EQ(bytesOf(view->getPictureBox()->GetImage()), treePixels);
}

TEST_F(ImageViewTest, CorruptOrCancelledImportsChangeNothing)
{
    import(dir.write("broken.png", "\x89PNG\r\n\x1a\n not really"));
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"Image loading failed!"});
    EXPECT_EQ(prompts->asked.back().style, wxOK | wxICON_ERROR);
    import(dir.file("missing.png"));
    EXPECT_EQ(prompts->messageTexts().size(), 2u);
    EXPECT_EQ(steps(), 0u);
    EXPECT_EQ(image.getWidth(), 0u);
    EXPECT_EQ(image.getName()->get(), "<unnamed>");

    import(""); // cancelled
    EXPECT_EQ(prompts->messageTexts().size(), 2u);
    EXPECT_EQ(steps(), 0u);
}

// Files made by others: a 6-byte PNM that ends the toolkit's decoder with
// SIGFPE, a 38-byte TGA that asks it for 14,849 x 35,592 pixels, a PNG that
// declares one pixel past the limit, a FIFO that would block the read, a
// device that never ends, a 35-byte GIF that declares 64 megapixels, and a
// JPEG of 7,300 scans over them (minutes of decoding). Each is refused at
// once, saying why when the reader knows, and nothing changes.
TEST_F(ImageViewTest, HostileFilesAreRefusedAndChangeNothing)
{
    std::string const png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\x01\0\0\0\x01\x08\x02\0\0\0", 29);
    std::string const tga = std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\x3a\x08\x8b\x18\0", 18) + std::string(20, '\xff');
    struct Case
    {
        wxString path;
        std::string message;
    } const cases[] = {
        {dir.write("photo.png", "P5\n8 6"), "Image loading failed!"},
        {dir.write("photo.tga", tga), "Image loading failed!"},
        {dir.write("wide.png", png),
         "Image loading failed!\nDetail: the picture is 16385 x 1 pixels; pictures of at most 16384 pixels a "
         "side and 67108864 pixels in all are imported."},
        {dir.fifo("fifo.png"), "Image loading failed!"},
        {"/dev/zero", "Image loading failed!"},
        {dir.write("tiny.gif",
                   std::string("GIF89a\0\x40\0\x10\x80\0\0\0\0\0\xff\xff\xff\x2C\0\0\0\0\0\x40\0\x10"
                               "\0\x02\x02\x4C\x01\0;",
                               35)),
         "Image loading failed!\nDetail: the picture's data ends long before its pixels"},
        {dir.write("scans.jpg", HostilePictures::progressiveJpeg(16384, 4096, 7300)),
         "Image loading failed!\nDetail: the picture is stored in 7300 scans; a picture of 16384 x 4096 "
         "pixels is imported from at most 16 scans."},
    };
    image.getName()->set("kept");
    for (Case const& c : cases) {
        import(c.path);
        EXPECT_EQ(prompts->messageTexts().back(), c.message) << c.path;
    }
    EXPECT_EQ(prompts->messageTexts().size(), 7u);
    EXPECT_EQ(steps(), 0u);
    EXPECT_EQ(image.getWidth(), 0u);
    EXPECT_EQ(image.getName()->get(), "kept");
    EXPECT_EQ(view->getPictureBox()->GetImage().GetWidth(), 64);
}

// The most heap bytes held while watched, sampled at every large allocation.
std::atomic<bool> watching{false};
std::atomic<std::size_t> mostHeld{0};

void onAllocation(void const volatile*, std::size_t size)
{
    if (!watching || size < 65536)
        return;
    std::size_t const held = __sanitizer_get_current_allocated_bytes();
    for (std::size_t most = mostHeld; held > most && !mostHeld.compare_exchange_weak(most, held);) {
    }
}

void onRelease(void const volatile*) {}

// The panel holds the model's copy of a picture and three previews of its
// size, and no more: the picture read from the file becomes the first
// preview, the previews are drawn in their own memory, and the old ones go
// before the new are made. At most four pictures of RGB bytes (three of
// RGBA) at any moment of an import or its undo and redo.
TEST_F(ImageViewTest, APictureIsHeldInFewCopiesWhileItIsImported)
{
    if (!__sanitizer_install_malloc_and_free_hooks || !__sanitizer_get_current_allocated_bytes)
        GTEST_SKIP() << "needs the sanitizers' allocator";
    static bool const hooked = __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease) != 0;
    ASSERT_TRUE(hooked);
    // 1,024 x 1,024: white (transparent) with a grey band; 3 MiB of RGB.
    int const side = 1024;
    std::vector<unsigned char> pixels(std::size_t(side) * side * 3, 255);
    for (std::size_t k = 0; k < pixels.size() / 2; ++k)
        pixels[k] = static_cast<unsigned char>(k / 3 % 7 * 30);
    wxString const path = dir.png("large.png", side, side, pixels);
    std::size_t const rgb = pixels.size();
    auto most = [&](std::function<void()> const& step) {
        std::size_t const before = __sanitizer_get_current_allocated_bytes();
        mostHeld = before;
        watching = true;
        step();
        watching = false;
        return mostHeld - before;
    };
    std::size_t const imported = most([&] { import(path); });
    ASSERT_EQ(image.getWidth(), unsigned(side));
    EXPECT_EQ(bytesOf(image), pixels);
    EXPECT_EQ(bytesOf(view->getPictureBox()->GetImage()), pixels);
    EXPECT_LE(imported, 4 * rgb + rgb / 4) << "imported: " << double(imported) / double(rgb) << " pictures";
    std::size_t const undone = most([&] {
        undo();
        undo();
    });
    ASSERT_EQ(image.getWidth(), 0u);
    std::size_t const redone = most([&] {
        redo();
        redo();
    });
    EXPECT_EQ(bytesOf(view->getPictureBox()->GetImage()), pixels);
    std::printf("held at most %.2f / %.2f / %.2f pictures of RGB bytes\n", double(imported) / double(rgb),
                double(undone) / double(rgb), double(redone) / double(rgb));
}

TEST_F(ImageViewTest, PreviewsFollowTheTransparentColourAndThePrecision)
{
    // A 20 x 20 picture: white with a red square and a black dot.
    std::vector<unsigned char> pixels(20 * 20 * 3, 255);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            pixels[3 * (y * 20 + x) + 1] = 0;
            pixels[3 * (y * 20 + x) + 2] = 0;
        }
    std::fill_n(pixels.begin() + 3 * (15 * 20 + 15), 3, 0);
    import(dir.png("shape.png", 20, 20, pixels));
    wxImage const& transparency = view->getTransparencyBox()->GetImage();
    EXPECT_EQ(transparency.GetRed(0, 0), 0);     // white is the transparent colour
    EXPECT_EQ(transparency.GetRed(5, 5), 255);   // red is solid
    EXPECT_EQ(transparency.GetRed(15, 15), 255); // so is black

    // Red becomes transparent, white solid; the picture itself is untouched.
    unsigned int const before = steps();
    prompts->answerColour(wxColour(255, 0, 0));
    clickButton(findByLabel(view, "..."));
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(image.getTransparentColor()->get().getR(), 255);
    EXPECT_EQ(image.getTransparentColor()->get().getG(), 0);
    EXPECT_EQ(view->getTransparencyBox()->GetImage().GetRed(5, 5), 0);
    EXPECT_EQ(view->getTransparencyBox()->GetImage().GetRed(0, 0), 255);
    EXPECT_EQ(view->getMaskBox()->GetImage().GetRed(0, 0), 255);
    EXPECT_EQ(bytesOf(view->getPictureBox()->GetImage()), pixels);

    // The mask preview is the mask the image compiles into, at its precision.
    scrollSlider(view->getXSlider(), 40);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskXPrecision(), 0.4);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskYPrecision(), 0.1);
    My::CollisionMask expected;
    expected.setXPrecision(0.4);
    expected.setYPrecision(0.1);
    expected.readRGBImg(pixels.data(), 20, 20, My::Color(255, 0, 0, 0), My::Color(255, 255, 255, 255));
    std::unique_ptr<unsigned char[]> expectedPicture(expected.createPrecisionRGBImg(0, 0, 20, 20));
    EXPECT_EQ(bytesOf(view->getMaskBox()->GetImage()),
              std::vector<unsigned char>(expectedPicture.get(), expectedPicture.get() + 20 * 20 * 3));
    undo();
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskXPrecision(), 0.1);
    EXPECT_EQ(view->getXSlider()->GetValue(), 10);
}

TEST_F(ImageViewTest, EveryScrollEventIsOneStepAndTheSliderNeverDrifts)
{
    scrollSlider(view->getYSlider(), 29);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskYPrecision(), 0.29);
    EXPECT_EQ(view->getYSlider()->GetValue(), 29); // not 28: the nearest position
    scrollSlider(view->getYSlider(), 29, wxEVT_SCROLL_THUMBRELEASE);
    scrollSlider(view->getYSlider(), 29, wxEVT_SCROLL_CHANGED);
    EXPECT_EQ(steps(), 3u);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskYPrecision(), 0.29);
    scrollSlider(view->getXSlider(), 0, wxEVT_SCROLL_TOP);
    EXPECT_DOUBLE_EQ(image.getDefaultCollisionMaskXPrecision(), 0.0);
    EXPECT_EQ(view->getXSlider()->GetValue(), 0);
    EXPECT_EQ(steps(), 4u);
}

TEST_F(ImageViewTest, NameEditsShareTheImagesHistoryAndFollowAReplacedImage)
{
    typeText(view->getNameEditor().getEditor()->getTextCtrl(), "hero");
    EXPECT_EQ(image.getName()->get(), "hero");
    EXPECT_EQ(steps(), 1u);

    // An image assigned from another: new pixels, name and colour are shown.
    Tavik::Image other;
    other.readRGBdata(treePixels.data(), 3, 2);
    other.getName()->set("rock");
    image = other;
    EXPECT_EQ(bytesOf(view->getPictureBox()->GetImage()), treePixels);
    EXPECT_EQ(view->getTransparencyBox()->GetImage().GetRed(2, 0), 255);
    EXPECT_EQ(shown(view->getNameEditor().getEditor()->getTextCtrl()->GetValue()), "rock");
    typeText(view->getNameEditor().getEditor()->getTextCtrl(), "rock2");
    EXPECT_EQ(image.getName()->get(), "rock2");
    EXPECT_EQ(steps(), 2u);
    undo();
    EXPECT_EQ(image.getName()->get(), "rock");
}

TEST_F(ImageViewTest, ValidatorRefusesABadNameAndANullImageGivesAnEmptyPanel)
{
    Tavik::ImageViewValidator validator(&image);
    EXPECT_FALSE(validator.Validate(frame));
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"<name>::Invalid value '<unnamed>'!"});
    image.getName()->set("fine");
    EXPECT_TRUE(validator.Validate(frame));

    auto* empty = new Tavik::ImageView(frame, nullptr, nullptr, true);
    EXPECT_TRUE(empty->GetChildren().empty());
    EXPECT_EQ(empty->getUndoManager(), nullptr);
}

} // namespace

namespace {

TEST_F(ImageViewTest, AnItemDialogHoldsTheImagePanelWithItsValidator)
{
    Tavik::Image other;
    Tavik::ItemDialog<Tavik::Image> dialog(frame, "Edit <images> item", &other);
    expectDialog([](wxDialog& shownDialog) {
        auto* panel = findOf<Tavik::ImageView>(&shownDialog);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->getToolbar(), nullptr);
        pressOk(shownDialog); // "<unnamed>" is refused
        EXPECT_TRUE(shownDialog.IsModal());
        typeText(panel->getNameEditor().getEditor()->getTextCtrl(), "leaf");
        pressOk(shownDialog);
    });
    EXPECT_TRUE(dialog.run());
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"<name>::Invalid value '<unnamed>'!"});
    EXPECT_EQ(dialog.getHistory()->getNbUndoCommands(), 1u);
    EXPECT_EQ(other.getName()->get(), "leaf");
}

} // namespace
