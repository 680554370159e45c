#!/usr/bin/env python3
# Writes a winning and a losing replay for every level of the build list into content/replays/: the solver's
# (quiver-solve --write-replays, docs/solver.md), which plays every line of each level through the engine and
# keeps the winning line with the most arrows and the losing line that gets furthest, each checked by the replay
# harness before it is written. Run scripts/make-levels first; the content test plays every replay.
#
#   scripts/make-replays [--jobs N]
import argparse
import glob
import os
import subprocess

import make_levels

REPLAYS = os.path.join(make_levels.CONTENT, "replays")


def main():
    parser = argparse.ArgumentParser(prog="make-replays", description="Writes the levels' replays with quiver-solve.")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    options = parser.parse_args()
    # A level that left the table leaves no replay behind.
    for stale in glob.glob(os.path.join(REPLAYS, "level*-*.json")):
        os.remove(stale)
    os.makedirs(REPLAYS, exist_ok=True)
    run = subprocess.run([make_levels.solver_path(), "--content", make_levels.CONTENT, "--write-replays", REPLAYS,
                          "--jobs", str(options.jobs)], stdout=subprocess.DEVNULL)
    if run.returncode != 0:
        raise SystemExit(f"make-replays: quiver-solve exited {run.returncode}")
    print("wrote", len(glob.glob(os.path.join(REPLAYS, "level*-*.json"))), "replays")


if __name__ == "__main__":
    main()
