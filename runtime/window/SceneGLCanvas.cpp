/*
 * Runs a scene inside an OpenGL canvas. The first paint on screen creates the context and starts
 * everything; after that the timer drives the cycle: OnTimer passes the queued input to one step,
 * applies the sounds and requests a repaint, and OnPaint draws the runner's current output. Mouse
 * and key handlers add to queues that the next step empties. Separate mutexes guard the queues and
 * the runner, while the stopped, drawing and cleanedUp flags decide what a late tick or paint may
 * still do.
 */
#include "runtime/window/SceneGLCanvas.h"

#include "foundation/Exception.h"
#include "runtime/ImageRunner.h"
#include "runtime/SoundRunner.h"
#include "runtime/VarExprRunner.h"
#include "runtime/window/InputCapture.h"
#include "runtime/window/SceneDrawing.h"
#include "runtime/window/SceneMessage.h"
#include "runtime/window/SceneTiming.h"

#include <wx/dcclient.h>

#include <GL/gl.h>

#include <exception>
#include <new>

namespace Tavik {

// The 0 matches the id given to the timer in the constructor. Enter events also belong to
// EVT_MOUSE_EVENTS, so OnEnterWindow stands first and skips the event for OnMouse to receive it
// too.
wxBEGIN_EVENT_TABLE(SceneGLCanvas, wxGLCanvas) EVT_TIMER(0, SceneGLCanvas::OnTimer)
    EVT_SIZE(SceneGLCanvas::OnSize) EVT_PAINT(SceneGLCanvas::OnPaint)
        EVT_ERASE_BACKGROUND(SceneGLCanvas::OnEraseBackground) EVT_ENTER_WINDOW(SceneGLCanvas::OnEnterWindow)
            EVT_MOUSE_EVENTS(SceneGLCanvas::OnMouse) EVT_KEY_DOWN(SceneGLCanvas::OnKeyDown)
                EVT_KEY_UP(SceneGLCanvas::OnKeyUp) wxEND_EVENT_TABLE()

                    namespace
{

    double evaluate(My::Owner<VarExprRunner> const& expression)
    {
        // A missing expression counts as 0. For the frame rate that gives 1000 / 0, an infinite
        // interval, which timerPeriodOf refuses.
        double value = 0.0;
        if (expression.get())
            expression.get()->work(&value, nullptr, nullptr);
        return value;
    }

    // The text shown for whatever a handler caught.
    std::string describeCurrentException()
    {
        // Rethrows the exception being handled to sort it by type, so this may be called only
        // while a catch block is active; otherwise the throw ends the program.
        try {
            throw;
        } catch (My::Exception const& e) {
            return e.what();
        } catch (std::bad_alloc const&) {
            return "Not enough memory to run the scene!";
        } catch (std::exception const& e) {
            return e.what();
        } catch (...) {
            return "Unexpected error while running the scene!";
        }
    }

} // namespace

void checkSceneWindowValues(SceneRunner& sceneRunner)
{
    evaluate(sceneRunner.width);
    evaluate(sceneRunner.height);
    timerPeriodOf(timerIntervalOf(evaluate(sceneRunner.framesPerSecond)));
}

SceneGLCanvas::SceneGLCanvas(SceneRunner* runner, wxWindow* parent, int id, wxPoint const& pos,
                             wxSize const& size, long style, wxString const& name)
    // Without wxWANTS_CHARS the toolkit keeps TAB, RETURN and the arrows.
    : wxGLCanvas(parent, id, nullptr, pos, size, style | wxWANTS_CHARS, name), initialized(false),
      sceneRunner(runner), timer(this, 0), runnerMutex(wxMUTEX_RECURSIVE), timerInterval(0.0),
      mouseMutex(wxMUTEX_RECURSIVE), keyboardMutex(wxMUTEX_RECURSIVE), stepMutex(wxMUTEX_RECURSIVE),
      sceneWidth(0.0), sceneHeight(0.0), stopped(false), context(nullptr), cleanedUp(false), drawing(false)
{
    // A window constructor must not throw: a failure here is shown once the
    // window can show it.
    try {
        if (!sceneRunner.get())
            throw My::Exception("No scene to run!");
        sceneWidth = evaluate(sceneRunner.get()->width);
        sceneHeight = evaluate(sceneRunner.get()->height);
        timerInterval = timerIntervalOf(evaluate(sceneRunner.get()->framesPerSecond));
    } catch (...) {
        startError = describeCurrentException();
    }
}

SceneGLCanvas::~SceneGLCanvas()
{
    timer.Stop();
    soundPlayer.close();
    // Textures go while their context is current, before the context goes.
    if (!imageDraws.isEmpty() && makeCurrent())
        imageDraws.clear();
    delete context;
    context = nullptr;
}

bool SceneGLCanvas::makeCurrent() { return context && SetCurrent(*context); }

void SceneGLCanvas::init()
{
    if (!startError.empty())
        throw My::Exception(startError);
    // Refused before anything starts, so a bad frame rate neither plays nor freezes.
    int const period = timerPeriodOf(timerInterval);
    initKeyCodePositionMapping();
    initGraphics();
    initAudio();
    reportSceneState();
    // Started last, so that the first tick finds the key map, textures and sound buffers ready.
    timer.Start(period, wxTIMER_CONTINUOUS);
}

void SceneGLCanvas::cleanUp()
{
    timer.Stop();
    // Set before the textures go, so that a later paint just clears the canvas and a resize is
    // ignored.
    cleanedUp = true;
    cleanUpGraphics();
    cleanUpAudio();
}

void SceneGLCanvas::advance()
{
    SceneInput input;
    {
        // Each queue is emptied under its own lock, released before the step, so input handlers
        // need not wait for the runner. Input that arrives later goes to the next step.
        wxMutexLocker lock(mouseMutex);
        input.mouseEvents = mouseEventQueue;
        mouseEventQueue.clear();
    }
    {
        wxMutexLocker lock(keyboardMutex);
        input.keyboardEvents = keyboardEventQueue;
        keyboardEventQueue.clear();
    }
    // Held through fail() as well: the message box there runs a nested event loop, and a paint in
    // it locks this mutex again through Render(). That works because the mutex is recursive and
    // the paint is on the same thread.
    wxMutexLocker lock(runnerMutex);
    try {
        sceneRunner.get()->work(&input);
    } catch (My::Exception const& e) {
        fail(e.what());
    }
}

void SceneGLCanvas::fail(std::string const& text)
{
    if (stopped)
        return;
    // Set before the message opens, since events handled while it is open may fail too; they then
    // return above without a second box.
    stopped = true;
    report(text);
}

void SceneGLCanvas::failLater(std::string const& text)
{
    if (stopped)
        return;
    stopped = true;
    timer.Stop();
    CallAfter([this, text]() { report(text); });
}

void SceneGLCanvas::report(std::string const& text)
{
    showMessage(text, this);
    // Reached once the message is dismissed. Close() runs the parent's close handler, which for
    // SceneShow calls cleanUp() and destroys the frame.
    if (GetParent())
        GetParent()->Close(false);
}

void SceneGLCanvas::OnPaint(wxPaintEvent& event)
{
    wxPaintDC dc(this);
    if (!context && IsShownOnScreen()) {
        context = new wxGLContext(this);
        // A context that failed is dropped, so the next paint tries again; the scene has not
        // started yet, as initialized is still false.
        if (!context->IsOK()) {
            delete context;
            context = nullptr;
        }
    }
    if (!makeCurrent())
        return;
    try {
        if (!initialized && !stopped) {
            initialized = true; // a start that fails is not tried again
            init();
            // Reached only when init() did not throw; otherwise later paints just clear to black.
            drawing = true;
        }
        if (drawing && !cleanedUp) {
            Render();
        } else {
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glFlush();
        SwapBuffers();
    } catch (...) {
        // Keeps paints that arrive before the window closes from running the failed frame again.
        drawing = false;
        // A modal box inside a paint would run a nested loop in the middle of
        // drawing: report once the paint is over.
        failLater(describeCurrentException());
    }
    event.Skip();
}

void SceneGLCanvas::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!initialized || cleanedUp)
        return;
    wxSize const size = GetClientSize();
    if (makeCurrent())
        glViewport(0, 0, size.GetWidth(), size.GetHeight());
}

void SceneGLCanvas::OnEraseBackground(wxEraseEvent& event) { event.Skip(); }

void SceneGLCanvas::OnEnterWindow(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

void SceneGLCanvas::OnTimer(wxTimerEvent&)
{
    try {
        // A failed step shows its message with this lock held and the timer still running. A tick
        // arriving then gets through because the mutex is recursive, and the stopped flag turns it
        // away.
        wxMutexLocker lock(stepMutex);
        if (stopped)
            return;
        advance();
        // After a failed step the window is closing and its textures are gone.
        if (!stopped)
            reportSceneState();
    } catch (...) {
        fail(describeCurrentException());
    }
}

void SceneGLCanvas::OnMouse(wxMouseEvent& event)
{
    try {
        wxSize const client = GetClientSize();
        ScenePoint const point = scenePointOfPixel(event.GetX(), event.GetY(), client.GetWidth(),
                                                   client.GetHeight(), sceneWidth, sceneHeight);
        MouseEvent const record(point.x, point.y, mouseTypeOf(event));
        wxMutexLocker lock(mouseMutex);
        queueBounded(mouseEventQueue, record);
    } catch (...) {
        fail(describeCurrentException());
    }
}

void SceneGLCanvas::queueKey(wxKeyEvent& event, int down)
{
    try {
        auto const found = keyCodePositionMapping.find(event.GetKeyCode());
        // Keys the scene does not know, and keys before the map exists, are dropped.
        if (found == keyCodePositionMapping.end())
            return;
        KeyboardEvent const record(found->second, down);
        wxMutexLocker lock(keyboardMutex);
        queueBounded(keyboardEventQueue, record);
    } catch (...) {
        fail(describeCurrentException());
    }
}

void SceneGLCanvas::OnKeyDown(wxKeyEvent& event) { queueKey(event, 1); }

void SceneGLCanvas::OnKeyUp(wxKeyEvent& event) { queueKey(event, 0); }

void SceneGLCanvas::initKeyCodePositionMapping() { fillKeyCodePositionMapping(keyCodePositionMapping); }

void SceneGLCanvas::initGraphics()
{
    if (!makeCurrent())
        return;
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_FLAT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    wxSize const size = GetClientSize();
    glViewport(0, 0, size.GetWidth(), size.GetHeight());
    // Entries are made in the runner's order, one per image even for a size of 0, because Render()
    // uses display.image as an index into this list.
    My::List<ImageRunner*> const images = sceneRunner.get()->getAllImageRunners();
    for (unsigned int i = 0; i < images.getSize(); ++i) {
        ImageRunner const* image = images[i];
        // A negative size becomes 0; converted straight to a 32-bit unsigned, -1 would turn into
        // 4294967295.
        unsigned int const w = image->width > 0 ? unsigned(image->width) : 0u;
        unsigned int const h = image->height > 0 ? unsigned(image->height) : 0u;
        imageDraws.addOwn(new ImageDraw(image->pixels.getData(), w, h, image->pixels.getSize()));
    }
}

void SceneGLCanvas::initAudio() { soundPlayer.open(sceneRunner.get()->getAllSoundRunners()); }

void SceneGLCanvas::reportSceneState()
{
    // Comes first so that the repaint is requested even without a sound device or when a sound
    // fails below. It only queues the paint; Render() runs later from the event loop.
    Refresh(false);
    if (!soundPlayer.hasDevice())
        return;
    SceneOutput output;
    {
        wxMutexLocker lock(runnerMutex);
        output = sceneRunner.get()->getCurrentOutput();
    }
    soundPlayer.apply(output);
}

void SceneGLCanvas::Render()
{
    SceneOutput output;
    {
        wxMutexLocker lock(runnerMutex);
        output = sceneRunner.get()->getCurrentOutput();
    }
    Projection const view = projectionOf(output.x, output.y, output.width, output.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(view.left, view.right, view.bottom, view.top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT);
    for (unsigned int i = 0; i < output.imageDisplays.getSize(); ++i) {
        ImageDisplay const& display = output.imageDisplays[i];
        // Never a texture that does not exist (or no longer does).
        if (display.image < 0 || unsigned(display.image) >= imageDraws.getSize())
            continue;
        ImageDraw& draw = imageDraws[unsigned(display.image)];
        QuadPlacement const q = placeQuad(display.x, display.y, display.xScale, display.yScale,
                                          display.rotation, display.opacity, draw.width, draw.height);
        glPushMatrix();
        // OpenGL applies the last call to the vertices first: offset, scale, rotation, then
        // position. With offsetX -8, xScale 2, no rotation and x 100, a vertex at 0 goes to -8,
        // -16 and finally 84.
        glTranslatef(q.x, q.y, 0.0f);
        glRotatef(q.degrees, 0.0f, 0.0f, 1.0f);
        glScalef(q.xScale, q.yScale, 1.0f);
        glTranslatef(q.offsetX, q.offsetY, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, q.alpha);
        draw.redraw();
        glPopMatrix();
    }
}

void SceneGLCanvas::cleanUpGraphics()
{
    if (makeCurrent())
        imageDraws.clear();
    // Without a context no texture was ever made.
}

void SceneGLCanvas::cleanUpAudio() {}

} // namespace Tavik
