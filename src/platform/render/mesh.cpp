#include "platform/render/mesh.h"

#include <array>
#include <cmath>

#include "platform/core/process_state.h"

namespace quiver {

namespace {

constexpr float kPi = 3.14159265f;

// Levels of detail of the round primitives, finest first: segments around the
// axis, rows of a sphere from pole to pole, and the fraction of the view's
// height (its bounding sphere's diameter over the view's) below which the
// next level is drawn instead. A level gives way where the next one's facets
// stray less than a pixel from the true surface on a 1920-pixel-high screen:
// for a cross-section of radius r (as a share of the bounding radius) and n
// segments that is below 1 / ((1 - cos(pi / n)) * r * 960).
struct Detail {
    int segments;
    int sphereRows;
    float coarserBelow;
};
using Details = std::array<Detail, 3>;
constexpr Details kRoundDetails = {{{24, 12, 0.0137f}, {8, 6, 0.0036f}, {4, 4, 0}}};
// The arrow's head is thin beside its length (r = 0.154) and the last level is its flat outline.
constexpr Details kArrowDetails = {{{12, 0, 0.05f}, {6, 0, 0.02f}, {0, 0, 0}}};

Vec3 normalize(Vec3 v) { return v / v.length(); }

class MeshBuilder {
public:
    MeshBuilder(std::string name, int segments = 4) : segments_(segments) { mesh_.name = std::move(name); }

    uint32_t vertex(Vec3 position, Vec3 normal) {
        mesh_.positions.push_back(position);
        mesh_.normals.push_back(normalize(normal));
        return uint32_t(mesh_.positions.size() - 1);
    }

    // Wound to face the way its vertex normals point, whatever order it is given in.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        auto& p = mesh_.positions;
        auto& n = mesh_.normals;
        Vec3 face = cross(p[b] - p[a], p[c] - p[a]);
        if (dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat face of four corners given around its edge.
    void flatQuad(Vec3 normal, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        quad(vertex(a, normal), vertex(b, normal), vertex(c, normal), vertex(d, normal));
    }

    // A flat disc of the given radius at height y, facing up or down.
    void disc(float radius, float y, float normalY) {
        Vec3 normal{0, normalY, 0};
        uint32_t centre = vertex({0, y, 0}, normal);
        uint32_t first = uint32_t(mesh_.positions.size());
        for (int i = 0; i < segments_; ++i) vertex(around(radius, y, angle(i)), normal);
        for (int i = 0; i < segments_; ++i) triangle(centre, first + i, first + (i + 1) % segments_);
    }

    // A ring of a surface of revolution: radius and height, and the normal's
    // outward and upward parts.
    struct Ring {
        float radius, y, normalOut, normalUp;
    };

    // Surface swept around the y axis through rings given from top to bottom.
    // A ring of radius 0 is a pole or apex: its vertices share a position but
    // each takes the normal of the wedge it closes.
    void lathe(const std::vector<Ring>& rings) {
        std::vector<uint32_t> firsts;
        for (const Ring& ring : rings) {
            firsts.push_back(uint32_t(mesh_.positions.size()));
            bool pole = ring.radius == 0;
            for (int i = 0; i < segments_; ++i) {
                float a = pole ? angle(i) + kPi / segments_ : angle(i);
                Vec3 out = around(1, 0, a);
                vertex(around(ring.radius, ring.y, a), out * ring.normalOut + Vec3{0, ring.normalUp, 0});
            }
        }
        for (size_t r = 0; r + 1 < rings.size(); ++r) band(firsts[r], rings[r], firsts[r + 1], rings[r + 1]);
    }

    // Turns everything built so far a quarter turn about x: +y goes to +z.
    void turnYToZ() {
        auto turn = [](Vec3 v) { return Vec3{v.x, -v.z, v.y}; };
        for (auto& p : mesh_.positions) p = turn(p);
        for (auto& n : mesh_.normals) n = turn(n);
    }

    Mesh take() { return std::move(mesh_); }

private:
    float angle(int i) const { return 2 * kPi * float(i) / float(segments_); }
    static Vec3 around(float radius, float y, float a) { return {radius * std::cos(a), y, radius * std::sin(a)}; }

    void band(uint32_t upper, const Ring& top, uint32_t lower, const Ring& bottom) {
        for (int i = 0; i < segments_; ++i) {
            uint32_t j = (i + 1) % segments_;
            if (top.radius == 0) triangle(upper + i, lower + i, lower + j);
            else if (bottom.radius == 0) triangle(upper + i, lower + i, upper + j);
            else quad(upper + i, lower + i, lower + j, upper + j);
        }
    }

    int segments_;
    Mesh mesh_;
};

Mesh makeBox() {
    MeshBuilder b("box");
    const float h = 0.5f;
    b.flatQuad({1, 0, 0}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});
    b.flatQuad({-1, 0, 0}, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});
    b.flatQuad({0, 1, 0}, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});
    b.flatQuad({0, -1, 0}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
    b.flatQuad({0, 0, 1}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});
    b.flatQuad({0, 0, -1}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});
    return b.take();
}

Mesh makePlane() {
    MeshBuilder b("plane");
    const float h = 0.5f;
    b.flatQuad({0, 1, 0}, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
    return b.take();
}

// Rings of a sphere of radius r centred at height centreY, for the rows
// rowFrom to rowTo inclusive (row 0 is the top pole, `rows` the bottom).
void addSphereRings(std::vector<MeshBuilder::Ring>& rings, float r, float centreY, int rows, int rowFrom, int rowTo) {
    for (int row = rowFrom; row <= rowTo; ++row) {
        float phi = kPi * float(row) / float(rows);
        float s = row == 0 || row == rows ? 0.0f : std::sin(phi);
        float c = std::cos(phi);
        rings.push_back({r * s, centreY + r * c, s, c});
    }
}

Mesh makeSphere(const Detail& d) {
    MeshBuilder b("sphere", d.segments);
    std::vector<MeshBuilder::Ring> rings;
    addSphereRings(rings, 0.5f, 0, d.sphereRows, 0, d.sphereRows);
    b.lathe(rings);
    return b.take();
}

Mesh makeCapsule(const Detail& d) {
    MeshBuilder b("capsule", d.segments);
    std::vector<MeshBuilder::Ring> rings;
    addSphereRings(rings, 0.5f, 0.5f, d.sphereRows, 0, d.sphereRows / 2);
    addSphereRings(rings, 0.5f, -0.5f, d.sphereRows, d.sphereRows / 2, d.sphereRows);
    b.lathe(rings);
    return b.take();
}

Mesh makeCylinder(const Detail& d) {
    MeshBuilder b("cylinder", d.segments);
    b.lathe({{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}});
    b.disc(0.5f, 0.5f, 1);
    b.disc(0.5f, -0.5f, -1);
    return b.take();
}

Mesh makeCone(const Detail& d) {
    MeshBuilder b("cone", d.segments);
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float out = 1.0f, up = 0.5f;
    b.lathe({{0, 0.5f, out, up}, {0.5f, -0.5f, out, up}});
    b.disc(0.5f, -0.5f, -1);
    return b.take();
}

// The arrow, built along y and turned to point along +z: a shaft of
// diameter 0.064 from the tail at -0.5 to 0.3, and a head of base diameter
// 0.154 from 0.3 to the tip at 0.5, closed by a ring between the two.
constexpr float kArrowShaft = 0.032f, kArrowHead = 0.077f, kArrowHeadBase = 0.3f;

Mesh makeArrow(const Detail& d) {
    MeshBuilder b("arrow", d.segments);
    const float headSlope = kArrowHead / (0.5f - kArrowHeadBase);
    b.lathe({{0, 0.5f, 1, headSlope}, {kArrowHead, kArrowHeadBase, 1, headSlope}});
    b.lathe({{kArrowHead, kArrowHeadBase, 0, -1}, {kArrowShaft, kArrowHeadBase, 0, -1}});
    b.lathe({{kArrowShaft, kArrowHeadBase, 1, 0}, {kArrowShaft, -0.5f, 1, 0}});
    b.disc(kArrowShaft, -0.5f, -1);
    b.turnYToZ();
    return b.take();
}

// The arrow's last level: its outline in the x-z plane, seen from above and below.
Mesh makeArrowOutline() {
    MeshBuilder b("arrow outline");
    for (float up : {1.0f, -1.0f}) {
        Vec3 n{0, up, 0};
        b.flatQuad(n, {-kArrowShaft, 0, -0.5f}, {kArrowShaft, 0, -0.5f}, {kArrowShaft, 0, kArrowHeadBase},
                   {-kArrowShaft, 0, kArrowHeadBase});
        b.triangle(b.vertex({-kArrowHead, 0, kArrowHeadBase}, n), b.vertex({kArrowHead, 0, kArrowHeadBase}, n),
                   b.vertex({0, 0, 0.5f}, n));
    }
    return b.take();
}

Mesh build(MeshShape shape, const Detail& d) {
    switch (shape) {
        case MeshShape::Box: return makeBox();
        case MeshShape::Sphere: return makeSphere(d);
        case MeshShape::Cylinder: return makeCylinder(d);
        case MeshShape::Cone: return makeCone(d);
        case MeshShape::Capsule: return makeCapsule(d);
        case MeshShape::Plane: return makePlane();
        case MeshShape::Arrow: return makeArrow(d);
    }
    return makeBox();
}

bool isRound(MeshShape shape) { return shape != MeshShape::Box && shape != MeshShape::Plane; }

// The finest level, each level holding the next coarser one.
std::shared_ptr<const Mesh> buildLevels(MeshShape shape) {
    if (!isRound(shape)) return std::make_shared<const Mesh>(build(shape, kRoundDetails[0]));
    const bool arrow = shape == MeshShape::Arrow;
    const Details& details = arrow ? kArrowDetails : kRoundDetails;
    std::shared_ptr<const Mesh> next;
    for (size_t i = details.size(); i-- > 0;) {
        bool outline = arrow && i + 1 == details.size();
        auto mesh = std::make_shared<Mesh>(outline ? makeArrowOutline() : build(shape, details[i]));
        mesh->coarser = next;
        mesh->coarserBelow = next ? details[i].coarserBelow : 0;
        next = mesh;
    }
    return next;
}

constexpr std::array<MeshShape, 7> kShapes = {MeshShape::Box,  MeshShape::Sphere,  MeshShape::Cylinder,
                                              MeshShape::Cone, MeshShape::Capsule, MeshShape::Plane,
                                              MeshShape::Arrow};

using PrimitiveCache = std::array<std::shared_ptr<const Mesh>, kShapes.size()>;

PrimitiveCache& primitiveCache() {
    static PrimitiveCache* cache = [] {
        auto* c = new PrimitiveCache();
        ProcessState::onReset([c] { c->fill(nullptr); });
        return c;
    }();
    return *cache;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::primitive(MeshShape shape) {
    auto& slot = primitiveCache()[size_t(shape)];
    if (!slot) slot = buildLevels(shape);
    return slot;
}

const std::shared_ptr<const Mesh>& Mesh::levelFor(const std::shared_ptr<const Mesh>& mesh, float heightFraction) {
    const std::shared_ptr<const Mesh>* level = &mesh;
    while ((*level)->coarser && heightFraction < (*level)->coarserBelow) level = &(*level)->coarser;
    return *level;
}

const char* Mesh::shapeName(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return "box";
        case MeshShape::Sphere: return "sphere";
        case MeshShape::Cylinder: return "cylinder";
        case MeshShape::Cone: return "cone";
        case MeshShape::Capsule: return "capsule";
        case MeshShape::Plane: return "plane";
        case MeshShape::Arrow: return "arrow";
    }
    return "box";
}

std::optional<MeshShape> Mesh::shapeNamed(std::string_view name) {
    for (MeshShape shape : kShapes)
        if (name == shapeName(shape)) return shape;
    return std::nullopt;
}

}  // namespace quiver
