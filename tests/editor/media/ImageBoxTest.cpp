// The image box in a real window: what it draws, where, and when it renders
// its cached region again.

#include "editor/media/ImageBox.h"
#include "tests/editor/support/EditorTest.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <fstream>

using namespace EditorTest;

namespace {

// What the box paints over its client area, drawn by its own paint step on
// a bitmap (the screen of a shared X server may show another test's window).
wxImage drawn(wxImageBox* box)
{
    wxSize const size = box->GetClientSize();
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
        // The inner block ends the memory DC's hold on the bitmap before it is converted; a bitmap
        // should not be read while still selected into a DC.
        wxMemoryDC memory(bitmap);
        // Applies the scroll offset, so that coordinates in the result are client coordinates:
        // after scrolling to 1000, column 0 shows picture column 1000.
        box->DoPrepareDC(memory);
        box->DrawArea(memory);
    }
    return bitmap.ConvertToImage();
}

bool near(wxImage const& image, int x, int y, wxColour const& colour)
{
    // Each channel may differ by 2. The bytes are subtracted as ints, so a negative difference
    // does not wrap around.
    return std::abs(image.GetRed(x, y) - colour.Red()) <= 2 &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= 2 &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= 2;
}

wxImage picture(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    // Passing false skips clearing the pixels, which is sound only because the loop below writes
    // every one.
    wxImage image(width, height, false);
    unsigned char* data = image.GetData();
    for (long i = 0; i < long(width) * height; ++i) {
        data[3 * i] = r;
        data[3 * i + 1] = g;
        data[3 * i + 2] = b;
    }
    return image;
}

class ImageBoxTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // A frame without a sizer stretches an only child to fill itself. The panel takes that
        // stretching, so the box keeps the 400 x 300 that the expected numbers below rest on.
        host = new wxPanel(frame, wxID_ANY);
        frame->Layout();
        box = new wxImageBox(host, -1);
        box->SetSize(0, 0, 400, 300);
        flushEvents();
    }

    // Whether the box's paint step puts the colour at the client point.
    bool shows(int x, int y, wxColour const& colour)
    {
        wxImage const image = drawn(box);
        if (near(image, x, y, colour))
            return true;
        ADD_FAILURE() << "at " << x << "," << y << " drawn " << int(image.GetRed(x, y)) << " "
                      << int(image.GetGreen(x, y)) << " " << int(image.GetBlue(x, y));
        return false;
    }

    // Waits for a paint event after the box was asked to repaint.
    bool painted()
    {
        // The count is taken before the refresh, which only marks the window for repainting; the
        // paint itself comes later, from the event loop.
        unsigned long const before = box->GetPaintCount();
        box->Refresh();
        return runUntil([&] { return box->GetPaintCount() > before; });
    }

    wxPanel* host = nullptr;
    wxImageBox* box = nullptr;
};

TEST_F(ImageBoxTest, NewBoxShowsOnlyItsBackgroundWithoutScrollBars)
{
    ASSERT_TRUE(painted());
    EXPECT_TRUE(box->IsEmpty());
    EXPECT_EQ(box->GetPaintSize(), wxSize(0, 0));
    EXPECT_EQ(box->GetClientSize(), wxSize(400, 300));
    wxColour const background = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    EXPECT_TRUE(shows(10, 10, background));
    EXPECT_TRUE(shows(390, 290, background));
}

TEST_F(ImageBoxTest, SmallPictureIsDrawnAtTheOriginAndTheRestIsBackground)
{
    box->GetImage() = picture(100, 80, 200, 30, 40);
    // Assigning through the reference from GetImage() tells the box nothing, so it has to be asked
    // to take up the new size.
    box->UpdatePaintBox();
    ASSERT_TRUE(painted());
    EXPECT_EQ(box->GetBitmapRect(), wxRect(0, 0, 100, 80));
    EXPECT_EQ(box->GetClientSize(), wxSize(400, 300)); // no scroll bars
    wxColour const background = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    EXPECT_TRUE(shows(0, 0, wxColour(200, 30, 40)));
    // The last column and row of the picture; 100 and 80 below are the first ones outside it.
    EXPECT_TRUE(shows(99, 79, wxColour(200, 30, 40)));
    EXPECT_TRUE(shows(100, 10, background));
    EXPECT_TRUE(shows(10, 80, background));
    EXPECT_TRUE(shows(399, 299, background));
}

TEST_F(ImageBoxTest, WidePictureRendersTheRegionAroundTheViewAndReusesIt)
{
    wxImage wide = picture(2000, 100, 0, 0, 0);
    // The red value of row 50 tells which column was drawn, eight columns to a shade. The highest,
    // 1999 / 8 = 249, still fits a byte.
    for (int x = 0; x < 2000; ++x)
        wide.SetRGB(x, 50, static_cast<unsigned char>(x / 8), 0, 0);
    box->GetImage() = wide;
    box->UpdatePaintBox();
    ASSERT_TRUE(painted());
    ASSERT_EQ(box->GetPaintSize(), wxSize(2000, 100));

    box->Scroll(1000, 0);
    // The region is twice the view's width with the view in the middle: 1000 - 400 / 2 = 800,
    // covering columns 800 to 1599.
    ASSERT_TRUE(runUntil([&] { return box->GetBitmapRect().x == 800; }));
    EXPECT_EQ(box->GetBitmapRect().width, 800);
    EXPECT_EQ(box->GetBitmapRect().height, 100);
    EXPECT_TRUE(shows(0, 50, wxColour(1000 / 8, 0, 0)));
    EXPECT_TRUE(shows(399, 50, wxColour(1399 / 8, 0, 0)));
    unsigned long const renders = box->GetRenderCount();

    box->Scroll(1100, 0);
    ASSERT_TRUE(painted());
    // Columns 1100 to 1499 lie inside the cached region, so this paint must reuse it.
    EXPECT_EQ(box->GetRenderCount(), renders);
    EXPECT_EQ(box->GetBitmapRect().x, 800);

    box->Scroll(1300, 0);
    ASSERT_TRUE(painted());
    // The view now reaches column 1699, past the cached 1599, so one new region is rendered,
    // starting at 1300 - 200 = 1100.
    EXPECT_EQ(box->GetRenderCount(), renders + 1);
    EXPECT_EQ(box->GetBitmapRect(), wxRect(1100, 0, 800, 100));
    EXPECT_TRUE(shows(0, 50, wxColour(1300 / 8, 0, 0)));
}

TEST_F(ImageBoxTest, FitModesUseTheWindowsSizes)
{
    box->GetImage() = picture(200, 100, 1, 2, 3);
    box->SetScale(wxImageBox::scFIT_TO_WIDTH);
    // The width alone decides: 400 / 200 = 2.
    EXPECT_DOUBLE_EQ(box->GetScaleValue(), 2.0);
    box->GetImage() = picture(200, 400, 1, 2, 3);
    box->SetScale(wxImageBox::scFIT_TO_PAGE);
    // The smaller ratio wins, so that the whole picture fits: 400 / 200 is 2, but 300 / 400 is
    // 0.75.
    EXPECT_DOUBLE_EQ(box->GetScaleValue(), 0.75);
    // A negative value that is no fit mode leaves the scale as it was.
    box->SetScale(-7);
    EXPECT_DOUBLE_EQ(box->GetScaleValue(), 0.75);
    ASSERT_TRUE(painted());
    EXPECT_EQ(box->GetPaintSize(), wxSize(150, 300));
}

TEST_F(ImageBoxTest, PaintCostFollowsTheViewNotThePicture)
{
    box->GetImage() = picture(4000, 3000, 9, 9, 9);
    // The scaled picture ranges from 32000 x 24000 at 8.0 down to 200 x 150 at 0.05, which is
    // smaller than the view.
    for (double scale : {1.0, 8.0, 0.05, 0.5}) {
        box->SetScale(scale);
        ASSERT_TRUE(painted());
        // At most twice the view (the window is 400 x 300, scroll bars included).
        wxRect const rendered = box->GetBitmapRect();
        EXPECT_LE(rendered.width, 800) << scale;
        EXPECT_LE(rendered.height, 600) << scale;
        EXPECT_GT(rendered.width, 0) << scale;
    }
    // Beyond the picture after it shrank: nothing is rendered, nothing fails.
    box->SetScale(1.0);
    ASSERT_TRUE(painted());
    box->Scroll(3500, 2500);
    ASSERT_TRUE(painted());
    // The scroll position of 3500, 2500 is left over from the large picture and lies far outside
    // the new one when the box is updated.
    box->GetImage() = picture(10, 10, 9, 9, 9);
    box->UpdatePaintBox();
    ASSERT_TRUE(painted());
    EXPECT_EQ(box->GetPaintSize(), wxSize(10, 10));
}

TEST_F(ImageBoxTest, LoadClearAndTheImageChangedEvent)
{
    std::vector<int> ids;
    // Bound on the parent, because command events travel up from the box that sends them.
    host->Bind(EVT_COMMAND_IMAGEBOX_IMAGE_CHANGED,
               [&](wxCommandEvent& event) { ids.push_back(event.GetId()); });
    wxString const dir = wxFileName::CreateTempFileName("imagebox");
    // The call creates the file to reserve its name. Only the name is wanted, as a stem for the
    // two files below.
    wxRemoveFile(dir);
    wxString const png = dir + ".png";
    ASSERT_TRUE(picture(7, 5, 50, 60, 70).SaveFile(png, wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(box->LoadFile(png));
    EXPECT_EQ(box->GetImage().GetWidth(), 7);
    EXPECT_EQ(ids.size(), 1u);

    wxString const junk = dir + ".junk";
    // The temporary stream is flushed and closed at the end of this statement, so the load below
    // finds the full text.
    std::ofstream(junk.fn_str()) << "not a picture";
    EXPECT_FALSE(box->LoadFile(junk)); // no toolkit error box either
    // A failed load keeps the earlier picture and sends no event, while Clear() below does send
    // one.
    EXPECT_EQ(box->GetImage().GetWidth(), 7);
    EXPECT_EQ(ids.size(), 1u);

    box->Clear();
    EXPECT_TRUE(box->IsEmpty());
    EXPECT_EQ(ids.size(), 2u);
    ASSERT_TRUE(painted());
    EXPECT_EQ(box->GetPaintSize(), wxSize(0, 0));
    // A right-button release without a menu does nothing.
    wxMouseEvent release(wxEVT_RIGHT_UP);
    box->GetEventHandler()->ProcessEvent(release);
    wxRemoveFile(png);
    wxRemoveFile(junk);
}

} // namespace
