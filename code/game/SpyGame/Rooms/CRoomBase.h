#pragma once
#include "game/SpyGame/Rooms/CSpyEventsManager.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "umbr/gfx/aCurve.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class aAnim;
class aImage;
class aParticleSystem;
class aSound;
class CRoomDialogs;
struct TaskInfo;
class CPersonageInterface;
class CPersonagesManagerInterface;
class CResManager;
class CRoomsManager;
class CSpyItem;

// The base of every screen the player plays in: its data, its resources queued
// under the room name, its items and its states. Made by name through the room
// class registry and held by the rooms manager.
class CRoomBase : public aSerialize::aSerializeEntity {
public:
    enum State : uint32_t {
        StateCreated = 0,
        StateContext = 1,
        StateQueued = 2,
        StateLoaded = 3,
        StateReady = 4,
        StateDoor = 5,
        StateZoomRoom = 6,
        StateBack = 7,
        StateSearchDone = 8,
        StatePickWaiting = 9,
        StatePicked = 10,
        StateRunning = 11,
        StateConversation = 12,
    };

    // The files of the room, in this order.
    struct Paths {
        std::string investigationRoomFolder;
        std::string dataFolder;
        std::string textFolder;
        std::string objects;
        std::string layouts;
        std::string roomTexts;
        std::string itemTexts;
        std::string images;
        std::string textImages;
        std::string imagesExt;
        std::string textImagesExt;
        std::string particles;
        std::string autoParticles;
        std::string animations;
        std::string advAnimations;
        std::string sounds;
        std::string voices;
        std::string ambience;
    };

    // "room_ext.ini" [Hints].
    struct HintSettings {
        bool roomTaskQuestItems = true;
        bool roomTaskClickItems = true;
        bool roomTaskUseItems = true;
        bool invTaskQuestItems = true;
        bool invTaskClickItems = true;
        bool invTaskUseItems = true;
        bool questItems = true;
        bool clickUseItems = true;
        bool lockedItems = true;
        bool magicStarsDoors = true;
        std::vector<std::string> oneClickItems;
        std::vector<std::string> excludeItems;
    };

    struct ClickMark {
        float x = 0.f;
        float y = 0.f;
        float life = 0.f;
    };

    // A press made while a pick went on: what it was on, where, and what was
    // held then; answered once the pick is over.
    struct KeptPress {
        CSpyItem* target = nullptr;
        CSpyItem* held = nullptr;
        int x = 0;
        int y = 0;
    };

    // An item popping and fading where it stands; t runs from 1.0 to 3.0.
    struct VanishRecord {
        CSpyItem* item = nullptr;
        float t = 1.f;
    };

    // An item flying to the screen centre (phase 0), showing its caption
    // there (1), then flying into the inventory (2).
    struct FlyRecord {
        int32_t phase = 0;
        CSpyItem* item = nullptr;
        aCurve curve;
        uint32_t colour = 0xFFFFFFFF;
        aVec2 scale{1.f, 1.f};
        aVec2 shrinkRate{0.f, 0.f};
        aVec2 halfSize{0.f, 0.f};
        float angle = 0.f;
        float alpha = 1.f;
        float rotationSpeed = 0.f;
        float leg1Speed = 0.f;
        float timer = 0.f;
        CSpyItem* target = nullptr;
        // The flight time of the second leg, then its speed.
        float leg2 = 0.f;
        bool captionShown = false;
        std::u16string caption;
        bool firePending = false;
        aParticleSystem* particles = nullptr;
        bool particlesAlive = false;
    };

    // One star of a hint ring: its top-left corner, rotation and colour.
    struct RingStar {
        aVec2 at;
        float angle = 0.f;
        uint32_t colour = 0;
        float radius = 0.f;
    };
    // The ring around an item t seconds into its hint.
    static std::vector<RingStar> HintRing(float t, const aVec2& position, const aVec2& centre, float width,
                                          float height, int starWidth, int starHeight);

    static std::string GetClassStaticName() { return "RoomBase"; }
    static std::unique_ptr<CRoomBase> Create();
    static bool Register();

    CRoomBase();
    CRoomBase(const CRoomBase&) = delete;
    CRoomBase& operator=(const CRoomBase&) = delete;

    // Virtual slots, in slot order.
    virtual ~CRoomBase();
    virtual std::string GetClassName() const { return GetClassStaticName(); }
    virtual void PrepareSave(aSerialize::aSerializeUnit& unit);
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    // Only in state 0.
    virtual void SetManager(CRoomsManager* roomsManager, CPersonagesManagerInterface* personages,
                            CRoomDialogs* dialogs);
    // Only in state 2, once the resource hub reports its load done.
    virtual void AfterLoadInit(int32_t a, int32_t b);
    // True after the AfterLoadInit call that read the room (its items made),
    // until the next call: a room class reads its own parts once, then.
    bool LoadedNow() const { return m_loadedNow; }
    // Folders end in "/". Not in state 0.
    virtual void Init(const std::string& name, const std::string& investigationName, const std::string& dataFolder,
                      const std::string& investigationRoomFolder, const std::string& languageFolder,
                      const aOptionsFile& settings);
    // Frees what Init and AfterLoadInit made; from state 2 on.
    virtual void Unload();
    virtual void Reset();
    virtual void Entry(CSpyItem* entryItem);
    // Entry again after the journal or the map closed over the room: the
    // room's entry line is not said once more.
    void Return();
    virtual void ResetItemsPanelFade() { m_itemsPanelFade = 0.f; }
    virtual void Leave();
    virtual void ClearPersonageRoom(bool keep);
    virtual uint32_t Update(float dt, bool paused);
    // The pointer's picture for what a press at the point would do, answering
    // nothing: while a tip stands over the room, a press off it still reaches
    // the room.
    void ShowPointerAt(int x, int y);
    virtual CSpyItem* GetEntryItem() { return nullptr; }
    virtual void Render();
    virtual void RenderItemOnCursor();
    virtual void RenderOverInterface();
    virtual std::string GetName() const { return m_name; }
    virtual std::string GetInvestigationName() const { return m_investigationName; }
    virtual uint32_t GetState() const { return m_state; }
    virtual uint8_t* GetRoomFlags() { return m_roomFlags; }
    virtual void SetPosition(const aVec2& point, const aRect* rect);
    virtual aVec2 GetPosition() const { return m_origin; }
    virtual aVec2& GetPositionRef() { return m_origin; }
    virtual uint16_t GetScaledWidth() const;
    virtual uint16_t GetScaledHeight() const;
    virtual void SetScale(const aVec2& scale, bool keepCentre);
    virtual aVec2 GetScale() const { return m_scale; }
    virtual aVec2& GetScaleRef() { return m_scale; }
    virtual void SetAlpha(float alpha) { m_alpha = alpha; }
    virtual CSpyItem* FindItemUnderCursor();
    virtual CSpyItemManager* GetItemManager() { return &m_items; }
    // The item or null, without a log line.
    virtual CSpyItem* FindItem(const std::string& name);
    // Shows or hides the room's item of that name; false when the room has none.
    bool ShowItem(const std::string& name, bool visible);
    // The room has an item of that name and it is visible.
    bool IsItemShown(const std::string& name);
    // The item or null after the item manager's log line.
    virtual const CSpyItem* GetItemConst(const std::string& name);
    virtual void SetItemOnCursor(CSpyItem* item, CSpyItem* bigItem, std::shared_ptr<aVec2> hotspot, bool keepVisible);
    // The item on the cursor was taken from the inventory strip by the press
    // still held: let go over the room, it acts there as a press would.
    void StartDragFromStrip() { m_draggedFromStrip = true; }
    virtual void ReleaseItemOnCursor(bool usedUp);
    virtual CSpyItem* GetItemOnCursor() { return m_itemOnCursor; }
    virtual bool HasItemOnCursor() { return m_itemOnCursor != nullptr; }
    virtual std::string GetDoorTarget();
    virtual std::string GetZoomRoomTarget();
    virtual CSpyItem* GetPickedItem() { return m_state == StatePicked ? m_pickedItem : nullptr; }
    virtual void FinishPickItem();
    virtual void RefreshState(bool keepListSlots);
    virtual void Cheat();
    virtual void OnISpyHint() {}
    virtual void ShowHint();
    virtual bool OnHint() { return true; }
    virtual bool CanUseHint();
    virtual bool CanUseCards() { return true; }
    virtual bool CanUseMenu() { return true; }
    virtual bool CanUseMap();
    virtual void ShowMessageText(const std::u16string& text);
    virtual void ShowMessage(const std::string& textId, bool inRoomSection);
    virtual void ShowMessageAnySection(const std::string& textId);
    virtual void UpdateHintItems();
    virtual void Reserved56(void*, void*, void*) {}
    virtual bool IsPlayableRoom() { return true; }
    virtual bool CheckItemsFoundInOrigPlace(const std::string& group);
    virtual bool IsActive() const { return m_state >= StateDoor && m_state <= StateRunning; }
    virtual bool OnClickWithItem(float dt);
    virtual bool ApplyItemToFocused();
    virtual bool OnClick(float dt);
    virtual bool OnClickAtFocusedItem();
    virtual bool PickItem(CSpyItem* item, bool withEffect, float x, float y);
    virtual bool TakeItemToCursor(CSpyItem* item);
    virtual void StartHintForItem(const std::string& itemName);
    virtual void StopHintForItem(CSpyItem* item);
    virtual void CollectHintItems(std::vector<TaskInfo>& tasks, bool quest, bool use, bool click);
    virtual void UpdateItemOnCursor(float dt);
    virtual bool AutoPickItems();
    virtual void RenderItems();
    virtual void StopSounds();
    virtual void AddClickMark(float x, float y);
    virtual void FinishPickEffects();
    virtual void StartVanishEffect(CSpyItem* item);
    virtual void StartFlyToInventory(CSpyItem* item, float x, float y);
    virtual void UpdateFlyToInventory(float dt);
    virtual void RenderFlyToInventory();
    virtual void SetFinishWhenSearchDone(bool finish) { m_finishWhenSearchDone = finish; }
    // A thing of the room carried on the cursor goes back where it was taken
    // (a right click, Escape, the save); false when the room carries none.
    virtual bool PutCarriedBack() { return false; }
    // Whether a press on the item (null: none) at that point steps back: the
    // back item's does, unless a puzzle's own part drawn on it keeps the press.
    virtual bool LeadsBack(const CSpyItem* item, int x, int y) const;

    // Called by the investigation every frame before Update.
    void ResumeDeferredClick();
    // In state 12: the focused item's conversation, state 11, true.
    bool TakePendingDialog(std::string& conversation);
    // The exit tooltip's text for the focused exit.
    bool GetHoveredExit(std::string& text);
    void OpenZoomRoom(const std::string& room);
    void SelectDisplayName(const std::string& textId);
    // A sound of the room's own group, else of the common group; none otherwise.
    aSound* GetSound(const std::string& id);
    // Every running hint stops, then every effect finishes.
    void StopAllHints();
    // The item (or none) becomes the item on the cursor without a big item or
    // a hot spot.
    void InheritItemOnCursor(CSpyItem* item);

    // Plain accessors.
    const Paths& GetPaths() const { return *m_paths; }
    const aOptionsFile& GetSettings() const { return m_settings; }
    // The room.ini the puzzle controls read, moving its current section.
    aOptionsFile& GetSettings() { return m_settings; }
    const aOptionsFile& GetExtSettings() const { return m_extSettings; }
    const HintSettings& GetHintSettings() const { return m_hints; }
    const std::vector<std::string>& GetShuffleGroups() const { return m_shuffleGroups; }
    const std::map<std::string, std::vector<std::string>>& GetAutoPickAssignments() const { return m_autoPick; }
    const std::vector<CSpyItem*>& GetExitItems() const { return m_exitItems; }
    CSpyItem* GetBackgroundItem() const { return m_background; }
    aVec2 GetRoomSize() const { return m_roomSize; }
    bool IsEveryFullReset() const { return m_everyFullReset; }
    CSpyEventsManager& GetEventsManager() { return m_events; }
    aAmbientSoundSystem& GetAmbience() { return m_ambience; }
    CRoomsManager* GetRoomsManager() const { return m_roomsManager; }
    CPersonagesManagerInterface* GetPersonagesManager() const { return m_personages; }
    CRoomDialogs* GetDialogs() const { return m_ui; }
    // Text id to display name; the selected one, or "" without names.
    const std::map<std::string, std::u16string>& GetDisplayNames() const { return m_displayNames; }
    std::u16string GetDisplayName() const;
    aSound* GetSoundOnEntry() const { return m_soundOnEntry; }
    aSound* GetSoundOnBack() const { return m_soundOnBack; }
    aSound* GetBadClickSound() const { return m_soundBadClick; }
    aImage* GetClickMarkImage() const { return m_clickMarkImage; }
    const aRect& GetViewRect() const { return m_view; }
    float GetAlpha() const { return m_alpha; }
    CSpyItem* GetFocusedItem() const { return m_focusedItem; }
    CSpyItem* GetBackItem() const { return m_backItem; }
    CSpyItem* GetCursorBigItem() const { return m_cursorBigItem; }
    CSpyItem* GetEntryItemKept() const { return m_entryItem; }
    CPersonageInterface* GetPersonage() const { return m_personage; }
    const std::shared_ptr<aVec2>& GetHotspot() const { return m_hotspot; }
    aVec2 GetIconPosition() const { return m_iconPosition; }
    bool IsKeepVisible() const { return m_keepVisible; }
    bool GetSystemCursorOverRoom() const { return m_systemCursorOverRoom; }
    bool GetSystemCursorElsewhere() const { return m_systemCursorElsewhere; }
    const std::deque<ClickMark>& GetClickMarks() const { return m_clickMarks; }
    const std::vector<std::string>& GetHintList(int index) const { return m_hintCandidates[index]; }
    const std::map<CSpyItem*, float>& GetHintTimers() const { return m_hintTimers; }
    const std::set<std::string>& GetHintedItems() const { return m_hintedItems; }
    const std::list<VanishRecord>& GetVanishList() const { return m_vanish; }
    const std::list<FlyRecord>& GetFlyList() const { return m_fly; }
    // Presses kept while a pick went on that play has still to answer.
    bool HasKeptClicks() const { return !m_clicksAfterPick.empty(); }
    // True while a kept press, or a drop from the strip, is answered: the
    // rooms' own press checks see it as a press of this frame.
    static bool IsAnsweringKeptPress() { return s_answeringKeptPress; }
    float GetItemsPanelFade() const { return m_itemsPanelFade; }
    float GetItemsPanelFadeRate() const { return m_itemsPanelFadeRate; }
    bool IsInventoryPanelOpened() const { return m_inventoryPanelOpened; }
    bool IsBadClick() const { return m_badClick; }
    bool IsMouseOverRoom() const { return m_mouseOverRoom; }
    bool IsDeferredClick() const { return m_deferredClick; }
    bool IsHintUsed() const { return m_hintUsed; }
    bool IsClickSoundPlayed() const { return m_clickSoundPlayed; }
    bool IsPickedInFindAll() const { return m_pickedInFindAll; }
    void ClearPickedInFindAll() { m_pickedInFindAll = false; }
    bool IsFinishWhenSearchDone() const { return m_finishWhenSearchDone; }
    // A search that ends the room: every shown task of it is done, and the
    // room steps back as soon as it runs.
    bool IsSearchDone() const;
    int32_t GetSolveCount() const { return m_solveCount; }
    aAnim* GetHoverAnim() const { return m_hoverAnimVisible ? m_hoverAnim : nullptr; }

protected:
    // The dialog set's message box with a text of that section, long.
    virtual void ShowMessageIn(const std::string& textId, const std::string& section);
    // A sound of the room's own group, else of the common group; none for "".
    aSound* FindRoomSound(const std::string& id) const;
    void ReadRoomSection();
    void ReadExtSettings();
    void LogExtError(const std::string& text) const;
    bool HasPersonage(const std::string& name) const;
    // The mouse in game pixels and whether the left button went down this frame.
    void ReadMouse();
    // A right click or Escape came this frame.
    static bool PutBackAsked();
    bool MouseInView() const { return m_view.Contains(m_mouseX, m_mouseY); }
    // The visible item drawn topmost under the mouse, the held one aside.
    CSpyItem* ItemUnderMouse();
    // A press on a live target while the pick ends is kept for when play goes on.
    void KeepClickDuringPick();
    // Keeps a press on the live target under the mouse, once.
    void KeepPress();
    // The message box went by itself, or was clicked away from the point, a
    // moment ago: a press now was meant for it and does not step back out of
    // the room.
    bool LateForMessage() const;
    // Whether the message box takes a press at the point: not when a thing of
    // the room to click lies under it (the press acts on that thing).
    bool MessageTakesPress(int x, int y);
    bool IsLiveTarget(const CSpyItem* item) const;
    // A word on a wrong use is about the item in hand: once that item is not
    // held, it ends as soon as it has been read.
    void EndBadUseWord();
    // The word that a pick joins a carried thing gets its time to be read: a
    // later pick's word waits behind it, and a later landing ends it once read.
    void EndTwinWord();
    bool TwinWordUnread() const;
    void EndEntryWord();
    // A line of the room that names a step: not said on entry once the step
    // is done, and ended as soon as the step is done while it shows.
    void NameStep(const std::string& textId, std::function<bool()> done);
    bool IsStepDone(const std::string& textId) const;
    // The line shown and kept as the room's line, as the entry line is.
    void ShowStepLine(const std::string& textId);
    // The message closes while it shows the text of that id (the room's or the
    // investigation's): the state it told of has ended.
    void EndWordOf(const std::string& textId) const;
    // A press on an open door while an item is held; true when it goes through.
    bool GoThroughDoorHolding();
    void PlayRoomSound(aSound* sound) const;
    void SetPanelInteractive(bool on) const;
    void SetItemsPanelAlpha() const;
    void HideItemsPanelDesc() const;
    void SetCursorByName(const std::string& name) const;
    // A press where the mouse is (nothing held) would step back: outside a
    // close-up's view, or on the back item where it leads back.
    bool PressLeadsBack() const;
    // The pointer for what a press on the focused item (nothing held) does.
    void ShowFocusCursor() const;
    void ShuffleGroups();
    void CheckItemData();
    void AssignAutoPicks();
    // The end of one vanish record: false when the room went on without a
    // picked quest item.
    void CompleteVanish(VanishRecord& record, bool finishAtOnce);
    void UpdateVanish(float dt);
    void RenderVanish();
    void RenderHintRings();
    void UpdateHintTimers(float dt);
    void RestoreInventoryHiding();
    // "personage:item" as its personage part and item part; "item" has no personage.
    static std::pair<std::string, std::string> SplitEntry(const std::string& entry);

    std::string m_name;
    aOptionsFile m_settings;
    aOptionsFile m_extSettings;
    std::unique_ptr<Paths> m_paths;
    CResManager* m_hub = nullptr;
    CRoomsManager* m_roomsManager = nullptr;
    CPersonagesManagerInterface* m_personages = nullptr;
    CRoomDialogs* m_ui = nullptr; // the in-game dialog set's services, or none
    bool m_everyFullReset = false;
    std::vector<std::string> m_shuffleGroups;
    std::map<std::string, std::vector<std::string>> m_autoPick;
    HintSettings m_hints;
    CSpyItem* m_background = nullptr;
    aVec2 m_roomSize{0.f, 0.f};
    aImage* m_clickMarkImage = nullptr;
    std::string m_investigationName;
    int32_t m_loadArgA = 0;
    int32_t m_loadArgB = 0;
    CSpyItem* m_pickedItem = nullptr;
    CSpyItem* m_focusedItem = nullptr;
    CSpyItem* m_backItem = nullptr;
    aAnim* m_hoverAnim = nullptr;
    bool m_hoverAnimVisible = false;
    aVec2 m_hoverAnimPosition{0.f, 0.f};
    std::string m_exitTarget;
    std::vector<CSpyItem*> m_exitItems;
    std::map<std::string, std::u16string> m_displayNames;
    std::map<std::string, std::u16string>::const_iterator m_selectedName;
    aAmbientSoundSystem m_ambience;
    aSound* m_soundOnEntry = nullptr;
    aSound* m_soundOnBack = nullptr;
    aSound* m_soundBadClick = nullptr;
    aSound* m_soundClickGood = nullptr;
    aSound* m_soundPickQuest = nullptr;
    aSound* m_soundPickOnCursor = nullptr;
    aSound* m_soundFoundClue = nullptr;
    aSound* m_soundMessage = nullptr;
    CPersonageInterface* m_personage = nullptr;
    std::vector<std::string> m_hintCandidates[3];
    std::deque<ClickMark> m_clickMarks;
    bool m_mouseOverRoom = false;
    bool m_deferredClick = false;
    CSpyItem* m_deferredItem = nullptr;
    std::deque<KeptPress> m_clicksAfterPick; // pressed while a pick went on, answered in turn
    static inline bool s_answeringKeptPress = false;
    CSpyItem* m_badUseItem = nullptr;      // held when its wrong-use word was shown
    std::u16string m_badUseWord;
    std::u16string m_twinWord;             // the carried-already word shown at the last twin's landing
    bool m_twinWordEnds = false;           // a landing since: it ends once read
    std::string m_wordAfterTwin;           // a pick's word held back until the twin's word is read
    std::string m_entryWord;               // the text id of the line shown on entry
    bool m_entryWordEnds = false;          // something was used up since: the line ends once read
    std::map<std::string, std::function<bool()>> m_steps; // a line's text id: its step is done
    bool m_returning = false;              // entered again from the journal or the map
    bool m_badClick = false;
    uint32_t m_state = StateCreated;
    bool m_loadedNow = false;
    uint8_t m_roomFlags[4] = {1, 1, 0, 1};
    CSpyItemManager m_items;
    aVec2 m_origin{0.f, 0.f};
    aVec2 m_scale{1.f, 1.f};
    float m_alpha = 1.f;
    aRect m_view{};
    bool m_systemCursorOverRoom = true;
    bool m_systemCursorElsewhere = true;
    CSpyItem* m_itemOnCursor = nullptr;
    CSpyItem* m_cursorBigItem = nullptr;
    std::shared_ptr<aVec2> m_hotspot;
    bool m_keepVisible = false;
    aVec2 m_iconPosition{0.f, 0.f};
    CSpyItem* m_entryItem = nullptr;
    std::map<CSpyItem*, float> m_hintTimers;
    std::set<std::string> m_hintedItems;
    std::list<VanishRecord> m_vanish;
    std::list<FlyRecord> m_fly;
    int32_t m_solveCount = 0;
    CSpyEventsManager m_events;
    bool m_finishWhenSearchDone = false;
    float m_itemsPanelFade = 0.f;
    float m_itemsPanelFadeRate = 0.f;
    bool m_inventoryPanelOpened = false;
    bool m_hintUsed = false;
    bool m_clickSoundPlayed = false;
    bool m_pickedInFindAll = false;
    int m_mouseX = 0;
    int m_mouseY = 0;
    bool m_pressed = false;
    bool m_draggedFromStrip = false;
};
