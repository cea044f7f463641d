#include "WindowTestSupport.h"

#include "foundation/Math.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneShow.h"

#include <wx/utils.h>
#include <wx/weakref.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <memory>

using namespace WindowTest;

namespace {

Rgba const red = {255, 0, 0, 255};
Rgba const green = {0, 255, 0, 255};
Rgba const blue = {0, 0, 255, 255};
Rgba const black = {0, 0, 0, 255};
Rgba const clear = {0, 0, 0, 0};

// What the canvas shows, read back from OpenGL.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;

    // x from the left, y from the top, as on screen.
    Rgba at(int x, int y) const
    {
        std::size_t const i = 4 * (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x));
        return {bytes[i], bytes[i + 1], bytes[i + 2], 255};
    }
    Rgba centre() const { return at(width / 2, height / 2); }
    bool isBlank() const
    {
        for (std::size_t i = 0; i < bytes.size(); i += 4)
            if (bytes[i] || bytes[i + 1] || bytes[i + 2])
                return false;
        return true;
    }
};

::testing::AssertionResult near(Rgba const& actual, Rgba const& expected, int tolerance = 8)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
            return ::testing::AssertionFailure()
                   << "colour (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2])
                   << ") instead of (" << int(expected[0]) << ", " << int(expected[1]) << ", "
                   << int(expected[2]) << ")";
    return ::testing::AssertionSuccess();
}

Frame readBuffer(Tavik::SceneGLCanvas& canvas, GLenum buffer)
{
    Frame frame;
    wxSize const size = canvas.GetClientSize();
    frame.width = size.GetWidth();
    frame.height = size.GetHeight();
    frame.bytes.assign(std::size_t(frame.width) * std::size_t(frame.height) * 4, 0);
    canvas.SetCurrent(*canvas.getContext());
    glFinish();
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.bytes.data());
    return frame;
}

// What the X server shows in the canvas's window: proof that a paint reached
// the screen, not only the drawing buffer.
Frame readScreen(Tavik::SceneGLCanvas& canvas)
{
    Frame frame;
    wxSize const size = canvas.GetClientSize();
    frame.width = size.GetWidth();
    frame.height = size.GetHeight();
    auto* display = static_cast<Display*>(wxGetDisplay());
    XImage* image = XGetImage(display, Window(canvas.GetXWindow()), 0, 0, unsigned(frame.width),
                              unsigned(frame.height), AllPlanes, ZPixmap);
    if (!image)
        return frame;
    // Stored bottom row first, as OpenGL reads.
    frame.bytes.resize(std::size_t(frame.width) * std::size_t(frame.height) * 4);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            unsigned long const pixel = XGetPixel(image, x, y);
            std::size_t const i =
                4 * (std::size_t(frame.height - 1 - y) * std::size_t(frame.width) + std::size_t(x));
            frame.bytes[i] = (pixel & image->red_mask) >> 16;
            frame.bytes[i + 1] = (pixel & image->green_mask) >> 8;
            frame.bytes[i + 2] = pixel & image->blue_mask;
            frame.bytes[i + 3] = 255;
        }
    XDestroyImage(image);
    return frame;
}

// Draws the current output again and reads it before it is shown.
Frame render(Tavik::SceneGLCanvas& canvas)
{
    canvas.SetCurrent(*canvas.getContext());
    canvas.Render();
    return readBuffer(canvas, GL_BACK);
}

// A scene window on the runner, shown and painted once.
class ShownWindow
{
public:
    explicit ShownWindow(RecordingRunner* runner, wxSize size = wxSize(600, 500),
                         wxPoint pos = wxDefaultPosition)
    {
        frame = new Tavik::SceneShow(nullptr, runner, "", pos, size);
        frame->Show(true);
        painted = runUntil([this]() { return !frame || canvas()->isInitialized(); });
    }
    ~ShownWindow()
    {
        if (frame)
            frame->Close(true);
        runUntil([this]() { return !frame; });
        Environment::runPending();
    }
    Tavik::SceneGLCanvas* canvas() const { return frame->getCanvas(); }
    bool isOpen() const { return bool(frame); }

    wxWeakRef<Tavik::SceneShow> frame;
    bool painted = false;
};

TEST(SceneWindow, RedPictureAtTheCentreIsDrawnThere)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 24);
    runner->addInstance(runner->addObject({solid(20, 20, red)}), 0, 0, 0);
    ShownWindow window(runner);
    ASSERT_TRUE(window.painted);
    ASSERT_NE(window.canvas()->getContext(), nullptr);
    EXPECT_EQ(window.canvas()->getImageDrawCount(), 1u);

    Frame const frame = render(*window.canvas());
    ASSERT_GT(frame.width, 0);
    EXPECT_FALSE(frame.isBlank());
    EXPECT_TRUE(near(frame.centre(), red));
    // 20 of 100 scene units: the picture covers the middle fifth only.
    EXPECT_TRUE(near(frame.at(frame.width / 2 + frame.width / 20 - 4, frame.height / 2), red));
    EXPECT_TRUE(near(frame.at(frame.width / 2 + frame.width / 10 + 4, frame.height / 2), black));
    EXPECT_TRUE(near(frame.at(2, 2), black));
    EXPECT_TRUE(near(frame.at(frame.width - 3, frame.height - 3), black));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(SceneWindow, PaintShowsTheFrameOnScreen)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 24);
    runner->addInstance(runner->addObject({solid(20, 20, red)}), 0, 0, 0);
    // Tests share one display and their windows open at its top left corner:
    // this one stands apart, where no other window covers it.
    ShownWindow window(runner, wxSize(200, 200), wxPoint(800, 540));
    ASSERT_TRUE(window.painted);
    // The server may show the swapped frame a little later, under load.
    Frame shown;
    runUntil([&]() {
        window.canvas()->Refresh(false);
        shown = readScreen(*window.canvas());
        return !shown.bytes.empty() && near(shown.centre(), red);
    });
    ASSERT_FALSE(shown.bytes.empty());
    EXPECT_TRUE(near(shown.centre(), red));
    EXPECT_TRUE(near(shown.at(3, 3), black));
}

TEST(SceneWindow, EmptySceneIsBlack)
{
    MessageRecorder recorder;
    ShownWindow window(new RecordingRunner(640, 480, 24));
    ASSERT_TRUE(window.painted);
    EXPECT_TRUE(render(*window.canvas()).isBlank());
}

// One picture drawn in a 100 x 100 scene on a 200 x 200 client area: a scene
// unit is two pixels, and the scene's (0, 0) is pixel (100, 100).
struct PlacementCase
{
    char const* what;
    double sceneX, sceneY; // the scene's offsets
    double x, y, scale, rotation, opacity;
    int px, py; // a pixel from the top left
    Rgba expected;
};

TEST(SceneWindow, PicturesArePlacedTurnedScaledAndBlended)
{
    // 10 x 10: top half red, bottom half blue, so turns and flips show.
    auto const halves = [](int, int y) { return y < 5 ? red : blue; };
    double const quarter = My::pi / 2;
    PlacementCase const cases[] = {
        {"top row first", 0, 0, 0, 0, 1, 0, 1, 100, 96, red},
        {"bottom half", 0, 0, 0, 0, 1, 0, 1, 100, 104, blue},
        {"outside the picture", 0, 0, 0, 0, 1, 0, 1, 100, 115, black},
        {"moved right", 0, 0, 30, 0, 1, 0, 1, 160, 96, red},
        {"moved up", 0, 0, 0, 30, 1, 0, 1, 100, 36, red},
        {"scene offset moves everything right", 20, 0, 0, 0, 1, 0, 1, 140, 96, red},
        {"scene offset up", 0, 20, 0, 0, 1, 0, 1, 100, 56, red},
        {"scaled", 0, 0, 0, 0, 3, 0, 1, 100, 75, red},
        {"scaled, still outside", 0, 0, 0, 0, 3, 0, 1, 100, 135, black},
        {"quarter turn: top goes left", 0, 0, 0, 0, 1, quarter, 1, 96, 100, red},
        {"quarter turn: bottom goes right", 0, 0, 0, 0, 1, quarter, 1, 104, 100, blue},
        {"negative scale mirrors", 0, 0, 0, 0, -1, 0, 1, 100, 96, blue},
        {"opacity above one", 0, 0, 0, 0, 1, 0, 1.5, 100, 96, red},
        {"half opacity over black", 0, 0, 0, 0, 1, 0, 0.5, 100, 96, {128, 0, 0, 255}},
        {"negative opacity hides", 0, 0, 0, 0, 1, 0, -0.5, 100, 96, black},
    };
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 24);
    Tavik::ObjectInstance& instance =
        runner->addInstance(runner->addObject({picture(10, 10, halves)}), 0, 0, 0);
    ShownWindow window(runner, wxSize(200, 200));
    ASSERT_TRUE(window.painted);
    // The frame's decorations may take some of the size: use a 200 x 200 client.
    window.frame->SetClientSize(200, 200);
    runFor(50);
    ASSERT_EQ(window.canvas()->GetClientSize(), wxSize(200, 200));
    for (PlacementCase const& c : cases) {
        runner->x.clean();
        runner->x.set(constant(c.sceneX));
        runner->y.clean();
        runner->y.set(constant(c.sceneY));
        instance.displayX = c.x;
        instance.displayY = c.y;
        instance.displayXScale = c.scale;
        instance.displayYScale = c.scale;
        instance.displayRotation = c.rotation;
        instance.displayOpacity = c.opacity;
        Frame const frame = render(*window.canvas());
        EXPECT_TRUE(near(frame.at(c.px, c.py), c.expected)) << c.what;
    }
}

TEST(SceneWindow, LaterPicturesCoverEarlierOnesAndTransparentPixelsShowWhatIsBelow)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 24);
    // Images 0 and 1 belong to the first object, 2 to the second: global indices.
    Tavik::ObjectRunner& first = runner->addObject({solid(40, 40, red), solid(10, 10, green)});
    Tavik::ObjectRunner& second =
        runner->addObject({picture(20, 20, [](int x, int) { return x < 10 ? blue : clear; })});
    runner->addInstance(first, 0, 0, 0);
    runner->addInstance(second, 0, 0, 0);
    runner->addInstance(first, 1, -30, 30);
    ShownWindow window(runner, wxSize(200, 200));
    ASSERT_TRUE(window.painted);
    window.frame->SetClientSize(200, 200);
    runFor(50);
    Frame const frame = render(*window.canvas());
    EXPECT_TRUE(near(frame.at(90, 100), blue)); // left half of the blue picture covers the red one
    EXPECT_TRUE(near(frame.at(110, 100), red)); // its transparent right half shows the red
    EXPECT_TRUE(near(frame.at(40, 40), green)); // the third image of the scene
    EXPECT_TRUE(near(frame.at(150, 150), black));
}

TEST(SceneWindow, TimerPeriodFollowsTheFrameRate)
{
    struct Case
    {
        double fps;
        int period;
    } const cases[] = {{24, 41}, {7.5, 133}, {1000, 1}};
    for (auto const& c : cases) {
        MessageRecorder recorder;
        ShownWindow window(new RecordingRunner(100, 100, c.fps));
        ASSERT_TRUE(window.painted);
        EXPECT_NEAR(window.canvas()->getTimerInterval(), 1000.0 / c.fps, 1e-9);
        EXPECT_TRUE(window.canvas()->getTimer().IsRunning());
        EXPECT_EQ(window.canvas()->getTimer().GetInterval(), c.period) << c.fps;
        EXPECT_TRUE(recorder.messages.empty());
    }
}

TEST(SceneWindow, StepsRunOnTheTimer)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 100);
    ShownWindow window(runner);
    ASSERT_TRUE(window.painted);
    EXPECT_TRUE(runUntil([runner]() { return runner->steps >= 3; }));
}

TEST(SceneWindow, FrameRateWithoutUsablePeriodIsRefusedAndCloses)
{
    double const rates[] = {2000, 1e-9};
    for (double fps : rates) {
        MessageRecorder recorder;
        auto* runner = new RecordingRunner(100, 100, fps);
        ShownWindow window(runner);
        EXPECT_TRUE(runUntil([&]() { return !window.isOpen(); })) << fps;
        ASSERT_EQ(recorder.messages.size(), 1u) << fps;
        EXPECT_NE(recorder.messages[0].find("step period"), std::string::npos) << recorder.messages[0];
    }
}

TEST(SceneWindow, FailedStepShowsOneMessageStopsAndCloses)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 200);
    runner->addInstance(runner->addObject({solid(4, 4, red)}), 0, 0, 0);
    runner->onStep = [](RecordingRunner& r) {
        if (r.steps == 2)
            throw My::Exception("Step failed!");
    };
    ShownWindow window(runner);
    ASSERT_TRUE(window.painted);
    EXPECT_TRUE(runUntil([&]() { return !window.isOpen(); }));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "Step failed!");
}

TEST(SceneWindow, MessageBoxOpenDuringFailureLetsTicksAndPaintsPassHarmlessly)
{
    // While the message is up the toolkit keeps dispatching: ticks and paints
    // come in with the step's locks still held.
    std::vector<std::string> messages;
    auto* runner = new RecordingRunner(100, 100, 500);
    runner->addInstance(runner->addObject({solid(4, 4, red)}), 0, 0, 0);
    runner->onStep = [](RecordingRunner& r) {
        if (r.steps == 1)
            throw My::Exception("Broken!");
    };
    int stepsWhileShown = -1;
    Tavik::MessageHandler previous = Tavik::setMessageHandler([&](std::string const& text, wxWindow* parent) {
        messages.push_back(text);
        int const before = runner->steps;
        parent->Refresh(false);
        runFor(100);
        stepsWhileShown = runner->steps - before;
    });
    {
        ShownWindow window(runner);
        EXPECT_TRUE(runUntil([&]() { return !window.isOpen(); }));
    }
    Tavik::setMessageHandler(previous);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(stepsWhileShown, 0);
}

// The step that fails turns the green scene red: while its message is open,
// the window shows that red, not black and not the green before it.
TEST(SceneWindow, FailedStepLeavesItsStateOnScreenWhileTheMessageIsOpen)
{
    auto* runner = new RecordingRunner(100, 100, 50);
    Tavik::ObjectInstance* instance =
        &runner->addInstance(runner->addObject({solid(100, 100, green), solid(100, 100, red)}), 0, 0, 0);
    runner->onStep = [instance](RecordingRunner& r) {
        if (r.steps == 2) {
            instance->currentImage = 1;
            throw My::Exception("Broken!");
        }
    };
    std::vector<std::string> messages;
    bool redWhileOpen = false;
    struct Restore
    {
        Tavik::MessageHandler previous;
        ~Restore() { Tavik::setMessageHandler(previous); }
    } const restore{Tavik::setMessageHandler([&](std::string const& text, wxWindow* parent) {
        messages.push_back(text);
        auto* canvas = dynamic_cast<Tavik::SceneGLCanvas*>(parent);
        ASSERT_NE(canvas, nullptr);
        // Paints come in while the message is open; the server may show them late.
        redWhileOpen = runUntil([canvas]() {
            canvas->Refresh(false);
            Frame const shown = readScreen(*canvas);
            return !shown.bytes.empty() && near(shown.centre(), red);
        });
    })};
    // Apart from the windows that open at the display's top left corner.
    ShownWindow window(runner, wxSize(200, 200), wxPoint(800, 300));
    ASSERT_TRUE(window.painted);
    EXPECT_TRUE(runUntil([&]() { return !window.isOpen(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Broken!");
    EXPECT_TRUE(redWhileOpen);
}

TEST(SceneWindow, FailingFrameDescriptionIsReportedOnceAndCloses)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 24);
    runner->x.clean();
    runner->x.set(new FailingExpr("Bad x!"));
    ShownWindow window(runner);
    EXPECT_TRUE(runUntil([&]() { return !window.isOpen(); }));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "Bad x!");
}

TEST(SceneWindow, FailingSceneSizeIsReportedAtTheFirstPaint)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 24);
    runner->width.clean();
    runner->width.set(new FailingExpr("Bad width!"));
    EXPECT_THROW(Tavik::checkSceneWindowValues(*runner), My::Exception);
    ShownWindow window(runner);
    EXPECT_TRUE(runUntil([&]() { return !window.isOpen(); }));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "Bad width!");
}

TEST(SceneWindow, PaintAfterCleanUpDrawsNoPicture)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 24);
    runner->addInstance(runner->addObject({solid(100, 100, red)}), 0, 0, 0);
    ShownWindow window(runner);
    ASSERT_TRUE(window.painted);
    window.canvas()->cleanUp();
    EXPECT_EQ(window.canvas()->getImageDrawCount(), 0u);
    EXPECT_FALSE(window.canvas()->getTimer().IsRunning());
    window.canvas()->Refresh(false);
    window.canvas()->Update();
    runFor(50);
    // Even drawn by hand, the emptied texture list is not read.
    EXPECT_TRUE(render(*window.canvas()).isBlank());
    EXPECT_TRUE(recorder.messages.empty());
}

void click(Tavik::SceneGLCanvas& canvas, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.SetEventObject(&canvas);
    event.SetId(canvas.GetId());
    event.m_x = x;
    event.m_y = y;
    canvas.GetEventHandler()->ProcessEvent(event);
}

void key(Tavik::SceneGLCanvas& canvas, wxEventType type, int code)
{
    wxKeyEvent event(type);
    event.SetEventObject(&canvas);
    event.m_keyCode = code;
    canvas.GetEventHandler()->ProcessEvent(event);
}

// Sends events without letting the loop run, then waits for the step that
// takes them. What every step since the sending took is answered together: on
// a loaded machine the toolkit may run a tick while the events are sent.
Tavik::SceneInput nextStepInput(RecordingRunner& runner, std::function<void()> const& send)
{
    std::size_t const before = runner.inputs.size();
    send();
    EXPECT_TRUE(runUntil([&]() { return runner.inputs.size() > before; }));
    Tavik::SceneInput taken;
    for (std::size_t i = before; i < runner.inputs.size(); ++i) {
        taken.mouseEvents.append(runner.inputs[i].mouseEvents);
        taken.keyboardEvents.append(runner.inputs[i].keyboardEvents);
    }
    return taken;
}

class SceneWindowInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runner = new RecordingRunner(1000, 1000, 50);
        window = std::make_unique<ShownWindow>(runner);
        ASSERT_TRUE(window->painted);
        window->frame->SetClientSize(600, 500);
        runFor(50);
        ASSERT_EQ(window->canvas()->GetClientSize(), wxSize(600, 500));
        // Drain whatever the toolkit queued while the window appeared; on a
        // loaded machine that can take more than one step.
        for (int i = 0; i < 50; ++i) {
            Tavik::SceneInput const drained = nextStepInput(*runner, []() {});
            if (drained.mouseEvents.getSize() == 0 && drained.keyboardEvents.getSize() == 0)
                break;
        }
    }
    void TearDown() override { window.reset(); }

    MessageRecorder recorder;
    RecordingRunner* runner = nullptr;
    std::unique_ptr<ShownWindow> window;
};

TEST_F(SceneWindowInput, ClickAndKeyReachTheNextStepAtTheirPositions)
{
    Tavik::SceneGLCanvas& canvas = *window->canvas();
    Tavik::SceneInput const input = nextStepInput(*runner, [&]() {
        click(canvas, wxEVT_LEFT_DOWN, 300, 250);
        click(canvas, wxEVT_LEFT_UP, 0, 0);
        click(canvas, wxEVT_RIGHT_DOWN, 600, 500);
        click(canvas, wxEVT_MOTION, 150, 125);
        key(canvas, wxEVT_KEY_DOWN, 'A');
        key(canvas, wxEVT_KEY_DOWN, WXK_NUMPAD_DIVIDE);
        key(canvas, wxEVT_KEY_UP, '9');
        key(canvas, wxEVT_KEY_DOWN, WXK_WINDOWS_LEFT); // not a scene key: dropped
        key(canvas, wxEVT_KEY_UP, WXK_LEFT);
    });
    struct Mouse
    {
        double x, y;
        int type;
    } const mice[] = {{0, 0, 0}, {-500, 500, 3}, {500, -500, 1}, {-250, 250, 6}};
    auto isSent = [&](Tavik::MouseEvent const& event, unsigned int i) {
        return event.x == mice[i].x && event.y == mice[i].y && event.type == mice[i].type;
    };
    // The X server's own pointer may add events before or after the sent
    // ones (the window can appear under it); the sent ones come together and
    // in order, since no tick can run while they are sent.
    unsigned int const count = input.mouseEvents.getSize();
    unsigned int first = 0;
    while (first + 4 <= count &&
           !(isSent(input.mouseEvents[first], 0) && isSent(input.mouseEvents[first + 1], 1) &&
             isSent(input.mouseEvents[first + 2], 2) && isSent(input.mouseEvents[first + 3], 3)))
        ++first;
    ASSERT_LE(first + 4, count) << "the four sent mouse events, in order, among " << count;
    for (unsigned int i = 0; i < count; ++i) {
        if (i < first || i >= first + 4) {
            EXPECT_EQ(input.mouseEvents[i].type, 6) << "only pointer moves (type 6) come from the server";
        }
    }
    struct Key
    {
        int position;
        int down;
    } const keys[] = {{99, 1}, {98, 1}, {134, 0}, {20, 0}};
    ASSERT_EQ(input.keyboardEvents.getSize(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(int(input.keyboardEvents[i].keyCodePosition), keys[i].position) << i;
        EXPECT_EQ(input.keyboardEvents[i].down, keys[i].down) << i;
    }
    // Taken once: the step after sees nothing of them.
    Tavik::SceneInput const after = nextStepInput(*runner, []() {});
    for (unsigned int i = 0; i < after.mouseEvents.getSize(); ++i)
        for (unsigned int k = 0; k < 4; ++k)
            EXPECT_FALSE(isSent(after.mouseEvents[i], k)) << i;
    EXPECT_EQ(after.keyboardEvents.getSize(), 0u);
}

TEST_F(SceneWindowInput, NewestHundredOfEachKindAreKept)
{
    Tavik::SceneGLCanvas& canvas = *window->canvas();
    Tavik::SceneInput const input = nextStepInput(*runner, [&]() {
        for (int i = 0; i < 150; ++i)
            click(canvas, wxEVT_MOTION, i, 0);
        for (int i = 0; i < 130; ++i)
            key(canvas, i % 2 ? wxEVT_KEY_UP : wxEVT_KEY_DOWN, 'A' + i % 26);
    });
    ASSERT_EQ(input.mouseEvents.getSize(), 100u);
    ASSERT_EQ(input.keyboardEvents.getSize(), 100u);
    for (unsigned int i = 0; i < 100; ++i) {
        int const sent = 50 + int(i);
        EXPECT_DOUBLE_EQ(input.mouseEvents[i].x, sent * 1000.0 / 600 - 500);
        int const keySent = 30 + int(i);
        EXPECT_EQ(int(input.keyboardEvents[i].keyCodePosition), 99 + keySent % 26);
        EXPECT_EQ(input.keyboardEvents[i].down, keySent % 2 ? 0 : 1);
    }
}

} // namespace
