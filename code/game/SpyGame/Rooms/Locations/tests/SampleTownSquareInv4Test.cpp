// The sample investigation's fourth-chapter square: the Hall's door opens
// it, its tree stands on its foot; before the case's evidence is in Tobin only
// goes on sawing; then its entry says that a click on Tobin ends the square,
// and the demo event's flag, raised after that click, runs the closing
// sequence in the dark for the length of the generated saw.
#include "game/SpyGame/Rooms/Locations/CTownSquareInv4.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

class SampleTownSquareInv4 : public DemoRoomDriver {};

TEST_F(SampleTownSquareInv4, TheHallsDoorOpensItAndTheDemoEventRunsTheClosingSequence)
{
    CRoomBase& hall = Enter("Hall");
    mira->EnterToRoom("Hall");
    CloseMessage();
    EXPECT_EQ(ClickOn("Square4Door"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "TownSquareInv4");

    // The event that starts it, once Tobin was clicked.
    aOptionsFile events(Demo + "_events.ini");
    std::string shown, location, clicked, waits, evidence;
    for (events.FirstSection(); !events.IsSectionsEnd(); events.NextSection()) {
        if (events.GetValueDef("EventName", "") == "square4_finale") {
            shown = events.GetValueDef("ShowItem", "");
            location = events.GetValueDef("Location", "");
            clicked = events.GetValueDef("WinItemsList", "");
            waits = events.GetValueDef("VisibilityItems", "");
        }
        if (events.GetValueDef("EventName", "") == "square4_evidence_in" &&
            events.GetValueDef("ShowItem", "") == "TownSquareInv4:EVIDENCE_IN")
            evidence = events.GetValueDef("VisibilityItems", "");
    }
    EXPECT_EQ(shown, "TownSquareInv4:PRE_FINAL_DLG_END");
    EXPECT_EQ(location, "TownSquareInv4");
    EXPECT_EQ(clicked, "@Mira:TownSquareInv4:#M_LEGS_TOBIN_SAW");
    const auto text = [this](const char* id) {
        const std::u16string* found = hub->GetLocaleServer()->FindString(id, "TownSquareInv4");
        return found ? *found : std::u16string();
    };

    // Early, Tobin's click is answered by his sawing and counts for nothing.
    Enter("TownSquareInv4");
    EXPECT_EQ(Message(), text("mira_square4_early"));
    CloseMessage();
    ClickOn("#M_LEGS_TOBIN_SAW");
    EXPECT_EQ(Message(), text("mira_square4_tobin_busy"));
    EXPECT_EQ(mira->GetItemUseCount(ItemKey("TownSquareInv4:#M_LEGS_TOBIN_SAW")), 0);
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_FALSE(Flag(shown)->IsVisible());
    // The saw mill's traces and Ardelle's records bring the evidence in.
    EXPECT_EQ(evidence, "SawMillExteriorCE:MILL_DONE, ArdelleLaptop:PUZZLE_COMPLITE");
    EXPECT_EQ(waits, "TownSquareInv4:EVIDENCE_IN");
    Enter("Hall");
    Flag("TownSquareInv4:EVIDENCE_IN")->SetVisible(true);

    auto& square = dynamic_cast<CTownSquareInv4&>(Enter("TownSquareInv4"));
    // Before the step that ends the square, the screen says so.
    const std::u16string* warning = hub->GetLocaleServer()->FindString("mira_square4_last_talk", "TownSquareInv4");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(Message(), *warning);
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_FALSE(Flag(shown)->IsVisible());
    EXPECT_EQ(mira->GetItemUseCount(ItemKey("TownSquareInv4:#M_LEGS_TOBIN_SAW")), 0);
    ClickOn("#M_LEGS_TOBIN_SAW"); // the click the event waits for
    EXPECT_EQ(mira->GetItemUseCount(ItemKey("TownSquareInv4:#M_LEGS_TOBIN_SAW")), 1);
    EXPECT_EQ(Item("TREE").GetPivot(), aVec2(74.f, 167.f));
    Item("#M_LEGS_TOBIN_SAW");
    ASSERT_NE(square.GetSawSound(), nullptr);
    const float saw = float(square.GetSawSound()->GetLength()) / 1000.f;
    EXPECT_NEAR(saw, 3.f, 0.05f);
    ASSERT_NE(Flag(shown), nullptr);
    Flag(shown)->SetVisible(true);

    float dark = 0.f;
    for (int i = 0; i < 400 && !Item("FINAL_DLG").IsVisible(); ++i) {
        square.Update(FrameTime, false);
        if (square.GetFadeState() == CTownSquareInv4::Dark)
            dark += FrameTime;
    }
    EXPECT_NEAR(dark, saw, 0.05f);
    EXPECT_TRUE(Item("FINAL_DLG").IsVisible());
    EXPECT_FALSE(Flag(shown)->IsVisible());
    EXPECT_FALSE(log.HasFragment("TownSquareInv4")) << log.Text();
    // Done, the square enters without the warning.
    CloseMessage();
    Enter("Hall");
    Enter("TownSquareInv4");
    Step();
    EXPECT_NE(Message(), *warning);
}

// Tobin's busy line names the mill's half still open: the saw's traces, the clothes, or both.
TEST_F(SampleTownSquareInv4, TobinsBusyLineNamesWhatTheMillStillWants)
{
    // The clothes carried have shown their blood in the mill; on the line they are still clean.
    const struct {
        bool traces, burnt, records, clothesCarried;
        const char* line;
    } cases[] = {
        {false, false, false, false, "mira_square4_tobin_busy"},
        {true, false, false, true, "mira_square4_tobin_busy_clothes_records"},
        {true, false, false, false, "mira_square4_tobin_busy_clothes_line_records"},
        {false, true, false, false, "mira_square4_tobin_busy_saw_records"},
        {false, false, true, false, "mira_square4_tobin_busy_mill"},
        {true, false, true, true, "mira_square4_tobin_busy_mill_clothes"},
        {true, false, true, false, "mira_square4_tobin_busy_mill_clothes_line"},
        {false, true, true, false, "mira_square4_tobin_busy_mill_saw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.clothesCarried)
            ASSERT_NE(Inventory().PutItem("SHIRT_MILL_BLOOD"), nullptr);
        else
            Inventory().DelItem("SHIRT_MILL_BLOOD");
        Flag("SawMillCasingCE:PUZZLE_WIN")->SetVisible(c.traces);
        Flag("SawMillExteriorCE:ALL_DONE")->SetVisible(c.burnt);
        Flag("ArdelleLaptop:PUZZLE_COMPLITE")->SetVisible(c.records);
        Enter("TownSquareInv4");
        CloseMessage();
        ClickOn("#M_LEGS_TOBIN_SAW");
        const std::u16string* line = hub->GetLocaleServer()->FindString(c.line, "TownSquareInv4");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(Message(), *line);
        CloseMessage();
    }
}

} // namespace

// The square says it is done only once it is: before the last talk a click on
// it names the click on Tobin; the words up when the screen goes dark close,
// and after the final dialog the square says it is done over the square.
TEST_F(SampleTownSquareInv4, TownSquareInv4SaysItIsDoneOnlyOverTheSquareAfterItsLastTalk)
{
    Flag("TownSquareInv4:EVIDENCE_IN")->SetVisible(true);
    auto& square = dynamic_cast<CTownSquareInv4&>(Enter("TownSquareInv4"));
    CloseMessage();
    const auto text = [this](const char* id) {
        const std::u16string* found = hub->GetLocaleServer()->FindString(id, "TownSquareInv4");
        return found ? *found : std::u16string();
    };
    ClickOn("BACKGROUND");
    EXPECT_EQ(Message(), text("mira_square4_last_talk"));
    EXPECT_NE(Message(), text("mira_square4_done"));
    Flag("TownSquareInv4:PRE_FINAL_DLG_END")->SetVisible(true);
    for (int i = 0; i < 200 && square.GetFadeState() != CTownSquareInv4::Dark; ++i)
        Step();
    ASSERT_EQ(square.GetFadeState(), CTownSquareInv4::Dark);
    EXPECT_FALSE(dialogs->message.IsVisible()) << "words over the dark screen";
    for (int i = 0; i < 400 && !Item("FINAL_DLG").IsVisible(); ++i)
        Step();
    ASSERT_TRUE(Item("FINAL_DLG").IsVisible());
    EXPECT_LE(square.GetFadeAlpha(), 0.f);
    // The flag that opens the talk draws nothing: no plate where the sky was.
    Step();
    int plate = 0;
    for (int y = 40; y < 140; y += 2)
        for (int x = 312; x < 712; x += 2)
            plate += Pixel(x, y) == 0x2A2A4A;
    EXPECT_EQ(plate, 0);
    ClickOn("BACKGROUND");
    EXPECT_EQ(Message(), text("mira_square4_done"));
}
