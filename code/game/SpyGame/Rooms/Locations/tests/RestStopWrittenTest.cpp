// The sample rest stop copied into a written investigation of its own, its
// room.ini rewritten: the lid's speed with and without [Data] and its key,
// no [AmbulanceOut] at all, and the lab's flag that needs the dumpster's
// search done (a written "Dumpster" room beside it).
#include "game/SpyGame/Rooms/Locations/CRestStop.h"
#include "game/SpyGame/puzzles/CItemsMover.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/core/testing/TempDir.h"

#include <filesystem>

using namespace roomtest;

namespace {

// Every room.ini here starts from this text, which has neither [Data] nor [AmbulanceOut]. A case
// appends its own sections, and the closing newline puts the first of them on a line of its own.
const std::string Head = "[Room]\nClass = RestStop\nRoomSize = 1024 630\n";

class RestStopWrittenTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        // The folder copy throws on a folder that does not exist, so the room.ini is looked for
        // here first. A skip in SetUp keeps the test body from running.
        WrittenRoomDriver::SetUp();
        if (!Staged() || !std::filesystem::exists(StagedFolder() / "GameData/_Locations/Rooms/RestStop/room.ini"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    static void CopyFolder(const std::string& folder, std::map<std::string, std::string>& into)
    {
        // Keys are paths relative to the folder, so the room's own file lands under plain
        // "room.ini". A key already in the map is overwritten.
        const std::filesystem::path from = StagedFolder() / "GameData" / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from))
            if (entry.is_regular_file())
                into[std::filesystem::relative(entry.path(), from).string()] = testkit::ReadFile(entry.path());
    }
    // The rest stop with that room.ini, entered, its first-visit delay over.
    CRestStop& Play(const std::string& roomIni)
    {
        WrittenRoom layout;
        layout.name = "RestStop";
        layout.folder = "Rooms";
        CopyFolder("_Locations/Rooms/RestStop", layout.data);
        CopyFolder("Language/English/_Locations/Rooms/RestStop", layout.text);
        CopyFolder("_Investigations/1.Demo/RestStop", layout.investigation);
        // This must follow the copying, which puts the staged room.ini under the same key and
        // would undo the rewrite.
        layout.data["room.ini"] = roomIni;
        // The two items the lab's rule is tested with. Each Object names the @ entry of the
        // layouts below that gives its place and size.
        layout.inventoryItems = "[FABRIC_SAMPLE]\nObject = fabric\nIsQuestItem = Inventory\n"
                                "[COTTON_SWAB_INV]\nObject = swab\nIsQuestItem = Inventory\n";
        layout.inventoryLayouts = "@fabric {X=100, Y=10, Width=40, Height=40}\n@swab {X=150, Y=10, Width=40, Height=40}\n";
        CRestStop& stop = PlayWritten<CRestStop>(layout);
        for (int i = 0; i < 110; ++i)
            Step();
        CloseMessage();
        return stop;
    }
};

// The text appended to Head, the speed the room must then report, and whether the lid has come to
// rest after the frames the test runs.
struct LidRow {
    const char* data;
    float speed;
    bool ends; // the squash ends within a second
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RestStopLidSpeed : public RestStopWrittenTest, public ::testing::WithParamInterface<LidRow> {};

TEST_P(RestStopLidSpeed, FollowsTheDataSection)
{
    const LidRow& row = GetParam();
    CRestStop& stop = Play(Head + row.data);
    EXPECT_EQ(stop.GetLidZoomChangeSpeed(), row.speed);
    // The missing key is logged only when [Data] is there without it, and the speed is then 0.
    // With no [Data] at all the speed is 0.2 and nothing is logged.
    EXPECT_EQ(log.HasFragment("Cannot find key \"LidZoomChangeSpeed\""), row.speed == 0.f);
    ClickOn("#M_DUMPSTER");
    for (int i = 0; i < 50; ++i)
        Step();
    EXPECT_EQ(stop.IsLidZooming(), !row.ends);
    // At 0.2 a second the zoom has gone from 1 to 0.8 and is still under way. At 0.5 the squash
    // has ended and the zoom is 1 again. At 0 it stays at 1 and never ends.
    EXPECT_NEAR(stop.GetLidZoom(), row.speed == 0.2f ? 0.8f : 1.f, 0.011f);
}

INSTANTIATE_TEST_SUITE_P(Rows, RestStopLidSpeed,
                         ::testing::Values(LidRow{"", 0.2f, false}, LidRow{"[Data]\nLidZoomChangeSpeed = 0.5\n", 0.5f, true},
                                           LidRow{"[Data]\nOther = 1\n", 0.f, false}));

TEST_F(RestStopWrittenTest, WithoutTheAmbulanceSectionTheMoverIsEmpty)
{
    CRestStop& stop = Play(Head);
    // The mover must exist even with nothing to move, and the ambulance must still be in view
    // after the frames that Play runs.
    ASSERT_NE(stop.GetAmbulanceMover(), nullptr);
    EXPECT_TRUE(stop.GetAmbulanceMover()->GetItems().empty());
    EXPECT_TRUE(Item("AMBULANCE").IsVisible());
}

TEST_F(RestStopWrittenTest, TheLabIsShownOnceTheDumpsterSearchIsDoneAndNoMessageIsUp)
{
    CRestStop& stop = Play(Head);
    WriteFlagRoom("Dumpster", "HO_FINISHED");
    WriteFlagRoom("LaptopRestore", "PUZZLEWON");
    WriteFlagRoom("ForensicLab", "LOCATIONFINISHED");
    room = &stop;
    // The laptop's flag, both samples and a lab not yet entered are set up first, so that the
    // dumpster's flag is all that is lacking at the first check.
    Flag("LaptopRestore:PUZZLEWON")->SetVisible(true);
    Inventory().PutItem("COTTON_SWAB_INV");
    Inventory().PutItem("FABRIC_SAMPLE");
    mira->GetRoomInfo("ForensicLab").enterCount = 0;
    Step();
    EXPECT_FALSE(FlagVisible("RestStop:GOTO_FORENSICLAB")) << "the dumpster's search not done";
    Flag("Dumpster:HO_FINISHED")->SetVisible(true);
    // The message goes up before the next frame; otherwise that frame would already find
    // everything fulfilled and show the flag.
    stop.ShowMessage("DumpsterLid", true);
    Step();
    EXPECT_FALSE(FlagVisible("RestStop:GOTO_FORENSICLAB")) << "a message is up";
    CloseMessage();
    Step();
    EXPECT_TRUE(FlagVisible("RestStop:GOTO_FORENSICLAB"));
}

} // namespace
