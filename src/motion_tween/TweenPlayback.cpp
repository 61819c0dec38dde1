#include "motion_tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "motion_tween/AnimationTemplate.h"
#include "platform/core/FaultBarrier.h"
#include "platform/scene/Engine.h"

namespace MotionTween {

namespace {

// Plays whose tween and target are asked for ahead of their step. 16 measured the same, and
// working out a block of plays' values before their steps was slower: do not retry.
constexpr uint32_t kLookAhead = 8;

void PrefetchLines(const void* at, size_t bytes) {
    const auto* first = static_cast<const char*>(at);
    for (size_t offset = 0; offset < bytes; offset += 64) {
        __builtin_prefetch(first + offset);
    }
}

}  // namespace

void TweenPlayback::Prefetch(uint32_t index) const {
    const Step& step = steps_[index];
    if (step.tween != nullptr) {
        // The tween's table of functions, its own fields and those of its kind; the first lines
        // of what it writes.
        const auto* tween = reinterpret_cast<const char*>(step.tween);
        __builtin_prefetch(tween);
        __builtin_prefetch(&step.tween->isPaused);
        __builtin_prefetch(tween + sizeof(AnimationTemplate) + 16);
        PrefetchLines(step.subject, 128);
    }
}

TweenPlayback& TweenPlayback::Of(Engine& engine) { return engine.SystemOf<TweenPlayback>(engine); }

void TweenPlayback::Start(AnimationTemplate& tween) {
    const auto index = static_cast<uint32_t>(steps_.size());
    steps_.emplace_back();
    plays_.emplace_back();
    steps_.back().tween = &tween;
    steps_.back().subject = tween.subject_;
    ++tween.playCount_;
    tween.entry_ = index;
    ++running_;
    try {
        NextPlay(index);
    } catch (...) {
        if (steps_[index].tween == &tween) {
            Drop(index);
        }
        throw;
    }
}

void TweenPlayback::StopAll(AnimationTemplate& tween) {
    if (tween.playCount_ == 0) {
        return;
    }
    if (tween.playCount_ == 1 && tween.entry_ < steps_.size() &&
        steps_[tween.entry_].tween == &tween) {
        Drop(tween.entry_);
        return;
    }
    for (uint32_t i = 0; i < steps_.size() && tween.playCount_ > 0; ++i) {
        if (steps_[i].tween == &tween) {
            Drop(i);
        }
    }
}

inline void TweenPlayback::StepInside(uint32_t index, float deltaTime, uint64_t frame) {
    Step& step = steps_[index];
    AnimationTemplate& tween = *step.tween;
    step.timer = std::min(step.timer + deltaTime, step.end);
    const float v = step.table != nullptr ? step.table->Evaluate(step.timer / step.end)
                                          : step.curve->Evaluate(step.timer);
    const float delta = v - step.current;
    step.current = v;
    step.steppedFrame = frame;
    tween.Frame(delta);
    if (tween.wait) {
        Hold(index, tween);
    }
}

void TweenPlayback::AfterRoutines(float /*deltaTime*/) {
    const uint64_t frame = engine_.Clock().frameCount;
    const float deltaTime = engine_.Clock().deltaTime;
    // By index: callbacks may start plays, which go to the end and wait for the next frame.
    for (uint32_t i = 0; i < steps_.size(); ++i) {
        // The tweens live wherever their objects put them: ask for one a few plays ahead, so
        // that its step does not wait on memory.
        if (i + kLookAhead < steps_.size()) {
            Prefetch(i + kLookAhead);
        }
        Step& step = steps_[i];
        if (step.tween == nullptr || step.steppedFrame >= frame) {
            continue;
        }
        if (step.held) {
            const std::function<bool()>& holds = plays_[i].heldBy;
            if (holds && holds()) {
                continue;
            }
            steps_[i].held = false;
        }
        if (step.state == State::Playing && step.timer < step.end) {
            // Inside a keyframe, as most plays are: the step alone.
            AnimationTemplate* tween = step.tween;
            try {
                StepInside(i, deltaTime, frame);
            } catch (...) {
                AfterPlay(i, tween, std::current_exception());
            }
            continue;
        }
        Resume(i);
    }
    Compact();
}

void TweenPlayback::StepKeyframe(uint32_t index) {
    StepInside(index, engine_.Clock().deltaTime, engine_.Clock().frameCount);
}

void TweenPlayback::Hold(uint32_t index, const AnimationTemplate& tween) {
    // From the tween itself: a step that stopped its own play has already let go of it here.
    steps_[index].held = true;
    plays_[index].heldBy = tween.wait->condition;
}

void TweenPlayback::Resume(uint32_t index) {
    AnimationTemplate* tween = steps_[index].tween;
    if (steps_[index].state == State::NextFrame) {
        steps_[index].state = State::Playing;
        GoOn(index, tween);
        return;
    }
    std::exception_ptr fault;
    try {
        if (RunPlay(index)) {
            return;
        }
    } catch (...) {
        fault = std::current_exception();
    }
    AfterPlay(index, tween, fault);
}

void TweenPlayback::AfterPlay(uint32_t index, AnimationTemplate* tween, std::exception_ptr fault) {
    // A faulty step ends its play; the sequence still goes on, and then the fault is told.
    if (steps_[index].tween == tween) {
        GoOn(index, tween);
    }
    if (fault) {
        FaultBarrier::Run(engine_.GetLog(), "routine", tween,
                          [&fault] { std::rethrow_exception(fault); });
    }
}

void TweenPlayback::GoOn(uint32_t index, AnimationTemplate* tween) {
    // The sequence goes on after a play's end; a fault in it ends the sequence.
    FaultBarrier::Run(engine_.GetLog(), "routine", tween, [this, index, tween] {
        try {
            NextPlay(index);
        } catch (...) {
            if (steps_[index].tween == tween) {
                Drop(index);
            }
            throw;
        }
    });
}

void TweenPlayback::NextPlay(uint32_t index) {
    for (;;) {
        Play& play = plays_[index];
        AnimationTemplate& tween = *steps_[index].tween;
        if (!play.looping) {
            if (tween.repeat >= 1) {
                tween.repeat = tween.repeat - 1;
                if (BeginPlay(index)) {
                    return;
                }
                continue;
            }
            play.looping = true;
        }
        if (tween.loop) {
            if (!BeginPlay(index)) {
                // A play that takes no time would otherwise loop forever inside one frame.
                steps_[index].state = State::NextFrame;
                steps_[index].steppedFrame = engine_.Clock().frameCount;
            }
            return;
        }
        Drop(index);
        // Callbacks may add callbacks; only those present now run, each from a copy, since an
        // added one may move the list. A single callback, as nearly every tween has, is copied
        // on its own rather than in a new list.
        if (tween.callback.size() == 1) {
            const AnimEndDelegate only = tween.callback.front();
            if (only) {
                only();
            }
        } else {
            const std::vector<AnimEndDelegate> callbacks(tween.callback.begin(),
                                                         tween.callback.end());
            for (const AnimEndDelegate& c : callbacks) {
                if (c) {
                    c();
                }
            }
        }
        tween.GetScene().Destroy(tween);
        return;
    }
}

bool TweenPlayback::BeginPlay(uint32_t index) {
    Play& play = plays_[index];
    play.list = steps_[index].tween->keyframes;
    play.count = play.list ? static_cast<int32_t>(play.list->size()) : 0;
    play.keyframe = -1;
    steps_[index].timer = 0.0f;
    steps_[index].end = 0.0f;
    return RunPlay(index);
}

bool TweenPlayback::RunPlay(uint32_t index) {
    for (;;) {
        if (steps_[index].timer < steps_[index].end) {
            StepKeyframe(index);
            return true;
        }
        Play& play = plays_[index];
        ++play.keyframe;
        if (play.keyframe >= play.count || !BeginKeyframe(index)) {
            return false;
        }
    }
}

bool TweenPlayback::BeginKeyframe(uint32_t index) {
    const Play& play = plays_[index];
    AnimationTemplate& tween = *steps_[index].tween;
    const int32_t i = play.keyframe;
    const MotionKeyframe& keyframe = *(*play.list)[static_cast<size_t>(i)];
    if (keyframe.table != nullptr) {
        // The kind's shared curve, at progress time / duration; it runs from 0 to 1 in value and
        // from 0 to the duration in time, like a curve of the keyframe's own.
        const EasingTable& table = *keyframe.table;
        const float magnitude = table.LastValue() - table.FirstValue();
        if (std::fabs(static_cast<double>(magnitude)) <= 0.01) {
            tween.WarnFlatCurve();
        }
        tween.SetScale(i, magnitude);
        Step& set = steps_[index];
        set.table = &table;
        set.curve = nullptr;
        set.timer = 0.0f;
        set.end = keyframe.tableDuration;
        set.current = table.FirstValue();
        return true;
    }
    const AnimationCurve& curve = *keyframe.curve;
    if (curve.Empty()) {
        engine_.GetLog().Warning("Curve empty!");
        return false;
    }
    const float timer = curve.FirstKey().time;
    const float end = curve.LastKey().time;
    const float magnitude = curve.LastKey().value - curve.FirstKey().value;
    if (std::fabs(static_cast<double>(magnitude)) <= 0.01) {
        tween.WarnFlatCurve();
    }
    tween.SetScale(i, magnitude);
    Step& set = steps_[index];
    set.table = nullptr;
    set.curve = &curve;
    set.timer = timer;
    set.end = end;
    set.current = curve.Evaluate(timer);
    return true;
}

void TweenPlayback::Drop(uint32_t index) {
    Step& step = steps_[index];
    --step.tween->playCount_;
    step.tween = nullptr;
    plays_[index].list.reset();
    plays_[index].heldBy = nullptr;
    --running_;
    ++ended_;
}

void TweenPlayback::Compact() {
    // Ended plays are skipped until they are a quarter of the list: then it closes up, in order.
    if (ended_ * 4 <= steps_.size()) {
        return;
    }
    ended_ = 0;
    size_t kept = 0;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i].tween == nullptr) {
            continue;
        }
        if (kept != i) {
            steps_[kept] = steps_[i];
            plays_[kept] = std::move(plays_[i]);
            steps_[kept].tween->entry_ = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    steps_.resize(kept);
    plays_.resize(kept);
}

}  // namespace MotionTween
