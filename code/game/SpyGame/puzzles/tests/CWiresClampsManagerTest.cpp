// The wiring panel: the limiter LIMIT (100, 100, 400 x 200) over the strip
// BOTTOM (100, 300, 400 x 50); clamps C0, C1, C2 of 20 x 20 at x 150, 250,
// 350, y 150, hot spot 10, 10; wires W0 (red), W1 (green), W2 (grey) of 6 x 6
// with hot spot 3, 3, hanging as F0, F1 (8 x 8) from the bunches B0, B1, B2
// below; W2 hangs from a missing picture. COVER (blue, 200, 290, 10 x 20) is
// drawn over the hanging wire; PANEL (white 4 x 4 at 158, 158) over all; the
// delegate's hook draws HOOK (grey 20 x 20) over C0.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CWiresClampsManager.h"

#include "umbr/gfx/aGraphServer.h"

using namespace puzzletest;

namespace {

constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF, Grey = 0x808080,
                   Yellow = 0xFFFF00;

const std::vector<Box> Boxes = {
    {"LIMIT", 100, 100, 400, 200, false},
    {"BOTTOM", 100, 300, 400, 50, false},
    {"C0", 150, 150, 20, 20, false},
    {"C1", 250, 150, 20, 20, false},
    {"C2", 350, 150, 20, 20, false},
    {"W0", 0, 0, 6, 6, false, 0xFF000000 | Red},
    {"W1", 0, 0, 6, 6, false, 0xFF000000 | Green},
    {"W2", 0, 0, 6, 6, false, 0xFF000000 | Grey},
    {"F0", 0, 0, 8, 8, false, 0xFF000000 | Yellow},
    {"F1", 0, 0, 8, 8, false, 0xFF00FFFF},
    {"B0", 150, 400, 20, 20, false},
    {"B1", 250, 400, 20, 20, false},
    {"B2", 350, 400, 20, 20, false},
    {"COVER", 200, 290, 10, 20, false, 0xFF000000 | Blue},
    {"HOOK", 150, 150, 20, 20, false, 0xFF000000 | Grey},
    {"PANEL", 158, 158, 4, 4, false, 0xFF000000 | White}};
const std::string Ini = "[Panel]\nwireLimiter = LIMIT\nwireLimiterBottom = BOTTOM\nrenderWireBunchAfter = COVER\n"
                        "wires = W0, W1, W2\nwireBunches = B0, B1, B2\nclamps = C0, C1\n"
                        "[Broken]\nwireLimiter = LIMIT\nwireLimiterBottom = BOTTOM\n"
                        "wires = W0, W1, W2\nwireBunches = B0, B1, B2\nclamps = C0, C1, C2\n"
                        "[Loose]\nwires = W0\nwireBunches = B0\nclamps = C0\n"
                        "[W0]\nwiresBunch = B0\nwireFromBunch = F0\nhotSpot = 3 3\n"
                        "[W1]\nwiresBunch = B1\nwireFromBunch = F1\nhotSpot = 3 3\n"
                        "[W2]\nwiresBunch = B2\nwireFromBunch = GHOST\nhotSpot = 3 3\n"
                        "[C0]\nhotSpot = 10 10\ntargetWire = W0\n"
                        "[C1]\nhotSpot = 10 10\ntargetWire = W1\n"
                        "[C2]\nhotSpot = 10 10\ntargetWire = GHOST\n";

struct Heard : CWiresClampsManagerDelegate {
    std::vector<std::string> calls;
    CSpyItem* hook = nullptr;
    void OnAllClampsRight() override { calls.push_back("all right"); }
    void OnWireTaken() override { calls.push_back("taken"); }
    void OnWireConnected(int32_t clamp) override { calls.push_back("connected " + std::to_string(clamp)); }
    void OnWireDisconnected(int32_t clamp) override { calls.push_back("disconnected " + std::to_string(clamp)); }
    void OnRenderWires() override
    {
        if (hook)
            hook->DrawAt(hook->GetPosition(), 0xFFFFFFFF);
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class WiresClampsTest : public ControlRoomTest {
protected:
    std::unique_ptr<CWiresClampsManager> Make(const std::string& section = "Panel",
                                              const std::vector<Box>& boxes = Boxes)
    {
        if (!room)
            OpenRoom(Ini, boxes);
        auto wires = std::make_unique<CWiresClampsManager>(room, section);
        wires->SetDelegate(&told);
        return wires;
    }
    // The mouse moved there and the carried end dragged after it.
    void DragTo(CWiresClampsManager& wires, int x, int y)
    {
        MoveTo(x, y);
        input->Update();
        wires.DragWire();
    }
    // A wire taken from its bunch and put on a clamp (by their names).
    void Plug(CWiresClampsManager& wires, const std::string& bunch, const std::string& clamp)
    {
        ASSERT_TRUE(wires.PickWire(&Item(bunch)));
        const auto [x, y] = On(clamp);
        DragTo(wires, x, y);
        ASSERT_TRUE(wires.PutWire());
    }
    std::string Plugged(const CWiresClampsManager& wires)
    {
        std::string text;
        for (const auto& clamp : wires.GetClamps())
            text += clamp->GetWire() ? clamp->GetWire()->GetItem()->GetName() : std::string("-");
        return text;
    }
    void Draw(CWiresClampsManager& wires)
    {
        graph->setClearColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
        wires.Render();
        graph->endScene();
    }
    Heard told;
};

} // namespace

TEST_F(WiresClampsTest, ABunchWirePutOnTheStripGoesBackWithoutNotice)
{
    auto wires = Make();
    ASSERT_EQ(wires->GetWires().size(), 3u);
    ASSERT_EQ(wires->GetClamps().size(), 2u);
    EXPECT_FALSE(wires->PickWire(&Item("C0"))); // an empty clamp
    EXPECT_FALSE(wires->PickWire(&Item("LIMIT")));
    ASSERT_TRUE(wires->PickWire(&Item("B0")));
    EXPECT_EQ(room->GetItemOnCursor(), &Item("W0"));
    EXPECT_TRUE(wires->IsOverBottom());
    EXPECT_EQ(wires->GetEndPos(), aVec2(-500.f, -500.f));
    DragTo(*wires, 300, 320);
    EXPECT_TRUE(wires->PutWire());
    EXPECT_TRUE(wires->IsIdle());
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_FALSE(wires->PutWire()); // nothing carried
    EXPECT_TRUE(told.Take().empty());
}

TEST_F(WiresClampsTest, TheEndNeverLeavesTheTwoLimiters)
{
    auto wires = Make();
    wires->PickWire(&Item("B1"));
    const struct {
        int x, y;
        aVec2 end;
        bool bottom;
    } cases[] = {{50, 200, {100.f, 200.f}, false},  {300, 50, {300.f, 100.f}, false},
                 {300, 300, {300.f, 300.f}, false}, {600, 320, {500.f, 320.f}, true},
                 {300, 400, {300.f, 350.f}, true},  {20, 301, {100.f, 301.f}, true}};
    for (const auto& c : cases) {
        DragTo(*wires, c.x, c.y);
        EXPECT_EQ(wires->GetEndPos(), c.end) << c.x << "," << c.y;
        EXPECT_EQ(wires->IsOverBottom(), c.bottom) << c.x << "," << c.y;
    }
    DragTo(*wires, 300, 200);
    EXPECT_FALSE(wires->PutWire()); // on no clamp: the room's press
    EXPECT_FALSE(wires->IsIdle());
}

// The pointer jumps and presses in one frame, no drag between: the press
// lands where the pointer is, not where the end was last dragged.
TEST_F(WiresClampsTest, APressRightAfterAJumpLandsWhereThePointerIs)
{
    const struct {
        const char* what;
        int x, y;
        bool taken; // the press is the wire's
        const char* plugged;
    } cases[] = {{"onto the bare panel", 300, 200, false, "--"},
                 {"onto a clamp", 160, 160, true, "W0-"},
                 {"onto the strip", 300, 320, true, "--"}};
    auto wires = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (wires->IsIdle()) {
            ASSERT_TRUE(wires->PickWire(&Item("B0")));
        }
        DragTo(*wires, 450, 250); // the end dragged to the panel's far side
        MoveTo(c.x, c.y);
        input->Update();
        EXPECT_EQ(wires->PutWire(), c.taken);
        EXPECT_EQ(Plugged(*wires), c.plugged);
        EXPECT_EQ(wires->IsIdle(), c.taken);
    }
}

// A wire dragged from where its press took it and let go over another clamp
// is plugged in there; let go where it was taken or off the clamps, it stays
// carried for a click on a clamp.
TEST_F(WiresClampsTest, AWireLetGoOverAnotherClampIsPluggedInThere)
{
    const struct {
        const char* what;
        const char* from; // where the press takes it
        int x, y;         // where it is let go
        const char* plugged;
        bool carried;
    } cases[] = {{"from its bunch onto a clamp", "B0", 160, 160, "W0-", false},
                 {"back on its bunch", "B0", 160, 410, "--", true},
                 {"on the bare panel", "B0", 300, 200, "--", true},
                 {"from a clamp onto the other", "C0", 260, 160, "-W0", false},
                 {"back on the clamp it came from", "C0", 160, 160, "--", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto wires = Make();
        if (c.from[0] == 'C')
            Plug(*wires, "B0", "C0");
        const auto [x, y] = On(c.from);
        MoveTo(x, y);
        Button(true);
        input->Update();
        ASSERT_TRUE(wires->PickWire(&Item(c.from)));
        DragTo(*wires, c.x, c.y);
        EXPECT_FALSE(wires->DropWire()); // still held
        Button(false);
        input->Update();
        EXPECT_EQ(wires->DropWire(), !c.carried);
        EXPECT_EQ(Plugged(*wires), c.plugged);
        EXPECT_EQ(wires->IsIdle(), !c.carried);
        input->Update();
        EXPECT_FALSE(wires->DropWire()); // once only
    }
}

TEST_F(WiresClampsTest, PluggingExchangesTakingTellsAndAllRightIsReported)
{
    auto wires = Make();
    Plug(*wires, "B0", "C0");
    EXPECT_EQ(Plugged(*wires), "W0-");
    EXPECT_EQ(told.Take(), std::vector<std::string>{"connected 0"});
    Plug(*wires, "B1", "C0"); // W0 comes back onto the cursor where W1 went down
    EXPECT_EQ(Plugged(*wires), "W1-");
    EXPECT_EQ(wires->GetCarried(), wires->FindWire(&Item("W0")));
    EXPECT_EQ(room->GetItemOnCursor(), &Item("W0"));
    EXPECT_EQ(wires->GetEndPos(), aVec2(160.f, 160.f));
    EXPECT_EQ(told.Take(), std::vector<std::string>{"connected 0"});
    const auto [x, y] = On("C1");
    DragTo(*wires, x, y);
    ASSERT_TRUE(wires->PutWire());
    EXPECT_EQ(told.Take(), std::vector<std::string>{"connected 1"});
    EXPECT_TRUE(wires->PickWire(&Item("C0")));
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"taken", "disconnected 0"}));
    EXPECT_FALSE(wires->IsOverBottom());
    DragTo(*wires, 260, 160); // W1 into C1, W0 back on the cursor
    ASSERT_TRUE(wires->PutWire());
    DragTo(*wires, 160, 160);
    ASSERT_TRUE(wires->PutWire());
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"connected 1", "connected 0", "all right"}));
    EXPECT_TRUE(wires->IsIdle());
    EXPECT_TRUE(wires->AreAllClampsRight());
    EXPECT_TRUE(wires->IsClampRight(1));
    EXPECT_FALSE(wires->IsClampRight(2));
}

TEST_F(WiresClampsTest, APluggedWireTakenFromItsBunchLeavesItsClamp)
{
    auto wires = Make("Broken");
    Plug(*wires, "B0", "C2");
    told.Take();
    ASSERT_TRUE(wires->PickWire(&Item("B0")));
    EXPECT_EQ(Plugged(*wires), "---");
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"taken", "disconnected 2"}));
    const auto [x, y] = On("C1");
    DragTo(*wires, x, y);
    wires->PutWire();
    EXPECT_EQ(Plugged(*wires), "-W0-"); // never in two clamps
}

TEST_F(WiresClampsTest, ConnectAllRightTellsEveryClampThenAllRightAndLogsAMissingTarget)
{
    auto wires = Make("Broken");
    wires->ConnectAllRight();
    EXPECT_EQ(Plugged(*wires), "W0W1-");
    EXPECT_EQ(told.Take(),
              (std::vector<std::string>{"connected 0", "connected 1", "connected 2", "all right"}));
    EXPECT_TRUE(log.HasFragment("clamp 2 has no target wire"));
    EXPECT_FALSE(wires->AreAllClampsRight());
}

TEST_F(WiresClampsTest, ArrangeClampsMovesFromTheInitialPlaces)
{
    auto wires = Make("Broken");
    wires->ArrangeClamps({2, 0});    // the wrong length: nothing
    wires->ArrangeClamps({2, 0, 7}); // an index outside: that one skipped
    EXPECT_EQ(Item("C2").GetPosition(), aVec2(150.f, 150.f));
    EXPECT_EQ(Item("C0").GetPosition(), aVec2(250.f, 150.f));
    EXPECT_EQ(Item("C1").GetPosition(), aVec2(250.f, 150.f));
    wires->ArrangeClamps({1, 2, 0});
    EXPECT_EQ(Item("C1").GetPosition(), aVec2(150.f, 150.f));
    EXPECT_EQ(Item("C2").GetPosition(), aVec2(250.f, 150.f));
    EXPECT_EQ(Item("C0").GetPosition(), aVec2(350.f, 150.f));
}

TEST_F(WiresClampsTest, LayersOfTheThreeCasesAndThePanelLast)
{
    auto wires = Make();
    told.hook = &Item("HOOK");
    Plug(*wires, "B0", "C0");
    Draw(*wires); // idle: hook, then the clamp's wire over it, then the panel
    EXPECT_EQ(Pixel(151, 151), Grey);
    EXPECT_EQ(Pixel(162, 162), Red);
    EXPECT_EQ(Pixel(159, 159), White);

    ASSERT_TRUE(wires->PickWire(&Item("B1")));
    DragTo(*wires, 206, 302); // over the strip: the hanging wire under the cover
    Draw(*wires);
    EXPECT_EQ(Pixel(207, 305), Blue);
    EXPECT_EQ(Pixel(211, 305), 0x00FFFFu);
    DragTo(*wires, 202, 292); // in the panel: the carried end over everything but the panel
    Draw(*wires);
    EXPECT_EQ(Pixel(204, 294), Green);
    DragTo(*wires, 156, 156);
    Draw(*wires);
    EXPECT_EQ(Pixel(157, 157), Green);
    EXPECT_EQ(Pixel(159, 159), White);
    wires->SetLocked(true); // paused: the carried wire is not drawn
    Draw(*wires);
    EXPECT_EQ(Pixel(157, 157), Red);
}

TEST_F(WiresClampsTest, ASaveAndLoadGiveTheSameClampsAndNothingCarried)
{
    auto wires = Make("Broken");
    Plug(*wires, "B0", "C1");
    Plug(*wires, "B1", "C0");
    Plug(*wires, "B2", "C2"); // hangs from no picture: saved as an empty name
    ASSERT_TRUE(wires->PickWire(&Item("C0")));
    auto loaded = Make("Broken");
    SaveInto(*wires, *loaded);
    EXPECT_EQ(Plugged(*loaded), "-W0-");
    EXPECT_TRUE(loaded->IsIdle());
    EXPECT_TRUE(log.HasFragment("the wire W2 has no wireFromBunch item"));
}

TEST_F(WiresClampsTest, WithoutLimitersTheEndStaysOffScreenAndWithoutPanelNothingIsOnTop)
{
    std::vector<Box> boxes(Boxes.begin(), Boxes.end() - 1);
    auto wires = Make("Loose", boxes);
    EXPECT_TRUE(log.HasFragment("no item PANEL in [Loose]"));
    ASSERT_TRUE(wires->PickWire(&Item("B0")));
    DragTo(*wires, 160, 160);
    EXPECT_EQ(wires->GetEndPos(), aVec2(-500.f, -500.f));
    EXPECT_FALSE(wires->PutWire());
    wires->ConnectAllRight();
    Draw(*wires);
    EXPECT_EQ(Pixel(159, 159), Red);
}
