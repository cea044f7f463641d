/*
 * Runs whole scenes through start() and work() and compares instance values, connections and
 * output with results worked out by hand. The helpers at the top build the scenes that several
 * tests share; each test then adds its interactions and registrations, starts the scene and steps
 * it. Calling start() creates the instances, computes their properties and already runs one phase
 * of influences, so many tests need no step at all. Values are compared exactly, which works
 * because they are whole numbers, simple fractions or sums repeated in the same way.
 */
#include "RuntimeFixtures.h"

#include <gtest/gtest.h>

#include "runtime/ConditionalActionRunner.h"
#include "runtime/VarChangeInteractionActionRunner.h"

#include <memory>

using namespace TavikTest;
using namespace Tavik;

namespace {

// Each call of work() is one reaction. It gets a new, empty input, so no event is repeated from
// step to step.
void steps(SceneRunner& scene, int count)
{
    for (int i = 0; i < count; ++i) {
        SceneInput input;
        scene.work(&input);
    }
}

// Copies the list into a vector, which can be compared as a whole with the expected ids.
std::vector<InstanceId> ids(My::List<InstanceId> const& list)
{
    std::vector<InstanceId> out;
    for (unsigned int i = 0; i < list.getSize(); ++i)
        out.push_back(list[i]);
    return out;
}

// Object "mover": local v starting at shapeX plus its parameter g, two
// after-step changes "v + 1", property p = v * 2 + g, displayed at (v, shapeY + 1).
ObjectRunner* mover()
{
    ObjectBuilder b("mover");
    b.param("g", "3").local("v", "shapeX + g").property("p", "v * 2 + g").display("v", "shapeY + 1");
    Names const scope = b.scope();
    ObjectRunner* object = b.build();
    // Two equal actions on purpose: the second must start from the result of the first, so that v
    // grows by 2 in a reaction and not by 1.
    addAction(object->afterEachStepActions, varChange(object, 0, "v + 1", scope));
    addAction(object->afterEachStepActions, varChange(object, 0, "v + 1", scope));
    return object;
}

// One object with the influence port "in" and the property "id" = shapeX,
// and an instance "o" of it at each x: an instance's id is its x.
SceneRunner* numberedInstances(std::vector<char const*> const& xs)
{
    // Held by a smart pointer while it is filled, so that a failing expression does not leak the
    // scene.
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.port("in").property("id", "shapeX");
    scene->objects.addOwn(b.build());
    // Starters are made after the object is in the scene, since objectStarter() reads its
    // parameters there. The order of xs is the order of the instances.
    for (char const* x : xs)
        scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "o", x));
    return scene.release();
}

// An instance of interaction 0 registering the starters `members` in turn:
// each maps the influence "res" to its port "in" and gives the interaction's
// property port its "id", or the member's own text of `portValues`.
InteractionInstanceStarterRunner* resPairs(SceneRunner* scene, std::vector<int> const& members,
                                           std::vector<std::string> const& portValues = {})
{
    // Interaction 0 must already be in the scene and declare one property port and no layer port,
    // to match the mappings below. The caller adds the returned starter to the scene.
    InteractionInstanceStarterRunner* is = interactionStarter(scene, 0);
    // The order of members becomes the order of the connections and so decides which pairs are
    // formed first. If portValues is given, it needs one text per member.
    for (std::size_t k = 0; k < members.size(); ++k)
        is->objectInInteractionRegistrations.addOwn(registration(
            is, members[k], {"res"}, {"res"}, {portValues.empty() ? "id" : portValues[k]}, {"id"}, {}));
    return is;
}

// One object whose influence port is "hits" and whose one collision layer
// is a 50 by 50 box, and an instance "o" of it at each x.
SceneRunner* boxInstances(std::vector<std::string> const& xs)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.port("hits").layers(1);
    ObjectRunner* object = b.build();
    // One step that loops to itself, with no image, so the layer mask stays in place in every
    // reaction. It is added after build() because animation() counts the layers of the object.
    object->animations.addOwn(animation(object, 1, 0, -1, 50));
    scene->objects.addOwn(object);
    for (std::string const& x : xs)
        scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "o", x));
    return scene.release();
}

// An instance of interaction 0 registering starters 0 .. count - 1, each
// mapping the influence "hit" to its port and its layer to the port "body".
InteractionInstanceStarterRunner* hitPairs(SceneRunner* scene, unsigned int count)
{
    InteractionInstanceStarterRunner* is = interactionStarter(scene, 0);
    // The layer is given as mask index 2, because the masks of an instance begin with the box and
    // the pixel mask of its image. The interaction has no property ports, hence the empty lists.
    for (unsigned int s = 0; s < count; ++s)
        is->objectInInteractionRegistrations.addOwn(
            registration(is, static_cast<int>(s), {"hit"}, {"hit"}, {}, {}, {2}));
    return is;
}

} // namespace

TEST(SceneRunner, DefaultSceneGivesTheBareRectangle)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    scene->start();
    SceneOutput output = scene->getCurrentOutput();
    EXPECT_EQ(1000.0, output.width);
    EXPECT_EQ(1000.0, output.height);
    EXPECT_EQ(0.0, output.x);
    EXPECT_EQ(0.0, output.y);
    EXPECT_EQ(0u, output.imageDisplays.getSize());
    EXPECT_EQ(0u, output.soundPlays.getSize());
    EXPECT_EQ(0u, output.createdInstances.getSize());
    EXPECT_EQ(0u, output.destroyedInstances.getSize());
    EXPECT_EQ(0u, output.volumeChanges.getSize());
    steps(*scene, 3);
    // Volume changes are reported per instance, so a scene without instances reports none, however
    // often it is stepped.
    EXPECT_EQ(0u, scene->getCurrentOutput().volumeChanges.getSize());
}

TEST(SceneRunner, TwoStartersSteppedTenTimes)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    scene->objects.addOwn(mover());
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "first", "0", "5"));
    ObjectInstanceStarterRunner* second = objectStarter(scene.get(), 0, "second", "10", "-5");
    // the second uses its own value for g
    second->genericParamConfigMapping.clear();
    // The mapping must hold exactly one config per parameter, so the default one is cleared before
    // this one goes in.
    second->genericParamConfigMapping.addOwn(paramConfig(false, "100"));
    scene->objectInstanceStarters.addOwn(second);
    scene->start();

    ASSERT_EQ(2u, scene->objectInstances.getSize());
    ObjectInstance& a = scene->objectInstances[0];
    ObjectInstance& b = scene->objectInstances[1];
    EXPECT_EQ("first", a.name);
    EXPECT_EQ("second", b.name);
    // a property is computed right at birth
    EXPECT_EQ(3.0, a.localVars[0]);
    // For the first instance v = 0 + 3 = 3 and p = 3 * 2 + 3 = 9. For the second, with g = 100, v
    // = 10 + 100 = 110 and p = 110 * 2 + 100 = 320.
    EXPECT_EQ(9.0, a.properties[0]);
    EXPECT_EQ(110.0, b.localVars[0]);
    EXPECT_EQ(320.0, b.properties[0]);
    SceneOutput first = scene->getCurrentOutput();
    // Creations are reported in the order of the starters, and only in the output that follows the
    // birth: after the steps below the list is empty.
    EXPECT_EQ((std::vector<InstanceId>{getInstanceId(&a), getInstanceId(&b)}), ids(first.createdInstances));

    steps(*scene, 10);
    // two "v + 1" changes add 2 per reaction
    EXPECT_EQ(23.0, a.localVars[0]);
    // After ten reactions v = 3 + 20 = 23 and p = 23 * 2 + 3 = 49. The second instance has v = 110
    // + 20 = 130 and p = 130 * 2 + 100 = 360, and is displayed at y = -5 + 1 = -4.
    EXPECT_EQ(49.0, a.properties[0]);
    EXPECT_EQ(23.0, a.displayX);
    EXPECT_EQ(6.0, a.displayY);
    EXPECT_EQ(130.0, b.localVars[0]);
    EXPECT_EQ(360.0, b.properties[0]);
    EXPECT_EQ(-4.0, b.displayY);

    SceneOutput later = scene->getCurrentOutput();
    EXPECT_EQ(0u, later.createdInstances.getSize());
    EXPECT_EQ(0u, later.imageDisplays.getSize());
    ASSERT_EQ(2u, later.volumeChanges.getSize());
    EXPECT_EQ(getInstanceId(&b), later.volumeChanges[1].instance);
    EXPECT_EQ(1.0, later.volumeChanges[1].volume);
}

TEST(SceneRunner, BirthShowsTheFirstStepOfTheFirstAnimation)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.layers(1);
    ObjectRunner* object = b.build();
    object->images.addOwn(image("a", 4, 4));
    object->images.addOwn(image("b", 6, 6));
    // Two steps that both show image 0 at first, with no step to loop to. The next line gives the
    // second step image 1, so that the steps can be told apart.
    AnimationRunner* anim = animation(object, 2, -1, 0);
    anim->animationSteps[1].imageIndex = 1;
    object->animations.addOwn(anim);
    scene->objects.addOwn(object);
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "i"));
    scene->start();

    ObjectInstance& i = scene->objectInstances[0];
    EXPECT_EQ(0, i.currentAnimation);
    EXPECT_EQ(0, i.currentAnimationStep);
    EXPECT_EQ(0, i.currentImage);
    // Two masks for the image plus one per collision layer. They are pointers into the runners,
    // which is why the checks compare addresses and not contents.
    ASSERT_EQ(3u, i.collisionMasks.getSize());
    EXPECT_EQ(&object->images[0].boxMask, i.collisionMasks[0]);
    EXPECT_EQ(&object->images[0].pixelMask, i.collisionMasks[1]);
    EXPECT_EQ(&anim->animationSteps[0].collisionMasks.get()->masks[0], i.collisionMasks[2]);

    // Starting only shows step 0; it takes a reaction to move on to the next step.
    steps(*scene, 1);
    EXPECT_EQ(1, i.currentAnimationStep);
    EXPECT_EQ(1, i.currentImage);
    EXPECT_EQ(&object->images[1].pixelMask, i.collisionMasks[1]);

    // no loop step: the animation ends and nothing is shown
    steps(*scene, 1);
    EXPECT_EQ(-1, i.currentAnimation);
    EXPECT_EQ(-1, i.currentAnimationStep);
    EXPECT_EQ(-1, i.currentImage);
    // The list keeps its length when nothing is shown and only its entries become null, so a mask
    // index stays usable as a position.
    for (unsigned int m = 0; m < 3; ++m)
        EXPECT_EQ(nullptr, i.collisionMasks[m]);
    EXPECT_EQ(0u, scene->getCurrentOutput().imageDisplays.getSize());
}

TEST(SceneRunner, ObjectWithoutAnimationsHasNothingToShow)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.layers(2);
    scene->objects.addOwn(b.build());
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "i"));
    scene->start();
    ObjectInstance& i = scene->objectInstances[0];
    EXPECT_EQ(-1, i.currentAnimation);
    EXPECT_EQ(-1, i.currentImage);
    EXPECT_EQ(-1, i.currentSound);
    // Two entries for an image and one for each of the two layers exist even though there is no
    // animation to fill them.
    ASSERT_EQ(4u, i.collisionMasks.getSize());
    for (unsigned int m = 0; m < 4; ++m)
        EXPECT_EQ(nullptr, i.collisionMasks[m]);
}

TEST(SceneRunner, OneStepLoopingAnimationRunsItsStepEveryReaction)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.local("v", "0");
    Names const scope = b.scope();
    ObjectRunner* object = b.build();
    AnimationRunner* anim = animation(object, 1, 0);
    // The action belongs to the step and not to the object, so it runs only in a reaction in which
    // this step is worked.
    addAction(anim->animationSteps[0].actions, varChange(object, 0, "v + 1", scope));
    object->animations.addOwn(anim);
    scene->objects.addOwn(object);
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "i"));
    scene->start();
    steps(*scene, 4);
    ObjectInstance& i = scene->objectInstances[0];
    // Four reactions add 4. The birth shows the step without running its actions, or v would be 5
    // here.
    EXPECT_EQ(4.0, i.localVars[0]);
    EXPECT_EQ(0, i.currentAnimation);
    EXPECT_EQ(0, i.currentAnimationStep);
}

TEST(SceneRunner, NextAnimationChangeTakesEffectAtTheNextReaction)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.local("v", "0").local("w", "0");
    Names const scope = b.scope();
    ObjectRunner* object = b.build();
    AnimationRunner* first = animation(object, 1, 0);
    addAction(first->animationSteps[0].actions, varChange(object, 0, "v + 1", scope));
    AnimationRunner* second = animation(object, 1, 0);
    addAction(second->animationSteps[0].actions, varChange(object, 1, "w + 1", scope));
    object->animations.addOwn(first);
    object->animations.addOwn(second);
    ConditionalActionRunner* switchOver = new ConditionalActionRunner;
    switchOver->objectRunner = object;
    // The condition first holds in the second reaction. After the switch v stays at 2, so it goes
    // on holding and the change to animation 1 is made again each time, which changes nothing
    // because that animation has just one step.
    switchOver->condition.set(expr("v = 2", scope));
    addAction(switchOver->ifActions, nextAnimation(object, 1));
    addAction(object->afterEachStepActions, switchOver);
    scene->objects.addOwn(object);
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "i"));
    scene->start();
    ObjectInstance& i = scene->objectInstances[0];

    steps(*scene, 2); // v reaches 2 and the change is made
    // The step of the first animation has run twice. The new animation is already current, but its
    // own action has not run yet, so w is still 0.
    EXPECT_EQ(2.0, i.localVars[0]);
    EXPECT_EQ(0.0, i.localVars[1]);
    EXPECT_EQ(1, i.currentAnimation);
    EXPECT_EQ(0, i.currentAnimationStep);
    steps(*scene, 3);
    EXPECT_EQ(2.0, i.localVars[0]);
    // The three further reactions ran the second animation only: w grew by 3 and v stayed as it
    // was.
    EXPECT_EQ(3.0, i.localVars[1]);
}

// An action that knows only the plain interface: it writes a local variable
// straight into the instance.
class SetLocal : public ActionRunner
{
public:
    SetLocal(int index, double value) : index(index), value(value) {}
    using ActionRunner::work;
    void work(ObjectInstance* instance) override
    {
        // Nothing but the instance itself is told of the write, so the actions that follow see it
        // only if they read the local from there.
        instance->localVars[static_cast<unsigned int>(index)] = value;
    }
    int index;
    double value;
};

// Every action of a reaction sees what the actions before it changed, through
// the object's, the animation's and the step's lists and nested branches.
TEST(SceneRunner, ActionsSeeTheChangesMadeBeforeThemInTheSameReaction)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.local("v", "0").local("w", "0").property("p", "v + w").display("v", "w");
    Names const scope = b.scope();
    ObjectRunner* object = b.build();
    // Sets w, the local with index 1, to 10 before anything else runs in the reaction.
    addAction(object->beforeEachStepActions, new SetLocal(1, 10));
    AnimationRunner* anim = animation(object, 1, 0);
    addAction(anim->beforeEachStepActions, varChange(object, 0, "w + 1", scope));
    ConditionalActionRunner* branch = new ConditionalActionRunner;
    branch->objectRunner = object;
    branch->condition.set(expr("v = 11", scope));
    addAction(branch->ifActions, varChange(object, 1, "v * 2", scope));
    addAction(branch->ifActions, varChange(object, 0, "w + v", scope));
    addAction(branch->elseActions, varChange(object, 0, "-1", scope));
    addAction(anim->animationSteps[0].actions, branch);
    object->animations.addOwn(anim);
    addAction(object->afterEachStepActions, varChange(object, 1, "w - 1", scope));
    scene->objects.addOwn(object);
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "i"));
    scene->start();

    steps(*scene, 1);
    ObjectInstance& i = scene->objectInstances[0];
    // The reaction goes w = 10, v = 10 + 1 = 11, which makes the condition true, then w = 11 * 2 =
    // 22, v = 22 + 11 = 33 and finally w = 22 - 1 = 21. An action that still saw the old w of 10
    // in the branch would give v = 21. The property and the display values are computed after all
    // actions, so p = 33 + 21 = 54.
    EXPECT_EQ(33.0, i.localVars[0]);
    EXPECT_EQ(21.0, i.localVars[1]);
    EXPECT_EQ(54.0, i.properties[0]);
    EXPECT_EQ(33.0, i.displayX);
    EXPECT_EQ(21.0, i.displayY);
}

TEST(SceneRunner, DestroyedInstanceLeavesEverythingAndIsFreedOneStepLater)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder keep("keep");
    keep.local("v", "0").port("in");
    Names const scope = keep.scope();
    ObjectRunner* keeper = keep.build();
    addAction(keeper->afterEachStepActions, varChange(keeper, 0, "v + 1", scope));
    scene->objects.addOwn(keeper);
    ObjectBuilder gone("gone");
    gone.local("v", "0").port("in");
    ObjectRunner* goner = gone.build();
    addAction(goner->beforeEachStepActions, destroyAction(goner));
    // a destroyed instance still finishes its reaction
    addAction(goner->afterEachStepActions, varChange(goner, 0, "v + 7", gone.scope()));
    // The second destruction of the same instance in one reaction must not enter it a second time
    // in the list of destroyed instances, which is checked below to hold two.
    addAction(goner->afterEachStepActions, destroyAction(goner));
    scene->objects.addOwn(goner);

    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "a"));
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 1, "b"));
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 1, "c"));
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "d"));

    InteractionBuilder ib({}, {}, {}, {});
    ib.influence("one", "1");
    scene->interactions.addOwn(ib.build());
    InteractionInstanceStarterRunner* is = interactionStarter(scene.get(), 0);
    for (int s = 0; s < 4; ++s)
        is->objectInInteractionRegistrations.addOwn(registration(is, s, {"one"}, {"one"}, {}, {}, {}));
    scene->interactionInstanceStarters.addOwn(is);
    // Starter 2 is registered twice, so c has two system connections and both have to go when it
    // is destroyed. Starter 0 has none.
    for (int s : {1, 2, 2, 3}) {
        ObjectInSystemRegistrationRunner* r = new ObjectInSystemRegistrationRunner;
        r->systemRunner = scene->system.get();
        r->objectInstanceStarterIndex = s;
        r->objectInfluencePortValueMapping.addOwn(expr("1"));
        scene->system.get()->objectInSystemRegistrations.addOwn(r);
    }
    scene->start();

    // Taken before the step, to show that destruction moves the instance itself to the other list:
    // the addresses are compared afterwards. The reference to d is likewise used after the
    // instances in front of it have left.
    ObjectInstance* b = &scene->objectInstances[1];
    ObjectInstance* c = &scene->objectInstances[2];
    ObjectInstance& d = scene->objectInstances[3];
    // pairs among four connections: each receives 3, plus system input
    EXPECT_EQ(3.0, scene->objectInstances[0].influencePorts[0]);
    // Three partners give 3, and the two system connections of c add 1 each.
    EXPECT_EQ(5.0, c->influencePorts[0]);

    steps(*scene, 1);
    ASSERT_EQ(2u, scene->objectInstances.getSize());
    ASSERT_EQ(2u, scene->destroyedObjectInstances.getSize());
    EXPECT_EQ(b, &scene->destroyedObjectInstances[0]);
    EXPECT_EQ(c, &scene->destroyedObjectInstances[1]);
    EXPECT_EQ(7.0, b->localVars[0]);
    // the instance behind a destroyed one reacted in the same step
    EXPECT_EQ(1.0, d.localVars[0]);
    // Only the connections of a and d remain. Those of b and c are gone before the influences are
    // computed, so neither gives anything to d any more.
    EXPECT_EQ(2u, scene->interactionInstances[0].objectInInteractionConnections.getSize());
    ASSERT_EQ(1u, scene->systemInstance.objectInSystemConnections.getSize());
    EXPECT_EQ(&d, scene->systemInstance.objectInSystemConnections[0].objectInstance);
    EXPECT_EQ(2.0, d.influencePorts[0]); // one partner left, plus the system

    SceneOutput output = scene->getCurrentOutput();
    EXPECT_EQ((std::vector<InstanceId>{getInstanceId(b), getInstanceId(c)}), ids(output.destroyedInstances));
    // Volume changes cover the two living instances only, although the destroyed ones still exist.
    EXPECT_EQ(2u, output.volumeChanges.getSize());

    // From here on b and c point to freed memory and must not be used.
    steps(*scene, 1); // b and c are freed now; the sanitizers watch
    EXPECT_EQ(0u, scene->destroyedObjectInstances.getSize());
    EXPECT_EQ(0u, scene->getCurrentOutput().destroyedInstances.getSize());
    EXPECT_EQ(2.0, d.localVars[0]);
}

TEST(SceneRunner, PairsRunWithTheLaterConnectionAsEachFirst)
{
    std::unique_ptr<SceneRunner> scene(numberedInstances({"1", "2", "3"}));
    InteractionBuilder ib({}, {}, {"id"}, {});
    ib.influence("res", "each.id * 10 + other.id");
    scene->interactions.addOwn(ib.build());
    scene->interactionInstanceStarters.addOwn(resPairs(scene.get(), {0, 1, 2}));
    scene->start();
    // an instance receives what the run in which it was "other" computed
    EXPECT_EQ(21.0 + 31.0, scene->objectInstances[0].influencePorts[0]);
    EXPECT_EQ(12.0 + 32.0, scene->objectInstances[1].influencePorts[0]);
    EXPECT_EQ(13.0 + 23.0, scene->objectInstances[2].influencePorts[0]);
}

// An instance registered twice in one interaction instance has two
// connections, and receives what each of them maps.
TEST(SceneRunner, InstanceRegisteredTwiceReceivesThroughBothConnections)
{
    std::unique_ptr<SceneRunner> scene(numberedInstances({"1", "2"}));
    InteractionBuilder ib({}, {}, {"id"}, {});
    ib.influence("res", "each.id * 10 + other.id");
    scene->interactions.addOwn(ib.build());
    InteractionInstanceStarterRunner* is = resPairs(scene.get(), {0, 1});
    // A third connection, again for the first instance, whose mapping multiplies by 100. The
    // factor shows through which connection a value came in.
    is->objectInInteractionRegistrations.addOwn(
        registration(is, 0, {"res * 100"}, {"res"}, {"id"}, {"id"}, {}));
    scene->interactionInstanceStarters.addOwn(is);
    scene->start();
    ASSERT_EQ(3u, scene->interactionInstances[0].objectInInteractionConnections.getSize());
    // The plain connection of instance 0 receives 21 from instance 1 and 11 from the instance's
    // own second connection. The other one receives 11 and 21 as well, times 100. An instance is
    // thus paired with itself when it is registered twice.
    EXPECT_EQ(21.0 + 11.0 + 1100.0 + 2100.0, scene->objectInstances[0].influencePorts[0]);
    // Instance 1 meets instance 0 through both connections and receives 1 * 10 + 2 = 12 from each.
    EXPECT_EQ(12.0 + 12.0, scene->objectInstances[1].influencePorts[0]);
}

TEST(SceneRunner, DetectRunsOncePerDistinctPairPerStep)
{
    unsigned int const n = 7;
    std::vector<std::string> xs;
    for (unsigned int i = 0; i < n; ++i)
        xs.push_back(std::to_string(i));
    std::unique_ptr<SceneRunner> scene(boxInstances(xs));
    InteractionBuilder ib({}, {}, {}, {"body"});
    // Both argument orders are used, so each run asks for the same pair of masks twice.
    ib.influence("hit", "colliding(each.body, other.body) + colliding(other.body, each.body)");
    scene->interactions.addOwn(ib.build());
    // two interaction instances with the same registrations share the tests
    for (int copy = 0; copy < 2; ++copy)
        scene->interactionInstanceStarters.addOwn(hitPairs(scene.get(), n));
    scene->start();
    // For 7 instances this is 21 tests, although both runs of a pair in both interaction instances
    // ask twice, which makes 168 questions.
    EXPECT_EQ(n * (n - 1) / 2, scene->getCollisionTestCount());
    // every instance collides with the n - 1 others, twice per run, in two instances
    EXPECT_EQ(4.0 * (n - 1), scene->objectInstances[0].influencePorts[0]);
    steps(*scene, 1);
    // The count is not reset between steps: the start and one step make 21 + 21 = 42. Answers are
    // kept within a step but not beyond it.
    EXPECT_EQ(n * (n - 1), scene->getCollisionTestCount());
}

TEST(SceneRunner, FewerThanTwoConnectionsDoNothing)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.port("in");
    scene->objects.addOwn(b.build());
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "o"));
    InteractionBuilder ib({}, {}, {}, {});
    // ln(0) throws when it is evaluated, so the test would fail loudly if a run took place for a
    // lone connection.
    ib.influence("bad", "ln(0)");
    scene->interactions.addOwn(ib.build());
    InteractionInstanceStarterRunner* is = interactionStarter(scene.get(), 0);
    is->objectInInteractionRegistrations.addOwn(registration(is, 0, {"bad"}, {"bad"}, {}, {}, {}));
    scene->interactionInstanceStarters.addOwn(is);
    // A second interaction instance without any registration covers the case of no connections at
    // all.
    scene->interactionInstanceStarters.addOwn(interactionStarter(scene.get(), 0));
    scene->start();
    steps(*scene, 2);
    EXPECT_EQ(0.0, scene->objectInstances[0].influencePorts[0]);
}

TEST(SceneRunner, SystemInputReachesTheInfluencePorts)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.port("click").port("none").property("seen", "click");
    scene->objects.addOwn(b.build());
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "o"));
    // The names come from the engine itself, in its own order, so the expressions below are
    // compiled over the same variables that the system supplies.
    Names const inputs = [] {
        My::List<std::string> names = SystemRunner::getInputNames();
        Names out;
        for (unsigned int i = 0; i < names.getSize(); ++i)
            out.push_back(names[i]);
        return out;
    }();
    ObjectInSystemRegistrationRunner* r = new ObjectInSystemRegistrationRunner;
    r->systemRunner = scene->system.get();
    r->objectInstanceStarterIndex = 0;
    r->objectInfluencePortValueMapping.addOwn(
        expr("mouseLeftButtonDown * 5 + keyAPressed + mousePointerX", inputs));
    // The constant zero can never change the port "none", and no mapping is kept for it: the check
    // after the start expects null in its place.
    r->objectInfluencePortValueMapping.addOwn(expr("0.0", inputs));
    scene->system.get()->objectInSystemRegistrations.addOwn(r);
    scene->start();
    ASSERT_EQ(1u, scene->systemInstance.objectInSystemConnections.getSize());
    EXPECT_EQ(nullptr, scene->systemInstance.objectInSystemConnections[0].objectInfluencePortValueMapping[1]);

    SceneInput input;
    input.mouseEvents.add(MouseEvent(0.5, 0, MouseEvent::leftDown));
    input.keyboardEvents.add(KeyboardEvent(KeyboardEvent::KEY_A, 1));
    scene->work(&input);
    ObjectInstance& o = scene->objectInstances[0];
    // The button counts 5, the key 1 and the pointer position 0.5, which makes 6.5.
    EXPECT_EQ(6.5, o.influencePorts[0]);
    SceneInput none;
    scene->work(&none);
    // The property still shows 6.5 although the port has moved on, because a reaction computes
    // properties from the influences of the step before. They are replaced only afterwards.
    EXPECT_EQ(6.5, o.properties[0]);
    // The button press lasts for one step only, while the key stays down and the pointer stays
    // where it was: 1 + 0.5.
    EXPECT_EQ(1.5, o.influencePorts[0]);
}

TEST(SceneRunner, OutputNumbersImagesAndSoundsGlobally)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    for (int o = 0; o < 2; ++o) {
        ObjectBuilder b;
        b.display("shapeX", "shapeY", "2", "3", "0.5", "1.5", "0.25");
        ObjectRunner* object = b.build();
        // Object 0 gets two images and two sounds, object 1 gets one of each. The unequal counts
        // show whether the numbers run on from object to object.
        for (int i = 0; i < 2 - o; ++i) {
            object->images.addOwn(image("img", 2, 2));
            object->sounds.addOwn(sound("snd"));
        }
        AnimationRunner* anim = animation(object, 1, 0, 0);
        anim->animationSteps[0].soundIndex = 0;
        object->animations.addOwn(anim);
        scene->objects.addOwn(object);
    }
    // The starters are added in the reverse order of the objects, so that the order of the
    // instances and the numbering of the media cannot be mistaken for each other.
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 1, "late", "7", "8"));
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "early"));
    scene->start();

    My::List<ImageRunner*> images = scene->getAllImageRunners();
    My::List<SoundRunner*> sounds = scene->getAllSoundRunners();
    ASSERT_EQ(3u, images.getSize());
    EXPECT_EQ(&scene->objects[1].images[0], images[2]);
    EXPECT_EQ(&scene->objects[1].sounds[0], sounds[2]);

    SceneOutput output = scene->getCurrentOutput();
    ASSERT_EQ(2u, output.imageDisplays.getSize());
    ImageDisplay const& d = output.imageDisplays[0];
    // The instance of object 1 shows its own image 0, which is number 2 in the whole scene after
    // the two of object 0. Displays follow the order of the instances, so this one comes first.
    EXPECT_EQ(2, d.image);
    EXPECT_EQ(7.0, d.x);
    EXPECT_EQ(8.0, d.y);
    EXPECT_EQ(2.0, d.xScale);
    EXPECT_EQ(3.0, d.yScale);
    EXPECT_EQ(0.5, d.rotation);
    EXPECT_EQ(1.5, d.opacity);
    EXPECT_EQ(0, output.imageDisplays[1].image);
    ASSERT_EQ(2u, output.soundPlays.getSize());
    EXPECT_EQ(2, output.soundPlays[0].sound);
    EXPECT_EQ(getInstanceId(&scene->objectInstances[0]), output.soundPlays[0].instance);
    EXPECT_EQ(0.25, output.volumeChanges[1].volume);
}

TEST(SceneRunner, ExpressionFailingInAStepLeavesWithItsMessage)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.local("v", "shapeX");
    Names const scope = b.scope();
    ObjectRunner* object = b.build();
    addAction(object->afterEachStepActions, varChange(object, 0, "ln(v)", scope));
    scene->objects.addOwn(object);
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "o", "1"));
    scene->start();
    // The first reaction takes v from 1 to ln(1) = 0, so the failure comes in the second one, at
    // ln(0).
    steps(*scene, 1); // ln(1) = 0
    try {
        steps(*scene, 1);
        FAIL() << "no error";
    } catch (My::NumExpr::Exception const& e) {
        EXPECT_FALSE(e.what().empty());
    }
    // The exception leaves work() without taking the instance out of the scene.
    EXPECT_EQ(1u, scene->objectInstances.getSize());
}

TEST(SceneRunner, FailureWhileStartingKeepsTheInstancesMadeSoFar)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.property("p", "ln(shapeX)");
    scene->objects.addOwn(b.build());
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "fine", "1"));
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "bad", "0"));
    scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "never", "1"));
    EXPECT_THROW(scene->start(), My::NumExpr::Exception);
    // The property is computed at birth, and ln(0) throws for the second instance when it is
    // already in the list. The third starter is not reached.
    EXPECT_EQ(2u, scene->objectInstances.getSize());
    EXPECT_EQ("bad", scene->objectInstances[1].name);
}

TEST(SceneRunner, TemporariesStartAfreshForEveryRunOfEveryPair)
{
    std::unique_ptr<SceneRunner> scene(numberedInstances({"1", "2", "3", "4"}));
    // two interaction runners' worth of scope: parameter g differs per instance
    InteractionBuilder ib({"g"}, {"t"}, {"id"}, {});
    // The temporary starts at ten times the id of "each", and the action below doubles it before
    // the influence reads it. A value left over from another run would show at once in the sums.
    ib.defaults({"0"}, {"each.id * 10"}).influence("res", "t + other.id + g * 1000");
    InteractionRunner* interaction = ib.build();
    // The action is made after build() and so goes through the local pointer, as the builder no
    // longer has the runner. Its scope is still available from ib. Reference 0 is the temporary t.
    addInteractionAction(interaction->interactionActions, [&] {
        VarChangeInteractionActionRunner* a = new VarChangeInteractionActionRunner;
        a->interactionRunner = interaction;
        a->varReference = 0;
        a->value.set(ib.scopedExpr("t * 2"));
        return a;
    }());
    scene->interactions.addOwn(interaction);
    // instance 0 pairs objects 0, 1, 2 with g = 1; instance 1 pairs 1 and 3 with g = 2
    std::vector<std::vector<int>> members = {{0, 1, 2}, {1, 3}};
    for (std::size_t ii = 0; ii < members.size(); ++ii) {
        InteractionInstanceStarterRunner* is = resPairs(scene.get(), members[ii]);
        is->genericParamConfigMapping.clear();
        // Replaces the default by g = 1 for the first interaction instance and g = 2 for the
        // second, one config for the one parameter.
        is->genericParamConfigMapping.addOwn(paramConfig(false, std::to_string(ii + 1)));
        scene->interactionInstanceStarters.addOwn(is);
    }
    scene->start();
    // "other" o receives (each.id * 20 + o.id + g * 1000) from every partner
    auto received = [](std::vector<std::pair<int, int>> const& partnersAndG, int id) {
        double sum = 0;
        for (auto const& pg : partnersAndG)
            sum += pg.first * 20 + id + pg.second * 1000;
        return sum;
    };
    // Partner ids 2 and 3 with g = 1 give 41 + 1000 and 61 + 1000, so the instance with id 1
    // receives 2102. The instance with id 2 belongs to both interaction instances and collects
    // from each with its own g.
    EXPECT_EQ(received({{2, 1}, {3, 1}}, 1), scene->objectInstances[0].influencePorts[0]);
    EXPECT_EQ(received({{1, 1}, {3, 1}, {4, 2}}, 2), scene->objectInstances[1].influencePorts[0]);
    EXPECT_EQ(received({{1, 1}, {2, 1}}, 3), scene->objectInstances[2].influencePorts[0]);
    EXPECT_EQ(received({{2, 2}}, 4), scene->objectInstances[3].influencePorts[0]);
}

// The phase computes a connection's property port values once, at the first
// pair that needs them: an error there comes after the errors of the pairs
// before, as when every pair computes them.
TEST(SceneRunner, PropertyPortErrorComesAfterTheErrorsOfEarlierPairs)
{
    std::unique_ptr<SceneRunner> scene(numberedInstances({"1", "2", "3"}));
    // no collision port: colliding fails with code 6 in the first run of (0, 1)
    InteractionBuilder ib({}, {}, {"id"}, {});
    // The condition holds for the run with id 2 as "each" and not for id 1, so the failing call
    // belongs to one particular run of the first pair.
    ib.influence("res", "each.id > 1.5 ? colliding(1, -1) : 0");
    scene->interactions.addOwn(ib.build());
    // The port value of the third member is ln(3 - 3), which also throws. It is first needed for
    // the pair (0, 2), after (0, 1) has already failed. If all port values were computed ahead of
    // the pairs, this error would come first and the code checked below would differ.
    scene->interactionInstanceStarters.addOwn(resPairs(scene.get(), {0, 1, 2}, {"id", "id", "ln(id - 3)"}));
    try {
        scene->start();
        FAIL() << "no error";
    } catch (My::NumExpr::Exception const& e) {
        EXPECT_EQ(6, e.getNum());
        EXPECT_EQ("Invalid collision port id given as a parameter to the colliding function!", e.what());
    }
}

// Property port values that draw random numbers are drawn for every pair, in
// the order of the pairs: A's, then B's.
TEST(SceneRunner, RandomPropertyPortValuesAreDrawnForEveryPair)
{
    std::unique_ptr<SceneRunner> scene(numberedInstances({"1", "2", "3"}));
    InteractionBuilder ib({}, {}, {"p"}, {});
    ib.influence("res", "other.p");
    scene->interactions.addOwn(ib.build());
    // Each member draws its own port value, so a pair uses up two numbers and the three pairs use
    // six.
    std::vector<std::string> const draws(3, "rand(0, 1000000)");
    scene->interactionInstanceStarters.addOwn(resPairs(scene.get(), {0, 1, 2}, draws));
    My::NumExpr::randinit = true;
    std::srand(4711);
    scene->start();
    // The same seed again makes evalStdExpr repeat the sequence the scene has drawn. Any
    // additional draw during the start would shift the numbers and break the comparison.
    std::srand(4711);
    double d[6];
    for (double& draw : d)
        draw = My::NumExpr::evalStdExpr("rand(0, 1000000)");
    // pairs (0, 1), (0, 2), (1, 2); "other" receives its own values
    EXPECT_EQ(0.0 + d[0] + d[2], scene->objectInstances[0].influencePorts[0]);
    EXPECT_EQ(0.0 + d[1] + d[4], scene->objectInstances[1].influencePorts[0]);
    EXPECT_EQ(0.0 + d[3] + d[5], scene->objectInstances[2].influencePorts[0]);
}

// The second run of a pair takes the first run's answer; pairs that differ
// get their own.
TEST(SceneRunner, CollidingAnswersEachPairOnItsOwn)
{
    std::unique_ptr<SceneRunner> scene(boxInstances({"0", "10", "100", "130"}));
    InteractionBuilder ib({}, {}, {}, {"body"});
    // The factor 10 separates the two calls in the sum, so 11 means that both argument orders
    // answered 1.
    ib.influence("hit", "colliding(each.body, other.body) * 10 + colliding(other.body, each.body)");
    scene->interactions.addOwn(ib.build());
    scene->interactionInstanceStarters.addOwn(hitPairs(scene.get(), 4));
    // every pair is run, also those apart, whose runs could be left out
    scene->skipQuietPairs = false;
    scene->start();
    // 0 touches 10, 100 touches 130
    EXPECT_EQ(11.0, scene->objectInstances[0].influencePorts[0]);
    EXPECT_EQ(11.0, scene->objectInstances[1].influencePorts[0]);
    EXPECT_EQ(11.0, scene->objectInstances[2].influencePorts[0]);
    EXPECT_EQ(11.0, scene->objectInstances[3].influencePorts[0]);
    // Four instances make 6 pairs and one test each, even though the two runs of a pair ask four
    // times in all.
    EXPECT_EQ(6u, scene->getCollisionTestCount());
}
