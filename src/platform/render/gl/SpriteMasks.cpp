#include "platform/render/gl/SpriteMasks.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathTypes.h"

namespace {

// Shapes on the unit square, y up; each says whether a point is inside.
bool InBox(Vector2 p, Vector2 min, Vector2 max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

bool InSegment(Vector2 p, Vector2 a, Vector2 b, float radius) {
    // Far outside the box around the stroke the answer is no without a square root; the slack
    // stands well above rounding, so no point near the edge is decided here.
    constexpr float kSlack = 1e-3f;
    const float reach = radius + kSlack;
    if (p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach ||
        p.y < std::min(a.y, b.y) - reach || p.y > std::max(a.y, b.y) + reach) {
        return false;
    }
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= radius;
}

// The point is outside when it lies left of one edge and right of another. Corners may therefore
// run either way round, and points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    };
    const float d1 = side(a, b, p);
    const float d2 = side(b, c, p);
    const float d3 = side(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

bool InArc(Vector2 p, Vector2 centre, float radius, float thickness, float halfAngleDegrees) {
    // The angle only where the band is: most points are off it, and an arc tangent costs.
    const Vector2 d = p - centre;
    if (std::abs(glm::length(d) - radius) > thickness * 0.5f) {
        return false;
    }
    return std::abs(std::atan2(d.y, d.x) * 57.29578f) <= halfAngleDegrees;
}

// The two triangles share a diagonal and form one flared shape; it starts at x 0.30, inside the
// box that ends at 0.32, so no seam shows.
bool InSpeaker(Vector2 p) {
    return InBox(p, {0.12f, 0.38f}, {0.32f, 0.62f}) ||
           InTriangle(p, {0.30f, 0.38f}, {0.55f, 0.15f}, {0.55f, 0.85f}) ||
           InTriangle(p, {0.30f, 0.38f}, {0.55f, 0.85f}, {0.30f, 0.62f});
}

bool Inside(Sprite sprite, Vector2 p) {
    switch (sprite) {
        case Sprite::Arrow:
            return InTriangle(p, {0.5f, 0.95f}, {0.1f, 0.5f}, {0.9f, 0.5f}) ||
                   InBox(p, {0.32f, 0.08f}, {0.68f, 0.52f});
        case Sprite::SpeakerOn:
            return InSpeaker(p) || InArc(p, {0.5f, 0.5f}, 0.17f, 0.07f, 50.0f) ||
                   InArc(p, {0.5f, 0.5f}, 0.32f, 0.07f, 50.0f);
        case Sprite::SpeakerOff:
            return InSpeaker(p) || InSegment(p, {0.65f, 0.35f}, {0.9f, 0.65f}, 0.04f) ||
                   InSegment(p, {0.65f, 0.65f}, {0.9f, 0.35f}, 0.04f);
        case Sprite::Hand: {
            if (InSegment(p, {0.35f, 0.25f}, {0.65f, 0.25f}, 0.17f) ||
                InBox(p, {0.2f, 0.2f}, {0.8f, 0.5f})) {
                return true;
            }
            const float tops[4] = {0.78f, 0.9f, 0.86f, 0.74f};
            for (int i = 0; i < 4; ++i) {
                const float x = 0.27f + 0.152f * static_cast<float>(i);
                if (InSegment(p, {x, 0.45f}, {x, tops[i]}, 0.065f)) {
                    return true;
                }
            }
            return InSegment(p, {0.22f, 0.35f}, {0.06f, 0.6f}, 0.07f);
        }
        case Sprite::Gear: {
            // A ring with eight teeth around a hole.
            const Vector2 d = p - Vector2{0.5f, 0.5f};
            const float r = glm::length(d);
            if (r < 0.14f) {
                return false;
            }
            if (r <= 0.3f) {
                return true;
            }
            const float turn = std::atan2(d.y, d.x) / 6.2831853f * 8.0f;
            return r <= 0.44f && std::abs(turn - std::round(turn)) <= 0.2f;
        }
        default:
            return false;
    }
}

}  // namespace

bool SpriteHasMask(Sprite sprite) {
    return sprite == Sprite::Arrow || sprite == Sprite::SpeakerOn || sprite == Sprite::SpeakerOff ||
           sprite == Sprite::Hand || sprite == Sprite::Gear;
}

std::vector<uint8_t> SpriteMask(Sprite sprite, int32_t size) {
    constexpr int kSamples = 4;  // per axis, for smooth edges
    std::vector<uint8_t> mask(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    for (int32_t row = 0; row < size; ++row) {
        for (int32_t col = 0; col < size; ++col) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid in the texel, at 0.125, 0.375,
                    // 0.625 and 0.875. Rows count from the top while the shapes have y up, hence
                    // the 1 minus.
                    const Vector2 p{
                        (static_cast<float>(col) +
                         (static_cast<float>(sx) + 0.5f) / static_cast<float>(kSamples)) /
                            static_cast<float>(size),
                        1.0f - (static_cast<float>(row) +
                                (static_cast<float>(sy) + 0.5f) / static_cast<float>(kSamples)) /
                                   static_cast<float>(size)};
                    hits += Inside(sprite, p) ? 1 : 0;
                }
            }
            // Integer division rounds down: 8 hits of 16 give 127, and only all 16 give 255.
            mask[static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)] =
                static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
        }
    }
    return mask;
}
