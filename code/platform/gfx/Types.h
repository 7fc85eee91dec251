#pragma once
#include <cstdint>

// Small shared types of the drawing device.
namespace plat::gfx {

// Results of device calls; the values are the usual public HRESULT numbers.
enum class [[nodiscard]] Result : uint32_t {
    Ok = 0,
    OutOfMemory = 0x8007000E,
    InvalidCall = 0x8876086C,
    NotAvailable = 0x8876086A,
    DeviceLost = 0x88760868,
    DeviceNotReset = 0x88760869,
    DriverInternalError = 0x88760827,
    InvalidData = 0x88760B59,
    Fail = 0x80004005,
};
// Name of a result for log lines ("D3DERR_DEVICELOST", ...).
const char* ResultName(Result result);
inline bool Succeeded(Result r) { return r == Result::Ok; }

// A pre-transformed vertex: x, y in target pixels, z and rhw unused,
// colour 0xAARRGGBB, texture coordinates 0..1 over the whole texture.
struct Vertex {
    float x = 0.f, y = 0.f, z = 0.f, rhw = 1.f;
    uint32_t diffuse = 0xFFFFFFFF;
    float u = 0.f, v = 0.f;
};
static_assert(sizeof(Vertex) == 28, "the vertex layout is 28 bytes");

// Primitive kinds; the numbers follow the classic primitive type codes.
enum class Primitive : uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Stage-0 colour operation: T = texel, D = vertex colour.
enum class ColorOp : uint32_t {
    Modulate = 0,        // T x D
    Add = 1,             // T + D
    TextureMinusColor = 2, // T - D
    ColorMinusTexture = 3, // D - T
    ColorOnly = 4,       // D
};

// Alpha blend with the target.
enum class Blend : uint32_t {
    Normal = 0,   // source alpha, inverse source alpha
    Additive = 1, // source alpha, one
    Multiply = 2, // zero, source colour
};

enum class Filter : uint32_t { Point = 0, Linear = 1 };

// Memory pools: managed and system-memory textures survive a reset; default-pool
// ones (render targets) belong to the caller, who re-creates them.
enum class Pool : uint32_t { Default = 0, Managed = 1, SystemMem = 2 };

// A rectangle in pixels: x <= px < x + width, y <= py < y + height.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

} // namespace plat::gfx
