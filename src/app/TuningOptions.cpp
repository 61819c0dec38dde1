#include "app/TuningOptions.h"

#include <CLI/CLI.hpp>

void AddTuningOptions(CLI::App& app, AppOptions& o) {
    app.add_flag("--watch", o.watch,
                 "Read the tuning file again whenever it changes and play on with it (always on "
                 "in a debug build)");
    app.add_flag("--overlay", o.overlay,
                 "Start with the tuning overlay shown (F1 shows and hides it)");
}

std::string CheckTuningOptions(const AppOptions& o) {
    if (!o.watch) {
        return {};
    }
    if (!o.record.empty()) {
        return "--watch changes the tuning while the game runs, which a recording cannot keep; it "
               "cannot be used with --record";
    }
    if (!o.replay.empty()) {
        return "--watch changes the tuning while the game runs, which a replay would not follow; "
               "it cannot be used with --replay";
    }
    return {};
}

bool WatchesTuning(const AppOptions& o) {
#ifdef NDEBUG
    constexpr bool kDebugBuild = false;
#else
    constexpr bool kDebugBuild = true;
#endif
    return o.watch || (kDebugBuild && o.record.empty() && o.replay.empty());
}
