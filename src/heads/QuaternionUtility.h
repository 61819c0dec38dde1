#pragma once

#include "platform/math/MathTypes.h"

/// Rotation-smoothing helpers in single precision. Quaternions multiply by the Hamilton product,
/// in the order rotations are composed everywhere in the game.
struct QuaternionUtility {
    /// The time derivative of `Current` turning at `AngVel` (radians per second, world axes).
    static Quaternion AngVelToDeriv(Quaternion Current, Vector3 AngVel);
    /// The angular velocity that `Deriv` stands for at `Current`.
    static Vector3 DerivToAngVel(Quaternion Current, Quaternion Deriv);
    /// One explicit step of `AngularVelocity` over `DeltaTime`, renormalised.
    static Quaternion IntegrateRotation(Quaternion Rotation, Vector3 AngularVelocity,
                                        float DeltaTime);
    /// A critically damped step from `rot` toward `target` over the frame `deltaTime`, along the
    /// shorter arc; `deriv` is the velocity, carried between calls and kept tangent.
    static Quaternion SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv, float time,
                                 float deltaTime);
    /// The same over the current frame's duration.
    static Quaternion SmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv, float time);
};
