/*
 * Drives the shared parts of a car room from small flags and from named items found afresh at each
 * use. A click handler sets a flag, starts a sound or stores a text, and the Step methods, called
 * with the frame's time, carry the change on: StepComment shows the stored text, StepGlove moves
 * the two alphas, StepRadio the volume. The sound pointers are null until ReadSounds has run, and
 * lookups that find nothing are passed over quietly.
 */
#include "CCarInterior.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

namespace {

// The two positions of each air vent.
const std::pair<const char*, const char*> Vents[] = {{"RIGHT_VENT_UP", "RIGHT_VENT_DOWN"},
                                                     {"LEFT_VENT_UP", "LEFT_VENT_DOWN"},
                                                     {"RIGHT_CENTER_VENT_UP", "RIGHT_CENTER_VENT_DOWN"},
                                                     {"LEFT_CENTER_VENT_UP", "LEFT_CENTER_VENT_DOWN"}};
// Alpha per second, so a full fade takes a third of a second: at dt 0.05 a step is 0.15 and the
// seventh step reaches the end.
constexpr float GloveFadeSpeed = 3.f;

} // namespace

// The order of the ids is kept, as SerializeSounds walks the list in it.
CCarInterior::CCarInterior(std::vector<std::string> soundIds)
{
    for (std::string& id : soundIds)
        m_sounds.emplace_back(std::move(id), nullptr);
}

void CCarInterior::ReadSounds()
{
    for (auto& [id, sound] : m_sounds)
        sound = GetSound(id);
}

// Null means either an unknown id or a sound not read yet; the callers here accept both.
aSound* CCarInterior::Sound(const std::string& id) const
{
    for (const auto& [name, sound] : m_sounds)
        if (name == id)
            return sound;
    return nullptr;
}

// Neither ids nor a count are written here, so a load needs the same list in the same order as the
// save.
void CCarInterior::SerializeSounds(aSerialize::aSerializeUnit& unit)
{
    for (auto& [id, sound] : m_sounds)
        aSerialize::SerializeSound(unit, sound);
}

void CCarInterior::CheckItems(const char* className, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        if (!FindItem(name))
            a_log("%s::AfterLoadInit(). No item '%s' in room '%s'", className, name.c_str(), m_name.c_str());
}

void CCarInterior::PlayComment(aSound* sound, bool loop)
{
    // Stopped before the pointer is replaced: afterwards nothing here could reach the old sound. A
    // null sound therefore just silences the comment.
    if (m_commentSound && m_commentSound->IsPlaying())
        m_commentSound->Stop();
    m_commentSound = sound;
    if (sound)
        sound->Play(loop, false);
}

void CCarInterior::Comment(const char* soundId, const char* textId)
{
    PlayComment(Sound(soundId), false);
    m_pendingMessage = textId;
}

void CCarInterior::StepComment()
{
    if (m_commentSound && !m_commentSound->IsPlaying())
        m_commentSound = nullptr;
    if (!m_pendingMessage.empty()) {
        // The member is emptied before the virtual ShowPending runs, so a text that an override
        // stores there survives for the next call.
        const std::string id = std::exchange(m_pendingMessage, std::string());
        ShowPending(id);
        m_wordAbout = id;
    }
}

void CCarInterior::ShowPending(const std::string& textId) { ShowMessage(textId, true); }

void CCarInterior::SayAbout(const std::string& textId)
{
    ShowMessage(textId, true);
    m_wordAbout = textId;
}

void CCarInterior::EndWordAbout()
{
    if (!m_wordAbout.empty())
        EndWordOf(m_wordAbout);
    m_wordAbout.clear();
}

void CCarInterior::StepGlove(float dt)
{
    CSpyItem* shut = FindItem("GLOVE_COMPARTMENT");
    CSpyItem* open = FindItem("GLOVE_COMPARTMENT_OPENED");
    if (!shut || !open || !(m_gloveOpening || m_gloveClosing))
        return;
    // The shut item's alpha is the only record of progress, and the open one gets the rest.
    // Opening from 0.1 with dt 0.05 gives -0.05, which is clamped to 0, so the open item ends at
    // exactly 1.
    float a = shut->GetAlpha();
    if (m_gloveOpening) {
        a -= GloveFadeSpeed * dt;
        if (a <= 0.f) {
            a = 0.f;
            m_gloveOpening = false;
            shut->SetVisible(false);
        }
    } else {
        a += GloveFadeSpeed * dt;
        if (a >= 1.f) {
            a = 1.f;
            m_gloveClosing = false;
            open->SetVisible(false);
        }
    }
    shut->SetAlpha(a, false);
    open->SetAlpha(1.f - a, false);
}

void CCarInterior::StepRadio(float dt)
{
    aSound* radio = Sound("smokedcar_radio");
    if (!radio)
        return;
    const float volume = radio->GetVolume();
    // Moves by dt and stops at the limit: 0.95 with dt 0.1 becomes 1, not 1.05. At volume 0 the
    // loop is not stopped, only silent.
    if (m_radioOn && volume < 1.f)
        radio->SetVolume(std::min(1.f, volume + dt));
    else if (!m_radioOn && volume > 0.f)
        radio->SetVolume(std::max(0.f, volume - dt));
}

void CCarInterior::StartRadio()
{
    if (aSound* radio = Sound("smokedcar_radio")) {
        radio->SetVolume(0.f);
        radio->Play(true, false);
    }
}

void CCarInterior::SetRadioVolume(float volume)
{
    if (aSound* radio = Sound("smokedcar_radio"))
        radio->SetVolume(volume);
}

bool CCarInterior::OperateShared(CSpyItem* focused)
{
    if (Is(focused, "#M_RADIO")) {
        m_radioOn = !m_radioOn;
        Show("RADIO_ON", m_radioOn);
        PuzzleRoom::RestartSound(Sound(m_radioOn ? "smokedcar_radio_on" : "smokedcar_radio_off"));
        return true;
    }
    for (const auto& [up, down] : Vents) {
        if (!Is(focused, up) && !Is(focused, down))
            continue;
        // Read before either item changes. A click on RIGHT_VENT_UP gives true, which hides it and
        // shows RIGHT_VENT_DOWN.
        const bool wasUp = Is(focused, up);
        Show(up, !wasUp);
        Show(down, wasUp);
        PlayComment(Sound("smokedcar_vent"), false);
        // The vent's sound has cut off the last comment, so that comment's waiting text must not
        // appear either.
        m_pendingMessage.clear();
        return true;
    }
    if (Is(focused, "GEAR_SHIFT")) {
        Comment("smokedcar_gear_shift", "Gear_Shift");
        return true;
    }
    return false;
}

void CCarInterior::OpenGlove()
{
    if (m_gloveOpening || m_gloveClosing)
        return;
    m_gloveOpening = true;
    // Made transparent before it is shown, or it would stand there at its old alpha until the
    // first step.
    SetAlphaOf("GLOVE_COMPARTMENT_OPENED", 0.f);
    Show("GLOVE_COMPARTMENT_OPENED", true);
    PuzzleRoom::PlaySound(Sound("smokedcar_glove_compartment"));
}

void CCarInterior::ShutGlove()
{
    if (m_gloveOpening || m_gloveClosing)
        return;
    // The open item stays visible under the fade; StepGlove hides it at the end.
    m_gloveClosing = true;
    Show("GLOVE_COMPARTMENT", true);
    PuzzleRoom::PlaySound(Sound("smokedcar_glove_compartment"));
}

// Is rejects a null item, so picked can be used afterwards. The inventory entry is compared by
// pointer, so another item of the same name stays in the bag.
bool CCarInterior::CloseInset(CSpyItem* picked)
{
    if (!m_personage || !Is(picked, "LETTER_AND_PHOTO_INSET"))
        return false;
    // Looked at, not taken: out of the inventory should the data let it in.
    if (m_personage->GetInventory().FindItem(picked->GetName()) == picked)
        m_personage->GetInventory().DelItem(picked->GetName());
    picked->SetPicked(false);
    picked->SetVisible(false);
    m_state = StateRunning;
    return true;
}

bool CCarInterior::Is(const CSpyItem* item, const char* name) { return item && item->IsName(name); }

bool CCarInterior::Visible(const char* name)
{
    CSpyItem* item = FindItem(name);
    return item && item->IsVisible();
}

void CCarInterior::Show(const char* name, bool visible) { ShowItem(name, visible); }

// A missing item reads as 0, the same as a fully transparent one.
float CCarInterior::AlphaOf(const char* name)
{
    CSpyItem* item = FindItem(name);
    return item ? item->GetAlpha() : 0.f;
}

void CCarInterior::SetAlphaOf(const char* name, float alpha)
{
    if (CSpyItem* item = FindItem(name))
        item->SetAlpha(alpha, false);
}

void CCarInterior::SetCursor(const char* name, const std::string& cursor)
{
    if (CSpyItem* item = FindItem(name))
        item->SetCursorName(cursor);
}

bool CCarInterior::Holds(const std::string& inventoryItem) const
{
    return m_personage && m_personage->GetInventory().HasItem(inventoryItem);
}
