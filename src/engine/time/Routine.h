#pragma once
// Routines: timed steps written as C++20 coroutines.
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; i++) {
//           co_await engine::Wait::Seconds(0.5);      // game time: stands still at time scale 0
//           Toggle();
//       }
//       co_await engine::Wait::RealSeconds(1.0);      // real time: runs on at time scale 0
//       co_await engine::Wait::NextFrame();
//       co_await engine::Wait::Until([&] { return ready; });
//       co_await OtherRoutine();                       // runs it to its end, then goes on
//   }
//   StartRoutine(Blink());
//
// A routine belongs to the component that started it (Component::StartRoutine). It runs at once
// up to its first wait; afterwards the frame loop resumes it once per frame, after Update and
// before LateUpdate, when its wait is over. Every wait lasts at least until the next frame.
// It ends when its body returns, by StopRoutine/StopAllRoutines, when its object is deactivated
// and when its component or object is destroyed. An exception escaping a routine ends it (and
// the routines awaiting it) with an error log line; the game goes on.
//
// Compiler note (GCC 12): a temporary awaiter whose predicate captures a non-trivial value
// by copy, as in `co_await Wait::Until([ref] {...})`, is destroyed twice by that compiler. Capture
// by reference, or name the awaiter first: `Wait::Until w([ref] {...}); co_await w;`.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Routine;

namespace detail {

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
    RoutineHandle child;
};

struct RoutinePromise {
    WaitState wait;
    std::exception_ptr error;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

// Resumes the chain rooted at h if its innermost wait is over. Returns true when the whole
// chain has finished (normally or by an exception, which is logged here).
bool TickRoutine(RoutineHandle h);
// Runs a fresh routine up to its first wait. Returns true if it already finished.
bool StartRoutineChain(RoutineHandle h);
void DestroyRoutineChain(RoutineHandle h);

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    detail::RoutineHandle release() { return std::exchange(h_, {}); }
    void reset() {
        if (h_) detail::DestroyRoutineChain(std::exchange(h_, {}));
    }

    // co_await another routine: it starts at once and the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(detail::RoutineHandle parent);
    void await_resume() const noexcept {}

private:
    detail::RoutineHandle h_;
};

namespace Wait {

struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h);
    void await_resume() const noexcept {}
};

}  // namespace Wait

}  // namespace engine
