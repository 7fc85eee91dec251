// The records search: the matching rules over written rooms with their own
// texts, and the form, buttons, hints and save over the sample's laptop.
#include "game/SpyGame/Rooms/MiniGames/cArdelleLaptop.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include "platform/input/Inject.h"

using namespace roomtest;

namespace {

// Engine key numbers of the letters, digits and the blank.
uint8_t KeyOf(char c)
{
    // Each row pairs with its first key number in firsts, and the place in the row is added: 'e'
    // is at index 2 of the second row, so 16 + 2 = 18, and '0' at index 9 of the first gives 2 + 9
    // = 11.
    static const std::string rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int firsts[] = {2, 16, 30, 44};
    if (c == ' ')
        return 57;
    for (int r = 0; r < 4; ++r)
        if (const size_t at = rows[r].find(c); at != std::string::npos)
            return uint8_t(firsts[r] + int(at));
    // Capitals and punctuation are in no row and give 0, so texts passed to Type have to be lower
    // case.
    return 0;
}

constexpr uint8_t Tab = 15, EnterKey = 28, Shift = 42;

// Frame is left to the fixture that mixes this in, since the keys work only if the game steps
// between their events.
class LaptopKeys {
protected:
    virtual ~LaptopKeys() = default;
    virtual void Frame() = 0;
    // The frame between down and up keeps the two events apart, so the double s in "tessavan"
    // arrives as two presses.
    void Tap(uint8_t key)
    {
        plat::input::inject::KeyDown(key);
        Frame();
        plat::input::inject::KeyUp(key);
        Frame();
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            Tap(KeyOf(c));
    }
};

// The matching rules: a written laptop with the texts of each case.
class LaptopSearchTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The texts become room.txt, so each test decides by the keys it passes which words the search
    // wants. The room has just the items that the search needs.
    cArdelleLaptop& Open(const std::string& texts)
    {
        WrittenRoom laptop;
        laptop.name = "Laptop";
        laptop.data["room.ini"] = "[Room]\nClass = ArdelleLaptop\nRoomSize = 1024 630\n"
                                  "[PAGE1]\nItems = EDIT1, EDIT2, EDIT3, EDIT4, ENTER1\n[PAGE2]\nItems = RESULTS\n";
        std::string objects, items;
        // The four fields stand at Y = 40, 80, 120 and 160; with a height of 30 they do not
        // overlap.
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            objects += "[edit" + n + "]\nClass = text\nX = 100\nY = " + std::to_string(40 * i) +
                       "\nWidth = 400\nHeight = 30\nFont = sys_s\nWordWrap = 0\n";
            items += "[EDIT" + n + "]\nObject = edit" + n + "\n";
        }
        items += "[ENTER1]\nObject = enter1\n[RESULTS]\nObject = results\nVisible = 0\n";
        laptop.text["objects.ini"] = objects;
        laptop.text["layouts.list"] =
            "@enter1 {X=100, Y=300, Width=80, Height=30}\n@results {X=0, Y=0, Width=50, Height=50}\n";
        laptop.text["room.txt"] = texts;
        laptop.investigation["items_ext.ini"] = items;
        return PlayWritten<cArdelleLaptop>(laptop);
    }
    // Sets the fields directly, without keys or focus, and returns the room's own verdict. The
    // caller must pass at least four texts, as the index is not checked.
    bool Search(cArdelleLaptop& laptop, const std::vector<std::string>& fields)
    {
        for (size_t i = 0; i < 4; ++i)
            laptop.GetEditBoxes().GetBoxes()[i]->SetText(fields[i], true);
        return laptop.Search();
    }
};

struct SearchCase {
    const char* name;
    std::vector<std::string> fields;
    bool found;
};
// The words shared by the matching tests. LINE1_1 and LINE1_2 belong to the first field, LINE4 to
// the third and LINE5 to the fourth. No LINE2 key is here, so that each test can choose what the
// second field wants.
const std::string Words = "LINE1_1 = \"tessavan\"\nLINE1_2 = \"ardelle\"\nLINE4 = \"pier 9\"\nLINE5 = \"1987\"\n"
                          "MSG_NO_RECORDS = \"No match\"\n";

TEST_F(LaptopSearchTest, OneSecondTextWithAlternatives)
{
    // LINE2_1 is a word that must be there, and the LINE2_2 keys are alternatives of which one or
    // more must be. "barge night boat" therefore passes, while "ferry" alone lacks "night" and
    // fails.
    cArdelleLaptop& laptop = Open(Words + "LINE2_1 = \"night\"\nLINE2_2_1 = \"ferry\"\nLINE2_2_2 = \"boat\"\n"
                                          "LINE2_2_3 = \"barge\"\n");
    // The first two fields are matched word by word, so order, case and doubled blanks do not
    // matter, but a surplus word does. The last two are matched as whole texts: "PIER 9" passes,
    // while "pier  9" and "1987 " fail on their blanks.
    const SearchCase cases[] = {
        {"the words in order", {"tessavan ardelle", "night ferry", "pier 9", "1987"}, true},
        {"any order and case", {"ARDELLE  Tessavan", "Boat NIGHT", "Pier 9", "1987"}, true},
        {"two alternatives", {"tessavan ardelle", "barge night boat", "pier 9", "1987"}, true},
        {"a missing first word", {"tessavan", "night ferry", "pier 9", "1987"}, false},
        {"an extra first word", {"tessavan ardelle mira", "night ferry", "pier 9", "1987"}, false},
        {"no alternative", {"tessavan ardelle", "night", "pier 9", "1987"}, false},
        {"no second text", {"tessavan ardelle", "ferry", "pier 9", "1987"}, false},
        {"a word besides", {"tessavan ardelle", "night ferry car", "pier 9", "1987"}, false},
        {"an extra blank in the third", {"tessavan ardelle", "night ferry", "pier  9", "1987"}, false},
        {"a blank after the fourth", {"tessavan ardelle", "night ferry", "pier 9", "1987 "}, false},
        {"capitals in the third", {"tessavan ardelle", "night ferry", "PIER 9", "1987"}, true},
    };
    // All cases run on one laptop, one after another. The last one succeeds straight after
    // failures, so it also shows that the earlier "No match" does not linger.
    for (const SearchCase& c : cases) {
        EXPECT_EQ(Search(laptop, c.fields), c.found) << c.name;
        // A search that finds nothing says so.
        EXPECT_EQ(Message() == u"No match", !c.found) << c.name;
    }
}

TEST_F(LaptopSearchTest, NoSecondTextWantsAnEmptySecondField)
{
    // Without LINE2 keys there is no word to look for in the second field: "   " holds no word and
    // passes, "night" is one too many.
    cArdelleLaptop& laptop = Open(Words);
    const SearchCase cases[] = {
        {"empty", {"tessavan ardelle", "", "pier 9", "1987"}, true},
        {"blanks", {"tessavan ardelle", "   ", "pier 9", "1987"}, true},
        {"a word", {"tessavan ardelle", "night", "pier 9", "1987"}, false},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(Search(laptop, c.fields), c.found) << c.name;
}

// The sample's laptop, entered from the Hall's door.
class LaptopFormTest : public DemoRoomDriver, public LaptopKeys {
protected:
    void SetUp() override
    {
        DemoRoomDriver::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before any room is entered.
        if (IsSkipped())
            return;
        Enter("Hall");
        // The click only requests the zoom room and names its target; the test makes the change
        // itself with the second Enter.
        EXPECT_EQ(ClickOn("ArdelleLaptopDoor"), CRoomBase::StateZoomRoom);
        EXPECT_EQ(room->GetZoomRoomTarget(), "ArdelleLaptop");
        // The cast to a reference throws if the room has another class, so the tests never run on
        // a null laptop.
        laptop = &dynamic_cast<cArdelleLaptop&>(Enter("ArdelleLaptop"));
    }
    void TearDown() override
    {
        // Let go here as well, so that a test that stops while Shift is held does not leave it
        // down for the next one.
        plat::input::inject::KeyUp(Shift);
        DemoRoomDriver::TearDown();
    }
    void Frame() override { Step(); }
    std::string Focused()
    {
        // No focused field is an expected state once the search is readied, so it gets a name that
        // can be compared.
        const chp::cEditBox* box = laptop->GetEditBoxes().GetFocused();
        return box ? box->GetItem()->GetName() : "none";
    }
    uint32_t Button() { return laptop->GetEnterButton()->GetColor(); }
    // A press and, in the next frame, its release on an item.
    void ReleaseOn(const std::string& item)
    {
        const auto [x, y] = On(item);
        Press(x, y);
        Release();
    }
    GUI::Widget* SolveButton() { return dialogs->panel.GetWindow()->FindChild("solve_button", true); }

    // Borrowed, not owned; it stays null when SetUp skips.
    cArdelleLaptop* laptop = nullptr;
};

TEST_F(LaptopFormTest, EnterWalksTheFieldsAndSearchesFromTheFourth)
{
    // The first field has the focus on entry, so typing can begin without a click.
    EXPECT_EQ(Focused(), "EDIT1");
    EXPECT_EQ(laptop->GetRoomFlags()[2], 1);
    // Each pair holds the text to type and the field that Enter should move to.
    const std::pair<std::string, std::string> fields[] = {
        {"tessavan ardelle", "EDIT2"}, {"night ferry", "EDIT3"}, {"pier 9", "EDIT4"}};
    for (const auto& [text, next] : fields) {
        Type(text);
        Tap(EnterKey);
        EXPECT_EQ(Focused(), next) << text;
        // Enter in the first three fields only moves on and must not start a search.
        EXPECT_EQ(laptop->GetCurrentPage(), 0);
    }
    EXPECT_EQ(Item("EDIT1").GetText(), u"tessavan ardelle");
    Type("1987");
    // In the fourth field Enter searches at once, with no need to press the button.
    Tap(EnterKey);
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::ResultsPage);
    EXPECT_TRUE(Item("RESULTS").IsVisible());
    EXPECT_FALSE(Item("FORM").IsVisible());
    EXPECT_FALSE(Item("EDIT1").IsVisible());
    EXPECT_EQ(Message(), u"Two records match the search.");
}

TEST_F(LaptopFormTest, TabInTheLastFieldReadiesTheSearchAndTabAgainCancels)
{
    // Kept so that a cancelled search can be checked to restore the button's earlier colour,
    // whatever it is.
    const uint32_t own = Button();
    laptop->GetEditBoxes().SetFocus("EDIT4");
    // Tab past the last field leaves no field focused and turns to the button instead: the search
    // is requested but has not run.
    Tap(Tab);
    EXPECT_TRUE(laptop->IsSearchRequested());
    EXPECT_EQ(Button(), cArdelleLaptop::ReadyColour);
    EXPECT_EQ(Focused(), "none");
    // The second Tab closes the circle, back to the first field.
    Tap(Tab);
    EXPECT_FALSE(laptop->IsSearchRequested());
    EXPECT_EQ(Button(), own);
    EXPECT_EQ(Focused(), "EDIT1");

    // Readied again, Shift+Tab goes back to the last field.
    laptop->GetEditBoxes().SetFocus("EDIT4");
    Tap(Tab);
    // Held over the whole Tap, so that Shift is down in the frame that sees Tab.
    plat::input::inject::KeyDown(Shift);
    Tap(Tab);
    plat::input::inject::KeyUp(Shift);
    EXPECT_EQ(Focused(), "EDIT4");
    EXPECT_FALSE(laptop->IsSearchRequested());

    // A click on a field cancels a readied search.
    Tap(Tab);
    // Asserted, because the click below would prove nothing if no search had been readied.
    ASSERT_TRUE(laptop->IsSearchRequested());
    ReleaseOn("EDIT2");
    EXPECT_FALSE(laptop->IsSearchRequested());
    EXPECT_EQ(Button(), own);
    EXPECT_EQ(Focused(), "EDIT2");

    // Enter on a readied search with wrong words finds nothing and stays ready.
    laptop->GetEditBoxes().SetFocus("EDIT4");
    Tap(Tab);
    Tap(EnterKey);
    EXPECT_EQ(laptop->GetCurrentPage(), 0);
    EXPECT_TRUE(laptop->IsSearchRequested());
}

TEST_F(LaptopFormTest, ButtonsActOnReleaseAndNotOnTheSolvingRecord)
{
    const std::string fields[] = {"tessavan ardelle", "night boat", "pier 9", "1987"};
    for (size_t i = 0; i < 4; ++i)
        laptop->GetEditBoxes().GetBoxes()[i]->SetText(fields[i], true);
    // Press and release are given separately here, unlike in ReleaseOn, so that the page can be
    // checked in between.
    const auto [x, y] = On("ENTER1");
    Press(x, y);
    EXPECT_EQ(laptop->GetCurrentPage(), 0); // not on the press
    Release();
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::ResultsPage);
    CloseMessage();
    ReleaseOn("ENTER2");
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::ListPage);
    EXPECT_EQ(Message(), u"The records of that night.");
    CloseMessage();
    ReleaseOn("ENTER4");
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::SecondRecordPage);
    // From the second record the way leads back to the list, where the solving record can still be
    // opened.
    ReleaseOn("OKBTN");
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::ListPage);
    ReleaseOn("ENTER3");
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::SolvedPage);
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_TRUE(FlagVisible("ArdelleLaptop:PUZZLE_COMPLITE"));
    // The flag was 1 on entry and falls to 0 with the solution, whether found by play or by Cheat.
    EXPECT_EQ(laptop->GetRoomFlags()[2], 0);
    EXPECT_FALSE(SolveButton()->IsVisible(false));
    EXPECT_EQ(Message(), u"Tessavan left from pier 9 on the night ferry. That is what Ardelle hid.");
    CloseMessage();
    // The solving record takes no more clicks.
    Item("OKBTN").SetVisible(true);
    // The button was shown by hand, so that the click has a target and the unchanged page is not
    // merely due to a hidden button.
    ReleaseOn("OKBTN");
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::SolvedPage);
}

TEST_F(LaptopFormTest, HintsFollowThePageAndCheatSolvesFromAnyPage)
{
    const std::pair<int, const char16_t*> hints[] = {
        {0, u"Tessavan's letter beside the laptop has every word: the two names, the night boat, the pier and "
            u"the year. Press Enter after the year."},
        {1, u"Open the records."},
        {2, u"Tessavan's record is the one."}};
    // On these pages OnHint returns false and only shows the text that fits the page.
    for (const auto& [page, text] : hints) {
        laptop->ShowPage(page);
        EXPECT_FALSE(laptop->OnHint()) << page;
        EXPECT_EQ(Message(), text) << page;
        CloseMessage();
    }
    // On the last page, index 4 of five, OnHint returns true instead.
    laptop->ShowPage(4);
    EXPECT_TRUE(laptop->OnHint());
    EXPECT_TRUE(laptop->CanUseHint());
    laptop->ShowPage(9); // no such page: nothing changes
    EXPECT_EQ(laptop->GetCurrentPage(), 4);
    EXPECT_TRUE(Item("RECORD4").IsVisible());
    // Called from another record's page, to show that the old record is hidden and RECORD3 takes
    // its place.
    laptop->Cheat();
    EXPECT_EQ(laptop->GetCurrentPage(), cArdelleLaptop::SolvedPage);
    EXPECT_FALSE(Item("RECORD4").IsVisible());
    EXPECT_TRUE(Item("RECORD3").IsVisible());
    EXPECT_TRUE(Item("PUZZLE_COMPLITE").IsVisible());
    EXPECT_EQ(laptop->GetRoomFlags()[2], 0);
}

TEST_F(LaptopFormTest, TheFormIsSavedAndAPageBeyondThePagesLoadsAsTheForm)
{
    // An incomplete form on purpose: Enter moves on without checking the words, so the save
    // catches one finished field and one still being typed.
    Type("tessavan");
    Tap(EnterKey);
    Type("night");
    laptop->AfterLoadInit(0, 0); // a second call adds nothing
    EXPECT_EQ(laptop->GetEditBoxes().GetBoxes().size(), 4u);
    EXPECT_EQ(laptop->GetPages().size(), 5u);

    const auto saved = SaveRooms();
    ResetGame();
    // Shows that the reset emptied the field, so the texts below can only come from the load.
    EXPECT_EQ(laptop->GetEditBoxes().GetBoxes()[1]->GetText(), "");
    LoadRooms(*saved);
    EXPECT_EQ(laptop->GetEditBoxes().GetBoxes()[0]->GetText(), "tessavan");
    // The item's text is checked as well as the box's, since the load has to restore both.
    EXPECT_EQ(laptop->FindItem("EDIT2")->GetText(), u"night");
    EXPECT_EQ(Focused(), "EDIT2");
    EXPECT_EQ(laptop->GetCurrentPage(), 0);

    // A block whose page index is past the pages.
    aSerialize::aSerializeUnit unit;
    // The block is written by hand in the order that Serialize reads: base, request flag, page,
    // fields. A change to that order has to be made here too.
    unit.BeginSave(true);
    aSerialize::SerializeBase<CRoomBase>(unit, *laptop);
    bool requested = false;
    // Five pages have the indexes 0 to 4, so 7 lies outside.
    int32_t page = 7;
    aSerialize::SerializeValue(unit, requested);
    aSerialize::SerializeValue(unit, page);
    aSerialize::SerializeChild(unit, laptop->GetEditBoxes());
    unit.End();
    // Another page is shown first, so that the 0 checked at the end is the work of the load.
    laptop->ShowPage(2);
    unit.BeginLoad();
    laptop->Serialize(unit, 0);
    unit.End();
    EXPECT_EQ(laptop->GetCurrentPage(), 0);
}

} // namespace
