#pragma once
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>

class aOptionsFile;

namespace UC {

// Moves a block of credits elements: its anchor point, the transforms of each
// element and the flags that drive the time line.
class TrajectoryBase {
public:
    // Update flags.
    static constexpr int Running = 1;
    static constexpr int NextMayStart = 2;
    static constexpr int Done = 4;
    static constexpr int NotRunning = 8;
    static constexpr int DelayOver = 16;

    virtual ~TrajectoryBase() = default;

    // A copy; forBlock marks the copy a block owns.
    virtual std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const = 0;
    // Reads the keys of the script's current section.
    virtual void Read(aOptionsFile& script) = 0;
    virtual void SetParam(const std::string& key, const std::string& value) = 0;
    virtual void Start() = 0;
    virtual aVec2 GetPosition() const = 0;
    virtual int Update(float dt) = 0;
    virtual void SelectElement(int) {}
    virtual void SetSize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }
    virtual float TransformAngle(float angle) const { return angle; }
    virtual uint32_t TransformColor(uint32_t colour) const { return colour; }
    virtual aVec2 TransformSize(aVec2 size) const { return size; }

protected:
    // Helpers over the script's current section; a missing key reads 0 and is
    // logged by the options file.
    static float ReadFloat(const aOptionsFile& script, const std::string& key);
    static aVec2 ReadPoint(const aOptionsFile& script, const std::string& key);
    static float ToFloat(const std::string& value);
    static aVec2 ToPoint(const std::string& value);
    // Alpha of the colour times the factor (truncated), colour bits unchanged.
    static uint32_t ScaleAlpha(uint32_t colour, float factor);

    float m_width = 0.f;
    float m_height = 0.f;
};

} // namespace UC
