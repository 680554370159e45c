#!/usr/bin/env python3
# Writes a winning and a losing replay for every level of the table in make_levels.py
# into content/replays/. A replay holds finger events by frame
# (docs/replay-format.md): one finger goes down, steers the runner into the
# lane of the best winning line (level_lines.py) before each stage of the
# track, and, for the win, swipes left past the finish line to widen the
# formation for the final fight. The losing replay rides the same lanes but never widens, so it touches only the
# final enemies near the middle and leaves the fight while others still stand.
# The content test plays them all.
import level_lines
import make_levels

STEP = 1 / 60
DOWN_FRAME = 5             # the finger goes down before this frame; the runner moves from the next
SPEED = 8.0
UNITS_PER_PIXEL = make_levels.DRAG_SPEED * 2 * 0.017453292 * STEP
START = (540.0, 600.0)
LEAD = 4.5                 # start moving into a row's lane this far before it
MOVE_FRAMES = 10
PANEL_FRAMES = 45          # after the finger goes up: the losing swarm leaves the fight and a panel enters


def frame_at(z):
    return DOWN_FRAME + int(round(z / SPEED / STEP))


def plan_lanes(level):
    """(z, lane x) targets: the lane of each stage of the track on the winning line that keeps the most arrows."""
    return list(zip(level_lines.stage_starts(level), level_lines.best_line(level)))


def events_for(level, win):
    x_px = START[0]
    runner_x = 0.0
    events = [{"frame": DOWN_FRAME, "phase": "down", "finger": 0, "x": x_px, "y": START[1]}]
    targets = plan_lanes(level)
    for z, lane in targets:
        start = max(frame_at(z - LEAD), events[-1]["frame"] + 1)
        total = (lane - runner_x) / UNITS_PER_PIXEL
        for k in range(MOVE_FRAMES):
            x_px += total / MOVE_FRAMES
            events.append({"frame": start + k, "phase": "move", "finger": 0, "x": round(x_px, 3), "y": START[1]})
        runner_x = lane
    finish = level["finish"]
    if win:
        at = frame_at(finish + 1.5)
        for k in range(3):
            x_px -= 60
            events.append({"frame": at + k, "phase": "move", "finger": 0, "x": round(x_px, 3), "y": START[1]})
    last = frame_at(finish + make_levels.fight_end(level) + 2)
    events.append({"frame": last, "phase": "up", "finger": 0, "x": round(x_px, 3), "y": START[1]})
    return events, last + PANEL_FRAMES


def main():
    for index, level in enumerate(make_levels.LEVELS, start=1):
        for win in (True, False):
            events, frames = events_for(level, win)
            doc = {"level": index, "frames": frames, "step": STEP, "events": events}
            make_levels.write(f"replays/level{index}-{'win' if win else 'lose'}.json", doc)
    print("wrote", 2 * len(make_levels.LEVELS), "replays")


if __name__ == "__main__":
    main()
