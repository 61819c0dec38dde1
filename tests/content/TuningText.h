#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "content/ConfigReader.h"

/// The game's own tuning file as text, and edits of it that make the faulty files of the tests.
inline std::string GameTuningText() {
    std::ifstream file(ConfigReader::DefaultPath());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// `text` with its first line that starts with `line` replaced by `replacement` (which may be
/// empty, to remove it, or hold several lines).
inline std::string Edited(std::string text, const std::string& line,
                          const std::string& replacement) {
    size_t at = text.rfind("\n" + line, 0) == 0 ? 0 : text.find("\n" + line);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the tuning file has no line starting with " << line;
        return text;
    }
    at += 1;
    const size_t end = text.find('\n', at);
    text.replace(at, end - at, replacement);
    return text;
}

/// 1-based number of the first line of `text` that starts with `line`.
inline int LineNumberOf(const std::string& text, const std::string& line) {
    if (text.rfind(line, 0) == 0) {
        return 1;
    }
    const size_t at = text.find("\n" + line);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no line starting with " << line;
        return 0;
    }
    int number = 1;
    for (size_t i = 0; i <= at; ++i) {
        number += text[i] == '\n' ? 1 : 0;
    }
    return number;
}
