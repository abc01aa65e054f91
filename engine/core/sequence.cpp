/*
 * Links nested coroutines into one chain and records what a suspended frame is waiting for. The
 * factories at the end hold relative durations; WaitAwaiter::await_suspend makes them absolute, so
 * a delay counts from the co_await and not from the factory call.
 */
#include "engine/core/sequence.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <exception>

namespace eng {

// Returning the child's handle runs it at once in place of the parent. Since the root is passed
// down from the parent, root->leaf names the innermost frame at any depth.
std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = handle_.promise();
    child.continuation = parent;
    child.root = parent.promise().root;
    child.root->leaf = handle_;
    return handle_;
}

namespace detail {

// Returning normally lets the coroutine go on to final_suspend, so a parent awaiting this sequence
// resumes as if it had finished.
void SequencePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError("timed sequence stopped by an exception: ", e.what());
    } catch (...) {
        logError("timed sequence stopped by an unknown exception");
    }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<SequencePromise> h) noexcept {
    WaitState& w = h.promise().wait;
    w = std::move(state);
    const Clock& clock = World::require().clock();
    switch (w.kind) {
    case WaitKind::GameTime:
        // At game time 10, WaitForSeconds(2) turns until from 2 into 12.
        w.until += clock.time();
        break;
    case WaitKind::RealTime:
        w.until += clock.realtimeSinceStartup();
        break;
    default:
        break;
    }
    w.frame = clock.frameCount();
}

} // namespace detail

detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{detail::WaitKind::GameTime, static_cast<double>(seconds), 0, {}}};
}
detail::WaitAwaiter WaitForRealSeconds(float seconds) {
    return {{detail::WaitKind::RealTime, static_cast<double>(seconds), 0, {}}};
}
detail::WaitAwaiter NextFrame() {
    return {{detail::WaitKind::NextFrame, 0.0, 0, {}}};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{detail::WaitKind::Until, 0.0, 0, std::move(condition)}};
}

} // namespace eng
