"""The study file: which keys to search, what each trial plays, and the goals with their weights.

A study file is TOML:

    [study]
    name = "progression"   # names the study's record, so a stopped study can be resumed
    trials = 40            # trials to run in all (a resumed study counts the ones already run)
    seeds = 4              # seeds each trial plays, from first_seed
    first_seed = 1
    levels = 10            # levels each seed plays
    trial_timeout = 600    # wall seconds a trial may take before it counts as failed
    max_level_seconds = 900

    [[search]]
    key = "economy.mergeSlapperCostChangeRate"   # a key as the tuning file's writer names it
    low = 1.2
    high = 3.0
    integer = false        # optional: whole numbers only
    log = false            # optional: search on a log scale

    [[goal]]
    type = "level_time"    # see GOAL_TYPES
    level = 1
    min = 20.0
    max = 90.0
    weight = 1.0           # optional, 1 by default

Every fault is reported as FILE: KEY: REASON, all of them at once.
"""

from dataclasses import dataclass, field
import math
import tomllib

SLAPPER_TYPES = ["Hand", "Kick", "Kick2", "Pan", "Bat", "Shovel", "SledgeHammer"]

# Goal type -> its keys and their kinds ("int", "float", "slapper"); every goal also takes
# "weight".
GOAL_TYPES = {
    # Level `level` takes between `min` and `max` game seconds for every seed.
    "level_time": {"level": "int", "min": "float", "max": "float"},
    # Each of levels 1 to `levels` takes under `max` game seconds, every seed.
    "levels_under": {"levels": "int", "max": "float"},
    # From each level to the next (1 to `levels`) the mean time changes by a factor within
    # [`min_ratio`, `max_ratio`]: 1 and up for times that rise, a band round 1 for level ones.
    "times_rise": {"levels": "int", "min_ratio": "float", "max_ratio": "float"},
    # The first purchase of level 1 comes within `seconds` game seconds, every seed.
    "first_purchase": {"seconds": "float"},
    # Slapper type `slapper` is on the ring by level `level`, every seed.
    "slapper_by": {"slapper": "slapper", "level": "int"},
    # At the end of each of levels 1 to `levels`, money lies between the next level's cheapest
    # first price and the sum of its next income price and its first speed, hand and merge
    # prices.
    "end_money": {"levels": "int"},
}


class StudyError(Exception):
    """A study file that cannot be used; `faults` lists every reason, one a line."""

    def __init__(self, faults):
        super().__init__("\n".join(faults))
        self.faults = faults


@dataclass
class SearchKey:
    key: str
    low: float
    high: float
    integer: bool = False
    log: bool = False


@dataclass
class Goal:
    type: str
    weight: float
    settings: dict

    def describe(self):
        s = self.settings
        if self.type == "level_time":
            return f"level {s['level']} takes {s['min']:g} to {s['max']:g} s"
        if self.type == "levels_under":
            return f"levels 1 to {s['levels']} each under {s['max']:g} s"
        if self.type == "times_rise":
            return (f"level times change by x{s['min_ratio']:g} to x{s['max_ratio']:g} "
                    f"a level up to level {s['levels']}")
        if self.type == "first_purchase":
            return f"a first purchase within {s['seconds']:g} s of level 1"
        if self.type == "slapper_by":
            return f"a {s['slapper']} by level {s['level']}"
        if self.type == "end_money":
            return f"money at the end of levels 1 to {s['levels']} within the next level's prices"
        return self.type


@dataclass
class Study:
    name: str
    trials: int
    seeds: int
    first_seed: int
    levels: int
    trial_timeout: float
    max_level_seconds: float
    search: list = field(default_factory=list)
    goals: list = field(default_factory=list)


class _Reader:
    def __init__(self, path):
        self.path = path
        self.faults = []

    def fault(self, key, reason):
        self.faults.append(f"{self.path}: {key}: {reason}")

    def number(self, table, where, key, kind, low=None, high=None, default=None):
        if key not in table:
            if default is not None:
                return default
            self.fault(f"{where}.{key}", "is missing")
            return None
        value = table[key]
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            self.fault(f"{where}.{key}", f"must be a number, not {type(value).__name__}")
            return None
        if kind == "int" and not isinstance(value, int):
            self.fault(f"{where}.{key}", "must be a whole number")
            return None
        if not math.isfinite(value):
            self.fault(f"{where}.{key}", "must be finite")
            return None
        if (low is not None and value < low) or (high is not None and value > high):
            self.fault(f"{where}.{key}", f"must be from {low} to {high} (is {value})")
            return None
        return value

    def boolean(self, table, where, key):
        value = table.get(key, False)
        if not isinstance(value, bool):
            self.fault(f"{where}.{key}", "must be true or false")
            return False
        return value

    def unknown(self, table, where, known):
        for key in table:
            if key not in known:
                self.fault(f"{where}.{key}", "is not a key of the study file")


def read_study(path):
    """The study in `path`; raises StudyError with every fault."""
    reader = _Reader(path)
    try:
        with open(path, "rb") as f:
            data = tomllib.load(f)
    except OSError as error:
        raise StudyError([f"{path}: cannot be read: {error.strerror}"]) from error
    except tomllib.TOMLDecodeError as error:
        raise StudyError([f"{path}: is not TOML: {error}"]) from error

    reader.unknown(data, "", {"study", "search", "goal"})
    top = data.get("study", {})
    if not isinstance(top, dict):
        raise StudyError([f"{path}: study: must be a table"])
    reader.unknown(top, "study", {"name", "trials", "seeds", "first_seed", "levels",
                                  "trial_timeout", "max_level_seconds"})
    name = top.get("name", "")
    if not isinstance(name, str) or not name or not name.replace("-", "").replace("_", "").isalnum():
        reader.fault("study.name", "must be a name of letters, digits, - and _")
    study = Study(
        name=name,
        trials=reader.number(top, "study", "trials", "int", 1, 100000),
        seeds=reader.number(top, "study", "seeds", "int", 1, 1000),
        first_seed=reader.number(top, "study", "first_seed", "int", 0, 4294967295, default=1),
        levels=reader.number(top, "study", "levels", "int", 1, 1000),
        trial_timeout=reader.number(top, "study", "trial_timeout", "float", 1, 86400,
                                    default=600.0),
        max_level_seconds=reader.number(top, "study", "max_level_seconds", "float", 1, 86400,
                                        default=900.0),
    )

    searches = data.get("search", [])
    if not isinstance(searches, list) or not searches:
        reader.fault("search", "needs at least one [[search]] entry")
        searches = []
    seen = set()
    for i, entry in enumerate(searches):
        where = f"search[{i}]"
        if not isinstance(entry, dict):
            reader.fault(where, "must be a table")
            continue
        reader.unknown(entry, where, {"key", "low", "high", "integer", "log"})
        key = entry.get("key")
        if not isinstance(key, str) or not key:
            reader.fault(f"{where}.key", "must be a key of the tuning file")
            continue
        if key in seen:
            reader.fault(f"{where}.key", f"'{key}' is searched twice")
        seen.add(key)
        integer = reader.boolean(entry, where, "integer")
        log = reader.boolean(entry, where, "log")
        kind = "int" if integer else "float"
        low = reader.number(entry, where, "low", kind)
        high = reader.number(entry, where, "high", kind)
        if low is None or high is None:
            continue
        if not low < high:
            reader.fault(f"{where}.high", f"must be above low ({low})")
            continue
        if log and low <= 0:
            reader.fault(f"{where}.low", "must be above 0 on a log scale")
            continue
        study.search.append(SearchKey(key, low, high, integer, log))

    goals = data.get("goal", [])
    if not isinstance(goals, list) or not goals:
        reader.fault("goal", "needs at least one [[goal]] entry")
        goals = []
    for i, entry in enumerate(goals):
        where = f"goal[{i}]"
        if not isinstance(entry, dict):
            reader.fault(where, "must be a table")
            continue
        kind = entry.get("type")
        if kind not in GOAL_TYPES:
            reader.fault(f"{where}.type", "must be one of " + ", ".join(GOAL_TYPES))
            continue
        keys = GOAL_TYPES[kind]
        reader.unknown(entry, where, set(keys) | {"type", "weight"})
        settings = {}
        for key, value_kind in keys.items():
            if value_kind == "slapper":
                value = entry.get(key)
                if value not in SLAPPER_TYPES:
                    reader.fault(f"{where}.{key}", "must be one of " + ", ".join(SLAPPER_TYPES))
                settings[key] = value
            else:
                settings[key] = reader.number(entry, where, key, value_kind, 0)
        weight = reader.number(entry, where, "weight", "float", 0, 1e6, default=1.0)
        if kind in ("level_time", "slapper_by", "levels_under", "times_rise", "end_money"):
            reach = settings.get("level") or settings.get("levels")
            if reach is not None and study.levels is not None and not 1 <= reach <= study.levels:
                reader.fault(f"{where}.{'level' if 'level' in keys else 'levels'}",
                             f"must be from 1 to the levels each trial plays ({study.levels})")
        if kind == "level_time" and None not in (settings["min"], settings["max"]) \
                and not settings["min"] < settings["max"]:
            reader.fault(f"{where}.max", "must be above min")
        if kind == "times_rise" and None not in (settings["min_ratio"], settings["max_ratio"]) \
                and not settings["min_ratio"] < settings["max_ratio"]:
            reader.fault(f"{where}.max_ratio", "must be above min_ratio")
        study.goals.append(Goal(kind, weight, settings))

    if reader.faults:
        raise StudyError(reader.faults)
    return study
