#pragma once

#include <functional>
#include <string>

#include "platform/math/MathTypes.h"

class Scene;
class SceneObject;
class Transform;

/// A recipe that builds one object tree: the stand-in for an authored object stored with the
/// scene and cloned on demand. Building runs with lifecycle dispatch held back, so when the
/// creation steps run, every component of the tree already exists and holds its values.
class Template {
  public:
    /// Builds the tree in `scene` under `parent` and returns its root.
    using Recipe = std::function<SceneObject&(Scene& scene, Transform* parent)>;

    Template() = default;
    Template(std::string name, Recipe recipe)
        : name_(std::move(name)), recipe_(std::move(recipe)) {}

    bool Empty() const { return !recipe_; }
    const std::string& Name() const { return name_; }

    /// A new tree under `parent`, keeping the pose the recipe gave it; nullptr when empty.
    SceneObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;
    /// A new tree placed at a world position and rotation.
    SceneObject* Instantiate(Scene& scene, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr) const;

    /// The root's component of type T in a new tree (nullptr when empty or absent).
    template <class T>
    T* InstantiateAs(Scene& scene, Transform* parent = nullptr) const;
    template <class T>
    T* InstantiateAs(Scene& scene, Vector3 position, Quaternion rotation,
                     Transform* parent = nullptr) const;

  private:
    SceneObject* Build(Scene& scene, Transform* parent, const Vector3* position,
                       const Quaternion* rotation) const;

    std::string name_;
    Recipe recipe_;
};

#include "platform/scene/SceneObject.h"

template <class T>
T* Template::InstantiateAs(Scene& scene, Transform* parent) const {
    SceneObject* root = Instantiate(scene, parent);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

template <class T>
T* Template::InstantiateAs(Scene& scene, Vector3 position, Quaternion rotation,
                           Transform* parent) const {
    SceneObject* root = Instantiate(scene, position, rotation, parent);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}
