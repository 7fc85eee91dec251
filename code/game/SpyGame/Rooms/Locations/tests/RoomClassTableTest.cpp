// The room class names that room data and the investigation's "ClassRoomExt"
// section use, each with the issue that brought its class. Every name is
// registered, creates a room and answers it as its class name.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// The name is what the registry is asked for. The issue is only checked for not being 0, which
// catches a row written with a name alone, since the left out number becomes 0.
struct Row {
    const char* name;
    int issue;
};
// Spellings such as "CandyMashine" and "HillcrestCemetry" are compared letter for letter with what
// the room answers, so correcting one here alone fails the test. Variants such as
// "LightingPanelInv3" have rows of their own, because each must answer its own name and not that
// of "LightingPanel".
const Row Rows[] = {
    {"Hall", 97},
    {"LabelIdentification", 62},
    {"LaptopRestore", 70},
    {"ArdelleLaptop", 70},
    {"LockPick", 62},
    {"LightingPanel", 65},
    {"LightingPanelInv3", 65},
    {"MineMaze", 66},
    {"MineMaze5Inv", 66},
    {"CandyMashine", 75},
    {"HolePatched", 75},
    {"Loom", 67},
    {"PaintMix", 67},
    {"SawMillCasing", 71},
    {"StorageRobot", 68},
    {"StorageRobotEx", 68},
    {"WindowLock", 69},
    {"StorageRoomLock", 69},
    {"TolvarCabinInteriorLockBox", 69},
    {"TolvarCabinLabel", 75},
    {"TailPipe", 75},
    {"Player", 76},
    {"SawMillBench", 75},
    {"BagSanta", 76},
    {"Clipboard", 76},
    {"DropBox", 76},
    {"FuseBox", 76},
    {"InfoBoard", 76},
    {"MusicBox", 76},
    {"TrunkOpened", 76},
    {"VeloraBody", 76},
    {"YarnShelf", 76},
    {"Barrel", 76},
    {"HistoryBook", 76},
    {"Journal", 45},
    {"GlobalMap", 46},
    {"Inventory", 44},
    {"Intro", 46},
    {"ForensicLab", 64},
    {"Dumpster", 73},
    {"GeneralStore", 73},
    {"HillcrestCemetry", 73},
    {"HillcrestCemetryHO", 73},
    {"MechanicsShop", 73},
    {"RestStop", 63},
    {"RestStopCarInteriorNoemie", 72},
    {"RestStopCarInteriorVelora", 72},
    {"RestStopCliffTop", 63},
    {"TownSquare", 48},
    {"TownSquareInv4", 74},
    {"TownSquareInv5", 74},
    {"TownSquareInv8", 74},
    {"SawMillExterior", 71},
    {"SawMillExteriorCE", 71},
    {"SawMillInterior", 71},
    {"SawMillInteriorCE", 71},
    {"LibraryMainScene", 74},
    {"LighthouseDoor", 74},
    {"OstridWoods", 74},
    {"StorageFacility", 74},
    {"TolvarCabinInterior", 74},
};

TEST(RoomClassTable, EveryNameCreatesItsClass)
{
    // A row added or dropped must change this count too, so the table cannot shrink unnoticed.
    ASSERT_EQ(std::size(Rows), 61u);
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(row.issue, 0);
        EXPECT_TRUE(IsRoomClassRegistered(row.name));
        // The room is made straight from the registry and never entered or given data, so it must
        // still be in its created state below.
        const std::shared_ptr<CRoomBase> room = GetRoomClassRegistry().Create(row.name);
        // A null room ends the whole test here, before it is dereferenced; the rows after it are
        // then not tried.
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetClassName(), row.name);
        EXPECT_EQ(room->GetState(), CRoomBase::StateCreated);
    }
}

} // namespace
