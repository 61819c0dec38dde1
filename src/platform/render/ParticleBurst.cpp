#include "platform/render/ParticleBurst.h"

#include <algorithm>

#include "platform/math/Math.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

void ParticleBurst::AttachToEngine() { RenderRegistry::Of(GetEngine()).Add(*this); }
void ParticleBurst::DetachFromEngine() { RenderRegistry::Of(GetEngine()).Remove(*this); }

void ParticleBurst::OnFirstFrame() {
    if (settings_.playOnFirstFrame) {
        Play();
    }
}

void ParticleBurst::Play() {
    Random& random = GetEngine().GetCosmeticRandom();
    const Vector3 origin = GetTransform().Position();
    particles_.clear();
    const ReducedMotion& looks = RenderRegistry::Of(GetEngine()).GetReducedMotion();
    calm_ = looks.on;
    const int32_t count =
        calm_ && settings_.count > 0
            ? std::max(1,
                       static_cast<int32_t>(static_cast<float>(settings_.count) * looks.burstShare))
            : settings_.count;
    const float speedShare = calm_ ? looks.burstSpeedShare : 1.0f;
    particles_.reserve(static_cast<size_t>(std::max(0, count)));
    for (int32_t i = 0; i < count; ++i) {
        Vector3 direction = math::RandomInsideUnitSphere(random);
        direction.y = std::abs(direction.y) + 0.3f;
        const float speed = random.Range(settings_.minSpeed, settings_.maxSpeed) * speedShare;
        const Color color = settings_.colors.empty()
                                ? Color{}
                                : settings_.colors[static_cast<size_t>(random.Range(
                                      0, static_cast<int32_t>(settings_.colors.size())))];
        particles_.push_back(
            {origin, glm::normalize(direction) * speed, color, 0.0f, random.Range(0.0f, 360.0f)});
    }
}

void ParticleBurst::OnFrame(float deltaTime) {
    if (particles_.empty()) {
        return;
    }
    for (Particle& p : particles_) {
        p.velocity.y -= settings_.gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        p.age += deltaTime;
        p.spin += calm_ ? 0.0f : 240.0f * deltaTime;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= settings_.lifetime; });
    if (particles_.empty() && settings_.destroyWhenDone) {
        GetScene().Destroy(Object());
    }
}
