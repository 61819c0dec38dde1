#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/HeadType.h"
#include "core/SlapperType.h"
#include "economy/UpgradeMarketSettings.h"
#include "platform/math/MathTypes.h"

/// Every authored number of the game, as read from the tuning file (assets/config/game.toml).
/// The file is the one place they are written, and the reader refuses a file that leaves any of
/// them out: a default here never reaches the game.
///
/// The market's own settings, which the market takes whole, and the ring's size.
struct EconomyConfig : UpgradeMarketSettings {
    int32_t maxSlapperCount = 0;
};

/// A hand-made level; 0 and an empty list are gaps that the level plan fills.
struct LevelConfig {
    int32_t totalHP = 0;
    int32_t slotCount = 0;
    std::vector<HeadType> headTypes;
};

struct LevelsConfig {
    int32_t startHP = 0;
    float hpChangeRate = 0.0f;
    float slotCircleRadius = 0.0f;  ///< m from the rotor's axis to each head
    std::vector<LevelConfig> levels;
};

enum class HeadShape : int32_t { Sphere = 0, Egg, Box, Barrel };
enum class HeadTopping : int32_t { None = 0, Ears, Cap, Mohawk, Horns, Helmet, Crown };

/// How one head kind looks.
struct HeadLookConfig {
    int32_t maxHp = 0;  ///< top of the kind's hit-point range
    float size = 0.0f;  ///< m across
    HeadShape shape = HeadShape::Sphere;
    HeadTopping topping = HeadTopping::None;
    Color toppingColor;
    std::vector<Color> colors;  ///< skin variants, one picked per head
};

/// The head's physical part and how it settles after a slap.
struct HeadPhysicsConfig {
    float mass = 0.0f;  ///< kg
    float angularDrag = 0.0f;
    float maxAngularVelocity = 0.0f;     ///< rad/s
    float sleepLinearThreshold = 0.0f;   ///< m/s
    float sleepAngularThreshold = 0.0f;  ///< rad/s
    float lowTwistLimit = 0.0f;          ///< degrees
    float highTwistLimit = 0.0f;
    float swing1Limit = 0.0f;
    float swing2Limit = 0.0f;
    float headFixRandomSphereRadius = 0.0f;  ///< degrees of wobble around the rest rotation
    float errorSpeedBaseCoefficent = 0.0f;
};

struct HeadsConfig {
    std::array<HeadLookConfig, kHeadTypeCount> kinds;
    HeadPhysicsConfig physics;
    Color hpBarBack;
    Color hpBarFill;
    Color standColor;  ///< the post a head stands on
};

/// One rung of the slapper ladder. Lengths in metres in the slapper's own axes (+z out from the
/// rotor's axis, +y up, +x the way the ring turns), angles in degrees.
struct SlapperConfig {
    int32_t power = 0;  ///< hit points per slap
    float currencyMultiplier = 0.0f;
    Color color;   ///< the main part
    Color accent;  ///< handle, cuff or sole
    Color trail;

    Vector3 hitterSize{0.0f};     ///< the box that slaps
    Vector3 hitterCenter{0.0f};   ///< its centre, from the hitting part's origin
    Vector3 triggerSize{0.0f};    ///< the volume that arms on a head's volume
    Vector3 triggerOffset{0.0f};  ///< its centre, from the hitting place

    // Hand and kick: the part that hangs on a joint at the arm's end.
    float hingeDistance = 0.0f;  ///< hitting part's centre back to the hinge
    float mass = 0.0f;           ///< kg
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float twistLimit = 0.0f;
    float swing1Limit = 0.0f;
    float swing2Limit = 0.0f;
    float jointBounciness = 0.0f;

    // Top-down slappers: the pivot, its rest pose and the volume that starts the swing.
    float implementLength = 0.0f;  ///< pivot to the hitting part (implements)
    float legLength = 0.0f;        ///< hip to knee (kick from above)
    float footLength = 0.0f;       ///< knee to the hitting part (kick from above)
    Vector3 pivotRestAngles{0.0f};
    Vector3 baseJointRestAngles{0.0f};  ///< kick from above
    Vector3 footJointRestAngles{0.0f};  ///< kick from above
    Vector3 swingTriggerSize{0.0f};
    Vector3 swingTriggerOffset{0.0f};  ///< its centre, from the hitting place
};

struct SlappersConfig {
    std::array<SlapperConfig, 7> types;  ///< indexed by SlapperType
    float reach = 0.0f;                  ///< m from the rotor's axis to the hitting part
    float hitHeight = 0.0f;              ///< m above the ground where slappers meet heads
    float trailTime = 0.0f;              ///< s a trail point lasts
    float trailWidth = 0.0f;             ///< m
    float trailMaxSpeed = 0.0f;          ///< m/s: a trail breaks where its tip went faster
    float armThickness = 0.0f;           ///< m
    float hubRadius = 0.0f;              ///< m: the arms start here
    Color rotorColor;
    Color armColor;
};

struct SceneLookConfig {
    Color sky;
    Color ground;
    Vector3 cameraPosition{0.0f};
    float cameraPitch = 0.0f;  ///< degrees down from level
    float horizontalFOV = 0.0f;
    float minVerticalFOV = 0.0f;
    Vector3 lightAngles{0.0f};  ///< Euler degrees of the sun
    Color lightColor;
    Color ambient;
};

/// Where the HUD's pieces go, in reference units (a 1080 x 1920 portrait or 1920 x 1080
/// landscape layout, scaled to fit inside the window).
struct HudLayoutConfig {
    float margin = 0.0f;  ///< kept clear along every edge of the window
    float gap = 0.0f;     ///< between neighbouring pieces
    Vector2 title{0.0f};  ///< "LEVEL n"
    Vector2 bar{0.0f};
    Vector2 money{0.0f};
    Vector2 sound{0.0f};
    Vector2 button{0.0f};
    float buttonGap = 0.0f;     ///< least space between two upgrade buttons in a row
    float buttonGapMax = 0.0f;  ///< the most it grows to on a wide window
    Vector2 hint{0.0f};
    Vector2 toMerge{0.0f};   ///< the hint's arrow to the merge button
    Vector2 card{0.0f};      ///< the completion panel's card
    Vector2 nextLevel{0.0f};  ///< its button
    Vector2 notice{0.0f};    ///< the strip of an on-screen notice
    float ringWidth = 0.0f;  ///< of the window's height: the ring's width, kept clear in landscape
};

struct HudConfig {
    HudLayoutConfig layout;
    Color textShadow;               ///< behind the texts drawn over the scene
    float textShadowOffset = 0.0f;  ///< reference units down and to the right
    Color text;
    Color buttonColor;
    Color buttonDisabled;
    Color progressBack;
    Color progressFill;
    Color panelColor;
    Color accent;  ///< the panel's button and the hints
    Color noticeBack;     ///< the strip behind an on-screen notice
    Color noticeText;     ///< its text
    float noticeSeconds = 0.0f;  ///< how long a notice shows, s
    // Font sizes, in reference units.
    int32_t titleSize = 0;  ///< "LEVEL n"
    int32_t moneySize = 0;
    int32_t buttonTextSize = 0;  ///< an upgrade button's title and level
    int32_t priceSize = 0;       ///< its price strip
    int32_t hintSize = 0;        ///< "TAP TO SPEED UP!"
    int32_t cardTitleSize = 0;   ///< "LEVEL COMPLETE!"
    int32_t cardTextSize = 0;    ///< the card's note
    int32_t nextLevelSize = 0;   ///< "NEXT LEVEL"
    int32_t noticeSize = 0;      ///< a notice's text
};

/// The pause screen, the settings panel and its gear, in reference units (1080 x 1920).
struct MenuConfig {
    Color dim;          ///< over the game while it is paused
    Color panelColor;   ///< the panel's card
    Color rowColor;     ///< a row's button
    Color onColor;      ///< a switch that is on
    Color dangerColor;  ///< the reset row and its confirmation
    Color text;
    float panelWidth = 0.0f;
    float rowHeight = 0.0f;
    float rowGap = 0.0f;
    int32_t titleSize = 0;  ///< font size of "PAUSED" and "SETTINGS"
    int32_t rowTextSize = 0;
    int32_t hintSize = 0;
    float margin = 0.0f;  ///< kept clear around the pause screen and the panel at any shape
    float gearSize = 0.0f;
    float gearInset = 0.0f;          ///< from the top left corner to the gear's centre, both ways
    float reducedBurstShare = 0.0f;  ///< reduced motion: of the confetti and sparks thrown
    float reducedBurstSpeedShare = 0.0f;  ///< of their speed
    float reducedTrailShare = 0.0f;       ///< of a trail's length
};

struct EffectsConfig {
    int32_t confettiCount = 0;
    float confettiLifetime = 0.0f;  ///< s
    float confettiSpeed = 0.0f;     ///< m/s, the fastest piece
    float confettiSlowest = 0.0f;   ///< of confettiSpeed: the slowest piece
    float confettiSize = 0.0f;      ///< m, a piece's edge
    float confettiGravity = 0.0f;   ///< m/s^2
    std::vector<Color> confettiColors;
    int32_t mergeSparkCount = 0;
    float mergeSparkMinSpeed = 0.0f;  ///< m/s
    float mergeSparkMaxSpeed = 0.0f;
    float mergeSparkLifetime = 0.0f;  ///< s
    float mergeSparkSize = 0.0f;      ///< m
    float mergeSparkGravity = 0.0f;   ///< m/s^2
    std::vector<Color> mergeColors;
    // The floating messages, in reference units.
    Vector2 slapMoney{0.0f};  ///< a slap's pay
    int32_t slapMoneySize = 0;
    Vector2 payout{0.0f};  ///< an exploded head's pay
    int32_t payoutSize = 0;
    Vector2 upgradeArrow{0.0f};  ///< the arrow over an upgrade button as it is bought
};

struct SoundConfig {
    int32_t slapVariants = 0;  ///< distinct slaps, soft to heavy
    float slapVolume = 0.0f;   ///< 0..1
    float clickVolume = 0.0f;
};

struct GameConfig {
    std::string digest;  ///< of the tuning file's text (FNV-1a, 64 bits, in hex)
    EconomyConfig economy;
    LevelsConfig levels;
    HeadsConfig heads;
    SlappersConfig slappers;
    SceneLookConfig scene;
    HudConfig hud;
    MenuConfig menu;
    EffectsConfig effects;
    SoundConfig sound;
};
