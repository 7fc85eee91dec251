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

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

using namespace investtest;

namespace {

using Names = std::vector<std::string>;

// Tests call Start first, since saved is empty until then. The five rooms have the sizes and
// colours that the stack and picture tests count on, and the helpers reach the files on disk
// directly, so a test can damage or compare them behind the back of CSavedGame.
class SavedGameTest : public InvestigationTest {
protected:
    void SetUp() override
    {
        InvestigationTest::SetUp();
        const std::pair<const char*, const char*> rooms[] = {
            {"Rooms/Hall", "ffffff"}, {"Rooms/Study", "ffffff"}, {"CloseUps/Desk", "00ff00"},
            {"CloseUps/Drawer", "0000ff"}, {"CloseUps/Box", "ff0000"}};
        for (const auto& [path, paint] : rooms) {
            // rfind with position 0 is a starts-with test: "CloseUps/Desk" gives 0, "Rooms/Hall"
            // gives npos. Close-ups are smaller than rooms, so the room below shows around them in
            // the picture.
            const bool closeUp = std::string(path).rfind("CloseUps", 0) == 0;
            WriteData("GameData/_Locations/" + std::string(path) + "/room.ini",
                      "[Room]\nClass = TraceRoom\nPaint = " + std::string(paint) + "\nRoomSize = " +
                          (closeUp ? "600 400" : "1024 630") + "\n");
            WriteData("GameData/_Locations/" + std::string(path) + "/items.ini", "");
        }
        WriteCase("[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nStudy\nDesk\nDrawer\nBox\n");
        // The investigations that continuing may find. "Gone" is absent on purpose, and "FindAll"
        // is what the find-all mode continues whatever name was saved.
        const std::string lines = "Case\nFindAll\n";
        list.SetText(lines.data(), lines.size());
    }
    void Start()
    {
        Make(true);
        LoadAndEnter();
        saved = std::make_unique<CSavedGame>(*inv);
        // Tests check for an empty log, so the lines from loading and entering must not count.
        log.Clear();
    }
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            inv->FrameMove(0.05f);
    }
    // Jumped to, faded in and past its opening moment.
    void CloseUp(const std::string& room)
    {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(inv->JumpToRoom(room, true, false));
        // Seven frames of 0.05 make 0.35 seconds of play.
        Steps(7);
    }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
    // The stack holds the rooms beneath the current one. With Box opened over Drawer, Desk and
    // Hall it is Hall, Desk, Drawer.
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
        // One unit serves both directions, so the save has to be closed with End before BeginLoad.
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
        // A missing file gives an empty vector and no error, because the iterator of a stream that
        // failed to open equals the end iterator.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
    {
        // The stream closes when the function returns, so the next reader sees all the bytes.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The last argument names the caller and turns up in the log line for an investigation that is
    // not in the list.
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
    // Open has read the first block only and left the archive ready for ReadInvestigation. After
    // this reset the stack and the current room can come from nowhere but the file.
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
    // Both passes store the same data, no current room and Study as the location. The mode alone
    // decides whether play goes on at once or the location is loaded first.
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
        // g_profile is global and outlives the servers, so the mode is put back by hand.
        g_profile.findAllMode = false;
        DropServers();
    }
}

TEST_F(SavedGameTest, ABlockWithoutTheHintManagerRestartsTheInvestigation)
{
    Start();
    // The block is written under a name that loading does not look for, which makes the hint
    // manager missing from the file. The real name has to be back before the load.
    inv->GetHintManager().entityName = "<Elsewhere>";
    ASSERT_TRUE(saved->Save("Case"));
    inv->GetHintManager().entityName = "<HintsManager>";

    ASSERT_EQ(Continue(), "Case");
    inv->Reset(false);
    // Reads the archive directly to pin down the error code, which ReadInvestigation below turns
    // into a false result and log lines.
    EXPECT_EQ(testkit::serialize::ThrownCode([&] { aSerialize::SerializeEntity(saved->GetArchive(), *inv); }),
              aSerialize::EXC_ENTITY_NOT_FOUND);
    // The exception left the archive in the middle of loading; it must be given up before the file
    // can be opened again.
    saved->Abandon();

    const auto path = File(g_profile.GetSaveGameFileName());
    // Read now because ReadInvestigation moves the file away; the copy is compared with the moved
    // one.
    const std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(Continue(), "Case");
    EXPECT_FALSE(saved->TakeSetAside()) << "the first block loads";
    inv->Reset(false);
    EXPECT_FALSE(saved->ReadInvestigation());
    EXPECT_TRUE(log.HasFragment("Serialization error: "));
    EXPECT_TRUE(log.HasLine("Save-file does not approach for this version, investigation restart."));
    // The file is kept aside for the player, who is to be told.
    EXPECT_TRUE(saved->TakeSetAside());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadBytes(path.string() + ".bad"), bytes);
    // The archive is free again: the investigation enters fresh and saves.
    inv->Reset(false);
    inv->Entry();
    EXPECT_EQ(Current(), "Hall");
    EXPECT_TRUE(saved->Save("Case"));
}

TEST_F(SavedGameTest, WhatContinuingFindsInTheFile)
{
    enum Damage { None, FlipAByte, CutShort, CutByOne, Emptied, Remove };
    struct Case {
        const char* name;
        std::string savedName;
        bool findAll;
        Damage damage;
        std::string continued;
        std::string logFragment;
        bool setAside;
    };
    // An emptied file counts as damaged and is set aside, while a missing one is a silent fresh
    // start. A name the list lacks sets aside even a file that reads well, but the finished
    // storyline continues nothing and stays in place.
    const Case cases[] = {
        {"a listed investigation", "Case", false, None, "Case", "", false},
        {"the finished storyline", CSavedGame::EndGame, false, None, "", "", false},
        {"a name the list lacks", "Gone", false, None, "", "CSpyMain::ContinuePlay(). Investigation 'Gone' not found!",
         true},
        {"find-all continues any saved name", "Case", true, None, "FindAll", "", false},
        {"a flipped byte", "Case", false, FlipAByte, "", "Failed load the save-file: ", true},
        {"a cut file", "Case", false, CutShort, "", "Failed load the save-file: ", true},
        {"the last byte cut", "Case", false, CutByOne, "", "Failed load the save-file: ", true},
        {"an emptied file", "Case", false, Emptied, "", "Failed load the save-file: ", true},
        {"no file at all", "Case", false, Remove, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        g_profile.findAllMode = c.findAll;
        ASSERT_TRUE(saved->Save(c.savedName));
        const auto path = File(g_profile.GetSaveGameFileName());
        const auto bad = path.string() + ".bad";
        // A file left here by an earlier pass would push this one to the next free name, ".bad2",
        // and the checks on bad would look at the wrong file.
        std::filesystem::remove(bad);
        std::vector<uint8_t> bytes = ReadBytes(path);
        // Flips a single bit and keeps the length, so the damage shows in the content alone.
        if (c.damage == FlipAByte)
            bytes[bytes.size() / 2] ^= 0x40;
        if (c.damage == CutShort)
            bytes.resize(3);
        if (c.damage == CutByOne)
            bytes.pop_back();
        if (c.damage == Emptied)
            bytes.clear();
        WriteBytes(path, bytes);
        if (c.damage == Remove)
            std::filesystem::remove(path);
        log.Clear();
        // A non-empty result leaves the archive open for the investigation's block, so Abandon is
        // needed below in just that case.
        EXPECT_EQ(saved->Open(list, c.findAll, "CSpyMain::ContinuePlay()"), c.continued);
        if (c.logFragment.empty())
            EXPECT_TRUE(log.Empty()) << log.Text();
        else
            EXPECT_TRUE(log.HasFragment(c.logFragment)) << log.Text();
        // A file that does not load is kept aside, and the player is to be told once.
        EXPECT_EQ(saved->TakeSetAside(), c.setAside);
        EXPECT_FALSE(saved->TakeSetAside());
        EXPECT_EQ(std::filesystem::exists(bad), c.setAside);
        if (c.setAside) {
            EXPECT_TRUE(log.HasLine("Damaged save-file moved to " + bad)) << log.Text();
            EXPECT_EQ(ReadBytes(bad), bytes);
            EXPECT_FALSE(std::filesystem::exists(path));
        } else if (c.damage != Remove) {
            EXPECT_EQ(ReadBytes(path), bytes) << "a save that loads stays where it is";
        }
        // Whatever was found, the archive is usable for the next save, which
        // leaves the damaged file where it was put.
        if (!c.continued.empty())
            saved->Abandon();
        EXPECT_TRUE(saved->Save("Case"));
        if (c.setAside) {
            EXPECT_EQ(ReadBytes(bad), bytes);
        }
        std::filesystem::remove(bad);
        g_profile.findAllMode = false;
        DropServers();
    }
}

TEST_F(SavedGameTest, AnEarlierDamagedFileIsKept)
{
    Start();
    const auto path = File(g_profile.GetSaveGameFileName());
    const std::string bad = path.string() + ".bad";
    // Nothing has been saved yet, so the folder may not exist, and WriteBytes does not create it.
    std::filesystem::create_directories(path.parent_path());
    std::vector<std::vector<uint8_t>> damaged;
    // Ten files for nine names: ".bad" and then ".bad2" to ".bad9". The last byte tells them
    // apart.
    for (uint8_t n = 1; n <= 10; ++n) {
        damaged.push_back({'d', 'a', 'm', 'a', 'g', 'e', 'd', n});
        WriteBytes(path, damaged.back());
        EXPECT_EQ(Continue(), "");
        EXPECT_TRUE(saved->TakeSetAside());
    }
    EXPECT_EQ(ReadBytes(bad), damaged[0]);
    // File n holds damaged[n - 1], so ".bad2" holds damaged[1]. The loop stops at 8 because the
    // tenth file replaces the ninth under ".bad9".
    for (size_t n = 2; n <= 8; ++n)
        EXPECT_EQ(ReadBytes(bad + std::to_string(n)), damaged[n - 1]) << n;
    // Past the last name, the newest takes it.
    EXPECT_EQ(ReadBytes(bad + "9"), damaged[9]);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SavedGameTest, EachModeHasItsOwnFilesUnderTheEscapedName)
{
    struct Case {
        bool findAll, epilogue;
        const char* suffix;
    };
    g_profile.name = "Ann Lee";
    Start();
    // The last row sets both modes: find-all wins, and the suffix is FA, not Epil.
    for (const Case& c : {Case{false, false, ""}, Case{true, false, "FA"}, Case{false, true, "Epil"},
                          Case{true, true, "FA"}}) {
        SCOPED_TRACE(c.suffix);
        g_profile.findAllMode = c.findAll;
        g_profile.epilogueMode = c.epilogue;
        // The space in "Ann Lee" appears in the file name as "+%20+".
        const std::string stem = "userprof:Saved Games/Lumvane Test/VornTest/VornTest_Ann+%20+Lee" + std::string(c.suffix);
        // The second and fourth rows share one stem, so without this the save of the second would
        // satisfy the check of the fourth.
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
    // A normal save and picture come first, so that there is a picture to lose and a game file
    // that must stay as it is.
    ASSERT_TRUE(saved->Save("Case"));
    ASSERT_TRUE(saved->SaveThumbnail());
    const auto picture = File(g_profile.GetLastSaveImageFileName());
    const auto game = File(g_profile.GetSaveGameFileName());
    const auto before = ReadBytes(game);
    settings->DisableSaves = true;

    // Another name than the stored one, so a write would show in the bytes. The call still reports
    // success.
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
    // Only the parent is made; the name itself is taken by a plain file, under which no folder can
    // be created whatever the user's rights.
    std::filesystem::create_directories(folder.parent_path());
    WriteBytes(folder, {'x'});

    EXPECT_FALSE(saved->SaveAndExit("Case"));
    EXPECT_TRUE(log.HasFragment("Error saving game: ")) << log.Text();
    // A failed save must not end the play: the room and the state are as before the call.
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
    // A BMP file starts with a 14-byte file header and a 40-byte info header, so anything longer
    // than 54 bytes has pixels and the header fields read below are within bounds.
    ASSERT_GT(bmp.size(), 54u);
    ASSERT_EQ(bmp[0], 'B');
    const int32_t width = int32_t(plat::le::Read32(&bmp[18]));
    const int32_t height = int32_t(plat::le::Read32(&bmp[22]));
    const int bytes = plat::le::Read16(&bmp[28]) / 8;
    ASSERT_EQ(width, CSavedGame::PictureWidth);
    // A BMP may store a negative height, which means that its rows run from the top down.
    ASSERT_EQ(std::abs(height), CSavedGame::PictureHeight);
    // BMP rows are padded to a multiple of four bytes: 5 pixels of 3 bytes take 15, and (15 + 3) &
    // ~3 gives 16.
    const size_t row = (size_t(width) * size_t(bytes) + 3) & ~size_t(3);
    // The colour at picture x, y (rows stored bottom-up for a positive height).
    auto pixel = [&](int x, int y) {
        const size_t line = height > 0 ? size_t(height - 1 - y) : size_t(y);
        const uint8_t* p = &bmp[plat::le::Read32(&bmp[10]) + line * row + size_t(x) * size_t(bytes)];
        // The bytes are stored blue, green, red and are put together as 0xRRGGBB, the order used
        // for the room paints.
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    // The Desk (600 x 400, centred in the upper 630 rows) over the dimmed Hall.
    const aVec2 desk = inv->GetCurrentRoom()->GetPosition();
    // 37 and 132 are the picture's offset within the screen, 300 and 200 half the Desk's size.
    // Centred, the Desk starts at 212, 115, so the pixel read is 475, 183, its middle.
    EXPECT_EQ(pixel(int(desk.x) - 37 + 300, int(desk.y) - 132 + 200), 0x00FF00u);
    // The Desk begins at picture x 212 - 37 = 175, so this corner shows the Hall beneath it.
    const uint32_t hall = pixel(2, 2);
    EXPECT_NE(hall, 0xFFFFFFu);
    // The product comes to 79: the white Hall is dimmed from 255 to about that, give or take 3 for
    // rounding.
    EXPECT_NEAR(int(hall & 0xFF), 255 * 79 / 255, 3);

    std::shared_ptr<aImage> loaded = saved->LoadPicture();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getMode(), aImage::ModeBlur);
}

TEST_F(SavedGameTest, TheOldPictureGoesOnlyWithANewSaveWhosePictureCannotBeMade)
{
    Start();
    ASSERT_TRUE(saved->SaveAndExit("Case"));
    const auto picture = File(g_profile.GetLastSaveImageFileName());
    const auto game = File(g_profile.GetSaveGameFileName());
    const std::vector<uint8_t> oldPicture = ReadBytes(picture);
    const std::vector<uint8_t> oldGame = ReadBytes(game);
    ASSERT_FALSE(oldPicture.empty());

    // The save cannot replace its file (a folder holds the temporary's name
    // target): the good save keeps its picture.
    std::filesystem::remove(game);
    std::filesystem::create_directories(game / "held");
    // Another room is open now, so a picture written by mistake would differ from the old one.
    CloseUp("Desk");
    log.Clear();
    EXPECT_FALSE(saved->SaveAndExit("Case"));
    EXPECT_TRUE(log.HasFragment("Error saving game: ")) << log.Text();
    EXPECT_EQ(ReadBytes(picture), oldPicture);
    std::filesystem::remove_all(game);
    // The good save is put back because its bytes are compared again after the next attempt.
    WriteBytes(game, oldGame);

    // The save is written but no picture fits in what the disk takes: the old
    // picture, of another moment, goes.
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    // The limit applies to each file written. It has to leave room for the new save and still be
    // smaller than the picture; a save of 1000 bytes would give 8096. The assert below checks the
    // picture's side.
    small.rlim_cur = rlim_t(oldGame.size() * 4 + 4096);
    ASSERT_LT(small.rlim_cur, oldPicture.size());
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the code can report.
    void (*const oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that the limit and the handler are back before any
    // check writes or returns.
    const bool written = saved->SaveAndExit("Case");
    // Only the soft limit was lowered, so the process may raise it again without special rights.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(written);
    EXPECT_NE(ReadBytes(game), oldGame);
    EXPECT_TRUE(log.HasFragment("aSurface. SaveToImage failed")) << log.Text();
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_EQ(saved->LoadPicture(), nullptr);

    // Both written: each file complete, no temporary left beside them.
    ASSERT_TRUE(saved->SaveAndExit("Case"));
    // Size is enough here: the picture has fixed dimensions, so a complete file is as long as the
    // old one whatever it shows.
    EXPECT_EQ(ReadBytes(picture).size(), oldPicture.size());
    for (const auto& file : std::filesystem::directory_iterator(game.parent_path()))
        EXPECT_EQ(file.path().filename().string().find(".tmp"), std::string::npos) << file.path();

    // The finished storyline is saved without a picture.
    ASSERT_TRUE(saved->Save(CSavedGame::EndGame));
    EXPECT_FALSE(std::filesystem::exists(picture));
}
