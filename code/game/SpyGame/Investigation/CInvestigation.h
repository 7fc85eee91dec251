#pragma once
#include "game/SpyGame/Investigation/CConversationData.h"
#include "game/SpyGame/CCursorFreeze.h"
#include "game/SpyGame/Investigation/CHintSources.h"
#include "game/SpyGame/ClickAreaChecker.h"
#include "game/SpyGame/dialogs/TipEvents.h"

#include "game/SpyGame/CHintManager.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyEventPerformer.h"
#include "game/SpyGame/Rooms/CInvestigationInterface.h"
#include "game/SpyGame/Rooms/CSpyEventsManager.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GUI {
class Style;
class Widget;
class Window;
} // namespace GUI
class aImage;
class aSound;
class CDialogBase;
class CGlobalMap;
class CInGameDialogs;
class CJournal;
class CPersonage;
class CResManager;
class CRoomBase;
class CRoomsManager;
class CSpyEventBase;
class CSpyItem;

// One investigation being played: its settings and texts, its rooms reached
// from a start room or the map, the room the player is in and the rooms left
// behind for close-ups, its personages, events, conversations and hints, its
// music, and the play state that decides each frame whether the player plays,
// watches a fade or answers a dialog.
class CInvestigation : public aSerialize::aSerializeEntity,
                       public CInvestigationInterface,
                       private CSpyEventPerformer {
public:
    // Play states.
    enum State : int32_t {
        StateConstructed = 0,
        StateInitialised = 1,
        StateLoaded = 2,
        StateCreated = 3,
        StateReady = 4,
        StatePlaying = 5,
        StateFadeIn = 6,
        StateFadeOut = 7,
        StateHelpPers = 8,
        StatePickItem = 9,
        StatePickEvidence = 10,
        StateItemIdent = 11,
        StateEventForItem = 12,
        StateJournal = 13,
        StateMap = 14,
        StateConversation = 15,
        StateComics = 16,
        StateFlash = 17,
        StateTip = 18,
        StateEndNotice = 20,
        StateFinished = 21,
        StateSolveConfirm = 22,
        StatePaused = 24,
        StateFrozen = 25,
        StateLoadLocation = 26,
        StateSearchFinish = 27,
    };

    // The rooms behind a close-up are darkened by this alpha.
    static constexpr int DimAlpha = 176;
    // Tall rooms are centred in the whole area, others in this upper band.
    static constexpr int PlayBand = 630;
    // A close-up fades in and takes no press where it was opened for this
    // long after it starts to show: such a press was aimed at what was there
    // before it. A press elsewhere makes it live at once and is answered.
    static constexpr float OpeningMoment = 0.35f;
    // A close-up that closed by itself (a search done, an event, a room that
    // steps back without a press) leaves the room below it deaf to presses
    // for this long once that room is live again: they were aimed at the
    // close-up. A press on the panel or on Mira's word is still answered.
    static constexpr float ClosingMoment = 0.5f;
    // The find-all tracks, in the order they take turns.
    static constexpr const char* FindAllTracks[] = {"vorn_tide", "vorn_thoughts_about_the_past",
                                                    "vorn_inkling_of_truth", "vorn_alone_in_the_woods"};

    CInvestigation();
    CInvestigation(const CInvestigation&) = delete;
    CInvestigation& operator=(const CInvestigation&) = delete;

    // Virtual slots, in slot order.
    ~CInvestigation() override;
    virtual void Init(CInGameDialogs* dialogs, CRoomsManager* rooms, CPersonagesManager* personages);
    // The folder ends in "/".
    virtual void Load(const std::string& baseFolder, const std::string& name);
    virtual void Create();
    virtual void Entry();
    virtual void Leave();
    virtual void Close();
    // nextInvestigation: the game goes on into the next investigation.
    virtual void Reset(bool nextInvestigation);
    virtual int32_t FrameMove(float dt);
    virtual void Render();
    virtual void SetCurrentRoom(CRoomBase* room) { m_currentRoom = room; }
    CRoomBase* GetCurrentRoom() override { return m_currentRoom; }
    virtual void Resume(bool flag);
    virtual void RestoreState() { m_state = m_restoreState; }
    virtual int64_t WindowProc(void* window, uint32_t message, uint64_t wParam, int64_t lParam);
    std::string GetRoomClass(const std::string& roomName) override;
    virtual float GetStartDisplay() { return m_startDisplay; }
    virtual float GetTimerDisplay() { return m_timerDisplay; }
    virtual void Pause();
    virtual bool CanPause();
    // Escape over a story movie: it closes without the story it leads into
    // and play steps back out of its place; the movie plays again on the
    // next look there.
    void BackOutOfFlash();
    virtual void OnLocationLoaded();
    virtual void UpdateGame(float dt);
    virtual bool ProcessEvents();
    // scope: the text section of the event's texts (its room's or the investigation's name).
    virtual bool ExecuteEvent(CSpyEventBase* event, const std::string& scope);
    virtual void OnEventChangePersonages(CSpyEventBase* event);
    virtual void ApplyEventItemsVisibility();
    virtual void ShowMessage(const std::string& textId);
    // The word of a search that ended, once play is back in the room below.
    void SaySearchDone();
    virtual void SelectPersonage(const std::string& name);
    virtual bool JumpToRoom(const std::string& name, bool closeUp, bool doNotPush);
    virtual bool GoBack();
    virtual void OpenGlobalMap();
    virtual void CloseGlobalMap();
    virtual void OpenJournal();
    virtual void CloseJournal();
    virtual void OnRoomChanged();
    // The back button shown and placed for the current room and the stack.
    void PlaceBackButton();
    // The back button placed at the current room's corner, clear of the panel's buttons.
    void FitBackButtonToRoom();
    virtual void RenderDebug();
    virtual void RenderRoomStack();
    virtual void RenderArrowTooltip();
    virtual void UpdateArrowTooltip(float dt, int mouseX, int mouseY);
    virtual bool StartPersonagesDialog(const std::string& dialogId);

    std::string GetName() override { return m_name; }
    std::string GetFolder() override { return m_folder; }
    bool IsMessageUnread() override;
    bool IsPressInFrame() override;
    CPersonagesManager* GetPersonagesManager() override { return m_personages; }
    CRoomsManager* GetRoomsManager() override { return m_rooms; }
    std::string GetLocationToLoad() const { return m_locationToLoad; }
    void SetLocationToLoad(const std::string& room) { m_locationToLoad = room; }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // What a save's fix-ups change in play (the journal or map closed, the
    // state stepped on), kept so that a save that could not be written puts
    // the game back where it was.
    struct PlaySnapshot {
        int32_t state = StateConstructed;
        int32_t savedState = -1;
        CRoomBase* room = nullptr;
        bool interactive = true;
    };
    PlaySnapshot TakePlaySnapshot() const;
    void RestorePlaySnapshot(const PlaySnapshot& before);
    // The states that wait for a dialog's answer; continuing shows no dialog.
    static bool WaitsForDialog(int32_t state);

    // The find-all background music: one call per playing frame in find-all mode.
    void UpdateFindAllMusic();
    // Where a room of that scaled size goes in the area, and the close-up
    // frame's height (0 for a room that is not a close-up).
    static aVec2 PlaceRoom(const aRect& area, uint16_t width, uint16_t height, int32_t frameMinHeight);
    static int32_t CloseUpFrameHeight(uint16_t height, int32_t frameMinHeight);
    // The back button's top left for a room's view.
    static aVec2 BackButtonPosition(const aRect& view);
    // The back button of that size moved from `at` onto the screen of the
    // given size and off the panel's other buttons: to their left, or below
    // them where the left has no room.
    static aVec2 FitBackButton(const aVec2& at, int32_t width, int32_t height, const std::vector<aRect>& buttons,
                               int32_t screenWidth = 1024, int32_t screenHeight = 768);
    static bool IsCloseUp(const aRect& area, uint16_t width, uint16_t height);

    // Plain accessors.
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    int32_t GetSavedState() const { return m_savedState; }
    void SetSavedState(int32_t state) { m_savedState = state; }
    float GetFade() const { return m_fade; }
    void SetFade(float fade) { m_fade = fade; }
    const std::vector<CRoomBase*>& GetRoomStack() const override { return m_roomStack; }
    const std::string& GetStartRoom() const { return m_startRoom; }
    const std::string& GetMusic() const { return m_music; }
    bool IsLocalTexts() const { return m_localTexts; }
    const std::string& GetTextPath(int index) const { return m_textPaths[index]; }
    const std::vector<std::string>& GetDossiers() const { return m_dossiers; }
    const std::map<std::string, std::string>& GetLocationPersonages() const { return m_locationPersonages; }
    const aOptionsFile& GetSettings() const { return m_settings; }
    bool IsMapEnabled() const { return m_mapEnabled; }
    bool IsBackRequested() const { return m_backRequested; }
    void SetBackRequested(bool back) { m_backRequested = back; }
    bool IsTooltipShown() const { return m_tooltipShown; }
    float GetTooltipAlpha() const { return m_tooltipAlpha; }
    int32_t GetTrackIndex() const { return m_trackIndex; }
    int32_t GetFindCount() const { return m_findCount; }
    float GetPlayTime() const { return m_playTime; }
    void SetPlayTime(float seconds) { m_playTime = seconds; }
    const std::list<float>& GetClickTimes() const { return m_clickTimes; }
    // Records a missed click at the play time; true when it completes a
    // penalty (the times and the play time are then cleared).
    bool CountMissedClick();
    GUI::Window* GetFrameWindow() const { return m_frameWindow.get(); }
    CRoomBase* GetMapRoom() const { return m_mapRoom; }
    CRoomBase* GetJournalRoom() const { return m_journalRoom; }
    CCursorFreeze& GetCursorFreeze() { return m_cursorFreeze; }
    const std::deque<CSpyItem*>& GetDebugItems() const { return m_debugItems; }
    ClickAreaChecker& GetClickChecker() { return m_clickChecker; }
    CSpyEventsManager& GetEvents() { return m_events; }
    CHintManager& GetHintManager() { return m_hints; }

private:
    // The way back out of the current close-up (the fade to the room below),
    // or the map without one; no event runs first.
    void FadeBack();
    // The find-all location data: item counts and a personage for every room.
    void AssembleFindAll();
    // The panel widget of that name, or none.
    GUI::Widget* PanelWidget(const char* name) const;
    bool IsWidgetVisible(const char* name) const;
    bool IsWidgetEnabled(const char* name) const;
    void SetWidgetVisible(const char* name, bool visible) const;
    void SetWidgetEnabled(const char* name, bool enabled) const;
    void SetRefresh(bool on) const;
    void HideMessage() const;
    void PlaySound(aSound* sound) const;
    void ChangeTrack(const std::string& track) const;
    void ApplyDefaultCursor() const;
    // The item taken off a cursor before the map or journal opens or closes.
    CSpyItem* TakeItemOffCursor(CRoomBase* room, bool onlyInventory);
    void GiveItemToCursor(CRoomBase* room, CSpyItem* item);
    // Closes the map; the room under it becomes current again, entered only
    // when enterBelow (a jump enters its own target and no other).
    void CloseMap(bool enterBelow);
    void UpdateHints();
    // The playing step's parts.
    void UpdatePanelButtons(bool held);
    // The player clicked the personage's photo: the next phrase, unless a
    // message is up.
    void HonourPhraseRequest();
    // Says why the journal button did not open the journal.
    void TellWhyNoJournal(bool held);
    // A back the player did not press for (byItself) makes the room below
    // skip the presses of its closing moment.
    void RequestBack(bool byItself = false);
    // Whether the left button went down in this frame.
    static bool LeftPressedNow();
    // True for a press in the closing moment of a close-up that closed by
    // itself; moves that moment on by dt.
    bool PressInClosingMoment(float dt);
    void OnBackRequested();
    void OnPanelResult(int result);
    // The map open with no room under it: play goes to the location left
    // before, else to the first place on the map; a finished search is not
    // gone back to. False when there is no such room.
    bool CloseMapToLocation();
    void OpenJournalPages(bool journalPages);
    void OnItemPicked();
    void UpdateDrag(bool held, int mouseX, int mouseY);
    void PlaceRooms();
    bool RoomAllowsBack(CRoomBase* room) const;
    void UpdateDialogState(float dt, bool updateRoom);
    void PassClickThroughTip();
    // While a tip is up, the pointer off its balloon shows the room's cursor.
    void ShowRoomPointerUnderTip() const;
    void PassClickOffPickedItem();
    // A press in this frame away from where the close-up fading in was opened.
    bool PressAwayFromOpening() const;
    // The picked item shown and answered: the room finishes its pick, play goes on.
    void EndPickItem();
    // The dialog's result is one of the two codes: it is hidden and the panel
    // refreshed again.
    bool DialogAnswered(CDialogBase* dialog, int code, int other = -1);
    // The map, cards, menu and hint buttons as saved; all: also the photo and
    // the solve and back buttons.
    void RestorePanelButtons(bool all);
    // The panel as a finished conversation leaves it.
    void EndConversationLook();
    CGlobalMap* Map() const;
    // What each event kind does (CInvestigationEvents.cpp).
    bool Perform(SpyEvents::EAddISpyToTask& event, const std::string& scope) override;
    bool Perform(SpyEvents::EAddThemeInJournal& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangeCursorOnItem& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangeHintState& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangeMapButton& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangeMapState& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangePersonageInfo& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangePersonagePhoto& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangePersonages& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangeRoomName& event, const std::string& scope) override;
    bool Perform(SpyEvents::EChangeVisibleTasks& event, const std::string& scope) override;
    bool Perform(SpyEvents::EDelFromInventory& event, const std::string& scope) override;
    bool Perform(SpyEvents::EEventForComics& event, const std::string& scope) override;
    bool Perform(SpyEvents::EEventForItem& event, const std::string& scope) override;
    bool Perform(SpyEvents::EGlintChanger& event, const std::string& scope) override;
    bool Perform(SpyEvents::EInvestigationClose& event, const std::string& scope) override;
    bool Perform(SpyEvents::EInvestigationWin& event, const std::string& scope) override;
    bool Perform(SpyEvents::EJumpToRoom& event, const std::string& scope) override;
    bool Perform(SpyEvents::EMagicStarsChanger& event, const std::string& scope) override;
    bool Perform(SpyEvents::ENpcItemIdent& event, const std::string& scope) override;
    bool Perform(SpyEvents::EPersonagesDialog& event, const std::string& scope) override;
    bool Perform(SpyEvents::EPlayFlash& event, const std::string& scope) override;
    bool Perform(SpyEvents::ESearchFinish& event, const std::string& scope) override;
    bool Perform(SpyEvents::ESetTaskCompleted& event, const std::string& scope) override;
    bool Perform(SpyEvents::EShowMessage& event, const std::string& scope) override;
    // Event helpers: the current personage and room name, an item by its key
    // text (silent), an image of no group, the current room's refresh, a
    // dialog state over the state it keeps.
    CPersonage* EventPersonage() const;
    std::string CurrentRoomName() const;
    CSpyItem* EventItem(const std::string& text) const;
    aImage* EventImage(const std::string& name) const;
    void RefreshCurrentRoom() const;
    void EnterDialogState(int32_t state);
    void HighlightMapButton();
    CJournal* Journal() const;
    // The state a save stores: a dialog that waits for its answer is not
    // saved, the state it was opened from is, with what the answer must still
    // do done now.
    int32_t SettleDialogForSave(int32_t state, int32_t savedState);
    // The identification's answer: its open item shown.
    void ShowIdentifiedOpenItem();

    CCursorFreeze m_cursorFreeze;
    aOptionsFile m_settings;
    aOptionsFile m_speakSettings;
    aOptionsFile m_hintSettings;
    std::string m_folder;
    std::string m_name;
    std::string m_startRoom;
    std::string m_music;
    bool m_localTexts = false;
    std::string m_textPaths[3];
    CResManager* m_hub = nullptr;
    CInGameDialogs* m_dialogs = nullptr;
    TipEvents m_tipEvents;
    aRect m_playArea{0, 0, 1024, 768};
    CSpyItem* m_pickedItem = nullptr;
    CSpyItem* m_identifiedItem = nullptr;
    CRoomBase* m_mapRoom = nullptr;
    CRoomBase* m_inventoryRoom = nullptr;
    CRoomBase* m_journalRoom = nullptr;
    GUI::Style* m_frameStyle = nullptr;
    std::shared_ptr<GUI::Window> m_frameWindow;
    aSound* m_dialogSound = nullptr;
    aSound* m_zoomInSound = nullptr;
    aSound* m_zoomOutSound = nullptr;
    CSpyEventBase* m_currentEvent = nullptr;
    CSpyEventBase* m_flashEvent = nullptr; // the event whose movie plays
    float m_startDisplay = 0.f;
    float m_timerDisplay = 0.f;
    std::map<std::string, std::string> m_roomClasses;
    std::deque<CSpyItem*> m_debugItems;
    int32_t m_state = StateConstructed;
    int32_t m_savedState = -1;
    int32_t m_pausedSavedState = -1; // the saved state of the state the pause froze
    int32_t m_restoreState = 0;
    CRoomsManager* m_rooms = nullptr;
    CConversationData m_conversations;
    CHintManager m_hints;
    std::string m_lastLocation;
    CRoomBase* m_currentRoom = nullptr;
    bool m_backRequested = false;
    bool m_backByItself = false; // the back under way was not asked for by a press
    // Mira's word a tip covered: the events wait until it is read or closed,
    // so the click that closed the tip does not pass it on.
    bool m_wordUnderTip = false;
    // Seconds the room below a close-up that closed by itself has been live
    // again, -1 when none did.
    float m_closedByItself = -1.f;
    // The room whose search ended: its word is said where play returns.
    std::string m_searchDoneRoom;
    CSpyEventsManager m_events;
    std::vector<CRoomBase*> m_roomStack;
    // The location play left by the last jump to another one: where the map
    // closes to when nothing lies under it.
    CRoomBase* m_previousLocation = nullptr;
    CPersonagesManager* m_personages = nullptr;
    float m_fade = 1.f;
    float m_openedFor = 0.f; // seconds since the close-up fading in started to show
    int32_t m_openedAtX = 0, m_openedAtY = 0; // the pointer as the close-up was opened
    bool m_mapEnabled = true;
    bool m_cursorVisible = true;
    // Photo, map, cards, hint and menu enabled; back and solve visible.
    bool m_savedPhoto = true;
    bool m_savedBack = false;
    bool m_savedSolve = false;
    bool m_savedMap = true;
    bool m_savedCards = true;
    bool m_savedHint = true;
    bool m_savedMenu = true;
    bool m_tooltipShown = false;
    float m_tooltipAlpha = 0.f;
    ClickAreaChecker m_clickChecker;
    std::list<float> m_clickTimes;
    float m_playTime = 0.f;
    std::string m_locationToLoad;
    std::map<std::string, std::string> m_locationPersonages;
    std::vector<std::string> m_dossiers;
    int32_t m_trackIndex = 0;
    int32_t m_findCount = 0;
    bool m_journalPagesShown = true;

    CHintSources m_hintSources;
};
