#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneMemory.h"
#include "platform/scene/Transform.h"

class Component;
class Scene;

/// A node of the scene: a name, a tag, an own active switch, a transform and components.
/// Objects are created and destroyed only through their Scene.
class SceneObject : public Lifetime {
  public:
    /// Made in SceneMemory: the frame reads these in no foreseeable order.
    static void* operator new(std::size_t bytes) { return SceneMemory::Allocate(bytes); }
    static void operator delete(void* at, std::size_t bytes) noexcept {
        SceneMemory::Release(at, bytes);
    }
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// The object's own switch.
    bool ActiveSelf() const { return activeSelf_; }
    /// Own switch and every parent's.
    bool ActiveInScene() const { return activeInScene_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    Scene& GetScene() const { return *scene_; }
    /// Destruction has been asked for; it happens at the end of the frame.
    bool IsDoomed() const { return doomed_; }
    bool SurvivesSceneLoad() const { return survives_; }

    /// Adds a component; its lifecycle starts at once when this object is active in the scene.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* c = dynamic_cast<T*>(component.get())) {
                found.push_back(c);
            }
        }
        return found;
    }
    /// This object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInScene_) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : transform_->Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_.get(); t != nullptr; t = t->Parent()) {
            if (T* found = t->Object().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;

    SceneObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes the cached active-in-scene flags after a switch or a parent changed, and
    /// dispatches the lifecycle calls that follow.
    void RefreshActiveInScene();
    void SetActiveInScene(bool parentActive);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInScene_) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* c = dynamic_cast<T*>(component.get())) {
                found.push_back(c);
            }
        }
        for (const Transform* child : transform_->Children()) {
            child->Object().CollectInChildren(found, includeInactive);
        }
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInScene_ = true;
    bool doomed_ = false;
    bool dead_ = false;
    bool survives_ = false;
};
