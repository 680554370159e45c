#!/usr/bin/env python3
# Writes the game's scenes and prefabs from the level table below:
# content/build.json, scenes/startup.json, scenes/level1..N.json (one per
# entry of LEVELS, in build order), scenes/services_test.json, prefabs/*.json
# and materials/*.json. The output is ordinary scene files
# (docs/scene-format.md); edit the table and run this again (docs/levels.md).
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

LANE = 0.62          # x of the left and right gate or enemy lanes
TRACK_HALF = 1.3     # half width of the track
RUNNER_BOUND = 0.9   # steering bounds of the runner
DRAG_SPEED = 6.0

# ---- the final fight: layout ----------------------------------------------
# Past the finish line the swarm meets the final enemies at 16 units a second (the runner's 8 and the spread
# control's 8), so they stand in rows across the track from FIGHT_START to FIGHT_START + FIGHT_DEPTH past the
# line: the swarm reaches the rows one after another, the last about 34 frames after the first.
FIGHT_START = 6.0
FIGHT_DEPTH = 9.0
SIDE = 0.8            # x of a side enemy: only a widened swarm reaches it
# An enemy at NEAR stands just past a narrow swarm's reach: only a widened swarm strikes it, but one that is
# narrowed again in the middle of the fight leaves its volume so late that, in a fight SHORT_FIGHT deep whose last
# row stands in the middle, every enemy is struck by then and the fight is won. The first levels' fights are
# built so: three of the five sweeps win them (docs/solver.md), where a fight with SIDE enemies is won by two.
NEAR = 0.57
SHORT_FIGHT = 8.5     # the shallowest fight whose first and last contacts stay 30 frames apart
FINAL_SCALE = 1.5     # a final enemy is the enemy model at this size

# The swarm's trigger volume is as deep as its arrows are drawn, tail to tip, so it meets an enemy as the tips do.
ARROW_TAIL = -0.16
ARROW_TIP = 0.23
SWARM_WIDTH = 0.6     # across and up; the spread control widens it threefold past the finish line

# What an enemy's model covers, in its own units: the body's half width and half depth, and the top of its head.
ENEMY_HALF_WIDTH = 0.17
ENEMY_HALF_DEPTH = 0.13
ENEMY_HEIGHT = 0.93


def fight(*rows, depth=FIGHT_DEPTH):
    """The final enemies as (dz past the finish line, x), row by row; each row lists its enemies' x. A long fight
    is deeper than FIGHT_DEPTH; none is shallower, or the contacts come too close together to be watched."""
    step = depth / (len(rows) - 1)
    return [(FIGHT_START + step * r, x) for r, row in enumerate(rows) for x in row]


def check_fight(index, level):
    """A swarm that is never widened must meet a final enemy, or its run would end in no verdict at all: it would
    leave nobody standing behind and strike nobody."""
    reach = SWARM_WIDTH / 2 + ENEMY_HALF_WIDTH * FINAL_SCALE
    if not any(abs(x) < reach for _, x in level["finals"]):
        raise SystemExit(f"make-levels: level {index}: no final enemy stands where a swarm that is not widened meets it")


def fight_end(level):
    """How far past the finish line the last row of final enemies stands."""
    return max(dz for dz, _ in level["finals"])


# Each level: starting arrows, its track's look (TRACK_LOOKS; none keeps the first levels' colours), then rows
# along z. A row is one of
#   ("gates", z, left, right)   two gates side by side; an op is "+5", "-3", "x2", "/2"
#   ("gate", z, x, op)          one gate
#   ("enemy", z, x, tag)        tag: Enemy, EnemyM, EnemyB
# then the finish line's z and the final enemies as (dz, x) after it, row by row (fight()). An enemy 2.5 in front
# of a gate in its lane guards it: the line through that gate meets the enemy first. The levels are in the order
# they are played, easiest first (scripts/level-lines estimates how hard each is; docs/levels.md).
LEVELS = [
    dict(arrows=3, rows=[("gates", 10, "+5", "+2"), ("enemy", 22, LANE, "Enemy"), ("gates", 32, "x2", "+3")],
         finish=46, finals=fight([0.0, NEAR], [0.0], depth=SHORT_FIGHT)),
    dict(arrows=4, rows=[("gates", 10, "+4", "-2"), ("enemy", 20, -LANE, "Enemy"), ("gates", 30, "x2", "-3"),
                         ("enemy", 40, LANE, "EnemyB")],
         finish=54, finals=fight([-NEAR], [0.0], depth=SHORT_FIGHT)),
    dict(arrows=2, rows=[("gates", 10, "+6", "/2"), ("enemy", 18, LANE, "EnemyM"), ("gates", 28, "-2", "x3"),
                         ("enemy", 38, -LANE, "Enemy"), ("gates", 48, "+5", "-4")],
         finish=62, finals=fight([NEAR], [-NEAR], [0.0], depth=SHORT_FIGHT)),
    dict(arrows=3, rows=[("gates", 10, "x2", "-2"), ("enemy", 18, 0.0, "Enemy"), ("gates", 26, "+8", "/3"),
                         ("enemy", 34, LANE, "EnemyB"), ("enemy", 34, -LANE, "EnemyM"), ("gates", 44, "-5", "x2"),
                         ("enemy", 54, LANE, "Enemy")],
         finish=66, finals=fight([0.0], [-NEAR, NEAR], [0.0], depth=SHORT_FIGHT)),
    dict(arrows=3, rows=[("gates", 10, "+3", "x2"), ("enemy", 18, LANE, "EnemyM"), ("gates", 26, "/2", "+7"),
                         ("enemy", 34, -LANE, "EnemyB"), ("gates", 42, "x3", "-6"), ("enemy", 50, 0.0, "EnemyM"),
                         ("gates", 58, "-4", "+4")],
         finish=72, finals=fight([-NEAR, NEAR], [0.0], [0.0], depth=SHORT_FIGHT)),
    dict(arrows=2, rows=[("gates", 10, "+4", "-1"), ("enemy", 18, 0.0, "Enemy"), ("gates", 26, "x3", "/2"),
                         ("enemy", 34, LANE, "EnemyM"), ("enemy", 34, -LANE, "EnemyB"), ("gates", 42, "-8", "+2"),
                         ("enemy", 50, -LANE, "EnemyM"), ("gates", 58, "x2", "-3"), ("enemy", 66, LANE, "Enemy")],
         finish=78, finals=fight([0.0], [-NEAR, NEAR], [-0.4, 0.4], depth=SHORT_FIGHT)),
    dict(arrows=2, rows=[("gates", 10, "x2", "/2"), ("enemy", 18, LANE, "EnemyB"), ("gates", 26, "+6", "-5"),
                         ("enemy", 34, 0.0, "EnemyM"), ("gates", 42, "-3", "x3"), ("enemy", 50, -LANE, "EnemyM"),
                         ("enemy", 50, LANE, "EnemyB"), ("gates", 58, "+5", "/3"), ("enemy", 66, 0.0, "Enemy"),
                         ("gates", 74, "-6", "x2")],
         finish=88, finals=fight([-NEAR, NEAR], [0.0], [-0.4, 0.4], depth=SHORT_FIGHT)),
    dict(arrows=1, rows=[("gates", 10, "+5", "-1"), ("enemy", 18, -LANE, "Enemy"), ("gates", 26, "/2", "x3"),
                         ("enemy", 34, LANE, "EnemyM"), ("enemy", 34, -LANE, "EnemyM"), ("gates", 42, "+6", "-7"),
                         ("enemy", 50, 0.0, "EnemyB"), ("gates", 58, "x2", "-4"), ("enemy", 66, LANE, "EnemyM"),
                         ("enemy", 66, -LANE, "EnemyB"), ("gates", 74, "-5", "+9"), ("enemy", 82, 0.0, "Enemy")],
         finish=96, finals=fight([0.0], [-NEAR, NEAR], [-0.4, 0.4], [0.0], depth=SHORT_FIGHT)),
    # 9: an enemy guarding the good gate
    dict(arrows=3, look="forest", rows=[
          ("gates", 10, "x2", "-4"), ("enemy", 18, -LANE, "Enemy"), ("gates", 26, "+6", "-6"),
          ("enemy", 34, 0.0, "EnemyB"), ("enemy", 43.5, LANE, "EnemyM"), ("gates", 46, "/2", "x3"),
          ("enemy", 54, -LANE, "Enemy"), ("enemy", 54, LANE, "EnemyB"), ("gates", 62, "+3", "-5"),
          ("enemy", 70, 0.0, "EnemyM"), ("gates", 78, "+5", "x2")],
         finish=90, finals=fight([0.0, NEAR], [0.0], depth=SHORT_FIGHT)),
    # 10: a pair of good gates where the bigger number is the trap
    dict(arrows=3, look="sand", rows=[
          ("gates", 10, "-3", "+3"), ("enemy", 18, LANE, "EnemyM"), ("gates", 26, "+4", "x2"),
          ("enemy", 34, 0.0, "EnemyB"), ("gates", 42, "+2", "-6"), ("enemy", 50, -LANE, "Enemy"),
          ("enemy", 50, LANE, "EnemyB"), ("gates", 58, "+2", "-3"), ("enemy", 66, 0.0, "EnemyM"),
          ("gates", 74, "-5", "+2")],
         finish=86, finals=fight([0.0], [-NEAR, NEAR], [0.0], depth=SHORT_FIGHT)),
    # 11: the trap later, where the count is higher
    dict(arrows=2, look="lilac", rows=[
          ("gates", 10, "+3", "-3"), ("enemy", 18, -LANE, "EnemyB"), ("gates", 26, "-5", "+2"),
          ("enemy", 34, 0.0, "EnemyM"), ("gates", 42, "x2", "+6"), ("enemy", 50, LANE, "EnemyM"),
          ("enemy", 50, -LANE, "Enemy"), ("gates", 58, "-5", "x2"), ("enemy", 66, 0.0, "EnemyB"),
          ("gates", 74, "/2", "+6"), ("enemy", 82, LANE, "Enemy")],
         finish=94, finals=fight([-NEAR], [0.0, NEAR], [0.0], depth=SHORT_FIGHT)),
    # 12: guards and traps on a longer track
    dict(arrows=2, look="mint", rows=[
          ("gates", 10, "-4", "+6"), ("enemy", 18, 0.0, "EnemyB"), ("gates", 26, "+4", "/3"),
          ("enemy", 34, LANE, "Enemy"), ("enemy", 34, -LANE, "EnemyM"), ("gates", 42, "-3", "+5"),
          ("enemy", 50, 0.0, "Enemy"), ("gates", 58, "-5", "+4"), ("enemy", 66, -LANE, "EnemyB"),
          ("gates", 74, "-5", "+6")],
         finish=86, finals=fight([-NEAR, 0.0, NEAR], [0.0], depth=SHORT_FIGHT)),
    # 13: a guard taking three arrows
    dict(arrows=2, look="slate", rows=[
          ("gates", 10, "-5", "+2"), ("enemy", 18, LANE, "EnemyM"), ("gates", 26, "-6", "+2"),
          ("enemy", 35.5, -LANE, "EnemyB"), ("gates", 38, "x3", "-3"), ("enemy", 46, 0.0, "Enemy"),
          ("gates", 54, "+8", "x3"), ("enemy", 62, -LANE, "EnemyM"), ("enemy", 62, LANE, "EnemyM"),
          ("gates", 70, "x3", "-2"), ("enemy", 78, LANE, "EnemyB"), ("gates", 86, "+3", "-6")],
         finish=98, finals=fight([0.0, NEAR], [-NEAR, 0.0], [0.0], depth=SHORT_FIGHT)),
    # 14: two guarded gates
    dict(arrows=3, look="lemon", rows=[
          ("gates", 10, "-2", "+2"), ("enemy", 18, 0.0, "EnemyM"), ("enemy", 27.5, LANE, "Enemy"),
          ("gates", 30, "-4", "x2"), ("enemy", 38, -LANE, "EnemyB"), ("gates", 46, "/3", "x2"),
          ("enemy", 54, 0.0, "EnemyB"), ("gates", 62, "x2", "+9"), ("enemy", 71.5, -LANE, "EnemyM"),
          ("gates", 74, "x3", "/2"), ("enemy", 82, LANE, "Enemy"), ("gates", 90, "+4", "-2")],
         finish=102, finals=fight([-NEAR, NEAR], [0.0], [0.0], depth=SHORT_FIGHT)),
    # 15: two traps
    dict(arrows=3, look="rose", rows=[
          ("gates", 10, "-3", "+2"), ("enemy", 18, 0.0, "EnemyM"), ("gates", 26, "+3", "x2"),
          ("enemy", 34, LANE, "EnemyB"), ("enemy", 34, -LANE, "EnemyB"), ("gates", 42, "-5", "+2"),
          ("enemy", 50, -LANE, "EnemyM"), ("gates", 58, "-6", "+2"), ("enemy", 66, LANE, "Enemy"),
          ("gates", 74, "x2", "+7"), ("enemy", 82, 0.0, "EnemyM"), ("gates", 90, "/3", "+5")],
         finish=102, finals=fight([0.0], [-NEAR, 0.0, NEAR], [0.0], depth=SHORT_FIGHT)),
    # 16: a long final fight: five rows in depth, side enemies only a widened swarm reaches
    dict(arrows=1, look="mint", rows=[
          ("gates", 10, "-6", "x2"), ("enemy", 18, LANE, "Enemy"), ("enemy", 18, -LANE, "Enemy"),
          ("gates", 26, "+3", "-6"), ("enemy", 34, 0.0, "EnemyM"), ("enemy", 43.5, -LANE, "EnemyM"),
          ("gates", 46, "x3", "+4"), ("enemy", 54, LANE, "EnemyB"), ("gates", 62, "+4", "-6"),
          ("enemy", 70, -LANE, "EnemyB"), ("enemy", 70, LANE, "EnemyM"), ("gates", 78, "+7", "x2"),
          ("enemy", 86, 0.0, "EnemyB"), ("gates", 94, "-6", "+4")],
         finish=106, finals=fight([-SIDE, SIDE], [0.0], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], depth=12)),
    # 17: a long fight of five rows behind guards and traps
    dict(arrows=2, look="night", rows=[
          ("gates", 10, "x2", "/3"), ("enemy", 18, -LANE, "EnemyB"), ("gates", 26, "-4", "+3"),
          ("enemy", 34, 0.0, "Enemy"), ("gates", 42, "+5", "x3"), ("enemy", 50, LANE, "EnemyM"),
          ("enemy", 50, -LANE, "EnemyB"), ("gates", 58, "-6", "+2"), ("enemy", 66, 0.0, "EnemyM"),
          ("enemy", 75.5, LANE, "EnemyB"), ("gates", 78, "-5", "x2"), ("gates", 86, "+2", "-5")],
         finish=98, finals=fight([0.0], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], [0.0], depth=13.5)),
    # 18: two guards and a trap on a longer track
    dict(arrows=3, look="sand", rows=[
          ("gates", 10, "-3", "+2"), ("enemy", 18, -LANE, "EnemyM"), ("gates", 26, "+4", "x2"),
          ("enemy", 34, LANE, "EnemyB"), ("enemy", 34, 0.0, "Enemy"), ("gates", 42, "+5", "-5"),
          ("enemy", 51.5, -LANE, "EnemyB"), ("gates", 54, "x2", "/2"), ("enemy", 62, LANE, "EnemyM"),
          ("gates", 70, "/3", "+2"), ("enemy", 78, 0.0, "EnemyB"), ("enemy", 87.5, LANE, "EnemyM"),
          ("gates", 90, "-6", "x3"), ("gates", 98, "+2", "-2")],
         finish=110, finals=fight([-0.4, 0.4], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], [-0.4, 0.4], depth=13.5)),
    # 19: six rows of final enemies, one at a time
    dict(arrows=2, look="rose", rows=[
          ("gates", 10, "-2", "x2"), ("enemy", 18, 0.0, "EnemyB"), ("gates", 26, "+3", "-5"),
          ("enemy", 35.5, LANE, "EnemyB"), ("gates", 38, "-2", "x3"), ("enemy", 46, -LANE, "EnemyM"),
          ("gates", 54, "-6", "+2"), ("enemy", 62, 0.0, "Enemy"), ("gates", 70, "x2", "+6"),
          ("enemy", 78, LANE, "EnemyM"), ("enemy", 78, -LANE, "EnemyB"), ("gates", 86, "-6", "+6"),
          ("enemy", 94, 0.0, "EnemyM")],
         finish=106, finals=fight([SIDE], [0.0], [-SIDE], [0.0], [SIDE], [0.0], depth=15)),
    # 20: a larger swarm: x4 and x5 gates, hundreds of arrows
    dict(arrows=3, look="lilac", rows=[
          ("gates", 10, "x4", "+5"), ("enemy", 18, 0.0, "EnemyB"), ("gates", 26, "-3", "+2"),
          ("enemy", 34, LANE, "EnemyM"), ("enemy", 34, -LANE, "EnemyM"), ("gates", 42, "+3", "-40"),
          ("enemy", 51.5, LANE, "EnemyM"), ("gates", 54, "+40", "x5"), ("enemy", 62, 0.0, "EnemyB"),
          ("gates", 70, "-60", "+6"), ("enemy", 78, -LANE, "EnemyM"), ("gates", 86, "-60", "x3"),
          ("enemy", 94, LANE, "EnemyB")],
         finish=106, finals=fight([-SIDE, 0.0, SIDE], [-SIDE, SIDE], [-SIDE, 0.0, SIDE], [0.0], depth=12)),
    # 21: a lone x4 gate in one lane, a fight of six rows
    dict(arrows=2, look="forest", rows=[
          ("gates", 10, "/5", "x2"), ("enemy", 18, -LANE, "EnemyB"), ("enemy", 18, LANE, "EnemyB"),
          ("gates", 26, "x3", "+4"), ("enemy", 34, 0.0, "EnemyM"), ("gates", 42, "-40", "x3"),
          ("enemy", 51.5, -LANE, "EnemyB"), ("gates", 54, "+20", "-60"), ("gate", 62, LANE, "x4"),
          ("enemy", 70, 0.0, "EnemyB"), ("gates", 78, "+30", "x2"), ("enemy", 86, -LANE, "EnemyM"),
          ("gates", 94, "-40", "+20")],
         finish=106, finals=fight([0.0], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], depth=15)),
    # 22: walls of three enemies and a larger swarm through guards
    dict(arrows=1, look="lemon", rows=[
          ("gates", 10, "x3", "-3"), ("enemy", 18, -LANE, "EnemyM"), ("enemy", 18, LANE, "EnemyM"),
          ("gates", 26, "+2", "-20"), ("enemy", 34, 0.0, "EnemyB"), ("gates", 42, "x2", "-20"),
          ("enemy", 51.5, -LANE, "EnemyB"), ("gates", 54, "x4", "+5"), ("enemy", 62, LANE, "EnemyM"),
          ("gates", 70, "+2", "-150"), ("enemy", 78, -LANE, "EnemyB"), ("enemy", 78, 0.0, "EnemyB"),
          ("enemy", 78, LANE, "EnemyB"), ("gates", 86, "+10", "-4"), ("enemy", 94, 0.0, "EnemyM"),
          ("gates", 102, "x4", "-150"), ("enemy", 110, LANE, "EnemyB")],
         finish=122, finals=fight([-SIDE, 0.0, SIDE], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], [-SIDE, 0.0, SIDE], depth=13.5)),
    # 23: a wall across the track, a fight of four rows
    dict(arrows=3, look="slate", rows=[
          ("gates", 10, "-5", "x2"), ("enemy", 18, -LANE, "EnemyM"), ("enemy", 18, 0.0, "Enemy"),
          ("enemy", 18, LANE, "EnemyM"), ("gates", 26, "+4", "/5"), ("enemy", 34, LANE, "EnemyB"),
          ("enemy", 43.5, -LANE, "EnemyM"), ("gates", 46, "x3", "+5"), ("enemy", 54, 0.0, "EnemyB"),
          ("gates", 62, "/5", "+20"), ("enemy", 70, LANE, "EnemyM"), ("enemy", 70, -LANE, "EnemyB"),
          ("gates", 78, "x2", "+9"), ("gates", 86, "+4", "-60"), ("enemy", 94, 0.0, "EnemyM")],
         finish=106, finals=fight([-SIDE, SIDE], [-0.4, 0.4], [-SIDE, SIDE], [0.0], depth=10.5)),
    # 24: the longest track, a wall and a fight of seven rows
    dict(arrows=2, look="forest", rows=[
          ("gates", 10, "-3", "x2"), ("enemy", 18, 0.0, "EnemyB"), ("enemy", 27.5, -LANE, "EnemyM"),
          ("gates", 30, "x3", "-2"), ("enemy", 38, LANE, "EnemyB"), ("gates", 46, "x2", "/4"),
          ("enemy", 54, -LANE, "EnemyM"), ("enemy", 54, 0.0, "EnemyM"), ("enemy", 54, LANE, "EnemyM"),
          ("gates", 62, "+7", "x3"), ("enemy", 71.5, LANE, "EnemyB"), ("gates", 74, "/2", "x4"),
          ("enemy", 82, 0.0, "EnemyB"), ("gates", 90, "+2", "-60"), ("enemy", 98, -LANE, "EnemyB"),
          ("enemy", 98, LANE, "EnemyM"), ("gates", 106, "+80", "x2"), ("gates", 114, "-60", "+2"),
          ("enemy", 122, 0.0, "EnemyM"), ("gates", 130, "/2", "x2")],
         finish=142, finals=fight([-SIDE, SIDE], [0.0], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], [0.0], [-SIDE, SIDE], depth=16.5)),
    # 25: two traps, and a guard in front of a divide
    dict(arrows=1, look="night", rows=[
          ("gates", 10, "x2", "-2"), ("enemy", 18, LANE, "EnemyB"), ("gates", 26, "+2", "/3"),
          ("enemy", 34, 0.0, "EnemyM"), ("enemy", 43.5, LANE, "EnemyM"), ("gates", 46, "+4", "x3"),
          ("enemy", 54, -LANE, "EnemyB"), ("gates", 62, "+3", "/4"), ("enemy", 70, LANE, "EnemyM"),
          ("enemy", 70, -LANE, "EnemyM"), ("gates", 78, "x2", "+8"), ("enemy", 86, 0.0, "EnemyB"),
          ("enemy", 95.5, -LANE, "EnemyB"), ("gates", 98, "x3", "/3"), ("gates", 106, "x2", "-20"),
          ("enemy", 114, LANE, "EnemyM"), ("gates", 122, "x2", "-60")],
         finish=134, finals=fight([SIDE], [0.0], [-SIDE], [SIDE], [0.0], [-SIDE], depth=15)),
    # 26: walls, three guards, a large swarm, a fight of six rows
    dict(arrows=2, look="night", rows=[
          ("gates", 10, "+2", "-2"), ("enemy", 18, LANE, "EnemyM"), ("enemy", 18, -LANE, "EnemyM"),
          ("gates", 26, "+9", "x3"), ("enemy", 34, 0.0, "EnemyB"), ("enemy", 43.5, -LANE, "EnemyB"),
          ("gates", 46, "x2", "-6"), ("gates", 54, "+3", "-60"), ("enemy", 62, -LANE, "EnemyB"),
          ("enemy", 62, 0.0, "EnemyB"), ("enemy", 62, LANE, "EnemyB"), ("gates", 70, "+5", "-60"),
          ("enemy", 79.5, LANE, "EnemyM"), ("gates", 82, "+9", "x3"), ("enemy", 90, 0.0, "EnemyM"),
          ("gates", 98, "+10", "/5"), ("enemy", 106, -LANE, "EnemyB"), ("enemy", 106, LANE, "EnemyB"),
          ("gates", 114, "-100", "x2"), ("enemy", 123.5, -LANE, "EnemyM"), ("gates", 126, "x2", "/5")],
         finish=138, finals=fight([-SIDE, 0.0, SIDE], [-SIDE, SIDE], [-SIDE, 0.0, SIDE], [-SIDE, SIDE], [-SIDE, 0.0, SIDE], [-SIDE, SIDE], depth=16.5)),
    # 27: walls and guards, a fight of three full rows
    dict(arrows=4, look="sand", rows=[
          ("gates", 10, "-20", "x3"), ("enemy", 18, LANE, "EnemyB"), ("enemy", 18, -LANE, "EnemyM"),
          ("gates", 26, "+20", "x3"), ("enemy", 34, 0.0, "EnemyM"), ("gates", 42, "+3", "/10"),
          ("enemy", 50, -LANE, "EnemyB"), ("enemy", 50, 0.0, "EnemyB"), ("enemy", 50, LANE, "EnemyB"),
          ("enemy", 59.5, LANE, "EnemyM"), ("gates", 62, "/4", "x5"), ("gates", 70, "+2", "-10"),
          ("enemy", 78, 0.0, "EnemyM"), ("gates", 86, "-150", "+3"), ("enemy", 94, LANE, "EnemyB"),
          ("gates", 102, "+3", "-10")],
         finish=114, finals=fight([-SIDE, 0.0, SIDE], [-SIDE, 0.0, SIDE], [-SIDE, 0.0, SIDE])),
    # 28: two guards, one of them before a divide
    dict(arrows=2, look="mint", rows=[
          ("gates", 10, "-4", "x3"), ("enemy", 18, 0.0, "EnemyB"), ("gates", 26, "-20", "+4"),
          ("enemy", 34, -LANE, "EnemyM"), ("enemy", 34, LANE, "Enemy"), ("enemy", 43.5, LANE, "EnemyB"),
          ("gates", 46, "-4", "x3"), ("gates", 54, "+20", "-40"), ("enemy", 62, 0.0, "EnemyM"),
          ("gates", 70, "+6", "x2"), ("enemy", 78, -LANE, "EnemyB"), ("enemy", 78, LANE, "EnemyB"),
          ("enemy", 87.5, -LANE, "EnemyM"), ("gates", 90, "x2", "/2"), ("gates", 98, "+30", "-40"),
          ("enemy", 106, 0.0, "EnemyB")],
         finish=118, finals=fight([SIDE], [-SIDE], [0.0], [SIDE], [-SIDE], [0.0], depth=15)),
    # 29: two guards and a trap on a long track
    dict(arrows=2, look="rose", rows=[
          ("gates", 10, "-5", "+3"), ("enemy", 18, 0.0, "EnemyM"), ("gates", 26, "+3", "-4"),
          ("enemy", 35.5, -LANE, "EnemyB"), ("gates", 38, "x3", "-5"), ("enemy", 46, LANE, "EnemyM"),
          ("gates", 54, "-20", "x3"), ("enemy", 62, -LANE, "EnemyB"), ("enemy", 62, LANE, "EnemyB"),
          ("gates", 70, "+8", "x2"), ("enemy", 78, 0.0, "EnemyB"), ("gates", 86, "-60", "+4"),
          ("enemy", 95.5, LANE, "EnemyM"), ("gates", 98, "-6", "x2"), ("enemy", 106, -LANE, "EnemyM"),
          ("gates", 114, "x2", "/5")],
         finish=126, finals=fight([0.0], [-SIDE, SIDE], [-0.4, 0.4], [-SIDE, SIDE], [0.0], depth=12)),
    # 30: a larger swarm, a wall, two guards, a fight of five rows
    dict(arrows=3, look="lilac", rows=[
          ("gates", 10, "/3", "+3"), ("enemy", 18, -LANE, "EnemyM"), ("enemy", 18, 0.0, "EnemyB"),
          ("enemy", 18, LANE, "EnemyM"), ("gates", 26, "x4", "+9"), ("enemy", 34, LANE, "EnemyB"),
          ("gates", 42, "/10", "+3"), ("enemy", 51.5, LANE, "EnemyB"), ("gates", 54, "-20", "x5"),
          ("enemy", 62, 0.0, "EnemyM"), ("gates", 70, "+5", "-150"), ("enemy", 78, -LANE, "EnemyB"),
          ("enemy", 78, LANE, "EnemyB"), ("gates", 86, "+60", "x3"), ("enemy", 94, 0.0, "EnemyB"),
          ("gates", 102, "-40", "+6"), ("enemy", 111.5, -LANE, "EnemyM"), ("gates", 114, "x2", "/4"),
          ("gates", 122, "+60", "-150")],
         finish=134, finals=fight([-SIDE, 0.0, SIDE], [-0.4, 0.4], [-SIDE, 0.0, SIDE], [-0.4, 0.4], [-SIDE, 0.0, SIDE], depth=13.5)),
]

GRADIENTS = [
    ([0.36, 0.72, 1.0], [0.85, 0.93, 1.0]),
    ([1.0, 0.58, 0.46], [1.0, 0.86, 0.7]),
    ([0.52, 0.42, 0.95], [0.86, 0.78, 1.0]),
    ([0.25, 0.8, 0.72], [0.8, 0.98, 0.9]),
    ([1.0, 0.74, 0.3], [1.0, 0.95, 0.72]),
]
# A level's own track: its surface and its edges (materials/track_<look>.json, track_edge_<look>.json). The
# background gradient and the enemies' tint stay the run's random draws; the track tells one level from the next.
TRACK_LOOKS = {
    "mint": ([0.86, 0.97, 0.91], [0.24, 0.64, 0.5]),
    "sand": ([0.98, 0.93, 0.82], [0.85, 0.6, 0.3]),
    "lilac": ([0.93, 0.89, 0.99], [0.55, 0.4, 0.85]),
    "rose": ([0.99, 0.9, 0.91], [0.85, 0.35, 0.45]),
    "forest": ([0.3, 0.52, 0.4], [0.95, 0.92, 0.62]),
    "slate": ([0.78, 0.8, 0.86], [0.3, 0.33, 0.42]),
    "lemon": ([0.99, 0.97, 0.8], [0.9, 0.7, 0.15]),
    "night": ([0.36, 0.38, 0.5], [0.95, 0.8, 0.3]),
}
ENEMY_TINTS = [[0.92, 0.3, 0.36], [0.62, 0.36, 0.9], [0.2, 0.55, 0.95], [0.98, 0.55, 0.15], [0.2, 0.7, 0.45]]

# A gate's pane (translucent in its model) and its label fade out as the run camera comes over them: whole until
# the swarm is half a unit from the pane (4.85 units from the run camera's eye to the pane's middle; 4.45 as the
# swarm meets it), gone half a unit past it (4.05), about 8 frames. A passed pane, seen from above, would
# otherwise cover the swarm and the bottom of the screen until it leaves the view.
PANE_NEAR_FADE = [4.05, 4.85]

MATERIALS = {
    "arrow": {"shader": "Flat", "colors": {"_Color": [1.0, 0.86, 0.2]}},
    "track": {"shader": "Flat", "colors": {"_Color": [0.93, 0.94, 0.98]}},
    "track_edge": {"shader": "Flat", "colors": {"_Color": [0.55, 0.6, 0.8]}},
    "gate_good": {"shader": "Flat", "colors": {"_Color": [0.2, 0.55, 1.0]}, "nearFade": PANE_NEAR_FADE},
    "gate_bad": {"shader": "Flat", "colors": {"_Color": [1.0, 0.25, 0.3]}, "nearFade": PANE_NEAR_FADE},
    # Thin posts cast no blob: one ellipse around a gate's posts would lie under its whole pane.
    "gate_post": {"shader": "Flat", "colors": {"_Color": [1.0, 1.0, 1.0]}, "castsShadow": False},
    "enemy": {"shader": "Flat", "colors": {"_Color": [0.9, 0.3, 0.35]}},
    # The enemies that take three arrows are not among the tinted ones: dark and armoured, unlike any tint.
    "enemy_strong": {"shader": "Flat", "colors": {"_Color": [0.24, 0.26, 0.33]}},
    "enemy_head": {"shader": "Flat", "colors": {"_Color": [1.0, 0.86, 0.72]}},
    # Stuck in a body, whose own shadow covers theirs.
    "hit_mark": {"shader": "Flat", "colors": {"_Color": [1.0, 0.86, 0.2]}, "castsShadow": False},
    "finish": {"shader": "Flat", "colors": {"_Color": [0.1, 0.1, 0.12]}},
    "finish_light": {"shader": "Flat", "colors": {"_Color": [1.0, 1.0, 1.0]}},
    "background": {"shader": "Gradient", "colors": {"_ColorTop": [0.36, 0.72, 1.0], "_ColorMid": [0.85, 0.93, 1.0]}},
}


def write(path, doc):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def renderer(mesh, material, kind="MeshRenderer"):
    return {"type": kind, "mesh": mesh, "sharedMaterials": [f"materials/{material}.json"]}


def shape(name, mesh, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, **extra):
    o = {"name": name, "position": list(position), "scale": list(scale), "components": [renderer(mesh, material)]}
    if rotation:
        o["rotation"] = list(rotation)
    o.update(extra)
    return o


# ---- models (content/models, made by scripts/make-models) --------------------

def glb_json(name):
    """The JSON chunk of a binary glTF file under content/models/."""
    with open(os.path.join(CONTENT, "models", name), "rb") as f:
        data = f.read()
    magic, _, _ = struct.unpack_from("<4sII", data, 0)
    length, kind = struct.unpack_from("<I4s", data, 12)
    if magic != b"glTF" or kind != b"JSON":
        raise SystemExit(f"make-levels: content/models/{name} is not a binary glTF file")
    return json.loads(data[20:20 + length])


def rig(model, marks):
    """The joints of the model's skin as scene objects below "Rig", at their rest places, with the hit marks as the
    first child of "Neck". The skinned renderers and the animator find the joints by these names."""
    gltf = glb_json(model)
    nodes = gltf["nodes"]
    joints = set(gltf["skins"][0]["joints"])

    def joint(i):
        node = nodes[i]
        if node.get("rotation", [0, 0, 0, 1]) != [0, 0, 0, 1] or node.get("scale", [1, 1, 1]) != [1, 1, 1]:
            raise SystemExit(f"make-levels: joint {node['name']} of {model} must rest unrotated and unscaled")
        o = {"name": node["name"], "position": [round(v, 6) for v in node.get("translation", [0, 0, 0])]}
        children = [joint(c) for c in node.get("children", []) if c in joints]
        if node["name"] == "Neck":
            children.insert(0, {"name": "HitMarks", "children": marks})
        if children:
            o["children"] = children
        return o

    holder = next(n for i, n in enumerate(nodes) if i not in joints and any(c in joints for c in n.get("children", [])))
    return {"name": holder["name"], "children": [joint(c) for c in holder["children"] if c in joints]}


def hit_mark_node(enemy):
    """The node Adder shows hit marks under: child path 1/0/2/0/0/0 of the enemy (src/run/adder_rules.cpp)."""
    node = enemy
    for index in (1, 0, 2, 0, 0, 0):
        node = node["children"][index]
    return node["name"]


# ---- prefabs ----------------------------------------------------------------

# ---- hit presentation: the enemy's marks and its fall -------------------------

def hit_marks():
    """Arrows stuck in the enemy's chest below its neck joint, their shafts out towards the swarm (the enemy's own
    +z), shown as the arrows it takes strike it."""
    return [{"name": f"Mark{i}", "active": False,
             "position": [-0.09 + 0.06 * i, -0.12 + 0.04 * (i % 2), 0.22],
             "rotation": [6 * (i - 1.5), 180 + 9 * (i - 1.5), 0], "scale": [0.26, 0.26, 0.26],
             "components": [renderer("arrow", "hit_mark")]} for i in range(4)]


def prefabs():
    # An arrow is one mesh, 0.39 long from its tail at z = -0.16 to its tip at 0.23; far arrows draw coarser levels.
    write("prefabs/arrow.json", {"root": {"name": "Arrow", "children": [
        shape("Model", "models/arrow.glb", "arrow")]}})
    write("prefabs/hit.json", {"root": {"name": "Hit", "components": [
        {"type": "ParticleEffect", "burstCount": 18, "colors": [[1, 0.85, 0.2], [1, 0.45, 0.2], [1, 1, 1]],
         "startSpeed": 2.5, "lifetime": 0.45, "gravity": 6, "size": 0.06}, hit_sound()]}})
    write("prefabs/gate.json", {"root": {"name": "Gate", "tag": "Boards", "components": [
        {"type": "Thismany"}, {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [1.16, 1.4, 0.2]}],
        "children": [
            shape("Panel", "models/gate.glb#Pane", "gate_good"),
            shape("Posts", "models/gate.glb#Posts", "gate_post"),
            {"name": "Label", "position": [0, 0.62, -0.05],
             "components": [{"type": "RichTextLabel", "text": "+1", "fontSize": 0.42, "color": [1, 1, 1],
                             "alignment": "MiddleCenter", "inWorld": True, "faceCamera": False,
                             "nearFade": PANE_NEAR_FADE}]}]}})
    # Arrows stuck in the chest, their shafts out towards the swarm (the enemy's own +z); they hang on the neck
    # joint, so they fall with it, and show as the arrows the enemy takes strike it.
    marks = hit_marks()
    # The model (child 0) is the part the canvas tints; the head and hands (child 2) keep their own colour. The
    # animations move the joints below Rig, never the root, so the enemy's trigger volume stays where it stood.
    enemy = {"name": "Enemy", "tag": "Enemy", "components": [
        {"type": "RigidBody"}, {"type": "BoxCollider", "isTrigger": True, "center": [0, ENEMY_HEIGHT / 2, 0],
                                "size": [2 * ENEMY_HALF_WIDTH, ENEMY_HEIGHT, 2 * ENEMY_HALF_DEPTH]},
        {"type": "Animator", "model": "models/enemy.glb", "startClip": "Idle"}],
        "children": [
            {"name": "Model", "components": [renderer("models/enemy.glb#Body", "enemy", "SkinnedMeshRenderer")]},
            rig("enemy.glb", marks),
            {"name": "Skin", "components": [renderer("models/enemy.glb#Skin", "enemy_head", "SkinnedMeshRenderer")]}]}
    if hit_mark_node(enemy) != "HitMarks":
        raise SystemExit("make-levels: the enemy's hit marks are not where src/run/adder_rules.cpp looks for them")
    write("prefabs/enemy.json", {"root": enemy})
    write("prefabs/final_enemy.json", {"root": {"prefab": "prefabs/enemy.json", "name": "FinalEnemy", "tag": "FinalEnemies",
                                                "scale": [1.5, 1.5, 1.5]}})
    write("prefabs/finish.json", {"root": {"name": "Finish", "tag": "Finish", "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [2 * TRACK_HALF, 1.4, 0.2]}],
        "children": [shape(f"Tile{i}", "box", "finish" if i % 2 == 0 else "finish_light",
                           position=(-TRACK_HALF + 0.1625 + 0.325 * i, 0.005, 0), scale=(0.325, 0.01, 0.3))
                     for i in range(8)]}})


# ---- level scenes -----------------------------------------------------------

def gate_instance(z, x, op):
    kind = {"+": "add", "-": "subtract", "x": "multiplication", "/": "division"}[op[0]]
    number = int(op[1:]) * (-1 if op[0] == "-" else 1)
    good = op[0] in "+x"
    shown = {"+": "+", "-": "-", "x": "×", "/": "÷"}[op[0]] + op[1:]
    return {"prefab": "prefabs/gate.json", "name": f"Gate {op}", "position": [x, 0, z],
            "components": {"Thismany": {"thismanyarrow": number, kind: True}},
            "overrides": {"Label": {"components": {"RichTextLabel": {"text": shown}}},
                          "Panel": {"components": {"MeshRenderer": {"sharedMaterials": [
                              f"materials/{'gate_good' if good else 'gate_bad'}.json"]}}}}}


def enemy_instance(z, x, tag):
    enemy = {"prefab": "prefabs/enemy.json", "name": tag, "tag": tag, "position": [x, 0, z], "rotation": [0, 180, 0]}
    if tag != "Enemy":
        enemy["overrides"] = {"Model": {"components": {"SkinnedMeshRenderer": {
            "sharedMaterials": ["materials/enemy_strong.json"]}}}}
    return enemy


def track(length, look=None):
    """The track to `length` and a little past it, in the level's look (TRACK_LOOKS) or the first levels' colours."""
    surface, edge = (f"track_{look}", f"track_edge_{look}") if look else ("track", "track_edge")
    segs = []
    n = int(length // 10) + 2
    for i in range(n):
        z = -5 + 10 * i + 5
        segs.append(shape(f"Track{i}", "box", surface, position=(0, -0.05, z), scale=(2 * TRACK_HALF, 0.1, 10)))
        segs.append(shape(f"EdgeL{i}", "box", edge, position=(-TRACK_HALF - 0.04, 0.0, z), scale=(0.08, 0.14, 10)))
        segs.append(shape(f"EdgeR{i}", "box", edge, position=(TRACK_HALF + 0.04, 0.0, z), scale=(0.08, 0.14, 10)))
    return {"name": "Track", "children": segs}


def ui_rect(anchor_min, anchor_max, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectLayout", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite, color=(1, 1, 1, 1), **extra):
    c = {"type": "Image", "sprite": f"resources/{sprite}.png", "color": list(color)}
    c.update(extra)
    return c


def text(value, size, color=(1, 1, 1, 1), alignment="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": alignment}


# ---- feedback, HUD, panels and hints ---------------------------------------

HUD_BAND = 170  # canvas units at the top for the level badge, the progress bar and the privacy button
BADGE_FILL = [0.13, 0.17, 0.36, 0.94]
FINAL_HIT_SOUNDS = [f"sounds/final_hit_{i}.wav" for i in range(1, 9)]


def hit_sound():
    # Every hit effect the rules spawn sounds as it appears.
    return {"type": "AudioSource", "clip": "sounds/enemy_hit.wav", "playOnLoad": True, "volume": 0.9}


def sign_label(ref, color, offset):
    return {"name": "Shadow" if ref == "shadow" else "Sign", "components": [
        ui_rect((0, 0), (1, 1), offset, (0, 0)),
        {"type": "RichTextLabel", "id": ref, "text": "+1", "fontSize": 104, "color": color, "alignment": "MiddleCenter"}]}


def feedback_prefabs():
    # The signs that rise from the count badge at a gate, each with its gate's sound.
    for name, color, sound in (("good", [0.45, 1.0, 0.45, 1], "gate_good"), ("bad", [1.0, 0.36, 0.36, 1], "gate_bad")):
        write(f"prefabs/gate_sign_{name}.json", {"root": {"name": "GateSign", "components": [
            ui_rect((0, 0), (0, 0), (0, 0), (380, 160)),
            {"type": "FloatingText", "labels": ["@shadow", "@sign"], "rise": 170, "lifetime": 0.9},
            {"type": "AudioSource", "clip": f"sounds/{sound}.wav", "playOnLoad": True, "volume": 0.8}],
            "children": [sign_label("shadow", [0.04, 0.05, 0.16, 0.6], (5, -7)), sign_label("sign", color, (0, 0))]}})


def add_run_feedback(objects):
    # The swarm's contacts as the player sees and hears them, beside the rules; every camera rig shakes at a hit.
    def walk(items):
        for o in items:
            yield o
            yield from walk(o.get("children", []))
    for o in walk(objects):
        if not isinstance(o.get("components"), list):
            continue  # a prefab instance's overrides
        types = [c.get("type") for c in o["components"]]
        if o.get("id") == "swarm":
            o["components"] += [
                {"type": "AudioSource", "id": "swarmAudio"},
                {"type": "SwarmFeedback", "goodGateSign": {"prefab": "prefabs/gate_sign_good.json"},
                 "badGateSign": {"prefab": "prefabs/gate_sign_bad.json"}, "badge": "@badge",
                 "audioSource": "@swarmAudio", "finalHits": FINAL_HIT_SOUNDS}]
        if "VirtualCamera" in types:
            o["components"].append({"type": "CameraShake"})


def count_badge(arrows):
    # Follows the count label's world object (FollowArrows writes the count into its number).
    return {"id": "badge", "name": "CountBadge", "components": [
        ui_rect((0, 0), (0, 0), (540, 700), (150, 100)), image("ui/round", imageType="Sliced"),
        {"type": "CountBadge", "anchor": "@countAnchor", "fill": "@badgeFill", "number": "@countText",
         "topBand": HUD_BAND, "fillColor": BADGE_FILL}],
        "children": [
            {"name": "Fill", "components": [ui_rect((0, 0), (1, 1), size=(-14, -14)),
                                            image("ui/round", BADGE_FILL, imageType="Sliced", id="badgeFill")]},
            {"name": "Count", "components": [ui_rect((0, 0), (1, 1), (0, 2), (0, 0)),
                                             {"type": "RichTextLabel", "id": "countText", "text": str(arrows),
                                              "fontSize": 60, "color": [1, 1, 1], "alignment": "MiddleCenter"}]}]}


# The onboarding hints stand where they cover neither the count badge nor the swarm on any screen shape: steering's
# below the swarm (in the lower third on the run); spreading's on the half of the screen the badge, over the swarm,
# is not on (OnboardingHint keepClearOf): just below the HUD band, clear of the vibration switch, while the swarm
# comes to the fight, since a large swarm's rings reach from near the bottom to the middle; near the bottom once
# the swarm walks up the screen.
HINT_SIZE = (600, 120)
STEER_HINT_ABOVE_BOTTOM = 50  # below the bottom tenth of the screen: the track shows there on every shape
SPREAD_HINT_BELOW_HUD = 40


def hint(name, words, shows, y, **placing):
    bubble = f"{name}Bubble"
    return {"name": name, "components": [ui_rect((0.5, 0), (0.5, 0), (0, y), HINT_SIZE, pivot=(0.5, 0)),
                                         dict({"type": "OnboardingHint", "shows": shows, "bubble": f"@{bubble}"},
                                              **placing)],
            "children": [{"id": bubble, "name": "Bubble", "components": [
                ui_rect((0, 0), (1, 1), size=(0, 0)), image("ui/round", (0.05, 0.07, 0.18, 0.62), imageType="Sliced")],
                "children": [{"name": "Label", "components": [ui_rect((0, 0), (1, 1), size=(0, 0)),
                                                              text(words, 52)]}]}]}


def hud_band():
    middle = -HUD_BAND / 2
    return {"name": "TopBand", "components": [ui_rect((0, 1), (1, 1), (0, 0), (0, HUD_BAND + 50), pivot=(0.5, 1)),
                                              image("ui/top_band")],
            "children": [
                # CanvasManager writes the bare number into the label on load; NumberedText words it on the first frame.
                {"name": "LevelBadge", "components": [ui_rect((0, 1), (0, 1), (40 + 130, middle), (260, 96)),
                                                      image("ui/level_pill", imageType="Sliced")],
                 "children": [{"name": "LevelLabel", "components": [
                     ui_rect((0, 0), (1, 1), (0, 3), (0, 0)),
                     {"type": "RichTextLabel", "id": "levelText", "text": "- 1", "fontSize": 50, "color": [1, 1, 1],
                      "alignment": "MiddleCenter"},
                     {"type": "NumberedText", "label": "@levelText", "pattern": "Level {n}"}]}]},
                {"name": "Progress", "components": [ui_rect((0.5, 1), (0.5, 1), (25, middle), (460, 44)),
                                                    image("ui/bar_back"),
                                                    {"type": "Slider", "id": "slider", "fillImage": "@progressFill"},
                                                    {"type": "SliderScript", "mainSlider": "@slider",
                                                     "PlatformA": "@startMarker", "PlatformB": "@finish",
                                                     "Player": "@runner", "filler": "@progressFill"}],
                 "children": [{"name": "Fill", "components": [ui_rect((0, 0), (1, 1), size=(0, 0)),
                                                              image("ui/bar_fill", imageType="Filled", id="progressFill")]}]},
                {"id": "privacy", "name": "Privacy", "components": [
                    ui_rect((1, 1), (1, 1), (-150, middle), (220, 90)), image("ui/btn_privacy"),
                    {"type": "Button", "targetGraphic": "@privacy",
                     "onClick": [{"target": "@canvas", "component": "CanvasManager", "method": "YinsiBtn"}]}]}]}


def vibration_toggle():
    # The player's vibration switch, just below the HUD band's right end; VibrationSwitch shows its state.
    return {"id": "vibration", "name": "Vibration", "components": [
        ui_rect((1, 1), (1, 1), (-100, -HUD_BAND - 110), (110, 110)), image("ui/vibration_on", id="vibrationIcon"),
        {"type": "Button", "targetGraphic": "@vibration",
         "onClick": [{"target": "@vibration", "component": "VibrationSwitch", "method": "Toggle"}]},
        {"type": "VibrationSwitch", "icon": "@vibrationIcon", "onSprite": "resources/ui/vibration_on.png",
         "offSprite": "resources/ui/vibration_off.png"}]}


def panel_text(name, words, y, size, color, height=110, **extra):
    return dict({"name": name, "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, y), (800, height)),
                                              text(words, size, color)]}, **extra)


def result_panel(name, backdrop, card, title, emblem, body, button, panel):
    button_name, sprite, method = button
    sprite_name, emblem_size = emblem
    return {"name": name, "active": False, "components": [ui_rect((0, 0), (1, 1), size=(0, 0)),
                                                           {"type": "RawImage", "color": backdrop}, panel],
            "children": [
                {"name": "Card", "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 40), (880, 1060)),
                                                image("ui/panel", card, imageType="Sliced")]},
                {"name": "Emblem", "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 290), (emblem_size, emblem_size)),
                                                  image(sprite_name)]},
                {"name": "Title", "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 560), (720, 170)), image(title)]},
                *body,
                {"id": button_name, "name": button_name, "components": [
                    ui_rect((0.5, 0.5), (0.5, 0.5), (0, -340), (360, 140)), image(f"ui/{sprite}"),
                    {"type": "Button", "transition": "SpriteSwap", "targetGraphic": f"@{button_name}",
                     "spriteState": {"pressedSprite": f"resources/ui/{sprite}_pressed.png"},
                     "onClick": [{"target": "@canvas", "component": "CanvasManager", "method": method}]}]}]}


def win_panel(hides):
    # A trophy, and what the run earned: the arrows left at the end.
    body = [panel_text("ArrowsCaption", "Arrows left", 60, 48, (0.42, 0.33, 0.6, 1)),
            {"name": "ArrowsLeft", "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, -70), (800, 150)),
                                                  dict(text("0", 120, (0.96, 0.56, 0.1, 1)), id="arrowsLeft")]}]
    return result_panel("LevelComplete", [0.12, 0.05, 0.3, 0.55], (1, 0.97, 0.87, 0.98), "ui/title_complete",
                        ("ui/trophy", 400), body, ("Next", "btn_next", "NextButtonPress"),
                        {"type": "ResultPanel", "arrowsLeft": "@arrowsLeft", "hides": hides,
                         "celebration": "@confetti"})


def fail_panel(hides):
    # A broken arrow, and why the run was lost: one of the two reasons shows.
    reason_color = (0.76, 0.14, 0.2, 1)
    body = [panel_text("RanOut", "Your swarm ran out of arrows", -70, 54, reason_color, 200, id="ranOut", active=False),
            panel_text("EnemyStanding", "An enemy was left standing", -70, 54, reason_color, 200, id="enemyStanding",
                       active=False)]
    return result_panel("LevelFail", [0.3, 0.03, 0.08, 0.55], (0.93, 0.94, 0.98, 0.98), "ui/title_fail",
                        ("ui/broken_arrow", 320), body, ("Retry", "btn_retry", "RetryButton"),
                        {"type": "ResultPanel", "ranOut": "@ranOut", "enemyStanding": "@enemyStanding",
                         "hides": hides})


def canvas(level_index, arrows):
    hints = [hint("SpreadHint", "Swipe to spread", "atFinishUntilFirstSwipe", STEER_HINT_ABOVE_BOTTOM,
                  keepClearOf="@badge", fromTop=HUD_BAND + SPREAD_HINT_BELOW_HUD, fromBottom=STEER_HINT_ABOVE_BOTTOM)]
    if level_index == 1:
        hints.append(hint("SteerHint", "Swipe to steer", "untilFirstTouch", STEER_HINT_ABOVE_BOTTOM))
    hides = ["@badge"] + [f"@canvas/InGame/{h['name']}" for h in hints]  # what a result panel puts away
    return {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas"}, ui_rect((0, 0), (1, 1), size=(0, 0)),
        {"type": "CanvasManager", "levelCompletePanel": "@canvas/LevelComplete", "levelFailPanel": "@canvas/LevelFail",
         "inGamePanel": "@canvas/InGame", "levelNumberText": "@levelText", "levelParticle": "@confetti",
         "colors": ENEMY_TINTS},
        {"type": "TranslateObject"}],
        "children": [
            {"name": "InGame", "components": [ui_rect((0, 0), (1, 1), size=(0, 0))],
             "children": [count_badge(arrows), *hints, hud_band(), vibration_toggle()]},
            win_panel(hides),
            fail_panel(hides)]}


# ---- the final fight: placement and trigger volumes ---------------------------

def final_volume(dz, last_dz):
    """A final enemy's BoxCollider in its own units (it stands turned to face the swarm, FINAL_SCALE large).

    Its front, sides and height are the model's, so the swarm touches it where the arrows reach the body. It reaches
    back to the back of the last row: leaving a touched final enemy while others stand loses the fight, so each
    enemy holds the swarm until it has met the last row. The last row's volumes are their bodies."""
    back = (last_dz - dz) / FINAL_SCALE + ENEMY_HALF_DEPTH   # behind the body, in the enemy's own -z
    return {"center": [0, ENEMY_HEIGHT / 2, (ENEMY_HALF_DEPTH - back) / 2],
            "size": [2 * ENEMY_HALF_WIDTH, ENEMY_HEIGHT, ENEMY_HALF_DEPTH + back]}


def final_fight(level):
    """The final enemies on the track in their rows, under one group at the middle of the fight (the fight camera
    looks at it), 0.5 above the track."""
    first_dz, last_dz = min(dz for dz, _ in level["finals"]), fight_end(level)
    centre = level["finish"] + (first_dz + last_dz) / 2
    finals = [{"prefab": "prefabs/final_enemy.json", "name": f"FinalEnemy{i}",
               "position": [x, -0.5, level["finish"] + dz - centre], "rotation": [0, 180, 0],
               "components": {"BoxCollider": final_volume(dz, last_dz)}}
              for i, (dz, x) in enumerate(level["finals"])]
    return {"id": "finals", "name": "FinalEnemies", "position": [0, 0.5, centre], "children": finals}


# ---- the win's confetti -------------------------------------------------------

CONFETTI_AHEAD = 4.5  # units in front of the eye; the view is 2.34 high there on each side of its middle


def confetti():
    """A burst across the upper screen in front of the main camera (its child, so wherever the fight's rig has
    brought the view), drawn over the canvas: the win panel's ResultPanel plays it as the panel appears, in front of
    its dimming. The pieces start across a box as wide as the view above the middle, scatter and fall through the
    panel for two seconds."""
    colors = [[1.0, 0.3, 0.4], [1.0, 0.8, 0.15], [0.3, 0.8, 1.0], [0.45, 0.95, 0.45], [0.85, 0.45, 1.0], [1, 1, 1]]
    # Far enough ahead that no piece comes near the eye in its life: speed times lifetime, less what it falls along
    # the view, which looks down, stays below the distance.
    return {"id": "confetti", "name": "Confetti", "position": [0, CONFETTI_AHEAD * 0.3, CONFETTI_AHEAD],
            "components": [
                {"type": "ParticleEffect", "burstCount": 140, "colors": colors, "startSpeed": 1.3, "speedSpread": 0.7,
                 "emitterSize": [CONFETTI_AHEAD * 0.55, CONFETTI_AHEAD * 0.2, 0.6], "lifetime": 2.0, "gravity": 1.5,
                 "size": 0.07, "playOnLoad": False, "drawOverCanvas": True}]}


# ---- cameras ----------------------------------------------------------------

FIELD_OF_VIEW = 55   # vertical, degrees
# The run: high behind the first arrow and pitched down, so the swarm sits in the lower third with two rows
# of the track ahead below the HUD, a gate (1.06 high) leaves the bottom of the view while it is still 2.6 away
# and, once passed, hides the swarm for under a unit of the run, never reaching the near plane.
RUN_PITCH = 30
RUN_OFFSET = [0, 3.0, -3.2]
# Past the finish: the rigs frame every final enemy and the swarm below the HUD band (FrameFinalFight),
# looking down steeply enough that rows standing one behind another stay apart on the screen.
FIGHT_PITCH = 40
FINISH_BLEND = 0.5   # seconds from the run's view to the fight's: the swarm meets the first row in about 0.75


def main_camera():
    return {"name": "Main Camera", "position": [0, 0.25 + RUN_OFFSET[1], RUN_OFFSET[2]], "rotation": [RUN_PITCH, 0, 0],
            "components": [{"type": "Camera", "fieldOfView": FIELD_OF_VIEW}], "children": [confetti()]}


def camera_rigs(level):
    framing = {"type": "FrameFinalFight", "hudBand": 0.12, "margin": 0.05, "damping": 0.35}
    return [
        {"id": "runCamera", "name": "RunCamera", "rotation": [RUN_PITCH, 0, 0], "components": [
            {"type": "VirtualCamera", "priority": 30, "followOffset": RUN_OFFSET, "damping": [0.1, 0.2, 0.05]},
            {"type": "LockCameraX", "m_XPosition": 0}]},
        # It follows the first arrow as the run's rig does until it has a fight to frame.
        {"id": "finishCamera", "name": "FinishCamera", "rotation": [FIGHT_PITCH, 0, 0], "components": [
            {"type": "VirtualCamera", "priority": 20, "followOffset": RUN_OFFSET, "blendIn": FINISH_BLEND},
            dict(framing)]},
        {"name": "FightCamera", "position": [0, 3.0, level["finish"]], "rotation": [FIGHT_PITCH, 0, 0], "components": [
            {"type": "VirtualCamera", "priority": 10, "blendIn": FINISH_BLEND}, dict(framing)]},
    ]


def level_scene(index, level):
    objects = [
        main_camera(),
        {"name": "Background", "components": [renderer("plane", "background"),
                                              {"type": "BackgroundManager", "renderer": "@background",
                                               "gradients": [{"topColor": t, "botColor": b} for t, b in GRADIENTS]}],
         "id": "background"},
        {"id": "record", "name": "GameManager", "components": [{
            "type": "GameManager", "arrowPrefab": {"prefab": "prefabs/arrow.json"},
            "hitParticle": {"prefab": "prefabs/hit.json"}, "TriggerCameras": ["@runCamera", "@finishCamera"],
            "finalEnemyCount": len(level["finals"])}]},
        *camera_rigs(level),
        {"id": "startMarker", "name": "Start", "position": [0, 0, 0]},
        {"id": "runner", "name": "Runner", "position": [0, 0.25, 0], "components": [
            {"type": "PlayerArrow", "minX": -RUNNER_BOUND, "maxX": RUNNER_BOUND, "dragSpeed": DRAG_SPEED}],
         "children": [{"id": "swarm", "name": "Swarm", "components": [
             {"type": "Adder", "arrows": [f"@swarm/Arrow{i}" for i in range(level["arrows"])]},
             {"type": "RigidBody", "isKinematic": True},
             {"type": "BoxCollider", "center": [0, 0, (ARROW_TAIL + ARROW_TIP) / 2],
              "size": [SWARM_WIDTH, SWARM_WIDTH, ARROW_TIP - ARROW_TAIL]},
             {"type": "Scaler", "scalingFactor": 3.0, "childScalingFactor": 0.34, "shrinkFactor": 1.0,
              "childShrinkingFactor": 1.0, "dragSpeed": DRAG_SPEED, "minX": -1, "maxX": 1, "scaleText": "@scaleText",
              "parent": "@swarm"}],
             "children": [{"prefab": "prefabs/arrow.json", "name": f"Arrow{i}",
                           "position": [0.05 * ((i % 3) - 1), 0.05 * (i // 3), 0]} for i in range(level["arrows"])]}]},
        # Where the count badge stands in the world; the badge on the canvas shows the count.
        {"id": "countAnchor", "name": "CountLabel", "components": [{"type": "FollowArrows", "arrowCountText": "@countText"}]},
        {"name": "ScaleLabel", "active": True, "components": [
            {"type": "RichTextLabel", "id": "scaleText", "text": "", "fontSize": 0.01, "color": [1, 1, 1, 0],
             "inWorld": True}]},
        track(level["finish"] + fight_end(level) + 1, level.get("look")),
        {"name": "LanguageManager", "components": [{"type": "LanguageManager", "font": "fonts/NotoSansSC-Regular.otf",
                                                    "printTextArrr": True}]},
    ]
    for row in level["rows"]:
        if row[0] == "gates":
            objects.append(gate_instance(row[1], -LANE, row[2]))
            objects.append(gate_instance(row[1], LANE, row[3]))
        elif row[0] == "gate":
            objects.append(gate_instance(row[1], row[2], row[3]))
        else:
            objects.append(enemy_instance(row[1], row[2], row[3]))
    objects.append({"prefab": "prefabs/finish.json", "id": "finish", "position": [0, 0, level["finish"]]})
    objects.append(final_fight(level))
    objects.append(canvas(index, level["arrows"]))
    add_run_feedback(objects)
    return {"objects": objects}


def startup_scene():
    return {"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Background", "id": "background", "components": [renderer("plane", "background")]},
        {"name": "ADManager", "components": [{"type": "ADManager", "Locale_area": "EN"}], "children": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, ui_rect((0, 0), (1, 1), size=(0, 0))], "children": [
                {"name": "Image", "active": False, "components": [
                    ui_rect((0.5, 0.5), (0.5, 0.5), (0, 0), (640, 260)), image("chinese/Textures/logo")]}]}]},
        {"name": "LanguageManager", "components": [{"type": "LanguageManager", "font": "fonts/NotoSansSC-Regular.otf"}]},
        {"id": "audio", "name": "AudioManager", "components": [
            {"type": "AudioSource", "id": "source"},
            {"type": "AudioManager", "audioSource": "@source", "levelComplete": "sounds/level_complete.wav",
             "rotationSound": "sounds/tap.wav", "levelFail": "sounds/level_fail.wav"}]},
        {"name": "LevelLoader", "components": [{"type": "LevelLoader"}]}]}


def services_scene():
    # Each button tries one host entry point; its label is translated with the rest of the panel.
    buttons = [("ShowVideo", "Watch a video", "showVideo"), ("More", "More games", "more"),
               ("Privacy", "Privacy policy", "yszc"), ("GameCenter", "Game centre", "enterGameCenter"),
               ("Exit", "Exit game", "exitgame")]
    menu = [{"id": name, "name": name, "components": [
        ui_rect((0.5, 0.5), (0.5, 0.5), (0, 300 - 170 * i), (560, 130)),
        image("ui/panel", (0.3, 0.55, 1, 1), imageType="Sliced"),
        {"type": "Button", "targetGraphic": f"@{name}",
         "onClick": [{"target": "@demo", "component": "Demo", "method": method}]}],
        "children": [{"name": "Label", "components": [ui_rect((0, 0), (1, 1), size=(0, 0)), text(words, 48)]}]}
        for i, (name, words, method) in enumerate(buttons)]
    return {"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Background", "components": [renderer("plane", "background")]},
        {"name": "ADManager", "components": [{"type": "ADManager", "Locale_area": "EN"}], "children": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, ui_rect((0, 0), (1, 1), size=(0, 0))], "children": [
                {"name": "Image", "active": False, "components": [
                    ui_rect((0.5, 0.5), (0.5, 0.5), (0, 0), (640, 260)), image("chinese/Textures/logo")]}]}]},
        {"name": "LanguageManager", "components": [{"type": "LanguageManager", "font": "fonts/NotoSansSC-Regular.otf"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, ui_rect((0, 0), (1, 1), size=(0, 0)),
                                          {"type": "TranslateObject"}], "children": [
            {"id": "demo", "name": "Demo", "components": [ui_rect((0, 0), (1, 1), size=(0, 0)),
                                                          {"type": "Demo", "goodnum": "@count", "menu": "@menu"}],
             "children": [
                 {"name": "Title", "components": [ui_rect((0.5, 1), (0.5, 1), (0, -120), (900, 100)),
                                                  text("Host services test", 60)]},
                 {"name": "CountCaption", "components": [ui_rect((0.5, 1), (0.5, 1), (0, -230), (700, 80)),
                                                         text("Rewards earned", 44, (1, 1, 1, 0.85))]},
                 {"name": "Count", "components": [ui_rect((0.5, 1), (0.5, 1), (0, -320), (700, 120)),
                                                  dict(text("0", 72), id="count")]},
                 {"id": "menu", "name": "Menu", "components": [ui_rect((0, 0), (1, 1), size=(0, 0))],
                  "children": menu}]}]}]}


def track_materials():
    for look, (surface, edge) in TRACK_LOOKS.items():
        yield f"track_{look}", {"shader": "Flat", "colors": {"_Color": surface}}
        yield f"track_edge_{look}", {"shader": "Flat", "colors": {"_Color": edge}}


def main():
    for name, material in [*MATERIALS.items(), *track_materials()]:
        write(f"materials/{name}.json", material)
    prefabs()
    feedback_prefabs()
    write("scenes/startup.json", startup_scene())
    for i, level in enumerate(LEVELS, start=1):
        if level.get("look", None) not in (None, *TRACK_LOOKS):
            raise SystemExit(f"make-levels: level {i} has look {level['look']!r}, which TRACK_LOOKS does not hold")
        check_fight(i, level)
        write(f"scenes/level{i}.json", level_scene(i, level))
    write("scenes/services_test.json", services_scene())
    write("build.json", {"scenes": ["scenes/startup.json"] + [f"scenes/level{i}.json" for i in range(1, len(LEVELS) + 1)]})
    print("wrote", len(LEVELS), "levels")


# ---- generation: a level drawn from a seed, kept only if the solver says so ---------------------------------
# draw_level makes a candidate from a seed and a target difficulty (the share of lines that lose, docs/solver.md):
# more rows, harsher traps and a starting swarm that leaves less room as the target rises. generate() solves each
# candidate with quiver-solve in a content folder of its own and keeps the first that can be won, can be lost and
# lies within the tolerance of the target.

GENERATE_SPACING = 9     # units from one row to the next
GENERATE_FIGHTS = [fight([0.0], [SIDE]), fight([0.0], [-SIDE], [SIDE]), fight([-SIDE, SIDE], [0.0], [-SIDE]),
                   fight([0.0], [-SIDE, SIDE], [-0.4, 0.4]), fight([-SIDE, SIDE], [0.0], [-SIDE, SIDE]),
                   fight([0.0], [-SIDE, SIDE], [-0.4, 0.4], [0.0])]


def draw_gate_pair(rng, harsh):
    good = rng.choice(["+%d" % rng.randint(2, 8), "x2", "x3" if rng.random() < 0.3 else "x2"])
    bad = rng.choice(["-%d" % rng.randint(1, 2 + int(6 * harsh)), "/2", "/3" if harsh > 0.5 else "/2",
                      "+%d" % rng.randint(1, 2)])
    return (good, bad) if rng.random() < 0.5 else (bad, good)


def draw_enemies(rng, harsh):
    tags = ["Enemy"] + ["EnemyM", "EnemyB"] * (harsh > 0.3)
    spots = rng.sample([-LANE, 0.0, LANE], 1 + (rng.random() < harsh))
    return [(x, rng.choice(tags)) for x in spots]


def draw_level(seed, difficulty):
    """A candidate level (a row of LEVELS) drawn from `seed` for a target difficulty from 0 to 1."""
    import random
    rng = random.Random(seed * 1000 + int(difficulty * 100))
    harsh = max(0.0, min(1.0, difficulty))
    rows, z = [], 10
    for i in range(3 + int(round(harsh * 8)) + rng.randint(0, 1)):
        if i % 2 == 0:
            left, right = draw_gate_pair(rng, harsh)
            rows.append(("gates", z, left, right))
        else:
            rows.extend(("enemy", z, x, tag) for x, tag in draw_enemies(rng, harsh))
        z += GENERATE_SPACING
    finals = GENERATE_FIGHTS[min(len(GENERATE_FIGHTS) - 1, int(harsh * len(GENERATE_FIGHTS)))]
    return dict(arrows=rng.randint(1, 3), rows=rows, finish=z + 4, finals=finals)


def solver_path():
    for build in ("build-release", "build"):
        path = os.path.join(HERE, "..", build, "bin", "quiver-solve")
        if os.path.exists(path):
            return path
    raise SystemExit("make-levels: build quiver-solve first (docs/solver.md)")


def solve_candidate(level, solver):
    """quiver-solve's line for `level` as the only level of a content folder of its own."""
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory(prefix="quiver-candidate-") as folder:
        for entry in os.listdir(CONTENT):
            if entry not in ("scenes", "build.json"):
                os.symlink(os.path.abspath(os.path.join(CONTENT, entry)), os.path.join(folder, entry))
        os.makedirs(os.path.join(folder, "scenes"))
        scenes = {"scenes/startup.json": startup_scene(), "scenes/level1.json": level_scene(1, level),
                  "build.json": {"scenes": ["scenes/startup.json", "scenes/level1.json"]}}
        for path, doc in scenes.items():
            with open(os.path.join(folder, path), "w", encoding="utf-8") as f:
                json.dump(doc, f, ensure_ascii=False)
        run = subprocess.run([solver, "--content", folder, "1"], capture_output=True, text=True)
        if run.returncode == 2 or not run.stdout.strip():
            raise SystemExit("make-levels: quiver-solve failed: " + run.stderr.strip())
        return json.loads(run.stdout.splitlines()[0])


def generate(seed, difficulty, tolerance=0.05, tries=40, solver=None):
    """The first candidate from `seed` on that can be won and lost, within `tolerance` of `difficulty`, with the
    solver's line for it; None after `tries` candidates."""
    solver = solver or solver_path()
    for attempt in range(tries):
        level = draw_level(seed + attempt, difficulty)
        result = solve_candidate(level, solver)
        if "error" in result:
            continue
        if 0 < result["wins"] < result["lines"] and abs(result["difficulty"] - difficulty) <= tolerance:
            return level, result
    return None


def generate_main(args):
    import argparse
    parser = argparse.ArgumentParser(prog="make-levels --generate",
                                     description="Draws a level for a target difficulty, checked by quiver-solve.")
    parser.add_argument("seed", type=int)
    parser.add_argument("difficulty", type=float)
    parser.add_argument("--tolerance", type=float, default=0.05)
    parser.add_argument("--tries", type=int, default=40)
    options = parser.parse_args(args)
    found = generate(options.seed, options.difficulty, options.tolerance, options.tries)
    if not found:
        raise SystemExit(f"make-levels: no level within {options.tolerance} of {options.difficulty} "
                         f"in {options.tries} tries")
    level, result = found
    print(f"# difficulty {result['difficulty']}, {result['wins']} of {result['lines']} lines win, "
          f"best {result['bestLine']['arrows']} arrows")
    print(repr(level) + ",")


if __name__ == "__main__":
    import sys
    if sys.argv[1:2] == ["--generate"]:
        generate_main(sys.argv[2:])
    else:
        main()
