/*
 * Clicks switch scene items on and off, and a per-frame Update carries out everything that takes
 * time. The visibility of items such as MESSAGE, SLOSHED_COFFE, GLOVE_UNLOCKED and
 * LOCATIONFINISHED is itself the progress of the scene, read by the clicks, the hint, Leave and
 * Update, while the bool flags mark running animations and the closing steps. A click passes
 * through PressControl, ExamineItem and OperateDevice, which show items, raise a flag or put a
 * text in m_pendingMessage. StepAshtray and StepFades then move the alphas until they clear their
 * flags. With the message faded in and the cup tipped, Update sets m_closing, which stops the
 * car's own click actions and starts the fade to black. Reset builds the list of case contents and
 * the voice manager that the rest uses.
 */
#include "CRestStopCarInteriorVelora.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

namespace {

// Runs during static initialisation, so the room can be created by its class name without this
// file being called directly. The bool exists only to give the call a place to run.
const bool registeredCRestStopCarInteriorVelora = GetRoomClassRegistry().Register(CRestStopCarInteriorVelora::GetClassStaticName(),
                                                        &CRestStopCarInteriorVelora::Create);

// The three speeds are alpha per second, so 3 crosses from 0 to 1 in a third of a second and 5 in
// a fifth. FadeTime is the reverse, a length in seconds that dt is divided by.
constexpr float VeloraAshtrayFadeSpeed = 3.f;
constexpr float CaseFadeSpeed = 5.f;
constexpr float CoffeeFadeSpeed = 5.f;
constexpr float FadeTime = 3.f;

} // namespace

std::unique_ptr<CRoomBase> CRestStopCarInteriorVelora::Create()
{
    return std::make_unique<CRestStopCarInteriorVelora>();
}

// These are the ids that Sound() and Comment() are asked for further down; an id renamed here has
// to be renamed there too.
CRestStopCarInteriorVelora::CRestStopCarInteriorVelora()
    : CCarInterior({"smokedcar_belt",
                    "smokedcar_door_locked",
                    "smokedcar_engine",
                    "smokedcar_engine_off",
                    "smokedcar_keys",
                    "smokedcar_glass",
                    "smokedcar_rolldown_buttons",
                    "smokedcar_radio",
                    "smokedcar_radio_on",
                    "smokedcar_radio_off",
                    "smokedcar_ashtray",
                    "smokedcar_briefcase",
                    "smokedcar_cell_phone",
                    "smokedcar_letter",
                    "smokedcar_glove_compartment",
                    "smokedcar_glove_locked",
                    "smokedcar_coffe_cup",
                    "smokedcar_laptop",
                    "smokedcar_pen_on_glass",
                    "smokedcar_pointer_on_lipstick",
                    "smokedcar_lipstick_on_glass",
                    "smokedcar_book",
                    "smokedcar_gear_shift",
                    "smokedcar_spill_coffee",
                    "smokedcar_vent"})
{
}

CRestStopCarInteriorVelora::~CRestStopCarInteriorVelora() = default;

// The order of the calls is the layout of the save, so moving or inserting a value shifts all that
// follow it. The base named here is CRoomBase, which is why inherited car fields such as m_radioOn
// and the glove flags are written by hand. The version is not consulted.
void CRestStopCarInteriorVelora::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeString(unit, m_pendingMessage);
    for (bool* flag : {&m_radioOn, &m_ashtrayOpening, &m_ashtrayClosing, &m_caseContentAppearing,
                       &m_letterMessagePending, &m_gloveOpening, &m_gloveClosing, &m_coffeeAppearing,
                       &m_laptopScreenAppearing, &m_messageAppearing, &m_messageShown, &m_closing})
        aSerialize::SerializeValue(unit, *flag);
    aSerialize::SerializeValue(unit, m_fadeAlpha);
    aSerialize::SerializeValue(unit, m_lastMessageShown);
    aSerialize::SerializeValue(unit, m_closingTimer);
    SerializeSounds(unit);
    // The voice manager takes part only if it exists, so saving and loading agree on the layout
    // only when it is present, or absent, on both sides. Reset is what creates it.
    if (m_voiceMessages)
        aSerialize::SerializeChild(unit, *m_voiceMessages);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    // After a load the engine sound is brought back from the visible key rather than from a flag
    // of its own; the IsPlaying test keeps it from being started twice.
    aSound* engine = Sound("smokedcar_engine");
    if (Visible("KEY_ON") && engine && !engine->IsPlaying())
        engine->Play(true, false);
}

void CRestStopCarInteriorVelora::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    ReadSounds();
    m_fadeAlpha = 0.f;
    CheckItems("CRestStopCarInteriorVelora",
               {"#M_RADIO", "RADIO_ON", "ASHTRAY_CLOSED", "ASHTRAY_OPENED", "GLOVE_COMPARTMENT",
                "GLOVE_COMPARTMENT_OPENED", "GLOVE_UNLOCKED", "KEY_ON", "KEYS", "#M_GLASS", "BRIEFCASE",
                "BRIEFCASE_OPEN", "COFFE_CUP", "SLOSHED_COFFE", "NOTEBOOK", "LAPTOP_SCREEN", "MESSAGE",
                "LETTER_AND_PHOTO_INSET", "LOCATIONFINISHED"});
}

// Puts the scene back to its start, but does nothing while m_state is still at StateQueued or
// below.
void CRestStopCarInteriorVelora::Reset()
{
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_closingTimer = 0.f;
    m_fadeAlpha = 0.f;
    m_pendingMessage.clear();
    m_radioOn = false;
    for (bool* flag : {&m_ashtrayOpening, &m_ashtrayClosing, &m_caseContentAppearing, &m_letterMessagePending,
                       &m_gloveOpening, &m_gloveClosing, &m_coffeeAppearing, &m_laptopScreenAppearing,
                       &m_messageAppearing, &m_messageShown, &m_closing, &m_lastMessageShown})
        *flag = false;
    // The comment sound is stopped before its pointer is dropped, as afterwards nothing here could
    // reach it to stop it.
    for (aSound* sound : {Sound("smokedcar_engine"), m_commentSound})
        if (sound && sound->IsPlaying())
            sound->Stop();
    m_commentSound = nullptr;
    // The list holds plain pointers to items found in the room and is rebuilt on each pass, so no
    // stale or doubled entries remain. Names without an item are skipped. The contents start at
    // alpha 0 because opening the briefcase only makes them visible and leaves the fade to
    // StepFades.
    m_caseContent.clear();
    if (m_settings.SelectSection("CaseContent")) {
        std::vector<std::string> names;
        m_settings.GetList(names, "items");
        for (const std::string& name : names)
            if (CSpyItem* item = FindItem(name)) {
                item->SetAlpha(0.f, false);
                m_caseContent.push_back(item);
            }
    }
    StartRadio();
    m_voiceMessages = std::make_unique<CVoiceMsgManager>(this, "MessageVoice");
    m_voiceMessages->StopAll();
    // Matches the closed ashtray at full alpha: StepAshtray keeps the two pictures at alphas that
    // add up to 1.
    SetAlphaOf("ASHTRAY_OPENED", 0.f);
}

void CRestStopCarInteriorVelora::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // Done (also when left in its fade), the car says so as it is entered.
    if (m_entryWord == "mira_v_enter" && Visible("LOCATIONFINISHED")) {
        m_entryWord = "mira_v_done";
        ShowMessage(m_entryWord, true);
    }
    // Leave mutes the radio but keeps m_radioOn, so the flag tells here whether the volume has to
    // come back.
    if (m_radioOn)
        SetRadioVolume(1.f);
    if (!Visible("KEY_ON"))
        StopExhaust(); // the engine died before (a game saved with its puffs on)
    // Everything below belongs to the first visit alone: the puffs, the engine start and the
    // locked inventory panel. Later visits return here, with whatever the player changed left as
    // it was.
    if (!m_personage || m_personage->GetRoomEnterCount(m_name) != 1)
        return;
    if (m_ui)
        m_ui->EnableMapAndCards(false);
    for (const char* preset : {"#P_PRESET01", "#P_PRESET02"})
        if (CSpyItem* item = FindItem(preset)) {
            item->SetVisible(true);
            item->Restart(false);
        }
    if (aSound* engine = Sound("smokedcar_engine"))
        engine->Play(true, false);
    if (m_ui) {
        m_ui->ShowInventoryPanel();
        m_ui->AllowInventoryHide(false);
    }
}

void CRestStopCarInteriorVelora::StopExhaust()
{
    for (const char* preset : {"#P_PRESET01", "#P_PRESET02"})
        Show(preset, false);
}

void CRestStopCarInteriorVelora::Leave()
{
    // Left with HELP on the glass and the cup tipped (its last words or the
    // fade under way): the car has told all it holds, it is done.
    if (!Visible("LOCATIONFINISHED") && (m_closing || (Visible("MESSAGE") && Visible("SLOSHED_COFFE")))) {
        // Either picture may still be in mid-fade, so both are set to full alpha and their flags
        // cleared. The remaining values are those of a finished closing: with LOCATIONFINISHED
        // visible, Update fades no further and Render draws no black, even though m_fadeAlpha is
        // 1.
        for (const char* name : {"MESSAGE", "SLOSHED_COFFE"})
            SetAlphaOf(name, 1.f);
        m_messageAppearing = m_coffeeAppearing = false;
        m_messageShown = m_lastMessageShown = m_closing = true;
        m_fadeAlpha = 1.f;
        m_closingTimer = 0.f;
        SetRadioVolume(0.f);
        // Cleared so that the next Entry does not turn the volume up again in a finished car.
        m_radioOn = false;
        Show("LOCATIONFINISHED", true);
    }
    CRoomBase::Leave();
    aSound* engine = Sound("smokedcar_engine");
    if (engine && engine->IsPlaying())
        engine->Stop();
    if (m_radioOn)
        SetRadioVolume(0.f);
    if (m_ui) {
        m_ui->AllowInventoryHide(true);
        m_ui->HideInventoryPanel(false);
    }
}

void CRestStopCarInteriorVelora::SetPaused(bool paused)
{
    // Called from each Update with the current state, so sounds started since the last frame are
    // covered as well.
    for (const auto& [id, sound] : GetSounds())
        if (sound)
            sound->SetPause(paused);
    if (m_voiceMessages)
        m_voiceMessages->SetPaused(paused);
}

// Cross-fades the two ashtray pictures from one value, the alpha of the closed one. Opening with
// dt 0.1 takes it from 1 to 0.7, 0.4, 0.1 and then below zero, where it is clamped to 0, the flag
// is cleared and the closed picture is hidden. Closing runs the same way upwards from the 0 left
// behind. OperateDevice refuses clicks while either flag is set, so the two directions do not
// overlap.
void CRestStopCarInteriorVelora::StepAshtray(float dt)
{
    CSpyItem* shut = FindItem("ASHTRAY_CLOSED");
    if (!shut || !(m_ashtrayOpening || m_ashtrayClosing))
        return;
    float a = shut->GetAlpha();
    if (m_ashtrayOpening) {
        a -= VeloraAshtrayFadeSpeed * dt;
        if (a <= 0.f) {
            a = 0.f;
            m_ashtrayOpening = false;
            shut->SetVisible(false);
        }
    } else {
        a += VeloraAshtrayFadeSpeed * dt;
        if (a >= 1.f) {
            a = 1.f;
            m_ashtrayClosing = false;
            Show("ASHTRAY_OPENED", false);
        }
    }
    shut->SetAlpha(a, false);
    SetAlphaOf("ASHTRAY_OPENED", 1.f - a);
}

void CRestStopCarInteriorVelora::StepFades(float dt)
{
    // All contents start at alpha 0 and grow by the same step, so they reach 1 in the same pass.
    // The first to arrive clears the flag, yet the loop still runs on and brings the others to 1
    // too.
    if (m_caseContentAppearing) {
        for (CSpyItem* item : m_caseContent) {
            const float a = std::min(1.f, item->GetAlpha() + CaseFadeSpeed * dt);
            item->SetAlpha(a, false);
            if (a >= 1.f)
                m_caseContentAppearing = false;
        }
    }
    // The flag is held by reference, so clearing it through a Fade clears the member itself, and
    // its address tells which fade has ended.
    struct Fade {
        bool& flag;
        const char* item;
        float speed;
    };
    for (Fade fade : {Fade{m_coffeeAppearing, "SLOSHED_COFFE", CoffeeFadeSpeed},
                      Fade{m_laptopScreenAppearing, "LAPTOP_SCREEN", 1.f}, Fade{m_messageAppearing, "MESSAGE", 1.f}}) {
        if (!fade.flag)
            continue;
        if (CSpyItem* item = FindItem(fade.item)) {
            const float a = std::min(1.f, item->GetAlpha() + fade.speed * dt);
            item->SetAlpha(a, false);
            if (a >= 1.f) {
                fade.flag = false;
                if (&fade.flag == &m_messageAppearing) {
                    m_messageShown = true;
                    // The car ends with the tipped cup; until then it says so.
                    if (!Visible("SLOSHED_COFFE"))
                        m_pendingMessage = "MessageCupLeft";
                }
            }
        }
        // Only the first active fade moves in a frame, in the order coffee, laptop, message. A
        // message begun while the coffee still spreads waits for it, at most a fifth of a second.
        break;
    }
}

uint32_t CRestStopCarInteriorVelora::Update(float dt, bool paused)
{
    g_profile.journalGuideTrigger = true;
    SetPaused(paused);
    // A paused frame still reaches the base class, but no animation, fade or closing timer
    // advances.
    if (paused)
        return CRoomBase::Update(dt, paused);
    StepComment();
    StepAshtray(dt);
    StepGlove(dt);
    StepRadio(dt);
    // A car done (also when left during the fade) fades no more.
    const bool fading = m_closing && !Visible("LOCATIONFINISHED");
    // m_closingTimer doubles as the phase: 0 means the fade is running, above 0 means black is
    // being held. With dt 1.5 the alpha goes to 0.5 and then 1, the timer is set to 3, falls to
    // 1.5 and then 0, and the car is finished. The timer back at 0 does not start a second fade,
    // because LOCATIONFINISHED is visible by then.
    if (fading && m_closingTimer == 0.f) {
        m_fadeAlpha += dt / FadeTime;
        if (m_fadeAlpha >= 1.f) {
            m_fadeAlpha = 1.f;
            m_closingTimer = BlackTime;
        }
    } else if (fading && m_closingTimer > 0.f) {
        m_closingTimer -= dt;
        if (m_closingTimer <= 0.f) {
            SetRadioVolume(0.f);
            m_radioOn = false;
            Show("LOCATIONFINISHED", true);
            ShowMessage("mira_v_done", true);
        }
    }
    StepFades(dt);
    // The last words wait until the message has fully faded in, the cup is tipped and no other
    // text is on screen, so they do not replace one still being read. m_lastMessageShown makes
    // this happen once. As m_closing is set after the fade step above, the darkening begins with
    // the next unpaused Update.
    if (m_messageShown && !m_lastMessageShown && !(m_ui && m_ui->IsMessageVisible()) && Visible("SLOSHED_COFFE")) {
        m_lastMessageShown = true;
        ShowVoicedMessage("LastMessage");
        m_closing = true;
    }
    return CRoomBase::Update(dt, false);
}

void CRestStopCarInteriorVelora::Render()
{
    CRoomBase::Render();
    // Once done the car shows again, with its done plate.
    if (!m_closing || !m_hub || Visible("LOCATIONFINISHED"))
        return;
    aGDI& gdi = m_hub->GetGDI();
    // Only the top byte is filled, which leaves the colour black and lets m_fadeAlpha set its
    // opacity. The rectangle comes after the base class has drawn, so it covers the room.
    gdi.color = uint32_t(CPuzzleControlBase::ColorByte(m_fadeAlpha)) << 24;
    gdi.drawRect(GetViewRect(), true);
}

// Walks the steps in the order they are needed and stops at the first one open: key, glove
// compartment, lipstick, glass, cup. The lipstick counts as found in the inventory or on the
// cursor. The initial value serves the short time when message and coffee are both there but
// m_closing is not yet set.
bool CRestStopCarInteriorVelora::OnHint()
{
    const char* hint = "HINT_VELORA_DONE";
    if (m_closing || Visible("LOCATIONFINISHED"))
        hint = "HINT_VELORA_DONE";
    else if (Visible("KEY_ON"))
        hint = "HINT_VELORA_KEY";
    else if (!Visible("GLOVE_UNLOCKED"))
        hint = "HINT_VELORA_GLOVE";
    else if (!Visible("MESSAGE"))
        hint = Holds("LIPSTICK") || Is(m_itemOnCursor, "LIPSTICK") ? "HINT_VELORA_GLASS" : "HINT_VELORA_LIPSTICK";
    else if (!Visible("SLOSHED_COFFE"))
        hint = "HINT_VELORA_CUP";
    ShowMessage(hint, true);
    return false;
}

// Overrides the inherited hook so that a text queued in m_pendingMessage is spoken as well as
// shown.
void CRestStopCarInteriorVelora::ShowPending(const std::string& textId) { ShowVoicedMessage(textId); }

void CRestStopCarInteriorVelora::ShowVoicedMessage(const std::string& textId)
{
    ShowMessage(textId, true);
    if (m_voiceMessages)
        m_voiceMessages->Play(textId);
}

void CRestStopCarInteriorVelora::PlayVoiceMessage(const std::string& textId)
{
    if (m_voiceMessages)
        m_voiceMessages->Play(textId);
}

// Works on the item under the cursor, while OperateDevice uses m_focusedItem. One click can
// therefore act in both: on the locked glove compartment this queues the text and OperateDevice
// plays the rattle of the lock.
void CRestStopCarInteriorVelora::PressControl()
{
    CSpyItem* item = FindItemUnderCursor();
    if (!item)
        return;
    if (Is(item, "ROLLDOWN_BUTTONS")) {
        Comment("smokedcar_rolldown_buttons", "RollDown_Not_Work");
    } else if (Is(item, "DOOR_LOCK_KNOB")) {
        Comment("smokedcar_door_locked", "DoorLock_Pressed");
    } else if (Is(item, "#M_GLASS")) {
        // Once the writing is on the glass, a click reminds the player of the cup; with the cup
        // tipped as well, it does nothing.
        if (!Visible("MESSAGE"))
            Comment("smokedcar_glass", "Glass_Pressed");
        else if (!Visible("SLOSHED_COFFE"))
            m_pendingMessage = "MessageCupLeft";
    } else if (Is(item, "KEY_ON")) {
        item->SetVisible(false);
        Show("KEYS", true);
        aSound* engine = Sound("smokedcar_engine");
        aSound* off = Sound("smokedcar_engine_off");
        // The key changes pictures in any case, but the stopping sound and its text come only if
        // the engine was heard running and is not already dying away.
        if (engine && engine->IsPlaying() && !(off && off->IsPlaying())) {
            engine->Stop();
            StopExhaust();
            PuzzleRoom::PlaySound(off);
            m_pendingMessage = "Engine_Off";
        }
    } else if (Is(item, "BELT")) {
        Comment("smokedcar_belt", "Belt");
    } else if (Is(item, "BRIEFCASE")) {
        PlayComment(Sound("smokedcar_briefcase"), false);
    } else if (Is(item, "GLOVE_COMPARTMENT")) {
        if (!Visible("GLOVE_UNLOCKED"))
            m_pendingMessage = "Glove_Locked";
    }
}

void CRestStopCarInteriorVelora::ExamineItem()
{
    CSpyItem* item = FindItemUnderCursor();
    if (!item)
        return;
    if (Is(item, "BRIEFCASE")) {
        item->SetVisible(false);
        Show("BRIEFCASE_OPEN", true);
        // The flag keeps a second click from starting the sound and the fade again. The briefcase
        // is also hidden and disabled, so it gives way to its open picture.
        if (!m_caseContentAppearing) {
            for (CSpyItem* content : m_caseContent)
                content->SetVisible(true);
            PuzzleRoom::PlaySound(Sound("smokedcar_briefcase"));
            m_caseContentAppearing = true;
            item->SetDisabled(true);
            item->SetCursorName("default");
        }
    } else if (Is(item, "CELL_PHONE")) {
        // The phone stays silent until the case contents have finished fading in.
        if (!m_caseContentAppearing) {
            Comment("smokedcar_cell_phone", "CellPhone");
        }
    } else if (Is(item, "LETTER")) {
        PuzzleRoom::PlaySound(Sound("smokedcar_letter"));
        Show("LETTER_AND_PHOTO_INSET", true);
        ShowVoicedMessage("MessageAfterLetterInset");
    } else if (Is(item, "COFFE_CUP")) {
        item->SetCursorName("default");
        if (CSpyItem* coffee = FindItem("SLOSHED_COFFE")) {
            // Alpha goes to 0 before the item is made visible, so the spill does not flash up in
            // full for a frame before StepFades takes over.
            coffee->SetAlpha(0.f, false);
            coffee->SetVisible(true);
            m_coffeeAppearing = true;
            Comment("smokedcar_coffe_cup", "Coffe_Cup");
            // Tipped over, it lies in the spilled coffee's picture.
            item->SetDisabled(true);
            item->SetVisible(false);
        }
    } else if (Is(item, "NOTEBOOK")) {
        if (CSpyItem* screen = FindItem("LAPTOP_SCREEN")) {
            if (!screen->IsVisible()) {
                screen->SetAlpha(0.f, false);
                screen->SetVisible(true);
                m_laptopScreenAppearing = true;
            }
            PlayComment(Sound("smokedcar_laptop"), false);
            // A written message on the glass takes precedence and gives "LaptopFrozen". Otherwise
            // the first click has just raised the flag and gives "Laptop", as does another click
            // within the fade; once the screen is fully lit the text is "Laptop2".
            m_pendingMessage = Visible("MESSAGE") ? "LaptopFrozen" : m_laptopScreenAppearing ? "Laptop" : "Laptop2";
        }
    } else if (Is(item, "SLOSHED_COFFE")) {
        Comment("smokedcar_spill_coffee", "Spill_Coffee");
    } else if (Is(item, "BOOK")) {
        Comment("smokedcar_book", "Book");
    }
}

void CRestStopCarInteriorVelora::OperateDevice()
{
    CSpyItem* focused = m_focusedItem;
    // Devices handled by the shared car code end the click here; the branches below see only what
    // it declined.
    if (OperateShared(focused))
        return;
    const bool ashtrayIdle = !m_ashtrayOpening && !m_ashtrayClosing;
    if (Is(focused, "ASHTRAY_CLOSED")) {
        if (ashtrayIdle) {
            m_ashtrayOpening = true;
            Show("ASHTRAY_OPENED", true);
            PuzzleRoom::RestartSound(Sound("smokedcar_ashtray"));
        }
    } else if (Is(focused, "ASHTRAY_OPENED")) {
        if (ashtrayIdle) {
            m_ashtrayClosing = true;
            Show("ASHTRAY_CLOSED", true);
            PuzzleRoom::RestartSound(Sound("smokedcar_ashtray"));
        }
    } else if (Is(focused, "GLOVE_COMPARTMENT")) {
        if (!Visible("GLOVE_UNLOCKED"))
            PuzzleRoom::RestartSound(Sound("smokedcar_glove_locked"));
        else
            OpenGlove();
    } else if (Is(focused, "GLOVE_COMPARTMENT_OPENED")) {
        // The compartment can be shut only with the lipstick in the player's possession, so it
        // cannot be closed over an item still needed for the glass.
        if (Holds("LIPSTICK"))
            ShutGlove();
    }
}

bool CRestStopCarInteriorVelora::OnClick(float dt)
{
    // The open letter takes a press anywhere and closes: the car beneath waits.
    if (CSpyItem* inset = PuzzleRoom::InsetTakingPress(*this, m_focusedItem, {"LETTER_AND_PHOTO_INSET"}))
        m_focusedItem = inset;
    return CRoomBase::OnClick(dt);
}

// The three handlers run in turn on the same click. PressControl has to precede ExamineItem, which
// hides the briefcase that PressControl still looks for. While closing, and after it, only the
// base class gets the click.
bool CRestStopCarInteriorVelora::OnClickAtFocusedItem()
{
    if (!m_closing) {
        PressControl();
        ExamineItem();
        OperateDevice();
    }
    return CRoomBase::OnClickAtFocusedItem();
}

bool CRestStopCarInteriorVelora::OnClickWithItem(float dt)
{
    if (m_closing || !PuzzleRoom::LeftPressed() || !m_focusedItem || !m_itemOnCursor)
        return CRoomBase::OnClickWithItem(dt);
    if (Is(m_itemOnCursor, "CAR_KEYS") && Is(m_focusedItem, "GLOVE_COMPARTMENT") && !Visible("GLOVE_UNLOCKED")) {
        ReleaseItemOnCursor(true);
        // Unlocked: the word that it is locked ends with it.
        if (m_pendingMessage == "Glove_Locked")
            m_pendingMessage.clear();
        EndWordOf("Glove_Locked");
        Show("GLOVE_UNLOCKED", true);
        m_gloveOpening = true;
        // The open picture is made transparent first and visible second, then m_gloveOpening
        // leaves the fade to StepGlove.
        SetAlphaOf("GLOVE_COMPARTMENT_OPENED", 0.f);
        Show("GLOVE_COMPARTMENT_OPENED", true);
        PuzzleRoom::PlaySound(Sound("smokedcar_glove_compartment"));
        return true;
    }
    // The lipstick writes only once, since a visible MESSAGE skips this branch. On anything but
    // the glass it stays on the cursor, the refusal text is queued and the base class still gets
    // the click.
    if (Is(m_itemOnCursor, "LIPSTICK") && !Visible("MESSAGE")) {
        if (Is(m_focusedItem, "#M_GLASS")) {
            ReleaseItemOnCursor(true);
            Comment("smokedcar_lipstick_on_glass", "LipstickOnGlass");
            SetAlphaOf("MESSAGE", 0.f);
            Show("MESSAGE", true);
            m_messageAppearing = true;
            return true;
        }
        m_pendingMessage = "LipstickOnOther";
    }
    return CRoomBase::OnClickWithItem(dt);
}

void CRestStopCarInteriorVelora::FinishPickItem()
{
    // The picked item is noted before the base call, because m_state and m_pickedItem need not
    // hold it any longer afterwards.
    CSpyItem* picked = m_state == StatePicked ? m_pickedItem : nullptr;
    CRoomBase::FinishPickItem();
    if (!m_personage || !picked)
        return;
    // With the lipstick taken, a click on the open compartment shuts it, and the hand cursor now
    // shows that.
    if (Is(picked, "LIPSTICK"))
        SetCursor("GLOVE_COMPARTMENT_OPENED", "custom_hand");
    else
        CloseInset(picked);
}

// Jumps straight to the finished look without the closing sequence: m_closing and m_messageShown
// are left alone, and LOCATIONFINISHED alone keeps Update from fading.
void CRestStopCarInteriorVelora::Cheat()
{
    CRoomBase::Cheat();
    for (CSpyItem* item : m_caseContent) {
        item->SetVisible(true);
        item->SetAlpha(1.f, false);
    }
    Show("BRIEFCASE", false);
    Show("BRIEFCASE_OPEN", true);
    Show("KEY_ON", false);
    Show("KEYS", false);
    StopExhaust();
    // Items are added only when not already held, so using the cheat in mid-game gives no
    // duplicates.
    if (m_personage && !Holds("CAR_KEYS"))
        m_personage->GetInventory().PutItem("CAR_KEYS");
    Show("LAPTOP_SCREEN", true);
    SetAlphaOf("LAPTOP_SCREEN", 1.f);
    SetAlphaOf("ASHTRAY_CLOSED", 0.f);
    Show("ASHTRAY_CLOSED", false);
    Show("ASHTRAY_OPENED", true);
    SetAlphaOf("GLOVE_COMPARTMENT", 0.f);
    Show("GLOVE_COMPARTMENT", false);
    Show("GLOVE_COMPARTMENT_OPENED", true);
    SetAlphaOf("GLOVE_COMPARTMENT_OPENED", 1.f);
    for (const char* name : {"SLOSHED_COFFE", "MESSAGE"}) {
        Show(name, true);
        SetAlphaOf(name, 1.f);
    }
    Show("COFFE_CUP", false);
    if (m_personage && !Holds("LIPSTICK")) {
        m_personage->GetInventory().PutItem("LIPSTICK");
        Show("LIPSTICK", false);
    }
    Show("LOCATIONFINISHED", true);
}
