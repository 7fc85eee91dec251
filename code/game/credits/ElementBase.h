#pragma once
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <map>
#include <string>

namespace UC {

// A visible piece of a credits block: its block places it and applies its
// trajectory's colour, angle and size to it.
class ElementBase {
public:
    using Params = std::map<std::string, std::string>;

    virtual ~ElementBase() = default;

    // From the script line's value and the element parameters in effect.
    virtual void Init(const std::string& value, const Params& params) = 0;
    virtual aVec2 GetBaseSize() const = 0;
    virtual float GetWidth() const = 0;
    virtual float GetHeight() const = 0;
    virtual void Draw() = 0;
    virtual void Update(float dt) = 0;
    virtual void Reset() = 0;
    virtual void SetSize(aVec2 size) = 0;

    void SetPosition(float x, float y)
    {
        m_x = x;
        m_y = y;
    }
    void SetAngle(float angle) { m_angle = angle; }
    void SetColor(uint32_t colour) { m_colour = colour; }
    float GetAngle() const { return m_baseAngle; }
    uint32_t GetColor() const { return m_baseColour; }

    aVec2 GetPosition() const { return {m_x, m_y}; }
    uint32_t GetCurrentColor() const { return m_colour; }

protected:
    // "Color" and "Angle".
    void ReadColorAngle(const Params& params);
    static const std::string* Find(const Params& params, const std::string& key);
    static float FloatParam(const Params& params, const std::string& key, float def);

    float m_x = 0.f;
    float m_y = 0.f;
    float m_baseAngle = 0.f;
    float m_angle = 0.f;
    uint32_t m_baseColour = 0xFFFFFFFF;
    uint32_t m_colour = 0xFFFFFFFF;
};

} // namespace UC
