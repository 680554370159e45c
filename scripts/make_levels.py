#!/usr/bin/env python3
# Writes the game's scenes and prefabs from the level table below:
# content/build.json, scenes/startup.json, scenes/level1..8.json,
# scenes/services_test.json, prefabs/*.json and materials/*.json.
# The output is ordinary scene files (docs/scene-format.md); edit the table
# and run this again, or edit the files by hand.
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

LANE = 0.62          # x of the left and right gate or enemy lanes
TRACK_HALF = 1.3     # half width of the track
RUNNER_BOUND = 0.9   # steering bounds of the runner
DRAG_SPEED = 6.0

ROW_SPACING = 0.35  # final enemies stand in rows of three across the track, close enough in depth that the
                    # swarm touches the last before it leaves the first (leaving one early loses the fight)


def finals(*xs):
    return [(6 + ROW_SPACING * (i // 3), x) for i, x in enumerate(xs)]


# Each level: starting arrows, then rows along z. A row is one of
#   ("gates", z, left, right)   two gates side by side; an op is "+5", "-3", "x2", "/2"
#   ("gate", z, x, op)          one gate
#   ("enemy", z, x, tag)        tag: Enemy, EnemyM, EnemyB
# then the finish line's z and the final enemies as (dz, x) after it.
LEVELS = [
    dict(arrows=3, rows=[("gates", 10, "+5", "+2"), ("enemy", 22, LANE, "Enemy"), ("gates", 32, "x2", "+3")],
         finish=46, finals=finals(0.0, 0.8)),
    dict(arrows=3, rows=[("gates", 10, "+4", "-2"), ("enemy", 20, -LANE, "Enemy"), ("gates", 30, "x2", "-3"),
                         ("enemy", 40, LANE, "EnemyB")],
         finish=54, finals=finals(0.0, -0.8, 0.8)),
    dict(arrows=2, rows=[("gates", 10, "+6", "/2"), ("enemy", 18, LANE, "EnemyM"), ("gates", 28, "-2", "x3"),
                         ("enemy", 38, -LANE, "Enemy"), ("gates", 48, "+5", "-4")],
         finish=62, finals=finals(0.0, 0.8, -0.8)),
    dict(arrows=3, rows=[("gates", 10, "x2", "-2"), ("enemy", 18, 0.0, "Enemy"), ("gates", 26, "+8", "/3"),
                         ("enemy", 34, LANE, "EnemyB"), ("enemy", 34, -LANE, "EnemyM"), ("gates", 44, "-5", "x2"),
                         ("enemy", 54, LANE, "Enemy")],
         finish=66, finals=finals(0.0, 0.8, -0.8, 0.0)),
    dict(arrows=2, rows=[("gates", 10, "+3", "x2"), ("enemy", 18, LANE, "EnemyM"), ("gates", 26, "/2", "+7"),
                         ("enemy", 34, -LANE, "EnemyB"), ("gates", 42, "x3", "-6"), ("enemy", 50, 0.0, "EnemyM"),
                         ("gates", 58, "-4", "+4")],
         finish=72, finals=finals(0.0, -0.8, 0.8, -0.8)),
    dict(arrows=2, rows=[("gates", 10, "+4", "-1"), ("enemy", 18, 0.0, "Enemy"), ("gates", 26, "x3", "/2"),
                         ("enemy", 34, LANE, "EnemyM"), ("enemy", 34, -LANE, "EnemyB"), ("gates", 42, "-8", "+2"),
                         ("enemy", 50, -LANE, "EnemyM"), ("gates", 58, "x2", "-3"), ("enemy", 66, LANE, "Enemy")],
         finish=78, finals=finals(0.0, 0.8, -0.8, 0.8, -0.8)),
    dict(arrows=2, rows=[("gates", 10, "x2", "/2"), ("enemy", 18, LANE, "EnemyB"), ("gates", 26, "+6", "-5"),
                         ("enemy", 34, 0.0, "EnemyM"), ("gates", 42, "-3", "x3"), ("enemy", 50, -LANE, "EnemyM"),
                         ("enemy", 50, LANE, "EnemyB"), ("gates", 58, "+5", "/3"), ("enemy", 66, 0.0, "Enemy"),
                         ("gates", 74, "-6", "x2")],
         finish=88, finals=finals(0.0, -0.8, 0.8, 0.0, -0.8)),
    dict(arrows=1, rows=[("gates", 10, "+5", "-1"), ("enemy", 18, -LANE, "Enemy"), ("gates", 26, "/2", "x3"),
                         ("enemy", 34, LANE, "EnemyM"), ("enemy", 34, -LANE, "EnemyM"), ("gates", 42, "+6", "-7"),
                         ("enemy", 50, 0.0, "EnemyB"), ("gates", 58, "x2", "-4"), ("enemy", 66, LANE, "EnemyM"),
                         ("enemy", 66, -LANE, "EnemyB"), ("gates", 74, "-5", "+9"), ("enemy", 82, 0.0, "Enemy")],
         finish=96, finals=finals(0.0, 0.8, -0.8, 0.8, -0.8, 0.0)),
]

GRADIENTS = [
    ([0.36, 0.72, 1.0], [0.85, 0.93, 1.0]),
    ([1.0, 0.58, 0.46], [1.0, 0.86, 0.7]),
    ([0.52, 0.42, 0.95], [0.86, 0.78, 1.0]),
    ([0.25, 0.8, 0.72], [0.8, 0.98, 0.9]),
    ([1.0, 0.74, 0.3], [1.0, 0.95, 0.72]),
]
ENEMY_TINTS = [[0.92, 0.3, 0.36], [0.62, 0.36, 0.9], [0.2, 0.55, 0.95], [0.98, 0.55, 0.15], [0.2, 0.7, 0.45]]

MATERIALS = {
    "arrow": {"shader": "Flat", "colors": {"_Color": [1.0, 0.86, 0.2]}},
    "track": {"shader": "Flat", "colors": {"_Color": [0.93, 0.94, 0.98]}},
    "track_edge": {"shader": "Flat", "colors": {"_Color": [0.55, 0.6, 0.8]}},
    "gate_good": {"shader": "Flat", "colors": {"_Color": [0.2, 0.55, 1.0, 0.55]}},
    "gate_bad": {"shader": "Flat", "colors": {"_Color": [1.0, 0.25, 0.3, 0.55]}},
    "gate_post": {"shader": "Flat", "colors": {"_Color": [1.0, 1.0, 1.0]}},
    "enemy": {"shader": "Flat", "colors": {"_Color": [0.9, 0.3, 0.35]}},
    "enemy_head": {"shader": "Flat", "colors": {"_Color": [1.0, 0.86, 0.72]}},
    "hit_mark": {"shader": "Flat", "colors": {"_Color": [1.0, 0.86, 0.2]}},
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


# ---- prefabs ----------------------------------------------------------------

def prefabs():
    # One mesh an arrow, 0.39 long from its tail at z = -0.16 to its tip at 0.23; far arrows draw coarser levels.
    write("prefabs/arrow.json", {"root": {"name": "Arrow", "children": [
        shape("Model", "arrow", "arrow", position=(0, 0, 0.035), scale=(0.39, 0.39, 0.39))]}})
    write("prefabs/hit.json", {"root": {"name": "Hit", "components": [
        {"type": "ParticleEffect", "burstCount": 18, "colors": [[1, 0.85, 0.2], [1, 0.45, 0.2], [1, 1, 1]],
         "startSpeed": 2.5, "lifetime": 0.45, "gravity": 6, "size": 0.06}]}})
    write("prefabs/gate.json", {"root": {"name": "Gate", "tag": "Boards", "components": [
        {"type": "Thismany"}, {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [1.16, 1.4, 0.2]}],
        "children": [
            shape("Panel", "box", "gate_good", position=(0, 0.5, 0), scale=(1.12, 1.0, 0.04)),
            shape("PostL", "box", "gate_post", position=(-0.58, 0.5, 0), scale=(0.06, 1.06, 0.06)),
            shape("PostR", "box", "gate_post", position=(0.58, 0.5, 0), scale=(0.06, 1.06, 0.06)),
            {"name": "Label", "position": [0, 0.62, -0.05],
             "components": [{"type": "RichTextLabel", "text": "+1", "fontSize": 0.42, "color": [1, 1, 1],
                             "alignment": "MiddleCenter", "inWorld": True}]}]}})
    marks = [{"name": f"Mark{i}", "active": False, "position": [(-0.12 + 0.08 * i), 0.05 * (i % 2), -0.16],
              "rotation": [8 * (i - 1.5), 0, 0], "scale": [0.02, 0.02, 0.18],
              "components": [renderer("box", "hit_mark")]} for i in range(4)]
    # The fall moves the model's parts, never the root, so the enemy's trigger volume stays where it stood.
    fall_keys = [{"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
                 {"time": 0.18, "position": [0, 0.05, 0.12], "rotation": [-30, 0, 0]},
                 {"time": 0.45, "position": [0, -0.25, 0.42], "rotation": [-88, 0, 0]}]
    fall = [{"name": "Fall", "target": part, "relative": True, "keys": fall_keys} for part in ("Body", "Rig", "Head")]
    enemy = {"name": "Enemy", "tag": "Enemy", "components": [
        {"type": "RigidBody"}, {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.45, 0], "size": [0.5, 0.9, 0.5]},
        {"type": "Animator", "clips": fall}],
        "children": [
            {"name": "Body", "position": [0, 0.36, 0], "scale": [0.34, 0.3, 0.26],
             "components": [{"type": "SkinnedMeshRenderer", "mesh": "capsule", "sharedMaterials": ["materials/enemy.json"]}]},
            {"name": "Rig", "children": [{"name": "Hips", "position": [0, 0.3, 0], "children": [
                {"name": "LegL"}, {"name": "LegR"},
                {"name": "Spine", "position": [0, 0.12, 0], "children": [{"name": "Chest", "children": [
                    {"name": "Neck", "children": [{"name": "HitMarks", "children": marks}]}]}]}]}]},
            shape("Head", "sphere", "enemy_head", position=(0, 0.82, 0), scale=(0.22, 0.22, 0.22))]}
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


def track(length):
    segs = []
    n = int(length // 10) + 2
    for i in range(n):
        z = -5 + 10 * i + 5
        segs.append(shape(f"Track{i}", "box", "track", position=(0, -0.05, z), scale=(2 * TRACK_HALF, 0.1, 10)))
        segs.append(shape(f"EdgeL{i}", "box", "track_edge", position=(-TRACK_HALF - 0.04, 0.0, z), scale=(0.08, 0.14, 10)))
        segs.append(shape(f"EdgeR{i}", "box", "track_edge", position=(TRACK_HALF + 0.04, 0.0, z), scale=(0.08, 0.14, 10)))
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


def result_panel(name, title, button_name, sprite, method):
    return {"name": name, "active": False, "components": [ui_rect((0, 0), (1, 1), size=(0, 0)),
                                                           {"type": "RawImage", "color": [0, 0, 0, 0.45]}],
            "children": [
                {"name": "Card", "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 60), (860, 820)),
                                                image("ui/panel", (1, 1, 1, 0.96), imageType="Sliced")]},
                {"name": "Title", "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 300), (720, 170)), image(title)]},
                {"name": "Star", "components": [ui_rect((0.5, 0.5), (0.5, 0.5), (0, 80), (220, 220)),
                                                image("level/level_star")]},
                {"id": button_name, "name": button_name, "components": [
                    ui_rect((0.5, 0.5), (0.5, 0.5), (0, -200), (360, 140)), image(f"ui/{sprite}"),
                    {"type": "Button", "transition": "SpriteSwap", "targetGraphic": f"@{button_name}",
                     "spriteState": {"pressedSprite": f"resources/ui/{sprite}_pressed.png"},
                     "onClick": [{"target": "@canvas", "component": "CanvasManager", "method": method}]}]}]}


def canvas(level_index):
    return {"id": "canvas", "name": "Canvas", "components": [
        {"type": "Canvas"}, ui_rect((0, 0), (1, 1), size=(0, 0)),
        {"type": "CanvasManager", "levelCompletePanel": "@canvas/LevelComplete", "levelFailPanel": "@canvas/LevelFail",
         "inGamePanel": "@canvas/InGame", "levelNumberText": "@levelText", "colors": ENEMY_TINTS},
        {"type": "TranslateObject"}],
        "children": [
            {"name": "InGame", "components": [ui_rect((0, 0), (1, 1), size=(0, 0))], "children": [
                {"name": "LevelBadge", "components": [ui_rect((0, 1), (0, 1), (120, -150), (130, 130)),
                                                      image("level/level_badge")]},
                {"name": "LevelLabel", "components": [ui_rect((0, 1), (0, 1), (330, -150), (260, 110)),
                                                      {"type": "RichTextLabel", "id": "levelText", "text": "- 1",
                                                       "fontSize": 64, "color": [1, 1, 1], "alignment": "MiddleLeft"}]},
                {"name": "Progress", "components": [ui_rect((0.5, 1), (0.5, 1), (0, -280), (620, 46)),
                                                    image("ui/bar_back"),
                                                    {"type": "Slider", "id": "slider", "fillImage": "@progressFill"},
                                                    {"type": "SliderScript", "mainSlider": "@slider",
                                                     "PlatformA": "@startMarker", "PlatformB": "@finish",
                                                     "Player": "@runner", "filler": "@progressFill"}],
                 "children": [{"name": "Fill", "components": [ui_rect((0, 0), (1, 1), size=(0, 0)),
                                                              image("ui/bar_fill", imageType="Filled", id="progressFill")]}]},
                {"id": "privacy", "name": "Privacy", "components": [
                    ui_rect((1, 1), (1, 1), (-150, -150), (220, 90)), image("ui/btn_privacy"),
                    {"type": "Button", "targetGraphic": "@privacy",
                     "onClick": [{"target": "@canvas", "component": "CanvasManager", "method": "YinsiBtn"}]}]},
                {"name": "Hint", "components": [ui_rect((0.5, 0), (0.5, 0), (0, 360), (900, 100)),
                                                text("Swipe to steer" if level_index == 1 else "", 48,
                                                     (1, 1, 1, 0.9))]}]},
            result_panel("LevelComplete", "ui/title_complete", "Next", "btn_next", "NextButtonPress"),
            result_panel("LevelFail", "ui/title_fail", "Retry", "btn_retry", "RetryButton")]}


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
            "components": [{"type": "Camera", "fieldOfView": FIELD_OF_VIEW}]}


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
             {"type": "BoxCollider", "size": [0.6, 0.6, 0.6]},
             {"type": "Scaler", "scalingFactor": 3.0, "childScalingFactor": 0.34, "shrinkFactor": 1.0,
              "childShrinkingFactor": 1.0, "dragSpeed": DRAG_SPEED, "minX": -1, "maxX": 1, "scaleText": "@scaleText",
              "parent": "@swarm"}],
             "children": [{"prefab": "prefabs/arrow.json", "name": f"Arrow{i}",
                           "position": [0.05 * ((i % 3) - 1), 0.05 * (i // 3), 0]} for i in range(level["arrows"])]}]},
        {"name": "CountLabel", "components": [{"type": "FollowArrows", "arrowCountText": "@countText"},
                                              {"type": "RichTextLabel", "id": "countText", "text": str(level["arrows"]),
                                               "fontSize": 0.3, "color": [1, 1, 1], "inWorld": True}]},
        {"name": "ScaleLabel", "active": True, "components": [
            {"type": "RichTextLabel", "id": "scaleText", "text": "", "fontSize": 0.01, "color": [1, 1, 1, 0],
             "inWorld": True}]},
        track(level["finish"] + 16),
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
            objects.append({"prefab": "prefabs/enemy.json", "name": row[3], "tag": row[3],
                            "position": [row[2], 0, row[1]], "rotation": [0, 180, 0]})
    objects.append({"prefab": "prefabs/finish.json", "id": "finish", "position": [0, 0, level["finish"]]})
    group_z = level["finish"] + level["finals"][0][0]
    finals = [{"prefab": "prefabs/final_enemy.json", "name": f"FinalEnemy{i}",
               "position": [x, 0, level["finish"] + dz - group_z], "rotation": [0, 180, 0]}
              for i, (dz, x) in enumerate(level["finals"])]
    objects.append({"id": "finals", "name": "FinalEnemies", "position": [0, 0.5, group_z], "children": finals})
    objects.append(canvas(index))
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
    buttons = [("ShowVideo", "showVideo"), ("More", "more"), ("Privacy", "yszc"), ("GameCenter", "enterGameCenter"),
               ("Exit", "exitgame")]
    menu = [{"id": name, "name": name, "components": [
        ui_rect((0.5, 0.5), (0.5, 0.5), (0, 300 - 170 * i), (520, 130)), image("ui/panel", (0.3, 0.55, 1, 1)),
        {"type": "Button", "targetGraphic": f"@{name}",
         "onClick": [{"target": "@demo", "component": "Demo", "method": method}]}],
        "children": [{"name": "Label", "components": [ui_rect((0, 0), (1, 1), size=(0, 0)), text(name, 48)]}]}
        for i, (name, method) in enumerate(buttons)]
    return {"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera"}]},
        {"name": "Background", "components": [renderer("plane", "background")]},
        {"name": "ADManager", "components": [{"type": "ADManager", "Locale_area": "EN"}], "children": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, ui_rect((0, 0), (1, 1), size=(0, 0))], "children": [
                {"name": "Image", "active": False, "components": [
                    ui_rect((0.5, 0.5), (0.5, 0.5), (0, 0), (640, 260)), image("chinese/Textures/logo")]}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, ui_rect((0, 0), (1, 1), size=(0, 0))], "children": [
            {"id": "demo", "name": "Demo", "components": [ui_rect((0, 0), (1, 1), size=(0, 0)),
                                                          {"type": "Demo", "goodnum": "@count", "menu": "@menu"}],
             "children": [
                 {"name": "Count", "components": [ui_rect((0.5, 1), (0.5, 1), (0, -200), (700, 120)),
                                                  dict(text("0", 72), id="count")]},
                 {"id": "menu", "name": "Menu", "components": [ui_rect((0, 0), (1, 1), size=(0, 0))],
                  "children": menu}]}]}]}


def main():
    for name, material in MATERIALS.items():
        write(f"materials/{name}.json", material)
    prefabs()
    write("scenes/startup.json", startup_scene())
    for i, level in enumerate(LEVELS, start=1):
        write(f"scenes/level{i}.json", level_scene(i, level))
    write("scenes/services_test.json", services_scene())
    write("build.json", {"scenes": ["scenes/startup.json"] + [f"scenes/level{i}.json" for i in range(1, len(LEVELS) + 1)]})
    print("wrote", len(LEVELS), "levels")


if __name__ == "__main__":
    main()
