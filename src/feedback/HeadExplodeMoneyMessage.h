#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Camera;
class Text;
class Transform;

/// The payout of an exploded head: it bursts out of the head's place, falls into the money
/// counter and hands its amount over on arrival, or when it is destroyed on the way.
class HeadExplodeMoneyMessage : public Component {
  public:
    Ref<Text> moneyText;                  ///< set on the template
    Transform* localTransform = nullptr;  ///< own transform, remembered by Prepare
    /// Shared by all payout messages (not the slap messages' one).
    inline static Ref<Camera> cam;
    Vector3 animationReducedScale{0.5f};  ///< the scale it starts and ends at
    std::function<void()> callback;       ///< runs exactly once, at the end of the flight
    bool callbackIsMade = false;
    float moneyAmount = 0.0f;  ///< what this message hands over; kept by a save while it flies

    static constexpr float animationFirstPhaseDuration = 0.7f;   ///< s, the burst outward
    static constexpr float animationSecondPhaseDuration = 0.4f;  ///< s, the fall into the counter
    static constexpr float maxScatterAngle = 80.0f;              ///< degrees either side of up
    static constexpr float scatterAngleMarginPercent = 0.4f;     ///< of a slice, kept clear
    static constexpr float scatterLengthMin = 175.0f;            ///< UI units
    static constexpr float scatterLengthMax = 350.0f;            ///< UI units

    /// A burst of one message carrying `moneyAmount` from the screen point of `worldPosition`
    /// into `parent` (the money counter); `callback` gets the whole amount once, when the burst
    /// has landed. With no template to clone, the amount is handed over at once.
    static void ShowMessage(float moneyAmount, Vector3 worldPosition, Transform* parent,
                            std::function<void(float)> callback);
    void Prepare(float moneyAmount);
    /// Out along `scatterVector` while growing to full size, then into the parent's origin
    /// while shrinking back; `onEnd` runs when the scale tween ends.
    void Animate(Vector3 scatterVector, std::function<void()> onEnd);
    /// The direction of message `index` of `total`: a slice of -80..80 degrees around up, with
    /// 175..350 units of length.
    static Vector3 GetRandomScatterVector(int32_t index, int32_t total);

  protected:
    /// A message that did not land (its scene was left) still hands its amount over.
    void OnDestroy() override;

  private:
    void MakeCallback();
};
