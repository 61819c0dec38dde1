#include "content/TuningWriter.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include <toml++/toml.h>

namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

/// Byte offsets of the positions the parser reports (lines from 1, columns from 1 counted in
/// code points, as the parser counts them).
class Positions {
  public:
    explicit Positions(std::string_view text) : text_(text) {
        // The parser skips a byte order mark without counting it.
        const size_t bom = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        lineStarts_.push_back(bom);
        for (size_t i = bom; i < text.size(); ++i) {
            if (text[i] == '\n') {
                lineStarts_.push_back(i + 1);
            }
        }
    }

    /// The byte offset of `position`, or nothing when it is not inside the text.
    std::optional<size_t> Offset(const toml::source_position& position) const {
        if (position.line == 0 || position.line > lineStarts_.size() || position.column == 0) {
            return std::nullopt;
        }
        size_t at = lineStarts_[position.line - 1];
        for (uint32_t c = 1; c < position.column; ++c) {
            if (at >= text_.size()) {
                return std::nullopt;
            }
            at += CodePointLength(static_cast<unsigned char>(text_[at]));
        }
        return std::min(at, text_.size());
    }

  private:
    static size_t CodePointLength(unsigned char lead) {
        if (lead >= 0xF0) {
            return 4;
        }
        if (lead >= 0xE0) {
            return 3;
        }
        return lead >= 0xC0 ? 2 : 1;
    }

    std::string_view text_;
    std::vector<size_t> lineStarts_;
};

/// Whether `node` is written as one piece of value text (a value, a list of such, an inline
/// table), and not as a [table] or [[list of tables]] section.
bool WrittenInline(const toml::node& node) {
    if (const toml::table* table = node.as_table()) {
        return table->is_inline();
    }
    if (const toml::array* array = node.as_array()) {
        return std::all_of(array->begin(), array->end(),
                           [](const toml::node& entry) { return WrittenInline(entry); });
    }
    return true;
}

/// Whether two nodes hold the same value (types and values, recursively; positions ignored).
bool SameValue(const toml::node& a, const toml::node& b) {
    if (a.type() != b.type()) {
        return false;
    }
    if (const toml::table* ta = a.as_table()) {
        const toml::table& tb = *b.as_table();
        if (ta->size() != tb.size()) {
            return false;
        }
        return std::all_of(ta->begin(), ta->end(), [&](const auto& entry) {
            const toml::node* other = tb.get(entry.first.str());
            return other != nullptr && SameValue(entry.second, *other);
        });
    }
    if (const toml::array* aa = a.as_array()) {
        const toml::array& ab = *b.as_array();
        if (aa->size() != ab.size()) {
            return false;
        }
        for (size_t i = 0; i < aa->size(); ++i) {
            if (!SameValue(*aa->get(i), *ab.get(i))) {
                return false;
            }
        }
        return true;
    }
    return a.visit([&](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (toml::is_value<Value>) {
            return value == *b.as<typename Value::value_type>();
        } else {
            return false;
        }
    });
}

/// Whether `before` and `after` hold the same document apart from the values at `edited`
/// (paths written as "a.b[0].c"), which are not compared.
bool SameApartFrom(const toml::node& before, const toml::node& after, const std::string& path,
                   const std::set<std::string, std::less<>>& edited) {
    if (edited.contains(path)) {
        return true;
    }
    if (before.type() != after.type()) {
        return false;
    }
    if (const toml::table* tb = before.as_table()) {
        const toml::table& ta = *after.as_table();
        if (tb->size() != ta.size()) {
            return false;
        }
        return std::all_of(tb->begin(), tb->end(), [&](const auto& entry) {
            const toml::node* other = ta.get(entry.first.str());
            const std::string key(entry.first.str());
            return other != nullptr && SameApartFrom(entry.second, *other,
                                                     path.empty() ? key : path + "." + key, edited);
        });
    }
    if (const toml::array* ab = before.as_array()) {
        const toml::array& aa = *after.as_array();
        if (ab->size() != aa.size()) {
            return false;
        }
        for (size_t i = 0; i < ab->size(); ++i) {
            if (!SameApartFrom(*ab->get(i), *aa.get(i), path + "[" + std::to_string(i) + "]",
                               edited)) {
                return false;
            }
        }
        return true;
    }
    return SameValue(before, after);
}

/// The canonical spelling of `key` ("a.b[0]"), as SameApartFrom builds its paths.
std::string Canonical(std::string_view key) {
    std::string text;
    for (char c : key) {
        if (c != ' ' && c != '\t') {
            text += c;
        }
    }
    return text;
}

/// Whether `inner` lies inside the value at `outer` ("a.b" holds "a.b.c" and "a.b[1]").
bool Inside(std::string_view inner, std::string_view outer) {
    return inner.size() > outer.size() && inner.starts_with(outer) &&
           (inner[outer.size()] == '.' || inner[outer.size()] == '[');
}

struct Splice {
    size_t begin = 0;
    size_t end = 0;
    std::string text;
};

}  // namespace

TuningWriteResult TuningWriter::Apply(std::string_view text, const std::vector<TuningEdit>& edits,
                                      const std::string& fileName) {
    TuningWriteResult result;
    toml::table root;
    try {
        root = toml::parse(text, std::string_view(fileName));
    } catch (const toml::parse_error& error) {
        result.errors.push_back(fileName + ":" + std::to_string(error.source().begin.line) + ": " +
                                std::string(error.description()));
        return result;
    }
    const Positions positions(text);
    auto refuse = [&](const TuningEdit& edit, const toml::node* at, const std::string& reason) {
        const std::string line =
            at != nullptr ? ":" + std::to_string(at->source().begin.line) : std::string();
        result.errors.push_back(fileName + line + ": " + edit.key + ": " + reason);
    };

    std::set<std::string, std::less<>> edited;
    std::vector<Splice> splices;
    std::vector<std::pair<std::string, toml::table>> newValues;
    for (const TuningEdit& edit : edits) {
        const std::string key = Canonical(edit.key);
        const toml::node* node = key.empty() ? nullptr : root.at_path(key).node();
        if (node == nullptr) {
            refuse(edit, nullptr, "no such key in the file");
            continue;
        }
        if (!WrittenInline(*node)) {
            refuse(edit, node, "is a table, not a value");
            continue;
        }
        const bool overlaps = std::any_of(edited.begin(), edited.end(), [&](const std::string& e) {
            return e == key || Inside(key, e) || Inside(e, key);
        });
        if (overlaps) {
            refuse(edit, node, "edited twice (on its own or with a list or table holding it)");
            continue;
        }
        const std::string_view value = Trimmed(edit.value);
        toml::table parsed;
        try {
            parsed = toml::parse("v = " + std::string(value), std::string_view("value"));
        } catch (const toml::parse_error& error) {
            refuse(edit, node,
                   "the new value " + std::string(value) + " is not a value of the file's kind (" +
                       std::string(error.description()) + ")");
            continue;
        }
        const std::string snippet = "v = " + std::string(value);
        const toml::node* parsedValue = parsed.get("v");
        const std::optional<size_t> valueEnd =
            parsedValue != nullptr ? Positions(snippet).Offset(parsedValue->source().end)
                                   : std::nullopt;
        // Anything after the value (a comment, another key) would change more than the value.
        if (parsed.size() != 1 || !valueEnd || *valueEnd != snippet.size()) {
            refuse(edit, node, "the new value " + std::string(value) + " must be one value alone");
            continue;
        }
        const std::optional<size_t> begin = positions.Offset(node->source().begin);
        const std::optional<size_t> end = positions.Offset(node->source().end);
        if (!begin || !end || *end < *begin) {
            refuse(edit, node, "its value's place in the file cannot be found");
            continue;
        }
        edited.insert(key);
        splices.push_back({*begin, *end, std::string(value)});
        newValues.emplace_back(key, std::move(parsed));
    }
    if (!result.errors.empty()) {
        return result;
    }

    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.begin > b.begin; });
    std::string out(text);
    for (const Splice& splice : splices) {
        out.replace(splice.begin, splice.end - splice.begin, splice.text);
    }

    // The written text must read as the old document with exactly the new values; anything
    // else (a place the parser reported wrongly) is refused rather than written.
    toml::table written;
    try {
        written = toml::parse(out, std::string_view(fileName));
    } catch (const toml::parse_error& error) {
        result.errors.push_back(fileName + ": the edits would break the file (" +
                                std::string(error.description()) + ")");
        return result;
    }
    bool faithful = SameApartFrom(root, written, "", edited);
    for (const auto& [key, parsed] : newValues) {
        const toml::node* now = written.at_path(key).node();
        faithful = faithful && now != nullptr && SameValue(*now, *parsed.get("v"));
    }
    if (!faithful) {
        result.errors.push_back(fileName +
                                ": the edits cannot be written without changing more "
                                "than their values");
        return result;
    }
    result.text = std::move(out);
    return result;
}

std::optional<TuningEdit> TuningWriter::ParseEdit(std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    TuningEdit edit{std::string(Trimmed(text.substr(0, equals))),
                    std::string(Trimmed(text.substr(equals + 1)))};
    if (edit.key.empty() || edit.value.empty()) {
        return std::nullopt;
    }
    return edit;
}
