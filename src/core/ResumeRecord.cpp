#include "core/ResumeRecord.h"

#include <charconv>
#include <cmath>

#include "core/HeadType.h"
#include "platform/core/FloatText.h"

namespace {

constexpr std::string_view kTag = "resume 1";
constexpr int32_t kMaxHp = (1 << 28) - 1;  // what a queued head's record holds

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool ReadInt(std::string_view text, int32_t min, int32_t max, int32_t& out) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

/// Reads the fields one after the other, each `name=value`, and notes the first fault.
class FieldReader {
  public:
    explicit FieldReader(std::vector<std::string_view> fields) : fields_(std::move(fields)) {}

    /// The value of the next field, which must be `name`.
    std::optional<std::string_view> Next(std::string_view name) {
        if (!error.empty()) {
            return std::nullopt;
        }
        if (next_ >= fields_.size()) {
            return Fail(std::string(name), "is missing");
        }
        const std::string_view field = fields_[next_++];
        const size_t equals = field.find('=');
        if (equals == std::string_view::npos || field.substr(0, equals) != name) {
            return Fail(std::string(name), "expected here, found '" +
                                               std::string(field.substr(0, 40)) + "'");
        }
        return field.substr(equals + 1);
    }
    void Int(std::string_view name, int32_t min, int32_t max, int32_t& out) {
        const std::optional<std::string_view> value = Next(name);
        if (value && !ReadInt(*value, min, max, out)) {
            Fail(std::string(name), "is not a whole number from " + std::to_string(min) + " to " +
                                        std::to_string(max));
        }
    }
    std::nullopt_t Fail(const std::string& name, const std::string& what) {
        if (error.empty()) {
            error = name + " " + what;
        }
        return std::nullopt;
    }
    bool AtEnd() const { return next_ == fields_.size(); }

    std::string error;

  private:
    std::vector<std::string_view> fields_;
    size_t next_ = 0;
};

bool ReadSlot(std::string_view text, ResumeSlot& slot) {
    if (text.empty()) {
        return true;  // an empty slot
    }
    const std::vector<std::string_view> heads = Split(text, ',');
    for (size_t i = 0; i < heads.size(); ++i) {
        const std::vector<std::string_view> parts = Split(heads[i], '.');
        // The served head carries its start hit points too.
        if (parts.size() != (i == 0 ? 3u : 2u)) {
            return false;
        }
        int32_t kind = 0;
        QueuedHead head;
        if (!ReadInt(parts[0], 0, kHeadTypeCount - 1, kind) ||
            !ReadInt(parts[1], 1, kMaxHp, head.hp)) {
            return false;
        }
        head.kind = static_cast<HeadType>(kind);
        if (i == 0 && !ReadInt(parts[2], head.hp, kMaxHp, slot.servedStartHp)) {
            return false;
        }
        slot.heads.push_back(head);
    }
    return true;
}

}  // namespace

std::string ResumeRecord::ToText() const {
    std::string text(kTag);
    const auto field = [&text](std::string_view name, const std::string& value) {
        text += ';';
        text += name;
        text += '=';
        text += value;
    };
    field("level", std::to_string(level));
    field("digest", digest);
    field("state", inPlay ? "play" : "done");
    field("income", std::to_string(incomeRateLevel));
    field("speed", std::to_string(speedLevel));
    field("slapper", std::to_string(slapperLevel));
    field("merge", std::to_string(mergeLevel));
    field("created", std::to_string(createdHp));
    field("progress", std::to_string(totalProgress));
    field("payout", FloatText::Format(payout));
    std::string types;
    for (SlapperType type : ring) {
        types += (types.empty() ? "" : ",") + std::to_string(static_cast<int32_t>(type));
    }
    field("ring", types);
    std::string queues;
    for (size_t s = 0; s < slots.size(); ++s) {
        if (s > 0) {
            queues += '/';
        }
        const ResumeSlot& slot = slots[s];
        for (size_t i = 0; i < slot.heads.size(); ++i) {
            if (i > 0) {
                queues += ',';
            }
            queues += std::to_string(static_cast<int32_t>(slot.heads[i].kind)) + '.' +
                      std::to_string(slot.heads[i].hp);
            if (i == 0) {
                queues += '.' + std::to_string(slot.servedStartHp);
            }
        }
    }
    field("slots", queues);
    return text;
}

std::optional<ResumeRecord> ResumeRecord::FromText(std::string_view text, std::string& error) {
    std::vector<std::string_view> fields = Split(text, ';');
    if (fields.empty() || fields.front() != kTag) {
        error = "not a resume record of this version";
        return std::nullopt;
    }
    fields.erase(fields.begin());
    FieldReader read(std::move(fields));
    ResumeRecord record;
    read.Int("level", 0, 1000001, record.level);
    if (const auto digest = read.Next("digest")) {
        record.digest = std::string(*digest);
    }
    if (const auto state = read.Next("state")) {
        if (*state != "play" && *state != "done") {
            read.Fail("state", "is neither play nor done");
        }
        record.inPlay = *state == "play";
    }
    read.Int("income", 0, 1000000, record.incomeRateLevel);
    read.Int("speed", 0, 1000000, record.speedLevel);
    read.Int("slapper", 0, 1000000, record.slapperLevel);
    read.Int("merge", 0, 1000000, record.mergeLevel);
    read.Int("created", 0, 2147483647, record.createdHp);
    read.Int("progress", 0, 2147483647, record.totalProgress);
    if (const auto payout = read.Next("payout")) {
        const std::optional<float> value = FloatText::Parse(*payout);
        if (!value || !std::isfinite(*value) || *value < 0.0f) {
            read.Fail("payout", "is not an amount of money");
        } else {
            record.payout = *value;
        }
    }
    if (const auto ring = read.Next("ring"); ring && !ring->empty()) {
        for (std::string_view part : Split(*ring, ',')) {
            int32_t type = 0;
            if (!ReadInt(part, 0, static_cast<int32_t>(SlapperType::SledgeHammer), type)) {
                read.Fail("ring", "holds a slapper type that is not one");
                break;
            }
            record.ring.push_back(static_cast<SlapperType>(type));
        }
    }
    if (const auto slots = read.Next("slots"); slots && !slots->empty()) {
        for (std::string_view part : Split(*slots, '/')) {
            ResumeSlot slot;
            if (!ReadSlot(part, slot)) {
                read.Fail("slots", "holds a head that is not kind.hp (kind.hp.start first)");
                break;
            }
            record.slots.push_back(std::move(slot));
        }
    }
    if (read.error.empty() && !read.AtEnd()) {
        read.Fail("the record", "goes on after its last field");
    }
    if (read.error.empty() && record.inPlay) {
        const auto slotCount = static_cast<int32_t>(record.slots.size());
        const auto ringSize = static_cast<int32_t>(record.ring.size());
        if (slotCount < 1 || slotCount > maxSlots) {
            read.Fail("slots", "must be 1 to " + std::to_string(maxSlots));
        } else if (ringSize < 1 || ringSize > maxRing) {
            read.Fail("ring", "must hold 1 to " + std::to_string(maxRing) + " slappers");
        } else if (record.createdHp < 1 || record.totalProgress > record.createdHp ||
                   record.HpLeft() != int64_t{record.createdHp} - record.totalProgress) {
            read.Fail("progress", "and the hit points left do not add up to created");
        } else if (record.HeadsLeft() == 0) {
            read.Fail("slots", "hold no head: the level was complete");
        }
    }
    if (read.error.empty() && !record.inPlay && (!record.ring.empty() || !record.slots.empty())) {
        read.Fail("state", "done keeps only the payout");
    }
    if (!read.error.empty()) {
        error = read.error;
        return std::nullopt;
    }
    return record;
}

int64_t ResumeRecord::HpLeft() const {
    int64_t left = 0;
    for (const ResumeSlot& slot : slots) {
        for (const QueuedHead& head : slot.heads) {
            left += head.hp;
        }
    }
    return left;
}

size_t ResumeRecord::HeadsLeft() const {
    size_t left = 0;
    for (const ResumeSlot& slot : slots) {
        left += slot.heads.size();
    }
    return left;
}
