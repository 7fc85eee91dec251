// Clicks through scripted input frames: presses outside a close-up, pending
// conversations and deferred exits, wrong items on the cursor, exits that
// open by themselves, the solve operation and the display name.
#include "RoomPlaySupport.h"

#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

class CRoomBaseClickTest : public PlayFixture {
protected:
    bool Playing(const std::string& sound, const std::string& group = "")
    {
        return hub->GetSoundManager()->GetSound(sound, group)->IsPlaying();
    }
};

TEST_F(CRoomBaseClickTest, APressOutsideACloseUpClosesIt)
{
    struct Case {
        const char* name;
        const char* size;
        bool press;
        uint32_t state;
    };
    const Case cases[] = {
        {"close-up, pressed outside", "800 600", true, CRoomBase::StateBack},
        {"close-up, the mouse only moves outside", "800 600", false, CRoomBase::StateRunning},
        {"full-size room", "1024 768", true, CRoomBase::StateRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"wall", 0, 0, 10, 10, ""}}, std::string("[Room]\nRoomSize = ") + c.size + "\n");
        EXPECT_EQ(Frame(900, 700, c.press), c.state);
        EXPECT_EQ(room->GetFocusedItem(), nullptr);
    }
}

TEST_F(CRoomBaseClickTest, APendingConversationDefersTheExitClickedWithIt)
{
    Know("DOOR", "ONESELF");
    CRoomBase& r = Build({{"door", 400, 100, 50, 50, "Class = Door\nUseRoom = Study\nPersonagesDialog = talk_guard\n"}});
    // The guard at the door speaks first: the door's click waits.
    EXPECT_EQ(Frame(420, 120, true), CRoomBase::StateConversation);
    EXPECT_TRUE(r.IsDeferredClick());
    EXPECT_EQ(Frame(420, 120, true), CRoomBase::StateConversation); // once: clicks wait for the conversation
    std::string talk;
    ASSERT_TRUE(r.TakePendingDialog(talk));
    EXPECT_EQ(talk, "talk_guard");
    EXPECT_EQ(r.GetState(), CRoomBase::StateRunning);
    EXPECT_FALSE(r.TakePendingDialog(talk));
    EXPECT_EQ(talk, "");
    r.ResumeDeferredClick();
    EXPECT_EQ(r.GetState(), CRoomBase::StateDoor);
    EXPECT_FALSE(r.IsDeferredClick());
    EXPECT_EQ(r.GetDoorTarget(), "Study");
    EXPECT_EQ(r.GetState(), CRoomBase::StateReady);

    // The mark is gone: the next click opens the door at once.
    r.Entry(nullptr);
    EXPECT_EQ(Frame(420, 120, true), CRoomBase::StateDoor);
}

TEST_F(CRoomBaseClickTest, AWrongItemShowsItsBadUseTextPlaysItsSoundAndLeavesAFadingMark)
{
    Write("common/clunk.wav", Wav());
    hub->GetSoundManager()->LoadFile(Path("common/"), "clunk.wav {Volume = 1}", "");
    ItemInfo& key = Know("KEY", "Room:SAFE", "Inventory");
    key.badUse = "key_wrong";
    Know("BOX");
    CRoomBase& r = Build({{"box", 100, 100, 50, 50, ""}});
    // An item of the room "Inventory", held on the cursor.
    Write("inventory/layouts.list", "@key {X=0, Y=0, Width=10, Height=10}\n");
    Write("inventory/items_ext.ini", "[KEY]\nObject = key\nIsQuestItem = Inventory\nSoundOnBadApplyItem = clunk\n");
    CSpyItemManager inventory;
    inventory.CreateItems(&rooms, "Inventory", Path("data/"), Path("inventory/"), "", Path("inventory/layouts.list"));
    CSpyItem* held = inventory.GetItem("KEY");
    ASSERT_TRUE(held);
    ASSERT_TRUE(held->GetBadApplySound());
    r.SetItemOnCursor(held, nullptr, nullptr, true);
    log.Clear();

    Frame(120, 120, true);
    EXPECT_EQ(room->messages, (Names{"Inventory/key_wrong"}));
    EXPECT_TRUE(held->GetBadApplySound()->IsPlaying());
    ASSERT_EQ(r.GetClickMarks().size(), 1u);
    EXPECT_FLOAT_EQ(r.GetClickMarks().front().x, 118.f); // centred on the 4 x 4 mark
    // Gone within half a second.
    Frame(120, 120, false, 0.25f);
    EXPECT_EQ(r.GetClickMarks().size(), 1u);
    Frame(120, 120, false, 0.25f);
    EXPECT_TRUE(r.GetClickMarks().empty());

    // Without a focused item, a press in the view marks the place too; with
    // the marks switched off, nothing is marked.
    Frame(600, 600, true);
    EXPECT_EQ(r.GetClickMarks().size(), 1u);
    r.GetRoomFlags()[3] = 0;
    Frame(600, 600, true);
    EXPECT_EQ(r.GetClickMarks().size(), 1u);
    r.ReleaseItemOnCursor(false);
    r.Leave();
}

// A press made while a pick finishes is answered once the pick is over, with
// what was held when it was made: the held lamp goes on the box.
TEST_F(CRoomBaseClickTest, APressWithAThingHeldWhileAPickFinishesIsAnsweredAfterIt)
{
    Know("KEY").about = "about_key"; // a think-about word alone: the pick waits for it
    Know("LAMP", "Room:BOX").successApply = "lamp_on_box";
    Know("BOX");
    CRoomBase& r = Build({{"key", 300, 100, 40, 40, "IsQuestItem = Inventory\n"},
                          {"lamp", 500, 100, 40, 40, "IsQuestItem = Cursor\n"},
                          {"box", 100, 100, 50, 50, "UsedItem = LAMP\n"}});
    ASSERT_TRUE(r.TakeItemToCursor(&Item("LAMP")));
    ASSERT_TRUE(r.PickItem(&Item("KEY"), true, 0.f, 0.f));
    ASSERT_EQ(r.GetState(), CRoomBase::StatePickWaiting);
    Frame(120, 120, true);
    EXPECT_TRUE(r.HasKeptClicks());
    EXPECT_FALSE(Item("BOX").IsApplied()) << "not while the pick goes on";
    for (int i = 0; i < 400 && r.GetState() != CRoomBase::StatePicked; ++i)
        Frame(5, 5);
    ASSERT_EQ(r.GetState(), CRoomBase::StatePicked);
    r.FinishPickItem();
    room->messages.clear();
    Frame(5, 5);
    EXPECT_TRUE(Item("BOX").IsApplied());
    EXPECT_EQ(r.GetItemOnCursor(), nullptr);
    EXPECT_EQ(room->messages, (Names{"Room/lamp_on_box"}));
    EXPECT_FALSE(r.HasKeptClicks());
    Frame(5, 5);
    EXPECT_EQ(room->messages, (Names{"Room/lamp_on_box"})) << "answered once";
}

TEST_F(CRoomBaseClickTest, ALockedExitWithAutoActivateOpensInTheFrameItCanUnlock)
{
    Know("DOOR", "ONESELF");
    CRoomBase& r = Build({{"lever", 100, 100, 20, 20, "Visible = 0\n"},
                          {"door", 400, 100, 50, 50,
                           "Class = Door\nUseRoom = Cellar\nAutoActivateOnUnlock = 1\nDepFromVisibleItem = LEVER\n"}});
    EXPECT_TRUE(Item("DOOR").IsLocked());
    EXPECT_EQ(Frame(5, 5), CRoomBase::StateRunning);
    Item("LEVER").SetVisible(true);
    EXPECT_EQ(Frame(5, 5), CRoomBase::StateDoor);
    EXPECT_EQ(r.GetDoorTarget(), "Cellar");
}

TEST_F(CRoomBaseClickTest, BackItemExitsAndTheBadClickSound)
{
    RoomInfo& info = mira->GetRoomInfo("Room");
    info.noBackItem = false;
    info.backItem = ItemKey("Room", "BACK");
    Know("VASE");
    Know("ZOOM", "ONESELF");
    CRoomBase& r = Build({{"back", 0, 700, 100, 60, ""},
                          {"vase", 100, 100, 50, 50, ""},
                          {"zoom", 300, 100, 50, 50, "Class = ZoomRoom\nUseRoom = Desk\n"}});
    EXPECT_EQ(Frame(120, 120, true), CRoomBase::StateRunning);
    EXPECT_TRUE(Playing("object_click_bad"));
    EXPECT_TRUE(r.IsBadClick());
    EXPECT_EQ(Frame(120, 120), CRoomBase::StateRunning);
    EXPECT_FALSE(r.IsBadClick()); // the flag lives one frame
    std::string text;
    EXPECT_FALSE(r.GetHoveredExit(text));
    EXPECT_EQ(Frame(20, 720), CRoomBase::StateRunning);
    EXPECT_TRUE(r.GetHoveredExit(text));
    EXPECT_EQ(text, "BACK");
    EXPECT_EQ(Frame(20, 720, true), CRoomBase::StateBack);
    r.Leave();
    r.Entry(nullptr);
    EXPECT_EQ(Frame(320, 120, true), CRoomBase::StateZoomRoom);
    EXPECT_EQ(r.GetDoorTarget(), "");
    EXPECT_EQ(r.GetZoomRoomTarget(), "Desk");
}

TEST_F(CRoomBaseClickTest, CheatWithEveryItemExcludedOnlyCountsTheSolve)
{
    Know("KEY", "Room:BOX");
    struct Case {
        const char* name;
        const char* keySettings;
        bool solveAllowed;
        bool picked;
        int32_t solves;
    };
    const Case cases[] = {
        {"every item DisableCheat, solve not allowed", "IsQuestItem = Inventory\nDisableCheat = 1\n", false, false, 0},
        {"every item DisableCheat, solve allowed", "IsQuestItem = Inventory\nDisableCheat = 1\n", true, false, 1},
        {"a useful item is picked", "IsQuestItem = Inventory\n", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRoomBase& r = Build({{"key", 100, 100, 50, 50, c.keySettings}});
        r.GetRoomFlags()[2] = c.solveAllowed;
        r.Cheat();
        EXPECT_EQ(Item("KEY").IsPicked(), c.picked);
        EXPECT_EQ(r.GetSolveCount(), c.solves);
        EXPECT_EQ(r.GetState(), CRoomBase::StateRunning);
    }
}

TEST_F(CRoomBaseClickTest, DisplayNamesAndSounds)
{
    Write("lang/room.txt", "title = \"The Room\"\n");
    Write("data/Sounds/_sounds.list", "object_click_good.wav {Volume = 1}\n");
    Write("data/Sounds/object_click_good.wav", Wav());
    CRoomBase& r = Build({}, "[Room]\nRoomSize = 1024 768\nRoomName = title, other\n");
    EXPECT_EQ(r.GetDisplayName(), u"The Room");
    r.SelectDisplayName("other");
    EXPECT_EQ(r.GetDisplayName(), u"@other");
    r.SelectDisplayName("nope");
    EXPECT_EQ(r.GetDisplayName(), u"@other");
    // The room's own group first, then the common group, else none.
    EXPECT_EQ(r.GetSound("object_click_good"), hub->GetSoundManager()->GetSound("object_click_good", "Room"));
    EXPECT_EQ(r.GetSound("found_clue"), hub->GetSoundManager()->GetSound("found_clue", ""));
    log.Clear();
    EXPECT_EQ(r.GetSound("nope"), nullptr);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CRoomBaseClickTest, TheItemOnTheCursorFollowsTheMouse)
{
    ItemInfo& lamp = Know("LAMP");
    lamp.cursorBigItem = ItemKey("Room", "BIG");
    lamp.hideCursorInRoom = true;
    CRoomBase& r = Build({{"lamp", 100, 100, 20, 20, "IsQuestItem = Cursor\nCursorHotSpot = 3, 4\n"},
                          {"big", 0, 0, 60, 60, "Visible = 0\nCursorHotSpot = 30, 30\n"},
                          {"cup", 300, 100, 20, 20, "IsQuestItem = Cursor\n"}});
    Frame(400, 300);

    // Cup: no big item, the mouse minus its own hot spot, then a given hot spot.
    r.SetItemOnCursor(&Item("CUP"), nullptr, nullptr, false);
    EXPECT_FALSE(Item("CUP").IsVisible());
    EXPECT_EQ(r.GetCursorBigItem(), nullptr);
    EXPECT_TRUE(r.GetSystemCursorOverRoom());
    EXPECT_FLOAT_EQ(r.GetIconPosition().x, 400.f);
    r.SetItemOnCursor(&Item("CUP"), nullptr, std::make_shared<aVec2>(5.f, 6.f), true);
    EXPECT_FLOAT_EQ(r.GetIconPosition().x, 405.f);
    EXPECT_FLOAT_EQ(r.GetIconPosition().y, 306.f);

    // Lamp: the personage's big item stands in over the room, the system cursor hidden.
    r.SetItemOnCursor(&Item("LAMP"), nullptr, nullptr, false);
    EXPECT_TRUE(Item("CUP").IsVisible()); // the one before is shown again
    EXPECT_EQ(r.GetCursorBigItem(), &Item("BIG"));
    EXPECT_FALSE(r.GetSystemCursorOverRoom());
    EXPECT_TRUE(r.GetSystemCursorElsewhere());
    Frame(420, 310);
    EXPECT_FLOAT_EQ(Item("BIG").GetPosition().x, 390.f);
    EXPECT_FALSE(Item("BIG").IsVisible());
    Calls("BIG").clear();
    Calls("LAMP").clear();
    r.RenderItemOnCursor();
    EXPECT_EQ(Calls("BIG").size(), 1u);
    EXPECT_TRUE(Calls("LAMP").empty());

    // Handed over from another room: no big item, no hot spot; none lets the system cursor show.
    r.InheritItemOnCursor(&Item("CUP"));
    EXPECT_EQ(r.GetItemOnCursor(), &Item("CUP"));
    EXPECT_EQ(r.GetCursorBigItem(), nullptr);
    EXPECT_EQ(r.GetHotspot(), nullptr);
    r.InheritItemOnCursor(nullptr);
    EXPECT_EQ(r.GetItemOnCursor(), nullptr);
    EXPECT_TRUE(r.GetSystemCursorOverRoom());
    EXPECT_TRUE(r.GetSystemCursorElsewhere());
}

} // namespace
