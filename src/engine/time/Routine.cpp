/*
 * Runs coroutines in slices between their waits. Each awaiter writes a WaitState into the promise
 * of the routine it suspends, and TickRoutine follows the Child links to the innermost routine,
 * tests its wait and resumes it. A waiting parent owns its child through that link, which is how
 * DestroyRoutineChain finds the frames to free.
 */
#include "engine/time/Routine.h"

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace detail {

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineHandle::from_promise(*this));
}

namespace {

// Every kind but None and Child needs a later frame, so Seconds(0) still waits one, and a
// predicate is not called in the frame that began its wait. Seconds(0.5) begun at time 2.0 ends in
// the first later frame at 2.5 or more.
bool WaitOver(const WaitState& w) {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return Time::frameCount() > w.frame;
        case WaitKind::Seconds:
            return Time::frameCount() > w.frame && Time::time() >= w.until;
        case WaitKind::RealSeconds:
            return Time::frameCount() > w.frame && Time::unscaledTime() >= w.until;
        case WaitKind::Until:
            return Time::frameCount() > w.frame && (!w.predicate || w.predicate());
        case WaitKind::Child:
            return false;
    }
    return true;
}

void LogFailure(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Errorf("A routine stopped with an error: {}", ex.what());
    } catch (...) {
        Log::Error("A routine stopped with an unknown error");
    }
}

// Resumes h and reports whether it finished. A failure is logged and counts as finished.
bool ResumeAndCheck(RoutineHandle h, bool& failed) {
    // Cleared before resuming, because the next co_await stores its wait during resume().
    h.promise().wait = {};
    h.resume();
    // Tested apart from done(): a child that fails at once leaves its parent suspended, not done,
    // with the error set.
    if (h.promise().error) {
        LogFailure(h.promise().error);
        failed = true;
        return true;
    }
    return h.done();
}

}  // namespace

bool StartRoutineChain(RoutineHandle h) {
    bool failed = false;
    return ResumeAndCheck(h, failed);
}

bool TickRoutine(RoutineHandle h) {
    WaitState& w = h.promise().wait;
    if (w.kind == WaitKind::Child) {
        RoutineHandle child = w.child;
        if (!TickRoutine(child)) return false;
        bool childFailed = static_cast<bool>(child.promise().error);
        DestroyRoutineChain(child);
        // Without this, destroying h later would free the child a second time.
        w.child = {};
        w.kind = WaitKind::None;
        if (childFailed) return true;  // the error was logged where it happened
        bool failed = false;
        return ResumeAndCheck(h, failed);
    }
    if (!WaitOver(w)) return false;
    bool failed = false;
    return ResumeAndCheck(h, failed);
}

void DestroyRoutineChain(RoutineHandle h) {
    while (h) {
        // The link lives in h's own frame, so it is read before destroy().
        RoutineHandle child =
            h.promise().wait.kind == WaitKind::Child ? h.promise().wait.child : RoutineHandle{};
        h.destroy();
        h = child;
    }
}

}  // namespace detail

bool Routine::await_suspend(detail::RoutineHandle parent) {
    // Takes the handle out of this Routine, whose destructor would otherwise destroy a child that
    // the parent's wait comes to own.
    detail::RoutineHandle child = release();
    bool failed = false;
    child.promise().wait = {};
    child.resume();
    if (child.promise().error) {
        failed = true;
    }
    if (child.done()) {
        if (failed) {
            // Let the awaiting routine fail the same way, so the whole chain stops.
            parent.promise().error = child.promise().error;
            child.destroy();
            return true;  // suspend: the tick that resumed the parent sees the error and ends it
        }
        child.destroy();
        return false;  // finished at once: the parent goes straight on
    }
    parent.promise().wait = {detail::WaitKind::Child, 0.0, Time::frameCount(), {}, child};
    return true;
}

namespace Wait {

void Seconds::await_suspend(detail::RoutineHandle h) const {
    h.promise().wait = {
        detail::WaitKind::Seconds, Time::time() + seconds, Time::frameCount(), {}, {}};
}

void RealSeconds::await_suspend(detail::RoutineHandle h) const {
    h.promise().wait = {
        detail::WaitKind::RealSeconds, Time::unscaledTime() + seconds, Time::frameCount(), {}, {}};
}

void NextFrame::await_suspend(detail::RoutineHandle h) const {
    h.promise().wait = {detail::WaitKind::NextFrame, 0.0, Time::frameCount(), {}, {}};
}

// Moves the predicate into the promise, so a named awaiter gives it up at its first co_await.
void Until::await_suspend(detail::RoutineHandle h) {
    h.promise().wait = {detail::WaitKind::Until, 0.0, Time::frameCount(), std::move(predicate), {}};
}

}  // namespace Wait
}  // namespace engine
