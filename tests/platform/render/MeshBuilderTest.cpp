// The built-in shapes tell the renderer which of their triangles lie on flat faces, which it
// lights once a corner instead of once a pixel: that is only the same picture if every corner
// of such a triangle carries the face's own normal.
#include <gtest/gtest.h>

#include "platform/math/MathTypes.h"
#include "platform/render/gl/MeshBuilder.h"

namespace {

Vector3 PositionOf(const MeshData& m, uint32_t index) {
    const MeshData::Vertex& v = m.vertices[index];
    return {v.position[0], v.position[1], v.position[2]};
}

Vector3 NormalOf(const MeshData& m, uint32_t index) {
    const MeshData::Vertex& v = m.vertices[index];
    return {v.normal[0], v.normal[1], v.normal[2]};
}

TEST(MeshBuilder, TrianglesPastTheCurvedOnesCarryTheirFaceNormalAtEveryCorner) {
    for (const Mesh mesh : {Mesh::Box, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Quad}) {
        for (const int32_t level : {0, 1, kMeshDetailLevels - 1}) {
            const MeshData m = BuildMesh(mesh, level);
            SCOPED_TRACE(testing::Message()
                         << "shape " << static_cast<int>(mesh) << " level " << level);
            ASSERT_LE(m.curvedIndices, m.indices.size());
            ASSERT_EQ(m.curvedIndices % 3, 0u);
            for (size_t t = m.curvedIndices; t < m.indices.size(); t += 3) {
                const uint32_t a = m.indices[t];
                const uint32_t b = m.indices[t + 1];
                const uint32_t c = m.indices[t + 2];
                // Exactly the same at the three corners, so that no pixel's light differs.
                EXPECT_EQ(NormalOf(m, a), NormalOf(m, b)) << "triangle " << t / 3;
                EXPECT_EQ(NormalOf(m, a), NormalOf(m, c)) << "triangle " << t / 3;
                // And the face's own: square to it, pointing out (its corners wind
                // counter-clockwise about it).
                const Vector3 face = glm::normalize(glm::cross(
                    PositionOf(m, b) - PositionOf(m, a), PositionOf(m, c) - PositionOf(m, a)));
                EXPECT_NEAR(glm::dot(face, NormalOf(m, a)), 1.0f, 1e-5f) << "triangle " << t / 3;
            }
        }
    }
}

TEST(MeshBuilder, RoundSurfacesAreCurvedAndOnlyTheCylinderHasFlatCapsToo) {
    // A round surface lit once a corner would show its facets.
    struct Case {
        Mesh mesh;
        bool allCurved;
        bool allFlat;
    };
    for (const Case& c : {Case{Mesh::Box, false, true}, Case{Mesh::Quad, false, true},
                          Case{Mesh::Sphere, true, false}, Case{Mesh::Capsule, true, false},
                          Case{Mesh::Cylinder, false, false}}) {
        const MeshData m = BuildMesh(c.mesh, 3);
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.mesh));
        EXPECT_EQ(m.curvedIndices == m.indices.size(), c.allCurved);
        EXPECT_EQ(m.curvedIndices == 0, c.allFlat);
    }
    // The cylinder's side: every ring of slices round the axis, two triangles each.
    const MeshData cylinder = BuildMesh(Mesh::Cylinder, 3);
    EXPECT_EQ(cylinder.curvedIndices, static_cast<size_t>(MeshSlices(3)) * 6);
}

}  // namespace
