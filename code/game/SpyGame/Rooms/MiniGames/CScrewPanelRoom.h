#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/CScrewsManager.h"

#include <cstddef>
#include <memory>
#include <string>

// A close-up whose cover is held by screws ([ScrewsData], [RotateArrow])
// turned out with the screwdriver; the rooms built on it react when the last
// screw is out, and its "SCREW_HOWTO" picture, when it has one, goes then.
class CScrewPanelRoom : public CRoomBase, public CScrewsManagerDelegate {
public:
    CScrewPanelRoom();
    ~CScrewPanelRoom() override;

    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    bool OnClickWithItem(float dt) override;
    void RenderItems() override;
    void RenderItemOnCursor() override;
    void OnScrewTurnedWrongWay(CScrewsManager*, CSpyItem*) override { ShowMessage("ScrewWrongWay", true); }

    CScrewsManager* GetScrews() const { return m_screws.get(); }

protected:
    // The screws as a child block, when they exist.
    void SerializeScrews(aSerialize::aSerializeUnit& unit);
    bool NoScrewLeft() const { return m_screws && m_screws->GetScrews().empty(); }

    std::unique_ptr<CScrewsManager> m_screws;

private:
    size_t m_screwsLeft = 0; // as the last frame saw them
    std::u16string m_wordToEnd; // closed while the message shows it
};
