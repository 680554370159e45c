/*
 * Builds the parts of the scene in the world that World::get() returns, one helper for each part,
 * so that a caller takes just what it needs. addArrows hands one mesh and one material to all its
 * renderers, and addCanvas creates the canvas first, since the texts and the button are made as
 * its children. The scene helpers return Refs, by which a caller can ask for positions, screen
 * rectangles and components. Nothing is drawn here: that happens when the caller runs the main
 * loop.
 */
#pragma once
// The test scene of the window test and the render benchmark: a gradient
// background, a field of instanced arrows seen from above and behind, and a
// canvas with an English and a Chinese text and a button.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace quiver::testing {

// The tests tell what a pixel shows by its colour alone, so these must stay far apart: in the sky
// colours red is the lowest channel, in the arrows it is the highest, and the ink is dark in all
// three.
inline const Color kSkyTop{0.25f, 0.55f, 0.95f, 1};
inline const Color kSkyMid{0.80f, 0.90f, 1.00f, 1};
inline const Color kArrowColor{1.0f, 0.35f, 0.05f, 1};
inline const Color kInk{0.05f, 0.05f, 0.10f, 1};

// A low arrow pointing along +z: a square shaft and a four-sided head, 1 long.
inline std::shared_ptr<const Mesh> arrowMesh() {
    // Built on the first call and shared from then on. The window test expects 300 arrows to be
    // one batch, which relies on their renderers holding the same mesh.
    static std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "arrow";
        const float s = 0.06f, h = 0.16f;
        const std::vector<Vec3> p = {
            {-s, -s, -0.5f}, {s, -s, -0.5f}, {s, s, -0.5f}, {-s, s, -0.5f},  // shaft tail
            {-s, -s, 0.2f},  {s, -s, 0.2f},  {s, s, 0.2f},  {-s, s, 0.2f},   // shaft front
            {-h, -h, 0.2f},  {h, -h, 0.2f},  {h, h, 0.2f},  {-h, h, 0.2f},   // head base
            {0, 0, 0.5f},                                                    // tip
        };
        // No normals of its own: the renderer takes each vertex's from the faces around it.
        m->positions = p;
        // Corners may come in either winding; `outward` only has to point to the outer side. For
        // 0, 1, 2 with {0, 0, -1} the cross product is {0, 0, 0.0144}, the dot product is
        // negative, and the triangle is stored as 0, 2, 1.
        auto tri = [&](uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
            Vec3 face = cross(p[b] - p[a], p[c] - p[a]);
            if (dot(face, outward) < 0) std::swap(b, c);
            m->indices.insert(m->indices.end(), {a, b, c});
        };
        // The corners must go round the edge in order, because the quad is split along a-c; a
        // crossed order would give overlapping triangles and a hole.
        auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
            tri(a, b, c, outward);
            tri(a, c, d, outward);
        };
        quad(0, 1, 2, 3, {0, 0, -1});
        quad(0, 1, 5, 4, {0, -1, 0});
        quad(1, 2, 6, 5, {1, 0, 0});
        quad(2, 3, 7, 6, {0, 1, 0});
        quad(3, 0, 4, 7, {-1, 0, 0});
        // The head's base spans the whole square, so it also closes the front of the narrower
        // shaft, which has no face of its own there.
        quad(8, 9, 10, 11, {0, 0, -1});
        // The sides of the head lean forward, so their hints do too. They needn't be exact
        // normals, as only the sign of the dot product is used.
        tri(8, 9, 12, {0, -1, 0.5f});
        tri(9, 10, 12, {1, 0, 0.5f});
        tri(10, 11, 12, {0, 1, 0.5f});
        tri(11, 8, 12, {-1, 0, 0.5f});
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

inline Ref<SceneObject> addGradient(Color top, Color mid) {
    auto object = World::get().create("Background");
    auto renderer = object->addComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("Gradient", "sky");
    material->setColor("_ColorTop", top);
    material->setColor("_ColorMid", mid);
    renderer->mesh = Mesh::primitive(MeshShape::Plane);
    renderer->sharedMaterials = {material};
    return object;
}

inline Ref<Camera> addCamera(Vec3 position, Quat rotation) {
    auto object = World::get().create("Main Camera");
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    return object->addComponent<Camera>();
}

// `count` arrows on a grid `columns` wide, `spacing` apart, the first row at z = 0, centred on x = 0.
inline std::vector<Ref<SceneObject>> addArrows(int count, int columns, float spacing, Color color) {
    // One material for the whole field; a material for each arrow would keep them from sharing a
    // draw.
    auto material = std::make_shared<Material>("Flat", "arrow");
    material->setColor("_Color", color);
    auto parent = World::get().create("Arrows");
    std::vector<Ref<SceneObject>> arrows;
    for (int i = 0; i < count; ++i) {
        auto arrow = World::get().create("Arrow", parent);
        // With 12 columns spaced 0.5 apart, column 0 lands at (0 - 5.5) * 0.5 = -2.75 and column
        // 11 at 2.75. `columns` must not be 0.
        float x = (float(i % columns) - float(columns - 1) * 0.5f) * spacing;
        // The integer division is meant: it gives the row. Arrow 299 of 12 columns is in row 24,
        // at z = 12.
        float z = float(i / columns) * spacing;
        arrow->transform().setLocalPosition({x, 0.3f, z});
        // Scaled, an arrow is 1.4 long and its head 0.448 wide. At a spacing of 0.5 neighbouring
        // columns stay apart, while the arrows of one column overlap lengthwise. The window test's
        // box around each arrow is sized for this scale.
        arrow->transform().setLocalScale({1.4f, 1.4f, 1.4f});
        auto renderer = arrow->addComponent<MeshRenderer>();
        renderer->mesh = arrowMesh();
        renderer->sharedMaterials = {material};
        arrows.push_back(arrow);
    }
    return arrows;
}

// Pins an object to a single point of its parent: with both anchors equal, `size` is the size
// itself and doesn't grow with the parent.
inline Ref<RectLayout> place(Ref<SceneObject> object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto layout = object->addComponent<RectLayout>();
    layout->anchorMin = anchor;
    layout->anchorMax = anchor;
    layout->anchoredPosition = position;
    layout->sizeDelta = size;
    return layout;
}

// Handles to the canvas objects whose rectangles or components the tests read. The label is a
// child of the button, the others of the canvas.
struct CanvasParts {
    Ref<SceneObject> canvas, english, chinese, button, buttonLabel;
};

// Canvas units are pixels of 1080 x 1920, matched by width.
inline CanvasParts addCanvas(SpriteRef buttonSprite) {
    CanvasParts parts;
    parts.canvas = World::get().create("Canvas");
    parts.canvas->addComponent<Canvas>();
    auto text = [&](const char* name, std::string s, Vec2 position, Color color, int size) {
        auto object = World::get().create(name, parts.canvas);
        // Anchored to the middle of the top edge, so a negative y moves the text down from there.
        place(object, {0.5f, 1}, position, {900, 140});
        auto t = object->addComponent<Text>();
        t->text = std::move(s);
        t->fontSize = size;
        t->color = color;
        t->alignment = TextAlignment::MiddleCenter;
        return object;
    };
    parts.english = text("English", "Level 12 Victory!", {0, -200}, kInk, 84);
    parts.chinese = text("Chinese", "胜利 下一关", {0, -340}, kInk, 96);

    parts.button = World::get().create("Retry", parts.canvas);
    place(parts.button, {0.5f, 0}, {0, 330}, {520, 170});
    auto image = parts.button->addComponent<Image>();
    image->sprite = buttonSprite;
    image->type = ImageType::Sliced;
    auto button = parts.button->addComponent<Button>();
    // Only the mode is set here; a caller that wants to see a press must give spriteState its
    // pressed sprite.
    button->transition = ButtonTransition::SpriteSwap;
    button->targetGraphic = image;
    parts.buttonLabel = World::get().create("Label", parts.button);
    auto label = parts.buttonLabel->addComponent<Text>();
    label->text = "重试 Retry";
    label->fontSize = 64;
    label->color = {1, 1, 1, 1};
    label->alignment = TextAlignment::MiddleCenter;
    return parts;
}

// Looks down the arrow field from above and behind it.
inline Ref<Camera> addFieldCamera() { return addCamera({0, 9, -7}, Quat::euler(42, 0, 0)); }

}  // namespace quiver::testing
