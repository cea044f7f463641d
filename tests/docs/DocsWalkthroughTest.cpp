// The first game of the help page (docs/index.html) and the example it
// builds (examples/dodge): what the page tells the reader to type is what the
// example holds, the pictures it loads are the example's, its sample Check
// message is the one the scene gives, and the game checks and plays.

#include "tests/docs/DocsPage.h"

#include "examples/ExampleScenes.h"

#include "model/scene/SceneFile.h"
#include "runtime/ObjectInstance.h"
#include "runtime/SceneInput.h"
#include "runtime/SceneRunner.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace DocsPage;
using namespace Tavik;

namespace {

std::string const walkthrough = element(page("index.html"), "section", "first-game");

// What a reader types: each name, and each expression that is not the one a
// new item starts with.
class Typed
{
public:
    explicit Typed(Scene& scene)
    {
        Scene const fresh;
        expression(scene.getWidth(), fresh.getWidth());
        expression(scene.getHeight(), fresh.getHeight());
        expression(scene.getFramesPerSecond(), fresh.getFramesPerSecond());
        expression(scene.getX(), fresh.getX());
        expression(scene.getY(), fresh.getY());
        for (unsigned int i = 0; i < scene.getObjectsCount(); ++i)
            object(scene.getObjectsItem(i));
        for (unsigned int i = 0; i < scene.getInteractionsCount(); ++i)
            interaction(scene.getInteractionsItem(i));
        ObjectInstanceStarter const freshStarter;
        for (unsigned int i = 0; i < scene.getObjectInstanceStartersCount(); ++i) {
            ObjectInstanceStarter* s = scene.getObjectInstanceStartersItem(i);
            names.insert(s->getName()->get());
            expression(s->getShapeX(), freshStarter.getShapeX());
            expression(s->getShapeY(), freshStarter.getShapeY());
        }
        for (unsigned int i = 0; i < scene.getInteractionInstanceStartersCount(); ++i) {
            InteractionInstanceStarter* s = scene.getInteractionInstanceStartersItem(i);
            names.insert(s->getName()->get());
            for (unsigned int r = 0; r < s->getObjectInInteractionRegistrationsCount(); ++r) {
                ObjectInInteractionRegistration* reg = s->getObjectInInteractionRegistrationsItem(r);
                Object* o = reg->getObjectInstanceStarterReference()->getObjectReference();
                for (unsigned int p = 0; p < o->getInfluencePortsCount(); ++p)
                    port(reg->getObjectInfluencePortValueMappingValue(o->getInfluencePortsItem(p)));
            }
        }
        System* system = scene.getSystem();
        for (unsigned int r = 0; r < system->getObjectInSystemRegistrationsCount(); ++r) {
            ObjectInSystemRegistration* reg = system->getObjectInSystemRegistrationsItem(r);
            Object* o = reg->getObjectInstanceStarterReference()->getObjectReference();
            for (unsigned int p = 0; p < o->getInfluencePortsCount(); ++p)
                port(reg->getObjectInfluencePortValueMappingValue(o->getInfluencePortsItem(p)));
        }
    }

    std::set<std::string> names;

private:
    void expression(VarExpr const* value, VarExpr const* fresh)
    {
        if (value->get() != fresh->get())
            names.insert(value->get());
    }
    void port(VarExpr const* value)
    {
        if (value->get() != VarExpr().get())
            names.insert(value->get());
    }
    void object(Object* o)
    {
        Object const fresh;
        names.insert(o->getName()->get()); // images are named by Browse, after their file
        for (unsigned int i = 0; i < o->getAnimationsCount(); ++i)
            names.insert(o->getAnimationsItem(i)->getName()->get());
        for (unsigned int i = 0; i < o->getLocalVarsCount(); ++i) {
            names.insert(o->getLocalVarsItem(i)->getName()->get());
            names.insert(o->getLocalVarsItem(i)->getStartValue()->get());
        }
        for (unsigned int i = 0; i < o->getInfluencePortsCount(); ++i)
            names.insert(o->getInfluencePortsItem(i)->getName()->get());
        for (unsigned int i = 0; i < o->getBeforeEachStepActionsCount(); ++i) {
            auto* change = dynamic_cast<VarChangeAction*>(o->getBeforeEachStepActionsItem(i));
            ASSERT_TRUE(change); // the walkthrough sets variables only
            names.insert(change->getValue()->get());
        }
        EXPECT_EQ(0u, o->getAfterEachStepActionsCount());
        expression(o->getDisplayX(), fresh.getDisplayX());
        expression(o->getDisplayY(), fresh.getDisplayY());
        expression(o->getDisplayXScale(), fresh.getDisplayXScale());
        expression(o->getDisplayYScale(), fresh.getDisplayYScale());
        expression(o->getDisplayRotation(), fresh.getDisplayRotation());
        expression(o->getDisplayOpacity(), fresh.getDisplayOpacity());
        expression(o->getSoundVolume(), fresh.getSoundVolume());
    }
    void interaction(Interaction* i)
    {
        names.insert(i->getName()->get());
        for (unsigned int k = 0; k < i->getCollisionLayerPortsCount(); ++k)
            names.insert(i->getCollisionLayerPortsItem(k)->getName()->get());
        for (unsigned int k = 0; k < i->getInfluencesCount(); ++k) {
            names.insert(i->getInfluencesItem(k)->getName()->get());
            names.insert(i->getInfluencesItem(k)->getOtherReceivedValue()->get());
        }
    }
};

Scene& dodge()
{
    static Scene scene;
    static bool built = false;
    if (!built) {
        loadSceneFile(std::string(TAVIK_SOURCE_DIR) + "/examples/dodge/data", scene);
        built = true;
    }
    return scene;
}

std::string checkText(Scene const& scene)
{
    try {
        scene.check();
    } catch (My::Exception const& e) {
        return e.what();
    }
    return "";
}

ObjectInstance& instance(SceneRunner& runner, std::string const& name)
{
    for (unsigned int i = 0; i < runner.objectInstances.getSize(); ++i)
        if (runner.objectInstances[i].name == name)
            return runner.objectInstances[i];
    throw My::Exception("no instance " + name);
}

SceneInput key(KeyboardEvent::KeyCodePosition code, int down)
{
    SceneInput input;
    input.keyboardEvents.add(KeyboardEvent(code, down));
    return input;
}

} // namespace

// Every <kbd> of the walkthrough is typed into the example, and everything
// typed into the example is a <kbd> of the walkthrough.
TEST(DocsWalkthrough, WhatThePageHasTypedIsTheExample)
{
    std::vector<std::string> const onPage = texts(walkthrough, "kbd");
    ASSERT_FALSE(onPage.empty());
    std::set<std::string> const typed = Typed(dodge()).names;
    for (std::string const& text : onPage)
        EXPECT_EQ(1u, typed.count(text)) << "the page has '" << text << "' typed, the example has not";
    std::set<std::string> const shown(onPage.begin(), onPage.end());
    for (std::string const& text : typed)
        EXPECT_EQ(1u, shown.count(text)) << "the example has '" << text << "', the page never has it typed";
}

// The committed example is the builder's (examples test), and the pictures
// the reader loads are the example's pictures.
TEST(DocsWalkthrough, PicturesTheReaderLoadsAreTheExamples)
{
    Scene built;
    TavikExamples::buildDodge(built);
    EXPECT_TRUE(writeSceneText(built) == writeSceneText(dodge()));
    std::set<std::string> files;
    for (auto const& file : TavikExamples::dodgePictureFiles()) {
        EXPECT_TRUE(readFile(docsDir + "dodge/" + file.first) == file.second)
            << "docs/dodge/" << file.first << " is not what make-examples writes";
        EXPECT_NE(std::string::npos, walkthrough.find("dodge/" + file.first)) << file.first;
        files.insert(file.first);
    }
    // Browse names an image after its file
    for (unsigned int i = 0; i < dodge().getObjectsCount(); ++i) {
        Object* o = dodge().getObjectsItem(i);
        for (unsigned int k = 0; k < o->getImagesCount(); ++k)
            EXPECT_EQ(1u, files.count(o->getImagesItem(k)->getName()->get() + ".bmp"));
    }
}

// The sample Check message is the one the scene gives with the fault the
// page describes: the rock's second action reads an undefined "speed".
TEST(DocsWalkthrough, SampleCheckMessageIsTheScenesOwn)
{
    Scene scene = dodge();
    EXPECT_EQ("", checkText(scene));
    Object* rock = scene.getObjectsItem(1);
    auto* fall = dynamic_cast<VarChangeAction*>(rock->getBeforeEachStepActionsItem(1));
    ASSERT_TRUE(fall);
    std::string const broken = plainText(inner(element(walkthrough, "p", "check-fault"), "code").at(0));
    fall->getValue()->set(broken);
    EXPECT_EQ(plainText(inner(element(walkthrough, "p", "check-sample"), "samp").at(0)), checkText(scene));
}

// The game as the page says it plays: the rock falls onto the ship, the hit
// sends it back to the top, and the ship follows an arrow key while it is held.
TEST(DocsWalkthrough, TheGameChecksAndPlays)
{
    Scene& scene = dodge();
    ASSERT_EQ("", checkText(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    ObjectInstance& ship = instance(*runner, "player");
    ObjectInstance& rock = instance(*runner, "rock1");
    EXPECT_EQ(0.0, ship.displayX);
    EXPECT_EQ(-200.0, ship.displayY);
    EXPECT_EQ(220.0, rock.displayY);

    runner->work(nullptr);
    runner->work(nullptr);
    EXPECT_EQ(208.0, rock.displayY);

    // straight down onto the ship, which does not move: back to the top
    // before it passes the ship
    double lastY = rock.displayY;
    bool wentBack = false;
    for (int i = 0; i < 200 && !wentBack; ++i) {
        runner->work(nullptr);
        wentBack = rock.displayY > lastY;
        if (!wentBack)
            lastY = rock.displayY;
    }
    ASSERT_TRUE(wentBack);
    EXPECT_GT(lastY, -200.0) << "the rock passed the ship without hitting it";
    EXPECT_EQ(270.0, rock.displayY);
    EXPECT_EQ(0.0, ship.displayX);

    // Pressed holds while the key is down: one press moves the ship each
    // step, from the step after the one that read the key
    SceneInput right = key(KeyboardEvent::KEY_RIGHT, 1);
    runner->work(&right);
    EXPECT_EQ(0.0, ship.displayX);
    for (int i = 0; i < 3; ++i)
        runner->work(nullptr);
    EXPECT_EQ(24.0, ship.displayX);
    SceneInput release = key(KeyboardEvent::KEY_RIGHT, 0);
    runner->work(&release);
    runner->work(nullptr);
    EXPECT_EQ(32.0, ship.displayX);
    // and the edge of the scene stops it
    SceneInput left = key(KeyboardEvent::KEY_LEFT, 1);
    runner->work(&left);
    for (int i = 0; i < 60; ++i)
        runner->work(nullptr);
    EXPECT_EQ(-280.0, ship.displayX);
}

// The pages need nothing but themselves: every link and picture is a file of
// docs/, and no page runs a script or fetches anything.
TEST(DocsPages, LinksAndPicturesAreFilesOfDocs)
{
    int pages = 0;
    for (auto const& entry : std::filesystem::directory_iterator(docsDir)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        std::string const html = readFile(entry.path().string());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(std::string::npos, html.find("<script"));
        EXPECT_EQ(std::string::npos, html.find("://"));
        for (char const* attribute : {"href=\"", "src=\""}) {
            std::string const a = attribute;
            for (std::size_t at = html.find(a); at != std::string::npos; at = html.find(a, at + 1)) {
                std::size_t const start = at + a.size();
                std::string target = html.substr(start, html.find('"', start) - start);
                target = target.substr(0, target.find('#'));
                if (target.empty())
                    continue; // a place on the same page
                EXPECT_TRUE(std::filesystem::is_regular_file(docsDir + target)) << target;
            }
            // and every place linked to exists
            for (std::size_t at = html.find(a); at != std::string::npos; at = html.find(a, at + 1)) {
                std::size_t const start = at + a.size();
                std::string const target = html.substr(start, html.find('"', start) - start);
                std::size_t const hash = target.find('#');
                if (hash == std::string::npos)
                    continue;
                std::string const file = hash == 0 ? entry.path().string() : docsDir + target.substr(0, hash);
                EXPECT_NE(std::string::npos, readFile(file).find("id=\"" + target.substr(hash + 1) + "\""))
                    << target;
            }
        }
    }
    EXPECT_GE(pages, 4);
}
