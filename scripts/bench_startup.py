#!/usr/bin/env python3
# Whole-process timings, from outside, the process's start and exit included;
# the median of several runs of each command. Prints JSON:
#   first_frame    QUIVER --frames 1 on a window (SDL's offscreen driver when there
#                  is no display) with its audio device: start-up to the first
#                  rendered frame, shown
#   screenshot     QUIVER --screenshot FILE --frames 1: start-up without the audio
#                  device, the first frame read back and written as a PNG (the PNG
#                  write is timed apart in render_bench)
#   headless_frame HEADLESS --headless --frames 1
#   replay         HEADLESS --replay of the largest level's winning replay, with the
#                  simulated seconds it plays: the level whose winning replay plays
#                  longest (the most frames), the larger scene file between equals
# HEADLESS is the executable that runs headless: QUIVER unless another is given.
# Usage: bench_startup.py QUIVER [HEADLESS]
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 9
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CONTENT = os.path.join(ROOT, "content")


def game_environment():
    env = dict(os.environ)
    if not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
        env["SDL_VIDEODRIVER"] = "offscreen"
    return env


def timed(command, env, made=None):
    """Seconds from start to exit of one run; None when it failed or did not make the file `made`."""
    start = time.perf_counter()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    if done.returncode != 0 or (made and not os.path.exists(made)):
        return None
    return elapsed


def shown(command):
    """The command as the report shows it: the executable's name, the temporary folder as DIR."""
    folder = command[-1]  # every command ends with --data-dir and the temporary folder
    words = [os.path.basename(command[0])] + [w.replace(folder, "DIR").replace("{}", "") for w in command[1:]]
    return " ".join(words)


def summary(command, env, runs=RUNS, made=None):
    """The command's runs in milliseconds and their median; failed runs are left out and counted."""
    times = []
    for i in range(runs):
        if made:
            made_i = made.format(i)
            seconds = timed([part.format(i) for part in command], env, made_i)
        else:
            seconds = timed(command, env)
        if seconds is not None:
            times.append(seconds * 1000)
    return {
        "command": shown(command),
        "runs_ms": times,
        "failed": runs - len(times),
        "median_ms": statistics.median(times) if times else None,
    }


def headless_command(headless, env, folder):
    """The headless executable's arguments for a run: with --headless, or without when it takes no such flag."""
    for flags in (["--headless"], []):
        command = [headless, *flags, "--frames", "1", "--data-dir", folder]
        if timed(command, env) is not None:
            return flags
    return ["--headless"]


def largest_level():
    """The build index of the level whose winning replay plays longest, and that replay.

    The most play is the most frames of every per-frame cost a level has (its swarm, enemies and
    fight); between equals the larger scene file, the more to build."""
    levels = []
    for name in os.listdir(os.path.join(CONTENT, "replays")):
        if name.startswith("level") and name.endswith("-win.json"):
            level = int(name[5 : -len("-win.json")])
            path = os.path.join(CONTENT, "replays", name)
            scene = os.path.join(CONTENT, "scenes", f"level{level}.json")
            levels.append((replay_seconds(path), os.path.getsize(scene), level))
    level = max(levels)[2]
    return level, os.path.relpath(os.path.join(CONTENT, "replays", f"level{level}-win.json"))


def replay_seconds(path):
    with open(path) as f:
        replay = json.load(f)
    return replay["frames"] * replay["step"]


def main():
    quiver = sys.argv[1]
    headless = sys.argv[2] if len(sys.argv) > 2 else quiver
    env = game_environment()
    result = {"quiver": quiver, "headless": headless}
    with tempfile.TemporaryDirectory() as tmp:
        data = ["--data-dir", tmp]
        result["first_frame"] = summary([quiver, "--frames", "1", *data], env)
        shot = os.path.join(tmp, "startup{}.png")
        result["screenshot"] = summary([quiver, "--screenshot", shot, "--frames", "1", *data], env, made=shot)
        flags = headless_command(headless, env, tmp)
        result["headless_frame"] = summary([headless, *flags, "--frames", "1", *data], env)
        level, replay = largest_level()
        result["replay"] = summary([headless, *flags, "--replay", replay, *data], env, runs=7)
        result["replay"].update({"level": level, "simulated_s": replay_seconds(replay)})
    print(json.dumps(result, indent=1))


if __name__ == "__main__":
    main()
