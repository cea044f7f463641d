// The diagram layer: shapes drawn in list order by the paint code alone,
// pictures with their mask, lines with arrow heads between shown shapes, hit
// tests, and mouse gestures dispatched to the shape under the pointer.

#include "tests/editor/diagram/DiagramTestSupport.h"
#include "tests/editor/support/EditorTest.h"

#include "editor/diagram/BitmapShape.h"
#include "editor/diagram/LineShape.h"
#include "editor/diagram/ShapeCanvas.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace EditorTest;
using namespace DiagramTest;

namespace {

// Pure colours, so a pixel can be compared exactly. Black is the background that SetUp gives the
// canvas.
wxColour const red(255, 0, 0);
wxColour const blue(0, 0, 255);
wxColour const green(0, 255, 0);
wxColour const black(0, 0, 0);

// Logs every gesture it gets, then lets the shape behave as usual.
class Recorder : public Tavik::ShapeEvtHandler
{
public:
    // The log belongs to the fixture and is held by reference, so the test sees the entries as
    // they come. Only left drags are passed on to the base class; clicks and right drags end here.
    Recorder(Tavik::Shape* shape, std::vector<std::string>& log) : ShapeEvtHandler(shape, shape), log(log) {}
    void OnLeftClick(double x, double y, int keys) override { note("leftClick", x, y, keys); }
    void OnRightClick(double x, double y, int keys) override { note("rightClick", x, y, keys); }
    void OnBeginDragLeft(double x, double y, int keys) override
    {
        note("beginLeft", x, y, keys);
        // The base class does the dragging. Without these calls the gesture would be logged but
        // the shape would stay where it is.
        ShapeEvtHandler::OnBeginDragLeft(x, y, keys);
    }
    void OnDragLeft(double x, double y, int keys) override
    {
        note("dragLeft", x, y, keys);
        ShapeEvtHandler::OnDragLeft(x, y, keys);
    }
    void OnEndDragLeft(double x, double y, int keys) override
    {
        note("endLeft", x, y, keys);
        ShapeEvtHandler::OnEndDragLeft(x, y, keys);
    }
    void OnBeginDragRight(double x, double y, int keys) override { note("beginRight", x, y, keys); }
    void OnDragRight(double x, double y, int keys) override { note("dragRight", x, y, keys); }
    void OnEndDragRight(double x, double y, int keys) override { note("endRight", x, y, keys); }

private:
    // Makes entries such as "leftClick 102,101 keys1". Coordinates are cut to whole numbers, and
    // the keys appear only when one is held.
    void note(char const* what, double x, double y, int keys)
    {
        log.push_back(std::string(what) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                      (keys ? " keys" + std::to_string(keys) : ""));
    }
    std::vector<std::string>& log;
};

// A canvas that logs the gestures that start on no shape.
class LoggingCanvas : public Tavik::ShapeCanvas
{
public:
    // Entries carry no position, only the name of the gesture. OnDragRight is not overridden, so a
    // right drag on empty canvas leaves just its begin and its end in the log.
    LoggingCanvas(wxWindow* parent, std::vector<std::string>& log) : ShapeCanvas(parent), log(log) {}
    void OnLeftClick(double, double, int) override { log.push_back("canvas leftClick"); }
    void OnRightClick(double, double, int) override { log.push_back("canvas rightClick"); }
    void OnBeginDragRight(double, double, int) override { log.push_back("canvas beginRight"); }
    void OnEndDragRight(double, double, int) override { log.push_back("canvas endRight"); }

private:
    std::vector<std::string>& log;
};

// Gives each test a black canvas that fills the frame, and helpers that put pictures and lines on
// it. The canvas writes to the same log as the Recorders, so one comparison checks both who got a
// gesture and in which order.
class DiagramLayerTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        canvas = new LoggingCanvas(frame, log);
        canvas->SetBackgroundColour(*wxBLACK);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(canvas, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        // The layout takes effect through events. The tests place shapes and read pixels up to x =
        // 290, so they must not start on a narrower canvas.
        ASSERT_TRUE(runUntil([&] { return canvas->GetClientSize().GetWidth() >= 300; }));
    }

    // x and y are the centre of the picture. AddShape puts the shape after those already there, so
    // a later picture lies above an earlier one.
    Tavik::BitmapShape* addPicture(wxImage const& picture, double x, double y)
    {
        auto* shape = new Tavik::BitmapShape;
        shape->SetCanvas(canvas);
        shape->SetBitmap(wxBitmap(picture));
        shape->Move(x, y);
        shape->Show(true);
        canvas->GetDiagram()->AddShape(shape);
        return shape;
    }

    // The line starts at from and has its arrow, 10 long, at to. It enters the diagram before it
    // is linked, and it is drawn only while both of its shapes are shown.
    Tavik::LineShape* addLine(Tavik::Shape* from, Tavik::Shape* to)
    {
        auto* line = new Tavik::LineShape;
        line->SetCanvas(canvas);
        line->SetPen(*wxGREEN_PEN);
        line->SetBrush(*wxGREEN_BRUSH);
        line->AddArrow(10);
        canvas->GetDiagram()->AddShape(line);
        from->AddLine(line, to);
        line->Show(true);
        return line;
    }

    std::vector<std::string> log;
    LoggingCanvas* canvas = nullptr;
};

TEST_F(DiagramLayerTest, PicturesAreDrawnInListOrderCentredWithTheirMaskAndHiddenOnesAreNot)
{
    wxImage masked = filled(20, 20, blue);
    // The left half gets the colour that becomes the mask, so only the right half of the picture
    // is visible.
    masked.SetRGB(wxRect(0, 0, 10, 20), 1, 2, 3);
    masked.SetMaskColour(1, 2, 3);
    Tavik::BitmapShape* below = addPicture(filled(20, 20, red), 100, 100);
    // Covers x from 95 to 114, of which 95 to 104 is masked, while the red square covers 90 to
    // 109. So 97 shows red through the mask, 108 blue over red, and 116 lies beside both.
    Tavik::BitmapShape* above = addPicture(masked, 105, 100);

    wxImage drawn = render(canvas);
    EXPECT_EQ(pixel(drawn, 90, 100), red);   // left edge of the red square
    EXPECT_EQ(pixel(drawn, 97, 100), red);   // under the masked half of the blue one
    EXPECT_EQ(pixel(drawn, 108, 100), blue); // the blue one lies above
    EXPECT_EQ(pixel(drawn, 114, 100), blue);
    EXPECT_EQ(pixel(drawn, 116, 100), black);
    EXPECT_EQ(below->GetRect(), wxRect(90, 90, 20, 20));

    below->Show(false);
    drawn = render(canvas);
    EXPECT_EQ(pixel(drawn, 92, 100), black);
    EXPECT_EQ(pixel(drawn, 108, 100), blue);
    // x = 92 belongs to the hidden square alone, so nothing may be hit there; 108 is also covered
    // by the blue one.
    EXPECT_EQ(canvas->FindShape(92, 100), nullptr);
    EXPECT_EQ(canvas->FindShape(108, 100), above);
}

// A name is drawn once and kept: on a picture it looks as the five passes
// drawn straight on it look, white over a black rim, and it changes with the
// text.
TEST_F(DiagramLayerTest, ANameLooksAsItsPassesDrawnStraightAndFollowsItsText)
{
    wxColour const ground(90, 140, 200);
    Tavik::BitmapShape* shape = addPicture(filled(120, 40, ground), 150, 100);
    // Builds the expected picture without the canvas: the text in black one pixel to each of four
    // sides, then in white in the middle. The white pass must be last, or the rim would cover it.
    auto straight = [&](wxString const& text) {
        wxBitmap bitmap(canvas->GetClientSize(), 24);
        wxMemoryDC dc(bitmap);
        dc.GetGraphicsContext()->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // The top left corner of a picture of 120 by 40 centred on 150,100.
        dc.DrawBitmap(shape->GetBitmap(), 90, 80, true);
        dc.SetFont(canvas->GetFont());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        wxSize const extent = dc.GetTextExtent(text);
        int const left = 150 - extent.GetWidth() / 2;
        int const top = 100 - extent.GetHeight() / 2;
        dc.SetTextForeground(*wxBLACK);
        for (wxPoint offset : {wxPoint(-1, 0), wxPoint(1, 0), wxPoint(0, -1), wxPoint(0, 1)})
            dc.GetGraphicsContext()->DrawText(text, left + offset.x, top + offset.y);
        dc.SetTextForeground(*wxWHITE);
        dc.GetGraphicsContext()->DrawText(text, left, top);
        // The bitmap is taken out of the device context before it is read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    // The second text is longer than the first and goes to the same shape, so a kept drawing of
    // the old name would show up as differing pixels.
    for (wxString const text : {"ball(redBall)", "a longer name(wall)"}) {
        SCOPED_TRACE(text.ToStdString());
        shape->FormatText(text);
        wxImage const drawn = render(canvas);
        wxImage const expected = straight(text);
        int differ = 0;
        int white = 0;
        // Wider than the picture, which spans 90 to 209, so that a name reaching over its edges is
        // compared too.
        for (int y = 80; y < 120; ++y)
            for (int x = 30; x < 270; ++x) {
                wxColour const a = pixel(drawn, x, y);
                wxColour const b = pixel(expected, x, y);
                // Adds 1 for a pixel where some channel is off by more than 2.
                differ += std::abs(a.Red() - b.Red()) > 2 || std::abs(a.Green() - b.Green()) > 2 ||
                          std::abs(a.Blue() - b.Blue()) > 2;
                white += a == *wxWHITE;
            }
        EXPECT_EQ(differ, 0);
        // Two pictures without any text would agree as well; the white pixels prove that a name
        // was drawn.
        EXPECT_GT(white, 20);
    }
}

TEST_F(DiagramLayerTest, ALineRunsBetweenTheEdgesOfItsShapesWithAFilledArrowAtTheSecond)
{
    Tavik::BitmapShape* a = addPicture(filled(20, 20, red), 50, 100);
    Tavik::BitmapShape* b = addPicture(filled(20, 20, blue), 200, 100);
    Tavik::LineShape* line = addLine(a, b);

    wxRealPoint start, end;
    ASSERT_TRUE(line->GetEnds(&start, &end));
    // The centres are at 50 and 200 and each square reaches 10 to either side, so the line runs
    // from 60 to 190.
    EXPECT_DOUBLE_EQ(start.x, 60);
    EXPECT_DOUBLE_EQ(end.x, 190);

    wxImage drawn = render(canvas);
    EXPECT_EQ(pixel(drawn, 125, 100), green);
    EXPECT_EQ(pixel(drawn, 125, 103), black); // one pixel wide
    // The head reaches from its tip at 190 back to 180. At 185 it is wide enough to cover 2 pixels
    // above and below the line, which itself is one pixel wide.
    EXPECT_EQ(pixel(drawn, 185, 102), green); // inside the arrow head
    EXPECT_EQ(pixel(drawn, 185, 98), green);
    EXPECT_EQ(pixel(drawn, 175, 104), black); // behind the head
    EXPECT_EQ(pixel(drawn, 195, 100), blue);  // the picture is not crossed

    // Hit within a few pixels of the segment, and above the pictures.
    EXPECT_EQ(canvas->FindShape(125, 103), line);
    EXPECT_EQ(canvas->FindShape(125, 106), nullptr);

    // Without both ends shown nothing is drawn or hit.
    b->Show(false);
    EXPECT_FALSE(line->GetEnds(&start, &end));
    EXPECT_EQ(pixel(render(canvas), 125, 100), black);
    EXPECT_EQ(canvas->FindShape(125, 100), nullptr);
    // Shown again first, so that the missing line below is due to Unlink() and not to a hidden
    // end.
    b->Show(true);
    line->Unlink();
    EXPECT_TRUE(a->GetLines().empty());
    EXPECT_TRUE(b->GetLines().empty());
    EXPECT_EQ(pixel(render(canvas), 125, 100), black);

    // A shape that dies detaches its lines.
    a->AddLine(line, b);
    // Taken out of the diagram before it is deleted, so the diagram's list does not keep a pointer
    // to it.
    canvas->GetDiagram()->RemoveShape(b);
    delete b;
    // The line itself outlives the shape and merely loses that end.
    EXPECT_EQ(line->GetTo(), nullptr);
    EXPECT_TRUE(a->GetLines().empty());
}

// Lines that look alike are set pixel by pixel together: they must stand
// where the toolkit draws each one, in every direction, with their heads,
// and cut off at the canvas's edge.
TEST_F(DiagramLayerTest, LinesDrawnTogetherLieWhereTheToolkitDrawsEachOne)
{
    Tavik::BitmapShape* hub = addPicture(filled(16, 16, red), 160, 120);
    for (int i = 0; i < 24; ++i) {
        // Steps of 15 degrees, turned by 0.1 radians so that no line is exactly upright or level;
        // those two cases are added after the loop.
        double const angle = i * 2 * M_PI / 24 + 0.1;
        // Every third line is 400 long and leaves the canvas. The others grow from 94 at i = 1 to
        // 182 at i = 23, which gives many different slopes.
        double const reach = i % 3 == 0 ? 400 : 90 + 4 * i; // some end beyond the canvas
        addLine(hub, addPicture(filled(8, 8, blue), 160 + reach * std::cos(angle), 120 + reach * std::sin(angle)));
    }
    addLine(hub, addPicture(filled(8, 8, blue), 160, 20));  // straight up
    addLine(hub, addPicture(filled(8, 8, blue), 290, 120)); // straight across

    wxImage const together = render(canvas);
    wxBitmap bitmap(canvas->GetClientSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        dc.GetGraphicsContext()->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // Here each shape draws itself with the toolkit, in list order, as the reference for the
        // canvas's joint drawing.
        for (Tavik::Shape* shape : canvas->GetDiagram()->GetShapeList())
            shape->Draw(dc);
    }
    wxImage const each = bitmap.ConvertToImage();

    // Every green pixel of one has a green one of the other at most a pixel
    // away, and nearly all are the same.
    auto unmatched = [](wxImage const& from, wxImage const& in) {
        int count = 0;
        for (int y = 0; y < from.GetHeight(); ++y)
            for (int x = 0; x < from.GetWidth(); ++x) {
                if (pixel(from, x, y) != green)
                    continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = x + dx >= 0 && y + dy >= 0 && x + dx < in.GetWidth() && y + dy < in.GetHeight() &&
                               pixel(in, x + dx, y + dy) == green;
                count += !near;
            }
        return count;
    };
    int greens = 0;
    int differ = 0;
    for (int y = 0; y < each.GetHeight(); ++y)
        for (int x = 0; x < each.GetWidth(); ++x) {
            greens += pixel(each, x, y) == green;
            differ += pixel(each, x, y) != pixel(together, x, y);
        }
    EXPECT_EQ(unmatched(together, each), 0);
    EXPECT_EQ(unmatched(each, together), 0);
    // Makes sure that there is enough to compare; the limit below is a share of this number, so
    // 2500 green pixels allow 25 different ones.
    EXPECT_GT(greens, 2000);
    EXPECT_LE(differ, greens / 100); // rounding where a line meets another
}

TEST_F(DiagramLayerTest, ClicksAndDragsGoToTheHandlerOfTheShapeWhereTheButtonWentDown)
{
    Tavik::BitmapShape* shape = addPicture(filled(20, 20, red), 100, 100);
    shape->SetEventHandler(new Recorder(shape, log));

    // Both clicks lie within the square from 90 to 109, off its centre, so the log shows the
    // pointer's position and not the shape's.
    click(canvas, Button::Left, {102, 101}, Tavik::KEY_SHIFT);
    click(canvas, Button::Right, {98, 99});
    // A wobble within the tolerance is still a click.
    press(canvas, Button::Left, {100, 100});
    // Two pixels each way do not start a drag, and the click is reported where the button came up.
    moveHeld(canvas, Button::Left, {102, 98});
    release(canvas, Button::Left, {102, 98});
    EXPECT_EQ(log,
              (std::vector<std::string>{"leftClick 102,101 keys1", "rightClick 98,99", "leftClick 102,98"}));
    log.clear();

    // The left drag moves the shape by as much as the pointer moved.
    press(canvas, Button::Left, {105, 100});
    // Far enough to start the drag. The log has the begin at the place of the press, 105,100, and
    // the first drag at this position.
    moveHeld(canvas, Button::Left, {125, 110});
    EXPECT_TRUE(canvas->HasCapture());
    EXPECT_TRUE(canvas->HasDragOutline());
    moveHeld(canvas, Button::Left, {145, 130});
    release(canvas, Button::Left, {145, 130});
    EXPECT_FALSE(canvas->HasCapture());
    EXPECT_FALSE(canvas->HasDragOutline());
    EXPECT_EQ(log, (std::vector<std::string>{"beginLeft 105,100", "dragLeft 125,110", "dragLeft 145,130",
                                             "endLeft 145,130"}));
    // The pointer went from 105,100 to 145,130, so the centre moves by 40 and 30. That the press
    // was 5 off the centre does not matter.
    EXPECT_DOUBLE_EQ(shape->GetX(), 140);
    EXPECT_DOUBLE_EQ(shape->GetY(), 130);
    log.clear();

    // Starts at the shape's new centre. Only the first and last entries are checked, as the number
    // of moves between them is left to drag().
    drag(canvas, Button::Right, {140, 130}, {250, 200});
    EXPECT_EQ(log.front(), "beginRight 140,130");
    EXPECT_EQ(log.back(), "endRight 250,200");
    log.clear();

    // Gestures on empty canvas go to the canvas.
    click(canvas, Button::Left, {20, 20});
    click(canvas, Button::Right, {20, 20});
    drag(canvas, Button::Right, {20, 20}, {60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"canvas leftClick", "canvas rightClick", "canvas beginRight",
                                             "canvas endRight"}));
}

TEST_F(DiagramLayerTest, ALostCaptureEndsTheDragWithoutADropAndClearsWhatItDrew)
{
    Tavik::BitmapShape* shape = addPicture(filled(20, 20, red), 100, 100);
    shape->SetEventHandler(new Recorder(shape, log));

    press(canvas, Button::Left, {100, 100});
    moveHeld(canvas, Button::Left, {150, 150});
    // Set by hand, because this drag draws only an outline and the lost capture has to clear both.
    canvas->SetRubberLine({100, 100}, {150, 150});
    ASSERT_TRUE(canvas->HasCapture());
    wxMouseCaptureLostEvent lost(canvas->GetId());
    lost.SetEventObject(canvas);
    canvas->ReleaseMouse(); // what the toolkit has done when it sends the event
    canvas->HandleWindowEvent(lost);
    EXPECT_FALSE(canvas->HasDragOutline());
    EXPECT_FALSE(canvas->HasRubberLine());
    // The gesture is already over, so this release must add no "endLeft" entry and must not move
    // the shape.
    release(canvas, Button::Left, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"beginLeft 100,100", "dragLeft 150,150"}));
    EXPECT_DOUBLE_EQ(shape->GetX(), 100);

    // A shape that dies during its drag ends the gesture too.
    press(canvas, Button::Left, {100, 100});
    moveHeld(canvas, Button::Left, {150, 150});
    canvas->GetDiagram()->RemoveShape(shape);
    delete shape;
    EXPECT_FALSE(canvas->HasCapture());
    // The button comes up after the shape has been deleted; the canvas must no longer pass the
    // gesture to it.
    release(canvas, Button::Left, {150, 150});
}

TEST_F(DiagramLayerTest, TheRubberLineAndTheDragOutlineAreDrawnOnlyByThePaintCode)
{
    canvas->SetRubberLine({10, 50}, {210, 50});
    canvas->SetDragOutline(wxRect(20, 100, 40, 30));
    wxImage drawn = render(canvas);
    int lit = 0;
    // Looks at 201 pixels. A solid line would light them all and a missing one none, so the two
    // limits leave room only for a dotted line.
    for (int x = 10; x <= 210; ++x)
        lit += pixel(drawn, x, 50) == wxColour(255, 255, 255);
    EXPECT_GT(lit, 40); // dotted
    EXPECT_LT(lit, 190);
    EXPECT_NE(pixel(drawn, 20, 100), black);
    canvas->ClearRubberLine();
    canvas->ClearDragOutline();
    // A fresh rendering without a trace of the line shows that it was never kept in the picture.
    drawn = render(canvas);
    for (int x = 10; x <= 210; ++x)
        ASSERT_EQ(pixel(drawn, x, 50), black);
}

TEST_F(DiagramLayerTest, ContextMenusGoThroughTheReplaceablePopup)
{
    std::vector<wxString> items;
    // The replacement holds for all canvases and refers to the local items, so the previous popup
    // is put back before the test ends. Otherwise a later menu would call a function whose list is
    // gone.
    Tavik::ShapeCanvas::MenuPopup previous =
        Tavik::ShapeCanvas::SetMenuPopup([&](Tavik::ShapeCanvas&, wxMenu& menu) {
            for (wxMenuItem* item : menu.GetMenuItems())
                items.push_back(item->GetItemLabelText());
        });
    wxMenu menu;
    menu.Append(0, "Edit...");
    menu.Append(1, "Clone");
    canvas->ShowPopupMenu(menu);
    Tavik::ShapeCanvas::SetMenuPopup(previous);
    EXPECT_EQ(items, (std::vector<wxString>{"Edit...", "Clone"}));
}

} // namespace
