// Running the events: room events before the investigation's, and what each
// kind does to the personages, the inventory, the rooms, the panel and the
// play state.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CSpyEventBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <functional>

using namespace investtest;

namespace {

using Names = std::vector<std::string>;

// Fixture that runs event files against a small case. SetUp writes the rooms, Start writes the
// case and takes it as far as Entry, and Run then swaps in another set of events for a single
// ProcessEvents call. A test can therefore check events that fire during Entry (given to Start) or
// one event from a known state (given to Run).
class EventsPlay : public InvestigationTest {
protected:
    void SetUp() override
    {
        InvestigationTest::SetUp();
        // The trace is not a member of the fixture: the lambdas of the kinds table read it without
        // capturing anything. It outlives a test and has to be emptied before the next one.
        roomTrace.clear();
        Room("Rooms", "Hall", "1024 630", "DOOR", "");
        Room("CloseUps", "Desk", "600 400", "BOX", "");
        Room("Global", "Inventory", "1024 630", "KEY_INV", "IsQuestItem = Inventory\n");
        Room("Rooms", "Hold", "1024 630", "LENS", "IsQuestItem = Inventory\n");
        // Replaces the room.ini that the Room call for Desk has just written, so it must come
        // after that call. The second name gives ChangeRoomName something to switch to; the first
        // is the one the room starts with.
        WriteData("GameData/_Locations/CloseUps/Desk/room.ini",
                  "[Room]\nClass = TraceRoom\nRoomSize = 600 400\nRoomName = ROOM_DESK, ROOM_DESK_OPEN\n");
        // One of the case's two dossiers is already owned, so a win can show that it adds the
        // other and does not enter this one twice.
        g_profile.dossiers = {"ardelle_pellam"};
    }
    void TearDown() override
    {
        // g_profile is global, so dossiers gained here would otherwise be seen by later tests.
        g_profile.dossiers.clear();
        InvestigationTest::TearDown();
    }
    // A trace room of one item (with the extra keys) under _Locations/<sub>/.
    void Room(const std::string& sub, const std::string& name, const std::string& size, const std::string& item,
              const std::string& keys)
    {
        // The lower-case name links two files: items.ini refers to it as Object, and layouts.list
        // defines it with a leading "@". DOOR gives "Object = door" and "@door {...}". Changing
        // one spelling alone would leave the item without its layout.
        std::string object = item;
        for (char& c : object)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        WriteData("GameData/_Locations/" + sub + "/" + name + "/room.ini",
                  "[Room]\nClass = TraceRoom\nRoomSize = " + size + "\n");
        WriteData("GameData/_Locations/" + sub + "/" + name + "/items.ini",
                  "[" + item + "]\nObject = " + object + "\n" + keys);
        WriteData("GameData/Language/English/_Locations/" + sub + "/" + name + "/layouts.list",
                  "@" + object + " {X=0, Y=0, Width=10, Height=10}\n");
    }
    // Loaded, created, reset and entered in the Hall with these events of the
    // investigation and of the Hall.
    void Start(const std::string& events, const std::string& hallEvents = "", bool withDialogs = false)
    {
        // The list passed second must name each room a test touches, because the Room and Item
        // helpers look them up in the loaded case. Both personages are active from the start, and
        // Mira, the first, is the current one.
        WriteCase("[Main]\nStartRoom = Hall\nDossies = ardelle_pellam, vorn_case\n"
                  "[Personages]\nPersonagesList = Mira, Rolf\nStartPersonages = Mira, Rolf\n",
                  "Hall\nDesk\nInventory\nHold\n");
        // The events are written before Load, so the case already has them at Entry. Entry itself
        // runs events: a test that wants a quiet start passes an empty string and uses Run later.
        WriteData("GameData/_Investigations/Case/_events.ini", events);
        if (!hallEvents.empty())
            WriteData("GameData/_Investigations/Case/Hall/_events.ini", hallEvents);
        Make(withDialogs);
        inv->Load(Base, "Case");
        // Load queues work that has to be finished before Create, and Reset has to come before
        // Entry.
        LoadQueued();
        inv->Create();
        inv->Reset(false);
        inv->Entry();
    }
    // The investigation's events replaced by these, and one call of ProcessEvents.
    bool Run(const std::string& events)
    {
        WriteData("GameData/_Investigations/Case/_events.ini", events);
        // AddEvents adds to what is there, so the old events go first. Afterwards index 0 of
        // InvestigationEvent is the first event of the new text. The Hall's own events are left as
        // they are.
        inv->GetEvents().Clear();
        inv->GetEvents().AddEvents(Base + "Case/_events.ini");
        // Emptied just before the call, so that checks on the log and the trace see what this one
        // call did and nothing from Start.
        log.Clear();
        roomTrace.clear();
        // The result says whether an event was performed, which is not the same as fired: a
        // missing flash film is marked as fired and still gives false. Tests that care check both.
        return inv->ProcessEvents();
    }
    CRoomBase* Room(const std::string& name) { return rooms->GetRoom(name); }
    CSpyItem* Item(const std::string& room, const std::string& name) { return rooms->GetItem(room, name); }
    // Dereferenced without a check, so the name must be in the case's PersonagesList. Names such
    // as Ghost belong in event texts, not here.
    CPersonage& Personage(const std::string& name) { return *personages->GetPersonage(name); }
    // at() throws on an index past the end, so a section that was not read as an event ends the
    // test instead of reading beyond the list.
    CSpyEventBase* InvestigationEvent(size_t i) { return inv->GetEvents().GetEvents().at(i).get(); }
    CSpyEventBase* HallEvent(size_t i) { return Room("Hall")->GetEventsManager().GetEvents().at(i).get(); }
};

} // namespace

TEST_F(EventsPlay, RoomEventsRunBeforeTheInvestigationsOnePerCall)
{
    // Both events are of the same kind and have no conditions, so the order seen below comes from
    // where they are stored: the Hall's manager is served before the investigation's.
    Start("[EventBase]\nEventName = late\n", "[EventBase]\nEventName = first\n");
    // Entry ran the Hall's event only.
    EXPECT_TRUE(HallEvent(0)->IsFired());
    EXPECT_FALSE(InvestigationEvent(0)->IsFired());
    // A kind without an action is fired but not performed.
    EXPECT_FALSE(inv->ProcessEvents());
    EXPECT_TRUE(InvestigationEvent(0)->IsFired());
    // Both events are fired by now, so a further call finds nothing to do and leaves the game in
    // play.
    EXPECT_FALSE(inv->ProcessEvents());
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
}

TEST_F(EventsPlay, ChangePersonagesWithTheSameFirstNameOnlyShowsTheHelp)
{
    // The quit list and the new list both begin with Mira, so nobody is exchanged. The event goes
    // straight to the help state and keeps StatePlaying as the state to return to. The trace holds
    // just the entry made by Start, which shows that the room was not left and entered again.
    Start("[ChangePersonages]\nQuitPersonages = Mira\nNewPersonages = Mira, Rolf\nTextId = help_text\n");
    EXPECT_TRUE(InvestigationEvent(0)->IsFired());
    EXPECT_EQ(personages->GetActivePersonages(), (Names{"Mira", "Rolf"}));
    EXPECT_EQ(inv->GetState(), CInvestigation::StateHelpPers);
    EXPECT_EQ(inv->GetSavedState(), CInvestigation::StatePlaying);
    EXPECT_EQ(roomTrace, (Names{"enter:Hall"}));
}

TEST_F(EventsPlay, QuitPersonagesAloneRemovesThemAndEntersTheRoomAgain)
{
    // Nobody is not a personage of the case; the unknown name does not keep Rolf from being
    // removed. With IsGoToMap = 0 the player stays in the Hall, which is left and entered once
    // more, so the trace has three steps: Entry's, then the leave and the second enter.
    Start("[ChangePersonages]\nQuitPersonages = Rolf, Nobody\nIsGoToMap = 0\n");
    EXPECT_EQ(personages->GetActivePersonages(), (Names{"Mira"}));
    EXPECT_EQ(personages->GetCurrentPersonage(), &Personage("Mira"));
    EXPECT_EQ(roomTrace, (Names{"enter:Hall", "leave:Hall", "enter:Hall"}));
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
}

TEST_F(EventsPlay, PersonageChangeHandsItemsAndFinishesTasks)
{
    Start("");
    Personage("Mira").GetInventory().AddItem(Item("Inventory", "KEY_INV"));
    Personage("Rolf").GetInvTasks() = {TaskInfo("Find", TaskItem::Pick, 1)};
    // The task is left open with one item to go, so that IsDone() afterwards can only be the work
    // of the event.
    Personage("Rolf").GetInvTasks()[0].itemsLeft = 1;
    // The lists mix good and bad entries to show that a bad one is logged and skipped while the
    // rest still take effect. LENS is an item of the room Hold but Mira does not carry it, so
    // there is nothing to hand over.
    ASSERT_TRUE(Run("[ChangePersonages]\nNewPersonages = Rolf\nIsGoToMap = 0\n"
                    "SendItemsList = Mira:KEY_INV>Rolf, Mira:LENS>Rolf, Ghost:KEY_INV>Rolf\n"
                    "SendFinishedTasks = Rolf:Find, Rolf:Lost, Ghost:Find\n"));
    EXPECT_FALSE(Personage("Mira").GetInventory().HasItem("KEY_INV"));
    EXPECT_TRUE(Personage("Rolf").GetInventory().HasItem("KEY_INV"));
    EXPECT_TRUE(Personage("Rolf").GetInvTasks()[0].IsDone());
    EXPECT_EQ(personages->GetCurrentPersonage(), &Personage("Rolf"));
    EXPECT_TRUE(log.HasLine("CInvestigation::FrameMove(). Change personage event, item 'LENS' not exist!"));
    // Two lines, because Ghost is named once in SendItemsList and once in SendFinishedTasks, and
    // each list reports it separately.
    EXPECT_EQ(log.CountLines("CInvestigation::OnEventChangePersonages(). Personage 'Ghost' not exist!"), 2u);
    EXPECT_TRUE(log.HasLine("CInvestigation::OnEventChangePersonages(). Personage 'Rolf', task 'Lost' not exist!"));
}

TEST_F(EventsPlay, FlashThatCannotPlayAndPhotoNullChangeNothing)
{
    // Made with the dialogs, since the photo events below end at the panel and the panel writes
    // the message that is checked.
    Start("", "", true);
    EXPECT_FALSE(Run("[PlayFlash]\nFlashFile = missing\n"));
    EXPECT_TRUE(inv->GetEvents().GetEvents().at(0)->IsFired());
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(inv->GetCurrentRoom(), Room("Hall"));
    // An empty trace means that the Hall was not left for a film that could not start, so there is
    // no half-finished change of room to undo.
    EXPECT_TRUE(roomTrace.empty());

    // NULL counts as performed but produces no message from the panel, while an unknown name does
    // reach the panel and is reported there. Run empties the log each time, so the two checks do
    // not see each other's lines.
    EXPECT_TRUE(Run("[ChangePersonagePhoto]\nNamePhoto = NULL\n"));
    EXPECT_FALSE(log.HasFragment("SetPersonagePhoto"));
    EXPECT_TRUE(Run("[ChangePersonagePhoto]\nNamePhoto = stranger\n"));
    EXPECT_TRUE(log.HasLine("CDialogSpyGamePanel::SetPersonagePhoto(). Photo for personage 'stranger' not exist"));
}

// One kind run from the Hall: the state before, and what it must have done.
struct KindCase {
    // Shown by SCOPED_TRACE when a check fails, so it should tell the rows apart.
    const char* name;
    const char* events;
    // Called after Start and before Run: it prepares inventories, tasks or visibility in a case
    // that is already in play.
    std::function<void(EventsPlay&)> before;
    // Called after Run, with the trace and the log holding just what the event caused.
    std::function<void(EventsPlay&)> check;
    // The expected result of Run. Being fired is checked for each row separately, so a row with
    // false here still has to be fired.
    bool performed;
};

// Opens the fixture to the table's lambdas. They get a reference to the fixture, and protected
// members cannot be reached through a reference to a base class, so the helpers are made public
// and inv and log get accessors. KindCase is declared earlier and knows only EventsPlay, hence the
// static_cast in the lambdas. It holds because the object passed is the running EventKindsPlay
// test.
class EventKindsPlay : public EventsPlay {
public:
    using EventsPlay::Item;
    using EventsPlay::Personage;
    using EventsPlay::Room;
    CInvestigation& Inv() { return *inv; }
    testkit::LogCapture& Log() { return log; }
    std::unique_ptr<CPersonagesManager>& Personages() { return personages; }
};

TEST_F(EventKindsPlay, EachKindOnTheGame)
{
    using S = CInvestigation::State;
    auto nothing = [](EventsPlay&) {};
    auto key = [](EventsPlay& f) {
        auto& t = static_cast<EventKindsPlay&>(f);
        t.Personage("Mira").GetInventory().AddItem(t.Item("Inventory", "KEY_INV"));
    };
    // Gives Mira a single open task, to use DOOR once. The two SetTaskCompleted rows share it, and
    // differ only in the spelling of the action.
    auto doorTask = [](EventsPlay& f) {
        auto& t = static_cast<EventKindsPlay&>(f);
        TaskInfo task("DOOR", TaskItem::Use, 1);
        task.itemsLeft = 1;
        t.Personage("Mira").GetInvTasks() = {task};
    };
    // Builds a check that the game is in the given state. The state is captured by value, because
    // the returned lambda is kept in the table and runs after this call has ended.
    auto playing = [](S state) {
        return [state](EventsPlay& f) {
            auto& t = static_cast<EventKindsPlay&>(f);
            EXPECT_EQ(t.Inv().GetState(), state);
        };
    };
    const KindCase cases[] = {
        {"add score", "[AddScore]\nAddScore = 5\n", nothing, playing(S::StatePlaying), false},
        {"location finish", "[LocationFinish]\n", nothing, playing(S::StatePlaying), false},
        {"task by a lower-case action", "[SetTaskCompleted]\nTaskItem = Hall:DOOR\nActionType = use\n", doorTask,
         [](EventsPlay& f) {
             // The action name is compared with its case: "use" does not match TaskItem::Use, so
             // the task stays open although the event counts as performed.
             EXPECT_FALSE(static_cast<EventKindsPlay&>(f).Personage("Mira").GetInvTasks()[0].IsDone());
         },
         true},
        {"task used", "[SetTaskCompleted]\nTaskItem = Hall:DOOR\nActionType = Use\n", doorTask,
         [](EventsPlay& f) {
             EXPECT_TRUE(static_cast<EventKindsPlay&>(f).Personage("Mira").GetInvTasks()[0].IsDone());
         },
         true},
        {"delete from the inventory", "[DelFromInventory]\nDelItems = KEY_INV, LENS\n", key,
         [](EventsPlay& f) {
             // LENS is in the list too but was never in the inventory; the missing item does not
             // stop the removal of KEY_INV.
             EXPECT_FALSE(static_cast<EventKindsPlay&>(f).Personage("Mira").GetInventory().HasItem("KEY_INV"));
         },
         true},
        {"room name", "[ChangeRoomName]\nNameID = Desk:ROOM_DESK_OPEN\n", nothing,
         [](EventsPlay& f) {
             EXPECT_EQ(static_cast<EventKindsPlay&>(f).Room("Desk")->GetDisplayName(), u"@ROOM_DESK_OPEN");
         },
         true},
        {"name of a missing room", "[ChangeRoomName]\nNameID = Attic:ROOM_ATTIC\n", nothing,
         [](EventsPlay& f) {
             // An event for a room that does not exist is still performed. Desk keeps the first of
             // its two names, which shows that the change did not land on another room.
             EXPECT_EQ(static_cast<EventKindsPlay&>(f).Room("Desk")->GetDisplayName(), u"@ROOM_DESK");
         },
         true},
        {"magic stars and glint", "[MagicStarsChanger]\nItems = Hall:DOOR, Hall:NONE\nShowStars = 1\n", nothing,
         [](EventsPlay& f) { EXPECT_TRUE(static_cast<EventKindsPlay&>(f).Item("Hall", "DOOR")->HasMagicStars()); },
         true},
        {"glint", "[GlintChanger]\nItems = Desk:BOX\nShowGlint = 1\n", nothing,
         [](EventsPlay& f) { EXPECT_TRUE(static_cast<EventKindsPlay&>(f).Item("Desk", "BOX")->HasGlint()); }, true},
        {"cursor", "[CursorOnItem]\nItems = Hall:DOOR, Hall:GONE\nCursor = hand\n", nothing,
         [](EventsPlay& f) {
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Item("Hall", "DOOR")->GetCursorName(), "hand");
             // The unknown item in the list gets a warning, and the item before it has still
             // received its cursor.
             EXPECT_TRUE(t.Log().HasLine("Warning, item \"Hall:GONE\" not founded!"));
         },
         true},
        {"item hidden and shown", "[EventForItem]\nHideItem = Hall:DOOR\nShowItem = Desk:BOX\n",
         [](EventsPlay& f) { static_cast<EventKindsPlay&>(f).Item("Desk", "BOX")->SetVisible(false); },
         [](EventsPlay& f) {
             // BOX was hidden by the row's first lambda, because showing an item that is already
             // visible would prove nothing. Without an NPC_Image both changes happen at once.
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_FALSE(t.Item("Hall", "DOOR")->IsVisible());
             EXPECT_TRUE(t.Item("Desk", "BOX")->IsVisible());
         },
         true},
        {"hint state", "[ChangeHintState]\nEnableLeftHint = 1\n", nothing,
         [](EventsPlay& f) {
             // The hint state belongs to a personage and a room: it is set for the current
             // personage in the room the event was run from.
             EXPECT_EQ(static_cast<EventKindsPlay&>(f).Personage("Mira").GetRoomInfo("Hall").hintState, 1);
         },
         true},
        {"jump", "[JumpToRoom]\nJumpRoomName = Desk\nCloseUpMode = 1\nSaveRoom = 1\n", nothing,
         [](EventsPlay& f) {
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Inv().GetCurrentRoom(), t.Room("Desk"));
             // SaveRoom = 1 puts the Hall on the stack, which is the way back from the close-up.
             EXPECT_EQ(t.Inv().GetRoomStack().size(), 1u);
         },
         true},
        {"jump without the way back", "[JumpToRoom]\nJumpRoomName = Desk\nCloseUpMode = 1\nSaveRoom = 1\nBackDisable = 1\n",
         nothing,
         [](EventsPlay& f) {
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Inv().GetCurrentRoom(), t.Room("Desk"));
             // BackDisable = 1 wins over SaveRoom = 1: the jump is made but the Hall is not
             // stacked.
             EXPECT_TRUE(t.Inv().GetRoomStack().empty());
         },
         true},
        {"win", "[InvestigationWin]\n", nothing,
         [](EventsPlay& f) {
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Inv().GetState(), S::StateEndNotice);
             EXPECT_EQ(t.Inv().GetSavedState(), S::StatePlaying);
             // The case lists both dossiers in its settings. The one already owned is not added
             // again, so the profile ends with two entries and not three.
             EXPECT_EQ(g_profile.dossiers, (Names{"ardelle_pellam", "vorn_case"}));
             EXPECT_EQ(roomTrace, (Names{"leave:Hall"}));
         },
         true},
        {"close", "[InvestigationClose]\n", nothing,
         [](EventsPlay& f) {
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Inv().GetState(), S::StateFinished);
             EXPECT_EQ(t.Inv().GetCurrentRoom(), nullptr);
         },
         true},
        {"search finished", "[SearchFinish]\nLocation = Hall\n", nothing, playing(S::StateSearchFinish), true},
        {"hidden-object task", "[AddISpyToTask]\nISpyCount = 2\n", nothing, nothing, true},
        {"item identified by an NPC",
         "[NpcItemIdent]\nNPC_Image = npc\nTextId = t\nShowItem = Desk:BOX\nItemsInInventory = KEY_INV\nIsDelItem = 1\n",
         key,
         [](EventsPlay& f) {
             // IsDelItem = 1 takes the key as the event runs, while the identification state is
             // still on, and not when it is answered.
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Inv().GetState(), S::StateItemIdent);
             EXPECT_FALSE(t.Personage("Mira").GetInventory().HasItem("KEY_INV"));
         },
         true},
        {"event for an item with an NPC", "[EventForItem]\nNPC_Image = npc\nHideItem = Hall:DOOR\n", nothing,
         [](EventsPlay& f) {
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Inv().GetState(), S::StateEventForItem);
             EXPECT_TRUE(t.Item("Hall", "DOOR")->IsVisible()); // hidden once the dialog closes
         },
         true},
        {"comic", "[EventForComics]\nComicsName = intro\n", nothing,
         [](EventsPlay& f) {
             EXPECT_EQ(static_cast<EventKindsPlay&>(f).Inv().GetState(), S::StateComics);
             // The Hall is left for the comic and has not been entered again at this point.
             EXPECT_EQ(roomTrace, (Names{"leave:Hall"}));
         },
         true},
        {"personage info", "[ChangePersonageInfo]\nForPersonage = Rolf\nItem = Hall:DOOR\nTypeInfo = About\nNewInfo = n\n",
         nothing,
         [](EventsPlay& f) {
             auto& t = static_cast<EventKindsPlay&>(f);
             EXPECT_EQ(t.Personage("Rolf").GetItemInfo(ItemKey("Hall", "DOOR")).about, "n");
             // Mira's entry for the same item stays empty: the new text goes to the personage
             // named in ForPersonage, not to the current one.
             EXPECT_EQ(t.Personage("Mira").GetItemInfo(ItemKey("Hall", "DOOR")).about, "");
         },
         true},
        {"conversation that cannot start", "[PersonagesDialog]\nDialogWithPersonages = Rolf\nTextIdPrefix = none\n",
         nothing, playing(S::StatePlaying), true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row with no events of its own, so Entry uses up nothing and event 0
        // below is the row's event.
        Start("");
        c.before(*this);
        EXPECT_EQ(Run(c.events), c.performed);
        EXPECT_TRUE(inv->GetEvents().GetEvents().at(0)->IsFired());
        c.check(*this);
        // The servers have to be gone before the next Start makes them again. The dossiers are
        // restored because the win row adds one to the global profile, and a later row would start
        // with it.
        DropServers();
        g_profile.dossiers = {"ardelle_pellam"};
    }
}

namespace {

// The game panel with its side panels: the panel itself reacts to its photo,
// hint, map and cards buttons only under them.
const char* SidePanelsLayout = R"(
window _SpyGameInterface
{
    AreaRect        0 0 1024 768
    Visible         0
    NotifyRender    1
    widget panel_left
    {
        AreaRect 0 590 300 178
        imagebutton personage_photo
        {
            AreaRect 10 10 100 120
        }
        imagebutton hint_button
        {
            AreaRect 120 110 60 40
        }
    }
    widget panel_right
    {
        AreaRect 820 590 204 178
        imagebutton map_button
        {
            AreaRect 10 10 80 60
        }
        imagebutton cards_button
        {
            AreaRect 110 10 80 60
        }
    }
    imagebutton menu_button
    {
        AreaRect 954 8 60 30
    }
    imagebutton back_button
    {
        AreaRect 10 8 60 30
    }
    imagebutton solve_button
    {
        AreaRect 482 8 60 30
    }
    widget panel_topics
    {
        AreaRect 312 200 400 200
        Visible 0
    }
    shape help_for_room
    {
        AreaRect    400 60 224 60
        PenWidth    0
        PenColor    00000000
        FillColor   ff202830
        statictext help_for_room_text
        {
            AreaRect 8 8 208 44
        }
    }
}
)";

// The dialogs the event fields answer through, and a map of one location.
const char* FieldsLayout = R"(
window ItemIdent
{
    AreaRect    100 50 400 300
    Visible     0
    widget Continue
    {
        AreaRect    300 250 80 40
    }
}
window SearchFinish
{
    AreaRect    100 50 400 300
    Visible     0
    widget Ok
    {
        AreaRect    300 250 80 40
    }
}
widget Map
{
    AreaRect    0 0 1024 768
    Visible     0
    widget Locations
    {
        AreaRect    0 0 1024 500
        widget Farm
        {
            AreaRect 100 100 100 100
        }
    }
    widget LocationInfo
    {
        AreaRect    0 700 1024 68
    }
}
)";

// The Hall of EventsPlay with a map room and the dialogs above.
class EventFields : public EventsPlay {
protected:
    void SetUp() override
    {
        EventsPlay::SetUp();
        g_profile.showTips = false;
        // The layout text is read when the panel is loaded, so it must be set before a test makes
        // its game; SidePanelsLayout lacks these windows.
        extraLayout = FieldsLayout;
        clearTrace.clear();
        // Together with ownHints this drives the trace room: it counts the hint requests that
        // reach the room, and with ownHints set the room answers them itself.
        hintRequests = 0;
        ownHints = false;
    }
    // Make(true) over the panel with its side panels.
    void MakeWithSidePanels()
    {
        MakeServers();
        // Texts are optional here. A test that needs some has to write Main.txt before it starts
        // the case, since the file is looked for just once, at this point.
        if (std::filesystem::exists(data / "GameData/Language/English/Text/Main.txt"))
            hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        WriteData("GameData/Language/English/GUI/panel.agui", std::string(SidePanelsLayout) + extraLayout);
        ASSERT_TRUE(gui->Load("gui:panel.agui"));
        // The order matters: the layout is loaded, its widgets are initialised, and then the
        // dialogs are set up over them. The investigation is made last, when the servers and
        // dialogs it works with exist.
        gui->InitializeWidgets();
        dialogs = std::make_unique<CInGameDialogs>();
        dialogs->OneTimeInit();
        font = std::make_unique<aFont>("fixture");
        font->loader = std::make_shared<testkit::widgets::FixedLoader>(8, 12);
        font->reset();
        // The widget gets a plain pointer while the fixture keeps ownership, so the font has to
        // live as long as the widget can draw.
        Widget("help_for_room_text")->SetFont(font.get());
        MakeInvestigation();
    }
    // The written case made, loaded and entered over the panel with its side panels.
    void StartCase()
    {
        // Writes no case files: the caller must have written the case, its rooms and its events
        // first, as StartWithJournal and StartWithMap do.
        MakeWithSidePanels();
        inv->Load(Base, "Case");
        LoadQueued();
        inv->Create();
        inv->Reset(false);
        inv->Entry();
    }
    // Entered in the Hall, Mira alone, with a journal of one guide page and no events.
    void StartWithJournal()
    {
        WriteData("GameData/_Locations/Global/Journal/room.ini", "[Room]\nClass = Journal\nRoomSize = 1024 768\n");
        // The file name ties the page to its theme: the tests open it with ThemeId = guide.
        WriteData("GameData/_Locations/Global/Journal/Images/guide_1.jng", "guide page");
        WriteCase("[Main]\nStartRoom = Hall\n[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n",
                  "Hall\nDesk\nInventory\nJournal\n");
        // An empty events file keeps Entry from firing anything, so the journal has no theme until
        // a test adds one through Run.
        WriteData("GameData/_Investigations/Case/_events.ini", "");
        StartCase();
    }
    // Entered in the start room with these events.
    void StartWithMap(const std::string& settings = "[Map]\nDisableBtn = 1\n", const std::string& start = "Hall",
                      const std::string& events = "")
    {
        WriteData("GameData/_Locations/Global/GlobalMap/room.ini", "[Room]\nClass = GlobalMap\nRoomSize = 1024 768\n");
        WriteCase("[Main]\nStartRoom = " + start + "\n" + settings +
                      "[Personages]\nPersonagesList = Mira, Rolf\nStartPersonages = Mira, Rolf\n",
                  "Hall\nDesk\nInventory\nHold\nGlobalMap\n");
        WriteData("GameData/_Investigations/Case/_events.ini", events);
        StartCase();
        // This also holds for the start on GlobalMap further down, because the jump event given
        // there runs inside Entry and has moved the player to Desk by now.
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    }
    void Step()
    {
        // One frame of 0.05 seconds. The interface goes first, then FrameMove, which takes up
        // button flags such as panel.photoClicked.
        gui->Update(0.05f);
        inv->FrameMove(0.05f);
    }
    void ClickAt(int x, int y)
    {
        // The point is in screen pixels, so it is the sum of the nested AreaRect origins. For
        // map_button that is 820 + 10 and 590 + 10, an area of 830 to 910 by 600 to 660 with its
        // centre at 870, 630. Moving a panel in the layouts means changing the clicks as well.
        Click(x, y, [this] { Step(); }, [this] { inv->Render(); });
        Render([this] { inv->Render(); });
    }
    bool Pulsing() { return dialogs->panel.GetMapBlink().on; }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
};

} // namespace

TEST_F(EventFields, EachMapEventStartsTheMapButtonsPulseUntilTheMapIsClicked)
{
    // The default settings start with the map button disabled. Both rows run in this one game, so
    // the button enabled by the first row's event stays enabled for the second.
    StartWithMap();
    const struct {
        const char* name;
        const char* refused;
        const char* event;
    } cases[] = {
        {"map button", "[ChangeMapButton]\nDisableBtn = 1\n", "[ChangeMapButton]\nDisableBtn = 0\n"},
        {"map state", "[ChangeMapState]\nAreaEntrance = Farm\nRoomEntrance = NULL\n",
         "[ChangeMapState]\nAreaEntrance = Farm\nRoomEntrance = Desk\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refused variant counts as performed as well, so the result of Run cannot tell the
        // two apart; the missing pulse does.
        ASSERT_TRUE(Run(c.refused));
        Step();
        EXPECT_FALSE(Pulsing());
        ASSERT_TRUE(Run(c.event));
        EXPECT_TRUE(Pulsing());
        // 40 steps of 0.05 seconds are two seconds of play.
        for (int i = 0; i < 40; ++i)
            Step();
        EXPECT_TRUE(Pulsing()) << "the map blink has no time limit";
        ASSERT_TRUE(Widget("map_button")->IsEnabled(true));
        ClickAt(870, 630);
        EXPECT_FALSE(Pulsing());
        EXPECT_EQ(Current(), "GlobalMap");
        // Back to the Hall, so that the next row also begins from a room with the map closed.
        inv->CloseGlobalMap();
        ASSERT_EQ(Current(), "Hall");
    }
    EXPECT_FALSE(log.HasFragment("not built"));
}

TEST_F(EventFields, TheIdentifiedItemsOpenItemShowsWhenItsDialogCloses)
{
    StartWithMap();
    CSpyItem* door = Item("Hall", "DOOR");
    door->SetVisible(false);
    ASSERT_TRUE(Run("[NpcItemIdent]\nNPC_Image = npc\nTextId = t\nShowItem = Desk:BOX\nOpenItem = Hall:DOOR\n"));
    ASSERT_EQ(inv->GetState(), CInvestigation::StateItemIdent);
    // A frame passing does not show the door; the answer to the dialog does.
    Step();
    EXPECT_FALSE(door->IsVisible());
    // The centre of the Continue button: 100 + 300 and 50 + 250 give its corner at 400, 300, and
    // it is 80 by 40.
    ClickAt(440, 320);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_TRUE(door->IsVisible());
}

TEST_F(EventFields, AGameSavedDuringTheIdentificationKeepsItsOpenItem)
{
    // Continuing shows no dialog: what its answer shows is shown as the game is saved.
    StartWithMap();
    CSpyItem* door = Item("Hall", "DOOR");
    door->SetVisible(false);
    ASSERT_TRUE(Run("[NpcItemIdent]\nNPC_Image = npc\nTextId = t\nShowItem = Desk:BOX\nOpenItem = Hall:DOOR\n"));
    ASSERT_EQ(inv->GetState(), CInvestigation::StateItemIdent);
    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, *inv);
    root.End();
    EXPECT_TRUE(door->IsVisible());
    // The game is reset and the door hidden again, so that its being visible at the end can only
    // come from the saved block. The saved state is read back as play and not as identification,
    // since there is no dialog left to answer.
    inv->Reset(false);
    door->SetVisible(false);
    root.BeginLoad();
    aSerialize::SerializeEntity(root, *inv);
    root.End();
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_TRUE(door->IsVisible());
}

TEST_F(EventFields, SearchFinishedGoesToTheMapWhenAsked)
{
    StartWithMap("[Map]\nDisableBtn = 0\n");
    // The round that stays in the Hall comes first, so the second one also starts there. Both are
    // answered with the same click on Ok, which has the same place in its window as Continue in
    // ItemIdent.
    for (bool toMap : {false, true}) {
        SCOPED_TRACE(toMap);
        ASSERT_TRUE(Run(std::string("[SearchFinish]\nIsGoToMap = ") + (toMap ? "1" : "0") + "\n"));
        ASSERT_EQ(inv->GetState(), CInvestigation::StateSearchFinish);
        ClickAt(440, 320);
        EXPECT_EQ(inv->GetState(), toMap ? CInvestigation::StateMap : CInvestigation::StatePlaying);
        EXPECT_EQ(Current(), toMap ? "GlobalMap" : "Hall");
    }
    // The map opened over the Hall: closing it goes back there.
    inv->CloseGlobalMap();
    EXPECT_EQ(Current(), "Hall");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
}

TEST_F(EventFields, AJumpAsTheMapOpensLeavesTheMapAndPlaysOnInTheRoom)
{
    // The search's end takes the player to the map and the jump comes at once.
    StartWithMap("[Map]\nDisableBtn = 0\n");
    // Remembered to compare later: passing through the map must not leave the journal button in
    // another state than before.
    const bool cards = Widget("cards_button")->IsEnabled(true);
    // AfterEvents holds the jump back until "searched" has happened. Run therefore stops at the
    // search dialog, and the click both opens the map and releases the jump.
    ASSERT_TRUE(Run("[SearchFinish]\nEventName = searched\nIsGoToMap = 1\n"
                    "[JumpToRoom]\nAfterEvents = searched\nJumpRoomName = Desk\n"));
    ASSERT_EQ(inv->GetState(), CInvestigation::StateSearchFinish);
    ClickAt(440, 320);
    EXPECT_EQ(Current(), "Desk");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_FALSE(dialogs->map.IsVisible());
    EXPECT_EQ(Widget("cards_button")->IsEnabled(true), cards);
    // Further frames show that the player stays in Desk and is not drawn back to the map
    // afterwards.
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(Current(), "Desk");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    // The first game is left and its servers dropped before StartWithMap builds the second within
    // the same test.
    inv->Leave();
    DropServers();

    // A game that starts on the map with the jump as its first event.
    StartWithMap("[Map]\nDisableBtn = 0\n", "GlobalMap", "[JumpToRoom]\nJumpRoomName = Desk\n");
    EXPECT_EQ(Current(), "Desk");
    EXPECT_FALSE(dialogs->map.IsVisible());
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(Current(), "Desk");
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
}

TEST_F(EventFields, ThePhotoAsksForAPhraseWhileTheEvidenceDialogIsOpen)
{
    WriteData("GameData/Language/English/Text/Main.txt", "PERSONAGE_PHRASE_01 = \"Hmm.\"\n");
    StartWithMap();
    // With exactly one phrase loaded, the text checked at the end is certain whichever way a
    // phrase is picked.
    ASSERT_EQ(dialogs->message.GetPhraseCount(), 1u);
    dialogs->pickEvidence.Show();
    inv->SetState(CInvestigation::StatePickEvidence);
    // The flag is set by hand and FrameMove called without the interface update, so the test
    // covers the handling of the flag and not the click. The flag must be taken back, or the next
    // frame would ask for another phrase.
    dialogs->panel.photoClicked = true;
    inv->FrameMove(0.05f);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePickEvidence);
    EXPECT_FALSE(dialogs->panel.photoClicked);
    EXPECT_TRUE(dialogs->message.IsVisible());
    EXPECT_EQ(dialogs->message.GetLastText(), u"Hmm.");
}

TEST_F(EventFields, HintConditionsSeeTheInventoryByItemKey)
{
    StartWithMap();
    // The condition names the item by room and item, and "!" negates it. With the key held,
    // key_held is active and key_missing is not, so asking twice gives the same hint.
    WriteData("GameData/hints.ini", "[HINTS]\nkey_held = Inventory:KEY_INV\nkey_missing = !Inventory:KEY_INV\n");
    aOptionsFile hints;
    hints.Load("gamedata:hints.ini");
    inv->GetHintManager().Load(hints);
    Personage("Mira").GetInventory().AddItem(Item("Inventory", "KEY_INV"));
    // Needed between the change to the inventory and the question: the hint manager sees the new
    // contents during a frame.
    Step();
    EXPECT_EQ(inv->GetHintManager().GetNextHint(), "key_held");
    EXPECT_EQ(inv->GetHintManager().GetNextHint(), "key_held") << "the only active hint";
}

TEST_F(EventFields, TheHintButtonOutsideHiddenObjectRoomsTakesGuidePagesTooAndAsksTheRoomFirst)
{
    StartWithJournal();
    ASSERT_NE(inv->GetJournalRoom(), nullptr);
    Step();
    EXPECT_FALSE(Widget("hint_button")->IsEnabled(true)) << "an empty journal";
    ASSERT_TRUE(Run("[AddThemeInJournal]\nThemeId = guide\nIsGuide = 1\n"));
    // The buttons are brought up to date during a frame, so a step has to follow the event before
    // they are checked.
    Step();
    EXPECT_TRUE(Widget("hint_button")->IsEnabled(true));
    EXPECT_TRUE(Widget("cards_button")->IsEnabled(true)) << "the journal button opens the guide before the case has pages";

    // The hint asks the room first: one that gives its own hint keeps the
    // journal shut; the plain room lets the guide pages open.
    hintRequests = 0;
    ownHints = true;
    // The centre of hint_button: 0 + 120 and 590 + 110 give its corner at 120, 700, and it is 60
    // by 40.
    ClickAt(150, 720);
    EXPECT_EQ(hintRequests, 1);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    ownHints = false;
    ClickAt(150, 720);
    EXPECT_EQ(hintRequests, 2);
    EXPECT_EQ(inv->GetState(), CInvestigation::StateJournal);
    EXPECT_EQ(Current(), "Journal");
}

TEST_F(EventFields, TheHintButtonAnswersWhileAnItemIsHeldAndPutsTheItemBackFirst)
{
    StartWithJournal();
    ASSERT_TRUE(Run("[AddThemeInJournal]\nThemeId = guide\nIsGuide = 1\n"));
    CInventory& inventory = Personage("Mira").GetInventory();
    inventory.AddItem(Item("Inventory", "KEY_INV"));
    // Repeats what happens when the player takes an item up: it leaves the inventory and goes to
    // the room's cursor, so it is in one place at a time. DelItem hands back the item that
    // SetItemOnCursor needs.
    CSpyItem* key = inventory.DelItem("KEY_INV");
    ASSERT_NE(key, nullptr);
    Room("Hall")->SetItemOnCursor(key, nullptr, nullptr, true);
    Step();
    EXPECT_TRUE(Widget("hint_button")->IsEnabled(true)) << "the key held";
    hintRequests = 0;
    // The room answers the hint itself, so the journal stays shut and the checks below see the
    // Hall with the item returned.
    ownHints = true;
    ClickAt(150, 720);
    EXPECT_EQ(hintRequests, 1);
    EXPECT_EQ(Room("Hall")->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(inventory.HasItem("KEY_INV")) << "back in the strip";
}

// A word held until clicked away would keep the hint's word waiting behind
// it: the button asked for the hint, so the held word goes first.
TEST_F(EventFields, TheHintButtonTakesThePlaceOfAHeldWord)
{
    StartWithJournal();
    ASSERT_TRUE(Run("[AddThemeInJournal]\nThemeId = guide\nIsGuide = 1\n"));
    Step();
    // The id has no text, but the message is held all the same, which is what matters here.
    dialogs->ShowMessageHeld("NO_SUCH_TEXT", "");
    ASSERT_TRUE(dialogs->message.IsHeld());
    hintRequests = 0;
    ownHints = true;
    ClickAt(150, 720);
    EXPECT_EQ(hintRequests, 1);
    EXPECT_FALSE(dialogs->message.IsHeld());
    EXPECT_FALSE(dialogs->message.IsVisible()) << "the room's own hint shows nothing here";
}

TEST_F(EventFields, AJumpAsksTheRoomLeftToClearThePersonagesRoom)
{
    StartWithMap();
    // Emptied after the start, so that what is recorded comes from the jump. The single entry
    // names the Hall, the room being left, and not Desk.
    clearTrace.clear();
    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    EXPECT_EQ(clearTrace, (Names{"Hall"}));
}
