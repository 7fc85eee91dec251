// The real game executable on the staged sample data, driven by an input
// script under a virtual X display: splash, loading, first-start profile
// creation, main menu, options changed and kept across a restart, the
// collector's extras of a completed game, quit through the menu, a demo game
// played from the menu through its rooms to its end. Screenshots
// are the engine's own (PrintScreen) and are compared at known pixels. A
// start without the language folder ends with its log line and exit code 1.
#include "game/app/testing/VornRun.h"
#include "game/manager/testing/GameTestSupport.h"
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "platform/core/LittleEndian.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit::game;

namespace {

class VornEndToEnd : public VornGame {};

// Game pixels of the sample layouts.
constexpr int OptionsX = 232, OptionsY = 134; // the options panel
constexpr uint32_t Gold = 0xC0A060;            // frames of the panels
constexpr uint32_t Mark = 0xFFD870;            // a check box's mark
constexpr uint32_t Thumb = 0xE8C060;           // a slider's thumb

// The first-start script: splash, loading, a new player, the menu, the
// options (music all the way down, vertical sync off), apply, quit.
const char* FirstStart = R"(
wait_frames 30
screenshot                 # 0: the first splash screen
wait_state 4
screenshot                 # 1: the loading screen
wait_state 8
wait_frames 10
type Ann
key 28                     # Enter: the profile is made
wait_state 7
wait_frames 20
screenshot                 # 2: the main menu
click 512 278              # Options
wait_state 9
wait_frames 5
drag 592 328 300 328       # the music thumb to the left end
click 546 494              # Vertical sync off
wait_frames 5
screenshot                 # 3: the options dialog
click 412 582              # Apply
wait_state 7
wait_frames 5
click 512 526              # Exit
)";

// The second start, the game marked completed: no profile question, the
// options show what was kept; then the credits, ended by a click; then the
// extras: the dossier book, a track played and saved, a wallpaper saved.
const char* Restart = R"(
wait_state 7 8
wait_frames 20
click 512 278              # Options
wait_state 9
wait_frames 5
screenshot                 # 0: the options dialog as kept
click 612 582              # Cancel
wait_state 7
click 512 402              # Credits
wait_state 11
wait_frames 100            # from 0.2 s (faded in) to 4 s (frames of 40 ms at most)
screenshot                 # 1: the title of the credits
click 100 700              # a click ends them
wait_state 7
wait_frames 5
click 882 468              # Dossiers
wait_frames 10
screenshot                 # 2: the book at its first double page
click 512 688              # Close
wait_frames 5
click 882 572              # Soundtracks
wait_frames 5
click 264 252              # the first track plays
wait_frames 10
click 652 572              # Save
wait_frames 5
screenshot                 # 3: the track's report
click 512 442              # OK
click 372 572              # Back
wait_frames 5
click 882 520              # Wallpapers
wait_frames 5
click 512 344              # the second thumbnail
click 692 512              # Save
wait_frames 5
screenshot                 # 4: the wallpaper's report
click 512 442              # OK
click 332 512              # Back
wait_frames 5
click 512 526              # Exit
)";

// A demo game from the main menu, independent of the random draw and of frame
// timing. Click targets, in game pixels:
//   main menu: Play (512, 216), Exit (512, 526)
//   in-game menu: Resume (512, 317), Exit (512, 485); its question: No (622, 442)
//   first-time tip: "Don't show tips" (62, 402), Close (302, 404)
//   Hall: the ladder to the Attic (60, 300), the door to the Study (880, 320)
//   Attic: coins (312, 482), (732, 312), (192, 532), the key (624, 532);
//          pick-item dialog: Continue (512, 546)
//   Study: the desk close-up (510, 470)
//   Desk: the strip's first slot (330, 716), the box (512, 316)
const std::string DemoWalk = R"(
wait_state 8
type Ann
key 28
wait_state 7
wait_frames 10
click 512 216              # Play
)" + ThroughTheIntro + R"(
wait_play 5
wait_frames 10
screenshot                 # 0: the Hall with the panel
key 1                      # Escape: the in-game menu
wait_frames 20
screenshot                 # 1: the in-game menu
click 512 485              # Exit
wait_frames 10
click 622 442              # No: back to the menu
wait_frames 10
click 512 317              # Resume
wait_play 5
move 60 300                # the ladder; the first arrow brings its tip
wait_play 18
wait_frames 5
)" + ClickArrowTipOff + R"(
wait_play 5
click 60 300               # the ladder
wait_room Attic
wait_play 5
wait_frames 10
screenshot                 # 2: the Attic with its list
)" + std::string(TheAtticsFinds) + R"(
click 880 320              # the door to the Study
wait_room Study
wait_play 5
wait_frames 10             # the Study opens the lake on the map
click 510 470              # the desk
wait_room Desk
wait_play 5
move 512 754               # the inventory strip opens
wait_frames 40
screenshot                 # 3: the Desk over the dimmed Study, the strip open
click 330 716              # the key from its slot
wait_frames 10
click 512 316              # on the box: Mira says it ends the case, the key goes back
wait_frames 20
screenshot                 # 4: her word, with the count of the Hall's places undone
move 512 754               # the inventory strip opens
wait_frames 40
click 330 716              # the key again
wait_frames 10
click 512 316              # on the box: the end notice, then the credits
wait_state 11
wait_frames 20
click 100 700              # a click ends them
wait_state 7
wait_frames 5
click 512 526              # Exit
)";

// Pixels of the extras' layouts.
constexpr int LeftPageX = 152, RightPageX = 532, PageY = 94;
constexpr uint32_t Paper = 0xF4EAD2;   // a dossier page
constexpr uint32_t Beige = 0xFAEABD;   // the text of a saved copy
} // namespace

TEST_F(VornEndToEnd, FirstStartProfileOptionsKeptAcrossARestartAndQuit)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";

    ASSERT_EQ(Play("first", FirstStart), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::string> log = Log();
    for (const char* line : {"CGameManager. State 0 -> 1", "CGameManager. State 1 -> 3", "CGameManager. State 3 -> 4",
                             "CGameManager. State 4 -> 5", "CGameManager. State 5 -> 6", "CGameManager. State 6 -> 8",
                             "CGameManager. State 8 -> 7", "CGameManager. State 7 -> 9", "CGameManager. State 9 -> 7",
                             "CGameManager. State 7 -> 13", "Created new profile \"Ann\"", "umbr Engine stopped"})
        EXPECT_TRUE(HasLine(log, line)) << line;

    // The splash: its fade-in colour around the centred picture.
    const Shot splash = Screenshot(0);
    ASSERT_EQ(splash.width, 1024);
    EXPECT_EQ(splash.At(5, 5), 0x101828u);
    // The studio's name, light on the dark background (at whatever point of its fade-in).
    bool light = false;
    for (int y = 410; y < 450; ++y)
        for (int x = 300; x < 724; ++x)
            light = light || (splash.At(x, y) >> 16) > 0x60;
    EXPECT_TRUE(light);
    // The loading screen is not the splash.
    const Shot loading = Screenshot(1);
    EXPECT_NE(loading.At(5, 5), 0x101828u);
    // The menu: the extras panel's frame, the moon, the player's name in gold.
    const Shot menu = Screenshot(2);
    EXPECT_EQ(menu.At(773, 500), Gold);
    EXPECT_TRUE(Shot::Near(menu.At(830, 150), 0xF0E8C0, 12));
    EXPECT_TRUE(menu.Has(24, 42, 100, 36, 0xFFE080, 24));
    // The options: the panel's frame, the music thumb at the left end, no mark on vertical sync.
    const Shot options = Screenshot(3);
    EXPECT_EQ(options.At(OptionsX + 1, OptionsY + 250), Gold);
    EXPECT_TRUE(options.Has(OptionsX + 220, OptionsY + 180, 20, 28, Thumb, 8));
    EXPECT_FALSE(options.Has(OptionsX + 260, OptionsY + 180, 240, 28, Thumb, 8));
    EXPECT_FALSE(options.Has(OptionsX + 304, OptionsY + 352, 20, 16, Mark, 16));
    EXPECT_TRUE(options.Has(OptionsX + 64, OptionsY + 352, 20, 16, Mark, 16)); // show tips stays on

    // Kept in the profiles file.
    {
        aFileServer files;
        Profile::SetApplication("Vorn", "Lumvane Games");
        Profile current;
        ProfilesManager profiles(current);
        profiles.Load();
        EXPECT_EQ(current.name, "Ann");
        EXPECT_FLOAT_EQ(current.musicVolume, 0.f);
        EXPECT_FALSE(current.vsync);
        ASSERT_EQ(profiles.GetProfiles().size(), 1u);
        // The collector's extras open once the game is completed.
        current.gameCompleted = true;
        profiles.Save();
    }
    // The player's own music and pictures folders.
    WriteText(box.root / "sandbox/config/user-dirs.dirs",
              "XDG_MUSIC_DIR=\"$HOME/Tunes\"\nXDG_PICTURES_DIR=\"$HOME/Pics\"\n");

    fs::remove_all(userFolder / "ScreenShots");
    ASSERT_EQ(Play("restart", Restart), 0) << ReadText(userFolder / "umbr.log");
    log = Log();
    for (const char* line : {"CGameManager. State 6 -> 7", "CGameManager. State 7 -> 14", "CGameManager. State 14 -> 11",
                             "CGameManager. State 11 -> 7"})
        EXPECT_TRUE(HasLine(log, line)) << line;
    for (const std::string& line : log) // the credits read without a complaint
        EXPECT_NE(line.rfind("UC", 0), 0u) << line;
    const Shot again = Screenshot(0);
    EXPECT_TRUE(again.Has(OptionsX + 220, OptionsY + 180, 20, 28, Thumb, 8));
    EXPECT_FALSE(again.Has(OptionsX + 304, OptionsY + 352, 20, 16, Mark, 16));
    // The credits' title in its gold on its line, over the dimmed menu.
    const Shot credits = Screenshot(1);
    EXPECT_TRUE(credits.Has(300, 285, 424, 30, 0xFFD060, 24));
    EXPECT_FALSE(credits.Has(300, 200, 424, 60, 0xFFD060, 24));

    // The book: the first dossier's two pages on paper, each with its coloured head.
    const Shot book = Screenshot(2);
    EXPECT_TRUE(Shot::Near(book.At(LeftPageX + 300, PageY + 60), Paper, 16));
    EXPECT_TRUE(Shot::Near(book.At(RightPageX + 300, PageY + 60), Paper, 16));
    EXPECT_TRUE(Shot::Near(book.At(LeftPageX + 100, PageY + 2), 0x7A3030, 16));
    // The reports: the saved text in beige; the copies byte for byte.
    EXPECT_TRUE(Screenshot(3).Has(232, 284, 560, 30, Beige, 24));
    EXPECT_TRUE(Screenshot(4).Has(232, 284, 560, 30, Beige, 24));
    const fs::path home = box.root / "sandbox/home";
    EXPECT_EQ(ReadText(home / "Tunes/Vorn Extras/Vorn-Soundtrack1.ogg"),
              ReadText(GameFolder / "GameData/Soundtracks/Vorn-Soundtrack1.ogg"));
    EXPECT_EQ(ReadText(home / "Pics/Vorn Extras/Vorn-Wallpaper2.jpg"),
              ReadText(GameFolder / "GameData/Wallpapers/Vorn-Wallpaper2.jpg"));
    EXPECT_FALSE(ReadText(home / "Pics/Vorn Extras/Vorn-Wallpaper2.jpg").empty());
}

TEST_F(VornEndToEnd, PlayTheDemoThroughItsRoomsToTheEnd)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";

    ASSERT_EQ(Play("demo", DemoWalk), 0) << ReadText(userFolder / "umbr.log");
    const std::vector<std::string> log = Log();
    for (const char* line :
         {"CGameManager. State 7 -> 12", "CSpyMain. State 6 -> 8", "CSpyMain. State 8 -> 2", "CSpyMain. State 2 -> 9",
          "CSpyMain. State 9 -> 10", "CSpyMain. State 10 -> 12", "CSpyMain. State 12 -> 13",
          "CSpyMain. State 13 -> 16", "CSpyMain. State 16 -> 13", "CSpyMain. State 13 -> 12",
          "CSpyMain. State 12 -> 7", "CGameManager. State 12 -> 14", "CGameManager. State 11 -> 7",
          "CGameManager. State 7 -> 13", "umbr Engine stopped"})
        EXPECT_TRUE(HasLine(log, line)) << line;
    EXPECT_EQ(FaultLines(log), std::vector<std::string>{}) << "up to the end notice and the credits";

    struct Pixel {
        int shot, x, y;
        uint32_t colour;
        const char* what;
    };
    const Pixel pixels[] = {
        {0, 880, 320, 0x7A4E24, "Hall: the door"},
        {0, 60, 300, 0x8A7058, "Hall: the ladder"},
        {0, 100, 650, 0x8AA0B8, "Hall: the panel's photo"},
        {0, 60, 604, 0x5A3A20, "Hall: Mira's hair in the panel's photo, as in her conversations"},
        {1, 340, 230, 0x192037, "in-game menu"},
        {1, 300, 100, 0x2E271F, "the Hall dimmed behind it"},
        {2, 620, 530, 0xD0A020, "Attic: the key"},
        {2, 900, 400, 0x373E45, "Attic: the list"},
        {3, 300, 300, 0x8A5A2A, "Desk"},
        {3, 512, 330, 0x2A4A7A, "Desk: the box"},
        {3, 100, 300, 0x12171C, "the Study dimmed behind the Desk"},
        {3, 330, 716, 0xC89830, "the key in the strip"},
        {4, 512, 316, 0x2A4A7A, "Desk: the box still shut"},
    };
    Shot shots[5];
    for (int i = 0; i < 5; ++i)
        shots[i] = Screenshot(i);
    for (const Pixel& p : pixels) {
        ASSERT_EQ(shots[p.shot].width, 1024) << p.what;
        EXPECT_TRUE(Shot::Near(shots[p.shot].At(p.x, p.y), p.colour, 16))
            << p.what << ": " << std::hex << shots[p.shot].At(p.x, p.y);
    }
    EXPECT_TRUE(shots[4].Has(300, 620, 200, 40, 0xEEE3C2, 12)) << "her word on the box before it turns";
}

TEST_F(VornEndToEnd, AStartWithoutTheLanguageFolderEndsWithItsLineAndCodeOne)
{
    if (!fs::exists(GameFolder / "vorn"))
        GTEST_SKIP() << "needs the staged game";
    // A game folder of its own ("home:" is the program's folder): the program,
    // the settings and game data without a language.
    const fs::path game = box.root / "nolanguage";
    fs::create_directories(game / "GameData");
    fs::copy_file(GameFolder / "vorn", game / "vorn");
    fs::copy_file(GameFolder / "Game.ini", game / "Game.ini");
    const fs::path script = box.root / "none.txt";
    WriteText(script, "close\n");
    // A sanitizer finding would end with 23.
    EXPECT_EQ(RunProgram({(game / "vorn").string()}, game, Environment(script, "offscreen"), 120), 1);
    EXPECT_TRUE(HasLine(Log(), "Error: language \"English\" not found."));
    EXPECT_FALSE(HasLine(Log(), "CGameManager. State 0 -> 1"));
}

namespace {

// A first start into play: the new player, Play, the intro, the Hall; then Escape, the
// in-game menu's exit and yes: the game is saved; then quit.
const std::string PlayAndLeave = R"(
wait_state 8
wait_frames 10
type Ann
key 28                     # Enter: the profile is made
wait_state 7
wait_frames 20
click 512 216              # Play
)" + ThroughTheIntro + R"(
wait_frames 30
key 1                      # Escape: the in-game menu
wait_frames 10
click 512 485              # Exit
wait_frames 10
click 402 442              # Yes: saved
wait_state 7
wait_frames 10
click 512 526              # Exit
)";

// The next start: Play continues in the Hall; closing the window saves again.
const char* ContinueAndClose = R"(
wait_state 7
wait_frames 20
click 512 216              # Play
wait_room Hall
wait_frames 30
close
)";

} // namespace

TEST_F(VornEndToEnd, LeavingSavesAndTheNextStartContinues)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const fs::path saves = box.root / "sandbox/data/Saved Games/Lumvane Games/Vorn";

    ASSERT_EQ(Play("leave", PlayAndLeave), 0) << ReadText(userFolder / "umbr.log");
    std::vector<std::string> log = Log();
    EXPECT_TRUE(HasLine(log, "CSpyMain. State 16 -> 6"));
    EXPECT_FALSE(HasFragment(log, "Error saving game"));
    ASSERT_TRUE(fs::exists(saves / "Vorn_Ann.save")) << ReadText(userFolder / "umbr.log");
    EXPECT_TRUE(fs::exists(saves / "Vorn_Ann.lsg"));
    const auto firstSave = fs::last_write_time(saves / "Vorn_Ann.save");
    {
        // The archive names the investigation and holds its block; the picture is the cut-out BMP.
        aSerialize::aSerializeFile file;
        file.OpenLoad((saves / "Vorn_Ann.save").string());
        auto header = file.BeginChild("<SpyMain>", 1);
        uint8_t version = 0xFF;
        header->SerializeRaw(&version, 1);
        std::string name;
        aSerialize::SerializeString(*header, name);
        header->End();
        EXPECT_EQ(version, 0);
        EXPECT_EQ(name, "1.Demo");
        EXPECT_TRUE(file.HasChild("Investigation : 1.Demo"));
        file.Abort();
        const std::string picture = ReadText(saves / "Vorn_Ann.lsg");
        ASSERT_GT(picture.size(), 54u);
        EXPECT_EQ(picture.substr(0, 2), "BM");
        EXPECT_EQ(plat::le::Read32(reinterpret_cast<const uint8_t*>(picture.data()) + 18), 950u);
        EXPECT_EQ(plat::le::Read32(reinterpret_cast<const uint8_t*>(picture.data()) + 22), 450u);
    }

    ASSERT_EQ(Play("continue", ContinueAndClose), 0) << ReadText(userFolder / "umbr.log");
    log = Log();
    EXPECT_FALSE(HasFragment(log, "Failed load the save-file"));
    EXPECT_FALSE(HasFragment(log, "Serialization error"));
    EXPECT_TRUE(HasLine(log, "CSpyMain. State 10 -> 12"));
    EXPECT_NE(fs::last_write_time(saves / "Vorn_Ann.save"), firstSave) << "closing the window saved again";
}
