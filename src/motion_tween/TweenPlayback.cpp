#include "motion_tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "motion_tween/AnimationTemplate.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FaultBarrier.h"

namespace MotionTween {

namespace {

constexpr uint32_t kLookAhead = 8;

void PrefetchLines(const void* at, size_t bytes) {
    const auto* first = static_cast<const char*>(at);
    for (size_t offset = 0; offset < bytes; offset += 64) {
        __builtin_prefetch(first + offset);
    }
}

}  // namespace

void TweenPlayback::Prefetch(uint32_t index) const {
    const Play& play = plays_[index];
    if (play.tween != nullptr) {
        // The tween's table of functions, its own fields and those of its kind; the first lines
        // of what it writes.
        const auto* tween = reinterpret_cast<const char*>(play.tween);
        __builtin_prefetch(tween);
        __builtin_prefetch(&play.tween->wait);
        __builtin_prefetch(&play.tween->target_);
        __builtin_prefetch(tween + sizeof(AnimationTemplate));
        PrefetchLines(play.subject, 192);
    }
}

TweenPlayback& TweenPlayback::Of(Engine& engine) { return engine.SystemOf<TweenPlayback>(engine); }

void TweenPlayback::Start(AnimationTemplate& tween) {
    const auto index = static_cast<uint32_t>(plays_.size());
    plays_.emplace_back();
    plays_.back().tween = &tween;
    plays_.back().subject = tween.subject_;
    ++tween.playCount_;
    tween.entry_ = index;
    ++running_;
    try {
        NextPlay(index);
    } catch (...) {
        if (plays_[index].tween == &tween) {
            Drop(index);
        }
        throw;
    }
}

void TweenPlayback::StopAll(AnimationTemplate& tween) {
    if (tween.playCount_ == 0) {
        return;
    }
    if (tween.playCount_ == 1 && tween.entry_ < plays_.size() &&
        plays_[tween.entry_].tween == &tween) {
        Drop(tween.entry_);
        return;
    }
    for (uint32_t i = 0; i < plays_.size() && tween.playCount_ > 0; ++i) {
        if (plays_[i].tween == &tween) {
            Drop(i);
        }
    }
}

void TweenPlayback::AfterRoutines(float /*deltaTime*/) {
    const uint64_t frame = engine_.Clock().frameCount;
    // By index: callbacks may start plays, which go to the end and wait for the next frame.
    for (uint32_t i = 0; i < plays_.size(); ++i) {
        // The tweens live wherever their objects put them: ask for one a few plays ahead, so
        // that its step does not wait on memory.
        if (i + kLookAhead < plays_.size()) {
            Prefetch(i + kLookAhead);
        }
        Play& play = plays_[i];
        if (play.tween == nullptr || play.steppedFrame >= frame) {
            continue;
        }
        if (play.held) {
            const std::function<bool()>& holds = play.tween->heldBy_;
            if (holds && holds()) {
                continue;
            }
            plays_[i].held = false;
        }
        Resume(i);
    }
    Compact();
}

void TweenPlayback::Resume(uint32_t index) {
    AnimationTemplate* tween = plays_[index].tween;
    Log& log = engine_.GetLog();
    // The sequence goes on after a play's end; a fault in it ends the sequence.
    auto sequence = [this, index, tween, &log] {
        FaultBarrier::Run(log, "routine", tween, [this, index, tween] {
            try {
                NextPlay(index);
            } catch (...) {
                if (plays_[index].tween == tween) {
                    Drop(index);
                }
                throw;
            }
        });
    };
    if (plays_[index].state == State::NextFrame) {
        plays_[index].state = State::Playing;
        sequence();
        return;
    }
    std::exception_ptr fault;
    try {
        if (RunPlay(index)) {
            return;
        }
    } catch (...) {
        // A faulty step ends its play; the sequence still goes on, and then the fault is told.
        fault = std::current_exception();
    }
    if (plays_[index].tween == tween) {
        sequence();
    }
    if (fault) {
        FaultBarrier::Run(log, "routine", tween, [&fault] { std::rethrow_exception(fault); });
    }
}

void TweenPlayback::NextPlay(uint32_t index) {
    for (;;) {
        Play& play = plays_[index];
        AnimationTemplate& tween = *play.tween;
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
                plays_[index].state = State::NextFrame;
                plays_[index].steppedFrame = engine_.Clock().frameCount;
            }
            return;
        }
        Drop(index);
        // Callbacks may add callbacks; only those present now run.
        const std::vector<AnimEndDelegate> callbacks = tween.callback;
        for (const AnimEndDelegate& c : callbacks) {
            if (c) {
                c();
            }
        }
        tween.GetScene().Destroy(tween);
        return;
    }
}

bool TweenPlayback::BeginPlay(uint32_t index) {
    Play& play = plays_[index];
    play.list = play.tween->keyframes;
    play.count = play.list ? static_cast<int32_t>(play.list->size()) : 0;
    play.keyframe = -1;
    play.timer = 0.0f;
    play.end = 0.0f;
    return RunPlay(index);
}

bool TweenPlayback::RunPlay(uint32_t index) {
    for (;;) {
        Play& play = plays_[index];
        if (play.timer < play.end) {
            AnimationTemplate& tween = *play.tween;
            play.timer = std::min(play.timer + engine_.Clock().deltaTime, play.end);
            const float v = play.table != nullptr ? play.table->Evaluate(play.timer / play.end)
                                                  : play.curve->Evaluate(play.timer);
            const float delta = v - play.current;
            play.current = v;
            play.steppedFrame = engine_.Clock().frameCount;
            tween.Frame(delta);
            if (tween.wait) {
                plays_[index].held = true;
                tween.heldBy_ = tween.wait->condition;
            }
            return true;
        }
        ++play.keyframe;
        if (play.keyframe >= play.count || !BeginKeyframe(index)) {
            return false;
        }
    }
}

bool TweenPlayback::BeginKeyframe(uint32_t index) {
    Play& play = plays_[index];
    AnimationTemplate& tween = *play.tween;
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
        Play& set = plays_[index];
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
    Play& set = plays_[index];
    set.table = nullptr;
    set.curve = &curve;
    set.timer = timer;
    set.end = end;
    set.current = curve.Evaluate(timer);
    return true;
}

void TweenPlayback::Drop(uint32_t index) {
    Play& play = plays_[index];
    --play.tween->playCount_;
    play.tween = nullptr;
    play.list.reset();
    --running_;
    ++ended_;
}

void TweenPlayback::Compact() {
    // Ended plays are skipped until they are a quarter of the list: then it closes up, in order.
    if (ended_ * 4 <= plays_.size()) {
        return;
    }
    ended_ = 0;
    size_t kept = 0;
    for (size_t i = 0; i < plays_.size(); ++i) {
        if (plays_[i].tween == nullptr) {
            continue;
        }
        if (kept != i) {
            plays_[kept] = std::move(plays_[i]);
            plays_[kept].tween->entry_ = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    plays_.resize(kept);
}

}  // namespace MotionTween
