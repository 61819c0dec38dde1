#!/usr/bin/env python3
"""Draws the balancing report's plots as SVG files from the simulator's plot data.

Usage: report_plots.py PLOT_DATA.json OUT_DIR
Writes time-per-level.svg, money-over-time.svg (money with the prices paid) and
purchases-over-time.svg into OUT_DIR. Each tuning file in the data is one colour family.
"""
import json
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

# The SVGs are embedded in one HTML page: ids must not clash between plots, and the output must
# not change from run to run for the same data.
plt.rcParams["svg.hashsalt"] = "whirlslap"
plt.rcParams["svg.fonttype"] = "none"
plt.rcParams["font.size"] = 9

CONFIG_COLOURS = ["tab:blue", "tab:orange", "tab:cyan", "tab:olive"]
BUTTONS = [("income", "Income"), ("speed", "Speed"), ("slapper", "Add slapper"), ("merge", "Merge")]
BUTTON_MARKERS = {"income": "o", "speed": "s", "slapper": "^", "merge": "D"}
BUTTON_COLOURS = ["tab:red", "tab:green", "tab:purple", "tab:brown"]


def save(fig, out_dir, name):
    fig.tight_layout()
    fig.savefig(f"{out_dir}/{name}", format="svg", metadata={"Date": None})
    plt.close(fig)


def time_per_level(data, out_dir):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    for i, cfg in enumerate(data["configs"]):
        colour = CONFIG_COLOURS[i % len(CONFIG_COLOURS)]
        levels = [row["level"] for row in cfg["perLevel"]]
        mean = [row["meanSeconds"] for row in cfg["perLevel"]]
        low = [row["minSeconds"] for row in cfg["perLevel"]]
        high = [row["maxSeconds"] for row in cfg["perLevel"]]
        ax.fill_between(levels, low, high, color=colour, alpha=0.2, linewidth=0)
        ax.plot(levels, mean, color=colour, marker="o", label=f"{cfg['label']} (mean, band: min to max)")
    ax.axhline(180, color="grey", linestyle="--", linewidth=0.8, label="3 minutes")
    ax.set_xlabel("level")
    ax.set_ylabel("game seconds to complete")
    ax.set_ylim(bottom=0)
    ax.legend(loc="upper left")
    ax.grid(alpha=0.3)
    save(fig, out_dir, "time-per-level.svg")


def money_over_time(data, out_dir):
    fig, ax = plt.subplots(figsize=(7, 4))
    for i, cfg in enumerate(data["configs"]):
        colour = CONFIG_COLOURS[i % len(CONFIG_COLOURS)]
        # One seed's money: every seed's together is a thicket that hides the prices.
        if cfg["runs"]:
            run = cfg["runs"][0]
            ax.plot([p[0] for p in run["money"]], [p[1] for p in run["money"]], color=colour,
                    linewidth=0.7, alpha=0.8,
                    label=f"money in hand, {cfg['label']}, seed {run['seed']}")
    # Prices on top of the money, one colour per button; a second tuning file's marks are
    # hollow.
    for i, cfg in enumerate(data["configs"]):
        for k, (key, name) in enumerate(BUTTONS):
            points = [(p["time"], p["price"]) for run in cfg["runs"] for p in run["purchases"]
                      if p["button"] == key]
            if not points:
                continue
            colour = BUTTON_COLOURS[k]
            ax.scatter([p[0] for p in points], [p[1] for p in points], s=10,
                       marker=BUTTON_MARKERS[key], linewidths=0.7,
                       facecolors=colour if i == 0 else "none", edgecolors=colour,
                       label=f"{name} price, {cfg['label']}")
    ax.set_xlabel("game seconds")
    ax.set_ylabel("money in hand; price paid")
    ax.set_yscale("symlog", linthresh=10)
    ax.legend(loc="upper left", ncol=2, fontsize=7)
    ax.grid(alpha=0.3)
    save(fig, out_dir, "money-over-time.svg")


def purchases_over_time(data, out_dir):
    fig, ax = plt.subplots(figsize=(7, 3.6))
    styles = {"income": "-", "speed": "--", "slapper": ":", "merge": "-."}
    for i, cfg in enumerate(data["configs"]):
        colour = CONFIG_COLOURS[i % len(CONFIG_COLOURS)]
        runs = max(1, len(cfg["runs"]))
        for key, name in BUTTONS:
            times = sorted(p["time"] for run in cfg["runs"] for p in run["purchases"]
                           if p["button"] == key)
            if times:
                counts = [(n + 1) / runs for n in range(len(times))]
                ax.step(times, counts, where="post", color=colour, linestyle=styles[key],
                        label=f"{name}, {cfg['label']}")
    ax.set_xlabel("game seconds")
    ax.set_ylabel("purchases so far (mean per seed)")
    ax.legend(loc="upper left", ncol=2)
    ax.grid(alpha=0.3)
    save(fig, out_dir, "purchases-over-time.svg")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        data = json.load(f)
    out_dir = sys.argv[2]
    time_per_level(data, out_dir)
    money_over_time(data, out_dir)
    purchases_over_time(data, out_dir)


if __name__ == "__main__":
    main()
