#!/usr/bin/env python3
# Start-up time measured from outside: process start to the first rendered
# frame of the start-up scene (quiver --screenshot with one frame, offscreen
# when there is no display), best of several runs. Prints JSON.
# Usage: bench_startup.py QUIVER
import json
import os
import subprocess
import sys
import tempfile
import time

RUNS = 7


def game_environment():
    env = dict(os.environ)
    if not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
        env["SDL_VIDEODRIVER"] = "offscreen"
    return env


def timed_runs(quiver, folder, env):
    """Seconds from start to exit of each run that wrote its screenshot; failed runs are left out."""
    times = []
    for i in range(RUNS):
        shot = os.path.join(folder, f"startup{i}.png")
        start = time.perf_counter()
        done = subprocess.run([quiver, "--screenshot", shot, "--frames", "1", "--data-dir", folder],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        if done.returncode == 0 and os.path.exists(shot):
            times.append(elapsed)
    return times


def main():
    quiver = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        runs = timed_runs(quiver, tmp, game_environment())
    print(json.dumps({"runs": runs, "best_ms": min(runs) * 1000 if runs else None}))


if __name__ == "__main__":
    main()
