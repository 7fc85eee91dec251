// The window lock of the sample 1.Demo (the room fills the play area): the
// field's cell i at (380 + 86 (i mod 3), 200 + 86 (i div 3)), 80 x 80; a
// switch's left part 2 and its right part 42 pixels right of its cell, top
// switches from y 170, bottom ones from y 372. The calendar time is pinned, so
// the field is the same on every run.
#include "game/SpyGame/Rooms/MiniGames/CWindowLock.h"
#include "game/SpyGame/puzzles/CLockField.h"
#include "game/SpyGame/puzzles/CLockSwitch.h"
#include "game/SpyGame/puzzles/CLockTile.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

using namespace roomtest;

namespace {

// The fixture maps cell numbers to screen points, so a test clicks through the room as a player
// would and then checks the result in the field, the messages, the sounds and the items.
class SampleWindowLock : public DemoRoomDriver {
protected:
    // The pin must be in the inventory before Enter, because the solve button is decided on entry.
    // The reference cast throws if the room entered is of another class. The entry message is
    // closed so that a later Message() shows only what the test caused.
    CWindowLock& Open(bool withPin)
    {
        if (withPin)
            Inventory().PutItem("PIN");
        auto& played = dynamic_cast<CWindowLock&>(Enter("WindowLock"));
        CloseMessage();
        return played;
    }
    // Adding 40 reaches the middle of an 80 pixel cell. Cell 4 is column 1, row 1, so its point is
    // (380 + 86 + 40, 200 + 86 + 40) = (506, 326).
    static std::pair<int, int> CellPoint(int i) { return {380 + 86 * (i % 3) + 40, 200 + 86 * (i / 3) + 40}; }
    // Both offsets land 18 pixels inside their part: 20 - 2 on the left, 60 - 42 on the right. The
    // heights stay off the tiles: 176 is above the top cells, which start at 200, and 388 is below
    // the bottom ones, which end at 366. The right part of switch 4 is at (526, 388).
    static std::pair<int, int> PartPoint(int i, bool right)
    {
        return {380 + 86 * (i % 3) + (right ? 60 : 20), i < 3 ? 176 : 388};
    }
    // An id the room has no sound for counts as not playing, so a false result alone does not
    // prove that the sound exists.
    bool Playing(const char* sound)
    {
        aSound* s = room->GetSound(sound);
        return s && s->IsPlaying();
    }
    // Called before a click under test, so that a sound still running from an earlier click is not
    // taken for its result.
    void StopAll()
    {
        for (const char* id : {"detail_move", "detail_lock", "detail_unlock", "solve"})
            if (aSound* s = room->GetSound(id))
                s->Stop();
    }
    // Which of the four sounds play, as a text.
    std::string Sounds()
    {
        // The ids are joined in the order of the list, so comparing with a single id also proves
        // that the other three are silent.
        std::string text;
        for (const char* id : {"detail_move", "detail_lock", "detail_unlock", "solve"})
            if (Playing(id))
                text += std::string(text.empty() ? "" : " ") + id;
        return text;
    }
    // The message already shown is closed first, so the text returned belongs to this request. The
    // result of OnHint is kept in hintAnswer: false while the room gives a hint of its own, true
    // once it leaves the answer to the standard hint.
    std::u16string Hint()
    {
        CloseMessage();
        hintAnswer = room->OnHint();
        return Message();
    }
    bool hintAnswer = false;
};

TEST_F(SampleWindowLock, WithoutThePinNoSolveButtonAndItsOwnHint)
{
    CWindowLock& lock = Open(false);
    // Flag 2 carries the offer of the solve button: 0 without the pin, 1 on entering with it, and
    // 0 again once the lock is won.
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    EXPECT_EQ(Hint(), u"Something thin and stiff could work this keyhole, like the hairpin on the Hall's rug.");
    EXPECT_FALSE(hintAnswer);
    EXPECT_EQ(lock.GetHintIndex(), 1);
}

TEST_F(SampleWindowLock, ThePinOpensTheFieldAndHintsFollowIt)
{
    CWindowLock& lock = Open(true);
    EXPECT_EQ(room->GetRoomFlags()[2], 1); // the solve button offered on entry
    EXPECT_EQ(Hint(), u"The hairpin would fit that keyhole.");
    EXPECT_EQ(lock.GetHintIndex(), 1);
    CloseMessage();

    // A click on the field before the pin changes nothing.
    const std::string before = [&] {
        // One digit per cell, in cell order, with 0 for the empty one. Two such texts are equal
        // only if no cell has changed its tile.
        std::string kinds;
        for (const auto& tile : lock.GetLockField()->GetTiles())
            kinds += char('0' + tile->GetKind());
        return kinds;
    }();
    for (int i = 0; i < 6; ++i)
        ClickAt(CellPoint(i).first, CellPoint(i).second);
    std::string after;
    for (const auto& tile : lock.GetLockField()->GetTiles())
        after += char('0' + tile->GetKind());
    EXPECT_EQ(after, before);

    CloseMessage();
    // Dropping the pin uses it up, and the opened door takes the place of the keyhole item.
    DropOn("PIN", "#M_KEYHOLE");
    EXPECT_TRUE(lock.IsPinInserted());
    EXPECT_FALSE(Inventory().HasItem("PIN"));
    EXPECT_FALSE(Item("#M_KEYHOLE").IsVisible());
    EXPECT_TRUE(Item("DOOR_OPENED").IsVisible());
    EXPECT_TRUE(Playing("unlock_with_hairpin"));
    EXPECT_EQ(Message(), u"The pin opened the cover. Slide the tiles through the empty cell, then click each "
                         u"switch to lock it over a tile that fits.");
    // The index is already 1 from the keyhole hint, so these four texts carry it to 5.
    for (const char16_t* text : {u"A switch locks only over a tile that fits it.",
                             u"The tabs on a tile's edge show which switch parts it fits.",
                             u"Slide tiles through the empty cell; a locked switch holds its tile.",
                             u"Every switch must be locked, both parts where it has two."}) {
        EXPECT_EQ(Hint(), text);
        EXPECT_FALSE(hintAnswer);
    }
    // With the room's own texts used up, a further request leaves the index at 5.
    Hint();
    EXPECT_TRUE(hintAnswer); // the standard hint takes over
    EXPECT_EQ(lock.GetHintIndex(), 5);
}

// The pin pressed on the lock the player sees, its keyhole or its shutter,
// opens it; pressed beside it, it stays in hand with a word on where it goes.
TEST_F(SampleWindowLock, ThePinOnTheLockOpensItAndBesideItIsAnswered)
{
    // The points are screen positions, clicked with the pin on the cursor. The expected text also
    // tells the two outcomes apart: opened, or sent back with directions.
    const struct {
        const char* name;
        int x, y;
        bool opens;
        const char16_t* says;
    } cases[] = {
        {"the keyhole", 720, 330, true,
         u"The pin opened the cover. Slide the tiles through the empty cell, then click each switch to lock it over "
         u"a tile that fits."},
        {"the shutter", 420, 160, true,
         u"The pin opened the cover. Slide the tiles through the empty cell, then click each switch to lock it over "
         u"a tile that fits."},
        {"the wall", 100, 300, false,
         u"The hairpin goes into the lock: the small KEYHOLE right of the shutter, or the shutter itself."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the game is reset before each; otherwise a lock opened
        // by the keyhole case would still be open for the shutter.
        ResetGame();
        CWindowLock& lock = Open(true);
        CSpyItem* pin = Hold("PIN");
        ClickAt(c.x, c.y);
        EXPECT_EQ(lock.IsPinInserted(), c.opens);
        EXPECT_EQ(Item("DOOR_OPENED").IsVisible(), c.opens);
        EXPECT_EQ(Message(), c.says);
        // A pin that opened the lock is gone from the cursor; a refused one must still be the very
        // item that was picked up.
        EXPECT_EQ(room->GetItemOnCursor(), c.opens ? nullptr : pin);
        // A refused pin is still in hand here, so it is let go before the inventory is asked for
        // it.
        if (room->GetItemOnCursor())
            room->ReleaseItemOnCursor(false);
        EXPECT_EQ(Inventory().HasItem("PIN"), !c.opens);
    }
}

TEST_F(SampleWindowLock, AnotherThingOnTheLockIsKeptWithAWordOnWhatOpensIt)
{
    // The refusal names the place where the pin is to be found, so the expected text depends on
    // whether the player already carries it.
    const std::u16string onRug =
        u"Not with that. The keyhole wants something thin and stiff to work it, like the hairpin on the Hall's rug.";
    const std::u16string inBag =
        u"Not with that. The keyhole wants something thin and stiff to work it, like the hairpin in my bag.";
    const struct {
        const char* name;
        int x, y;
        bool pinInBag;
        std::u16string says;
    } cases[] = {
        {"the keyhole", 720, 330, false, onRug},
        {"the shutter", 420, 160, false, onRug},
        {"the keyhole, the pin in the bag", 720, 330, true, inBag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame();
        CWindowLock& lock = Open(c.pinInBag);
        Inventory().PutItem("TWEEZERS");
        CSpyItem* tweezers = Hold("TWEEZERS");
        ClickAt(c.x, c.y);
        EXPECT_FALSE(lock.IsPinInserted());
        EXPECT_EQ(Message(), c.says);
        // The wrong item is neither used up nor dropped: it stays on the cursor and is back in the
        // bag after the release.
        EXPECT_EQ(room->GetItemOnCursor(), tweezers);
        room->ReleaseItemOnCursor(false);
        EXPECT_TRUE(Inventory().HasItem("TWEEZERS"));
        Inventory().DelItem("PIN");
    }
}

TEST_F(SampleWindowLock, FieldClicksSoundAndASolvingClickWins)
{
    CWindowLock& lock = Open(true);
    DropOn("PIN", "#M_KEYHOLE");
    CLockField& field = *lock.GetLockField();
    const auto& tiles = field.GetTiles();
    const auto& switches = field.GetSwitches();
    // A tile far from the empty cell: 1, the move sound, nothing moved.
    const aVec2 hole = field.GetEmptyCell();
    // -1 means not found. The hole itself has distance 0 and so becomes neither far nor near.
    int far = -1, near = -1, refused = -1;
    for (int i = 0; i < 6; ++i) {
        const aVec2 cell = field.GetTileCell(tiles[size_t(i)].get());
        // Distance counted in columns plus rows. With the hole at column 2, row 1, the tile at
        // column 0, row 0 has distance 3 and cannot slide, while the one at column 1, row 1 has
        // distance 1 and can.
        const float d = std::abs(cell.x - hole.x) + std::abs(cell.y - hole.y);
        if (d >= 2.f)
            far = i;
        if (d == 1.f)
            near = i;
    }
    ASSERT_GE(far, 0);
    ASSERT_GE(near, 0);
    StopAll();
    ClickAt(CellPoint(far).first, CellPoint(far).second);
    EXPECT_EQ(Sounds(), "detail_move");
    StopAll();
    ClickAt(CellPoint(near).first, CellPoint(near).second);
    EXPECT_EQ(Sounds(), "detail_move");
    // The tiles are listed by cell, so after the slide the place the tile left holds the empty
    // kind 0.
    EXPECT_EQ(field.GetTiles()[size_t(near)]->GetKind(), 0); // moved into the hole
    // A switch part its cell's tile does not fit: refused, still the unlock sound.
    for (int i = 0; i < 6 && refused < 0; ++i) {
        // Only the left part is tried, so switches without one are passed over: kind 0 has no
        // parts, and kinds 2 and 5 (remainder 2) have the right part alone.
        const int32_t kind = switches[size_t(i)]->GetKind();
        const int32_t part = i < 3 ? CLockSwitch::TopLeft : CLockSwitch::BottomLeft;
        if (kind != 0 && !field.CanToggle(switches[size_t(i)].get(), part) && (kind % 3) != 2)
            refused = i;
    }
    // The arrangement may hold no such switch, in which case refused is still -1 and must not be
    // used as an index.
    if (refused >= 0) {
        StopAll();
        ClickAt(PartPoint(refused, false).first, PartPoint(refused, false).second);
        EXPECT_EQ(Sounds(), "detail_unlock");
        EXPECT_FALSE(switches[size_t(refused)]->IsLeftLocked());
    }
    // Every part locked but one: the click on it plays only "solve" and wins.
    field.Solve();
    // Finds the first switch with a left part; kinds 0, 5, 3 would give 2. The loop has no bound
    // of its own and relies on the field having such a switch.
    int last = 0;
    while (switches[size_t(last)]->GetKind() == 0 || switches[size_t(last)]->GetKind() % 3 == 2)
        ++last;
    // The click goes straight to the field, not through the room, and frees one left part of the
    // solved field. The code returned depends on whether the right part of that switch is still
    // locked.
    ASSERT_EQ(field.OnClick(float(PartPoint(last, false).first), float(PartPoint(last, false).second)),
              switches[size_t(last)]->IsRightLocked() ? 2 : 3);
    ASSERT_FALSE(field.IsSolved());
    StopAll();
    ClickAt(PartPoint(last, false).first, PartPoint(last, false).second);
    EXPECT_EQ(Sounds(), "solve");
    EXPECT_TRUE(lock.IsSolved());
    EXPECT_TRUE(Item("UNLOCKED").IsVisible() && Item("PUZZLEWON").IsVisible());
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    EXPECT_FALSE(room->CanUseHint());
    // Won: clicks reach the room only.
    ClickAt(PartPoint(last, false).first, PartPoint(last, false).second);
    // Before the win this click would have freed the part; that it stays locked shows the field no
    // longer takes clicks.
    EXPECT_TRUE(switches[size_t(last)]->IsLeftLocked());
}

// Tiles slid so that every switch can turn gold though a two-part switch
// holds a tile with one tab: the last lock says the tiles are not right.
TEST_F(SampleWindowLock, EverySwitchGoldOverWrongTilesIsToldSo)
{
    CWindowLock& lock = Open(true);
    DropOn("PIN", "#M_KEYHOLE");
    CloseMessage();
    CLockField& field = *lock.GetLockField();
    const auto& switches = field.GetSwitches();
    // The tab parts of a kind: bit 1 the left, bit 2 the right.
    const auto parts = [](int32_t kind) { return kind == 0 ? 0 : kind % 3 == 0 ? 3 : kind % 3; };
    std::vector<int32_t> start, wanted(6);
    for (const auto& tile : field.GetTiles())
        start.push_back(tile->GetKind());
    // True when each switch shares at least one part with its tile and at least one switch shares
    // fewer than it has. A switch of kind 3 over tile 1 shares 3 & 1 = 1: it can turn gold, yet
    // the tile is wrong.
    const auto allGoldButWrong = [&](const std::vector<int32_t>& tiles) {
        bool wrong = false;
        for (size_t i = 0; i < 6; ++i) {
            const int32_t kind = switches[i]->GetKind();
            if (kind == 0)
                continue;
            // Top switches take top tiles (1..3), bottom ones bottom tiles (4..6).
            const bool sameRow = (kind <= 3) == (tiles[i] >= 1 && tiles[i] <= 3);
            // The empty cell passes the row test under a bottom switch (false == false), but its
            // parts are 0, so nothing is shared and the arrangement is rejected.
            const int shared = sameRow ? parts(kind) & parts(tiles[i]) : 0;
            if (shared == 0)
                return false;
            wrong = wrong || shared != parts(kind);
        }
        return wrong;
    };
    // The slides (cells clicked) that reach such an arrangement, fewest first.
    std::map<std::vector<int32_t>, std::vector<int>> ways{{start, {}}};
    std::vector<std::vector<int32_t>> queue{start};
    std::vector<int> clicks;
    bool found = false;
    for (size_t q = 0; q < queue.size() && !found; ++q) {
        // A copy, because push_back below can move the queue's storage and would leave a reference
        // dangling.
        const std::vector<int32_t> at = queue[q];
        if (allGoldButWrong(at)) {
            clicks = ways[at];
            found = true;
            break;
        }
        const int hole = int(std::find(at.begin(), at.end(), 0) - at.begin());
        for (int cell = 0; cell < 6; ++cell) {
            // Only a cell directly beside the hole can slide. Cells 2 and 3 follow each other in
            // number but are 2 + 1 = 3 steps apart, so they are not neighbours.
            if (std::abs(cell % 3 - hole % 3) + std::abs(cell / 3 - hole / 3) != 1)
                continue;
            std::vector<int32_t> next = at;
            std::swap(next[size_t(cell)], next[size_t(hole)]);
            if (ways.count(next))
                continue;
            ways[next] = ways[at];
            ways[next].push_back(cell);
            queue.push_back(next);
        }
    }
    ASSERT_TRUE(found) << "the field lets a wrong arrangement turn every switch gold";
    // The search worked on plain numbers; the same slides are now made on the real field through
    // the room.
    for (int cell : clicks)
        ClickAt(CellPoint(cell).first, CellPoint(cell).second);
    // Every part a tile lets lock, locked: only the last one says so.
    std::vector<std::pair<int, bool>> locks;
    for (int i = 0; i < 6; ++i)
        for (bool right : {false, true}) {
            const int32_t part = i < 3 ? (right ? CLockSwitch::TopRight : CLockSwitch::TopLeft)
                                       : (right ? CLockSwitch::BottomRight : CLockSwitch::BottomLeft);
            const int32_t kind = switches[size_t(i)]->GetKind();
            // A part counts only if the switch has it: kind 4 has bit 1 alone, so its right side
            // is never clicked. CanToggle then asks whether the tile beneath lets it lock.
            const bool has = kind != 0 && (parts(kind) & (right ? 2 : 1)) != 0;
            if (has && field.CanToggle(switches[size_t(i)].get(), part))
                locks.emplace_back(i, right);
        }
    ASSERT_FALSE(locks.empty());
    const std::u16string notRight =
        u"Every switch is gold, but the window stays shut: the tiles are not in their right places. A switch with "
        u"two parts needs a tile with both tabs. Click a gold switch to free its tile, then slide again.";
    for (size_t k = 0; k < locks.size(); ++k) {
        SCOPED_TRACE(k);
        ClickAt(PartPoint(locks[k].first, locks[k].second).first, PartPoint(locks[k].first, locks[k].second).second);
        // The text must be absent after the earlier locks and present after the last, so both
        // sides of the comparison are false until k reaches the end.
        EXPECT_EQ(Message() == notRight, k + 1 == locks.size());
    }
    EXPECT_FALSE(lock.IsSolved());
    EXPECT_FALSE(Item("PUZZLEWON").IsVisible());
    // A gold part clicked turns back, with no word again.
    CloseMessage();
    ClickAt(PartPoint(locks[0].first, locks[0].second).first, PartPoint(locks[0].first, locks[0].second).second);
    const CLockSwitch& freed = *switches[size_t(locks[0].first)];
    EXPECT_FALSE(locks[0].second ? freed.IsRightLocked() : freed.IsLeftLocked());
    EXPECT_EQ(Message(), u"");
}

TEST_F(SampleWindowLock, CheatWithThePinInTheInventoryWins)
{
    CWindowLock& lock = Open(true);
    room->Cheat();
    EXPECT_TRUE(lock.IsSolved() && lock.IsPinInserted());
    EXPECT_FALSE(Inventory().HasItem("PIN"));
    // Unlike a dropped pin, the cheat leaves the keyhole item visible, though the pin is used up
    // here too.
    EXPECT_TRUE(Item("#M_KEYHOLE").IsVisible());
    EXPECT_TRUE(Item("DOOR_OPENED").IsVisible() && Item("PUZZLEWON").IsVisible());
    EXPECT_TRUE(lock.GetLockField()->IsSolved());
    // Both sides read as locked on all switches of a solved field, including those with fewer than
    // two parts.
    for (const auto& each : lock.GetLockField()->GetSwitches())
        EXPECT_TRUE(each->IsLeftLocked() && each->IsRightLocked());
}

TEST_F(SampleWindowLock, ASaveKeepsTheFieldAndTheHints)
{
    CWindowLock& lock = Open(true);
    DropOn("PIN", "#M_KEYHOLE");
    Hint();
    const aVec2 hole = lock.GetLockField()->GetEmptyCell();
    // A click slides a tile only if its cell is beside the hole at that moment, so the hole can
    // travel during the sweep.
    for (int i = 0; i < 6; ++i)
        ClickAt(CellPoint(i).first, CellPoint(i).second);
    std::string kinds;
    for (const auto& tile : lock.GetLockField()->GetTiles())
        kinds += char('0' + tile->GetKind());
    auto saved = SaveRooms();
    ResetGame();
    // The reset must have cleared the lock; only then do the checks after loading prove that the
    // state came from the save. The same room object is used throughout, so the reference stays
    // valid.
    EXPECT_FALSE(lock.IsPinInserted());
    LoadRooms(*saved);
    std::string loaded;
    for (const auto& tile : lock.GetLockField()->GetTiles())
        loaded += char('0' + tile->GetKind());
    EXPECT_EQ(loaded, kinds);
    EXPECT_TRUE(lock.IsPinInserted());
    // One hint after the pin went in gives 2, not 1: the index is a place in the list of hints,
    // and the keyhole hint at its start is passed over once the pin is in.
    EXPECT_EQ(lock.GetHintIndex(), 2);
    (void)hole;
}

} // namespace
