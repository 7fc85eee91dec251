// The sample investigation's Vase: entered from the Study's vase with every
// piece in the inventory, put together by drops, and its win item raised.
#include "game/SpyGame/Rooms/MiniGames/CAssembleCup.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleVase : public DemoRoomDriver {};

TEST_F(SampleVase, TheStudysVaseOpensItAndDropsFinishIt)
{
    CRoomBase& study = Enter("Study");
    EXPECT_EQ(ClickOn("Vase"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(study.GetZoomRoomTarget(), "Vase");

    for (const char* piece : {"PIECE_11", "PIECE_12", "PIECE_1", "PIECE_2"})
        Inventory().PutItem(piece);
    EXPECT_TRUE(Inventory().HasItem("PIECES_GROUP"));
    auto& vase = dynamic_cast<CAssembleCup&>(Enter("Vase"));
    EXPECT_TRUE(Item("PIECE_11").IsDisabled() && Item("PIECE_12").IsDisabled());
    EXPECT_FALSE(Inventory().HasItem("PIECES_GROUP"));
    for (const char* piece : {"PIECE_1", "PIECE_2"}) {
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
    EXPECT_EQ(Message(), u"The vase is whole again. Something rattles inside it.");
    dialogs->message.Hide();
    for (int i = 0; i < 100 && dialogs->message.IsVisible(); ++i)
        Step();
    Step();
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
    EXPECT_TRUE(rooms->GetItemByFullName("Vase:PUZZLEWON")->IsVisible());
}

} // namespace
