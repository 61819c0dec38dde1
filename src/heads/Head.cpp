#include "heads/Head.h"

#include "economy/CurrencyManager.h"
#include "feedback/HeadExplodeMoneyMessage.h"
#include "feedback/MessageCreator.h"
#include "heads/HPBar.h"
#include "heads/HeadPayout.h"
#include "motion_tween/TransformAnimations.h"
#include "platform/math/Math.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

using MotionTween::EasingType;
using MotionTween::TransformAnimations::TransformExtension;

void Head::SetHp(int32_t value) {
    hp = value;
    startHp = value;
    if (HPBar* bar = hpBar.Get()) {
        bar->Prepare(value);
    }
}

void Head::Prepare(Transform& parent) {
    Transform& own = GetTransform();
    own.SetParent(&parent, true);
    own.SetLocalPosition(Vector3{0.0f});
    own.SetLocalRotation(math::kIdentity);
    if (HPBar* bar = hpBar.Get()) {
        bar->SetHpBar(hp);
    }
}

void Head::GetSlapped(int32_t power) {
    // Computed from the hp before the hit, so the damage raised for one head adds up to startHp.
    const int32_t dealt = hp < power ? hp : power;
    const int32_t left = hp - power;
    hp = left < 0 ? 0 : left;
    if (HPBar* bar = hpBar.Get()) {
        bar->SetHpBar(hp);
    }
    onGetHit.Raise(dealt);
    if (hp <= 0) {
        Explode();
    }
}

void Head::OnFirstFrame() { Appear(); }

void Head::Appear() {
    Transform& own = GetTransform();
    own.SetLocalPosition(Vector3{0.0f});
    own.SetLocalRotation(math::kIdentity);
    own.SetLocalPosition(Vector3{0.0f, -1.0f, 0.0f});
    TransformExtension::TweenLocalPosition(own, Vector3{0.0f}, EasingType::EaseOutSine, 0.75f)
        .Play();
    // Turns by increments, so after two whole turns the head faces as it did before.
    TransformExtension::TweenRotate(own, math::kUp, 720.0f, EasingType::EaseOutSine, 1.0f)
        .SetCallback([this] { ShowHpBar(); })
        .Play();
}

void Head::ShowHpBar() {
    if (HPBar* bar = hpBar.Get()) {
        bar->Object().SetActive(true);
    }
}

void Head::Explode() {
    // The slot drops the head and the hit response releases the parts before anything else.
    onExplode.Raise();

    CurrencyManager* currency = CurrencyManager::Instance();
    // The rate of this moment: an income upgrade bought while the burst flies does not count.
    const float amount =
        (currency != nullptr ? currency->incomeRate : 1.0f) * static_cast<float>(startHp);
    MessageCreator* creator = MessageCreator::Instance();
    RectTransform* indicator = creator != nullptr ? creator->MoneyIndicator() : nullptr;
    HeadExplodeMoneyMessage::ShowMessage(amount, GetTransform().Position(), indicator,
                                         HeadPayout::CreditTo(currency));

    if (HPBar* bar = hpBar.Get()) {
        bar->Object().SetActive(false);
    }
    GetScene().Destroy(Object(), 4.0f);
}
