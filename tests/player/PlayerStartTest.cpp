/*
 * Starts the player on data files written for each test and checks what its user gets: a window
 * showing the scene, or one message and no window. The helpers build a scene with a red picture,
 * save it as text and cut or alter that text before it goes into a temporary folder. A
 * MessageRecorder, created before the player starts, collects the messages. Successful starts run
 * the event loop until the canvas is ready and read the pixel at its centre, and PlayerWindow
 * closes the window again before its scene is freed. Exit statuses are read from a PlayerExit made
 * before the start.
 */
#include "tests/foundation/FullFileSystem.h"
#include "tests/model/ChainedItems.h"
#include "tests/model/DeepActions.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include "model/actions/VarChangeAction.h"
#include "model/archive/ActionNesting.h"
#include "model/core/VarExpr.h"
#include "model/media/Animation.h"
#include "model/media/AnimationStep.h"
#include "model/media/Image.h"
#include "model/object/LocalVar.h"
#include "model/object/Object.h"
#include "model/scene/ObjectInstanceStarter.h"
#include "model/scene/Scene.h"
#include "model/scene/SceneFile.h"
#include "player/PlayerStart.h"
#include "runtime/SceneRunner.h"
#include "runtime/window/SceneGLCanvas.h"
#include "runtime/window/SceneShow.h"

#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace WindowTest;

namespace {

// Owns a new folder for its lifetime and removes it with everything in it, so tests can all use
// the file name "data" without meeting.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavik-player-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs a string it can modify.
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        // With an error code, remove_all reports trouble here instead of throwing, which would end
        // the program in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(std::string const& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

std::string readText(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fixture(std::string const& name) { return TAVIK_SOURCE_DIR "/tests/model/fixtures/" + name; }

std::string replaceFirst(std::string text, std::string const& from, std::string const& to)
{
    std::size_t const at = text.find(from);
    // A text that is not found fails the test here. Otherwise the case would go on with an
    // undamaged file and fail with a misleading message.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

void writeText(std::string const& path, std::string const& text)
{
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the player opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// A scene of 100 x 100 units showing one opaque red 20 x 20 picture at its centre.
void fillRedScene(Tavik::Scene& scene)
{
    scene.getWidth()->set("100");
    scene.getHeight()->set("100");
    Tavik::Object* box = scene.getObjectsNewItem();
    box->getName()->set("box");
    Tavik::Image* image = box->getImagesNewItem();
    image->getName()->set("red");
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 20 * 20; ++i)
        pixels.insert(pixels.end(), {255, 0, 0});
    // Three bytes a pixel, 20 * 20 * 3 = 1200 in all, with no alpha.
    image->readRGBdata(pixels.data(), 20, 20);
    Tavik::Animation* still = box->getAnimationsNewItem();
    still->getName()->set("still");
    // The picture is shown through a step of an animation; the image in the object's list only
    // supplies it.
    still->getAnimationStepsNewItem()->setImageReference(image);
    // The object becomes visible through this starter, which gives the scene its one instance. Its
    // position is left at the default, the centre.
    Tavik::ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    starter->getName()->set("box1");
    starter->setObjectReference(box);
}

int topLevelWindowCount()
{
    // Windows that were closed are destroyed by the event loop, so pending events must run first
    // or they would still be counted.
    Environment::runPending();
    return int(wxTopLevelWindows.GetCount());
}

struct FailureCase
{
    char const* what;
    std::function<void(TempDir const&)> prepare;
    std::string message;
    // Set where the detail after the message is not fixed. The test then compares the beginning
    // and requires that something follows it.
    bool prefixOnly;
};

std::string savedRedScene()
{
    Tavik::Scene scene;
    fillRedScene(scene);
    return Tavik::writeSceneText(scene);
}

// The red scene whose box holds conditional actions nested `depth` deep: each
// step through all of them moves the picture 1000 units to the right.
std::string savedDeepRedScene(unsigned int depth)
{
    Tavik::Scene scene;
    fillRedScene(scene);
    Tavik::Object* box = scene.getObjectsItem(0u);
    TavikTest::nestConditionalActions(*box, depth);
    // After one step v is 1 and the picture is 1000 units to the right, far outside a scene 100
    // wide, so the centre turns black.
    box->getDisplayX()->set("shapeX + 1000 * v");
    // Saving is told to go beyond the nesting limits, so that files the player must refuse can be
    // written at all.
    return Tavik::writeSceneText(scene, TavikTest::pastEveryLimit);
}

// The red scene whose box goes through a sequence of `links` animations after
// its own, each going on to the next from the bottom of a tree of conditional
// actions: about 63 levels of items a link, 158 links at the limit.
std::string savedRedSceneWithAnimationSequence(unsigned int links)
{
    Tavik::Scene scene;
    fillRedScene(scene);
    TavikTest::chainAnimations(*scene.getObjectsItem(0u), links, TavikTest::AnimationLink::ConditionalTree);
    return Tavik::writeSceneText(scene, TavikTest::pastEveryLimit);
}

// The player reads on its main thread: no larger a stack than a program
// started from a shell has by default.
void limitStackToTheDefault()
{
    rlimit stack{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
    rlim_t const programs = rlim_t(8) << 20;
    // Only lowers the soft limit, from unlimited or above 8 MB; a smaller one stays. The setting
    // holds for the rest of the process, later tests included.
    if (stack.rlim_cur == RLIM_INFINITY || stack.rlim_cur > programs) {
        stack.rlim_cur = programs;
        ASSERT_EQ(setrlimit(RLIMIT_STACK, &stack), 0);
    }
}

TEST(PlayerStart, FailuresShowTheirMessageAndOpenNoWindow)
{
    std::string const loadFailure = "Failed to load the data file!\nDetail: ";
    std::string const valid = savedRedScene();
    // Three stages can fail. A path that is no readable ordinary file gives "Failed to read", bad
    // contents give the load failure with a detail, and a scene that loads but cannot run gives
    // its own message without that prefix.
    FailureCase const cases[] = {
        {"no data file", [](TempDir const&) {}, "Failed to read 'data' file!", false},
        {"data is a folder", [](TempDir const& d) { std::filesystem::create_directory(d.file("data")); },
         "Failed to read 'data' file!", false},
        {"data is a FIFO", [](TempDir const& d) { ASSERT_EQ(mkfifo(d.file("data").c_str(), 0644), 0); },
         "Failed to read 'data' file!", false},
        {"data links to an endless device",
         [](TempDir const& d) { std::filesystem::create_symlink("/dev/zero", d.file("data")); },
         "Failed to read 'data' file!", false},
        {"larger than any scene",
         [](TempDir const& d) { TavikTest::writeSparseFile(d.file("data"), Tavik::maxModelFileSize + 1); },
         loadFailure + Tavik::modelFileTooLarge(Tavik::maxModelFileSize + 1), false},
        {"three gigabytes",
         [](TempDir const& d) { TavikTest::writeSparseFile(d.file("data"), std::uint64_t(3) << 30); },
         loadFailure + Tavik::modelFileTooLarge(std::uint64_t(3) << 30), false},
        {"garbage", [](TempDir const& d) { writeText(d.file("data"), "hello, world"); }, loadFailure, true},
        {"empty file", [](TempDir const& d) { writeText(d.file("data"), ""); }, loadFailure, true},
        {"cut in the middle",
         [&](TempDir const& d) { writeText(d.file("data"), valid.substr(0, valid.size() / 2)); }, loadFailure,
         true},
        {"cut after the header", [&](TempDir const& d) { writeText(d.file("data"), valid.substr(0, 40)); },
         loadFailure, true},
        {"name longer than the file",
         [&](TempDir const& d) {
             // The 3 is the length stored before the name "box". The new number claims far more
             // characters than the file has, which must end in a message and not in an attempt to
             // make room for them.
             writeText(d.file("data"), replaceFirst(valid, " 3 box", " 999999999999 box"));
         },
         loadFailure, true},
        {"negative class number",
         [&](TempDir const& d) {
             writeText(d.file("data"), replaceFirst(readText(fixture("one-object-instance-starter.tva")),
                                                    "0 0 0 1 2 1 0", "0 0 0 1 -5 1 0"));
         },
         loadFailure + "Invalid class number!", false},
        {"check fault",
         [](TempDir const& d) {
             Tavik::Scene scene;
             // Saving does not check the scene, so the fault reaches the player and is reported by
             // its own check.
             scene.getFramesPerSecond()->set("0");
             Tavik::saveSceneFile(d.file("data"), scene);
         },
         "<framesPerSecond>::Negative or null value forbidden!", false},
        {"actions nested too deeply",
         [](TempDir const& d) { writeText(d.file("data"), savedDeepRedScene(Tavik::maxActionNesting + 1)); },
         loadFailure + Tavik::actionsNestedTooDeeply(), false},
        {"items nested too deeply",
         [](TempDir const& d) { writeText(d.file("data"), savedRedSceneWithAnimationSequence(160)); },
         loadFailure + Tavik::itemsNestedTooDeeply(), false},
        {"a chain of items far past the limit",
         [](TempDir const& d) { writeText(d.file("data"), savedRedSceneWithAnimationSequence(400)); },
         loadFailure + Tavik::itemsNestedTooDeeply(), false},
        {"frame rate too high for a timer",
         [](TempDir const& d) {
             Tavik::Scene scene;
             // 1000 ms / 2000 frames is half a millisecond, below the shortest period of 1 ms.
             scene.getFramesPerSecond()->set("2000");
             Tavik::saveSceneFile(d.file("data"), scene);
         },
         "The frames per second give a step period out of range (1 to 2147483647 ms)!", false},
    };
    // Comes before the loop so that the deeply nested files are read with the stack the player
    // would have.
    limitStackToTheDefault();
    for (FailureCase const& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.prepare(dir);
        MessageRecorder recorder;
        // Receives the scene when a start succeeds. After a failure it must stay null, as must the
        // returned window.
        std::unique_ptr<Tavik::Scene> kept;
        EXPECT_EQ(Tavik::startPlayer(dir.file("data"), kept), nullptr);
        EXPECT_EQ(kept, nullptr);
        ASSERT_EQ(recorder.messages.size(), 1u);
        if (c.prefixOnly) {
            EXPECT_EQ(recorder.messages[0].substr(0, c.message.size()), c.message);
            // The text has to be longer than the prefix, which shows that the detail is not empty.
            EXPECT_GT(recorder.messages[0].size(), c.message.size()) << "no detail";
        } else {
            EXPECT_EQ(recorder.messages[0], c.message);
        }
        EXPECT_EQ(topLevelWindowCount(), 0);
    }
}

TEST(PlayerStart, EveryCutOfAValidFileIsALoadFailure)
{
    std::string const valid = savedRedScene();
    TempDir dir;
    // The step grows with the file, so there are at most 97 cuts however long the text is. The
    // first leaves an empty file; the cut that loses only the last byte is not tried.
    for (std::size_t cut = 0; cut + 1 < valid.size(); cut += 1 + valid.size() / 97) {
        writeText(dir.file("data"), valid.substr(0, cut));
        MessageRecorder recorder;
        std::unique_ptr<Tavik::Scene> kept;
        EXPECT_EQ(Tavik::startPlayer(dir.file("data"), kept), nullptr) << cut;
        ASSERT_EQ(recorder.messages.size(), 1u) << cut;
        // rfind with position 0 only looks at the beginning, so this asks whether the message
        // starts with the text.
        EXPECT_EQ(recorder.messages[0].rfind("Failed to load the data file!\nDetail: ", 0), 0u)
            << cut << ": " << recorder.messages[0];
    }
    EXPECT_EQ(topLevelWindowCount(), 0);
}

TEST(PlayerStart, SceneThatFailsWhileCompilingIsReported)
{
    TempDir dir;
    {
        Tavik::Scene scene;
        fillRedScene(scene);
        // A well-formed expression, so the check finds no fault in it. It fails when the starting
        // position is worked out during compilation.
        scene.getObjectInstanceStartersItem(0u)->getShapeX()->set("1/0");
        EXPECT_NO_THROW(scene.check()); // the check accepts it
        Tavik::saveSceneFile(dir.file("data"), scene);
    }
    MessageRecorder recorder;
    std::unique_ptr<Tavik::Scene> kept;
    EXPECT_EQ(Tavik::startPlayer(dir.file("data"), kept), nullptr);
    ASSERT_EQ(recorder.messages.size(), 1u);
    // The wording is left open; what counts is that there is one message and that it says
    // something.
    EXPECT_FALSE(recorder.messages[0].empty());
    EXPECT_EQ(topLevelWindowCount(), 0);
}

// The window the player opened, closed at the end.
class PlayerWindow
{
public:
    // startPlayer fills the scene while the frame is being initialised, so scene must be declared
    // before frame: members are constructed in the order of declaration.
    explicit PlayerWindow(std::string const& dataPath) : frame(Tavik::startPlayer(dataPath, scene)) {}
    ~PlayerWindow()
    {
        // Already null if the start failed or the window closed itself. The argument forces the
        // close, so no handler can refuse it.
        if (frame)
            frame->Close(true);
        // Closing only schedules the window's destruction. Waiting for it keeps the scene alive
        // until the window is gone.
        runUntil([this]() { return !frame; });
        Environment::runPending();
    }
    std::unique_ptr<Tavik::Scene> scene;
    // Becomes null by itself when the window is destroyed, which is how the tests notice its end.
    wxWeakRef<Tavik::SceneShow> frame;
};

Rgba centrePixel(Tavik::SceneGLCanvas& canvas)
{
    // The GL calls below act on the current context, so the canvas's own must be made current
    // before drawing and reading.
    canvas.SetCurrent(*canvas.getContext());
    canvas.Render();
    // Waits until the drawing is done, so that the pixel read belongs to this frame.
    glFinish();
    wxSize const size = canvas.GetClientSize();
    unsigned char pixel[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(size.GetWidth() / 2, size.GetHeight() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Alpha is given as a fixed 255; only the three colours come from the canvas.
    return {pixel[0], pixel[1], pixel[2], 255};
}

TEST(PlayerStart, RedPictureAtTheCentreShowsRed)
{
    TempDir dir;
    writeText(dir.file("data"), savedRedScene());
    MessageRecorder recorder;
    PlayerWindow window(dir.file("data"));
    // Must stop the test when there is no window, since the lines below use it.
    ASSERT_TRUE(window.frame);
    ASSERT_NE(window.scene, nullptr);
    EXPECT_TRUE(window.frame->IsShown());
    EXPECT_EQ(window.frame->GetTitle(), "");
    EXPECT_EQ(window.frame->GetSize(), wxSize(600, 500));
    Tavik::SceneGLCanvas& canvas = *window.frame->getCanvas();
    // The canvas is set up from within the event loop, not by startPlayer, so its pixels can be
    // read only after waiting for it.
    ASSERT_TRUE(runUntil([&]() { return canvas.isInitialized(); }));
    Rgba const centre = centrePixel(canvas);
    EXPECT_EQ(int(centre[0]), 255);
    EXPECT_EQ(int(centre[1]), 0);
    EXPECT_EQ(int(centre[2]), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(PlayerStart, EmptySceneShowsTheBackground)
{
    TempDir dir;
    {
        Tavik::Scene scene;
        Tavik::saveSceneFile(dir.file("data"), scene);
    }
    MessageRecorder recorder;
    PlayerWindow window(dir.file("data"));
    ASSERT_TRUE(window.frame);
    Tavik::SceneGLCanvas& canvas = *window.frame->getCanvas();
    ASSERT_TRUE(runUntil([&]() { return canvas.isInitialized(); }));
    Rgba const centre = centrePixel(canvas);
    // Colours cannot be negative, so a sum of 0 means that all three are 0: the background is
    // black.
    EXPECT_EQ(int(centre[0]) + int(centre[1]) + int(centre[2]), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

// Conditional actions nested to the limit: the player reads, checks and
// compiles them, and its steps go through every level.
TEST(PlayerStart, ActionsNestedToTheLimitStepAndShow)
{
    std::string const text = savedDeepRedScene(Tavik::maxActionNesting);
    Tavik::Scene loaded;
    // Loads the same text without a window first, so that the number of steps is known exactly.
    std::unique_ptr<Tavik::SceneRunner> runner(Tavik::loadSceneRunner(text, loaded));
    for (int step = 0; step < 2; ++step) {
        Tavik::SceneInput input;
        runner->work(&input);
    }
    ASSERT_EQ(runner->objectInstances.getSize(), 1u);
    // Each step passes through all the levels once and adds 1 to the variable, so two steps give
    // 2.
    EXPECT_EQ(runner->objectInstances[0].localVars[0], 2.0);

    TempDir dir;
    writeText(dir.file("data"), text);
    MessageRecorder recorder;
    PlayerWindow window(dir.file("data"));
    ASSERT_TRUE(window.frame);
    Tavik::SceneGLCanvas& canvas = *window.frame->getCanvas();
    ASSERT_TRUE(runUntil([&]() { return canvas.isInitialized(); }));
    // The steps come from the running window, at a time the test does not know. Each try draws the
    // scene anew and looks for black at the centre, where red was before the first step.
    EXPECT_TRUE(runUntil([&]() {
        Rgba const centre = centrePixel(canvas);
        return int(centre[0]) + int(centre[1]) + int(centre[2]) == 0;
    })) << "the picture never moved";
    EXPECT_TRUE(recorder.messages.empty());
}

// A sequence of animations as long as the limit allows plays on the main
// thread's default stack.
TEST(PlayerStart, AnimationSequenceAtTheItemLimitShows)
{
    limitStackToTheDefault();
    TempDir dir;
    // With about 63 levels a link, 150 links make some 9450 levels of items, while the 160 links
    // of the failure case are refused.
    writeText(dir.file("data"), savedRedSceneWithAnimationSequence(150));
    MessageRecorder recorder;
    PlayerWindow window(dir.file("data"));
    ASSERT_TRUE(window.frame);
    Tavik::SceneGLCanvas& canvas = *window.frame->getCanvas();
    ASSERT_TRUE(runUntil([&]() { return canvas.isInitialized(); }));
    // The red picture must still be at the centre, so the window has drawn the scene and not just
    // opened.
    EXPECT_EQ(int(centrePixel(canvas)[0]), 255);
    EXPECT_TRUE(recorder.messages.empty());
}

// A megabyte of blanks in an expression is parsed at check and at compile:
// the window opens as for any scene.
TEST(PlayerStart, SceneWithAMegabyteOfBlanksInAnExpressionStarts)
{
    TempDir dir;
    {
        Tavik::Scene scene;
        fillRedScene(scene);
        // 2^19 = 524288 blanks, used once before and once after the number, 1048576 in all.
        std::string const blanks(1 << 19, ' ');
        scene.getObjectInstanceStartersItem(0u)->getShapeX()->set(blanks + "50" + blanks);
        Tavik::saveSceneFile(dir.file("data"), scene);
    }
    MessageRecorder recorder;
    PlayerWindow window(dir.file("data"));
    ASSERT_TRUE(window.frame);
    EXPECT_TRUE(recorder.messages.empty());
}

// A scene that starts and fails at its first step shows one message, closes
// its window and ends the player with a failure status.
TEST(PlayerStart, FailureWhileRunningEndsWithAFailureStatus)
{
    TempDir dir;
    {
        Tavik::Scene scene;
        fillRedScene(scene);
        Tavik::Object* box = scene.getObjectsItem(0u);
        Tavik::LocalVar* v = box->getLocalVarsNewItem();
        v->getName()->set("v");
        Tavik::VarChangeAction* change = box->getAfterEachStepActionsNewVarChangeActionItem();
        change->setVarReference(v);
        // v-v is 0 whatever v holds, and 0 has no logarithm. The action belongs to the end of a
        // step, so the scene loads, compiles and opens its window before it fails.
        change->getValue()->set("ln(v-v)");
        Tavik::saveSceneFile(dir.file("data"), scene);
    }
    // Made before the start, so that the failure shown while the window runs changes its status.
    Tavik::PlayerExit const ending;
    MessageRecorder recorder;
    PlayerWindow window(dir.file("data"));
    ASSERT_TRUE(window.frame);
    // Looked at before the event loop is run, while no step has failed yet.
    EXPECT_EQ(ending.status(0), 0) << "failed before it ran";
    // Nobody closes the window here; the player does it after the failed step, and the weak
    // reference turns null.
    EXPECT_TRUE(runUntil([&]() { return !window.frame; }));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find("'ln' function parameter"), std::string::npos)
        << recorder.messages[0];
    EXPECT_EQ(ending.status(0), 1);
}

TEST(PlayerStart, ExitStatusIsTheLoopsUnlessAFailureWasShown)
{
    TempDir dir;
    writeText(dir.file("data"), savedRedScene());
    Tavik::PlayerExit const ending;
    {
        MessageRecorder recorder;
        PlayerWindow window(dir.file("data"));
        ASSERT_TRUE(window.frame);
    } // closed by the user
    EXPECT_EQ(ending.status(0), 0);
    // A status from the event loop is passed on unchanged as long as no failure was shown.
    EXPECT_EQ(ending.status(3), 3);
    {
        MessageRecorder recorder;
        std::unique_ptr<Tavik::Scene> kept;
        EXPECT_EQ(Tavik::startPlayer(dir.file("missing"), kept), nullptr);
    }
    // The failed start turns the loop's 0 into 1, although the earlier window ended well.
    EXPECT_EQ(ending.status(0), 1);
}

TEST(PlayerStart, ReadsDataFromTheCurrentDirectoryOnly)
{
    TempDir withData;
    TempDir elsewhere;
    writeText(withData.file("data"), savedRedScene());
    std::filesystem::path const before = std::filesystem::current_path();
    // The valid file lies in the other folder, so the relative name "data" must find nothing here.
    std::filesystem::current_path(elsewhere.path);
    MessageRecorder recorder;
    std::unique_ptr<Tavik::Scene> kept;
    EXPECT_EQ(Tavik::startPlayer("data", kept), nullptr);
    // Restored before the assertions: a failing ASSERT leaves the test at once, and the folder is
    // removed at its end, which would leave later tests without a current directory.
    std::filesystem::current_path(before);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "Failed to read 'data' file!");
}

} // namespace
