// The history book in written rooms: pages side by side at the top, the
// buttons, the photo's click area and the flag below them.
#include "game/SpyGame/Rooms/MiniGames/CHistoryBook.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "CloseUpLayout.h"

using namespace roomtest;

namespace {

WrittenRoom Book(int pages)
{
    std::vector<CloseUpItem> items = {{"BACKGROUND", 0, 0, 600, 400}};
    for (int i = 1; i <= pages; ++i)
        items.push_back({"PAGE" + std::to_string(i), 20 + 100 * i, 20, 80, 100});
    items.push_back({"PREVIOUS", 20, 300, 60, 40});
    items.push_back({"NEXT", 100, 300, 60, 40});
    items.push_back({"#M_PHOTO", 200, 300, 60, 40});
    items.push_back({"CORRECT_PAGE", 300, 300, 60, 40, false});
    return CloseUpLayout("Book", "HistoryBook", items);
}

class HistoryBookTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    CHistoryBook& Open(int pages) { return PlayWritten<CHistoryBook>(Book(pages)); }
    // The visible pages by number, then the flag, the photo area and the
    // enabled buttons: "2 correct -photo prev".
    std::string Shown()
    {
        std::string text;
        for (CSpyItem* page : dynamic_cast<CHistoryBook&>(*room).GetPages())
            if (page->IsVisible())
                text += page->GetName().substr(4) + " ";
        text += Item("CORRECT_PAGE").IsVisible() ? "correct " : "";
        text += Item("#M_PHOTO").IsVisible() ? "" : "-photo ";
        text += Item("PREVIOUS").IsDisabled() ? "" : "prev ";
        text += Item("NEXT").IsDisabled() ? "" : "next";
        return text;
    }
};

TEST_F(HistoryBookTest, ThreePagesTurnBothWaysAndTheLastShowsTheFlag)
{
    CHistoryBook& book = Open(3);
    ASSERT_EQ(book.GetPages().size(), 3u);
    EXPECT_EQ(Shown(), "1 next");
    struct Turn {
        const char* button;
        int page;
        const char* shown;
    };
    const Turn turns[] = {
        {"NEXT", 1, "2 prev next"},
        {"NEXT", 2, "3 correct -photo prev "}, // NEXT disabled
        {"PREVIOUS", 1, "2 -photo prev next"},  // the photo area stays hidden
        {"PREVIOUS", 0, "1 -photo next"},       // PREVIOUS disabled, NEXT still enabled
    };
    for (const Turn& turn : turns) {
        ClickOn(turn.button);
        EXPECT_EQ(book.GetCurrentPage(), turn.page) << turn.button;
        EXPECT_EQ(Shown(), turn.shown) << turn.button << " to " << turn.page;
    }
}

TEST_F(HistoryBookTest, TheButtonsAtTheEndsChangeNothing)
{
    CHistoryBook& book = Open(3);
    ClickOn("PREVIOUS");
    EXPECT_EQ(book.GetCurrentPage(), 0);
    EXPECT_EQ(Shown(), "1 next");
    ClickOn("NEXT");
    ClickOn("NEXT");
    // NEXT on the last page: nothing turned, the page drawn again (NEXT
    // disabled again).
    Item("NEXT").SetDisabled(false);
    ClickOn("NEXT");
    EXPECT_EQ(book.GetCurrentPage(), 2);
    EXPECT_EQ(Shown(), "3 correct -photo prev ");
}

TEST_F(HistoryBookTest, AOnePageBookIsOpenAtItsPageAfterReset)
{
    CHistoryBook& book = Open(1);
    ASSERT_EQ(book.GetPages().size(), 1u);
    // PREVIOUS disabled; NEXT as the data left it.
    EXPECT_EQ(Shown(), "1 correct -photo next");
}

TEST_F(HistoryBookTest, TheHintHidesThePhotoAreaOnlyWithTheFlag)
{
    CHistoryBook& book = Open(3);
    EXPECT_TRUE(book.OnHint());
    EXPECT_TRUE(Item("#M_PHOTO").IsVisible());
    ClickOn("NEXT");
    ClickOn("NEXT");
    Item("#M_PHOTO").SetVisible(true);
    EXPECT_TRUE(book.OnHint());
    EXPECT_FALSE(Item("#M_PHOTO").IsVisible());
}

TEST_F(HistoryBookTest, ASaveKeepsTheOpenPage)
{
    Open(3);
    ClickOn("NEXT");
    auto saved = SaveRoom();
    auto& loaded = dynamic_cast<CHistoryBook&>(LoadRoom(*saved));
    EXPECT_EQ(loaded.GetCurrentPage(), 1);
    EXPECT_EQ(Shown(), "2 prev next");
    Enter("Book");
    ClickOn("NEXT");
    EXPECT_EQ(Shown(), "3 correct -photo prev ");
}

} // namespace
