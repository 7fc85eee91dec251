#pragma once
#include "game/SpyGame/items/objects/CSpyObject.h"

#include <memory>

class aAdvAnim;

// "adv_animation": an own copy of the advanced animation of aAdvAnimManager
// registered under the object's name and group (and of its "_icon" form).
// Never turned. One whose definition was not playing stays paused after a
// reset. Without its animation it behaves as the base kind.
class CSpyObjAdvAnim : public CSpyObject {
public:
    CSpyObjAdvAnim();
    ~CSpyObjAdvAnim() override;

    static std::string GetClassStaticName() { return "adv_animation"; }
    static std::unique_ptr<CSpyObject> Create();
    static bool Register();

    void CopyFrom(const CSpyObject& other) override;
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Init(const std::string& name, const std::string& group, aOptionsFile& options,
              const std::string& folder) override;
    void Draw() override;
    using CSpyObject::DrawAt;
    void DrawAt(const aVec2& point, uint32_t colour) override;
    bool HasIcon() const override { return m_icon != nullptr; }
    void DrawIcon(bool centred) override;
    void Update(float dt) override;
    bool HitTest(int x, int y) override;
    void Reset() override;
    void SetAngle(float /*radians*/) override {}
    float GetWidth() const override;
    float GetHeight() const override;
    void Restart() override;
    bool IsPlaying() const override;

    int32_t GetFramesCount() const;
    void SetFrame(int32_t frame);

    const aAdvAnim* GetAnimation() const { return m_main.get(); }
    aAdvAnim* GetAnimation() { return m_main.get(); }
    bool IsAutoplay() const { return m_autoplay; }

private:
    bool m_autoplay = false;
    std::shared_ptr<aAdvAnim> m_main;
    std::shared_ptr<aAdvAnim> m_icon;
};
