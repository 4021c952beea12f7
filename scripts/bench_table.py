#!/usr/bin/env python3
"""Runs benchmark programs in interleaved rounds and writes their figures as a Markdown table.

Called by `scripts/bench --table`. Each round runs every named program once, one after the
other, so a slow spell of a shared machine lands on every program alike instead of on one.
Each figure is reported as the median over the rounds with its spread (lowest to highest, and
that range as a share of the median). The page also records what the figures depend on: the
commit, the cores the programs could run on, the machine's load before and after.
"""
import argparse
import datetime
import json
import os
import statistics
import subprocess
import sys
import tempfile

# Fields of google-benchmark's JSON that are bookkeeping, not figures.
NOT_FIGURES = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "time_unit", "aggregate_name", "aggregate_unit",
    "error_occurred", "error_message", "label", "cpu_time",
}


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "unknown"


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown"


def git(here, *args):
    try:
        return subprocess.run(["git", "-C", here, *args], capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return ""


def fmt(v):
    a = abs(v)
    if a == 0:
        return "0"
    if a >= 1000:
        return f"{v:,.0f}"
    if a >= 100:
        return f"{v:.0f}"
    if a >= 10:
        return f"{v:.1f}"
    if a >= 1:
        return f"{v:.2f}"
    return f"{v:.3f}"


def figures_of(entry):
    """The figures of one benchmark run: its wall time per iteration and its counters."""
    out = {}
    if "real_time" in entry:
        out[f"time_{entry.get('time_unit', 'ns')}"] = float(entry["real_time"])
    for key, value in entry.items():
        if key in NOT_FIGURES or key == "real_time" or not isinstance(value, (int, float)) or isinstance(value, bool):
            continue
        out[key] = float(value)
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--build", required=True, help="the build folder holding bench_NAME programs")
    p.add_argument("--out", required=True, help="the Markdown file to write")
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--command", default="scripts/bench --table", help="the command line to record")
    p.add_argument("names", nargs="+")
    p.add_argument("--args", nargs=argparse.REMAINDER, default=[], help="arguments for every program")
    a = p.parse_args()
    if a.rounds < 1:
        sys.exit(f"scripts/bench: --rounds must be at least 1, got {a.rounds}")
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    commit = git(here, "rev-parse", "--short=12", "HEAD") or "unknown"
    if git(here, "status", "--porcelain", "--untracked-files=no"):
        commit += " with uncommitted changes"
    cores = len(os.sched_getaffinity(0))
    load_before = load_average()
    started = datetime.datetime.now(datetime.timezone.utc)

    # values[program][benchmark][figure] = [one value per round]
    values = {n: {} for n in a.names}
    order = {n: ([], []) for n in a.names}  # benchmarks, figures, in the order first seen
    reports = {}
    failed = []
    with tempfile.TemporaryDirectory(prefix="sneakling-bench-") as tmp:
        for r in range(1, a.rounds + 1):
            for name in a.names:
                exe = os.path.join(a.build, f"bench_{name}")
                out_json = os.path.join(tmp, f"{name}.json")
                report = os.path.join(tmp, f"{name}.reports.txt")
                env = dict(os.environ, SNEAKLING_BENCH_REPORTS=report)
                print(f"scripts/bench: round {r}/{a.rounds}: {name}", file=sys.stderr, flush=True)
                run = subprocess.run([exe, f"--benchmark_out={out_json}", "--benchmark_out_format=json", *a.args],
                                     env=env, stdout=subprocess.DEVNULL)
                if run.returncode != 0:
                    failed.append(f"{name} (round {r}, exit status {run.returncode})")
                try:
                    with open(out_json) as f:
                        data = json.load(f)
                except (OSError, ValueError) as e:
                    failed.append(f"{name} (round {r}: no readable results: {e})")
                    continue
                for entry in data.get("benchmarks", []):
                    if entry.get("run_type") == "aggregate":
                        continue
                    bench = entry.get("run_name", entry["name"])
                    if entry.get("error_occurred"):
                        failed.append(f"{bench} (round {r}: {entry.get('error_message', 'error')})")
                        continue
                    benches, figs = order[name]
                    if bench not in values[name]:
                        values[name][bench] = {}
                        benches.append(bench)
                    for fig, v in figures_of(entry).items():
                        if fig not in figs:
                            figs.append(fig)
                        values[name][bench].setdefault(fig, []).append(v)
                if os.path.exists(report):
                    with open(report) as f:
                        reports[name] = f.read()

    finished = datetime.datetime.now(datetime.timezone.utc)
    lines = [
        "# Performance figures",
        "",
        f"Written by `{a.command}`; do not edit by hand. Each figure is the median of {a.rounds} "
        "rounds, the programs interleaved within a round, with the lowest and highest value and "
        "that range as a share of the median. Times are wall-clock.",
        "",
        "| | |",
        "|---|---|",
        f"| commit | {commit} |",
        f"| run | {started:%Y-%m-%d %H:%M} to {finished:%H:%M} UTC |",
        f"| cores the programs could use | {cores} of {os.cpu_count()} ({cpu_model()}) |",
        f"| load average (1, 5, 15 min) before | {load_before} |",
        f"| load average after | {load_average()} |",
        "",
    ]
    if failed:
        lines += ["**Failed runs** (their figures are left out):", ""] + [f"- {f}" for f in failed] + [""]
    for name in a.names:
        benches, figs = order[name]
        if not benches:
            continue
        lines += [f"## {name}", "", "| benchmark | " + " | ".join(figs) + " |", "|---" * (len(figs) + 1) + "|"]
        for bench in benches:
            cells = []
            for fig in figs:
                vs = values[name][bench].get(fig)
                if not vs:
                    cells.append("")
                    continue
                med = statistics.median(vs)
                lo, hi = min(vs), max(vs)
                spread = f" ±{(hi - lo) / abs(med) * 50:.0f}%" if med and len(vs) > 1 else ""
                cells.append(f"{fmt(med)} ({fmt(lo)}–{fmt(hi)}{spread})" if len(vs) > 1 else fmt(med))
            lines.append(f"| {bench} | " + " | ".join(cells) + " |")
        lines.append("")
    for name in a.names:
        if reports.get(name):
            lines += [f"## {name}: profiles of the last round", "", "```", reports[name].rstrip(), "```", ""]
    with open(a.out, "w") as f:
        f.write("\n".join(lines))
    print(f"scripts/bench: wrote {a.out}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
