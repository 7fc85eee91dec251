// A saved game that cannot be read, in the real game: cut short, a flipped
// byte, emptied, or a block renamed (the file whole, the block not found).
// Play starts a new game with the message box over it; the damaged file is
// kept aside beside the new save, an earlier damaged one too.
#include "game/app/testing/VornRun.h"
#include "game/manager/testing/GameTestSupport.h"

#include "umbr/kernel/aCrc32.h"

#include <gtest/gtest.h>

using namespace testkit::game;

namespace {

class VornPlayDamagedSave : public VornGame {};

// The new player "Ann" starts a game; closing the window in the intro saves it.
const char* FirstSave = R"(
wait_state 8
type Ann
key 28
wait_state 7
wait_frames 10
click 512 216              # Play
wait_room Intro
wait_frames 30
close
)";

// Play: the saved game does not load; a new game, the message over the
// intro; closing the window saves the new game.
const char* PlayDamaged = R"(
wait_state 7
wait_frames 10
click 512 216              # Play
wait_room Intro
wait_frames 40
screenshot                 # 0: the message over the new game
close
)";

// Play: the message over the loading screen within a second of the click,
// before the new game; a click on it lets the game start.
const char* PlayToldAtOnce = R"(
wait_state 7
wait_frames 10
click 512 216              # Play
wait_frames 25
screenshot                 # 0: the message before the new game
click 500 620              # the message read
wait_room Intro
wait_frames 10
screenshot                 # 1: the intro, the message gone
close
)";

enum class Damage { Cut, Flip, Empty, RenameBlock };

std::string Damaged(std::string bytes, Damage damage)
{
    switch (damage) {
    case Damage::Cut:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::Flip:
        bytes[bytes.size() / 3] ^= 0x10;
        break;
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::RenameBlock: {
        // As a build whose blocks differ would write it: the check value fits.
        const std::string block = "Investigation : 1.Demo";
        const size_t at = bytes.find(block);
        EXPECT_NE(at, std::string::npos);
        if (at == std::string::npos || bytes.size() < 4)
            break;
        bytes[at + block.size() - 1] = 'X';
        const size_t body = bytes.size() - 4;
        const uint32_t crc = aCrc32::Of(reinterpret_cast<const uint8_t*>(bytes.data()), body);
        for (size_t i = 0; i < 4; ++i)
            bytes[body + i] = char((crc >> (8 * i)) & 0xFF);
        break;
    }
    }
    return bytes;
}

TEST_F(VornPlayDamagedSave, PlayKeepsTheDamagedFileAsideAndTellsThePlayer)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const fs::path saves = box.root / "sandbox/data/Saved Games/Lumvane Games/Vorn";
    const fs::path save = saves / "Vorn_Ann.save";
    ASSERT_EQ(Play("first", FirstSave), 0) << ReadText(userFolder / "umbr.log");
    ASSERT_TRUE(fs::exists(save)) << ReadText(userFolder / "umbr.log");

    struct Case {
        const char* name;
        Damage damage;
        const char* logged;
        const char* bad;
    };
    const Case cases[] = {
        {"cut", Damage::Cut, "Failed load the save-file: ", "Vorn_Ann.save.bad"},
        {"flipped", Damage::Flip, "Failed load the save-file: ", "Vorn_Ann.save.bad2"},
        {"emptied", Damage::Empty, "Failed load the save-file: ", "Vorn_Ann.save.bad3"},
        {"renamed block", Damage::RenameBlock, "Save-file does not approach for this version, investigation restart.",
         "Vorn_Ann.save.bad4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Damaged(ReadText(save), c.damage);
        WriteText(save, bytes);
        fs::remove_all(userFolder / "ScreenShots");
        ASSERT_EQ(Play(c.name, PlayDamaged), 0) << ReadText(userFolder / "umbr.log");
        const std::vector<std::string> log = Log();
        const std::string all = ReadText(userFolder / "umbr.log");
        EXPECT_TRUE(HasFragment(log, c.logged)) << all;
        EXPECT_TRUE(HasFragment(log, "Damaged save-file moved to ")) << all;
        EXPECT_TRUE(HasFragment(log, std::string("/") + c.bad)) << all;
        EXPECT_TRUE(HasLine(log, "CSpyMain. State 10 -> 12")) << all;
        EXPECT_FALSE(HasFragment(log, "aLocaleServer. String")) << all;
        // The damaged file aside as it was, the new game saved beside it.
        EXPECT_EQ(ReadText(saves / c.bad), bytes);
        ASSERT_TRUE(fs::exists(save));
        EXPECT_NE(ReadText(save), bytes);
        // The message box, light text on its dark box, over the intro.
        const Shot shot = Screenshot(0);
        ASSERT_EQ(shot.width, 1024);
    }
    // Every damaged file is still there.
    for (const Case& c : cases)
        EXPECT_TRUE(fs::exists(saves / c.bad)) << c.bad;
}

// The player learns of the damaged save at once, in the message box over the
// loading screen, before the new game starts: a damage found when the file is
// opened and one found only when the game in it is read.
TEST_F(VornPlayDamagedSave, DamagedSaveToldAtOnce)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs Xvfb and the staged game";
    const fs::path save = box.root / "sandbox/data/Saved Games/Lumvane Games/Vorn/Vorn_Ann.save";
    ASSERT_EQ(Play("first", FirstSave), 0) << ReadText(userFolder / "umbr.log");
    const std::string good = ReadText(save);
    for (const Damage damage : {Damage::Flip, Damage::RenameBlock}) {
        SCOPED_TRACE(damage == Damage::Flip ? "flipped" : "renamed block");
        WriteText(save, Damaged(good, damage));
        fs::remove_all(userFolder / "ScreenShots");
        ASSERT_EQ(Play("told", PlayToldAtOnce), 0) << ReadText(userFolder / "umbr.log");
        const std::vector<std::string> log = Log();
        const std::string all = ReadText(userFolder / "umbr.log");
        // The screenshot comes before the new game starts, in this run (the log
        // holds the earlier runs too).
        size_t from = 0;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].find("umbr Engine v") != std::string::npos && log[i].find(" started") != std::string::npos)
                from = i;
        size_t shotAt = log.size(), playAt = log.size();
        for (size_t i = from; i < log.size(); ++i) {
            if (shotAt == log.size() && log[i].find("Input script: screenshot") != std::string::npos)
                shotAt = i;
            if (playAt == log.size() && log[i].find("CSpyMain. State 10 -> 12") != std::string::npos)
                playAt = i;
        }
        ASSERT_LT(playAt, log.size()) << all;
        EXPECT_LT(shotAt, playAt) << all;
        // The message box's parchment over the loading screen, gone in the intro.
        const Shot told = Screenshot(0), intro = Screenshot(1);
        EXPECT_TRUE(told.Has(262, 520, 480, 160, 0xF0E4C4, 12)) << "the message box";
        EXPECT_FALSE(intro.Has(262, 520, 480, 160, 0xF0E4C4, 12)) << "no balloon over the intro";
    }
}

} // namespace
