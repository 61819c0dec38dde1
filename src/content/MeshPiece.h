#pragma once

#include "platform/math/MathTypes.h"
#include "platform/render/MeshRenderer.h"

class Scene;
class SceneObject;
class Transform;

/// A drawn part of an authored object: a child of `parent` (a root object when nullptr) with a
/// lit mesh of `color`, placed by local position, scale and Euler angles in degrees.
SceneObject& MeshPiece(Scene& scene, const char* name, Transform* parent, Mesh mesh, Color color,
                       Vector3 position, Vector3 scale, Vector3 angles = Vector3{0.0f});
