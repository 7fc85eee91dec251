// The dumpster on a written room: the cup pieces paired from [CupPieces] (bad
// data logged, no pieces kept), the search's task generated once it opens,
// the inventory counterparts set on the first entry only, the flags on the
// last piece picked, and the remaining pieces saved by name.
#include "game/SpyGame/Rooms/Locations/CDumpster.h"
#include "game/SpyGame/Rooms/RoomInfo.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

using namespace roomtest;
using testkit::serialize::Bytes;

namespace {

// Logged when a name in the pieces list has no item in the room, as FRAGMENT9 in the AbsentItem
// case.
const std::string AbsentLine = "Dumpster initialization error. Corresponded item is absent in location.";
// Logged when the two lists differ in length, as two pieces against one counterpart in the
// ShortList case.
const std::string CountLine = "Dumpster initialization error. The item number in location and inventory is different.";

// Things to find (items.ini) along a row at y 100; the pieces and the names
// that only look like pieces along a row at y 300; flags in a corner.
WrittenRoom DumpsterLayout(const std::string& cupPieces)
{
    WrittenRoom layout;
    layout.name = "Dumpster";
    layout.folder = "Rooms";
    // The pieces come with their own section header, so an empty argument leaves the section out
    // altogether.
    layout.data["room.ini"] = "[Room]\nClass = Dumpster\nRoomSize = 1024 630\n" + cupPieces;
    std::string things, layouts;
    // Items 60 wide stand 100 apart, at x 100, 200, 300 and 400, so a click on one cannot land on
    // its neighbour.
    for (int i = 0; i < 4; ++i) {
        things += "[THING" + std::to_string(i) + "]\nObject = t" + std::to_string(i) + "\n";
        layouts += "@t" + std::to_string(i) + " {X=" + std::to_string(100 + 100 * i) + ", Y=100, Width=60, Height=60}\n";
    }
    layout.data["items.ini"] = things;
    std::string items, ai = "[ROOM]\nISpyItemsCount = 0\n";
    const char* const pieces[] = {"FRAGMENT1", "FRAGMENT2", "FRAGMENT_LOOSE", "OLD_FRAGMENT"};
    // All four start with SHARD as their inventory item, so any other key on a piece shows that
    // the room has set it.
    for (int i = 0; i < 4; ++i) {
        items += std::string("[") + pieces[i] + "]\nObject = p" + std::to_string(i) +
                 "\nIsQuestItem = Inventory\nItem = SHARD\n";
        ai += std::string("[") + pieces[i] + "]\nUseTo = Table:Cup\n";
        layouts += "@p" + std::to_string(i) + " {X=" + std::to_string(100 + 100 * i) + ", Y=300, Width=60, Height=60}\n";
    }
    // PIECES_SHOWN alone starts visible. The last pick has to hide it and show CATPIECES_ININV, so
    // both changes can be seen.
    for (const std::string flag : {"SHOW_PIECES", "PIECES_SHOWN", "CATPIECES_ININV"}) {
        items += "[" + flag + "]\nObject = " + flag + "\nVisible = " + (flag == "PIECES_SHOWN" ? "1" : "0") + "\n";
        layouts += "@" + flag + " {X=0, Y=0, Width=8, Height=8}\n";
    }
    layout.investigation["items_ext.ini"] = items;
    layout.investigation["Mira.ai"] = ai;
    layout.text["layouts.list"] = layouts;
    std::string inventory, inventoryLayouts;
    for (const char* name : {"SHARD", "CUP_BASE", "CUP_HANDLE"}) {
        inventory += std::string("[") + name + "]\nObject = " + name + "\nIsQuestItem = Inventory\n";
        inventoryLayouts += std::string("@") + name + " {X=0, Y=0, Width=40, Height=40}\n";
    }
    layout.inventoryItems = inventory;
    layout.inventoryLayouts = inventoryLayouts;
    return layout;
}

// One list is parted by commas and the other by spaces, so a good pairing needs both forms read.
// FRAGMENT1 goes with CUP_BASE and FRAGMENT2 with CUP_HANDLE, by position.
const std::string GoodPieces = "[CupPieces]\npieces = FRAGMENT1, FRAGMENT2\ninInv = CUP_BASE CUP_HANDLE\n";

class Dumpster : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The reference stays usable across later entries of the same room. The cast to a reference
    // throws if the written room came up as another class, which fails the test at once.
    CDumpster& Open(const std::string& cupPieces = GoodPieces)
    {
        OpenWritten(DumpsterLayout(cupPieces));
        return dynamic_cast<CDumpster&>(Enter("Dumpster"));
    }
    // A piece clicked and its pick's effects run to their end.
    void Pick(const std::string& name)
    {
        ClickOn(name);
        room->FinishPickEffects();
        EXPECT_FALSE(Item(name).IsVisible()) << name;
    }
    // Zero also when the personage has no record of the room yet.
    size_t SearchTasks() const
    {
        const RoomInfo* info = mira->FindRoomInfo("Dumpster");
        return info ? info->iSpyTasks.size() : 0;
    }
    // Names in the list's own order. A null piece becomes "(none)", so it shows up as a mismatch
    // instead of a crash.
    std::vector<std::string> PieceNames(const CDumpster& dumpster) const
    {
        std::vector<std::string> names;
        for (const CSpyItem* piece : dumpster.GetPieces())
            names.push_back(piece ? piece->GetName() : "(none)");
        return names;
    }
};

// One [CupPieces] text and what the room must make of it on its first entry.
struct PairingCase {
    const char* what;
    std::string cupPieces;
    std::string logLine; // empty: nothing logged
    size_t pieces;
    std::string firstKey; // FRAGMENT1's inventory item after the first entry
};

class DumpsterPairing : public Dumpster, public testing::WithParamInterface<PairingCase> {};

TEST_P(DumpsterPairing, PairsItsPiecesOrLogsTheBadDataAndKeepsNone)
{
    const PairingCase& c = GetParam();
    CDumpster& dumpster = Open(c.cupPieces);
    EXPECT_EQ(dumpster.GetPieces().size(), c.pieces);
    // The fragment begins both error lines, so neither of them may have been logged.
    if (c.logLine.empty()) {
        EXPECT_FALSE(log.HasFragment("Dumpster initialization error"));
    } else {
        EXPECT_TRUE(log.HasLine(c.logLine));
    }
    EXPECT_EQ(Item("FRAGMENT1").GetInventoryItemKey().name, c.firstKey);
}

// Bad data drops the whole list: in AbsentItem the existing FRAGMENT1 is not kept either, and its
// key stays SHARD. A room without the section also keeps no pieces, but that is no error and logs
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Dumpster, DumpsterPairing,
    testing::Values(PairingCase{"Paired", GoodPieces, "", 2, "CUP_BASE"},
                    PairingCase{"AbsentItem", "[CupPieces]\npieces = FRAGMENT1 FRAGMENT9\ninInv = CUP_BASE CUP_HANDLE\n",
                                AbsentLine, 0, "SHARD"},
                    PairingCase{"ShortList", "[CupPieces]\npieces = FRAGMENT1, FRAGMENT2\ninInv = CUP_BASE\n", CountLine, 0,
                                "SHARD"},
                    PairingCase{"NoSection", "", "", 0, "SHARD"}),
    [](const testing::TestParamInfo<PairingCase>& info) { return info.param.what; });

TEST_F(Dumpster, TheSearchTaskIsGeneratedOnceOnTheEntryAfterItOpens)
{
    CDumpster& dumpster = Open();
    EXPECT_FALSE(dumpster.IsTaskGenerated());
    EXPECT_EQ(SearchTasks(), 0u);
    // The flag was hidden on the first entry, so only the next entry may generate the task.
    Item("SHOW_PIECES").SetVisible(true);
    Enter("Dumpster");
    EXPECT_TRUE(dumpster.IsTaskGenerated());
    const size_t tasks = SearchTasks();
    EXPECT_EQ(tasks, 4u) << "all the room has, fewer than 11";
    Enter("Dumpster");
    EXPECT_EQ(SearchTasks(), tasks);

    // The generated mark has to survive the save. If it were lost, the entry after loading would
    // add the tasks a second time.
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    auto& loaded = dynamic_cast<CDumpster&>(LoadRoom(*unit));
    EXPECT_TRUE(loaded.IsTaskGenerated());
    Enter("Dumpster");
    EXPECT_EQ(SearchTasks(), tasks);
}

TEST_F(Dumpster, TheCounterpartsAreSetOnTheFirstEntryOnlyAndTheInventorySlidesDown)
{
    // Opened and entered in two steps here, because the panel has to be given its inventory and
    // its open state before the first entry.
    OpenWritten(DumpsterLayout(GoodPieces));
    dialogs->panel.inventory = &Inventory();
    dialogs->panel.inventorySlide.state = CDialogSpyGamePanel::Open;
    Enter("Dumpster");
    EXPECT_EQ(Item("FRAGMENT2").GetInventoryItemKey().name, "CUP_HANDLE");
    EXPECT_NE(dialogs->panel.inventorySlide.state, CDialogSpyGamePanel::Open);

    // A game loaded after the first entry pairs again, but the personage's
    // record (read back as the saved game holds it) has the first entry, and
    // the player comes in from elsewhere.
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    LoadRoom(*unit);
    if (mira->GetRoomEnterCount("Dumpster") == 0)
        mira->EnterToRoom("Dumpster");
    mira->EnterToRoom("Hall");
    // Put back by hand as a marker: if this entry set the counterparts again, the key would read
    // CUP_HANDLE.
    Item("FRAGMENT2").SetInventoryItemKey("SHARD");
    Enter("Dumpster");
    EXPECT_EQ(Item("FRAGMENT2").GetInventoryItemKey().name, "SHARD");
}

TEST_F(Dumpster, TheLastPiecePickedRaisesTheFlagAndTheRestRoundTripsByName)
{
    CDumpster& dumpster = Open();
    // Neither name is in the pieces list, so picking them must leave both pieces in it.
    Pick("OLD_FRAGMENT");
    Pick("FRAGMENT_LOOSE");
    EXPECT_EQ(PieceNames(dumpster), (std::vector<std::string>{"FRAGMENT1", "FRAGMENT2"}));
    // Picked out of the list's order: the piece is removed by which one it is, not from the front.
    Pick("FRAGMENT2");
    EXPECT_EQ(PieceNames(dumpster), (std::vector<std::string>{"FRAGMENT1"}));
    // One piece is left, so the flags still stand as they began.
    EXPECT_FALSE(Item("CATPIECES_ININV").IsVisible());
    EXPECT_TRUE(Item("PIECES_SHOWN").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("CUP_HANDLE"));

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    const Bytes bytes = unit->GetData();
    // The name of the one remaining piece, which must be the last nine bytes of the save. The size
    // is asserted first, since stepping back nine bytes in a shorter buffer would leave it.
    const Bytes tail = {'F', 'R', 'A', 'G', 'M', 'E', 'N', 'T', '1'};
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - long(tail.size()), bytes.end()), tail);
    auto& loaded = dynamic_cast<CDumpster&>(LoadRoom(*unit));
    EXPECT_EQ(PieceNames(loaded), (std::vector<std::string>{"FRAGMENT1"}));
    // The loaded room must count on from the one piece it read back, so a single pick empties the
    // list and turns both flags over.
    Enter("Dumpster");
    Pick("FRAGMENT1");
    EXPECT_TRUE(loaded.GetPieces().empty());
    EXPECT_TRUE(Item("CATPIECES_ININV").IsVisible());
    EXPECT_FALSE(Item("PIECES_SHOWN").IsVisible());
}

// With no list to empty, the item's name decides. Both names contain FRAGMENT, but OLD_FRAGMENT,
// which does not begin with it, leaves the flag hidden, and FRAGMENT_LOOSE raises it.
TEST_F(Dumpster, WithoutPiecesTheFirstFragmentPickRaisesTheFlag)
{
    Open("");
    Pick("OLD_FRAGMENT");
    EXPECT_FALSE(Item("CATPIECES_ININV").IsVisible());
    Pick("FRAGMENT_LOOSE");
    EXPECT_TRUE(Item("CATPIECES_ININV").IsVisible());
}

} // namespace
