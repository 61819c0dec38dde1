#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <stdlib.h>
#include <unistd.h>

#include "sim/ParallelRuns.h"
#include "sim/Report.h"
#include "sim/SeedRun.h"
#include "sim/SimOptions.h"
#include "sim/TuningCheck.h"

namespace fs = std::filesystem;

namespace {

/// Exit codes of a seed's process.
constexpr int kCompleted = 0;
constexpr int kFailed = 1;
// A stalled run still counts as usable: main reports the stall, then reads its trace like that of
// a completed run, and the exit code of the tool stays 0.
constexpr int kStalled = 3;

struct Tuning {
    std::string file;
    std::string label;
    GameConfig config;
};

// Keeps just the last part of the path, so "tunings/fast.toml" gives "fast.toml". An empty path
// means the game's own tuning.
std::string LabelOf(const std::string& file) {
    return file.empty() ? std::string("game.toml") : fs::path(file).filename().string();
}

// mkdtemp replaces the X's in the string it is given, so pattern holds the real path afterwards.
// An empty path tells the caller that it failed.
fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "whirlslap-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

/// The tuning files to play, read as the game reads them; empty, with `error`, on a fault.
std::vector<Tuning> ReadTunings(const SimOptions& o, std::string* error) {
    std::vector<Tuning> tunings;
    for (const std::string* file : {&o.config, &o.compare}) {
        if (file == &o.compare && file->empty()) {
            continue;
        }
        std::optional<GameConfig> config = ReadTuning(*file, error);
        if (!config) {
            return {};
        }
        tunings.push_back({*file, LabelOf(*file), std::move(*config)});
    }
    if (tunings.size() == 2 && tunings[0].label == tunings[1].label) {
        tunings[0].label = "1: " + tunings[0].label;
        tunings[1].label = "2: " + tunings[1].label;
    }
    return tunings;
}

/// One seed of one tuning file, with where its trace and data folder go.
struct Planned {
    size_t tuning;
    uint32_t seed;
    fs::path trace;
    fs::path dataDir;
};

/// Every seed of every tuning file, each added to `runs` as a process of its own.
std::vector<Planned> PlanRuns(const SimOptions& o, const std::vector<Tuning>& tunings,
                              const fs::path& temp, ParallelRuns& runs) {
    std::vector<Planned> planned;
    for (size_t t = 0; t < tunings.size(); ++t) {
        for (int32_t i = 0; i < o.seeds; ++i) {
            const uint32_t seed = o.firstSeed + static_cast<uint32_t>(i);
            const std::string name =
                "tuning-" + std::to_string(t + 1) + "-seed-" + std::to_string(seed);
            planned.push_back(
                {t, seed, fs::path(o.out) / "traces" / (name + ".jsonl"), temp / name});
            const Planned plan = planned.back();
            const GameConfig* config = &tunings[t].config;
            runs.Add(name, [plan, config, &o](const std::function<void()>& step) {
                SeedRunSettings settings;
                settings.seed = plan.seed;
                settings.levels = o.levels;
                settings.dataDir = plan.dataDir;
                settings.trace = plan.trace;
                settings.maxLevelSeconds = o.maxLevelSeconds;
                settings.onLevelFinished = step;
                std::string error;
                std::unique_ptr<SeedRun> run = SeedRun::Start(*config, settings, &error);
                if (!run) {
                    std::fprintf(stderr, "whirlslap-sim: seed %u: %s\n", plan.seed, error.c_str());
                    return kFailed;
                }
                return run->PlayToEnd() ? kCompleted : kStalled;
            });
        }
    }
    return planned;
}

/// Each tuning file's runs read back from their traces; `failed` is set when a seed's process
/// failed or its trace cannot be read (each said on stderr).
std::vector<TuningRuns> CollectResults(const SimOptions& o, const std::vector<Tuning>& tunings,
                                       const std::vector<Planned>& planned,
                                       const std::vector<ParallelRuns::Outcome>& outcomes,
                                       bool& failed) {
    std::vector<TuningRuns> results(tunings.size());
    for (size_t t = 0; t < tunings.size(); ++t) {
        results[t].label = tunings[t].label;
        results[t].file = tunings[t].file.empty() ? "(the game's own)" : tunings[t].file;
        results[t].market = static_cast<const UpgradeMarketSettings&>(tunings[t].config.economy);
    }
    for (size_t i = 0; i < planned.size(); ++i) {
        const Planned& plan = planned[i];
        if (outcomes[i].exitCode != kCompleted && outcomes[i].exitCode != kStalled) {
            std::fprintf(stderr, "whirlslap-sim: %s, seed %u %s; its log is in %s\n",
                         tunings[plan.tuning].label.c_str(), plan.seed, outcomes[i].how.c_str(),
                         plan.dataDir.c_str());
            failed = true;
            continue;
        }
        if (outcomes[i].exitCode == kStalled) {
            std::fprintf(stderr, "whirlslap-sim: %s, seed %u stalled: a level took over %.0f s\n",
                         tunings[plan.tuning].label.c_str(), plan.seed, o.maxLevelSeconds);
        }
        RunSummary run;
        run.seed = plan.seed;
        std::string error;
        if (!ReadTrace(plan.trace, &run, &error)) {
            std::fprintf(stderr, "whirlslap-sim: %s\n", error.c_str());
            failed = true;
            continue;
        }
        results[plan.tuning].runs.push_back(std::move(run));
    }
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    const SimCommandLine command = ParseSimCommandLine(argc, argv);
    if (command.exitCode) {
        std::fputs(command.output.c_str(), *command.exitCode == 0 ? stdout : stderr);
        return *command.exitCode;
    }
    const SimOptions& o = command.options;
    std::string error;
    const std::vector<Tuning> tunings = ReadTunings(o, &error);
    if (tunings.empty()) {
        std::fprintf(stderr, "whirlslap-sim: %s\n", error.c_str());
        return 2;
    }

    const fs::path temp = MakeTempFolder();
    std::error_code fault;
    fs::create_directories(fs::path(o.out) / "traces", fault);
    if (temp.empty() || fault) {
        std::fprintf(stderr, "whirlslap-sim: cannot make the working folders (%s, %s/traces)\n",
                     temp.c_str(), o.out.c_str());
        return 1;
    }
    const int32_t jobs =
        o.jobs > 0 ? o.jobs
                   : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    const int64_t totalLevels =
        static_cast<int64_t>(tunings.size()) * o.seeds * static_cast<int64_t>(o.levels);
    ParallelRuns runs(jobs, totalLevels, o.progress);
    const std::vector<Planned> planned = PlanRuns(o, tunings, temp, runs);

    const auto started = std::chrono::steady_clock::now();
    const std::vector<ParallelRuns::Outcome> outcomes = runs.Run();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    bool failed = false;
    const std::vector<TuningRuns> results = CollectResults(o, tunings, planned, outcomes, failed);
    SimTimes times;
    times.levels = o.levels;
    times.wallSeconds = wall;
    times.jobs = jobs;
    if (!WriteReport(o.out, results, times, &error)) {
        std::fprintf(stderr, "whirlslap-sim: %s\n", error.c_str());
        return 1;
    }
    if (!failed) {
        fs::remove_all(temp, fault);
    }
    std::printf("report: %s/report.html (%.1f s wall time)\n", o.out.c_str(), wall);
    return failed ? 1 : 0;
}
