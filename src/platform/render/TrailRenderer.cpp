#include "platform/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

void TrailRenderer::AttachToEngine() {
    RenderRegistry::Of(GetEngine()).Add(*this);
    Clear();
}

void TrailRenderer::DetachFromEngine() {
    RenderRegistry::Of(GetEngine()).Remove(*this);
    Clear();
}

void TrailRenderer::OnFrame(float) {
    const double now = GetEngine().Clock().time;
    while (count_ > 0 && now - points_[first_].born > time_) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    Lay(GetTransform().Position(), now);
}

void TrailRenderer::Lay(Vector3 position, double now) {
    if (count_ > 0) {
        const Point& last = PointAt(count_ - 1);
        const float distance = glm::distance(last.position, position);
        if (distance < minDistance_) {
            return;
        }
        if (maxSpeed_ > 0.0f && distance > maxSpeed_ * static_cast<float>(now - last.born)) {
            Clear();
        }
    }
    if (count_ == kCapacity) {
        first_ = (first_ + 1) % kCapacity;  // the oldest point makes room
        --count_;
    }
    points_[(first_ + count_) % kCapacity] = {position, now};
    ++count_;
}
