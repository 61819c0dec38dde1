#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One change to a tuning file: the value at `key` becomes `value`.
struct TuningEdit {
    /// A dotted path to a value: "economy.speedLevels", "heads.A.maxHp",
    /// "levels.level[0].totalHP", or one entry of a list, "economy.speedLevels[2]".
    std::string key;
    /// The new value as it is written in the file: `1.5`, `"#ff0000"`, `[20, 60]`.
    std::string value;
};

/// The edited text, or every reason the edits were refused (then there is no text).
struct TuningWriteResult {
    std::optional<std::string> text;
    std::vector<std::string> errors;
};

/// Writes new values into the text of a tuning file the way a designer would by hand: only the
/// value text of each edited key changes; every comment, blank line, the order of the keys and
/// the spacing around them stay byte for byte. It does not judge the values (the strict reader
/// does); it refuses what it cannot write faithfully.
class TuningWriter {
  public:
    /// `text` with the edits applied. Refused, with one "FILE:LINE: KEY: REASON" line each (the
    /// line left out when there is none), when the text is not a TOML document, a key names no
    /// value of it (or names a table), a value is not exactly one TOML value, or a key is edited
    /// twice or inside another edited key. `fileName` is used in messages only.
    [[nodiscard]] static TuningWriteResult Apply(std::string_view text,
                                                 const std::vector<TuningEdit>& edits,
                                                 const std::string& fileName);

    /// "KEY=VALUE" (the command line's form, spaces around '=' allowed) as an edit; nothing
    /// without a '=' or with an empty key or value.
    [[nodiscard]] static std::optional<TuningEdit> ParseEdit(std::string_view text);
};
