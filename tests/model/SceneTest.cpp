/*
 * Builds scenes in memory and compares what comes out of them: the text of the first fault that
 * check() finds, the events a listener receives, the saved text and the compiled runner. Where a
 * rich scene is needed, fillRichScene supplies one that passes its check. Copies are judged by
 * their saved text, with pointer comparisons added to show that their references stay inside the
 * copy. Compiling comes last, after the edits, and the caller owns the runner it gets.
 */
#include "SceneSamples.h"

#include "model/scene/SceneFile.h"
#include "runtime/InteractionInstance.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneRunner.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tavik;
using TavikTest::Recorder;

namespace {

// An empty result means the check passed. Only My::Exception is turned into text, so an exception
// of another type leaves the function and fails the test that called it.
std::string checkMessage(Scene const& scene)
{
    try {
        scene.check();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Scene, NewSceneDefaults)
{
    Scene scene;
    EXPECT_EQ(scene.getFramesPerSecond()->get(), "24");
    EXPECT_EQ(scene.getWidth()->get(), "1000");
    EXPECT_EQ(scene.getHeight()->get(), "1000");
    EXPECT_EQ(scene.getX()->get(), "0");
    EXPECT_EQ(scene.represent(), "...");
    // The system knows its scene by address, so a scene that was copied must not leave its system
    // pointing at the source.
    EXPECT_EQ(scene.getSystem()->getSceneFixedReference(), &scene);
    EXPECT_EQ(checkMessage(scene), "");
}

TEST(Scene, ChecksReportTheFirstFaultWithItsPath)
{
    // An empty message marks an edit the check must accept, such as a shift of -500, although a
    // width of -1 is refused.
    struct Case
    {
        char const* what;
        void (*edit)(Scene&);
        char const* message;
    };
    Case const cases[] = {
        {"empty frames per second", [](Scene& s) { s.getFramesPerSecond()->set(" "); },
         "<framesPerSecond>::Empty value forbidden!"},
        {"null frames per second", [](Scene& s) { s.getFramesPerSecond()->set("0"); },
         "<framesPerSecond>::Negative or null value forbidden!"},
        {"negative width", [](Scene& s) { s.getWidth()->set("-1"); },
         "<width>::Negative or null value forbidden!"},
        {"negative shift passes", [](Scene& s) { s.getX()->set("-500"); }, ""},
        {"built-in pi passes", [](Scene& s) { s.getFramesPerSecond()->set("2*pi"); }, ""},
        {"two balls",
         [](Scene& s) {
             s.getObjectsNewItem()->getName()->set("ball");
             s.getObjectsNewItem()->getName()->set("ball");
         },
         "Identification conflict in <objects>: 'ball' and 'ball'!"},
        {"two unnamed",
         [](Scene& s) {
             s.getObjectsNewItem();
             s.getObjectsNewItem();
         },
         "Identification conflict in <objects>: '<unnamed>' and '<unnamed>'!"},
        {"case differs",
         [](Scene& s) {
             s.getObjectsNewItem()->getName()->set("Ball");
             s.getObjectsNewItem()->getName()->set("ball");
         },
         ""},
        {"starter without object",
         [](Scene& s) { s.getObjectInstanceStartersNewItem()->getName()->set("b"); },
         "<objectInstanceStarters>['b']::<objectReference>::Undefined value is not allowed!"},
        {"interaction starter without interaction",
         [](Scene& s) { s.getInteractionInstanceStartersNewItem()->getName()->set("i"); },
         "<interactionInstanceStarters>['i']::<interactionReference>::Undefined value is not allowed!"},
        {"lists before values",
         [](Scene& s) {
             // Both faults are present at once. The expected message names the starter, which
             // fixes the order: list items are checked before the scene's own values.
             s.getFramesPerSecond()->set("0");
             s.getObjectInstanceStartersNewItem()->getName()->set("b");
         },
         "<objectInstanceStarters>['b']::<objectReference>::Undefined value is not allowed!"},
        {"third system registration",
         [](Scene& s) {
             TavikTest::fillRichScene(s);
             System* system = s.getSystem();
             // The path ends in [2], counted from zero. The rich scene already holds one
             // registration, this adds a complete one at index 1, and the next line adds the
             // faulty one at index 2.
             system->getObjectInSystemRegistrationsNewItem()->setObjectInstanceStarterReference(
                 s.getObjectInstanceStartersItem(1u));
             system->getObjectInSystemRegistrationsNewItem();
         },
         "<system>::<objectInSystemRegistrations>[2]::<objectInstanceStarterReference>::Undefined value is "
         "not "
         "allowed!"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps one edit's fault from hiding the next one's.
        Scene scene;
        c.edit(scene);
        EXPECT_EQ(checkMessage(scene), c.message);
    }
    Scene rich;
    TavikTest::fillRichScene(rich);
    EXPECT_EQ(checkMessage(rich), "");
}

TEST(Scene, ListFamilyAnnouncesAndLooksUpByName)
{
    Scene scene;
    Recorder recorder(&scene);
    Object* a = scene.getObjectsNewItem();
    a->getName()->set("a");
    scene.getObjectsNewItem()->getName()->set("b");
    // The list goes from a, b to b, a, so the object made first is now found at index 1.
    scene.moveObjectsItem(0, 1);
    EXPECT_EQ(scene.getObjectsItem(1u), a);
    // Cutting hands the object back alive. Inserting it at 0 gives a, b again, and removing index
    // 1 then drops b.
    Object* cut = scene.cutObjectsItem(1);
    scene.insertObjectsItem(0, cut);
    scene.removeObjectsItem(1);
    EXPECT_EQ(scene.getObjectsItem("a"), a);
    // Eight edits give sixteen events: each list event is followed by a plain "changed". Renaming
    // an item counts as a change of the list, and a cut is announced just like a removal, an
    // insertion just like a new item.
    std::vector<std::string> const expected = {
        "objects_newItem(0,-1)",  "changed(-1,-1)", "objects_changedItem(0,-1)", "changed(-1,-1)",
        "objects_newItem(1,-1)",  "changed(-1,-1)", "objects_changedItem(1,-1)", "changed(-1,-1)",
        "objects_movedItem(0,1)", "changed(-1,-1)", "objects_removedItem(1,-1)", "changed(-1,-1)",
        "objects_newItem(0,-1)",  "changed(-1,-1)", "objects_removedItem(1,-1)", "changed(-1,-1)"};
    EXPECT_EQ(recorder.events, expected);
    try {
        scene.getObjectsItem("ghost");
        FAIL();
    } catch (My::Exception const& e) {
        EXPECT_EQ(e.what(), "'ghost' not found in 'objects'!");
    }
}

TEST(Scene, DuplicatesTakeFreeNamesAndShiftedPositions)
{
    Scene scene;
    scene.getObjectsNewItem()->getName()->set("ball");
    scene.getObjectsNewItem()->getName()->set("ball_2");
    // "ball_2" is taken, so the copy of "ball" gets the next free number. It is placed right after
    // its source, which leaves ball, ball_3, ball_2.
    EXPECT_EQ(scene.duplicateObjectsItem(0)->getName()->get(), "ball_3");
    EXPECT_EQ(scene.getObjectsItem(1u)->getName()->get(), "ball_3");
    // Index 2 is now "ball_2". Its number is not counted up; a suffix is added to the whole name.
    EXPECT_EQ(scene.duplicateObjectsItem(2)->getName()->get(), "ball_2_2");

    ObjectInstanceStarter* b = scene.getObjectInstanceStartersNewItem();
    b->getName()->set("b");
    b->setObjectReference(scene.getObjectsItem(0u));
    // Linked only after the starter is set up, so the first recorded event belongs to the
    // duplication.
    Recorder recorder(&scene);
    ObjectInstanceStarter* copy = scene.duplicateObjectInstanceStartersItem(0);
    EXPECT_EQ(copy->getName()->get(), "b_2");
    // The shift is added to the expression as text, not worked out: 0+(1000)/50 puts the copy 20
    // units away, and a copy of that copy 40. The 1000 equals the scene's default width and
    // height.
    EXPECT_EQ(copy->getShapeX()->get(), "0+(1000)/50");
    EXPECT_EQ(copy->getShapeY()->get(), "0+(1000)/50");
    EXPECT_EQ(copy->getObjectReference(), scene.getObjectsItem(0u));
    EXPECT_EQ(recorder.events.front(), "objectInstanceStarters_newItem(1,-1)");
    EXPECT_EQ(scene.duplicateObjectInstanceStartersItem(1)->getShapeX()->get(), "0+(1000)/50+(1000)/50");
}

TEST(Scene, CopyIsDeepAndOutlivesItsSource)
{
    auto source = std::make_unique<Scene>();
    TavikTest::fillRichScene(*source);
    std::string const text = writeSceneText(*source);

    Scene target;
    // The target starts with contents and a listener of its own: the assignment must replace the
    // first and keep the second.
    target.getObjectsNewItem()->getName()->set("old");
    Recorder recorder(&target);
    target = *source;
    EXPECT_EQ(writeSceneText(target), text);
    EXPECT_TRUE(recorder.isLinkedTo(&target));
    ObjectInstanceStarter* ball1 = target.getObjectInstanceStartersItem(0u);
    EXPECT_EQ(ball1->getSceneFixedReference(), &target);
    // References between items have to be redirected to the copied items; one still aimed at the
    // source would dangle once the source is destroyed below.
    EXPECT_EQ(ball1->getObjectReference(), target.getObjectsItem(0u));

    Scene constructed(*source);
    // From here on, anything the two copies still shared with the source would be read after its
    // end.
    source.reset();
    EXPECT_EQ(writeSceneText(constructed), text);
    EXPECT_EQ(writeSceneText(target), text);
    EXPECT_EQ(checkMessage(constructed), "");
    std::unique_ptr<SceneRunner> runner(constructed.compile());
    EXPECT_EQ(runner->objectInstances.getSize(), 2u);

    std::size_t const events = recorder.events.size();
    // Assigning a scene to itself is recognised and announces nothing.
    target = target;
    EXPECT_EQ(recorder.events.size(), events);
}

TEST(Scene, CompilesIntoAReadyRunner)
{
    Scene empty;
    std::unique_ptr<SceneRunner> none(empty.compile());
    EXPECT_EQ(none->objects.getSize(), 0u);
    EXPECT_EQ(none->objectInstances.getSize(), 0u);
    SceneOutput first = none->getCurrentOutput();
    EXPECT_EQ(first.width, 1000.0);
    EXPECT_TRUE(first.createdInstances.isEmpty());

    Scene scene;
    TavikTest::fillRichScene(scene);
    // A third starter for the first object, to show two instances sharing one object. It is named
    // on the next line.
    scene.getObjectInstanceStartersNewItem()->setObjectReference(scene.getObjectsItem(0u));
    scene.getObjectInstanceStartersItem(2u)->getName()->set("ball2");
    ASSERT_EQ(checkMessage(scene), "");
    std::unique_ptr<SceneRunner> runner(scene.compile());
    ASSERT_EQ(runner->objects.getSize(), 2u);
    ASSERT_EQ(runner->objectInstances.getSize(), 3u);
    EXPECT_EQ(runner->objectInstances[0].name, "ball1");
    EXPECT_EQ(runner->objectInstances[0].genericParams[0], 3.0); // configured, not the default
    EXPECT_EQ(runner->objectInstances[0].shapeX, -100.0);
    // The instance points into the runner's own list of objects, so three instances need only two
    // compiled objects.
    EXPECT_EQ(runner->objectInstances[2].objectRunner, &runner->objects[0]);
    ASSERT_EQ(runner->interactionInstances.getSize(), 1u);
    EXPECT_EQ(runner->interactionInstances[0].genericParams[0], 2.0);
    EXPECT_EQ(runner->interactionInstances[0].objectInInteractionConnections.getSize(), 2u);
    EXPECT_EQ(runner->systemInstance.objectInSystemConnections.getSize(), 1u);
    // Instances made at compile time are reported as created until the first step; after one call
    // of work() the list is empty.
    EXPECT_EQ(runner->getCurrentOutput().createdInstances.getSize(), 3u);
    SceneInput input;
    runner->work(&input);
    EXPECT_TRUE(runner->getCurrentOutput().createdInstances.isEmpty());

    // The first runner is still alive, so different addresses prove that a second compile shares
    // no objects with it.
    std::unique_ptr<SceneRunner> again(scene.compile());
    EXPECT_NE(&again->objects[0], &runner->objects[0]);
}
