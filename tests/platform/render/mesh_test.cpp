// Primitive meshes: well-formed buffers, unit outward normals, closed
// surfaces wound outwards, the documented sizes, and one shared copy each.

#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace quiver {
namespace {

constexpr float kPi = 3.14159265f;

struct ShapeCase {
    MeshShape shape;
    Vec3 halfExtent;
    float volume;  // of the ideal solid; 0 for the plane
};

const ShapeCase kShapes[] = {
    {MeshShape::Box, {0.5f, 0.5f, 0.5f}, 1.0f},
    {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, kPi / 6},
    {MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}, kPi / 4},
    {MeshShape::Cone, {0.5f, 0.5f, 0.5f}, kPi / 12},
    {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}, kPi / 4 + kPi / 6},
    {MeshShape::Plane, {0.5f, 0, 0.5f}, 0},
};

Vec3 vertex(const Mesh& m, size_t corner) { return m.positions[m.indices[corner]]; }

// Positions on a fine grid, so that edges of faces with separate vertices meet.
using GridPoint = std::tuple<long, long, long>;
GridPoint grid(Vec3 p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

TEST(MeshTest, PrimitivesAreWellFormed) {
    for (const auto& c : kShapes) {
        auto mesh = Mesh::primitive(c.shape);
        const Mesh& m = *mesh;
        SCOPED_TRACE(m.name);
        ASSERT_FALSE(m.positions.empty());
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());

        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (size_t v = 0; v < m.positions.size(); ++v) {
            Vec3 p = m.positions[v], n = m.normals[v];
            EXPECT_NEAR(n.length(), 1.0f, 1e-5f);
            if (c.volume > 0) {
                EXPECT_GT(dot(n, p), 0) << "normal points inwards at vertex " << v;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        EXPECT_NEAR(hi.x, c.halfExtent.x, 1e-5f);
        EXPECT_NEAR(hi.y, c.halfExtent.y, 1e-5f);
        EXPECT_NEAR(hi.z, c.halfExtent.z, 1e-2f);
        EXPECT_NEAR(lo.x, -c.halfExtent.x, 1e-5f);
        EXPECT_NEAR(lo.y, -c.halfExtent.y, 1e-5f);
        EXPECT_NEAR(lo.z, -c.halfExtent.z, 1e-2f);
    }
}

TEST(MeshTest, TrianglesFaceAlongTheirNormals) {
    for (const auto& c : kShapes) {
        const Mesh& m = *Mesh::primitive(c.shape);
        SCOPED_TRACE(m.name);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            Vec3 a = vertex(m, t), b = vertex(m, t + 1), d = vertex(m, t + 2);
            Vec3 face = cross(b - a, d - a);
            ASSERT_GT(face.length(), 1e-6f) << "degenerate triangle " << t / 3;
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(dot(face, m.normals[m.indices[t + k]]), 0) << "triangle " << t / 3 << " is wound backwards";
        }
    }
}

TEST(MeshTest, SolidsAreClosedAndEncloseTheirVolume) {
    for (const auto& c : kShapes) {
        if (c.volume == 0) continue;
        const Mesh& m = *Mesh::primitive(c.shape);
        SCOPED_TRACE(m.name);
        // Every directed edge must be met by exactly one edge the other way.
        std::map<std::pair<GridPoint, GridPoint>, int> edges;
        float volume = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            Vec3 p[3] = {vertex(m, t), vertex(m, t + 1), vertex(m, t + 2)};
            for (int k = 0; k < 3; ++k) ++edges[{grid(p[k]), grid(p[(k + 1) % 3])}];
            volume += dot(p[0], cross(p[1], p[2])) / 6;
        }
        for (auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "an edge is used twice in one direction";
            auto reverse = edges.find({edge.second, edge.first});
            ASSERT_TRUE(reverse != edges.end()) << "the surface has a hole";
        }
        EXPECT_NEAR(volume, c.volume, c.volume * 0.05f);
    }
}

TEST(MeshTest, TheBoxAndPlaneHaveOneQuadPerFace) {
    EXPECT_EQ(Mesh::primitive(MeshShape::Box)->positions.size(), 24u);
    EXPECT_EQ(Mesh::primitive(MeshShape::Box)->triangleCount(), 12u);
    EXPECT_EQ(Mesh::primitive(MeshShape::Plane)->positions.size(), 4u);
    EXPECT_EQ(Mesh::primitive(MeshShape::Plane)->triangleCount(), 2u);
}

TEST(MeshTest, EachShapeIsBuiltOnceAndFoundByName) {
    for (const auto& c : kShapes) {
        auto mesh = Mesh::primitive(c.shape);
        EXPECT_EQ(mesh, Mesh::primitive(c.shape));
        EXPECT_EQ(mesh->name, Mesh::shapeName(c.shape));
        EXPECT_EQ(Mesh::shapeNamed(mesh->name), c.shape);
    }
    EXPECT_FALSE(Mesh::shapeNamed("Box").has_value());
    EXPECT_FALSE(Mesh::shapeNamed("torus").has_value());
}

}  // namespace
}  // namespace quiver
