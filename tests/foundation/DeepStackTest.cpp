#include "foundation/DeepStack.h"
#include "tests/foundation/RunOnStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Goes `levels` calls deep, each holding `frame` bytes, and notes the
// deepest address it touched.
constexpr std::size_t frame = 1024;

std::uintptr_t descend(unsigned int levels)
{
    volatile char block[frame];
    block[0] = static_cast<char>(levels);
    block[frame - 1] = block[0];
    std::uintptr_t const here = reinterpret_cast<std::uintptr_t>(&block[0]);
    if (levels == 0)
        return here;
    std::uintptr_t const deeper = descend(levels - 1);
    return deeper + static_cast<std::uintptr_t>(block[frame - 1] != block[0]);
}

std::uintptr_t descendThrowing(unsigned int levels)
{
    if (levels == 0)
        throw std::runtime_error("at the bottom");
    volatile char block[frame];
    block[0] = 1;
    return descendThrowing(levels - 1) + static_cast<std::uintptr_t>(block[0]);
}

bool resident(std::uintptr_t address)
{
    std::uintptr_t const page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char flags = 0;
    if (mincore(reinterpret_cast<void*>(address & ~(page - 1)), page, &flags) != 0)
        return false;
    return flags & 1;
}

// 16 MB of frames: far more than a thread's stack is.
constexpr unsigned int deepLevels = 16 * 1024;

} // namespace

// The work runs on the caller's own thread, as deep as a deep stack goes,
// and a deep stack called on the deep stack runs in place.
TEST(DeepStack, RunsDeepWorkOnTheCallersThread)
{
    std::thread::id const caller = std::this_thread::get_id();
    std::thread::id ranOn;
    std::uintptr_t bottom = 0, nested = 0;
    My::onDeepStack([&] {
        ranOn = std::this_thread::get_id();
        bottom = descend(deepLevels);
        My::onDeepStack([&] {
            int local = 0;
            nested = reinterpret_cast<std::uintptr_t>(&local);
        });
    });
    EXPECT_EQ(ranOn, caller);
    std::uintptr_t const here = reinterpret_cast<std::uintptr_t>(&bottom);
    // The nested call ran on the deep stack, not on this one.
    EXPECT_GT(here > nested ? here - nested : nested - here, 4096u);
    EXPECT_GE(My::deepStackHighWater(), std::size_t(deepLevels) * frame);
    EXPECT_LT(My::deepStackHighWater(), My::deepStackSize);
    // What the deep work touched is given back.
    EXPECT_FALSE(resident(bottom));
}

// Whatever the work throws reaches the caller with its own type and text,
// from however deep; the stack serves again afterwards, on every thread.
TEST(DeepStack, PassesOnWhatTheWorkThrowsAndServesAgain)
{
    for (int round = 0; round < 3; ++round) {
        try {
            My::onDeepStack([] { descendThrowing(deepLevels); });
            ADD_FAILURE() << "nothing thrown";
        } catch (std::runtime_error const& e) {
            EXPECT_EQ(std::string(e.what()), "at the bottom");
        }
        int ran = 0;
        My::onDeepStack([&] { ran = static_cast<int>(descend(100) != 0); });
        EXPECT_EQ(ran, 1);
    }
    std::vector<std::thread> threads;
    std::vector<int> done(4, 0);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(
            [&done, i] { My::onDeepStack([&] { done[i] = static_cast<int>(descend(deepLevels) != 0); }); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(done, std::vector<int>(4, 1));
}

// A thread with a small stack of its own does deep work all the same.
TEST(DeepStack, ServesAThreadWithASmallStack)
{
    std::uintptr_t bottom = 0;
    EXPECT_NO_THROW(
        TavikTest::runOnStack(256 * 1024, [&] { My::onDeepStack([&] { bottom = descend(deepLevels); }); }));
    EXPECT_NE(bottom, 0u);
}
