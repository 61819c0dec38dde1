#include "sim/TuningTool.h"

#include <fstream>
#include <iterator>

#include "content/ConfigReader.h"
#include "content/TuningFileSave.h"
#include "content/TuningWriter.h"

namespace {

constexpr const char* kUsage =
    "usage: whirlslap-tuning IN OUT KEY=VALUE...\n"
    "Writes the tuning file IN to OUT (IN itself, or - for standard output) with the value of\n"
    "each KEY replaced by VALUE, written as in the file: a number, a \"string\", a [list].\n"
    "Only those values change; every comment, the order and the layout are kept. KEY is a\n"
    "dotted path: economy.speedLevels, heads.A.maxHp, levels.level[0].totalHP,\n"
    "economy.speedLevels[2]. A result the game would refuse is not written (exit status 2).\n";

TuningToolOutcome Refused(const std::string& error) {
    return {2, "", "whirlslap-tuning: " + error + "\n" + kUsage};
}

/// Every line of `lines` under the tool's name.
std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "whirlslap-tuning: " + line + "\n";
    }
    return text;
}

}  // namespace

TuningToolOutcome RunTuningTool(const std::vector<std::string>& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        return {0, kUsage, ""};
    }
    if (args.size() < 3) {
        return Refused("needs IN, OUT and at least one KEY=VALUE");
    }
    const std::string& in = args[0];
    const std::string& out = args[1];
    std::vector<TuningEdit> edits;
    for (size_t i = 2; i < args.size(); ++i) {
        std::optional<TuningEdit> edit = TuningWriter::ParseEdit(args[i]);
        if (!edit) {
            return Refused("'" + args[i] + "' is not KEY=VALUE");
        }
        edits.push_back(std::move(*edit));
    }
    std::ifstream file(in, std::ios::binary);
    if (!file) {
        return {2, "", "whirlslap-tuning: " + in + ": cannot be read\n"};
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const TuningWriteResult written = TuningWriter::Apply(text, edits, in);
    if (!written.text) {
        return {2, "", Listed(written.errors) + "whirlslap-tuning: nothing written\n"};
    }
    const ConfigResult check = ConfigReader::ReadText(*written.text, in);
    if (!check.config) {
        return {2, "",
                Listed(check.errors) +
                    "whirlslap-tuning: the game would refuse the edited file; nothing written\n"};
    }
    if (out == "-") {
        return {0, *written.text, ""};
    }
    if (const std::string fault = SaveTuningFile(out, *written.text); !fault.empty()) {
        return {1, "", "whirlslap-tuning: " + fault + "\n"};
    }
    return {};
}
