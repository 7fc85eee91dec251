// The saw mill's hall with the washing and the clothes swap, on written
// rooms: the hose connection (HOSE_CONNECT at 100, 100, 60 x 60), the casing
// (#M_CASING at 400, 300, 120 x 80), the blood and water over it, and beside
// it the casing close-up "SawMillCasingCE" with its lid and clean-state items.
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Rooms/Locations/CSawMillInteriorCE.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <cmath>

using namespace roomtest;

namespace {

// Plays the hall's two timed processes frame by frame: washing the saw with the hose's nozzle, and
// swapping clean clothes for bloody ones behind a fade. Open writes the hall and its close-up
// room, optionally hands over the clean clothes, and enters the hall. The washing reads the
// close-up's LID_OPEN flag, fades blood and water in the hall, and changes the close-up's items
// when it finishes. The tests therefore check both rooms, and also cover saving midway, leaving
// early and zero durations.
class SawMillWash : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The hall with that room_ext.ini ("" for none) beside the casing close-up.
    CSawMillInteriorCE& Open(const std::string& options, bool clothes = false)
    {
        WrittenRoom layout;
        layout.name = "SawMillInteriorCE";
        layout.folder = "Rooms";
        layout.data["room.ini"] = "[Room]\nClass = SawMillInteriorCE\nRoomSize = 1024 630\n";
        layout.investigation["items_ext.ini"] =
            "[HOSE_CONNECT]\nObject = hose\n[#M_CASING]\nObject = casing\n[BLOOD]\nObject = blood\n"
            "[BLOOD_KRISHKAOPEN]\nObject = blood2\n[WATER]\nObject = water\nVisible = 0\n"
            "[WATER_SAW]\nObject = water2\nVisible = 0\n[NAKONECHNIK]\nObject = nozzle\nVisible = 0\n";
        // Without options no room_ext.ini is written, and the tests then see the defaults: 2
        // seconds for the cleaning and 2 for the fade.
        if (!options.empty())
            layout.investigation["room_ext.ini"] = options;
        layout.text["layouts.list"] = "@hose {X=100, Y=100, Width=60, Height=60}\n"
                                      "@casing {X=400, Y=300, Width=120, Height=80}\n"
                                      "@blood {X=600, Y=100, Width=20, Height=20}\n"
                                      "@blood2 {X=630, Y=100, Width=20, Height=20}\n"
                                      "@water {X=660, Y=100, Width=20, Height=20}\n"
                                      "@water2 {X=690, Y=100, Width=20, Height=20}\n"
                                      "@nozzle {X=0, Y=0, Width=20, Height=20}\n";
        layout.text["room.txt"] = "USE_HOSE_ON_SAW = \"washing\"\nmira_nozzle_lid_shut = \"lid shut\"\n"
                                  "mira_nozzle_not_there = \"not there\"\nmira_nozzle_taken = \"nozzle\"\n";
        std::string items, layouts;
        for (const char* name : {"PANTS_MILL", "SHIRT_MILL", "SHOES_MILL", "PANTS_MILL_BLOOD", "SHOES_MILL_BLOOD",
                                 "SHIRT_MILL_BLOOD"}) {
            items += std::string("[") + name + "]\nObject = i_" + name + "\nIsQuestItem = Inventory\n";
            layouts += std::string("@i_") + name + " {X=0, Y=0, Width=40, Height=40}\n";
        }
        layout.inventoryItems = items;
        layout.inventoryLayouts = layouts;
        OpenWritten(layout);
        // The close-up: its lid shut, blood and saw shown, water hidden.
        WriteData("GameData/_Locations/Rooms/SawMillCasingCE/room.ini",
                  "[Room]\nClass = RoomBase\nRoomSize = 100 100\n");
        WriteData("GameData/_Investigations/Test/SawMillCasingCE/items_ext.ini",
                  "[LID_OPEN]\nObject = f1\nVisible = 0\n[BLOOD]\nObject = f2\n[WATER]\nObject = f3\nVisible = 0\n"
                  "[WATER_SAW]\nObject = f4\nVisible = 0\n[SAW]\nObject = f5\n[#M_SAW]\nObject = f6\nVisible = 0\n");
        WriteData("GameData/Language/English/_Locations/Rooms/SawMillCasingCE/layouts.list",
                  "@f1 {X=0, Y=0, Width=8, Height=8}\n@f2 {X=10, Y=0, Width=8, Height=8}\n"
                  "@f3 {X=20, Y=0, Width=8, Height=8}\n@f4 {X=30, Y=0, Width=8, Height=8}\n"
                  "@f5 {X=40, Y=0, Width=8, Height=8}\n@f6 {X=50, Y=0, Width=8, Height=8}\n");
        // The close-up is registered, loaded, initialised and reset by hand, in that order, before
        // the hall is entered. Its flags then exist when a test opens the lid or reads the
        // casing's state.
        EXPECT_TRUE(rooms->AddRoom("SawMillCasingCE", Test + "SawMillCasingCE/", nullptr));
        LoadQueued();
        EXPECT_TRUE(rooms->AfterLoadInitRoom("SawMillCasingCE", 0, 0));
        rooms->GetRoom("SawMillCasingCE")->Reset();
        // The clothes must be in the inventory before the hall is entered, because the entry is
        // what starts the fade for them.
        if (clothes)
            for (const char* name : {"PANTS_MILL", "SHIRT_MILL", "SHOES_MILL"})
                Inventory().PutItem(name);
        return dynamic_cast<CSawMillInteriorCE&>(Enter("SawMillInteriorCE"));
    }
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : ""; }
    // One digit for each item in the order of the list, 1 for visible. The untouched close-up
    // reads "10010" (blood and SAW shown); after the washing it reads "01101" (both waters and
    // #M_SAW shown).
    std::string Casing()
    {
        std::string shown;
        for (const char* name : {"BLOOD", "WATER", "WATER_SAW", "SAW", "#M_SAW"})
            shown += FlagVisible(std::string("SawMillCasingCE:") + name) ? '1' : '0';
        return shown;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
};

TEST_F(SawMillWash, TheNozzleWashesTheSawOnlyWithTheLidOpen)
{
    CSawMillInteriorCE& hall = Open("[Options]\nTimeClean = 1.0\n");
    EXPECT_FLOAT_EQ(hall.GetCleanTime(), 1.f);
    EXPECT_FLOAT_EQ(hall.GetFadeTime(), 2.f);
    ClickOn("HOSE_CONNECT");
    EXPECT_EQ(Carried(), "NAKONECHNIK");
    EXPECT_EQ(Message(), u"nozzle") << "the word names what is in hand";
    ClickOn("#M_CASING"); // the lid shut: the nozzle goes back to the hose
    EXPECT_EQ(Carried(), "");
    EXPECT_FALSE(Item("NAKONECHNIK").IsVisible());
    EXPECT_FALSE(hall.IsWashing());

    // The lid's flag belongs to the close-up room, yet it decides what a click on the hall's
    // casing does with the nozzle.
    Flag("SawMillCasingCE:LID_OPEN")->SetVisible(true);
    ClickOn("HOSE_CONNECT");
    ClickOn("#M_CASING");
    EXPECT_TRUE(hall.IsWashing());
    EXPECT_TRUE(Item("HOSE_CONNECT").IsDisabled());
    EXPECT_EQ(Message(), u"washing");
    CloseMessage();
    ClickOn("HOSE_CONNECT");
    EXPECT_EQ(Carried(), "") << "no nozzle once the washing started";

    // The timer is read first because frames may already have passed since the washing began; only
    // the difference is checked.
    const float start = hall.GetTimer();
    Steps(10);
    const float r = hall.GetTimer();
    // Ten steps add 0.2, so a step is 0.02 seconds. As TimeClean is 1.0, the timer is also the
    // washed fraction: at 0.24 the blood would have alpha 0.76 and the water 0.24.
    EXPECT_NEAR(r - start, 0.2f, 1e-4f);
    EXPECT_NEAR(Item("BLOOD").GetAlpha(), 1.f - r, 1e-4f);
    EXPECT_NEAR(Item("BLOOD_KRISHKAOPEN").GetAlpha(), 1.f - r, 1e-4f);
    EXPECT_NEAR(Item("WATER").GetAlpha(), r, 1e-4f);
    EXPECT_NEAR(Item("WATER_SAW").GetAlpha(), r, 1e-4f);
    // The close-up does not follow the fade. It still shows its first state midway and changes
    // only when the washing is finished.
    EXPECT_EQ(Casing(), "10010");

    auto saved = SaveRoom();
    CSawMillInteriorCE& loaded = dynamic_cast<CSawMillInteriorCE&>(LoadRoom(*saved));
    EXPECT_EQ(SaveRoom()->GetData(), saved->GetData());
    EXPECT_FLOAT_EQ(loaded.GetTimer(), r);
    Enter("SawMillInteriorCE");
    // Fifty steps are one more second on top of the 0.2 or more already restored from the save,
    // which takes the timer past TimeClean.
    Steps(50);
    EXPECT_TRUE(loaded.IsWashed());
    EXPECT_FALSE(Item("BLOOD").IsVisible());
    EXPECT_FLOAT_EQ(Item("WATER").GetAlpha(), 1.f);
    EXPECT_EQ(Casing(), "01101");
}

// The nozzle dropped anywhere but on the opened casing goes back to the hose
// with Mira's word why.
TEST_F(SawMillWash, TheNozzleDroppedElsewhereSaysWhy)
{
    struct Case {
        const char* target;
        int x, y;
        const char16_t* said;
    };
    // The first two points are item centres: the casing at 400 + 120 / 2, 300 + 80 / 2 and the
    // hose at 100 + 60 / 2 both ways. The third lies on no item. The lid is never opened in this
    // test, so the casing refuses too.
    const Case cases[] = {
        {"the casing, its lid shut", 460, 340, u"lid shut"},
        {"the hose", 130, 130, u"not there"},
        {"the bare wall", 900, 500, u"not there"},
    };
    CSawMillInteriorCE& hall = Open("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ClickOn("HOSE_CONNECT");
        ASSERT_EQ(Carried(), "NAKONECHNIK");
        ClickAt(c.x, c.y);
        EXPECT_EQ(Carried(), "");
        EXPECT_FALSE(Item("NAKONECHNIK").IsVisible());
        EXPECT_FALSE(hall.IsWashing());
        EXPECT_EQ(Message(), c.said);
        CloseMessage();
    }
}

TEST_F(SawMillWash, LeavingDuringTheWashingFinishesIt)
{
    CSawMillInteriorCE& hall = Open("");
    EXPECT_FLOAT_EQ(hall.GetCleanTime(), 2.f);
    Flag("SawMillCasingCE:LID_OPEN")->SetVisible(true);
    ClickOn("HOSE_CONNECT");
    ClickOn("#M_CASING");
    // Five steps are only 0.1 of the 2 seconds, so the washed state checked below comes from Leave
    // and not from the timer running out.
    Steps(5);
    hall.Leave();
    EXPECT_TRUE(hall.IsWashed());
    EXPECT_EQ(Casing(), "01101");
}

TEST_F(SawMillWash, ZeroTimesFinishAtOnceWithoutDividing)
{
    CSawMillInteriorCE& hall = Open("[Options]\nTimeClean = 0\nTimeFade = 0\n", true);
    Steps(2); // the fade out and back at once
    EXPECT_FALSE(hall.IsFadingOut());
    EXPECT_FALSE(hall.IsFadingIn());
    EXPECT_TRUE(Inventory().HasItem("PANTS_MILL_BLOOD"));
    Flag("SawMillCasingCE:LID_OPEN")->SetVisible(true);
    ClickOn("HOSE_CONNECT");
    ClickOn("#M_CASING");
    Step();
    EXPECT_TRUE(hall.IsWashed());
    // A division by a zero duration would give an infinite or NaN alpha, which isfinite catches
    // for each faded item.
    for (const char* name : {"BLOOD", "BLOOD_KRISHKAOPEN", "WATER", "WATER_SAW"})
        EXPECT_TRUE(std::isfinite(Item(name).GetAlpha())) << name;
    EXPECT_FLOAT_EQ(Item("WATER").GetAlpha(), 1.f);
}

TEST_F(SawMillWash, TheCleanClothesAreSwappedBehindABlackFade)
{
    CSawMillInteriorCE& hall = Open("", true);
    EXPECT_TRUE(hall.IsFadingOut());
    EXPECT_FALSE(dialogs->panel.inventorySlide.canShow) << "the inventory panel held closed";
    ClickOn("HOSE_CONNECT");
    EXPECT_EQ(Carried(), "") << "clicks wait for the fade";
    // Ninety-five steps are 1.9 seconds, just short of the fade's end, so the clean clothes must
    // still be there. The ten steps after that bring it to at least 2.1 seconds, past the black
    // point where the swap happens.
    Steps(95); // 2.0 s with the click's frame
    EXPECT_TRUE(hall.IsFadingOut());
    EXPECT_TRUE(Inventory().HasItem("PANTS_MILL"));
    Steps(10);
    EXPECT_TRUE(hall.IsFadingIn());
    for (const char* name : {"PANTS_MILL", "SHIRT_MILL", "SHOES_MILL"})
        EXPECT_FALSE(Inventory().HasItem(name)) << name;
    for (const char* name : {"PANTS_MILL_BLOOD", "SHOES_MILL_BLOOD", "SHIRT_MILL_BLOOD"})
        EXPECT_TRUE(Inventory().HasItem(name)) << name;

    // A save during the fade loses it; the swap is done, so no new fade.
    auto saved = SaveRoom();
    // Saving alone does not end the running fade, so the panel is still held; loading is what
    // releases it.
    EXPECT_FALSE(dialogs->panel.inventorySlide.canShow);
    CSawMillInteriorCE& loaded = dynamic_cast<CSawMillInteriorCE&>(LoadRoom(*saved));
    EXPECT_FALSE(loaded.IsFadingIn());
    EXPECT_TRUE(dialogs->panel.inventorySlide.canShow) << "the lost fade holds the inventory panel no more";
    // Entering again starts no fade because the clean clothes that would trigger it have already
    // been swapped.
    Enter("SawMillInteriorCE");
    EXPECT_FALSE(loaded.IsFadingOut());

    // These 2.2 seconds outlast a whole 2 second fade. The hose then answers the click that it
    // ignored while the screen was fading.
    Steps(110);
    EXPECT_FALSE(loaded.IsFadingIn());
    ClickOn("HOSE_CONNECT");
    EXPECT_EQ(Carried(), "NAKONECHNIK");
}

} // namespace
