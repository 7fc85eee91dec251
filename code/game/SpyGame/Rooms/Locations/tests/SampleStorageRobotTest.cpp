// The sample investigation's storage robots, each entered from its door in
// the Hall. The robot: its four parts picked in the room and fitted, then sent
// to its three tasks' addresses; the right book opens the history book and is
// kept where it lay; once a fetch is made its line and hint name what is
// still to fetch.
// The console: repaired by the demo's events, its tasks done in order, the
// first by its address, the second by the solve button.
#include "game/SpyGame/Rooms/MiniGames/CHistoryBook.h"
#include "game/SpyGame/Rooms/MiniGames/CStorageRobot.h"
#include "game/SpyGame/Rooms/MiniGames/CStorageRobotEx.h"
#include "game/SpyGame/puzzles/CDialControl.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace roomtest;

namespace {

// A click on the item and its pick played to the end, as the investigation ends it.
class StorageSample : public DemoRoomDriver {
protected:
    void Pick(const std::string& item)
    {
        ClickOn(item);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f)) << item;
        room->FinishPickItem();
        CloseMessage();
    }
};

class SampleStorageRobot : public StorageSample {
protected:
    CStorageRobot& Robot() { return dynamic_cast<CStorageRobot&>(*room); }
    // The dials clicked round to the address, digit by digit.
    void Dial(int address)
    {
        const char* const dials[] = {"D_SECTION", "D_ROW", "D_SHELF", "D_BIN"};
        const int digits[] = {address / 1000, address / 100 % 10, address / 10 % 10, address % 10};
        for (int i = 0; i < 4; ++i) {
            for (int n = 0; n < 10 && Robot().GetDial(i)->GetValue() != digits[i]; ++n) {
                ClickOn(dials[i]);
                Step();
            }
            ASSERT_EQ(Robot().GetDial(i)->GetValue(), digits[i]) << dials[i];
        }
    }
    void Fetch(int address)
    {
        Dial(address);
        ClickOn("ENTER");
        EXPECT_TRUE(Robot().IsBusy());
        for (int i = 0; i < 1000 && Robot().IsBusy(); ++i)
            Step();
        EXPECT_FALSE(Robot().IsBusy());
    }
    // From the Hall: the four loose parts picked and fitted on their places.
    void Repair()
    {
        Enter("Hall");
        EXPECT_EQ(ClickOn("RobotDoor"), CRoomBase::StateZoomRoom);
        Enter("StorageRobot");
        CloseMessage();
        EXPECT_TRUE(Item("NEED_REPAIR").IsVisible());
        const std::pair<const char*, const char*> parts[] = {{"ChainLoose", "CHAIN"},
                                                             {"GearLoose", "GEAR"},
                                                             {"BandLoose", "RUBBER_BAND"},
                                                             {"ClawLoose", "MECHANICAL_CLAW"}};
        for (const auto& [loose, part] : parts) {
            // Clear of the game panel's right part (from 824, 568).
            const aVec2 at = Item(loose).GetPosition();
            EXPECT_TRUE(at.x + float(Item(loose).GetWidth()) <= 824.f ||
                        at.y + float(Item(loose).GetHeight()) <= 568.f)
                << loose;
            Pick(loose);
            ASSERT_TRUE(Inventory().HasItem(part)) << part;
        }
        const std::pair<const char*, const char*> places[] = {{"CHAIN", "CHAIN_PH"},
                                                              {"GEAR", "GEAR_WHEEL_PH"},
                                                              {"RUBBER_BAND", "RUBBER_BAND_PH"},
                                                              {"MECHANICAL_CLAW", "MECHANICAL_CLAW_PH"}};
        for (const auto& [part, place] : places)
            DropOn(part, place);
        ASSERT_TRUE(Robot().IsRepaired());
        EXPECT_TRUE(Item("ROBOT_REPAIRED").IsVisible());
    }
    // The necklace fetched and taken, then, on the next visit, a book from the address.
    void FetchTheBook(int address = 8734)
    {
        Fetch(2761);
        ASSERT_TRUE(Item("NECKLACE").IsVisible());
        Pick("NECKLACE");
        ASSERT_TRUE(FlagVisible("StorageRobot:NECKLACE_TAKEN"));
        EXPECT_TRUE(Inventory().HasItem("NECKLACE_INV"));
        Enter("Hall");
        Enter("StorageRobot");
        CloseMessage();
        ASSERT_TRUE(FlagVisible("StorageRobot:NEED_BOOK"));
        Fetch(address);
        ASSERT_TRUE(Item("BOOK").IsVisible());
    }
    // What the investigation's events do once the book is read; the room entered again.
    void BookRead()
    {
        Item("NEED_BOOK").SetVisible(false);
        Item("NECKLACE_TAKEN").SetVisible(false);
        Item("NEED_ROLL_UP").SetVisible(true);
        Enter("Hall");
        Enter("StorageRobot");
        CloseMessage();
    }
};

TEST_F(SampleStorageRobot, RepairedFromTheHallItFetchesItsThreeTasks)
{
    Repair();
    FetchTheBook();
    EXPECT_EQ(ClickOn("BOOK"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(room->GetZoomRoomTarget(), "HistoryBook");
    EXPECT_TRUE(FlagVisible("StorageRobot:BOOK_TAKEN"));
    BookRead();

    Fetch(8721);
    ASSERT_TRUE(Item("ROLL_UP").IsVisible());
    Pick("ROLL_UP");
    EXPECT_TRUE(Item("ROLL_UP_INSET").IsVisible());
    EXPECT_TRUE(FlagVisible("StorageRobot:ROLL_UP_TAKEN"));
    EXPECT_TRUE(Inventory().HasItem("STORAGE_PLAN"));
    // The plan's inset closes with the next click, which does nothing else.
    const uint32_t state = ClickOn("BACKGROUND");
    EXPECT_FALSE(Item("ROLL_UP_INSET").IsVisible());
    EXPECT_EQ(state, CRoomBase::StateRunning);
    EXPECT_EQ(ClickOn("BACKGROUND"), CRoomBase::StateRunning) << "nor does the next: the backdrop is no way back";
}

// After each fetch the robot, entered again, and its hint name what it still
// has to fetch and its address, not what it has fetched; with the shaft done
// the roll-up is left out; its tasks over, its own last line stands and the
// hint is the standard one.
TEST_F(SampleStorageRobot, AfterEachFetchItsLineAndHintNameWhatIsStillToFetch)
{
    struct Case {
        const char* what;
        std::function<void()> play;
        const char* line;      // the entry line's text id
        const char* hint;      // the hint's text id; null: the standard hint
        const char16_t* next;  // the address still to fetch next
        const char16_t* taken; // an address fetched, named nowhere
    };
    const auto woods = [this](bool done) { Flag("OstridWoods:ShaftDone")->SetVisible(done); };
    const std::vector<Case> cases = {
        {"repaired, nothing fetched", [] {}, "mira_robot_enter", "HINT_FETCH_NECKLACE", u"2-7-6-1", nullptr},
        {"the necklace taken",
         [&] {
             Fetch(2761);
             Pick("NECKLACE");
             Item("NEED_BOOK").SetVisible(true); // the demo's event
         },
         "mira_robot_left_book", "HINT_FETCH_BOOK", u"8-7-3-4", u"2-7-6-1"},
        {"the necklace taken, the shaft done", [&] { woods(true); }, "mira_robot_left_book_no_plan",
         "HINT_FETCH_BOOK_NO_PLAN", u"8-7-3-4", u"8-7-2-1"},
        {"the book read",
         [&] {
             woods(false);
             Fetch(8734);
             ClickOn("BOOK");
             BookRead();
         },
         "mira_robot_left_roll_up", "HINT_FETCH_ROLL_UP", u"8-7-2-1", u"8-7-3-4"},
        {"the roll-up taken",
         [&] {
             Fetch(8721);
             Pick("ROLL_UP");
             // The demo's events: its tasks over, its last line.
             Item("TASKS_OVER").SetVisible(true);
             Item("NEED_REPAIR").SetVisible(false);
             mira->ChangeRoomInfo("StorageRobot", "EnterToRoom", "mira_robot_spent");
         },
         "mira_robot_spent", nullptr, nullptr, nullptr},
    };
    const auto text = [this](const char* id) {
        const std::u16string* found = hub->GetLocaleServer()->FindString(id, "StorageRobot");
        return found ? *found : std::u16string(u"<none>");
    };
    Repair();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.play();
        Enter("Hall");
        Enter("StorageRobot");
        const std::u16string line = Message();
        EXPECT_EQ(line, text(c.line));
        CloseMessage();
        if (!c.hint) {
            EXPECT_TRUE(room->OnHint());
            continue;
        }
        EXPECT_FALSE(room->OnHint());
        const std::u16string hint = Message();
        EXPECT_EQ(hint, text(c.hint));
        CloseMessage();
        for (const std::u16string& said : {line, hint}) {
            EXPECT_NE(said.find(c.next), std::u16string::npos);
            if (c.taken) {
                EXPECT_EQ(said.find(c.taken), std::u16string::npos);
            }
        }
    }
}

// The necklace taken from the box: at once Mira names what is still to fetch.
TEST_F(SampleStorageRobot, TheNecklaceTakenNamesWhatIsStillToFetch)
{
    Repair();
    Fetch(2761);
    CloseMessage();
    ClickOn("NECKLACE");
    ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
    room->FinishPickItem();
    const std::u16string* line = hub->GetLocaleServer()->FindString("mira_robot_left_book", "StorageRobot");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Message(), *line);
}

// The line naming what is still to fetch ends as the box brings it: it does
// not stand beside the book.
TEST_F(SampleStorageRobot, TheStillToFetchLineEndsWhenTheBoxBringsIt)
{
    Repair();
    Fetch(2761);
    Pick("NECKLACE");
    Item("NEED_BOOK").SetVisible(true); // the demo's event
    Enter("Hall");
    Enter("StorageRobot");
    const std::u16string* line = hub->GetLocaleServer()->FindString("mira_robot_left_book", "StorageRobot");
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(Message(), *line);
    Fetch(8734);
    ASSERT_TRUE(Item("BOOK").IsVisible());
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_NE(Message(), *line);
}

// The book taken, the robot asks for the roll-up on the next entry even while
// the necklace's flag still stands (its event not run yet): the book is not
// asked for again, and the roll-up comes and is taken.
TEST_F(SampleStorageRobot, TheBookTakenIsNotAskedForAgainBeforeTheRollUp)
{
    Repair();
    FetchTheBook();
    ClickOn("BOOK");
    ASSERT_TRUE(FlagVisible("StorageRobot:BOOK_TAKEN"));
    Item("NEED_BOOK").SetVisible(false);
    Item("NEED_ROLL_UP").SetVisible(true);
    ASSERT_TRUE(FlagVisible("StorageRobot:NECKLACE_TAKEN"));
    Enter("Hall");
    Enter("StorageRobot");
    CloseMessage();
    EXPECT_FALSE(Item("NEED_BOOK").IsVisible());
    Fetch(8721);
    ASSERT_TRUE(Item("ROLL_UP").IsVisible());
    Pick("ROLL_UP");
    EXPECT_TRUE(FlagVisible("StorageRobot:ROLL_UP_TAKEN"));
}

// The book taken stays where it lay when the next trip clears the tray, drawn
// there, and a click on it opens the history book again. A wrong book goes back
// with its box, as Mira says.
TEST_F(SampleStorageRobot, TheBookTakenStaysWhereItLayAndOpensAgain)
{
    Repair();
    FetchTheBook();
    const aVec2 lay = Item("BOOK").GetPosition();
    ClickOn("BOOK");
    BookRead();
    Fetch(8721);
    EXPECT_FALSE(Item("BOOK").IsVisible()) << "the trip clears the tray";
    ASSERT_TRUE(Item("BOOK_TAKEN").IsVisible());
    EXPECT_EQ(Item("BOOK_TAKEN").GetPosition(), lay);
    Step();
    const auto [x, y] = On("BOOK_TAKEN");
    EXPECT_EQ(Pixel(x - 20, y + 20), 0x6A2A2Au) << std::hex << Pixel(x - 20, y + 20) << ": the book's red";
    EXPECT_EQ(ClickOn("BOOK_TAKEN"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(room->GetZoomRoomTarget(), "HistoryBook");
}

// The history book opens over the robot, its dials under it: a press on a page
// or on the photo keeps it open, on the first page as on the photo's; its
// backdrop closes it.
TEST_F(SampleStorageRobot, TheHistoryBookOverTheDialsClosesOnlyByItsBackdrop)
{
    Repair();
    FetchTheBook();
    const aVec2 dial = Item("D_SECTION").GetPosition();
    ASSERT_EQ(ClickOn("BOOK"), CRoomBase::StateZoomRoom);
    for (const int page : {0, 2}) {
        SCOPED_TRACE(page);
        Enter("HistoryBook");
        CloseMessage();
        ASSERT_TRUE(room->GetViewRect().Contains(int(dial.x) + 10, int(dial.y) + 10)) << "the book over the dials";
        for (int turn = 0; turn < page; ++turn)
            EXPECT_EQ(ClickOn("NEXT"), CRoomBase::StateRunning);
        EXPECT_EQ(dynamic_cast<CHistoryBook&>(*room).GetCurrentPage(), page);
        EXPECT_EQ(ClickOn("PREVIOUS"), CRoomBase::StateRunning);
        EXPECT_EQ(ClickOn("NEXT"), CRoomBase::StateRunning);
        if (page == 0)
            ClickOn("PREVIOUS");
        for (const char* part : {page ? "CORRECT_PAGE" : "PAGE1", page ? "PAGE3" : "PAGE1"})
            EXPECT_EQ(ClickOn(part), CRoomBase::StateRunning) << part;
        CloseMessage();
        const aVec2 book = room->GetPosition();
        EXPECT_NE(ClickAt(int(book.x) + 20, int(book.y) + 390), CRoomBase::StateBack) << "the backdrop";
        EXPECT_EQ(ClickAt(int(book.x) - 4, int(book.y) + 390), CRoomBase::StateBack) << "the margin";
    }
    EXPECT_TRUE(FlagVisible("HistoryBook:PHOTO_FOUND"));
}

TEST_F(SampleStorageRobot, AWrongBookSaysItGoesBackWithItsBox)
{
    Repair();
    FetchTheBook(8733);
    EXPECT_NE(ClickOn("BOOK"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(Message(), u"Not the book I asked for: until the book 8-7-3-4 is fetched the robot brings a book "
                         u"from any address. It takes this one back with the box on its next trip.");
    EXPECT_FALSE(Item("BOOK_TAKEN").IsVisible());
}

// A part dropped off its marked place comes back with a word of where it goes.
TEST_F(SampleStorageRobot, APartDroppedOffItsPlaceSaysWhereItGoes)
{
    struct Case {
        const char* loose;
        const char* part;
        const char* target;
        const char16_t* line;
    };
    const Case cases[] = {
        {"GearLoose", "GEAR", "BACKGROUND", u"Not there. The gear goes on the bench's place marked GEAR."},
        {"BandLoose", "RUBBER_BAND", "GEAR_WHEEL_PH", u"Not there. The band goes on the bench's place marked BAND."},
        {"ClawLoose", "MECHANICAL_CLAW", "ROBOT", u"Not there. The claw goes on the bench's place marked CLAW."},
        {"ChainLoose", "CHAIN", "MECHANICAL_CLAW_PH",
         u"Not there. The chain goes on the pegs marked CHAIN at the left of the bench."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loose);
        Enter("StorageRobot");
        CloseMessage();
        Pick(c.loose);
        DropOn(c.part, c.target);
        EXPECT_EQ(Message(), c.line);
        EXPECT_FALSE(Item("CHAIN_RESTORED").IsVisible() || Item("GEAR_WHEEL").IsVisible() ||
                     Item("RUBBER_BAND").IsVisible() || Item("MECHANICAL_CLAW").IsVisible());
        TearDown();
        SetUp();
    }
}

// ENTER on the broken robot, and its hint, name only the parts still off the bench.
TEST_F(SampleStorageRobot, TheBrokenRobotsWordNamesThePartsStillMissing)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> fitted; // loose part, its place
        const char16_t* line;
        const char16_t* hint;
    };
    const char16_t* const threeMissing =
        u"The robot is still broken. Its chain, band and claw are missing. The loose parts on the right wall go on "
        u"the bench.";
    const char16_t* const twoMissing =
        u"The robot is still broken. Its gear and band are missing. The loose parts on the right wall go on the "
        u"bench.";
    const char16_t* const clawMissing =
        u"The robot is still broken. Its claw is missing: it hangs on the right wall and goes on the bench.";
    const Case cases[] = {
        {{},
         u"The robot is broken. Its chain, gear, band and claw are missing. The loose parts on the right wall "
         u"go on the bench.",
         u"The four loose parts hang on the right wall. Pick them up and put each on its place on the bench."},
        {{{"GearLoose", "GEAR_WHEEL_PH"}}, threeMissing, threeMissing},
        {{{"ChainLoose", "CHAIN_PH"}, {"ClawLoose", "MECHANICAL_CLAW_PH"}}, twoMissing, twoMissing},
        {{{"ChainLoose", "CHAIN_PH"}, {"GearLoose", "GEAR_WHEEL_PH"}, {"BandLoose", "RUBBER_BAND_PH"}}, clawMissing,
         clawMissing},
    };
    const std::map<std::string, std::string> carried = {
        {"ChainLoose", "CHAIN"}, {"GearLoose", "GEAR"}, {"BandLoose", "RUBBER_BAND"}, {"ClawLoose", "MECHANICAL_CLAW"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitted.size());
        Enter("StorageRobot");
        CloseMessage();
        for (const auto& [loose, place] : c.fitted) {
            Pick(loose);
            DropOn(carried.at(loose), place);
            CloseMessage();
        }
        ASSERT_FALSE(Robot().IsRepaired());
        ClickOn("ENTER");
        EXPECT_EQ(Message(), c.line);
        CloseMessage();
        EXPECT_FALSE(room->OnHint());
        EXPECT_EQ(Message(), c.hint);
        TearDown();
        SetUp();
    }
}

class SampleStorageConsole : public StorageSample {
protected:
    CStorageRobotEx& Console() { return dynamic_cast<CStorageRobotEx&>(*room); }
};

TEST_F(SampleStorageConsole, RepairedByTheEventsItsTasksAreDoneInOrder)
{
    Enter("Hall");
    EXPECT_EQ(ClickOn("RobotExDoor"), CRoomBase::StateZoomRoom);
    Enter("StorageRobotEx");
    CloseMessage();
    ClickOn("ENTER");
    EXPECT_EQ(Message(), u"The arm is broken. It needs its chain, gear, claw and rubber band.");
    CloseMessage();
    ASSERT_EQ(Console().GetSolves().size(), 2u);
    // What the investigation's events do once the robot has fetched the necklace.
    Item("HAND").SetVisible(true);
    Item("HAND_BAD").SetVisible(false);
    mira->ChangeRoomInfo("StorageRobotEx", "EnterToRoom", "mira_robot_ex_enter");
    Step();
    ASSERT_EQ(Console().GetRobotState(), CStorageRobotEx::Ready);
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    // Entered again, the line names the ledger's address while it is wanted.
    Enter("Hall");
    Enter("StorageRobotEx");
    Step();
    const std::u16string address = u"The ledger is at 3-1-4-2.";
    EXPECT_EQ(Message(), address);

    const char* const dials[] = {"SECTION", "ROW", "SHELF", "BIN"};
    const int ledger[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i)
        for (int n = 0; n < ledger[i]; ++n)
            ClickOn("#M_" + std::string(dials[i]) + "_R");
    EXPECT_EQ(Console().DialCode(), 0x03010402);
    ClickOn("ENTER");
    EXPECT_EQ(Console().GetRobotState(), CStorageRobotEx::Travelling);
    // One way back, the panel's: the room's back item is its backdrop, shown
    // while the arm travels, its clicks ignored meanwhile.
    EXPECT_EQ(room->GetBackItem(), &Item("BACKGROUND"));
    Step();
    EXPECT_TRUE(Item("BACKGROUND").IsVisible());
    EXPECT_EQ(ClickAt(60, 520), CRoomBase::StateRunning);
    for (int i = 0; i < 500 && Console().GetRobotState() == CStorageRobotEx::Travelling; ++i)
        Step();
    ASSERT_EQ(Console().GetRobotState(), CStorageRobotEx::Ready);
    EXPECT_TRUE(Item("BACKGROUND").IsVisible());
    EXPECT_EQ(Message(), address);
    ClickOn("BOX");
    ASSERT_TRUE(Item("LEDGER").IsVisible());
    ASSERT_EQ(Console().GetSolves().size(), 1u);
    EXPECT_EQ(Console().GetSolves().front().item, "NEED_LAMP");
    Pick("LEDGER");
    EXPECT_TRUE(Item("LEDGER_PAGE").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("LEDGER"));
    EXPECT_EQ(Console().GetTakenItem(), nullptr);
    // The ledger is out: its address is no longer the line while the lamp is fetched.
    for (int i = 0; i < 25; ++i)
        Step();
    EXPECT_NE(Message(), address);

    // The solve button is offered again for the second task on the next entry.
    Enter("Hall");
    Enter("StorageRobotEx");
    CloseMessage();
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    room->Cheat();
    EXPECT_TRUE(Item("OIL_LAMP").IsVisible());
    EXPECT_TRUE(Console().GetSolves().empty());
    EXPECT_EQ(Console().DialCode(), 0x02000705);
    EXPECT_EQ(Item("ROW").GetText(), u"0");
    EXPECT_EQ(room->GetRoomFlags()[2], 0);
}

} // namespace
