// Items that name the next one go one record deeper in the file per link,
// whatever the kind of the link. Readers, writers and copies follow such
// chains on a deep stack of their own: a sequence of animations as long as
// users make is read, copied and saved whatever the caller's stack. Writers
// count as readers do and refuse, with the reason, what no reader would take.
#include "ChainedItems.h"
#include "DeepActions.h"
#include "SceneSamples.h"

#include "model/archive/ActionNesting.h"
#include "model/scene/SceneFile.h"
#include "runtime/SceneRunner.h"

#include "foundation/DeepStack.h"
#include "foundation/Exception.h"
#include "tests/foundation/FullFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Tavik;
using TavikTest::AnimationLink;
using TavikTest::readFailure;
using TavikTest::runOnStack;

namespace {

constexpr unsigned int limit = maxItemNesting;
// The caller of a read or write needs no more than this: the chain is
// followed on the deep stack.
constexpr std::size_t smallStack = 1u << 20;
WriteLimits const unbounded = TavikTest::pastEveryLimit;

void fillAnimations(Scene& scene, unsigned int links, AnimationLink link)
{
    Object* object = scene.getObjectsNewItem();
    object->getName()->set("walker");
    TavikTest::chainAnimations(*object, links, link);
}

// A chain of one kind, `links` long, in a scene; what a reader says of a
// chain within the limit (empty: it loads); which file of its own holds its
// first item, if any.
enum class Top
{
    None,
    Object,
    Interaction
};

struct Chain
{
    char const* what;
    std::function<void(Scene&, unsigned int)> fill;
    std::string withinLimit;
    Top top;
};

std::vector<Chain> const& chains()
{
    static std::vector<Chain> const all = {
        {"interaction parents", [](Scene& s, unsigned int n) { TavikTest::chainInteractions(s, n); },
         "Foreign interaction in 'interactionFixedReference'!", Top::Interaction},
        {"object parents", [](Scene& s, unsigned int n) { TavikTest::chainObjects(s, n); },
         "Foreign parent in 'beforeEachStepActions'!", Top::Object},
        {"starter parents", [](Scene& s, unsigned int n) { TavikTest::chainStarters(s, n); },
         "Foreign item in 'objectInInteractionRegistrations'!", Top::None},
        {"animations from steps", [](Scene& s, unsigned int n) { fillAnimations(s, n, AnimationLink::Step); },
         "", Top::Object},
        {"animations from before each step",
         [](Scene& s, unsigned int n) { fillAnimations(s, n, AnimationLink::BeforeEachStep); }, "",
         Top::Object},
        {"animations from after each step",
         [](Scene& s, unsigned int n) { fillAnimations(s, n, AnimationLink::AfterEachStep); }, "",
         Top::Object},
        {"animations from trees of conditional actions",
         [](Scene& s, unsigned int n) { fillAnimations(s, n, AnimationLink::ConditionalTree); }, "",
         Top::Object},
    };
    return all;
}

bool isAnimations(Chain const& chain) { return std::string(chain.what).rfind("animations", 0) == 0; }

std::string writeFailure(std::function<void()> const& write) { return readFailure(write); }

// The text of the chain's scene, or of its first item's file.
std::string textOf(Scene const& scene, Top top, WriteLimits const& limits = {})
{
    switch (top) {
    case Top::Object:
        return writeObjectText(*scene.getObjectsItem(0u), limits);
    case Top::Interaction:
        return writeInteractionText(*scene.getInteractionsItem(0u), limits);
    case Top::None:
        break;
    }
    return writeSceneText(scene, limits);
}

std::string readText(std::string const& text, Top top, unsigned int nesting = limit)
{
    return readFailure([&] {
        switch (top) {
        case Top::Object: {
            Object object;
            readObjectText(text, object, nesting);
            return;
        }
        case Top::Interaction: {
            Interaction interaction;
            readInteractionText(text, interaction, nesting);
            return;
        }
        case Top::None: {
            Scene scene;
            readSceneText(text, scene, nesting);
            return;
        }
        }
    });
}

// The most links of the chain whose text `top` the writer takes within
// `depth` levels.
unsigned int linksWithin(Chain const& chain, Top top, unsigned int depth)
{
    auto const writes = [&](unsigned int links) {
        Scene scene;
        chain.fill(scene, links);
        return writeFailure([&] { textOf(scene, top, WriteLimits{maxModelFileSize, depth}); }).empty();
    };
    unsigned int low = 2, high = 4; // writes `low` links, not `high`
    while (writes(high)) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        unsigned int const middle = (low + high) / 2;
        (writes(middle) ? low : high) = middle;
    }
    return low;
}

// "Object 'walker' cannot be saved: its animations go on to one another ..."
std::string animationsTooDeep(unsigned int deep, std::string const& last, char const* purpose = "saved",
                              unsigned int depth = limit)
{
    return std::string("Object 'walker' cannot be ") + purpose + ": its animations go on to one another " +
           std::to_string(deep) + " deep, from 'a0' to '" + last +
           "', each written inside the one before it, and a file holds items " + "at most " +
           std::to_string(depth) + " levels deep!";
}

} // namespace

TEST(ItemNesting, TheLimitIsStatedInItsMessage)
{
    EXPECT_EQ(limit, 10000u);
    EXPECT_EQ(
        itemsNestedTooDeeply(),
        "Items nested too deeply: at most 10000 levels of items, each read inside the one that names it!");
}

// At a few small limits, so that the boundary falls on every place of a
// link: the longest chain a writer writes is read, and the next one, written
// past the limit, is refused by the reader. A writer that counted one level
// apart from the reader would be caught at one of them. An object's or an
// interaction's own file holds just what its scene holds, and a refusal
// tells the whole sequence, however far past the limit it goes.
TEST(ItemNesting, WritersRefuseJustWhereReadersDo)
{
    for (Chain const& chain : chains()) {
        SCOPED_TRACE(chain.what);
        std::vector<Top> tops{Top::None};
        if (chain.top != Top::None)
            tops.push_back(chain.top);
        for (Top top : tops) {
            SCOPED_TRACE(static_cast<int>(top));
            for (unsigned int depth : {200u, 201u, 202u}) {
                SCOPED_TRACE(depth);
                unsigned int const links = linksWithin(chain, top, depth);
                if (top != Top::None) {
                    EXPECT_EQ(links, linksWithin(chain, Top::None, depth));
                }
                Scene within, past;
                chain.fill(within, links);
                chain.fill(past, links + 1);
                std::string const text = textOf(within, top, WriteLimits{maxModelFileSize, depth});
                EXPECT_EQ(readText(text, top, depth), chain.withinLimit);
                EXPECT_EQ(readText(textOf(past, top, unbounded), top, depth), itemsNestedTooDeeply(depth));
                std::string const refused = writeFailure([&] {
                    textOf(past, top, WriteLimits{maxModelFileSize, depth});
                });
                if (isAnimations(chain)) {
                    EXPECT_EQ(refused,
                              animationsTooDeep(links + 1, "a" + std::to_string(links), "saved", depth));
                    Scene twice;
                    chain.fill(twice, 2 * links);
                    EXPECT_EQ(
                        writeFailure([&] {
                            textOf(twice, top, WriteLimits{maxModelFileSize, depth});
                        }),
                        animationsTooDeep(2 * links, "a" + std::to_string(2 * links - 1), "saved", depth));
                } else {
                    EXPECT_EQ(refused, "Items nested too deeply to be saved: at most " +
                                           std::to_string(depth) +
                                           " levels of items, each written inside the one that names it!");
                }
            }
        }
    }
}

namespace {

// The longest sequence through trees of conditional actions that a scene
// file holds, and one link more, made once: each link is about 63 levels.
struct TreeChains
{
    unsigned int links;
    Scene within, past;
};

TreeChains& treeChains()
{
    static TreeChains* const made = [] {
        auto* chains = new TreeChains;
        chains->links = TavikTest::treeLinksWithin(limit);
        fillAnimations(chains->within, chains->links, AnimationLink::ConditionalTree);
        fillAnimations(chains->past, chains->links + 1, AnimationLink::ConditionalTree);
        return chains;
    }();
    return *made;
}

} // namespace

// A sequence at the limit itself, with trees of conditional actions between
// the animations (each tree counted on its own: two of them would pass the
// limit of one), on the test's own stack or a caller's small one: read,
// checked, compiled and stepped; copied, cloned and saved again to the same
// text, as a scene and as an object file.
TEST(ItemNesting, ASequenceAtTheLimitReadsPlaysCopiesAndSavesAgain)
{
    Scene& made = treeChains().within;
    ObjectInstanceStarter* starter = made.getObjectInstanceStartersNewItem();
    starter->getName()->set("walker1");
    starter->setObjectReference(made.getObjectsItem(0u));
    std::string const text = writeSceneText(made);
    made.removeObjectInstanceStartersItem(0u);

    Scene scene;
    TavikTest::fillRichScene(scene);
    runOnStack(smallStack, [&] { EXPECT_EQ(readFailure([&] { readSceneText(text, scene); }), ""); });
    EXPECT_NO_THROW(scene.check());
    EXPECT_NO_THROW(checkWritable(scene));
    std::unique_ptr<SceneRunner> runner(scene.compile());
    for (int step = 0; step < 3; ++step) {
        SceneInput input;
        runner->work(&input);
    }
    EXPECT_EQ(runner->objectInstances.getSize(), 1u);

    Scene const copy(scene);
    EXPECT_EQ(writeSceneText(copy), text);
    Object const& walker = *scene.getObjectsItem(0u);
    std::string const objectText = writeObjectText(walker);
    Object const clone(walker);
    EXPECT_EQ(writeObjectText(clone), objectText);
    Object loaded;
    readObjectText(objectText, loaded);
    EXPECT_EQ(writeObjectText(loaded), objectText);
}

// The longest sequence of each kind that a scene file holds (as long as
// users made them before the deep stack came), built as the release is and
// run in an address space of 1 GB: read, written and copied there, and here
// once more. Each leaves at least half
// of the deep stack unused in both builds: a change that grows the frames
// fails here rather than in a user's hands.
TEST(ItemNesting, TheLongestSequencesRunInASmallAddressSpaceAndLeaveHalfTheDeepStack)
{
    TavikTest::ScratchFolder folder;
    std::string const command =
        "ulimit -v 1000000 && \"" + std::string(SMALL_ADDRESS_SPACE) + "\" \"" + folder.path + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (char const* kind : {"steps", "before", "after", "trees"}) {
        SCOPED_TRACE(kind);
        std::string const text = TavikTest::readFile(folder.file(std::string(kind) + ".tva"));
        Scene read;
        runOnStack(smallStack, [&] { EXPECT_EQ(readFailure([&] { readSceneText(text, read); }), ""); });
        EXPECT_EQ(writeSceneText(read), text);
        Scene const copy(read);
        EXPECT_EQ(writeSceneText(copy), text);
    }
    std::cout << "deep stack used: " << (My::deepStackHighWater() >> 10) << " KiB of "
              << (My::deepStackSize >> 10) << " KiB\n";
    EXPECT_LE(My::deepStackHighWater(), My::deepStackSize / 2);
}

// One level more is refused by the writer, with the object and how deep, by
// the check, by the copies, leaving their targets as they were, and by the
// reader, as early for a chain far past the limit.
TEST(ItemNesting, OneLinkPastTheLimitIsRefusedEverywhere)
{
    TreeChains& chains = treeChains();
    Scene const& past = chains.past;
    std::string const last = "a" + std::to_string(chains.links);
    std::string const tooDeep = animationsTooDeep(chains.links + 1, last);
    std::string const notCopied = animationsTooDeep(chains.links + 1, last, "copied");
    EXPECT_EQ(writeFailure([&] { writeSceneText(past); }), tooDeep);
    try {
        checkWritable(past);
        ADD_FAILURE() << "checked without a word";
    } catch (My::Exception const& e) {
        EXPECT_EQ(e.what(), tooDeep);
    }
    Scene target;
    TavikTest::fillRichScene(target);
    std::string const before = writeSceneText(target);
    EXPECT_EQ(writeFailure([&] { target = past; }), notCopied);
    EXPECT_EQ(writeSceneText(target), before);
    EXPECT_EQ(writeFailure([&] { Scene const copy(past); }), notCopied);

    Object const& walker = *past.getObjectsItem(0u);
    // The object alone says what the scene says: it counts as it stands there.
    EXPECT_EQ(writeFailure([&] { writeObjectText(walker); }), tooDeep);
    EXPECT_EQ(writeFailure([&] { Object const clone(walker); }), notCopied);
    Object kept;
    kept.getName()->set("kept");
    std::string const keptBefore = writeObjectText(kept);
    EXPECT_EQ(writeFailure([&] { kept = walker; }), notCopied);
    EXPECT_EQ(writeObjectText(kept), keptBefore);

    // Past the limit, and far past it as a hostile file would be.
    Scene far;
    far = chains.within;
    Object* farWalker = far.getObjectsItem(0u);
    TavikTest::chainAnimations(*farWalker, chains.links, AnimationLink::ConditionalTree);
    // The last of the first sequence goes on to the second as well.
    farWalker->getAnimationsItem(chains.links - 1)
        ->getAnimationStepsItem(0u)
        ->getActionsNewNextAnimationChangeActionItem()
        ->setAnimationReference(farWalker->getAnimationsItem(chains.links));
    for (Scene const* hostile : {&past, static_cast<Scene const*>(&far)}) {
        std::string const sceneText = writeSceneText(*hostile, unbounded);
        std::string const objectText = writeObjectText(*hostile->getObjectsItem(0u), unbounded);
        runOnStack(smallStack, [&] {
            EXPECT_EQ(readFailure([&] { readSceneText(sceneText, target); }), itemsNestedTooDeeply());
            EXPECT_EQ(readText(objectText, Top::Object), itemsNestedTooDeeply());
        });
        EXPECT_EQ(writeSceneText(target), before);
    }
}

// The size of a text: a writer takes a text up to the limit and refuses one
// byte more, keeping nothing of it; a check says the same.
TEST(ItemNesting, WritersRefuseATextPastTheSizeLimit)
{
    Scene scene;
    TavikTest::fillRichScene(scene);
    std::string const text = writeSceneText(scene);
    EXPECT_EQ(writeSceneText(scene, WriteLimits{text.size(), limit}), text);
    EXPECT_EQ(writeFailure([&] {
                  writeSceneText(scene, WriteLimits{text.size() - 1, limit});
              }),
              modelTextTooLarge("scene", text.size() - 1));
    EXPECT_EQ(modelTextTooLarge("object"),
              "The object is too large to be saved: its file would pass the 536870912 "
              "bytes a scene, object or interaction file may have!");
    Object const& object = *scene.getObjectsItem(0u);
    std::string const objectText = writeObjectText(object);
    EXPECT_EQ(writeFailure([&] {
                  writeObjectText(object, WriteLimits{objectText.size() - 1, limit});
              }),
              modelTextTooLarge("object", objectText.size() - 1));
    EXPECT_NO_THROW(checkWritable(scene));
}
