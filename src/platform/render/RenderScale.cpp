#include "platform/render/RenderScale.h"

#include <cmath>

void RenderScale::Fix(float scale) {
    fixed_ = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
    held_ = -settings_.warmUp;
    count_ = 0;
    total_ = 0.0f;
    judging_ = false;
    untried_ = 0;
    seen_.fill(0.0f);
    age_ = 0;
}

void RenderScale::Observe(float frameSeconds) {
    if (!Automatic() || !std::isfinite(frameSeconds) || frameSeconds < 0.0f) {
        return;
    }
    if (untried_ > 0) {
        --untried_;
    }
    // What was seen at each scale holds for a while only: the host's load changes.
    if (++age_ >= settings_.retryAfter) {
        seen_.fill(0.0f);
        age_ = 0;
    }
    if (held_ < settings_.settle) {
        ++held_;
        return;
    }
    total_ += frameSeconds;
    if (++count_ < settings_.window) {
        return;
    }
    const float mean = total_ / static_cast<float>(count_);
    count_ = 0;
    total_ = 0.0f;
    seen_[step_] = mean;
    if (step_ > 0 && seen_[step_ - 1] > 0.0f && seen_[step_ - 1] <= mean) {
        // The larger scale was seen to be no slower: a smaller scene bought nothing.
        --step_;
        held_ = 0;
        untried_ = settings_.retryAfter;
        return;
    }
    if (judging_) {
        // Where the scene's pixels are not what the frame waits for (a software rasteriser
        // whose full-frame copy of the smaller picture costs as much as drawing it whole), a
        // smaller scene only looks worse: back up, and not down again for a while.
        judging_ = false;
        if (mean > before_ * settings_.gainNeeded) {
            step_ = from_;
            held_ = 0;
            untried_ = settings_.retryAfter;
            return;
        }
    }
    if (mean > settings_.budget * settings_.downMargin && step_ + 1 < kSteps.size() &&
        untried_ == 0) {
        // Far over, several steps at once: to the largest scale whose frames, costed as its
        // pixels, would fit. Fixed costs do not shrink with the pixels, so that is at least
        // as low as needed, and the next windows step back up if it went too far.
        const float now = kSteps[step_];
        from_ = step_;
        before_ = mean;
        judging_ = true;
        do {
            ++step_;
        } while (step_ + 1 < kSteps.size() &&
                 mean * (kSteps[step_] / now) * (kSteps[step_] / now) > settings_.budget);
        held_ = 0;
    } else if (step_ > 0) {
        const float ratio = kSteps[step_ - 1] / kSteps[step_];
        if (mean * ratio * ratio < settings_.budget * settings_.upMargin) {
            --step_;
            held_ = 0;
        }
    }
}
