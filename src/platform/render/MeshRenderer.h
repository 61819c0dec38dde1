#pragma once

#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"

/// The built-in shapes around the object's origin: box and sphere 1 across; cylinder and
/// capsule 1 across and 2 tall along y; the quad 1 x 1 in the object's x-y plane, seen along
/// its forward axis.
enum class Mesh : int32_t { Box = 0, Sphere, Cylinder, Capsule, Quad };

/// Draws one built-in shape with the object's transform, in a colour whose alpha below 1 makes
/// it see-through. Unlit shapes show their colour flat (bars, markers).
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(Mesh mesh, Color color = {}) : mesh_(mesh), color_(color) {}

    Mesh GetMesh() const { return mesh_; }
    void SetMesh(Mesh mesh) { mesh_ = mesh; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool Lit() const { return lit_; }
    void SetLit(bool lit) { lit_ = lit; }

  protected:
    void AttachToEngine() final;
    void DetachFromEngine() final;

  private:
    Mesh mesh_ = Mesh::Box;
    Color color_{};
    bool lit_ = true;
};
