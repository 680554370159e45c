#!/usr/bin/env python3
# Turns the results of scripts/bench (the benchmark JSON files, the whole-process
# timings, the browser test's output when there is one) into bench/README.md.
# Each figure is the median of its repetitions; each budget is checked against
# a floor measured in the same run, and the table says what that floor is.
import datetime
import json
import os
import platform
import re
import sys

NOTES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "notes")


def load(results, name):
    path = os.path.join(results, name + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def medians(doc):
    """Each case's median over its repetitions by run name; a case run once stands for its own median."""
    found = {}
    for b in (doc or {}).get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate" or name not in found:
            found[name] = b
    return found


def case(cases, prefix):
    """The case named `prefix`, or whose name goes on from it with a '/' (iterations:1, manual_time)."""
    for name, b in cases.items():
        if name == prefix or name.startswith(prefix + "/"):
            return b
    return None


def ns(b):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def fmt_time(v):
    if v >= 1e6:
        return f"{v / 1e6:.2f} ms"
    if v >= 1e3:
        return f"{v / 1e3:.1f} µs"
    return f"{v:.1f} ns" if v < 10 else f"{v:.0f} ns"


def verdict(ok):
    return "**met**" if ok else "**missed**"


def cpu():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def introduction():
    return [
        "# Benchmarks\n",
        "Google Benchmark programs, one per `bench/*_bench.cpp`, and the whole game timed from outside",
        "(`scripts/bench-startup`). `scripts/bench` builds them in a Release build, runs them and writes this",
        "file. Every case is repeated and its median is the figure; every budget is a ratio to a floor measured",
        "in the same run where there is one, so it holds on a noisy machine. The floor column says what the",
        "figure is held against and why that is the limit.\n",
        f"Machine: {cpu()}, {os.cpu_count()} cores, {platform.system()} {platform.release()}. "
        f"Date: {datetime.date.today().isoformat()}.\n",
        "| budget | figure | floor: what it is, why it is the limit | verdict |\n|---|---|---|---|",
    ]


def row(out, budget, figure, floor, ok):
    out.append(f"| {budget} | {figure} | {floor} | {verdict(ok) if ok is not None else 'not measured'} |")


def display_name(name):
    """The case's name without the run settings Google Benchmark adds to it."""
    return re.sub(r"/(repeats|iterations|min_time):[^/]*|/manual_time", "", name)


def detail_table(details, title, cases, counters):
    details.append(f"## {title}\n\n| benchmark | median time | counters |\n|---|---:|---|")
    for name, b in cases.items():
        shown = ", ".join(f"{k} = {b[k]:,.{2 if abs(b[k]) < 100 else 0}f}" for k in counters if k in b)
        details.append(f"| {display_name(name)} | {fmt_time(ns(b))} | {shown} |")
    details.append("")


def per_item(b):
    return 1e9 / b["items_per_second"]


# Each section appends its budget rows to out and its tables to details; a missing results file adds nothing.

def swarm_section(results, out, details):
    swarm = medians(load(results, "swarm_bench"))
    if not swarm:
        return
    floor = case(swarm, "BM_RingLayoutFloor/10000")
    eng, eng_big = case(swarm, "BM_RingLayoutEngine/10000"), case(swarm, "BM_RingLayoutEngine/100000")
    if floor and eng:
        ratio = ns(eng) / ns(floor)
        row(out, "ring layout at 10,000 prefab arrows ≤ 8× the floor", f"{ratio:.1f}× ({fmt_time(per_item(eng))} "
            f"vs {fmt_time(per_item(floor))} an arrow)",
            "the same cached (cos, sin) table read into a flat array of positions: the reads, arithmetic and "
            "writes any layout of these rings does", ratio <= 8)
    if eng and eng_big:
        ratio = per_item(eng_big) / per_item(eng)
        row(out, "ring layout per arrow at 100,000 ≤ 1.3× at 10,000", f"{ratio:.2f}×",
            "the layout's own cost an arrow at 10,000: a layout does the same work for each arrow whatever the "
            "swarm's size", ratio <= 1.3)
    frames = {n: case(swarm, f"BM_HeadlessFrameMidRun/{n}") for n in (1000, 10000, 100000)}
    if frames[10000]:
        speed = frames[10000]["simulated_s_per_wall_s"]
        row(out, "headless frame mid-run, levels' hierarchy, runner moving, 10,000 arrows ≥ 1,000× real time",
            f"{speed:,.0f}× ({fmt_time(ns(frames[10000]))} a frame)",
            "real time: a 60 Hz frame of game time; a thousandth of it leaves the phone's slower cores and the "
            "rest of the frame their share", speed >= 1000)
    if all(frames.values()):
        linear_row(out, {n: ns(b) for n, b in frames.items()})
    mem = case(swarm, "BM_BytesPerArrow/100000")
    if mem:
        rss, heap = mem.get("rss_bytes_per_arrow", 0), mem.get("heap_bytes_per_arrow", 0)
        row(out, "resident memory per prefab arrow ≤ 512 bytes (100,000 arrows)", f"{rss:,.0f} bytes ({heap:,.0f} of "
            "heap)", "the heap the arrows' objects, components and transforms hold, beside it; the budget: 100,000 "
            "arrows in 50 MB of a phone's memory", rss <= 512)
    grow = [case(swarm, f"BM_GrowThenShrink/{n}/100") for n in (10, 100, 1000, 10000)]
    if all(grow):
        per = [per_item(g) for g in grow]
        ratio = per[-1] / min(per)
        row(out, "growth and shrink cost per arrow flat in n (10 to 10,000 prefab arrows)",
            f"{ratio:.2f}× the cheapest", "the cheapest n's cost an arrow, in the same run", ratio <= 1.5)
    detail_table(details, "Swarm (`swarm_bench`)", swarm,
                 ["items_per_second", "simulated_s_per_wall_s", "rss_bytes_per_arrow", "heap_bytes_per_arrow"])


def linear_row(out, frame_ns):
    """The mid-run frame against the arrow count: each added arrow from 10,000 to 100,000 may cost at most 1.3x
    what one cost from 1,000 to 10,000. A frame whose cost does not grow with the arrows (added arrows cost
    nothing, within noise) meets it: there is no per-arrow cost to compare, so the row shows the frames."""
    low = (frame_ns[10000] - frame_ns[1000]) / 9000
    high = (frame_ns[100000] - frame_ns[10000]) / 90000
    label = ("headless frame linear in the arrows from 1,000 to 100,000: cost an added arrow from 10,000 to "
             "100,000 ≤ 1.3× that from 1,000 to 10,000")
    floor = "the frame's cost an added arrow between 1,000 and 10,000: linear means each arrow costs the same"
    if frame_ns[100000] <= 1.3 * frame_ns[1000]:
        frames = ", ".join(fmt_time(frame_ns[n]) for n in (1000, 10000, 100000))
        row(out, label, f"flat: {frames} a frame at 1,000, 10,000, 100,000 arrows", floor, True)
        return
    ratio = high / low if low > 0 else float("inf")
    row(out, label, f"{ratio:.2f}× ({high:.1f} vs {low:.1f} ns an arrow)", floor, ratio <= 1.3)


def content_section(results, out, details):
    content = medians(load(results, "content_bench"))
    if not content:
        return
    loads = [b for n, b in content.items() if n.startswith("BM_LoadLevelToFirstFrame")]
    if loads:
        worst = max(ns(b) for b in loads) / 1e6
        row(out, "scene load, JSON to first frame, < 20 ms per level", f"worst {worst:.2f} ms",
            "a fixed budget: a level starts within a frame or so of the tap", worst < 20)
    detail_table(details, "Content (`content_bench`, in one process)", content, ["simulated_s_per_wall_s"])


def physics_section(results, out, details):
    physics = medians(load(results, "trigger_physics_bench"))
    if not physics:
        return
    detail_table(details, "Trigger physics (`trigger_physics_bench`)", physics, [])
    one = case(physics, "BM_BodiesAlongATrack/volumes:10000/bodies:1")
    ten = case(physics, "BM_BodiesAlongATrack/volumes:10000/bodies:10")
    small = case(physics, "BM_BodiesAlongATrack/volumes:100/bodies:1")
    if one and ten and small:
        per_body = max(ns(one), ns(ten) / 10)
        row(out, "trigger physics: a body on a 10,000-volume track ≤ 2× a body on a 100-volume track",
            f"{fmt_time(per_body)} vs {fmt_time(ns(small))}", "a body on the short track, in the same run",
            per_body <= 2 * ns(small))


def arrows_of(name):
    found = re.search(r"arrows:(\d+)", name)
    return int(found.group(1)) if found else None


def render_section(results, out, details):
    render = medians(load(results, "render_bench"))
    if not render:
        return
    frames = {arrows_of(n): b for n, b in render.items() if arrows_of(n)}
    details.append("## Rendered frame (`render_bench`, offscreen, medians)\n\n"
                   "| arrows, all in view | engine frame | floor frame | engine / floor | gather a renderer | "
                   "pixels differing from the floor's |\n|---:|---:|---:|---:|---:|---:|")
    for count, b in sorted(frames.items()):
        details.append(f"| {count:,} | {b['engine_ms']:.2f} ms | {b['floor_ms']:.2f} ms | {b['vs_floor']:.2f}× | "
                       f"{b['gather_ns_per_renderer']:.0f} ns | {b['pixels_differing'] * 100:.2f} % |")
    details.append("")
    floor = ("a bare GL ES 3 program drawing the same gradient and the same visible instances of the same meshes "
             "with the same shaders, in alternate frames in the same context: the GPU's and the driver's share, "
             "which no renderer avoids")
    for count in (10000, 100000):
        if count in frames:
            ratio = frames[count]["vs_floor"]
            row(out, f"rendered frame, {count:,} prefab arrows all in view, ≤ 1.10× the floor",
                f"{ratio:.2f}× ({frames[count]['engine_ms']:.1f} vs {frames[count]['floor_ms']:.1f} ms)", floor,
                ratio <= 1.10)
    gathered = [(b["gather_ns_per_renderer"], count) for count, b in frames.items() if count >= 10000]
    if gathered:
        worst, at = max(gathered)
        row(out, "renderer's gather ≤ 40 ns a renderer (10,000 and 100,000 arrows)", f"worst {worst:.0f} ns "
            f"(at {at:,})", "a fixed budget: at 100,000 renderers, 4 ms of a 16.7 ms frame", worst <= 40)


def median_of(doc, key):
    return (doc or {}).get(key, {}).get("median_ms")


def process_section(results, out, details):
    doc = load(results, "startup")
    if not doc:
        return
    replay = doc.get("replay", {})
    if replay.get("median_ms"):
        speed = replay["simulated_s"] * 1000 / replay["median_ms"]
        row(out, "whole process: `quiver --replay` of the largest level ≥ 1,000× real time, start and exit included",
            f"{speed:,.0f}× (level {replay['level']}: {replay['simulated_s']:.1f} s in {replay['median_ms']:.0f} ms)",
            "real time: the replay's own seconds of play", speed >= 1000)
    headless = median_of(doc, "headless_frame")
    if headless is not None:
        row(out, "whole process: `quiver --headless --frames 1` ≤ 10 ms", f"{headless:.1f} ms",
            "a fixed budget: the authors' tools and the tests start the game thousands of times", headless <= 10)
    first, shot = median_of(doc, "first_frame"), median_of(doc, "screenshot")
    png = case(medians(load(results, "render_bench")), "BM_StartupScreenshotPng")
    if first is not None:
        apart = ""
        if shot is not None and png:
            apart = (f"; `--screenshot` {shot:.0f} ms, of which the PNG write (timed apart, `render_bench`) "
                     f"{ns(png) / 1e6:.0f} ms: {shot - ns(png) / 1e6:.0f} ms without it")
        row(out, "start-up to the first rendered frame < 300 ms (median of 9 runs, no PNG written)",
            f"{first:.0f} ms (`quiver --frames 1`: window, audio, first frame shown){apart}",
            "a fixed budget: a player waits for the first frame", first < 300)
    details.append("## Whole process (`scripts/bench-startup`, medians)\n\n| command | runs | failed | median |\n"
                   "|---|---:|---:|---:|")
    for key in ("first_frame", "screenshot", "headless_frame", "replay"):
        if key in doc:
            d = doc[key]
            median = f"{d['median_ms']:.1f} ms" if d.get("median_ms") is not None else "—"
            details.append(f"| `{d['command']}` | {len(d['runs_ms'])} | {d['failed']} | {median} |")
    details.append("")


def browser_figures(results, line="browser frames"):
    """The median and 95th-percentile frame times of the browser test's `line` (the game's frames, or the
    empty canvas's: "browser floor"), in ms; None when it did not run."""
    path = os.path.join(results, "browser.log")
    if not os.path.exists(path):
        return None
    with open(path, errors="replace") as f:
        text = f.read()
    start = text.find(line + ":")
    if start >= 0:
        text = text[start:].split("\n", 1)[0]
    elif line != "browser frames":  # the game's figures are read from an older test's unnamed line too
        return None
    figures = {}
    drawn = re.search(r"drawn at ([0-9.]+)", text)
    if drawn:
        figures["drawn"] = float(drawn.group(1))
    for label, pattern in (("median", r"median"), ("p95", r"(?:p95|95th)")):
        found = re.search(pattern + r"[^0-9\n]*([0-9]+(?:\.[0-9]+)?)\s*ms", text, re.IGNORECASE)
        if found:
            figures[label] = float(found.group(1))
    return figures or None


def browser_section(results, out, details):
    figures = browser_figures(results)
    budget = "browser frame at a phone's size (390 × 844 CSS px at 2×), median ≤ 16.7 ms"
    floor = "the display's 60 Hz refresh: a slower frame is a dropped one"
    empty = browser_figures(results, "browser floor")
    if empty and "median" in empty:
        floor += f"; an empty canvas of that size, cleared each frame: median {empty['median']:.1f} ms"
        if "p95" in empty:
            floor += f", 95th percentile {empty['p95']:.1f} ms"
    if not figures or "median" not in figures:
        row(out, budget, "measured by the browser test: no output of it in this run", floor, None)
        return
    p95 = f", 95th percentile {figures['p95']:.1f} ms" if "p95" in figures else ""
    drawn = f", drawn at {figures['drawn']:g} backbuffer pixels per CSS pixel" if "drawn" in figures else ""
    row(out, budget, f"{figures['median']:.1f} ms{p95}{drawn} (from the browser test)", floor, figures["median"] <= 16.7)


SECTIONS = [swarm_section, render_section, process_section, browser_section, content_section, physics_section]


def print_details(details):
    """Each detail table, followed by its benchmark's notes from bench/notes/NAME.md when there are any."""
    for block in "\n".join(details).split("\n## "):
        if not block.strip():
            continue
        text = block if block.startswith("## ") or block.startswith("# ") else "## " + block
        print(text.rstrip() + "\n")
        first = text.splitlines()[0]
        name = first.split("`")[1].replace("scripts/", "") if "`" in first else ""
        note = os.path.join(NOTES, name + ".md")
        if name and os.path.exists(note):
            with open(note) as f:
                print(f.read().rstrip() + "\n")


def main():
    results = sys.argv[1]
    out = introduction()
    details = []
    for section in SECTIONS:
        section(results, out, details)
    print("\n".join(out))
    print()
    print_details(details)


if __name__ == "__main__":
    main()
