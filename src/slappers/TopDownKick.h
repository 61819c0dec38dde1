#pragma once

#include "platform/math/MathTypes.h"
#include "platform/scene/Ref.h"
#include "slappers/TopDownSlapper.h"

/// A top-down slapper that kicks: the pivot swings to its parent's axes while the leg
/// straightens, the base joint to an x angle of 90 and the foot joint to 270.
class TopDownKick : public TopDownSlapper {
  public:
    Ref<SceneObject> baseJoint;         ///< authored: the upper leg joint
    Ref<SceneObject> footJoint;         ///< authored: the foot joint
    Vector3 baseJointStartAngle{0.0f};  ///< rest angles, recorded at the first frame
    Vector3 footJointStartAngle{0.0f};  ///< rest angles, recorded at the first frame

  protected:
    void OnFirstFrame() override;
    /// Disarms at once, inside the slap.
    void OnSlapStart() override { canSlap = false; }
    /// The rest pose.
    void SetBaseRotations() override;
    Routine HitAnimation() override;
};
