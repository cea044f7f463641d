#ifndef TAVIK_TESTS_RUNONSTACK_H
#define TAVIK_TESTS_RUNONSTACK_H

#include <cstddef>
#include <exception>
#include <functional>
#include <pthread.h>
#include <stdexcept>

namespace TavikTest {

// Runs `work` on a thread whose stack holds `bytes`, and passes on what it
// threw: a test that passes so shows that far smaller a stack than the
// program's suffices.
inline void runOnStack(std::size_t bytes, std::function<void()> const& work)
{
    struct Job
    {
        std::function<void()> const* work;
        std::exception_ptr failure;
    } job{&work, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto const run = [](void* data) -> void* {
        auto* j = static_cast<Job*>(data);
        try {
            (*j->work)();
        } catch (...) {
            j->failure = std::current_exception();
        }
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, run, &job) != 0) {
        pthread_attr_destroy(&attributes);
        throw std::runtime_error("no thread");
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    if (job.failure)
        std::rethrow_exception(job.failure);
}

} // namespace TavikTest

#endif
