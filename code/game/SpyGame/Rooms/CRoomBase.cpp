/*
 * Takes a room through its life: context given, resources queued, items and settings read, all of
 * it freed. SetManager must come first, as Init refuses a room without context; Init works out the
 * file paths and queues what exists under the room's name, and AfterLoadInit, called until the hub
 * has finished loading, makes the items and reads the two settings files against them. m_state
 * guards each step against being run out of order. Unload uses the same paths and name to release
 * what was queued, then goes back to the context state, from which Init can run again.
 */
#include "game/SpyGame/Rooms/CRoomBase.h"

#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/CGameIni.h"

#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_options.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aSaturate.h"

namespace {

// Runs during static initialisation, so the class is in the registry without any call from the
// game's code; the constant serves only to hold the result.
const bool registeredCRoomBase = CRoomBase::Register();

const char* const RoomCommonTexts = "language:Text/Room_common.txt";
const char* const SfxGroup = "~SFX~";

} // namespace

// Splits at the first colon only, so "anna:lamp:2" gives "anna" and "lamp:2". "lamp" and ":lamp"
// both give an empty personage, and a caller cannot tell them apart.
std::pair<std::string, std::string> CRoomBase::SplitEntry(const std::string& entry)
{
    const size_t colon = entry.find(':');
    if (colon == std::string::npos)
        return {std::string(), entry};
    return {entry.substr(0, colon), entry.substr(colon + 1)};
}

std::unique_ptr<CRoomBase> CRoomBase::Create() { return std::make_unique<CRoomBase>(); }

bool CRoomBase::Register() { return GetRoomClassRegistry().Register(GetClassStaticName(), &CRoomBase::Create); }

// m_selectedName starts at the map's end, which stands for "no name selected". The map is declared
// before the iterator in the class, so it already exists when end() is asked.
CRoomBase::CRoomBase() : m_paths(std::make_unique<Paths>()), m_selectedName(m_displayNames.end()) {}

// The call is qualified because a derived class's part is already gone here: only the base's own
// Unload can run. A derived room has to free its own things in its own destructor.
CRoomBase::~CRoomBase() { CRoomBase::Unload(); }

// Takes effect once, since it leaves StateCreated and nothing here goes back to it. The hub may be
// null, and the code below tests it before queuing or unloading resources.
void CRoomBase::SetManager(CRoomsManager* roomsManager, CPersonagesManagerInterface* personages,
                           CRoomDialogs* dialogs)
{
    if (m_state != StateCreated)
        return;
    m_roomsManager = roomsManager;
    m_personages = personages;
    m_ui = dialogs;
    m_hub = CResManager::getSingleton();
    m_state = StateContext;
}

void CRoomBase::Init(const std::string& name, const std::string& investigationName, const std::string& dataFolder,
                     const std::string& investigationRoomFolder, const std::string& languageFolder,
                     const aOptionsFile& settings)
{
    if (m_state == StateCreated)
        return;
    // Must come before the name and the paths are replaced: Unload releases the old resources by
    // the old values. On a first Init the state is still StateContext and it does nothing.
    Unload();
    m_name = name;
    entityName = GetClassName() + " : " + name;
    entityKeep = 0;
    m_investigationName = investigationName;
    m_settings = settings;
    Paths& p = *m_paths;
    p = Paths{};
    p.investigationRoomFolder = investigationRoomFolder;
    p.dataFolder = dataFolder;

    // Cleared first because room_ext.ini is optional: without the file, the settings of an earlier
    // Init would otherwise stay in force.
    m_extSettings.Clear();
    if (file_exists(investigationRoomFolder + "room_ext.ini"))
        m_extSettings.Load(investigationRoomFolder + "room_ext.ini");

    // The texts normally come from the language folder. When InternalLanguage in room.ini equals
    // the game's language, they come from the room's own data instead: "Rooms/Attic/" as data
    // folder gives "Rooms/Attic/Locale/objects.ini".
    const CGameIni* gameIni = CGameIni::getSingleton();
    p.textFolder = languageFolder;
    if (gameIni && m_settings.HasSectionKey("Room", "InternalLanguage") &&
        m_settings.GetSectionValue("Room", "InternalLanguage") == gameIni->GetLanguage())
        p.textFolder = dataFolder + "Locale/";

    const std::string& text = p.textFolder;
    p.objects = text + "objects.ini";
    p.layouts = text + "layouts.list";
    p.roomTexts = text + "room.txt";
    p.itemTexts = text + "items.txt";
    p.images = dataFolder + "Images/_images.list";
    p.textImages = text + "Images/_images.list";
    p.imagesExt = dataFolder + "ImagesExt/_images.list";
    p.textImagesExt = text + "ImagesExt/_images.list";
    p.particles = dataFolder + "Particles/_particles.list";
    p.autoParticles = dataFolder + "Particles/AutoObjects/_auto_particles.list";
    p.animations = dataFolder + "animations.ini";
    p.advAnimations = dataFolder + "AdvAnims/_animations.list";
    p.sounds = dataFolder + "Sounds/_sounds.list";
    p.voices = text + "Voices/_sounds.list";
    p.ambience = dataFolder + "Sounds/ambient.ini";

    // Everything is queued with the room's name as its group, the name Unload passes to release
    // it. The lists are optional, so each is tested for existence before it is queued.
    if (m_hub) {
        for (const std::string* list : {&p.images, &p.textImages, &p.imagesExt, &p.textImagesExt})
            if (file_exists(*list))
                m_hub->GetImageManager()->AddListToTask(*list, name, "");
        if (file_exists(p.animations))
            m_hub->GetAnimManager()->AddFileToLoad(p.animations, name);
        if (file_exists(p.advAnimations))
            m_hub->GetAdvAnimManager()->AddListToTask(p.advAnimations, name, "");
        for (const std::string* list : {&p.particles, &p.autoParticles})
            if (file_exists(*list))
                m_hub->GetParticlesManager()->AddListToTask(*list, name, "");
        for (const std::string* list : {&p.sounds, &p.voices})
            if (file_exists(*list))
                m_hub->GetSoundManager()->AddListToTask(*list, name, SfxGroup);
        if (gameIni && gameIni->Ambient && file_exists(p.ambience))
            m_ambience.CreateResLoadingLists(p.ambience, "ambients:_sounds.list", m_hub->GetSoundManager());
        // The common texts are loaded under the room's name too, so a lookup in the room's section
        // finds them beside the room's own.
        for (const std::string& texts : {std::string(RoomCommonTexts), p.roomTexts, p.itemTexts})
            if (file_exists(texts))
                m_hub->GetLocaleServer()->LoadFile(texts, name);
    }
    m_state = StateQueued;
}

// Meant to be called repeatedly: until the hub reports its load done it returns early and the room
// stays queued. Without a hub the room never gets past that state.
void CRoomBase::AfterLoadInit(int32_t a, int32_t b)
{
    // Dropped before the early return, so the flag lasts only from the call that read the room to
    // the next one.
    m_loadedNow = false;
    if (m_state != StateQueued || !m_hub || !m_hub->IsLoadDone())
        return;
    m_loadArgA = a;
    m_loadArgB = b;
    const Paths& p = *m_paths;
    m_clickMarkImage = m_hub->GetImageManager()->GetImage("bad_use_item", "");

    // The items come first because the steps below look them up: the exits, the background, and
    // the names checked in ReadExtSettings.
    m_items.CreateItems(m_roomsManager, m_name, p.dataFolder, p.investigationRoomFolder, p.objects, p.layouts);
    m_exitItems.clear();
    for (CSpyItem* item : m_items.GetItems()) {
        const std::string kind = item->GetClassName();
        if (kind == "ZoomRoom" || kind == "Door")
            m_exitItems.push_back(item);
    }

    aSoundManager* sounds = m_hub->GetSoundManager();
    m_soundClickGood = sounds->GetSound("object_click_good", "");
    m_soundPickQuest = sounds->GetSound("pick_quest_item", "");
    m_soundPickOnCursor = sounds->GetSound("pick_item_on_cursor", "");
    m_soundFoundClue = sounds->GetSound("found_clue", "");
    // The common bad-click sound is set before ReadRoomSection, which replaces it only when the
    // room names a sound of its own that is found.
    m_soundBadClick = sounds->GetSound("object_click_bad", "");
    m_soundMessage = sounds->GetSound("message_appear", "");

    m_ambience.CreateSounds();

    const std::string events = p.investigationRoomFolder + "_events.ini";
    if (file_exists(events))
        m_events.AddEvents(events);

    ReadRoomSection();

    // The background gives the room its size only when both sides are still 0. A RoomSize of "1024
    // 0" is therefore kept as it is, while "0 0" takes the size of the BACKGROUND item.
    m_background = m_items.HasItem("BACKGROUND") ? m_items.GetItem("BACKGROUND") : nullptr;
    if (m_roomSize.x == 0.f && m_roomSize.y == 0.f && m_background)
        m_roomSize = aVec2(m_background->GetWidth(), m_background->GetHeight());

    ReadExtSettings();
    m_backItem = nullptr;
    m_state = StateLoaded;
    m_loadedNow = true;
}

// Reads [Room] of room.ini. Without that section it returns at once, leaving the size, names and
// sounds as they were.
void CRoomBase::ReadRoomSection()
{
    if (!m_settings.SelectSection("Room"))
        return;
    if (m_settings.HasKey("RoomSize")) {
        float w = 0.f, h = 0.f;
        // Both numbers must parse: a value such as "1024" alone leaves the size unchanged.
        if (std::sscanf(m_settings.GetValue("RoomSize").c_str(), "%f %f", &w, &h) == 2) {
            // A side below 0 or not a number would show nothing of the room.
            if (!(w >= 0.f && h >= 0.f)) {
                // The negated test above also catches NaN, for which every >= comparison is false.
                // Each side is corrected on its own, so "-5 600" becomes 0 by 600.
                a_logBadValue(m_settings, m_paths->dataFolder + "room.ini", "RoomSize",
                              "a side below 0 or not a number counts as 0");
                w = w >= 0.f ? w : 0.f;
                h = h >= 0.f ? h : 0.f;
            }
            m_roomSize = aVec2(w, h);
        }
    }
    m_everyFullReset = m_settings.GetIntDef("EveryFullReset", 0) != 0;

    // The selection is an iterator into this map, and clearing the map invalidates it, so it is
    // set back to the end at once.
    m_displayNames.clear();
    m_selectedName = m_displayNames.end();
    if (m_settings.HasKey("RoomName")) {
        std::vector<std::string> ids;
        m_settings.GetList(ids, "RoomName");
        const aLocaleServer* texts = m_hub->GetLocaleServer();
        for (const std::string& id : ids) {
            const std::u16string* found = texts->FindString(id, m_name);
            std::u16string name;
            if (found) {
                name = *found;
            } else {
                // A text that is missing shows its id behind "@": "attic" appears as "@attic". The
                // id is widened char by char, which suits plain ASCII ids.
                name = u"@";
                name.append(id.begin(), id.end());
            }
            // emplace keeps the first entry when an id is listed twice. Each listed id ends up in
            // the map, so the find below succeeds and the first listed name is the one selected.
            m_displayNames.emplace(id, std::move(name));
        }
        if (!ids.empty())
            m_selectedName = m_displayNames.find(ids.front());
    }

    m_soundOnEntry = FindRoomSound(m_settings.GetValueDef("SoundOnEntry", ""));
    m_soundOnBack = FindRoomSound(m_settings.GetValueDef("SoundOnBack", ""));
    if (aSound* bad = FindRoomSound(m_settings.GetValueDef("SoundOnBadClick", "")))
        m_soundBadClick = bad;
}

aSound* CRoomBase::FindRoomSound(const std::string& id) const
{
    if (id.empty())
        return nullptr;
    aSoundManager* sounds = m_hub->GetSoundManager();
    // The room's group is asked with HasSound first, so a room can override a common sound by
    // giving its own the same id.
    if (sounds->HasSound(id, m_name))
        return sounds->GetSound(id, m_name);
    return sounds->GetSound(id, "");
}

void CRoomBase::LogExtError(const std::string& text) const
{
    // The log names AfterLoadInit because the extra settings are read from there.
    a_log("%s(). Room '%s', %s", "CRoomBase::AfterLoadInit", m_name.c_str(), text.c_str());
}

// False as well when the room was given no personages manager.
bool CRoomBase::HasPersonage(const std::string& name) const
{
    return m_personages && m_personages->GetPersonage(name) != nullptr;
}

// Reads room_ext.ini and checks its names against the items and groups already made, so it has to
// run after CreateItems. Bad entries are logged and reading goes on.
void CRoomBase::ReadExtSettings()
{
    const std::string prefix = "error in room_ext.ini,";
    m_shuffleGroups.clear();
    m_autoPick.clear();
    if (m_extSettings.SelectSection("Room")) {
        if (m_extSettings.HasKey("ShuffleGroups")) {
            std::vector<std::string> groups;
            m_extSettings.GetList(groups, "ShuffleGroups");
            for (const std::string& group : groups) {
                if (m_items.FindGroup(group))
                    m_shuffleGroups.push_back(group);
                else
                    LogExtError(prefix + " ShuffleGroups - group '" + group + "' not exist!");
            }
        }
        if (m_extSettings.HasKey("AutoPickItems")) {
            std::vector<std::string> entries;
            m_extSettings.GetList(entries, "AutoPickItems");
            for (const std::string& entry : entries) {
                const auto [personage, item] = SplitEntry(entry);
                // The personage is required here: "anna:lamp" adds lamp to anna's list, while
                // "lamp" alone is a syntax error. Whether the personage exists is not checked at
                // this point.
                if (personage.empty() || item.empty())
                    LogExtError(prefix + " bad syntax in key 'AutoPickItems'!");
                else if (!m_items.HasItem(item))
                    LogExtError(prefix + " AutoPickItems - item '" + item + "' not exist!");
                else
                    m_autoPick[personage].push_back(item);
            }
        }
    }

    // Filled as a fresh local and moved into m_hints at the end, so no list entry of an earlier
    // load survives.
    HintSettings hints;
    const bool hasHints = m_extSettings.SelectSection("Hints");
    // A flag is off only when its key is present with the value 0: a missing key reads as 1, and
    // without a [Hints] section the struct's defaults of true stand.
    auto flag = [&](const char* key, bool& value) {
        if (hasHints)
            value = m_extSettings.GetIntDef(key, 1) != 0;
    };
    flag("HintsForRoomTaskQuestItems", hints.roomTaskQuestItems);
    flag("HintsForRoomTaskClickItems", hints.roomTaskClickItems);
    flag("HintsForRoomTaskUseItems", hints.roomTaskUseItems);
    flag("HintsForInvTaskQuestItems", hints.invTaskQuestItems);
    flag("HintsForInvTaskClickItems", hints.invTaskClickItems);
    flag("HintsForInvTaskUseItems", hints.invTaskUseItems);
    flag("HintsForQuestItems", hints.questItems);
    flag("HintsForClickUseItems", hints.clickUseItems);
    flag("HintsForLockedItems", hints.lockedItems);
    flag("HintsForMagicStarsDoors", hints.magicStarsDoors);
    // Both lists go through the same checks. The personage is optional here, so "lamp" is a valid
    // entry; an entry with an unknown name is logged but stays in the list.
    for (auto [key, list] : {std::pair<const char*, std::vector<std::string>*>{"OneClickItems", &hints.oneClickItems},
                             {"ExcludeItems", &hints.excludeItems}}) {
        if (!hasHints || !m_extSettings.HasKey(key))
            continue;
        m_extSettings.GetList(*list, key);
        for (const std::string& entry : *list) {
            const auto [personage, item] = SplitEntry(entry);
            if (!personage.empty() && !HasPersonage(personage))
                LogExtError(prefix + " " + key + " - personage '" + personage + "' not exist!");
            if (!m_items.HasItem(item))
                LogExtError(prefix + " " + key + " - item '" + item + "' not exist!");
        }
    }
    m_hints = std::move(hints);
}

// Does nothing before StateQueued, so a second call, or the destructor after an explicit Unload,
// is harmless. The managers set by SetManager are kept for the next Init.
void CRoomBase::Unload()
{
    if (m_state < StateQueued)
        return;
    m_items.DeleteItems();
    m_items.GetObjectManager().DeleteObjects();
    // These pointers and lists refer to the items just deleted, the kept presses and effect
    // records included, so they must be emptied along with them.
    m_itemOnCursor = nullptr;
    m_cursorBigItem = nullptr;
    m_pickedItem = m_focusedItem = m_backItem = m_entryItem = m_deferredItem = nullptr;
    m_clicksAfterPick.clear();
    m_exitItems.clear();
    m_hintTimers.clear();
    m_vanish.clear();
    m_fly.clear();
    m_shuffleGroups.clear();
    m_autoPick.clear();
    m_hintedItems.clear();

    // Mirrors the queuing in Init: a list type added there needs its counterpart here, under the
    // same name, or its resources stay loaded.
    const Paths& p = *m_paths;
    if (m_hub) {
        if (file_exists(p.animations))
            m_hub->GetAnimManager()->UnloadFile(p.animations, m_name);
        if (file_exists(p.advAnimations))
            m_hub->GetAdvAnimManager()->UnloadList(p.advAnimations, m_name);
        for (const std::string* list : {&p.particles, &p.autoParticles})
            if (file_exists(*list))
                m_hub->GetParticlesManager()->UnloadList(*list, m_name);
        for (const std::string* list : {&p.sounds, &p.voices})
            if (file_exists(*list))
                m_hub->GetSoundManager()->UnloadList(*list, m_name);
    }
    m_ambience.Clear();
    if (m_hub) {
        for (const std::string& texts : {std::string(RoomCommonTexts), p.roomTexts, p.itemTexts})
            m_hub->GetLocaleServer()->UnloadFile(texts, m_name);
        for (const std::string* list : {&p.images, &p.textImages, &p.imagesExt, &p.textImagesExt})
            if (file_exists(*list))
                m_hub->GetImageManager()->UnloadList(*list, m_name);
    }
    // The sounds and the image were obtained from the hub's managers, so the pointers are dropped,
    // not deleted.
    m_soundOnEntry = m_soundOnBack = m_soundBadClick = m_soundClickGood = nullptr;
    m_soundPickQuest = m_soundPickOnCursor = m_soundFoundClue = m_soundMessage = nullptr;
    m_clickMarkImage = nullptr;
    m_events.Clear();
    m_background = nullptr;
    // Set last: the room is back where SetManager left it, and Init is accepted again.
    m_state = StateContext;
}

// The size and the scale come from room.ini and the save: held to the range.
uint16_t CRoomBase::GetScaledWidth() const { return a_saturate<uint16_t>(m_roomSize.x * m_scale.x + 0.5f); }

// Adding 0.5 rounds to the nearest pixel: a height of 333 at scale 0.5 is 166.5 and gives 167.
uint16_t CRoomBase::GetScaledHeight() const { return a_saturate<uint16_t>(m_roomSize.y * m_scale.y + 0.5f); }

CSpyItem* CRoomBase::FindItem(const std::string& name)
{
    // HasItem is asked first so that a missing name never reaches GetItem.
    return m_items.HasItem(name) ? m_items.GetItem(name) : nullptr;
}

// Goes through the virtual FindItem, so a derived room that overrides the lookup changes this
// method and IsItemShown too.
bool CRoomBase::ShowItem(const std::string& name, bool visible)
{
    CSpyItem* item = FindItem(name);
    if (item)
        item->SetVisible(visible);
    return item != nullptr;
}

bool CRoomBase::IsItemShown(const std::string& name)
{
    const CSpyItem* item = FindItem(name);
    return item && item->IsVisible();
}

const CSpyItem* CRoomBase::GetItemConst(const std::string& name) { return m_items.GetItemConst(name); }

// With no name selected it gives the placeholder "@_RoomName_@", not an empty text.
std::u16string CRoomBase::GetDisplayName() const
{
    return m_selectedName == m_displayNames.end() ? std::u16string(u"@_RoomName_@") : m_selectedName->second;
}

// An id that RoomName did not list leaves the current selection alone.
void CRoomBase::SelectDisplayName(const std::string& textId)
{
    auto found = m_displayNames.find(textId);
    if (found != m_displayNames.end())
        m_selectedName = found;
}

void CRoomBase::RenderItems() { m_items.Render(m_alpha); }
// Stops the ambience and the entry sound; the room's other sounds play on. The entry sound is
// optional, hence the null test.
void CRoomBase::StopSounds()
{
    m_ambience.Stop();
    if (m_soundOnEntry && m_soundOnEntry->IsPlaying())
        m_soundOnEntry->Stop();
}
