// The layout debugging aid in play: the selection command typed through
// window message 1024, and the overlay that outlines the selected items and
// measures the one under the cursor while X or Z is held.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "platform/input/KeyTable.h"

using namespace investtest;

namespace {

using Names = std::vector<std::string>;
namespace inject = plat::input::inject;

constexpr uint8_t KeyX = 0x2D, KeyZ = 0x2C;

// Hall: the whole-room BACKGROUND and KEY; Study: LAMP and the group COINS
// of COIN1 and COIN2.
class Debug : public InvestigationTest {
protected:
    void SetUp() override
    {
        InvestigationTest::SetUp();
        roomTrace.clear();
        Room("Hall", {{"BACKGROUND", 0, 0, 1024, 630, ""}, {"KEY", 100, 100, 50, 50, ""}});
        Room("Study", {{"LAMP", 200, 200, 40, 40, ""},
                       {"COIN1", 300, 300, 20, 20, "COINS"},
                       {"COIN2", 340, 300, 20, 20, "COINS"}});
        WriteCase("[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nStudy\n");
        Start();
    }
    // Made, loaded, created, reset and entered in the Hall, with the cheat keys on.
    void Start()
    {
        Make();
        settings->EnableCheatKeys = true;
        LoadAndEnter();
    }
    void TearDown() override
    {
        InvestigationTest::TearDown();
        plat::input::Reset();
    }
    struct ItemSpec {
        const char* name;
        int x, y, w, h;
        const char* group;
    };
    void Room(const std::string& name, const std::vector<ItemSpec>& items)
    {
        std::string ini, layouts;
        for (const ItemSpec& item : items) {
            std::string lower = item.name;
            for (char& c : lower)
                c = char(std::tolower(c));
            layouts += "@" + lower + " {X=" + std::to_string(item.x) + ", Y=" + std::to_string(item.y) +
                       ", Width=" + std::to_string(item.w) + ", Height=" + std::to_string(item.h) + "}\n";
            ini += std::string("[") + item.name + "]\nObject = " + lower + "\n";
            if (*item.group)
                ini += std::string("Group = ") + item.group + "\nInGroup = 1\n";
        }
        WriteData("GameData/_Locations/Rooms/" + name + "/room.ini",
                  "[Room]\nClass = TraceRoom\nRoomSize = 1024 630\n");
        WriteData("GameData/_Locations/Rooms/" + name + "/items.ini", ini);
        WriteData("GameData/Language/English/_Locations/Rooms/" + name + "/layouts.list", layouts);
    }
    // The command typed one character a message, then run.
    void Command(const std::string& text, uint32_t message = 1024)
    {
        inv->WindowProc(nullptr, message, 0, 0);
        for (char c : text)
            inv->WindowProc(nullptr, message, 1, c);
        inv->WindowProc(nullptr, message, 2, 0);
    }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
    Names Selected()
    {
        Names names;
        for (const CSpyItem* item : inv->GetDebugItems())
            names.push_back(item->GetName());
        return names;
    }
    Names Stack()
    {
        Names names;
        for (CRoomBase* room : inv->GetRoomStack())
            names.push_back(room->GetName());
        return names;
    }
    // The pointer over a point of the room, seen by one room frame.
    void Point(int x, int y)
    {
        MoveTo(x, y);
        input->Update();
        inv->GetCurrentRoom()->Update(0.02f, false);
    }
    void Keys(std::initializer_list<uint8_t> down)
    {
        for (uint8_t key : {KeyX, KeyZ, plat::input::key::LeftCtrl})
            inject::KeyUp(key);
        for (uint8_t key : down)
            inject::KeyDown(key);
        input->Update();
    }
    void DrawDebug()
    {
        ASSERT_TRUE(graph->beginScene());
        inv->RenderDebug();
        graph->endScene();
    }
};

} // namespace

TEST_F(Debug, CommandMovesToTheRoomAndSelectsTheItemOrItsGroup)
{
    const struct {
        const char* command;
        const char* room;
        Names stack;
        Names selected;
    } cases[] = {
        {"Study.LAMP", "Study", {"Hall"}, {"LAMP"}},
        {"Study.COINS", "Study", {"Hall"}, {"COIN1", "COIN2"}}, // no such item: its group
        {"Study.NOTHING", "Study", {"Hall"}, {}},
        {"Hall.KEY", "Hall", {}, {"KEY"}},               // already there: no move
        {"Cellar.KEY", "Hall", {}, {"KEY"}},             // no such room: the current one
        {"KEY", "Hall", {}, {}},                         // no point: a room name alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        DropServers();
        Start();
        const int before = inv->roomChanges;
        Command(c.command);
        EXPECT_EQ(Current(), c.room);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(inv->roomChanges, before + (c.stack.empty() ? 0 : 1));
    }
}

TEST_F(Debug, CommandIsIgnoredWithoutCheatKeysOutsidePlayAndForOtherMessages)
{
    const struct {
        const char* name;
        bool cheats;
        int32_t state;
        uint32_t message;
    } cases[] = {
        {"without EnableCheatKeys", false, CInvestigation::StatePlaying, 1024},
        {"on the map", true, CInvestigation::StateMap, 1024},
        {"another message", true, CInvestigation::StatePlaying, 1025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->EnableCheatKeys = c.cheats;
        inv->SetState(c.state);
        Command("Study.LAMP", c.message);
        EXPECT_EQ(Current(), "Hall");
        EXPECT_TRUE(Selected().empty());
    }
    // Text typed before a clear is forgotten.
    settings->EnableCheatKeys = true;
    inv->SetState(CInvestigation::StatePlaying);
    for (char c : std::string("Junk"))
        inv->WindowProc(nullptr, 1024, 1, c);
    Command("Hall.KEY");
    EXPECT_EQ(Selected(), Names{"KEY"});
}

TEST_F(Debug, OverlayOutlinesTheSelectionAndChecksTheItemUnderTheCursor)
{
    Command("Study.COINS");
    CRoomBase* study = inv->GetCurrentRoom();
    ASSERT_EQ(Current(), "Study");
    CSpyItem* coin1 = study->FindItem("COIN1");
    CSpyItem* coin2 = study->FindItem("COIN2");
    aGDI& gdi = hub->GetGDI();

    // Nothing under the cursor: both outlined in the current colour.
    Point(600, 500);
    gdi.color = 0xFFFF0000;
    graph->setClearColor(0xFF000000);
    DrawDebug();
    EXPECT_EQ(Pixel(300, 300), 0xFF0000u);
    EXPECT_EQ(Pixel(340, 300), 0xFF0000u);
    EXPECT_EQ(Pixel(310, 310), 0x000000u); // outline only

    // Under the cursor the second one: white from there on.
    Point(350, 310);
    ASSERT_EQ(study->FindItemUnderCursor(), coin2);
    gdi.color = 0xFFFF0000;
    DrawDebug();
    EXPECT_EQ(Pixel(300, 300), 0xFF0000u);
    EXPECT_EQ(Pixel(340, 300), 0xFFFFFFu);

    const struct {
        const char* name;
        std::initializer_list<uint8_t> keys;
        CSpyItem* plain;
        CSpyItem* visible;
    } cases[] = {
        {"no key", {}, nullptr, nullptr},
        {"X", {KeyX}, coin2, nullptr},
        {"Z", {KeyZ}, nullptr, coin2},
        {"Z with left Control", {KeyZ, plat::input::key::LeftCtrl}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inv->GetClickChecker().Clear();
        Keys(c.keys);
        DrawDebug();
        EXPECT_EQ(inv->GetClickChecker().GetPlainItem(), c.plain);
        EXPECT_EQ(inv->GetClickChecker().GetVisibleItem(), c.visible);
    }
    // A picked or hidden selected item is not outlined.
    coin1->SetVisible(false);
    Keys({});
    gdi.color = 0xFFFF0000;
    DrawDebug();
    EXPECT_EQ(Pixel(300, 300), 0x000000u);
}

TEST_F(Debug, OverlayLeavesTheBackgroundUnmeasured)
{
    Point(600, 500);
    ASSERT_NE(inv->GetCurrentRoom()->FindItemUnderCursor(), nullptr);
    EXPECT_EQ(inv->GetCurrentRoom()->FindItemUnderCursor()->GetName(), "BACKGROUND");
    Keys({KeyX, KeyZ});
    DrawDebug();
    EXPECT_EQ(inv->GetClickChecker().GetPlainItem(), nullptr);
    EXPECT_EQ(inv->GetClickChecker().GetVisibleItem(), nullptr);
}
