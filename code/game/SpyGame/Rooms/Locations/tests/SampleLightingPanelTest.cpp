// The sample investigation's lighting panels: the screwdriver from the Hall
// or the cabin's tool rack, the square's panel box opening the first panel, its screws turned out by
// the mouse, its columns set with the manual at hand and the square's lamps
// lit; the Hall's door opening the second panel in the same order, its lid
// opened onto the answers. Places: tools/rooms/locations/LightingPanel.cpp.
#include "game/SpyGame/Rooms/MiniGames/CLightingPanel.h"
#include "game/SpyGame/Rooms/MiniGames/CLightingPanelInv3.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

const char* const Lamps[] = {"LIGHT1", "LIGHT2", "LIGHT3", "LIGHT4", "LIGHT5", "LIGHT_LEFT", "LIGHT_RIGHT"};

class SampleLightingPanel : public DemoRoomDriver {
protected:
    void SetUp() override
    {
        g_lightingPanelColumnOrder.clear();
        DemoRoomDriver::SetUp();
    }
    void PickInHall(const std::string& item) { PickIn("Hall", item); }
    void PickIn(const std::string& place, const std::string& item)
    {
        Enter(place);
        CloseMessage();
        Step();
        ClickOn(item);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f)) << item;
        room->FinishPickItem();
        CloseMessage();
    }
    // The close-up opened by a zoom item of the current room.
    template <class Panel>
    Panel& ZoomInto(const std::string& opener, const std::string& target)
    {
        CRoomBase* from = room;
        EXPECT_EQ(ClickOn(opener), CRoomBase::StateZoomRoom);
        EXPECT_EQ(from->GetZoomRoomTarget(), target);
        room = rooms->GetRoom(target);
        room->SetPosition(aVec2(0.f, 0.f), nullptr);
        room->Entry(from->FindItem(opener));
        CloseMessage();
        Step();
        return dynamic_cast<Panel&>(*room);
    }
    // The game's script does the same: five half turns counter-clockwise,
    // each a press beside the centre, four moves and a release.
    void Drag(int x1, int y1, int x2, int y2)
    {
        MoveTo(x1, y1);
        Step();
        Button(true);
        Step();
        for (int i = 1; i <= 4; ++i) {
            MoveTo(x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
            Step();
        }
        Button(false);
        Step();
    }
    void TurnOut(const std::string& screw)
    {
        const auto [cx, cy] = On(screw);
        for (int i = 0; i < 5; ++i) {
            if (i % 2 == 0)
                Drag(cx + 15, cy, cx - 15, cy - 4);
            else
                Drag(cx - 15, cy, cx + 15, cy + 4);
        }
    }
    void OpenLid()
    {
        ASSERT_NE(Hold("SCREWDRIVER_INV2"), nullptr);
        for (const char* screw : {"SCREW1", "SCREW2", "SCREW3", "SCREW4"}) {
            TurnOut(screw);
            EXPECT_FALSE(Item(screw).IsVisible()) << screw;
        }
    }
    static int PlaceX(int place) { return 252 + 90 * place; }
};

// Either screwdriver opens it: the Hall's, or the one on the cabin's tool rack.
class SampleLightingPanelScrewdriver : public SampleLightingPanel,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleLightingPanelScrewdriver, TheSquaresPanelIsOpenedSetAndLightsTheSquare)
{
    PickIn(GetParam(), "Screwdriver");
    ASSERT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2"));
    Inventory().PutItem("LIGHTING_PANEL_MANUAL"); // picked in the square by the game's run
    Enter("TownSquare");
    for (const char* lamp : Lamps)
        EXPECT_FALSE(Item(lamp).IsVisible()) << lamp;
    auto& panel = ZoomInto<CLightingPanel>("LightingPanelBox", "LightingPanel");
    ASSERT_EQ(panel.GetNumberItems().size(), 7u);
    ASSERT_EQ(panel.GetHighlights().size(), 7u);
    ASSERT_EQ(panel.GetSwitches().size(), 14u);
    ASSERT_EQ(panel.GetWires()->GetClamps().size(), 7u);
    ASSERT_EQ(panel.GetScrews()->GetScrews().size(), 4u);
    const std::vector<uint32_t> order = g_lightingPanelColumnOrder;
    ASSERT_EQ(order.size(), 7u);
    EXPECT_FALSE(log.HasFragment("CWiresClampsManager"));
    EXPECT_FALSE(log.HasFragment("CScrewsManager"));

    OpenLid();
    EXPECT_FALSE(Item("LID").IsVisible());
    EXPECT_TRUE(Item("LID_OPEN").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2")); // the hole's screws are still in
    room->ReleaseItemOnCursor(false);

    // Every switch's target is alike: one press for a state switch, two for a watt switch.
    for (int place = 0; place < 7; ++place) {
        ClickAt(PlaceX(place), 115);
        ClickAt(PlaceX(place), 190);
        ClickAt(PlaceX(place), 190);
    }
    for (const char* lamp : Lamps)
        EXPECT_FALSE(FlagVisible(std::string("TownSquare:") + lamp)) << lamp;
    // Each wire from its bunch (at the column's own place) to its clamp (at the drawn place).
    for (uint32_t column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        const std::string n = std::to_string(column + 1);
        ClickOn("B" + n);
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        const auto [x, y] = On("C" + n);
        At(x, y);
        At(x, y);
        ClickAt(x, y);
        EXPECT_TRUE(panel.IsColumnLit(column));
        EXPECT_TRUE(FlagVisible("TownSquare:" + std::string(Lamps[column])));
    }
    EXPECT_EQ(g_lightingPanelColumnOrder, order);
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("LIGHTING_PANEL_MANUAL"));
    EXPECT_EQ(Message(), u"Every lamp of the square is lit.");
    for (CSpyItem* highlight : panel.GetHighlights())
        EXPECT_EQ(highlight->GetUserData(), "1");
}

INSTANTIATE_TEST_SUITE_P(FromEitherPlace, SampleLightingPanelScrewdriver,
                         ::testing::Values("Hall", "TolvarCabinInterior"));

TEST_F(SampleLightingPanel, TheSecondPanelShowsTheFirstsOrderAndOpensOntoTheAnswers)
{
    PickInHall("Screwdriver");
    auto& first = dynamic_cast<CLightingPanel&>(*rooms->GetRoom("LightingPanel"));
    const std::vector<uint32_t> order = g_lightingPanelColumnOrder;
    ASSERT_EQ(order.size(), 7u);
    auto& second = ZoomInto<CLightingPanelInv3>("Panel2Door", "LightingPanelInv3");
    ASSERT_EQ(second.GetNumberItems().size(), 7u);
    for (size_t place = 0; place < 7; ++place) {
        const CSpyItem* number = second.GetNumberItems()[order[place]];
        EXPECT_EQ(number->GetPosition(), first.GetNumberItems()[place]->GetInitialPosition()) << place;
    }
    for (uint32_t column = 0; column < 7; ++column)
        EXPECT_TRUE(second.IsColumnLit(column)) << column;
    EXPECT_FALSE(Item("ANSWERS").IsVisible());
    OpenLid();
    EXPECT_FALSE(Item("LID").IsVisible());
    EXPECT_TRUE(Item("ANSWERS").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2"));
}

// With no screwdriver at hand either panel's entry line and its hint say
// where one is; with one, the entry line is the usual one.
TEST_F(SampleLightingPanel, WithoutAScrewdriverEachPanelSaysWhereOneIs)
{
    const struct {
        const char *from, *opener, *panel;
    } cases[] = {{"TownSquare", "LightingPanelBox", "LightingPanel"}, {"Hall", "Panel2Door", "LightingPanelInv3"}};
    const std::u16string where = u"the SCR plate just above";
    for (bool carried : {false, true}) {
        if (carried)
            Inventory().PutItem("SCREWDRIVER_INV2");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.panel) + (carried ? " carried" : " none"));
            Enter(c.from);
            CloseMessage();
            Step();
            CRoomBase* from = room;
            ASSERT_EQ(ClickOn(c.opener), CRoomBase::StateZoomRoom);
            room = rooms->GetRoom(c.panel);
            room->SetPosition(aVec2(0.f, 0.f), nullptr);
            room->Entry(from->FindItem(c.opener));
            Step();
            EXPECT_EQ(Message().find(where) != std::u16string::npos, !carried) << testing::PrintToString(Message());
            CloseMessage();
            if (!carried) {
                room->OnHint();
                EXPECT_NE(Message().find(where), std::u16string::npos) << testing::PrintToString(Message());
                CloseMessage();
            }
        }
    }
}

} // namespace
