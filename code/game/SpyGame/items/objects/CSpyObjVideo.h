#pragma once
#include "game/SpyGame/items/objects/CSpyObject.h"

#include <memory>

class aTheoraVideo;

// "video": plays folder + "Video/" + name + ".ogv", looped, from each reset.
// Without the file it shows nothing and measures nothing.
class CSpyObjVideo : public CSpyObject {
public:
    CSpyObjVideo();
    ~CSpyObjVideo() override;

    static std::string GetClassStaticName() { return "video"; }
    static std::unique_ptr<CSpyObject> Create();
    static bool Register();

    void CopyFrom(const CSpyObject& other) override;
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Init(const std::string& name, const std::string& group, aOptionsFile& options,
              const std::string& folder) override;
    void Draw() override;
    using CSpyObject::DrawAt;
    void DrawAt(const aVec2& point, uint32_t colour) override;
    bool HasIcon() const override { return m_iconPlayer != nullptr; }
    void DrawIcon(bool centred) override;
    void Update(float dt) override;
    float GetWidth() const override;
    float GetHeight() const override;
    void Restart() override;
    bool IsPlaying() const override;

    const aTheoraVideo* GetPlayer() const { return m_player.get(); }
    std::string GetVideoPath() const;

private:
    std::shared_ptr<aTheoraVideo> m_player;
    std::shared_ptr<aTheoraVideo> m_iconPlayer; // never set: a video has no icon form
};
