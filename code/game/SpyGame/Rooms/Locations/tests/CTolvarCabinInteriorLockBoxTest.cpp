// The floor safe: the sample 1.Demo's close-up (three drums KLM, 0-9 and ST,
// the code "M6T", the hammer and the stand-in cabin's loose cover), and a
// written room of two drums for the init's log lines and the save's drum count.
#include "game/SpyGame/Rooms/MiniGames/CTolvarCabinInteriorLockBox.h"
#include "game/SpyGame/dialogs/CDialogMessage.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeException.h"
#include "umbr/sound/aSound.h"
#include "umbr/util/aRandom.h"

#include "platform/input/Inject.h"

#include <algorithm>
#include <tuple>
#include <vector>

using namespace roomtest;
using PUZZLE_HELPERS::CodingDrum;

namespace {

class SampleLockBox : public DemoRoomDriver {
protected:
    CTolvarCabinInteriorLockBox& Open(bool withHammer = true)
    {
        if (withHammer)
            Inventory().PutItem("HAMMER");
        auto& box = dynamic_cast<CTolvarCabinInteriorLockBox&>(Enter("TolvarCabinInteriorLockBox"));
        CloseMessage();
        return box;
    }
    CTolvarCabinInteriorLockBox& Box() { return dynamic_cast<CTolvarCabinInteriorLockBox&>(*room); }
    CodingDrum& Drum(size_t i) { return Box().GetDrums().GetDrums().at(i); }
    std::pair<int, int> OnDrum(size_t i)
    {
        const CSpyItem& item = *Drum(i).drumItem;
        return {int(item.GetPosition().x) + item.GetWidth() / 2, int(item.GetPosition().y) + item.GetHeight() / 2};
    }
    void ClickDrum(size_t i, bool right = false)
    {
        const auto [x, y] = OnDrum(i);
        MoveTo(x, y);
        plat::input::inject::MouseButton(right ? 1 : 0, true);
        Step();
        plat::input::inject::MouseButton(right ? 1 : 0, false);
        input->Update();
    }
    void Settle()
    {
        for (int i = 0; i < 15; ++i)
            Step();
    }
    bool Playing(const char* id)
    {
        aSound* sound = room->GetSound(id);
        return sound && sound->IsPlaying();
    }
    void Unboard()
    {
        DropOn("HAMMER", "#M_GVOZD");
        CloseMessage();
    }
};

TEST_F(SampleLockBox, TheHammerOnTheNailTakesTheBoardAndTheCabinsCoverOff)
{
    CTolvarCabinInteriorLockBox& box = Open();
    EXPECT_FALSE(box.IsBoardRemoved());
    ASSERT_TRUE(FlagVisible("TolvarCabinInterior:LOOSE_COVER"));
    // Board and nail lie over every drum: a click on a drum reaches the board.
    const auto& order = room->GetItemManager()->GetDrawOrder();
    const auto at = [&](const CSpyItem* item) { return std::find(order.begin(), order.end(), item); };
    for (const CodingDrum& drum : box.GetDrums().GetDrums())
        EXPECT_LT(std::distance(order.begin(), at(drum.drumItem)), std::distance(order.begin(), at(&Item("BOARD_OPEN"))));
    EXPECT_LT(std::distance(order.begin(), at(&Item("BOARD_OPEN"))), std::distance(order.begin(), at(&Item("#M_GVOZD"))));
    const uint32_t before = Drum(0).symbolIndex;
    ClickDrum(0);
    EXPECT_EQ(Drum(0).state, CodingDrum::Idle);
    Settle();
    EXPECT_EQ(Drum(0).symbolIndex, before);

    // Another thing on the nail, or the hammer on the door: the base room's answer.
    Inventory().PutItem("PIN");
    DropOn("PIN", "#M_GVOZD");
    room->ReleaseItemOnCursor(false);
    Hold("HAMMER");
    ClickOn("DOOR_CLOSE");
    room->ReleaseItemOnCursor(false);
    EXPECT_TRUE(Item("BOARD_OPEN").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("HAMMER"));
    EXPECT_TRUE(Inventory().HasItem("PIN"));

    Unboard();
    EXPECT_TRUE(box.IsBoardRemoved());
    EXPECT_FALSE(Item("BOARD_OPEN").IsVisible());
    EXPECT_FALSE(Item("#M_GVOZD").IsVisible());
    EXPECT_FALSE(FlagVisible("TolvarCabinInterior:LOOSE_COVER")); // the cabin was never entered
    EXPECT_TRUE(Inventory().HasItem("HAMMER")); // a tool: kept
    EXPECT_TRUE(Playing("oldhouse_nail_getoff"));
}

// Clicks as fast as frames come each turn the drum a step, and the last roll
// ends with the pointer over the panel, where the room takes no click.
TEST_F(SampleLockBox, EveryQuickClickTurnsTheDrumAndItsRollEndsOffTheRoom)
{
    Open();
    Unboard();
    Drum(1).symbolIndex = 0;
    const size_t count = Drum(1).symbols.size();
    ASSERT_GE(count, 2u);
    for (int i = 0; i < 4; ++i)
        ClickDrum(1);
    MoveTo(512, 700);
    Settle();
    EXPECT_EQ(Drum(1).state, CodingDrum::Idle);
    EXPECT_EQ(Drum(1).symbolIndex, 4u % count);
}

// A press on a drum's edge turns it one symbol on: each drum runs its letters
// or digits one apart, the code's symbol among them, so that every press shows
// the next one (not 2 then 6).
TEST_F(SampleLockBox, EachPressOnADrumShowsItsNextSymbol)
{
    const struct {
        size_t drum;
        char16_t codeSymbol;
    } cases[] = {{0, u'M'}, {1, u'6'}, {2, u'T'}};
    Open();
    Unboard();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drum " << c.drum);
        CodingDrum& drum = Drum(c.drum);
        ASSERT_GE(drum.symbols.size(), 2u);
        EXPECT_NE(drum.symbols.find(c.codeSymbol), std::u16string::npos);
        CSpyItem& item = *drum.drumItem;
        // The drum's drawn left edge halfway down.
        const int y = int(item.GetPosition().y) + item.GetHeight() / 2;
        int x = int(item.GetPosition().x);
        while (x < int(item.GetPosition().x) + item.GetWidth() / 2 && !item.HitTest(x, y))
            ++x;
        ASSERT_TRUE(item.HitTest(x, y));
        drum.symbolIndex = 0;
        for (size_t step = 1; step < drum.symbols.size(); ++step) {
            const char16_t before = drum.ShownSymbol();
            MoveTo(x, y);
            plat::input::inject::MouseButton(0, true);
            Step();
            plat::input::inject::MouseButton(0, false);
            input->Update();
            Settle();
            EXPECT_EQ(drum.symbolIndex, step);
            EXPECT_EQ(int(drum.ShownSymbol()), int(before) + 1) << "one letter or digit on";
        }
    }
}

TEST_F(SampleLockBox, DrumsTurnBothWaysAndTheDoorOpensOnTheCode)
{
    CTolvarCabinInteriorLockBox& box = Open();
    Unboard();
    ASSERT_EQ(box.GetDrums().GetDrums().size(), 3u);
    EXPECT_EQ(box.GetDrums().GetCorrectCode(), u"M6T");
    Drum(0).symbolIndex = 1; // "L"
    ClickDrum(0);
    EXPECT_EQ(Drum(0).state, CodingDrum::RollingForward);
    EXPECT_TRUE(Playing("floorsafe_turn_digit"));
    Settle();
    EXPECT_EQ(Drum(0).symbolIndex, 2u); // "M"
    ClickDrum(0, true);
    Settle();
    EXPECT_EQ(Drum(0).symbolIndex, 1u);

    // A wrong code: the try sound, the message, and the base room's turn.
    ClickOn("DOOR_CLOSE");
    EXPECT_EQ(Message(),
              u"The door does not give. The code is wrong. Tolvar would have kept it somewhere in the cabin.");
    EXPECT_TRUE(Playing("floorsafe_open_attempt"));
    EXPECT_EQ(mira->GetFocusedItem().name, "DOOR_CLOSE");
    EXPECT_FALSE(Item("DOOR_OPEN").IsVisible());
    CloseMessage();

    // The code set, then one drum turned away and back: while it turns the door stays shut.
    room->Cheat();
    EXPECT_TRUE(box.GetDrums().IsCodeCorrect());
    EXPECT_TRUE(Item("DOOR_CLOSE").IsVisible());
    ClickDrum(2);
    Settle();
    ClickDrum(2, true);
    ClickOn("DOOR_CLOSE");
    EXPECT_FALSE(Item("DOOR_OPEN").IsVisible());
    CloseMessage();
    Settle();
    ASSERT_TRUE(box.GetDrums().IsCodeCorrect());
    ClickOn("DOOR_CLOSE");
    EXPECT_TRUE(Item("DOOR_OPEN").IsVisible());
    EXPECT_FALSE(Item("DOOR_CLOSE").IsVisible());
    EXPECT_TRUE(Playing("floorsafe_open"));
    EXPECT_EQ(Message(), u"");
}

// The door opened while the wrong code's word fades in, shows or fades out:
// the word is gone at once and stays gone.
TEST_F(SampleLockBox, TheOpenDoorEndsTheWrongCodeWord)
{
    struct Case {
        const char* phase;
        int frames;   // after the wrong code's word appeared
        bool closing; // its fade-out started
        int fade;     // the balloon's fade when the door opens
    };
    const Case cases[] = {{"fading in", 1, false, CDialogMessage::FadeIn},
                          {"shown", 60, false, CDialogMessage::FadeNone},
                          {"fading out", 60, true, CDialogMessage::FadeOut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ResetGame();
        CTolvarCabinInteriorLockBox& box = Open();
        Unboard();
        for (size_t i = 0; i < 3; ++i)
            Drum(i).symbolIndex = 0; // "K0S"
        ClickOn("DOOR_CLOSE");
        ASSERT_NE(Message(), u"");
        for (int i = 1; i < c.frames; ++i)
            Step();
        if (c.closing)
            dialogs->message.Close();
        room->Cheat();
        ASSERT_TRUE(box.GetDrums().IsCodeCorrect());
        ASSERT_EQ(dialogs->message.GetFade(), c.fade);
        ASSERT_NE(Message(), u"") << "the wrong code's word still shows when the door is tried again";
        ClickOn("DOOR_CLOSE");
        EXPECT_TRUE(Item("DOOR_OPEN").IsVisible());
        EXPECT_EQ(Message(), u"");
        for (int i = 0; i < 10; ++i) {
            Step();
            EXPECT_EQ(Message(), u"");
            EXPECT_FALSE(dialogs->message.GetWindow()->IsVisible(true));
        }
    }
}

// A second init after the load leaves the drums, their turned symbols and the
// door as they were, with no line of the drums' init.
TEST_F(SampleLockBox, ASecondAfterLoadInitKeepsTheDrums)
{
    CTolvarCabinInteriorLockBox& box = Open();
    Unboard();
    Drum(1).symbolIndex = 1;
    const CSpyItem* drumItem = Drum(0).drumItem;
    log.Clear();
    ASSERT_TRUE(rooms->AfterLoadInitRoom("TolvarCabinInteriorLockBox", 0, 0));
    EXPECT_FALSE(log.HasFragment("OneTimeInit"));
    ASSERT_EQ(box.GetDrums().GetDrums().size(), 3u);
    EXPECT_EQ(Drum(0).drumItem, drumItem);
    EXPECT_EQ(Drum(1).symbolIndex, 1u);
    room->Cheat();
    ClickOn("DOOR_CLOSE");
    EXPECT_TRUE(Item("DOOR_OPEN").IsVisible());
}

TEST_F(SampleLockBox, ResetNeverShowsTheCodeAndASaveKeepsTheBoardAndDrums)
{
    CTolvarCabinInteriorLockBox& box = Open();
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        a_srand(seed);
        room->Reset();
        ASSERT_FALSE(box.GetDrums().IsCodeCorrect()) << seed;
        EXPECT_FALSE(box.IsBoardRemoved());
    }
    EXPECT_FALSE(log.HasFragment("CCodingDrumSet::Shuffle"));

    Enter("TolvarCabinInteriorLockBox");
    CloseMessage();
    Unboard();
    const auto shown = [&] {
        std::string text;
        for (const CodingDrum& drum : box.GetDrums().GetDrums())
            text += char('0' + drum.symbolIndex);
        return text;
    };
    const std::string before = shown();
    auto saved = SaveRooms();
    ResetGame();
    EXPECT_FALSE(box.IsBoardRemoved());
    auto& drums = box.GetDrums().GetDrums();
    for (size_t i = 0; i < drums.size(); ++i) // every drum elsewhere before the load
        drums[i].symbolIndex = uint32_t(before[i] - '0' + 1) % uint32_t(drums[i].symbols.size());
    LoadRooms(*saved);
    EXPECT_TRUE(box.IsBoardRemoved());
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(box.FindItem("BOARD_OPEN")->IsVisible());
    // An entry with the board hidden finds it gone.
    box.Reset();
    box.FindItem("BOARD_OPEN")->SetVisible(false);
    Enter("TolvarCabinInteriorLockBox");
    EXPECT_TRUE(box.IsBoardRemoved());
}

// Two drums "AB" and "CD" over rectangles, the code from the room's texts.
WrittenRoom TwoDrums(const std::string& code, int drums = 2)
{
    WrittenRoom layout;
    layout.name = "FloorSafe";
    layout.data["room.ini"] = "[Room]\nClass = TolvarCabinInteriorLockBox\nRoomSize = 400 300\n";
    for (int i = 1; i <= drums; ++i)
        layout.data["room.ini"] += "[Drum_" + std::to_string(i) + "]\nSymListId = SYMS_" + std::to_string(i) +
                                   "\nFont = sys_s\n";
    layout.text["room.txt"] = "SYMS_1 = \"AB\"\nSYMS_2 = \"CD\"\nSYMS_3 = \"EF\"\nTRUE_CODE = \"" + code + "\"\n";
    std::string items, layouts;
    for (const auto& [item, object, x] : std::vector<std::tuple<std::string, std::string, int>>{
             {"CODING_DRUM", "drum", 20},
             {"SYMBOL_REGION", "region", 20},
             {"DOOR_CLOSE", "door_close", 200},
             {"DOOR_OPEN", "door_open", 200},
             {"BOARD_OPEN", "board", 20},
             {"#M_GVOZD", "nail", 30}}) {
        items += "[" + item + "]\nObject = " + object + "\n";
        layouts += "@" + object + " {X=" + std::to_string(x) + ", Y=20, Width=20, Height=20}\n";
    }
    layout.investigation["items_ext.ini"] = items;
    layout.text["layouts.list"] = layouts;
    return layout;
}

class LockBoxTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
};

TEST_F(LockBoxTest, ACodeTheDrumsCannotShowIsLoggedAndTheRoomGoesOn)
{
    auto& box = PlayWritten<CTolvarCabinInteriorLockBox>(TwoDrums("AXE"));
    EXPECT_TRUE(log.HasLine("PUZZLE_HELPERS::CCodingDrumSet::OneTimeInit. Error. symbol \"X\" from correct code "
                            "does not exist in \"Drum_2\"!"));
    EXPECT_TRUE(log.HasLine("PUZZLE_HELPERS::CCodingDrumSet::OneTimeInit. Error, length of the code \"AXE\" does "
                            "not correspond to the number of code drums!"));
    EXPECT_EQ(box.GetDrums().GetDrums().size(), 2u);
    room->Cheat();
    EXPECT_FALSE(box.GetDrums().IsCodeCorrect());
}

TEST_F(LockBoxTest, ASavedDrumCountOtherThanTheRoomsIsAnArchiveError)
{
    PlayWritten<CTolvarCabinInteriorLockBox>(TwoDrums("AC"));
    const auto saved = SaveRoom();
    LoadRoom(*saved);
    EXPECT_EQ(dynamic_cast<CTolvarCabinInteriorLockBox&>(*room).GetDrums().GetDrums().size(), 2u);
    WriteData("GameData/_Locations/Puzzles/FloorSafe/room.ini", TwoDrums("ACE", 3).data["room.ini"]);
    EXPECT_THROW(LoadRoom(*saved), aSerialize::aSerializeException);
}

} // namespace
