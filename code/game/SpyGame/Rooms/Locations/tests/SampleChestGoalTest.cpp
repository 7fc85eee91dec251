// The carved chest tells its way to the player: block D let go under the brass
// slot before bar E is cut says that the bar holds it, the cut then lets D out
// at once, and the hint names the next step as the chest is played.
#include "game/SpyGame/Rooms/MiniGames/CDonationBin.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aLocaleServer.h"

#include <functional>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

class SampleChestGoal : public DemoRoomDriver {
protected:
    std::u16string Text(const char* key) { return hub->GetLocaleServer()->GetString(key, "DonationBin"); }
    // Pressed on a block's middle, held over another point, released there.
    void Slide(int x0, int y0, int x1, int y1)
    {
        Press(x0, y0);
        for (int i = 0; i < 50; ++i)
            At(x1, y1);
        Release();
    }
    void Use(const char* item, const char* on)
    {
        Inventory().PutItem(item);
        Hold(item);
        const auto [x, y] = On(on);
        Press(x, y);
        Release();
        CloseMessage();
    }
    // Block D from its start (column 4, row 1) to the cell under the slot.
    void DUnderTheSlot()
    {
        Slide(632, 270, 472, 270);
        Slide(472, 270, 472, 190);
    }
    std::u16string Hint(CDonationBin& chest)
    {
        CloseMessage();
        EXPECT_FALSE(chest.OnHint()) << "the chest's own hint, not the guide";
        return Message();
    }
};

} // namespace

TEST_F(SampleChestGoal, DUnderTheSlotWaitsForTheCutAndTheHintFollows)
{
    struct Stage {
        const char* what;
        std::function<void()> play;
        const char* hint;
        bool won;
    };
    auto& chest = dynamic_cast<CDonationBin&>(Enter("DonationBin"));
    CloseMessage();
    const std::vector<Stage> stages = {
        {"locked", [] {}, "HINT_CHEST_KEY", false},
        {"opened", [&] { Use("DONATIONBIN_KEY", "LOCK"); }, "HINT_CHEST_CUT", false},
        {"D under the slot, the bar whole",
         [&] {
             DUnderTheSlot();
             Step();
             EXPECT_EQ(Message(), Text("CHEST_BAR_HOLDS"));
         },
         "HINT_CHEST_CUT", false},
        {"the bar cut: D goes out", [&] { Use("PLIERS", "OBJE"); }, "HINT_CHEST_DONE", true},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        s.play();
        Step();
        EXPECT_EQ(chest.IsWon(), s.won);
        EXPECT_EQ(Hint(chest), Text(s.hint));
    }
    EXPECT_TRUE(Inventory().HasItem("HOSE"));
}

// Cut first, then D slid: the hint says to slide it, the release under the
// slot wins, and no word of the bar is said.
TEST_F(SampleChestGoal, CutFirstThenDLetGoUnderTheSlotWins)
{
    auto& chest = dynamic_cast<CDonationBin&>(Enter("DonationBin"));
    CloseMessage();
    Use("DONATIONBIN_KEY", "LOCK");
    Use("PLIERS", "OBJE");
    EXPECT_EQ(Hint(chest), Text("HINT_CHEST_SLIDE"));
    CloseMessage();
    DUnderTheSlot();
    Step();
    EXPECT_TRUE(chest.IsWon());
    EXPECT_NE(Message(), Text("CHEST_BAR_HOLDS"));
}

// The chest's first line names the goal and leaves the moves to the hint: it
// names block D and the slot, never the cut or the pliers.
TEST_F(SampleChestGoal, TheFirstLineIsAClueNotTheAnswer)
{
    Enter("DonationBin");
    std::string first;
    for (char16_t c : Text("FirstMessage"))
        first += char(c);
    ASSERT_FALSE(first.empty());
    for (const char* named : {"block D", "slot"})
        EXPECT_NE(first.find(named), std::string::npos) << named;
    for (const char* move : {"cut", "pliers"})
        EXPECT_EQ(first.find(move), std::string::npos) << move;
    std::string hint;
    for (char16_t c : Text("HINT_CHEST_CUT"))
        hint += char(c);
    EXPECT_NE(hint.find("pliers"), std::string::npos) << "the hint gives the moves";
}
