#pragma once
// The dumpster: a hidden-object scene among whose things lie the pieces of a
// broken cup ("FRAGMENT..."). Each piece is paired with its inventory
// counterpart from room.ini [CupPieces]; the search's task of 11 items is
// generated once the scene is opened ("SHOW_PIECES"); the last piece picked
// shows "CATPIECES_ININV" and hides "PIECES_SHOWN". The search done with
// pieces left, the room stays open and says where they are.
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDumpster : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "Dumpster"; }
    static std::unique_ptr<CRoomBase> Create();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void FinishPickItem() override;

    const std::vector<CSpyItem*>& GetPieces() const { return m_pieces; }
    bool IsTaskGenerated() const { return m_taskGenerated; }

private:
    void ReadPieces();

    // As read at load; Reset gives each game its own copies to use up.
    std::vector<CSpyItem*> m_dataPieces;
    std::map<CSpyItem*, std::string> m_dataInventoryKeys;
    std::vector<CSpyItem*> m_pieces;
    std::map<CSpyItem*, std::string> m_pieceInventoryKeys;
    bool m_taskGenerated = false;
    // Whether this visit ends with the search (it was not done on entry).
    bool m_leaveWhenSearchDone = true;
    bool m_piecesWordShown = false;
};
