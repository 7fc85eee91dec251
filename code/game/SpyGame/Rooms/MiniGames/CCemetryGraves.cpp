/*
 * Runs a gravestone rubbing puzzle in which each grave moves from bare to papered, taped and done.
 * AfterLoadInit builds two canvases and a set of flags per grave, all sharing one zero-based
 * index, and it has to run before Reset or a loaded save can rely on them. Entry then picks the
 * current grave from the item the player came through and shows that grave's state.
 * OnClickWithItem takes the steps in order, and FinishRubbing closes the grave once its measure
 * canvas passes the win part.
 */
#include "game/SpyGame/Rooms/MiniGames/CCemetryGraves.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/PuzzleRoom.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/cBlockPictureRenderer.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aParse.h"

#include <algorithm>

namespace {

// The initialiser runs during static initialisation, so the registry can create this room by its
// class name without other code naming the class.
const bool registeredCCemetryGraves =
    GetRoomClassRegistry().Register(CCemetryGraves::GetClassStaticName(), &CCemetryGraves::Create);

// The position in this list is the grave index: Entry turns "#M_GRAVE2" into current grave 1.
const char* const Markers[] = {"#M_GRAVE1", "#M_GRAVE2", "#M_GRAVE3"};
// Taken out of the inventory by FinishRubbing once no grave is left undone.
const char* const Tools[] = {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"};

// Item and text names count from 1 while the flags count from 0, so grave index 0 goes with names
// such as "SYM1".
std::string Numbered(const std::string& prefix, int n) { return prefix + std::to_string(n); }

} // namespace

std::unique_ptr<CRoomBase> CCemetryGraves::Create() { return std::make_unique<CCemetryGraves>(); }

CCemetryGraves::CCemetryGraves()
{
    // No solve button here.
    m_roomFlags[2] = 0;
}

CCemetryGraves::~CCemetryGraves() = default;

// Null for an index outside the loaded graves, -1 included; the room keeps ownership of the
// canvas.
chp::cBlockPictureRenderer* CCemetryGraves::GetVisibleCanvas(int grave) const
{
    return grave >= 0 && size_t(grave) < m_visible.size() ? m_visible[size_t(grave)].get() : nullptr;
}

chp::cBlockPictureRenderer* CCemetryGraves::GetMeasureCanvas(int grave) const
{
    return grave >= 0 && size_t(grave) < m_measure.size() ? m_measure[size_t(grave)].get() : nullptr;
}

// The manager's current personage comes first and the room's own one is the fallback; with neither
// the result is null, which callers check.
CInventoryInterface* CCemetryGraves::Inventory() const
{
    CPersonageInterface* personage = m_personages ? m_personages->GetCurrentPersonage() : nullptr;
    if (!personage)
        personage = m_personage;
    return personage ? &personage->GetInventory() : nullptr;
}

aImage* CCemetryGraves::Image(const std::string& name) const
{
    return m_hub ? m_hub->GetImageManager()->GetImage(name, m_name) : nullptr;
}

// The order of the calls is the save layout, for writing and loading alike, so moving one breaks
// existing saves.
void CCemetryGraves::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    SerializeBase<CRoomBase>(unit, *this);
    SerializeIntVector(unit, m_taped);
    SerializeIntVector(unit, m_papered);
    SerializeValue(unit, m_currentGrave);
    // A local that writes 0 and drops what it loads. It holds a byte's place in the stream;
    // without it the fields after it would be read one byte off.
    uint8_t reservedA = 0;
    SerializeValue(unit, reservedA);
    SerializeValue(unit, m_reservedB);
    SerializeIntVector(unit, m_done);
    SerializeValue(unit, m_nextSymbolMessage);
    SerializeValue(unit, m_symbolMessagePending);
    SerializeValue(unit, m_pencilMessageDue);
    SerializeIntVector(unit, m_visited);
    // No canvas count is stored: the number comes from m_visible, so the graves must be built
    // before a save is loaded. Both lists grow together, which lets one index serve both.
    for (size_t i = 0; i < m_visible.size(); ++i) {
        SerializeChild(unit, *m_visible[i]);
        SerializeChild(unit, *m_measure[i]);
    }
    if (unit.mode == aSerializeUnit::MODE_LOAD)
        FitLoadedFlags();
}

void CCemetryGraves::FitLoadedFlags()
{
    // The flags are indexed by grave: a save with other counts than the data
    // is padded or cut, and a current grave outside them is none.
    const size_t graves = m_visible.size();
    // With three graves, a saved list of two flags gains a third 0 and a list of five loses its
    // last two.
    for (std::vector<int32_t>* flags : {&m_taped, &m_papered, &m_done, &m_visited}) {
        if (flags->size() != graves) {
            a_log("CCemetryGraves::Serialize(). Saved flags of %d graves for %d", int(flags->size()), int(graves));
            flags->resize(graves, 0);
        }
    }
    // -1 is a valid value meaning no grave, so only numbers below it or past the last grave are
    // replaced.
    if (m_currentGrave < -1 || m_currentGrave >= int32_t(graves)) {
        a_log("CCemetryGraves::Serialize(). Saved grave %d of %d taken as none", int(m_currentGrave), int(graves));
        m_currentGrave = -1;
    }
}

void CCemetryGraves::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;

    // Emptied first, here and below, because the loops append; a second pass would otherwise shift
    // the grave indices.
    m_graveItems.clear();
    // For n = 1 this looks up TEXT1, SYM1, SYM1_PEN and SYM1_PEN_DONE. An item that isn't found
    // stays null, and the users of these pointers test for that.
    for (int n = 1; n <= GraveCount; ++n)
        m_graveItems.push_back({FindItem(Numbered("TEXT", n)), FindItem(Numbered("SYM", n)),
                                FindItem(Numbered("SYM", n) + "_PEN"), FindItem(Numbered("SYM", n) + "_PEN_DONE")});
    m_tape = FindItem("TAPE");
    m_paper = FindItem("PAPER");

    const bool options = m_settings.SelectSection("Options");
    if (options) {
        m_penName = m_settings.GetValue("PenName");
        m_useSound = GetSound(m_settings.GetValue("UseSound"));
        // The timer shares the pointer with m_useSound: painting starts the sound through one,
        // StopPaintingSound ends it through the other.
        m_paintingTimer.sound = m_useSound;
    }
    m_hidden.clear();
    m_markers.clear();
    m_visible.clear();
    m_measure.clear();
    m_taped.clear();
    m_papered.clear();
    m_done.clear();
    m_visited.clear();
    // The canvases are built on the addresses of the room's own position and scale, not on copies
    // made here.
    m_roomOrigin = &GetPositionRef();
    m_roomScale = &GetScaleRef();
    for (int n = 1; n <= GraveCount; ++n) {
        // Each grave has a pair: the visible canvas is the one RenderItems draws, the measure
        // canvas tells how much of the carving is uncovered.
        auto visible = std::make_unique<chp::cBlockPictureRenderer>(m_roomOrigin, m_roomScale);
        auto measure = std::make_unique<chp::cBlockPictureRenderer>(m_roomOrigin, m_roomScale);
        // GetValue names no section, so the section has to be selected again whenever the loop
        // switches between "TeraPaint" and "Options".
        if (m_settings.SelectSection("TeraPaint")) {
            const aRect page = a_toRect(m_settings.GetValue("pagerect"));
            visible->SetPageRect(page);
            measure->SetPageRect(page);
        }
        CSpyItem* hidden = nullptr;
        CSpyItem* marker = nullptr;
        if (m_settings.SelectSection("Options")) {
            const std::string name = m_settings.GetValue(Numbered("Hidden", n));
            hidden = FindItem(name);
            marker = FindItem("M_" + name);
            if (!hidden || !marker)
                a_log("CCemetryGraves::AfterLoadInit(). No item '%s' or 'M_%s'", name.c_str(), name.c_str());
            m_hidden.push_back(hidden);
            m_markers.push_back(marker);
            // Both items are reset before their positions are read below as the places of the
            // canvases.
            for (CSpyItem* item : {hidden, marker})
                if (item)
                    item->Reset();
        }
        if (m_settings.SelectSection("TeraPaint")) {
            (void)m_settings.GetValueDef("pensize", "");
            const float speed = float(m_settings.GetIntDef("paintspeed", 0));
            // The cast keeps the low eight bits, so the settings should stay within 0 to 255; 256
            // would become 0.
            const auto fill = uint8_t(m_settings.GetIntDef("fillColor", 255));
            const auto reset = uint8_t(m_settings.GetIntDef("resetColor", 0));
            const int maxAlpha = m_settings.GetIntDef("maxalpha", 0);
            const std::string image = m_settings.GetValue(Numbered("image", n));
            aImage* brush = Image(m_settings.GetValue("image_marker"));
            const aVec2 hiddenAt = hidden ? hidden->GetPosition() : aVec2(0.f, 0.f);
            const aVec2 markerAt = marker ? marker->GetPosition() : aVec2(0.f, 0.f);
            // The pair shares brush, colours, alpha limit and speed and differs in picture and
            // place: the measure canvas uses the "m_" picture at the marker's position. A missing
            // item puts its canvas at 0, 0.
            visible->Init(Image(image), brush, hiddenAt, fill, reset, maxAlpha, speed);
            measure->Init(Image("m_" + image), brush, markerAt, fill, reset, maxAlpha, speed);
            // Compared directly with GetPaintedPart(), so the setting has to be on the same scale
            // as that result.
            m_winPart = a_toFloat(m_settings.GetValue("winpercent"));
            m_cursorName = m_settings.GetValue("CursorName");
        }
        // Done even if a section was missing, so canvases and flags end with GraveCount entries
        // each and one index fits them all.
        m_visible.push_back(std::move(visible));
        m_measure.push_back(std::move(measure));
        m_taped.push_back(0);
        m_papered.push_back(0);
        m_done.push_back(0);
        m_visited.push_back(0);
    }
    m_paperPutSound = GetSound("rip_paper_put");
    m_paperStickSound = GetSound("rip_paper_stick");
}

void CCemetryGraves::Reset()
{
    CRoomBase::Reset();
    // Before loading there are no canvases or flags to clear.
    if (m_state < StateLoaded)
        return;
    for (CSpyItem* item : {m_tape, m_paper})
        if (item)
            item->SetVisible(false);
    m_currentGrave = -1;
    m_reservedB = 0;
    // The flags are indexed by the canvas count, which relies on the equal lengths set up by
    // AfterLoadInit and kept by FitLoadedFlags.
    for (size_t i = 0; i < m_visible.size(); ++i) {
        m_visible[i]->ResetCanvas();
        m_measure[i]->ResetCanvas();
        m_taped[i] = m_papered[i] = m_done[i] = m_visited[i] = 0;
    }
    m_nextSymbolMessage = 1;
    m_symbolMessagePending = false;
    m_pencilMessageDue = true;
}

// Symbol messages are numbered in the order they are shown, not by grave: the first one is
// MSG_ABOUT_SYM1 whichever stone is visited first. If the text doesn't exist the number stays, and
// the next call tries it again.
void CCemetryGraves::ShowSymbolMessage()
{
    const std::string id = Numbered("MSG_ABOUT_SYM", m_nextSymbolMessage);
    if (m_hub && m_hub->GetLocaleServer()->FindString(id, m_name)) {
        ShowMessage(id, true);
        ++m_nextSymbolMessage;
    }
}

// Without an entry item the current grave and the shown items stay as they were.
void CCemetryGraves::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    if (!entryItem)
        return;
    entryItem->SetGlint(false);
    // Cleared before the search, so an entry item that is no grave marker leaves no current grave.
    m_currentGrave = -1;
    for (int i = 0; i < GraveCount; ++i)
        if (entryItem->GetName() == Markers[i] && size_t(i) < m_visible.size())
            m_currentGrave = i;
    const int current = m_currentGrave;
    for (size_t i = 0; i < m_graveItems.size(); ++i) {
        const bool shown = int(i) == current;
        if (m_graveItems[i].text)
            m_graveItems[i].text->SetVisible(shown);
        if (m_graveItems[i].symbol)
            m_graveItems[i].symbol->SetVisible(shown);
        if (m_graveItems[i].penSymbol)
            m_graveItems[i].penSymbol->SetVisible(false);
        // One close-up shows every grave: only this grave's own rubbing.
        if (m_graveItems[i].rubbed)
            m_graveItems[i].rubbed->SetVisible(shown && IsDone(current));
    }
    // The flag getters answer false for grave -1, so tape and paper are hidden when there is no
    // current grave.
    if (m_tape)
        m_tape->SetVisible(IsTaped(current) && !IsDone(current));
    if (m_paper)
        m_paper->SetVisible(IsPapered(current) && !IsDone(current));

    // A message still waiting from the previous visit is dropped; its number was not used up, so
    // the next symbol message takes it.
    m_symbolMessagePending = false;
    if (current < 0)
        return;
    const bool firstVisit = !IsVisited(current);
    // The third grave has its own introduction on the first visit. The symbol message waits for
    // Update, so that it doesn't come on top of this one.
    if (current == 2 && firstVisit) {
        ShowMessage("MSG_ABOUT_QUENNET", true);
        m_symbolMessagePending = true;
    }
    if (firstVisit && !m_symbolMessagePending)
        ShowSymbolMessage();
    m_visited[size_t(current)] = 1;
    // The counter starts at 1, so 3 means two symbol messages have been shown. One shown later by
    // Update counts from the next entry.
    if (m_nextSymbolMessage >= 3)
        if (CSpyItem* visits = FindItem("VISIT_3_GRAVE"))
            visits->SetVisible(true);
}

uint32_t CCemetryGraves::Update(float dt, bool paused)
{
    if (IsActive() && m_symbolMessagePending && m_hub) {
        const std::string id = Numbered("MSG_ABOUT_SYM", m_nextSymbolMessage);
        // A waiting message is held back while another is on screen; with no m_ui, none counts as
        // visible.
        if (m_hub->GetLocaleServer()->FindString(id, m_name) && !(m_ui && m_ui->IsMessageVisible())) {
            ShowMessage(id, true);
            ++m_nextSymbolMessage;
            m_symbolMessagePending = false;
        }
    }
    return CRoomBase::Update(dt, paused);
}

// Follows the same order as OnClickWithItem: paper, tape, then pencil. Returns false after showing
// its own hint, true when there is no unfinished grave to advise on.
bool CCemetryGraves::OnHint()
{
    if (!HasGrave() || IsDone(m_currentGrave))
        return true;
    const int g = m_currentGrave;
    if (!IsPapered(g)) {
        CInventoryInterface* inventory = Inventory();
        ShowMessage(inventory && inventory->HasItem("RICE_PAPER") ? "HINT_USE_PAPER" : "HINT_NEED_COPY_RUBBINGS", true);
    } else if (!IsTaped(g)) {
        ShowMessage("HINT_USE_TAPE", true);
    } else {
        const float part = m_measure[size_t(g)]->GetPaintedPart();
        // Below a tenth painted the player is told to start, otherwise to continue: 0.05 gives
        // HINT_START_USE_PEN, 0.3 gives HINT_CONTIN_USE_PEN.
        ShowMessage(double(part) < 0.1 ? "HINT_START_USE_PEN" : "HINT_CONTIN_USE_PEN", true);
    }
    return false;
}

bool CCemetryGraves::CanUseHint()
{
    if (HasGrave() && !IsDone(m_currentGrave))
        return true;
    return CRoomBase::CanUseHint();
}

// Indexes by the current grave unchecked, so the caller must have tested HasGrave(), as
// OnClickWithItem does.
void CCemetryGraves::FinishRubbing()
{
    const int g = m_currentGrave;
    m_done[size_t(g)] = 1;
    // Clearing this flag frees the paper for the next stone, since OnClickWithItem refuses to lay
    // it while any grave is still papered.
    m_papered[size_t(g)] = 0;
    m_taped[size_t(g)] = 0;
    StopPaintingSound();
    if (CSpyItem* done = m_graveItems[size_t(g)].rubbed)
        done->SetVisible(true);
    const std::string word = Numbered("MSG_RUBBING_DONE", g + 1);
    if (m_hub && m_hub->GetLocaleServer()->FindString(word, m_name))
        ShowMessage(word, true);
    for (CSpyItem* item : {m_paper, m_tape})
        if (item)
            item->SetVisible(false);
    // The pencil leaves the cursor before the tools are deleted from the inventory below.
    ReleaseItemOnCursor(false);
    // One unfinished grave ends the method here; the win and the removal of the tools need every
    // flag set.
    for (int32_t finished : m_done)
        if (!finished)
            return;
    // Without the win item the tools stay in the inventory too.
    CSpyItem* win = FindItem("PUZZLE_WIN");
    if (!win)
        return;
    win->SetVisible(true);
    if (CInventoryInterface* inventory = Inventory())
        for (const char* tool : Tools)
            if (CSpyItem* item = inventory->DelItem(tool))
                item->SetVisible(false);
}

// Handles pencil, paper and tape on the current grave and leaves the rest to the base. callBase
// turns false once a step has used the click; a refusal that only shows a message still passes it
// on.
bool CCemetryGraves::OnClickWithItem(float dt)
{
    ReadMouse();
    CSpyItem* held = m_itemOnCursor;
    const bool grave = HasGrave();
    const int g = m_currentGrave;
    bool painting = false;
    bool callBase = true;
    // Unlike paper and tape, the pencil does not ask for m_pressed, so rubbing goes on with each
    // call rather than once per press.
    if (held && grave && held->GetName() == m_cursorName && !IsDone(g)) {
        if (!IsTaped(g)) {
            ShowMessage("MSG_USE_PEN_BEFORE_TAPE", true);
        } else {
            if (m_pencilMessageDue) {
                ShowMessage("MSG_ABOUT_USE_PEN", true);
                m_pencilMessageDue = false;
            }
            const aVec2 hot = held->GetCursorHotSpot();
            // The point that paints is the mouse position less the cursor's hot spot, cut to whole
            // pixels: mouse 300 with a hot spot of 12.5 gives 287.
            const int tipX = int(float(m_mouseX) - hot.x);
            const int tipY = int(float(m_mouseY) - hot.y);
            if (m_paper && PuzzleRoom::ItemRect(*m_paper).Contains(tipX, tipY)) {
                callBase = false;
                // The measure canvas is painted only when the visible one accepted the stroke, at
                // the same point and with the same dt, so the measured part keeps up with what the
                // player sees.
                if (m_visible[size_t(g)]->Paint(dt, tipX, tipY)) {
                    m_measure[size_t(g)]->Paint(dt, tipX, tipY);
                    if (m_useSound && !m_useSound->IsPlaying())
                        m_useSound->Play(true, false);
                    painting = true;
                }
            }
            // Strictly greater: with a win part of 0.75, exactly 0.75 is not enough.
            if (m_measure[size_t(g)]->GetPaintedPart() > m_winPart) {
                FinishRubbing();
                callBase = false;
            }
        }
    } else if (held && grave && !IsPapered(g) && held->GetName() == "RICE_PAPER" && m_pressed) {
        if (IsDone(g)) {
            // The paper flag was cleared when this grave was finished, so a done grave reaches
            // this branch and has to be refused here.
            ShowMessage("MSG_ABOUT_PAPER_USE_AGAIN", true);
        } else if (std::any_of(m_papered.begin(), m_papered.end(), [](int32_t on) { return on != 0; })) {
            ShowMessage("MSG_ABOUT_PAPER_ON_2_GRAVE", true);
        } else {
            if (m_paper)
                m_paper->SetVisible(true);
            m_papered[size_t(g)] = 1;
            ReleaseItemOnCursor(false);
            PlayRoomSound(m_paperPutSound);
            callBase = false;
        }
    } else if (held && grave && !IsDone(g) && IsPapered(g) && !IsTaped(g) && held->IsName("MASKING_TAPE") &&
               m_pressed) {
        if (m_tape)
            m_tape->SetVisible(true);
        m_taped[size_t(g)] = 1;
        ReleaseItemOnCursor(false);
        PlayRoomSound(m_paperStickSound);
        callBase = false;
    }
    // Runs on every call, painting or not; the second argument is true when this call painted
    // nothing.
    m_paintingTimer.Update(dt, !painting);
    if (callBase)
        return CRoomBase::OnClickWithItem(dt);
    return true;
}

// Drawn after the base, so the canvas lies over the room's items. A finished grave shows its
// rubbed item instead.
void CCemetryGraves::RenderItems()
{
    CRoomBase::RenderItems();
    if (HasGrave() && !IsDone(m_currentGrave))
        m_visible[size_t(m_currentGrave)]->Render(m_alpha);
}

void CCemetryGraves::StopSounds()
{
    CRoomBase::StopSounds();
    StopPaintingSound();
}

// With no sound set, Stop() is not called and only the remaining time is cleared.
void CCemetryGraves::StopPaintingSound()
{
    if (m_paintingTimer.sound)
        m_paintingTimer.Stop();
    else
        m_paintingTimer.timeLeft = 0.f;
}

void CCemetryGraves::SetItemOnCursor(CSpyItem* item, CSpyItem* bigItem, std::shared_ptr<aVec2> hotspot)
{
    // Stops the sound if it is still playing when the pencil is put on the cursor.
    if (item && item->GetName() == m_cursorName && m_useSound && m_useSound->IsPlaying())
        m_useSound->Stop();
    // Set for whatever item is passed, null included, not just for the pencil.
    m_systemCursorOverRoom = true;
    CRoomBase::SetItemOnCursor(item, bigItem, std::move(hotspot), false);
}
