#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Random.h"

namespace math {

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const float length = glm::length(axis);
    if (length <= 0.0f) {
        return kIdentity;
    }
    return glm::angleAxis(degrees * kDegToRad, axis / length);
}

Quaternion Euler(Vector3 degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * kDegToRad, kRight);
    const Quaternion qy = glm::angleAxis(degrees.y * kDegToRad, kUp);
    const Quaternion qz = glm::angleAxis(degrees.z * kDegToRad, kForward);
    return qy * qx * qz;
}

float WrapDegrees(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y + z (or y - z) is defined, so all of it goes to y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

bool Approximately(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < 9.9999994e-11f;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Rotations this close are the same rotation; acos would report float noise as degrees.
    if (dot > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return std::acos(dot) * 2.0f * kRadToDeg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        target = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        return glm::normalize(a + (target - a) * t);
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + target * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 RandomInsideUnitSphere(Random& random) {
    // Rejection sampling keeps the distribution uniform and costs ~1.9 draws on average.
    for (;;) {
        const Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                        random.Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace math
