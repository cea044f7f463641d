// Without a sound device the scene runs and draws as usual, silently.
#include <cstdlib>

namespace {
// Before the toolkit and the sound library start: no driver of this name.
struct NoSoundDevice
{
    NoSoundDevice() { setenv("ALSOFT_DRIVERS", "no-such-driver", 1); }
} const noSoundDevice;
} // namespace

#include "WindowTestSupport.h"

#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneShow.h"

#include <wx/weakref.h>

using namespace WindowTest;

namespace {

TEST(SceneWindowWithoutSound, StepsAndDrawsSilently)
{
    MessageRecorder recorder;
    auto* runner = new RecordingRunner(100, 100, 100);
    auto* tone = new Tavik::SoundRunner;
    tone->channelCount = 0; // would fail if a device tried to buffer it
    Tavik::ObjectRunner& object = runner->addObject({solid(100, 100, {0, 255, 0, 255})}, {tone});
    runner->addInstance(object, 0, 0, 0).currentSound = 0;

    wxWeakRef<Tavik::SceneShow> frame =
        new Tavik::SceneShow(nullptr, runner, "", wxDefaultPosition, wxSize(300, 300));
    frame->Show(true);
    ASSERT_TRUE(runUntil([&]() { return runner->steps >= 3; }));
    Tavik::SceneGLCanvas& canvas = *frame->getCanvas();
    EXPECT_FALSE(canvas.getSoundPlayer().hasDevice());
    EXPECT_EQ(canvas.getSoundPlayer().getSampleBufferCount(), 0u);
    canvas.SetCurrent(*canvas.getContext());
    canvas.Render();
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(150, 150, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(int(pixel[1]), 255);
    EXPECT_TRUE(recorder.messages.empty());
    frame->Close(true);
    runUntil([&]() { return !frame; });
}

} // namespace
