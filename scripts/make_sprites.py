#!/usr/bin/python3
# Draws the interface sprites into content/resources/: the English ones in
# ui/ and level/, and the Chinese replacements in the localised folders
# (same names for images, name_width_height for button state sprites).
# Needs Debian's python3-pil, fonts-dejavu-core and fonts-noto-cjk; the output
# is committed, so the build never runs this.
import json
import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "content", "resources")
LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_INDEX = 2  # Simplified Chinese face in the collection

GREEN = ((120, 214, 92), (54, 160, 60))
ORANGE = ((255, 186, 73), (236, 120, 36))
BLUE = ((96, 170, 255), (44, 104, 214))
RED = ((255, 112, 112), (200, 50, 70))
GREY = ((235, 238, 245), (200, 206, 220))
PURPLE = ((190, 130, 255), (120, 70, 210))


def font(text, size):
    if any(ord(c) > 0x2000 for c in text):
        return ImageFont.truetype(CJK, size, index=CJK_INDEX)
    return ImageFont.truetype(LATIN, size)


def vertical_gradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        for x in range(w):
            px[x, y] = c
    return img


def rounded(w, h, colours, radius, outline=(255, 255, 255, 255), border=6, shadow=True):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    inset = 6 if shadow else 0
    if shadow:
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(sh).rounded_rectangle((0, inset, w - 1, h - 1), radius, fill=(0, 0, 0, 70))
        img.alpha_composite(sh)
    body = vertical_gradient(w, h - inset, *colours)
    mask = Image.new("L", (w, h - inset), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - inset - 1), radius, fill=255)
    img.paste(body, (0, 0), mask)
    if border:
        ImageDraw.Draw(img).rounded_rectangle((border // 2, border // 2, w - 1 - border // 2, h - inset - 1 - border // 2),
                                              radius, outline=outline, width=border)
    return img


def label(img, text, size, colour=(255, 255, 255, 255), stroke=(40, 40, 60, 255), dy=-3):
    d = ImageDraw.Draw(img)
    f = font(text, size)
    box = d.textbbox((0, 0), text, font=f, stroke_width=4)
    x = (img.width - (box[2] - box[0])) // 2 - box[0]
    y = (img.height - (box[3] - box[1])) // 2 - box[1] + dy
    d.text((x, y), text, font=f, fill=colour, stroke_width=4, stroke_fill=stroke)
    return img


def save(img, folder, name):
    path = os.path.join(RES, folder, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    print("wrote", os.path.relpath(path, RES), img.size)


def button(text, colours, w=360, h=140, pressed=False, size=56):
    if pressed:
        colours = tuple(tuple(int(c * 0.8) for c in col) for col in colours)
    return label(rounded(w, h, colours, 40), text, size)


def banner(text, colours, w=720, h=170, size=76):
    return label(rounded(w, h, colours, 60, border=8), text, size)


# (name, English, Chinese, colours, kind)
BUTTONS = [
    ("btn_next", "NEXT", "下一关", GREEN),
    ("btn_retry", "RETRY", "重试", ORANGE),
]
BANNERS = [
    ("title_complete", "LEVEL COMPLETE", "过关成功", PURPLE),
    ("title_fail", "LEVEL FAILED", "闯关失败", RED),
]


GOLD = ((255, 222, 89), (240, 160, 30))


def save_border(folder, name, border):
    # Nine-slice borders beside the PNG, [left, bottom, right, top] in pixels (docs/scene-format.md).
    path = os.path.join(RES, folder, name + ".border.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"border": border}, f)
        f.write("\n")


def plain_round(size, radius):
    # White, so a widget's colour tints it whole: the count badge's outline and fill, the hints' backing.
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    ImageDraw.Draw(img).rounded_rectangle((0, 0, size - 1, size - 1), radius, fill=(255, 255, 255, 255))
    return img


def top_band(w=8, h=128):
    # The HUD band: dark at the screen's top edge, fading out downwards.
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        alpha = int(150 * (1 - y / (h - 1)) ** 1.4 + 40 * (1 - y / (h - 1)))
        for x in range(w):
            px[x, y] = (16, 20, 48, min(255, alpha))
    return img


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def trophy(size=380):
    # The win emblem: a gold cup with a star, on a burst of rays.
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = size / 2
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 6), math.radians(i * 22.5 + 6)
        d.polygon([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))],
                  fill=(255, 236, 150, 150))
    d.ellipse((c - 118, c - 118, c + 118, c + 118), fill=(255, 248, 215, 255))
    outline = (150, 80, 10, 255)
    d.ellipse((c - 96, c - 92, c - 46, c - 12), outline=outline, width=14)  # handles
    d.ellipse((c + 46, c - 92, c + 96, c - 12), outline=outline, width=14)
    d.ellipse((c - 96, c - 92, c - 46, c - 12), outline=GOLD[1] + (255,), width=8)
    d.ellipse((c + 46, c - 92, c + 96, c - 12), outline=GOLD[1] + (255,), width=8)
    cup = [(c - 72, c - 96), (c + 72, c - 96), (c + 60, c - 10), (c + 22, c + 30), (c - 22, c + 30), (c - 60, c - 10)]
    d.polygon(cup, fill=GOLD[0] + (255,), outline=outline, width=6)
    d.rectangle((c - 14, c + 28, c + 14, c + 62), fill=GOLD[1] + (255,), outline=outline, width=5)
    d.rounded_rectangle((c - 58, c + 60, c + 58, c + 92), 10, fill=GOLD[1] + (255,), outline=outline, width=6)
    d.polygon(star_points(c, c - 52, 30, 13), fill=(255, 255, 255, 255))
    return img


def broken_arrow(size=300):
    # The fail emblem: an arrow snapped in two on a red disc, each half bent away from the break.
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = size / 2
    d.ellipse((6, 12, size - 6, size), fill=(0, 0, 0, 60))
    d.ellipse((6, 6, size - 6, size - 6), fill=RED[1] + (255,), outline=(255, 255, 255, 255), width=10)
    white, ink, feather = (255, 255, 255, 255), (110, 16, 36, 255), (255, 206, 72, 255)

    def half(turn, gap):
        # Points along a line through the centre at `turn` degrees, moved `gap` along it, `side` across it.
        a = math.radians(turn)
        ux, uy, vx, vy = math.cos(a), -math.sin(a), math.sin(a), math.cos(a)
        return lambda t, side=0.0: (c + (t + gap) * ux + side * vx, c + (t + gap) * uy + side * vy)

    tail, head = half(66, -24), half(24, 24)
    for part, a, b in ((tail, -100, 0), (head, 0, 70)):
        d.line([part(a), part(b)], fill=ink, width=24)
        d.line([part(a), part(b)], fill=white, width=14)
    for part, sign in ((tail, 1), (head, -1)):  # the splintered ends at the break
        d.polygon([part(0, -8), part(sign * 22, -5), part(sign * 8, 0), part(sign * 26, 4), part(0, 8)], fill=white)
    d.polygon([head(108), head(66, -28), head(66, 28)], fill=white, outline=ink, width=5)
    for side in (-1, 1):
        d.polygon([tail(-70), tail(-86, 26 * side), tail(-118, 26 * side), tail(-100)], fill=feather, outline=ink, width=3)
    return img


def feedback_sprites():
    save(plain_round(96, 30), "ui", "round")
    save_border("ui", "round", [32, 32, 32, 32])
    save(top_band(), "ui", "top_band")
    save(rounded(280, 100, ORANGE, 46, border=6), "ui", "level_pill")
    save_border("ui", "level_pill", [50, 56, 50, 50])
    save(trophy(), "ui", "trophy")
    save(broken_arrow(), "ui", "broken_arrow")


def vibration_switch(on, size=110):
    # The HUD's vibration switch: a phone shaking between two pairs of waves; off, greyed and struck through.
    img = rounded(size, size, PURPLE if on else GREY, size // 2, border=5)
    d = ImageDraw.Draw(img)
    ink = (255, 255, 255, 255) if on else (120, 124, 150, 255)
    cx, cy = size // 2, (size - 6) // 2
    d.rounded_rectangle((cx - 14, cy - 24, cx + 14, cy + 24), 6, outline=ink, width=5)
    for side in (-1, 1):
        for gap, reach in ((22, 10), (32, 16)):
            x = cx + side * gap
            d.arc((x - reach, cy - reach, x + reach, cy + reach), 300 if side > 0 else 120, 60 if side > 0 else 240,
                  fill=ink, width=4)
    if not on:
        d.line((cx - 30, cy + 30, cx + 30, cy - 30), fill=(200, 50, 70, 255), width=8)
    return img


def main():
    for name, en, zh, colours in BUTTONS:
        save(button(en, colours), "ui", name)
        save(button(en, colours, pressed=True), "ui", name + "_pressed")
        save(button(zh, colours, size=60), "chinese/UI 2.0/2.0", name)
        # Button state sprites are replaced through the sprite map, by name_width_height.
        save(button(zh, colours, pressed=True, size=60), "chinese/UI 2.0", f"{name}_pressed_360_140")
    for name, en, zh, colours in BANNERS:
        save(banner(en, colours, size=64 if len(en) > 12 else 76), "ui", name)
        save(banner(zh, colours, size=84), "chinese/UI 2.0/2.0", name)

    save(label(rounded(220, 90, BLUE, 30, border=4), "PRIVACY", 30), "ui", "btn_privacy")
    save(label(rounded(220, 90, BLUE, 30, border=4), "隐私政策", 34), "chinese/UI 2.0/2.0", "btn_privacy")
    save(label(rounded(220, 90, GREY, 30, border=4), "MORE", 34, stroke=(90, 90, 120, 255)), "ui", "btn_more")
    save(label(rounded(220, 90, GREY, 30, border=4), "更多游戏", 34, stroke=(90, 90, 120, 255)), "chinese/UI 2.0/2.0", "btn_more")

    save(rounded(120, 120, ((255, 255, 255), (236, 240, 250)), 36, outline=(255, 255, 255, 0), border=0), "ui", "panel")
    save(rounded(460, 44, ((70, 70, 96), (52, 52, 76)), 22, border=4, shadow=False), "ui", "bar_back")
    save(rounded(460, 44, ((255, 214, 80), (255, 160, 40)), 22, border=0, shadow=False), "ui", "bar_fill")
    feedback_sprites()
    save(vibration_switch(True), "ui", "vibration_on")
    save(vibration_switch(False), "ui", "vibration_off")

    badge = label(rounded(130, 130, ORANGE, 65, border=6), "LV", 48)
    save(badge, "level", "level_badge")
    save(label(rounded(130, 130, ORANGE, 65, border=6), "关", 60), "chinese/Textures/LevelIcon", "level_badge")
    save(label(rounded(130, 130, PURPLE, 65, border=6), "★", 64), "level", "level_star")

    logo = label(rounded(640, 260, ((60, 200, 255), (40, 110, 230)), 70, border=10), "QUIVER", 120)
    save(logo, "ui", "logo")
    save(label(rounded(640, 260, ((60, 200, 255), (40, 110, 230)), 70, border=10), "箭群冲冲冲", 96), "chinese/Textures", "logo")


if __name__ == "__main__":
    main()
