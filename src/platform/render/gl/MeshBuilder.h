#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

/// Vertices (position, normal) and triangle indices of a built-in shape. Every closed shape's
/// triangles run counter-clockwise about their outward normal, in the world's own axes (x right,
/// y up, z forward): on the screen of a camera that looks along +z they appear clockwise from
/// outside, which is how the renderer tells the side facing it.
struct MeshData {
    struct Vertex {
        float position[3];
        float normal[3];
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    /// The leading indices whose triangles are curved (their corners' normals differ). Past
    /// them every triangle lies on a flat face whose corners all carry the face's normal, so its
    /// lighting is the same at every pixel and may be worked once a corner.
    size_t curvedIndices = 0;
};

/// The round shapes (sphere, cylinder, capsule) come in every number of slices round their
/// axis from the fewest to the most, one detail level each (level 0 the fewest), so that each
/// draw can take no more triangles than its size on screen needs. Their stacks from pole to
/// pole are spaced no wider than the slices; the box and the quad have one form.
inline constexpr int32_t kMeshFewestSlices = 8;
inline constexpr int32_t kMeshMostSlices = 32;
inline constexpr int32_t kMeshDetailLevels = kMeshMostSlices - kMeshFewestSlices + 1;

/// The number of slices round the axis at detail level `level`.
int32_t MeshSlices(int32_t level);

/// The shape at detail level `level`.
MeshData BuildMesh(Mesh mesh, int32_t level = kMeshDetailLevels - 1);

/// Whether the shape has forms of several details.
bool MeshHasDetailLevels(Mesh mesh);

/// The coarsest detail level whose outline stays within half a pixel of the true round outline
/// for a shape of `radiusPx` pixels on screen: a polygon of n sides misses its circle by at
/// most r (1 - cos(pi / n)).
int32_t MeshDetailFor(float radiusPx);
