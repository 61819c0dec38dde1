#include "platform/render/gl/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathTypes.h"

namespace {

constexpr float kPi = 3.14159265f;
/// How far the outline of a round shape may stray from the true one, in pixels.
constexpr float kOutlineTolerancePx = 0.5f;

void Add(MeshData& m, Vector3 p, Vector3 n) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
}

void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData Box() {
    MeshData m;
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vector3& n : normals) {
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 v = glm::cross(n, u);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (const auto& [su, sv] :
             {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            Add(m, 0.5f * (n + u * su + v * sv), n);
        }
        Quad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

/// A surface of revolution about y: `profile(t)` gives (radius, height) and the normal's
/// (outward, up) parts for t from 0 (bottom) to 1 (top).
template <class Profile>
MeshData Revolve(int slices, int stacks, Profile profile) {
    MeshData m;
    for (int i = 0; i <= stacks; ++i) {
        const auto [radius, height, nOut, nUp] =
            profile(static_cast<float>(i) / static_cast<float>(stacks));
        for (int j = 0; j <= slices; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
            const float c = std::cos(a);
            const float s = std::sin(a);
            Add(m, {radius * c, height, radius * s},
                glm::normalize(Vector3{nOut * c, nUp, nOut * s}));
        }
    }
    const int row = slices + 1;
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const auto a = static_cast<uint32_t>(i * row + j);
            // Up the side, then round: counter-clockwise seen from outside.
            Quad(m, a, a + row, a + 1 + row, a + 1);
        }
    }
    m.curvedIndices = m.indices.size();
    return m;
}

struct Ring {
    float radius, height, nOut, nUp;
};

MeshData Sphere(int slices) {
    // As many stacks over half a turn as slices over a whole one (rounded up), so that the
    // outline from pole to pole is as true as the one round the axis.
    return Revolve(slices, (slices + 1) / 2, [](float t) {
        const float phi = kPi * (t - 0.5f);
        return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    });
}

MeshData Capsule(int slices) {
    // Half a sphere, the straight part, the other half: the middle rows repeat the equator.
    // Each half takes a quarter as many stacks as there are slices (rounded up), spaced no
    // wider than the slices; an even count puts a row on the equator.
    const int half = (slices + 3) / 4;
    const int stacks = 2 * half;
    return Revolve(slices, stacks + 1, [stacks, half](float t) {
        float k = t * static_cast<float>(stacks + 1);
        const bool top = std::round(k) > static_cast<float>(half);
        const float offset = top ? 0.5f : -0.5f;
        if (top) {
            k -= 1.0f;
        }
        const float phi = kPi * (k / static_cast<float>(stacks) - 0.5f);
        return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi) + offset, std::cos(phi),
                    std::sin(phi)};
    });
}

MeshData Cylinder(int slices) {
    MeshData m = Revolve(slices, 1, [](float t) {
        return Ring{0.5f, 2.0f * t - 1.0f, 1.0f, 0.0f};
    });
    for (const float y : {-1.0f, 1.0f}) {
        const auto centre = static_cast<uint32_t>(m.vertices.size());
        Add(m, {0.0f, y, 0.0f}, {0.0f, y, 0.0f});
        for (int j = 0; j <= slices; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
            Add(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, {0.0f, y, 0.0f});
        }
        for (int j = 0; j < slices; ++j) {
            const auto rim = centre + 1 + static_cast<uint32_t>(j);
            // The angle runs clockwise seen from above: the top cap takes its rim backwards.
            if (y > 0.0f) {
                m.indices.insert(m.indices.end(), {centre, rim + 1, rim});
            } else {
                m.indices.insert(m.indices.end(), {centre, rim, rim + 1});
            }
        }
    }
    return m;
}

MeshData QuadMesh() {
    MeshData m;
    const Vector3 n{0.0f, 0.0f, -1.0f};  // facing whoever looks along its forward axis
    Add(m, {-0.5f, -0.5f, 0.0f}, n);
    Add(m, {0.5f, -0.5f, 0.0f}, n);
    Add(m, {0.5f, 0.5f, 0.0f}, n);
    Add(m, {-0.5f, 0.5f, 0.0f}, n);
    Quad(m, 0, 3, 2, 1);  // about its normal, like the closed shapes (it is drawn from both sides)
    return m;
}

}  // namespace

int32_t MeshSlices(int32_t level) {
    return kMeshFewestSlices + std::clamp(level, 0, kMeshDetailLevels - 1);
}

MeshData BuildMesh(Mesh mesh, int32_t level) {
    const int slices = MeshSlices(level);
    switch (mesh) {
        case Mesh::Box:
            return Box();
        case Mesh::Sphere:
            return Sphere(slices);
        case Mesh::Cylinder:
            return Cylinder(slices);
        case Mesh::Capsule:
            return Capsule(slices);
        case Mesh::Quad:
            return QuadMesh();
    }
    return Box();
}

bool MeshHasDetailLevels(Mesh mesh) {
    return mesh == Mesh::Sphere || mesh == Mesh::Cylinder || mesh == Mesh::Capsule;
}

int32_t MeshDetailFor(float radiusPx) {
    const auto within = [radiusPx](int32_t slices) {
        return radiusPx * (1.0f - std::cos(kPi / static_cast<float>(slices))) <=
               kOutlineTolerancePx;
    };
    if (within(kMeshFewestSlices)) {
        return 0;
    }
    if (!within(kMeshMostSlices)) {
        return kMeshDetailLevels - 1;
    }
    // The fewest sides n with r (1 - cos(pi / n)) <= tolerance, worked out, then settled by the
    // test itself against rounding either way.
    auto slices =
        static_cast<int32_t>(std::ceil(kPi / std::acos(1.0f - kOutlineTolerancePx / radiusPx)));
    slices = std::clamp(slices, kMeshFewestSlices + 1, kMeshMostSlices);
    while (slices < kMeshMostSlices && !within(slices)) {
        ++slices;
    }
    while (slices > kMeshFewestSlices + 1 && within(slices - 1)) {
        --slices;
    }
    return slices - kMeshFewestSlices;
}
