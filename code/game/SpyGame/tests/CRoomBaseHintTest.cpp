// Room hints: the candidate lists, the hint button, ShowHint's choice and the
// star ring.
#include "RoomPlaySupport.h"

#include "umbr/kernel/aException.h"

#include <cmath>
#include <limits>
#include <numbers>

using namespace roomtest;

namespace {

// Checks which items a room offers for hints, how ShowHint picks among them and how the ring of
// stars is laid out and faded. SetUp marks the room as a hidden-object room before any Build,
// because elsewhere ShowHint starts no ring in the room. Entry fills the candidate lists from room
// tasks, item data and the inventory; ShowHint then starts a timer for one candidate and remembers
// it as hinted. HintRing is static and depends only on its arguments, so it is tested without a
// room.
class CRoomBaseHintTest : public PlayFixture {
protected:
    // The base SetUp has to run first, since Mira comes from it.
    void SetUp() override
    {
        PlayFixture::SetUp();
        mira->GetRoomInfo("Room").iSpyRoom = true;
    }
    // The kind serves twice, for the task as a whole and for each item in it.
    static TaskInfo Task(int32_t kind, const Names& items)
    {
        TaskInfo task;
        task.kind = kind;
        for (const std::string& item : items)
            task.AddItem(item, kind);
        return task;
    }
    // Null when no hint runs. The answer is clear only while one hint runs at a time, as it takes
    // the first entry of the map.
    CSpyItem* Hinted() const { return room->GetHintTimers().empty() ? nullptr : room->GetHintTimers().begin()->first; }
};

// PICK comes from a task and COIN from the item scan; LEVER and PULL come from tasks, BELL from
// its information and SAFE from the key in the inventory. GLUE, wanted by an Apply task, is in no
// list, and ZERO is left out because its width is 0.
TEST_F(CRoomBaseHintTest, CandidateLists)
{
    struct Case {
        const char* name;
        std::string ext; // room_ext.ini
        Names quest, clickUse, doors;
    };
    // The task flags and the scan flags work apart: the second case loses PICK, LEVER and PULL,
    // the third loses COIN, BELL and DOOR. An entry without a personage, such as LEVER, counts for
    // everyone, while Tom:BELL does nothing as Mira plays. Of the one-click items only VASE is
    // added, since Mira has no information for CUP.
    const Case cases[] = {
        {"every flag on", "", {"PICK", "COIN"}, {"LEVER", "PULL", "BELL", "SAFE"}, {"DOOR"}},
        {"room-task quest and click off: no room task at all, even use",
         "[Hints]\nHintsForRoomTaskQuestItems = 0\nHintsForRoomTaskClickItems = 0\n",
         {"COIN"},
         {"BELL", "SAFE"},
         {"DOOR"}},
        {"item scan flags off", "[Hints]\nHintsForQuestItems = 0\nHintsForClickUseItems = 0\nHintsForMagicStarsDoors = 0\n",
         {"PICK"}, {"LEVER", "PULL", "SAFE"}, {}},
        {"excluded for Mira, and for Tom only while Tom plays",
         "[Hints]\nExcludeItems = Mira:COIN, Tom:BELL, LEVER\n",
         {"PICK"},
         {"PULL", "BELL", "SAFE"},
         {"DOOR"}},
        {"one-click items Mira has information for and never clicked", "[Hints]\nOneClickItems = VASE, Tom:BELL, CUP\n",
         {"PICK", "COIN"}, {"LEVER", "PULL", "BELL", "SAFE", "VASE"}, {"DOOR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomInfo& info = mira->GetRoomInfo("Room");
        info.roomTasks = {Task(TaskItem::Pick, {"PICK"}), Task(TaskItem::Click, {"LEVER"}),
                          Task(TaskItem::Use, {"PULL"}), Task(TaskItem::Apply, {"GLUE"})};
        Know("COIN", "Room:BOX");
        Know("ZERO", "Room:BOX");
        Know("BELL", "ONESELF");
        Know("DOOR", "ONESELF");
        Know("VASE");
        Know("KEY", "Room:SAFE", "Inventory");
        Build({{"pick", 0, 0, 10, 10, ""},
               {"lever", 20, 0, 10, 10, ""},
               {"pull", 40, 0, 10, 10, ""},
               {"glue", 60, 0, 10, 10, ""},
               {"coin", 80, 0, 10, 10, "IsISpyItem = 1\n"},
               {"zero", 100, 0, 0, 10, "IsISpyItem = 1\n"},
               {"bell", 120, 0, 10, 10, ""},
               {"door", 140, 0, 10, 10, "Class = Door\nUseRoom = Hall\nMagicStars = 1\n"},
               {"vase", 160, 0, 10, 10, ""},
               {"cup", 180, 0, 10, 10, ""},
               {"safe", 200, 0, 10, 10, "UsedItem = KEY\n"}},
              "[Room]\nRoomSize = 1024 768\n", c.ext, false);
        // The inventory holds the key that opens the safe.
        Write("inventory/layouts.list", "@key {X=0, Y=0, Width=10, Height=10}\n");
        Write("inventory/items_ext.ini", "[KEY]\nObject = key\nIsQuestItem = Inventory\n");
        CSpyItemManager inventory;
        inventory.CreateItems(&rooms, "Inventory", Path("data/"), Path("inventory/"), "",
                              Path("inventory/layouts.list"));
        // The key must be in the inventory before Entry, or SAFE would not become a candidate.
        mira->GetInventory().Clear();
        mira->GetInventory().AddItem(inventory.GetItem("KEY"));
        room->Entry(nullptr);
        EXPECT_EQ(room->GetHintList(0), c.quest);
        EXPECT_EQ(room->GetHintList(1), c.clickUse);
        EXPECT_EQ(room->GetHintList(2), c.doors);
        room->Leave();
        // The key belongs to the manager local to this pass, so Mira must not keep the pointer
        // after it.
        mira->GetInventory().Clear();
    }
}

TEST_F(CRoomBaseHintTest, TheButtonWaitsForTheRingAndEveryCandidateComesInTurn)
{
    Know("COIN", "Room:BOX");
    Know("CUP", "Room:BOX");
    CRoomBase& r = Build({{"coin", 0, 0, 10, 10, "IsISpyItem = 1\n"}, {"cup", 20, 0, 10, 10, "IsISpyItem = 1\n"}});
    ASSERT_EQ(r.GetHintList(0), (Names{"COIN", "CUP"}));
    r.SetFinishWhenSearchDone(false); // Mira has no shown task here: the search would be done
    EXPECT_TRUE(r.CanUseHint());
    EXPECT_FALSE(r.CanUseMap());
    r.ShowHint();
    EXPECT_TRUE(r.IsHintUsed());
    CSpyItem* first = Hinted();
    ASSERT_TRUE(first);
    EXPECT_FALSE(r.CanUseHint());
    // The ring lasts 4 seconds. Steps of 0.25 are exact in binary, so the sum stands at 3.75 here
    // and reaches exactly 4 with the one step that follows.
    Run(3.75f, 0.25f);
    EXPECT_FALSE(r.CanUseHint());
    Run(0.25f, 0.25f);
    EXPECT_TRUE(r.CanUseHint());
    EXPECT_TRUE(r.GetHintTimers().empty());

    r.ShowHint();
    CSpyItem* second = Hinted();
    ASSERT_TRUE(second);
    // An item already hinted is passed over while another candidate has not had its turn.
    EXPECT_NE(second, first);
    EXPECT_EQ(r.GetHintedItems().size(), 2u);
    // Every candidate had its hint: the next starts over.
    r.StopHintForItem(second);
    r.ShowHint();
    ASSERT_TRUE(Hinted());
    EXPECT_EQ(r.GetHintedItems().size(), 1u);

    // Stopping an item without a hint does nothing; a null item is a programming error.
    r.StopHintForItem(&Item("COIN"));
    r.StopHintForItem(&Item("CUP"));
    EXPECT_TRUE(r.GetHintTimers().empty());
    EXPECT_THROW(r.StopHintForItem(nullptr), aException);
}

// LEVER is listed once for the task and once for its own information, BELL for the task alone. The
// draw is over entries, not items, so LEVER should come up in 2 of 3 draws, about 200 of 300; the
// limits are 174 and 225.
TEST_F(CRoomBaseHintTest, AnItemListedTwiceIsChosenTwiceAsOften)
{
    mira->GetRoomInfo("Room").roomTasks = {Task(TaskItem::Click, {"LEVER", "BELL"})};
    Know("LEVER", "ONESELF");
    CRoomBase& r = Build({{"lever", 0, 0, 10, 10, ""}, {"bell", 20, 0, 10, 10, ""}});
    ASSERT_EQ(r.GetHintList(1), (Names{"LEVER", "BELL", "LEVER"}));
    int lever = 0;
    const int draws = 300;
    for (int seed = 1; seed <= draws; ++seed) {
        // Fixed seeds make the count the same on every run, so the limits cannot fail by chance.
        a_srand(seed);
        r.ShowHint();
        ASSERT_TRUE(Hinted());
        lever += Hinted() == &Item("LEVER");
        // Starts each draw with no ring and nothing hinted; otherwise the item drawn before would
        // be passed over and the share would shift.
        r.Reset();
        r.Entry(nullptr);
    }
    EXPECT_GT(lever, draws * 58 / 100);
    EXPECT_LT(lever, draws * 75 / 100);
}

// The button and the map stay usable here, but pressing the hint leaves the room untouched.
TEST_F(CRoomBaseHintTest, OutsideHiddenObjectRoomsTheButtonIsTheInvestigations)
{
    mira->GetRoomInfo("Room").iSpyRoom = false;
    CRoomBase& r = Build({{"coin", 0, 0, 10, 10, "IsISpyItem = 1\n"}});
    EXPECT_TRUE(r.CanUseHint());
    EXPECT_TRUE(r.CanUseMap());
    r.ShowHint();
    EXPECT_FALSE(r.IsHintUsed());
    EXPECT_TRUE(r.GetHintTimers().empty());
}

TEST_F(CRoomBaseHintTest, TheStarRing)
{
    constexpr float Pi = std::numbers::pi_v<float>;
    struct Case {
        const char* name;
        float t;
        aVec2 centre;
        float w, h;
        float radius;
        size_t stars;
        uint32_t alpha;
    };
    const Case cases[] = {
        {"centre at the corner", 1.f, {0.f, 0.f}, 40.f, 40.f, 60.f, 9, 255},
        {"a big item", 2.f, {100.f, 100.f}, 200.f, 200.f, std::sqrt(20000.f), 17, 255},
        {"fading in", 0.2f, {0.f, 0.f}, 40.f, 40.f, 60.f, 9, 128},
        {"full from 0.4", 0.4f, {0.f, 0.f}, 40.f, 40.f, 60.f, 9, 255},
        {"fading out from 3.6", 3.8f, {0.f, 0.f}, 40.f, 40.f, 60.f, 9, 128},
        {"gone at 4", 4.f, {0.f, 0.f}, 40.f, 40.f, 60.f, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ring = CRoomBase::HintRing(c.t, aVec2(300.f, 200.f), c.centre, c.w, c.h, 16, 16);
        ASSERT_EQ(ring.size(), c.stars);
        // Positions are the stars' top left corners, hence half of the 16 x 16 star is taken off
        // the centre.
        const float cx = 300.f + c.centre.x - 8.f, cy = 200.f + c.centre.y - 8.f;
        for (size_t i = 0; i < ring.size(); ++i) {
            // Time is added to the angle of every star, which turns the ring as a whole while the
            // stars keep even gaps.
            const float a = c.t + float(i) * 2.f * Pi / float(c.stars);
            EXPECT_NEAR(ring[i].at.x, cx + c.radius * std::cos(a), 1e-3);
            EXPECT_NEAR(ring[i].at.y, cy + c.radius * std::sin(a), 1e-3);
            EXPECT_NEAR(ring[i].angle, Pi - a, 1e-5);
            EXPECT_EQ(ring[i].colour, (c.alpha << 24) | 0xFFFFFFu);
        }
    }
    // The ring turns one radian a second.
    const auto a = CRoomBase::HintRing(1.f, aVec2(), aVec2(), 0.f, 0.f, 0, 0);
    const auto b = CRoomBase::HintRing(2.f, aVec2(), aVec2(), 0.f, 0.f, 0, 0);
    // Even an item without size has a ring of radius 60, so the direction is defined. Angles 1 and
    // 2 both lie below Pi, so the difference does not wrap round.
    EXPECT_NEAR(std::atan2(b[0].at.y, b[0].at.x) - std::atan2(a[0].at.y, a[0].at.x), 1.f, 1e-4);
}

// The star count stops at 1000 for a huge or infinite size, and a size that is not a number gives
// the small ring of 9. A time that is not a number shows the ring in full, while times before 0 or
// long past the end give alpha 0.
TEST(CRoomBaseHintRing, HugeOrNotANumberSizesAndTimesStayBounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float t, w;
        size_t stars;
        uint32_t alpha;
    } rows[] = {{1.f, 1e30f, 1000, 255}, {1.f, inf, 1000, 255}, {1.f, nan, 9, 255},
                {nan, 40.f, 9, 255},     {-1.f, 40.f, 9, 0},     {1e30f, 40.f, 9, 0}};
    for (const auto& r : rows) {
        const auto ring = CRoomBase::HintRing(r.t, aVec2(), aVec2(r.w * 0.5f, r.w * 0.5f), r.w, r.w, 16, 16);
        EXPECT_EQ(ring.size(), r.stars) << r.t << " " << r.w;
        // A failed EXPECT does not end the test, so an empty ring must not be indexed.
        if (!ring.empty()) {
            EXPECT_EQ(ring[0].colour >> 24, r.alpha) << r.t << " " << r.w;
        }
    }
}

} // namespace
