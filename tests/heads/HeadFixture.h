#pragma once

#include "feedback/MessageSceneFixture.h"
#include "heads/HPBar.h"
#include "heads/Head.h"
#include "heads/HeadCollisionHandler.h"
#include "heads/HeadColorPicker.h"
#include "heads/HeadRecipe.h"
#include "platform/physics/RigidBody.h"

/// Heads built by the recipe in the message scene, served the way a slot serves them.
class HeadFixture : public MessageSceneFixture {
  protected:
    /// A head of `hp` under a slot object at `slotPosition`, active: its first frame comes with
    /// the next step.
    Head& ServeHead(int32_t hp, Vector3 slotPosition = Vector3{0.0f},
                    const HeadRecipeSettings& settings = {}) {
        SceneObject& slot = scene().CreateObject("Slot");
        slot.GetTransform().SetPosition(slotPosition);
        const Template recipe = HeadRecipe::MakeTemplate("TestHead", settings);
        Head& head = *recipe.InstantiateAs<Head>(scene());
        head.SetHp(hp);
        head.Prepare(slot.GetTransform());
        return head;
    }

    static HeadCollisionHandler& HandlerOf(Head& head) {
        return *head.Object().GetComponentInChildren<HeadCollisionHandler>(true);
    }
    static HPBar& BarOf(Head& head) { return *head.hpBar.Get(); }
    static Transform& FillOf(Head& head) { return BarOf(head).fill->GetTransform(); }
};
