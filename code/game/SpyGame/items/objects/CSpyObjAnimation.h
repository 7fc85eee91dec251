#pragma once
#include "game/SpyGame/items/objects/CSpyObject.h"

#include <memory>

class aAnim;

// "animation": an own copy of the named animation of CAnimManager registered
// under the object's name and group, and of its "_icon" form when there is
// one. Without its animation it behaves as the base kind.
class CSpyObjAnimation : public CSpyObject {
public:
    CSpyObjAnimation();
    ~CSpyObjAnimation() override;

    static std::string GetClassStaticName() { return "animation"; }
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
    float GetWidth() const override;
    float GetHeight() const override;
    void Restart() override;
    bool IsPlaying() const override;

    uint16_t GetFramesCount() const;
    void SetFrame(uint16_t index);
    void SetPlayMode(uint32_t bits);

    const aAnim* GetAnimation() const { return m_main.get(); }

private:
    std::shared_ptr<aAnim> m_main;
    std::shared_ptr<aAnim> m_icon;
};
