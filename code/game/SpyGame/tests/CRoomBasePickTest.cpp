// Picking: the vanish effect, the flight to the inventory, the pick sounds and
// texts, taking an item to the cursor and the automatic picks.
#include "RoomPlaySupport.h"

#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

// The tests drive picks through PickItem, StartFlyToInventory, TakeItemToCursor and AutoPickItems,
// then read the outcome from the room's state, its fly and vanish lists, and the sounds that are
// playing.
class CRoomBasePickTest : public PlayFixture {
protected:
    bool Playing(const char* sound) { return hub->GetSoundManager()->GetSound(sound, "")->IsPlaying(); }
    // Silences the sounds named in CommonSounds, so that a later Playing() answers for the pick
    // under test and not for a sound an earlier step started.
    void StopAll()
    {
        for (const char* name : CommonSounds)
            hub->GetSoundManager()->GetSound(name, "")->Stop();
    }
    // A quest item Mira takes into her inventory.
    static std::string Quest() { return "IsQuestItem = Inventory\n"; }
};

// The longer side decides the scale: 160 x 40 gives 80 / 160 = 0.5, while 60 x 60 already fits the
// box and is not enlarged.
TEST_F(CRoomBasePickTest, TheFlightShrinksTheItemToFitAnEightyPixelBox)
{
    struct Case {
        const char* name;
        int w, h;
        float scale;
    };
    const Case cases[] = {{"160 x 40 to half", 160, 40, 0.5f}, {"60 x 60 keeps its scale", 60, 60, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Know("KEY", "Room:BOX");
        CRoomBase& r = Build({{"key", 100, 100, c.w, c.h, Quest()}});
        ASSERT_TRUE(r.PickItem(&Item("KEY"), true, 0.f, 0.f));
        ASSERT_EQ(r.GetFlyList().size(), 1u);
        // The room's own item is hidden as soon as the flight starts; from then on its place and
        // scale are read from the fly record.
        EXPECT_FALSE(Item("KEY").IsVisible());
        // 1.03 s in steps of 0.01 s ends just past the one-second first leg, so the record has
        // moved on to its caption phase and the shrink is over.
        Run(1.03f, 0.01f);
        const CRoomBase::FlyRecord& fly = r.GetFlyList().front();
        EXPECT_EQ(fly.phase, 1);
        // Within one frame's shrink.
        EXPECT_NEAR(fly.scale.x, c.scale, 0.0051);
        // Shrinking from 1 to 0.5 evenly over one second takes 0.005 off per 0.01 s frame, which
        // the tolerance of 0.0051 just covers.
        EXPECT_NEAR(fly.scale.y, c.scale, 0.0051);
        EXPECT_EQ(fly.caption, u"@KEY");
    }
}

// The three flights start together and reach the centre together, but their captions queue. With a
// 0.5 s last leg, A shows its caption at about 1 s and lands at 2.7 s, B lands at 4.4 s and C at
// 6.1 s, which is inside the loop's limit of 8 s.
TEST_F(CRoomBasePickTest, QuickPicksWaitAtTheCentreAndLeaveOneAfterAnother)
{
    for (const char* name : {"A", "B", "C"})
        Know(name, "Room:BOX");
    // This is the length of the last leg in seconds, and the 0.5 in the expected times below has
    // to match it.
    settings->VelocityItemInv = 0.5f;
    CRoomBase& r = Build({{"a", 100, 100, 40, 40, Quest()}, {"b", 300, 100, 40, 40, Quest()},
                          {"c", 500, 100, 40, 40, Quest()}});
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(r.PickItem(&Item(name), true, 0.f, 0.f));
    EXPECT_EQ(r.GetState(), CRoomBase::StateRunning); // picks with effect let the player go on

    // Frame by frame: when each record reaches its caption and when it lands.
    std::map<CSpyItem*, float> caption, landed;
    // Holds the moment an item was first seen waiting at the centre.
    std::map<CSpyItem*, float> centre;
    float t = 0.f;
    const float dt = 0.02f;
    while (t < 8.f && landed.size() < 3) {
        Frame(5, 5, false, dt);
        t += dt;
        std::set<CSpyItem*> flying;
        for (const CRoomBase::FlyRecord& fly : r.GetFlyList()) {
            flying.insert(fly.item);
            // A curve that has stopped while the phase is still 0 means the item has arrived but
            // has not been given its turn. This is checked for B and C, which have a flight ahead
            // of them; A has none.
            if (!fly.curve.IsWalking() && fly.phase == 0 && !centre.count(fly.item))
                centre[fly.item] = t;
            if (fly.phase == 1 && !caption.count(fly.item))
                caption[fly.item] = t;
        }
        for (const char* name : {"A", "B", "C"})
            if (!flying.count(&Item(name)) && !landed.count(&Item(name))) {
                // An item that is gone from the fly list has landed. Noting it here also keeps
                // this branch from running again for the same item in later frames.
                landed[&Item(name)] = t;
                EXPECT_EQ(r.GetState(), CRoomBase::StatePicked);
                EXPECT_EQ(r.GetPickedItem(), &Item(name));
                // The room stays in StatePicked until the pick is finished, so the finish is done
                // in the same frame to let the other flights be timed without a pause.
                r.FinishPickItem();
                EXPECT_EQ(r.GetState(), CRoomBase::StateRunning);
            }
    }
    ASSERT_EQ(landed.size(), 3u);
    // All three are at the centre after their one-second leg.
    EXPECT_NEAR(centre[&Item("B")], 1.f, 0.041f);
    // The tolerance is two frames of 0.02 s, as the time is noted after the frame in which the
    // change is first seen.
    EXPECT_NEAR(centre[&Item("C")], 1.f, 0.041f);
    // Each caption shows 1.2 s, then a half-second leg; the next follows.
    const float a = caption[&Item("A")], b = caption[&Item("B")], c = caption[&Item("C")];
    EXPECT_NEAR(a, 1.f, 0.061f);
    EXPECT_NEAR(landed[&Item("A")] - a, 1.2f + 0.5f, 0.061f);
    EXPECT_NEAR(b - a, 1.2f + 0.5f, 0.061f);
    // The gap between two captions equals one caption plus one last leg, so the next item starts
    // when the one before has landed, not when its caption ends.
    EXPECT_NEAR(c - b, 1.2f + 0.5f, 0.061f);
    EXPECT_EQ(mira->GetInventory().GetItems().size(), 3u);
    EXPECT_FALSE(r.IsInventoryPanelOpened());
}

// The start at x 40 and the one at x 900 must give the same time, so the setting is a duration and
// not a speed, whatever its name suggests.
TEST_F(CRoomBasePickTest, TheSecondLegTakesVelocityItemInvSeconds)
{
    for (float velocity : {0.5f, 1.f}) {
        for (int x : {40, 900}) {
            SCOPED_TRACE(testing::Message() << velocity << " s from x " << x);
            settings->VelocityItemInv = velocity;
            Know("KEY", "Room:BOX");
            CRoomBase& r = Build({{"key", x, 600, 40, 40, Quest()}});
            ASSERT_TRUE(r.PickItem(&Item("KEY"), true, 0.f, 0.f));
            // A negative leg2 means phase 2 has not been seen yet. If it were never seen, the
            // difference below would come out a second too long and the check would fail.
            float t = 0.f, leg2 = -1.f;
            // The longest flight needs about 1 + 1.2 + 1 = 3.2 s, so the limit of 5 s merely ends
            // the loop if the item does not land.
            while (t < 5.f && !r.GetFlyList().empty()) {
                Frame(5, 5, false, 0.01f);
                t += 0.01f;
                if (leg2 < 0.f && !r.GetFlyList().empty() && r.GetFlyList().front().phase == 2)
                    leg2 = t;
            }
            EXPECT_NEAR(t - leg2, velocity, 0.021f);
        }
    }
}

TEST_F(CRoomBasePickTest, AVanishLastsAboutOneAndAHalfSecondsAndFadesInItsLastHalf)
{
    Know("COIN");
    RoomInfo& info = mira->GetRoomInfo("Room");
    TaskInfo task;
    task.AddItem("COIN", TaskItem::Pick);
    // The list holds a copy of the task, so the result is read from info at the end and not from
    // the local variable.
    info.iSpyTasks = {task};
    CRoomBase& r = Build({{"coin", 100, 100, 40, 40, "IsISpyItem = 1\n"}, {"wall", 0, 0, 1, 1, "IsISpyItem = 1\n"}});
    CSpyItem& coin = Item("COIN");
    ASSERT_TRUE(r.PickItem(&coin, true, 0.f, 0.f));
    EXPECT_TRUE(Playing("object_click_good"));
    std::vector<std::pair<float, uint32_t>> alphas;
    float t = 0.f, end = -1.f;
    while (t < 3.f && end < 0.f) {
        Frame(5, 5, false, 0.01f);
        t += 0.01f;
        // The colour is sampled while the record is still in the list; its top byte is the alpha.
        if (r.GetVanishList().empty())
            end = t;
        else
            alphas.push_back({t, coin.GetColor() >> 24});
    }
    EXPECT_NEAR(end, 2.f / 1.3f, 0.011f);
    for (const auto& [at, alpha] : alphas) {
        // One frame on either side of 0.77 s is left unchecked, because the fade may begin in
        // either of them. The last 0.02 s is left out too, where the alpha may already have
        // reached 0.
        if (at < 1.f / 1.3f - 0.011f) {
            EXPECT_EQ(alpha, 255u) << at;
        }
        if (at > 1.f / 1.3f + 0.011f && at < end - 0.02f) {
            EXPECT_LT(alpha, 255u) << at;
            EXPECT_GT(alpha, 0u) << at;
        }
    }
    EXPECT_TRUE(coin.IsPicked());
    EXPECT_EQ(r.GetState(), CRoomBase::StateRunning); // a hidden object is no quest item
    EXPECT_TRUE(info.iSpyTasks.front().IsDone());
}

// The clickUse text chooses the sound and whether the about text is sent as a message at once.
// With an about text and no clickUse, PickItem sends nothing and the room goes to
// StatePickWaiting.
TEST_F(CRoomBasePickTest, PickSoundsAndTextsFollowTheCategory)
{
    struct Case {
        const char* name;
        std::string clickUse;
        std::string about;
        const char* sound;
        Names messages;
        uint32_t state;
    };
    const Case cases[] = {
        {"COMMENT", "COMMENT", "about_key", "pick_quest_item", {"Room/about_key"}, CRoomBase::StateRunning},
        {"EVIDENCE", "EVIDENCE", "about_key", "found_clue", {"Room/about_key"}, CRoomBase::StateRunning},
        {"EVIDENCE_WT", "EVIDENCE_WT", "about_key", "found_clue", {}, CRoomBase::StateRunning},
        {"a think-about text alone waits for its message", "", "about_key", "pick_quest_item", {},
         CRoomBase::StatePickWaiting},
        {"nothing to say", "", "", "pick_quest_item", {}, CRoomBase::StateRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds belong to the hub and may still be playing from the case before, which would
        // spoil the check that one of the two plays and the other does not.
        StopAll();
        ItemInfo& info = Know("KEY", "Room:BOX");
        info.clickUse = c.clickUse;
        info.about = c.about;
        CRoomBase& r = Build({{"key", 100, 100, 40, 40, Quest()}});
        ASSERT_TRUE(r.PickItem(&Item("KEY"), true, 0.f, 0.f));
        for (const char* sound : {"pick_quest_item", "found_clue"})
            EXPECT_EQ(Playing(sound), std::string(sound) == c.sound) << sound;
        EXPECT_EQ(room->messages, c.messages);
        EXPECT_EQ(r.GetState(), c.state);
        EXPECT_EQ(Item("KEY").GetCursorName(), "default");
    }
}

TEST_F(CRoomBasePickTest, LeavingDuringAFlightPutsTheItemIntoTheInventory)
{
    Know("KEY", "Room:BOX");
    CRoomBase& r = Build({{"key", 100, 100, 40, 40, Quest()}});
    ASSERT_TRUE(r.PickItem(&Item("KEY"), true, 0.f, 0.f));
    // Half a second is the middle of the one-second first leg, so the item is still in the fly
    // list when the room is left.
    Run(0.5f);
    r.Leave();
    EXPECT_EQ(r.GetState(), CRoomBase::StateReady);
    EXPECT_TRUE(r.GetFlyList().empty());
    // Leave completes the flight by itself: the item arrives without passing through StatePicked
    // or needing FinishPickItem.
    EXPECT_EQ(mira->GetInventory().GetItems(), (std::vector<CSpyItem*>{&Item("KEY")}));
    EXPECT_TRUE(Item("KEY").IsPicked());
    // The item must not keep a turn from the flight that was cut short.
    EXPECT_FLOAT_EQ(Item("KEY").GetAngle(), 0.f);
}

TEST_F(CRoomBasePickTest, PicksAndTheirRefusals)
{
    Know("KEY", "Room:BOX");
    Know("LAMP", "Room:BOX");
    Know("AUTO", "Room:BOX");
    CRoomBase& r = Build({{"key", 100, 100, 40, 40, Quest()},
                          {"lamp", 200, 100, 40, 40, "IsQuestItem = Cursor\n"},
                          {"vase", 300, 100, 40, 40, ""},
                          {"auto", 400, 100, 40, 40, Quest() + "AutoPickItem = 1\n"}});
    // The automatic pick runs in the first frame, with the item's own AnimPickItem (off: no effect).
    Frame(5, 5);
    EXPECT_EQ(r.GetState(), CRoomBase::StatePicked);
    EXPECT_EQ(r.GetPickedItem(), &Item("AUTO"));
    // Picks are accepted only in StateRunning, so an unfinished automatic pick would make the
    // later picks in this test fail.
    r.FinishPickItem();
    EXPECT_TRUE(Item("AUTO").IsPicked());
    EXPECT_EQ(r.GetState(), CRoomBase::StateRunning);

    log.Clear();
    // A null item is reported in the log and adds no record to the fly list.
    r.StartFlyToInventory(nullptr, 0.f, 0.f);
    EXPECT_EQ(log.Lines(), (Names{"CRoomBase. Warrning. Add NULL item in inventory!"}));
    EXPECT_TRUE(r.GetFlyList().empty());

    EXPECT_FALSE(r.PickItem(&Item("VASE"), true, 0.f, 0.f));   // neither quest nor hidden object
    EXPECT_FALSE(r.TakeItemToCursor(&Item("KEY")));            // no cursor item
    StopAll();
    ASSERT_TRUE(r.TakeItemToCursor(&Item("LAMP")));
    EXPECT_EQ(r.GetItemOnCursor(), &Item("LAMP"));
    EXPECT_FALSE(Item("LAMP").IsVisible());
    EXPECT_TRUE(Playing("pick_item_on_cursor"));
    r.ReleaseItemOnCursor(false);

    // A pick without effect reports at once.
    ASSERT_TRUE(r.PickItem(&Item("KEY"), false, 0.f, 0.f));
    EXPECT_EQ(r.GetState(), CRoomBase::StatePicked);
    EXPECT_FALSE(r.PickItem(&Item("LAMP"), false, 0.f, 0.f)); // only while running
}

// AutoPickItems returns true when it started a pick, with or without a flight. The item needs both
// the AutoPickItem setting and a use for Mira.
TEST_F(CRoomBasePickTest, TheAutomaticPickAnswersWhetherItPicked)
{
    const std::string autoPick = Quest() + "AutoPickItem = 1\n";
    struct Case {
        const char* name;
        std::string settings;
        bool useful; // Mira has a use for the item
        bool picked;
        uint32_t state;
        bool hidden; // flying to the inventory
    };
    const Case cases[] = {
        {"plain", Quest(), true, false, CRoomBase::StateRunning, false},
        {"still", autoPick, true, true, CRoomBase::StatePicked, false},
        {"flying", autoPick + "AnimPickItem = 1\n", true, true, CRoomBase::StateRunning, true},
        {"useless", autoPick, false, false, CRoomBase::StateRunning, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string key = c.name;
        // Items are written in lower case in the room data and looked up in capitals, so "still"
        // becomes "STILL". The cast is needed because toupper is undefined for negative char
        // values.
        for (char& ch : key)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (c.useful)
            Know(key, "Room:BOX");
        CRoomBase& r = Build({{c.name, 100, 100, 40, 40, c.settings}});
        EXPECT_EQ(r.AutoPickItems(), c.picked);
        EXPECT_EQ(r.GetState(), c.state);
        // A pick without a flight leaves the item visible while the room is in StatePicked; the
        // flight is what hides it.
        EXPECT_EQ(Item(key).IsVisible(), !c.hidden);
        EXPECT_EQ(r.GetFlyList().size(), c.hidden ? 1u : 0u);
        // Nothing is left to pick: the picked item is no candidate any more,
        // and a room that waits for its pick to be finished picks nothing.
        EXPECT_FALSE(r.AutoPickItems());
    }
}

} // namespace
