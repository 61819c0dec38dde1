#pragma once

/// The cubic Hermite segment from value `a` to value `b` over a span of `dt`, at `s` in [0, 1]
/// of it, leaving `a` with slope `aSlope` and entering `b` with slope `bSlope` (per unit of
/// time). Inline: tween playback evaluates it once per tween and frame.
inline float HermiteSegment(float s, float dt, float a, float aSlope, float b, float bSlope) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a + h10 * dt * aSlope + h01 * b + h11 * dt * bSlope;
}
