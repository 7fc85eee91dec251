/*
 * Runs one item of a room: up to three drawn objects (main, hover, locked), the included items
 * that follow it, its sounds and its particle effects. Init sets defaults, OneTimeInit reads the
 * settings, LinkObjects turns names into pointers and Reset copies settings into live state; they
 * are meant to run in that order, as each uses what the former left. Update then advances
 * animation and sounds, applies the lock rule and drops the hover mark, which HitTest sets and
 * drawing reads. Serialize stores live state only, so a load needs an item already set up.
 */
#include "game/SpyGame/items/CSpyItem.h"

#include "game/SpyGame/items/CRoomsManagerInterface.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/SpyItemRegistry.h"
#include "game/SpyGame/items/objects/CSpyObjManager.h"
#include "game/SpyGame/items/objects/CSpyObject.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The constant exists for its initialiser, which registers the class during static initialisation;
// its value is not read.
[[maybe_unused]] const bool registeredCSpyItem = CSpyItem::Register();

// Included items are named with this, an optional digit, "_" and the owner's name: "#S_Lamp" and
// "#S3_Lamp" both belong to "Lamp".
constexpr const char* IncludedPrefix = "#S";
// The share of the object's own alpha that a full highlight is drawn with.
constexpr float HighlightStrength = 0.5f;

// The default serves only a missing key. A present value goes through atoi, so "2" is true, while
// a word such as "yes" reads as 0 and is false even where the default is true.
bool Flag(const aOptionsFile& d, const std::string& key, bool def)
{
    return d.HasKey(key) ? std::atoi(d.GetValue(key).c_str()) != 0 : def;
}

std::string Text(const aOptionsFile& d, const std::string& key, const std::string& def = "")
{
    return d.HasKey(key) ? d.GetValue(key) : def;
}

} // namespace

CSpyItem::CSpyItem() = default;
CSpyItem::~CSpyItem() = default;

std::unique_ptr<CSpyItem> CSpyItem::Create() { return std::make_unique<CSpyItem>(); }

bool CSpyItem::Register() { return GetSpyItemClassRegistry().Register(GetClassStaticName(), &Create); }

// One flag for all items. SetVisible raises it on a real change; Reset, LinkObjects and loading
// write m_visible directly and leave it alone.
bool& CSpyItem::VisibilityChanged()
{
    static bool changed = false;
    return changed;
}

// --- Construction and settings ---------------------------------------------

void CSpyItem::Init(const ItemKey& key, CRoomsManagerInterface* roomsManager, CSpyItemManager* itemManager,
                    CSpyObjManager* objectManager)
{
    m_key = key;
    entityName = key.name;
    entityKeep = 0;
    m_roomsManager = roomsManager;
    m_itemManager = itemManager;
    m_objectManager = objectManager;
    m_visibleSetting = true;
    m_hoverHighlightSetting = m_magicStarsSetting = m_glintSetting = m_highlightForLocked = false;
    m_notVanishOnApply = m_autoActivateOnUnlock = m_autoActivateOnAnimFinish = m_autoLockAfterOneUse = false;
    m_autoPick = m_animPick = m_iSpyItem = m_iSpyQuestItem = m_disableCheat = false;
    m_lockOnPlayAnim = m_lockOnPlaySndOnVisible = m_hasDialog = m_startAnimOnUnlock = false;
    m_loopAnimSound = m_loopVisibleSound = false;
    m_iconOnCursorSetting = true;
    m_diffLevel = 1;
    m_questKind = QuestNone;
    m_flashMode = 0;
    m_restartMin = m_restartMax = 0.f;
    m_cursorHotSpot = aVec2();
    m_inventoryKeySetting = ItemKey(ItemKey::InventoryRoom, "");
    m_inGroupKeySetting = ItemKey(ItemKey::InventoryRoom, "");
    m_includeSetting = false;
    m_soundClickUse = m_soundBadClickUse = m_soundApply = m_soundBadApply = nullptr;
    m_soundUnlock = m_soundPick = m_soundPlayAnim = m_soundVisible = nullptr;
    // The name must go on after the prefix, so "#S" alone is an ordinary item.
    m_isIncluded = key.name.size() > 2 && key.name.compare(0, 2, IncludedPrefix) == 0;
    m_iconOnCursor = true;
}

aSound* CSpyItem::FindSound(const std::string& name) const
{
    CResManager* resources = CResManager::getSingleton();
    if (!resources || !resources->GetSoundManager())
        return nullptr;
    aSoundManager* sounds = resources->GetSoundManager();
    // A sound of the item's own room takes precedence over one of the same name registered without
    // a room.
    if (sounds->HasSound(name, m_key.room))
        return sounds->GetSound(name, m_key.room);
    return sounds->GetSound(name, "");
}

aSound* CSpyItem::ReadSound(aOptionsFile& definitions, const std::string& key) const
{
    return definitions.HasKey(key) ? FindSound(definitions.GetValue(key)) : nullptr;
}

// Needs Init first, since sounds are looked up by the room in m_key. What is read here are mostly
// settings; Reset copies them into the live fields, so a changed setting of that kind shows after
// the next Reset.
void CSpyItem::OneTimeInit(aOptionsFile& d)
{
    m_objectName = Text(d, "Object");
    m_cursorSetting = Text(d, "Cursor", "default");
    m_lockCursorSetting = Text(d, "CursorForLock", "default");
    m_diffLevel = d.HasKey("DiffLevel") ? static_cast<uint8_t>(std::atoi(d.GetValue("DiffLevel").c_str())) : 1;
    m_iSpyItem = Flag(d, "IsISpyItem", false);
    m_iSpyQuestItem = Flag(d, "IsISpyItemQuest", false);
    m_iSpyGroup = Text(d, "ISpyGroup");
    m_group = Text(d, "Group");
    m_visibleSetting = Flag(d, "Visible", true);
    if (d.HasKey("IsQuestItem")) {
        const std::string quest = d.GetValue("IsQuestItem");
        // The match is exact, case included; any other text leaves the item without a quest kind.
        m_questKind = quest == "Inventory" ? QuestInventory
                      : quest == "Cursor"  ? QuestCursor
                      : quest == "OnlyCursor" ? QuestOnlyCursor
                                              : QuestNone;
        // The clash is only logged; both settings stay as they were read.
        if (m_iSpyItem)
            a_log("CSpyItem::OneTimeInit(). Error, item '%s' have two mutually exclusive flags - IsISpyItem and "
                  "IsQuestItem!",
                  m_key.ToString().c_str());
    }
    m_notVanishOnApply = Flag(d, "NotVanishOnApply", false);
    m_hoverHighlightSetting = Flag(d, "HighlightOnMouseHover", false);
    if (d.HasKey("Flash")) {
        const std::string flash = d.GetValue("Flash");
        m_flashMode = flash == "Rapid" ? 1 : flash == "Smooth" ? 2 : 0;
    }
    m_magicStarsSetting = Flag(d, "MagicStars", false);
    m_glintSetting = Flag(d, "Glint", false);
    m_highlightForLocked = Flag(d, "HighlightForLocked", false);
    m_autoLockAfterOneUse = Flag(d, "AutoLockAfterOneUse", false);
    m_autoActivateOnUnlock = Flag(d, "AutoActivateOnUnlock", false);
    m_autoActivateOnAnimFinish = Flag(d, "AutoActivateOnAnimFinish", false);
    m_autoPick = Flag(d, "AutoPickItem", false);
    m_animPick = Flag(d, "AnimPickItem", false);
    m_hoverName = Text(d, "ObjectOnMouseHover");
    m_lockedName = Text(d, "ObjectOnItemLocked");
    m_usedItem = Text(d, "UsedItem");
    m_winCondition = Text(d, "IsWinItem");
    m_lockOnPlayAnim = Flag(d, "LockOnPlayAnim", false);
    m_lockOnPlaySndOnVisible = Flag(d, "LockOnPlaySndOnVisible", false);
    // The position in this table is the meaning of an m_deps entry: even ones name an item, odd
    // ones a group. CanUnlock and Reset address them by number, so the order must not change.
    static const char* const depKeys[6] = {"DepFromAccessItem",  "DepFromAccessGroup",    "DepFromVisibleItem",
                                           "DepFromVisibleGroup", "DepFromInvisibleItem", "DepFromInvisibleGroup"};
    for (int i = 0; i < 6; ++i)
        m_deps[i] = Text(d, depKeys[i]);
    m_restartMin = m_restartMax = 0.f;
    if (d.HasKey("AutoRestartAnim")) {
        float low = 0.f, high = 0.f;
        // "3/5" gives a delay between 3 and 5, and "4" alone gives exactly 4. Text with no leading
        // number leaves both at 0, which Update takes as no automatic restart.
        const int read = std::sscanf(d.GetValue("AutoRestartAnim").c_str(), "%f/%f", &low, &high);
        if (read >= 1) {
            m_restartMin = low;
            m_restartMax = read == 2 ? high : low;
        }
    }
    m_startAnimOnUnlock = Flag(d, "StartAnimOnUnlock", false);
    m_cursorHotSpot = aVec2();
    if (d.HasKey("CursorHotSpot")) {
        std::vector<int32_t> spot;
        d.GetIntList(spot, "CursorHotSpot");
        // One number serves both axes; of a longer list the first and the last are used.
        if (!spot.empty())
            m_cursorHotSpot = aVec2(static_cast<float>(spot.front()), static_cast<float>(spot.back()));
    }
    m_iconOnCursorSetting = Flag(d, "IconOnCursor", true);
    m_disableCheat = Flag(d, "DisableCheat", false);
    m_userDataSetting = Text(d, "UserData");
    // Only the name is taken from the text; the room is always the inventory's.
    m_inventoryKeySetting = ItemKey(ItemKey::InventoryRoom, ItemKey(Text(d, "Item")).name);
    m_inGroupKeySetting = ItemKey(ItemKey::InventoryRoom, "");
    if (d.HasKey("InGroup"))
        m_inGroupKeySetting.name = ItemKey(d.GetValue("Group")).name;
    m_includeSetting = Flag(d, "Include", false);
    m_hasDialog = d.HasKey("PersonagesDialog");
    m_personagesDialog = Text(d, "PersonagesDialog");
    m_soundClickUse = ReadSound(d, "SoundOnClickUse");
    m_soundBadClickUse = ReadSound(d, "SoundOnBadClickUse");
    m_soundApply = ReadSound(d, "SoundOnApplyItem");
    m_soundBadApply = ReadSound(d, "SoundOnBadApplyItem");
    m_soundUnlock = ReadSound(d, "SoundOnUnlock");
    m_soundPick = ReadSound(d, "SoundOnPick");
    m_soundPlayAnim = ReadSound(d, "SoundOnPlayAnim");
    m_loopAnimSound = Flag(d, "LoopAnimSound", false);
    m_soundVisible = ReadSound(d, "SoundOnVisible");
    m_loopVisibleSound = Flag(d, "LoopSoundOnVisible", false);
}

// --- Links --------------------------------------------------------------------

void CSpyItem::LinkObjects()
{
    // An empty name or a missing object manager gives null, and the rest of the class treats each
    // of the three objects as optional.
    auto find = [this](const std::string& name) -> CSpyObject* {
        return name.empty() || !m_objectManager ? nullptr : m_objectManager->GetObject(name);
    };
    m_main = find(m_objectName);
    m_included.clear();
    // Included items collect none of their own, so the nesting is one level deep and the calls
    // passed on to them cannot go round in a circle.
    if (!m_isIncluded && m_itemManager) {
        std::vector<std::string> prefixes{IncludedPrefix};
        for (char digit = '0'; digit <= '9'; ++digit)
            prefixes.push_back(std::string(IncludedPrefix) + digit);
        // Tries eleven names in a fixed order, for "Lamp" from "#S_Lamp" and "#S0_Lamp" up to
        // "#S9_Lamp", and keeps those that exist.
        for (const std::string& prefix : prefixes) {
            const std::string name = prefix + "_" + m_key.name;
            if (m_itemManager->HasItem(name))
                m_included.push_back(m_itemManager->GetItem(name));
        }
        // The owner's visibility replaces the included item's own. The setting is overwritten too,
        // or the included item's next Reset would bring its old value back. Written directly, this
        // plays no sound and raises no change flag.
        for (CSpyItem* item : m_included) {
            item->m_visible = m_visibleSetting;
            item->m_visibleSetting = m_visibleSetting;
        }
    }
    m_hover = find(m_hoverName);
    m_lockedObject = find(m_lockedName);
}

// Finds the item a dependency names, or null. HasItem is asked first because it is silent, while
// asking the rooms manager for an unknown item logs a line. CanUnlock treats null as no obstacle,
// so a name that leads nowhere does not keep the item locked.
CSpyItem* CSpyItem::ResolveItem(const std::string& text) const
{
    if (text.empty())
        return nullptr;
    const ItemKey key(text);
    // "name" and ":name" both name an item of the own room.
    if (key.room.empty()) {
        if (m_itemManager && m_itemManager->HasItem(key.name))
            return m_itemManager->GetItem(key.name);
        return nullptr;
    }
    if (m_roomsManager && m_roomsManager->HasItem(key.room, key.name))
        return m_roomsManager->GetItem(key.room, key.name);
    return nullptr;
}

// --- Reset and the lock rule ----------------------------------------------

float CSpyItem::NextRestartDelay() const
{
    // Only shows: drawn apart from the game's draws, which it would shift by
    // as many restarts as the frames so far allowed.
    const int r = a_randLook();
    // Draw 0 gives the minimum and A_RAND_MAX the maximum; with "3/5" a draw halfway gives 4.
    // Equal bounds give that same delay each time.
    return m_restartMin + static_cast<float>(r) * (m_restartMax - m_restartMin) / static_cast<float>(A_RAND_MAX);
}

// Returns the item to its settings. LinkObjects must have run, since the effects and the playing
// state below depend on m_main, and the group check needs the item manager's groups in place.
void CSpyItem::Reset()
{
    for (CSpyObject* object : {m_main, m_hover, m_lockedObject})
        if (object)
            object->Reset();
    m_hintLevel = 0.f;
    m_hoverHighlight = m_hoverHighlightSetting;
    m_visible = m_visibleSetting;
    m_hintMode = m_flashMode;
    m_picked = false;
    m_steadyHighlight = false;
    m_levelRising = true;
    SetMagicStars(m_magicStarsSetting);
    SetGlint(m_glintSetting);
    // An item that asks for no used item counts as applied from the start, otherwise CanUnlock
    // could never pass.
    m_applied = m_usedItem.empty();
    m_effectsWhenLocked = m_highlightForLocked;
    m_win = false;
    m_disabled = false;
    // Items start locked even when nothing holds them. UpdateLock opens those that are free
    // without a sound; left to Update, the same opening would play the unlock sound.
    m_locked = true;
    m_showIncluded = true;
    m_wasPlaying = m_main && m_main->IsPlaying();
    m_userData = m_userDataSetting;
    m_cursorName = m_cursorSetting;
    m_lockCursorName = m_lockCursorSetting;
    m_restartCountdown = NextRestartDelay();
    m_visibleSoundStarted = m_soundVisible == nullptr;
    m_animSoundStarted = false;
    m_iconOnCursor = m_iconOnCursorSetting;
    m_dialogPending = m_hasDialog;
    m_inventoryKey = m_inventoryKeySetting;
    m_inGroupKey = m_inGroupKeySetting;
    m_include = m_includeSetting;
    // The odd entries are the groups. An unknown one is logged and cleared, so the line does not
    // come again at later resets and GroupAll then lets the empty name pass.
    for (int i : {1, 3, 5}) {
        if (!m_deps[i].empty() && (!m_itemManager || !m_itemManager->FindGroup(m_deps[i]))) {
            a_log("Item '%s' - not exist dependence group with name '%s'", m_key.ToString().c_str(),
                  m_deps[i].c_str());
            m_deps[i].clear();
        }
    }
    // Made once and kept over later resets. If the room is not found, the next Reset tries again.
    if (!m_adapter && m_roomsManager) {
        if (CRoomBase* room = m_roomsManager->GetRoom(m_key.room))
            m_adapter = std::make_shared<CScrAdapter<CSpyItem>>(*room, *this);
    }
}

// Only ever opens; locking again is left to Update.
void CSpyItem::UpdateLock()
{
    if (CanUnlock())
        Unlock(false);
}

// True when the test holds for the whole group. An empty name, a missing manager, an unknown group
// and a group without matching items all count as true, so they never block the lock rule.
bool CSpyItem::GroupAll(const std::string& group, bool (*test)(const CSpyItem&)) const
{
    if (group.empty() || !m_itemManager)
        return true;
    const CSpyItemManager::ItemList* items = m_itemManager->FindGroup(group);
    if (!items)
        return true;
    // An item whose own group name differs from the one asked for is skipped, even if it stands in
    // the list.
    for (const CSpyItem* item : *items)
        if (item->GetGroup() == group && !test(*item))
            return false;
    return true;
}

// The whole lock rule: each check can only refuse, and the item may open when none does. It
// changes nothing itself, so Update can ask it each frame both to open and to close the item.
bool CSpyItem::CanUnlock()
{
    if (m_disabled || !m_applied)
        return false;
    // Holds the item locked for as long as its animation runs; the sound check below does the same
    // for the sound of appearing.
    if (m_lockOnPlayAnim && IsPlaying())
        return false;
    if (m_lockOnPlaySndOnVisible && m_soundVisible && m_soundVisible->IsPlaying())
        return false;
    if (CSpyItem* item = ResolveItem(m_deps[0]); item && item->IsLocked())
        return false;
    if (!GroupAll(m_deps[1], [](const CSpyItem& i) { return !i.IsLocked(); }))
        return false;
    if (CSpyItem* item = ResolveItem(m_deps[2]); item && !item->IsVisible())
        return false;
    if (!GroupAll(m_deps[3], [](const CSpyItem& i) { return i.IsVisible(); }))
        return false;
    // The reverse of entry 2: here the named item must be hidden, and entry 5 asks the same of a
    // whole group.
    if (CSpyItem* item = ResolveItem(m_deps[4]); item && item->IsVisible())
        return false;
    if (!GroupAll(m_deps[5], [](const CSpyItem& i) { return !i.IsVisible(); }))
        return false;
    return true;
}

void CSpyItem::Unlock(bool withSound)
{
    // An open item returns here, so the sound plays only at the change from locked to open.
    if (!m_locked)
        return;
    m_locked = false;
    if (withSound)
        PlaySound(m_soundUnlock);
    if (m_winCondition == "Unlocked")
        m_win = true;
}

void CSpyItem::Lock()
{
    if (m_locked)
        return;
    m_locked = true;
    // Locking uses up the applied item: CanUnlock refuses until TryApplyItem succeeds again. An
    // item without a used item may open at the next Update if nothing else holds it.
    if (!m_usedItem.empty())
        m_applied = false;
    // The "Unlocked" win follows the lock in both directions, so it is lost when the item closes.
    if (m_winCondition == "Unlocked")
        m_win = false;
}

// --- Update ---------------------------------------------------------------------

void CSpyItem::PlaySound(aSound* sound, bool loop)
{
    if (sound)
        sound->Play(loop, false);
}

void CSpyItem::UpdateObject(float dt)
{
    if (m_main)
        m_main->Update(dt);
}

// The order matters: objects advance first, then the sounds and highlight that follow them, then
// the lock rule, and the hover mark is dropped last because the highlight above still reads it.
// Hidden items skip the animation part but can still be locked.
void CSpyItem::Update(float dt)
{
    if (m_visible && m_main) {
        for (CSpyObject* object : {m_main, m_hover, m_lockedObject})
            if (object)
                object->Update(dt);
        const bool playing = m_main->IsPlaying();
        // Fires on the one frame where the animation was running after the last Update and has now
        // ended. OnClick refuses a locked item, so the click is then lost.
        if (m_autoActivateOnAnimFinish && m_wasPlaying && !playing)
            OnClick();
        m_wasPlaying = m_main->IsPlaying();
        // The delay runs only while the animation stands still. With 0.5 left and frames of 0.2 it
        // goes to 0.3, 0.1 and then below zero, so the third frame restarts the animation and
        // draws a new delay.
        if (!m_wasPlaying && m_restartMax != 0.f) {
            m_restartCountdown -= dt;
            if (m_restartCountdown <= 0.f) {
                m_restartCountdown = NextRestartDelay();
                Restart(true);
            }
        }
        // The sound follows the animation: paused when it stops and resumed when it runs, a paused
        // sound still counting as playing. The started flag keeps a sound that ended by itself
        // from beginning again in the middle of the animation.
        if (m_soundPlayAnim) {
            if (m_main->IsPlaying()) {
                if (m_soundPlayAnim->IsPlaying() && m_soundPlayAnim->GetPause())
                    m_soundPlayAnim->SetPause(false);
                else if (!m_soundPlayAnim->IsPlaying() && !m_animSoundStarted) {
                    m_soundPlayAnim->Play(m_loopAnimSound, false);
                    m_animSoundStarted = true;
                }
            } else if (m_soundPlayAnim->IsPlaying() && !m_soundPlayAnim->GetPause()) {
                m_soundPlayAnim->SetPause(true);
            }
        }
        // While the item is locked its effects and flashing stand still, unless the settings ask
        // for them on locked items. Draw applies the same test, so nothing advances unseen here.
        if (!(IsLocked() && !m_effectsWhenLocked)) {
            if (m_magicStars && m_magicStarsOn)
                m_magicStars->Update(dt);
            if (m_glint && m_glintOn)
                m_glint->Update(dt);
            if (m_hintMode != 0) {
                // Under a steady or hover highlight the flash is held at its start, so it begins
                // from dark again once that highlight ends.
                if (m_steadyHighlight || (m_hovered && m_hoverHighlight)) {
                    m_hintLevel = 0.f;
                    m_levelRising = true;
                } else if (m_hintMode == 1) {
                    m_hintLevel += dt;
                    // Taking 1 off instead of setting 0 keeps the remainder and so the rhythm: 0.9
                    // plus a step of 0.2 goes on from 0.1. DrawHighlight lights the object while
                    // the level is above 0.5, about half of each round.
                    if (m_hintLevel >= 1.f)
                        m_hintLevel -= 1.f;
                } else if (m_hintMode == 2) {
                    // The level climbs to 1 and falls back to 0, held at each end before it turns,
                    // so the strength drawn from it never leaves its range.
                    if (m_levelRising) {
                        m_hintLevel += dt;
                        if (m_hintLevel >= 1.f) {
                            m_hintLevel = 1.f;
                            m_levelRising = false;
                        }
                    } else {
                        m_hintLevel -= dt;
                        if (m_hintLevel <= 0.f) {
                            m_hintLevel = 0.f;
                            m_levelRising = true;
                        }
                    }
                }
            }
        }
    }
    // Stands outside the block above, so an item without a main object sounds as well. A sound
    // paused by OnRoomLeave is resumed; otherwise it starts once, until Reset clears the flag.
    if (m_visible && m_soundVisible) {
        if (m_soundVisible->IsPlaying() && m_soundVisible->GetPause())
            m_soundVisible->SetPause(false);
        else if (!m_visibleSoundStarted) {
            m_soundVisible->Play(m_loopVisibleSound, false);
            m_visibleSoundStarted = true;
        }
    }
    // A locked item opens only while visible; a hidden one stays locked even when CanUnlock would
    // pass. An open item is checked whether visible or not and closes as soon as a condition
    // fails.
    if (IsLocked() && m_visible) {
        if (CanUnlock()) {
            // Has to come before the automatic click, which a locked item would refuse. With
            // AutoLockAfterOneUse that click closes the item again in the same frame.
            Unlock(true);
            if (m_startAnimOnUnlock)
                Restart(true);
            if (m_autoActivateOnUnlock)
                OnClick();
        }
    } else if (!CanUnlock()) {
        Lock();
    }
    // A hover lasts until the end of the next Update, so HitTest must find it again for each
    // frame.
    m_hovered = false;
}

void CSpyItem::OnRoomLeave()
{
    // Paused rather than stopped, so Update can carry on from the same place when the room is
    // entered again.
    for (aSound* sound : {m_soundVisible, m_soundPlayAnim})
        if (sound && sound->IsPlaying())
            sound->SetPause(true);
    m_hovered = false;
}

// --- Drawing --------------------------------------------------------------------

CSpyObject* CSpyItem::ShownObject() const
{
    // Locked comes before hovered: a locked item shows its locked object, or the main one if it
    // has none, even under the pointer.
    if (IsLocked())
        return m_lockedObject ? m_lockedObject : m_main;
    if (m_hovered)
        return m_hover ? m_hover : m_main;
    return m_main;
}

// Draws the shown object a second time in blend mode 1 with reduced alpha. Steady and hover
// highlights come first, then the blinking of mode 1, which is full or nothing, then mode 2, which
// scales with the level.
void CSpyItem::DrawHighlight(CSpyObject& shown)
{
    float strength = 0.f;
    if (m_steadyHighlight || (m_hovered && m_hoverHighlight))
        strength = HighlightStrength;
    else if (m_hintMode == 1)
        strength = m_hintLevel > 0.5f ? HighlightStrength : 0.f;
    else if (m_hintMode == 2)
        strength = m_hintLevel * HighlightStrength;
    // A separate hover object is itself the highlight and is not drawn twice.
    if (strength <= 0.f || (m_hover && &shown == m_hover))
        return;
    aGraphServer* graph = aGraphServer::get();
    if (graph)
        graph->setBlendMode(1);
    const uint32_t colour = shown.GetColor();
    // Only the top byte changes: 0xFFFFFFFF at strength 0.5 gives 255 * 0.5 = 127, so the second
    // pass uses 0x7FFFFFFF.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(colour >> 24) * strength);
    shown.SetColor((colour & 0x00FFFFFFu) | (alpha << 24));
    shown.Draw();
    // The colour belongs to the object, so it must be put back or each frame would dim it further.
    shown.SetColor(colour);
    if (graph)
        graph->setBlendMode(0);
}

void CSpyItem::Draw()
{
    if (!m_visible || !m_main)
        return;
    CSpyObject* shown = ShownObject();
    shown->Draw();
    // The highlight goes straight over the object, PostDraw follows for locked items too, and the
    // particles come last so that they lie on top.
    if (!IsLocked() || m_effectsWhenLocked)
        DrawHighlight(*shown);
    shown->PostDraw();
    if (IsLocked() && !m_effectsWhenLocked)
        return;
    if (m_magicStars && m_magicStarsOn)
        m_magicStars->Render();
    if (m_glint && m_glintOn)
        m_glint->Render();
}

void CSpyItem::DrawAt(float x, float y, uint32_t colour)
{
    // Draws the main object wherever the caller wants it, without asking for visibility, lock or
    // hover.
    if (m_main)
        m_main->DrawAt(x, y, colour);
}

void CSpyItem::DrawAt(const aVec2& point, uint32_t colour)
{
    if (m_main)
        m_main->DrawAt(point, colour);
}

void CSpyItem::SetTag(int32_t tag)
{
    if (m_main)
        m_main->SetTag(tag);
}

int32_t CSpyItem::GetTag() const { return m_main ? m_main->GetTag() : 0; }
bool CSpyItem::HasIcon() const { return m_main && m_main->HasIcon(); }

void CSpyItem::DrawIcon(bool centred)
{
    if (m_main && m_questKind != QuestNone)
        m_main->DrawIcon(centred);
}

// --- State operations ---------------------------------------------------------

void CSpyItem::SetPicked(bool picked)
{
    m_picked = picked;
    if (m_main)
        m_main->SetIconMode(picked);
    // Goes through SetVisible so that the sounds and included items follow and the change flag is
    // raised.
    SetVisible(!picked);
    m_win = picked && m_winCondition == "InInventory";
}

bool CSpyItem::HitTest(int x, int y)
{
    // Included items never take the pointer; it has to hit their owner.
    if (m_isIncluded)
        return false;
    m_hovered = m_main && m_main->HitTest(x, y);
    return m_hovered;
}

// True if the click was taken; a locked item refuses it without a sound. The sound and the win
// come before the automatic lock, so the use that closes the item still counts.
bool CSpyItem::OnClick()
{
    if (IsLocked())
        return false;
    PlaySound(m_soundClickUse);
    if (m_winCondition == "CLICKUSE")
        m_win = true;
    if (m_autoLockAfterOneUse)
        Lock();
    return true;
}

void CSpyItem::SetVisible(bool visible)
{
    // Asking for the present state does nothing, so the sounds, the "Examine" win and the change
    // flag follow real changes only.
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_soundVisible) {
        // Shares its flag with Update, so whichever comes first starts the sound and the other
        // does not start it again.
        if (visible && !m_visibleSoundStarted) {
            m_soundVisible->Play(m_loopVisibleSound, false);
            m_visibleSoundStarted = true;
        } else if (!visible && m_soundVisible->IsPlaying()) {
            m_soundVisible->Stop();
        }
    }
    // Included items hidden by ShowIncluded stay hidden when their owner appears.
    for (CSpyItem* item : m_included)
        item->SetVisible(m_showIncluded ? visible : false);
    // Update leaves this sound alone while the item is hidden, so it has to be paused here.
    if (m_soundPlayAnim && m_soundPlayAnim->IsPlaying())
        m_soundPlayAnim->SetPause(!visible);
    if (visible && m_winCondition == "Examine")
        m_win = true;
    VisibilityChanged() = true;
}

void CSpyItem::ShowIncluded(bool show)
{
    m_showIncluded = show;
    // Showing them does not override the owner: under a hidden owner they stay hidden until it
    // appears.
    for (CSpyItem* item : m_included)
        item->SetVisible(show ? m_visible : false);
}

bool CSpyItem::TryApplyItem(const std::string& name)
{
    // An item already applied refuses a second one, which also covers items that need none.
    // Success does not unlock by itself; the next Update does that if the other conditions hold.
    if (m_disabled || m_applied || name != m_usedItem)
        return false;
    PlaySound(m_soundApply);
    m_applied = true;
    return true;
}

bool CSpyItem::CanAutoPick() const { return m_autoPick && !m_picked && m_visible && IsQuestItem() && !IsLocked(); }

// Only the name is replaced; a room given in the text is dropped and the key stays in the
// inventory.
void CSpyItem::SetInventoryItemKey(const std::string& text) { m_inventoryKey.name = ItemKey(text).name; }
void CSpyItem::SetInGroupKey(const std::string& text) { m_inGroupKey.name = ItemKey(text).name; }

bool CSpyItem::SetInclude(bool include)
{
    // Answers the former value, so a caller can put it back later.
    const bool previous = m_include;
    m_include = include;
    return previous;
}

// --- Effects ----------------------------------------------------------------------

std::shared_ptr<aParticleSystem> CSpyItem::MakeEffect(const char* templateName)
{
    CResManager* resources = CResManager::getSingleton();
    aParticleSystem* source = resources ? resources->FindParticle(templateName, "") : nullptr;
    // Without the template the item simply draws without the effect.
    if (!source)
        return nullptr;
    // Each item runs its own copy of the template, since SetScale fits the emitter to the size of
    // that item.
    auto system = std::make_shared<aParticleSystem>(*source);
    system->Reset();
    return system;
}

void CSpyItem::SetMagicStars(bool on)
{
    m_magicStarsOn = on;
    // Created at the first switching on and kept when switched off, so later calls only change the
    // flag. Without a main object there is nothing to fit it to; the flag is still set.
    if (on && m_main && !m_magicStars) {
        m_magicStars = MakeEffect("MagicStars");
        if (m_magicStars) {
            // Setting the present position and scale again moves nothing, but it centres the new
            // system through PlaceEffects and sizes its emitter. This comes before Fire so that
            // the first particles appear in the right place.
            SetPosition(GetPosition(), false);
            SetScale(GetScale(), false, false);
            m_magicStars->Fire();
        }
    }
}

void CSpyItem::SetGlint(bool on)
{
    m_glintOn = on;
    if (on && m_main && !m_glint) {
        m_glint = MakeEffect("Glint");
        if (m_glint) {
            SetPosition(GetPosition(), false);
            SetScale(GetScale(), false, false);
            m_glint->Fire();
        }
    }
}

void CSpyItem::PlaceEffects()
{
    if (!m_main)
        return;
    const aVec2 p = m_main->GetPosition();
    // An object at (100, 50) of size 40 by 20 gets its effects at (120, 60).
    const aVec2 centre(p.x + m_main->GetWidth() * 0.5f, p.y + m_main->GetHeight() * 0.5f);
    for (aParticleSystem* system : {m_magicStars.get(), m_glint.get()})
        if (system)
            system->MoveWithParticles(centre);
}

// --- Transform ----------------------------------------------------------------------

aVec2 CSpyItem::GetPosition() const { return m_main ? m_main->GetPosition() : aVec2(); }
aVec2 CSpyItem::GetInitialPosition() const { return m_main ? m_main->GetInitialPosition() : aVec2(); }

aVec2 CSpyItem::GetCenter() const
{
    // Half the size, not a place in the room: it does not include the position. Whole-number
    // division rounds down, so a width of 5 gives 2.
    return aVec2(static_cast<float>(GetWidth() / 2), static_cast<float>(GetHeight() / 2));
}

void CSpyItem::SetPosition(int16_t x, int16_t y, bool withIncluded)
{
    SetPosition(aVec2(static_cast<float>(x), static_cast<float>(y)), withIncluded);
}

void CSpyItem::SetPosition(const aVec2& point, bool withIncluded)
{
    // Read before the main object moves; the offsets below are measured from it.
    const aVec2 old = m_main ? m_main->GetPosition() : aVec2();
    if (m_main) {
        m_main->SetPosition(point);
        if (withIncluded)
            for (CSpyItem* item : m_included) {
                const aVec2 at = item->GetPosition();
                // Keeps the distance to the main object: when that goes from (10, 10) to (30, 10),
                // an included item at (15, 20) goes to (35, 20). False stops the call from being
                // passed on further.
                item->SetPosition(aVec2(point.x + at.x - old.x, point.y + at.y - old.y), false);
            }
        PlaceEffects();
    }
    for (CSpyObject* object : {m_hover, m_lockedObject}) {
        if (!object)
            continue;
        // Without a main object there is no old position to keep a distance from, so the point is
        // used as it is.
        if (!m_main) {
            object->SetPosition(point);
            continue;
        }
        const aVec2 at = object->GetPosition();
        object->SetPosition(aVec2(point.x + at.x - old.x, point.y + at.y - old.y));
    }
}

float CSpyItem::GetAngle() const { return m_main ? m_main->GetAngle() : 0.f; }

void CSpyItem::SetAngle(float angle, bool withIncluded)
{
    for (CSpyObject* object : {m_main, m_hover, m_lockedObject})
        if (object)
            object->SetAngle(angle);
    if (withIncluded)
        for (CSpyItem* item : m_included)
            item->SetAngle(angle, false);
}

aVec2 CSpyItem::GetPivot() const { return m_main ? m_main->GetPivot() : aVec2(); }

void CSpyItem::SetPivot(float x, float y, bool withIncluded)
{
    if (m_main) {
        m_main->SetPivot(x, y);
        if (withIncluded) {
            const aVec2 p = m_main->GetPosition();
            for (CSpyItem* item : m_included) {
                const aVec2 at = item->GetPosition();
                // Turns the pivot into the included item's own coordinates so that all turn about
                // one point: with the main object at (100, 100) and pivot (10, 10), an item at
                // (90, 100) gets (20, 10), and both mean (110, 110).
                item->SetPivot(x + p.x - at.x, y + p.y - at.y, false);
            }
        }
    }
    for (CSpyObject* object : {m_hover, m_lockedObject})
        if (object)
            object->SetPivot(x, y);
}

aVec2 CSpyItem::GetScale() const { return m_main ? m_main->GetScale() : aVec2(); }
aVec2 CSpyItem::GetInitialScale() const { return m_main ? m_main->GetInitialScale() : aVec2(); }

void CSpyItem::SetScale(const aVec2& scale, bool keepCentre, bool withIncluded)
{
    if (m_main) {
        m_main->SetScale(scale, keepCentre);
        if (withIncluded)
            for (CSpyItem* item : m_included)
                item->SetScale(scale, keepCentre, false);
        if (m_magicStars) {
            // Read after the main object has been scaled, so the emitter takes the new size.
            const float halfW = m_main->GetWidth() * 0.5f, halfH = m_main->GetHeight() * 0.5f;
            aParticleSystem::Settings& s = m_magicStars->EditSettings();
            s.emitterSize[0] = halfW;
            s.emitterSize[1] = halfH;
            // The rate grows with the area but never falls below 12: a 200 by 100 object gives 100
            // * 50 / 400 = 12.5, cut to 12, and a 400 by 200 one gives 50.
            const float rate = std::max(12.f, std::floor(halfW * halfH / 400.f));
            s.emitPerSec[0] = s.emitPerSec[1] = rate;
        }
    }
    for (CSpyObject* object : {m_hover, m_lockedObject})
        if (object)
            object->SetScale(scale, keepCentre);
}

float CSpyItem::GetWidthF() const { return m_main ? m_main->GetWidth() : 0.f; }
float CSpyItem::GetHeightF() const { return m_main ? m_main->GetHeight() : 0.f; }
// Rounds to the nearest whole number with halves going up, so 12.5 becomes 13.
uint16_t CSpyItem::GetWidth() const { return static_cast<uint16_t>(std::lround(GetWidthF())); }
uint16_t CSpyItem::GetHeight() const { return static_cast<uint16_t>(std::lround(GetHeightF())); }

namespace {
// The object the colour and alpha answer for.
CSpyObject* AnswerObject(CSpyObject* main, CSpyObject* hover, CSpyObject* locked, bool isLocked, bool hovered)
{
    // Unlike ShownObject, a locked item without a locked object still answers for its hover object
    // while hovered. The result is null when no object fits, which the callers turn into 0.
    if (isLocked && locked)
        return locked;
    if (hovered && hover)
        return hover;
    return main;
}
} // namespace

uint32_t CSpyItem::GetColor() const
{
    CSpyObject* o = AnswerObject(m_main, m_hover, m_lockedObject, IsLocked(), m_hovered);
    return o ? o->GetColor() : 0;
}

uint32_t CSpyItem::GetInitialColor() const
{
    CSpyObject* o = AnswerObject(m_main, m_hover, m_lockedObject, IsLocked(), m_hovered);
    return o ? o->GetInitialColor() : 0;
}

float CSpyItem::GetAlpha() const
{
    CSpyObject* o = AnswerObject(m_main, m_hover, m_lockedObject, IsLocked(), m_hovered);
    return o ? o->GetAlpha() : 0.f;
}

void CSpyItem::SetColor(uint32_t colour, bool withIncluded)
{
    for (CSpyObject* object : {m_main, m_hover, m_lockedObject})
        if (object)
            object->SetColor(colour);
    if (withIncluded)
        for (CSpyItem* item : m_included)
            item->SetColor(colour, false);
}

void CSpyItem::SetAlpha(float alpha, bool withIncluded)
{
    for (CSpyObject* object : {m_main, m_hover, m_lockedObject})
        if (object)
            object->SetAlpha(alpha);
    // The particle systems are no objects of the item and need the alpha handed to them
    // separately.
    for (aParticleSystem* system : {m_magicStars.get(), m_glint.get()})
        if (system)
            system->SetAlphaFactor(alpha);
    if (withIncluded)
        for (CSpyItem* item : m_included)
            item->SetAlpha(alpha, false);
}

void CSpyItem::SetText(const std::u16string& text, bool warn)
{
    for (CSpyObject* object : {m_main, m_hover, m_lockedObject})
        if (object)
            object->SetText(text, warn);
}

std::u16string CSpyItem::GetText() const { return m_main ? m_main->GetText() : std::u16string(); }

void CSpyItem::Restart(bool withIncluded)
{
    if (m_soundPlayAnim)
        m_soundPlayAnim->Play(m_loopAnimSound, false);
    // The sound has just been started here, so the flag keeps Update from starting it a second
    // time.
    m_animSoundStarted = true;
    if (m_main)
        m_main->Restart();
    if (withIncluded)
        for (CSpyItem* item : m_included)
            item->Restart(false);
    for (CSpyObject* object : {m_hover, m_lockedObject})
        if (object)
            object->Restart();
}

bool CSpyItem::IsPlaying() const { return m_main && m_main->IsPlaying(); }

void CSpyItem::SetPaused(bool paused, bool withIncluded, bool extra)
{
    for (CSpyObject* object : {m_main, m_hover, m_lockedObject})
        if (object)
            object->SetPaused(paused);
    if (withIncluded)
        for (CSpyItem* item : m_included)
            item->SetPaused(paused, false, extra);
    if (m_soundPlayAnim && m_soundPlayAnim->IsPlaying())
        m_soundPlayAnim->SetPause(paused);
}

void CSpyItem::SetAlphaClick(uint8_t value, bool withIncluded)
{
    if (m_main)
        m_main->SetAlphaClick(value);
    if (withIncluded)
        for (CSpyItem* item : m_included)
            item->SetAlphaClick(value, false);
}

// --- Cloning ----------------------------------------------------------------------------

void CSpyItem::CopyFrom(const CSpyItem& source, const std::string& newName, const aVec2* initialPosition,
                        const aVec2* initialScale, const uint32_t* initialColor)
{
    *this = source;
    m_numberedCopies = 0; // a clone counts its own numbered copies
    // Only the name changes; the room was copied from the source with the rest of the key.
    m_key.name = newName;
    entityName = newName;
    entityKeep = 0;
    if (!source.m_objectName.empty() && !newName.empty() && m_objectManager) {
        // The cloned object is registered under the lower-case name, while the item keeps the name
        // as given. The cast to unsigned char is needed because tolower is undefined for negative
        // values.
        std::string lower = newName;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        m_main = m_objectManager->CloneObject(source.m_objectName, lower, initialPosition, initialScale,
                                              initialColor);
        // If cloning fails, the item is left without a main object and the name is emptied to
        // match.
        m_objectName = m_main ? lower : std::string();
    }
}

// --- Save block ----------------------------------------------------------------------------

void CSpyItem::Serialize(aSerialize::aSerializeUnit& unit, uint8_t /*version*/)
{
    using namespace aSerialize;
    // The same calls save and load, so their order and types are the format itself: moving, adding
    // or dropping one makes existing saves unreadable. Fields are written directly on loading,
    // past SetVisible, Lock and the other operations with their side effects.
    SerializeValue(unit, m_picked);
    SerializeValue(unit, m_visible);
    SerializeValue(unit, m_applied);
    SerializeValue(unit, m_steadyHighlight);
    SerializeValue(unit, m_win);
    SerializeValue(unit, m_hoverHighlight);
    SerializeValue(unit, m_hintMode);
    SerializeValue(unit, m_hintLevel);
    SerializeValue(unit, m_levelRising);
    SerializeValue(unit, m_magicStarsOn);
    SerializeValue(unit, m_glintOn);
    SerializeValue(unit, m_effectsWhenLocked);
    SerializeValue(unit, m_hovered);
    SerializeValue(unit, m_disabled);
    SerializeValue(unit, m_disabled); // stored twice; the later copy wins
    SerializeValue(unit, m_locked);
    SerializeValue(unit, m_showIncluded);
    SerializeValue(unit, m_wasPlaying);
    SerializeValue(unit, m_restartCountdown);
    SerializeString(unit, m_userData);
    SerializeSound(unit, m_soundPlayAnim);
    SerializeValue(unit, m_animSoundStarted);
    SerializeSound(unit, m_soundVisible);
    SerializeValue(unit, m_visibleSoundStarted);
    SerializeValue(unit, m_iconOnCursor);
    // Only the names are stored; the room of both keys is fixed by the settings.
    SerializeString(unit, m_inventoryKey.name);
    SerializeString(unit, m_inGroupKey.name);
    SerializeValue(unit, m_include);
    SerializeString(unit, m_cursorName);
    SerializeString(unit, m_lockCursorName);
    // Saving ends here; what follows only fits the effects to the loaded flags.
    if (unit.mode != aSerializeUnit::MODE_LOAD)
        return;
    // Put existing particle systems back on the item.
    if (m_magicStarsOn) {
        // Creates the system if the item has none yet, as the flag alone would draw nothing.
        SetMagicStars(true);
    } else {
        // Moves nothing, but fits a system left from before the load to the object's present place
        // and size, ready for when it is switched on again.
        SetPosition(GetPosition(), false);
        SetScale(GetScale(), false, false);
    }
    if (m_glintOn)
        SetGlint(true);
    else
        SetPosition(GetPosition(), false);
}
