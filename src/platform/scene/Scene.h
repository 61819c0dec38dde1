#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class Engine;
class Log;

/// The loaded scene: owns every scene object, dispatches the component lifecycle and carries
/// out deferred destruction. One per engine; a scene load replaces its objects, not the Scene.
class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *engine_; }
    /// Name of the scene last loaded ("" before the first load).
    const std::string& Name() const { return name_; }

    /// A new active object under `parent` (nullptr: a root object), at the parent's origin.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// The same with a transform of type TTransform (a RectTransform for UI objects).
    template <class TTransform>
    SceneObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
        SceneObject& object = NewObject(std::move(name));
        object.transform_ = std::make_unique<TTransform>(object);
        Place(object, parent);
        return object;
    }

    /// Destroys the object and its children at the end of this frame, or after `delaySeconds`.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    /// Destroys one component at the end of this frame.
    void Destroy(Component& component);

    /// Marks a root object (and so its children) to be kept when another scene is loaded.
    void KeepAcrossLoads(SceneObject& object);

    /// First enabled component of type T on an object active in the scene, in creation order.
    template <class T>
    T* FindComponentOfType() const {
        for (const auto& object : objects_) {
            if (!object->ActiveInScene() || object->dead_) {
                continue;
            }
            for (const auto& component : object->Components()) {
                auto* found = dynamic_cast<T*>(component.get());
                if (found != nullptr && found->Enabled() && !found->dead_) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponentsOfType() const {
        std::vector<T*> all;
        for (const auto& object : objects_) {
            if (!object->ActiveInScene() || object->dead_) {
                continue;
            }
            for (const auto& component : object->Components()) {
                auto* found = dynamic_cast<T*>(component.get());
                if (found != nullptr && found->Enabled() && !found->dead_) {
                    all.push_back(found);
                }
            }
        }
        return all;
    }
    /// First live object with this name, active or not.
    SceneObject* Find(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    /// While held, new components get no lifecycle calls; releasing the last hold runs the
    /// creation steps of all of them, then their activation. Templates and
    /// authored scenes build under a hold.
    void HoldLifecycle() { ++holds_; }
    void ReleaseLifecycle();

  private:
    friend class SceneObject;
    friend class Component;
    friend class Engine;
    friend class Template;

    // Frame phases, called by the engine in its frame order.
    void RunFirstFrames();
    void RunFrames(float deltaTime);
    void RunPause(bool paused);
    void RunQuit();
    /// Delayed destructions that are due, then all pending ones.
    void RunDestruction(double now);
    /// Destroys everything not kept across loads, at once, and names the new scene.
    void Unload(std::string newName);
    /// Destroys every object, kept ones included (engine shutdown).
    void DestroyAll();

    /// Where the faults of the hooks it calls are reported.
    Log& Faults() const;
    SceneObject& NewObject(std::string name);
    void Place(SceneObject& object, Transform* parent);
    void OnComponentAttached(Component& component);
    /// Brings the components of `object` and its subtree in line with their active state:
    /// creation steps for all first, then activation or deactivation.
    void RefreshSubtree(SceneObject& object);
    void Refresh(Component& component, bool createOnly);
    void Deactivate(Component& component);
    void Enlist(Component& component);
    void DestroyPending();
    void DeactivateSubtree(SceneObject& root);
    void Kill(SceneObject& object);
    void Kill(Component& component);
    void Compact();

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    /// Every attached component, in attach order; a destroyed one leaves a null until Compact
    /// closes the gaps.
    std::vector<Component*> components_;
    size_t deadComponents_ = 0;  ///< nulls in components_
    /// Objects that lost components while they live: their lists are compacted.
    std::vector<SceneObject*> strippedObjects_;
    bool objectsDied_ = false;
    bool listsHoldDead_ = false;  ///< a dead component may be in the first-frame or frame list
    // The frame walks visit only who needs them: components activated but not yet through their
    // first frame, and components that take every-frame calls.
    std::vector<Component*> firstFrameQueue_;
    std::vector<Component*> frameList_;
    std::vector<Ref<Component>> held_;
    std::vector<Ref<SceneObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    /// Empty storage the pending lists take over when a destruction pass takes their batch.
    std::vector<Ref<SceneObject>> spareObjects_;
    std::vector<Ref<Component>> spareComponents_;
    struct DelayedDestruction {
        Ref<SceneObject> object;
        double due;
    };
    std::vector<DelayedDestruction> delayed_;
    int holds_ = 0;
    bool needsCompaction_ = false;
};

/// Destroys `object` at the end of the frame, or `delaySeconds` later.
void Destroy(SceneObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component);
