#!/usr/bin/env python3
# A quick estimate of how hard each level of the table in make_levels.py is, worked out on the level's rules
# rather than played: every line a player can take (a lane at each stage of the track, then a sweep of the final
# fight), which of them win, and the share that lose. The solver plays the real engine and has the last word;
# this is the author's check while drafting a level.
#
#   scripts/level-lines          one line per level: lines, wins, best and worst count, estimated difficulty
import sys

import make_levels

# Rows closer than this along the track are one stage: the runner is in one lane for all of them (an enemy
# guarding a gate stands just in front of it).
STAGE_DEPTH = 3.0
# What the swarm's trigger volume reaches across on the run (its half width), and widened for the fight.
SWARM_HALF = make_levels.SWARM_WIDTH / 2
WIDENED_HALF = SWARM_HALF * 3.0
GATE_HALF = 0.58
# The lanes a player can ride: the two gate lanes and the middle between them. A stage with a gate in it is
# ridden in a gate lane: in the middle the swarm would touch both gates and which one counts is a race.
LANES = (-make_levels.LANE, make_levels.LANE, 0.0)
# Sweeps of the final fight: no swipe, a swipe that widens the formation, one that narrows it.
SWEEPS = ("none", "widen", "narrow")


def stages(level):
    """The level's rows grouped into stages, in track order."""
    groups = []
    for row in sorted(level["rows"], key=lambda r: r[1]):
        if groups and row[1] - groups[-1][0][1] <= STAGE_DEPTH:
            groups[-1].append(row)
        else:
            groups.append([row])
    return groups


def things(stage):
    """A stage's gates and enemies as (z, x, kind, what): kind "gate" with its op, or "enemy" with its tag."""
    out = []
    for row in stage:
        if row[0] == "gates":
            out += [(row[1], -make_levels.LANE, "gate", row[2]), (row[1], make_levels.LANE, "gate", row[3])]
        elif row[0] == "gate":
            out.append((row[1], row[2], "gate", row[3]))
        else:
            out.append((row[1], row[2], "enemy", row[3]))
    return sorted(out, key=lambda t: t[0])


def met(thing, lane):
    _, x, kind, _ = thing
    reach = SWARM_HALF + (GATE_HALF if kind == "gate" else make_levels.ENEMY_HALF_WIDTH)
    return abs(lane - x) < reach


def choices(stage):
    """(lane, what it meets) for each distinct way through a stage: lines that meet the same things are one."""
    items = things(stage)
    has_gate = any(t[2] == "gate" for t in items)
    seen = {}
    for lane in LANES:
        if has_gate and lane == 0.0:
            continue
        hit = tuple(t for t in items if met(t, lane))
        seen.setdefault(hit, lane)
    return [(lane, hit) for hit, lane in seen.items()]


def apply_gate(op, n):
    sign, k = op[0], int(op[1:])
    return {"+": n + k, "-": max(0, n - k), "x": n * k, "/": n // k}[sign]


def three_arrow_hit(n):
    """The arrows left after a three-arrow enemy takes those at positions 1, 3 and 5."""
    return n - min(3, n // 2)


def meet(hit, n):
    """The count after a stage's contacts in order, or None where the run is lost on the way."""
    for _, _, kind, what in hit:
        if kind == "gate":
            n = apply_gate(what, n)
            if n == 0:
                return None                       # the swarm ran out
        elif what == "Enemy":
            if n <= 1:
                return None                       # met with one arrow: the level-fail panel
            n -= 1
        else:
            n = three_arrow_hit(n)
            if n <= 1:
                return None                       # it left one arrow or none
    return n


def fight_won(level, sweep):
    reach = (WIDENED_HALF if sweep == "widen" else SWARM_HALF) + make_levels.ENEMY_HALF_WIDTH * make_levels.FINAL_SCALE
    return all(abs(x) < reach for _, x in level["finals"])


def track_counts(level):
    """How many lines over the track end with each count, None for those lost on the way. Lines that reach a
    stage with the same count share their future, so the work grows with the counts, not the lines."""
    counts = {level["arrows"]: 1}
    lost = 0
    for stage in stages(level):
        ways = choices(stage)
        after = {}
        lost *= len(ways)   # a lost line still rides on, every way
        for n, paths in counts.items():
            for _, hit in ways:
                m = meet(hit, n)
                if m is None:
                    lost += paths
                else:
                    after[m] = after.get(m, 0) + paths
        counts = after
    return counts, lost


def summary(level):
    """Lines tried, lines won, the best and worst winning count, the share of track lines lost and the share of
    all lines lost (difficulty), each track line ridden with every sweep."""
    counts, lost = track_counts(level)
    track_lines = lost + sum(counts.values())
    winning_sweeps = sum(1 for sweep in SWEEPS if fight_won(level, sweep))
    wins = sum(counts.values()) * winning_sweeps
    every = track_lines * len(SWEEPS)
    won = sorted(counts) if winning_sweeps else []
    return {"lines": every, "wins": wins, "best": won[-1] if won else None, "worst": won[0] if won else None,
            "difficulty": round(1 - wins / every, 3), "track": round(lost / track_lines, 3)}


def best_line(level):
    """The lanes of the winning line that ends with the most arrows (the first such, in lane order)."""
    ways = [choices(s) for s in stages(level)]
    memo = {}

    def best_from(i, n):
        if i == len(ways):
            return n, []
        if (i, n) not in memo:
            found = (None, None)
            for lane, hit in ways[i]:
                m = meet(hit, n)
                end, lanes = best_from(i + 1, m) if m is not None else (None, None)
                if end is not None and (found[0] is None or end > found[0]):
                    found = (end, [lane] + lanes)
            memo[(i, n)] = found
        return memo[(i, n)]

    end, lanes = best_from(0, level["arrows"])
    if end is None or not fight_won(level, "widen"):
        raise SystemExit(f"level-lines: a level starting with {level['arrows']} arrows has no winning line")
    return lanes


def stage_starts(level):
    return [s[0][1] for s in stages(level)]


def main():
    print(f"{'level':>5} {'lines':>6} {'wins':>5} {'best':>5} {'worst':>5} {'track':>6} {'difficulty':>10}")
    for i, level in enumerate(make_levels.LEVELS, start=1):
        s = summary(level)
        print(f"{i:>5} {s['lines']:>6} {s['wins']:>5} {s['best']!s:>5} {s['worst']!s:>5} {s['track']:>6.3f} "
              f"{s['difficulty']:>10.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
