#ifndef TAVIK_WINDOW_TEST_SUPPORT_H
#define TAVIK_WINDOW_TEST_SUPPORT_H

// Included by exactly one source of each GUI test program: it starts the
// toolkit once for the program and defines its hooks.

#include "foundation/Exception.h"
#include "runtime/ImageRunner.h"
#include "runtime/ObjectInstance.h"
#include "runtime/ObjectRunner.h"
#include "runtime/SceneRunner.h"
#include "runtime/SoundRunner.h"
#include "runtime/VarExprRunner.h"
#include "runtime/window/SceneMessage.h"
#include "tests/runtime/window/RunUntil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <GL/gl.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The toolkit and the drivers below it keep some memory for the life of the
// process; only leaks of our own code should fail a test.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\nleak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\n"
           "leak:libX11.so\nleak:libxcb\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n"
           "leak:libGLX_mesa.so\nleak:libGLX.so\nleak:libGLdispatch.so\nleak:libdbus\nleak:libatk\n"
           "leak:libatspi\nleak:libharfbuzz\nleak:libEGL\nleak:libgbm\nleak:libdrm\nleak:libopenal.so\n";
}

namespace WindowTest {

class App : public wxApp
{
public:
    bool OnInit() override { return true; }
};

inline void failOnAssert(wxString const& file, int line, wxString const& func, wxString const& cond,
                         wxString const& msg)
{
    ADD_FAILURE() << "wx assert " << file.utf8_string() << ":" << line << " " << func.utf8_string() << ": "
                  << cond.utf8_string() << " " << msg.utf8_string();
}

// The messages shown while it lives, instead of modal boxes.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        previous = Tavik::setMessageHandler(
            [this](std::string const& text, wxWindow*) { messages.push_back(text); });
    }
    ~MessageRecorder() { Tavik::setMessageHandler(previous); }

    std::vector<std::string> messages;

private:
    Tavik::MessageHandler previous;
};

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Quiet and the same on every machine; a test may choose another driver first.
        setenv("ALSOFT_DRIVERS", "null", 0);
        static int argc = 1;
        static char name[] = "windowtest";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new App);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "cannot start the toolkit (no display?)";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxTheApp->SetExitOnFrameDelete(false);
        wxSetAssertHandler(failOnAssert);
    }
    void TearDown() override
    {
        runPending();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

    // Lets idle handling delete the windows destroyed so far.
    static void runPending()
    {
        for (int i = 0; i < 5; ++i)
            if (wxTheApp)
                wxTheApp->ProcessIdle();
    }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

// Runs the event loop for a while whatever happens.
inline void runFor(int ms)
{
    auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    runUntil([until]() { return std::chrono::steady_clock::now() >= until; }, ms + 1000);
}

inline Tavik::VarExprRunner* constant(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    auto* expression = new Tavik::VarExprRunner;
    expression->numExpr.defineExpr(text.str());
    return expression;
}

// An expression that fails whenever it is evaluated.
class FailingExpr : public Tavik::VarExprRunner
{
public:
    explicit FailingExpr(std::string message) : message(std::move(message)) {}
    void work(double*, My::List<double>*, My::List<My::NumExpr::IFunctor*>*) const override
    {
        throw My::Exception(message);
    }
    std::string message;
};

using Rgba = std::array<unsigned char, 4>;

// A picture whose every pixel is given by colour(x, y), y counted from the top row.
inline Tavik::ImageRunner* picture(int width, int height, std::function<Rgba(int, int)> const& colour)
{
    auto* image = new Tavik::ImageRunner;
    image->width = width;
    image->height = height;
    std::vector<unsigned char> bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba const c = colour(x, y);
            bytes.insert(bytes.end(), c.begin(), c.end());
        }
    image->pixels.read(bytes.data(), bytes.size());
    return image;
}

inline Tavik::ImageRunner* solid(int width, int height, Rgba c)
{
    return picture(width, height, [c](int, int) { return c; });
}

// A scene runner built by hand: steps only record their input, so that what
// is drawn and played is exactly what the test put in.
class RecordingRunner : public Tavik::SceneRunner
{
public:
    RecordingRunner(double width, double height, double framesPerSecond, double x = 0, double y = 0)
    {
        this->width.set(constant(width));
        this->height.set(constant(height));
        this->framesPerSecond.set(constant(framesPerSecond));
        this->x.set(constant(x));
        this->y.set(constant(y));
    }

    void work(Tavik::SceneInput* input) override
    {
        ++steps;
        inputs.push_back(*input);
        if (onStep)
            onStep(*this);
    }

    // A new object class holding the given pictures and sounds; answers it.
    Tavik::ObjectRunner& addObject(std::vector<Tavik::ImageRunner*> const& images,
                                   std::vector<Tavik::SoundRunner*> const& sounds = {})
    {
        auto* object = new Tavik::ObjectRunner;
        for (Tavik::ImageRunner* image : images)
            object->images.addOwn(image);
        for (Tavik::SoundRunner* sound : sounds)
            object->sounds.addOwn(sound);
        objects.addOwn(object);
        return *object;
    }

    // A live instance showing picture `image` of `object` at (x, y).
    Tavik::ObjectInstance& addInstance(Tavik::ObjectRunner& object, int image, double x, double y,
                                       double scale = 1, double rotation = 0, double opacity = 1)
    {
        auto* instance = new Tavik::ObjectInstance;
        instance->objectRunner = &object;
        instance->currentImage = image;
        instance->displayX = x;
        instance->displayY = y;
        instance->displayXScale = scale;
        instance->displayYScale = scale;
        instance->displayRotation = rotation;
        instance->displayOpacity = opacity;
        instance->soundVolume = 1;
        objectInstances.addOwn(instance);
        return *instance;
    }

    int steps = 0;
    std::vector<Tavik::SceneInput> inputs;
    std::function<void(RecordingRunner&)> onStep;
};

} // namespace WindowTest

#endif
