/*
 * Drives a scene where a guard dog blocks the pliers until the stick is used on it. AfterLoadInit
 * must run first, as it fills the frame lists and sounds that the other methods index. Until
 * LOCATION_UNLOCKED is shown, Update chooses the dog's pose from the item on the cursor;
 * OnClickWithItem starts the departure, and StepLeaving ends it by showing LOCATION_UNLOCKED.
 * Progress lives mostly in the visibility of marker items such as DOG_GONE and in other rooms'
 * flags, which Entry, OnClick and OnHint read back.
 */
#include "game/SpyGame/Rooms/Locations/CMechanicsShop.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

namespace {

// The initializer runs during static initialization and enters the factory under the class name,
// so the room can be made from its name alone.
const bool registeredCMechanicsShop =
    GetRoomClassRegistry().Register(CMechanicsShop::GetClassStaticName(), &CMechanicsShop::Create);

// The order must match the Sound enum in the header, because AfterLoadInit fills m_sounds[i] from
// SoundNames[i]. For example, "service_dog" sits at index 3, which is Dog.
const char* const SoundNames[CMechanicsShop::SoundCount] = {"service_dog_bark", "service_stick_throw",
                                                             "service_color_machine_move", "service_dog",
                                                             "service_dog_growl"};
const std::string Stick = "STICK";
const std::string PaintWon = "PaintMix:PUZZLEWON";

// Leaves a running sound alone, so repeated clicks or hovers do not start it again from the
// beginning. A null sound is ignored.
void PlayUnlessPlaying(aSound* sound)
{
    if (sound && !sound->IsPlaying())
        PuzzleRoom::PlaySound(sound);
}

void StopIfPlaying(aSound* sound)
{
    if (sound && sound->IsPlaying())
        sound->Stop();
}

} // namespace

std::unique_ptr<CRoomBase> CMechanicsShop::Create() { return std::make_unique<CMechanicsShop>(); }

// The frame counters live inside m_leave and m_tail, so they travel through local copies: filled
// from the members here, overwritten by a load, and handed back through Restore below. The order
// of the calls is the save layout and must stay the same for saving and loading.
void CMechanicsShop::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    uint32_t leaveFrame = uint32_t(m_leave.Frame());
    // The save holds the time left in the frame, not the time spent. The load turns it back with
    // the same subtraction, so the two lines must change together.
    float leaveTimer = DogLeaving::FrameTime - m_leave.Elapsed();
    int32_t tailFrame = int32_t(m_tail.Frame());
    int32_t tailStep = m_tail.Forward() ? 1 : -1;
    aSerialize::SerializeValue(unit, m_dogLeaving);
    aSerialize::SerializeValue(unit, leaveFrame);
    aSerialize::SerializeValue(unit, leaveTimer);
    aSerialize::SerializeValue(unit, m_tailWagging);
    aSerialize::SerializeValue(unit, tailFrame);
    aSerialize::SerializeValue(unit, m_tailTimer);
    aSerialize::SerializeValue(unit, tailStep);
    for (aSound* sound : m_sounds)
        aSerialize::SerializeSound(unit, sound);
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    // Indices from the save are checked against the lists the data gave.
    m_leave.Restore(leaveFrame, DogLeaving::FrameTime - leaveTimer);
    // A negative index becomes size(), one past the last frame, instead of wrapping to a huge
    // number in the cast. The sign of tailStep carries the direction, with zero counted as
    // forward.
    m_tail.Restore(tailFrame < 0 ? m_tailFrames.size() : std::size_t(tailFrame), tailStep >= 0);
    // The data may now list too few tail frames for a swing, in which case a wag from the save is
    // dropped.
    if (m_tailWagging && !m_tail.CanSwing())
        m_tailWagging = false;
    // If Restore settled on another frame than the saved one, the saved timer belongs to a frame
    // that is not shown, so the new frame gets its full time.
    if (m_tailWagging && tailFrame != int32_t(m_tail.Frame()))
        m_tailTimer = m_tailFrameTime;
    // The item lists are not part of the save, so the frame on show is set again from the restored
    // counters.
    if (m_dogLeaving)
        ShowLeaveFrame();
    if (m_tailWagging)
        ShowTailFrame();
}

// Looks up everything the data provides: leaving frames, tail frames, frame time and sounds. The
// work is done only when LoadedNow() says so, and the lists are cleared before filling so that a
// second load does not double them.
void CMechanicsShop::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    m_leaveFrames.clear();
    for (const char* name : {"DOG_ANIM1", "DOG_ANIM2"})
        if (CSpyItem* frame = FindItem(name))
            m_leaveFrames.push_back(frame);
        else
            a_log("CMechanicsShop::AfterLoadInit(). No leaving frame '%s'", name);
    // Sized by the frames really found, so a missing DOG_ANIM item shortens the departure instead
    // of leaving a null in the list.
    m_leave = DogLeaving(m_leaveFrames.size());
    m_tailFrames.clear();
    // Without this section the tail list stays empty and m_tailFrameTime keeps the value it had,
    // 0.2 by default.
    if (m_settings.SelectSection("DogTailAnim")) {
        std::vector<std::string> names;
        m_settings.GetList(names, "items");
        for (const std::string& name : names)
            if (m_items.HasItem(name))
                m_tailFrames.push_back(FindItem(name));
        m_tailFrameTime = m_settings.GetFloatDef("animTime", 0.2f);
    }
    m_tail = DogTailSwing(m_tailFrames.size());
    for (int i = 0; i < SoundCount; ++i)
        m_sounds[i] = GetSound(SoundNames[i]);
}

void CMechanicsShop::Reset()
{
    // A room that has not got past StateQueued is left untouched.
    if (m_state <= StateQueued)
        return;
    CRoomBase::Reset();
    m_dogLeaving = false;
    m_leave = DogLeaving(m_leaveFrames.size());
    m_tailWagging = false;
    m_tail.Restart();
    m_tailTimer = 0.f;
}

void CMechanicsShop::Entry(CSpyItem* entryItem)
{
    CRoomBase::Entry(entryItem);
    // The base Entry has run by now, and the growl belongs to the visit for which the enter count
    // reads 1.
    if (m_personage && m_personage->GetRoomEnterCount(m_name) == 1)
        PuzzleRoom::PlaySound(m_sounds[Growl]);
    // The car sparkles until the other room's flag reads Visible; any other answer keeps the
    // stars.
    if (CSpyItem* car = FindItem("#M_CAR"))
        car->SetMagicStars(m_flags.Read(m_roomsManager, "MechanicsShopHO:FINISHED") != CItemFlags::Visible);
    if (m_flags.IsVisible(m_roomsManager, PaintWon))
        if (CSpyItem* machine = FindItem("PAINT_MIXING_MACHINE"); machine && machine->IsVisible())
            machine->SetCursorName("custom_hand");
    if (m_flags.IsVisible(m_roomsManager, "HolePatched:FINISHED")) {
        ShowItem("HOLE_PATCH", false);
        EndWordOf("mira_shop_machine_moved");
    }
    // A dog that ran off is not drawn (games saved with it still standing).
    if (IsItemShown("DOG_GONE") && !m_dogLeaving) {
        ShowItem("DOG", false);
        ShowItem("DOG_SIT", false);
    }
}

void CMechanicsShop::Leave()
{
    CRoomBase::Leave();
    StopIfPlaying(m_sounds[StickThrow]);
    StopIfPlaying(m_sounds[Growl]);
    if (m_sounds[Dog])
        m_sounds[Dog]->Stop();
}

// Shows the current frame and hides the others. With m_tailWagging false no index matches, so the
// same call hides the whole tail, which is how StopTail uses it; the flag must be set before the
// call.
void CMechanicsShop::ShowTailFrame()
{
    for (std::size_t i = 0; i < m_tailFrames.size(); ++i)
        m_tailFrames[i]->SetVisible(m_tailWagging && i == m_tail.Frame());
}

void CMechanicsShop::ShowLeaveFrame()
{
    for (std::size_t i = 0; i < m_leaveFrames.size(); ++i)
        m_leaveFrames[i]->SetVisible(m_dogLeaving && i == m_leave.Frame());
}

// The click area #M_DOG_SIT is shown before the CanSwing check, so a dog whose tail cannot swing
// can still be given the stick.
void CMechanicsShop::StartTail()
{
    ShowItem("#M_DOG_SIT", true);
    if (!m_tail.CanSwing())
        return;
    m_tail.Restart();
    m_tailTimer = m_tailFrameTime;
    m_tailWagging = true;
    ShowTailFrame();
}

void CMechanicsShop::StopTail()
{
    ShowItem("#M_DOG_SIT", false);
    m_tailWagging = false;
    ShowTailFrame();
}

// The timer is set back to the full frame time and any overshoot is dropped, so one update moves
// the tail by one step at most. With a frame time of 0.2, a dt of 0.5 gives one step, not two.
void CMechanicsShop::StepTail(float dt)
{
    m_tailTimer -= dt;
    if (m_tailTimer > 0.f)
        return;
    m_tailTimer = m_tailFrameTime;
    m_tail.Step();
    ShowTailFrame();
}

// Advance returns true once the last frame has had its time. The flag is cleared before
// ShowLeaveFrame so that this last call hides the frames, and LOCATION_UNLOCKED then switches off
// the dog's part of Update for good.
void CMechanicsShop::StepLeaving(float dt)
{
    if (!m_leave.Advance(dt)) {
        ShowLeaveFrame();
        return;
    }
    m_dogLeaving = false;
    ShowLeaveFrame();
    ShowItem("LOCATION_UNLOCKED", true);
}

uint32_t CMechanicsShop::Update(float dt, bool paused)
{
    for (aSound* sound : m_sounds)
        if (sound && sound->IsPlaying())
            sound->SetPause(paused);
    if (!IsItemShown("LOCATION_UNLOCKED")) {
        // Leaving is tested first. Otherwise the last branch would show the standing DOG again
        // while it runs off.
        if (m_dogLeaving) {
            StepLeaving(dt);
        } else if (IsMouseOverRoom() && PuzzleRoom::IsNamed(m_itemOnCursor, Stick)) {
            // DOG_SIT still hidden means the stick has just come over the room, so the bark and
            // the tail start once per hover. The test has to come before DOG_SIT is shown below.
            if (!IsItemShown("DOG_SIT")) {
                PlayUnlessPlaying(m_sounds[Bark]);
                StartTail();
            }
            ShowItem("DOG", false);
            ShowItem("DOG_SIT", true);
        } else {
            // Taking the stick out of the room or off the cursor brings the standing dog back on
            // the next update.
            ShowItem("DOG", true);
            ShowItem("DOG_SIT", false);
            StopTail();
        }
        if (m_tailWagging)
            StepTail(dt);
    }
    return CRoomBase::Update(dt, paused);
}

bool CMechanicsShop::OnClickWithItem(float dt)
{
    // Any part of the dog takes the stick: its body, its click area, its tail.
    bool onDog = false;
    for (const char* part : {"#M_DOG_SIT", "DOG_SIT", "DOG", "TAIL1", "TAIL2", "TAIL3"})
        onDog = onDog || PuzzleRoom::IsNamed(m_focusedItem, part);
    // Nothing is used on the car's patch here: its word, and the thing goes back.
    if (PuzzleRoom::LeftPressed() && m_itemOnCursor && PuzzleRoom::IsNamed(m_focusedItem, "HOLE_PATCH")) {
        ShowMessage("mira_shop_patch_about", true);
        ReleaseItemOnCursor(false);
        return true;
    }
    // Any condition that fails hands the click to the base room. The last two keep the stick from
    // being thrown a second time, during the departure or after it.
    if (!PuzzleRoom::LeftPressed() || !PuzzleRoom::IsNamed(m_itemOnCursor, Stick) || !onDog ||
        IsItemShown("LOCATION_UNLOCKED") || m_dogLeaving)
        return CRoomBase::OnClickWithItem(dt);
    // Update goes to StepLeaving from now on and no longer reaches its own StopTail call, so
    // without this the tail would go on wagging beside the leaving frames.
    StopTail();
    ReleaseItemOnCursor(true);
    // A press that came with the pointer finds the dog standing, not sitting.
    ShowItem("DOG", false);
    ShowItem("DOG_SIT", false);
    // A fresh counter starts at the first leaving frame, and ShowLeaveFrame puts it on screen at
    // once, without waiting for the next Update.
    m_leave = DogLeaving(m_leaveFrames.size());
    m_dogLeaving = true;
    ShowLeaveFrame();
    PuzzleRoom::PlaySound(m_sounds[StickThrow]);
    if (CSpyItem* pliers = FindItem("PLIERS"))
        pliers->SetCursorName("custom_hand");
    // DOG_GONE marks the throw itself, while LOCATION_UNLOCKED follows when the frames have run
    // out. OnClick checks DOG_GONE, so the pliers can be taken while the dog is still leaving.
    ShowItem("DOG_GONE", true);
    // The dog's words end with it.
    for (const char* word : {"mira_shop_first", "mira_shop_dog_about"})
        EndWordOf(word);
    ShowMessage("mira_shop_dog_gone", true);
    return true;
}

bool CMechanicsShop::OnClick(float dt)
{
    if (!PuzzleRoom::LeftPressed())
        return CRoomBase::OnClick(dt);
    // False while the dog sits, since Update hides DOG then, and false once it has been sent off.
    const bool dogStands = IsItemShown("DOG") && !IsItemShown("DOG_GONE");
    const bool machineOff = PuzzleRoom::IsNamed(m_focusedItem, "PAINT_MIXING_MACHINE") &&
                            m_flags.IsVisible(m_roomsManager, PaintWon);
    if (dogStands) {
        PlayUnlessPlaying(m_sounds[Dog]);
        // The dog keeps the player from the machine too: the order is said.
        if (machineOff) {
            ShowMessage("mira_shop_machine_dog", true);
            return true;
        }
    } else if (machineOff) {
        // machineOff is true only when the focused item is the machine, so m_focusedItem can be
        // used here without a null check.
        m_focusedItem->SetVisible(false);
        ShowItem("PAINT_MIXING_MACHINE_MOVED", true);
        PuzzleRoom::PlaySound(m_sounds[MachineMove]);
        // With the patch already off, nothing is left to name.
        ShowMessage(m_flags.IsVisible(m_roomsManager, "HolePatched:FINISHED") ? "mira_shop_machine_moved_last"
                                                                                : "mira_shop_machine_moved",
                    true);
        return true;
    }
    if (PuzzleRoom::IsNamed(m_focusedItem, "PLIERS")) {
        if (!IsItemShown("DOG_GONE")) {
            ShowMessage("mira_pliers_guarded", true);
            return true;
        }
        // The pick does not end the click: it still goes on to the base room below.
        PickItem(m_focusedItem, true, 0.f, 0.f);
    }
    return CRoomBase::OnClick(dt);
}

// Names the first step not yet done, tested in playing order, so the order of the branches
// matters. With the dog gone, the pliers taken and the paint won but the machine still in place,
// the answer is HINT_SHOP_MACHINE.
bool CMechanicsShop::OnHint()
{
    const char* hint = "HINT_SHOP_DONE";
    if (!IsItemShown("DOG_GONE"))
        hint = "HINT_SHOP_DOG";
    else if (IsItemShown("PLIERS"))
        hint = "HINT_SHOP_PLIERS";
    else if (!m_flags.IsVisible(m_roomsManager, PaintWon))
        hint = "HINT_SHOP_PAINT";
    else if (IsItemShown("PAINT_MIXING_MACHINE"))
        hint = "HINT_SHOP_MACHINE";
    else if (!m_flags.IsVisible(m_roomsManager, "HolePatched:FINISHED"))
        hint = "HINT_SHOP_PATCH";
    ShowMessage(hint, true);
    return false;
}
