#!/usr/bin/python3
# Draws the web build's home-screen icons from the game's own first frame and
# writes the web app manifest with that frame's colours:
#
#   web/icons/icon-192.png, web/icons/icon-512.png   the swarm on the track, full bleed
#   web/manifest.webmanifest                          name, icons, portrait, full screen, colours
#
# The frame is level 1 as the desktop game draws it (build/bin/quiver --screenshot,
# a fixed seed so the random sky is always the same one); the icon is the square
# around the first pair of gates on the track, below the HUD. The theme colour
# is the frame's top edge, where the status bar meets it; the background colour
# (the launch screen's, and the page's around the canvas) is the sky beside the
# track. The gates sit inside the middle 80% of the icon, so launchers that cut
# icons to a circle or a rounded square ("maskable") keep them whole.
#
# Needs the desktop build (scripts/build) and Debian's python3-pil; the output
# is committed, so the web build never runs this. web/index.html's theme-color
# and page background name the same colours (the browser test checks the theme).
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..")
WEB = os.path.join(REPO, "web")
QUIVER = os.path.join(REPO, "build", "bin", "quiver")
FRAME = (540, 960)
SEED = 7
FRAMES = 3
SIZES = (192, 512)
# The square's middle, as a share of the frame: the first gates, with the track running up to them.
SQUARE_CENTRE = (0.5, 0.245)
SQUARE_SIDE = 0.61  # of the frame's width
SKY = (0.02, 0.14)  # a point of sky beside the track, below the HUD


def first_frame(path):
    if not os.path.exists(QUIVER):
        sys.exit("make-icons: no build/bin/quiver; run scripts/build first")
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([QUIVER, "--scene", "1", "--frames", str(FRAMES), "--seed", str(SEED), "--size",
                        f"{FRAME[0]}x{FRAME[1]}", "--data-dir", data, "--screenshot", path],
                       check=True, env=env, stdout=subprocess.DEVNULL)
    return Image.open(path).convert("RGB")


def icon_square(frame):
    side = int(frame.width * SQUARE_SIDE)
    cx, cy = int(frame.width * SQUARE_CENTRE[0]), int(frame.height * SQUARE_CENTRE[1])
    return frame.crop((cx - side // 2, cy - side // 2, cx - side // 2 + side, cy - side // 2 + side))


def hex_colour(pixels):
    return "#%02x%02x%02x" % tuple(sum(c[i] for c in pixels) // len(pixels) for i in range(3))


def top_colour(frame):
    return hex_colour([frame.getpixel((x, 1)) for x in range(0, frame.width, 8)])


def sky_colour(frame):
    x, y = int(frame.width * SKY[0]), int(frame.height * SKY[1])
    return hex_colour([frame.getpixel((x + dx, y + dy)) for dx in range(4) for dy in range(4)])


def manifest(theme, background):
    return {
        "name": "Quiver",
        "short_name": "Quiver",
        "description": "Steer a swarm of arrows through the gates and into the final fight.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "portrait",
        "theme_color": theme,
        "background_color": background,
        "categories": ["games"],
        "icons": [{"src": f"icons/icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": "any maskable"} for size in SIZES],
    }


def main():
    with tempfile.TemporaryDirectory() as tmp:
        frame = first_frame(os.path.join(tmp, "frame.png"))
    square = icon_square(frame)
    os.makedirs(os.path.join(WEB, "icons"), exist_ok=True)
    for size in SIZES:
        path = os.path.join(WEB, "icons", f"icon-{size}.png")
        square.resize((size, size), Image.LANCZOS).save(path, optimize=True)
        print("wrote", os.path.relpath(path, REPO))
    theme, background = top_colour(frame), sky_colour(frame)
    path = os.path.join(WEB, "manifest.webmanifest")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(manifest(theme, background), f, indent=2)
        f.write("\n")
    print("wrote", os.path.relpath(path, REPO), "theme", theme, "background", background)


if __name__ == "__main__":
    main()
