// Run under `ulimit -v 1000000` by ItemNestingTest: the model reads, writes
// and copies a small scene and the longest sequence of animations of each
// kind that a scene file holds, its deep stack and all, in an address space
// of 1 GB, built as the release is (no sanitizers). It leaves each
// sequence's scene in the folder it is given, for the sanitizer build to try,
// says how much of its deep stack it used, and exits with 1 if anything
// failed. First of all, with the address space full, it shows that a deep
// stack that cannot be had is an error with a message.
#include "ChainedItems.h"
#include "SceneSamples.h"

#include "model/scene/SceneFile.h"

#include "foundation/DeepStack.h"

#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/mman.h>

using namespace Tavik;
using TavikTest::AnimationLink;

namespace {

int failures = 0;

void expect(bool holds, std::string const& what)
{
    if (!holds) {
        std::cout << "FAILED: " << what << "\n";
        ++failures;
    }
}

// Every read, write and copy of the scene, each giving back the text it
// started from; of a short one, also of its first object alone. Loading and
// cloning a long sequence's object takes a minute (every item is announced
// to every other), and goes through the same archives.
void roundTrips(std::string const& name, std::function<void(Scene&)> const& fill, std::string const& file,
                bool objectToo)
{
    try {
        Scene made;
        fill(made);
        std::string const text = writeSceneText(made);
        if (!file.empty())
            std::ofstream(file, std::ios::binary) << text;
        Scene read;
        readSceneText(text, read);
        expect(writeSceneText(read) == text, name + ": scene read back");
        Scene const copy(read);
        expect(writeSceneText(copy) == text, name + ": scene copied");
        if (objectToo) {
            std::string const objectText = writeObjectText(*read.getObjectsItem(0u));
            Object loaded;
            readObjectText(objectText, loaded);
            expect(writeObjectText(loaded) == objectText, name + ": object read back");
            Object const cloned(loaded);
            expect(writeObjectText(cloned) == objectText, name + ": object cloned");
        }
        std::cout << name << ": " << text.size() << " bytes, read, written and copied\n";
    } catch (std::exception const& e) {
        expect(false, name + ": " + e.what());
    }
}

// With no room left for a deep stack, a read says so and reads nothing; with
// room again, the next read takes its stack and succeeds.
void refusedStackOf(std::string const& text)
{
    std::vector<std::pair<void*, std::size_t>> filled;
    for (std::size_t chunk = std::size_t(64) << 20; chunk >= 4096; chunk /= 2)
        for (;;) {
            void* block = mmap(nullptr, chunk, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (block == MAP_FAILED)
                break;
            filled.emplace_back(block, chunk);
        }
    // What the read needs but its stack: a little of the heap.
    std::size_t freed = 0;
    while (!filled.empty() && freed < (std::size_t(16) << 20)) {
        munmap(filled.back().first, filled.back().second);
        freed += filled.back().second;
        filled.pop_back();
    }
    std::string failure;
    try {
        Scene read;
        readSceneText(text, read);
    } catch (std::exception const& e) {
        failure = e.what();
    }
    for (auto const& [block, size] : filled)
        munmap(block, size);
    std::string const refused = "No stack of " + std::to_string(My::deepStackSize >> 20) +
                                " MB could be reserved for the work: Cannot allocate memory!";
    expect(failure == refused, "a deep stack that cannot be had is refused: '" + failure + "'");
    try {
        Scene read;
        readSceneText(text, read);
        expect(writeSceneText(read) == text, "read once there is room");
    } catch (std::exception const& e) {
        expect(false, std::string("read once there is room: ") + e.what());
    }
}

void refusedStack()
{
    Scene rich;
    TavikTest::fillRichScene(rich);
    std::string const text = writeSceneText(rich);
    // A thread of its own, which has no deep stack yet.
    std::thread([&text] { refusedStackOf(text); }).join();
}

} // namespace

int main(int argc, char** argv)
{
    std::string const folder = argc > 1 ? argv[1] : "";
    refusedStack();
    roundTrips("rich", TavikTest::fillRichScene, "", true);
    struct Longest
    {
        char const* name;
        AnimationLink link;
        unsigned int links;
    };
    for (Longest const& longest :
         {Longest{"steps", AnimationLink::Step, 3332}, Longest{"before", AnimationLink::BeforeEachStep, 4998},
          Longest{"after", AnimationLink::AfterEachStep, 4998},
          Longest{"trees", AnimationLink::ConditionalTree, 158}}) {
        auto const fill = [&longest](Scene& scene) {
            Object* walker = scene.getObjectsNewItem();
            walker->getName()->set("walker");
            TavikTest::chainAnimations(*walker, longest.links, longest.link);
        };
        std::string const file = folder.empty() ? "" : folder + "/" + longest.name + ".tva";
        roundTrips(longest.name, fill, file, longest.link == AnimationLink::ConditionalTree);
    }
    std::cout << "deep stack used: " << (My::deepStackHighWater() >> 10) << " KiB of "
              << (My::deepStackSize >> 10) << " KiB\n";
    expect(My::deepStackHighWater() <= My::deepStackSize / 2, "half the deep stack left");
    return failures == 0 ? 0 : 1;
}
