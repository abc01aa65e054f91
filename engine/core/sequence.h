#pragma once
// Timed sequences: C++20 coroutines started on a component.
//
//   eng::Sequence Countdown() {
//       for (int i = 3; i > 0; --i) { show(i); co_await eng::WaitForRealSeconds(1.f); }
//   }
//   startSequence(Countdown());
//
// A sequence runs at once up to its first wait, then resumes in the frame phase after Update
// once its wait is over. It stops when its component's object is deactivated or destroyed, or
// when stopped by hand. A sequence can await another sequence, which then runs inside it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Component;

namespace detail {

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, Until };

struct SequencePromise;

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    uint64_t frame = 0;
    std::function<bool()> condition;
};

} // namespace detail

class [[nodiscard]] Sequence {
public:
    using promise_type = detail::SequencePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

struct SequencePromise {
    SequencePromise* root = this;                // the outermost sequence of a chain
    std::coroutine_handle<SequencePromise> leaf; // set on the root: innermost running frame
    std::coroutine_handle<SequencePromise> continuation;
    WaitState wait;

    Sequence get_return_object() {
        auto h = std::coroutine_handle<SequencePromise>::from_promise(*this);
        leaf = h;
        return Sequence(h);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<SequencePromise> h) noexcept {
            SequencePromise& p = h.promise();
            if (p.continuation) {
                p.root->leaf = p.continuation;
                return p.continuation;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Wait awaitables fill the wait state of the innermost frame; the scheduler reads it.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) noexcept;
    void await_resume() const noexcept {}
};

} // namespace detail

// Waits this many seconds of game time (frozen while the time scale is 0).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Waits this many seconds of real time, whatever the time scale.
detail::WaitAwaiter WaitForRealSeconds(float seconds);
// Waits until the next frame.
detail::WaitAwaiter NextFrame();
// Waits until the condition holds; checked once per frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

} // namespace eng
