#pragma once

#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// The hit-point bar over a head: the fill's local x scale is the fraction of hp left.
class HPBar : public Component {
  public:
    /// The fill's object; its transform is scaled. Its pivot lets x < 1 shrink it toward one end.
    Ref<SceneObject> fill;
    /// The scale last applied to the fill; (1, 1, 1) from the bar's first frame.
    Vector3 fillScale{0.0f};
    int32_t totalHp = 0;  ///< the hp a full bar stands for

    void Prepare(int32_t total) { totalHp = total; }
    /// Shows `hp` of totalHp; does nothing while the bar's object is hidden.
    void SetHpBar(int32_t hp);

  protected:
    /// Faces the main camera once; the bar does not follow it afterwards.
    void OnFirstFrame() override;
};
