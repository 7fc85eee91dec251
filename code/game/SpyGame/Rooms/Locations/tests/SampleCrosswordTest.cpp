// The sample investigation's Crossword: opened by the Desk's newspaper and
// solved by clicks on squares and panel letters at the pixels its generator
// documents (tools/rooms/Crossword.cpp).
#include "game/SpyGame/Rooms/MiniGames/Crossword.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

#include <string>

using namespace roomtest;

namespace {

using SampleCrossword = DemoDriver;

TEST_F(SampleCrossword, TheDesksNewspaperOpensItAndClicksSolveIt)
{
    CRoomBase& desk = Enter("Desk");
    const aVec2 origin = desk.GetPosition();
    EXPECT_EQ(ClickAt(int(origin.x) + 85, int(origin.y) + 320), CRoomBase::StateZoomRoom);
    EXPECT_EQ(desk.GetZoomRoomTarget(), "Crossword");

    auto& cross = dynamic_cast<Crossword&>(Enter("Crossword"));
    ASSERT_EQ(cross.GetWords().size(), 3u);
    ASSERT_EQ(cross.GetInputLetters().size(), 11u);
    EXPECT_FALSE(log.HasFragment("Crossword::"));
    ClickAt(140, 140); // CLUES: the panel under the grid's rim
    EXPECT_EQ(Item("INPUT").GetPosition(), aVec2(110.f, 340.f));
    for (int x : {140, 180, 220, 260, 300}) // C L U E S
        ClickAt(x, 370);
    ClickAt(140, 180); // CRIME: the panel in the same place
    EXPECT_EQ(Item("INPUT").GetPosition(), aVec2(110.f, 340.f));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{140, 410}, {180, 410}, {220, 410}, {260, 370}})
        ClickAt(x, y); // R I M E
    EXPECT_TRUE(cross.IsWon());
    cross.GetSound("solve")->Stop();
    Step();
    EXPECT_TRUE(rooms->GetItemByFullName("Crossword:WINPUZZLE")->IsVisible());
    EXPECT_EQ(Pixel(140, 140) & 0xFFFFFF, 0xF4EAD2u); // a solved square in its own colour
}

// The black squares and the grid's rim are the backdrop under the grid: a
// press there keeps the crossword, idle, while a word is written and once it
// is solved. The page beside the grid keeps it too: only the panel's BACK
// leads back to the Desk.
TEST_F(SampleCrossword, ABlackSquareKeepsTheCrossword)
{
    struct Case {
        const char* what;
        bool wordSelected, won;
        int x, y;
        bool leaves;
    };
    const Case cases[] = {
        {"a black square", false, false, 220, 180, false},
        {"another black square", false, false, 260, 300, false},
        {"the grid's rim", false, false, 114, 300, false},
        {"a black square while a word is written", true, false, 260, 300, false},
        {"a black square once solved", false, true, 220, 180, false},
        {"the page beside the grid", false, false, 450, 400, false},
        {"the page once solved", false, true, 450, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& cross = dynamic_cast<Crossword&>(Enter("Crossword"));
        cross.Reset();
        Enter("Crossword");
        Step();
        if (c.wordSelected) {
            ClickAt(140, 140); // CLUES: its first square
            ASSERT_TRUE(cross.IsPanelShown());
        }
        if (c.won) {
            cross.Cheat();
            cross.GetSound("solve")->Stop();
            Step();
            ASSERT_TRUE(cross.IsWon());
        }
        EXPECT_EQ(cross.GetBackItem(), &Item("BACKGROUND"));
        EXPECT_EQ(ClickAt(c.x, c.y) == CRoomBase::StateBack, c.leaves);
        if (c.wordSelected) {
            EXPECT_FALSE(cross.IsPanelShown()); // a press beside the word closes it
        }
    }
}

// The letter panel never covers the word being written: opened from any of
// its squares it lies clear of every square of the grid (the word's and those
// crossing it), its close and solve buttons too.
TEST_F(SampleCrossword, ThePanelLeavesTheWordBeingWrittenInSight)
{
    const auto rectOf = [&](const char* name) {
        const CSpyItem& item = Item(name);
        return aRect(int16_t(item.GetPosition().x), int16_t(item.GetPosition().y), int16_t(item.GetWidth()),
                     int16_t(item.GetHeight()));
    };
    auto& cross = dynamic_cast<Crossword&>(Enter("Crossword"));
    int checked = 0;
    for (size_t w = 0; w < cross.GetWords().size(); ++w) {
        for (size_t k = 0; k < cross.GetWords()[w].letters.size(); ++k) {
            SCOPED_TRACE("word " + std::to_string(w) + ", square " + std::to_string(k));
            cross.Reset();
            Enter("Crossword");
            Step();
            const Crossword::OneWord& word = cross.GetWords()[w];
            if (word.state == Crossword::Fixed)
                break;
            const aRect square = word.letters[k]->rect;
            const int x = square.x + square.width / 2, y = square.y + square.height / 2;
            ClickAt(x, y);
            if (cross.GetSelectedWord() != int32_t(w))
                ClickAt(x, y); // the crossing word
            ASSERT_EQ(cross.GetSelectedWord(), int32_t(w));
            ASSERT_TRUE(cross.IsPanelShown());
            for (const char* part : {"INPUT", "CROSS_INPUT", "SOLVE_WORD"})
                for (const Crossword::OneLetter& letter : cross.GetLetters())
                    EXPECT_FALSE(rectOf(part).Intersects(letter.rect))
                        << part << " over the square at " << letter.rect.x << "," << letter.rect.y;
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
}

} // namespace
