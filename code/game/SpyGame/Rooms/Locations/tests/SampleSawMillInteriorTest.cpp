// The sample investigation's saw mill hall, as the class its [ClassRoomExt]
// gives it: entered in the yard's clean clothes, it fades to black and swaps
// them for the bloody ones, which Mira remarks on; the hose's nozzle on the
// casing (its lid open) washes the saw over room_ext.ini's time and switches
// the close-up clean.
#include "game/SpyGame/Rooms/Locations/CSawMillInteriorCE.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

using namespace roomtest;

namespace {

class SampleSawMillInterior : public DemoClassRoomDriver {
protected:
    CSawMillInteriorCE& Mill()
    {
        auto* mill = dynamic_cast<CSawMillInteriorCE*>(&Enter("SawMillInteriorCE"));
        EXPECT_NE(mill, nullptr) << "the investigation's class";
        return *mill;
    }
    void Frames(float seconds)
    {
        for (float t = 0.f; t < seconds; t += FrameTime)
            Step();
    }
};

TEST_F(SampleSawMillInterior, TheCleanClothesAreSwappedInTheDark)
{
    for (const char* clean : {"PANTS_MILL", "SHIRT_MILL", "SHOES_MILL"})
        ASSERT_NE(Inventory().PutItem(clean), nullptr) << clean;
    CSawMillInteriorCE& mill = Mill();
    EXPECT_EQ(mill.GetFadeTime(), 0.5f);
    EXPECT_TRUE(mill.IsFadingOut());
    EXPECT_FALSE(dialogs->panel.inventorySlide.canShow);
    Frames(1.2f);
    EXPECT_FALSE(mill.IsFadingOut() || mill.IsFadingIn());
    EXPECT_TRUE(dialogs->panel.inventorySlide.canShow);
    for (const char* clean : {"PANTS_MILL", "SHIRT_MILL", "SHOES_MILL"})
        EXPECT_FALSE(Inventory().HasItem(clean)) << clean;
    for (const char* bloody : {"PANTS_MILL_BLOOD", "SHIRT_MILL_BLOOD", "SHOES_MILL_BLOOD"})
        EXPECT_TRUE(Inventory().HasItem(bloody)) << bloody;
    // Mira says why they changed (her line on the clothes).
    EXPECT_NE(Message().find(u"clothes"), std::u16string::npos) << "no word on the bloody clothes";
    const std::u16string said = Message();
    EXPECT_NE(said.find(u"bucket"), std::u16string::npos) << "no word on where they go: " << std::string(said.begin(), said.end());
    CloseMessage();
    // Entered again with nothing clean to swap: no such word.
    Enter("SawMillInteriorCE");
    Frames(1.2f);
    EXPECT_EQ(Message().find(u"clothes"), std::u16string::npos);
}

TEST_F(SampleSawMillInterior, TheNozzleOnTheOpenCasingWashesTheSawAndTheCloseUpTurnsClean)
{
    CSawMillInteriorCE& mill = Mill();
    CloseMessage();
    EXPECT_EQ(mill.GetCleanTime(), 1.f);
    ASSERT_NE(Flag("SawMillCasingCE:LID_OPEN"), nullptr);
    Flag("SawMillCasingCE:LID_OPEN")->SetVisible(true); // the investigation's event opens it

    ClickOn("HOSE_CONNECT");
    EXPECT_EQ(room->GetItemOnCursor(), &Item("NAKONECHNIK"));
    ClickAt(400, 240); // the casing, clear of the blood
    EXPECT_TRUE(mill.IsWashing());
    EXPECT_TRUE(Item("HOSE_CONNECT").IsDisabled());
    CloseMessage();
    Frames(1.1f);
    EXPECT_TRUE(mill.IsWashed());
    EXPECT_FALSE(Item("BLOOD").IsVisible());
    EXPECT_TRUE(Item("WATER").IsVisible());
    EXPECT_FALSE(FlagVisible("SawMillCasingCE:BLOOD"));
    EXPECT_FALSE(FlagVisible("SawMillCasingCE:SAW"));
    EXPECT_TRUE(FlagVisible("SawMillCasingCE:WATER_SAW"));
    EXPECT_TRUE(FlagVisible("SawMillCasingCE:#M_SAW"));
    EXPECT_NE(mill.GetSound("sawmill_hose_wash_saw"), nullptr);
}

TEST_F(SampleSawMillInterior, TheCasingOpensItsCloseUp)
{
    Mill();
    CloseMessage();
    EXPECT_EQ(ClickAt(400, 240), uint32_t(CRoomBase::StateZoomRoom));
    EXPECT_EQ(room->GetZoomRoomTarget(), "SawMillCasingCE");
}

// The mill's hint, in the hall and in the casing's close-up once its traces show, names
// what is still left: the traces, the clothes from the line, the bloody clothes to the
// yard's bucket, and done.
TEST_F(SampleSawMillInterior, TheHintNamesWhatTheMillStillWants)
{
    const struct {
        const char* state;
        bool traces, carried, inBucket, burnt;
        const char* hint;
    } cases[] = {
        {"nothing done", false, false, false, false, "HINT_MILL_CASING"},
        {"bloody clothes but no traces", false, true, false, false, "HINT_MILL_CASING"},
        {"the traces", true, false, false, false, "HINT_MILL_CLOTHES_ON_LINE"},
        {"the traces, bloody clothes carried", true, true, false, false, "HINT_MILL_CLOTHES_CARRIED"},
        {"the traces, some clothes in the bucket", true, false, true, false, "HINT_MILL_CLOTHES_IN_BUCKET"},
        {"the traces, the clothes burnt", true, false, false, true, "HINT_MILL_DONE"},
    };
    const auto text = [this](const char* id, const char* room) {
        const std::u16string* found = hub->GetLocaleServer()->FindString(id, room);
        EXPECT_NE(found, nullptr) << id << " in " << room;
        return found ? *found : std::u16string();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Flag("SawMillCasingCE:PUZZLE_WIN")->SetVisible(c.traces);
        Flag("SawMillExteriorCE:SOME_CLOTHES_PUT")->SetVisible(c.inBucket);
        Flag("SawMillExteriorCE:ALL_DONE")->SetVisible(c.burnt);
        if (c.carried)
            Inventory().PutItem("SHIRT_MILL_BLOOD");
        else
            Inventory().DelItem("SHIRT_MILL_BLOOD");
        Mill();
        CloseMessage();
        EXPECT_FALSE(room->OnHint()) << "the hall gives a hint of its own";
        EXPECT_EQ(Message(), text(c.hint, "SawMillInteriorCE"));
        CloseMessage();
        if (!c.traces)
            continue;
        // The close-up, its traces shown, says the same.
        Enter("SawMillCasingCE");
        CloseMessage();
        EXPECT_FALSE(room->OnHint()) << "the close-up gives a hint of its own";
        EXPECT_EQ(Message(), text(c.hint, "SawMillCasingCE"));
        CloseMessage();
    }
}

} // namespace
