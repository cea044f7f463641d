// The example scenes as committed under examples/: each loads, checks,
// compiles and runs headless with the engine, and the files hold exactly what
// the scene builders write today.

#include "examples/ExampleScenes.h"

#include "model/scene/SceneFile.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneInput.h"
#include "runtime/SceneOutput.h"
#include "runtime/SceneRunner.h"
#include "runtime/SoundRunner.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Tavik;

namespace {

// Ends in a slash, so callers append an example's name directly: "bounce" gives
// ".../examples/bounce".
std::string const examplesDir = std::string(TAVIK_SOURCE_DIR) + "/examples/";

// Reads in binary mode, because the callers compare the bytes and a newline translation would make
// equal files differ. A file that can't be opened records a failure and yields an empty text; the
// calling test goes on.
std::string readFile(std::string const& path)
{
    std::ifstream file(path, std::ios::in | std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Turns the exception of a failed check into its text and a passed check into "", so that a test
// comparing with "" prints the reason when it fails. An exception of another type passes through
// to the test.
std::string checkText(Scene const& scene)
{
    try {
        scene.check();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

// A committed example loaded as the player loads it, and compiled.
struct Played
{
    // The steps build on each other: the file fills the scene, the scene is compiled, and the
    // runner then lists its sounds. A failed check is recorded but doesn't stop the compile after
    // it.
    explicit Played(std::string const& name)
    {
        loadSceneFile(examplesDir + name + "/data", scene);
        EXPECT_EQ("", checkText(scene));
        runner.reset(scene.compile());
        // A sound play in the output names its sound by number, and step() uses that number as an
        // index into soundNames. The names must therefore be stored in the order of this list.
        My::List<SoundRunner*> sounds = runner->getAllSoundRunners();
        for (unsigned int i = 0; i < sounds.getSize(); ++i)
            soundNames.push_back(sounds[i]->name.get()->value);
    }

    // Searches by name and returns the first match as a reference into the runner's own list, so a
    // test can keep it and read new values after further steps. An unknown name throws instead of
    // giving a null to test for.
    ObjectInstance& instance(std::string const& name)
    {
        for (unsigned int i = 0; i < runner->objectInstances.getSize(); ++i)
            if (runner->objectInstances[i].name == name)
                return runner->objectInstances[i];
        throw My::Exception("no instance " + name);
    }

    // Steps once; returns the names of the instances that start a sound,
    // with the sound's name.
    std::multimap<std::string, std::string> step(SceneInput input = SceneInput())
    {
        // The output is fetched after the work, so it belongs to the step just made. It stays in
        // the member for the caller, who also looks at the images drawn in that step.
        runner->work(&input);
        output = runner->getCurrentOutput();
        std::multimap<std::string, std::string> started;
        // An output knows an instance by its id alone, so each play is matched against the ids of
        // the runner's instances to find the name. A multimap is needed because one ball can start
        // a beep and a clack in the same step.
        for (unsigned int i = 0; i < output.soundPlays.getSize(); ++i)
            for (unsigned int j = 0; j < runner->objectInstances.getSize(); ++j)
                if (getInstanceId(&runner->objectInstances[j]) == output.soundPlays[i].instance)
                    started.emplace(runner->objectInstances[j].name,
                                    soundNames[static_cast<unsigned int>(output.soundPlays[i].sound)]);
        return started;
    }

    // Declared before the runner, so it is destroyed after the runner compiled from it.
    Scene scene;
    std::unique_ptr<SceneRunner> runner;
    std::vector<std::string> soundNames;
    SceneOutput output;
};

// Local variables of a ball, in declaration order.
enum BallVar
{
    // These are indexes into an instance's localVars. They must follow the order in which the
    // bounce scene declares the ball's variables; one more variable declared ahead of them would
    // shift all four.
    ballX,
    ballY,
    ballVX,
    ballVY
};

} // namespace

// Compares in both directions: what each builder writes must equal its folder's files, and each
// folder holding a data file must belong to a builder. A scene that fails its check ends the whole
// test, so the examples after it aren't compared.
TEST(Examples, FoldersHoldTheScenesTheBuildersWrite)
{
    std::set<std::string> built;
    for (TavikExamples::Example const& example : TavikExamples::examples()) {
        SCOPED_TRACE(example.name);
        built.insert(example.name);
        Scene scene;
        example.build(scene);
        ASSERT_EQ("", checkText(scene));
        std::string const text = writeSceneText(scene);
        std::string const data = readFile(examplesDir + example.name + "/data");
        // a stale file means: run make-examples and commit what it writes
        EXPECT_TRUE(data == text) << "examples/" << example.name << "/data is not what make-examples writes";
        // The folder holds the same bytes a second time, under the example's own name with the
        // ending .tva.
        EXPECT_TRUE(data == readFile(examplesDir + example.name + "/" + example.name + ".tva"));

        // Reading the text into an empty scene and writing it again must give the same bytes,
        // which shows that the reader drops nothing the writer puts out.
        Scene loaded;
        readSceneText(data, loaded);
        EXPECT_EQ("", checkText(loaded));
        EXPECT_TRUE(writeSceneText(loaded) == data);
    }
    // and every example folder comes from a builder
    for (auto const& entry : std::filesystem::directory_iterator(examplesDir)) {
        if (std::filesystem::exists(entry.path() / "data")) {
            EXPECT_EQ(1u, built.count(entry.path().filename().string())) << entry.path();
        }
    }
}

TEST(Examples, BounceBallsMoveBounceAndSoundWhenTheyTouch)
{
    Played bounce("bounce");
    std::vector<std::string> const balls = {"red1", "red2", "green1", "blue1"};
    std::map<std::string, std::vector<double>> start;
    // The sum of vx * vx + vy * vy over the balls, without mass or the factor one half. That is
    // enough here, since the test compares the sum only with itself after the run.
    double energy = 0;
    for (std::string const& name : balls) {
        ObjectInstance& ball = bounce.instance(name);
        start[name] = {ball.displayX, ball.displayY};
        energy +=
            ball.localVars[ballVX] * ball.localVars[ballVX] + ball.localVars[ballVY] * ball.localVars[ballVY];
    }
    std::map<std::string, int> wallBeeps, clacks, turns;
    for (int i = 0; i < 400; ++i) {
        // The step changes the velocities in place, so they are copied first; without the copy no
        // turn could be seen.
        std::map<std::string, std::vector<double>> before;
        for (std::string const& name : balls)
            before[name] = {bounce.instance(name).localVars[ballVX], bounce.instance(name).localVars[ballVY]};
        std::multimap<std::string, std::string> started = bounce.step();
        // four walls and four balls drawn in every frame
        ASSERT_EQ(8u, bounce.output.imageDisplays.getSize());
        for (std::string const& name : balls) {
            ObjectInstance& ball = bounce.instance(name);
            // the walls' inner faces are at 284 and 234
            ASSERT_LT(std::abs(ball.displayX), 284.0) << name << " step " << i;
            ASSERT_LT(std::abs(ball.displayY), 234.0) << name << " step " << i;
            // A ball has turned when either velocity component changed its sign, as when vx goes
            // from 3 to -3. If both change in one step, that still counts as one turn.
            bool const turned = std::signbit(ball.localVars[ballVX]) != std::signbit(before[name][0]) ||
                                std::signbit(ball.localVars[ballVY]) != std::signbit(before[name][1]);
            turns[name] += turned;
            auto const sounds = started.equal_range(name);
            for (auto it = sounds.first; it != sounds.second; ++it) {
                if (it->second == "wallBeep") {
                    ++wallBeeps[name];
                    // the beep comes with the turn that the wall caused
                    EXPECT_TRUE(turned) << name << " step " << i;
                } else {
                    EXPECT_EQ("clack", it->second);
                    ++clacks[name];
                }
            }
        }
    }
    double energyAfter = 0;
    for (std::string const& name : balls) {
        ObjectInstance& ball = bounce.instance(name);
        // Compares the places at the start and after 400 steps, so it asks for a net move of more
        // than 1, not for a path of that length.
        EXPECT_GT(std::hypot(ball.displayX - start[name][0], ball.displayY - start[name][1]), 1.0) << name;
        EXPECT_GT(turns[name], 0) << name;
        EXPECT_GT(wallBeeps[name], 0) << name;
        energyAfter +=
            ball.localVars[ballVX] * ball.localVars[ballVX] + ball.localVars[ballVY] * ball.localVars[ballVY];
    }
    // two balls met and both heard it
    int allClacks = 0;
    for (auto const& c : clacks)
        allClacks += c.second;
    EXPECT_GE(allClacks, 2);
    // bounces off walls keep the speed, equal balls exchange momentum
    EXPECT_NEAR(energy, energyAfter, energy * 0.05);
}

TEST(Examples, OrbitTurnsFadesAndFollowsKeysAndMouse)
{
    Played orbit("orbit");
    // Indexes into a planet's localVars, which must match the order in which the orbit scene
    // declares them.
    enum
    {
        planetA,
        planetTilt
    };
    // Each starts at the opposite end of the opacity range, so the values met during the run pull
    // lowest down and highest up.
    double lowest = 1, highest = 0;
    double const sunTurn = orbit.instance("sun1").displayRotation;
    for (int i = 0; i < 150; ++i) {
        orbit.step();
        ASSERT_EQ(5u, orbit.output.imageDisplays.getSize());
        double const opacity = orbit.instance("comet1").displayOpacity;
        lowest = std::min(lowest, opacity);
        highest = std::max(highest, opacity);
    }
    // the comet fades in and out, the sun turns
    EXPECT_LT(lowest, 0.05);
    EXPECT_GT(highest, 0.95);
    // 150 steps of 0.02 add 3.0 to the rotation read before the first step.
    EXPECT_NEAR(sunTurn + 150 * 0.02, orbit.instance("sun1").displayRotation, 1e-9);

    // the right arrow held doubles the planets' speed; up tilts the orbits
    ObjectInstance& inner = orbit.instance("inner");
    double const a0 = inner.localVars[planetA];
    double const tilt0 = inner.localVars[planetTilt];
    // Ten steps without input give the measure for the comparison below: 10 * 0.045 = 0.45.
    for (int i = 0; i < 10; ++i)
        orbit.step();
    double const calm = inner.localVars[planetA] - a0;
    EXPECT_NEAR(10 * 0.045, calm, 1e-9);
    SceneInput keys;
    keys.keyboardEvents.add(KeyboardEvent(KeyboardEvent::KEY_RIGHT, 1));
    keys.keyboardEvents.add(KeyboardEvent(KeyboardEvent::KEY_UP, 1));
    // The key events go into this one step, and the ten steps after it get empty input. The speed
    // must stay doubled all the same, so a key counts as held until an event releases it.
    orbit.step(keys);
    // Read after the step with the key events, so that the measured stretch is ten steps at double
    // speed: 2 * 0.45 = 0.9.
    double const a1 = inner.localVars[planetA];
    for (int i = 0; i < 10; ++i)
        orbit.step();
    EXPECT_NEAR(2 * calm, inner.localVars[planetA] - a1, 1e-9);
    EXPECT_GT(inner.localVars[planetTilt], tilt0);

    // a click under the pointer: the ring follows, grows while held and chimes
    SceneInput click;
    click.mouseEvents.add(MouseEvent(120, -80, MouseEvent::leftDown));
    orbit.step(click);
    int chimes = 0;
    // The sounds of the click's own step are not counted. The chime must come in one of the three
    // steps after it, and just once although the button stays down.
    for (int i = 0; i < 3; ++i)
        chimes += static_cast<int>(orbit.step().count("mouse"));
    EXPECT_EQ(1, chimes);
    ObjectInstance& mouse = orbit.instance("mouse");
    EXPECT_EQ(120.0, mouse.displayX);
    EXPECT_EQ(-80.0, mouse.displayY);
    EXPECT_EQ(1.5, mouse.displayXScale);
    SceneInput release;
    release.mouseEvents.add(MouseEvent(120, -80, MouseEvent::leftUp));
    // The release gets a further step before the scale is read, which must then be back at 1.0.
    orbit.step(release);
    orbit.step();
    EXPECT_EQ(1.0, mouse.displayXScale);
}
