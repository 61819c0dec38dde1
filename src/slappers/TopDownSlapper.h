#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"
#include "slappers/Slapper.h"

/// A slapper that also swings down from above: when its own trigger volume meets a head's
/// collider it lowers its pivot into the head (z angle to 0) in 0.1 s, holds 0.05 s and swings
/// back in 0.05 s. One swing per head reached; the slap itself is the ordinary one.
class TopDownSlapper : public Slapper {
  public:
    static constexpr const char* headTag = "Head";

    /// Colliders off and shrunk to nothing, any swing stopped, the merged pose taken.
    void OnMerge() override;
    /// Arms as any slapper does, and allows the next swing.
    void OnHeadTriggered(SceneObject& headTrigger) override;

    Ref<SceneObject> pivot;    ///< authored: the joint the implement swings about
    Vector3 startAngle{0.0f};  ///< the pivot's rest angles (local Euler degrees), first frame
    RoutineHandle hitRoutine;  ///< the swing in progress
    bool didHit = false;       ///< a swing started since the slapper was last armed

  protected:
    /// Bounces in, then records the rest pose.
    void OnFirstFrame() override;
    void OnTriggerBegin(Collider& other) override;
    /// The lowered pose of the swing.
    void SetBaseRotations() override;
    /// The swing: down, hold, back.
    virtual Routine HitAnimation();

    /// The pivot's transform, or nullptr when there is none.
    Transform* PivotTransform() const;

  private:
    /// The rest pose has been read at the first frame. A head can meet the swing volume in the
    /// physics step before that (a merged slapper appears on the ring, often over a head); a
    /// swing then would pose the joints from unset rest angles, and the first frame would
    /// record that pose as the rest for good.
    bool restRecorded_ = false;
};
