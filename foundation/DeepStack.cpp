#include "foundation/DeepStack.h"

#include <boost/context/detail/fcontext.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#if defined(MY_ADDRESS_SANITIZER)
#include <sanitizer/common_interface_defs.h>
#endif

namespace My {

namespace {

using boost::context::detail::fcontext_t;
using boost::context::detail::jump_fcontext;
using boost::context::detail::make_fcontext;
using boost::context::detail::transfer_t;

// The address sanitizer keeps the bounds of the stack a thread runs on: it
// is told of every switch, or it takes frames on one stack for overflows of
// the other.
void startSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] void const* bottom,
                 [[maybe_unused]] std::size_t size)
{
#if defined(MY_ADDRESS_SANITIZER)
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#endif
}

void finishSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] void const** bottom,
                  [[maybe_unused]] std::size_t* size)
{
#if defined(MY_ADDRESS_SANITIZER)
    __sanitizer_finish_switch_fiber(fakeStack, bottom, size);
#endif
}

// What work may use and keep between two works: the top of the stack, where
// every work starts, stays mapped in.
constexpr std::size_t keptWarm = std::size_t(1) << 20;

// The page below the warm top holds this pattern while no work went past it:
// reading it costs far less than asking the system (1.4 us a call here).
// Every frame writes its return address, so work that went past changed it,
// unless one frame held the whole page and wrote none of it: then its pages
// wait for the next deep work to be given back.
constexpr std::uint64_t untouched = 0x5441564b2d535441;

// The stack's memory is read and written between works, from the caller's
// stack: frames gone from it may have left it marked for the address
// sanitizer, which is no fault here.
__attribute__((no_sanitize_address)) void markUntouched(std::uint64_t* words, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        words[i] = untouched;
}

__attribute__((no_sanitize_address)) bool stillUntouched(std::uint64_t const* words, std::size_t count)
{
    std::uint64_t changed[4] = {};
    for (std::size_t i = 0; i + 4 <= count; i += 4)
        for (std::size_t lane = 0; lane < 4; ++lane)
            changed[lane] |= words[i + lane] ^ untouched;
    return (changed[0] | changed[1] | changed[2] | changed[3]) == 0;
}

class DeepStack
{
public:
    DeepStack() : page(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))), length(deepStackSize + page)
    {
        void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (mapped == MAP_FAILED) {
            int const error = errno;
            throw DeepStackRefused("No stack of " + std::to_string(deepStackSize >> 20) +
                                   " MB could be reserved for the work: " + std::strerror(error) + "!");
        }
        base = static_cast<char*>(mapped);
        // An overflow meets a page that faults rather than memory of another.
        mprotect(base, page, PROT_NONE);
        context = make_fcontext(top(), deepStackSize, &DeepStack::entry);
        markUntouched(edge(), page / sizeof(std::uint64_t));
    }

    ~DeepStack() { munmap(base, length); }

    DeepStack(DeepStack const&) = delete;
    DeepStack& operator=(DeepStack const&) = delete;

    void run(std::function<void()> const& work)
    {
        pending = &work;
        void* fakeStack = nullptr;
        startSwitch(&fakeStack, bottom(), deepStackSize);
        context = jump_fcontext(context, this).fctx;
        finishSwitch(fakeStack, nullptr, nullptr);
        giveBackIfDeep();
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
    }

    std::size_t highWater() { return std::max(peak, touched()); }

private:
    char* bottom() const { return base + page; }
    char* top() const { return base + length; }
    // The page below the warm top.
    std::uint64_t* edge() const { return reinterpret_cast<std::uint64_t*>(top() - keptWarm - page); }

    // Runs on the deep stack: takes a work, runs it, switches back, and waits
    // there for the next one. No exception leaves it; the caller rethrows.
    static void entry(transfer_t from)
    {
        auto* self = static_cast<DeepStack*>(from.data);
        void* fakeStack = nullptr;
        for (;;) {
            finishSwitch(fakeStack, &self->callerBottom, &self->callerSize);
            self->caller = from.fctx;
            try {
                (*self->pending)();
            } catch (...) {
                self->failure = std::current_exception();
            }
            startSwitch(&fakeStack, self->callerBottom, self->callerSize);
            from = jump_fcontext(self->caller, nullptr);
        }
    }

    // How far down the stack the pages in memory go.
    std::size_t touched() const
    {
        std::vector<unsigned char> resident(deepStackSize / page);
        if (mincore(bottom(), deepStackSize, resident.data()) != 0)
            return 0;
        auto const first =
            std::find_if(resident.begin(), resident.end(), [](unsigned char flags) { return flags & 1; });
        return static_cast<std::size_t>(resident.end() - first) * page;
    }

    // A work that went below the warm top gives back the pages it touched
    // there: a deep document read once does not hold its stack for good.
    void giveBackIfDeep()
    {
        std::size_t const words = page / sizeof(std::uint64_t);
        if (stillUntouched(edge(), words))
            return;
        peak = std::max(peak, touched());
        char* const end = top() - keptWarm;
        madvise(bottom(), static_cast<std::size_t>(end - bottom()), MADV_DONTNEED);
        markUntouched(edge(), words);
    }

    std::size_t const page;
    std::size_t const length; // the stack and its guard page below it
    char* base = nullptr;
    fcontext_t context = nullptr; // where the deep stack waits for work
    fcontext_t caller = nullptr;  // where the work returns to
    void const* callerBottom = nullptr;
    std::size_t callerSize = 0;
    std::function<void()> const* pending = nullptr;
    std::exception_ptr failure;
    std::size_t peak = 0;
};

thread_local std::unique_ptr<DeepStack> ownStack;
thread_local bool onOwnStack = false;

DeepStack& threadStack()
{
    if (!ownStack)
        ownStack = std::make_unique<DeepStack>();
    return *ownStack;
}

} // namespace

void onDeepStack(std::function<void()> const& work)
{
    if (onOwnStack) {
        work();
        return;
    }
    DeepStack& stack = threadStack();
    onOwnStack = true;
    struct Leave
    {
        ~Leave() { onOwnStack = false; }
    } leave;
    stack.run(work);
}

std::size_t deepStackHighWater() { return ownStack ? ownStack->highWater() : 0; }

} // namespace My
