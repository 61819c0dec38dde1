#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

/// How a burst looks and ends.
struct ParticleBurstSettings {
    int32_t count = 40;
    float minSpeed = 2.0f;  ///< m/s, in a random direction in the upper half
    float maxSpeed = 5.0f;
    float lifetime = 1.5f;  ///< s
    float size = 0.12f;     ///< edge of each square piece, m
    float gravity = 6.0f;   ///< m/s^2 downwards
    std::vector<Color> colors{{1.0f, 0.3f, 0.3f, 1.0f},
                              {1.0f, 0.85f, 0.2f, 1.0f},
                              {0.3f, 0.8f, 1.0f, 1.0f},
                              {0.5f, 1.0f, 0.4f, 1.0f}};
    bool playOnFirstFrame = true;
    /// When the last piece has faded: destroy the object, or stay (ready to play again).
    bool destroyWhenDone = true;
};

/// A burst of little coloured pieces (confetti, a merge flash) thrown out from the object,
/// falling and fading over their lifetime. With reduced motion (RenderRegistry) fewer and slower
/// pieces are thrown, and they do not spin.
class ParticleBurst : public Component {
  public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float age;
        float spin;  ///< degrees about the view axis, for looks
    };

    ParticleBurst() = default;
    explicit ParticleBurst(ParticleBurstSettings settings) : settings_(std::move(settings)) {}

    const ParticleBurstSettings& Settings() const { return settings_; }
    void SetSettings(ParticleBurstSettings settings) { settings_ = std::move(settings); }
    /// Throws a fresh burst (the previous one, if any, is dropped).
    void Play();
    bool IsPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;
    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

  private:
    ParticleBurstSettings settings_;
    std::vector<Particle> particles_;
    bool calm_ = false;  ///< thrown with reduced motion: the pieces do not spin
};
