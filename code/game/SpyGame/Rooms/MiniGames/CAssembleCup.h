#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CInventoryInterface;
class CSpyItem;

// The vessel put together again: pieces carried from the inventory stick near
// their places once the pieces they rest on are fixed (a piece listed with no
// names rests on nothing); hints place the next
// piece of a sequence, the solve request every piece left; "PUZZLEWON" shows
// once the vessel is whole and the message is closed (or the room is left).
// The items that are no pieces are set aside on entry and given back, in
// their slots, when the room is left.
class CAssembleCup : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "AssembleCup"; }
    static std::unique_ptr<CRoomBase> Create();

    CAssembleCup() = default;
    ~CAssembleCup() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnHint() override;
    bool CanUseHint() override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;

    bool AreAllPiecesPlaced() const;
    bool IsPiece(const CSpyItem* item) const;
    bool CanPlacePiece(const CSpyItem* item);
    bool CanTakePiece(const CSpyItem* item);

    bool IsSolved() const { return m_solved; }
    int32_t GetSensitivity() const { return m_sensitivity; }
    int32_t GetPieceCount() const { return m_pieceCount; }
    const std::vector<CSpyItem*>& GetPieces() const { return m_pieces; }
    const std::vector<CSpyItem*>& GetHintSequence() const { return m_hintSequence; }
    const std::map<std::string, std::vector<std::string>>& GetDependencies() const { return m_dependencies; }

    // An inventory item set aside while the room runs, and the slot it had.
    struct SetAside {
        std::string name;
        int32_t slot = -1;
    };
    const std::vector<SetAside>& GetSetAside() const { return m_setAside; }

private:
    CInventoryInterface* Inventory() const;
    // Solved: the solve button withdrawn and "LastMsg" shown.
    void Complete();
    std::vector<SetAside> NonPieces(const CInventoryInterface& inventory) const;
    void GiveBackSetAside();
    void RaiseWinFlag();

    std::map<std::string, std::vector<std::string>> m_dependencies;
    std::vector<CSpyItem*> m_pieces;
    std::vector<CSpyItem*> m_hintSequence;
    std::vector<SetAside> m_setAside;
    int32_t m_sensitivity = 0;
    int32_t m_pieceCount = 0; // 0..255
    bool m_solved = false;
    aSound* m_putCorrectSound = nullptr;
    aSound* m_putToInventorySound = nullptr;
    aSound* m_takePieceSound = nullptr;
    aSound* m_solveSound = nullptr;
};
