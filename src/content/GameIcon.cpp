#include "content/GameIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "content/GameConfig.h"

namespace {

// The drawing lives on a unit square, y pointing down, as a stack of filled shapes given by
// their signed distance (negative inside), painted in order. Each pixel averages a grid of samples,
// so edges are smooth at 16 pixels and at 512 alike. A pixel works out only the shapes whose
// bounds come near it: the rest can neither fill nor rim any of its samples, so leaving them out
// changes no byte of the picture and saves most of the work (the window's icon is drawn at
// every start).

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

/// A circle that a primitive's distance grows away from: at a point `d` beyond its radius the
/// distance is at least `slope * d`.
struct Bound {
    Point centre;
    float radius = 0.0f;
    float slope = 1.0f;
};

/// A circle, an ellipse, a rounded box or a capsule, by its signed distance.
struct Primitive {
    enum class Kind { Circle, Ellipse, Box, Capsule } kind = Kind::Circle;
    Point a;              ///< the centre; a capsule's first end
    Point b;              ///< a box's or an ellipse's half sizes; a capsule's second end
    float radius = 0.0f;  ///< a circle's, a capsule's, or a box's corners

    float Distance(Point p) const {
        switch (kind) {
            case Kind::Circle:
                return Length(p.x - a.x, p.y - a.y) - radius;
            case Kind::Ellipse:
                // Not exact away from the rim, which is all the drawing needs.
                return (Length((p.x - a.x) / b.x, (p.y - a.y) / b.y) - 1.0f) * std::min(b.x, b.y);
            case Kind::Box: {
                const float qx = std::abs(p.x - a.x) - b.x + radius;
                const float qy = std::abs(p.y - a.y) - b.y + radius;
                return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                       std::min(std::max(qx, qy), 0.0f) - radius;
            }
            case Kind::Capsule: {
                const float bx = b.x - a.x;
                const float by = b.y - a.y;
                const float t = std::clamp(
                    ((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
                return Length(p.x - a.x - bx * t, p.y - a.y - by * t) - radius;
            }
        }
        return 1.0f;
    }

    Bound Bounds() const {
        switch (kind) {
            case Kind::Circle:
                return {a, radius, 1.0f};
            case Kind::Ellipse:
                // The distance above grows by its smaller half size over its larger one.
                return {a, std::max(b.x, b.y), std::min(b.x, b.y) / std::max(b.x, b.y)};
            case Kind::Box:
                return {a, Length(b.x, b.y), 1.0f};
            case Kind::Capsule:
                return {{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f},
                        Length(b.x - a.x, b.y - a.y) * 0.5f + radius,
                        1.0f};
        }
        return {a, 0.0f, 1.0f};
    }
};

Primitive Circle(Point c, float r) { return {Primitive::Kind::Circle, c, {}, r}; }
Primitive Ellipse(Point c, float rx, float ry) {
    return {Primitive::Kind::Ellipse, c, {rx, ry}, 0.0f};
}
Primitive RoundedBox(Point c, float halfWidth, float halfHeight, float radius) {
    return {Primitive::Kind::Box, c, {halfWidth, halfHeight}, radius};
}
Primitive Capsule(Point from, Point to, float r) { return {Primitive::Kind::Capsule, from, to, r}; }

/// One filled shape of the drawing: the union of its parts less an optional hole, in a frame
/// turned by `turn` degrees (clockwise on screen) about `pivot`, with a dark rim `outline` wide.
struct Shape {
    std::vector<Primitive> parts;
    Color fill;
    float outline = 0.0f;
    std::optional<Primitive> hole;
    Point pivot;
    float turn = 0.0f;

    /// `p` in the frame the parts are given in.
    Point Local(Point p) const {
        if (turn == 0.0f) {
            return p;
        }
        const float radians = turn * 0.017453292f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const float dx = p.x - pivot.x;
        const float dy = p.y - pivot.y;
        return Point{pivot.x + c * dx + s * dy, pivot.y - s * dx + c * dy};
    }

    float Distance(Point p) const {
        p = Local(p);
        float d = parts.front().Distance(p);
        for (size_t i = 1; i < parts.size(); ++i) {
            d = std::min(d, parts[i].Distance(p));
        }
        return hole ? std::max(d, -hole->Distance(p)) : d;
    }

    /// Whether a point within `spread` of `p` can be inside the shape or on its rim. A hole only
    /// takes away, so the parts alone decide. `kSlack` stands far above the rounding of the
    /// distances, so a shape left out would have missed every sample anyway.
    bool Reaches(Point p, float spread) const {
        constexpr float kSlack = 1e-3f;
        const Point local = Local(p);
        for (const Primitive& part : parts) {
            const Bound bound = part.Bounds();
            const float reach = bound.radius + (outline + kSlack) / bound.slope + spread;
            if (Length(local.x - bound.centre.x, local.y - bound.centre.y) <= reach) {
                return true;
            }
        }
        return false;
    }
};

Shape Filled(std::vector<Primitive> parts, Color fill, float outline = 0.0f) {
    Shape shape;
    shape.parts = std::move(parts);
    shape.fill = fill;
    shape.outline = outline;
    return shape;
}

Shape Turned(Shape shape, Point pivot, float degrees) {
    shape.pivot = pivot;
    shape.turn = degrees;
    return shape;
}

Shape Without(Shape shape, Primitive hole) {
    shape.hole = hole;
    return shape;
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

    std::vector<Shape> shapes;
    shapes.push_back(Filled({RoundedBox({0.5f, 0.86f}, 0.6f, 0.17f, 0.0f)}, config.scene.ground));
    // The head on its post, its shadowed side, its face and its bar.
    shapes.push_back(Filled({RoundedBox({0.66f, 0.76f}, 0.04f, 0.09f, 0.01f)},
                            config.heads.standColor, outline));
    shapes.push_back(Filled({Circle(headCentre, headRadius)}, skin, outline));
    shapes.push_back(Without(Filled({Circle(headCentre, headRadius)}, shade),
                             Circle({headCentre.x - 0.05f, headCentre.y - 0.05f}, headRadius)));
    shapes.push_back(Filled({Circle({0.60f, 0.43f}, 0.03f), Circle({0.735f, 0.43f}, 0.03f),
                             Ellipse({0.675f, 0.555f}, 0.045f, 0.035f)},
                            ink));
    shapes.push_back(
        Filled({RoundedBox({0.66f, 0.15f}, 0.2f, 0.04f, 0.04f)}, config.heads.hpBarBack));
    shapes.push_back(
        Filled({RoundedBox({0.575f, 0.15f}, 0.105f, 0.022f, 0.022f)}, config.heads.hpBarFill));
    // The hand on its arm from the rotor, with the trail a fast swing leaves.
    shapes.push_back(Filled({Capsule({0.02f, 0.36f}, {0.19f, 0.38f}, 0.022f),
                             Capsule({0.0f, 0.47f}, {0.14f, 0.47f}, 0.022f)},
                            hand.trail));
    shapes.push_back(
        Filled({Capsule({-0.1f, 0.66f}, {0.2f, 0.56f}, 0.04f)}, config.slappers.armColor, outline));
    shapes.push_back(
        Turned(Filled({RoundedBox({handCentre.x - 0.13f, handCentre.y}, 0.045f, 0.09f, 0.02f)},
                      hand.accent, outline),
               handCentre, handTurn));
    std::vector<Primitive> palm{
        RoundedBox(handCentre, 0.1f, 0.1f, 0.06f),
        Capsule({handCentre.x, handCentre.y - 0.08f}, {handCentre.x + 0.07f, handCentre.y - 0.17f},
                0.032f),
    };
    for (const float y : {-0.072f, -0.024f, 0.024f, 0.072f}) {
        palm.push_back(Capsule({handCentre.x + 0.05f, handCentre.y + y},
                               {handCentre.x + 0.19f, handCentre.y + y}, 0.027f));
    }
    shapes.push_back(Turned(Filled(std::move(palm), hand.color, outline), handCentre, handTurn));
    return shapes;
}

}  // namespace

std::vector<uint8_t> GameIcon::Paint(const GameConfig& config, int32_t size) {
    size = std::max(size, 1);
    // A rim of at least a pixel and a half, so the shapes stay apart at the smallest sizes.
    const float outline = std::max(0.018f, 1.5f / static_cast<float>(size));
    const std::vector<Shape> shapes = Drawing(config, outline);
    const Primitive tile = RoundedBox({0.5f, 0.5f}, 0.47f, 0.47f, 0.2f);
    const Color ink = config.slappers.rotorColor;
    constexpr int32_t kGrid = 4;  // samples a side per pixel

    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float step = 1.0f / static_cast<float>(size * kGrid);
    const float pixel = 1.0f / static_cast<float>(size);
    const float halfDiagonal = pixel * 0.7072f;  // every sample of a pixel lies this near its centre
    std::vector<const Shape*> near;
    near.reserve(shapes.size());
    for (int32_t py = 0; py < size; ++py) {
        for (int32_t px = 0; px < size; ++px) {
            const Point centre{(static_cast<float>(px) + 0.5f) * pixel,
                               (static_cast<float>(py) + 0.5f) * pixel};
            near.clear();
            for (const Shape& shape : shapes) {
                if (shape.Reaches(centre, halfDiagonal)) {
                    near.push_back(&shape);
                }
            }
            std::array<float, 4> sum{};  // premultiplied
            for (int32_t sy = 0; sy < kGrid; ++sy) {
                for (int32_t sx = 0; sx < kGrid; ++sx) {
                    const Point p{(static_cast<float>(px * kGrid + sx) + 0.5f) * step,
                                  (static_cast<float>(py * kGrid + sy) + 0.5f) * step};
                    if (tile.Distance(p) > 0.0f) {
                        continue;
                    }
                    Color c = config.scene.sky;
                    for (const Shape* shape : near) {
                        const float d = shape->Distance(p);
                        if (d <= 0.0f) {
                            c = Over(shape->fill, c);
                        } else if (d <= shape->outline) {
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
