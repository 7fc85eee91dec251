/*
 * Declares an item's state and the interface through which the rest of the game drives it, nearly
 * all of it virtual so that derived classes can replace single behaviours. Data comes in two
 * layers: settings read from the definitions, and run-time copies that play changes, often as
 * pairs such as m_cursorSetting and m_cursorName. The key and the three managers arrive through
 * Init, so it has to precede whatever looks up items, objects or sounds by name. The spy objects,
 * included items and sounds are held as plain pointers that start null, while the effects and the
 * script adapter are shared between copies.
 */
#pragma once
#include "game/SpyGame/items/CScrAdapter.h"
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough here because the header uses these types only by pointer,
// reference or shared_ptr. Code that calls into them needs their full headers.
class aOptionsFile;
class aParticleSystem;
class aSound;
class CRoomsManagerInterface;
class CSpyItemManager;
class CSpyObjManager;
class CSpyObject;

// One interactive thing of a room, registered as "Item": shows up to three
// spy objects (main, hover, locked) and keeps the lock, visibility, pick,
// hint and effect states, dependencies on other items and groups, and a win
// condition for the events. Items named "#S" or "#S<digit>", "_" and another
// item's name are that item's included parts.
//
// Index: construction and registry; settings; links; reset and lock rule;
// update; drawing; state operations; transform; cloning; save block.
class CSpyItem : public aSerialize::aSerializeEntity {
public:
    // Kinds 1 and 2 are quest items, kinds 2 and 3 are cursor items, so QuestCursor answers yes to
    // both questions. The values are fixed explicitly and the field itself is a plain int32_t, so
    // a new kind must be added to the tests in IsQuestItem, IsCursorItem and IsInventoryItem as
    // needed.
    enum QuestKind : int32_t { QuestNone = 0, QuestInventory = 1, QuestCursor = 2, QuestOnlyCursor = 3 };

    CSpyItem();
    virtual ~CSpyItem();
    // Copy construction is deleted while assignment is allowed, so a copy is always made into an
    // item that already exists, as CopyFrom does. Passing an item by value does not compile.
    CSpyItem(const CSpyItem&) = delete;
    // Member-wise: settings, state, links and the shared effects and adapter.
    CSpyItem& operator=(const CSpyItem& other) = default;

    static std::string GetClassStaticName() { return "Item"; }
    static std::unique_ptr<CSpyItem> Create();
    static bool Register();

    // Set by any change of an item's visibility; read and cleared by the click handling.
    static bool& VisibilityChanged();

    // The static name is bound to this class, so a derived class that does not override this
    // method still reports "Item".
    virtual std::string GetClassName() const { return GetClassStaticName(); }
    // The 30 fields of the item's block.
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);
    // The only method that takes the key and the managers. Until it runs, the manager pointers are
    // null, unless assignment has copied them from another item.
    virtual void Init(const ItemKey& key, CRoomsManagerInterface* roomsManager, CSpyItemManager* itemManager,
                      CSpyObjManager* objectManager);
    // Definitions has the item's section current.
    virtual void OneTimeInit(aOptionsFile& definitions);
    virtual void LinkObjects();
    virtual void Reset();
    virtual void UpdateLock();
    virtual void Update(float dt);
    virtual void UpdateObject(float dt);
    virtual void OnRoomEntry() {}
    virtual void OnRoomLeave();
    virtual void Draw();
    // Overloaded virtuals: a derived class that overrides only one DrawAt hides the other from
    // callers using the derived type, unless it adds a using declaration. The same holds for
    // SetPosition.
    virtual void DrawAt(float x, float y, uint32_t colour);
    virtual void DrawAt(const aVec2& point, uint32_t colour);
    virtual void SetTag(int32_t tag);
    virtual int32_t GetTag() const;
    virtual bool HasIcon() const;
    virtual void DrawIcon(bool centred);
    virtual bool IsVisible() const { return m_visible; }
    virtual void SetPicked(bool picked);
    virtual bool IsPicked() const { return m_picked; }
    virtual bool HitTest(int x, int y);
    virtual bool OnClick();
    virtual void SetVisible(bool visible);
    virtual CScrAdapter<CSpyItem>* GetScriptAdapter() const { return m_adapter.get(); }
    virtual aVec2 GetPosition() const;
    virtual aVec2 GetCenter() const;
    virtual aVec2 GetInitialPosition() const;
    // Takes whole coordinates, so a fractional argument loses its fraction: 10.7 arrives as 10.
    // Values must lie between -32768 and 32767.
    virtual void SetPosition(int16_t x, int16_t y, bool withIncluded);
    virtual void SetPosition(const aVec2& point, bool withIncluded);
    virtual float GetAngle() const;
    virtual void SetAngle(float angle, bool withIncluded);
    virtual aVec2 GetPivot() const;
    virtual void SetPivot(float x, float y, bool withIncluded);
    virtual aVec2 GetScale() const;
    virtual aVec2 GetInitialScale() const;
    virtual void SetScale(const aVec2& scale, bool keepCentre, bool withIncluded);
    virtual bool IsQuestItem() const { return m_questKind == QuestInventory || m_questKind == QuestCursor; }
    virtual bool IsCursorItem() const { return m_questKind == QuestCursor || m_questKind == QuestOnlyCursor; }
    // Narrower than IsQuestItem: kind 1 counts only while m_iSpyQuestItem is off. An item with
    // kind 1 and that flag set is a quest item but not an inventory item, and kind 2 is never one.
    virtual bool IsInventoryItem() const { return m_questKind == QuestInventory && !m_iSpyQuestItem; }
    virtual std::string GetUsedItem() const { return m_usedItem; }
    virtual bool TryApplyItem(const std::string& name);
    virtual bool GetNotVanishOnApply() const { return m_notVanishOnApply; }
    // Leaves m_locked alone. An unlocked item that is disabled reports locked through IsLocked,
    // and reports unlocked again once it is enabled, with no call to Unlock.
    virtual void SetDisabled(bool disabled) { m_disabled = disabled; }
    virtual void Unlock(bool withSound);
    virtual void Lock();
    virtual bool CanUnlock();
    virtual bool GetAutoActivateOnUnlock() const { return m_autoActivateOnUnlock; }
    // Joins two independent flags, so a true result does not tell which one is set. Ask IsDisabled
    // to tell a disabled item from one that is merely locked.
    virtual bool IsLocked() const { return m_locked || m_disabled; }
    virtual bool IsDisabled() const { return m_disabled; }
    // Steady and hover highlight are separate flags, so switching one off leaves the other as it
    // was. IsHighlight reports the steady one only, IsHoverHighlight the other.
    virtual void SetHighlight(bool on) { m_steadyHighlight = on; }
    virtual bool IsHighlight() const { return m_steadyHighlight; }
    virtual void SetHoverHighlight(bool on) { m_hoverHighlight = on; }
    // Stores the mode only; m_hintLevel keeps its present value.
    virtual void SetHint(int32_t mode) { m_hintMode = mode; }
    virtual void SetMagicStars(bool on);
    virtual void SetGlint(bool on);
    virtual bool HasMagicStars() const { return m_magicStarsOn; }
    virtual bool HasGlint() const { return m_glintOn; }
    virtual void SetEffectsWhenLocked(bool on) { m_effectsWhenLocked = on; }
    virtual bool GetEffectsWhenLocked() const { return m_effectsWhenLocked; }
    virtual float GetWidthF() const;
    virtual uint16_t GetWidth() const;
    virtual float GetHeightF() const;
    virtual uint16_t GetHeight() const;
    virtual uint32_t GetColor() const;
    virtual uint32_t GetInitialColor() const;
    virtual void SetColor(uint32_t colour, bool withIncluded);
    // Returns the stored result and evaluates nothing, so it is only as fresh as the last write to
    // m_win. The condition's text comes from GetWinCondition.
    virtual bool IsWinConditionMet() const { return m_win; }
    virtual std::string GetGroup() const { return m_group; }
    virtual void SetText(const std::u16string& text, bool warn);
    virtual std::u16string GetText() const;
    virtual void Restart(bool withIncluded);
    virtual bool IsPlaying() const;
    // Default arguments follow the static type of the call, not the object. An override should
    // repeat false for extra, or the same call could mean different things through a base and a
    // derived pointer.
    virtual void SetPaused(bool paused, bool withIncluded, bool extra = false);
    virtual bool CanAutoPick() const;
    virtual bool GetAnimPickItem() const { return m_animPick; }
    virtual void SetAlphaClick(uint8_t value, bool withIncluded);

    ItemKey GetKey() const { return m_key; }
    std::string GetName() const { return m_key.name; }
    // An exact match on the name alone; the rest of the key is not compared, so this suits lookups
    // where the room is already settled.
    bool IsName(const std::string& name) const { return m_key.name == name; }
    std::string GetISpyGroup() const { return m_iSpyGroup; }
    std::string GetUserData() const { return m_userData; }
    // Changes the run-time text and not m_userDataSetting, so the value from the settings is still
    // there to return to. SetCursorName treats m_cursorSetting the same way.
    void SetUserData(const std::string& text) { m_userData = text; }
    ItemKey GetInventoryItemKey() const { return m_inventoryKey; }
    ItemKey GetInGroupKey() const { return m_inGroupKey; }
    void SetInventoryItemKey(const std::string& text);
    void SetInGroupKey(const std::string& text);
    bool SetInclude(bool include);
    bool GetInclude() const { return m_include; }
    bool GetIconOnCursor() const { return m_iconOnCursor; }
    std::string GetCursorName() const { return m_cursorName; }
    std::string GetLockCursorName() const { return m_lockCursorName; }
    void SetCursorName(const std::string& name) { m_cursorName = name; }
    void SetAlpha(float alpha, bool withIncluded);
    float GetAlpha() const;
    void ShowIncluded(bool show);
    // Copies the source, renames this item and clones its main object under
    // the lower-cased new name.
    void CopyFrom(const CSpyItem& source, const std::string& newName, const aVec2* initialPosition = nullptr,
                  const aVec2* initialScale = nullptr, const uint32_t* initialColor = nullptr);

    // Reads m_isIncluded, a different flag from the m_include that GetInclude returns. The two are
    // not interchangeable.
    bool IsIncluded() const { return m_isIncluded; }
    // A reference to the live list, not a copy. Do not hold iterators into it across calls that
    // may relink the items.
    const std::vector<CSpyItem*>& GetIncludedItems() const { return m_included; }
    // Null until an object is linked, as are the hover and locked objects; check before use.
    CSpyObject* GetMainObject() const { return m_main; }
    CSpyObject* GetHoverObject() const { return m_hover; }
    CSpyObject* GetLockedObject() const { return m_lockedObject; }
    bool IsHovered() const { return m_hovered; }
    bool IsApplied() const { return m_applied; }
    int32_t GetQuestKind() const { return m_questKind; }
    int32_t GetHintMode() const { return m_hintMode; }
    float GetHintLevel() const { return m_hintLevel; }
    float GetRestartCountdown() const { return m_restartCountdown; }
    float GetRestartMin() const { return m_restartMin; }
    float GetRestartMax() const { return m_restartMax; }
    bool IsISpyItem() const { return m_iSpyItem; }
    bool IsISpyQuestItem() const { return m_iSpyQuestItem; }
    uint8_t GetDiffLevel() const { return m_diffLevel; }
    // The setting, as opposed to IsHoverHighlight, which tells whether the highlight is on now.
    bool GetHoverHighlightSetting() const { return m_hoverHighlightSetting; }
    bool IsHoverHighlight() const { return m_hoverHighlight; }
    std::string GetWinCondition() const { return m_winCondition; }
    std::string GetMainObjectName() const { return m_objectName; }
    aVec2 GetCursorHotSpot() const { return m_cursorHotSpot; }
    std::string GetPersonagesDialog() const { return m_personagesDialog; }
    bool HasPersonagesDialog() const { return m_hasDialog; }
    // Set from PersonagesDialog at each reset; a click on the item takes it.
    bool IsDialogPending() const { return m_dialogPending; }
    // Touches only the pending flag. HasPersonagesDialog answers from m_hasDialog, so it stays
    // true after the dialog is taken.
    void SetDialogPending(bool pending) { m_dialogPending = pending; }
    bool IsDisableCheat() const { return m_disableCheat; }
    // Borrowed pointer, null while there is no effect. The shared_ptr members keep the system
    // alive, so callers must neither delete it nor keep it beyond them.
    aParticleSystem* GetMagicStarsSystem() const { return m_magicStars.get(); }
    aParticleSystem* GetGlintSystem() const { return m_glint.get(); }
    aSound* GetVisibleSound() const { return m_soundVisible; }
    aSound* GetAnimSound() const { return m_soundPlayAnim; }
    aSound* GetClickUseSound() const { return m_soundClickUse; }
    aSound* GetBadClickUseSound() const { return m_soundBadClickUse; }
    aSound* GetBadApplySound() const { return m_soundBadApply; }
    aSound* GetPickSound() const { return m_soundPick; }
    // The index must be 0 to 5 and is not checked. It follows the order of m_deps: 0 is the access
    // item, 3 the visible group, 5 the invisible group.
    std::string GetDependency(int index) const { return m_deps[index]; }
    // Numbered copies handed out with this item as their template; kept by
    // the item (not copied to clones), so a rebuilt room counts from 0.
    uint32_t GetNumberedCopies() const { return m_numberedCopies; }
    void SetNumberedCopies(uint32_t count) { m_numberedCopies = count; }

protected:
    // An item reference: a name of the own room, or "room:name" through the rooms manager.
    CSpyItem* ResolveItem(const std::string& text) const;
    CSpyItemManager* GetItemManager() const { return m_itemManager; }
    CRoomsManagerInterface* GetRoomsManager() const { return m_roomsManager; }
    CSpyObjManager* GetObjectManager() const { return m_objectManager; }
    void SetHoverHighlightSetting(bool on) { m_hoverHighlightSetting = on; }

private:
    static void PlaySound(aSound* sound, bool loop = false);
    aSound* FindSound(const std::string& name) const;
    aSound* ReadSound(aOptionsFile& definitions, const std::string& key) const;
    CSpyObject* ShownObject() const;
    // Takes a reference, so the caller must already have an object to show; a null result from
    // ShownObject must not be dereferenced for it.
    void DrawHighlight(CSpyObject& shown);
    // Const, so it cannot start the countdown itself; the caller has to store the result in
    // m_restartCountdown.
    float NextRestartDelay() const;
    // The returned pointer must be kept, in m_magicStars or m_glint, or the effect is released at
    // once.
    std::shared_ptr<aParticleSystem> MakeEffect(const char* templateName);
    void PlaceEffects();
    // The test is a plain function pointer, so a lambda passed here cannot capture anything and
    // must judge by the item alone.
    bool GroupAll(const std::string& group, bool (*test)(const CSpyItem&)) const;

    ItemKey m_key;
    CRoomsManagerInterface* m_roomsManager = nullptr;
    CSpyItemManager* m_itemManager = nullptr;
    CSpyObjManager* m_objectManager = nullptr;
    bool m_isIncluded = false;

    // Settings.
    std::string m_objectName, m_hoverName, m_lockedName, m_usedItem, m_winCondition, m_group, m_iSpyGroup;
    // Access item, access group, visible item, visible group, invisible item, invisible group.
    std::string m_deps[6];
    std::string m_userDataSetting, m_cursorSetting = "default", m_lockCursorSetting = "default";
    std::string m_personagesDialog;
    bool m_visibleSetting = true, m_hoverHighlightSetting = false, m_magicStarsSetting = false,
         m_glintSetting = false, m_highlightForLocked = false, m_notVanishOnApply = false,
         m_autoActivateOnUnlock = false, m_autoActivateOnAnimFinish = false, m_autoLockAfterOneUse = false,
         m_autoPick = false, m_animPick = false, m_iSpyItem = false, m_iSpyQuestItem = false,
         m_disableCheat = false, m_lockOnPlayAnim = false, m_lockOnPlaySndOnVisible = false,
         m_iconOnCursorSetting = true, m_hasDialog = false, m_startAnimOnUnlock = false, m_loopAnimSound = false,
         m_loopVisibleSound = false, m_includeSetting = false;
    uint8_t m_diffLevel = 1;
    int32_t m_questKind = QuestNone;
    int32_t m_flashMode = 0;
    float m_restartMin = 0.f, m_restartMax = 0.f;
    aVec2 m_cursorHotSpot;
    ItemKey m_inventoryKeySetting, m_inGroupKeySetting;
    aSound* m_soundClickUse = nullptr;
    aSound* m_soundBadClickUse = nullptr;
    aSound* m_soundApply = nullptr;
    aSound* m_soundBadApply = nullptr;
    aSound* m_soundUnlock = nullptr;
    aSound* m_soundPick = nullptr;
    aSound* m_soundPlayAnim = nullptr;
    aSound* m_soundVisible = nullptr;

    // Links.
    CSpyObject* m_main = nullptr;
    CSpyObject* m_hover = nullptr;
    CSpyObject* m_lockedObject = nullptr;
    std::vector<CSpyItem*> m_included;

    // Shared ownership lets member-wise assignment compile and leaves both items holding the same
    // system until one is given its own.
    std::shared_ptr<aParticleSystem> m_magicStars;
    std::shared_ptr<aParticleSystem> m_glint;
    std::shared_ptr<CScrAdapter<CSpyItem>> m_adapter;

    // Run-time state.
    bool m_picked = false, m_visible = true, m_applied = true, m_steadyHighlight = false, m_win = false,
         m_hoverHighlight = false;
    int32_t m_hintMode = 0;
    float m_hintLevel = 0.f;
    bool m_levelRising = true;
    // A fresh item starts locked and not disabled, so IsLocked is true until something clears
    // m_locked.
    bool m_magicStarsOn = false, m_glintOn = false, m_effectsWhenLocked = false, m_hovered = false,
         m_disabled = false, m_locked = true, m_showIncluded = true, m_wasPlaying = false;
    float m_restartCountdown = 0.f;
    bool m_animSoundStarted = false, m_visibleSoundStarted = false;
    std::string m_userData, m_cursorName = "default", m_lockCursorName = "default";
    bool m_iconOnCursor = true;
    ItemKey m_inventoryKey, m_inGroupKey;
    bool m_include = false;
    bool m_dialogPending = false;
    uint32_t m_numberedCopies = 0;
};
