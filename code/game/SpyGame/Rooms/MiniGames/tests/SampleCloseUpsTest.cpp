// The close-ups of the sample investigation 1.Demo played headless, each to
// its reaction, with the click targets of their tools/rooms files.
#include "game/SpyGame/Rooms/MiniGames/CHistoryBook.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleCloseUps : public DemoRoomDriver {};

TEST_F(SampleCloseUps, TheHistoryBookTurnsToThePhoto)
{
    auto& book = dynamic_cast<CHistoryBook&>(Enter("HistoryBook"));
    CloseMessage();
    EXPECT_EQ(book.GetPages().size(), 3u);
    EXPECT_FALSE(FlagVisible("HistoryBook:CORRECT_PAGE"));
    ClickOn("NEXT");
    ClickOn("NEXT");
    EXPECT_EQ(book.GetCurrentPage(), 2);
    EXPECT_TRUE(FlagVisible("HistoryBook:CORRECT_PAGE"));
    EXPECT_FALSE(Item("#M_PHOTO").IsVisible());
    EXPECT_FALSE(log.HasFragment("HistoryBook"));
}

} // namespace
