// Items that name the next one go one record deeper in the file per link,
// whatever the kind of the link. Every reader reads a chain whose records
// reach the limit on half the default stack, and refuses one link more before
// its stack is at risk, leaving its target as it was.
#include "ChainedItems.h"
#include "DeepActions.h"
#include "SceneSamples.h"

#include "model/archive/ActionNesting.h"
#include "model/scene/SceneFile.h"
#include "runtime/SceneRunner.h"

#include "foundation/Exception.h"

#include <boost/archive/archive_exception.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Tavik;
using TavikTest::readFailure;
using TavikTest::runOnStack;

namespace {

constexpr unsigned int limit = maxItemNesting;
// Half the default 8 MB: the other half is left to the program around a read
// (an editor's event loop and dialogs).
constexpr std::size_t halfStack = 4u << 20;
// Only for making the files of chains far past the limit: saving goes as
// deep as reading.
constexpr std::size_t makersStack = 256u << 20;

// A chain of one kind: `links` links in a scene, with the number of links
// whose records just reach the limit in a scene file, and what its readers
// say of a chain that long (empty: it loads). `top` is the chain's first item
// when it can stand in a file of its own (an object or an interaction file),
// and the links that reach the limit there.
struct Chain
{
    char const* what;
    std::function<void(Scene&, unsigned int)> fill;
    unsigned int linksAtLimit;
    std::string atLimit;
    unsigned int topLinksAtLimit;
};

enum class Top
{
    None,
    Object,
    Interaction
};

Top topOf(Chain const& chain)
{
    std::string const what = chain.what;
    if (what == "interaction parents")
        return Top::Interaction;
    if (what == "object parents" || what == "next animations")
        return Top::Object;
    return Top::None;
}

std::vector<Chain> const& chains()
{
    static std::vector<Chain> const all = {
        // Interaction k at depth 2k + 1, its name one deeper.
        {"interaction parents", [](Scene& s, unsigned int n) { TavikTest::chainInteractions(s, n); }, limit / 2,
         "Foreign interaction in 'interactionFixedReference'!", limit / 2},
        // Object k at depth 2k + 1, the names of its own layers two deeper.
        {"object parents", [](Scene& s, unsigned int n) { TavikTest::chainObjects(s, n); }, (limit - 1) / 2,
         "Foreign parent in 'beforeEachStepActions'!", limit / 2},
        // Animation k at depth 3k + 2: a sequence of animations, a file that
        // a user makes and that loads.
        {"next animations",
         [](Scene& s, unsigned int n) {
             Object* object = s.getObjectsNewItem();
             object->getName()->set("walker");
             TavikTest::chainAnimations(*object, n);
         },
         (limit - 2) / 3, "", (limit - 1) / 3},
        // Starter k at depth 2k + 1, its name one deeper.
        {"starter parents", [](Scene& s, unsigned int n) { TavikTest::chainStarters(s, n); }, limit / 2,
         "Foreign item in 'objectInInteractionRegistrations'!", 0},
    };
    return all;
}

std::string topText(Chain const& chain, Scene const& scene)
{
    return topOf(chain) == Top::Object ? writeObjectText(*scene.getObjectsItem(0u))
                                       : writeInteractionText(*scene.getInteractionsItem(0u));
}

// What reading the top item's file, then copying it, says.
std::pair<std::string, std::string> readTop(Chain const& chain, Scene const& scene, std::string const& text)
{
    if (topOf(chain) == Top::Object) {
        Object object;
        object.getName()->set("kept");
        std::string const before = writeObjectText(object);
        std::string const read = readFailure([&] { readObjectText(text, object); });
        if (!read.empty()) {
            EXPECT_EQ(writeObjectText(object), before);
        }
        return {read, readFailure([&] { Object const copy(*scene.getObjectsItem(0u)); })};
    }
    Interaction interaction;
    interaction.getName()->set("kept");
    std::string const before = writeInteractionText(interaction);
    std::string const read = readFailure([&] { readInteractionText(text, interaction); });
    if (!read.empty()) {
        EXPECT_EQ(writeInteractionText(interaction), before);
    }
    return {read, readFailure([&] { Interaction const copy(*scene.getInteractionsItem(0u)); })};
}

} // namespace

TEST(ItemNesting, TheLimitIsStatedInItsMessage)
{
    EXPECT_EQ(limit, 600u);
    EXPECT_EQ(itemsNestedTooDeeply(),
              "Items nested too deeply: at most 600 levels of items, each read inside the one that names it!");
}

// Scene files and in-memory copies of scenes; object and interaction files
// and copies for the chains that start in one.
TEST(ItemNesting, EveryReaderReadsAChainAtTheLimitAndRefusesOneLinkMore)
{
    std::string const tooDeep = itemsNestedTooDeeply();
    Scene rich;
    TavikTest::fillRichScene(rich);
    std::string const richText = writeSceneText(rich);
    for (Chain const& chain : chains()) {
        SCOPED_TRACE(chain.what);
        for (unsigned int extra : {0u, 1u}) {
            SCOPED_TRACE(extra);
            Scene scene;
            chain.fill(scene, chain.linksAtLimit + extra);
            std::string const text = writeSceneText(scene);
            std::string const expected = extra ? tooDeep : chain.atLimit;
            runOnStack(halfStack, [&] {
                Scene target;
                TavikTest::fillRichScene(target);
                EXPECT_EQ(readFailure([&] { readSceneText(text, target); }), expected);
                EXPECT_EQ(writeSceneText(target), expected.empty() ? text : richText);
                EXPECT_EQ(readFailure([&] { Scene const copy(scene); }), expected);
            });
        }
        if (topOf(chain) == Top::None)
            continue;
        for (unsigned int extra : {0u, 1u}) {
            SCOPED_TRACE(extra);
            Scene scene;
            chain.fill(scene, chain.topLinksAtLimit + extra);
            std::string const text = topText(chain, scene);
            std::string const expected = extra ? tooDeep : chain.atLimit;
            runOnStack(halfStack, [&] {
                auto const [read, copied] = readTop(chain, scene, text);
                EXPECT_EQ(read, expected);
                EXPECT_EQ(copied, expected);
            });
        }
    }
}

// A user's sequence of animations, as long as the limit allows: read, checked,
// compiled and stepped on half the default stack.
TEST(ItemNesting, ASequenceOfAnimationsAtTheLimitPlays)
{
    Chain const& animations = chains()[2];
    Scene scene;
    animations.fill(scene, animations.linksAtLimit);
    ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
    starter->getName()->set("walker1");
    starter->setObjectReference(scene.getObjectsItem(0u));
    std::string const text = writeSceneText(scene);
    runOnStack(halfStack, [&] {
        Scene read;
        readSceneText(text, read);
        try {
            read.check();
        } catch (My::Exception const& e) {
            ADD_FAILURE() << e.what();
        }
        std::unique_ptr<SceneRunner> runner(read.compile());
        for (int step = 0; step < 3; ++step) {
            SceneInput input;
            runner->work(&input);
        }
        EXPECT_EQ(runner->objectInstances.getSize(), 1u);
    });
}

// Chains far past the limit, as a hostile file would hold them: refused by
// every reader as early, on half the default stack.
TEST(ItemNesting, ChainsFarPastTheLimitAreRefusedAtTheLimit)
{
    std::string const tooDeep = itemsNestedTooDeeply();
    struct Far
    {
        unsigned int chain;
        unsigned int links;
    };
    for (Far const far : {Far{0, 1500}, Far{1, 1000}}) {
        Chain const& chain = chains()[far.chain];
        SCOPED_TRACE(chain.what);
        std::string sceneText, top;
        runOnStack(makersStack, [&] {
            Scene scene;
            chain.fill(scene, far.links);
            sceneText = writeSceneText(scene);
            top = topText(chain, scene);
        });
        runOnStack(halfStack, [&] {
            Scene scene;
            EXPECT_EQ(readFailure([&] { readSceneText(sceneText, scene); }), tooDeep);
            if (topOf(chain) == Top::Object) {
                Object object;
                EXPECT_EQ(readFailure([&] { readObjectText(top, object); }), tooDeep);
            } else {
                Interaction interaction;
                EXPECT_EQ(readFailure([&] { readInteractionText(top, interaction); }), tooDeep);
            }
        });
    }
}

namespace {

// The fuzz seeds of chains: one link past the limit, so that mutations of
// them stay near it; and a sequence of animations at the limit for the
// player's path, which reads, compiles and steps it.
struct Seed
{
    char const* file;
    std::function<std::string()> make;
    bool loads;
};

std::vector<Seed> seeds()
{
    auto sceneOf = [](unsigned int chain, unsigned int links) {
        return [chain, links] {
            Scene scene;
            chains()[chain].fill(scene, links);
            return writeSceneText(scene);
        };
    };
    auto topOfChain = [](unsigned int chain, unsigned int links) {
        return [chain, links] {
            Scene scene;
            chains()[chain].fill(scene, links);
            return topText(chains()[chain], scene);
        };
    };
    return {
        {"scene-corpus/chain-interaction-parents.tva", sceneOf(0, chains()[0].linksAtLimit + 1), false},
        {"scene-corpus/chain-object-parents.tva", sceneOf(1, chains()[1].linksAtLimit + 1), false},
        {"scene-corpus/chain-starter-parents.tva", sceneOf(3, chains()[3].linksAtLimit + 1), false},
        {"interaction-corpus/chain-interaction-parents.tvi", topOfChain(0, chains()[0].topLinksAtLimit + 1),
         false},
        {"object-corpus/chain-next-animations.tvo", topOfChain(2, chains()[2].topLinksAtLimit + 1), false},
        {"player-corpus/animation-sequence-at-the-limit.tva",
         [] {
             Scene scene;
             chains()[2].fill(scene, chains()[2].linksAtLimit);
             ObjectInstanceStarter* starter = scene.getObjectInstanceStartersNewItem();
             starter->getName()->set("walker1");
             starter->setObjectReference(scene.getObjectsItem(0u));
             return writeSceneText(scene);
         },
         true},
    };
}

std::string const fuzzFolder = std::string(TAVIK_SOURCE_DIR) + "/fuzz/";

} // namespace

// The seeds are what the chains above give: a change of the limit or of the
// chains shows here. Run this test with TAVIK_WRITE_CHAIN_SEEDS set to write
// them again.
TEST(ItemNesting, TheFuzzSeedsHoldTheChainsAtTheLimit)
{
    for (Seed const& seed : seeds()) {
        SCOPED_TRACE(seed.file);
        if (std::getenv("TAVIK_WRITE_CHAIN_SEEDS"))
            std::ofstream(fuzzFolder + seed.file, std::ios::binary) << seed.make();
        std::ifstream file(fuzzFolder + seed.file, std::ios::binary);
        std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, seed.make());
        runOnStack(halfStack, [&] {
            std::string const name = seed.file;
            std::string failure;
            if (name.find(".tvo") != std::string::npos) {
                Object object;
                failure = readFailure([&] { readObjectText(text, object); });
            } else if (name.find(".tvi") != std::string::npos) {
                Interaction interaction;
                failure = readFailure([&] { readInteractionText(text, interaction); });
            } else {
                Scene scene;
                failure = readFailure([&] { readSceneText(text, scene); });
            }
            EXPECT_EQ(failure, seed.loads ? "" : itemsNestedTooDeeply());
        });
    }
}
