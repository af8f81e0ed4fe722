// Routine: a timed routine written as a C++20 coroutine. A Behaviour starts it, the Runtime
// resumes it once per frame when its wait is over, and it dies with its owner.
//
//   Routine Blink() {
//       co_await WaitSeconds{0.5f};        // scaled game time
//       co_await WaitRealSeconds{0.5f};    // real time, ignores the time scale
//       co_await NextFrame{};
//       co_await EndOfFrame{};
//       co_await WaitUntil{[&] { return ready; }};
//       co_await OtherRoutine();           // runs a nested routine to its end
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

// What a suspended routine waits for. Until also serves WaitWhile, and None resumes in the next
// pass after Update.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };

// State of one started routine, shared by its whole chain of nested calls. The Runtime holds it by
// shared_ptr and callers through a weak RoutineHandle; it owns the coroutine frames in stack.
struct RoutineState {
    // Checked together with owner, since a freed behaviour's address can be reused but its id
    // cannot.
    uint64_t ownerId = 0;
    Behaviour* owner = nullptr;
    std::string name;
    std::vector<std::coroutine_handle<>> stack;  // innermost routine last
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;
    int64_t waitFrame = 0;
    // True while a frame of this routine is executing; destroying it then would be undefined, so
    // Kill only sets killed.
    bool running = false;
    std::function<bool()> until;
    bool done = false;
    bool killed = false;
    bool resumedThisFrame = false;

    ~RoutineState();
    void Kill();
};

class Routine {
public:
    // Runs when a routine's body ends and picks what executes next: the awaiting parent, or
    // nothing.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // Frees a routine that was neither started nor awaited; after Release the RoutineState owns
    // the frame.
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await on a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    // Moves the child's frame onto the shared stack, so later resumes go to the child, and returns
    // its handle so that it starts at once.
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
        Handle child = Release();
        RoutineState* state = parent.promise().state;
        child.promise().state = state;
        child.promise().continuation = parent;
        state->stack.push_back(child);
        return child;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// For A awaiting B, the stack is [A, B]; when B ends it becomes [A] and A continues in the same
// resume. When A ends, its frame stays suspended for Kill to destroy.
template <class P>
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(std::coroutine_handle<P> h) noexcept {
    promise_type& p = h.promise();
    RoutineState* state = p.state;
    std::coroutine_handle<> next = p.continuation;
    if (next) {
        // A nested routine ended: drop its frame and carry on in the parent at once.
        state->stack.pop_back();
        h.destroy();
        return next;
    }
    if (state) state->done = true;
    return std::noop_coroutine();
}

// Held by callers to stop or watch a routine; reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Weak, so a kept handle does not extend the routine's life.
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->killed;
    }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
    void Reset() { state_.reset(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
template <class P>
RoutineState& StateOf(std::coroutine_handle<P> h) {
    return *h.promise().state;
}
double ScaledNow();
double RealNow();
int64_t FrameNow();
}  // namespace detail

// The frame number is stored because a routine may suspend in Update, before the same frame's
// resume pass: suspended in frame 10, it resumes in frame 11.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState& s = detail::StateOf(h);
        s.wait = WaitKind::NextFrame;
        s.waitFrame = detail::FrameNow();
    }
    void await_resume() const noexcept {}
};

// Resumes in the pass after rendering, in the same frame if awaited before that pass starts.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::StateOf(h).wait = WaitKind::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

// The deadline is fixed on suspension: 0.5 s awaited at time 2.0 resumes on the first pass at or
// after 2.5. A zero wait can resume in the same frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState& s = detail::StateOf(h);
        s.wait = WaitKind::ScaledSeconds;
        s.resumeAt = detail::ScaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState& s = detail::StateOf(h);
        s.wait = WaitKind::RealSeconds;
        s.resumeAt = detail::RealNow() + seconds;
    }
    void await_resume() const noexcept {}
};

// A condition that already holds does not suspend at all; otherwise it is polled once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState& s = detail::StateOf(h);
        s.wait = WaitKind::Until;
        s.until = predicate;
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState& s = detail::StateOf(h);
        s.wait = WaitKind::Until;
        auto p = predicate;
        // Stored inverted so the scheduler needs only one polling kind.
        s.until = [p] { return !p(); };
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
