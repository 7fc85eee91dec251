// Saved games: the investigation's block (room stack, find-all locations, a
// missing member block), the file of the current mode with its first block,
// the disabled, finished, unknown, damaged and unwritable cases, and the
// picture of the room stack.
#include "InvestigationTestSupport.h"
#include "TraceRoom.h"

#include "game/SpyGame/Investigation/CSavedGame.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"

#include "platform/core/LittleEndian.h"
#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <fstream>
#include <iterator>

using namespace investtest;

namespace {

using Names = std::vector<std::string>;

class SavedGameTest : public InvestigationTest {
protected:
    void SetUp() override
    {
        InvestigationTest::SetUp();
        const std::pair<const char*, const char*> rooms[] = {
            {"Rooms/Hall", "ffffff"}, {"Rooms/Study", "ffffff"}, {"CloseUps/Desk", "00ff00"},
            {"CloseUps/Drawer", "0000ff"}, {"CloseUps/Box", "ff0000"}};
        for (const auto& [path, paint] : rooms) {
            const bool closeUp = std::string(path).rfind("CloseUps", 0) == 0;
            WriteData("GameData/_Locations/" + std::string(path) + "/room.ini",
                      "[Room]\nClass = TraceRoom\nPaint = " + std::string(paint) + "\nRoomSize = " +
                          (closeUp ? "600 400" : "1024 630") + "\n");
            WriteData("GameData/_Locations/" + std::string(path) + "/items.ini", "");
        }
        WriteCase("[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nStudy\nDesk\nDrawer\nBox\n");
        const std::string lines = "Case\nFindAll\n";
        list.SetText(lines.data(), lines.size());
    }
    void Start()
    {
        Make(true);
        LoadAndEnter();
        saved = std::make_unique<CSavedGame>(*inv);
        log.Clear();
    }
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            inv->FrameMove(0.05f);
    }
    void CloseUp(const std::string& room)
    {
        ASSERT_TRUE(inv->JumpToRoom(room, true, false));
        Steps(3);
    }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
    Names Stack()
    {
        Names names;
        for (CRoomBase* room : inv->GetRoomStack())
            names.push_back(room->GetName());
        return names;
    }
    // The investigation's block through a bare archive node and back after a reset.
    void SaveAndReload()
    {
        aSerialize::aSerializeUnit root;
        root.BeginSave(true);
        aSerialize::SerializeEntity(root, *inv);
        root.End();
        inv->Reset(false);
        root.BeginLoad();
        aSerialize::SerializeEntity(root, *inv);
        root.End();
    }
    std::filesystem::path File(const std::string& name) { return aFileServer::translate(name).path; }
    std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string Continue() { return saved->Open(list, false, "CSpyMain::ContinuePlay()"); }

    aStringList list;
    std::unique_ptr<CSavedGame> saved;
};

} // namespace

TEST_F(SavedGameTest, AThreeRoomStackComesBackInOrder)
{
    Start();
    for (const char* room : {"Desk", "Drawer", "Box"})
        CloseUp(room);
    ASSERT_EQ(Stack(), (Names{"Hall", "Desk", "Drawer"}));
    ASSERT_TRUE(saved->Save("Case"));
    EXPECT_TRUE(std::filesystem::exists(File(g_profile.GetSaveGameFileName())));

    inv->Reset(false);
    ASSERT_EQ(Continue(), "Case");
    inv->Reset(false);
    ASSERT_TRUE(saved->ReadInvestigation());
    EXPECT_EQ(Stack(), (Names{"Hall", "Desk", "Drawer"}));
    EXPECT_EQ(Current(), "Box");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
}

TEST_F(SavedGameTest, WithoutACurrentRoomFindAllLoadsTheStoredLocationFirst)
{
    struct Case {
        const char* name;
        bool findAll;
        int32_t state;
    };
    for (const Case& c : {Case{"normal game", false, CInvestigation::StatePlaying},
                          Case{"find-all game", true, CInvestigation::StateLoadLocation}}) {
        SCOPED_TRACE(c.name);
        Start();
        inv->SetCurrentRoom(nullptr);
        inv->SetLocationToLoad("Study");
        g_profile.findAllMode = c.findAll;
        SaveAndReload();
        EXPECT_EQ(inv->GetState(), c.state);
        EXPECT_EQ(inv->GetLocationToLoad(), "Study");
        EXPECT_EQ(Current(), "-");
        g_profile.findAllMode = false;
        DropServers();
    }
}

TEST_F(SavedGameTest, ABlockWithoutTheHintManagerRestartsTheInvestigation)
{
    Start();
    inv->GetHintManager().entityName = "<Elsewhere>";
    ASSERT_TRUE(saved->Save("Case"));
    inv->GetHintManager().entityName = "<HintsManager>";

    ASSERT_EQ(Continue(), "Case");
    inv->Reset(false);
    EXPECT_EQ(testkit::serialize::ThrownCode([&] { aSerialize::SerializeEntity(saved->GetArchive(), *inv); }),
              aSerialize::EXC_ENTITY_NOT_FOUND);
    saved->Abandon();

    ASSERT_EQ(Continue(), "Case");
    inv->Reset(false);
    EXPECT_FALSE(saved->ReadInvestigation());
    EXPECT_TRUE(log.HasFragment("Serialization error: "));
    EXPECT_TRUE(log.HasLine("Save-file does not approach for this version, investigation restart."));
    // The archive is free again: the investigation enters fresh and saves.
    inv->Reset(false);
    inv->Entry();
    EXPECT_EQ(Current(), "Hall");
    EXPECT_TRUE(saved->Save("Case"));
}

TEST_F(SavedGameTest, WhatContinuingFindsInTheFile)
{
    enum Damage { None, FlipAByte, CutShort, Remove };
    struct Case {
        const char* name;
        std::string savedName;
        bool findAll;
        Damage damage;
        std::string continued;
        std::string logFragment;
    };
    const Case cases[] = {
        {"a listed investigation", "Case", false, None, "Case", ""},
        {"the finished storyline", CSavedGame::EndGame, false, None, "", ""},
        {"a name the list lacks", "Gone", false, None, "", "CSpyMain::ContinuePlay(). Investigation 'Gone' not found!"},
        {"find-all continues any saved name", "Case", true, None, "FindAll", ""},
        {"a flipped byte", "Case", false, FlipAByte, "", "Failed load the save-file: "},
        {"a cut file", "Case", false, CutShort, "", "Failed load the save-file: "},
        {"no file at all", "Case", false, Remove, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        g_profile.findAllMode = c.findAll;
        ASSERT_TRUE(saved->Save(c.savedName));
        const auto path = File(g_profile.GetSaveGameFileName());
        std::vector<uint8_t> bytes = ReadBytes(path);
        if (c.damage == FlipAByte)
            bytes[bytes.size() / 2] ^= 0x40;
        if (c.damage == CutShort)
            bytes.resize(3);
        WriteBytes(path, bytes);
        if (c.damage == Remove)
            std::filesystem::remove(path);
        log.Clear();
        EXPECT_EQ(saved->Open(list, c.findAll, "CSpyMain::ContinuePlay()"), c.continued);
        if (c.logFragment.empty())
            EXPECT_TRUE(log.Empty()) << log.Text();
        else
            EXPECT_TRUE(log.HasFragment(c.logFragment)) << log.Text();
        // Whatever was found, the archive is usable for the next save.
        if (!c.continued.empty())
            saved->Abandon();
        EXPECT_TRUE(saved->Save("Case"));
        g_profile.findAllMode = false;
        DropServers();
    }
}

TEST_F(SavedGameTest, EachModeHasItsOwnFilesUnderTheEscapedName)
{
    struct Case {
        bool findAll, epilogue;
        const char* suffix;
    };
    g_profile.name = "Ann Lee";
    Start();
    for (const Case& c : {Case{false, false, ""}, Case{true, false, "FA"}, Case{false, true, "Epil"},
                          Case{true, true, "FA"}}) {
        SCOPED_TRACE(c.suffix);
        g_profile.findAllMode = c.findAll;
        g_profile.epilogueMode = c.epilogue;
        const std::string stem = "userprof:Saved Games/Lumvane Test/VornTest/VornTest_Ann+%20+Lee" + std::string(c.suffix);
        std::filesystem::remove(File(stem + ".save"));
        ASSERT_TRUE(saved->Save("Case"));
        ASSERT_TRUE(saved->SaveThumbnail());
        EXPECT_TRUE(std::filesystem::exists(File(stem + ".save")));
        EXPECT_TRUE(std::filesystem::exists(File(stem + ".lsg")));
    }
    g_profile.findAllMode = g_profile.epilogueMode = false;
}

TEST_F(SavedGameTest, DisabledSavesWriteOnlyThePicture)
{
    Start();
    ASSERT_TRUE(saved->Save("Case"));
    ASSERT_TRUE(saved->SaveThumbnail());
    const auto picture = File(g_profile.GetLastSaveImageFileName());
    const auto game = File(g_profile.GetSaveGameFileName());
    const auto before = ReadBytes(game);
    settings->DisableSaves = true;

    EXPECT_TRUE(saved->Save("Gone"));
    EXPECT_FALSE(std::filesystem::exists(picture)) << "the old picture goes first";
    EXPECT_EQ(ReadBytes(game), before);
    EXPECT_EQ(Continue(), "") << "play starts fresh";
    EXPECT_TRUE(saved->SaveThumbnail());
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(SavedGameTest, AnUnwritableFolderIsReportedAndPlayGoesOn)
{
    Start();
    CloseUp("Desk");
    // A file where the saved-games folder should be.
    const auto folder = File("userprof:Saved Games/Lumvane Test");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    WriteBytes(folder, {'x'});

    EXPECT_FALSE(saved->SaveAndExit("Case"));
    EXPECT_TRUE(log.HasFragment("Error saving game: ")) << log.Text();
    EXPECT_EQ(Current(), "Desk");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    std::filesystem::remove(folder);
    EXPECT_TRUE(saved->SaveAndExit("Case")) << "the archive was abandoned, not left half open";
}

TEST_F(SavedGameTest, ThePictureIsTheRoomStackCutOutAndBloomsWhenLoaded)
{
    Start();
    CloseUp("Desk");
    EXPECT_EQ(saved->LoadPicture(), nullptr);
    ASSERT_TRUE(saved->SaveThumbnail());
    const std::vector<uint8_t> bmp = ReadBytes(File(g_profile.GetLastSaveImageFileName()));
    ASSERT_GT(bmp.size(), 54u);
    ASSERT_EQ(bmp[0], 'B');
    const int32_t width = int32_t(plat::le::Read32(&bmp[18]));
    const int32_t height = int32_t(plat::le::Read32(&bmp[22]));
    const int bytes = plat::le::Read16(&bmp[28]) / 8;
    ASSERT_EQ(width, CSavedGame::PictureWidth);
    ASSERT_EQ(std::abs(height), CSavedGame::PictureHeight);
    const size_t row = (size_t(width) * size_t(bytes) + 3) & ~size_t(3);
    // The colour at picture x, y (rows stored bottom-up for a positive height).
    auto pixel = [&](int x, int y) {
        const size_t line = height > 0 ? size_t(height - 1 - y) : size_t(y);
        const uint8_t* p = &bmp[plat::le::Read32(&bmp[10]) + line * row + size_t(x) * size_t(bytes)];
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    // The Desk (600 x 400, centred in the upper 630 rows) over the dimmed Hall.
    const aVec2 desk = inv->GetCurrentRoom()->GetPosition();
    EXPECT_EQ(pixel(int(desk.x) - 37 + 300, int(desk.y) - 132 + 200), 0x00FF00u);
    const uint32_t hall = pixel(2, 2);
    EXPECT_NE(hall, 0xFFFFFFu);
    EXPECT_NEAR(int(hall & 0xFF), 255 * 79 / 255, 3);

    std::shared_ptr<aImage> loaded = saved->LoadPicture();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getMode(), aImage::ModeBlur);
}
