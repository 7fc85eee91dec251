#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// A door intercom in two stages. Behind its cover a grid of wiring tiles,
// each turned a quarter turn per click, carries the current from the input
// the two switches select to the outputs; once input B feeds outputs A and C
// the circuit is connected. Then, with the cover closed, the hash key and the
// right three keys show "PUZZLE_COMPLITE"; each key pressed shows on the
// cover's display "DIALLED" when the room has one, and its clear key
// "#N_KEY_CL" empties it, the hash too. A click on the flat's plate "TEXT2"
// never lifts the cover: the plate answers with its word. The first switch
// used in a visit has Mira say which input each setting feeds.
class Intercom : public CRoomBase {
public:
    // One wiring tile and the marker that takes its clicks.
    struct SquareItem {
        CSpyItem* tile = nullptr;
        CSpyItem* marker = nullptr;
        int32_t type = 0; // 1 corner, 2 straight, 3 T-piece, 4 cross
        int32_t reserved = 0;
        float remaining = 0.f;
        uint8_t rotating = 0;
        int32_t connected = 0;
        int32_t row = 0;
        int32_t column = 0;

        virtual ~SquareItem() = default;
        virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };
    struct Swither {
        CSpyItem* onItem = nullptr;
        CSpyItem* offItem = nullptr;
        uint8_t state = 0;

        virtual ~Swither() = default;
        virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    };

    // Sides of a tile: towards column - 1, column + 1, row - 1, row + 1.
    enum Side : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    // The number the keypad takes after the hash key (key indices).
    static constexpr std::array<int32_t, 3> Number = {4, 1, 7};
    static constexpr size_t HashKey = 11;

    static std::string GetClassStaticName() { return "Intercom"; }
    static std::unique_ptr<CRoomBase> Create();
    // Whether a tile of that type at that angle (radians, any turn) is open on that side.
    static bool IsSideOpen(int32_t type, float angle, int32_t side);

    Intercom();
    ~Intercom() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void RenderItems() override;
    void Cheat() override;
    bool OnHint() override;
    bool CanUseHint() override { return true; }
    bool OnClick(float dt) override;
    void StopSounds() override;

    // Runs the current from the active input and lights the outputs.
    void CurrentFlow();

    bool IsConnected() const { return m_connected; }
    bool IsNumberAccepted() const { return m_numberAccepted; }
    bool IsCoverOpen() const { return m_coverOpen; }
    bool IsDialling() const { return m_dialling; }
    int32_t GetActiveInputRow() const { return m_activeInputRow; }
    float GetTurnTime() const { return m_turnTime; }
    const std::vector<SquareItem>& GetSquares() const { return m_squares; }
    const std::vector<SquareItem*>& GetTurning() const { return m_turning; }
    const std::vector<int32_t>& GetLitOutputs() const { return m_litOutputs; }
    const std::vector<int32_t>& GetDialledKeys() const { return m_dialledKeys; }
    // What the cover's display shows: the hash when pressed and the keys
    // since, a blank for each key the number still waits for.
    std::u16string DialledText() const;
    SquareItem* FindSquare(int32_t row, int32_t column);

private:
    void LayOut();
    void SetPivot(SquareItem& square) const;
    void TurningStep(float dt);
    void CellHighlight();
    void ChooseInput();
    void SetSwitch(Swither& item, bool on);
    void ConnectStep();
    void OpenCover();
    void CloseCover();
    bool Dial(size_t key);
    // The whole entry taken back, the hash too: the number waits for a new hash.
    void ClearEntry();
    void ShowKeys(bool visible);
    void ShowDialled();
    void FinishTurns();
    // The [SOLVE] angle of the tile's cell in radians; false without one.
    bool SolveAngle(const SquareItem& square, float& angle);
    // The room's item of that name; a missing one is logged once.
    CSpyItem* Required(const std::string& name);

    uint8_t m_connected = 0;
    uint8_t m_numberAccepted = 0;
    uint8_t m_layoutPending = 0;
    float m_turnTime = 1.f;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<SquareItem> m_squares;
    std::vector<SquareItem*> m_turning;
    aSound* m_rotateSound = nullptr;
    aSound* m_coverOpenSound = nullptr;
    aSound* m_coverCloseSound = nullptr;
    aSound* m_linkedSound = nullptr;
    aSound* m_dialToneSound = nullptr;
    aSound* m_connectSound = nullptr;
    std::vector<aSound*> m_keyTones;
    std::string m_markerPrefix;
    CSpyItem* m_cellHighlight = nullptr;
    CSpyItem* m_completion = nullptr;
    std::vector<Swither> m_switches;
    std::vector<CSpyItem*> m_inputs;
    std::vector<CSpyItem*> m_outputs;
    // The plates saying the selected input by the switches; a room may have none.
    std::vector<CSpyItem*> m_sources;
    std::vector<int32_t> m_litOutputs;
    int32_t m_activeInputRow = 1;
    uint8_t m_coverOpen = 0;
    std::vector<CSpyItem*> m_keys;
    CSpyItem* m_clearKey = nullptr;
    aSound* m_clearTone = nullptr;
    CSpyItem* m_display = nullptr;
    uint8_t m_dialling = 0;
    std::vector<int32_t> m_dialledKeys;
    uint8_t m_hashPressed = 0;
    uint8_t m_turned = 0;
    bool m_switchesTold = false; // a switch used in this visit, not saved
};
