/*
 * Starts small scenes and checks how registrations and starters turn into live instances and
 * connections. Each test adds objects and interactions first, then the starters that refer to them
 * by index, and calls start(), which creates the instances, evaluates parameters and links objects
 * to interactions. Connections point back into the expressions of their registration, so the
 * registration has to outlive them. Broken counts or references make start() throw, and the tests
 * compare the exact message.
 */
#include "RuntimeFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TavikTest;
using namespace Tavik;

namespace {

// One object with one influence port and two properties, one instance, and an
// interaction with one influence, two property ports and four layer ports.
class Registrations : public ::testing::Test
{
protected:
    Registrations() : scene(emptyScene())
    {
        ObjectBuilder b;
        b.port("in").property("a", "1").property("b", "2").layers(1);
        scene->objects.addOwn(b.build());
        scene->objectInstanceStarters.addOwn(objectStarter(scene.get(), 0, "o"));
        InteractionBuilder ib({}, {}, {"p", "q"}, {"l0", "l1", "l2", "l3"});
        ib.influence("f", "0");
        scene->interactions.addOwn(ib.build());
        starter = interactionStarter(scene.get(), 0);
        // The scene owns the starter from here on; the member is a borrowed pointer through which
        // tests add registrations before start().
        scene->interactionInstanceStarters.addOwn(starter);
    }

    std::unique_ptr<SceneRunner> scene;
    InteractionInstanceStarterRunner* starter;
};

} // namespace

TEST_F(Registrations, ExpressionsPrintingAsZeroBecomeNullEntries)
{
    // The printed text decides, not the value: 0*1 and (0) also evaluate to 0 but keep their
    // entry, while 0.0 and 000 print as 0 and become null.
    struct
    {
        char const* text;
        bool null;
    } const cases[] = {{"0", true},    {"0.0", true}, {" 0 ", true},  {"000", true}, {"0+0", false},
                       {"(0)", false}, {"1", false},  {"0*1", false}, {"f", false}};
    for (auto const& c : cases) {
        // This registration is never added to the starter, so the unique_ptr has to free it. The
        // influence value may use the interaction's f, the property values the object's a and b.
        std::unique_ptr<ObjectInInteractionRegistrationRunner> r(
            registration(starter, 0, {c.text}, {"f"}, {"a", "b"}, {"a", "b"}, {-1, -1, -1, -1}));
        EXPECT_EQ(c.null, ObjectInInteractionRegistrationRunner::connectionEntry(
                              r->objectInfluencePortValueMapping[0]) == nullptr)
            << c.text;
    }
}

TEST_F(Registrations, ConnectionBorrowsExpressionsAndCopiesLayers)
{
    ObjectInInteractionRegistrationRunner* r =
        registration(starter, 0, {"f * 2"}, {"f"}, {"0", "a + b"}, {"a", "b"}, {-1, 0, 1, 2});
    // Ownership moves to the starter, but r stays valid and serves below to compare addresses.
    starter->objectInInteractionRegistrations.addOwn(r);
    scene->start();
    InteractionInstance& ii = scene->interactionInstances[0];
    ASSERT_EQ(1u, ii.objectInInteractionConnections.getSize());
    ObjectInInteractionConnection& c = ii.objectInInteractionConnections[0];
    EXPECT_EQ(&scene->objectInstances[0], c.objectInstance);
    // The first property value is the plain 0, so its entry is null instead of a pointer to an
    // expression.
    EXPECT_EQ(nullptr, c.interactionPropertyPortValueMapping[0]);
    // The same address, not just an equal expression, is expected: the connection holds no copy
    // and needs the registration to stay alive.
    EXPECT_EQ(&r->interactionPropertyPortValueMapping[1], c.interactionPropertyPortValueMapping[1]);
    EXPECT_EQ(&r->objectInfluencePortValueMapping[0], c.objectInfluencePortValueMapping[0]);
    ASSERT_EQ(4u, c.collisionLayerPortAssignationMapping.getSize());
    int const layers[] = {-1, 0, 1, 2};
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(layers[i], c.collisionLayerPortAssignationMapping[i].collisionLayerIndex);
        EXPECT_EQ(r, c.collisionLayerPortAssignationMapping[i].objectInInteractionRegistrationRunner);
        // Layer entries are the opposite case: equal content at a different address, so the
        // connection has its own copies.
        EXPECT_NE(&r->collisionLayerPortAssignationMapping[i], &c.collisionLayerPortAssignationMapping[i]);
    }
}

TEST_F(Registrations, DamagedRegistrationsAreRefused)
{
    // Each case breaks one thing. The object has one influence port and the interaction two
    // property and four layer ports, so the lists need 1, 2 and 4 entries. With a single object
    // starter index 0 is the one that exists, so both -1 and 1 are refused. Layer 3 is refused
    // although the same kind of object accepts -1 to 2 in the test above.
    struct
    {
        char const* what;
        int starterIndex;
        std::vector<std::string> influenceValues;
        std::vector<std::string> propertyValues;
        std::vector<int> layers;
        char const* message;
    } const cases[] = {
        {"no starter", -1, {"0"}, {"0", "0"}, {-1, -1, -1, -1}, "Invalid object instance starter reference!"},
        {"starter beyond",
         1,
         {"0"},
         {"0", "0"},
         {-1, -1, -1, -1},
         "Invalid object instance starter reference!"},
        {"influence count", 0, {}, {"0", "0"}, {-1, -1, -1, -1}, "Invalid registration mapping!"},
        {"property count", 0, {"0"}, {"0"}, {-1, -1, -1, -1}, "Invalid registration mapping!"},
        {"layer count", 0, {"0"}, {"0", "0"}, {-1}, "Invalid registration mapping!"},
        {"layer beyond", 0, {"0"}, {"0", "0"}, {-1, 3, -1, -1}, "Invalid collision layer reference!"},
    };
    for (auto const& c : cases) {
        // A failed start leaves an interaction instance behind, so each case needs its own scene
        // for the count of 1 below to hold.
        std::unique_ptr<SceneRunner> fresh(emptyScene());
        ObjectBuilder b;
        b.port("in").property("a", "1").property("b", "2").layers(1);
        fresh->objects.addOwn(b.build());
        fresh->objectInstanceStarters.addOwn(objectStarter(fresh.get(), 0, "o"));
        InteractionBuilder ib({}, {}, {"p", "q"}, {"l0", "l1", "l2", "l3"});
        fresh->interactions.addOwn(ib.build());
        InteractionInstanceStarterRunner* is = interactionStarter(fresh.get(), 0);
        is->objectInInteractionRegistrations.addOwn(registration(is, c.starterIndex, c.influenceValues, {"f"},
                                                                 c.propertyValues, {"a", "b"}, c.layers));
        fresh->interactionInstanceStarters.addOwn(is);
        try {
            fresh->start();
            // This records the failure and goes on, so one bad case does not hide the remaining
            // ones.
            ADD_FAILURE() << c.what;
        } catch (My::Exception const& e) {
            EXPECT_EQ(c.message, e.what()) << c.what;
        }
        // the half-made interaction instance is owned and freed with the scene
        EXPECT_EQ(1u, fresh->interactionInstances.getSize()) << c.what;
    }
}

TEST_F(Registrations, SystemRegistrationOfAnObjectWithoutPortsConnectsWithNothing)
{
    std::unique_ptr<SceneRunner> fresh(emptyScene());
    fresh->objects.addOwn(ObjectBuilder().build());
    fresh->objectInstanceStarters.addOwn(objectStarter(fresh.get(), 0, "o"));
    // Both registrations name the same object starter, which is allowed and gives two separate
    // connections.
    for (int twice = 0; twice < 2; ++twice) {
        ObjectInSystemRegistrationRunner* r = new ObjectInSystemRegistrationRunner;
        r->systemRunner = fresh->system.get();
        r->objectInstanceStarterIndex = 0;
        fresh->system.get()->objectInSystemRegistrations.addOwn(r);
    }
    fresh->start();
    ASSERT_EQ(2u, fresh->systemInstance.objectInSystemConnections.getSize());
    EXPECT_EQ(0u,
              fresh->systemInstance.objectInSystemConnections[1].objectInfluencePortValueMapping.getSize());
}

TEST(StarterRunners, GenericParametersTakeTheDefaultOrTheConfiguredValue)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    // The local variable depends on both parameters, so they must have their values before it is
    // computed: 2 + 7 + 3 = 12.
    b.param("g", "7").param("h", "pi").local("start", "shapeX + g + h");
    scene->objects.addOwn(b.build());
    ObjectInstanceStarterRunner* s = objectStarter(scene.get(), 0, "o", "2");
    // The entries that the helper has put in must go first, because configurations are matched to
    // parameters by position: the first belongs to g, the second to h.
    s->genericParamConfigMapping.clear();
    s->genericParamConfigMapping.addOwn(paramConfig(true, "100")); // the configured value is ignored
    // With false the configured 3 replaces the default pi of h.
    s->genericParamConfigMapping.addOwn(paramConfig(false, "3"));
    scene->objectInstanceStarters.addOwn(s);
    InteractionBuilder ib({"k"}, {}, {}, {});
    ib.defaults({"11"}, {});
    scene->interactions.addOwn(ib.build());
    InteractionInstanceStarterRunner* is = interactionStarter(scene.get(), 0);
    setExpr(is->shapeX, "4");
    setExpr(is->shapeY, "-4");
    scene->interactionInstanceStarters.addOwn(is);
    scene->start();

    ObjectInstance& o = scene->objectInstances[0];
    EXPECT_EQ(7.0, o.genericParams[0]);
    EXPECT_EQ(3.0, o.genericParams[1]);
    EXPECT_EQ(12.0, o.localVars[0]);
    EXPECT_EQ(0u, o.influencePorts.getSize());
    InteractionInstance& i = scene->interactionInstances[0];
    // Nothing is configured here for k by the test itself, and the interaction's default 11 comes
    // through.
    EXPECT_EQ(11.0, i.genericParams[0]);
    EXPECT_EQ(4.0, i.shapeX);
    EXPECT_EQ(-4.0, i.shapeY);
    // An interaction without registrations still gets its instance, just with no connections.
    EXPECT_EQ(0u, i.objectInInteractionConnections.getSize());
}

TEST(StarterRunners, MissingConfigurationIsRefused)
{
    std::unique_ptr<SceneRunner> scene(emptyScene());
    ObjectBuilder b;
    b.param("g", "7");
    scene->objects.addOwn(b.build());
    ObjectInstanceStarterRunner* s = objectStarter(scene.get(), 0, "o");
    // One parameter now faces an empty list. The default 7 does not step in for a missing entry;
    // start() throws instead.
    s->genericParamConfigMapping.clear();
    scene->objectInstanceStarters.addOwn(s);
    try {
        scene->start();
        FAIL();
    } catch (My::Exception const& e) {
        EXPECT_EQ("Invalid generic parameter configuration!", e.what());
    }
}
