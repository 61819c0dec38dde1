#include "content/GameIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/GameConfig.h"

namespace {

// The drawing lives on a unit square, y pointing down, as a stack of filled shapes given by
// their signed distance (negative inside). Each pixel averages a grid of samples, so edges
// are smooth at 16 pixels and at 512 alike.

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

using Distance = std::function<float(Point)>;

struct Shape {
    Distance distance;
    Color fill;
    float outline = 0.0f;  ///< width of the dark rim drawn around it, unit-square lengths
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

Distance Circle(Point c, float r) {
    return [=](Point p) { return Length(p.x - c.x, p.y - c.y) - r; };
}

Distance Ellipse(Point c, float rx, float ry) {
    // Not exact away from the rim, which is all the drawing needs.
    return [=](Point p) {
        return (Length((p.x - c.x) / rx, (p.y - c.y) / ry) - 1.0f) * std::min(rx, ry);
    };
}

Distance RoundedBox(Point c, float halfWidth, float halfHeight, float radius) {
    return [=](Point p) {
        const float qx = std::abs(p.x - c.x) - halfWidth + radius;
        const float qy = std::abs(p.y - c.y) - halfHeight + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               radius;
    };
}

Distance Capsule(Point a, Point b, float r) {
    return [=](Point p) {
        const float bx = b.x - a.x;
        const float by = b.y - a.y;
        const float t =
            std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
        return Length(p.x - a.x - bx * t, p.y - a.y - by * t) - r;
    };
}

Distance Union(std::vector<Distance> parts) {
    return [parts = std::move(parts)](Point p) {
        float d = parts.front()(p);
        for (size_t i = 1; i < parts.size(); ++i) {
            d = std::min(d, parts[i](p));
        }
        return d;
    };
}

Distance Without(Distance shape, Distance hole) {
    return [=](Point p) { return std::max(shape(p), -hole(p)); };
}

/// `shape` drawn in a frame turned by `degrees` (clockwise on screen) about `pivot`.
Distance Turned(Distance shape, Point pivot, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return [=](Point p) {
        const float dx = p.x - pivot.x;
        const float dy = p.y - pivot.y;
        return shape(Point{pivot.x + c * dx + s * dy, pivot.y - s * dx + c * dy});
    };
}

Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f) {
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    }
    const auto mix = [&](float t, float u) {
        return (t * top.a + u * under.a * (1.0f - top.a)) / a;
    };
    return Color{mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

std::vector<Shape> Drawing(const GameConfig& config, float outline) {
    const Color ink = config.slappers.rotorColor;
    const HeadLookConfig& head = config.heads.kinds.front();
    const Color skin = head.colors.front();
    const Color shade = head.colors.size() > 1 ? head.colors[1] : skin;
    const SlapperConfig& hand = config.slappers.types[static_cast<size_t>(SlapperType::Hand)];

    const Point headCentre{0.66f, 0.47f};
    const float headRadius = 0.22f;
    const Point handCentre{0.31f, 0.50f};
    const float handTurn = -14.0f;
    const auto handPart = [&](Distance d) { return Turned(std::move(d), handCentre, handTurn); };

    std::vector<Shape> shapes;
    shapes.push_back({RoundedBox({0.5f, 0.86f}, 0.6f, 0.17f, 0.0f), config.scene.ground});
    // The head on its post, its shadowed side, its face and its bar.
    shapes.push_back(
        {RoundedBox({0.66f, 0.76f}, 0.04f, 0.09f, 0.01f), config.heads.standColor, outline});
    shapes.push_back({Circle(headCentre, headRadius), skin, outline});
    shapes.push_back({Without(Circle(headCentre, headRadius),
                              Circle({headCentre.x - 0.05f, headCentre.y - 0.05f}, headRadius)),
                      shade});
    shapes.push_back({Circle({0.60f, 0.43f}, 0.03f), ink});
    shapes.push_back({Circle({0.735f, 0.43f}, 0.03f), ink});
    shapes.push_back({Ellipse({0.675f, 0.555f}, 0.045f, 0.035f), ink});
    shapes.push_back({RoundedBox({0.66f, 0.15f}, 0.2f, 0.04f, 0.04f), config.heads.hpBarBack});
    shapes.push_back({RoundedBox({0.575f, 0.15f}, 0.105f, 0.022f, 0.022f), config.heads.hpBarFill});
    // The hand on its arm from the rotor, with the trail a fast swing leaves.
    shapes.push_back({Capsule({0.02f, 0.36f}, {0.19f, 0.38f}, 0.022f), hand.trail});
    shapes.push_back({Capsule({0.0f, 0.47f}, {0.14f, 0.47f}, 0.022f), hand.trail});
    shapes.push_back(
        {Capsule({-0.1f, 0.66f}, {0.2f, 0.56f}, 0.04f), config.slappers.armColor, outline});
    shapes.push_back(
        {handPart(RoundedBox({handCentre.x - 0.13f, handCentre.y}, 0.045f, 0.09f, 0.02f)),
         hand.accent, outline});
    std::vector<Distance> palm{
        RoundedBox(handCentre, 0.1f, 0.1f, 0.06f),
        Capsule({handCentre.x, handCentre.y - 0.08f}, {handCentre.x + 0.07f, handCentre.y - 0.17f},
                0.032f),
    };
    for (const float y : {-0.072f, -0.024f, 0.024f, 0.072f}) {
        palm.push_back(Capsule({handCentre.x + 0.05f, handCentre.y + y},
                               {handCentre.x + 0.19f, handCentre.y + y}, 0.027f));
    }
    shapes.push_back({handPart(Union(std::move(palm))), hand.color, outline});
    return shapes;
}

}  // namespace

std::vector<uint8_t> GameIcon::Paint(const GameConfig& config, int32_t size) {
    size = std::max(size, 1);
    // A rim of at least a pixel and a half, so the shapes stay apart at the smallest sizes.
    const float outline = std::max(0.018f, 1.5f / static_cast<float>(size));
    const std::vector<Shape> shapes = Drawing(config, outline);
    const Distance tile = RoundedBox({0.5f, 0.5f}, 0.47f, 0.47f, 0.2f);
    const Color ink = config.slappers.rotorColor;
    constexpr int32_t kGrid = 4;  // samples a side per pixel

    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float step = 1.0f / static_cast<float>(size * kGrid);
    for (int32_t py = 0; py < size; ++py) {
        for (int32_t px = 0; px < size; ++px) {
            std::array<float, 4> sum{};  // premultiplied
            for (int32_t sy = 0; sy < kGrid; ++sy) {
                for (int32_t sx = 0; sx < kGrid; ++sx) {
                    const Point p{(static_cast<float>(px * kGrid + sx) + 0.5f) * step,
                                  (static_cast<float>(py * kGrid + sy) + 0.5f) * step};
                    if (tile(p) > 0.0f) {
                        continue;
                    }
                    Color c = config.scene.sky;
                    for (const Shape& shape : shapes) {
                        const float d = shape.distance(p);
                        if (d <= 0.0f) {
                            c = Over(shape.fill, c);
                        } else if (d <= shape.outline) {
                            c = Over(ink, c);
                        }
                    }
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            const size_t at =
                (static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4;
            const float alpha = sum[3] / static_cast<float>(kGrid * kGrid);
            const auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            for (size_t i = 0; i < 3; ++i) {
                rgba[at + i] = sum[3] > 0.0f ? byte(sum[i] / sum[3]) : 0;
            }
            rgba[at + 3] = byte(alpha);
        }
    }
    return rgba;
}
