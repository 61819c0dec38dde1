/*
 * Creates a named object under the given parent, gives it its local pose and a MeshRenderer, and
 * returns it so the caller can add more.
 */
#include "content/MeshPiece.h"

#include "platform/scene/Scene.h"

SceneObject& MeshPiece(Scene& scene, const char* name, Transform* parent, Mesh mesh, Color color,
                       Vector3 position, Vector3 scale, Vector3 angles) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(angles);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(mesh, color);
    return object;
}
