#pragma once

#include <cstdint>

#include "core/HeadType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

class HPBar;

/// The target the slappers hit: hit points, the bar above it, the rise-and-spin when served,
/// and the payout burst when it explodes. Sits on the root object of every head template.
class Head : public Component {
  public:
    /// Every hit on any head, with the damage actually dealt (never more than the hp left).
    inline static Event<int32_t> onGetHit;
    /// This head's explosion; raised once. Its slot subscribes before serving it, so runs first.
    Event<> onExplode;

    int32_t hp = 0;       ///< current hit points, never below 0
    int32_t startHp = 0;  ///< hit points the head was created with; the payout's base
    Ref<HPBar> hpBar;     ///< authored in the template; its object starts inactive

    /// The kind it was made as (for the event trace).
    HeadType headType = HeadType::A;

    /// hp = startHp = `value`, and the bar's full amount. Called once right after cloning.
    void SetHp(int32_t value);
    /// Moves the head under `parent`, at its origin and turned as it, and shows the hp.
    void Prepare(Transform& parent);
    /// Takes a hit of `power`; explodes when the hp reaches 0.
    void GetSlapped(int32_t power);
    /// hp > 0. (Hides the engine's liveness test on purpose: the game asks a head this, not the
    /// engine.)
    bool IsAlive() const { return hp > 0; }

  protected:
    void OnFirstFrame() override;

  private:
    /// The rise from one unit below and two turns about up; the bar shows when the spin ends.
    void Appear();
    void Explode();
    void ShowHpBar();
};
