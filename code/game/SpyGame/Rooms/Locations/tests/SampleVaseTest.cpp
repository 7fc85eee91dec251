// The sample investigation's Vase: entered from the Study's vase with every
// piece in the inventory, put together by drops, and its win item raised.
#include "game/SpyGame/Rooms/MiniGames/CAssembleCup.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeChild.h"

#include <string>
#include <vector>

using namespace roomtest;

namespace {

class SampleVase : public DemoRoomDriver {
protected:
    // The inventory's items, slot by slot (a group's parts in its slot).
    std::vector<std::string> Carried()
    {
        std::vector<std::string> names;
        for (const CSpyItem* item : Inventory().GetItems())
            names.push_back(item->GetName());
        return names;
    }
    // The piece dropped where it belongs, held by its centre.
    void Drop(const std::string& piece)
    {
        Hold(piece);
        const aVec2 home = Item(piece).GetInitialPosition();
        const aVec2 spot = rooms->GetItemByFullName("Inventory:" + piece)->GetCursorHotSpot();
        Press(int(home.x + spot.x), int(home.y + spot.y));
        Release();
    }
    // Everything a saved game holds of the play, read back over a reset game;
    // the vase is current again without a new entry, as after Continue.
    void SaveAndContinue()
    {
        aSerialize::aSerializeUnit people;
        people.BeginSave(true);
        aSerialize::SerializeEntity(people, *personages);
        people.End();
        std::shared_ptr<aSerialize::aSerializeUnit> saved = SaveRooms();
        ResetGame();
        people.BeginLoad();
        aSerialize::SerializeEntity(people, *personages);
        people.End();
        LoadRooms(*saved);
        room = rooms->GetRoom("Vase");
        ASSERT_TRUE(room->IsActive());
    }
};

TEST_F(SampleVase, TheStudysVaseOpensItAndDropsFinishIt)
{
    CRoomBase& study = Enter("Study");
    EXPECT_EQ(ClickOn("Vase"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(study.GetZoomRoomTarget(), "Vase");

    for (const char* piece : {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"})
        Inventory().PutItem(piece);
    EXPECT_TRUE(Inventory().HasItem("PIECES_GROUP"));
    auto& vase = dynamic_cast<CAssembleCup&>(Enter("Vase"));
    // Opened, no piece is put by itself: all wait in the strip.
    for (int i = 0; i < 10; ++i)
        Step();
    for (const char* piece : {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"}) {
        EXPECT_FALSE(Item(piece).IsVisible()) << piece;
        EXPECT_TRUE(Inventory().HasItem(piece)) << piece;
    }
    EXPECT_FALSE(Inventory().HasItem("PIECES_GROUP"));
    for (const char* piece : {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"}) {
        SCOPED_TRACE(piece);
        Hold(piece);
        // A piece is held by its centre (its hot spot): it sticks when seen over its place.
        const aVec2 home = Item(piece).GetInitialPosition();
        const aVec2 spot = rooms->GetItemByFullName(std::string("Inventory:") + piece)->GetCursorHotSpot();
        EXPECT_GT(spot.x, 0.f);
        Press(int(home.x + spot.x) + 5, int(home.y + spot.y) - 5);
        Release();
        EXPECT_TRUE(Item(piece).IsDisabled() && Item(piece).IsVisible());
    }
    EXPECT_TRUE(vase.IsSolved());
    EXPECT_EQ(Message(), u"The vase is whole again, every piece in its place.");
    dialogs->message.Hide();
    for (int i = 0; i < 100 && dialogs->message.IsVisible(); ++i)
        Step();
    Step();
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
    EXPECT_TRUE(rooms->GetItemByFullName("Vase:PUZZLEWON")->IsVisible());
}

// A hint puts the next piece, the base halves first; nothing else moves.
TEST_F(SampleVase, AHintPutsTheBaseHalvesFirst)
{
    for (const char* piece : {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"})
        Inventory().PutItem(piece);
    Enter("Vase");
    ASSERT_TRUE(room->CanUseHint());
    EXPECT_TRUE(room->OnHint());
    EXPECT_TRUE(Item("PIECE_11").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("PIECE_11"));
    for (const char* piece : {"PIECE_12", "PIECE_1", "PIECE_2"}) {
        EXPECT_FALSE(Item(piece).IsVisible()) << piece;
        EXPECT_TRUE(Inventory().HasItem(piece)) << piece;
    }
}

// What the vase sets aside comes back in its slots when the room is left,
// won or not, and across a save made inside it; a won vase gives the key
// the investigation laid down beside it.
TEST_F(SampleVase, AssembleCupKeepsTheInventory)
{
    struct Case {
        const char* name;
        bool win;
        bool saveInside;
    };
    const Case cases[] = {
        {"in and out", false, false},
        {"won", true, false},
        {"saved inside, unwon", false, true},
        {"saved inside, won before the save", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame();
        Enter("Study");
        for (const char* item : {"FLASH_INV", "ROPE", "PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2", "NECKLACE_INV"})
            Inventory().PutItem(item);
        const std::vector<std::string> others = {"FLASH_INV", "ROPE", "NECKLACE_INV"};
        ASSERT_EQ(Inventory().SlotOf("FLASH_INV"), 0);

        auto& vase = dynamic_cast<CAssembleCup&>(Enter("Vase"));
        for (const std::string& name : others)
            EXPECT_FALSE(Inventory().HasItem(name)) << name;
        EXPECT_EQ(vase.GetSetAside().size(), others.size());
        // The investigation lays the attic's key down beside the pedestal.
        Item("KEY").SetVisible(true);
        if (c.win) {
            Drop("PIECE_11");
            Drop("PIECE_12");
            Drop("PIECE_1");
            Drop("PIECE_2");
            ASSERT_TRUE(vase.IsSolved());
            CloseMessage();
            for (int i = 0; i < 100 && !Inventory().HasItem("KEY_INV"); ++i) {
                Step();
                room->FinishPickEffects();
                if (room->GetState() == CRoomBase::StatePicked)
                    room->FinishPickItem();
            }
            EXPECT_TRUE(Inventory().HasItem("KEY_INV"));
        }
        if (c.saveInside)
            SaveAndContinue();
        Enter("Study");

        // Each goes back to its slot, or to the end where the strip grew shorter.
        const std::vector<std::string> expected =
            c.win ? std::vector<std::string>{"FLASH_INV", "ROPE", "KEY_INV", "NECKLACE_INV"}
                  : std::vector<std::string>{"FLASH_INV", "ROPE", "PIECE_11", "PIECE_12", "PIECE_1", "NECKLACE_INV",
                                             "PIECE_2"};
        EXPECT_EQ(Carried(), expected);
        EXPECT_TRUE(vase.GetSetAside().empty());
        EXPECT_EQ(rooms->GetItemByFullName("Vase:PUZZLEWON")->IsVisible(), c.win);
    }
}

// The vase left by its way back while its last line still shows is won, and
// stays won on the next entry.
TEST_F(SampleVase, AssembleCupWinStaysWhenLeftDuringItsLine)
{
    for (const char* piece : {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"})
        Inventory().PutItem(piece);
    auto& vase = dynamic_cast<CAssembleCup&>(Enter("Vase"));
    for (const char* piece : {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"})
        Drop(piece);
    ASSERT_TRUE(vase.IsSolved());
    ASSERT_EQ(Message(), u"The vase is whole again, every piece in its place.");
    Enter("Study");
    EXPECT_TRUE(FlagVisible("Vase:PUZZLEWON"));

    Enter("Vase");
    for (int i = 0; i < 5; ++i)
        ClickAt(100, 100); // the wall: each click may bring a line
    EXPECT_TRUE(FlagVisible("Vase:PUZZLEWON"));
    EXPECT_TRUE(vase.AreAllPiecesPlaced());
}

} // namespace
