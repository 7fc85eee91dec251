#pragma once
#include "game/SpyGame/items/objects/CSpyObject.h"

#include <memory>

class aParticleSystem;

// "particles": an own copy of the particle system registered under the
// object's name and group. Measured and hit by the live particles' bounding
// rectangle; starts already running (advanced 5 s at each reset). Without its
// template it behaves as the base kind.
class CSpyObjParticles : public CSpyObject {
public:
    // Seconds a reset and a load run the system ahead, so that it shows as running.
    static constexpr float ResetAdvance = 5.f;
    static constexpr float LoadAdvance = 10.f;

    CSpyObjParticles();
    ~CSpyObjParticles() override;

    static std::string GetClassStaticName() { return "particles"; }
    static std::unique_ptr<CSpyObject> Create();
    static bool Register();

    void CopyFrom(const CSpyObject& other) override;
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Init(const std::string& name, const std::string& group, aOptionsFile& options,
              const std::string& folder) override;
    void Draw() override;
    using CSpyObject::DrawAt;
    void DrawAt(const aVec2& /*point*/, uint32_t /*colour*/) override {}
    void Update(float dt) override;
    bool HitTest(int x, int y) override;
    void Reset() override;
    void SetPosition(const aVec2& position) override;
    void SetAngle(float /*radians*/) override {}
    void SetScale(const aVec2& scale, bool keepCentre) override;
    void SetAlpha(float alpha) override;
    float GetWidth() const override;
    float GetHeight() const override;
    void SetIconMode(bool /*on*/) override {}
    void Restart() override;
    bool IsPlaying() const override;

    const aParticleSystem* GetSystem() const { return m_system.get(); }

private:
    // Scales the emitter's spatial settings and the live particles from the
    // scale the system shows to the object's scale.
    void FitSystemToScale();

    aParticleSystem* m_template = nullptr; // the particle manager's
    std::shared_ptr<aParticleSystem> m_system;
    aVec2 m_shownScale{1.f, 1.f}; // the scale m_system is drawn at (a template copy is at 1)
};
