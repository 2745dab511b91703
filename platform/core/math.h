#pragma once

#include <cmath>

// Y is up and +Z is forward; angles in the game's interfaces are Euler degrees applied in the
// order Z, X, Y (roll, pitch, then yaw), so yaw 90 turns forward (+Z) into right (+X).
namespace platform {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(lengthSquared()); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-9f ? *this / l : Vec3{};
    }
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// A NaN comes out as `lo`: std::clamp would pass it through.
inline float clamp(float v, float lo, float hi) {
    return v >= lo ? (v > hi ? hi : v) : lo;
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
// Moves from `from` towards `to` by at most `maxStep`, never past it.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
float moveTowards(float from, float to, float maxStep);
// The signed difference b - a of two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);
float moveTowardsAngle(float from, float to, float maxStep);

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat fromEuler(Vec3 degrees);
    static Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3{x, y, z}); }
    static Quat angleAxis(float degrees, Vec3 axis);
    // The rotation that looks along `forward` with `up` as near to up as it can.
    static Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    static Quat slerp(Quat a, Quat b, float t);

    // Euler degrees, each in [0, 360), as the game's interfaces show them.
    Vec3 euler() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;

    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend bool operator==(Quat a, Quat b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

// The angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
};

}  // namespace platform
