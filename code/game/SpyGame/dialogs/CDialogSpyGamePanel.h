#pragma once
#include "game/SpyGame/Rooms/TaskInfo.h"
#include "umbr/gui/CDialogBase.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <string>
#include <vector>

class aImage;
class CInventory;
class CPersonage;
class CRoomBase;
class CSpyItem;

// The HUD of the game in progress: the side panels with the personage's photo
// and the hint, map and cards buttons, the menu, back and solve buttons, and
// the three sliding panels (inventory strip, hidden-object list, restore-task
// list). Its buttons report through the state word:
//   2 window drawn, 3 back, 4 map, 5 cards, 6 menu, 7 left arrow,
//   8 right arrow, 11 hint, 12 press on the disabled hint, 13 solve.
//
// Index: set-up; personage and hint; blinking; hit tests; per-frame step;
// sliding panels; task lists; save block.
class CDialogSpyGamePanel : public CDialogBase, public aSerialize::aSerializeEntity {
public:
    enum SlideState : int32_t { Moving = 1, Open = 2, Closed = 4 };

    struct Point {
        float x = 0.f;
        float y = 0.f;
    };
    struct InventorySlide {
        bool canHide = true;
        bool canShow = true;
        int32_t state = Closed;
        Point openPos, closedPos, pos, delta;
        bool mouseOver = false;
        bool justClosed = false;
        float hoverTime = 0.f;
        float awayTime = 0.f;
        float closedTime = 0.f;
        // Raised by resting on its closed strip: until the pointer moves (or a
        // second passes open) a press there is still the strip's, not the item's
        // that slid up under it.
        bool raisedUnderPointer = false;
        Point raisedAt;
        float openTime = 0.f;
        // Sinking after its away time (or just sunk): the pointer coming back
        // where it stood open raises it again.
        bool sinkingAway = false;
        // Raised by the game (an item came in): for a second the band its
        // closed title showed in is not the items', where the player reaching
        // for that title presses.
        bool raisedByGame = false;
    };
    struct PanelSlide {
        int32_t state = Closed;
        int32_t prevState = Closed;
        Point openPos, closedPos, pos, delta;
    };
    struct TaskSlot {
        GUI::Widget* text = nullptr;
        int32_t strikeState = 0;
        aImage* bar = nullptr;
        float strikeProgress = 0.f;
        float barX = 0.f, barY = 0.f;
        float baseX = 0.f, baseY = 0.f;
        aRect source;
        bool done = false;
    };
    struct Blink {
        float phase = 0.f;
        float time = 0.f;
        float duration = 10.f;
        bool on = false;
    };

    CDialogSpyGamePanel();
    ~CDialogSpyGamePanel() override;

    void OneTimeInit() override;
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void SetPersonage(CPersonage* personage);
    void SetPersonagePhoto(const std::string& photoName);
    void SetPersonageName(const std::string& textId);
    void EnableHintButton(bool allowed);
    bool UpdateHintRecharge(float dt);
    // Starts a blink (on, phase 0, time 0): the cards blink stops by itself
    // after its duration, the map blink when the map button is clicked.
    void StartCardsBlink();
    void StartMapBlink();

    bool IsPointOverPanel(int x, int y) const;
    bool IsPointOverInventory(int x, int y) const;
    // Whether the point lies where the open strip stands: that place is the
    // strip's however the strip stands, unless the room keeps it down.
    bool IsPointOverStripPlace(int x, int y) const;
    // Whether a press on the open strip takes the item under it.
    bool StripTakesPresses() const;
    // The same for a press at the screen point.
    bool StripTakesPressAt(int x, int y) const;
    // A left press in this frame on the journal button shown greyed.
    bool IsGreyCardsPressed() const;
    bool IsPointOverSidePanel(int x, int y, int which) const;
    bool IsPointOverIspyPanel(int x, int y) const;
    aRect GetInventoryRect() const;

    void Update(float dt, CSpyItem* cursorItem, bool autoSlide);
    void ResetState();
    void Reset();

    void ShowInventoryPanel(bool atOnce = false);
    // The inventory's scroll arrows: a disabled arrow is also static, so that
    // hit tests pass over it.
    void EnableScrollArrows(bool back, bool forward);
    void HideInventoryPanel(bool atOnce);
    void ResetInventoryPanel();
    void ShowIspyPanel(bool show);
    void ShowRestorePanel(bool show);
    void ResetIspyPanel();
    void ResetRestorePanel();
    void SetIspyList(std::vector<TaskInfo>* tasks, const std::string& section, bool keepSlots);
    void SetInventoryTaskList(std::vector<TaskInfo>* tasks, const std::string& section);
    void SetRestoreTasks(const std::vector<std::string>& ids);
    void SetRestoreTaskText(int index, const std::string& id);
    void SetRestoreTaskDone(int index);
    bool IsRestoreTaskDone(int index) const;
    void UpdateIspyPanel(float dt);
    void UpdateRestorePanel(float dt);

    // Public state the investigation and rooms write and read.
    CPersonage* personage = nullptr;
    CRoomBase* room = nullptr;
    CInventory* inventory = nullptr;
    bool interactive = true;
    InventorySlide inventorySlide;
    bool cursorItemHeld = false;
    // The press closed Mira's word over the open strip: its click on the
    // title leaves the strip open.
    bool pressClosedWord = false;
    // The press went through Mira's word onto the strip (kept until the button is up).
    bool pressThroughWord = false;
    bool photoClicked = false;
    // A press on the journal button while it is greyed: the player is told why.
    bool cardsRefused = false;

    // Process-wide help widgets, found by the panel for the rest of the game.
    static inline GUI::Widget* HelpForItem = nullptr;
    static inline GUI::Widget* HelpForItemText = nullptr;
    static inline GUI::Widget* HelpForRoom = nullptr;
    static inline GUI::Widget* HelpForRoomText = nullptr;
    static inline GUI::Widget* PanelItems = nullptr;
    static inline GUI::Widget* PanelItemsDesc = nullptr;
    static inline GUI::Widget* ItemDescriptionText = nullptr;
    static inline GUI::Widget* ItemDescription = nullptr;
    static inline int32_t ItemDescriptionCenterX = 0;

    // The personage photo widget (the dialog set sets its clickability).
    GUI::Widget* GetPhoto() const { return m_photo; }
    // The map and cards buttons (rooms disable them).
    GUI::Widget* GetMapButton() const { return m_mapButton; }
    GUI::Widget* GetCardsButton() const { return m_cardsButton; }
    // Read-only views for the investigation and tests.
    bool IsHintAllowed() const { return m_hintAllowed; }
    bool IsHintCharged() const { return m_hintCharged; }
    int32_t GetHintLevel() const { return m_hintLevel; }
    const Blink& GetCardsBlink() const { return m_cardsBlink; }
    const Blink& GetMapBlink() const { return m_mapBlink; }
    const PanelSlide& GetIspySlide() const { return m_ispySlide; }
    const PanelSlide& GetRestoreSlide() const { return m_restoreSlide; }
    const std::vector<TaskSlot>& GetIspySlots() const { return m_ispySlots; }
    const std::vector<TaskSlot>& GetRestoreSlots() const { return m_restoreSlots; }
    const std::vector<TaskInfo>* GetInventoryTasks() const { return m_inventoryTasks; }
    const std::string& GetInventoryTaskSection() const { return m_inventoryTaskSection; }

    static constexpr uint32_t DoneColour = 0xff396860;
    static constexpr uint32_t NormalColour = 0xff9acbcd;

    // The hidden-object list shown has everything on it found.
    bool IspyListDone() const;

private:
    bool OnWindowEndRender(const GUI::EventArgs& args);
    bool OnPhotoClick(const GUI::EventArgs& args);
    bool OnHintButtonRender(const GUI::EventArgs& args);
    bool OnHintClick(const GUI::EventArgs& args);
    bool OnMapClick(const GUI::EventArgs& args);
    bool OnMapButtonRender(const GUI::EventArgs& args);
    bool OnCardsClick(const GUI::EventArgs& args);
    bool OnCardsButtonRender(const GUI::EventArgs& args);
    bool OnInventoryPanelClick(const GUI::EventArgs& args);
    bool OnIspyTitleRender(const GUI::EventArgs& args);
    bool OnRestoreTitleRender(const GUI::EventArgs& args);

    bool IsISpyRoom() const;
    void DrawButtonBlink(GUI::Widget* button, float phase) const;
    void InitSlots(GUI::Widget* panel, const char* prefix, int first, const char* barName,
                   std::vector<TaskSlot>& slots);
    void InitPanelSlide(GUI::Widget* panel, PanelSlide& slide);
    void ClearSlot(TaskSlot& slot);
    void StepPanelSlide(GUI::Widget* panel, PanelSlide& slide, float dt, bool isIspy);
    void StepInventorySlide(float dt);
    void PlaceInventory();
    void UpdateInventoryAutoSlide(float dt, CSpyItem* cursorItem, bool autoSlide);
    void ShowPanelSlide(GUI::Widget* panel, PanelSlide& slide, bool show);
    void ResetPanelSlide(GUI::Widget* panel, PanelSlide& slide, std::vector<TaskSlot>& slots);
    void StepStrike(TaskSlot& slot, float dt);
    // A line struck to its end gives way to the next thing still to find.
    void DropStruckLine();
    void SerializeSlots(aSerialize::aSerializeUnit& unit, std::vector<TaskSlot>& slots);

    bool m_hintAllowed = false;
    bool m_hintCharged = true;
    int32_t m_hintLevel = 3;
    uint16_t m_hintBandHeight = 0;
    int16_t m_hintX = 0;
    int16_t m_hintY = 0;
    float m_hintTimer = 0.f;

    GUI::Widget* m_leftPanel = nullptr;
    GUI::Widget* m_photo = nullptr;
    GUI::Widget* m_nameText = nullptr;
    GUI::Widget* m_hintButton = nullptr;
    aImage* m_hintOverlay = nullptr;
    GUI::Widget* m_rightPanel = nullptr;
    GUI::Widget* m_mapButton = nullptr;
    GUI::Widget* m_cardsButton = nullptr;
    GUI::Widget* m_menuButton = nullptr;
    GUI::Widget* m_backButton = nullptr;
    GUI::Widget* m_solveButton = nullptr;
    GUI::Widget* m_inventoryPanel = nullptr;
    GUI::Widget* m_inventoryTitle = nullptr;
    GUI::Widget* m_arrowLeft = nullptr;
    GUI::Widget* m_arrowRight = nullptr;
    GUI::Widget* m_ispyPanel = nullptr;
    GUI::Widget* m_ispyTitle = nullptr;
    GUI::Widget* m_topicsPanel = nullptr;
    GUI::Widget* m_skipButton = nullptr; // the conversation's, in the panel's window
    GUI::Widget* m_restorePanel = nullptr;
    GUI::Widget* m_restoreTitle = nullptr;

    PanelSlide m_ispySlide;
    PanelSlide m_restoreSlide;
    std::vector<TaskSlot> m_ispySlots;
    std::vector<TaskSlot> m_restoreSlots;
    uint32_t m_doneColour = DoneColour;
    uint32_t m_normalColour = NormalColour;
    std::vector<TaskInfo>* m_inventoryTasks = nullptr;
    std::vector<TaskInfo>* m_ispyTasks = nullptr;
    std::string m_inventoryTaskSection;
    std::string m_ispySection;

    Blink m_cardsBlink;
    Blink m_mapBlink;
    uint8_t m_reservedFlag = 0;
    int m_mouseX = 0;
    int m_mouseY = 0;
};
