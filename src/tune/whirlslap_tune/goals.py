"""Goal scores, read from the simulator's own summary of a run (summary.json), so that the
balancer and the simulator's report always agree on what a run did.

Each goal gives a miss: 0 when it is met, else how far off it is as a share of its bound (a
level of 120 s against a bound of 90 s misses by 0.33), averaged over the seeds; a level a seed
did not finish misses by 1. The study's score is the weighted sum of the misses: lower is
better, 0 meets every goal.
"""

UNFINISHED = 1.0


def _seed_levels(summary):
    """Each seed's levels by number, from the first tuning file of the summary."""
    seeds = summary["tunings"][0]["seeds"]
    return [{row["level"]: row for row in seed["levels"]} for seed in seeds], seeds


def _outside(value, low, high):
    """How far `value` lies outside [low, high], as a share of the bound it passes."""
    if value < low:
        return (low - value) / low if low > 0 else 1.0
    if value > high:
        return (value - high) / high if high > 0 else 1.0
    return 0.0


def _mean(values):
    return sum(values) / len(values) if values else 0.0


def _each_level(levels, up_to, miss_of):
    """The mean over the seeds of the mean miss of levels 1 to `up_to` (a level a seed did not
    finish misses by UNFINISHED), and the largest miss of a finished level."""
    per_seed = []
    worst = 0.0
    for rows in levels:
        misses = []
        for level in range(1, up_to + 1):
            row = rows.get(level)
            if row is None or not row["finished"]:
                misses.append(UNFINISHED)
                continue
            misses.append(miss_of(row))
            worst = max(worst, misses[-1])
        per_seed.append(_mean(misses))
    return _mean(per_seed), worst


def miss(goal, summary):
    """The miss of one goal (0: met), and the figures it was judged on, for the report."""
    levels, seeds = _seed_levels(summary)
    s = goal.settings
    if goal.type == "level_time":
        per_seed = []
        times = []
        for rows in levels:
            row = rows.get(s["level"])
            if row is None or not row["finished"]:
                per_seed.append(UNFINISHED)
                continue
            times.append(row["seconds"])
            per_seed.append(_outside(row["seconds"], s["min"], s["max"]))
        figures = (f"{min(times):.1f} to {max(times):.1f} s" if times else "not finished")
        return _mean(per_seed), figures
    if goal.type == "levels_under":
        def over(row):
            return max(0.0, row["seconds"] - s["max"]) / s["max"] if s["max"] else 0.0
        mean, _ = _each_level(levels, s["levels"], over)
        longest = max((row["seconds"] for rows in levels for level, row in rows.items()
                       if level <= s["levels"] and row["finished"]), default=0.0)
        return mean, f"longest {longest:.1f} s"
    if goal.type == "times_rise":
        means = []
        for level in range(1, s["levels"] + 1):
            times = [rows[level]["seconds"] for rows in levels
                     if level in rows and rows[level]["finished"]]
            means.append(_mean(times) if len(times) == len(levels) else None)
        misses = []
        ratios = []
        for a, b in zip(means, means[1:]):
            if a is None or b is None or a <= 0:
                misses.append(UNFINISHED)
                continue
            ratios.append(b / a)
            misses.append(_outside(b / a, s["min_ratio"], s["max_ratio"]))
        figures = (f"x{min(ratios):.2f} to x{max(ratios):.2f}" if ratios else "not finished")
        return _mean(misses), figures
    if goal.type == "first_purchase":
        per_seed = []
        latest = 0.0
        for rows in levels:
            row = rows.get(1)
            first = None if row is None else row["firstPurchaseSeconds"]
            if first is None:
                per_seed.append(UNFINISHED)
                continue
            latest = max(latest, first)
            per_seed.append(max(0.0, first - s["seconds"]) / s["seconds"] if s["seconds"] else 0)
        return _mean(per_seed), f"latest at {latest:.1f} s"
    if goal.type == "slapper_by":
        per_seed = []
        firsts = []
        for seed in seeds:
            first = seed["firstLevelOf"].get(s["slapper"])
            if first is None:
                per_seed.append(UNFINISHED)
                continue
            firsts.append(first)
            per_seed.append(max(0, first - s["level"]) / s["level"])
        figures = (f"first at level {min(firsts)} to {max(firsts)}, "
                   f"{len(firsts)} of {len(seeds)} seeds" if firsts else "never made")
        return min(_mean(per_seed), UNFINISHED), figures
    if goal.type == "end_money":
        def off(row):
            prices = row["nextPrices"]
            return _outside(row["moneyEnd"], min(prices.values()), sum(prices.values()))
        mean, worst = _each_level(levels, s["levels"], off)
        return mean, f"worst {worst:.2f} outside"
    raise ValueError(f"unknown goal type {goal.type}")


def score(goals, summary):
    """The weighted sum of the goals' misses, and each goal's (miss, figures)."""
    parts = [miss(goal, summary) for goal in goals]
    return sum(goal.weight * part[0] for goal, part in zip(goals, parts)), parts
