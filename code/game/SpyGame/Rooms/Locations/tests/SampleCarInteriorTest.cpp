// The sample investigation's rest-stop cars, played headless: the comment
// channel, the radio's fade, the ashtray and glove compartment fades, the
// vents, the coffee sample and the letter inset in the car without the body;
// the engine, the locked glove compartment, the briefcase, the laptop, the
// message on the glass and the closing fade in the car with the body; pauses,
// first visits and saves of both.
#include "game/SpyGame/Rooms/Locations/CRestStopCarInteriorNoemie.h"
#include "game/SpyGame/Rooms/Locations/CRestStopCarInteriorVelora.h"
#include "game/SpyGame/testing/RoomDriver.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Widget.h"
#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

// Sound() and the helpers built on it go through room, the room entered last, so the same id can
// mean another car's sound after the next Enter(). Tests that go on with a car without entering it
// again must set room themselves.
class SampleCars : public DemoRoomDriver {
protected:
    aSound* Sound(const std::string& id) { return room->GetSound(id); }
    // An id the room does not know reads as not playing. Volume() below has no such check and
    // needs a sound that exists.
    bool Playing(const std::string& id) { return Sound(id) && Sound(id)->IsPlaying(); }
    float Volume(const std::string& id) { return Sound(id)->GetVolume(); }
    float Alpha(const std::string& item) { return Item(item).GetAlpha(); }
    bool Shown(const std::string& item) { return Item(item).IsVisible(); }
    // A click on an item, then the message it brought closed.
    void Click(const std::string& item)
    {
        // Only the click and one further frame: a message that comes up stays open for Said() or
        // Message(), and the test calls CloseMessage() itself before it goes on.
        ClickOn(item);
        Step(); // a deferred text shows in the next frame
    }
    // Steps whole frames until the time is reached. The 1e-4 keeps rounding in the summed floats
    // from adding a frame: with frames of 0.02 s, 0.1 s is five steps even if the sum ends just
    // below 0.1. A time between two frames is rounded up.
    void Frames(float seconds)
    {
        for (float t = 0.f; t < seconds - 1e-4f; t += FrameTime)
            Step();
    }
    // A quest item the room's click picked, finished as the investigation does.
    void FinishPick()
    {
        // The picked item needs some frames to arrive, 300 at most. FinishPickItem() is called
        // after the wait in either case, so the test's own expectations must show that the pick
        // took effect.
        for (int i = 0; i < 300 && room->GetState() != CRoomBase::StatePicked; ++i)
            Step();
        room->FinishPickItem();
    }
    // The dialog's last text, read straight from it; Message() is what the tests use to see that
    // nothing is being said.
    std::u16string Said() { return dialogs->message.GetLastText(); }
    // Each call is a new entry into the car, with all that entering does. The cast to a reference
    // throws if the room is of another class, which ends the test there.
    CRestStopCarInteriorNoemie& Noemie() { return dynamic_cast<CRestStopCarInteriorNoemie&>(Enter("RestStopCarInteriorNoemie")); }
    CRestStopCarInteriorVelora& Velora() { return dynamic_cast<CRestStopCarInteriorVelora&>(Enter("RestStopCarInteriorVelora")); }
};

// A click starts its comment sound at once but only notes its text as pending; the next frame
// shows it. The second click here comes before that frame, so it stops the first sound and
// replaces the first text, which is never shown.
TEST_F(SampleCars, ASecondCommentCutsTheFirstAndOnlyItsTextShowsNextFrame)
{
    auto& car = Noemie();
    CloseMessage();
    ClickOn("ROLLDOWN_BUTTONS");
    EXPECT_TRUE(Playing("smokedcar_rolldown_buttons"));
    EXPECT_EQ(car.GetPendingMessage(), "RollDown_WithoutVelora");
    EXPECT_EQ(Message(), u""); // not in the click's frame
    ClickOn("DOOR_LOCK_KNOB");
    EXPECT_FALSE(Playing("smokedcar_rolldown_buttons"));
    EXPECT_EQ(car.GetCommentSound(), Sound("smokedcar_door_locked"));
    Step();
    EXPECT_EQ(Said(), u"Locked from the inside.");
    EXPECT_EQ(car.GetPendingMessage(), "");
    CloseMessage();
    ClickOn("LEFT_VENT_UP"); // a device: flips, a comment sound and no text
    EXPECT_FALSE(Shown("LEFT_VENT_UP"));
    EXPECT_TRUE(Shown("LEFT_VENT_DOWN"));
    EXPECT_EQ(car.GetCommentSound(), Sound("smokedcar_vent"));
    Step();
    EXPECT_EQ(Message(), u"");
    Click("LEFT_VENT_DOWN");
    EXPECT_TRUE(Shown("LEFT_VENT_UP"));
}

// The switch does not start or stop the radio: the loop plays from entry on at volume 0, and
// RADIO_ON only decides whether the volume moves towards 1 or 0. That is why the sound is still
// playing at the end, with its volume back at 0.
TEST_F(SampleCars, TheRadioLoopsAndFadesAtOnePerSecond)
{
    Noemie();
    CloseMessage();
    ASSERT_TRUE(Playing("smokedcar_radio"));
    EXPECT_EQ(Volume("smokedcar_radio"), 0.f);
    ClickOn("#M_RADIO");
    EXPECT_TRUE(Shown("RADIO_ON"));
    EXPECT_TRUE(Playing("smokedcar_radio_on"));
    Frames(0.5f);
    EXPECT_NEAR(Volume("smokedcar_radio"), 0.5f, 0.03f);
    // 1.5 s in all at 1 per second would pass 1, so the exact value shows that the fade stops at
    // full volume.
    Frames(1.f);
    EXPECT_EQ(Volume("smokedcar_radio"), 1.f);
    room->Leave();
    EXPECT_EQ(Volume("smokedcar_radio"), 0.f); // muted at once
    EXPECT_TRUE(Playing("smokedcar_radio"));
    Enter("Hall");
    Noemie();
    // Leaving muted the radio but did not switch it off: the next entry finds RADIO_ON and brings
    // back full volume without a fade.
    EXPECT_EQ(Volume("smokedcar_radio"), 1.f);
    CloseMessage();
    ClickOn("#M_RADIO");
    EXPECT_FALSE(Shown("RADIO_ON"));
    Frames(0.5f);
    EXPECT_NEAR(Volume("smokedcar_radio"), 0.5f, 0.03f);
    Frames(1.f);
    EXPECT_EQ(Volume("smokedcar_radio"), 0.f);
    EXPECT_TRUE(Playing("smokedcar_radio"));
}

TEST_F(SampleCars, AshtrayAndGloveFadeAtThreePerSecondAndIgnoreClicksMeanwhile)
{
    Noemie();
    CloseMessage();
    ClickOn("ASHTRAY_CLOSED");
    EXPECT_TRUE(Playing("smokedcar_ashtray"));
    Frames(0.1f);
    // 0.1 s at 3 per second leaves 0.7. The accepted range, 0.57 to 0.71, leaves room for the fade
    // being a little further on.
    EXPECT_NEAR(Alpha("ASHTRAY_CLOSED"), 0.7f - 0.06f, 0.07f);
    ClickOn("ASHTRAY_CLOSED"); // during the fade: nothing
    // 0.5 s since the first click, more than the third of a second a fade takes. Had the click in
    // between turned the fade round, the closed ashtray would still be shown.
    Frames(0.4f);
    EXPECT_FALSE(Shown("ASHTRAY_CLOSED"));
    // Shutting runs the other way: the closed ashtray is shown at once, almost transparent, and
    // fades in to 1.
    ClickOn("ASHTRAY_OPENED");
    EXPECT_TRUE(Shown("ASHTRAY_CLOSED"));
    EXPECT_LT(Alpha("ASHTRAY_CLOSED"), 0.1f);
    Frames(0.4f);
    EXPECT_EQ(Alpha("ASHTRAY_CLOSED"), 1.f);

    ClickOn("GLOVE_COMPARTMENT");
    EXPECT_TRUE(Shown("GLOVE_COMPARTMENT_OPENED"));
    Frames(0.1f);
    // The two pictures cross-fade, one losing what the other gains, so their alphas add up to 1 on
    // the way.
    EXPECT_NEAR(Alpha("GLOVE_COMPARTMENT") + Alpha("GLOVE_COMPARTMENT_OPENED"), 1.f, 0.01f);
    ClickOn("GLOVE_COMPARTMENT");
    Frames(0.3f);
    EXPECT_FALSE(Shown("GLOVE_COMPARTMENT"));
    EXPECT_EQ(Alpha("GLOVE_COMPARTMENT_OPENED"), 1.f);
    ClickOn("GLOVE_COMPARTMENT_OPENED");
    Frames(0.4f);
    EXPECT_TRUE(Shown("GLOVE_COMPARTMENT"));
    EXPECT_FALSE(Shown("GLOVE_COMPARTMENT_OPENED"));
}

TEST_F(SampleCars, TheTestKitTakesTheCoffeeSampleAndTheSwabFinishesTheCar)
{
    auto& car = Noemie();
    CloseMessage();
    Inventory().PutItem("TEST_KIT");
    Inventory().PutItem("FABRIC_SAMPLE");
    DropOn("TEST_KIT", "SLOSHED_COFFE");
    EXPECT_TRUE(Inventory().HasItem("TEST_KIT")); // kept, the fabric sample held or not
    EXPECT_TRUE(Shown("COFFESAMPLE_TAKEN"));
    EXPECT_EQ(Item("SLOSHED_COFFE").GetCursorName(), "default");
    // Two steps finish this: the drop marks the sample as taken at once, but the car counts as
    // finished only when the picked swab has arrived.
    EXPECT_FALSE(Shown("LOCATIONFINISHED2")); // the swab is still flying
    FinishPick();
    EXPECT_TRUE(car.HasCottonSwab());
    EXPECT_TRUE(Shown("LOCATIONFINISHED2"));
    EXPECT_EQ(Message(),
              u"The coffee sample is on the swab, for the forensic lab. The test kit goes back into the inventory.");
    CloseMessage();
    Click("SLOSHED_COFFE"); // with the swab: no text
    EXPECT_EQ(Message(), u"");
}

// The same drop without the fabric sample gives the same pick and the same text, so the fabric has
// no say in it. The inset then goes through a pick like a quest item, yet ends up hidden and not
// in the inventory, with the room running again.
TEST_F(SampleCars, WithoutTheFabricTheKitStaysAndTheLetterInsetClosesLeavingTheLetter)
{
    Noemie();
    CloseMessage();
    Inventory().PutItem("TEST_KIT");
    DropOn("TEST_KIT", "SLOSHED_COFFE");
    EXPECT_TRUE(Inventory().HasItem("TEST_KIT"));
    FinishPick();
    EXPECT_EQ(Message(),
              u"The coffee sample is on the swab, for the forensic lab. The test kit goes back into the inventory.");
    CloseMessage();
    // Looked at twice: the letter stays in its place each time, to be read again.
    for (int look = 0; look < 2; ++look) {
        SCOPED_TRACE(look);
        Click("LETTER");
        EXPECT_TRUE(Shown("LETTER_AND_PHOTO_INSET"));
        EXPECT_TRUE(Shown("LETTER"));
        EXPECT_EQ(Said(), u"A letter, and a photo folded inside it.");
        CloseMessage();
        ClickOn("LETTER_AND_PHOTO_INSET");
        FinishPick();
        EXPECT_FALSE(Shown("LETTER_AND_PHOTO_INSET"));
        EXPECT_FALSE(Inventory().HasItem("LETTER_AND_PHOTO_INSET"));
        EXPECT_TRUE(Shown("LETTER"));
        EXPECT_EQ(room->GetState(), CRoomBase::StateRunning);
    }
}

TEST_F(SampleCars, CheatsFinishBothCars)
{
    Noemie();
    Inventory().PutItem("TEST_KIT");
    Inventory().PutItem("FABRIC_SAMPLE");
    room->Cheat();
    EXPECT_TRUE(Inventory().HasItem("COTTON_SWAB_INV"));
    EXPECT_TRUE(Inventory().HasItem("TEST_KIT"));
    EXPECT_TRUE(Shown("LOCATIONFINISHED2"));
    Velora();
    room->Cheat();
    for (const char* shown : {"BRIEFCASE_OPEN", "CASE_PAPERS", "LAPTOP_SCREEN", "ASHTRAY_OPENED",
                              "GLOVE_COMPARTMENT_OPENED", "SLOSHED_COFFE", "MESSAGE", "LOCATIONFINISHED"})
        EXPECT_TRUE(Shown(shown)) << shown;
    for (const char* hidden :
         {"BRIEFCASE", "KEY_ON", "KEYS", "ASHTRAY_CLOSED", "GLOVE_COMPARTMENT", "LIPSTICK", "COFFE_CUP"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    // Played by hand, the glove compartment uses up the keys and the glass the lipstick. The cheat
    // opens the one and writes on the other but leaves both items in the inventory.
    EXPECT_TRUE(Inventory().HasItem("CAR_KEYS"));
    EXPECT_TRUE(Inventory().HasItem("LIPSTICK"));
}

// One click on the key does it all: the engine loop gives way to the stop sound, the voice line
// and its text start, the exhaust puffs go and the loose keys replace the turned one.
TEST_F(SampleCars, TheEngineRunsUntilTheKeyAndStopsOnlyWhileItPlays)
{
    auto& car = Velora();
    CloseMessage();
    EXPECT_TRUE(Playing("smokedcar_engine"));
    const char* const puffs[] = {"#P_PRESET01", "#P_PRESET02"};
    for (const char* puff : puffs)
        EXPECT_TRUE(Shown(puff)) << puff;
    Click("KEY_ON");
    EXPECT_FALSE(Playing("smokedcar_engine"));
    EXPECT_TRUE(Playing("smokedcar_engine_off"));
    EXPECT_EQ(Said(), u"The engine dies. Her KEYS hang loose in the ignition now: click them to take them.");
    for (const char* puff : puffs)
        EXPECT_FALSE(Shown(puff)) << puff << ": no exhaust once the engine died";
    EXPECT_TRUE(car.GetVoiceMessages()->Find("Engine_Off")->sound->IsPlaying());
    EXPECT_TRUE(Shown("KEYS"));
    // Again, the engine running but its stop sound still playing: only the keys swap.
    CloseMessage();
    // Sets the ignition back by hand while the stop sound from the first click is still playing.
    // In that state the click must leave the engine loop running and say nothing.
    Item("KEYS").SetVisible(false);
    Item("KEY_ON").SetVisible(true);
    Sound("smokedcar_engine")->Play(true, false);
    Click("KEY_ON");
    EXPECT_TRUE(Playing("smokedcar_engine"));
    EXPECT_EQ(Message(), u"");
    EXPECT_TRUE(Shown("KEYS"));
}

// The keys taken from the ignition are drawn there no more: not once picked,
// not when the car is entered again, not after a saved game is loaded.
TEST_F(SampleCars, TheKeysTakenStayGoneFromTheIgnition)
{
    Velora();
    CloseMessage();
    Click("KEY_ON");
    CloseMessage();
    ClickOn("KEYS");
    FinishPick();
    ASSERT_TRUE(Inventory().HasItem("CAR_KEYS"));
    // Looks the items up anew on each call, so the same check serves after a second entry and
    // after a load; the label tells which one failed.
    const auto gone = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(Shown("KEYS"));
        EXPECT_FALSE(Shown("KEY_ON"));
        EXPECT_FALSE(Shown("#P_PRESET01")) << "the exhaust";
    };
    gone("picked");
    Enter("Hall");
    Velora();
    gone("entered again");
    const auto saved = SaveRooms();
    ResetGame();
    LoadRooms(*saved);
    // A game saved while the puffs went on after the engine died.
    Flag("RestStopCarInteriorVelora:#P_PRESET01")->SetVisible(true);
    // The puff was made visible after the load, so it is this entry that has to hide it, going by
    // the keys being gone.
    Velora();
    gone("loaded");
}

TEST_F(SampleCars, TheGloveCompartmentOpensWithTheKeysAndShutsOnceTheLipstickIsTaken)
{
    Velora();
    CloseMessage();
    Click("GLOVE_COMPARTMENT");
    EXPECT_TRUE(Playing("smokedcar_glove_locked"));
    EXPECT_EQ(Said(), u"The glove compartment is locked. Her car KEYS would open it.");
    EXPECT_FALSE(Shown("GLOVE_COMPARTMENT_OPENED"));
    CloseMessage();
    Inventory().PutItem("CAR_KEYS");
    DropOn("CAR_KEYS", "GLOVE_COMPARTMENT");
    EXPECT_TRUE(Shown("GLOVE_UNLOCKED"));
    EXPECT_FALSE(Inventory().HasItem("CAR_KEYS"));
    Frames(0.4f);
    EXPECT_FALSE(Shown("GLOVE_COMPARTMENT"));
    // The wait after this click is as long as the one that saw the door open fully, so a door that
    // began to shut would show.
    ClickOn("GLOVE_COMPARTMENT_OPENED"); // the lipstick still inside: stays open
    Frames(0.4f);
    EXPECT_FALSE(Shown("GLOVE_COMPARTMENT"));
    ClickOn("LIPSTICK");
    FinishPick();
    EXPECT_TRUE(Inventory().HasItem("LIPSTICK"));
    // The cursor changes with the rule: once the lipstick is out, the open compartment can be
    // clicked shut.
    EXPECT_EQ(Item("GLOVE_COMPARTMENT_OPENED").GetCursorName(), "custom_hand");
    CloseMessage();
    ClickOn("GLOVE_COMPARTMENT_OPENED");
    Frames(0.4f);
    EXPECT_TRUE(Shown("GLOVE_COMPARTMENT"));
}

// The closing needs the writing faded in, the coffee spilled and no message on screen. Then the
// picture takes 3 seconds to go black, stays black for 3 more, and only after that is the car
// marked as finished.
TEST_F(SampleCars, TheMessageAndSpilledCoffeeCloseTheSceneWithAFadeToBlack)
{
    auto& car = Velora();
    CloseMessage();
    Click("BRIEFCASE");
    EXPECT_TRUE(Shown("BRIEFCASE_OPEN"));
    Frames(0.1f);
    // 0.1 s at 5 per second is 0.5; the frame stepped inside Click() fades too, which the wide
    // tolerance allows for.
    EXPECT_NEAR(Alpha("CASE_PAPERS"), 0.5f, 0.11f); // 5 per second
    CloseMessage();
    Click("CELL_PHONE"); // silent while the contents fade in
    EXPECT_FALSE(Playing("smokedcar_cell_phone"));
    Frames(0.2f);
    EXPECT_EQ(Alpha("CASE_PHOTO"), 1.f);

    Click("COFFE_CUP");
    EXPECT_TRUE(Shown("SLOSHED_COFFE"));
    EXPECT_FALSE(Shown("COFFE_CUP")) << "tipped over, the cup no longer stands";
    Frames(0.3f);
    EXPECT_EQ(Alpha("SLOSHED_COFFE"), 1.f);
    CloseMessage();
    // Put straight into the inventory, so this test needs neither the keys nor the glove
    // compartment.
    Inventory().PutItem("LIPSTICK");
    DropOn("LIPSTICK", "#M_GLASS");
    EXPECT_TRUE(Shown("MESSAGE"));
    EXPECT_FALSE(Inventory().HasItem("LIPSTICK"));
    Frames(0.5f);
    EXPECT_NEAR(Alpha("MESSAGE"), 0.5f, 0.05f); // 1 per second
    EXPECT_FALSE(car.IsClosing());
    Frames(0.6f);
    EXPECT_FALSE(car.IsClosing()); // the lipstick's text is up
    CloseMessage();
    Step();
    ASSERT_TRUE(car.IsClosing());
    EXPECT_EQ(Said(), u"HELP. She wrote it before the end.");
    EXPECT_TRUE(car.GetVoiceMessages()->Find("LastMessage")->sound->IsPlaying());
    CloseMessage();
    ClickOn("BOOK"); // the room's clicks are off while closing
    EXPECT_NE(car.GetCommentSound(), Sound("smokedcar_book"));
    // The fade has already been running since the closing began, so the next check measures from
    // here: 0.75 s of 3 adds 0.25.
    const float start = car.GetFadeAlpha();
    ASSERT_LT(start, 0.5f);
    Frames(0.75f);
    EXPECT_NEAR(car.GetFadeAlpha(), start + 0.25f, 0.01f); // 3 seconds to black
    const uint32_t dimmed = Pixel(5, 5);
    EXPECT_NE(dimmed, 0u);
    EXPECT_LT(dimmed & 0xFF, 0x32u); // the backdrop's blue 0x32, darkened
    // The timer stays at 0 until the picture is black and then counts the hold, so leaving this
    // loop marks the start of the black seconds: after 2.9 the car is not finished, after 3.1 it
    // is.
    while (car.GetClosingTimer() == 0.f)
        Step();
    EXPECT_EQ(car.GetFadeAlpha(), 1.f);
    EXPECT_EQ(Pixel(5, 5), 0u);
    Frames(2.9f);
    EXPECT_FALSE(Shown("LOCATIONFINISHED"));
    Frames(0.2f);
    EXPECT_TRUE(Shown("LOCATIONFINISHED"));
    EXPECT_EQ(Volume("smokedcar_radio"), 0.f);
    EXPECT_FALSE(car.IsRadioOn());
}

// The other order: the glass is written on first. With the cup standing, the finished writing
// brings a reminder in place of the closing, and tipping the cup later starts it.
TEST_F(SampleCars, HelpOnTheGlassWithTheCupStandingSaysTheCarIsNotDoneAndTheCupFinishesIt)
{
    auto& car = Velora();
    CloseMessage();
    Inventory().PutItem("LIPSTICK");
    DropOn("LIPSTICK", "#M_GLASS");
    Frames(1.1f);
    EXPECT_EQ(Said(), u"HELP, on the glass. Her coffee CUP still stands: the car is not done yet.");
    CloseMessage();
    Frames(0.5f);
    EXPECT_FALSE(car.IsClosing());
    Click("#M_GLASS"); // asked again, the glass says it again
    EXPECT_EQ(Said(), u"HELP, on the glass. Her coffee CUP still stands: the car is not done yet.");
    CloseMessage();
    Click("COFFE_CUP");
    Frames(0.3f);
    CloseMessage();
    Step();
    ASSERT_TRUE(car.IsClosing());
    EXPECT_EQ(Said(), u"HELP. She wrote it before the end.");
    CloseMessage();
    // 3 seconds to black and 3 of holding, with 0.2 to spare.
    Frames(6.2f);
    EXPECT_TRUE(Shown("LOCATIONFINISHED"));
    // Done as the screen comes back, and so again on the next visit.
    const std::u16string done =
        u"Velora's car is done: it has told all it holds, her HELP on the glass. BACK leads out.";
    EXPECT_EQ(Message(), done);
    CloseMessage();
    Enter("RestStop");
    // Two visits entered with the investigation, so that the entry below is not taken for a first
    // one.
    mira->EnterToRoom("RestStopCarInteriorVelora");
    mira->EnterToRoom("RestStopCarInteriorVelora");
    Enter("RestStopCarInteriorVelora");
    EXPECT_EQ(Message(), done);
}

// The second argument of Update() is the pause. Ten paused frames must leave the alpha exactly as
// it was, and pause the engine, the radio and the voice line; one normal frame sets the engine and
// the fade going again.
TEST_F(SampleCars, APausePausesEverySoundAndFreezesTheFades)
{
    auto& car = Velora();
    CloseMessage();
    g_profile.journalGuideTrigger = false;
    Click("BRIEFCASE");
    const float before = Alpha("CASE_PAPERS");
    car.GetVoiceMessages()->Play("LastMessage");
    for (int i = 0; i < 10; ++i)
        room->Update(FrameTime, true);
    EXPECT_TRUE(g_profile.journalGuideTrigger);
    EXPECT_EQ(Alpha("CASE_PAPERS"), before);
    for (const char* id : {"smokedcar_engine", "smokedcar_radio"})
        EXPECT_TRUE(Sound(id)->GetPause()) << id;
    EXPECT_TRUE(car.GetVoiceMessages()->Find("LastMessage")->sound->GetPause());
    Step();
    EXPECT_FALSE(Sound("smokedcar_engine")->GetPause());
    EXPECT_GT(Alpha("CASE_PAPERS"), before);
}

TEST_F(SampleCars, TheFirstVisitHoldsTheInventoryOpenUntilTheCarIsLeft)
{
    // The panel needs the inventory before the car is entered, because the entry is what opens its
    // slide and locks it.
    dialogs->panel.inventory = &Inventory();
    Velora();
    EXPECT_FALSE(dialogs->panel.GetMapButton()->IsEnabled(true));
    EXPECT_FALSE(dialogs->panel.GetCardsButton()->IsEnabled(true));
    EXPECT_FALSE(dialogs->panel.inventorySlide.canHide);
    EXPECT_NE(dialogs->panel.inventorySlide.state, CDialogSpyGamePanel::Closed);
    EXPECT_TRUE(Shown("#P_PRESET01"));
    // Leaving gives the slide its freedom to hide again, which the first visit had taken, and
    // stops the engine.
    room->Leave();
    EXPECT_TRUE(dialogs->panel.inventorySlide.canHide);
    EXPECT_FALSE(Playing("smokedcar_engine"));
    Noemie();
    EXPECT_FALSE(Shown("#P_PRESET01")); // the first car hides its presets
}

TEST_F(SampleCars, SavesOfBothCarsRoundTrip)
{
    auto& noemie = Noemie();
    CloseMessage();
    ClickOn("#M_RADIO");
    ClickOn("GLOVE_COMPARTMENT");
    // No frame is stepped after this click, so its text is still pending when the other car is
    // entered. The save has to carry it.
    ClickOn("GEAR_SHIFT");
    ASSERT_EQ(noemie.GetPendingMessage(), "Gear_Shift");
    auto& velora = Velora();
    CloseMessage();
    velora.GetVoiceMessages()->Play("Engine_Off");
    Sound("smokedcar_voice_engine")->SetPosition(150);
    Click("BRIEFCASE");
    std::shared_ptr<aSerialize::aSerializeUnit> saved = SaveRooms();
    ResetGame();
    // Silent after the reset, so the engine heard further down was started by the load. The
    // references to both cars are used across reset and load, which relies on the room objects
    // staying the same.
    EXPECT_FALSE(velora.GetSound("smokedcar_engine")->IsPlaying());
    LoadRooms(*saved);
    EXPECT_TRUE(noemie.IsRadioOn());
    EXPECT_EQ(noemie.GetPendingMessage(), "Gear_Shift");
    // Nothing is entered after the load, so room is pointed at the car by hand for Playing() and
    // Shown().
    room = &velora;
    EXPECT_TRUE(Playing("smokedcar_engine")); // the key is still in the ignition
    EXPECT_TRUE(velora.GetVoiceMessages()->Find("Engine_Off")->sound->IsPlaying());
    EXPECT_TRUE(Shown("BRIEFCASE_OPEN"));
}

} // namespace

// HELP is Velora's last word: only her glass shows it, once the lipstick
// writes it; Noemie's car has no such sign.
TEST_F(SampleCars, OnlyVelorasGlassShowsHelpAndOnlyOnceWritten)
{
    // FindItem() is used here because it answers null for an item the room lacks, while Shown()
    // needs one that exists.
    Noemie();
    EXPECT_EQ(room->FindItem("MESSAGE"), nullptr);
    EXPECT_EQ(room->FindItem("#M_MESSAGE"), nullptr);
    Velora();
    ASSERT_NE(room->FindItem("MESSAGE"), nullptr);
    EXPECT_FALSE(Shown("MESSAGE"));
}
