#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/SlapperType.h"
#include "platform/math/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Slapper;

/// The rotor: turns its object about its own up axis every frame and owns the ring of slappers
/// that turn with it, spaced at equal whole-degree steps. It also holds the state of a merge.
class GameCenter : public Component {
  public:
    /// Degrees per second when rotationSpeed x speedMultiplier is 1.
    static constexpr float baseSpeed = 50.0f;
    /// Slappers of one type that a merge needs and takes.
    static constexpr int32_t minMergeLimit = 2;

    /// Appends a freshly created slapper to the ring; none is ignored.
    void AddSlapper(Slapper* slapper);
    /// Puts a freshly created slapper at ring position `index` (0..count), starting from
    /// `startRotation` (local Euler degrees); none is ignored.
    void InsertSlapper(Slapper* slapper, int32_t index, Vector3 startRotation);
    void UpdateRotationSpeed(float speed) { rotationSpeed = speed; }
    void UpdateSpeedMultiplier(float multiplier) { speedMultiplier = multiplier; }
    /// speedMultiplier x rotationSpeed.
    float GetRotationSpeed() const { return speedMultiplier * rotationSpeed; }
    /// How wild the slap sounds get: 1 below a doubled speed, else speed x slappers on the ring.
    float GetChaosLevel() const;
    /// Slappers on the ring, plus the one a running merge will produce.
    int32_t GetSlapperCount() const;
    /// Switches the trails of the slappers on the ring (not those under a running merge).
    void SetTrails(bool active);
    /// Chooses the lowest type present at least twice (never the top one) into
    /// SlapperTypeToMerge; false, changing nothing, while a merge runs.
    bool CheckMergability();
    /// Starts merging the first two slappers of SlapperTypeToMerge. Writes back the ring index
    /// the result goes to and the holder object whose local angles the result starts from;
    /// `onMergeEnd` runs when the animation ends, before the two merged slappers are destroyed.
    /// Call only while the last CheckMergability() returned true.
    void OnMerge(int32_t& mergeIndex, Ref<SceneObject>& mergeParent,
                 std::function<void()> onMergeEnd);
    /// Takes the first occurrence of `slapper` off the ring without re-spacing it.
    void RemoveSlapper(Slapper* slapper);

    /// The ring in ring order; index 0 sits at angle 0.
    const std::vector<Ref<Slapper>>& Slappers() const { return slappers; }
    /// Target local Euler angles of slot `index` with `count` slappers on the ring.
    static Vector3 SlotRotation(int32_t index, int32_t count);

    SlapperType SlapperTypeToMerge = SlapperType::None;
    /// Parent of every slapper on the ring; authored, under this object.
    Ref<SceneObject> slapperParent;
    std::vector<Ref<Slapper>> slappers;
    float rotationSpeed = 1.0f;    ///< rotor-speed upgrade factor
    float speedMultiplier = 1.0f;  ///< tap-boost factor: 2 while boosted
    bool merging = false;          ///< a merge animation is running

  protected:
    void OnFrame(float deltaTime) override;

  private:
    void ReorganizeSlappers();
    Vector3 GetAvailableLocalRotation() const;
    std::vector<SlapperType> GetActiveSlapperTypes() const;
    bool IsMergable(SlapperType type) const;
    Transform* ParentTransform() const;
    void AnimateMerge(std::vector<Ref<Slapper>> slappersToMerge, Ref<SceneObject>& rotationParent,
                      std::function<void()> callback);
    Routine MergeAnimPart2(Ref<SceneObject> rotationParent, float delay,
                           std::function<void()> callback);
    void DestroySlapper(const Ref<Slapper>& slapper);
};
