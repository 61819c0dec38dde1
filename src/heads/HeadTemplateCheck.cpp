/*
 * Walks a built head tree and reports the first thing that would keep the head, its bar or its hit
 * response from working. Check builds a trial copy under an inactive holder, passes its root to
 * FindFault and then fills in the template's name; Require turns the result into an exception.
 * FindFault finds the Head first, because the bar and handler checks both read it, and it stops at
 * the first fault, so a template with several faults reveals them one at a time.
 */
#include "heads/HeadTemplateCheck.h"

#include "heads/HPBar.h"
#include "heads/Head.h"
#include "heads/HeadCollisionHandler.h"
#include "heads/HeadColorPicker.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace {

// Leaves templateName empty, because the tree checks don't know which template they are looking
// at; Check fills it in.
std::optional<TemplateFault> Fault(std::string component, std::string field, std::string problem) {
    return TemplateFault{"", std::move(component), std::move(field), std::move(problem)};
}

// Looks at this object alone, not its children. One collider with the wanted trigger flag is
// enough, whatever the others are.
bool HasCollider(const SceneObject& object, bool trigger) {
    for (const Collider* collider : object.GetComponents<Collider>()) {
        if (collider->IsTrigger() == trigger) {
            return true;
        }
    }
    return false;
}

/// A trigger collider tagged "HeadTrigger" anywhere in the tree.
bool HasHeadTrigger(const SceneObject& object) {
    // Tag and trigger must sit on the same object: a tagged parent whose child carries the trigger
    // does not count.
    if (object.CompareTag("HeadTrigger") && HasCollider(object, true)) {
        return true;
    }
    for (const Transform* child : object.GetTransform().Children()) {
        if (HasHeadTrigger(child->Object())) {
            return true;
        }
    }
    return false;
}

std::optional<TemplateFault> CheckBar(const Head& head) {
    const HPBar* bar = head.hpBar.Get();
    if (bar == nullptr) {
        return Fault("Head", "hpBar", "is not set");
    }
    if (!bar->fill) {
        return Fault("HPBar", "fill", "is not set");
    }
    // Asks for the bar's own flag. In Check the whole tree hangs under an inactive holder, so the
    // state inherited from parents would say nothing about how the bar was authored.
    if (bar->Object().ActiveSelf()) {
        return Fault("HPBar", "object",
                     "must be authored inactive (it shows after the appear spin)");
    }
    return std::nullopt;
}

std::optional<TemplateFault> CheckHandler(const SceneObject& root, const Head& head) {
    const auto* handler = root.GetComponentInChildren<HeadCollisionHandler>(true);
    if (handler == nullptr) {
        return Fault("HeadCollisionHandler", "(component)", "is missing from the tree");
    }
    if (!handler->head) {
        return Fault("HeadCollisionHandler", "head", "is not set");
    }
    // A reference to a head in some other tree is set and passes the test above, so identity with
    // this root's Head is compared as well.
    if (handler->head.Get() != &head) {
        return Fault("HeadCollisionHandler", "head", "names another head");
    }
    const SceneObject& part = handler->Object();
    if (part.GetComponent<RigidBody>() == nullptr) {
        return Fault("HeadCollisionHandler", "rb", "has no RigidBody on the handler's object");
    }
    if (part.GetComponent<CharacterJoint>() == nullptr) {
        return Fault("HeadCollisionHandler", "headJoint",
                     "has no CharacterJoint on the handler's object");
    }
    // The tag and a non-trigger collider are both required on the handler's own object; a trigger
    // alone fails.
    if (!part.CompareTag("Head") || !HasCollider(part, false)) {
        return Fault("HeadCollisionHandler", "(object)",
                     "needs a solid collider tagged \"Head\" on the handler's object");
    }
    // An empty list passes; only an unset entry is a fault. The index goes into the field name, so
    // an unset second entry reads "rigidbodies[1]".
    for (size_t i = 0; i < handler->rigidbodies.size(); ++i) {
        if (!handler->rigidbodies[i]) {
            return Fault("HeadCollisionHandler", "rigidbodies[" + std::to_string(i) + "]",
                         "is not set");
        }
    }
    return std::nullopt;
}

}  // namespace

// For example: template 'X': Head.hpBar is not set.
std::string TemplateFault::Message() const {
    return "template '" + templateName + "': " + component + "." + field + " " + problem;
}

std::optional<TemplateFault> HeadTemplateCheck::FindFault(const SceneObject& root) {
    const Head* head = root.GetComponent<Head>();
    if (head == nullptr) {
        return Fault("Head", "(component)", "is missing from the root object");
    }
    if (auto fault = CheckBar(*head)) {
        return fault;
    }
    const auto* picker = root.GetComponentInChildren<HeadColorPicker>(true);
    if (picker == nullptr) {
        return Fault("HeadColorPicker", "(component)", "is missing from the tree");
    }
    // Having no colours is allowed, so the loop simply finds nothing to refuse; a listed but unset
    // entry is a fault.
    for (size_t i = 0; i < picker->colors.size(); ++i) {
        if (!picker->colors[i]) {
            return Fault("HeadColorPicker", "colors[" + std::to_string(i) + "]", "is not set");
        }
    }
    if (auto fault = CheckHandler(root, *head)) {
        return fault;
    }
    if (!HasHeadTrigger(root)) {
        return Fault("(tree)", "HeadTrigger",
                     "needs a trigger collider on an object tagged \"HeadTrigger\"");
    }
    return std::nullopt;
}

std::optional<TemplateFault> HeadTemplateCheck::Check(const Template& candidate, Scene& scene) {
    // Returns before the holder exists, so there is nothing to destroy, and sets the name itself
    // because the assignment at the end is skipped.
    if (candidate.Empty()) {
        return TemplateFault{candidate.Name(), "Template", "recipe", "is empty"};
    }
    // Under an inactive holder nothing is created or activated: no body enters the world.
    SceneObject& holder = scene.CreateObject("TemplateCheck");
    holder.SetActive(false);
    std::optional<TemplateFault> fault;
    if (SceneObject* root = candidate.Instantiate(scene, &holder.GetTransform())) {
        fault = FindFault(*root);
    }
    // Reached with or without a fault, so the trial tree never outlives the check. The fault owns
    // its strings and stays valid after the tree is gone.
    scene.Destroy(holder);
    if (fault) {
        fault->templateName = candidate.Name();
    }
    return fault;
}

void HeadTemplateCheck::Require(const Template& candidate, Scene& scene) {
    if (auto fault = Check(candidate, scene)) {
        throw TemplateRefused(std::move(*fault));
    }
}
