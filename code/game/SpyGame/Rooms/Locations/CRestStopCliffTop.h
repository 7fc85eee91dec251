#pragma once
// The cliff top above the rest stop: coin binoculars that open the
// "Binoculars" close-up once a quarter is in, a seagull holding the power key
// that drops it for the nuts (two seagull animations played back and forth),
// the board prised loose with the hammer, and steps opened once the
// binoculars room's tasks are done. A glint marks the dropped key. The
// dumpster's three cup pieces go together on the picnic table.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"

#include <memory>
#include <string>

class aParticleSystem;
class aSound;
class CAnimPlayerFrwdBack;

class CRestStopCliffTop : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "RestStopCliffTop"; }
    static std::unique_ptr<CRoomBase> Create();

    static constexpr float GlintX = 134.f, GlintY = 407.f;

    CRestStopCliffTop();
    ~CRestStopCliffTop() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    bool OnClickWithItem(float dt) override;
    bool OnClick(float dt) override;
    void RenderItems() override;
    // The next step: the cup's pieces, the board, the binoculars and the seagull.
    bool OnHint() override;

    // The personage has no task items left in the binoculars room.
    bool AreBinocularsTasksDone() const;
    bool IsBinocularsOn();
    // A piece of the dumpster's cup is in the inventory.
    bool CarriesCupPiece() const;

    // Read-only views for tests.
    CAnimPlayerFrwdBack* GetSeagullWithKeyPlayer() const { return m_seagullWithKeyPlayer.get(); }
    CAnimPlayerFrwdBack* GetSeagullWithNutsPlayer() const { return m_seagullWithNutsPlayer.get(); }
    bool IsWhereSeagullShown() const { return m_whereSeagullShown; }
    bool IsFindCupShown() const { return m_findCupShown; }
    aParticleSystem* GetGlint() const { return m_glint; }

private:
    bool Flag(const std::string& key) { return m_flags.IsVisible(m_roomsManager, key); }
    void ShowFlag(const std::string& key);
    // The dumpster opened or searched: its cup pieces were seen.
    bool DumpsterSeen();
    void SetCursor(const std::string& name, const std::string& cursor);
    bool MessageVisible() const;
    bool UseQuarter();
    bool FeedSeagull();
    // The table, a piece put down on it or the cup made whole there.
    static bool IsCupTable(const std::string& name);
    // A cup piece held, put down on the table; false for anything else held.
    bool PutCupPiece();
    void ClickBinoculars();

    std::unique_ptr<CAnimPlayerFrwdBack> m_seagullWithKeyPlayer;
    std::unique_ptr<CAnimPlayerFrwdBack> m_seagullWithNutsPlayer;
    bool m_reservedFlag = false;
    bool m_whereSeagullShown = false;
    bool m_findCupShown = false;
    aParticleSystem* m_glint = nullptr;
    aSound* m_coinSound = nullptr;
    aSound* m_nailOutSound = nullptr;
    aSound* m_nutsOnSeagullSound = nullptr;
    CItemFlags m_flags;
};
