/*
 * Blends each vertex's joint matrices into one affine matrix and applies it to the rest position
 * and normal, writing the results into the posed copy. No state is kept between calls. Callers use
 * inverseAffine beforehand, to bring joint placements into the renderer's own axes.
 */
#include "platform/render/skinning.h"

#include <algorithm>
#include <cmath>

namespace quiver {

namespace {

// The weighted sum of up to four matrices' upper three rows (column-major, as Mat4).
struct Blend {
    float m[12] = {};

    void add(const Mat4& a, float w) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) m[c * 3 + r] += a.m[c * 4 + r] * w;
    }
    Vec3 point(Vec3 p) const {
        return {m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9], m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10],
                m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11]};
    }
    // Leaves out the translation m[9..11], since moving a joint must not bend a normal.
    Vec3 direction(Vec3 d) const {
        return {m[0] * d.x + m[3] * d.y + m[6] * d.z, m[1] * d.x + m[4] * d.y + m[7] * d.z,
                m[2] * d.x + m[5] * d.y + m[8] * d.z};
    }
};

}  // namespace

void poseMesh(const Mesh& rest, const MeshSkin& skin, const std::vector<Mat4>& jointMatrices, Mesh& posed) {
    // The shortest array bounds the loop; vertices past it keep what `posed` already held.
    size_t n = std::min({rest.positions.size(), skin.influences.size(), posed.positions.size()});
    for (size_t i = 0; i < n; ++i) {
        const MeshSkin::Influence& influence = skin.influences[i];
        Blend blend;
        for (size_t k = 0; k < 4; ++k)
            if (influence.weights[k] > 0 && influence.joints[k] < jointMatrices.size())
                blend.add(jointMatrices[influence.joints[k]], influence.weights[k]);
        // Read from `rest`, never from `posed`, so repeated posing does not pile up.
        posed.positions[i] = blend.point(rest.positions[i]);
        if (i < rest.normals.size() && i < posed.normals.size()) {
            Vec3 normal = blend.direction(rest.normals[i]);
            float length = normal.length();
            // A blend that flattens the normal to zero keeps the rest normal, avoiding a division
            // by zero.
            posed.normals[i] = length > 0 ? normal / length : rest.normals[i];
        }
    }
}

Mat4 inverseAffine(const Mat4& a) {
    const float* m = a.m;
    // The upper-left 3x3 by its cofactors, then the translation moved back through it.
    float c00 = m[5] * m[10] - m[9] * m[6], c01 = m[9] * m[2] - m[1] * m[10], c02 = m[1] * m[6] - m[5] * m[2];
    float c10 = m[8] * m[6] - m[4] * m[10], c11 = m[0] * m[10] - m[8] * m[2], c12 = m[4] * m[2] - m[0] * m[6];
    float c20 = m[4] * m[9] - m[8] * m[5], c21 = m[8] * m[1] - m[0] * m[9], c22 = m[0] * m[5] - m[4] * m[1];
    float det = m[0] * c00 + m[4] * c01 + m[8] * c02;
    Mat4 out;
    // A singular or non-finite matrix gives a default Mat4, before the division below.
    if (det == 0 || !std::isfinite(det)) return out;
    float inv = 1 / det;
    float r[9] = {c00 * inv, c01 * inv, c02 * inv, c10 * inv, c11 * inv, c12 * inv, c20 * inv, c21 * inv, c22 * inv};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out.m[c * 4 + row] = r[c * 3 + row];
    Vec3 t{m[12], m[13], m[14]};
    // With scale 2 and x translation 6, r[0] is 0.5 and the new translation -3, so 8 goes back to
    // 1.
    for (int row = 0; row < 3; ++row) out.m[12 + row] = -(r[row] * t.x + r[3 + row] * t.y + r[6 + row] * t.z);
    return out;
}

}  // namespace quiver
