// The collision mask editor of one layer of a step: masks from picture files
// and from the step's image, precision sliders, one undo step each.

#include "editor/media/CollisionMaskView.h"
#include "editor/media/ImageBox.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/AnimationStepCollisionMasksWrapper.h"
#include "model/media/CollisionLayer.h"
#include "model/media/Image.h"
#include "model/object/Object.h"
#include "tests/editor/media/MediaTestFiles.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/slider.h>
#include <wx/toolbar.h>

#include <set>
#include <utility>
#include <vector>

using namespace EditorTest;
using MediaTest::scrollSlider;

namespace {

// 3 x 2: white, white, red / white, black, white.
std::vector<unsigned char> const pixels = {255, 255, 255, 255, 255, 255, 255, 0,   0,
                                           255, 255, 255, 0,   0,   0,   255, 255, 255};

// The solid pixels, as picture columns and rows (the mask's y grows upward).
std::set<std::pair<int, int>> solidPixels(Tavik::CollisionMask const& mask)
{
    std::set<std::pair<int, int>> solid;
    // The outer loop walks picture rows from the top, so row y reads mask row height - 1 - y: in a
    // mask 2 high, picture row 0 is mask row 1. An empty mask gives an empty set.
    for (int y = 0; y < mask.getHeight(); ++y)
        for (int x = 0; x < mask.getWidth(); ++x)
            if (mask.get().isSet(x, mask.getHeight() - 1 - y))
                solid.insert({x, y});
    return solid;
}

// Each test gets its own object with one layer and one animation step, and a view on the mask that
// step holds for that layer. Tests act through the view's controls and then read the mask
// directly, so both sides of an edit are checked.
class CollisionMaskViewTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        layer = object.getCollisionLayersNewItem();
        layer->getName()->set("hull");
        step = object.getAnimationsNewItem()->getAnimationStepsNewItem(0);
        // The layer is the key of the step's mapping, so it has to exist before its mask can be
        // looked up.
        mask = step->getCollisionMasks()->getCollisionLayerCollisionMaskMappingValue(layer);
        view = new Tavik::CollisionMaskView(frame, mask, nullptr, true);
        frame->Layout();
    }

    // A load whose file and colour prompts are answered; wxNullColour cancels the colour.
    void load(wxString const& path, wxColour key)
    {
        // Answers are kept by kind of prompt: the colour is queued here before the file, though
        // the file is asked for first.
        prompts->answerColour(key);
        loadFileOnly(path);
    }
    // A load that ends before the colour is asked.
    void loadFileOnly(wxString const& path)
    {
        // The click runs the whole load before it returns, so the answer must be waiting
        // beforehand.
        prompts->answerFile(path);
        clickButton(findByLabel(view, "Load from image..."));
    }
    unsigned int steps() { return view->getUndoManager()->getNbUndoCommands(); }

    MediaTest::TempDir dir;
    Tavik::Object object;
    Tavik::CollisionLayer* layer = nullptr;
    Tavik::AnimationStep* step = nullptr;
    Tavik::CollisionMask* mask = nullptr;
    Tavik::CollisionMaskView* view = nullptr;
};

TEST_F(CollisionMaskViewTest, NewMaskShowsABlackPlaceholderAndItsPrecisions)
{
    EXPECT_EQ(view->getImageBox()->GetImage().GetWidth(), 64);
    EXPECT_EQ(view->getImageBox()->GetImage().GetRed(5, 5), 0);
    // A slider position is a precision in hundredths, so 10 stands for 0.1.
    EXPECT_EQ(view->getXPrecisionSlider()->GetValue(), 10);
    EXPECT_EQ(view->getYPrecisionSlider()->GetValue(), 10);
}

TEST_F(CollisionMaskViewTest, PictureAndColourGiveExactlyTheOtherPixelsAsSolid)
{
    load(dir.png("shape.png", 3, 2, pixels), wxColour(255, 255, 255));
    EXPECT_EQ(mask->getWidth(), 3);
    EXPECT_EQ(mask->getHeight(), 2);
    // With white as the key, four of the six pixels drop out; red at column 2, row 0 and black at
    // column 1, row 1 remain.
    EXPECT_EQ(solidPixels(*mask), (std::set<std::pair<int, int>>{{2, 0}, {1, 1}}));
    EXPECT_DOUBLE_EQ(mask->get().getXPrecision(), 0.1);
    EXPECT_DOUBLE_EQ(mask->get().getYPrecision(), 0.1);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(view->getImageBox()->GetImage().GetWidth(), 3);

    // Black as key: every pixel but the black one.
    load(dir.file("shape.png"), wxColour(0, 0, 0));
    // The second load replaces the mask instead of adding to it: five of six pixels are solid, and
    // the black one, solid after the first load, is gone.
    EXPECT_EQ(solidPixels(*mask).size(), 5u);
    EXPECT_EQ(solidPixels(*mask).count({1, 1}), 0u);
}

TEST_F(CollisionMaskViewTest, TheColourIsAskedForUnderItsCaption)
{
    load(dir.png("shape.png", 3, 2, pixels), wxColour(255, 255, 255));
    EXPECT_EQ(prompts->asked.back().kind, Asked::Colour);
    EXPECT_EQ(prompts->asked.back().caption, "Select transparent colour:");

    // The toolkit's chooser shows it as its title; cancelled, it changes nothing.
    prompts->useToolkitFor(Asked::Colour);
    std::string title;
    // The handler is registered before the load because a modal dialog holds up the click until it
    // is closed. The title is copied out while the dialog still exists.
    expectDialog([&title](wxDialog& dialog) {
        title = nativeTitle(dialog);
        clickNativeButton(dialog, wxID_CANCEL);
    });
    loadFileOnly(dir.file("shape.png"));
    EXPECT_EQ(title, "Select transparent colour:");
    // The one step belongs to the first load; the cancelled one adds none.
    EXPECT_EQ(steps(), 1u);
}

TEST_F(CollisionMaskViewTest, ThePicturesAlphaPlaysNoPart)
{
    wxImage picture(2, 1, false);
    picture.SetRGB(0, 0, 10, 10, 10);
    picture.SetRGB(1, 0, 200, 200, 200);
    // Alpha values can be set only once the picture has an alpha channel.
    picture.InitAlpha();
    picture.SetAlpha(0, 0, 0); // fully transparent, yet not of the key colour
    picture.SetAlpha(1, 0, 255);
    wxString const path = dir.file("alpha.png");
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
    load(path, wxColour(200, 200, 200));
    // Column 0 is solid despite its alpha of 0, and column 1 is not despite being opaque: only the
    // comparison with the key colour counts.
    EXPECT_EQ(solidPixels(*mask), (std::set<std::pair<int, int>>{{0, 0}}));
}

TEST_F(CollisionMaskViewTest, OneUndoRestoresMaskSizeAndPrecisionsTogether)
{
    scrollSlider(view->getXPrecisionSlider(), 50);
    load(dir.png("shape.png", 3, 2, pixels), wxColour(255, 255, 255));
    EXPECT_DOUBLE_EQ(mask->get().getXPrecision(), 0.5); // kept from the edited mask
    scrollSlider(view->getYPrecisionSlider(), 80);
    // One step each for the X slider, the load and the Y slider; the undos below take them back
    // from the last.
    EXPECT_EQ(steps(), 3u);

    clickTool(view->getToolbar(), 0);
    EXPECT_DOUBLE_EQ(mask->get().getYPrecision(), 0.1);
    // This undo takes back the load, so the size returns to 0 x 0 and the placeholder to the box.
    // The X precision stays at 0.5 because its own, older step is still in force.
    clickTool(view->getToolbar(), 0);
    EXPECT_EQ(mask->getWidth(), 0);
    EXPECT_EQ(mask->getHeight(), 0);
    EXPECT_TRUE(mask->get().isEmpty());
    EXPECT_DOUBLE_EQ(mask->get().getXPrecision(), 0.5);
    EXPECT_EQ(view->getImageBox()->GetImage().GetWidth(), 64);
    clickTool(view->getToolbar(), 1);
    EXPECT_EQ(solidPixels(*mask), (std::set<std::pair<int, int>>{{2, 0}, {1, 1}}));
    EXPECT_EQ(view->getXPrecisionSlider()->GetValue(), 50);
}

TEST_F(CollisionMaskViewTest, SlidersStoreHundredthsShowTheNearestAndRecordEveryEvent)
{
    scrollSlider(view->getXPrecisionSlider(), 29);
    EXPECT_DOUBLE_EQ(mask->get().getXPrecision(), 0.29);
    // In doubles 0.29 * 100 falls just below 29, so cutting off the fraction would move the slider
    // to 28; the view has to round.
    EXPECT_EQ(view->getXPrecisionSlider()->GetValue(), 29);
    // Releasing the thumb at an unchanged position still records a step, which makes three with
    // the scrolls before and after it.
    scrollSlider(view->getXPrecisionSlider(), 29, wxEVT_SCROLL_THUMBRELEASE);
    scrollSlider(view->getYPrecisionSlider(), 0, wxEVT_SCROLL_BOTTOM);
    // Position 0 is stored as 0.001 rather than 0, and the nearest position to 0.001 is again 0.
    // The image editor's sliders, by contrast, do store 0.
    EXPECT_DOUBLE_EQ(mask->get().getYPrecision(), 0.001);
    EXPECT_EQ(view->getYPrecisionSlider()->GetValue(), 0);
    EXPECT_EQ(steps(), 3u);
}

TEST_F(CollisionMaskViewTest, StepImageGivesTheMaskOfItsTransparentColour)
{
    clickButton(findByLabel(view, "Copy step image transparency mask"));
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"Step image not defined!"});
    EXPECT_EQ(steps(), 0u);

    Tavik::Image* image = object.getImagesNewItem();
    image->readRGBdata(pixels.data(), 3, 2);
    // The step only refers to the image, which stays in the object's list; the button needs both
    // the reference and that membership.
    step->setImageReference(image);
    clickButton(findByLabel(view, "Copy step image transparency mask"));
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(mask->getWidth(), 3);
    EXPECT_EQ(mask->getHeight(), 2);
    EXPECT_EQ(solidPixels(*mask), (std::set<std::pair<int, int>>{{2, 0}, {1, 1}}));

    // An image no longer among the object's is no step image.
    delete object.cutImagesItem(0);
    // The step was pointed at an image that has since been cut and deleted, so the view must
    // notice its absence without reading it. The mask made earlier gains no new step.
    clickButton(findByLabel(view, "Copy step image transparency mask"));
    EXPECT_EQ(prompts->messageTexts().back(), "Step image not defined!");
    EXPECT_EQ(steps(), 1u);
}

TEST_F(CollisionMaskViewTest, FailedOrCancelledLoadsChangeNothing)
{
    loadFileOnly(dir.write("bad.png", "not a picture"));
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>{"Image loading failed!"});
    // Read as the image editor reads: no decoder sniffs, no FIFO blocks.
    loadFileOnly(dir.write("photo.png", "P5\n8 6"));
    loadFileOnly(dir.fifo("fifo.png"));
    EXPECT_EQ(prompts->messageTexts(), std::vector<std::string>(3, "Image loading failed!"));
    load(dir.png("shape.png", 3, 2, pixels), wxNullColour);
    // The picture itself was read, since the colour is asked for only afterwards; it is the
    // cancelled colour that ends this load.
    EXPECT_EQ(prompts->asked.back().kind, Asked::Colour);
    loadFileOnly("");
    EXPECT_EQ(steps(), 0u);
    EXPECT_EQ(mask->getWidth(), 0);
}

} // namespace
