#pragma once

#include <cstdint>

#include "platform/math/MathTypes.h"

/// Which slapper class a template is built around; the tree differs by kind.
enum class SlapperKind : int32_t {
    Plain = 0,        ///< Slapper: a rigid implement carried through the heads
    Hand = 1,         ///< Hand: the hitting part hangs on a joint and swings after the bounce
    Kick = 2,         ///< Kick: as Hand, the swinging part being the knee
    TopDown = 3,      ///< TopDownSlapper: an implement on a pivot above the heads
    TopDownKick = 4,  ///< TopDownKick: a leg of two joints on a pivot above the heads
};

/// The numbers of one slapper type. Every type is built by the same recipe (SlapperRecipe), so
/// types differ only in their kind and these values, which the content reads from the tuning
/// file. Lengths in metres in the slapper's own axes (+z points out from the rotor's axis, +y
/// up, +x the way the ring turns), masses in kg, angles in degrees.
struct SlapperRecipeSettings {
    int32_t power = 1;                ///< hit points one slap takes
    float currencyMultiplier = 1.0f;  ///< money of one slap, in units of the income rate
    Vector3 scale{1.0f};              ///< the root's scale, which the bounce in returns to

    // The hitting part; every collider of a slapper is a box.
    float reach = 3.0f;   ///< distance of the hitting part's centre from the rotor's axis
    float height = 1.1f;  ///< height of that centre above the ring
    Vector3 hitterSize{0.3f, 0.5f, 0.5f};
    Vector3 hitterCenter{0.0f};  ///< the box's centre in the hitting part's axes
    /// The volume that notices heads' trigger volumes, centred on the hitting place plus
    /// triggerOffset (in the root's axes).
    Vector3 triggerSize{0.5f, 0.7f, 0.7f};
    Vector3 triggerOffset{0.0f};
    // The arm from the hub to the hinge or pivot (looks only).
    float armThickness = 0.15f;
    float armFrom = 0.0f;  ///< where the arm starts, from the rotor's axis
    float armGap = 0.0f;   ///< how far short of the hinge or pivot it stops
    Color armColor{0.8f, 0.65f, 0.5f, 1.0f};
    Color hitterColor{0.95f, 0.78f, 0.65f, 1.0f};

    // The motion trail behind the hitting part.
    float trailTime = 0.3f;  ///< s a point lasts
    float trailWidth = 0.15f;
    float trailMaxSpeed = 0.0f;  ///< m/s the trail follows; 0 for any
    Color trailColor{1.0f, 1.0f, 1.0f, 0.6f};
    Vector3 trailOffset{0.0f};  ///< where the trail starts, in the hitting part's axes

    // Hand and kick: the swinging body and its joint to the arm.
    float bodyMass = 1.0f;
    float bodyDrag = 2.0f;
    float bodyAngularDrag = 4.0f;
    /// The hinge's distance from the hitting part's centre, back toward the rotor's axis.
    float hingeDistance = 0.25f;
    float swing1Limit = 25.0f;
    float swing2Limit = 25.0f;
    float twistLimit = 15.0f;  ///< twist from -limit to +limit
    float jointBounciness = 0.3f;

    // Top-down slappers: the pivot above the hitting place and what hangs on it.
    float implementLength = 1.1f;  ///< pivot to the hitting part's centre, downward when lowered
    /// Raised, leaning the way the ring turns, high enough to pass over a head; the swing takes
    /// z to 0. Keep z in (0, 180): the angles are read back in [0, 360).
    Vector3 pivotRestAngles{0.0f, 0.0f, 80.0f};
    /// The volume whose meeting a head's collider starts the swing, centred on the hitting
    /// place plus swingTriggerOffset; narrower than the arming volume, so that a head arms the
    /// slapper first.
    Vector3 swingTriggerSize{0.6f, 0.8f, 0.8f};
    Vector3 swingTriggerOffset{0.0f};

    // Top-down kick: a leg raised from the hip (the pivot, at the hitting height) that kicks
    // down and out: the thigh runs along the base joint's +y, the shin along the foot joint's
    // +z; kicked (pivot at identity, joints at 90 and 270) both lie level, pointing out.
    float legLength = 0.5f;                           ///< hip to knee (the foot joint)
    float footLength = 0.45f;                         ///< knee to the hitting part's centre
    Vector3 baseJointRestAngles{20.0f, 0.0f, 0.0f};   ///< the kick takes x to 90
    Vector3 footJointRestAngles{300.0f, 0.0f, 0.0f};  ///< the kick takes x to 270
};
