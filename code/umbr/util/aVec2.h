#pragma once

// A pair of floats: positions, scale factors and rotation centres.
struct aVec2 {
    float x = 0.f;
    float y = 0.f;

    aVec2() = default;
    aVec2(float x_, float y_) : x(x_), y(y_) {}

    aVec2 operator+(const aVec2& o) const { return {x + o.x, y + o.y}; }
    aVec2 operator-(const aVec2& o) const { return {x - o.x, y - o.y}; }
    aVec2 operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const aVec2&) const = default;
};
