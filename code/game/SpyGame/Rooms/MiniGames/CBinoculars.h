#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CAnimPlayerFrwdBack;
class CAnimPlayerMulti;

// A hidden-object scene seen through binoculars, larger than the screen: the
// mouse near the lens edge pans it, glides centre an item. In its second
// part the picked briar drops a rock that scares the seagull from its nest,
// and the search ends the room only once the seagull is gone. Done, it says
// so when entered or asked for a hint, and stays open.
class CBinoculars : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Binoculars"; }
    static std::unique_ptr<CRoomBase> Create();

    CBinoculars();
    ~CBinoculars() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void FinishPickItem() override;
    void Cheat() override;
    void ShowHint() override;
    bool CanUseHint() override;
    void RenderItems() override;
    bool OnClick(float dt) override;
    bool LeadsBack(const CSpyItem* item, int x, int y) const override;
    // The lens with its panning band: a click there on the mask round the
    // opening stays in the room.
    bool IsOnLens(int x, int y) const;

    // A glide that brings the item's middle to the screen's middle.
    void CentreOn(const CSpyItem* item, float duration);
    // The scene moved by at most (dx, dy) so that it still covers the lens;
    // the offset applied. Without a lens nothing moves.
    aVec2 MoveScene(float dx, float dy);
    // How far the rock's animation has played, 0..1.
    float RockProgress() const;
    // Both lists found and the nest's seagull gone.
    bool IsWorkDone();

    CAnimPlayerFrwdBack* GetNestPlayer() const { return m_nestPlayer.get(); }
    CAnimPlayerMulti* GetFlightPlayer() const { return m_flightPlayer.get(); }
    CSpyItem* GetLimiter() const { return m_limiter; }
    const std::vector<CSpyItem*>& GetHoldItems() const { return m_holdItems; }
    aVec2 GetLocationPos() const { return m_locationPos; }
    aVec2 GetSpeedOffset() const { return m_speedOffset; }
    aVec2 GetGlideTarget() const { return m_glideTarget; }
    aVec2 GetGlideDone() const { return m_glideDone; }
    bool IsGliding() const { return int(m_glideTarget.x) != 0 || int(m_glideTarget.y) != 0; }

private:
    // The offset that brings the item's middle to the screen's middle.
    aVec2 CentringOffset(const CSpyItem* item) const;
    void PanByMouse(float dt);
    void UpdateGlide(float dt);
    void LetSearchFinish(bool finish);
    // The rock has sent the nest's seagull off.
    bool SeagullLeftNest();
    bool IsSecondListFound();
    void MarkSeagullGone();

    std::unique_ptr<CAnimPlayerFrwdBack> m_nestPlayer;
    std::unique_ptr<CAnimPlayerMulti> m_flightPlayer;
    CSpyItem* m_limiter = nullptr;
    int32_t m_reserved1 = 0;
    int32_t m_reserved2 = 0;
    aVec2 m_reservedPoint{0.f, 0.f};
    aRect m_viewArea{0, 0, 1024, 768};
    std::vector<CSpyItem*> m_holdItems;
    aVec2 m_locationPos{0.f, 0.f};
    aVec2 m_speedOffset{0.f, 0.f};
    aVec2 m_glideTarget{0.f, 0.f};
    aVec2 m_glideDone{0.f, 0.f};
    float m_glideDuration = 0.f;
    bool m_cheating = false;
    aSound* m_rockSound = nullptr;
    CSpyItem* m_lastHinted = nullptr;
    // The second list was found when last looked at: its end is said once.
    bool m_secondListFound = false;
};
