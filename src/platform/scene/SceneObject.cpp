/*
 * Keeps each object's cached active flag in step with its own switch and its ancestors', and
 * passes new components on to the scene. A switch or parent change rewrites the flags of the whole
 * subtree first, so RefreshSubtree starts from settled values.
 */
#include "platform/scene/SceneObject.h"

#include "platform/core/Assert.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || dead_) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInScene();
}

void SceneObject::SetActiveInScene(bool parentActive) {
    activeInScene_ = activeSelf_ && parentActive;
    for (Transform* child : transform_->Children()) {
        child->Object().SetActiveInScene(activeInScene_);
    }
}

void SceneObject::RefreshActiveInScene() {
    const Transform* parent = transform_->Parent();
    const bool parentActive = parent == nullptr || parent->Object().ActiveInScene();
    // With the own switch off, a parent's change leaves the result false, so nothing below can
    // change either and the walk is skipped.
    if ((activeSelf_ && parentActive) == activeInScene_) {
        return;
    }
    SetActiveInScene(parentActive);
    scene_->RefreshSubtree(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    WS_ASSERT(!dead_, "AddComponent on a destroyed object; keep a Ref and check it first");
    Component& added = *component;
    added.object_ = this;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(added);
}
