#include "content/ConfigReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "content/TomlTable.h"
#include "platform/core/RegularFile.h"

namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
const std::vector<std::string_view> kHeadNames = {"A", "B", "C", "D", "E", "F",
                                                  "G", "H", "I", "J", "K"};
// The template library's names of the ladder's rungs, in ladder order.
constexpr std::string_view kSlapperNames[] = {"hand", "kick",   "kick2",       "pan",
                                              "bat",  "shovel", "sledgeHammer"};
// The bottom of kind A's hit-point range, which the maxima rise from.
constexpr int32_t kLowestHp = 25;

/// Reads the table `key` of `parent` with `read`, then reports the keys `read` did not ask for.
template <class Read>
void ReadTable(TomlTable& parent, std::string_view key, Read read) {
    TomlTable table = parent.Table(key);
    read(table);
    table.Finish();
}

template <class Row>
std::vector<Row> PriceRows(const std::vector<int32_t>& costs) {
    std::vector<Row> rows;
    rows.reserve(costs.size());
    for (int32_t cost : costs) {
        rows.push_back({cost});
    }
    return rows;
}

void ReadEconomy(TomlTable& t, EconomyConfig& e) {
    e.startIncomeRate = t.Float("startIncomeRate", 0.01f, 1e6f);
    e.incomeRateChangeRate = t.Float("incomeRateChangeRate", 0.0f, 1e6f);
    e.startRotationSpeed = t.Float("startRotationSpeed", 0.05f, 20.0f);
    e.rotationSpeedChangeRate = t.Float("rotationSpeedChangeRate", 0.0f, 20.0f);
    e.incomeRateLevels = PriceRows<IncomeRateLevel>(t.IntList("incomeRateLevels", 1, kMaxInt));
    e.speedLevels = PriceRows<SpeedLevel>(t.IntList("speedLevels", 1, kMaxInt));
    e.slapperLevels = PriceRows<SlapperLevel>(t.IntList("slapperLevels", 1, kMaxInt));
    e.mergeLevels = PriceRows<MergeLevel>(t.IntList("mergeLevels", 1, kMaxInt));
    e.incomeRateCostChangeRate = t.Float("incomeRateCostChangeRate", 1.0f, 10.0f);
    e.rotationSpeedCostChangeRate = t.Float("rotationSpeedCostChangeRate", 1.0f, 10.0f);
    e.addSlapperCostChangeRate = t.Float("addSlapperCostChangeRate", 1.0f, 10.0f);
    e.mergeSlapperCostChangeRate = t.Float("mergeSlapperCostChangeRate", 1.0f, 10.0f);
    e.incomeRateBaseCost = t.Int("incomeRateBaseCost", 1, kMaxInt);
    e.rotationSpeedBaseCost = t.Int("rotationSpeedBaseCost", 1, kMaxInt);
    e.addSlapperBaseCost = t.Int("addSlapperBaseCost", 1, kMaxInt);
    e.mergeBaseCost = t.Int("mergeBaseCost", 1, kMaxInt);
    // Every level starts with one hand on the ring, and 360 / count must leave room between.
    e.maxSlapperCount = t.Int("maxSlapperCount", 1, 12);
}

/// Kind `k` of the heads, whose maxHp must rise above the kind before it.
void ReadHeadKind(TomlTable& kind, HeadsConfig& h, size_t k) {
    HeadLookConfig& look = h.kinds[k];
    look.maxHp = kind.Int("maxHp", kLowestHp + 1, 100000000);
    const int32_t below = k == 0 ? kLowestHp : h.kinds[k - 1].maxHp;
    if (look.maxHp <= below) {
        kind.Refuse("maxHp", k == 0 ? "must be above 25, where kind A's range starts"
                                    : "must be above kind " + std::string(kHeadNames[k - 1]) +
                                          "'s maxHp (" + std::to_string(below) + ")");
    }
    look.size = kind.Float("size", 0.2f, 3.0f);
    look.shape = static_cast<HeadShape>(kind.Choice("shape", {"sphere", "egg", "box", "barrel"}));
    look.topping = static_cast<HeadTopping>(
        kind.Choice("topping", {"none", "ears", "cap", "mohawk", "horns", "helmet", "crown"}));
    look.toppingColor = kind.ColorValue("toppingColor");
    // The colour picker keeps one of several variants: one alone would be no choice.
    look.colors = kind.ColorList("colors", 2);
}

void ReadHeadPhysics(TomlTable& p, HeadPhysicsConfig& f) {
    f.mass = p.Float("mass", 0.01f, 100.0f);
    f.angularDrag = p.Float("angularDrag", 0.0f, 100.0f);
    f.maxAngularVelocity = p.Float("maxAngularVelocity", 0.1f, 100.0f);
    f.sleepLinearThreshold = p.Float("sleepLinearThreshold", 0.0f, 10.0f);
    f.sleepAngularThreshold = p.Float("sleepAngularThreshold", 0.0f, 10.0f);
    f.lowTwistLimit = p.Float("lowTwistLimit", -180.0f, 0.0f);
    f.highTwistLimit = p.Float("highTwistLimit", 0.0f, 180.0f);
    f.swing1Limit = p.Float("swing1Limit", 0.0f, 180.0f);
    f.swing2Limit = p.Float("swing2Limit", 0.0f, 180.0f);
    f.headFixRandomSphereRadius = p.Float("headFixRandomSphereRadius", 0.0f, 180.0f);
    f.errorSpeedBaseCoefficent = p.Float("errorSpeedBaseCoefficent", 0.0f, 10.0f);
}

void ReadHeads(TomlTable& t, HeadsConfig& h) {
    for (size_t k = 0; k < h.kinds.size(); ++k) {
        ReadTable(t, kHeadNames[k], [&](TomlTable& kind) { ReadHeadKind(kind, h, k); });
    }
    ReadTable(t, "physics", [&](TomlTable& p) { ReadHeadPhysics(p, h.physics); });
    h.hpBarBack = t.ColorValue("hpBarBack");
    h.hpBarFill = t.ColorValue("hpBarFill");
    h.standColor = t.ColorValue("standColor");
}

void ReadLevels(TomlTable& t, LevelsConfig& l, const HeadsConfig& heads) {
    // A level fits a kind when twice the kind's maximum is below its total; below that no head
    // could be made and the level could not be built.
    const int32_t smallestFit = 2 * heads.kinds[0].maxHp;
    const std::string tooSmall =
        "no head kind fits: a level needs more than twice kind A's "
        "maxHp (" +
        std::to_string(smallestFit) + ")";
    l.startHP = t.Int("startHP", 1, 1000000000);
    if (l.startHP <= smallestFit) {
        t.Refuse("startHP", tooSmall);
    }
    // Below 1 the generated levels would shrink until no kind fits them.
    l.hpChangeRate = t.Float("hpChangeRate", 1.0f, 10.0f);
    l.slotCircleRadius = t.Float("slotCircleRadius", 0.5f, 20.0f);
    for (TomlTable& entry : t.TableList("level")) {
        LevelConfig level;
        level.totalHP = entry.Int("totalHP", 0, 1000000000);
        level.slotCount = entry.Int("slotCount", 0, 12);
        for (int32_t kind : entry.ChoiceList("headTypes", kHeadNames)) {
            level.headTypes.push_back(static_cast<HeadType>(kind));
        }
        if (level.totalHP != 0 && level.headTypes.empty() && level.totalHP <= smallestFit) {
            entry.Refuse("totalHP", tooSmall + ", or list its headTypes");
        }
        entry.Finish();
        l.levels.push_back(std::move(level));
    }
}

// Box sizes of slapper parts and volumes, and offsets of their centres, in metres.
constexpr float kMinSize = 0.01f;
constexpr float kMaxSize = 5.0f;
constexpr float kMaxOffset = 5.0f;

/// The part that hangs on a joint at the end of the arm (hand and kick).
void ReadJointed(TomlTable& t, SlapperConfig& c) {
    c.hingeDistance = t.Float("hingeDistance", 0.0f, kMaxSize);
    c.mass = t.Float("mass", 0.01f, 100.0f);
    c.drag = t.Float("drag", 0.0f, 100.0f);
    c.angularDrag = t.Float("angularDrag", 0.0f, 100.0f);
    c.twistLimit = t.Float("twistLimit", 0.0f, 180.0f);
    c.swing1Limit = t.Float("swing1Limit", 0.0f, 180.0f);
    c.swing2Limit = t.Float("swing2Limit", 0.0f, 180.0f);
    c.jointBounciness = t.Float("jointBounciness", 0.0f, 1.0f);
}

/// The pivot of a slapper that comes down from above and the volume that starts its swing.
void ReadTopDown(TomlTable& t, SlapperConfig& c, bool isKick) {
    if (isKick) {
        c.legLength = t.Float("legLength", 0.05f, kMaxSize);
        c.footLength = t.Float("footLength", 0.05f, kMaxSize);
        c.pivotRestAngles = t.Vector("pivotRestAngles", 0.0f, 360.0f);
        c.baseJointRestAngles = t.Vector("baseJointRestAngles", 0.0f, 360.0f);
        c.footJointRestAngles = t.Vector("footJointRestAngles", 0.0f, 360.0f);
    } else {
        c.implementLength = t.Float("implementLength", 0.05f, kMaxSize);
        c.pivotRestAngles = t.Vector("pivotRestAngles", 0.0f, 360.0f);
        // The swing lowers z to 0 and reads the rest angles back in [0, 360): a rest z outside
        // (0, 180) would swing the implement the wrong way or not at all.
        if (c.pivotRestAngles.z <= 0.0f || c.pivotRestAngles.z >= 180.0f) {
            t.Refuse("pivotRestAngles", "its z (the raised lean) must be between 0 and 180");
        }
    }
    c.swingTriggerSize = t.Vector("swingTriggerSize", kMinSize, kMaxSize);
    c.swingTriggerOffset = t.Vector("swingTriggerOffset", -kMaxOffset, kMaxOffset);
}

/// Rung `i` of the ladder, which must be worth more than the rung before it.
void ReadSlapperType(TomlTable& type, SlappersConfig& s, size_t i) {
    SlapperConfig& c = s.types[i];
    c.power = type.Int("power", 1, 100000000);
    c.currencyMultiplier = type.Float("currencyMultiplier", 0.01f, 1e6f);
    // A merge gives up two slappers for one: the one it makes must be worth more.
    if (i > 0 && c.power <= s.types[i - 1].power) {
        type.Refuse("power", "must be above " + std::string(kSlapperNames[i - 1]) + "'s power (" +
                                 std::to_string(s.types[i - 1].power) + ")");
    }
    if (i > 0 && c.currencyMultiplier < s.types[i - 1].currencyMultiplier) {
        type.Refuse("currencyMultiplier",
                    "must not be below " + std::string(kSlapperNames[i - 1]) + "'s");
    }
    c.color = type.ColorValue("color");
    c.accent = type.ColorValue("accent");
    c.trail = type.ColorValue("trail");
    c.hitterSize = type.Vector("hitterSize", kMinSize, kMaxSize);
    c.hitterCenter = type.Vector("hitterCenter", -kMaxOffset, kMaxOffset);
    c.triggerSize = type.Vector("triggerSize", kMinSize, kMaxSize);
    c.triggerOffset = type.Vector("triggerOffset", -kMaxOffset, kMaxOffset);
    const auto kind = static_cast<SlapperType>(i);
    if (kind == SlapperType::Hand || kind == SlapperType::Kick) {
        ReadJointed(type, c);
    } else {
        ReadTopDown(type, c, kind == SlapperType::Kick2);
    }
}

void ReadSlappers(TomlTable& t, SlappersConfig& s) {
    s.reach = t.Float("reach", 0.5f, 20.0f);
    s.hitHeight = t.Float("hitHeight", 0.1f, 5.0f);
    s.trailTime = t.Float("trailTime", 0.01f, 5.0f);
    s.trailWidth = t.Float("trailWidth", 0.01f, 2.0f);
    s.trailMaxSpeed = t.Float("trailMaxSpeed", 1.0f, 10000.0f);
    s.armThickness = t.Float("armThickness", 0.01f, 1.0f);
    s.hubRadius = t.Float("hubRadius", 0.05f, 5.0f);
    s.rotorColor = t.ColorValue("rotorColor");
    s.armColor = t.ColorValue("armColor");
    for (size_t i = 0; i < s.types.size(); ++i) {
        ReadTable(t, kSlapperNames[i], [&](TomlTable& type) { ReadSlapperType(type, s, i); });
    }
}

void ReadScene(TomlTable& t, SceneLookConfig& s) {
    s.sky = t.ColorValue("sky");
    s.ground = t.ColorValue("ground");
    s.cameraPosition = t.Vector("cameraPosition", -100.0f, 100.0f);
    s.cameraPitch = t.Float("cameraPitch", 0.0f, 90.0f);
    s.horizontalFOV = t.Float("horizontalFOV", 1.0f, 179.0f);
    s.minVerticalFOV = t.Float("minVerticalFOV", 1.0f, 179.0f);
    s.lightAngles = t.Vector("lightAngles", -360.0f, 360.0f);
    s.lightColor = t.ColorValue("lightColor");
    s.ambient = t.ColorValue("ambient");
}

/// A length in reference units, as a whole number for a fault's text.
std::string Units(float value) { return std::to_string(std::lround(value)); }

void ReadHudLayout(TomlTable& t, HudLayoutConfig& l) {
    constexpr float kMost = 1080.0f;  // the shorter side of either layout
    l.margin = t.Float("margin", 0.0f, 200.0f);
    l.gap = t.Float("gap", 0.0f, 200.0f);
    l.title = t.Size("title", 1.0f, kMost);
    l.bar = t.Size("bar", 1.0f, kMost);
    l.money = t.Size("money", 1.0f, kMost);
    l.sound = t.Size("sound", 1.0f, kMost);
    l.button = t.Size("button", 1.0f, kMost);
    l.buttonGap = t.Float("buttonGap", 0.0f, 200.0f);
    l.buttonGapMax = t.Float("buttonGapMax", 0.0f, 1000.0f);
    l.hint = t.Size("hint", 1.0f, kMost);
    l.toMerge = t.Size("toMerge", 1.0f, kMost);
    l.card = t.Size("card", 1.0f, kMost);
    l.nextLevel = t.Size("nextLevel", 1.0f, kMost);
    l.notice = t.Size("notice", 1.0f, kMost);
    l.ringWidth = t.Float("ringWidth", 0.0f, 1.5f);
    if (l.buttonGapMax < l.buttonGap) {
        t.Refuse("buttonGapMax", "must be at least buttonGap");
    }
    // The narrowest portrait window must hold the row of four buttons.
    const float row = 2.0f * l.margin + 4.0f * l.button.x + 3.0f * l.buttonGap;
    if (row > 1080.0f) {
        t.Refuse("button",
                 "more than the 1080 of a portrait layout: four buttons, three "
                 "buttonGaps and two margins are " +
                     Units(row) + " wide");
    }
    // In landscape the HUD stands on both sides of the ring.
    const float side = (1920.0f - l.ringWidth * 1080.0f) * 0.5f;
    const float left = l.margin + std::max({l.title.x, l.bar.x, l.money.x, l.hint.x});
    const float right = l.margin + 2.0f * l.button.x + 2.0f * l.gap + l.toMerge.x;
    if (std::max(left, right) > side) {
        t.Refuse("ringWidth", "leaves the HUD no room beside the ring: " + Units(side) +
                                  " each side, but the left column (margin and the widest of "
                                  "title, bar, money and hint) takes " +
                                  Units(left) +
                                  " and the buttons two by two with the arrow to "
                                  "merge " +
                                  Units(right));
    }
    if (l.card.x > 1080.0f - 2.0f * l.margin || l.card.y > 1080.0f - 2.0f * l.margin) {
        t.Refuse("card", "must fit inside 1080 x 1080 less the margins");
    }
    if (l.nextLevel.x > l.card.x || l.nextLevel.y > l.card.y) {
        t.Refuse("nextLevel", "must fit inside the card");
    }
}

void ReadHud(TomlTable& t, HudConfig& h) {
    ReadTable(t, "layout", [&](TomlTable& l) { ReadHudLayout(l, h.layout); });
    h.textShadow = t.ColorValue("textShadow");
    h.textShadowOffset = t.Float("textShadowOffset", 0.0f, 40.0f);
    h.text = t.ColorValue("text");
    h.buttonColor = t.ColorValue("buttonColor");
    h.buttonDisabled = t.ColorValue("buttonDisabled");
    h.progressBack = t.ColorValue("progressBack");
    h.progressFill = t.ColorValue("progressFill");
    h.panelColor = t.ColorValue("panelColor");
    h.accent = t.ColorValue("accent");
    h.noticeBack = t.ColorValue("noticeBack");
    h.noticeText = t.ColorValue("noticeText");
    h.noticeSeconds = t.Float("noticeSeconds", 0.5f, 60.0f);
    h.titleSize = t.Int("titleSize", 8, 200);
    h.moneySize = t.Int("moneySize", 8, 200);
    h.buttonTextSize = t.Int("buttonTextSize", 8, 200);
    h.priceSize = t.Int("priceSize", 8, 200);
    h.hintSize = t.Int("hintSize", 8, 200);
    h.cardTitleSize = t.Int("cardTitleSize", 8, 200);
    h.cardTextSize = t.Int("cardTextSize", 8, 200);
    h.nextLevelSize = t.Int("nextLevelSize", 8, 200);
    h.noticeSize = t.Int("noticeSize", 8, 200);
}

void ReadMenu(TomlTable& t, MenuConfig& m) {
    m.dim = t.ColorValue("dim");
    m.panelColor = t.ColorValue("panelColor");
    m.rowColor = t.ColorValue("rowColor");
    m.onColor = t.ColorValue("onColor");
    m.dangerColor = t.ColorValue("dangerColor");
    m.text = t.ColorValue("text");
    m.panelWidth = t.Float("panelWidth", 200.0f, 1080.0f);
    m.rowHeight = t.Float("rowHeight", 40.0f, 400.0f);
    m.rowGap = t.Float("rowGap", 0.0f, 200.0f);
    m.titleSize = t.Int("titleSize", 8, 200);
    m.rowTextSize = t.Int("rowTextSize", 8, 200);
    m.hintSize = t.Int("hintSize", 8, 200);
    m.margin = t.Float("margin", 0.0f, 300.0f);
    m.gearSize = t.Float("gearSize", 40.0f, 400.0f);
    m.gearInset = t.Float("gearInset", 20.0f, 400.0f);
    m.reducedBurstShare = t.Float("reducedBurstShare", 0.0f, 1.0f);
    m.reducedBurstSpeedShare = t.Float("reducedBurstSpeedShare", 0.0f, 1.0f);
    m.reducedTrailShare = t.Float("reducedTrailShare", 0.0f, 1.0f);
}

void ReadEffects(TomlTable& t, EffectsConfig& e) {
    e.confettiCount = t.Int("confettiCount", 1, 500);
    e.confettiLifetime = t.Float("confettiLifetime", 0.1f, 10.0f);
    e.confettiSpeed = t.Float("confettiSpeed", 0.1f, 50.0f);
    e.confettiSlowest = t.Float("confettiSlowest", 0.0f, 1.0f);
    e.confettiSize = t.Float("confettiSize", 0.01f, 2.0f);
    e.confettiGravity = t.Float("confettiGravity", 0.0f, 50.0f);
    e.confettiColors = t.ColorList("confettiColors", 1);
    e.mergeSparkCount = t.Int("mergeSparkCount", 1, 500);
    e.mergeSparkMinSpeed = t.Float("mergeSparkMinSpeed", 0.0f, 50.0f);
    e.mergeSparkMaxSpeed = t.Float("mergeSparkMaxSpeed", 0.0f, 50.0f);
    if (e.mergeSparkMaxSpeed < e.mergeSparkMinSpeed) {
        t.Refuse("mergeSparkMaxSpeed", "must be at least mergeSparkMinSpeed");
    }
    e.mergeSparkLifetime = t.Float("mergeSparkLifetime", 0.1f, 10.0f);
    e.mergeSparkSize = t.Float("mergeSparkSize", 0.01f, 2.0f);
    e.mergeSparkGravity = t.Float("mergeSparkGravity", 0.0f, 50.0f);
    e.mergeColors = t.ColorList("mergeColors", 1);
    e.slapMoney = t.Size("slapMoney", 1.0f, 1080.0f);
    e.slapMoneySize = t.Int("slapMoneySize", 8, 200);
    e.payout = t.Size("payout", 1.0f, 1080.0f);
    e.payoutSize = t.Int("payoutSize", 8, 200);
    e.upgradeArrow = t.Size("upgradeArrow", 1.0f, 1080.0f);
}

void ReadSound(TomlTable& t, SoundConfig& s) {
    s.slapVariants = t.Int("slapVariants", 2, 8);
    s.slapVolume = t.Float("slapVolume", 0.0f, 1.0f);
    s.clickVolume = t.Float("clickVolume", 0.0f, 1.0f);
}

/// Metres as a fault message shows them.
std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", static_cast<double>(value));
    return text;
}

/// Geometry that can never play: the hand that every level starts with must sweep through the
/// heads on the slots' circle, and neighbouring heads of the largest kind must not overlap
/// however few slots a level has. Values already refused are stand-ins and are not judged.
void CheckGeometry(const toml::table& root, ConfigFaults& faults, const GameConfig& config) {
    const toml::table* levels = root["levels"].as_table();
    const toml::table* slappers = root["slappers"].as_table();
    if (levels == nullptr || slappers == nullptr) {
        return;
    }
    const auto faulted = [&](std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys) {
            if (faults.Faulted(key)) {
                return true;
            }
        }
        return false;
    };
    TomlTable levelTable(levels, "levels", faults);
    TomlTable slapperTable(slappers, "slappers", faults);
    const float radius = config.levels.slotCircleRadius;
    const HeadLookConfig& smallest = config.heads.kinds[0];
    const SlapperConfig& hand = config.slappers.types[0];
    if (!faulted({"levels.slotCircleRadius", "slappers.reach", "slappers.hand.hitterSize",
                  "slappers.hand.hitterCenter", "heads.A.size"})) {
        const float middle = config.slappers.reach + hand.hitterCenter.z;
        const float near = middle - hand.hitterSize.z / 2.0f;
        const float far = middle + hand.hitterSize.z / 2.0f;
        const float headNear = radius - smallest.size / 2.0f;
        const float headFar = radius + smallest.size / 2.0f;
        if (far < headNear || near > headFar) {
            slapperTable.Refuse(
                "reach", "a hand at full reach (its hitter from " + Metres(near) + " to " +
                             Metres(far) + " m from the rotor's axis, with slappers.hand's "
                             "hitterSize and hitterCenter) never meets the heads on "
                             "levels.slotCircleRadius = " + Metres(radius) +
                             " (kind A's heads span " + Metres(headNear) + " to " +
                             Metres(headFar) + " m)");
        }
    }
    // The fewest slots a level can have: a generated level has 6 to 8, a hand-made one its own
    // count. A level of one slot has no neighbours.
    int32_t fewest = 6;
    for (const LevelConfig& level : config.levels.levels) {
        if (level.slotCount >= 2 && level.slotCount < fewest) {
            fewest = level.slotCount;
        }
    }
    size_t largest = 0;
    for (size_t k = 1; k < config.heads.kinds.size(); ++k) {
        if (config.heads.kinds[k].size > config.heads.kinds[largest].size) {
            largest = k;
        }
    }
    const std::string sizeKey = "heads." + std::string(kHeadNames[largest]) + ".size";
    if (faulted({"levels.slotCircleRadius", sizeKey})) {
        return;
    }
    constexpr double kPi = 3.14159265358979323846;
    const float size = config.heads.kinds[largest].size;
    const auto apart =
        static_cast<float>(2.0 * static_cast<double>(radius) * std::sin(kPi / fewest));
    if (apart < size) {
        const auto needed = static_cast<float>(static_cast<double>(size) /
                                               (2.0 * std::sin(kPi / fewest)));
        levelTable.Refuse("slotCircleRadius",
                          "neighbouring heads of the largest kind (" + sizeKey + " = " +
                              Metres(size) + ") overlap on " + std::to_string(fewest) +
                              " slots, the fewest a level has: their centres are " +
                              Metres(apart) + " m apart; the circle needs a radius of at least " +
                              Metres(needed));
    }
}

}  // namespace

namespace {
/// A record saved under one tuning file is not resumed under another: FNV-1a over the text.
std::string Digest(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

/// The comment of `text` after the value on `line` (its position outside any string).
std::string TrailingComment(std::string_view line) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            const bool closes = c == quote && (quote == '\'' || i == 0 || line[i - 1] != '\\');
            quote = closes ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '#') {
            const size_t start = line.find_first_not_of("# ", i);
            return start == std::string_view::npos ? std::string()
                                                   : std::string(line.substr(start));
        }
    }
    return {};
}

/// What the file says about the key on `line` (from 1): the comment block nearest above it in
/// its paragraph (keys of one paragraph share the block above the first), then the comment
/// after its value.
std::string CommentOn(const std::vector<std::string_view>& lines, uint32_t line) {
    if (line == 0 || line > lines.size()) {
        return {};
    }
    std::vector<std::string_view> block;
    for (size_t i = line - 1; i-- > 0;) {
        const std::string_view above = lines[i];
        const size_t first = above.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || above[first] == '[') {
            break;
        }
        if (above[first] == '#') {
            block.insert(block.begin(), above.substr(first));
        } else if (!block.empty()) {
            break;
        }
    }
    std::string comment;
    for (std::string_view part : block) {
        const size_t start = part.find_first_not_of("# ");
        std::string_view words = start == std::string_view::npos ? "" : part.substr(start);
        while (!words.empty() && words.back() == '\r') {
            words.remove_suffix(1);
        }
        comment += (comment.empty() ? "" : " ") + std::string(words);
    }
    std::string trailing = TrailingComment(lines[line - 1]);
    while (!trailing.empty() && (trailing.back() == '\r' || trailing.back() == ' ')) {
        trailing.pop_back();
    }
    if (!trailing.empty()) {
        comment = trailing + (comment.empty() ? "" : "\n" + comment);
    }
    return comment;
}

}  // namespace

ConfigResult ConfigReader::ReadText(std::string_view text, const std::string& fileName) {
    ConfigResult result;
    toml::table root;
    try {
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& error) {
        result.errors.push_back(fileName + ":" + std::to_string(error.source().begin.line) + ": " +
                                std::string(error.description()));
        return result;
    }
    ConfigFaults faults(fileName);
    TomlTable top(&root, "", faults);
    GameConfig config;
    config.digest = Digest(text);
    ReadTable(top, "economy", [&](TomlTable& t) { ReadEconomy(t, config.economy); });
    // Heads before levels: whether a level fits a head kind depends on the kinds' maxima.
    ReadTable(top, "heads", [&](TomlTable& t) { ReadHeads(t, config.heads); });
    ReadTable(top, "levels", [&](TomlTable& t) { ReadLevels(t, config.levels, config.heads); });
    ReadTable(top, "slappers", [&](TomlTable& t) { ReadSlappers(t, config.slappers); });
    ReadTable(top, "scene", [&](TomlTable& t) { ReadScene(t, config.scene); });
    ReadTable(top, "hud", [&](TomlTable& t) { ReadHud(t, config.hud); });
    ReadTable(top, "menu", [&](TomlTable& t) { ReadMenu(t, config.menu); });
    ReadTable(top, "effects", [&](TomlTable& t) { ReadEffects(t, config.effects); });
    ReadTable(top, "sound", [&](TomlTable& t) { ReadSound(t, config.sound); });
    top.Finish();
    CheckGeometry(root, faults, config);
    if (faults.Empty()) {
        result.config = std::move(config);
    }
    result.errors = faults.List();
    result.keys = std::move(faults.Keys());
    std::stable_sort(result.keys.begin(), result.keys.end(),
                     [](const TuningKey& a, const TuningKey& b) { return a.line < b.line; });
    std::vector<std::string_view> lines;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (TuningKey& key : result.keys) {
        key.comment = CommentOn(lines, key.line);
    }
    return result;
}

ConfigResult ConfigReader::ReadFile(const std::string& path) {
    std::string text;
    return ReadFile(path, &text);
}

ConfigResult ConfigReader::ReadFile(const std::string& path, std::string* text) {
    const RegularFile::Result file = RegularFile::Read(path, kMaxFileSize);
    if (file.outcome != RegularFile::Outcome::Read) {
        ConfigResult result;
        result.errors.push_back(path + ": cannot be read: " +
                                (file.outcome == RegularFile::Outcome::Missing
                                     ? std::string("No such file or directory")
                                     : file.reason));
        return result;
    }
    *text = file.contents;
    return ReadText(*text, path);
}

std::string ConfigReader::DefaultPath() {
#ifdef __EMSCRIPTEN__
    // The page and the suites under node read the source tree's file (the page preloads it).
    return WHIRLSLAP_DEFAULT_CONFIG;
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(WHIRLSLAP_DEFAULT_CONFIG) : DefaultPathFor(self);
#endif
}

std::string ConfigReader::DefaultPathFor(const std::filesystem::path& executable) {
    const std::filesystem::path exe = std::filesystem::weakly_canonical(executable);
    const std::filesystem::path build = std::filesystem::weakly_canonical(WHIRLSLAP_BUILD_DIR);
    const auto [end, at] = std::mismatch(build.begin(), build.end(), exe.begin(), exe.end());
    if (end == build.end()) {
        return WHIRLSLAP_DEFAULT_CONFIG;
    }
    return (exe.parent_path() / WHIRLSLAP_INSTALLED_CONFIG).lexically_normal().string();
}
