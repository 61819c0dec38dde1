#include "levels/HeadSlot.h"

#include <algorithm>

#include "heads/Head.h"
#include "levels/GameLevel.h"
#include "platform/scene/Scene.h"

void HeadSlot::Init(float radius) {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Forward() * radius);
    ServeNewHead();
}

void HeadSlot::AddHead(Head& head) {
    if (!queued.empty()) {
        // The queue's order is objects first, then records: a head behind records waits as one.
        queued.push_back(Pack(QueuedHead{head.headType, head.hp}));
        GetScene().Destroy(head.Object());
        return;
    }
    heads.emplace_back(&head);
    head.Prepare(GetTransform());
    head.Object().SetActive(false);
}

QueuedHead HeadSlot::QueuedAt(size_t place) const {
    if (place < heads.size()) {
        const Head* head = heads[place].Get();
        return head != nullptr ? QueuedHead{head->headType, head->hp} : QueuedHead{};
    }
    return Unpack(queued.at(place - heads.size()));
}

std::vector<QueuedHead> HeadSlot::WaitingRecords() const {
    std::vector<QueuedHead> records;
    records.reserve(queued.size());
    for (uint32_t packed : queued) {
        records.push_back(Unpack(packed));
    }
    return records;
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
                              [head](const Ref<Head>& held) { return held.Get() == head; });
    if (found != heads.end()) {
        heads.erase(found);
        HoldNextHeads();
    }
}

Head* HeadSlot::GetAnInactiveHead() const { return heads.size() >= 2 ? heads[1].Get() : nullptr; }

void HeadSlot::OnHeadExplode() {
    heads.erase(heads.begin());
    HoldNextHeads();
    InvokeAfter("ServeNewHead", serveDelay, &HeadSlot::ServeNewHead);
    onHeadExplode.Raise();
}

void HeadSlot::HoldNextHeads() {
    while (heads.size() < heldHeads && !queued.empty()) {
        const QueuedHead record = Unpack(queued.front());
        queued.pop_front();
        Head* head = GameLevel::MakeHead(GetScene(), record);
        if (head == nullptr) {
            continue;
        }
        heads.emplace_back(head);
        head->Prepare(GetTransform());
        head->Object().SetActive(false);
    }
}
