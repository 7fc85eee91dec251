// The sample investigation "1.Demo" on the staged game folder: its rooms
// loaded, Mira made from the investigation's settings, her AI files read and
// her room tasks drawn, the Attic's three coins after the key's task.
#include "game/SpyGame/tests/PersonageRoomsSupport.h"

#include "umbr/resources/aImageManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace pertest;

namespace {

// Checks how a personage is made from the sample investigation's settings and how her
// hidden-object tasks are drawn. The fixture loads and initialises the rooms first, because
// creating personages takes the rooms manager; Create then reads the settings, the map's AI files
// and the rooms' AI files. The main test builds the pools, draws from them under several random
// seeds and compares tasks with what is left in the pool. The second test gives CreatePersonages
// settings that name nobody.
const std::filesystem::path GameFolder = std::filesystem::path(UMBR_BINARY_DIR) / "game";
const std::string Demo = "gamedata:_Investigations/1.Demo/";

class DemoPersonages : public RoomsFixture {
protected:
    std::filesystem::path DataFolder() const override { return GameFolder; }
    void SetUp() override
    {
        RoomsFixture::SetUp();
        if (!std::filesystem::exists(GameFolder / "GameData/_Investigations/1.Demo/_investigation.ini") ||
            !std::filesystem::exists(GameFolder / "GameData/_Locations/Rooms/Attic/Images/_images.list"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
        hub->GetImageManager()->LoadList("images:Particles/_images.list", "Particles");

        rooms = std::make_unique<CRoomsManager>();
        manager = std::make_unique<CPersonagesManager>();
        // The managers need each other: the rooms get the personages manager here, before any room
        // is added, and CreatePersonages is later given the rooms.
        rooms->SetContext(manager.get(), nullptr);
        aStringList& list = rooms->LoadRoomList(Demo);
        for (; !list.IsEnd(); list.Next())
            roomNames.push_back(list.GetCurrent());
        for (const std::string& name : roomNames)
            ASSERT_TRUE(rooms->AddRoom(name, Demo + name + "/", nullptr)) << name;
        hub->BeginLoad();
        // The step limit turns a load that never finishes into a failed assertion below instead of
        // an endless loop.
        for (int i = 0; i < 1000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
        hub->ClearAllTasks();
        rooms->AfterLoadInitRooms(Demo, 0, 0);
        for (const auto& [name, room] : rooms->GetRooms())
            room->GetItemManager()->Reset();
    }

    // As the investigation makes its personages: settings, the map's files, the rooms' files.
    CPersonage& Create()
    {
        // Drops the lines of the room loading, so PersonageLines reports only what happens from
        // the creation on.
        log.Clear();
        EXPECT_TRUE(manager->CreatePersonages(aOptionsFile(Demo + "_investigation.ini"), nullptr, rooms.get()));
        manager->LoadAiForAllPersonages(Demo + "GlobalMap.AI/", "GlobalMap");
        manager->LoadPersonagesAi(Demo, "1.Demo");
        return *manager->GetPersonage("Mira");
    }
    // Lines of the personages and the room lookups they make.
    Names PersonageLines() const
    {
        Names lines;
        for (const std::string& line : log.Lines())
            if (line.find("CPersonage") != std::string::npos || line.find("GetRoom") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

TEST_F(DemoPersonages, MiraDrawsTheAtticsThreeCoinsAfterTheKey)
{
    CPersonage& mira = Create();
    EXPECT_EQ(manager->GetStartPersonages(), Names{"Mira"});
    Names known;
    for (const auto& [room, info] : mira.GetRoomInfos())
        known.push_back(room);
    Names listed;
    // Read from the source tree, not from the staged copy the rooms were loaded from, so a staged
    // list that differs from it fails the comparison.
    std::ifstream list(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/_Investigations/1.Demo/_rooms.list");
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            listed.push_back(line);
    // Only listed is sorted, and the comparison depends on order, so it relies on GetRoomInfos
    // giving its rooms in ascending order of name.
    std::sort(listed.begin(), listed.end());
    // Also catches a list file that could not be opened, since the loop above would then simply
    // leave listed empty.
    ASSERT_GE(listed.size(), 14u);
    EXPECT_EQ(known, listed) << "every room's file, and no map file";
    EXPECT_EQ(mira.GetInvTasks().size(), 2u) << "the investigation's own file";

    manager->RebuildISpyPools(true);
    EXPECT_EQ(Pool("Attic"), (Names{"0:COIN", "1:COIN2", "2:COIN3"}));
    for (const char* room : {"Hall", "Study", "Desk"})
        EXPECT_EQ(manager->GetISpyPool(room), nullptr) << room;

    // The pool holds exactly the three coins: every seed draws them all.
    for (const uint32_t seed : {1u, 2u, 77u}) {
        // Seeded before Reset because Reset makes the draw. Each pass expects all three coins
        // again although the one before emptied the pool, so Reset must also restock it.
        a_srand(seed);
        manager->Reset(false);
        ASSERT_EQ(manager->GetCurrentPersonage(), &mira);
        const RoomInfo& attic = mira.GetRoomInfo("Attic");
        // Four tasks: the key's, which comes first, and one for each of the three coins.
        ASSERT_EQ(attic.roomTasks.size(), 4u) << seed;
        const Names shown = DisplayNames(attic.roomTasks);
        EXPECT_EQ(shown[0], "Key");
        EXPECT_EQ(attic.roomTasks[0].items[0].kind, TaskItem::Pick);
        EXPECT_EQ(DisplayNames(attic.iSpyTasks), Names(shown.begin() + 1, shown.end()));
        // A sorted copy, since the order of the coins depends on the seed while the set does not.
        Names coins = DisplayNames(attic.iSpyTasks);
        std::sort(coins.begin(), coins.end());
        EXPECT_EQ(coins, (Names{"COIN", "COIN2", "COIN3"})) << seed;
        EXPECT_TRUE(mira.IsISpyRoom("Attic"));
        // Handed-out entries keep their place and lose their name: "0:COIN" becomes "0:".
        EXPECT_EQ(Pool("Attic"), (Names{"0:", "1:", "2:"})) << "all handed out";
        // Pins the exact order for one seed, so a change in the generator or in how many numbers
        // are used before this draw shows up here.
        if (seed == 1) {
            EXPECT_EQ(shown, (Names{"Key", "COIN", "COIN3", "COIN2"}));
        }
    }
    for (const char* room : {"Hall", "Study", "Desk"}) {
        const RoomInfo& info = mira.GetRoomInfo(room);
        EXPECT_TRUE(info.iSpyTasks.empty()) << room;
        // Fails only when both are empty; either one is enough.
        EXPECT_FALSE(info.firstEnter.empty() && info.enterToRoom.empty()) << room;
    }
    EXPECT_EQ(PersonageLines(), Names{}) << log.Text();

    mira.EnterToRoom("Attic");
    EXPECT_EQ(mira.GetEnterRoomText(), "mira_attic_first");
    EXPECT_TRUE(mira.IsItemUseful({"Attic", "COIN2"})) << "a hidden-object task lists it";
    EXPECT_FALSE(mira.IsRoomISpyDone("Attic"));
}

// An investigation whose settings name no personage cannot be made; nothing is raised.
TEST_F(DemoPersonages, SettingsWithoutPersonagesAreRefused)
{
    const std::string settings = (box.root / "_investigation.ini").string();
    testkit::game::WriteText(settings, "; no personages\n[Investigation]\n");
    log.Clear();
    // Starts as true so that the check below passes only if the call really returned false; after
    // an exception it would still be true.
    bool made = true;
    EXPECT_NO_THROW(made = manager->CreatePersonages(aOptionsFile(settings), nullptr, rooms.get()));
    EXPECT_FALSE(made);
    // The fragment stops at the opening bracket, so whatever follows it in the line may vary, but
    // the message must appear exactly once.
    EXPECT_EQ(log.CountFragments("CPersonagesManager::CreatePersonages: !personages.empty() ("), 1u) << log.Text();
}

} // namespace
