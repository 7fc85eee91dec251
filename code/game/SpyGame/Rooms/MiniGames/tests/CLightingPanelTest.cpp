// The lighting panels over a written room of seven columns 60 pixels apart:
// numbers N1..N7 (y 50), state switches S1..S7 (y 100, two states, target 2)
// and watt switches W1..W7 (y 150, three states, target 3), clamps C1..C7
// (y 220) whose target wires WIRE1..WIRE7 hang from bunches B1..B7 (y 400),
// highlights H1..H7 (y 260), two lid screws. The room is named "TownSquare"
// so that it holds the town square's seven lamps itself.
#include "game/SpyGame/Rooms/MiniGames/CLightingPanel.h"
#include "game/SpyGame/Rooms/MiniGames/CLightingPanelInv3.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/util/aRandom.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

using namespace roomtest;

namespace {

class LightingPanelTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        g_lightingPanelColumnOrder.clear();
    }
    static std::string Rect(const std::string& object, int x, int y, int w, int h)
    {
        return "@" + object + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) + ", Width=" + std::to_string(w) +
               ", Height=" + std::to_string(h) + "}\n";
    }
    // The panel of that class written and entered.
    template <class Panel>
    Panel& Open(const std::string& roomClass)
    {
        WrittenRoom panel;
        panel.name = "TownSquare";
        panel.folder = "Rooms"; // in place of the sample's own square
        std::string ini = "[Room]\nClass = " + roomClass + "\nRoomSize = 1024 630\n";
        std::string items, layouts;
        auto item = [&](const std::string& name, int x, int y, int w, int h, bool visible = true) {
            std::string object = "o_" + name;
            items += "[" + name + "]\nObject = " + object + (visible ? "\n" : "\nVisible = 0\n");
            layouts += Rect(object, x, y, w, h);
        };
        item("LID_OPEN", 700, 20, 60, 30, false);
        for (const char* flag : {"ANSWERS", "PUZZLEWON", "LIGHT1", "LIGHT2", "LIGHT3", "LIGHT4", "LIGHT5",
                                 "LIGHT_LEFT", "LIGHT_RIGHT"})
            item(flag, 800, 20, 2, 2, false);
        for (const char* picture : {"STA", "STB", "WTA", "WTB", "WTC"})
            item(picture, 820, 20, 10, 10, false);
        item("LID", 50, 30, 10, 10);
        item("SCREW1", 900, 100, 20, 20);
        item("SCREW2", 900, 200, 20, 20);
        item("LIMIT", 50, 200, 500, 150);
        item("BOTTOM", 50, 350, 500, 100);
        item("PANEL", 840, 20, 2, 2);
        std::string numbers, highlights, wires, bunches, clamps, sections;
        for (int c = 1; c <= 7; ++c) {
            const std::string n = std::to_string(c);
            const int x = 40 + 60 * c;
            item("N" + n, x, 50, 20, 20);
            item("S" + n, x, 100, 40, 40);
            item("W" + n, x, 150, 40, 40);
            item("C" + n, x, 220, 30, 30);
            item("H" + n, x, 260, 30, 10);
            item("WIRE" + n, 0, 0, 10, 10, false);
            item("F" + n, 0, 0, 10, 10, false);
            item("B" + n, x, 400, 30, 30);
            numbers += " N" + n;
            highlights += " H" + n;
            wires += " WIRE" + n;
            bunches += " B" + n;
            clamps += " C" + n;
            sections += "[State" + n + "]\nitem = S" + n + "\nstate = 1\ntargetState = 2\n[Watt" + n + "]\nitem = W" +
                        n + "\nstate = 1\ntargetState = 3\n[WIRE" + n + "]\nwiresBunch = B" + n + "\nwireFromBunch = F" +
                        n + "\n[C" + n + "]\ntargetWire = WIRE" + n + "\n";
        }
        ini += "[Numbers]\nitems =" + numbers + "\n[HighlightedClamps]\nitems =" + highlights +
               "\n[ScrewsData]\nscrewItems = SCREW1, SCREW2\nscrewDriver = SCREWDRIVER_INV2\n"
               "[WiresClamps]\nwireLimiter = LIMIT\nwireLimiterBottom = BOTTOM\nwires =" +
               wires + "\nwireBunches =" + bunches + "\nclamps =" + clamps +
               "\n[State_PossibleStates]\nstateItems = STA, STB\n[Watt_PossibleStates]\nstateItems = WTA, WTB, WTC\n" +
               sections;
        panel.data["room.ini"] = ini;
        panel.investigation["items_ext.ini"] = items;
        panel.text["layouts.list"] = layouts;
        panel.text["room.txt"] = "WithoutPaper = \"Without the manual.\"\nFinalMsg = \"The square is lit.\"\n"
                                 "ManualLaidIn = \"The manual lies open.\"\n"
                                 "ScrewWrongWay = \"The other way.\"\n"
                                 "ScrewdriverPressed = \"Circle it.\"\n"
                                 "mira_panel_open = \"Open.\"\nmira_panel_set_wrong = \"Wrong.\"\n"
                                 "mira_panel_wire_right = \"It stays.\"\n";
        panel.inventoryItems = "[SCREWDRIVER_INV2]\nObject = driver\nIsQuestItem = Inventory\n"
                               "[LIGHTING_PANEL_MANUAL]\nObject = manual\nIsQuestItem = Inventory\n";
        panel.inventoryLayouts = Rect("driver", 0, 0, 20, 20) + Rect("manual", 0, 0, 20, 20);
        return PlayWritten<Panel>(panel);
    }
    // Item "<prefix><n>" stands at the initial place of "<prefix><m>".
    bool At(const std::string& prefix, uint32_t column, uint32_t place)
    {
        return Item(prefix + std::to_string(column + 1)).GetPosition() ==
               Item(prefix + std::to_string(place + 1)).GetInitialPosition();
    }
    void ExpectArranged(const std::vector<uint32_t>& order)
    {
        for (uint32_t place = 0; place < order.size(); ++place)
            for (const char* prefix : {"N", "S", "W", "C"})
                EXPECT_TRUE(At(prefix, order[place], place)) << prefix << order[place] + 1 << " at " << place;
        for (int c = 1; c <= 7; ++c) // highlights stay at their places
            EXPECT_EQ(Item("H" + std::to_string(c)).GetPosition(), Item("H" + std::to_string(c)).GetInitialPosition());
    }
    void OpenLid(CLightingPanelBase& panel) { panel.GetScrews()->RemoveAllScrews(); }
};

TEST_F(LightingPanelTest, EachDrawIsAPermutationThatArrangesEveryRowByIt)
{
    for (unsigned seed : {1u, 99u}) {
        SCOPED_TRACE(seed);
        a_srand(seed);
        std::vector<int> draws(7);
        for (int& d : draws)
            d = a_rand();
        std::vector<uint32_t> expected, pool(7);
        std::iota(pool.begin(), pool.end(), 0u);
        for (size_t i = 0; pool.size() > 1; ++i) {
            const size_t k = size_t(draws[i]) % pool.size();
            expected.push_back(pool[k]);
            pool.erase(pool.begin() + std::ptrdiff_t(k));
        }
        expected.push_back(pool.front());

        auto& panel = room ? dynamic_cast<CLightingPanel&>(*room) : Open<CLightingPanel>("LightingPanel");
        panel.Reset(); // moves everything from the initial places again
        a_srand(seed);
        panel.ShuffleColumns();
        EXPECT_EQ(g_lightingPanelColumnOrder, expected);
        EXPECT_EQ(a_rand(), draws[6]); // six draws: the last number came without one
        ExpectArranged(expected);
    }
}

TEST_F(LightingPanelTest, AColumnIsLitWithBothSwitchesAtTargetAndItsClampRight)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    const uint32_t place = uint32_t(std::find(g_lightingPanelColumnOrder.begin(), g_lightingPanelColumnOrder.end(), 0u) -
                                    g_lightingPanelColumnOrder.begin());
    CSpyItem& highlight = Item("H" + std::to_string(place + 1));
    EXPECT_FALSE(panel.IsColumnLit(0));
    panel.GetSwitches()[0]->SetTargetState();
    panel.GetWires()->ConnectAllRight();
    EXPECT_FALSE(panel.IsColumnLit(0)); // the watt switch is not at its target
    EXPECT_EQ(highlight.GetUserData(), "0");
    EXPECT_FALSE(Item("LIGHT1").IsVisible());
    panel.GetSwitches()[7]->NextState();
    panel.GetSwitches()[7]->NextState(); // the watt switch of column 0 reaches state 3
    EXPECT_TRUE(panel.IsColumnLit(0));
    EXPECT_EQ(highlight.GetUserData(), "1");
    EXPECT_TRUE(Item("LIGHT1").IsVisible());
    EXPECT_FALSE(Item("LIGHT2").IsVisible());
    panel.GetSwitches()[0]->NextState(); // off target again
    EXPECT_EQ(highlight.GetUserData(), "0");
    EXPECT_FALSE(Item("LIGHT1").IsVisible());
}

TEST_F(LightingPanelTest, WithoutTheManualTheThirdChangeWarnsAndLaterPressesOnlyWarn)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    OpenLid(panel);
    CloseMessage();
    EXPECT_FALSE(Item("LID").IsVisible());
    EXPECT_TRUE(Item("LID_OPEN").IsVisible());
    ClickOn("S1");
    ClickOn("S2");
    EXPECT_EQ(Message(), u"");
    ClickOn("S3");
    EXPECT_EQ(Message(), u"Without the manual.");
    CloseMessage();
    const uint32_t before = panel.GetSwitches()[3]->GetState();
    ClickOn("S4");
    EXPECT_EQ(panel.GetSwitches()[3]->GetState(), before);
    EXPECT_EQ(Message(), u"Without the manual.");
    CloseMessage();
    // The page that says how the panel is set is the manual's: never shown before it is laid in.
    EXPECT_FALSE(Item("ANSWERS").IsVisible());
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    DropOn("LIGHTING_PANEL_MANUAL", "LID_OPEN");
    EXPECT_TRUE(Item("ANSWERS").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("LIGHTING_PANEL_MANUAL"));
    EXPECT_EQ(Message(), u"The manual lies open.") << "laid in, it says so";
    CloseMessage();
    ClickOn("S4");
    EXPECT_NE(panel.GetSwitches()[3]->GetState(), before);
}

// Opened, entered open, and set wrong, Mira says where the setting is
// written; set wrong she says it once, until it is set right.
TEST_F(LightingPanelTest, TheOpenPanelAndAWrongSettingSayWhereTheSettingIs)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    CloseMessage();
    const auto& switches = panel.GetSwitches();
    const struct {
        const char* what;
        std::function<void()> play;
        std::u16string said;
    } table[] = {
        {"the lid off", [&] { OpenLid(panel); }, u"Open."},
        {"entered again",
         [&] {
             room->Leave();
             Enter("TownSquare");
         },
         u"Open."},
        {"every switch ON", [&] { for (uint32_t c = 0; c < 7; ++c) switches[c]->SetTargetState(); }, u""},
        {"every wire on its clamp, the watts at 40W", [&] { panel.GetWires()->ConnectAllRight(); }, u"Wrong."},
        {"a watt box turned, still wrong", [&] { switches[7]->NextState(); }, u""},
        {"a switch OFF and ON again", [&] {
             switches[0]->NextState();
             switches[0]->NextState();
         },
         u"Wrong."},
        {"every watt box at 100W", [&] { for (uint32_t c = 7; c < 14; ++c) switches[c]->SetTargetState(); },
         u"The square is lit."},
    };
    for (const auto& step : table) {
        SCOPED_TRACE(step.what);
        step.play();
        EXPECT_EQ(Message(), step.said);
        CloseMessage();
    }
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
}

TEST_F(LightingPanelTest, TheLastScrewOpensTheLidAndTheScrewdriverGoesBack)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    panel.OnScrewRemoved(panel.GetScrews(), nullptr); // screws left: nothing
    EXPECT_TRUE(Item("LID").IsVisible());
    panel.GetScrews()->RemoveAllScrews();
    EXPECT_FALSE(Item("LID").IsVisible());
    EXPECT_TRUE(Item("LID_OPEN").IsVisible());
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2")); // a tool: kept
}

// A plain press of the held screwdriver on a screw turns nothing:
// it is answered with how a screw turns out, and circling still works.
TEST_F(LightingPanelTest, APressOfTheScrewdriverOnTheShutLidSaysHowItTurns)
{
    Open<CLightingPanel>("LightingPanel");
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    CloseMessage();
    ClickOn("SCREW1");
    EXPECT_EQ(Message(), u"Circle it.");
    EXPECT_TRUE(Item("SCREW1").IsVisible());
}

// The screwdriver held over a screw, the mouse circled without a press:
// clockwise says so once, anticlockwise turns the screw out.
TEST_F(LightingPanelTest, CirclingAScrewWithoutAPressTurnsItAndTheWrongWayIsTold)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    CloseMessage();
    const auto [cx, cy] = On("SCREW1");
    const auto at = [this](int x, int y) {
        MoveTo(x, y);
        Step();
    };
    at(cx, cy);
    for (int direction : {-1, 1}) {
        for (int i = 0; i <= 16 * 3 && Item("SCREW1").IsVisible(); ++i) {
            const double angle = direction * (0.1 + 6.283185307179586 / 16.0 * i);
            at(cx + int(std::lround(25 * std::cos(angle))), cy - int(std::lround(25 * std::sin(angle))));
        }
        if (direction < 0) {
            EXPECT_EQ(Message(), u"The other way.");
            EXPECT_TRUE(Item("SCREW1").IsVisible());
            CloseMessage();
        }
    }
    EXPECT_FALSE(Item("SCREW1").IsVisible());
    EXPECT_EQ(panel.GetScrews()->GetScrews().size(), 1u);
    EXPECT_EQ(Message(), u"");
}

TEST_F(LightingPanelTest, CheatWinsWithFinalMsgLastAndEntryOffersTheSolveOnlyWithBothTools)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    Inventory().PutItem("SCREWDRIVER_INV2");
    room->Leave();
    Enter("TownSquare");
    EXPECT_EQ(room->GetRoomFlags()[2], 0); // no manual yet
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    room->Leave();
    Enter("TownSquare");
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    panel.Cheat();
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
    EXPECT_EQ(dialogs->message.GetLastText(), u"The square is lit.");
    EXPECT_FALSE(Inventory().HasItem("LIGHTING_PANEL_MANUAL"));
    EXPECT_FALSE(Item("ANSWERS").IsVisible()); // the win inside the solve took the manual first
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
    for (const char* lamp : {"LIGHT1", "LIGHT5", "LIGHT_LEFT", "LIGHT_RIGHT"})
        EXPECT_TRUE(Item(lamp).IsVisible()) << lamp;
    room->Leave();
    Enter("TownSquare");
    EXPECT_EQ(room->GetRoomFlags()[2], 0); // won: not offered again
}

TEST_F(LightingPanelTest, ATakenWireClearsAllRightUntilTheManagerReportsItAgain)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    panel.GetWires()->ConnectAllRight();
    EXPECT_TRUE(panel.AreAllClampsRight());
    OpenLid(panel);
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    ASSERT_TRUE(panel.GetWires()->PickWire(&Item("C1")));
    EXPECT_FALSE(panel.AreAllClampsRight());
}

// A wire dragged onto its own clamp stays there: a press on that clamp or on
// its bunch, or another wire carried onto it, leaves it in and Mira says so.
// A wire on a wrong clamp still comes out.
TEST_F(LightingPanelTest, AWireOnItsOwnClampStaysAndAPressOnItSaysSo)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    OpenLid(panel);
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    CloseMessage();
    const auto clampOf = [&](int n) { return panel.GetWires()->GetClamps()[size_t(n - 1)].get(); };
    const auto wire = [&](int n) { return &Item("WIRE" + std::to_string(n)); };
    // Dragged from its bunch and let go over its clamp.
    const auto [bx, by] = On("B1");
    const auto [cx, cy] = On("C1");
    Press(bx, by);
    for (int i = 1; i <= 4; ++i) {
        MoveTo(bx + (cx - bx) * i / 4, by + (cy - by) * i / 4);
        Step();
    }
    Release();
    ASSERT_EQ(room->GetItemOnCursor(), nullptr);
    ASSERT_TRUE(clampOf(1)->IsRightWire());
    CloseMessage();

    for (const char* pressed : {"C1", "B1"}) {
        SCOPED_TRACE(pressed);
        ClickOn(pressed);
        Step();
        EXPECT_TRUE(clampOf(1)->IsRightWire());
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_EQ(Message(), u"It stays.");
        CloseMessage();
    }
    ClickOn("B2");
    Step();
    ASSERT_EQ(room->GetItemOnCursor(), wire(2));
    ClickOn("C1");
    Step();
    EXPECT_TRUE(clampOf(1)->IsRightWire());
    EXPECT_EQ(room->GetItemOnCursor(), wire(2)) << "still carried";
    EXPECT_EQ(Message(), u"It stays.");
    CloseMessage();
    // On a wrong clamp it is plugged, and taken out again.
    ClickOn("C3");
    Step();
    EXPECT_EQ(clampOf(3)->GetWire() ? clampOf(3)->GetWire()->GetItem() : nullptr, wire(2));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    ClickOn("C3");
    Step();
    EXPECT_EQ(room->GetItemOnCursor(), wire(2));
    EXPECT_EQ(clampOf(3)->GetWire(), nullptr);
}

TEST_F(LightingPanelTest, ASaveBringsBackTheOrderAndTheHighlightsAndABrokenOrderIsRefused)
{
    auto& panel = Open<CLightingPanel>("LightingPanel");
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    for (auto& control : panel.GetSwitches())
        control->SetTargetState();
    panel.GetWires()->ConnectAllRight();
    const std::vector<uint32_t> saved = g_lightingPanelColumnOrder;
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    auto& loaded = dynamic_cast<CLightingPanel&>(LoadRoom(*unit)); // its reset drew another order first
    EXPECT_EQ(g_lightingPanelColumnOrder, saved);
    EXPECT_TRUE(loaded.AreAllClampsRight());
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(Item("H" + std::to_string(c)).GetUserData(), "1");

    g_lightingPanelColumnOrder = {0, 0, 1, 2, 3, 4, 9};
    unit = SaveRoom();
    LoadRoom(*unit);
    EXPECT_TRUE(log.HasFragment("the saved column order is not an order of its 7 columns"));
    EXPECT_EQ(g_lightingPanelColumnOrder, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(LightingPanelTest, TheSecondPanelShowsTheSharedOrderSetRightAndOpensOnTheAnswers)
{
    auto& panel = Open<CLightingPanelInv3>("LightingPanelInv3"); // no first panel in this run
    EXPECT_EQ(g_lightingPanelColumnOrder, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
    ExpectArranged(g_lightingPanelColumnOrder);
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(Item("H" + std::to_string(c)).GetUserData(), "1");

    const std::vector<uint32_t> drawn = {6, 5, 4, 3, 2, 1, 0};
    g_lightingPanelColumnOrder = drawn; // as the first panel's reset leaves it
    panel.Reset();
    ExpectArranged(drawn);

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    g_lightingPanelColumnOrder = {1, 0, 2, 3, 4, 5, 6}; // a later block loaded would win; this one is last
    LoadRoom(*unit);
    EXPECT_EQ(g_lightingPanelColumnOrder, drawn);
    ExpectArranged(drawn); // applied again at once

    auto& again = dynamic_cast<CLightingPanelInv3&>(*room);
    Inventory().PutItem("SCREWDRIVER_INV2");
    Hold("SCREWDRIVER_INV2");
    again.Cheat();
    EXPECT_FALSE(Item("LID").IsVisible());
    EXPECT_TRUE(Item("ANSWERS").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("SCREWDRIVER_INV2"));
}

} // namespace
