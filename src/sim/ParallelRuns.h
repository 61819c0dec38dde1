#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Runs jobs in child processes, at most `jobs` at once, each a fresh fork of this process
/// (so every job has the game's singletons and events to itself). A job reports progress by
/// calling the function it is given; the parent counts those steps for the progress bar.
class ParallelRuns {
  public:
    using Job = std::function<int(const std::function<void()>& step)>;

    struct Outcome {
        int exitCode = 0;  ///< the job's return value; -1 when the process died
        std::string how;   ///< how it ended, in words
    };

    /// `totalSteps` is the number of steps all jobs together are expected to report.
    ParallelRuns(int32_t jobs, int64_t totalSteps, bool progressBar);

    void Add(std::string name, Job job);
    /// Runs every job and waits for all; outcomes in the order the jobs were added.
    std::vector<Outcome> Run();

  private:
    void DrawProgress(bool last) const;

    struct Entry {
        std::string name;
        Job job;
    };
    int32_t jobs_;
    int64_t totalSteps_;
    bool progressBar_;
    int64_t steps_ = 0;
    double started_ = 0.0;
    std::vector<Entry> entries_;
};
