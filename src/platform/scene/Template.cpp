/*
 * Runs the recipe and poses the resulting root inside one HoldLifecycle and ReleaseLifecycle pair.
 */
#include "platform/scene/Template.h"

#include "platform/scene/Scene.h"

SceneObject* Template::Build(Scene& scene, Transform* parent, const Vector3* position,
                             const Quaternion* rotation) const {
    if (!recipe_) {
        return nullptr;
    }
    scene.HoldLifecycle();
    SceneObject& root = recipe_(scene, parent);
    // Applied after the recipe, so a given world pose replaces the recipe's own, while a null
    // pointer keeps it; done before the release, so creation steps already see the final place.
    if (position != nullptr) {
        root.GetTransform().SetPosition(*position);
    }
    if (rotation != nullptr) {
        root.GetTransform().SetRotation(*rotation);
    }
    scene.ReleaseLifecycle();
    return &root;
}

SceneObject* Template::Instantiate(Scene& scene, Transform* parent) const {
    return Build(scene, parent, nullptr, nullptr);
}

SceneObject* Template::Instantiate(Scene& scene, Vector3 position, Quaternion rotation,
                                   Transform* parent) const {
    return Build(scene, parent, &position, &rotation);
}
