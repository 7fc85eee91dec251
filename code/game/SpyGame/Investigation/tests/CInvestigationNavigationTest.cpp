// Moving between rooms: close-ups and the room stack, doors, stepping back,
// room placement, the back button and the dimming of the rooms behind.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemDoor.h"

#include "umbr/kernel/aOptionsFile.h"

using namespace investtest;

namespace {

using Names = std::vector<std::string>;

class Navigation : public InvestigationTest {
protected:
    void SetUp() override
    {
        InvestigationTest::SetUp();
        roomTrace.clear();
        WriteRoom("Rooms", "Hall", 1024, 630);
        WriteRoom("Rooms", "Study", 1024, 630);
        WriteRoom("CloseUps", "Desk", 600, 400);
        WriteRoom("CloseUps", "Drawer", 300, 200);
        for (const char* path : {"Rooms/Hall", "Rooms/Study", "CloseUps/Desk", "CloseUps/Drawer"})
            AppendClass(path);
        WriteCase("[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nStudy\nDesk\nDrawer\n");
    }
    void AppendClass(const std::string& path)
    {
        const std::string name = path.substr(path.find('/') + 1);
        const char* paint = name == "Hall" ? "ffffff" : name == "Desk" ? "00ff00" : "0000ff";
        WriteData("GameData/_Locations/" + path + "/room.ini",
                  "[Room]\nClass = TraceRoom\nPaint = " + std::string(paint) + "\nRoomName = name_" + name +
                      "\nRoomSize = " + (name == "Desk" ? "600 400" : name == "Drawer" ? "300 200" : "1024 630") +
                      "\n");
        // The Desk's display name is empty.
        WriteData("GameData/Language/English/_Locations/" + path + "/room.txt",
                  "name_" + name + " = \"" + (name == "Desk" ? "" : name) + "\"\n");
    }
    // Loaded, created, reset and entered in the Hall.
    void Start(bool withDialogs = false)
    {
        Make(withDialogs);
        inv->Load(Base, "Case");
        LoadQueued();
        inv->Create();
        inv->Reset(false);
        inv->Entry();
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
        roomTrace.clear();
    }
    // Frames of 0.05 s until a close-up jumped to has shown its opening moment.
    static constexpr int Opening = 7;
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            inv->FrameMove(0.05f);
    }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
    Names Stack()
    {
        Names names;
        for (CRoomBase* room : inv->GetRoomStack())
            names.push_back(room->GetName());
        return names;
    }
    Names Entries()
    {
        Names entries;
        for (const std::string& line : roomTrace)
            if (line.rfind("enter:", 0) == 0)
                entries.push_back(line.substr(6));
        return entries;
    }
};

} // namespace

TEST_F(Navigation, CloseUpsStackUpAndStepBackInReverseOrder)
{
    Start();
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    EXPECT_EQ(inv->GetState(), CInvestigation::StateFadeIn);
    EXPECT_FLOAT_EQ(inv->GetFade(), 0.f);
    EXPECT_EQ(Stack(), (Names{"Hall"}));
    // The fade-in: 0.4, 0.8, 1.0; one room change once its opening moment is over.
    const int before = inv->roomChanges;
    for (float fade : {0.4f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}) {
        EXPECT_EQ(inv->roomChanges, before);
        EXPECT_EQ(inv->GetState(), CInvestigation::StateFadeIn);
        inv->FrameMove(0.05f);
        EXPECT_NEAR(inv->GetFade(), fade, 1e-5f);
        EXPECT_NEAR(inv->GetCurrentRoom()->GetAlpha(), fade, 1e-5f);
    }
    EXPECT_EQ(inv->roomChanges, before + 1);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    Steps(2);
    EXPECT_EQ(inv->roomChanges, before + 1);

    ASSERT_TRUE(inv->JumpToRoom("Drawer", true, false));
    Steps(Opening);
    EXPECT_EQ(Stack(), (Names{"Hall", "Desk"}));
    EXPECT_EQ(Current(), "Drawer");

    const struct {
        const char* current;
        Names stack;
    } backs[] = {{"Desk", {"Hall"}}, {"Hall", {}}};
    for (const auto& back : backs) {
        ASSERT_TRUE(inv->GoBack());
        EXPECT_EQ(inv->GetState(), CInvestigation::StateFadeOut);
        Steps(3);
        EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying) << back.current;
        EXPECT_EQ(Current(), back.current);
        EXPECT_EQ(Stack(), back.stack) << back.current;
    }
    EXPECT_EQ(Entries(), (Names{"Desk", "Drawer", "Desk", "Hall"}));
    // Stepping back onto a room with a room still stacked keeps it opaque.
    EXPECT_FLOAT_EQ(inv->GetFade(), 1.f);
}

// A room's entry line is said on a visit, not on the way back out of a
// close-up over it.
TEST_F(Navigation, BackFromACloseUpSaysNoEntryLine)
{
    WriteData("GameData/_Investigations/Case/Hall/Mira.ai", "[ROOM]\nFirstEnter = hall_first\nEnterToRoom = hall_again\n");
    WriteData("GameData/_Investigations/Case/Desk/Mira.ai", "[ROOM]\nFirstEnter = desk_first\nEnterToRoom = desk_again\n");
    Start();
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Steps(Opening);
    ASSERT_TRUE(inv->GoBack());
    Steps(3);
    ASSERT_EQ(Current(), "Hall");
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Steps(Opening);
    Names words;
    for (const std::string& line : roomTrace)
        if (line.rfind("word:", 0) == 0)
            words.push_back(line.substr(5));
    EXPECT_EQ(words, (Names{"desk_first", "desk_again"}));
}

TEST_F(Navigation, DoorJumpsEmptyTheStackAndBadTargetsChangeNothing)
{
    Start();
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    Steps(Opening);
    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    EXPECT_EQ(Current(), "Study");
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(roomTrace, (Names{"leave:Hall", "enter:Desk", "leave:Desk", "enter:Study"}));

    roomTrace.clear();
    for (const char* target : {"Study", "Nowhere"}) {
        EXPECT_FALSE(inv->JumpToRoom(target, true, false)) << target;
        EXPECT_EQ(Current(), "Study");
        EXPECT_TRUE(Stack().empty());
    }
    EXPECT_TRUE(roomTrace.empty());

    // With nothing stacked a step back opens the map; without a map nothing moves.
    EXPECT_TRUE(inv->GoBack());
    EXPECT_EQ(Current(), "Study");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_TRUE(roomTrace.empty());

    // "_BACK" leaves the room and asks for a step back.
    EXPECT_TRUE(inv->JumpToRoom("_BACK", false, false));
    EXPECT_TRUE(inv->IsBackRequested());
    EXPECT_EQ(roomTrace, (Names{"leave:Study"}));
}

TEST_F(Navigation, DoNotPushLeavesTheStackAndTheMapButtonAlone)
{
    const struct {
        bool doNotPush;
        Names stack;
        bool mapEnabled;
    } cases[] = {{false, {"Hall"}, false}, {true, {}, true}};
    Start(true);
    for (const auto& c : cases) {
        inv->Reset(false);
        inv->Entry();
        Widget("map_button")->SetEnabled(true);
        ASSERT_TRUE(inv->JumpToRoom("Desk", true, c.doNotPush));
        EXPECT_EQ(Stack(), c.stack) << c.doNotPush;
        EXPECT_EQ(Widget("map_button")->IsEnabled(true), c.mapEnabled) << c.doNotPush;
        EXPECT_EQ(inv->GetState(), CInvestigation::StateFadeIn);
    }
}

TEST_F(Navigation, BackButtonFollowsTheCloseUpWhenTheRoomAllowsIt)
{
    const struct {
        bool noBackItem;
        bool visible;
    } cases[] = {{false, true}, {true, false}};
    Start(true);
    CPersonage* mira = personages->GetCurrentPersonage();
    ASSERT_NE(mira, nullptr);
    for (const auto& c : cases) {
        inv->Reset(false);
        inv->Entry();
        mira->GetRoomInfo("Drawer").noBackItem = c.noBackItem;
        ASSERT_TRUE(inv->JumpToRoom("Drawer", true, false));
        Steps(Opening);
        GUI::Widget* back = Widget("back_button");
        EXPECT_EQ(back->IsVisible(true), c.visible) << c.noBackItem;
        if (c.visible) {
            // The Drawer's view is 362, 215, 300 x 200.
            EXPECT_EQ(back->GetAbsoluteX(), 651);
            EXPECT_EQ(back->GetAbsoluteY(), 183);
        }
    }
}

TEST(InvestigationPlacement, CentresRoomsAndFramesCloseUps)
{
    const aRect area(0, 0, 1024, 768);
    const struct {
        uint16_t w, h;
        int32_t minHeight;
        float x, y;
        int32_t frame;
    } cases[] = {
        {1024, 700, 0, 0.f, 34.f, 0},     // taller than 630: the whole area
        {1024, 600, 0, 0.f, 15.f, 0},     // the upper 630 pixels
        {1024, 630, 0, 0.f, 0.f, 0},      // a full-size room
        {600, 400, 0, 212.f, 115.f, 449}, // the sample's desk
        {300, 200, 0, 362.f, 215.f, 249}, // 199 + 5 x floor(50 / 5)
        {300, 203, 0, 362.f, 213.f, 249}, // 199 + 5 x floor(53 / 5)
        {300, 100, 0, 362.f, 265.f, 149}, // below 199 stays h + 49
        {300, 100, 180, 362.f, 265.f, 180},
        {600, 600, 0, 212.f, 34.f, 649}, // the frame would start above the top: 10 below it
    };
    for (const auto& c : cases) {
        const aVec2 at = CInvestigation::PlaceRoom(area, c.w, c.h, c.minHeight);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.w << "x" << c.h;
        if (c.frame) {
            EXPECT_EQ(CInvestigation::CloseUpFrameHeight(c.h, c.minHeight), c.frame) << c.h;
        }
        EXPECT_EQ(CInvestigation::IsCloseUp(area, c.w, c.h), c.frame != 0) << c.w << "x" << c.h;
    }
}

TEST(InvestigationPlacement, BackButtonStaysOnScreen)
{
    const struct {
        aRect view;
        float x, y;
    } cases[] = {
        {aRect(980, 100, 60, 50), 1010.f, 68.f}, // not 1029
        {aRect(212, 115, 600, 400), 801.f, 83.f},
        {aRect(0, 10, 1024, 630), 1010.f, 0.f},
    };
    for (const auto& c : cases) {
        const aVec2 at = CInvestigation::BackButtonPosition(c.view);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
    }
}

// The back button (60 x 30) moved wholly onto the screen and off the panel's
// buttons: the menu button at the top right, the solve button in the middle.
TEST(InvestigationPlacement, BackButtonFitsBesideThePanelButtons)
{
    const std::vector<aRect> buttons = {aRect(954, 8, 60, 30), aRect(482, 8, 60, 30)};
    const struct {
        aVec2 at;
        std::vector<aRect> buttons;
        float x, y;
    } cases[] = {
        {aVec2(801.f, 83.f), buttons, 801.f, 83.f},      // free: where the room puts it
        {aVec2(1010.f, 0.f), {}, 964.f, 0.f},            // a full-screen room: onto the screen
        {aVec2(1010.f, 0.f), buttons, 890.f, 0.f},       // and left of the menu button
        {aVec2(1010.f, 68.f), buttons, 964.f, 68.f},     // below the menu button already
        {aVec2(500.f, 20.f), buttons, 418.f, 20.f},      // left of the solve button
        {aVec2(-20.f, 760.f), buttons, 0.f, 738.f},      // the bottom left corner
        {aVec2(20.f, 0.f), {aRect(0, 0, 100, 40)}, 20.f, 44.f}, // no room on the left: below
    };
    for (const auto& c : cases) {
        const aVec2 at = CInvestigation::FitBackButton(c.at, 60, 30, c.buttons);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Navigation, RoomsBehindACloseUpAreDarkened)
{
    Start();
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    // Half-way through the fade-in: the Hall under it darkened by round(0.5 x 176).
    inv->SetFade(0.5f);
    inv->GetCurrentRoom()->SetAlpha(0.5f);
    Render([this] { inv->RenderRoomStack(); });
    EXPECT_EQ(Pixel(5, 5), 0xA7A7A7u); // 255 x (1 - 88 / 255)
    Steps(3);
    Render([this] { inv->RenderRoomStack(); });
    EXPECT_EQ(Pixel(5, 5), 0x4F4F4Fu);  // 255 x (1 - 176 / 255)
    EXPECT_EQ(Pixel(300, 300), 0x00FF00u); // the Desk itself
    // A second close-up: the Hall is darkened twice, the Desk once.
    ASSERT_TRUE(inv->JumpToRoom("Drawer", true, false));
    Steps(Opening);
    Render([this] { inv->RenderRoomStack(); });
    EXPECT_EQ(Pixel(5, 5), 0x181818u);
    EXPECT_EQ(Pixel(220, 120), 0x004F00u);
    EXPECT_EQ(Pixel(400, 300), 0x0000FFu);
}

// A door names the room it leads to; the back item, the backdrop of a
// close-up, names nothing: the room below stays unnamed while it is open.
TEST_F(Navigation, ExitTooltipNamesTheDoorsRoomAndNothingBehind)
{
    Start(true);
    CSpyItem backItem;
    const struct {
        const char* room; // close-up entered from the one before
        const char* leadsTo;
        const char16_t* text;
    } cases[] = {{"Desk", "Study", u"Study"}, {"Drawer", "Desk", u"@EMPTY_LOCALE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        ASSERT_TRUE(inv->JumpToRoom(c.room, true, false));
        Steps(Opening);
        auto& room = static_cast<TraceRoom&>(*inv->GetCurrentRoom());
        aOptionsFile definition;
        definition.AddSection("Door");
        ASSERT_TRUE(definition.SelectSection("Door"));
        definition.SetValue("UseRoom", c.leadsTo);
        definition.SetValue("ShowRoomName", "1");
        CSpyItemDoor door;
        door.OneTimeInit(definition);
        const aRect& view = room.GetViewRect();
        const int mouseX = view.x + view.width / 4;

        room.FocusBack(&backItem);
        inv->UpdateArrowTooltip(0.25f, mouseX, 300);
        EXPECT_FALSE(inv->IsTooltipShown());
        EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.f);

        room.Focus(&door);
        inv->UpdateArrowTooltip(0.25f, mouseX, 300);
        EXPECT_TRUE(inv->IsTooltipShown());
        EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.25f);
        EXPECT_EQ(Widget("help_for_room_text")->GetText(), c.text);
        const int width = 8 * int(std::u16string(c.text).size());
        EXPECT_EQ(Widget("help_for_room_text")->GetWidth(), width + 16);
        EXPECT_EQ(Widget("help_for_room")->GetWidth(), width + 32);
        EXPECT_EQ(Widget("help_for_room")->GetHeight(), 28);
        // A quarter across the view: a quarter of the frame left of the pointer.
        EXPECT_EQ(Widget("help_for_room")->GetAbsoluteX(), mouseX - (width + 32 + 2) / 4);
        inv->UpdateArrowTooltip(0.25f, mouseX, 300);
        EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.5f);
        room.FocusBack(nullptr);
        inv->UpdateArrowTooltip(0.25f, mouseX, 300);
        EXPECT_FALSE(inv->IsTooltipShown());
        EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.f);
    }
}

namespace {

// A map room of the stand-in map class.
class TestMap : public CGlobalMap {
public:
    static std::string GetClassStaticName() { return "TestMap"; }
    static std::unique_ptr<CRoomBase> Create() { return std::make_unique<TestMap>(); }
    std::string GetClassName() const override { return GetClassStaticName(); }
};
const bool testMapRegistered = GetRoomClassRegistry().Register(TestMap::GetClassStaticName(), &TestMap::Create);

class MapNavigation : public Navigation {
protected:
    void SetUp() override
    {
        Navigation::SetUp();
        WriteData("GameData/_Locations/Global/GlobalMap/room.ini", "[Room]\nClass = TestMap\nRoomSize = 1024 768\n");
        WriteCase("[Main]\nStartRoom = Hall\n[Map]\nDisableBtn = 1\n"
                  "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nStudy\nDesk\nDrawer\nGlobalMap\n");
    }
};

} // namespace

TEST_F(MapNavigation, TheMapStacksTheRoomAndGivesItBack)
{
    Start(true);
    ASSERT_NE(inv->GetMapRoom(), nullptr);
    EXPECT_FALSE(inv->IsMapEnabled());
    EXPECT_FALSE(static_cast<CGlobalMap*>(inv->GetMapRoom())->mapEnabled);
    Widget("cards_button")->SetEnabled(true);

    inv->OpenGlobalMap();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateMap);
    EXPECT_EQ(inv->GetSavedState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "GlobalMap");
    EXPECT_EQ(Stack(), (Names{"Hall"}));
    EXPECT_FALSE(Widget("cards_button")->IsEnabled(true));
    EXPECT_TRUE(Widget("back_button")->IsVisible(true)); // the map's own way out

    inv->CloseGlobalMap();
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "Hall");
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Widget("cards_button")->IsEnabled(true));
    EXPECT_EQ(roomTrace, (Names{"leave:Hall", "enter:Hall"}));

    // A step back from an unstacked close-up opens the map over it.
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, true));
    Steps(Opening);
    ASSERT_TRUE(inv->GoBack());
    EXPECT_EQ(Current(), "GlobalMap");
    EXPECT_EQ(Stack(), (Names{"Desk"}));

    // A close-up jump onto the map is logged and made.
    inv->CloseGlobalMap();
    log.Clear();
    ASSERT_TRUE(inv->JumpToRoom("GlobalMap", true, false));
    EXPECT_TRUE(log.HasFragment("CInvestigation::JumpToRoom: currRoom != globalMap "));
    EXPECT_EQ(Current(), "GlobalMap");
}

// A jump while the map is open (the map's own choice, an event run as it
// opens) enters the room jumped to and no other: the room under the map is not
// entered and left on the way. A close-up stacks the room under the map.
TEST_F(MapNavigation, AJumpFromTheMapEntersOnlyItsTarget)
{
    struct Case {
        const char* room;
        bool closeUp;
        Names stack;
    };
    const Case cases[] = {{"Study", false, {}}, {"Hall", false, {}}, {"Desk", true, {"Hall"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Start(true);
        inv->OpenGlobalMap();
        roomTrace.clear();
        ASSERT_TRUE(inv->JumpToRoom(c.room, c.closeUp, false));
        EXPECT_EQ(roomTrace, Names{std::string("enter:") + c.room});
        EXPECT_EQ(Current(), c.room);
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(inv->GetState(), c.closeUp ? CInvestigation::StateFadeIn : CInvestigation::StatePlaying);
        Steps(Opening);
        EXPECT_EQ(inv->GetCurrentRoom()->GetState(), uint32_t(CRoomBase::StateRunning));
        DropServers();
    }
}

TEST_F(MapNavigation, WithoutAStartRoomPlayStartsOnTheMap)
{
    WriteCase("[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n", "Hall\nGlobalMap\n");
    Make(true);
    inv->Load(Base, "Case");
    LoadQueued();
    inv->Create();
    inv->Reset(false);
    log.Clear();
    inv->Entry();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateMap);
    EXPECT_EQ(Current(), "GlobalMap");
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(Widget("map_button")->IsEnabled(true));
    EXPECT_FALSE(log.HasFragment("Not exist map"));
}

namespace {

// A journal room of the stand-in journal class.
class TestJournal : public CJournal {
public:
    static std::string GetClassStaticName() { return "TestJournal"; }
    static std::unique_ptr<CRoomBase> Create() { return std::make_unique<TestJournal>(); }
    std::string GetClassName() const override { return GetClassStaticName(); }
};
const bool testJournalRegistered =
    GetRoomClassRegistry().Register(TestJournal::GetClassStaticName(), &TestJournal::Create);

class JournalNavigation : public Navigation {
protected:
    void SetUp() override
    {
        Navigation::SetUp();
        WriteData("GameData/_Locations/Global/Journal/room.ini", "[Room]\nClass = TestJournal\nRoomSize = 1024 768\n");
        WriteCase("[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nDesk\nJournal\n");
    }
};

} // namespace

TEST_F(JournalNavigation, TheJournalOpensOverPlayAndStepsBackAtOnce)
{
    Start(true);
    ASSERT_NE(inv->GetJournalRoom(), nullptr);
    Widget("map_button")->SetEnabled(true);
    inv->OpenJournal();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateJournal);
    EXPECT_EQ(Current(), "Journal");
    EXPECT_EQ(Stack(), (Names{"Hall"}));
    EXPECT_FALSE(Widget("map_button")->IsEnabled(true));
    inv->CloseJournal();
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "Hall");
    EXPECT_TRUE(Widget("map_button")->IsEnabled(true));

    // Stepping back out of the journal uses fade 0: the room below comes in the next frame.
    inv->OpenJournal();
    ASSERT_TRUE(inv->GoBack());
    EXPECT_EQ(inv->GetState(), CInvestigation::StateFadeOut);
    EXPECT_FLOAT_EQ(inv->GetFade(), 0.f);
    Steps(1);
    EXPECT_EQ(Current(), "Hall");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);

    // With nothing stacked the journal stays.
    inv->SetCurrentRoom(inv->GetJournalRoom());
    inv->SetState(CInvestigation::StateJournal);
    inv->CloseJournal();
    EXPECT_EQ(Current(), "Journal");
    EXPECT_EQ(inv->GetState(), CInvestigation::StateJournal);
}

// A back request with nothing on the stack: the room the player is in is
// entered again, or the map opens when there is one; play takes clicks again.
TEST_F(Navigation, BackWithAnEmptyStackEntersTheRoomAgain)
{
    Start(true);
    CRoomBase* hall = inv->GetCurrentRoom();
    hall->Leave();
    inv->SetBackRequested(true);
    EXPECT_EQ(inv->FrameMove(0.05f), CInvestigation::StatePlaying);
    EXPECT_FALSE(inv->IsBackRequested());
    EXPECT_EQ(Current(), "Hall");
    EXPECT_EQ(Entries(), Names{"Hall"});
    EXPECT_EQ(hall->GetState(), uint32_t(CRoomBase::StateRunning));
}

TEST_F(MapNavigation, BackWithAnEmptyStackOpensTheMap)
{
    Start(true);
    inv->GetCurrentRoom()->Leave();
    inv->SetBackRequested(true);
    inv->FrameMove(0.05f);
    EXPECT_FALSE(inv->IsBackRequested());
    EXPECT_EQ(Current(), "GlobalMap");
    EXPECT_EQ(inv->GetState(), CInvestigation::StateMap);
}
