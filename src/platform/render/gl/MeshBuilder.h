#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

/// Vertices (position, normal) and triangle indices of a built-in shape.
struct MeshData {
    struct Vertex {
        float position[3];
        float normal[3];
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

MeshData BuildMesh(Mesh mesh);
