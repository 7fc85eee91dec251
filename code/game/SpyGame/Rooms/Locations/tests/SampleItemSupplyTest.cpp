// The sample's inventory items held against the places that give them and
// the places that use them up. Things of one name share one slot, so two
// picked before a use are one: an item used up in more places than give it,
// or in more than one place while several give it, can leave a place without
// it. The tools are never used up: each place they work at hands them back.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace roomtest;

namespace {

struct Supply {
    const char* key;
    // "Room:ITEM" a pick in a room; "Room" a hand-over there (a first visit, a sample taken).
    std::vector<std::string> givers;
    // "Room:TARGET" where it is used up; none for a tool.
    std::vector<std::string> consumers;
};

const std::vector<Supply>& Supplies()
{
    static const std::vector<Supply> rows = {
        {"HAMMER", {"RestStop:Hammer", "TolvarCabinInterior:Hammer", "TownSquareInv5"}, {}},
        {"HAMMER_INV2", {"TownSquare:Hammer"}, {}},
        {"TWEEZERS",
         {"TolvarCabinInterior:Tweezers", "TownSquareInv5", "RestStop"},
         {}},
        {"SCREWDRIVER_INV2", {"Hall:Screwdriver", "TolvarCabinInterior:Screwdriver"}, {}},
        {"TEST_KIT", {"Hall:TestKit", "TownSquareInv5", "TownSquareInv8", "RestStop"}, {}},
        {"FLASH_INV", {"OstridWoods:Flashlight", "TownSquareInv5"}, {}}, // lent to the mazes, given back
        {"FABRIC_SAMPLE", {"Hall:FabricSample", "TailPipe"}, {"ForensicLab:ROOM"}},
        {"COTTON_SWAB_INV", {"RestStopCarInteriorNoemie"}, {"ForensicLab:ROOM"}},
        {"LUMINOL", {"SawMillInteriorCE:Luminol", "TownSquareInv8"}, {"SawMillCasingCE:ROOM"}},
        {"PENCIL_MILL", {"TolvarCabinInterior:Pencil"}, {"SawMillBench:BOTTOM"}},
        {"AWLI", {"TolvarCabinInterior:Awl"}, {"SawMillBench:BOTTOM"}},
        {"BOARD", {"RestStopCliffTop:BOARD"}, {"RestStop:#M_DUMPSTER"}},
        {"SCREWDRIVER_CR", {"LighthouseDoor:Screwdriver"}, {"LighthouseDoor:#M_KEYAREA"}},
    };
    return rows;
}

// A tool's use at a place, from the inventory: the place takes it and hands it back.
struct ToolUse {
    const char* tool;
    const char* room;
    const char* target;
};

const ToolUse ToolUses[] = {
    {"HAMMER", "TolvarCabinInterior", "LOOSE_COVER"},
    {"HAMMER", "TolvarCabinInteriorLockBox", "#M_GVOZD"},
    {"HAMMER", "RestStopCliffTop", "BOARD"},
    {"HAMMER", "TownSquare", "CRATE"},
    {"HAMMER_INV2", "TownSquare", "CRATE"},
    {"HAMMER_INV2", "RestStopCliffTop", "BOARD"},
    {"TWEEZERS", "TailPipe", "#M_FABRIC"},
    {"TEST_KIT", "RestStopCarInteriorNoemie", "SLOSHED_COFFE"},
};

class SampleItemSupply : public DemoRoomDriver {};

TEST_F(SampleItemSupply, NoItemIsUsedUpInMorePlacesThanGiveIt)
{
    for (const Supply& row : Supplies()) {
        SCOPED_TRACE(row.key);
        const size_t givers = row.givers.size();
        EXPECT_LE(row.consumers.size(), givers) << "used up more often than given";
        if (givers > 1) {
            EXPECT_LE(row.consumers.size(), 1u) << "picks of one name share a slot";
        }
    }
}

// Every pick of the sample that enters the inventory under a row's name is
// one of the row's givers, so a new twin shows here.
TEST_F(SampleItemSupply, EveryPickOfARowsNameIsItsGiver)
{
    std::vector<std::string> listed;
    for (const Supply& row : Supplies())
        for (const std::string& giver : row.givers)
            if (giver.find(':') != std::string::npos)
                listed.push_back(row.key + std::string("=") + giver);
    std::vector<std::string> found;
    for (const auto& [name, room] : rooms->GetRooms()) {
        if (name == "Inventory" || !room)
            continue;
        for (CSpyItem* item : room->GetItemManager()->GetItems()) {
            if (!item->IsInventoryItem())
                continue;
            const std::string key = item->GetInventoryItemKey().name;
            const bool ours = std::any_of(Supplies().begin(), Supplies().end(),
                                          [&](const Supply& row) { return key == row.key; });
            if (ours)
                found.push_back(key + "=" + name + ":" + item->GetName());
        }
    }
    std::sort(listed.begin(), listed.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, listed);
}

TEST_F(SampleItemSupply, ToolsGoBackToTheInventoryAfterTheirWork)
{
    for (const ToolUse& use : ToolUses) {
        SCOPED_TRACE(std::string(use.tool) + " on " + use.room + ":" + use.target);
        // Each use from the places as they start: one place's work shows in another.
        if (room && room->IsActive())
            room->Leave();
        for (const ToolUse& other : ToolUses)
            rooms->GetRoom(other.room)->Reset();
        Enter(use.room);
        CloseMessage();
        ASSERT_TRUE(Item(use.target).IsVisible());
        if (!Inventory().HasItem(use.tool))
            Inventory().PutItem(use.tool);
        DropOn(use.tool, use.target);
        room->FinishPickEffects();
        EXPECT_EQ(room->GetItemOnCursor(), nullptr) << "the tool was not taken";
        EXPECT_TRUE(Inventory().HasItem(use.tool)) << "a tool is not used up";
        CloseMessage();
    }
}

// A room's shelf shows each thing it gives once: no two things lying in one
// room go into one inventory item (two pictures of one name for one thing).
TEST_F(SampleItemSupply, ARoomShowsEachThingItGivesOnce)
{
    for (const char* name : {"TolvarCabinInterior", "HillcrestCemeteryHO", "Hall"}) {
        SCOPED_TRACE(name);
        Enter(name);
        CloseMessage();
        std::vector<std::string> given;
        for (const CSpyItem* item : room->GetItemManager()->GetItems()) {
            if (!item->IsVisible() || !item->IsInventoryItem())
                continue;
            const std::string key = item->GetInventoryItemKey().name;
            EXPECT_EQ(std::count(given.begin(), given.end(), key), 0) << key << " twice, " << item->GetName();
            given.push_back(key);
        }
        EXPECT_FALSE(given.empty());
    }
}

// A second thing of a name already carried joins its slot with a word.
TEST_F(SampleItemSupply, APickJoiningACarriedThingSaysSo)
{
    ASSERT_NE(Inventory().PutItem("TWEEZERS"), nullptr); // handed over at the later square
    Enter("TolvarCabinInterior");
    CloseMessage();
    ASSERT_TRUE(room->PickItem(&Item("Tweezers"), true, 0.f, 0.f));
    ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
    room->FinishPickItem();
    EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
    EXPECT_EQ(Message(), u"Tweezers: I already carry one, so this one goes into the same place in my bag.");
    EXPECT_EQ(Inventory().GetSlots().size(), 1u);

    // The next thing taken is new: the word about the tweezers goes once read.
    ASSERT_TRUE(room->PickItem(&Item("Awl"), true, 0.f, 0.f));
    ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
    room->FinishPickItem();
    EXPECT_TRUE(Inventory().HasItem("AWLI"));
    for (int frame = 0; frame < 25; ++frame) // a fade's time, well inside its time to be read
        Step();
    EXPECT_NE(Message().find(u"Tweezers"), std::u16string::npos) << "the tweezers' word is read first";
    for (int frame = 0; frame < 600 && !Message().empty(); ++frame)
        Step();
    EXPECT_EQ(Message(), u"") << "then it goes";
}

// The Hall's kit and fabric taken, one carried already (given, or from the
// tail pipe) or not: one slot, shown, the plate gone from the wall, and one
// line: its own when it is the first, else only that it joins the carried one.
TEST_F(SampleItemSupply, TheHallsKitAndFabricTakenAgainJoinTheirCarriedSlot)
{
    const struct {
        const char* plate;
        const char* carried;
        bool carriedBefore;
        std::u16string atPick, atLanding;
    } cases[] = {
        {"TestKit", "TEST_KIT", true, u"",
         u"Test kit: I already carry one, so this one goes into the same place in my bag."},
        {"FabricSample", "FABRIC_SAMPLE", true, u"",
         u"Fabric sample: I already carry one, so this one goes into the same place in my bag."},
        {"TestKit", "TEST_KIT", false,
         u"I took the test kit: swabs for a stain that might not be what it seems. It is in the inventory strip now.",
         u"I took the test kit: swabs for a stain that might not be what it seems. It is in the inventory strip now."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plate << (c.carriedBefore ? ", one carried" : ", none carried"));
        if (c.carriedBefore) {
            ASSERT_NE(Inventory().PutItem(c.carried), nullptr);
        }
        Enter("Hall");
        CloseMessage();
        ASSERT_TRUE(room->PickItem(&Item(c.plate), true, 0.f, 0.f));
        EXPECT_EQ(Message(), c.atPick);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
        EXPECT_EQ(Message(), c.atLanding);
        CloseMessage();
        EXPECT_EQ(Inventory().GetSlots().size(), 1u);
        EXPECT_TRUE(Inventory().HasItem(c.carried));
        EXPECT_FALSE(Item(c.plate).IsVisible());
        for (int i = 0; i < 10; ++i)
            Step();
        EXPECT_FALSE(Item(c.plate).IsVisible());
        Enter("Hall");
        EXPECT_FALSE(Item(c.plate).IsVisible()) << "back on the wall";
        EXPECT_EQ(Inventory().GetSlots().size(), 1u);
        TearDown();
        SetUp();
    }
}

// A second copy clicked where it lies, as a player takes it, says that one
// is carried already, whatever the place says of its first copy; one slot.
TEST_F(SampleItemSupply, ASecondCopyClickedSaysOneIsCarriedAlready)
{
    const struct {
        const char* room;
        const char* item;
        const char* carried;
        const char16_t* says;
    } cases[] = {
        {"Hall", "FabricSample", "FABRIC_SAMPLE", u"Fabric sample: I already carry one"},
        {"Hall", "TestKit", "TEST_KIT", u"Test kit: I already carry one"},
        {"Hall", "Screwdriver", "SCREWDRIVER_INV2", u"Screwdriver: I already carry one"},
        {"TolvarCabinInterior", "Screwdriver", "SCREWDRIVER_INV2", u"Screwdriver: I already carry one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.room) + ":" + c.item);
        ASSERT_NE(Inventory().PutItem(c.carried), nullptr);
        Enter(c.room);
        CloseMessage();
        ClickOn(c.item);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
        for (int i = 0; i < 10; ++i)
            Step();
        EXPECT_FALSE(Item(c.item).IsVisible());
        EXPECT_TRUE(Message().starts_with(c.says)) << testing::PrintToString(Message());
        EXPECT_EQ(Inventory().GetSlots().size(), 1u);
        TearDown();
        SetUp();
    }
}

// The word that a second copy joins the carried one is given its time to be
// read: a thing picked next does not close it on landing, and the word of a
// thing picked while it shows comes once it is read.
TEST_F(SampleItemSupply, TheCarriedAlreadyWordIsNotCutShortByTheNextPick)
{
    const std::u16string says = u"Test kit: I already carry one";
    const std::u16string fabric = u"I took the fabric sample";
    const struct {
        const char* what;
        bool fabricWhileFlying; // else picked once the kit's word shows
    } cases[] = {{"the fabric picked as the kit flies", true}, {"the fabric picked under the kit's word", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Inventory().PutItem("TEST_KIT"), nullptr);
        Enter("Hall");
        CloseMessage();
        ClickOn("TestKit");
        Step();
        if (c.fabricWhileFlying)
            ClickOn("FabricSample");
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
        EXPECT_TRUE(Message().starts_with(says)) << testing::PrintToString(Message());
        if (!c.fabricWhileFlying) {
            ClickOn("FabricSample");
            EXPECT_TRUE(Message().starts_with(says)) << "the fabric's word waits";
        }
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
        EXPECT_TRUE(Message().starts_with(says)) << "still shown as the fabric lands";
        float shown = 0.f;
        for (; shown < 20.f && Message().starts_with(says); shown += FrameTime)
            Step();
        EXPECT_GE(shown, 1.f) << "read a while after the landing";
        EXPECT_LT(shown, 15.f) << "then it ends";
        if (c.fabricWhileFlying)
            EXPECT_FALSE(Message().starts_with(fabric));
        else
            EXPECT_TRUE(Message().starts_with(fabric)) << testing::PrintToString(Message());
        EXPECT_TRUE(Inventory().HasItem("FABRIC_SAMPLE"));
        TearDown();
        SetUp();
    }
}

} // namespace
