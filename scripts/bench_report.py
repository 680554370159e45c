#!/usr/bin/env python3
# Turns the benchmark JSON files of scripts/bench into bench/README.md.
import datetime
import json
import os
import platform
import sys

NOTES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "notes")


def load(results, name):
    path = os.path.join(results, name + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def runs(doc):
    return {b["name"]: b for b in (doc or {}).get("benchmarks", []) if b.get("run_type", "iteration") == "iteration"}


def ns(b):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def fmt_time(v):
    if v >= 1e6:
        return f"{v / 1e6:.2f} ms"
    if v >= 1e3:
        return f"{v / 1e3:.1f} µs"
    return f"{v:.0f} ns"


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
        "Google Benchmark programs, one per `bench/*_bench.cpp`. `scripts/bench` builds them in a Release build,",
        "runs them and writes this file; every budget is a ratio to a limit measured in the same program where",
        "one exists, so it holds on a noisy machine.\n",
        f"Machine: {cpu()}, {os.cpu_count()} cores, {platform.system()} {platform.release()}. "
        f"Date: {datetime.date.today().isoformat()}.\n",
        "| budget | figure | verdict |\n|---|---|---|",
    ]


# Each section appends its budget rows to out and its table to details; a missing results file adds nothing.

def swarm_section(results, out, details):
    swarm = runs(load(results, "swarm_bench"))
    if not swarm:
        return
    flat = swarm.get("BM_RingLayoutFlat/10000")
    eng = swarm.get("BM_RingLayoutEngine/10000")
    if flat and eng:
        ratio = ns(eng) / ns(flat)
        out.append(f"| ring layout at 10,000 arrows ≤ 2× the flat loop | {ratio:.2f}× | {verdict(ratio <= 2)} |")
    grow = [swarm.get(f"BM_GrowThenShrink/{n}/100") for n in (10, 100, 1000, 10000)]
    if all(grow):
        per = [1e9 / g["items_per_second"] for g in grow]
        ratio = per[-1] / min(per)
        out.append(f"| growth and shrink cost per arrow flat in n (10 to 10,000) | {ratio:.2f}× the cheapest | "
                   f"{verdict(ratio <= 1.5)} |")
    mem = swarm.get("BM_BytesPerArrow/10000/iterations:1")
    if mem:
        b = mem.get("bytes_per_arrow", 0)
        out.append(f"| memory per arrow < 1 KB | {b:.0f} bytes | {verdict(b < 1024)} |")
    details.append("## Swarm (`swarm_bench`)\n\n| benchmark | time | counters |\n|---|---:|---|")
    for name, b in swarm.items():
        counters = ", ".join(f"{k} = {v:,.0f}" for k, v in b.items()
                             if k in ("items_per_second", "simulated_s_per_wall_s", "bytes_per_arrow"))
        details.append(f"| {name} | {fmt_time(ns(b))} | {counters} |")
    details.append("")


def content_section(results, out, details):
    content = runs(load(results, "content_bench"))
    if not content:
        return
    loads = [b for n, b in content.items() if n.startswith("BM_LoadLevelToFirstFrame")]
    if loads:
        worst = max(ns(b) for b in loads) / 1e6
        out.append(f"| scene load, JSON to first frame, < 20 ms per level | worst {worst:.2f} ms | {verdict(worst < 20)} |")
    replays = [b for n, b in content.items() if n.startswith("BM_ReplayWholeLevel")]
    if replays:
        slowest = min(b["simulated_s_per_wall_s"] for b in replays)
        out.append(f"| whole level replayed headless ≥ 1,000× real time | slowest {slowest:,.0f}× | "
                   f"{verdict(slowest >= 1000)} |")
    details.append("## Content (`content_bench`)\n\n| benchmark | time | simulated s per wall s |\n|---|---:|---:|")
    for name, b in content.items():
        details.append(f"| {name} | {fmt_time(ns(b))} | {b.get('simulated_s_per_wall_s', 0):,.0f} |")
    details.append("")


def physics_section(results, out, details):
    physics = runs(load(results, "trigger_physics_bench"))
    if not physics:
        return
    details.append("## Trigger physics (`trigger_physics_bench`)\n\n| benchmark | time per step |\n|---|---:|")
    for name, b in physics.items():
        details.append(f"| {name} | {fmt_time(ns(b))} |")
    details.append("")
    one = physics.get("BM_BodiesAlongATrack/volumes:10000/bodies:1")
    ten = physics.get("BM_BodiesAlongATrack/volumes:10000/bodies:10")
    small = physics.get("BM_BodiesAlongATrack/volumes:100/bodies:1")
    if one and ten and small:
        per_body = max(ns(one), ns(ten) / 10)
        out.append(f"| trigger physics: a body on a 10,000-volume track ≤ 2× a body on a 100-volume track | "
                   f"{fmt_time(per_body)} vs {fmt_time(ns(small))} | {verdict(per_body <= 2 * ns(small))} |")


RENDER_SHAPES = {"0": "low arrow mesh", "1": "arrow prefab"}


def render_medians(doc):
    """The median of each (shape, arrows) case; plain runs count when there are no aggregates."""
    medians = {}
    for b in doc.get("benchmarks", []):
        if b.get("aggregate_name") != "median" and b.get("run_type") == "aggregate":
            continue
        fields = dict(p.split(":", 1) for p in b["name"].split("/")[1:] if ":" in p)
        if "arrows" in fields:
            medians[(fields.get("shape", "0"), int(fields["arrows"]))] = b
    return medians


def render_section(results, out, details):
    render_doc = load(results, "render_bench")
    if not render_doc:
        return
    medians = render_medians(render_doc)
    details.append("## Rendered frame (`render_bench`, offscreen, medians)\n\n| arrows | shape | frame time |\n|---:|---|---:|")
    for (shape, count), b in sorted(medians.items()):
        details.append(f"| {count:,} | {RENDER_SHAPES.get(shape, shape)} | {fmt_time(ns(b))} |")
    details.append("")
    for shape in sorted({k[0] for k in medians}):
        if (shape, 100) in medians and (shape, 10000) in medians:
            ratio = ns(medians[(shape, 10000)]) / ns(medians[(shape, 100)])
            out.append(f"| rendered frame, {RENDER_SHAPES.get(shape, shape)}: 10,000 arrows ≤ 1.5× 100 arrows | "
                       f"{ratio:.2f}× | {verdict(ratio <= 1.5)} (software rasteriser, see notes) |")


def startup_section(results, out, details):
    startup = load(results, "startup")
    if startup and startup.get("best_ms") is not None:
        best = startup["best_ms"]
        out.append(f"| start-up to the first rendered frame < 300 ms | best {best:.0f} ms | {verdict(best < 300)} |")


SECTIONS = [swarm_section, content_section, physics_section, render_section, startup_section]


def print_details(details):
    """Each detail table, followed by its benchmark's notes from bench/notes/NAME.md when there are any."""
    for block in "\n".join(details).split("\n## "):
        if not block.strip():
            continue
        text = block if block.startswith("## ") or block.startswith("# ") else "## " + block
        print(text.rstrip() + "\n")
        name = text.split("`")[1] if "`" in text.splitlines()[0] else ""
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
