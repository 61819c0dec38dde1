#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <toml++/toml.h>

#include "content/TuningKey.h"
#include "platform/math/MathTypes.h"

/// The faults found in one tuning file, each as "FILE:LINE: KEY: REASON".
class ConfigFaults {
  public:
    explicit ConfigFaults(std::string fileName) : fileName_(std::move(fileName)) {}

    /// A fault of `key` (a dotted path). A key keeps only its first fault: a value already
    /// refused is read as a stand-in, and what follows from the stand-in is no fault of the file.
    void Add(uint32_t line, std::string_view key, std::string_view reason);
    /// Whether `key` (a dotted path) has been refused.
    bool Faulted(std::string_view key) const { return faulted_.count(key) != 0; }
    bool Empty() const { return faults_.empty(); }
    const std::vector<std::string>& List() const { return faults_; }
    const std::string& FileName() const { return fileName_; }
    /// Every value read without a fault, in the order it was read.
    std::vector<TuningKey>& Keys() { return keys_; }

  private:
    std::string fileName_;
    std::vector<std::string> faults_;
    std::set<std::string, std::less<>> faulted_;
    std::vector<TuningKey> keys_;
};

/// How a fault message quotes a text from the file: whole up to kQuotedLength characters,
/// else cut there and marked, so a huge value gives a readable line.
std::string Quoted(std::string_view text);
inline constexpr size_t kQuotedLength = 80;

/// A strict view of one table of the tuning file: each getter takes a key that must be there,
/// of its type and in its range, and remembers it; Finish reports every key nobody asked for.
/// A faulty value is reported and read as the range's low end, so reading goes on and every
/// fault of the file is found in one pass.
class TomlTable {
  public:
    /// `table` may be null (a missing table, already reported): every getter then reads quietly.
    TomlTable(const toml::table* table, std::string path, ConfigFaults& faults);

    float Float(std::string_view key, float min, float max);
    int32_t Int(std::string_view key, int32_t min, int32_t max);
    /// One of `names`; the result is its index.
    int32_t Choice(std::string_view key, const std::vector<std::string_view>& names);
    /// "#RRGGBB" or "#RRGGBBAA".
    Color ColorValue(std::string_view key);
    Vector3 Vector(std::string_view key, float min, float max);
    /// [width, height], each in [min, max].
    Vector2 Size(std::string_view key, float min, float max);
    std::vector<int32_t> IntList(std::string_view key, int32_t min, int32_t max,
                                 size_t minCount = 0);
    std::vector<Color> ColorList(std::string_view key, size_t minCount);
    /// Each entry one of `names`, as indices.
    std::vector<int32_t> ChoiceList(std::string_view key,
                                    const std::vector<std::string_view>& names);
    /// A sub-table that must be there.
    TomlTable Table(std::string_view key);
    /// An array of tables, which may be empty.
    std::vector<TomlTable> TableList(std::string_view key);

    /// Reports the keys of this table that no getter asked for.
    void Finish();

    /// Reports a fault of a value read earlier, at its line (for checks across keys).
    void Refuse(std::string_view key, std::string_view reason);
    const std::string& Path() const { return path_; }
    /// Whether `key` of this table has been refused (its value is a stand-in).
    bool Faulted(std::string_view key) const { return faults_->Faulted(KeyPath(key)); }

  private:
    /// The node of `key`, reporting it missing; null when absent.
    const toml::node* Node(std::string_view key);
    std::string KeyPath(std::string_view key) const;
    uint32_t LineOf(const toml::node& node) const;
    void Fault(const toml::node& node, std::string_view key, std::string_view reason);
    /// Notes a value read without a fault; the caller fills in what its kind needs.
    TuningKey& Note(const toml::node& node, std::string_view key, TuningKey::Kind kind,
                    double min = 0.0, double max = 0.0);
    /// The colour of `node`, or nothing (reported).
    std::optional<Color> ParseColor(const toml::node& node, std::string_view key);
    /// The list of `out.size()` numbers at `key`, each in [min, max]; false (reported, or
    /// missing) otherwise. `shape` and `names` word the fault.
    bool Numbers(std::string_view key, float min, float max, std::span<float> out,
                 std::string_view shape, std::string_view names);
    /// The list at `key`, each entry read by `readEntry` (a std::optional<T> from a node, empty
    /// when faulty and reported). Not a list: reported as `notList(node)` says. A missing list, or
    /// one with a faulty entry, reads as empty; one shorter than `minCount` is reported as
    /// needing at least that many `counted`, and kept. A good one is noted as `listKind`.
    template <class T, class NotList, class ReadEntry>
    std::vector<T> List(std::string_view key, NotList notList, ReadEntry readEntry, size_t minCount,
                        std::string_view counted, TuningKey::Kind listKind);

    const toml::table* table_;
    std::string path_;
    ConfigFaults* faults_;
    std::set<std::string, std::less<>> asked_;
};
