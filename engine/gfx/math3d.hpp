#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

// 3D values of the scene: y up, right-handed, a camera or light looks down
// its local -z. Matrices act on column vectors.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    friend bool operator==(Vec3, Vec3) = default;
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend bool operator==(Vec4, Vec4) = default;
};

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline float distance(Vec3 a, Vec3 b) { return length(a - b); }
inline Vec3 normalized(Vec3 a) {
    float l = length(a);
    return l > 0 ? a / l : Vec3{};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec3 min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
inline Vec3 max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float radians(float degrees) { return degrees * (kPi / 180.0f); }
inline constexpr float degrees(float radians) { return radians * (180.0f / kPi); }

// A rotation and scale: the three axes of a local frame, as seen from its
// parent (columns of the matrix).
struct Basis {
    Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    // Euler angles in radians, applied z first, then x, then y (yaw last):
    // R = Ry * Rx * Rz, so (pitch, yaw, 0) aims -z where a camera looks.
    static Basis from_euler(Vec3 euler);
    static Basis from_axis_angle(Vec3 axis, float angle);
    static Basis from_quaternion(float qx, float qy, float qz, float qw);
    static Basis from_scale(Vec3 s) { return {{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}}; }
    // -z toward `forward`, +y as near `up` as it can be.
    static Basis looking_at(Vec3 forward, Vec3 up = {0, 1, 0});

    Vec3 apply(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    Basis operator*(const Basis& o) const { return {apply(o.x), apply(o.y), apply(o.z)}; }
    Basis transposed() const;
    Basis inverse() const;
    float determinant() const { return dot(x, cross(y, z)); }
    Basis scaled_local(Vec3 s) const { return {x * s.x, y * s.y, z * s.z}; }
    // The axes' lengths, the first one negative when the frame is mirrored.
    Vec3 scale() const;
    Basis orthonormalized() const;
    // The rotation left after taking the scale out, as Euler angles (see from_euler).
    Vec3 euler() const;
    friend bool operator==(const Basis&, const Basis&) = default;
};

// A basis and an origin: where a node stands and how it is turned and sized.
struct Transform3D {
    Basis basis;
    Vec3 origin;

    static Transform3D translation(Vec3 t) { return {{}, t}; }
    // Stands at `eye` looking at `target`.
    static Transform3D looking_at(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0}) {
        return {Basis::looking_at(target - eye, up), eye};
    }
    Vec3 apply(Vec3 p) const { return basis.apply(p) + origin; }
    Vec3 apply_vector(Vec3 v) const { return basis.apply(v); }
    // this after o: (this * o).apply(p) == this->apply(o.apply(p))
    Transform3D operator*(const Transform3D& o) const { return {basis * o.basis, apply(o.origin)}; }
    Transform3D inverse() const;
    friend bool operator==(const Transform3D&, const Transform3D&) = default;
};

// An axis-aligned box, empty until something is added.
struct Aabb {
    Vec3 lo{1, 1, 1}, hi{-1, -1, -1};

    static Aabb from_position_size(Vec3 position, Vec3 size) { return {position, position + size}; }
    bool empty() const { return lo.x > hi.x || lo.y > hi.y || lo.z > hi.z; }
    Vec3 size() const { return empty() ? Vec3{} : hi - lo; }
    Vec3 center() const { return (lo + hi) * 0.5f; }
    void add(Vec3 p) {
        if (empty()) lo = hi = p;
        else lo = min(lo, p), hi = max(hi, p);
    }
    void merge(const Aabb& o) {
        if (o.empty()) return;
        if (empty()) *this = o;
        else lo = min(lo, o.lo), hi = max(hi, o.hi);
    }
    bool contains(Vec3 p) const {
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    Aabb transformed(const Transform3D& t) const;  // the box around the moved box
    friend bool operator==(const Aabb&, const Aabb&) = default;
};

// A 4x4 matrix for the GPU, column-major (m[column * 4 + row]).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 from(const Transform3D& t);
    // Vertical field of view in degrees; depth -1..1 as GL clips it.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near, float far);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);
    Mat4 operator*(const Mat4& o) const;
    Vec4 apply(Vec4 v) const;
    Mat4 inverse() const;  // the identity for a singular matrix
};

}  // namespace eng
