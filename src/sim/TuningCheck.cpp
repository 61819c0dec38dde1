/*
 * Loads a tuning file through the game's config reader, with an empty name meaning the default
 * path, and joins the reader's errors into one text, a line each.
 */
#include "sim/TuningCheck.h"

#include "content/ConfigReader.h"

std::optional<GameConfig> ReadTuning(const std::string& file, std::string* error) {
    ConfigResult result = ConfigReader::ReadFile(file.empty() ? ConfigReader::DefaultPath() : file);
    if (!result.config) {
        error->clear();
        for (const std::string& line : result.errors) {
            *error += (error->empty() ? "" : "\n") + line;
        }
    }
    return std::move(result.config);
}

std::string CheckTuningFile(const std::string& file) {
    std::string error;
    return ReadTuning(file, &error) ? std::string() : error;
}
