#ifndef MY_DEEPSTACK_H
#define MY_DEEPSTACK_H

#include "foundation/Exception.h"

#include <cstddef>
#include <functional>

namespace My {

// Work that recurses as deep as the data it walks (reading, writing and
// copying a document whose items name one another) switches to a deep stack
// of the calling thread and back: nothing is handed to another thread, and
// whoever hears the work change the document hears it on the thread that
// asked. Each thread reserves its deep stack once, at its first deep work,
// and reuses it; only the pages the work touches cost memory, and what a
// deep work touched is given back when it ends.
//
// The size is about four times what the deepest documents the readers take
// use in each build: 15 MB optimised, 35 MB with the sanitizers (measured by
// the tests of the longest sequences of animations).
#if defined(__SANITIZE_ADDRESS__)
#define MY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MY_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(MY_ADDRESS_SANITIZER)
constexpr std::size_t deepStackSize = std::size_t(128) << 20;
#else
constexpr std::size_t deepStackSize = std::size_t(64) << 20;
#endif

// A deep stack that could not be had (the system refused the memory).
class DeepStackRefused : public Exception
{
public:
    using Exception::Exception;
};

// Runs `work` on this thread's deep stack and rethrows whatever it threw,
// once back on the caller's stack. Called on the deep stack already, it runs
// right there.
void onDeepStack(std::function<void()> const& work);

// The most of this thread's deep stack that any work has used, in bytes (to
// the page): how much room the deepest work left.
std::size_t deepStackHighWater();

} // namespace My

#endif
