"""The balancer end to end: small studies run locally and on a Dask cluster the test starts
itself, a failing trial, a resumed study, refused study files, and the best file played by the
game.

Usage: TuneTest.py TUNE GAME TUNING   (the built launcher, the game's executable and its own
tuning file)
"""

import csv
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import tomllib
import unittest

TUNE = GAME = TUNING = None

SMALL = """
[study]
name = "small"
trials = {trials}
seeds = 1
levels = 1
trial_timeout = 120

[[search]]
key = "economy.mergeSlapperCostChangeRate"
low = {low}
high = {high}

[[goal]]
type = "level_time"
level = 1
min = 20.0
max = 90.0

[[goal]]
type = "first_purchase"
seconds = 10.0
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Tune(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="ws-tune-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def study(self, trials=2, low=1.2, high=2.2, text=None):
        path = os.path.join(self.folder, "study.toml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text if text is not None else SMALL.format(trials=trials, low=low, high=high))
        return path

    def tune(self, *args):
        return subprocess.run([TUNE, *args], capture_output=True, text=True, timeout=600)

    def rows(self, out):
        with open(os.path.join(out, "trials.csv"), encoding="utf-8") as f:
            return list(csv.DictReader(f))

    def test_a_small_study_runs_locally_and_its_best_file_plays(self):
        out = os.path.join(self.folder, "out")
        run = self.tune(self.study(trials=3), "--out", out)
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = self.rows(out)
        self.assertEqual([r["state"] for r in rows], ["complete"] * 3)
        # The first trial plays the starting file's own value.
        with open(TUNING, "rb") as f:
            start = tomllib.load(f)["economy"]["mergeSlapperCostChangeRate"]
        self.assertEqual(float(rows[0]["economy.mergeSlapperCostChangeRate"]), start)
        for name in ("report.html", "score-by-trial.svg", "level-times.svg", "best.toml"):
            self.assertTrue(os.path.getsize(os.path.join(out, name)) > 0, name)
        with open(os.path.join(out, "report.html"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn("level 1 takes 20 to 90 s", page)
        self.assertIn("<svg", page)
        # The best file keeps the game's comments and only the searched value changes.
        with open(os.path.join(out, "best.toml"), encoding="utf-8") as f:
            best = f.read()
        self.assertIn("# Whirlslap tuning file", best)
        data = os.path.join(self.folder, "data")
        game = subprocess.run([GAME, "--headless", "--frames", "60", "--config",
                               os.path.join(out, "best.toml"), "--data-dir", data],
                              capture_output=True, text=True, timeout=120)
        self.assertEqual(game.returncode, 0, game.stderr)

    def test_failing_trials_are_recorded_with_their_reason_and_the_study_goes_on(self):
        # The reader takes growth factors from 1: every value of this range is refused.
        out = os.path.join(self.folder, "out")
        run = self.tune(self.study(trials=3, low=0.2, high=0.9), "--out", out)
        self.assertEqual(run.returncode, 1, run.stderr)  # nothing completed
        rows = self.rows(out)
        self.assertEqual([r["state"] for r in rows], ["failed"] * 3)
        for row in rows:
            self.assertIn("economy.mergeSlapperCostChangeRate: must be from 1", row["reason"])
        self.assertFalse(os.path.exists(os.path.join(out, "best.toml")))

    def test_a_study_resumes_where_it_stopped(self):
        out = os.path.join(self.folder, "out")
        study = self.study(trials=2)
        self.assertEqual(self.tune(study, "--out", out).returncode, 0)
        again = self.tune(study, "--out", out, "--trials", "3")
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("2 already run", again.stderr)
        self.assertEqual(len(self.rows(out)), 3)

    def test_a_faulty_study_file_is_refused_naming_each_fault(self):
        cases = [
            ("[study]\nname = \"x\"\ntrials = 2\nseeds = 1\nlevels = 1\n",
             ["search: needs at least one [[search]] entry", "goal: needs at least one"]),
            (SMALL.format(trials=0, low=1.2, high=2.2), ["study.trials: must be from 1"]),
            (SMALL.format(trials=2, low=2.2, high=1.2), ["search[0].high: must be above low"]),
            (SMALL.format(trials=2, low=1.2, high=2.2).replace("level_time", "fast"),
             ["goal[0].type: must be one of"]),
            (SMALL.format(trials=2, low=1.2, high=2.2) + "colour = 1\n", ["is not a key"]),
            ("[study\n", ["is not TOML"]),
        ]
        for text, expected in cases:
            with self.subTest(text=text[:40]):
                run = self.tune(self.study(text=text), "--out", os.path.join(self.folder, "o"))
                self.assertEqual(run.returncode, 2, run.stderr)
                for part in expected:
                    self.assertIn(part, run.stderr)
                self.assertIn("study.toml", run.stderr)
        unknown_key = SMALL.format(trials=2, low=1.2, high=2.2).replace(
            "economy.mergeSlapperCostChangeRate", "economy.noSuchKey")
        run = self.tune(self.study(text=unknown_key), "--out", os.path.join(self.folder, "o"))
        self.assertEqual(run.returncode, 2)
        self.assertIn("economy.noSuchKey", run.stderr)

    def test_a_small_study_runs_on_a_dask_cluster(self):
        port = free_port()
        address = f"tcp://127.0.0.1:{port}"
        logs = open(os.path.join(self.folder, "cluster.log"), "w", encoding="utf-8")
        self.addCleanup(logs.close)
        processes = [subprocess.Popen(
            ["dask-scheduler", "--host", "127.0.0.1", "--port", str(port),
             "--dashboard-address", ":0", "--no-show"], stdout=logs, stderr=logs)]

        def stop():
            for p in processes:
                p.terminate()
            for p in processes:
                try:
                    p.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    p.kill()
        self.addCleanup(stop)
        for _ in range(2):
            processes.append(subprocess.Popen(
                ["dask-worker", address, "--nthreads", "1", "--nworkers", "1",
                 "--no-dashboard", "--local-directory", self.folder], stdout=logs, stderr=logs))
        out = os.path.join(self.folder, "out")
        run = self.tune(self.study(trials=4), "--out", out, "--scheduler", address)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("2 worker(s)", run.stderr)
        rows = self.rows(out)
        self.assertEqual([r["state"] for r in rows], ["complete"] * 4)
        self.assertTrue(os.path.exists(os.path.join(out, "best.toml")))


if __name__ == "__main__":
    TUNE, GAME, TUNING = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=[sys.argv[0], "-v"])
