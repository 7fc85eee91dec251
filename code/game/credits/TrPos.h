#pragma once
#include "game/credits/TrajectoryBase.h"

namespace UC {

// A fixed place: fade in, stay, fade out, wait.
class TrPos : public TrajectoryBase {
public:
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    void Read(aOptionsFile& script) override;
    void SetParam(const std::string& key, const std::string& value) override;
    void Start() override;
    aVec2 GetPosition() const override { return m_position; }
    int Update(float dt) override;
    uint32_t TransformColor(uint32_t colour) const override { return ScaleAlpha(colour, m_alpha); }

    float GetAlphaFactor() const { return m_alpha; }

protected:
    // The four times, without the position.
    void ReadTimes(const aOptionsFile& script);
    // True when the key was one of the four times.
    bool SetTime(const std::string& key, const std::string& value);

    aVec2 m_position;
    float m_fadeUp = 0.f;
    float m_fadeDown = 0.f;
    float m_show = 0.f;
    float m_after = 0.f;
    int m_phase = 0; // 0 fading up, 2 showing, 1 fading down, 3 after
    bool m_done = false;
    float m_timer = 0.f;
    float m_alpha = 0.f;
};

} // namespace UC
