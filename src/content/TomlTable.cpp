#include "content/TomlTable.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace {

// The phrases are worded to complete a sentence such as "must be a number, not a string".
std::string_view TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "a list";
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a decimal number";
        case toml::node_type::boolean:
            return "true or false";
        default:
            return "a date or time";
    }
}

// Stream formatting gives six significant digits and drops trailing zeros, so a limit of 0.5 reads
// "0.5" where std::to_string would give "0.500000".
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Names(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) {
        text += text.empty() ? "" : ", ";
        text += "\"" + std::string(name) + "\"";
    }
    return text;
}

/// The index of `text` in `names`, or nothing.
std::optional<int32_t> IndexOf(const std::vector<std::string_view>& names, std::string_view text) {
    int32_t index = 0;
    for (std::string_view name : names) {
        // The match is exact, including case, and the first of two equal names wins. The position
        // in the list is the result, so the order of `names` carries meaning for the caller.
        if (text == name) {
            return index;
        }
        ++index;
    }
    return std::nullopt;
}

/// The fault of a value that should be a list of `entries`, naming what it is instead.
auto NotAListOf(std::string_view entries) {
    // The returned function keeps only a view of `entries`, so the text must outlive it; the
    // callers pass string literals.
    return [entries](const toml::node& node) {
        return "must be a list of " + std::string(entries) + ", not " + std::string(TypeName(node));
    };
}

// Gives 0 to 15 for a hex digit of either case and -1 for any other character, so 'c' and 'C' are
// both 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string Quoted(std::string_view text) {
    if (text.size() <= kQuotedLength) {
        return "\"" + std::string(text) + "\"";
    }
    size_t cut = kQuotedLength;
    // Not inside a UTF-8 sequence: back to the start of the character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return "\"" + std::string(text.substr(0, cut)) + "\"... (" + std::to_string(text.size()) +
           " bytes in all)";
}

void ConfigFaults::Add(uint32_t line, std::string_view key, std::string_view reason) {
    if (!faulted_.insert(std::string(key)).second) {
        return;
    }
    // A key can be as long as any text (an unknown key); it is cut as values are.
    const std::string shown =
        key.size() <= kQuotedLength ? std::string(key) : Quoted(key);
    faults_.push_back(fileName_ + ":" + std::to_string(line == 0 ? 1 : line) + ": " + shown +
                      ": " + std::string(reason));
}

// A null `table` is allowed and stands for a section that could not be read. Neither the table nor
// the fault list is owned, so both must outlive this object.
TomlTable::TomlTable(const toml::table* table, std::string path, ConfigFaults& faults)
    : table_(table), path_(std::move(path)), faults_(&faults) {}

std::string TomlTable::KeyPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

uint32_t TomlTable::LineOf(const toml::node& node) const {
    const uint32_t line = node.source().begin.line;
    // A node without a position of its own borrows the line of its table. Without a table the 0 is
    // passed on, and ConfigFaults::Add turns it into 1.
    return line != 0 || table_ == nullptr ? line : table_->source().begin.line;
}

void TomlTable::Fault(const toml::node& node, std::string_view key, std::string_view reason) {
    faults_->Add(LineOf(node), KeyPath(key), reason);
}

TuningKey& TomlTable::Note(const toml::node& node, std::string_view key, TuningKey::Kind kind,
                           double min, double max) {
    TuningKey noted;
    noted.path = KeyPath(key);
    noted.kind = kind;
    noted.min = min;
    noted.max = max;
    noted.line = LineOf(node);
    std::ostringstream text;
    // Strings as the file writes them, in double quotes on one line.
    text << toml::toml_formatter(
        node, toml::toml_formatter::default_flags & ~(toml::format_flags::allow_multi_line_strings |
                                                      toml::format_flags::allow_literal_strings));
    noted.text = text.str();
    faults_->Keys().push_back(std::move(noted));
    return faults_->Keys().back();
}

// Lets a caller report a fault of its own about a key. An absent key is reported at the table's
// line, and a null table stays silent because its absence was reported when it was looked up.
void TomlTable::Refuse(std::string_view key, std::string_view reason) {
    const toml::node* node = table_ != nullptr ? table_->get(key) : nullptr;
    if (node != nullptr) {
        Fault(*node, key, reason);
    } else if (table_ != nullptr) {
        faults_->Add(table_->source().begin.line, KeyPath(key), reason);
    }
}

const toml::node* TomlTable::Node(std::string_view key) {
    // Noted before anything can fail, so a key with a bad value is not reported a second time as
    // unknown by Finish.
    asked_.emplace(key);
    if (table_ == nullptr) {
        // Silent on purpose: the missing table is already one fault, and one more for each key in
        // it would bury that.
        return nullptr;
    }
    const toml::node* node = table_->get(key);
    if (node == nullptr) {
        faults_->Add(table_->source().begin.line, KeyPath(key),
                     path_.empty() ? "missing" : "missing from [" + path_ + "]");
    }
    return node;
}

float TomlTable::Float(std::string_view key, float min, float max) {
    const toml::node* node = Node(key);
    if (node == nullptr) {
        return min;
    }
    double value = 0.0;
    if (const auto* f = node->as_floating_point()) {
        value = f->get();
    } else if (const auto* i = node->as_integer()) {
        value = static_cast<double>(i->get());
    } else {
        Fault(*node, key, "must be a number, not " + std::string(TypeName(*node)));
        return min;
    }
    if (!std::isfinite(value) || value < min || value > max) {
        Fault(*node, key,
              "must be from " + Number(min) + " to " + Number(max) + " (is " + Number(value) + ")");
        return min;
    }
    Note(*node, key, TuningKey::Kind::Float, min, max).number = value;
    return static_cast<float>(value);
}

int32_t TomlTable::Int(std::string_view key, int32_t min, int32_t max) {
    const toml::node* node = Node(key);
    if (node == nullptr) {
        return min;
    }
    const auto* i = node->as_integer();
    if (i == nullptr) {
        Fault(*node, key, "must be a whole number, not " + std::string(TypeName(*node)));
        return min;
    }
    if (i->get() < min || i->get() > max) {
        Fault(*node, key,
              "must be from " + std::to_string(min) + " to " + std::to_string(max) + " (is " +
                  std::to_string(i->get()) + ")");
        return min;
    }
    Note(*node, key, TuningKey::Kind::Int, min, max).number = static_cast<double>(i->get());
    return static_cast<int32_t>(i->get());
}

int32_t TomlTable::Choice(std::string_view key, const std::vector<std::string_view>& names) {
    const toml::node* node = Node(key);
    if (node == nullptr) {
        return 0;
    }
    const auto* s = node->as_string();
    if (s == nullptr) {
        Fault(*node, key,
              "must be one of " + Names(names) + ", not " + std::string(TypeName(*node)));
        return 0;
    }
    if (const auto index = IndexOf(names, s->get())) {
        TuningKey& noted = Note(*node, key, TuningKey::Kind::Choice);
        noted.number = *index;
        noted.names.assign(names.begin(), names.end());
        return *index;
    }
    Fault(*node, key, "must be one of " + Names(names) + " (is " + Quoted(s->get()) + ")");
    return 0;
}

std::optional<Color> TomlTable::ParseColor(const toml::node& node, std::string_view key) {
    const auto* s = node.as_string();
    if (s == nullptr) {
        Fault(node, key, "must be a colour like \"#ffcc00\", not " + std::string(TypeName(node)));
        return std::nullopt;
    }
    const std::string& text = s->get();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1; shaped && i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            break;
        }
        channels[(i - 1) / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        if (i + 2 >= text.size()) {
            return Color{channels[0], channels[1], channels[2], channels[3]};
        }
    }
    Fault(node, key, "must be a colour like \"#ffcc00\" or \"#ffcc0080\" (is " + Quoted(text) + ")");
    return std::nullopt;
}

Color TomlTable::ColorValue(std::string_view key) {
    const toml::node* node = Node(key);
    const std::optional<Color> color = node != nullptr ? ParseColor(*node, key) : std::nullopt;
    if (color) {
        Note(*node, key, TuningKey::Kind::Color).color = *color;
    }
    return color.value_or(Color{});
}

bool TomlTable::Numbers(std::string_view key, float min, float max, std::span<float> out,
                        std::string_view shape, std::string_view names) {
    const toml::node* node = Node(key);
    if (node == nullptr) {
        return false;
    }
    const auto* array = node->as_array();
    if (array == nullptr || array->size() != out.size()) {
        Fault(*node, key, "must be a list of " + std::string(shape));
        return false;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const toml::node& entry = *array->get(i);
        const double value = entry.is_integer() ? static_cast<double>(*entry.value<int64_t>())
                             : entry.is_floating_point() ? *entry.value<double>()
                                                         : NAN;
        if (!std::isfinite(value) || value < min || value > max) {
            Fault(*node, key,
                  "each of " + std::string(names) + " must be a number from " + Number(min) +
                      " to " + Number(max));
            return false;
        }
        out[i] = static_cast<float>(value);
    }
    return true;
}

Vector3 TomlTable::Vector(std::string_view key, float min, float max) {
    float values[3];
    if (!Numbers(key, min, max, values, "three numbers [x, y, z]", "x, y, z")) {
        return Vector3{min};
    }
    const Vector3 vector{values[0], values[1], values[2]};
    Note(*table_->get(key), key, TuningKey::Kind::Vector, min, max).vector = vector;
    return vector;
}

Vector2 TomlTable::Size(std::string_view key, float min, float max) {
    float values[2];
    if (!Numbers(key, min, max, values, "two numbers [width, height]", "width, height")) {
        return Vector2{min};
    }
    Note(*table_->get(key), key, TuningKey::Kind::Size, min, max).vector = {values[0], values[1],
                                                                            0.0f};
    return {values[0], values[1]};
}

template <class T, class NotList, class ReadEntry>
std::vector<T> TomlTable::List(std::string_view key, NotList notList, ReadEntry readEntry,
                               size_t minCount, std::string_view counted,
                               TuningKey::Kind listKind) {
    std::vector<T> list;
    const toml::node* node = Node(key);
    if (node == nullptr) {
        return list;
    }
    const auto* array = node->as_array();
    if (array == nullptr) {
        Fault(*node, key, notList(*node));
        return list;
    }
    for (const toml::node& entry : *array) {
        std::optional<T> value = readEntry(entry);
        if (!value) {
            return {};
        }
        list.push_back(*value);
    }
    if (list.size() < minCount) {
        Fault(*node, key,
              "needs at least " + std::to_string(minCount) + " " + std::string(counted));
    } else {
        Note(*node, key, listKind);
    }
    return list;
}

std::vector<int32_t> TomlTable::IntList(std::string_view key, int32_t min, int32_t max,
                                        size_t minCount) {
    auto readEntry = [&](const toml::node& entry) -> std::optional<int32_t> {
        const auto* i = entry.as_integer();
        if (i == nullptr || i->get() < min || i->get() > max) {
            Fault(entry, key,
                  "each entry must be a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max));
            return std::nullopt;
        }
        return static_cast<int32_t>(i->get());
    };
    std::vector<int32_t> list = List<int32_t>(key, NotAListOf("whole numbers"), readEntry, minCount,
                                              "entries", TuningKey::Kind::IntList);
    if (!faults_->Keys().empty() && faults_->Keys().back().path == KeyPath(key)) {
        faults_->Keys().back().min = min;
        faults_->Keys().back().max = max;
    }
    return list;
}

std::vector<Color> TomlTable::ColorList(std::string_view key, size_t minCount) {
    auto readEntry = [&](const toml::node& entry) { return ParseColor(entry, key); };
    return List<Color>(key, NotAListOf("colours"), readEntry, minCount, "colours",
                       TuningKey::Kind::ColorList);
}

std::vector<int32_t> TomlTable::ChoiceList(std::string_view key,
                                           const std::vector<std::string_view>& names) {
    auto notList = [&](const toml::node&) { return "must be a list of " + Names(names); };
    auto readEntry = [&](const toml::node& entry) -> std::optional<int32_t> {
        const auto* s = entry.as_string();
        const auto index = s != nullptr ? IndexOf(names, s->get()) : std::nullopt;
        if (!index) {
            Fault(entry, key, "each entry must be one of " + Names(names));
        }
        return index;
    };
    std::vector<int32_t> list =
        List<int32_t>(key, notList, readEntry, 0, "entries", TuningKey::Kind::ChoiceList);
    if (!faults_->Keys().empty() && faults_->Keys().back().path == KeyPath(key)) {
        faults_->Keys().back().names.assign(names.begin(), names.end());
    }
    return list;
}

TomlTable TomlTable::Table(std::string_view key) {
    const toml::node* node = Node(key);
    if (node != nullptr && !node->is_table()) {
        Fault(*node, key, "must be a table, not " + std::string(TypeName(*node)));
        node = nullptr;
    }
    // On failure this still returns a usable object over a null table: its readers give their
    // fallbacks without further faults, so callers need no check of their own.
    return TomlTable(node != nullptr ? node->as_table() : nullptr, KeyPath(key), *faults_);
}

std::vector<TomlTable> TomlTable::TableList(std::string_view key) {
    std::vector<TomlTable> list;
    const toml::node* node = Node(key);
    if (node == nullptr) {
        return list;
    }
    const auto* array = node->as_array();
    if (array == nullptr || !array->is_array_of_tables()) {
        // An empty array does not count as an array of tables in toml++, so it is let through here
        // as a list with no entries.
        if (array == nullptr || !array->empty()) {
            Fault(*node, key, "must be a list of tables ([[" + KeyPath(key) + "]])");
        }
        return list;
    }
    for (size_t i = 0; i < array->size(); ++i) {
        // Entries are numbered from 0 in the path, so a fault in the second level reads
        // "levels[1].name".
        list.emplace_back(array->get(i)->as_table(), KeyPath(key) + "[" + std::to_string(i) + "]",
                          *faults_);
    }
    return list;
}

// Checks the keys of this table only; each table obtained from Table or TableList needs its own
// call.
void TomlTable::Finish() {
    if (table_ == nullptr) {
        return;
    }
    for (auto&& [key, node] : *table_) {
        if (asked_.find(key.str()) == asked_.end()) {
            const uint32_t line = key.source().begin.line;
            faults_->Add(line != 0 ? line : LineOf(node), KeyPath(key.str()), "unknown key");
        }
    }
}
