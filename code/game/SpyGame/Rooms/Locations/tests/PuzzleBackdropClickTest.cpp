// The sample investigation's close-ups and puzzles: a click on the backdrop
// inside the room's frame (between the pins, on an empty cell of the chest,
// on empty floor) stays in the room; only a close-up's margin, a back control
// and the binoculars' mask beyond the lens step back. In every room with a
// back item the pointer is the back cursor exactly where a press steps back.
#include "game/SpyGame/Rooms/MiniGames/CBinoculars.h"
#include "game/SpyGame/Rooms/MiniGames/CDonationBin.h"
#include "game/SpyGame/Rooms/RoomInfo.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/gui/Widget.h"
#include "umbr/resources/aCursorRecord.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace roomtest;

namespace {

using Points = std::vector<std::pair<int, int>>;

class PuzzleBackdrop : public DemoRoomDriver {
protected:
    // The chest opened with its key, its board in play.
    void OpenChest()
    {
        Enter("DonationBin");
        CloseMessage();
        Inventory().PutItem("DONATIONBIN_KEY");
        Hold("DONATIONBIN_KEY");
        const auto [x, y] = On("LOCK");
        Press(x, y);
        Release();
        CloseMessage();
        ASSERT_FALSE(Item("DOOR").IsVisible());
    }
    plat::cursor::Handle BackCursor()
    {
        aCursorRecord back;
        EXPECT_TRUE(hub->GetCursor(hub->GetCursorName("back", ""), "Cursors", back));
        return back.handle;
    }
    // The mouse rested at the point (a frame for the room to let go of a
    // card dragged there, one more): the room showed the back cursor.
    bool ShowsBack(int x, int y)
    {
        At(x, y);
        graph->setCursor(nullptr, false);
        At(x, y);
        return graph->getCursor() && graph->getCursor() == BackCursor();
    }
};

} // namespace

TEST_F(PuzzleBackdrop, PuzzleBackdropClickStays)
{
    struct Case {
        const char* room;
        std::function<void()> open;
        std::function<Points()> stays; // on the backdrop, inside the picture
        std::function<Points()> leaves; // on the backdrop, clearly beside it
    };
    const std::vector<Case> cases = {
        // Pins 1 to 5 at 300 + 100(n - 1), 150 (40 x 160); the pick's stops at y 400.
        {"LockPick", [&] { Enter("LockPick"); },
         [] {
             return Points{{370, 200}, {470, 330}, {280, 120}, {770, 430}, {520, 420}, {100, 100}, {900, 300}, {512, 560}};
         },
         [] { return Points{}; }},
        // Cells of 80 from 272, 150: (1, 0) and (5, 2) empty; the rim; the lid's band.
        {"DonationBin", [&] { OpenChest(); },
         [] {
             return Points{{352, 190}, {712, 350}, {266, 300}, {500, 475}, {300, 145}, {100, 300}, {900, 300}, {512, 560}};
         },
         [] { return Points{}; }},
        // The lens's rectangle and its panning band; the mask beyond. Played
        // as a plain close-up (an event may change the room so), its mask
        // HIDER2 is the way back.
        {"Binoculars",
         [&] {
             mira->GetRoomInfo("Binoculars").iSpyRoom = false;
             Enter("Binoculars");
             CloseMessage();
         },
         [&] {
             const CSpyItem* lens = dynamic_cast<CBinoculars&>(*room).GetLimiter();
             const aVec2 at = lens->GetPosition();
             const int x = int(at.x), y = int(at.y), w = lens->GetWidth(), h = lens->GetHeight();
             return Points{{x + 4, y + 4}, {x - 10, y + h / 2}, {x + w + 10, y + h / 2}, {x + w - 4, y + h - 4}};
         },
         [&] {
             const CSpyItem* lens = dynamic_cast<CBinoculars&>(*room).GetLimiter();
             const aVec2 at = lens->GetPosition();
             return Points{{int(at.x) - 120, int(at.y) + lens->GetHeight() / 2}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        c.open();
        ASSERT_NE(room->GetBackItem(), nullptr) << "the room has a way back";
        for (const auto& [x, y] : c.stays()) {
            SCOPED_TRACE(testing::Message() << "stays at " << x << ", " << y);
            At(x, y);
            EXPECT_FALSE(ShowsBack(x, y));
            ASSERT_EQ(room->GetFocusedItem(), room->GetBackItem());
            EXPECT_NE(ClickAt(x, y), CRoomBase::StateBack);
            EXPECT_TRUE(room->IsActive());
        }
        for (const auto& [x, y] : c.leaves()) {
            SCOPED_TRACE(testing::Message() << "leaves at " << x << ", " << y);
            Enter(c.room);
            CloseMessage();
            EXPECT_TRUE(ShowsBack(x, y));
            EXPECT_EQ(ClickAt(x, y), CRoomBase::StateBack);
        }
        Enter("Hall");
    }
}

// Every room of the sample whose personage gives it a back item, over a grid
// of the play area (a close-up's margin too): the pointer rests as the back
// cursor where, and only where, a press then steps back.
TEST_F(PuzzleBackdrop, BackItemShowsTheBackCursorWhereAPressStepsBack)
{
    ASSERT_NE(BackCursor(), nullptr);
    std::vector<std::string> names;
    for (const auto& [name, each] : rooms->GetRooms())
        if (const RoomInfo* info = mira->FindRoomInfo(name); info && !info->noBackItem)
            names.push_back(name);
    ASSERT_GT(names.size(), 30u);
    int leaving = 0, staying = 0, played = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Enter(name);
        CloseMessage();
        if (!room->GetBackItem())
            continue; // played as a search, without one
        ++played;
        for (int x = 40; x < 1024; x += 160)
            for (int y = 30; y < 630; y += 120) {
                SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
                const bool shows = ShowsBack(x, y);
                const bool leaves = ClickAt(x, y) == CRoomBase::StateBack;
                EXPECT_EQ(shows, leaves);
                ++(leaves ? leaving : staying);
                if (room->GetState() != CRoomBase::StateRunning) {
                    Enter(name);
                    CloseMessage();
                }
            }
    }
    EXPECT_GT(played, 30);
    EXPECT_GT(leaving, 0);
    EXPECT_GT(staying, 0);
}

// A word that goes by itself just as the player clicks to close it: that late
// press stays in the close-up; half a second on, the margin leads back again.
TEST_F(PuzzleBackdrop, APressJustAfterAWordWentByItselfStaysInTheCloseUp)
{
    const struct {
        const char* room;
        bool fading; // pressed while the word fades, else just after it went
    } cases[] = {{"Barrel", false}, {"Barrel", true}, {"Desk", false}, {"Desk", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << (c.fading ? ", fading" : ", gone"));
        Enter(c.room);
        CloseMessage();
        std::pair<int, int> back{-1, -1};
        for (int x = 40; x < 1024 && back.first < 0; x += 40)
            for (int y = 30; y < 500 && back.first < 0; y += 40)
                if (ShowsBack(x, y))
                    back = {x, y};
        ASSERT_GE(back.first, 0) << "a place on the backdrop that leads back";
        dialogs->message.ShowTextTimed(u"A word.", 0.6f); // past its fade-in
        for (int i = 0; i < 100 && dialogs->message.GetFade() != CDialogMessage::FadeOut; ++i)
            At(back.first, back.second);
        if (!c.fading)
            for (int i = 0; i < 100 && dialogs->message.IsVisible(); ++i)
                At(back.first, back.second);
        EXPECT_NE(ClickAt(back.first, back.second), CRoomBase::StateBack);
        EXPECT_TRUE(room->IsActive());
        for (float t = 0.f; t < 0.9f; t += FrameTime)
            At(back.first, back.second);
        EXPECT_EQ(ClickAt(back.first, back.second), CRoomBase::StateBack);
    }
}

// Every close-up and puzzle of the sample with a back item, over a grid of the
// room's own picture: a press anywhere on it but on a back control keeps the
// room, whatever lies there (a page, a photo, a label, its backdrop). A press on Mira's word (its box or the tail under it), and
// a second one right after it, never steps back.
TEST_F(PuzzleBackdrop, APressInsideTheRoomLeavesOnlyByTheBackItem)
{
    std::vector<std::string> names;
    for (const auto& [name, each] : rooms->GetRooms())
        if (const RoomInfo* info = mira->FindRoomInfo(name); info && !info->noBackItem)
            names.push_back(name);
    int pressed = 0, played = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Enter(name);
        CloseMessage();
        if (!room->GetBackItem())
            continue; // played as a search, without one
        ++played;
        const aRect view = room->GetViewRect();
        for (int y = view.y + 12; y < view.Bottom(); y += 80)
            for (int x = view.x + 12; x < view.Right(); x += 96) {
                At(x, y);
                const CSpyItem* under = room->GetFocusedItem();
                if (under && under == room->GetBackItem() && under != room->GetBackgroundItem())
                    continue;
                SCOPED_TRACE(testing::Message() << "at " << x << ", " << y << " on "
                                                << (under ? under->GetName() : std::string("nothing")));
                ++pressed;
                EXPECT_NE(ClickAt(x, y), CRoomBase::StateBack);
                CloseMessage();
                if (room->GetState() != CRoomBase::StateRunning || room->GetItemOnCursor()) {
                    if (room->GetItemOnCursor())
                        room->ReleaseItemOnCursor(false);
                    Enter(name);
                    CloseMessage();
                }
            }
        dialogs->message.ShowText(u"Mira's word, clicked away.");
        for (int i = 0; i < 20; ++i)
            Step();
        GUI::Widget* box = dialogs->message.GetBox();
        GUI::Widget* tail = dialogs->message.GetArrow();
        ASSERT_TRUE(box && tail);
        for (const GUI::Widget* part : {box, tail}) {
            const int x = part->GetAbsoluteX() + part->GetWidth() / 2, y = part->GetAbsoluteY() + part->GetHeight() / 2;
            SCOPED_TRACE(testing::Message() << "Mira's word at " << x << ", " << y);
            dialogs->message.ShowText(u"Mira's word, clicked away.");
            for (int i = 0; i < 20; ++i)
                At(x, y);
            EXPECT_NE(ClickAt(x, y), CRoomBase::StateBack);
            Step();
            // A second click at once (a double click on the word) was aimed
            // at the word too, gone or not.
            EXPECT_NE(ClickAt(x, y), CRoomBase::StateBack) << "the second click";
            Step();
            if (room->GetState() != CRoomBase::StateRunning) {
                Enter(name);
                CloseMessage();
            }
        }
    }
    EXPECT_GT(played, 30);
    EXPECT_GT(pressed, 300);
}

// The close-ups players found closing under a click on nothing: a press on
// the backdrop just inside the frame's corners keeps the close-up; just
// outside its frame, in the margin, it steps back.
TEST_F(PuzzleBackdrop, APressOnNothingInsideACloseUpsFrameKeepsIt)
{
    for (const char* name : {"Bones", "Graves", "HillcrestCemeteryHO", "HistoryBook", "Barrel", "GeneralStoreHO"}) {
        SCOPED_TRACE(name);
        Enter(name);
        CloseMessage();
        const aRect view = room->GetViewRect();
        int pressed = 0;
        for (const auto& [x, y] : Points{{view.x + 1, view.y + 1},
                                         {view.Right() - 2, view.y + 1},
                                         {view.x + 1, view.Bottom() - 2},
                                         {view.Right() - 2, view.Bottom() - 2}}) {
            At(x, y);
            if (room->GetFocusedItem() && room->GetFocusedItem() != room->GetBackgroundItem())
                continue;
            SCOPED_TRACE(testing::Message() << "inside at " << x << ", " << y);
            ++pressed;
            EXPECT_FALSE(ShowsBack(x, y));
            EXPECT_NE(ClickAt(x, y), CRoomBase::StateBack);
            EXPECT_TRUE(room->IsActive());
            CloseMessage();
        }
        EXPECT_GT(pressed, 0);
        if (view.width < 1024 && view.x > 4) {
            SCOPED_TRACE("in the margin");
            EXPECT_TRUE(ShowsBack(view.x - 4, view.y + 4));
            EXPECT_EQ(ClickAt(view.x - 4, view.y + 4), CRoomBase::StateBack);
        }
        Enter("Hall");
    }
}
