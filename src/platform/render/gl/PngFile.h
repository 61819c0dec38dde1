#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Writes RGBA pixels (top row first) as a PNG that keeps their alpha, as icons need; false
/// with `error` on failure.
bool WriteRgbaPng(const std::string& path, int32_t width, int32_t height,
                  const std::vector<uint8_t>& rgba, std::string* error);
