#pragma once

#include <string>

/// Replaces the file at `path` with `text` whole: written to a file of its own beside it,
/// flushed, then renamed over it, so a reader (the game watching its tuning file, an editor)
/// sees the old file or the new one, never half of one, and one change, not many. The file keeps
/// its permissions; a link is followed, so the file it points to is replaced. Returns empty on
/// success, else what failed, naming the file.
[[nodiscard]] std::string SaveTuningFile(const std::string& path, const std::string& text);
