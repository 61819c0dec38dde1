#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routine/Coroutine.h"

class RoutineScheduler;

/// Names a running routine. It reads as ended once the routine has finished or been stopped,
/// and may be kept across frames; it owns nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;

    /// True while the routine is still to be resumed.
    bool Running() const;
    /// Ends the routine at once (a routine stopping itself ends at its next wait).
    void Stop();

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

  private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, uint32_t slot, uint32_t generation)
        : scheduler_(scheduler), slot_(slot), generation_(generation) {}

    RoutineScheduler* scheduler_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// Resume at the next frame.
struct NextFrame {};
/// Resume in the first frame in which `seconds` of scaled time have passed since the wait began.
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Resume in the first later frame in which `condition` no longer holds.
struct WaitWhile {
    WaitWhile() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): `WaitWhile{condition}` reads as intended.
    WaitWhile(std::function<bool()> holds) : condition(std::move(holds)) {}
    /// A condition that reads another component or object (a `Lifetime`): once `receiver` has
    /// been destroyed the condition is no longer asked and reads as false, so the wait ends.
    template <class Receiver>
    WaitWhile(const Receiver& receiver, std::function<bool()> holds)
        : condition([token = receiver.Token(), holds = std::move(holds)] {
              return !token.expired() && holds();
          }) {}

    std::function<bool()> condition;
};

/// What a suspended routine waits for; kept in its frame and read by the scheduler.
struct RoutineWait {
    enum class Kind : uint8_t { NextFrame, Seconds, While, Routine };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               ///< scene time (s) for Kind::Seconds
    std::function<bool()> condition;  ///< for Kind::While (a copy: the waiter may drop its own)
    RoutineHandle target;             ///< for Kind::Routine
};

/// A resumable task on C++20 coroutines. Write a member function returning `Routine` that
/// `co_await`s NextFrame{}, WaitSeconds{s}, WaitWhile{cond} or a RoutineHandle, and start it
/// with Component::StartRoutine: its first step runs inside that call, up to its first wait.
/// Take inputs by value: the routine outlives the call that made it.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Held until the scheduler has registered it, then resumed inside StartRoutine.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler destroys the frame, so the coroutine must not run off its end.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        struct Awaiter {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame) {
            wait = RoutineWait{};
            return {};
        }
        Awaiter await_transform(WaitSeconds w);
        Awaiter await_transform(const WaitWhile& w) {
            wait = RoutineWait{};
            wait.kind = RoutineWait::Kind::While;
            wait.condition = w.condition;
            return {};
        }
        Awaiter await_transform(RoutineHandle target) {
            wait = RoutineWait{};
            wait.kind = RoutineWait::Kind::Routine;
            wait.target = target;
            return {!target.Running()};
        }
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

  private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
    void Release() {
        if (frame_) {
            frame_.destroy();
        }
    }
    std::coroutine_handle<promise_type> frame_;
};
