// The library: the desk bell dropped on the desk takes the desk's place and
// rings; anything else, or the bell elsewhere, is the base room's business.
// Without its sound the bell still stands there; a save of the library is
// the base room's block alone.
#include "game/SpyGame/Rooms/Locations/CLibraryMainScene.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

// Plays a library room written from strings, plus one sound file of the staged game, and checks
// what a drop does to the room's items, the inventory, the cursor and the bell. SetUp plays the
// room with its sound and keeps the pointer to it, so a test body can start with PutItem and
// DropOn and then read the state back. Library(false) gives the same room without the sound, which
// has to be played after the first one is dropped. Without the staged game SetUp skips before a
// room is played.
class LibraryMainScene : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        PlayWritten<CLibraryMainScene>(Library(true));
        bell = room->GetSound("bell_ring");
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use bell
        // without a null check.
        ASSERT_NE(bell, nullptr);
    }
    static WrittenRoom Library(bool withBellSound)
    {
        WrittenRoom library;
        library.name = "LibraryMainScene";
        library.folder = "Rooms";
        library.data["room.ini"] = "[Room]\nClass = LibraryMainScene\nRoomSize = 1024 630\n";
        library.data["Sounds/_sounds.list"] = withBellSound ? "bell_ring.ogg {Volume = 0.8}\n" : "";
        // The ring borrows the bytes of another staged sound. List entry and file hang on the same
        // flag, so the list does not name a file that was left out.
        if (withBellSound)
            library.data["Sounds/bell_ring.ogg"] = testkit::game::ReadText(
                StagedFolder() / "GameData/_Locations/Puzzles/LightingPanel/Sounds/panel_change.ogg");
        library.investigation["items_ext.ini"] = "[#M_LIBRARY_DESK]\nObject = desk\n[SHELF]\nObject = shelf\n"
                                                 "[BELL_DESK]\nObject = bell\nVisible = 0\n";
        library.text["layouts.list"] = "@desk {X=100, Y=300, Width=200, Height=80}\n"
                                       "@shelf {X=600, Y=100, Width=200, Height=300}\n"
                                       "@bell {X=180, Y=320, Width=30, Height=30}\n";
        library.inventoryItems = "[BELL_DESK]\nObject = bell_inv\nIsQuestItem = Inventory\n"
                                 "[BOOK]\nObject = book_inv\nIsQuestItem = Inventory\n";
        library.inventoryLayouts = "@bell_inv {X=0, Y=0, Width=20, Height=20}\n@book_inv {X=0, Y=0, Width=20, Height=20}\n";
        return library;
    }
    aSound* bell = nullptr;
};

TEST_F(LibraryMainScene, TheBellOnTheDeskStandsThereAndRings)
{
    Inventory().PutItem("BELL_DESK");
    DropOn("BELL_DESK", "#M_LIBRARY_DESK");
    EXPECT_FALSE(Item("#M_LIBRARY_DESK").IsVisible());
    EXPECT_TRUE(Item("BELL_DESK").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("BELL_DESK"));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(bell->IsPlaying());
}

TEST_F(LibraryMainScene, AnotherThingOnTheDeskOrTheBellElsewhereChangeNothing)
{
    const struct {
        const char* carried;
        const char* target;
    } cases[] = {{"BOOK", "#M_LIBRARY_DESK"}, {"BELL_DESK", "SHELF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.carried) + " on " + c.target);
        Inventory().PutItem(c.carried);
        DropOn(c.carried, c.target);
        EXPECT_TRUE(Item("#M_LIBRARY_DESK").IsVisible());
        EXPECT_FALSE(Item("BELL_DESK").IsVisible());
        EXPECT_FALSE(bell->IsPlaying());
        // Both cases run in one room without a reset, so the refused item must leave the cursor
        // before the next drop.
        room->ReleaseItemOnCursor(false);
    }
}

TEST_F(LibraryMainScene, WithoutTheBellsSoundTheBellStillStandsThere)
{
    DropServers();
    PlayWritten<CLibraryMainScene>(Library(false));
    // Fatal, because the drop below would prove nothing about a silent room if the sound were
    // still found.
    ASSERT_EQ(room->GetSound("bell_ring"), nullptr);
    Inventory().PutItem("BELL_DESK");
    DropOn("BELL_DESK", "#M_LIBRARY_DESK");
    EXPECT_TRUE(Item("BELL_DESK").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("BELL_DESK"));
}

TEST_F(LibraryMainScene, ASaveHoldsTheBaseRoomsBlockAlone)
{
    Inventory().PutItem("BELL_DESK");
    DropOn("BELL_DESK", "#M_LIBRARY_DESK");
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    EXPECT_EQ(unit->GetData(), SaveBaseRoom()->GetData());
    // The reset comes before the load, so that the swapped desk and bell checked below are owed to
    // the unit, not to the drop above.
    ResetGame();
    Enter("LibraryMainScene");
    LoadRoom(*unit);
    EXPECT_FALSE(Item("#M_LIBRARY_DESK").IsVisible());
    EXPECT_TRUE(Item("BELL_DESK").IsVisible());
}

} // namespace
