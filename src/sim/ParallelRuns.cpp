/*
 * Forks one child per job, keeps up to the allowed number alive and collects how each ended. The
 * children share one pipe and write a byte per step; the parent's loop starts children, reads the
 * pipe with a short wait, reaps those that ended and redraws the bar. A map from process id to
 * entry index puts each outcome in its place, whatever order the children finish in. What a job
 * changes in ordinary memory stays in its child; only the step bytes and the exit code come back.
 */
#include "sim/ParallelRuns.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Now() {
    using namespace std::chrono;
    // The steady clock is not moved by changes to the system time, so elapsed times cannot jump.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Both counts are raised to at least 1: with no jobs allowed Run() would never start one, and the
// bar divides by the total. The bar is drawn only on a terminal, so redirected output stays free
// of it.
ParallelRuns::ParallelRuns(int32_t jobs, int64_t totalSteps, bool progressBar)
    : jobs_(jobs < 1 ? 1 : jobs),
      totalSteps_(totalSteps < 1 ? 1 : totalSteps),
      progressBar_(progressBar && isatty(STDERR_FILENO) != 0) {}

void ParallelRuns::Add(std::string name, Job job) {
    entries_.push_back({std::move(name), std::move(job)});
}

void ParallelRuns::DrawProgress(bool last) const {
    if (!progressBar_) {
        return;
    }
    constexpr int kWidth = 40;
    // More steps than expected leave the bar full instead of overrunning it. 30 of 120 steps fill
    // 40 * 30 / 120 = 10 marks.
    const int64_t done = steps_ < totalSteps_ ? steps_ : totalSteps_;
    const int filled = static_cast<int>(kWidth * done / totalSteps_);
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i) {
        bar[i] = i < filled ? '#' : '.';
    }
    bar[kWidth] = '\0';
    // The carriage return redraws the same line; only the last call ends it.
    std::fprintf(stderr, "\r[%s] %lld/%lld levels  %.1f s%s", bar, static_cast<long long>(done),
                 static_cast<long long>(totalSteps_), Now() - started_, last ? "\n" : "");
    std::fflush(stderr);
}

std::vector<ParallelRuns::Outcome> ParallelRuns::Run() {
    std::vector<Outcome> outcomes(entries_.size());
    int fds[2];
    if (pipe(fds) != 0) {
        for (Outcome& o : outcomes) {
            // Without the pipe no job is started, and each outcome carries the reason.
            o = {-1, std::string("cannot make a pipe: ") + std::strerror(errno)};
        }
        return outcomes;
    }
    started_ = Now();
    std::fflush(nullptr);  // nothing buffered may be written twice by the children
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < entries_.size() || !running.empty()) {
        while (next < entries_.size() && running.size() < static_cast<size_t>(jobs_)) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const int write = fds[1];
                // The job runs on the child's copy of the entries, exactly as they stood at the
                // fork.
                const int code = entries_[next].job([write] {
                    // Only the number of bytes counts, not their value. A failed write is ignored,
                    // as it costs no more than a step on the bar.
                    const char step = 1;
                    (void)!::write(write, &step, 1);
                });
                // _exit skips the exit handlers and static destructors inherited from the parent,
                // and with them the flushing of buffers, so that is done by hand. Only the low 8
                // bits of the code reach the parent, so a job's result has to fit 0 to 255.
                std::fflush(nullptr);
                _exit(code);
            }
            if (pid < 0) {
                outcomes[next] = {-1,
                                  std::string("cannot start a process: ") + std::strerror(errno)};
            } else {
                running[pid] = next;
            }
            // Advances after a failed fork too, so that entry is reported as failed and not tried
            // again.
            ++next;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most 100 ms, so a child that ends without reporting steps is still noticed
        // soon. The check for readable data keeps the read from blocking.
        if (poll(&p, 1, 100) > 0 && (p.revents & POLLIN) != 0) {
            char buffer[256];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n > 0) {
                steps_ += n;
            }
        }
        int status = 0;
        pid_t pid = 0;
        // Reaps whatever has ended without waiting, since several children may finish in one
        // round.
        while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
            auto it = running.find(pid);
            // Waiting on any child can also return one that was not started here.
            if (it == running.end()) {
                continue;
            }
            Outcome& o = outcomes[it->second];
            if (WIFEXITED(status)) {
                o.exitCode = WEXITSTATUS(status);
                o.how = "exited with " + std::to_string(o.exitCode);
            } else {
                o.exitCode = -1;
                o.how = WIFSIGNALED(status)
                            ? std::string("died of signal ") + strsignal(WTERMSIG(status))
                            : std::string("ended");
            }
            running.erase(it);
        }
        DrawProgress(false);
    }
    // Steps still in the pipe after the last child ended.
    pollfd p{fds[0], POLLIN, 0};
    // The parent still holds the write end, so the pipe never reports its end; the zero timeout is
    // what stops this loop.
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) {
        char buffer[256];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        steps_ += n;
    }
    close(fds[0]);
    close(fds[1]);
    DrawProgress(true);
    return outcomes;
}
