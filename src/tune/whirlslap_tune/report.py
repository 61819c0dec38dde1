"""The balancer's report: report.html with its plots (SVG, drawn with matplotlib) beside it."""

import html
import json
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from optuna.trial import TrialState  # noqa: E402


def _save(figure, folder, name):
    figure.tight_layout()
    figure.savefig(os.path.join(folder, name), format="svg")
    plt.close(figure)
    return name


def _score_plot(trials, folder):
    figure, axes = plt.subplots(figsize=(8, 3.5))
    done = [t for t in trials if t.state == TrialState.COMPLETE]
    failed = [t for t in trials if t.state == TrialState.FAIL]
    axes.scatter([t.number for t in done], [t.value for t in done], s=14, label="trial")
    best, line = None, []
    for t in sorted(done, key=lambda t: t.number):
        best = t.value if best is None else min(best, t.value)
        line.append((t.number, best))
    if line:
        axes.step([p[0] for p in line], [p[1] for p in line], where="post", color="C1",
                  label="best so far")
    if failed:
        axes.scatter([t.number for t in failed], [0] * len(failed), marker="x", color="C3",
                     label="failed")
    axes.set_xlabel("trial")
    axes.set_ylabel("score (0 meets every goal)")
    axes.legend(loc="upper right")
    return _save(figure, folder, "score-by-trial.svg")


def _value_plots(trials, keys, folder):
    done = [t for t in trials if t.state == TrialState.COMPLETE]
    names = []
    for i, key in enumerate(keys):
        figure, axes = plt.subplots(figsize=(4, 3))
        axes.scatter([t.params.get(key.key) for t in done], [t.value for t in done], s=12)
        if key.log:
            axes.set_xscale("log")
        axes.set_xlabel(key.key)
        axes.set_ylabel("score")
        names.append(_save(figure, folder, f"value-{i + 1}.svg"))
    return names


def _level_means(summary):
    means = []
    for row in summary["tunings"][0]["perLevel"]:
        means.append((row["level"], row.get("meanSeconds")))
    return means


def _levels_plot(best, start, folder):
    figure, axes = plt.subplots(figsize=(8, 3.5))
    for label, summary, style in (("starting file", start, "o--"), ("best file", best, "o-")):
        if summary is None:
            continue
        points = [(level, s) for level, s in _level_means(summary) if s is not None]
        axes.plot([p[0] for p in points], [p[1] for p in points], style, label=label)
    axes.set_xlabel("level")
    axes.set_ylabel("mean game seconds")
    axes.legend()
    return _save(figure, folder, "level-times.svg")


def _inline(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        svg = f.read()
    start = svg.find("<svg")
    return svg[start:] if start >= 0 else ""


def _summary_of(out, trial):
    if trial is None:
        return None
    with open(os.path.join(out, "trials", f"{trial.number}.json"), encoding="utf-8") as f:
        return json.load(f)["summary"]


def write_report(search, runner_text, study_file):
    """Writes report.html and its plots into the search's output folder; returns its path."""
    out = search.out
    study = search.study
    trials = search.optuna.get_trials(deepcopy=False)
    best = search.best_trial()
    start = search.start_trial()
    e = html.escape
    page = ["<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">",
            "<title>Whirlslap balancer report</title><style>",
            "body{font-family:sans-serif;max-width:60em;margin:1em auto;padding:0 1em}",
            "table{border-collapse:collapse;margin:0.5em 0}td,th{border:1px solid #ccc;",
            "padding:0.2em 0.5em;text-align:right}th{background:#eee}td:first-child{",
            "text-align:left}.met{background:#dfd}.missed{background:#fdd}",
            "figure{margin:1em 0;display:inline-block}figcaption{color:#555}",
            "</style></head><body>\n<h1>Whirlslap balancer report</h1>\n"]
    done = sum(1 for t in trials if t.state == TrialState.COMPLETE)
    failed = sum(1 for t in trials if t.state == TrialState.FAIL)
    page.append(f"<p>Study <b>{e(study.name)}</b> from {e(study_file)} on "
                f"{e(search.base_file)}: {done} trials played, {failed} failed, on "
                f"{e(runner_text)}. Each trial plays levels 1 to {study.levels} for "
                f"{study.seeds} seed(s) from {study.first_seed}.</p>\n")

    page.append("<h2>Goals</h2>\n<table><tr><th>goal</th><th>weight</th>")
    columns = [("starting file", start), ("best file", best)]
    for label, t in columns:
        page.append(f"<th>{label}</th>")
    page.append("</tr>\n")
    for i, goal in enumerate(study.goals):
        page.append(f"<tr><td>{e(goal.describe())}</td><td>{goal.weight:g}</td>")
        for _, t in columns:
            if t is None:
                page.append("<td>-</td>")
                continue
            miss = t.user_attrs["misses"][i]
            figures = t.user_attrs["figures"][i]
            page.append(f"<td class=\"{'met' if miss == 0 else 'missed'}\">"
                        f"{'met' if miss == 0 else f'missed by {miss:.3g}'}: {e(figures)}</td>")
        page.append("</tr>\n")
    page.append("<tr><td>score</td><td></td>")
    for _, t in columns:
        page.append(f"<td>{'-' if t is None else f'{t.value:.4g}'}</td>")
    page.append("</tr></table>\n")

    page.append("<h2>Searched values</h2>\n<table><tr><th>key</th><th>range</th>"
                "<th>starting file</th><th>best file</th></tr>\n")
    for key in study.search:
        start_value = "-" if start is None else start.params.get(key.key)
        best_value = "-" if best is None else best.params.get(key.key)
        page.append(f"<tr><td>{e(key.key)}</td><td>{key.low:g} to {key.high:g}"
                    f"{' (log)' if key.log else ''}{' (whole)' if key.integer else ''}</td>"
                    f"<td>{e(str(start_value))}</td><td>{e(str(best_value))}</td></tr>\n")
    page.append("</table>\n")
    if best is not None:
        page.append(f"<p>The best file is trial {best.number}: <a href=\"best.toml\">best.toml"
                    "</a>.</p>\n")

    plots = [(_score_plot(trials, out), "Score by trial: every trial, the best so far, and "
              "failed trials at 0.")]
    plots.append((_levels_plot(_summary_of(out, best), _summary_of(out, start), out),
                  "Mean level times of the best file beside the starting file's."))
    for key, name in zip(study.search, _value_plots(trials, study.search, out)):
        plots.append((name, f"Score against {e(key.key)}."))
    page.append("<h2>Plots</h2>\n")
    for name, caption in plots:
        page.append(f"<figure>{_inline(out, name)}<figcaption>{caption} (<a href=\"{name}\">"
                    f"{name}</a>)</figcaption></figure>\n")

    failures = [t for t in trials if t.state == TrialState.FAIL]
    if failures:
        page.append("<h2>Failed trials</h2>\n<table><tr><th>trial</th><th>reason</th></tr>\n")
        for t in failures:
            page.append(f"<tr><td>{t.number}</td><td style=\"text-align:left\">"
                        f"{e(t.user_attrs.get('reason', ''))}</td></tr>\n")
        page.append("</table>\n")
    page.append("<p>Every trial: <a href=\"trials.csv\">trials.csv</a>.</p>\n</body></html>\n")
    path = os.path.join(out, "report.html")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(page))
    return path
