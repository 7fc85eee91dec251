// The room class pattern on its example rooms (CPatternRoom, which saves a
// field of its own, and CPlainPatternRoom, which does not): both save
// layouts byte for byte, the guards of Reset and AfterLoadInit, the flag
// lookup by key and the room helpers.
#include "CPatternRoom.h"
#include "CPlainPatternRoom.h"

#include "game/SpyGame/Rooms/MiniGames/CItemFlags.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "PatternRoomLayout.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <cstring>

using namespace roomtest;
using testkit::serialize::Bytes;

namespace {

// Each test opens a written layout and enters its room. The layout names the class under test, so
// the same tests' helpers serve both room classes. Skipping in SetUp keeps the test body from
// running when the staged game is absent.
class RoomPattern : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The cast is to a reference, so it throws std::bad_cast when the room in play is of another
    // class. Use it only after opening the default layout, not the PlainPatternRoom one.
    CPatternRoom& Pattern() { return dynamic_cast<CPatternRoom&>(*room); }
    void PullLever() { ClickAt(140, 140); }
    // What the base writes for the room, straight: its field bytes and its
    // unnamed and named children.
    struct Base {
        Bytes data;
        size_t unnamed, named;
    };
    // The qualified call bypasses virtual dispatch, so an override in the room's class does not
    // run and only the base's own output is captured. It reflects the room as it is now: take it
    // in the same state as the SaveRoom it is compared with, since a lamp changed in between could
    // change the bytes.
    Base BaseBlock()
    {
        aSerialize::aSerializeUnit unit;
        unit.BeginSave(true);
        room->CRoomBase::Serialize(unit, 0);
        unit.End();
        return {unit.GetData(), unit.GetUnnamedCount(), unit.GetNamedCount()};
    }
};

TEST_F(RoomPattern, TheLeverLightsLampsWhileThePowerFlagShows)
{
    OpenWritten(PatternLayout());
    Enter("Pattern");
    // Two pulls light two of the three lamps, one per pull, which must not yet open the way: OPEN
    // stays hidden until the third pull below.
    PullLever();
    PullLever();
    EXPECT_EQ(Pattern().GetLit(), 2);
    EXPECT_TRUE(Item("LAMP2").IsVisible());
    EXPECT_FALSE(Item("LAMP3").IsVisible() || Item("OPEN").IsVisible());
    PullLever();
    EXPECT_TRUE(FlagVisible("Pattern:OPEN"));

    // The lamps lit above must be gone after this, so the count of 0 checked below shows both that
    // the reset worked and that a pull without power adds nothing.
    Pattern().Reset();
    Enter("Pattern");
    Item("POWER").SetVisible(false);
    PullLever();
    EXPECT_EQ(Pattern().GetLit(), 0);
    EXPECT_EQ(Message(), u"No power");
}

TEST_F(RoomPattern, TheFuseDroppedOnTheLeverLightsEveryLamp)
{
    OpenWritten(PatternLayout());
    Enter("Pattern");
    Inventory().PutItem("FUSE_INV");
    // One drop does the work of three pulls. The fuse must be used up, so it is looked for in both
    // places it could remain, the inventory and the cursor.
    DropOn("FUSE_INV", "#M_LEVER");
    EXPECT_EQ(Pattern().GetLit(), 3);
    EXPECT_TRUE(FlagVisible("Pattern:OPEN"));
    EXPECT_FALSE(Inventory().HasItem("FUSE_INV"));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
}

TEST_F(RoomPattern, AnOverridingSerializeWritesTheBaseAsAnUnnamedChildThenItsFields)
{
    OpenWritten(PatternLayout());
    Enter("Pattern");
    PullLever();
    PullLever();
    const Base base = BaseBlock();
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The lamp count is a 4-byte integer with its low byte first, so two lamps give 2, 0, 0, 0.
    // Nothing of the base may appear here, as it belongs in the child.
    EXPECT_EQ(unit->GetData(), (Bytes{2, 0, 0, 0})); // lamps lit
    EXPECT_EQ(unit->GetNamedCount(), 0u);
    ASSERT_EQ(unit->GetUnnamedCount(), 1u);
    unit->BeginLoad();
    std::shared_ptr<aSerialize::aSerializeUnit> child = unit->BeginChild("", 0);
    // The child starts with one zero byte that the direct call in BaseBlock does not write; the
    // base's bytes follow it unchanged.
    Bytes expected = {0};
    expected.insert(expected.end(), base.data.begin(), base.data.end());
    EXPECT_EQ(child->GetData(), expected);
    EXPECT_EQ(child->GetUnnamedCount(), base.unnamed);
    EXPECT_EQ(child->GetNamedCount(), base.named);
    // This load was begun only to look at the child, and the lamp count is still unread. It is
    // dropped here so that LoadRoom can read the same unit from its start.
    unit->Abort();

    CPatternRoom& loaded = dynamic_cast<CPatternRoom&>(LoadRoom(*unit));
    EXPECT_EQ(loaded.GetLit(), 2);
    EXPECT_TRUE(Item("LAMP1").IsVisible() && Item("LAMP2").IsVisible());
    EXPECT_FALSE(Item("LAMP3").IsVisible());
}

TEST_F(RoomPattern, APlainClassLeavesTheBaseDataStraightInItsUnit)
{
    OpenWritten(PatternLayout("PlainPatternRoom"));
    Enter("Pattern");
    // LAMP2 alone is a state that pulling the lever does not reach, since lamps light from LAMP1
    // on. Finding it again after the load shows that each lamp's own visibility was saved.
    Item("LAMP2").SetVisible(true);
    const Base base = BaseBlock();
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // There is no wrapping child and no leading byte here: the unit equals the base block in data
    // and in both child counts.
    EXPECT_EQ(unit->GetData(), base.data);
    EXPECT_EQ(unit->GetUnnamedCount(), base.unnamed);
    EXPECT_EQ(unit->GetNamedCount(), base.named);

    CRoomBase& loaded = LoadRoom(*unit);
    EXPECT_NE(dynamic_cast<CPlainPatternRoom*>(&loaded), nullptr);
    EXPECT_TRUE(Item("LAMP2").IsVisible());
    EXPECT_FALSE(Item("LAMP1").IsVisible());
}

TEST_F(RoomPattern, ASavedLampCountTheRoomCannotHoldIsRefused)
{
    OpenWritten(PatternLayout());
    Enter("Pattern");
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The room has three lamps, so 4 is the first count too high, -1 the first too low and 100000
    // far outside.
    for (const int32_t lit : {4, -1, 100000}) {
        SCOPED_TRACE(lit);
        // The same block with the field replaced.
        auto bad = std::make_shared<aSerialize::aSerializeUnit>();
        bad->BeginSave(true);
        // The base child goes first and the field after it, the order the class itself saves in,
        // so that the count is the only thing wrong with the block.
        aSerialize::SerializeBase<CRoomBase>(*bad, *room);
        int32_t value = lit;
        bad->SerializeRaw(&value, 4);
        bad->End();
        bad->BeginLoad();
        // A count out of range is reported with the same code as a block that ends too early.
        EXPECT_EQ(testkit::serialize::ThrownCode([&] { room->Serialize(*bad, 0); }), aSerialize::EXC_NO_MORE_DATA);
        bad->Abort();
    }
    // Too short: the field is not there.
    auto shortBlock = std::make_shared<aSerialize::aSerializeUnit>();
    shortBlock->BeginSave(true);
    aSerialize::SerializeBase<CRoomBase>(*shortBlock, *room);
    shortBlock->End();
    shortBlock->BeginLoad();
    EXPECT_EQ(testkit::serialize::ThrownCode([&] { room->Serialize(*shortBlock, 0); }), aSerialize::EXC_NO_MORE_DATA);
    shortBlock->Abort();
}

// The guards are checked by state: a Reset that comes too early must leave the state as it was,
// and AfterLoadInit must do nothing until the hub has finished loading.
TEST_F(RoomPattern, ResetAndAfterLoadInitKeepTheirGuards)
{
    for (const char* className : {"PatternRoom", "PlainPatternRoom"}) {
        SCOPED_TRACE(className);
        const std::shared_ptr<CRoomBase> made = GetRoomClassRegistry().Create(className);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassName(), className);
        made->Reset();
        EXPECT_EQ(made->GetState(), CRoomBase::StateCreated);
        // Null arguments are enough to move the room on to StateContext, which is still too early
        // for Reset to act.
        made->SetManager(nullptr, nullptr, nullptr);
        EXPECT_EQ(made->GetState(), CRoomBase::StateContext);
        made->Reset();
        EXPECT_EQ(made->GetState(), CRoomBase::StateContext);
    }

    OpenWritten(PatternLayout("PlainPatternRoom"));
    // Made again, its resources queued but not loaded: state 2.
    ASSERT_TRUE(rooms->AddRoom("Pattern", Test + "Pattern/", nullptr));
    // Fetched only after AddRoom, because that call makes the room anew.
    auto& plain = dynamic_cast<CPlainPatternRoom&>(*rooms->GetRoom("Pattern"));
    ASSERT_EQ(plain.GetState(), CRoomBase::StateQueued);
    plain.Reset();
    EXPECT_EQ(plain.GetResets(), 0);
    EXPECT_EQ(plain.GetState(), CRoomBase::StateQueued);
    hub->BeginLoad();
    // The refusal below proves something only while the load is still under way.
    ASSERT_FALSE(hub->IsLoadDone());
    plain.AfterLoadInit(0, 0);
    EXPECT_FALSE(plain.IsRead());
    EXPECT_EQ(plain.GetState(), CRoomBase::StateQueued);
    // The step limit makes a load that never finishes fail the checks below instead of hanging the
    // test.
    for (int i = 0; i < 5000 && !hub->IsLoadDone(); ++i)
        hub->LoadStep();
    hub->ClearAllTasks();
    plain.AfterLoadInit(0, 0);
    EXPECT_TRUE(plain.IsRead());
    plain.Reset();
    // Exactly one: the early Reset was not counted, and neither AfterLoadInit call added one.
    EXPECT_EQ(plain.GetResets(), 1);
    EXPECT_EQ(plain.GetState(), CRoomBase::StateReady);
}

TEST_F(RoomPattern, AnUnregisteredClassInRoomDataIsLogged)
{
    OpenWritten(PatternLayout());
    WriteData("GameData/_Locations/Rooms/Ghost/room.ini", "[Room]\nClass = NoSuchRoomClass\n");
    // An unknown class makes AddRoom return false, and the log line names both the class and the
    // room.
    EXPECT_FALSE(rooms->AddRoom("Ghost", Test + "Ghost/", nullptr));
    EXPECT_TRUE(log.HasLine("CRoomsManager::AddRoom(). Not find class 'NoSuchRoomClass' for room 'Ghost'"));
}

TEST_F(RoomPattern, FlagsByKeyTellVisibleHiddenAndMissingAndLogAMissingOneOnce)
{
    OpenWritten(PatternLayout());
    // Lines logged while opening would spoil the exact line counts below.
    log.Clear();
    CItemFlags flags;
    EXPECT_EQ(flags.Read(rooms.get(), "Pattern:POWER"), CItemFlags::Visible);
    EXPECT_EQ(flags.Read(rooms.get(), "Pattern:OPEN"), CItemFlags::Hidden);
    EXPECT_FALSE(flags.IsVisible(rooms.get(), "Pattern:OPEN"));
    EXPECT_TRUE(log.Empty()) << log.Text();

    struct Case {
        const char* key;
        const char* line;
    };
    // The three ways a key can fail: an unknown room, an unknown item in a known room, and a key
    // without a colon. Each has its own message.
    const Case missing[] = {
        {"Nowhere:POWER", "CItemFlags::Read(). No flag room 'Nowhere'"},
        {"Pattern:NOPE", "CItemFlags::Read(). No flag item 'Pattern:NOPE'"},
        {"POWER", "CItemFlags::Read(). No flag key 'POWER'"},
    };
    for (const Case& c : missing) {
        SCOPED_TRACE(c.key);
        // Flags may be asked for every frame, so 50 rounds of two calls, 100 lookups of one key,
        // must leave a single line in the log.
        for (int frame = 0; frame < 50; ++frame) {
            EXPECT_EQ(flags.Read(rooms.get(), c.key), CItemFlags::Missing);
            EXPECT_FALSE(flags.IsVisible(rooms.get(), c.key)); // a rule testing "is visible" reads hidden
        }
        EXPECT_EQ(log.CountLines(c.line), 1u) << log.Text();
    }
    EXPECT_EQ(log.Lines().size(), 3u) << log.Text();
}

TEST_F(RoomPattern, HelpersWalkNumberedItemsAndSectionsAndPutItemsBack)
{
    OpenWritten(PatternLayout());
    Enter("Pattern");
    const std::vector<CSpyItem*> lamps = PuzzleRoom::NumberedItems(*room, "LAMP%d", 1);
    ASSERT_EQ(lamps.size(), 3u);
    EXPECT_EQ(lamps[2]->GetName(), "LAMP3");
    // The walk stops at the first number without an item. Started at 0 it finds no LAMP0 and
    // returns nothing, rather than going on to LAMP1.
    EXPECT_TRUE(PuzzleRoom::NumberedItems(*room, "LAMP%d", 0).empty());
    aOptionsFile settings("gamedata:_Locations/Rooms/Pattern/room.ini");
    EXPECT_EQ(PuzzleRoom::NumberedSections(settings, "Step%d", 1), (std::vector<std::string>{"Step1", "Step2"}));

    EXPECT_TRUE(room->ShowItem("LAMP1", true));
    EXPECT_TRUE(Item("LAMP1").IsVisible());
    EXPECT_FALSE(room->ShowItem("NOPE", true));
    EXPECT_TRUE(PuzzleRoom::IsNamed(lamps[0], "LAMP1"));
    EXPECT_FALSE(PuzzleRoom::IsNamed(nullptr, "LAMP1"));
    EXPECT_TRUE(PuzzleRoom::SameName(lamps[0], room->FindItem("LAMP1")));
    EXPECT_FALSE(PuzzleRoom::SameName(lamps[0], nullptr));
    const aRect lever = PuzzleRoom::GetRect(room->FindItem("#M_LEVER"));
    EXPECT_EQ(std::vector<int>({lever.x, lever.y, lever.width, lever.height}), (std::vector<int>{100, 100, 80, 80}));
    const aRect none = PuzzleRoom::GetRect(nullptr);
    EXPECT_EQ(none.width * none.height, 0);
    // These two calls have no result to check; the test only requires that they return when given
    // null.
    PuzzleRoom::PlaySound(nullptr);
    PuzzleRoom::RestartSound(nullptr);

    // An item's initial position is relative to the room, so PutBack has to add the room's own.
    // With the room at 10,20, a lamp whose initial position is 30,40 would land at 40,60.
    room->SetPosition(aVec2(10.f, 20.f), nullptr);
    lamps[0]->SetPosition(aVec2(0.f, 0.f), false);
    PuzzleRoom::PutBack(*room, *lamps[0], false);
    const aVec2 home = lamps[0]->GetInitialPosition();
    EXPECT_FLOAT_EQ(lamps[0]->GetPosition().x, home.x + 10.f);
    EXPECT_FLOAT_EQ(lamps[0]->GetPosition().y, home.y + 20.f);
}

TEST(RoomHelpers, SavedCountsAndIndicesAreCheckedOnLoad)
{
    struct Case {
        int32_t value;
        size_t entriesLeft; // 4-byte entries after the value
        int code;           // -1: accepted
    };
    // Called with a limit of 10 and 4 bytes per entry. A count of 3 needs 12 bytes: three entries
    // left are enough, two leave only 8 and it is refused. 11 has 80 bytes behind it and fails on
    // the limit alone.
    const Case counts[] = {{0, 0, -1}, {3, 3, -1}, {3, 2, 5}, {-1, 9, 5}, {11, 20, 5}};
    for (const Case& c : counts) {
        SCOPED_TRACE(c.value);
        testkit::serialize::Bytes bytes(4 + 4 * c.entriesLeft, 0);
        std::memcpy(bytes.data(), &c.value, 4);
        aSerialize::aSerializeUnit unit;
        testkit::serialize::FillForLoad(unit, bytes);
        int32_t count = 0;
        EXPECT_EQ(testkit::serialize::ThrownCode([&] { PuzzleRoom::SerializeCount(unit, count, 10, 4); }), c.code);
    }
    // With 3 entries the valid indices are 0 to 2, so 3 itself is refused. entriesLeft plays no
    // part in these cases.
    const Case indices[] = {{0, 0, -1}, {2, 0, -1}, {3, 0, 5}, {-1, 0, 5}};
    for (const Case& c : indices) {
        SCOPED_TRACE(c.value);
        aSerialize::aSerializeUnit unit;
        testkit::serialize::FillForLoad(unit, testkit::serialize::SaveBytes([&](aSerialize::aSerializeUnit& u) {
            int32_t v = c.value;
            u.SerializeRaw(&v, 4);
        }));
        int32_t index = 0;
        EXPECT_EQ(testkit::serialize::ThrownCode([&] { PuzzleRoom::SerializeIndex(unit, index, 3); }), c.code);
    }
    // Saving writes the plain 4 bytes, unchecked.
    int32_t count = 7;
    // The 7 is above the limit of 1 passed here and no entries follow it, yet it is written: both
    // checks belong to loading.
    EXPECT_EQ(testkit::serialize::SaveBytes([&](aSerialize::aSerializeUnit& u) { PuzzleRoom::SerializeCount(u, count, 1, 4); }),
              (testkit::serialize::Bytes{7, 0, 0, 0}));
}

} // namespace
