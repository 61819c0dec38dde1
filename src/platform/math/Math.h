#pragma once

#include "platform/math/MathTypes.h"

class Random;

/// The game's geometric conventions over GLM. Euler angles are in degrees and applied about z,
/// then x, then y; a positive turn about up takes forward toward right.
namespace math {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation of `degrees` about `axis` (normalised here).
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Rotation from Euler angles in degrees: z first, then x, then y.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
/// Euler angles in degrees of `rotation`, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);

/// True when the squared length of the difference is below 9.9999994e-11.
bool Approximately(Vector3 a, Vector3 b);
/// Angle in degrees between two rotations, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  ///< t clamped to 0..1
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);  ///< any t
/// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

float Clamp01(float value);
float Lerp(float a, float b, float t);        ///< t clamped to 0..1
Vector3 Lerp(Vector3 a, Vector3 b, float t);  ///< t clamped to 0..1
/// `angle` wrapped into [0, 360).
float WrapDegrees(float angle);

/// A point drawn uniformly from inside the unit sphere.
Vector3 RandomInsideUnitSphere(Random& random);

}  // namespace math
