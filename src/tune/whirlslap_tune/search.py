"""The search: Optuna asks for values, a runner plays them, Optuna is told the score.

The study's record is an SQLite file in the output folder, on the machine that drives the
search (the workers only play trials), so a stopped study resumes from it: run the same
command again. The first trial of a new study plays the starting file's own values, so every
report can set the best file beside the start.
"""

import csv
import json
import os
import sys

import optuna
from optuna.trial import TrialState

from . import goals as goal_scores
from . import tuning_values


class Progress:
    """A one-line progress bar on a terminal; nothing elsewhere."""

    def __init__(self, total, stream=sys.stderr):
        self.total = total
        self.stream = stream
        self.enabled = stream.isatty()

    def show(self, done, best, running):
        if not self.enabled:
            return
        width = 30
        filled = int(width * min(done, self.total) / max(1, self.total))
        best_text = "-" if best is None else f"{best:.4g}"
        self.stream.write(f"\r[{'#' * filled}{' ' * (width - filled)}] {done}/{self.total} "
                          f"trials, best score {best_text}, {running} running ")
        self.stream.flush()

    def end(self):
        if self.enabled:
            self.stream.write("\n")


def _format(value, key):
    if key.integer:
        return str(int(value))
    text = repr(float(value))
    return text if ("." in text or "e" in text or "inf" in text or "nan" in text) else text + ".0"


class Search:
    def __init__(self, study, base_text, base_file, out, runner, sim, tool, seed, jobs,
                 log=print):
        self.study = study
        self.base_text = base_text
        self.base_file = base_file
        self.out = out
        self.runner = runner
        self.sim = sim
        self.tool = tool
        self.jobs = jobs
        self.log = log
        os.makedirs(os.path.join(out, "trials"), exist_ok=True)
        storage = optuna.storages.RDBStorage(
            "sqlite:///" + os.path.abspath(os.path.join(out, "study.db")))
        optuna.logging.set_verbosity(optuna.logging.WARNING)
        self.optuna = optuna.create_study(
            study_name=study.name, storage=storage, direction="minimize", load_if_exists=True,
            sampler=optuna.samplers.TPESampler(seed=seed))
        self._close_interrupted()
        if not self.optuna.trials:
            start = tuning_values.start_values(base_text, [k.key for k in study.search])
            if all(start[k.key] is not None and k.low <= start[k.key] <= k.high
                   for k in study.search):
                self.optuna.enqueue_trial({k.key: start[k.key] for k in study.search},
                                          user_attrs={"start": True})
            else:
                self.log("the starting file's values lie outside the searched ranges: "
                         "its own run is not part of the study")

    def _close_interrupted(self):
        """Trials a stopped run left running are failed, with the reason."""
        storage = self.optuna._storage
        for t in self.optuna.get_trials(deepcopy=False, states=(TrialState.RUNNING,)):
            storage.set_trial_user_attr(t._trial_id, "reason", "interrupted: the study was "
                                        "stopped while it ran")
            storage.set_trial_state_values(t._trial_id, TrialState.FAIL)

    def _request(self, trial):
        edits = {}
        for key in self.study.search:
            if key.integer:
                value = trial.suggest_int(key.key, int(key.low), int(key.high), log=key.log)
            else:
                value = trial.suggest_float(key.key, key.low, key.high, log=key.log)
            edits[key.key] = _format(value, key)
        return {"base_text": self.base_text, "edits": edits, "tool": self.tool,
                "sim": self.sim, "seeds": self.study.seeds, "first_seed": self.study.first_seed,
                "levels": self.study.levels, "max_level_seconds": self.study.max_level_seconds,
                "timeout": self.study.trial_timeout, "jobs": self.jobs}

    def _finish(self, trial, result):
        attrs = {"seconds": round(result.get("seconds", 0.0), 3), "host": result.get("host", "")}
        for name, value in attrs.items():
            trial.set_user_attr(name, value)
        if not result["ok"]:
            trial.set_user_attr("reason", result["reason"])
            self.optuna.tell(trial, state=TrialState.FAIL)
            self.log(f"trial {trial.number} failed: {result['reason'].splitlines()[0]}")
            return
        total, parts = goal_scores.score(self.study.goals, result["summary"])
        trial.set_user_attr("misses", [round(p[0], 6) for p in parts])
        trial.set_user_attr("figures", [p[1] for p in parts])
        with open(os.path.join(self.out, "trials", f"{trial.number}.json"), "w",
                  encoding="utf-8") as f:
            json.dump({"summary": result["summary"], "tuning": result["tuning"]}, f)
        self.optuna.tell(trial, total)

    def counted(self):
        return sum(1 for t in self.optuna.get_trials(deepcopy=False)
                   if t.state in (TrialState.COMPLETE, TrialState.FAIL))

    def run(self):
        """Runs trials until the study has its number; True if it got there, False when stopped
        (Ctrl+C), with the trials in flight recorded as failed."""
        progress = Progress(self.study.trials)
        flying = {}
        try:
            while True:
                while (self.counted() + len(flying) < self.study.trials and
                       len(flying) < self.runner.parallel):
                    trial = self.optuna.ask()
                    flying[self.runner.submit(self._request(trial))] = trial
                if not flying:
                    break
                progress.show(self.counted(), self.best_value(), len(flying))
                for future in self.runner.wait_any(set(flying), timeout=1.0):
                    trial = flying.pop(future)
                    try:
                        result = future.result()
                    except Exception as error:  # a worker lost, a task that could not run
                        result = {"ok": False, "reason": f"the trial did not run: {error}"}
                    self._finish(trial, result)
                    self.write_table()
                progress.show(self.counted(), self.best_value(), len(flying))
            progress.end()
            return True
        except KeyboardInterrupt:
            progress.end()
            for future, trial in flying.items():
                trial.set_user_attr("reason", "interrupted: the study was stopped while it ran")
                self.optuna.tell(trial, state=TrialState.FAIL)
            self.runner.stop(set(flying))
            self.write_table()
            return False

    def best_value(self):
        done = [t for t in self.optuna.get_trials(deepcopy=False, states=(TrialState.COMPLETE,))]
        return min(t.value for t in done) if done else None

    def best_trial(self):
        done = self.optuna.get_trials(deepcopy=False, states=(TrialState.COMPLETE,))
        return min(done, key=lambda t: (t.value, t.number)) if done else None

    def start_trial(self):
        for t in self.optuna.get_trials(deepcopy=False, states=(TrialState.COMPLETE,)):
            if t.user_attrs.get("start"):
                return t
        return None

    def write_table(self):
        path = os.path.join(self.out, "trials.csv")
        keys = [k.key for k in self.study.search]
        with open(path + ".tmp", "w", newline="", encoding="utf-8") as f:
            writer = csv.writer(f)
            writer.writerow(["trial", "state", "score"] + keys +
                            [f"miss: {g.describe()}" for g in self.study.goals] +
                            ["seconds", "host", "reason"])
            for t in self.optuna.get_trials(deepcopy=False):
                if t.state not in (TrialState.COMPLETE, TrialState.FAIL):
                    continue
                misses = t.user_attrs.get("misses", [""] * len(self.study.goals))
                writer.writerow([t.number, "complete" if t.state == TrialState.COMPLETE else
                                 "failed", "" if t.value is None else f"{t.value:.6g}"] +
                                [t.params.get(k, "") for k in keys] + misses +
                                [t.user_attrs.get("seconds", ""), t.user_attrs.get("host", ""),
                                 t.user_attrs.get("reason", "")])
        os.replace(path + ".tmp", path)

    def write_best(self):
        """The best trial's tuning file as best.toml; its path, or None without one."""
        best = self.best_trial()
        if best is None:
            return None
        with open(os.path.join(self.out, "trials", f"{best.number}.json"), encoding="utf-8") as f:
            tuning = json.load(f)["tuning"]
        path = os.path.join(self.out, "best.toml")
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(tuning)
        os.replace(path + ".tmp", path)
        return path
