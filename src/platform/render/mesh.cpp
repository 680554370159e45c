#include "platform/render/mesh.h"

#include <array>
#include <cmath>

#include "platform/core/process_state.h"

namespace quiver {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 24;      // around the y axis
constexpr int kSphereRows = 12;    // pole to pole

Vec3 normalize(Vec3 v) { return v / v.length(); }

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { mesh_.name = std::move(name); }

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
        for (int i = 0; i < kSegments; ++i) vertex(around(radius, y, angle(i)), normal);
        for (int i = 0; i < kSegments; ++i) triangle(centre, first + i, first + (i + 1) % kSegments);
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
            for (int i = 0; i < kSegments; ++i) {
                float a = pole ? angle(i) + kPi / kSegments : angle(i);
                Vec3 out = around(1, 0, a);
                vertex(around(ring.radius, ring.y, a), out * ring.normalOut + Vec3{0, ring.normalUp, 0});
            }
        }
        for (size_t r = 0; r + 1 < rings.size(); ++r) band(firsts[r], rings[r], firsts[r + 1], rings[r + 1]);
    }

    Mesh take() { return std::move(mesh_); }

private:
    static float angle(int i) { return 2 * kPi * float(i) / kSegments; }
    static Vec3 around(float radius, float y, float a) { return {radius * std::cos(a), y, radius * std::sin(a)}; }

    void band(uint32_t upper, const Ring& top, uint32_t lower, const Ring& bottom) {
        for (int i = 0; i < kSegments; ++i) {
            uint32_t j = (i + 1) % kSegments;
            if (top.radius == 0) triangle(upper + i, lower + i, lower + j);
            else if (bottom.radius == 0) triangle(upper + i, lower + i, upper + j);
            else quad(upper + i, lower + i, lower + j, upper + j);
        }
    }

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
// rowFrom to rowTo inclusive (row 0 is the top pole, kSphereRows the bottom).
void addSphereRings(std::vector<MeshBuilder::Ring>& rings, float r, float centreY, int rowFrom, int rowTo) {
    for (int row = rowFrom; row <= rowTo; ++row) {
        float phi = kPi * float(row) / kSphereRows;
        float s = row == 0 || row == kSphereRows ? 0.0f : std::sin(phi);
        float c = std::cos(phi);
        rings.push_back({r * s, centreY + r * c, s, c});
    }
}

Mesh makeSphere() {
    MeshBuilder b("sphere");
    std::vector<MeshBuilder::Ring> rings;
    addSphereRings(rings, 0.5f, 0, 0, kSphereRows);
    b.lathe(rings);
    return b.take();
}

Mesh makeCapsule() {
    MeshBuilder b("capsule");
    std::vector<MeshBuilder::Ring> rings;
    addSphereRings(rings, 0.5f, 0.5f, 0, kSphereRows / 2);
    addSphereRings(rings, 0.5f, -0.5f, kSphereRows / 2, kSphereRows);
    b.lathe(rings);
    return b.take();
}

Mesh makeCylinder() {
    MeshBuilder b("cylinder");
    b.lathe({{0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 1, 0}});
    b.disc(0.5f, 0.5f, 1);
    b.disc(0.5f, -0.5f, -1);
    return b.take();
}

Mesh makeCone() {
    MeshBuilder b("cone");
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float out = 1.0f, up = 0.5f;
    b.lathe({{0, 0.5f, out, up}, {0.5f, -0.5f, out, up}});
    b.disc(0.5f, -0.5f, -1);
    return b.take();
}

Mesh build(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return makeBox();
        case MeshShape::Sphere: return makeSphere();
        case MeshShape::Cylinder: return makeCylinder();
        case MeshShape::Cone: return makeCone();
        case MeshShape::Capsule: return makeCapsule();
        case MeshShape::Plane: return makePlane();
    }
    return makeBox();
}

constexpr std::array<MeshShape, 6> kShapes = {MeshShape::Box,  MeshShape::Sphere,  MeshShape::Cylinder,
                                              MeshShape::Cone, MeshShape::Capsule, MeshShape::Plane};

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
    if (!slot) slot = std::make_shared<const Mesh>(build(shape));
    return slot;
}

const char* Mesh::shapeName(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return "box";
        case MeshShape::Sphere: return "sphere";
        case MeshShape::Cylinder: return "cylinder";
        case MeshShape::Cone: return "cone";
        case MeshShape::Capsule: return "capsule";
        case MeshShape::Plane: return "plane";
    }
    return "box";
}

std::optional<MeshShape> Mesh::shapeNamed(std::string_view name) {
    for (MeshShape shape : kShapes)
        if (name == shapeName(shape)) return shape;
    return std::nullopt;
}

}  // namespace quiver
