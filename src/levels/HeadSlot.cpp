#include "levels/HeadSlot.h"

#include <algorithm>

#include "heads/Head.h"
#include "levels/GameLevel.h"

void HeadSlot::Init(float radius) {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Forward() * radius);
    ServeNewHead();
}

void HeadSlot::AddHead(Head& head) {
    heads.emplace_back(&head);
    head.Prepare(GetTransform());
    head.Object().SetActive(false);
}

void HeadSlot::ServeNewHead() {
    if (!heads.empty()) {
        Head* head = heads.front().Get();
        if (head == nullptr) {
            return;
        }
        // Joined before the head wakes, so the slot hears the explosion before anyone else.
        head->onExplode.Subscribe(this, &HeadSlot::OnHeadExplode);
        head->Object().SetActive(true);
        return;
    }
    Head* taken = nullptr;
    if (gameLevel->TryGetHead(taken)) {
        taken->GetTransform().SetParent(&GetTransform(), true);
        heads.emplace_back(taken);
        ServeNewHead();
    }
    // Otherwise the slot stays empty for good: queues only shrink, so nothing could turn up.
}

void HeadSlot::RemoveHead(Head* head) {
    auto found = std::find_if(heads.begin(), heads.end(),
                              [head](const Ref<Head>& queued) { return queued.Get() == head; });
    if (found != heads.end()) {
        heads.erase(found);
    }
}

Head* HeadSlot::GetAnInactiveHead() const { return heads.size() >= 2 ? heads[1].Get() : nullptr; }

void HeadSlot::OnHeadExplode() {
    heads.erase(heads.begin());
    InvokeAfter("ServeNewHead", serveDelay, &HeadSlot::ServeNewHead);
    onHeadExplode.Raise();
}
