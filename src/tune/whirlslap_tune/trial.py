"""One trial: a tuning file written from the starting one with the trial's values, checked by
the game's own strict reader, and played by the simulator over the study's seeds.

`run_trial` is what a worker runs, on this machine or on a cluster's: it takes and returns
plain data, and needs nothing of the balancer but this module (it is sent to the workers by
value).
"""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

# How much of a failing program's error output a failed trial keeps as its reason.
REASON_CHARS = 2000

# Process groups of the programs running now in this process, so that stopping a study ends
# them (they run in groups of their own, which a terminal's Ctrl+C does not reach).
_running = set()


def stop_all():
    """Ends every program a trial of this process is running."""
    for pid in list(_running):
        try:
            os.killpg(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def _tail(text):
    text = text.strip()
    return text if len(text) <= REASON_CHARS else "..." + text[-REASON_CHARS:]


def _run(command, timeout):
    """Runs `command` in a process group of its own, so a timeout ends the simulator's seed
    processes too. Returns (exit code, stdout, stderr); the code is None after a timeout."""
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          start_new_session=True) as process:
        _running.add(process.pid)
        try:
            out, err = process.communicate(timeout=timeout)
            return process.returncode, out, err
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            out, err = process.communicate()
            return None, out, err
        finally:
            _running.discard(process.pid)


def run_trial(request):
    """Plays one trial. `request`: base_text (the starting tuning file), edits ({key: value
    text}), tool and sim (the programs' paths), seeds, first_seed, levels, max_level_seconds,
    timeout (wall seconds for the whole trial), jobs (the simulator's processes; 0: one per
    core).

    Returns {"ok": bool, "reason": text when not ok, "summary": the simulator's summary.json,
    "tuning": the trial's tuning file, "seconds": wall seconds taken, "host": where it ran}."""
    started = time.monotonic()
    folder = tempfile.mkdtemp(prefix="whirlslap-trial-")
    result = {"ok": False, "reason": "", "summary": None, "tuning": None,
              "host": os.uname().nodename}
    try:
        base = os.path.join(folder, "base.toml")
        trial = os.path.join(folder, "trial.toml")
        with open(base, "w", encoding="utf-8") as f:
            f.write(request["base_text"])
        edits = [f"{key}={value}" for key, value in request["edits"].items()]
        code, _, err = _run([request["tool"], base, trial] + edits, request["timeout"])
        if code != 0:
            result["reason"] = "the game refuses the trial's tuning file: " + _tail(
                err.replace(base, "trial.toml").replace("whirlslap-tuning: ", ""))
            return result
        with open(trial, encoding="utf-8") as f:
            result["tuning"] = f.read()
        left = request["timeout"] - (time.monotonic() - started)
        out_dir = os.path.join(folder, "report")
        code, _, err = _run([request["sim"], "--config", trial, "--levels", str(request["levels"]),
                             "--seeds", str(request["seeds"]),
                             "--first-seed", str(request["first_seed"]),
                             "--max-level-seconds", str(request["max_level_seconds"]),
                             "--jobs", str(request["jobs"]), "--out", out_dir, "--quiet"],
                            max(1.0, left))
        if code is None:
            result["reason"] = f"timed out after {request['timeout']:g} s"
            return result
        summary_file = os.path.join(out_dir, "summary.json")
        if code != 0 or not os.path.exists(summary_file):
            how = f"exit status {code}" if code is not None and code >= 0 else \
                f"signal {-code}" if code is not None else "no status"
            result["reason"] = f"the simulator failed ({how}): {_tail(err)}"
            return result
        with open(summary_file, encoding="utf-8") as f:
            result["summary"] = json.load(f)
        result["ok"] = True
        return result
    except OSError as error:
        result["reason"] = f"the trial could not run: {error}"
        return result
    finally:
        result["seconds"] = time.monotonic() - started
        shutil.rmtree(folder, ignore_errors=True)
