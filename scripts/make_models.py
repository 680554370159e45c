# Builds the game's models from code and writes them as binary glTF into content/models/:
#   arrow.glb  the swarm's arrow: shaft, broad head and three fins, pointing along +z, 0.39 long from its tail at
#              z = -0.16 to its tip at 0.23; two coarser levels (meshes Arrow_LOD1, Arrow_LOD2)
#   enemy.glb  a stylised figure 0.95 tall facing +z, feet at y = 0: mesh Body (clothes, tinted by the game) and
#              mesh Skin (head, neck, hands) on a skeleton of nine joints below the node Rig; animations Idle
#              (2 s, loops) and Fall (0.45 s: it topples backwards onto the ground and stays there)
#   gate.glb   mesh Posts (two posts with round caps and a top bar) and mesh Pane (a translucent pane between
#              them, alphaMode BLEND); 1.2 wide and 1.06 tall, standing on y = 0 and facing -z
# Run by scripts/make-models inside Blender's Python:
#   blender -b --factory-startup --python scripts/make_models.py -- OUTDIR
# Two runs write byte-identical files. The files are committed, so building the game never needs Blender.
#
# Everything is written in the game's axes (x right, y up, z forward, metres) and goes through to_blender() into
# Blender's z-up axes; the glTF exporter turns Blender's axes back into glTF's y-up ones, which are the game's.
# Colours are the ones to show: vertex colours are stored as sRGB bytes, which the exporter writes as linear
# COLOR_0 and the game turns back; material colours are white, so the game's own materials tint the models.
# Extras read by the game: a mesh's "coarserBelow" (the fraction of the view's height below which its next level
# is drawn) and an animation's "loop".

import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

FPS = 40  # the fall's 0.45 s is 18 frames exactly


def log(*parts):
    print("[make-models]", *parts)


def to_blender(p):
    x, y, z = p
    return Vector((x, -z, y))


# Rotations about the game's axes, as Blender matrices.
BLENDER_AXIS = {"x": Vector((1, 0, 0)), "y": Vector((0, 0, 1)), "z": Vector((0, -1, 0))}


def game_rotation(axis, degrees):
    return Matrix.Rotation(math.radians(degrees), 4, BLENDER_AXIS[axis])


def reset_blender():
    for o in list(bpy.data.objects):
        bpy.data.objects.remove(o, do_unlink=True)
    for blocks in (bpy.data.meshes, bpy.data.materials, bpy.data.armatures, bpy.data.actions):
        for block in list(blocks):
            blocks.remove(block)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    return scene


def material(name, alpha=1.0):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (1, 1, 1, 1)
    bsdf.inputs["Roughness"].default_value = 0.9
    colors = m.node_tree.nodes.new("ShaderNodeVertexColor")
    colors.layer_name = "Col"
    m.node_tree.links.new(colors.outputs["Color"], bsdf.inputs["Base Color"])
    m.use_backface_culling = True  # every mesh is closed, or two-sided by faces of its own
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    return m


class Builder:
    """Faces in the game's axes, each with its colour and, for skinned meshes, the joint weights of its vertices.

    Colours are kept per vertex: Blender 3.4's exporter reads colours per face corner by the wrong index, but per
    vertex right. A vertex that faces of two colours share is split, one copy for each colour."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.colors = {}  # vertex -> colour
        self.copies = {}  # (vertex, colour) -> the copy of the vertex in that colour
        self.weights = {}  # vertex -> {joint: weight}

    def vertex(self, p, weights=None):
        v = self.bm.verts.new(to_blender(p))
        if weights:
            self.weights[v] = dict(weights)
        return v

    def in_color(self, v, color):
        if self.colors.setdefault(v, color) == color:
            return v
        key = (v, color)
        if key not in self.copies:
            copy = self.bm.verts.new(v.co)
            self.colors[copy] = color
            if v in self.weights:
                self.weights[copy] = self.weights[v]
            self.copies[key] = copy
        return self.copies[key]

    def face(self, verts, color, smooth=False):
        f = self.bm.faces.new([self.in_color(v, color) for v in verts])
        f.smooth = smooth
        return f

    def ring(self, centre, u, v, ru, rv, segments, weights=None, phase=0.5):
        return [self.vertex(Vector(centre) + u * (ru * math.cos(a)) + v * (rv * math.sin(a)), weights)
                for a in (2 * math.pi * (k + phase) / segments for k in range(segments))]

    def tube(self, rings, segments, color, cap_start=False, cap_end=False, smooth=True):
        """rings: (centre, radius across, radius front-to-back, colour or None, weights) along a path; the
        cross-sections stand square to it. Across is x for a path in the y-z plane."""
        loops = []
        for i, (centre, ru, rv, _, weights) in enumerate(rings):
            a = Vector(rings[max(i - 1, 0)][0])
            b = Vector(rings[min(i + 1, len(rings) - 1)][0])
            d = (b - a).normalized()
            u = d.cross(Vector((0, 0, 1)) if abs(d.z) < 0.9 else Vector((0, -1, 0))).normalized()
            v = u.cross(d).normalized()
            loops.append(self.ring(centre, u, v, ru, rv, segments, weights))
        for i in range(len(loops) - 1):
            c = rings[i][3] or color
            for k in range(segments):
                k2 = (k + 1) % segments
                self.face([loops[i][k], loops[i + 1][k], loops[i + 1][k2], loops[i][k2]], c, smooth)
        if cap_start:
            self.face(loops[0], rings[0][3] or color)
        if cap_end:
            self.face(list(reversed(loops[-1])), rings[-1][3] or color)

    def box(self, lo, hi, color, weights=None):
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        corners = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0),
                   (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]
        v = [self.vertex(c, weights) for c in corners]
        for quad in ((0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
            self.face([v[i] for i in quad], color)

    def sphere(self, centre, r, ry, segments, rows, color_of, weights=None):
        """color_of(point on the unit sphere) gives each face's colour."""
        c = Vector(centre)
        top = self.vertex(c + Vector((0, ry, 0)), weights)
        bottom = self.vertex(c - Vector((0, ry, 0)), weights)
        bands = []
        for j in range(1, rows):
            phi = math.pi * j / rows
            bands.append([self.vertex(c + Vector((r * math.sin(phi) * math.sin(2 * math.pi * k / segments),
                                                  ry * math.cos(phi),
                                                  r * math.sin(phi) * math.cos(2 * math.pi * k / segments))),
                                      weights) for k in range(segments)])

        def unit(*verts):
            s = sum((v.co for v in verts), Vector())
            p = s / len(verts) - to_blender(c)
            return Vector((p.x / r, p.z / ry, -p.y / r))

        for k in range(segments):
            k2 = (k + 1) % segments
            self.face([top, bands[0][k], bands[0][k2]], color_of(unit(top, bands[0][k], bands[0][k2])), True)
            self.face([bottom, bands[-1][k2], bands[-1][k]], color_of(unit(bottom, bands[-1][k2], bands[-1][k])),
                      True)
            for j in range(len(bands) - 1):
                quad = [bands[j][k], bands[j + 1][k], bands[j + 1][k2], bands[j][k2]]
                self.face(quad, color_of(unit(*quad)), True)

    def object(self, materials, extras=None, joints=()):
        bm = self.bm
        bm.verts.index_update()
        colors = [(v.index, c) for v, c in self.colors.items()]
        weights = [(v.index, w) for v, w in self.weights.items()]
        mesh = bpy.data.meshes.new(self.name)
        bm.to_mesh(mesh)
        bm.free()
        layer = mesh.color_attributes.new("Col", "BYTE_COLOR", "POINT")
        for index, color in colors:
            layer.data[index].color_srgb = (*color, 1.0)
        for m in materials:
            mesh.materials.append(m)
        for key, value in (extras or {}).items():
            mesh[key] = value
        ob = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(ob)
        for joint in joints:
            ob.vertex_groups.new(name=joint)
        for index, by_joint in sorted(weights):
            total = sum(by_joint.values())
            for joint, w in by_joint.items():
                ob.vertex_groups[joint].add([index], w / total, "REPLACE")
        return ob


def triangles(ob):
    ob.data.calc_loop_triangles()
    return len(ob.data.loop_triangles)


# ---- the arrow ----------------------------------------------------------------------------------------------------
# Tail at z = -0.16, tip at 0.23. The head is a flat diamond, wider across (x) than high (y), so that it reads as an
# arrowhead from the camera above and behind; one fin stands straight up, two lean down at 120 degrees from it.

TAIL, HEAD_BACK, HEAD_WIDEST, TIP = -0.16, 0.135, 0.165, 0.23
SHAFT_COLOR = (0.86, 0.8, 0.68)
HEAD_COLOR = (1.0, 1.0, 1.0)
FIN_COLOR = (1.0, 0.42, 0.24)


def arrow_head(b, half_width, half_height, sides):
    tip = b.vertex((0, 0, TIP))
    widest = b.ring((0, 0, HEAD_WIDEST), Vector((1, 0, 0)), Vector((0, 1, 0)), half_width, half_height, sides, phase=0)
    back = b.ring((0, 0, HEAD_BACK), Vector((1, 0, 0)), Vector((0, 1, 0)), half_width * 0.35, half_height * 0.6,
                  sides, phase=0)
    for k in range(sides):
        k2 = (k + 1) % sides
        b.face([widest[k], widest[k2], tip], HEAD_COLOR)
        b.face([back[k], back[k2], widest[k2], widest[k]], HEAD_COLOR)
    b.face(list(reversed(back)), HEAD_COLOR)


def arrow_shaft(b, radius, sides, cap=True):
    b.tube([((0, 0, TAIL), radius, radius, None, None), ((0, 0, HEAD_BACK + 0.01), radius, radius, None, None)],
           sides, SHAFT_COLOR, cap_start=cap, smooth=False)


def arrow_fins(b, both_sides):
    """Each fin is a thin double-sided quad standing out from the shaft; far off, one side of a triangle."""
    for i in range(3):
        a = math.pi / 2 + 2 * math.pi * i / 3
        out = Vector((math.cos(a), math.sin(a), 0))
        side = Vector((-math.sin(a), math.cos(a), 0)) * 0.0015
        outline = [out * 0.008 + Vector((0, 0, TAIL + 0.005)), out * 0.05 + Vector((0, 0, TAIL - 0.005)),
                   out * 0.045 + Vector((0, 0, TAIL + 0.05)), out * 0.008 + Vector((0, 0, TAIL + 0.085))]
        if not both_sides:
            outline = [outline[0], outline[1], outline[3]]
        b.face([b.vertex(p + side) for p in reversed(outline)], FIN_COLOR)
        b.face([b.vertex(p - side) for p in outline], FIN_COLOR)


def arrow_outline(b):
    """The last level: the arrow's outline seen from above (and from below), and its upright fin."""
    for up in (1, -1):
        y = 0.0005 * up
        shaft = [b.vertex((-0.011, y, TAIL)), b.vertex((0.011, y, TAIL)), b.vertex((0.011, y, HEAD_BACK)),
                 b.vertex((-0.011, y, HEAD_BACK))]
        head = [b.vertex((-0.036, y, HEAD_WIDEST)), b.vertex((0.036, y, HEAD_WIDEST)), b.vertex((0, y, TIP))]
        b.face(list(reversed(shaft)) if up > 0 else shaft, SHAFT_COLOR)
        b.face(list(reversed(head)) if up > 0 else head, HEAD_COLOR)
    arrow_fins_upright(b)


def arrow_fins_upright(b):
    outline = [(0, 0.006, TAIL), (0, 0.05, TAIL - 0.005), (0, 0.006, TAIL + 0.085)]
    for s in (1, -1):
        verts = [b.vertex((0.0015 * s, y, z)) for _, y, z in outline]
        b.face(verts if s > 0 else list(reversed(verts)), FIN_COLOR)


def build_arrow():
    mat = material("Arrow")
    levels = []
    b = Builder("Arrow")
    arrow_shaft(b, 0.011, 8)
    arrow_head(b, 0.036, 0.014, 4)
    arrow_fins(b, both_sides=True)
    levels.append(b.object([mat], {"coarserBelow": 0.05}))
    b = Builder("Arrow_LOD1")
    arrow_shaft(b, 0.012, 3, cap=False)
    arrow_head(b, 0.036, 0.014, 4)
    arrow_fins(b, both_sides=False)
    levels.append(b.object([mat], {"coarserBelow": 0.02}))
    b = Builder("Arrow_LOD2")
    arrow_outline(b)
    levels.append(b.object([mat]))
    return levels


# ---- the enemy ----------------------------------------------------------------------------------------------------
# Joints rest unrotated (every bone points up, so its axes are the game's): a pose's rotation is in the game's axes.

JOINTS = {  # name: (parent, where it turns)
    "Hips": (None, (0, 0.44, 0)),
    "LegL": ("Hips", (0.075, 0.43, 0)),
    "LegR": ("Hips", (-0.075, 0.43, 0)),
    "Spine": ("Hips", (0, 0.5, 0)),
    "Chest": ("Spine", (0, 0.6, 0)),
    "Neck": ("Chest", (0, 0.71, 0)),
    "Head": ("Neck", (0, 0.76, 0)),
    "ArmL": ("Chest", (0.165, 0.665, 0)),
    "ArmR": ("Chest", (-0.165, 0.665, 0)),
}
SHIRT, PANTS, SHOES, BELT = (1.0, 1.0, 1.0), (0.56, 0.58, 0.66), (0.24, 0.22, 0.24), (0.38, 0.36, 0.4)
SKIN, HAIR = (1.0, 1.0, 1.0), (0.34, 0.2, 0.12)


def enemy_body():
    b = Builder("Body")
    for side, leg in ((1, "LegL"), (-1, "LegR")):
        x = 0.075 * side
        w = {leg: 1}
        b.tube([((x, 0.47, 0), 0.064, 0.064, None, w), ((x, 0.4, 0), 0.06, 0.062, None, w),
                ((x, 0.22, 0.004), 0.05, 0.052, None, w), ((x, 0.06, 0), 0.043, 0.045, None, w)], 8, PANTS)
        b.box((x - 0.048, 0, -0.055), (x + 0.048, 0.085, 0.115), SHOES, w)
        shoulder, wrist = Vector((0.165 * side, 0.665, 0)), Vector((0.225 * side, 0.43, 0.01))
        arm = {"ArmL" if side > 0 else "ArmR": 1}
        b.tube([(shoulder, 0.05, 0.05, None, arm), (shoulder.lerp(wrist, 0.5), 0.043, 0.043, None, arm),
                (wrist, 0.037, 0.037, None, arm)], 8, SHIRT)
    hips, spine, chest, neck = "Hips", "Spine", "Chest", "Neck"
    b.tube([((0, 0.37, 0), 0.125, 0.082, PANTS, {hips: 1}), ((0, 0.44, 0), 0.138, 0.09, BELT, {hips: 1}),
            ((0, 0.47, 0), 0.138, 0.09, SHIRT, {hips: 0.6, spine: 0.4}),
            ((0, 0.56, 0), 0.132, 0.086, SHIRT, {spine: 0.6, chest: 0.4}),
            ((0, 0.645, 0), 0.152, 0.092, SHIRT, {chest: 1}), ((0, 0.695, 0), 0.148, 0.086, SHIRT, {chest: 1}),
            ((0, 0.725, 0), 0.07, 0.055, SHIRT, {chest: 0.7, neck: 0.3})], 10, SHIRT, cap_start=True, cap_end=True)
    return b.object([material("Clothes")], joints=JOINTS)


def hair_or_skin(p):
    # Hair over the top and the back of the head, down to the ears at the sides; the face stays bare.
    return HAIR if p.y > 0.45 or (p.z < -0.1 and p.y > -0.35) else SKIN


def enemy_skin():
    b = Builder("Skin")
    b.tube([((0, 0.69, 0), 0.042, 0.04, None, {"Chest": 0.5, "Neck": 0.5}),
            ((0, 0.78, 0), 0.042, 0.04, None, {"Neck": 1})], 8, SKIN)
    b.sphere((0, 0.835, 0.006), 0.11, 0.115, 10, 8, hair_or_skin, {"Head": 1})
    for side, arm in ((1, "ArmL"), (-1, "ArmR")):
        b.sphere((0.23 * side, 0.4, 0.012), 0.042, 0.046, 6, 4, lambda p: SKIN, {arm: 1})
    return b.object([material("Skin")], joints=JOINTS)


def enemy_rig(scene):
    armature = bpy.data.armatures.new("Rig")
    rig = bpy.data.objects.new("Rig", armature)
    scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for name, (parent, at) in JOINTS.items():
        bone = armature.edit_bones.new(name)
        bone.head = to_blender(at)
        bone.tail = to_blender((at[0], at[1] + 0.05, at[2]))
        bone.roll = 0
        if parent:
            bone.parent = armature.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    for p in rig.pose.bones:
        p.rotation_mode = "QUATERNION"
    return rig


def turn(*steps):
    """A rotation in the game's axes from (axis, degrees) steps, applied first to last."""
    m = Matrix()
    for axis, degrees in steps:
        m = game_rotation(axis, degrees) @ m
    return m.to_quaternion()


def key_pose(rig, frame, rotations, hips_matrix=None):
    for p in rig.pose.bones:
        p.location = (0, 0, 0)
        p.rotation_quaternion = rotations.get(p.name, (1, 0, 0, 0))
        p.scale = (1, 1, 1)
    if hips_matrix is not None:
        hips = rig.pose.bones["Hips"]
        hips.matrix = hips_matrix @ hips.bone.matrix_local
    for p in rig.pose.bones:
        p.keyframe_insert("location", frame=frame, group=p.name)
        p.keyframe_insert("rotation_quaternion", frame=frame, group=p.name)
        p.keyframe_insert("scale", frame=frame, group=p.name)


def new_action(rig, name, loop=False):
    action = bpy.data.actions.new(name)
    action.use_fake_user = True
    if loop:
        action["loop"] = True
    rig.animation_data.action = action
    return action


IDLE_FRAMES = 80  # 2 s: a breath in and out twice, a sway to each side once


def idle(rig):
    action = new_action(rig, "Idle", loop=True)
    for f in range(IDLE_FRAMES + 1):
        s, c = math.sin(2 * math.pi * f / IDLE_FRAMES), math.cos(2 * math.pi * f / IDLE_FRAMES)
        breath = math.sin(4 * math.pi * f / IDLE_FRAMES)
        key_pose(rig, f, {
            "Spine": turn(("z", 2.5 * s)),
            "Chest": turn(("x", -2.0 * breath), ("z", 1.5 * s)),
            "Head": turn(("z", -4.0 * s), ("x", 3.0 * c)),
            "ArmL": turn(("x", 7.0 * c), ("z", 4.0 + 2.0 * breath)),
            "ArmR": turn(("x", -7.0 * c), ("z", -4.0 - 2.0 * breath)),
        })
    return action


FALL_FRAMES = 18  # 0.45 s
FALL_PIVOT = (0, 0, -0.11)  # behind the heels: lying flat, the back rests on the ground
# It falls back and to one side: seen from behind the swarm, looking down, a body that lies straight away
# from the camera is foreshortened into the height of a standing one and does not read as fallen.
FALL_TWIST = 40


def fall(rig):
    action = new_action(rig, "Fall")
    pivot = to_blender(FALL_PIVOT)
    for f in range(FALL_FRAMES + 1):
        t = f / FALL_FRAMES
        drop = t * t  # it tips slowly, then faster, as a falling body does
        fling = 1 - (1 - t) ** 3  # the limbs react at once and slow down
        tip = game_rotation("y", FALL_TWIST * fling) @ game_rotation("x", -90 * drop)
        body = Matrix.Translation(pivot) @ tip @ Matrix.Translation(-pivot)
        key_pose(rig, f, {
            "Spine": turn(("x", 6 * fling)),
            "Chest": turn(("x", 5 * fling)),
            "Head": turn(("x", 22 * fling)),
            "ArmL": turn(("x", -150 * fling), ("z", 30 * fling)),
            "ArmR": turn(("x", -135 * fling), ("z", -35 * fling)),
            "LegL": turn(("x", -22 * math.sin(math.pi * t)), ("z", 10 * fling)),
            "LegR": turn(("x", -12 * math.sin(math.pi * t)), ("z", -8 * fling)),
        }, hips_matrix=body)
    return action


def build_enemy(scene):
    body, skin = enemy_body(), enemy_skin()
    rig = enemy_rig(scene)
    for ob in (body, skin):
        ob.modifiers.new("Armature", "ARMATURE").object = rig
    rig.animation_data_create()
    actions = [idle(rig), fall(rig)]
    # One glTF animation per action: each waits, muted, on a track of its own.
    rig.animation_data.action = None
    for action in actions:
        track = rig.animation_data.nla_tracks.new()
        track.name = action.name
        track.strips.new(action.name, 0, action)
        track.mute = True
    check_fall_stays_above_ground(rig, [body, skin])
    for p in rig.pose.bones:
        p.location, p.rotation_quaternion, p.scale = (0, 0, 0), (1, 0, 0, 0), (1, 1, 1)
    return [body, skin, rig]


def check_fall_stays_above_ground(rig, meshes):
    rig.animation_data.action = bpy.data.actions["Fall"]
    bpy.context.scene.frame_set(FALL_FRAMES)
    graph = bpy.context.evaluated_depsgraph_get()
    lowest = min(v.co.z for ob in meshes for v in ob.evaluated_get(graph).to_mesh().vertices)
    rig.animation_data.action = None
    bpy.context.scene.frame_set(0)
    log(f"enemy: lowest point after the fall {lowest:.3f}")
    if lowest < -0.01:
        sys.exit(f"make-models: the fallen enemy sinks {-lowest:.3f} into the ground")


# ---- the gate -----------------------------------------------------------------------------------------------------
# Posts at x = +-0.58, 0.07 square, with a ball on top; a bar joins them above the pane. The pane's edges run into the
# posts and the bar, so no face of it lies on a face of theirs.

POST_X, POST_HALF, POST_TOP, PANE_TOP = 0.58, 0.035, 1.06, 1.0
POST_COLOR, CAP_COLOR, BAR_COLOR = (1.0, 1.0, 1.0), (0.9, 0.92, 0.98), (0.94, 0.95, 1.0)
PANE_BOTTOM_COLOR, PANE_TOP_COLOR = (0.78, 0.78, 0.78), (1.0, 1.0, 1.0)


def gate_posts():
    b = Builder("Posts")
    for side in (1, -1):
        x = POST_X * side
        b.box((x - POST_HALF, 0, -POST_HALF), (x + POST_HALF, POST_TOP, POST_HALF), POST_COLOR)
        b.box((x - 0.05, 0, -0.05), (x + 0.05, 0.06, 0.05), CAP_COLOR)
        b.sphere((x, POST_TOP + 0.035, 0), 0.05, 0.05, 8, 5, lambda p: CAP_COLOR)
    b.box((-POST_X + POST_HALF, PANE_TOP, -0.025), (POST_X - POST_HALF, PANE_TOP + 0.05, 0.025), BAR_COLOR)
    return b.object([material("Post")])


def gate_pane():
    b = Builder("Pane")
    x, z, top = POST_X - 0.01, 0.008, PANE_TOP + 0.02
    # Two bands a side, so that the colour runs from the bottom's to the top's.
    for side in (-1, 1):
        rows = [[b.vertex((-x * side, y, z * side)), b.vertex((x * side, y, z * side))] for y in (0, top / 2, top)]
        b.face([rows[0][0], rows[0][1], rows[1][1], rows[1][0]], PANE_BOTTOM_COLOR)
        b.face([rows[1][0], rows[1][1], rows[2][1], rows[2][0]], PANE_TOP_COLOR)
    return b.object([material("Pane", alpha=0.6)])


# ---- export -------------------------------------------------------------------------------------------------------

COMMON = dict(export_format="GLB", use_selection=True, export_yup=True, export_apply=False, export_extras=True,
              export_colors=True, export_normals=True, export_texcoords=False, export_materials="EXPORT",
              export_cameras=False, export_lights=False)
STILL = dict(export_animations=False, export_skins=False)
ANIMATED = dict(export_animations=True, export_skins=True, export_frame_range=False, export_force_sampling=True,
                export_nla_strips=True, export_def_bones=False, export_anim_single_armature=True,
                export_reset_pose_bones=True, export_optimize_animation_size=False)


def export(out, name, objects, options):
    for o in bpy.context.view_layer.objects:
        o.select_set(False)
    for o in objects:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objects[0]
    path = os.path.join(out, name)
    bpy.ops.export_scene.gltf(filepath=path, **COMMON, **options)
    meshes = [o for o in objects if o.type == "MESH"]
    log(f"{name}: {os.path.getsize(path)} bytes;",
        ", ".join(f"{o.name} {triangles(o)} triangles" for o in meshes))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = os.path.abspath(argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "content", "models"))
    os.makedirs(out, exist_ok=True)
    scene = reset_blender()
    export(out, "arrow.glb", build_arrow(), STILL)
    scene = reset_blender()
    export(out, "gate.glb", [gate_posts(), gate_pane()], STILL)
    scene = reset_blender()
    export(out, "enemy.glb", build_enemy(scene), ANIMATED)


main()
