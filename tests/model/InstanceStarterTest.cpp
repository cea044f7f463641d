/*
 * Tests how the starters and registrations of a scene behave while the things they refer to are
 * switched, cut, put back, removed or destroyed. Most tests fill a scene with the shared rich
 * sample, change it through the model's operations, and compare the texts, keys, choices and
 * recorded notifications before and after. A cut hands the item to the test, which holds it in a
 * smart pointer as an undo step would, and an insert gives it back. The last test covers the list
 * of system input names and the expressions that read it.
 */
#include "SceneSamples.h"

#include "model/scene/SceneFile.h"
#include "model/scene/SystemInputNames.h"
#include "runtime/InteractionInstanceStarterRunner.h"
#include "runtime/ObjectInInteractionRegistrationCollisionLayerReferenceWrapperRunner.h"
#include "runtime/ObjectInInteractionRegistrationRunner.h"
#include "runtime/VarExprRunner.h"

#include "foundation/Exception.h"
#include "foundation/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tavik;
using TavikTest::Recorder;

namespace {

// Gives the text of a failed check, or "" when the check passes, for any item type that has a
// check() method. The text starts with the path to the faulty field, which the tests compare.
template <class T> std::string checkMessage(T const& item)
{
    try {
        item.check();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

} // namespace

// A starter keeps one config per generic parameter of the interaction it refers to. The test
// follows the config of parameter p while the reference goes to B and back, while A is cut and
// inserted, and at last while p itself is removed.
TEST(InteractionInstanceStarter, MappingFollowsTheReferenceCutsAndDeletions)
{
    Scene scene;
    Interaction* a = scene.getInteractionsNewItem();
    a->getName()->set("A");
    GenericParam* pa = a->getGenericParamsNewItem();
    pa->getName()->set("p");
    Interaction* b = scene.getInteractionsNewItem();
    b->getName()->set("B");
    b->getGenericParamsNewItem()->getName()->set("q");

    InteractionInstanceStarter* s = scene.getInteractionInstanceStartersNewItem();
    EXPECT_EQ(s->represent(), "<unnamed>(<None>)");
    s->getName()->set("s");
    // With the name set, the check gets as far as the missing reference.
    EXPECT_EQ(checkMessage(*s), "<interactionReference>::Undefined value is not allowed!");
    s->setInteractionReference(a);
    GenericParamConfig* config = s->getGenericParamConfigMappingValue(pa);
    config->getValue()->set("7");
    // Switching to B keeps the config stored for p and adds one for B's q, hence two stored
    // values, although just B's parameter is a key now.
    s->setInteractionReference(b);
    EXPECT_EQ(s->getGenericParamConfigMappingStoredCount(), 2u);
    s->setInteractionReference(a);
    EXPECT_EQ(s->getGenericParamConfigMappingValue(pa), config);
    EXPECT_EQ(config->getValue()->get(), "7");
    try {
        // A config for q is stored, but the starter refers to A again, and a parameter of another
        // interaction is refused as a key. FAIL is reached when nothing was thrown.
        s->getGenericParamConfigMappingValue(b->getGenericParamsItem(0u));
        FAIL();
    } catch (My::Exception const& e) {
        EXPECT_EQ(e.what(), "Invalid 'genericParamConfigMapping' key!");
    }

    Recorder recorder(s);
    // While A is out of the scene the starter shows no interaction and offers no keys, yet it
    // keeps the stored configs. Putting the same A back therefore brings back the same config
    // object, not a new one.
    Interaction* cut = scene.cutInteractionsItem(0);
    EXPECT_EQ(s->getGenericParamConfigMappingKeys().getSize(), 0u);
    EXPECT_EQ(s->represent(), "s(<None>)");
    scene.insertInteractionsItem(0, cut);
    EXPECT_EQ(s->getGenericParamConfigMappingValue(pa), config);

    config->getValue()->set("x");
    // The starter puts the key's path in front of the config's own message. That message already
    // starts with "<value>::", so the expected text is built by cutting this part off and writing
    // the full path before the rest.
    EXPECT_EQ(checkMessage(*s),
              "<genericParamConfigMapping>['p']::<value>::" +
                  std::string(checkMessage(*config)).substr(std::string("<value>::").size()));

    recorder.events.clear();
    // Removing the parameter, unlike cutting its interaction, drops the stored config: the count
    // goes from 2 to 1. The notification is searched for among the recorded ones, as others may
    // come with it.
    a->removeGenericParamsItem(0);
    EXPECT_EQ(s->getGenericParamConfigMappingStoredCount(), 1u); // B's stays
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(),
                        "genericParamConfigMappingKeys_sourceRemovedItem(0,-1)"),
              recorder.events.end());
}

// Uses three registrations of one starter: two from the sample and a fresh one without an object.
// They give the three outcomes of compiling a layer choice: a layer of the object, a built-in
// layer, and none.
TEST(ObjectInInteractionRegistration, ChecksRepresentsAndCompilesLayers)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    InteractionInstanceStarter* b1 = scene.getInteractionInstanceStartersItem(0u);
    ObjectInInteractionRegistration* fresh = b1->getObjectInInteractionRegistrationsNewItem();
    EXPECT_EQ(fresh->represent(), "instance of <None>");
    EXPECT_EQ(checkMessage(*fresh), "<objectInstanceStarterReference>::Undefined value is not allowed!");
    // These keys come from the interaction, so they are there before an object instance starter
    // has been chosen.
    EXPECT_EQ(fresh->getInteractionPropertyPortValueMappingKeys().getSize(), 1u);

    ObjectInInteractionRegistration* r = b1->getObjectInInteractionRegistrationsItem(0);
    EXPECT_EQ(r->represent(), "instance ball1(ball)");
    Object* ball = scene.getObjectsItem(0u);
    r->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->set("nothing");
    std::string const message = checkMessage(*r);
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with the path and leaves its ending open.
    EXPECT_EQ(message.rfind("<objectInfluencePortValueMapping>['push']::", 0), 0u) << message;
    r->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->set("hit");

    Interaction* bounce = scene.getInteractionsItem(0u);
    auto* wrapper = r->getCollisionLayerPortAssignationMappingValue(bounce->getCollisionLayerPortsItem(0));
    My::List<CollisionLayer*> choices = wrapper->getCollisionLayerReferencePossibleVals();
    ASSERT_EQ(choices.getSize(), 3u);
    EXPECT_EQ(choices[0]->getName()->get(), "<imageBox>");
    EXPECT_EQ(choices[1]->getName()->get(), "<default>");
    EXPECT_EQ(choices[2]->getName()->get(), "hull");

    // Putting a layer ahead of "hull" moves hull to position 1 among the object's own layers. The
    // compiled index also counts the two built-in layers, which gives 2 + 1 = 3.
    ball->getCollisionLayersNewItem(0)->getName()->set("first");
    // The starter is compiled although the fresh registration wouldn't pass its check. The caller
    // owns the runner that comes back.
    std::unique_ptr<InteractionInstanceStarterRunner> runner(b1->compile(nullptr));
    EXPECT_EQ(runner->objectInInteractionRegistrations[0]
                  .collisionLayerPortAssignationMapping[0]
                  .collisionLayerIndex,
              3);
    // 0 is the first entry of the choices, the built-in "<imageBox>".
    EXPECT_EQ(runner->objectInInteractionRegistrations[1]
                  .collisionLayerPortAssignationMapping[0]
                  .collisionLayerIndex,
              0);
    // -1 stands for no layer: the fresh registration has no object whose layers it could use.
    EXPECT_EQ(runner->objectInInteractionRegistrations[2]
                  .collisionLayerPortAssignationMapping[0]
                  .collisionLayerIndex,
              -1);

    // check and compile change nothing: no value was stored for the fresh one.
    EXPECT_EQ(fresh->getCollisionLayerPortAssignationMappingStoredCount(), 1u);
    Recorder recorder(wrapper);
    // Hull sits at position 1 now, behind "first". The wrapper reads null while hull is cut and
    // finds the same layer again after the insert, so it must have remembered it.
    CollisionLayer* hull = ball->cutCollisionLayersItem(1);
    EXPECT_EQ(wrapper->getCollisionLayerReference(), nullptr);
    ball->insertCollisionLayersItem(1, hull);
    EXPECT_EQ(wrapper->getCollisionLayerReference(), hull);
    EXPECT_EQ(recorder.events.front(), "collisionLayerReference_sourceRemovedItem(3,-1)");
    // the choices start with the two built-in layers
    recorder.events.clear();
    ball->moveCollisionLayersItem(1, 0);
    // Ends the test if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.front(), "collisionLayerReference_sourceMovedItem(3,2)");
}

TEST(ObjectInInteractionRegistration, CutRegistrationOutlivesItsStarter)
{
    auto scene = std::make_unique<Scene>();
    TavikTest::fillRichScene(*scene);
    std::unique_ptr<ObjectInInteractionRegistration> held(
        scene->getInteractionInstanceStartersItem(0u)->cutObjectInInteractionRegistrationsItem(0));
    // The starter goes first and the scene second, so the held registration loses its partners in
    // two stages and must let go of them each time.
    scene->removeInteractionInstanceStartersItem(0);
    scene.reset(); // the held registration hears its partners die
    EXPECT_EQ(held->represent(), "instance of <None>");
}

namespace {

// What the registration editor reads of a registration.
struct RegistrationView
{
    // Takes a snapshot through the public getters. It stores the numbers of keys, names and
    // choices, not their contents, so two views are equal when the text, the starter and these
    // counts agree.
    explicit RegistrationView(ObjectInInteractionRegistration const& r)
        : text(r.represent()), starter(r.getObjectInstanceStarterReference()),
          choices(r.getObjectInstanceStarterReferencePossibleVals().getSize()),
          influenceKeys(r.getObjectInfluencePortValueMappingKeys().getSize()),
          influenceNames(r.getObjectInfluencePortValueMappingPossibleVarNames().getSize()),
          propertyKeys(r.getInteractionPropertyPortValueMappingKeys().getSize()),
          propertyNames(r.getInteractionPropertyPortValueMappingPossibleVarNames().getSize()),
          layerKeys(r.getCollisionLayerPortAssignationMappingKeys().getSize())
    {}
    bool operator==(RegistrationView const& o) const
    {
        return text == o.text && starter == o.starter && choices == o.choices &&
               influenceKeys == o.influenceKeys && influenceNames == o.influenceNames &&
               propertyKeys == o.propertyKeys && propertyNames == o.propertyNames && layerKeys == o.layerKeys;
    }

    std::string text;
    // Compared by address only; the view doesn't own the starter or read through it.
    ObjectInstanceStarter const* starter;
    unsigned int choices, influenceKeys, influenceNames, propertyKeys, propertyNames, layerKeys;
};

} // namespace

// Held by an undo command, a cut registration still belongs to its starter:
// it reads and hears everything as before the cut.
TEST(ObjectInInteractionRegistration, ACutRegistrationKeepsItsStarter)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    InteractionInstanceStarter* starter = scene.getInteractionInstanceStartersItem(0u);
    // This pointer and `held` below name the same object. It stays usable to the end because the
    // insert gives that very object back to the starter.
    ObjectInInteractionRegistration* registration = starter->getObjectInInteractionRegistrationsItem(0);
    RegistrationView const before(*registration);
    EXPECT_EQ(before.text, "instance ball1(ball)");
    EXPECT_EQ(before.layerKeys, 1u);

    std::unique_ptr<ObjectInInteractionRegistration> held(
        starter->cutObjectInInteractionRegistrationsItem(0));
    // Out of the starter's list, the registration still knows which starter it came from; its
    // interaction, and with it the layer ports, are reached through that.
    EXPECT_EQ(held->getInteractionInstanceStarterFixedReference(), starter);
    EXPECT_TRUE(RegistrationView(*held) == before);
    EXPECT_EQ(held->getCollisionLayerPortAssignationMappingValue(
                      scene.getInteractionsItem(0u)->getCollisionLayerPortsItem(0))
                  ->getCollisionLayerReference(),
              scene.getObjectsItem(0u)->getCollisionLayersItem(0));
    EXPECT_EQ(checkMessage(*held), "");

    // It passes the scene's starter list on, for the editor's choice of starter.
    Recorder recorder(held.get());
    // The sample has two object instance starters, so the new one gets index 2, and the move then
    // reports 2 to 0.
    scene.getObjectInstanceStartersNewItem();
    scene.moveObjectInstanceStartersItem(2, 0);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"objectInstanceStarterReference_sourceNewItem(2,-1)",
                                        "objectInstanceStarterReference_sourceMovedItem(2,0)"}));
    // Removes the starter added above, which the move has put at index 0. Without this the number
    // of choices would be one higher and the last comparison with `before` would fail.
    scene.removeObjectInstanceStartersItem(0);

    // release() gives up ownership before the starter takes the pointer, so the registration has
    // one owner at a time.
    starter->insertObjectInInteractionRegistrationsItem(0, held.release());
    EXPECT_TRUE(RegistrationView(*registration) == before);
    EXPECT_NO_THROW(scene.check());
}

// Registrations pass the scene's starter list on only while something beyond
// their model partners listens; one that links later, or between two
// changes, hears every change from then on, and none after it unlinks.
TEST(ObjectInInteractionRegistration, ListenersLinkedLateHearTheStarterList)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    // Both kinds of registration go through the same steps, held as Linkable because linking and
    // unlinking is all the loop needs of them.
    std::vector<Linkable*> const registrations = {
        scene.getInteractionInstanceStartersItem(0u)->getObjectInInteractionRegistrationsItem(0),
        scene.getSystem()->getObjectInSystemRegistrationsItem(0)};
    for (Linkable* registration : registrations) {
        // A change heard by nobody outside, then one heard, then nobody again.
        scene.getObjectInstanceStartersNewItem();
        // Linked after the new starter was added, so that addition must be missing from the
        // events: the list begins with the renaming of item 2.
        auto recorder = std::make_unique<Recorder>(registration);
        scene.getObjectInstanceStartersItem(2)->getName()->set("third");
        scene.moveObjectInstanceStartersItem(2, 0);
        EXPECT_EQ(recorder->events,
                  (std::vector<std::string>{"objectInstanceStarterReference_sourceChangedItem(2,-1)",
                                            "objectInstanceStarterReference_sourceMovedItem(2,0)"}));
        recorder->breakLink(registration);
        recorder->events.clear();
        // Besides being the change that must go unheard, this brings the list back to two
        // starters, so that the next round finds its new one at index 2 again.
        scene.removeObjectInstanceStartersItem(0);
        EXPECT_TRUE(recorder->events.empty());
    }
}

// Registrations hear of the scene only what they act on. One whose starter
// is out of the scene still hears its return from the scene: the ports that
// the starter's object gained meanwhile have their values when the scene
// announces the return, before any later listener of the scene hears it.
TEST(ObjectInInteractionRegistration, AStartersReturnGivesNewPortsTheirValuesAtOnce)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    ObjectInInteractionRegistration* inInteraction =
        scene.getInteractionInstanceStartersItem(0u)->getObjectInInteractionRegistrationsItem(0);
    ObjectInSystemRegistration* inSystem = scene.getSystem()->getObjectInSystemRegistrationsItem(0);
    // The registrations keep referring to ball1 while the test owns it, and its object gains the
    // port "pull" during that time.
    std::unique_ptr<ObjectInstanceStarter> ball1(scene.cutObjectInstanceStartersItem(0));
    scene.getObjectsItem(0u)->getInfluencePortsNewItem()->getName()->set("pull");
    scene.getObjectInstanceStartersNewItem(); // another starter comes and goes meanwhile
    // With ball1 out, one starter is left at index 0, so index 1 is the one just added.
    scene.removeObjectInstanceStartersItem(1);

    // Runs a function in the middle of a notification, which lets the test look at the
    // registrations at the moment the scene announces the starter and not after the insert has
    // finished.
    struct Probe : Linkable
    {
        std::function<void()> onReturn;
        void handleNotification(Linkable const*, Event event) override
        {
            if (event.name == "objectInstanceStarters_newItem")
                onReturn();
        }
    } probe;
    std::vector<unsigned int> counts;
    // Set before the probe is linked, because calling an empty std::function throws.
    probe.onReturn = [&] {
        counts = {inInteraction->getObjectInfluencePortValueMappingStoredCount(),
                  inSystem->getObjectInfluencePortValueMappingStoredCount()};
    };
    // Linked after the other starter came and went, whose arrival would have set off the same
    // event.
    scene.linkTo(&probe);
    scene.insertObjectInstanceStartersItem(0, ball1.release());
    // Two values each: one for the port "push" that the object had before, and one for the new
    // "pull".
    EXPECT_EQ(counts, (std::vector<unsigned int>{2, 2}));
}

// However a scene ends around registrations cut out of it, nothing reads what
// has ended: the sanitizers see every case.
TEST(ObjectInInteractionRegistration, ASceneEndsCleanlyAroundCutRegistrations)
{
    // The cases differ in what was cut and in the order in which the cut items are freed after the
    // scene: the starter before its registration, the registration before its starter, or a
    // starter that still holds its registrations.
    enum class Also
    {
        nothing,
        starterRemoved,
        starterCutAndFreedFirst,
        starterCutAndFreedLast,
        onlyTheStarterCut,
    };
    for (Also also : {Also::nothing, Also::starterRemoved, Also::starterCutAndFreedFirst,
                      Also::starterCutAndFreedLast, Also::onlyTheStarterCut}) {
        SCOPED_TRACE(static_cast<int>(also));
        auto scene = std::make_unique<Scene>();
        TavikTest::fillRichScene(*scene);
        InteractionInstanceStarter* starter = scene->getInteractionInstanceStartersItem(0u);
        std::unique_ptr<ObjectInInteractionRegistration> held;
        if (also != Also::onlyTheStarterCut)
            held.reset(starter->cutObjectInInteractionRegistrationsItem(1));
        std::unique_ptr<InteractionInstanceStarter> heldStarter;
        // Removing destroys the starter at once, so the held registration must have let go of it
        // while the scene is still alive. In the cases below the starter is cut instead and lives
        // on in heldStarter.
        if (also == Also::starterRemoved) {
            scene->removeInteractionInstanceStartersItem(0);
            EXPECT_EQ(held->represent(), "instance of <None>");
        } else if (also != Also::nothing) {
            heldStarter.reset(scene->cutInteractionInstanceStartersItem(0));
        }
        // The scene ends while the cut items are still held, and they must then answer with
        // nothing instead of reading it.
        scene.reset();
        if (held) {
            EXPECT_EQ(held->represent(), "instance of <None>");
            EXPECT_EQ(held->getCollisionLayerPortAssignationMappingKeys().getSize(), 0u);
            EXPECT_EQ(held->getObjectInstanceStarterReferencePossibleVals().getSize(), 0u);
        }
        // Frees the starter ahead of the registration in this one case. The two resets below do
        // the opposite order, and a reset of an empty pointer does nothing.
        if (also == Also::starterCutAndFreedFirst)
            heldStarter.reset();
        held.reset();
        heldStarter.reset();
    }
}

// A system registration cut into an undo command reads the system and its
// scene only while they live; a copy made afterwards reads neither.
TEST(ObjectInSystemRegistration, ACutRegistrationOutlivesItsSystemAndScene)
{
    // The system can end in two ways: together with its scene, or earlier, when reading another
    // text into the scene replaces it.
    for (bool replacedSystem : {false, true}) {
        SCOPED_TRACE(replacedSystem);
        auto scene = std::make_unique<Scene>();
        TavikTest::fillRichScene(*scene);
        std::unique_ptr<ObjectInSystemRegistration> held(
            scene->getSystem()->cutObjectInSystemRegistrationsItem(0));
        EXPECT_EQ(held->represent(), "instance ball1(ball)");
        EXPECT_EQ(held->getObjectInfluencePortValueMappingKeys().getSize(), 1u);
        Recorder recorder(held.get());
        scene->getObjectInstanceStartersNewItem();
        // The cut registration still hears the scene: the sample's two starters make the new one
        // number 2.
        EXPECT_EQ(recorder.events,
                  std::vector<std::string>{"objectInstanceStarterReference_sourceNewItem(2,-1)"});
        if (replacedSystem) // opening a file gives the scene a new system
            readSceneText(writeSceneText(Scene()), *scene);
        scene.reset(); // the starter and the port it maps die after the system
        EXPECT_EQ(held->represent(), "instance of <None>");
        EXPECT_EQ(held->getObjectInstanceStarterReferencePossibleVals().getSize(), 0u);
        EXPECT_EQ(held->getObjectInfluencePortValueMappingKeys().getSize(), 0u);
        // The copy is made when the scene is gone, so the copying itself must not follow the old
        // links either.
        ObjectInSystemRegistration copy(*held);
        EXPECT_EQ(copy.represent(), "instance of <None>");
    }
}

namespace {

// What a cut item reads of its scene: its check, its text, how many choices
// and keys it offers; a copy of it reads the same.
struct CutProbe
{
    std::string check;
    std::string represent;
    unsigned int choices = 0;
};

// The probe keeps the bare pointer, so the item must be alive at each call; KeptCut sees to that
// by holding both. Each call also copies the item and expects the same text and count from the
// copy, and so tests copying both before and after the scene's end.
template <class T, class Choices> std::function<CutProbe()> probeOf(T const* item, Choices choices)
{
    return [item, choices] {
        CutProbe const probe{checkMessage(*item), item->represent(), choices(*item)};
        T const copy(*item);
        EXPECT_EQ(copy.represent(), probe.represent);
        EXPECT_EQ(choices(copy), probe.choices);
        return probe;
    };
}

// A cut item and its probe, kept as an undo step keeps the item.
struct KeptCut
{
    // A shared_ptr<void> made from a shared_ptr<T> still deletes its object as a T, so one struct
    // can hold starters and registrations alike.
    std::shared_ptr<void> item;
    std::function<CutProbe()> probe;
};

// Takes over the pointer that a cut returned; nobody else may delete it.
template <class T, class Choices> KeptCut keepCut(T* item, Choices choices)
{
    return KeptCut{std::shared_ptr<T>(item), probeOf<T>(item, choices)};
}

} // namespace

// Cut into an undo step, a starter or a registration may outlive its scene:
// checked, represented, asked its choices or copied afterwards, it reads
// nothing that has ended (the sanitizers see any read of a freed scene).
TEST(InstanceStarter, ACutItemOutlivesItsScene)
{
    using Cut = std::function<KeptCut(Scene&)>;
    // Each entry cuts one kind of item and says how to count what it offers. The count adds
    // choices and keys, so it is 0 just when both lists are empty.
    std::vector<std::pair<char const*, Cut>> const cases = {
        {"interaction starter",
         [](Scene& scene) {
             return keepCut(scene.cutInteractionInstanceStartersItem(0), [](InteractionInstanceStarter const& s) {
                 return s.getInteractionReferencePossibleVals().getSize() +
                        s.getGenericParamConfigMappingKeys().getSize();
             });
         }},
        {"object starter",
         [](Scene& scene) {
             return keepCut(scene.cutObjectInstanceStartersItem(0), [](ObjectInstanceStarter const& s) {
                 return s.getObjectReferencePossibleVals().getSize() + s.getGenericParamConfigMappingKeys().getSize();
             });
         }},
        {"system registration",
         [](Scene& scene) {
             return keepCut(scene.getSystem()->cutObjectInSystemRegistrationsItem(0),
                            [](ObjectInSystemRegistration const& r) {
                                return r.getObjectInstanceStarterReferencePossibleVals().getSize() +
                                       r.getObjectInfluencePortValueMappingKeys().getSize();
                            });
         }},
        {"interaction registration",
         [](Scene& scene) {
             return keepCut(scene.getInteractionInstanceStartersItem(0u)->cutObjectInInteractionRegistrationsItem(0),
                            [](ObjectInInteractionRegistration const& r) {
                                return r.getObjectInstanceStarterReferencePossibleVals().getSize() +
                                       r.getObjectInfluencePortValueMappingKeys().getSize();
                            });
         }},
    };
    for (auto const& [what, cut] : cases) {
        SCOPED_TRACE(what);
        auto scene = std::make_unique<Scene>();
        TavikTest::fillRichScene(*scene);
        KeptCut const kept = cut(*scene);
        // There must be something to offer while the scene lives; otherwise the zero expected
        // afterwards would prove nothing.
        EXPECT_NE(kept.probe().choices, 0u);
        scene.reset();
        CutProbe const after = kept.probe();
        // Which message comes doesn't matter here, only that the check refuses an item whose
        // partners are gone.
        EXPECT_NE(after.check, "");
        EXPECT_NE(after.represent.find("<None>"), std::string::npos) << after.represent;
        EXPECT_EQ(after.choices, 0u);
    }
}

TEST(SystemInputNames, FourHundredSixteenNamesInOrder)
{
    My::List<std::string> names = systemInputNames();
    // Stops the test when the size is wrong, since the positions read below go up to 415.
    ASSERT_EQ(names.getSize(), 416u);
    struct Position
    {
        unsigned int index;
        char const* name;
    };
    // Spot checks from the first name to the last. The values of the inputs are passed by
    // position, so a name that moved would read another input's value.
    for (Position p :
         {Position{0, "mousePointerX"}, Position{2, "mouseLeftButtonDown"}, Position{11, "keyBACKDown"},
          Position{14, "keyTABDown"}, Position{220, "keyF24Pressed"}, Position{308, "keyADown"},
          Position{415, "key9Pressed"}})
        EXPECT_EQ(names[p.index], p.name);
    // Each name must be usable in an expression, and finding it first at its own index means that
    // no earlier entry has the same name.
    for (unsigned int i = 0; i < names.getSize(); ++i) {
        EXPECT_TRUE(My::validCName(names[i])) << names[i];
        EXPECT_EQ(names.findFirst(names[i]), i);
    }
    Scene scene;
    TavikTest::fillRichScene(scene);
    ObjectInSystemRegistration* s = scene.getSystem()->getObjectInSystemRegistrationsItem(0);
    EXPECT_EQ(s->represent(), "instance ball1(ball)");
    // Differs from the valid "keyADown" in one letter's case, so the check must tell the two
    // apart.
    s->getObjectInfluencePortValueMappingValue(scene.getObjectsItem(0u)->getInfluencePortsItem(0))
        ->set("keyaDown");
    EXPECT_EQ(checkMessage(*s).rfind("<objectInfluencePortValueMapping>['push']::", 0), 0u);

    // The names are declared once for every expression of the system, and
    // each expression still reads them by position.
    VarExpr first, second;
    first.set("keyADown*10 + mousePointerX");
    second.set("key9Pressed");
    std::unique_ptr<VarExprRunner> one(first.compile(names, My::List<My::NumExpr::FuncDecl>()));
    // Compiled with a newly made list instead of `names`. The declarations must still be the same
    // object, so sharing goes by what the list holds, not by which list was passed.
    std::unique_ptr<VarExprRunner> two(second.compile(systemInputNames(), My::List<My::NumExpr::FuncDecl>()));
    EXPECT_EQ(&one->numExpr.getVarDecls(), &two->numExpr.getVarDecls());
    My::List<double> values;
    // Each input gets its own position as its value, so a result tells which positions were read.
    for (unsigned int i = 0; i < names.getSize(); ++i)
        values.add(i);
    double result = 0;
    one->work(&result, &values, nullptr);
    // keyADown is at 308 and mousePointerX at 0, so the result is 308 * 10 + 0 = 3080.
    EXPECT_EQ(result, 308 * 10 + 0);
    two->work(&result, &values, nullptr);
    EXPECT_EQ(result, 415);
}
