#ifndef MY_DEEPSTACK_H
#define MY_DEEPSTACK_H

#include "foundation/Exception.h"

#include <cstddef>
#include <functional>

namespace My {

// Work that recurses as deep as the data it walks (reading, writing and
// copying a document whose items name one another) runs on a thread of its
// own with a deep stack, the caller waiting for it: only the pages it touches
// cost memory, and how deep a document may go no longer hangs on the stack
// of whichever thread asked. One thread works at a time, so the work sees
// what the caller left and the caller sees what the work left.
constexpr std::size_t deepStackSize = std::size_t(1) << 30;

// A deep stack that could not be had (the system refused the thread).
class DeepStackRefused : public Exception
{
public:
    using Exception::Exception;
};

// Runs `work` on a deep stack and rethrows whatever it throws. Called on a
// deep stack already, it runs right there.
void onDeepStack(std::function<void()> const& work);

// Whether this thread is a deep stack's.
bool onDeepStackThread();

// Runs `work` on the thread that waits for this deep stack (right here on
// any other thread) and rethrows whatever it throws: for what must stay on
// its own thread, as a window that hears the document change.
void onWaitingThread(std::function<void()> const& work);

} // namespace My

#endif
