#pragma once

#include <array>
#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

/// A ribbon left behind by a moving point (the object's position): each point fades out over
/// `time` seconds. Disabling the trail clears it. A point that got farther from the last one
/// than the fastest honest motion goes in the time between (a holder spinning hundreds of
/// turns a minute, a jump) starts the ribbon afresh: a straight segment across such a path
/// would be a shard, not the path.
class TrailRenderer : public Component {
  public:
    struct Point {
        Vector3 position;
        double born;  ///< engine time when it was laid
    };
    static constexpr int32_t kCapacity = 48;

    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Points at most this far apart are merged.
    float MinVertexDistance() const { return minDistance_; }
    void SetMinVertexDistance(float distance) { minDistance_ = distance; }
    /// The fastest motion the ribbon follows, in units per second; 0 for any.
    float MaxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float speed) { maxSpeed_ = speed; }

    /// The live points, oldest first, and the time now; the renderer draws from these.
    int32_t PointCount() const { return count_; }
    const Point& PointAt(int32_t i) const { return points_[(first_ + i) % kCapacity]; }
    void Clear() { count_ = 0; }

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;
    void OnFrame(float deltaTime) override;

  private:
    void Lay(Vector3 position, double now);

    float time_ = 0.3f;
    float width_ = 0.15f;
    Color color_{1.0f, 1.0f, 1.0f, 0.8f};
    float minDistance_ = 0.05f;
    float maxSpeed_ = 0.0f;
    std::array<Point, kCapacity> points_{};
    int32_t first_ = 0;
    int32_t count_ = 0;
};
