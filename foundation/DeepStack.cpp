#include "foundation/DeepStack.h"

#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#include <pthread.h>

namespace My {

namespace {

// What a deep stack and its waiting thread pass to each other.
struct Channel
{
    std::function<void()> const* work = nullptr;
    std::exception_ptr failure;

    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    // A call for the waiting thread, and its outcome.
    std::function<void()> const* call = nullptr;
    std::exception_ptr callFailure;
    bool callDone = false;
};

// The channel of the deep stack this thread is, or none.
thread_local Channel* ownChannel = nullptr;

void* runDeep(void* argument)
{
    Channel& channel = *static_cast<Channel*>(argument);
    ownChannel = &channel;
    try {
        (*channel.work)();
    } catch (...) {
        channel.failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(channel.mutex);
    channel.done = true;
    channel.changed.notify_all();
    return nullptr;
}

} // namespace

bool onDeepStackThread() { return ownChannel != nullptr; }

void onDeepStack(std::function<void()> const& work)
{
    if (ownChannel) {
        work();
        return;
    }
    Channel channel;
    channel.work = &work;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, deepStackSize);
    pthread_t thread;
    int const started = pthread_create(&thread, &attributes, runDeep, &channel);
    pthread_attr_destroy(&attributes);
    if (started != 0)
        throw DeepStackRefused("No thread with a stack of " + std::to_string(deepStackSize >> 20) +
                               " MB could be started: " + std::strerror(started) + "!");
    {
        std::unique_lock<std::mutex> lock(channel.mutex);
        for (;;) {
            channel.changed.wait(lock, [&channel] { return channel.done || channel.call; });
            if (channel.done)
                break;
            std::function<void()> const* call = channel.call;
            channel.call = nullptr;
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*call)();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            channel.callFailure = failure;
            channel.callDone = true;
            channel.changed.notify_all();
        }
    }
    pthread_join(thread, nullptr);
    if (channel.failure)
        std::rethrow_exception(channel.failure);
}

void onWaitingThread(std::function<void()> const& work)
{
    Channel* channel = ownChannel;
    if (!channel) {
        work();
        return;
    }
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(channel->mutex);
        channel->call = &work;
        channel->callDone = false;
        channel->changed.notify_all();
        channel->changed.wait(lock, [channel] { return channel->callDone; });
        failure = channel->callFailure;
        channel->callFailure = nullptr;
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace My
