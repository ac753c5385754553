/*
 * Plain values passed by copy, with componentwise arithmetic, linear blending and the factor that
 * turns degrees into radians.
 */
#pragma once
// Small value types shared by the engine and the game.

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact float comparison, with no tolerance: 0 equals -0, and a NaN equals nothing, itself
    // included.
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

// RGBA, each channel 0..1.
struct Color {
    // A default colour is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Color, Color) = default;
};

// t is not clamped: lerp(0, 10, 1.5) gives 15.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Alpha blends like the other channels, and a t outside 0..1 can push a channel out of its range.
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

}  // namespace platform
