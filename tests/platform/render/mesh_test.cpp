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

// The expected measures of one primitive, centred on the origin, so that its bounds run from
// -halfExtent to +halfExtent.
struct ShapeCase {
    MeshShape shape;
    Vec3 halfExtent;
    float volume;  // of the ideal solid; 0 for the plane
};

// The volumes follow from a radius of 0.5 and a height of 1: the cylinder has pi * 0.25 = pi / 4,
// the cone a third of that, and the capsule a cylinder plus a whole sphere of pi / 6. The arrow
// lies along z, its head and shaft adding up to a length of 1.
const ShapeCase kShapes[] = {
    {MeshShape::Box, {0.5f, 0.5f, 0.5f}, 1.0f},
    {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}, kPi / 6},
    {MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}, kPi / 4},
    {MeshShape::Cone, {0.5f, 0.5f, 0.5f}, kPi / 12},
    {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}, kPi / 4 + kPi / 6},
    {MeshShape::Plane, {0.5f, 0, 0.5f}, 0},
    // Head: a cone of radius 0.077 and height 0.2; shaft: radius 0.032, length 0.8.
    {MeshShape::Arrow, {0.077f, 0.077f, 0.5f}, kPi * 0.077f * 0.077f * 0.2f / 3 + kPi * 0.032f * 0.032f * 0.8f},
};

Vec3 vertex(const Mesh& m, size_t corner) { return m.positions[m.indices[corner]]; }

// Positions on a fine grid, so that edges of faces with separate vertices meet.
using GridPoint = std::tuple<long, long, long>;
GridPoint grid(Vec3 p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// The index checks come first and use ASSERT, because the code below reads through these buffers
// and a bad index would lead outside them.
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
            // Every solid but the arrow (whose head overhangs its shaft) sees all its surface from the centre.
            if (c.volume > 0 && c.shape != MeshShape::Arrow) {
                EXPECT_GT(dot(n, p), 0) << "normal points inwards at vertex " << v;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        EXPECT_NEAR(hi.x, c.halfExtent.x, 1e-5f);
        EXPECT_NEAR(hi.y, c.halfExtent.y, 1e-5f);
        // The tolerance is wider along z. A ring whose even vertex count is not a multiple of four
        // can touch both x extremes and still have no vertex at the z ones: with 30 vertices it
        // would reach 0.5 * cos(6 degrees) = 0.497.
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
            // The cross product points to the side from which the corners run anticlockwise in
            // right-handed terms, and its length is twice the triangle's area, so a length near
            // zero means that corners coincide or lie in a line.
            Vec3 face = cross(b - a, d - a);
            ASSERT_GT(face.length(), 1e-6f) << "degenerate triangle " << t / 3;
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(dot(face, m.normals[m.indices[t + k]]), 0) << "triangle " << t / 3 << " is wound backwards";
        }
    }
}

// The plane has no volume and open edges, so it is skipped. In a closed surface two neighbouring
// triangles run along their common edge in opposite directions, so each directed edge occurs once
// and its reverse exists.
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
            // Adds the signed volume of the tetrahedron between the origin and this triangle.
            // Triangles wound outwards make the sum positive, so a solid turned inside out would
            // give a negative volume.
            volume += dot(p[0], cross(p[1], p[2])) / 6;
        }
        for (auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "an edge is used twice in one direction";
            auto reverse = edges.find({edge.second, edge.first});
            ASSERT_TRUE(reverse != edges.end()) << "the surface has a hole";
        }
        // Flat facets cut inside a curved surface, so the round solids fall a little short of the
        // ideal; 5 percent is allowed for that.
        EXPECT_NEAR(volume, c.volume, c.volume * 0.05f);
    }
}

TEST(MeshTest, TheBoxAndPlaneHaveOneQuadPerFace) {
    EXPECT_EQ(Mesh::primitive(MeshShape::Box)->positions.size(), 24u);
    EXPECT_EQ(Mesh::primitive(MeshShape::Box)->triangleCount(), 12u);
    EXPECT_EQ(Mesh::primitive(MeshShape::Plane)->positions.size(), 4u);
    EXPECT_EQ(Mesh::primitive(MeshShape::Plane)->triangleCount(), 2u);
}

// Coarser levels form a chain through coarser, each with fewer triangles and a lower coarserBelow.
// None may reach farther from the origin than the finest, so a radius measured on the finest
// covers them too.
TEST(MeshTest, CoarserLevelsHaveFewerTrianglesWithinTheSameReach) {
    for (const auto& c : kShapes) {
        auto finest = Mesh::primitive(c.shape);
        SCOPED_TRACE(finest->name);
        float reach = 0;
        for (Vec3 p : finest->positions) reach = std::max(reach, p.length());
        // Starts at 1 for the finest level, so a mesh without a coarser one counts as one level.
        size_t levels = 1;
        for (auto level = finest; level->coarser; level = level->coarser, ++levels) {
            const Mesh& next = *level->coarser;
            EXPECT_LT(next.triangleCount(), level->triangleCount());
            EXPECT_GT(level->coarserBelow, next.coarserBelow) << "a coarser level is for smaller sizes";
            ASSERT_EQ(next.normals.size(), next.positions.size());
            for (uint32_t i : next.indices) ASSERT_LT(i, next.positions.size());
            for (Vec3 p : next.positions) EXPECT_LE(p.length(), reach + 1e-5f);
        }
        bool round = c.shape != MeshShape::Box && c.shape != MeshShape::Plane;
        EXPECT_EQ(levels, round ? 3u : 1u);
    }
    auto outline = Mesh::primitive(MeshShape::Arrow)->coarser->coarser;
    EXPECT_EQ(outline->triangleCount(), 6u) << "a shaft and a head, seen from above and below";
}

// A level gives way only when the size is strictly below its coarserBelow. At 0.99 of the cone's
// threshold one step is taken, while a size of 0 goes to the end of the chain. The box has no
// coarser level and is returned for size 0 as well.
TEST(MeshTest, ALevelIsPickedByTheSizeOnScreen) {
    auto cone = Mesh::primitive(MeshShape::Cone);
    EXPECT_EQ(Mesh::levelFor(cone, 1), cone);
    EXPECT_EQ(Mesh::levelFor(cone, cone->coarserBelow), cone) << "the finer level at the boundary";
    EXPECT_EQ(Mesh::levelFor(cone, cone->coarserBelow * 0.99f), cone->coarser);
    EXPECT_EQ(Mesh::levelFor(cone, 0), cone->coarser->coarser);
    auto box = Mesh::primitive(MeshShape::Box);
    EXPECT_EQ(Mesh::levelFor(box, 0), box);
}

// Comparing the pointers shows that repeated calls share one mesh, which batching by address
// relies on. Names and shapes map both ways; the lookup is case-sensitive, so "Box" finds nothing,
// and an unknown name gives an empty result.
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
