#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    AppOptions& o = result.options;
    CLI::App app{"Whirlslap: swing the rotor, slap the heads, merge the slappers.", "whirlslap"};
    app.add_flag("--headless", o.headless, "Run without a window, sound or display");
    int64_t frames = 0;
    const CLI::Validator positive(
        [](std::string& text) {
            int64_t value = 0;
            const bool whole = CLI::detail::lexical_cast(text, value);
            return whole && value > 0 ? std::string{}
                                      : "'" + text + "' is not a positive whole number";
        },
        "N>0");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")->check(positive);
    uint32_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random source (repeatable runs)");
    app.add_option("--data-dir", o.dataDir,
                   "Folder for saved progress, analytics and the log (default "
                   "$XDG_DATA_HOME/whirlslap)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.output = app.help();
        return result;
    } catch (const CLI::ParseError& error) {
        result.exitCode = 2;
        result.output = "whirlslap: " + std::string(error.what()) + "\n\n" + app.help();
        return result;
    }
    if (*framesOption) {
        o.frames = frames;
    }
    if (*seedOption) {
        o.seed = seed;
    }
    return result;
}
