#!/usr/bin/env python3
"""Prints the one summary table of `make bench`: each figure a player waits for, its target,
the reference it is timed against in the same run, their ratio, and whether the target holds.

Usage: bench_summary.py RESULT.json...  (Google Benchmark JSON output, with or without
repetitions; medians are used where there are aggregates). Exits 1 when a figure misses its
target or could not be measured."""
import json
import sys

FRAME_BUDGET_MS = 1000.0 / 60.0


def load(paths):
    runs = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            name = b.get("run_name", b["name"])
            if b.get("error_occurred"):
                runs.setdefault(name, {"error": b.get("error_message", "error")})
                continue
            kind = b.get("aggregate_name")
            if kind not in (None, "median"):
                continue
            # The median of repetitions wins over a single run of the same name.
            if kind == "median" or name not in runs or "error" in runs[name]:
                runs[name] = b
    return runs


def find(runs, prefix):
    # The exact name first: "BM_RenderFrame" is not "BM_RenderFrameWindow/gl".
    if prefix in runs:
        return runs[prefix]
    for name, b in runs.items():
        if name.startswith(prefix + "/"):
            return b
    return None


def ms(b):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * unit


def main(paths):
    runs = load(paths)
    rows = []

    def row(figure, prefix, value, unit, target, ref_name, reference, ratio_target, higher=False):
        sign = ">=" if higher else "<="
        target_text = []
        if target is not None:
            target_text.append(f"{sign} {target:g} {unit}")
        if ratio_target is not None:
            target_text.append(f"ratio {sign} {ratio_target:g}")
        b = find(runs, prefix)
        if b is None or "error" in b:
            why = "not run" if b is None else b["error"]
            has_target = target is not None or ratio_target is not None
            rows.append((figure, "-", ", ".join(target_text) or "-", ref_name, "-",
                         "no" if has_target else "-", f"not measured ({why})"))
            return
        v = value(b)
        r = reference(b)
        ratio = v / r if r else 0.0
        ok_value = True
        if target is not None:
            ok_value = v >= target if higher else v <= target
        ok_ratio = True
        if ratio_target is not None:
            ok_ratio = ratio >= ratio_target if higher else ratio <= ratio_target
        # A figure without a target is shown for what it tells, and holds nothing.
        holds = "-" if target is None and ratio_target is None else (
            "yes" if ok_value and ok_ratio else "no")
        rows.append((figure, f"{v:.4g} {unit}", ", ".join(target_text) or "-",
                     f"{ref_name} {r:.4g}", f"{ratio:.3g}", holds, ""))

    c = lambda key: (lambda b: b[key])
    budget = lambda b: FRAME_BUDGET_MS
    row("headless start to first state, empty cache", "BM_ColdStartToFirstState/empty_cache",
        c("start_ms"), "ms", 100, "--version ms", c("version_ms"), 3)
    row("headless start to first state, warm cache", "BM_ColdStartToFirstState/warm_cache",
        c("start_ms"), "ms", 100, "--version ms", c("version_ms"), 3)
    row("headless start to the lobby, empty cache", "BM_LobbyStartToFirstState/empty_cache",
        c("start_ms"), "ms", 100, "--version ms", c("version_ms"), 3)
    row("headless start to the lobby, warm cache", "BM_LobbyStartToFirstState/warm_cache",
        c("start_ms"), "ms", 100, "--version ms", c("version_ms"), 3)
    row("headless start to the lobby, nothing cached or baked",
        "BM_LobbyStartToFirstState/nothing_baked", c("start_ms"), "ms", None, "--version ms",
        c("version_ms"), None)
    row("windowed start to first frame, each its own renderer", "BM_WindowedStartVsBareSdl/default",
        c("game_ms"), "ms", None, "bare SDL ms", c("bare_ms"), 1.25)
    row("windowed start to the lobby's first frame", "BM_WindowedStartVsBareSdl/lobby",
        c("game_ms"), "ms", None, "bare SDL ms", c("bare_ms"), 1.25)
    # The goal compares the game with a bare SDL program as each starts by itself (the bare one
    # on SDL's default renderer, as the goal's own reference of ~280 ms for the window alone
    # was); the same two forced onto one renderer show where the rest of the time goes.
    row("windowed start to first frame, both OpenGL (diagnostic)", "BM_WindowedStartVsBareSdl/gl",
        c("game_ms"), "ms", None, "bare SDL ms", c("bare_ms"), None)
    row("windowed start to first frame, both software (diagnostic)",
        "BM_WindowedStartVsBareSdl/software", c("game_ms"), "ms", None, "bare SDL ms",
        c("bare_ms"), None)
    row("bot game speed", "BM_BotGame", c("speed"), "x real time", 500, "real time",
        lambda b: 1.0, None, higher=True)
    row("rendered puzzle frame, offscreen", "BM_RenderFrame", ms, "ms", 6, "frame budget ms",
        budget, None)
    row("rendered puzzle frame, software window", "BM_RenderFrameWindow/software", ms, "ms", 6,
        "frame budget ms", budget, None)
    row("rendered puzzle frame, OpenGL window", "BM_RenderFrameWindow/gl", ms, "ms", None,
        "frame budget ms", budget, None)
    row("headless screenshot of a full board", "BM_Screenshot", c("screenshot_ms"), "ms", 25,
        "plain PNG encode ms", c("plain_png_ms"), None)
    row("resident memory, software window", "BM_WindowedStartVsBareSdl/software",
        c("game_rss_mb"), "MB", 100, "bare SDL MB", c("bare_rss_mb"), None)
    row("resident memory, window of the game's choice", "BM_WindowedStartVsBareSdl/default",
        c("game_rss_mb"), "MB", 100, "bare SDL MB", c("bare_rss_mb"), None)
    row("resident memory, lobby window", "BM_WindowedStartVsBareSdl/lobby", c("game_rss_mb"),
        "MB", 100, "bare SDL MB", c("bare_rss_mb"), None)
    row("resident memory, OpenGL window", "BM_WindowedStartVsBareSdl/gl", c("game_rss_mb"),
        "MB", None, "bare SDL MB", c("bare_rss_mb"), None)
    row("slowest frame of a five-brick merge", "BM_BusiestFrame", c("slowest_ms"), "ms", 0.3,
        "frame budget ms", budget, None)
    row("engine frame of the puzzle with its HUD", "BM_EngineFrameWithHud", ms, "ms", 0.3,
        "frame budget ms", budget, None)
    # The lobby's frames against the puzzle's frame of the same kind, measured in the same run.
    row("lobby frame logic, camera moving", "BM_LobbyFrameLogic", c("lobby_ms"), "ms", 1,
        "puzzle frame ms", c("puzzle_ms"), None)
    row("lobby frame rendered (software), camera moving", "BM_LobbyFrameRender", c("lobby_ms"),
        "ms", 6, "puzzle frame ms", c("puzzle_ms"), None)
    row("finished town frame logic", "BM_FullTownFrameLogic", c("town_ms"), "ms", 1,
        "puzzle frame ms", c("puzzle_ms"), None)
    row("finished town frame rendered (software)", "BM_FullTownFrameRender", c("town_ms"), "ms",
        6, "puzzle frame ms", c("puzzle_ms"), None)

    gl = find(runs, "BM_WindowedStartVsBareSdl/gl")
    sw = find(runs, "BM_WindowedStartVsBareSdl/software")

    headers = ("figure", "value", "target", "reference", "ratio", "holds")
    table = [headers] + [r[:6] for r in rows]
    widths = [max(len(str(line[i])) for line in table) for i in range(len(headers))]
    print()
    print("== summary")
    for n, line in enumerate(table):
        print("| " + " | ".join(str(cell).ljust(w) for cell, w in zip(line, widths)) + " |")
        if n == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        if r[6]:
            print(f"  {r[0]}: {r[6]}")
    if gl and sw and "error" not in gl and "error" not in sw:
        print(f"  the OpenGL driver (llvmpipe) costs {gl['game_rss_mb'] - sw['game_rss_mb']:.0f} MB "
              f"of the game's memory; a bare window with it {gl['bare_rss_mb'] - sw['bare_rss_mb']:.0f} MB")
    return 0 if all(r[5] in ("yes", "-") for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
