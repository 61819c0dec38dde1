#include "levels/GameLevel.h"

#include "core/TemplateLibrary.h"
#include "heads/Head.h"
#include "levels/GameManager.h"
#include "platform/core/Assert.h"
#include "platform/scene/Scene.h"

void GameLevel::PrepareSlots(int32_t slotCount) {
    // Whole degrees: 7 slots get a step of 51, so the last gap is 54. slotCount must not be 0.
    const int32_t step = 360 / slotCount;
    slots.assign(static_cast<size_t>(slotCount), Ref<HeadSlot>{});
    const Template& slotTemplate = TemplateLibrary::Instance()->headSlot;
    for (int32_t i = 0; i < slotCount; ++i) {
        HeadSlot* slot =
            slotTemplate.InstantiateAs<HeadSlot>(GetScene(), &headSlotParent->GetTransform());
        WS_ASSERT(slot != nullptr, "TemplateLibrary.headSlot must hold a HeadSlot");
        if (slot == nullptr) {
            return;
        }
        // Only turns the slot; Init later pushes it outward along this direction.
        slot->GetTransform().SetLocalEulerAngles(Vector3(0.0f, static_cast<float>(step * i), 0.0f));
        slots[static_cast<size_t>(i)] = slot;
        slot->Prepare(*this);
    }
}

void GameLevel::Init() {
    for (const Ref<HeadSlot>& slot : slots) {
        slot->Init(slotCircleRadius);
    }
}

void GameLevel::AddHead(Head& head) {
    const auto count = static_cast<int32_t>(slots.size());
    // With 6 slots, the seventh head (index 6) goes to slot 0 again.
    slots[static_cast<size_t>(headIndex % count)]->AddHead(head);
    headIndex += 1;
}

Head* GameLevel::MakeHead(Scene& scene, const QueuedHead& record) {
    Head* head = TemplateLibrary::Instance()->GetHead(record.kind).InstantiateAs<Head>(scene);
    WS_ASSERT(head != nullptr,
              "every head kind needs a template with a Head: check TemplateLibrary");
    if (head == nullptr) {
        return nullptr;
    }
    head->SetHp(record.hp);
    head->headType = record.kind;
    return head;
}

size_t GameLevel::HeadsLeft() const {
    size_t left = 0;
    for (const Ref<HeadSlot>& slot : slots) {
        left += slot->QueueLength();
    }
    return left;
}

bool GameLevel::TryGetHead(Head*& head) {
    for (const Ref<HeadSlot>& slot : slots) {
        Head* candidate = slot->GetAnInactiveHead();
        if (candidate != nullptr) {
            // Taken out of the donor's queue before it is handed over, so no two slots hold the
            // same head.
            slot->RemoveHead(candidate);
            head = candidate;
            return true;
        }
    }
    head = nullptr;
    return false;
}

void GameLevel::CheckLevelComplete() {
    for (const Ref<HeadSlot>& slot : slots) {
        if (!slot->IsComplete()) {
            return;
        }
    }
    GameManager::Instance()->LevelComplete();
}

void GameLevel::OnActivate() {
    // The event is static, shared by all slots, so OnDeactivate has to leave it again.
    HeadSlot::onHeadExplode.Subscribe(this, &GameLevel::CheckLevelComplete);
}

void GameLevel::OnDeactivate() {
    HeadSlot::onHeadExplode.Unsubscribe(this, &GameLevel::CheckLevelComplete);
}
