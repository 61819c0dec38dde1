"""whirlslap-tune: searches a tuning file's numbers for the goals of a study file.

Usage: whirlslap-tune STUDY.toml [--config FILE] [--out DIR] [--scheduler ADDRESS] ...
(whirlslap-tune --help lists every option.)
"""

import argparse
import os
import sys

from . import report
from . import study as study_file
from . import tuning_values


def _options(argv):
    parser = argparse.ArgumentParser(
        prog="whirlslap-tune",
        description="Searches the numbers of a tuning file for values that meet the goals of a "
                    "study file, each trial a simulator run. Stop it with Ctrl+C; the same "
                    "command resumes it.")
    parser.add_argument("study", help="the study file (TOML): keys to search, trials, goals")
    parser.add_argument("--config", help="the starting tuning file (default: the game's own)")
    parser.add_argument("--out", default="tune-report",
                        help="output folder: best.toml, report.html, trials.csv and the "
                             "study's record (default tune-report)")
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="run the trials on the Dask cluster at ADDRESS "
                             "(tcp://host:8786) instead of this machine")
    parser.add_argument("--parallel", type=int, default=0,
                        help="trials at once (default: this machine's cores over the seeds, or "
                             "the cluster's worker threads)")
    parser.add_argument("--jobs", type=int, default=0,
                        help="simulator processes per trial (default: one per seed, at most "
                             "the cores)")
    parser.add_argument("--trials", type=int, default=0,
                        help="trials in all, in place of the study file's")
    parser.add_argument("--sampler-seed", type=int, default=1,
                        help="seed of the search's own random choices (default 1)")
    parser.add_argument("--sim", help="the simulator (whirlslap-sim) to run trials with")
    parser.add_argument("--tool", help="the tuning file writer (whirlslap-tuning)")
    parser.add_argument("--default-config", help=argparse.SUPPRESS)
    return parser.parse_args(argv)


def _fail(message):
    print(f"whirlslap-tune: {message}", file=sys.stderr)
    return 2


def main(argv=None):
    o = _options(sys.argv[1:] if argv is None else argv)
    try:
        study = study_file.read_study(o.study)
    except study_file.StudyError as error:
        for fault in error.faults:
            print(fault, file=sys.stderr)
        return 2
    if o.trials < 0 or o.parallel < 0 or o.jobs < 0:
        return _fail("--trials, --parallel and --jobs take a number of 1 or more")
    if o.trials:
        study.trials = o.trials
    config = o.config or o.default_config
    if not config:
        return _fail("no starting tuning file: give --config FILE")
    for program, name in ((o.sim, "--sim"), (o.tool, "--tool")):
        if not program or not os.access(program, os.X_OK):
            return _fail(f"{name}: '{program}' is not a program that can run")
    try:
        with open(config, encoding="utf-8") as f:
            base_text = f.read()
        starts = tuning_values.start_values(base_text, [k.key for k in study.search])
    except (OSError, UnicodeDecodeError) as error:
        return _fail(f"{config}: cannot be read: {error}")
    except ValueError as error:
        return _fail(f"{config}: is not TOML: {error}")
    missing = [key for key, value in starts.items() if value is None]
    if missing:
        return _fail(f"{o.study}: these keys are not numbers of {config}: " + ", ".join(missing))

    cores = os.cpu_count() or 1
    jobs = o.jobs or min(study.seeds, cores)
    try:
        if o.scheduler:
            from .runners import DaskRunner
            runner = DaskRunner(o.scheduler, o.parallel or None)
        else:
            from .runners import LocalRunner
            runner = LocalRunner(o.parallel or max(1, cores // jobs))
    except (OSError, TimeoutError) as error:
        return _fail(f"cannot reach the Dask scheduler at {o.scheduler}: {error}")

    from .search import Search
    search = Search(study, base_text, config, o.out, runner, o.sim, o.tool, o.sampler_seed, jobs,
                    log=lambda text: print(f"whirlslap-tune: {text}", file=sys.stderr))
    print(f"whirlslap-tune: study '{study.name}', {study.trials} trials, "
          f"{search.counted()} already run, on {runner.describe()}", file=sys.stderr)
    finished = search.run()
    if finished:
        runner.stop()
    best = search.write_best()
    page = report.write_report(search, runner.describe(), o.study)
    print(f"report: {page}" + (f", best file: {best}" if best else ", no trial completed"))
    if not finished:
        print("whirlslap-tune: stopped; run the same command to go on", file=sys.stderr)
        return 130
    return 0 if best else 1


if __name__ == "__main__":
    sys.exit(main())
