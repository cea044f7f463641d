#ifndef TAVIK_SCENEGLCANVAS_H
#define TAVIK_SCENEGLCANVAS_H

#include "foundation/List.h"
#include "foundation/Owner.h"
#include "runtime/KeyboardEvent.h"
#include "runtime/MouseEvent.h"
#include "runtime/SceneRunner.h"
#include "runtime/window/ImageDraw.h"
#include "runtime/window/KeyMap.h"
#include "runtime/window/SceneSoundPlayer.h"

#include <wx/glcanvas.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include <string>

namespace Tavik {

// The drawing surface of a running scene. It owns the scene runner, steps it
// on a timer, draws each frame with OpenGL, plays its sounds and queues mouse
// and key input for the next step.
//
// No exception leaves an event handler: a failure of a step, a frame, the
// sound or the start shows one message, stops the scene and closes the window.
class SceneGLCanvas : public wxGLCanvas
{
public:
    // Adopts sceneRunner. Evaluates the scene's width, height and frames per
    // second once; an error there is reported at the first paint.
    SceneGLCanvas(SceneRunner* sceneRunner, wxWindow* parent, int id = wxID_ANY,
                  wxPoint const& pos = wxDefaultPosition, wxSize const& size = wxDefaultSize, long style = 0,
                  wxString const& name = "SceneGLCanvas");
    ~SceneGLCanvas() override;

    // First paint: key map, textures, sound, first report, then the timer.
    virtual void init();
    // Stops the timer and frees the textures; the canvas draws nothing after.
    virtual void cleanUp();
    // One step with the queued input.
    virtual void advance();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    void initKeyCodePositionMapping();
    void initGraphics();
    void initAudio();
    // Requests a repaint, then applies the current output's sound requests.
    void reportSceneState();
    // Draws the current output; needs the context current.
    void Render();
    void cleanUpGraphics();
    void cleanUpAudio();

    bool isInitialized() const { return initialized; }
    bool isStopped() const { return stopped; }
    bool isCleanedUp() const { return cleanedUp; }
    // Null until the first paint on screen.
    wxGLContext* getContext() const { return context; }
    double getSceneWidth() const { return sceneWidth; }
    double getSceneHeight() const { return sceneHeight; }
    double getTimerInterval() const { return timerInterval; }
    wxTimer const& getTimer() const { return timer; }
    SceneSoundPlayer const& getSoundPlayer() const { return soundPlayer; }
    unsigned int getImageDrawCount() const { return imageDraws.getSize(); }

protected:
    // Stops the scene for good, shows text and closes the window; only the
    // first failure is shown.
    void fail(std::string const& text);

    bool initialized;
    My::Owner<SceneRunner> sceneRunner;
    wxTimer timer;
    wxMutex runnerMutex;
    double timerInterval;

    SceneSoundPlayer soundPlayer;
    My::List<ImageDraw> imageDraws;
    My::List<MouseEvent> mouseEventQueue;
    My::List<KeyboardEvent> keyboardEventQueue;
    KeyCodePositionMapping keyCodePositionMapping;
    wxMutex mouseMutex;
    wxMutex keyboardMutex;
    wxMutex stepMutex;
    double sceneWidth;
    double sceneHeight;
    bool stopped;

private:
    // The same, shown once the current event is handled.
    void failLater(std::string const& text);
    void report(std::string const& text);
    void queueKey(wxKeyEvent& event, int down);
    // Makes the context current; false when there is none.
    bool makeCurrent();

    wxGLContext* context;
    bool cleanedUp;
    // From a start that succeeded until a frame fails: a failed step stops
    // the scene, and its state is drawn while its message is open.
    bool drawing;
    // Why the start values could not be computed; shown at the first paint.
    std::string startError;

    wxDECLARE_EVENT_TABLE();
};

// Evaluates what the window needs of a scene runner before it can show it: the
// width, the height and the step period. Throws what the evaluation throws,
// and My::Exception for a frame rate that gives no usable timer period.
void checkSceneWindowValues(SceneRunner& sceneRunner);

} // namespace Tavik

#endif
