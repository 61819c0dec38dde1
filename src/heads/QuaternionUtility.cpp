/*
 * Turns rotations by treating quaternions as four-component vectors: step or damp the components,
 * then normalise back to unit length. The conversions between angular velocity and quaternion
 * derivative are inverses of each other, and IntegrateRotation uses the first. SmoothDamp keeps no
 * state of its own; the caller holds `deriv` and passes it back on each call, one per smoothed
 * rotation.
 */
#include "heads/QuaternionUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Engine.h"

namespace {

Vector4 AsVector(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first while the vector keeps it last, hence the reordering.
Quaternion AsQuaternion(const Vector4& v) { return Quaternion{v.w, v.x, v.y, v.z}; }

/// Normalised as a four-component vector; (0, 0, 0, 0) when too short to normalise.
Vector4 Normalised(const Vector4& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
    if (length <= 0.00001f) {
        return Vector4{0.0f};
    }
    return v / length;
}

/// The critically damped spring step toward `target`, with unlimited speed.
float SmoothDampFloat(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        // Landing on the target also makes the velocity 0. The division is sound because
        // SmoothDamp returns early for a zero dt.
        result = target;
        velocity = (result - target) / dt;
    }
    return result;
}

}  // namespace

// Half the product of AngVel, taken as a quaternion with w = 0, and Current, in that order. At the
// identity, (0, 2, 0) gives a derivative with y = 1 and the rest 0.
Quaternion QuaternionUtility::AngVelToDeriv(Quaternion Current, Vector3 AngVel) {
    const float x = Current.x, y = Current.y, z = Current.z, w = Current.w;
    const float a = AngVel.x, b = AngVel.y, c = AngVel.z;
    return Quaternion{0.5f * (-x * a - y * b - z * c), 0.5f * (w * a + z * b - y * c),
                      0.5f * (w * b + x * c - z * a), 0.5f * (w * c + y * a - x * b)};
}

// Undoes AngVelToDeriv: multiplying by the inverse leaves half the angular velocity in x, y, z, so
// these are doubled.
Vector3 QuaternionUtility::DerivToAngVel(Quaternion Current, Quaternion Deriv) {
    const Quaternion product = Deriv * glm::inverse(Current);
    return Vector3{2.0f * product.x, 2.0f * product.y, 2.0f * product.z};
}

Quaternion QuaternionUtility::IntegrateRotation(Quaternion Rotation, Vector3 AngularVelocity,
                                                float DeltaTime) {
    if (DeltaTime < std::numeric_limits<float>::min()) {
        return Rotation;
    }
    const Vector4 deriv = AsVector(AngVelToDeriv(Rotation, AngularVelocity));
    return AsQuaternion(Normalised(AsVector(Rotation) + deriv * DeltaTime));
}

Quaternion QuaternionUtility::SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv,
                                         float time, float deltaTime) {
    if (deltaTime < std::numeric_limits<float>::min()) {
        return rot;
    }
    // q and -q are the same rotation, but damping by component would take the long way between
    // them, so the target is negated when the dot product is not positive.
    const float sign = glm::dot(rot, target) > 0.0f ? 1.0f : -1.0f;
    const Vector4 from = AsVector(rot);
    const Vector4 to = AsVector(target) * sign;
    Vector4 velocity = AsVector(deriv);
    Vector4 result;
    for (int i = 0; i < 4; ++i) {
        result[i] = SmoothDampFloat(from[i], to[i], velocity[i], time, deltaTime);
    }
    result = Normalised(result);
    const float rr = glm::dot(result, result);
    if (rr > 0.0f) {
        // Removes the part of the velocity along the result, which would only change its length. A
        // result too short to normalise is all zeros, and rr > 0 then skips the division.
        velocity -= result * (glm::dot(result, velocity) / rr);
    }
    deriv = AsQuaternion(velocity);
    return AsQuaternion(result);
}

Quaternion QuaternionUtility::SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv,
                                         float time) {
    const Engine* engine = Engine::Current();
    // Without an engine the step is 0, and the call returns `rot` unchanged.
    const float dt = engine != nullptr ? engine->Clock().deltaTime : 0.0f;
    return SmoothDamp(rot, target, deriv, time, dt);
}
