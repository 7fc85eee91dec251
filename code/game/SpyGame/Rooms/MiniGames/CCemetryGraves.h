#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "umbr/sound/CLoopSoundTimer.h"

#include <memory>
#include <string>
#include <vector>

class aSound;
class CInventoryInterface;
class CSpyItem;
namespace chp {
class cBlockPictureRenderer;
}

// The close-up of three gravestones: the marker the player came through picks
// the grave; rice paper is laid on it, taped down, then rubbed with the
// charcoal pencil until its measure canvas shows enough of the carving.
// "PUZZLE_WIN" shows after the third rubbing and the tools leave the
// inventory. Every per-grave step needs a current grave; without one the
// base handles the frame.
class CCemetryGraves : public CRoomBase {
public:
    static constexpr int GraveCount = 3;

    static std::string GetClassStaticName() { return "CemetryGraves"; }
    static std::unique_ptr<CRoomBase> Create();

    CCemetryGraves();
    ~CCemetryGraves() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    bool OnHint() override;
    bool CanUseHint() override;
    bool OnClickWithItem(float dt) override;
    void RenderItems() override;
    void StopSounds() override;
    using CRoomBase::SetItemOnCursor;
    // The pencil taken up: its rubbing sound stops and the system cursor shows.
    virtual void SetItemOnCursor(CSpyItem* item, CSpyItem* bigItem, std::shared_ptr<aVec2> hotspot);

    int32_t GetCurrentGrave() const { return m_currentGrave; }
    bool IsTaped(int grave) const { return Flag(m_taped, grave); }
    bool IsPapered(int grave) const { return Flag(m_papered, grave); }
    bool IsDone(int grave) const { return Flag(m_done, grave); }
    bool IsVisited(int grave) const { return Flag(m_visited, grave); }
    int32_t GetNextSymbolMessage() const { return m_nextSymbolMessage; }
    bool IsSymbolMessagePending() const { return m_symbolMessagePending; }
    bool IsPencilMessageDue() const { return m_pencilMessageDue; }
    float GetWinPart() const { return m_winPart; }
    const std::string& GetCursorName() const { return m_cursorName; }
    chp::cBlockPictureRenderer* GetVisibleCanvas(int grave) const;
    chp::cBlockPictureRenderer* GetMeasureCanvas(int grave) const;

private:
    struct GraveItems {
        CSpyItem* text = nullptr;
        CSpyItem* symbol = nullptr;
        CSpyItem* penSymbol = nullptr;
        CSpyItem* rubbed = nullptr; // the finished rubbing
    };

    static bool Flag(const std::vector<int32_t>& flags, int grave)
    {
        return grave >= 0 && size_t(grave) < flags.size() && flags[size_t(grave)] != 0;
    }
    bool HasGrave() const { return m_currentGrave >= 0 && m_currentGrave < int32_t(m_visible.size()); }
    CInventoryInterface* Inventory() const;
    aImage* Image(const std::string& name) const;
    void ShowSymbolMessage();
    // The current grave's rubbing finished: the rubbed symbol shown and named,
    // the pencil back, and after the third the tools gone.
    void FinishRubbing();
    // Flags of a loaded save sized to the graves of the data.
    void FitLoadedFlags();
    void StopPaintingSound();

    std::vector<GraveItems> m_graveItems;
    CSpyItem* m_tape = nullptr;
    std::vector<int32_t> m_taped;
    CSpyItem* m_paper = nullptr;
    std::vector<int32_t> m_papered;
    int32_t m_currentGrave = -1;
    uint8_t m_reservedA = 0;
    std::string m_penName;
    std::vector<CSpyItem*> m_hidden;
    std::vector<CSpyItem*> m_markers;
    std::string m_cursorName;
    uint8_t m_reservedB = 0;
    std::vector<int32_t> m_done;
    aVec2* m_roomOrigin = nullptr;
    aVec2* m_roomScale = nullptr;
    std::vector<std::unique_ptr<chp::cBlockPictureRenderer>> m_visible;
    std::vector<std::unique_ptr<chp::cBlockPictureRenderer>> m_measure;
    CLoopSoundTimer m_paintingTimer;
    float m_winPart = 0.f;
    int32_t m_nextSymbolMessage = 1;
    bool m_symbolMessagePending = false;
    bool m_pencilMessageDue = true;
    std::vector<int32_t> m_visited;
    aSound* m_paperPutSound = nullptr;
    aSound* m_paperStickSound = nullptr;
    aSound* m_useSound = nullptr;
};
