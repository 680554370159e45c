/*
 * Holds the value types and the rotation and matrix arithmetic that placing things in space rests
 * on. A Quat is built from an axis and angle or from Euler angles, combined by multiplication, and
 * applied to a Vec3 or turned into a Mat4 by trs(). Products of both kinds apply their right
 * operand first. The rotation formulas assume unit quaternions and do not check for it;
 * normalized() restores the length where rounding or blending has changed it.
 */
#pragma once
// Small value types of the engine: vectors, quaternions, colours, matrices.
// All arithmetic is 32-bit float, as the game's rules are written in it.

#include <cmath>

namespace quiver {

inline constexpr float kDegreesToRadians = 0.017453292f;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison of each component, with no tolerance: results that differ only by rounding
    // are unequal.
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    friend bool operator==(Vec3, Vec3) = default;

    static Vec3 one() { return {1, 1, 1}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// t is not clamped, so values outside 0 to 1 extend past the ends.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Unit quaternion; rotates vectors with the usual right-handed convention.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(Quat, Quat) = default;

    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float radians);
    // Rotation about z, then x, then y, with angles in degrees (yaw-pitch-roll order of game editors).
    static Quat euler(float xDeg, float yDeg, float zDeg);

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Equals q * v * inverse(q) for a unit q, without building the full products. For 90 degrees
    // about z, u is (0, 0, 0.707) and w is 0.707; v = (1, 0, 0) gives t = (0, 1.414, 0), and the
    // sum is v + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * q.w + cross(u, t);
    }
    // The conjugate, which is the inverse only at unit length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
};

// The axis may have any length, since s divides it out; a zero axis names no direction and gives
// the identity. The half angle is needed because applying a quaternion uses it twice, once on each
// side of the vector.
inline Quat Quat::axisAngle(Vec3 axis, float radians) {
    float len = axis.length();
    if (len == 0) return {};
    float s = std::sin(radians * 0.5f) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f)};
}

inline Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = axisAngle({1, 0, 0}, xDeg * kDegreesToRadians);
    Quat qy = axisAngle({0, 1, 0}, yDeg * kDegreesToRadians);
    Quat qz = axisAngle({0, 0, 1}, zDeg * kDegreesToRadians);
    return qy * qx * qz;
}

inline Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero quaternion has no direction to keep, so it becomes the identity instead of dividing
    // by zero.
    if (n == 0) return {};
    return {x / n, y / n, z / n, w / n};
}

// Spherical interpolation along the shorter arc; both rotations unit length.
inline Quat slerp(Quat a, Quat b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosTheta < 0) {  // q and -q are the same rotation: take the shorter way
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    if (cosTheta > 0.9995f) {  // nearly equal: the arc is a line, and sin(theta) would vanish
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float s = std::sin(theta);
        // theta is half the angle between the rotations. For rotations 90 degrees apart theta is
        // 45 degrees, and at t = 0.5 both weights are sin(22.5) / sin(45), about 0.541.
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    // The straight-line weights cut inside the arc and give a slightly short quaternion, so the
    // length is restored here.
    return Quat{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.normalized();
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// Column-major 4x4 matrix, as GL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Scales first, then rotates, then translates. Each scale factor multiplies a whole column, so
    // it acts along the object's own axis before the rotation. r must be of unit length, or the
    // rotation part gains a scale of its own.
    static Mat4 trs(Vec3 t, Quat r, Vec3 s) {
        Mat4 out;
        float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
        float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
        float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
        out.m[0] = (1 - 2 * (yy + zz)) * s.x;
        out.m[1] = (2 * (xy + wz)) * s.x;
        out.m[2] = (2 * (xz - wy)) * s.x;
        out.m[3] = 0;
        out.m[4] = (2 * (xy - wz)) * s.y;
        out.m[5] = (1 - 2 * (xx + zz)) * s.y;
        out.m[6] = (2 * (yz + wx)) * s.y;
        out.m[7] = 0;
        out.m[8] = (2 * (xz + wy)) * s.z;
        out.m[9] = (2 * (yz - wx)) * s.z;
        out.m[10] = (1 - 2 * (xx + yy)) * s.z;
        out.m[11] = 0;
        out.m[12] = t.x;
        out.m[13] = t.y;
        out.m[14] = t.z;
        out.m[15] = 1;
        return out;
    }
    // The element at row r and column c is m[c * 4 + r], so k walks along a row of a and down a
    // column of b.
    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 out;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + r] * b.m[c * 4 + k];
                out.m[c * 4 + r] = sum;
            }
        return out;
    }
    // Takes p with a fourth component of 1, so the translation applies, and ignores the bottom
    // row: there is no perspective divide, so this suits matrices like those from trs().
    Vec3 transformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
};

}  // namespace quiver
