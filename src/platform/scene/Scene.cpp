#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/FaultBarrier.h"
#include "platform/scene/Engine.h"

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() { DestroyAll(); }

Log& Scene::Faults() const { return engine_->GetLog(); }

SceneObject& Scene::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    return *objects_.back();
}

void Scene::Place(SceneObject& object, Transform* parent) {
    if (parent != nullptr) {
        object.transform_->SetParent(parent, false);
    }
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    return CreateObjectWith<Transform>(std::move(name), parent);
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->dead_ && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::KeepAcrossLoads(SceneObject& object) {
    WS_ASSERT(object.GetTransform().Parent() == nullptr,
              "only a root object can be kept across scene loads; detach it first");
    // Unload reads this flag on roots only, so the children of a marked root stay without a flag
    // of their own.
    object.survives_ = true;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle dispatch

void Scene::OnComponentAttached(Component& component) {
    // The slot number lets Kill blank the entry without a search; Compact rewrites it when it
    // closes the gaps.
    component.sceneIndex_ = static_cast<uint32_t>(components_.size());
    components_.push_back(&component);
    if (holds_ > 0) {
        component.held_ = true;
        held_.emplace_back(&component);
        return;
    }
    Refresh(component, true);
    Refresh(component, false);
}

void Scene::ReleaseLifecycle() {
    WS_ASSERT(holds_ > 0, "ReleaseLifecycle without a matching HoldLifecycle");
    if (holds_ <= 0 || --holds_ > 0) {
        return;
    }
    // Taken out of the member first, so a hook that attaches components under a new hold fills a
    // fresh list and not the one being walked.
    std::vector<Ref<Component>> released = std::move(held_);
    held_.clear();
    // All flags are cleared before the first hook runs, because Refresh passes by a held component
    // and one component's hook may refresh another of the batch.
    for (const Ref<Component>& ref : released) {
        if (Component* c = ref.Get()) {
            c->held_ = false;
        }
    }
    for (const Ref<Component>& ref : released) {
        if (Component* c = ref.Get()) {
            Refresh(*c, true);
        }
    }
    for (const Ref<Component>& ref : released) {
        if (Component* c = ref.Get()) {
            Refresh(*c, false);
        }
    }
}

void Scene::Refresh(Component& c, bool createOnly) {
    if (c.dead_ || c.held_) {
        return;
    }
    const bool objectActive = c.object_->ActiveInScene() && !c.object_->dead_;
    if (objectActive && !c.created_) {
        // Set before the hook, so a Refresh that OnCreate itself sets off cannot create the
        // component twice; it stays set if the hook throws.
        c.created_ = true;
        FaultBarrier::Run(Faults(), "OnCreate", &c, [&c] { c.OnCreate(); });
    }
    if (createOnly || c.dead_) {
        return;
    }
    const bool shouldBeActive = c.created_ && c.enabled_ && c.object_->ActiveInScene();
    if (shouldBeActive && !c.active_) {
        c.active_ = true;
        Enlist(c);
        c.AttachToEngine();
        FaultBarrier::Run(Faults(), "OnActivate", &c, [&c] { c.OnActivate(); });
    } else if (!shouldBeActive && c.active_) {
        Deactivate(c);
    }
    // Only an inactive object costs its components their routines here; one that is merely
    // disabled on an active object does not have them stopped.
    if (!c.object_->ActiveInScene()) {
        engine_->Routines().StopAllOf(&c);
        c.EndEngineWork();
    }
}

// A component enters the frame list only once its first frame is done. The flags keep it from
// being listed twice when it is switched off and on again before its entry has been taken out.
void Scene::Enlist(Component& c) {
    if (!c.firstFrameDone_) {
        if (!c.queuedFirstFrame_) {
            c.queuedFirstFrame_ = true;
            firstFrameQueue_.push_back(&c);
        }
    } else if (c.wantsFrames_ && !c.inFrameList_) {
        c.inFrameList_ = true;
        frameList_.push_back(&c);
    }
}

void Scene::Deactivate(Component& c) {
    if (c.active_) {
        c.active_ = false;
        FaultBarrier::Run(Faults(), "OnDeactivate", &c, [&c] { c.OnDeactivate(); });
        c.DetachFromEngine();
    }
}

void Scene::RefreshSubtree(SceneObject& object) {
    std::vector<Component*> affected;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) {
            affected.push_back(c.get());
        }
        const auto& children = o->GetTransform().Children();
        // Pushed in reverse because the stack hands back the last one first: children A and B go
        // on as B, A, so A and its whole subtree come before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->Object());
        }
    }
    // Components are destroyed only at the end of the frame, so these pointers stay valid.
    for (Component* c : affected) {
        Refresh(*c, true);
    }
    for (Component* c : affected) {
        Refresh(*c, false);
    }
}

void Scene::RunFirstFrames() {
    // Components queued while this runs wait for the next frame.
    const size_t n = firstFrameQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = firstFrameQueue_[i];
        // Cleared even when the component is then skipped: one that is inactive now leaves the
        // queue with its first frame still owed, and its next activation queues it again.
        c->queuedFirstFrame_ = false;
        if (c->active_ && !c->firstFrameDone_ && !c->dead_) {
            c->firstFrameDone_ = true;
            FaultBarrier::Run(Faults(), "OnFirstFrame", c, [c] { c->OnFirstFrame(); });
            if (c->active_ && !c->dead_) {
                Enlist(*c);
            }
        }
    }
    firstFrameQueue_.erase(firstFrameQueue_.begin(),
                           firstFrameQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

// Components enlisted during the walk wait for the next one. Leavers are blanked in place and
// erased after the loop to keep the indexes steady: if A's OnFrame deactivates B in the list A, B,
// C, B gets no call and C still gets its own.
void Scene::RunFrames(float deltaTime) {
    const size_t n = frameList_.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        if (c->active_ && !c->dead_ && c->wantsFrames_) {
            FaultBarrier::Run(Faults(), "OnFrame", c, [c, deltaTime] { c->OnFrame(deltaTime); });
        }
        if (!c->active_ || c->dead_ || !c->wantsFrames_) {
            // Leaves the walk; activation enlists it again.
            c->inFrameList_ = false;
            frameList_[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) {
        std::erase(frameList_, nullptr);
    }
}

void Scene::RunPause(bool paused) {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->active_ && !c->dead_) {
            FaultBarrier::Run(Faults(), "OnPause", c, [c, paused] { c->OnPause(paused); });
        }
    }
}

void Scene::RunQuit() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->active_ && !c->dead_) {
            FaultBarrier::Run(Faults(), "OnQuit", c, [c] { c->OnQuit(); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (object.dead_) {
        return;
    }
    if (delaySeconds > 0.0f) {
        // The object is not doomed yet: at time 10 with a delay of 2.5 it is due at 12.5, and the
        // Ref reads empty if it is destroyed sooner.
        delayed_.push_back({Ref<SceneObject>(object), engine_->Clock().time + delaySeconds});
        return;
    }
    if (!object.doomed_) {
        object.doomed_ = true;
        pendingObjects_.emplace_back(&object);
    }
}

void Scene::Destroy(Component& component) {
    if (component.dead_ || component.doomed_) {
        return;
    }
    component.doomed_ = true;
    pendingComponents_.emplace_back(&component);
}

void Scene::RunDestruction(double now) {
    if (!delayed_.empty()) {
        // Collect first: Destroy() below may not append to the list being walked.
        for (auto& entry : delayed_) {
            if (SceneObject* o = entry.object.Get(); o != nullptr && entry.due <= now) {
                Destroy(*o);
                entry.object.Reset();
            }
        }
        std::erase_if(delayed_, [](const DelayedDestruction& d) { return !d.object; });
    }
    DestroyPending();
}

void Scene::DestroyPending() {
    // OnDestroy may doom more objects; they go in the same pass.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The pending lists and the batch trade storage kept across frames: a frame that ends
        // a few dozen tweens would otherwise grow a new list, doubling by doubling, every frame.
        // A nested pass (an unload from an OnDestroy) finds no spare and makes its own.
        std::vector<Ref<SceneObject>> objects;
        objects.swap(spareObjects_);
        objects.swap(pendingObjects_);
        // Everything doomed together stops listening before any of it is destroyed: a
        // component's OnDestroy may raise an event (a payout landing as its scene is left),
        // and no subscriber whose references are already gone may hear it.
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* o = ref.Get(); o != nullptr && !o->dead_) {
                DeactivateSubtree(*o);
            }
        }
        // A child doomed together with its parent may be gone by its turn, as Kill ends the
        // lifetimes of the whole subtree; its Ref then reads empty.
        for (const Ref<SceneObject>& ref : objects) {
            if (SceneObject* o = ref.Get(); o != nullptr && !o->dead_) {
                Kill(*o);
            }
        }
        // Taken after the objects are killed, so components doomed by their OnDestroy hooks are
        // included, while objects doomed there wait for the next turn of the loop.
        std::vector<Ref<Component>> components;
        components.swap(spareComponents_);
        components.swap(pendingComponents_);
        for (const Ref<Component>& ref : components) {
            if (Component* c = ref.Get(); c != nullptr && !c->dead_) {
                Kill(*c);
            }
        }
        objects.clear();
        components.clear();
        if (spareObjects_.capacity() < objects.capacity()) {
            spareObjects_.swap(objects);
        }
        if (spareComponents_.capacity() < components.capacity()) {
            spareComponents_.swap(components);
        }
    }
    Compact();
}

void Scene::DeactivateSubtree(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) {
            if (!c->dead_) {
                Deactivate(*c);
            }
        }
        for (Transform* child : o->GetTransform().Children()) {
            stack.push_back(&child->Object());
        }
    }
}

// Stops the component's routines, engine work and delayed calls, then marks it dead before
// OnDestroy, so a Refresh from that hook cannot revive it. The lifetime ends after the hook, so a
// Ref to the component still works there. A component that never got OnCreate gets no OnDestroy
// either.
void Scene::Kill(Component& c) {
    Deactivate(c);
    engine_->Routines().StopAllOf(&c);
    c.EndEngineWork();
    engine_->Calls().CancelAll(&c);
    c.dead_ = true;
    // Forgotten at once where that is cheap; the lists that need a search wait for Compact.
    components_[c.sceneIndex_] = nullptr;
    ++deadComponents_;
    if (c.inFrameList_ || c.queuedFirstFrame_) {
        listsHoldDead_ = true;
    }
    if (!c.object_->dead_) {
        strippedObjects_.push_back(c.object_);
    }
    if (c.created_) {
        FaultBarrier::Run(Faults(), "OnDestroy", &c, [&c] { c.OnDestroy(); });
    }
    c.EndLifetime();
    needsCompaction_ = true;
}

void Scene::Kill(SceneObject& root) {
    std::vector<SceneObject*> subtree{&root};
    // The list grows while it is walked, hence the index. A root with children A and B, where A
    // has a child C, gives root, A, B, C.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->GetTransform().Children()) {
            subtree.push_back(&child->Object());
        }
    }
    // The whole subtree is marked before the first OnDestroy, so Find no longer returns any of it
    // and killing its components does not list their objects as stripped.
    for (SceneObject* o : subtree) {
        o->dead_ = true;
    }
    objectsDied_ = true;
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (!c->dead_) {
                Kill(*c);
            }
        }
    }
    for (SceneObject* o : subtree) {
        o->EndLifetime();
    }
    // The root's link is the only one that leads out of the subtree, so it alone is cut; otherwise
    // the parent would keep a pointer to a freed transform.
    if (root.GetTransform().Parent() != nullptr) {
        auto& siblings = root.GetTransform().Parent()->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root.GetTransform()));
        root.GetTransform().parent_ = nullptr;
    }
    needsCompaction_ = true;
}

void Scene::Compact() {
    if (!needsCompaction_) {
        return;
    }
    needsCompaction_ = false;
    // Only what holds the dead is searched: a frame that ends a few tweens among thousands of
    // components stays cheap.
    auto isDead = [](const Component* c) { return c->dead_; };
    if (listsHoldDead_) {
        listsHoldDead_ = false;
        std::erase_if(firstFrameQueue_, isDead);
        std::erase_if(frameList_, isDead);
    }
    // Has to come before the dead objects are freed, since one that lost a component and then died
    // in the same pass is still listed here.
    for (SceneObject* object : strippedObjects_) {
        std::erase_if(object->components_, [](const auto& c) { return c->dead_; });
    }
    strippedObjects_.clear();
    if (objectsDied_) {
        objectsDied_ = false;
        std::erase_if(objects_, [](const auto& o) { return o->dead_; });
    }
    // The attach-order list closes its gaps once they are a quarter of it.
    if (deadComponents_ * 4 > components_.size()) {
        deadComponents_ = 0;
        size_t kept = 0;
        for (Component* c : components_) {
            if (c != nullptr) {
                c->sceneIndex_ = static_cast<uint32_t>(kept);
                components_[kept++] = c;
            }
        }
        components_.resize(kept);
    }
}

void Scene::Unload(std::string newName) {
    for (const auto& object : objects_) {
        if (!object->dead_ && !object->survives_ && object->GetTransform().Parent() == nullptr) {
            Destroy(*object);
        }
    }
    DestroyPending();
    // Renamed last, so the OnDestroy hooks of the outgoing scene still read its old name.
    name_ = std::move(newName);
}

void Scene::DestroyAll() {
    for (const auto& object : objects_) {
        if (!object->dead_ && object->GetTransform().Parent() == nullptr) {
            Destroy(*object);
        }
    }
    delayed_.clear();
    DestroyPending();
}

void Destroy(SceneObject& object, float delaySeconds) {
    object.GetScene().Destroy(object, delaySeconds);
}

void Destroy(Component& component) { component.GetScene().Destroy(component); }
