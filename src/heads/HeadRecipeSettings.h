#pragma once

#include <vector>

#include "platform/math/MathTypes.h"

/// The numbers of one head kind. Every kind is built by the same recipe (HeadRecipe), so kinds
/// differ only in these values, which the content reads from the tuning file. Lengths in metres,
/// masses in kg, angles in degrees.
struct HeadRecipeSettings {
    // The neck: the fixed part the skull hangs on; thrown away with the skull at the explosion.
    Vector3 neckSize{0.35f, 0.6f, 0.35f};  ///< box, full edges; it stands on the root's origin
    float neckMass = 2.0f;
    Color neckColor{0.85f, 0.7f, 0.6f, 1.0f};

    // The skull: the part the slappers hit and that swings on its joint.
    float skullRadius = 0.5f;  ///< sphere; it sits on top of the neck
    float skullMass = 1.0f;
    float triggerRadius = 0.65f;    ///< the "HeadTrigger" volume around the skull
    bool skullUsesGravity = false;  ///< before the explosion; afterwards gravity always acts
    float drag = 0.5f;
    float angularDrag = 2.0f;
    float maxAngularVelocity = 7.0f;     ///< rad/s
    float sleepLinearThreshold = 0.3f;   ///< m/s
    float sleepAngularThreshold = 0.5f;  ///< rad/s

    // The joint between skull and neck, at the bottom of the skull.
    float swingLimit = 35.0f;  ///< both swing limits
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 20.0f;
    float jointBounciness = 0.0f;  ///< as authored, until the first slap sets it

    // Settling after a slap.
    float headFixRandomSphereRadius = 50.0f;  ///< degrees of Euler angle
    float errorSpeedBaseCoefficent = 0.25f;

    /// The colour variants; one of them is kept at random. Empty leaves the skull uncoloured.
    std::vector<Color> colors = std::vector<Color>(1, Color{0.95f, 0.78f, 0.65f, 1.0f});

    // The hit-point bar, floating above the skull.
    float barHeight = 0.45f;  ///< gap between the skull's top and the bar
    Vector2 barSize{1.2f, 0.16f};
    Color barBackColor{0.15f, 0.15f, 0.15f, 1.0f};
    Color barFillColor{0.9f, 0.15f, 0.15f, 1.0f};
};
