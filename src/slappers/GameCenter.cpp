/*
 * Turns the rotor and moves slappers through their life on the ring. A new slapper gets a starting
 * angle, then the whole ring is spaced again and checked for a possible merge. OnMerge takes two
 * slappers off the ring and AnimateMerge puts them under a holder object, which MergeAnimPart2
 * spins before it runs the chained callbacks. The merging flag spans that time: it blocks the
 * choice of another pair and keeps the slapper count right.
 */
#include "slappers/GameCenter.h"

#include <utility>

#include "core/TemplateLibrary.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/core/Assert.h"
#include "platform/math/Math.h"
#include "platform/scene/Scene.h"
#include "slappers/Slapper.h"

using MotionTween::TransformAnimations::TransformExtension;

namespace {

// Used as the end of a turn, which can come up to a second after it was asked for, so the
// reference is checked again here.
void EnableColliders(const Ref<Slapper>& slapper) {
    if (Slapper* s = slapper.Get()) {
        s->SetColliders(true);
    }
}

}  // namespace

// The turn scales with the frame time: at 0.02 s, with rotationSpeed 1 and a boost of 2, it is
// 0.02 x 2 x 50 = 2 degrees.
void GameCenter::OnFrame(float deltaTime) {
    // Kept in this order of multiplication: turn angles are compared to the digit.
    const float angle = deltaTime * ((rotationSpeed * speedMultiplier) * baseSpeed);
    GetTransform().Rotate(math::kUp, angle, Space::Self);
}

// With 7 slappers the step is 51 degrees, so slot 6 sits at 306 and the gap back to slot 0 is 54.
// A count of 0 returns early, before the division.
Vector3 GameCenter::SlotRotation(int32_t index, int32_t count) {
    if (count <= 0) {
        return Vector3{0.0f};
    }
    // Whole-degree steps: the remainder of 360 widens the gap between the last slot and slot 0.
    const int32_t step = 360 / count;
    return {0.0f, static_cast<float>(step * index), 0.0f};
}

// Without a slapperParent, slappers hang directly on the rotor and still turn with it.
Transform* GameCenter::ParentTransform() const {
    SceneObject* parent = slapperParent.Get();
    return parent != nullptr ? &parent->GetTransform() : &GetTransform();
}

// The slapper is appended first, because both the sound role and the starting slot depend on the
// new count. As the fourth it starts in slot 3 at 270 degrees, while the others slide from 0, 120
// and 240 to 0, 90 and 180. Its own target is then unchanged, so the re-spacing gives its
// colliders back at once.
void GameCenter::AddSlapper(Slapper* slapper) {
    if (slapper == nullptr) {
        return;
    }
    slappers.emplace_back(slapper);
    slapper->Prepare(*ParentTransform(), *this, slappers.size() == 1);
    const Ref<Slapper> added(slapper);
    slapper->SetLocalRotation(
        GetAvailableLocalRotation(), false, [added] { EnableColliders(added); }, 0.2f);
    ReorganizeSlappers();
    CheckMergability();
}

void GameCenter::InsertSlapper(Slapper* slapper, int32_t index, Vector3 startRotation) {
    if (slapper == nullptr) {
        return;
    }
    // The ring's size itself is allowed and appends. Any other index outside the ring must not
    // reach insert, where the iterator would be invalid.
    const bool inRange = index >= 0 && index <= static_cast<int32_t>(slappers.size());
    WS_ASSERT(inRange, "InsertSlapper index must lie in 0..count: take it from OnMerge");
    if (!inRange) {
        return;
    }
    slappers.insert(slappers.begin() + index, Ref<Slapper>(slapper));
    // Index 0 carries the sound role, so a merge result put there takes it over from the merged
    // slapper that sat there.
    slapper->Prepare(*ParentTransform(), *this, index == 0);
    const Ref<Slapper> inserted(slapper);
    slapper->SetLocalRotation(
        startRotation, false, [inserted] { EnableColliders(inserted); }, 0.2f);
    ReorganizeSlappers();
    CheckMergability();
}

// Gives each slapper the slot that matches its place in the vector. An empty reference is skipped
// but still takes up a slot, as the count is the vector's size.
void GameCenter::ReorganizeSlappers() {
    const int32_t count = static_cast<int32_t>(slappers.size());
    for (int32_t i = 0; i < count; ++i) {
        Slapper* slapper = slappers[static_cast<size_t>(i)].Get();
        if (slapper == nullptr) {
            continue;
        }
        // Off while sliding along the ring, so a slapper on its way to a new slot never slaps.
        slapper->SetColliders(false);
        const Ref<Slapper> moving(slapper);
        slapper->SetLocalRotation(
            SlotRotation(i, count), true, [moving] { EnableColliders(moving); }, 1.0f);
    }
}

Vector3 GameCenter::GetAvailableLocalRotation() const {
    const int32_t count = static_cast<int32_t>(slappers.size());
    if (count == 0) {
        return Vector3{0.0f};
    }
    return SlotRotation(count - 1, count);
}

// Clicker holds the multiplier at 2 while tapping, so the level drops to 1 as soon as the boost
// starts to fade. With a boost of 2, a rotationSpeed of 1.5 and 4 slappers it is 12.
float GameCenter::GetChaosLevel() const {
    if (speedMultiplier < 2.0f) {
        return 1.0f;
    }
    return speedMultiplier * rotationSpeed * static_cast<float>(slappers.size());
}

// A ring of 5 has 3 left during a merge; the extra 1 makes 4, the count it will have once the
// result is in.
int32_t GameCenter::GetSlapperCount() const {
    return static_cast<int32_t>(slappers.size()) + (merging ? 1 : 0);
}

void GameCenter::SetTrails(bool active) {
    for (const Ref<Slapper>& slapper : slappers) {
        if (Slapper* s = slapper.Get()) {
            s->SetTrails(active);
        }
    }
}

// Lists each type present once, in enum order, which is what makes CheckMergability pick the
// lowest. The loop relies on None coming after the real types.
std::vector<SlapperType> GameCenter::GetActiveSlapperTypes() const {
    std::vector<SlapperType> types;
    for (int32_t value = 0; value < static_cast<int32_t>(SlapperType::None); ++value) {
        const auto type = static_cast<SlapperType>(value);
        for (const Ref<Slapper>& slapper : slappers) {
            if (slapper && slapper->GetSlapperType() == type) {
                types.push_back(type);
                break;
            }
        }
    }
    return types;
}

bool GameCenter::IsMergable(SlapperType type) const {
    int32_t count = 0;
    for (const Ref<Slapper>& slapper : slappers) {
        if (slapper && slapper->GetSlapperType() == type) {
            ++count;
        }
    }
    return count >= minMergeLimit;
}

bool GameCenter::CheckMergability() {
    if (merging) {
        return false;
    }
    for (SlapperType type : GetActiveSlapperTypes()) {
        if (type == SlapperType::SledgeHammer) {
            continue;
        }
        if (IsMergable(type)) {
            SlapperTypeToMerge = type;
            return true;
        }
    }
    // Clears an earlier choice, so a type whose pair has since left the ring is not kept.
    SlapperTypeToMerge = SlapperType::None;
    return false;
}

void GameCenter::RemoveSlapper(Slapper* slapper) {
    for (auto it = slappers.begin(); it != slappers.end(); ++it) {
        if (it->Get() == slapper) {
            slappers.erase(it);
            return;
        }
    }
}

void GameCenter::OnMerge(int32_t& mergeIndex, Ref<SceneObject>& mergeParent,
                         std::function<void()> onMergeEnd) {
    // Set before the ring changes, so that CheckMergability chooses no second pair until
    // MergeAnimPart2 clears it.
    merging = true;
    std::vector<Ref<Slapper>> ofType;
    int32_t firstIndex = -1;
    for (size_t i = 0; i < slappers.size(); ++i) {
        if (slappers[i] && slappers[i]->GetSlapperType() == SlapperTypeToMerge) {
            if (firstIndex < 0) {
                firstIndex = static_cast<int32_t>(i);
            }
            ofType.push_back(slappers[i]);
        }
    }
    // This index still fits after both slappers are gone. With the pair at 1 and 3 in a ring of 5,
    // 3 remain and the result goes in at 1, behind the same neighbour as before.
    mergeIndex = firstIndex;
    WS_ASSERT(ofType.size() >= static_cast<size_t>(minMergeLimit),
              "OnMerge needs two slappers of SlapperTypeToMerge: call it only after "
              "CheckMergability() returned true");
    // A third slapper of the type stays on the ring and can count towards a later merge.
    std::vector<Ref<Slapper>> slappersToMerge;
    for (size_t j = 0; j < ofType.size() && j < static_cast<size_t>(minMergeLimit); ++j) {
        slappersToMerge.push_back(ofType[j]);
    }
    // The ring is not re-spaced here: the others keep their slots until the result arrives.
    for (const Ref<Slapper>& slapper : slappersToMerge) {
        RemoveSlapper(slapper.Get());
    }
    SlapperTypeToMerge = SlapperType::None;
    AnimateMerge(std::move(slappersToMerge), mergeParent, std::move(onMergeEnd));
}

void GameCenter::AnimateMerge(std::vector<Ref<Slapper>> slappersToMerge,
                              Ref<SceneObject>& rotationParent, std::function<void()> callback) {
    Vector3 eulerSum{0.0f};
    // Starts at 0.1 rather than 0, which lifts the holder that much above the mean position of the
    // pair.
    Vector3 positionSum{0.0f, 0.1f, 0.0f};
    SceneObject& holder = GetScene().CreateObject("MergeHolder");
    rotationParent = &holder;
    Transform& holderTransform = holder.GetTransform();
    holderTransform.SetParent(ParentTransform(), true);

    const auto count = static_cast<float>(slappersToMerge.size());
    for (const Ref<Slapper>& slapper : slappersToMerge) {
        if (Slapper* s = slapper.Get()) {
            // The plain mean of the angles as reported (0..360): slots 0 and 300 meet at 150.
            eulerSum += s->GetTransform().LocalEulerAngles() / count;
            positionSum += s->GetTransform().LocalPosition() / count;
        }
    }
    holderTransform.SetLocalRotation(math::Euler(eulerSum));
    holderTransform.SetLocalPosition(positionSum);

    for (size_t j = 0; j < slappersToMerge.size(); ++j) {
        Slapper* slapper = slappersToMerge[j].Get();
        if (slapper == nullptr) {
            continue;
        }
        slapper->GetTransform().SetParent(&holderTransform, true);
        slapper->OnMerge();
        const Ref<Slapper> merged = slappersToMerge[j];
        // Each pass wraps the callback built so far. For two slappers the final order is
        // onMergeEnd, destroy the first, destroy the second.
        callback = [this, previous = std::move(callback), merged] {
            if (previous) {
                previous();
            }
            DestroySlapper(merged);
        };
        // The pair ends up 6 degrees apart, 3 to each side of the holder's own direction.
        const float side = j == 0 ? 3.0f : -3.0f;
        slapper->SetLocalRotation({0.0f, side, 0.0f}, true, nullptr, 0.4f);
    }
    StartRoutine(MergeAnimPart2(rotationParent, 0.0f, std::move(callback)));
}

// The reference and the callback are taken by value because the routine outlives the call that
// starts it. The holder is looked up again after each wait in case it has gone.
Routine GameCenter::MergeAnimPart2(Ref<SceneObject> rotationParent, float delay,
                                   std::function<void()> callback) {
    const Vector3 startRot =
        rotationParent ? rotationParent->GetTransform().LocalEulerAngles() : Vector3{0.0f};
    co_await WaitSeconds{delay};
    Ref<MotionTween::AnimationTemplate> anim;
    if (SceneObject* holder = rotationParent.Get()) {
        Transform& holderTransform = holder->GetTransform();
        if (TemplateLibrary* library = TemplateLibrary::Instance()) {
            if (SceneObject* effect = library->mergeFX.Instantiate(GetScene(), &holderTransform)) {
                effect->GetTransform().SetLocalPosition(Vector3{0.0f});
                effect->GetTransform().SetLocalRotation(math::Euler(0.0f, 0.0f, -90.0f));
            }
        }
        auto& spin = TransformExtension::TweenRotate(holderTransform, math::kRight, 6000.0f,
                                                     MotionTween::EasingType::EaseInOutQuart, 4.0f);
        spin.Play();
        anim = &spin;
    }
    co_await WaitSeconds{2.5f};
    if (SceneObject* holder = rotationParent.Get()) {
        holder->GetTransform().SetLocalRotation(math::Euler(startRot));
    }
    // Cut 1.5 s before its planned end: the snap back above is the end of the spin.
    if (MotionTween::AnimationTemplate* spin = anim.Get()) {
        spin->Stop();
    }
    // Cleared before the callback: a result inserted there must be able to form a new pair in
    // CheckMergability, and GetSlapperCount would otherwise count it twice.
    merging = false;
    if (callback) {
        callback();
    }
}

void GameCenter::DestroySlapper(const Ref<Slapper>& slapper) {
    if (Slapper* s = slapper.Get()) {
        GetScene().Destroy(s->Object());
    }
}
