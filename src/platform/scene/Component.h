#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineOwner.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneMemory.h"

class Collider;
class Engine;
class Scene;
class SceneObject;
class Transform;

/// A behaviour attached to a scene object. The scene calls the lifecycle hooks below in this
/// order of a component's life: OnCreate once (when its object is first active in the scene),
/// OnActivate / OnDeactivate each time it becomes or stops being active-and-enabled,
/// OnFirstFrame once before its first OnFrame, OnFrame every frame, the trigger and contact
/// hooks after each physics step, OnPause / OnQuit on the application's notifications, and
/// OnDestroy last (after a final OnDeactivate).
class Component : public Lifetime, public RoutineOwner {
  public:
    /// Made in SceneMemory: the frame reads these in no foreseeable order.
    static void* operator new(std::size_t bytes) { return SceneMemory::Allocate(bytes); }
    static void operator delete(void* at, std::size_t bytes) noexcept {
        SceneMemory::Release(at, bytes);
    }
    Component() = default;
    ~Component() override;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;
    /// The scaled duration of the current frame, in seconds.
    float DeltaTime() const;
    /// Its type and its object's name, as fault reports give them: "Spinner on 'Rotor'".
    std::string FaultName() const final;

    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// True between OnActivate and OnDeactivate.
    bool IsActiveAndEnabled() const { return active_; }

    /// Starts a routine owned by this component; its first step runs before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Runs `call` after `seconds` of scaled time, unless this component is destroyed first.
    void InvokeAfter(std::string name, float seconds, std::function<void()> call);
    /// Runs the named method of this component after `seconds`.
    template <class C>
    void InvokeAfter(std::string name, float seconds, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        InvokeAfter(std::move(name), seconds, [self, method] { (self->*method)(); });
    }
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

  protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFirstFrame() {}
    /// Every frame. Components that do not override it are dropped from the frame walk after
    /// the first call, so an override must not call this base version.
    virtual void OnFrame(float /*deltaTime*/) { wantsFrames_ = false; }
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

  private:
    /// An engine component's own registration (physics, drawing, UI), run by the scene right
    /// before OnActivate and right after OnDeactivate. Not a hook of game code: engine
    /// components override it `final`, so a subclass that overrides OnActivate without
    /// calling up cannot leave, say, its collider out of the world.
    virtual void AttachToEngine() {}
    virtual void DetachFromEngine() {}
    /// Run right after the scene has ended this component's routines (its object left the
    /// active scene, or it dies): engine work stepped outside routines (tween playback) ends
    /// here as well.
    virtual void EndEngineWork() {}

    friend class Scene;
    friend class SceneObject;
    friend class ContactDispatch;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool held_ = false;     ///< built inside a template instantiation whose dispatch is held back
    bool created_ = false;  ///< OnCreate has run
    bool active_ = false;   ///< between OnActivate and OnDeactivate
    bool firstFrameDone_ = false;
    bool doomed_ = false;            ///< destruction requested; happens at the end of the frame
    bool dead_ = false;              ///< OnDestroy has run
    bool wantsFrames_ = true;        ///< overrides OnFrame (found out at the first call)
    bool queuedFirstFrame_ = false;  ///< waiting in the scene's first-frame queue
    bool inFrameList_ = false;       ///< in the scene's every-frame list
    uint32_t sceneIndex_ = 0;        ///< where it is in the scene's attach-order list
};

#include "platform/scene/SceneObject.h"

inline Transform& Component::GetTransform() const { return object_->GetTransform(); }

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
