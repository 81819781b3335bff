/*
 * Builds, inverts and takes apart the rotations, transforms and projection matrices of the scene.
 * Basis holds its axes as columns, and Transform3D, Aabb and Mat4::from build on that layout.
 * Degenerate input mostly yields a default value instead of NaNs, so a caller that must know about
 * a singular matrix has to test for it beforehand.
 */
#include "engine/gfx/math3d.hpp"

#include <algorithm>
#include <iterator>

namespace eng {

Basis Basis::from_euler(Vec3 e) {
    const float cx = std::cos(e.x), sx = std::sin(e.x);
    const float cy = std::cos(e.y), sy = std::sin(e.y);
    const float cz = std::cos(e.z), sz = std::sin(e.z);
    const Basis rx{{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}};
    const Basis ry{{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
    const Basis rz{{cz, sz, 0}, {-sz, cz, 0}, {0, 0, 1}};
    return ry * rx * rz;
}

Basis Basis::from_axis_angle(Vec3 axis, float angle) {
    Vec3 a = normalized(axis);
    const float s = std::sin(angle * 0.5f);
    // A zero axis leaves only the w part, which comes out as the identity.
    return from_quaternion(a.x * s, a.y * s, a.z * s, std::cos(angle * 0.5f));
}

Basis Basis::from_quaternion(float qx, float qy, float qz, float qw) {
    float n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n <= 0) return {};
    // Dividing by the squared length here means the quaternion need not be normalised first.
    const float s = 2.0f / n;
    const float xs = qx * s, ys = qy * s, zs = qz * s;
    const float wx = qw * xs, wy = qw * ys, wz = qw * zs;
    const float xx = qx * xs, xy = qx * ys, xz = qx * zs;
    const float yy = qy * ys, yz = qy * zs, zz = qz * zs;
    return {{1 - (yy + zz), xy + wz, xz - wy}, {xy - wz, 1 - (xx + zz), yz + wx}, {xz + wy, yz - wx, 1 - (xx + yy)}};
}

Basis Basis::looking_at(Vec3 forward, Vec3 up) {
    Vec3 z = normalized(-forward);
    if (length(z) == 0) return {};
    Vec3 x = cross(up, z);
    // When up is parallel to the view, the cross product vanishes and another axis stands in.
    // Looking straight down, z is (0,1,0), so the x axis is used and the frame's x becomes
    // (0,0,1).
    if (length(x) < 1e-6f) x = cross(std::abs(z.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, z);
    x = normalized(x);
    return {x, cross(z, x), z};
}

Basis Basis::transposed() const { return {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}; }

Basis Basis::inverse() const {
    const float det = determinant();
    if (det == 0) return {};
    // For a scale of (2,4,5) det is 40 and the first row is (20,0,0), which k turns into 0.5.
    const Vec3 r0 = cross(y, z), r1 = cross(z, x), r2 = cross(x, y);  // rows of the inverse, times det
    const float k = 1.0f / det;
    return Basis{{r0.x, r1.x, r2.x}, {r0.y, r1.y, r2.y}, {r0.z, r1.z, r2.z}}.scaled_local({k, k, k});
}

Vec3 Basis::scale() const {
    // Lengths alone can't show a mirroring, so its sign goes on x. Dividing by this scale in euler
    // then leaves a proper rotation.
    const float s = determinant() < 0 ? -1.0f : 1.0f;
    return {length(x) * s, length(y), length(z)};
}

// Gram-Schmidt: x keeps its direction, y loses its part along x, and z its parts along both. A
// mirrored frame stays mirrored.
Basis Basis::orthonormalized() const {
    Vec3 a = normalized(x);
    Vec3 b = normalized(y - a * dot(a, y));
    Vec3 c = normalized(z - a * dot(a, z) - b * dot(b, z));
    return {a, b, c};
}

Vec3 Basis::euler() const {
    const Vec3 s = scale();
    if (s.x == 0 || s.y == 0 || s.z == 0) return {};
    Basis r{x / s.x, y / s.y, z / s.z};
    // With R = Ry Rx Rz: row 1 of R is (cx sz, cx cz, -sx), column z is (sy cx, -sx, cy cx).
    const float m12 = r.z.y;
    if (m12 < 0.99999f && m12 > -0.99999f) {
        return {std::asin(-m12), std::atan2(r.z.x, r.z.z), std::atan2(r.x.y, r.y.y)};
    }
    // Looking straight up or down: yaw and roll are one turn, keep it in yaw.
    const float ex = m12 <= -0.99999f ? kPi * 0.5f : -kPi * 0.5f;
    // With roll set to 0, this yaw is the old yaw minus roll when pitch is +90 degrees, and their
    // sum when it is -90.
    return {ex, std::atan2(-r.x.z, r.x.x), 0};
}

Transform3D Transform3D::inverse() const {
    Basis inv = basis.inverse();
    // Solving p = B q + o gives q = B^-1 p + B^-1 (-o), so the new origin must pass through the
    // inverted basis too.
    return {inv, inv.apply(-origin)};
}

Aabb Aabb::transformed(const Transform3D& t) const {
    if (empty()) return {};
    // The centre moves; each half extent spreads over the absolute axes.
    const Vec3 c = t.apply(center());
    const Vec3 h = size() * 0.5f;
    const Basis& b = t.basis;
    // Absolute values add up the worst case over all corners: half extents of 1 turned 45 degrees
    // about y reach 0.707 + 0.707 = 1.414 along x.
    const Vec3 e{std::abs(b.x.x) * h.x + std::abs(b.y.x) * h.y + std::abs(b.z.x) * h.z,
                 std::abs(b.x.y) * h.x + std::abs(b.y.y) * h.y + std::abs(b.z.y) * h.z,
                 std::abs(b.x.z) * h.x + std::abs(b.y.z) * h.y + std::abs(b.z.z) * h.z};
    return {c - e, c + e};
}

Mat4 Mat4::from(const Transform3D& t) {
    const Basis& b = t.basis;
    return {{b.x.x, b.x.y, b.x.z, 0, b.y.x, b.y.y, b.y.z, 0, b.z.x, b.z.y, b.z.z, 0, t.origin.x, t.origin.y,
             t.origin.z, 1}};
}

Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(radians(fov_y_degrees) * 0.5f);
    Mat4 r{};
    // Mat4 starts as the identity, and the 1 left in m[15] would spoil w, which must be -z alone.
    std::fill(std::begin(r.m), std::end(r.m), 0.0f);
    r.m[0] = aspect > 0 ? f / aspect : f;
    r.m[5] = f;
    // With near 1 and far 3, m[10] is -2 and m[14] is -3: z = -1 gives -1/1 = -1, and z = -3 gives
    // 3/3 = 1.
    r.m[10] = (far + near) / (near - far);
    r.m[11] = -1;
    r.m[14] = 2 * far * near / (near - far);
    return r;
}

// Opposite bounds must differ, as each pair is a divisor. The identity's last row stays, so w
// remains 1. With left 0 and right 10, x = 0 maps to -1 and x = 10 to 1.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near, float far) {
    Mat4 r;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (far - near);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(far + near) / (far - near);
    return r;
}

// The right operand acts first: (a * b).apply(v) matches a.apply(b.apply(v)) up to rounding.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vec4 Mat4::apply(Vec4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan with partial pivoting, in double for the far plane's sake.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c * 4 + r];
            // The right half starts as the identity; the row steps that turn the left half into
            // the identity turn this one into the inverse.
            a[r][c + 4] = r == c ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
        if (std::abs(a[pivot][c]) < 1e-12) return {};
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        const double inv = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop below overwrites a[r][c] with 0 while later columns
            // still need the factor.
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[c * 4 + r] = float(a[r][c + 4]);
    return out;
}

}  // namespace eng
