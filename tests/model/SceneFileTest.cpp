#include "SceneSamples.h"

#include "model/scene/SceneFile.h"
#include "tests/foundation/FullFileSystem.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

using namespace Tavik;
using TavikTest::Recorder;

namespace {

std::string readFixture(std::string const& name)
{
    std::ifstream file(std::string(TAVIK_SOURCE_DIR) + "/tests/model/fixtures/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Tokens as the text archive separates them; the library's own version number
// (third token) is masked.
std::vector<std::string> tokens(std::string const& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string token;
    while (in >> token)
        out.push_back(token);
    if (out.size() > 2)
        out[2] = "<version>";
    return out;
}

} // namespace

TEST(SceneFile, NewSceneWritesTheFirstExample)
{
    Scene scene;
    EXPECT_EQ(tokens(writeSceneText(scene)), tokens(readFixture("new-scene.tva")));
    EXPECT_EQ(writeSceneText(scene), writeSceneText(scene));
}

TEST(SceneFile, OneStarterWritesTheSecondExample)
{
    Scene scene;
    scene.getObjectInstanceStartersNewItem();
    EXPECT_EQ(tokens(writeSceneText(scene)), tokens(readFixture("one-object-instance-starter.tva")));
}

TEST(SceneFile, FixturesReadAndWrittenAgainKeepEveryToken)
{
    for (char const* fixture : {"new-scene.tva", "one-object-instance-starter.tva"}) {
        SCOPED_TRACE(fixture);
        Scene scene;
        readSceneText(readFixture(fixture), scene);
        EXPECT_EQ(tokens(writeSceneText(scene)), tokens(readFixture(fixture)));
        Scene const copied(scene);
        EXPECT_EQ(tokens(writeSceneText(copied)), tokens(readFixture(fixture)));
    }
}

TEST(SceneFile, ExamplesLoadIntoAPopulatedSceneWithTheirAnnouncements)
{
    struct Case
    {
        char const* fixture;
        unsigned int starters;
    };
    for (Case const& c : {Case{"new-scene.tva", 0}, Case{"one-object-instance-starter.tva", 1}}) {
        SCOPED_TRACE(c.fixture);
        Scene scene;
        TavikTest::fillRichScene(scene);
        Recorder recorder(&scene);
        readSceneText(readFixture(c.fixture), scene);

        EXPECT_EQ(scene.getObjectsCount(), 0u);
        EXPECT_EQ(scene.getInteractionsCount(), 0u);
        EXPECT_EQ(scene.getObjectInstanceStartersCount(), c.starters);
        EXPECT_EQ(scene.getInteractionInstanceStartersCount(), 0u);
        EXPECT_EQ(scene.getSystem()->getObjectInSystemRegistrationsCount(), 0u);
        EXPECT_EQ(scene.getFramesPerSecond()->get(), "24");
        EXPECT_EQ(scene.getWidth()->get(), "1000");
        if (c.starters) {
            ObjectInstanceStarter* starter = scene.getObjectInstanceStartersItem(0u);
            EXPECT_EQ(starter->getSceneFixedReference(), &scene);
            EXPECT_EQ(starter->represent(), "<unnamed>(<None>)");
            EXPECT_EQ(starter->getShapeXScale()->get(), "1");
        }

        // The scene's own steps, in order; re-announced member changes may come
        // in between.
        std::vector<std::string> expected;
        for (char const* member : {"framesPerSecond", "width", "height", "x", "y"}) {
            expected.push_back(std::string(member) + "_reconstructed(-1,-1)");
            expected.push_back(std::string(member) + "_changed(-1,-1)");
            expected.push_back("changed(-1,-1)");
        }
        for (int i = 0; i < 2; ++i) {
            expected.push_back("objects_removedItem(0,-1)");
            expected.push_back("changed(-1,-1)");
        }
        expected.push_back("interactions_removedItem(0,-1)");
        expected.push_back("changed(-1,-1)");
        for (int i = 0; i < 2; ++i) {
            expected.push_back("objectInstanceStarters_removedItem(0,-1)");
            expected.push_back("changed(-1,-1)");
        }
        for (unsigned int i = 0; i < c.starters; ++i) {
            expected.push_back("objectInstanceStarters_newItem(" + std::to_string(i) + ",-1)");
            expected.push_back("changed(-1,-1)");
        }
        expected.push_back("interactionInstanceStarters_removedItem(0,-1)");
        expected.push_back("changed(-1,-1)");
        expected.push_back("system_reconstructed(-1,-1)");
        expected.push_back("system_changed(-1,-1)");
        expected.push_back("changed(-1,-1)");

        std::vector<std::string> steps;
        for (std::string const& e : recorder.events)
            if (e.find("_changedItem") == std::string::npos)
                steps.push_back(e);
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(tokens(writeSceneText(scene)), tokens(readFixture(c.fixture)));
    }
}

TEST(SceneFile, RichSceneSavesLoadsAndSavesAgainToTheSameBytes)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    scene.getX()->set("a text with spaces\nand a line break");
    std::string const text = writeSceneText(scene);

    Scene loaded;
    readSceneText(text, loaded);
    EXPECT_EQ(writeSceneText(loaded), text);
    EXPECT_EQ(loaded.getX()->get(), "a text with spaces\nand a line break");

    // References point into the loaded scene.
    ObjectInstanceStarter* ball1 = loaded.getObjectInstanceStartersItem("ball1");
    EXPECT_EQ(ball1->getObjectReference(), loaded.getObjectsItem("ball"));
    InteractionInstanceStarter* b1 = loaded.getInteractionInstanceStartersItem(0u);
    EXPECT_EQ(b1->getInteractionReference(), loaded.getInteractionsItem(0u));
    ObjectInInteractionRegistration* r = b1->getObjectInInteractionRegistrationsItem(0);
    EXPECT_EQ(r->getInteractionInstanceStarterFixedReference(), b1);
    EXPECT_EQ(r->getObjectInstanceStarterReference(), ball1);
    Object* ball = loaded.getObjectsItem("ball");
    EXPECT_EQ(r->getObjectInfluencePortValueMappingValue(ball->getInfluencePortsItem(0))->get(), "hit");
    Interaction* bounce = loaded.getInteractionsItem(0u);
    EXPECT_EQ(r->getCollisionLayerPortAssignationMappingValue(bounce->getCollisionLayerPortsItem(0))
                  ->getCollisionLayerReference(),
              ball->getCollisionLayersItem(0));
    EXPECT_EQ(loaded.getSystem()->getObjectInSystemRegistrationsItem(0)->getObjectInstanceStarterReference(),
              ball1);
}

namespace {

struct Damage
{
    char const* what;
    std::string text;
};

std::string replaceFirst(std::string text, std::string const& from, std::string const& to)
{
    std::size_t const at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(SceneFile, DamagedTextsFailWithAnArchiveErrorAndLeaveTheSceneUnchanged)
{
    Scene rich;
    TavikTest::fillRichScene(rich);
    rich.getObjectsItem(0u)->getBeforeEachStepActionsNewDestroyActionItem();
    std::string const good = writeSceneText(rich);
    std::string const newScene = readFixture("new-scene.tva");

    std::vector<Damage> damages = {
        {"empty", ""},
        {"bad header", replaceFirst(good, "serialization::archive", "serialization::archivX")},
        {"newer archive version", replaceFirst(newScene, "archive 3", "archive 99")},
        {"truncated in the header", good.substr(0, 10)},
        {"truncated in the objects", good.substr(0, good.size() / 3)},
        {"truncated near the end", good.substr(0, good.size() - 3)},
        {"negative list count", replaceFirst(newScene, "1 0 0 0 0 0 2", "1 0 -1 0 0 0 2")},
        {"huge list count", replaceFirst(newScene, "1 0 0 0 0 0 2", "1 0 2000000000 0 0 0 2")},
        {"huge string length", replaceFirst(newScene, "1 2 24", "1 999999999999999 24")},
        {"null system", replaceFirst(newScene, "0 0 0 0 2 1 0\n6 0\n0 0", "0 0 0 0 -1")},
        {"foreign parent of the system", replaceFirst(newScene, "6 0\n0 0", "6 0\n6 0")},
        {"one expression adopted twice", replaceFirst(newScene, "2 4 1000 1\n3 4 1000", "2 4 1000 1\n2")},
    };
    // A scene with items, watched, and a new one with only its own members
    // changed, which nothing can hear (read once, and put back from a copy
    // after a failure): either is as it was, and the watcher heard nothing.
    for (bool const watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "new");
        Scene target;
        if (watched) {
            TavikTest::fillRichScene(target);
        } else {
            target.getFramesPerSecond()->set("30");
            target.getWidth()->set("640");
        }
        std::unique_ptr<Recorder> recorder(watched ? new Recorder(&target) : nullptr);
        std::string const before = writeSceneText(target);
        unsigned int failures = 0;
        unsigned int unsavable = 0;
        for (Damage const& damage : damages) {
            SCOPED_TRACE(damage.what);
            try {
                readSceneText(damage.text, target);
            } catch (boost::archive::archive_exception const& e) {
                ++failures;
                EXPECT_FALSE(std::string(e.what()).empty());
                EXPECT_EQ(writeSceneText(target), before);
                if (recorder) {
                    EXPECT_EQ(recorder->events, std::vector<std::string>());
                }
                continue;
            }
            // A few replacements still make a valid scene (a text or a number);
            // whatever loads must save and load again: a reference of the wrong
            // kind or place is refused when read.
            try {
                Scene reread;
                readSceneText(writeSceneText(target), reread);
            } catch (std::exception const&) {
                ++unsavable;
            }
            readSceneText(before, target);
            if (recorder)
                recorder->events.clear();
        }
        EXPECT_GT(failures, damages.size() / 2);
        EXPECT_EQ(unsavable, 0u);
        // What was put back copies as the original.
        EXPECT_EQ(writeSceneText(Scene(target)), before);
    }
}

// A failed read into a scene that nothing hears (the player's, the editor's
// at its start) leaves it its very members: whatever holds or hears its
// expressions or its system keeps them, and the scene hears them again.
TEST(SceneFile, AFailedReadKeepsTheSameMembersOfASceneNothingHears)
{
    Scene rich;
    TavikTest::fillRichScene(rich);
    std::string const good = writeSceneText(rich);
    for (std::string const& damaged : {good.substr(0, 10), good.substr(0, good.size() - 3)}) {
        Scene target;
        target.getWidth()->set("640");
        VarExpr* const exprs[5] = {target.getFramesPerSecond(), target.getWidth(), target.getHeight(),
                                   target.getX(), target.getY()};
        System* const system = target.getSystem();
        Recorder widthHeard(target.getWidth());
        Recorder systemHeard(system);
        std::string const before = writeSceneText(target);
        EXPECT_THROW(readSceneText(damaged, target), boost::archive::archive_exception);

        VarExpr* const after[5] = {target.getFramesPerSecond(), target.getWidth(), target.getHeight(),
                                   target.getX(), target.getY()};
        EXPECT_TRUE(std::equal(std::begin(exprs), std::end(exprs), std::begin(after)));
        EXPECT_EQ(target.getSystem(), system);
        EXPECT_EQ(writeSceneText(target), before);
        EXPECT_EQ(widthHeard.events, std::vector<std::string>());
        EXPECT_EQ(systemHeard.events, std::vector<std::string>());

        Recorder sceneHeard(&target);
        target.getWidth()->set("800");
        target.getObjectInstanceStartersNewItem();
        system->getObjectInSystemRegistrationsNewItem();
        EXPECT_EQ(widthHeard.events, std::vector<std::string>{"changed(-1,-1)"});
        EXPECT_EQ(systemHeard.events,
                  (std::vector<std::string>{"objectInSystemRegistrations_newItem(0,-1)", "changed(-1,-1)"}));
        EXPECT_EQ(sceneHeard.events,
                  (std::vector<std::string>{"width_changed(-1,-1)", "changed(-1,-1)",
                                            "objectInstanceStarters_newItem(0,-1)", "changed(-1,-1)",
                                            "system_changed(-1,-1)", "changed(-1,-1)"}));
        // A good text still reads into it.
        readSceneText(good, target);
        EXPECT_EQ(writeSceneText(target), good);
    }
}

// A picture, sound or mask record declares the size of its block: a size
// past the bytes left in the file (as an 81 KB scene declaring a picture of
// 2,147,450,880 bytes) is refused before anything is allocated for it.
TEST(SceneFile, BlocksLongerThanTheRestOfTheFileAreRefusedBeforeAllocation)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    Object* ball = scene.getObjectsItem(0u);
    std::vector<unsigned char> const pixels(7 * 5 * 3, 90);
    Image* odd = ball->getImagesNewItem();
    odd->getName()->set("odd");
    odd->readRGBdata(pixels.data(), 7, 5);
    std::string const good = writeSceneText(scene);
    struct Case
    {
        char const* what;
        std::regex record;
        std::string forged;
        std::string member;
        std::string declared;
    };
    Case const cases[] = {
        // 32768 x 21845 pixels: 2,147,450,880 bytes, as 7 x 5 pixels declare 105.
        {"picture", std::regex("7 5 (\\S+) (\\S+) 105"), "32768 21845 $1 $2 2147450880", "data",
         "2147450880"},
        {"sound", std::regex("1 8000 1 64"), "1 8000 1 2000000000", "samples", "2000000000"},
        {"picture of one byte more than the file", std::regex("7 5 (\\S+) (\\S+) 105"), "7 5 $1 $2 105",
         "data", "105"},
    };
    Scene target;
    TavikTest::fillRichScene(target);
    std::string const before = writeSceneText(target);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(good, found, c.record));
        std::string text = good.substr(0, std::size_t(found.position(0))) + found.format(c.forged);
        if (std::string(c.what).find("one byte more") != std::string::npos)
            text += " "; // the block itself cut away: one blank left where 105 bytes should be
        else
            text += good.substr(std::size_t(found.position(0) + found.length(0)));
        std::string failure;
        try {
            readSceneText(text, target);
        } catch (boost::archive::archive_exception const& e) {
            failure = e.what();
        }
        std::size_t const left = text.size() - std::size_t(found.position(0)) - found.format(c.forged).size();
        EXPECT_EQ(failure, "Block of " + c.declared + " bytes in '" + c.member + "' is longer than the " +
                               std::to_string(left) + " bytes left in the file!");
        EXPECT_EQ(writeSceneText(target), before);
    }
}

// The library would look a negative class number (other than the null
// pointer's -1) up before its class table; the reader refuses it first.
TEST(SceneFile, NegativeClassNumbersAreRefused)
{
    std::string const text = readFixture("one-object-instance-starter.tva");
    std::string const starterClass = "0 0 0 1 2 1 0";
    ASSERT_NE(text.find(starterClass), std::string::npos);
    Scene target;
    TavikTest::fillRichScene(target);
    std::string const before = writeSceneText(target);
    for (char const* number : {"-2", "-5", "-100", "-32768"}) {
        SCOPED_TRACE(number);
        try {
            readSceneText(replaceFirst(text, starterClass, std::string("0 0 0 1 ") + number + " 1 0"),
                          target);
            ADD_FAILURE() << "loaded";
        } catch (boost::archive::archive_exception const& e) {
            EXPECT_STREQ(e.what(), "Invalid class number!");
        }
        EXPECT_EQ(writeSceneText(target), before);
    }
}

// Forged texts whose pointers name an item of another class (the scene as its
// own frame rate, a scene member as an object, ...): the class is found out
// without trusting the pointer, and the load fails.
TEST(SceneFile, ItemsOfTheWrongClassAreRefused)
{
    std::filesystem::path const corpus = std::filesystem::path(TAVIK_SOURCE_DIR) / "fuzz" / "scene-corpus";
    unsigned int forged = 0;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        std::string const name = entry.path().filename().string();
        if (name.rfind("wrong-kind-", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        ++forged;
        std::ifstream file(entry.path(), std::ios::binary);
        std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Scene target;
        try {
            readSceneText(text, target);
            ADD_FAILURE() << "loaded";
        } catch (boost::archive::archive_exception const& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Wrong kind of item in '", 0), 0u) << e.what();
        }
    }
    EXPECT_GE(forged, 11u);
}

TEST(SceneFile, FilesOnDiskMatchTheTextAndFailWithoutTouchingTheScene)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    std::string const path = testing::TempDir() + "rich.tva";
    saveSceneFile(path, scene);
    std::ifstream file(path, std::ios::binary);
    std::string const onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, writeSceneText(scene));

    Scene loaded;
    loadSceneFile(path, loaded);
    EXPECT_EQ(writeSceneText(loaded), onDisk);
    EXPECT_THROW(loadSceneFile(path + ".missing", loaded), boost::archive::archive_exception);
    EXPECT_EQ(writeSceneText(loaded), onDisk);
}

// A file past the size of any scene is refused before a byte of it is read,
// whatever its size (the files are sparse: they cost nothing to make).
TEST(SceneFile, FilesPastTheSizeLimitAreRefusedAtOnce)
{
    EXPECT_EQ(maxModelFileSize, 536870912u);
    EXPECT_EQ(modelFileTooLarge(3221225472),
              "The file is too large: 3221225472 bytes, more than the 536870912 bytes a scene, object or "
              "interaction file may have!");
    TavikTest::ScratchFolder folder;
    std::string const path = folder.file("large.tva");
    Scene scene;
    scene.getWidth()->set("640");
    std::string const before = writeSceneText(scene);
    for (std::uint64_t size : {maxModelFileSize + 1, std::uint64_t(3) << 30}) {
        TavikTest::writeSparseFile(path, size);
        try {
            loadSceneFile(path, scene);
            ADD_FAILURE() << "read " << size;
        } catch (boost::archive::archive_exception const& e) {
            EXPECT_EQ(e.what(), modelFileTooLarge(size));
        }
        EXPECT_EQ(writeSceneText(scene), before);
    }
    // The boundary, on a small limit: a file of the limit is read whole.
    TavikTest::writeFile(path, "0123456789");
    EXPECT_EQ(readModelFile(path, 10), "0123456789");
    try {
        readModelFile(path, 9);
        ADD_FAILURE() << "read";
    } catch (boost::archive::archive_exception const& e) {
        EXPECT_EQ(e.what(), modelFileTooLarge(10, 9));
    }
}

// Saving the larger example over the smaller one where the disk has no room
// for both: the save fails with the reason and the old file stays whole.
TEST(SceneFile, SaveThatFailsKeepsTheOldFile)
{
    std::string const examples = std::string(TAVIK_SOURCE_DIR) + "/examples/";
    std::string const old = TavikTest::readFile(examples + "orbit/orbit.tva");
    Scene larger;
    loadSceneFile(examples + "bounce/bounce.tva", larger);
    ASSERT_GT(writeSceneText(larger).size(), 128 * 1024 - old.size());

    auto saveOver = [&](std::string const& path) {
        TavikTest::writeFile(path, old);
        try {
            saveSceneFile(path, larger);
        } catch (boost::archive::archive_exception const& e) {
            return std::string(e.what());
        }
        return std::string("saved");
    };
    {
        SCOPED_TRACE("file size limit");
        TavikTest::ScratchFolder folder;
        std::string const path = folder.file("orbit.tva");
        std::string failure;
        {
            TavikTest::FileSizeLimit limit(64 * 1024);
            failure = saveOver(path);
        }
        EXPECT_EQ(failure, "Cannot write '" + path + "': File too large");
        EXPECT_EQ(TavikTest::readFile(path), old);
        EXPECT_EQ(TavikTest::folderEntries(folder.path), std::vector<std::string>{"orbit.tva"});
    }
    TavikTest::SmallFileSystem disk;
    if (!disk.mounted)
        GTEST_SKIP() << disk.reason;
    std::string const path = disk.file("orbit.tva");
    EXPECT_EQ(saveOver(path), "Cannot write '" + path + "': No space left on device");
    EXPECT_EQ(TavikTest::readFile(path), old);
    EXPECT_EQ(TavikTest::folderEntries(disk.folder.path), std::vector<std::string>{"orbit.tva"});
    Scene reloaded;
    EXPECT_NO_THROW(loadSceneFile(path, reloaded));
}

// Every int token of the starters and the system replaced by hostile values: a
// damaged number can make the library hand back an object of another kind, or
// build one that no list takes; neither may be used nor leaked (sanitizers).
// Among them: a registration (and its layer reference wrapper) that no list
// took, freed with the archive after its starter.
TEST(SceneFile, EveryTokenOfTheStartersReplacedFailsCleanly)
{
    Scene rich;
    TavikTest::fillRichScene(rich);
    std::string const good = writeSceneText(rich);
    std::vector<Damage> damages;
    // Every int token of the starters and the system of a rich scene in turn
    // replaced by hostile values (the objects and interactions before them
    // have damaged-file tests of their own).
    std::size_t const firstStarter = good.find("5 ball1");
    ASSERT_NE(firstStarter, std::string::npos);
    std::vector<std::size_t> starts;
    for (std::size_t i = firstStarter - 30; i < good.size(); ++i)
        if ((i == 0 || good[i - 1] == ' ' || good[i - 1] == '\n') &&
            (std::isdigit(static_cast<unsigned char>(good[i]))))
            starts.push_back(i);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        std::size_t const at = starts[k];
        std::size_t end = at;
        while (end < good.size() && std::isdigit(static_cast<unsigned char>(good[end])))
            ++end;
        for (char const* value : {"-1", "7", "999999999999999"})
            damages.push_back({"token replaced", good.substr(0, at) + value + good.substr(end)});
    }

    for (std::size_t k = 0; k < damages.size(); ++k) {
        Scene target;
        try {
            readSceneText(damages[k].text, target);
        } catch (boost::archive::archive_exception const&) {
            continue;
        }
        // What loads names only items of its own kind and place.
        Scene reread;
        EXPECT_NO_THROW(readSceneText(writeSceneText(target), reread)) << "damage " << k;
    }
}

// A scene read or copied with nothing linked to it fills its lists without
// telling the items already read; once built, it must react to edits exactly
// as the scene it came from, down to the order of every announcement.
TEST(SceneFile, ScenesReadOrCopiedUnwatchedReactAsTheOriginal)
{
    Scene original;
    TavikTest::fillRichScene(original);
    InteractionInstanceStarter* b1 = original.getInteractionInstanceStartersItem(0u);
    for (int i = 0; i < 30; ++i) {
        ObjectInstanceStarter* ball = original.getObjectInstanceStartersNewItem();
        ball->getName()->set("ball" + std::to_string(i + 2));
        ball->setObjectReference(original.getObjectsItem(0u));
        b1->getObjectInInteractionRegistrationsNewItem()->setObjectInstanceStarterReference(ball);
        original.getSystem()->getObjectInSystemRegistrationsNewItem()->setObjectInstanceStarterReference(
            ball);
    }
    std::string const text = writeSceneText(original);
    Scene read;
    readSceneText(text, read);
    Scene copied(original);

    // The same edits on each scene, with what the watchers of its parts heard.
    auto edit = [](Scene& scene) {
        std::vector<std::unique_ptr<Recorder>> recorders;
        InteractionInstanceStarter* starter = scene.getInteractionInstanceStartersItem(0u);
        ObjectInInteractionRegistration* first = starter->getObjectInInteractionRegistrationsItem(0u);
        ObjectInInteractionRegistration* last = starter->getObjectInInteractionRegistrationsItem(
            starter->getObjectInInteractionRegistrationsCount() - 1);
        ObjectInSystemRegistration* inSystem = scene.getSystem()->getObjectInSystemRegistrationsItem(0u);
        for (Linkable* watched : std::initializer_list<Linkable*>{&scene, starter, first, last, inSystem,
                                                                  scene.getObjectInstanceStartersItem(0u)})
            recorders.push_back(std::make_unique<Recorder>(watched));
        std::vector<std::string> states;
        auto note = [&] {
            states.push_back(first->represent() + "|" + last->represent() + "|" + inSystem->represent() +
                             "|" + std::to_string(first->getObjectInfluencePortValueMappingKeys().getSize()));
        };
        std::unique_ptr<ObjectInstanceStarter> cut(scene.cutObjectInstanceStartersItem(0u));
        note();
        scene.insertObjectInstanceStartersItem(0u, cut.release());
        note();
        scene.removeObjectInstanceStartersItem(scene.getObjectInstanceStartersCount() - 1);
        note();
        scene.moveObjectInstanceStartersItem(0u, 5u);
        scene.getObjectInstanceStartersItem(5u)->setObjectReference(scene.getObjectsItem(1u));
        note();
        scene.getObjectInstanceStartersItem(5u)->setObjectReference(scene.getObjectsItem(0u));
        scene.getObjectsItem(0u)->getInfluencePortsNewItem()->getName()->set("pull");
        first->getObjectInfluencePortValueMappingValue(scene.getObjectsItem(0u)->getInfluencePortsItem(1u))
            ->set("hit");
        note();
        scene.duplicateObjectInstanceStartersItem(3u);
        scene.getObjectsItem(0u)->removeInfluencePortsItem(0u);
        note();
        for (auto const& recorder : recorders)
            for (std::string const& event : recorder->events)
                states.push_back(event);
        return states;
    };
    std::vector<std::string> const expected = edit(original);
    EXPECT_EQ(edit(read), expected);
    EXPECT_EQ(edit(copied), expected);
    EXPECT_EQ(writeSceneText(read), writeSceneText(original));
    EXPECT_EQ(writeSceneText(copied), writeSceneText(original));
}
