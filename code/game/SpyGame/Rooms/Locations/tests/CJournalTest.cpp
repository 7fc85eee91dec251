// The journal room over a written game: themes laid out on the journal
// dialog's page rectangles, the dialog's results played frame by frame, the
// pictures held for the visible pages only, the investigation's reset and the
// save block.
#include "game/SpyGame/Rooms/Locations/CJournal.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/testing/RoomDriver.h"
#include "game/shell/Profile.h"

#include "ImageGen.h"

#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/kernel/aSerializeValues.h"

#include <set>

using namespace roomtest;

namespace {

// Pictures loaded by the image manager, by file.
std::vector<std::string> g_loaded;
// The image manager takes a plain function pointer, which cannot carry any state, so the names go
// into a global list. It only grows here; a test clears it before it starts to count.
void RecordLoad(std::string& file) { g_loaded.push_back(file); }

// The string is built from iterators and so keeps zero bytes, which a C string would cut off. A
// single colour is enough for the tests to tell pictures apart.
std::string Jng(int width, int height, uint32_t argb)
{
    const std::vector<uint8_t> bytes = imagegen::EncodeJng(imagegen::Blank(width, height, argb));
    return std::string(bytes.begin(), bytes.end());
}

// The sample layout's pages hold one guide entry each.
constexpr int PageHeight = CJournal::GuideHeight;

// Themes of the written journal: name -> picture heights (all 200 wide).
const std::vector<std::pair<std::string, std::vector<int>>> Themes = {
    {"First", {100}},
    {"Exact", {300, PageHeight - 300}},
    {"OneMore", {300, PageHeight - 299}},
    {"Three", {PageHeight, PageHeight, PageHeight}},
    {"Small", {50}},
    {"Tall", {100, PageHeight + 20, 50}},
    {"Mixed", {60, 70}},
};

// Each test starts with the journal room loaded but not entered. Themes can be added in that
// state; only tests that need the dialog, the shown spread or held pictures call OpenBook.
class Journal : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        WrittenRoom layout;
        layout.name = "Journal";
        layout.folder = "Global";
        layout.data["room.ini"] = "[Room]\nClass = Journal\nRoomSize = 1024 768\n";
        // The files are numbered from 1, and the blue part grows with the index: 80 (0x50) for the
        // first picture, 120 (0x78) for the second, 160 for the third. The drawing test recognises
        // the pictures by these values.
        for (const auto& [theme, heights] : Themes)
            for (size_t i = 0; i < heights.size(); ++i)
                layout.data["Images/" + theme + "_" + std::to_string(i + 1) + ".jng"] =
                    Jng(200, heights[i], 0xFF000000 | uint32_t(40 * i + 80));
        // A_3 is missing: A_4 is never reached.
        for (const char* name : {"A_1", "A_2", "A_4"})
            layout.data["Images/" + std::string(name) + ".jng"] = Jng(100, 40, 0xFF2080C0);
        // The middle picture exists but is no picture.
        layout.data["Images/Broken_1.jng"] = Jng(200, 100, 0xFF806040);
        layout.data["Images/Broken_2.jng"] = "not a picture";
        layout.data["Images/Broken_3.jng"] = Jng(200, 120, 0xFF806040);
        // The guide's files are only 40 x 40, far from the fixed size its entries get, so a layout
        // that measured them would show up at once.
        for (int i = 1; i <= 5; ++i)
            layout.data["Images/Guide_" + std::to_string(i) + ".jng"] = Jng(40, 40, 0xFF30A030);
        layout.text["room.txt"] = "[Journal]\n";
        OpenWritten(layout);
        journal = dynamic_cast<CJournal*>(rooms->GetRoom("Journal"));
        ASSERT_NE(journal, nullptr);
        left = journal->GetLeftPageRect();
        right = journal->GetRightPageRect();
        // The picture heights in Themes are worked out from PageHeight. If the dialog's pages had
        // another height, "Exact" would no longer fill one and the expected places would be wrong,
        // so the set-up stops here.
        ASSERT_EQ(left.height, PageHeight);
        ASSERT_EQ(right.height, PageHeight);
        // The guide's spread and the tip's flag are globals outside the room. They outlive a test
        // and have to be put back for the next one.
        g_guideLeftPage = 0;
        g_guideRightPage = 1;
        g_profile.journalTrigger = false;
    }
    void TearDown() override
    {
        // There is no hub when the set-up was skipped early. The callback is removed before the
        // base tears down, so nothing loaded afterwards is still recorded.
        if (hub)
            hub->GetImageManager()->SetLoadCallback(nullptr);
        WrittenRoomDriver::TearDown();
    }

    // Entered and shown as the investigation opens it; the frame that builds the spread.
    void OpenBook(bool onJournal)
    {
        // The wanted list is set before the room is entered and the dialog shown, so the spread
        // built in the closing Step already follows it.
        journal->SetShowSecondList(onJournal);
        Enter("Journal");
        dialogs->journal.SetJournalRoom(journal);
        dialogs->journal.Show();
        Step();
    }
    // The event is raised on the widget directly, without any mouse position, and the Step after
    // it lets the room act on the dialog's result. A null widget ends only this helper, not the
    // calling test.
    void Click(GUI::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        GUI::WidgetEventArgs args(widget);
        widget->LaunchEvent("Click", args);
        Step();
    }
    std::pair<int32_t, int32_t> Spread() const { return {journal->GetLeftIndex(), journal->GetRightIndex()}; }
    // Every picture name of both lists held in the "Journal" group.
    std::set<std::string> Held()
    {
        std::set<std::string> held;
        // The names come from the two page lists and the image manager is asked about each. The
        // result is therefore the pictures really loaded, whichever page they are on, and one held
        // for a hidden page would show up as an extra name.
        for (const auto* list : {&journal->GetJournalPages(), &journal->GetGuidePages()})
            for (const JournalPage& page : *list)
                for (const JournalEntry& entry : page)
                    if (hub->GetImageManager()->HasImage(entry.imageName, "Journal"))
                        held.insert(entry.imageName);
        return held;
    }
    static std::set<std::string> Names(const JournalPage& a, const JournalPage& b)
    {
        std::set<std::string> names;
        for (const JournalPage* page : {&a, &b})
            for (const JournalEntry& entry : *page)
                names.insert(entry.imageName);
        return names;
    }

    CJournal* journal = nullptr;
    aRect left, right;
};

TEST(JournalClass, IsRegisteredAsAGameScreen)
{
    // The registry alone makes this room, with no servers or staged game around it, which is why
    // the test does without the fixture.
    const std::shared_ptr<CRoomBase> made = GetRoomClassRegistry().Create("Journal");
    auto* journal = dynamic_cast<CJournal*>(made.get());
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(made->GetClassName(), "Journal");
    EXPECT_FALSE(made->IsPlayableRoom());
    EXPECT_FALSE(made->CanUseMap());
    EXPECT_TRUE(journal->IsEmpty());
    // Not yet loaded: the investigation's reset leaves it as it is.
    journal->SetShowSecondList(false);
    journal->ResetForInvestigation(false, "Any");
    EXPECT_FALSE(journal->GetOpenOnJournal());
}

TEST_F(Journal, TakesItsPageRectanglesFromTheDialog)
{
    EXPECT_EQ(left, dialogs->journal.GetLeftPageRect());
    EXPECT_EQ(right, dialogs->journal.GetRightPageRect());
    EXPECT_EQ(journal->GetBadClickSound(), nullptr);
}

TEST_F(Journal, ThemesStackDownThePagesAndTurnToTheNextRectangle)
{
    // Expected places: page index and y offset from the page's top, per entry.
    struct Case {
        std::vector<std::string> themes;
        std::vector<std::pair<size_t, int>> places;
        size_t pages;
    };
    // "Exact" ends right on the page's bottom: 300 + (PageHeight - 300). "OneMore" is one pixel
    // higher, so its second picture moves to page 1. "Small" goes below "First" at 100, but after
    // "Three" it needs page 3 because page 2 is full. "A" has only two entries, as the missing
    // third file ends the theme.
    const Case cases[] = {
        {{"First"}, {{0, 0}}, 1},
        {{"Exact"}, {{0, 0}, {0, 300}}, 1},
        {{"OneMore"}, {{0, 0}, {1, 0}}, 2},
        {{"Three"}, {{0, 0}, {1, 0}, {2, 0}}, 3},
        {{"First", "Small"}, {{0, 0}, {0, 100}}, 1},
        {{"Three", "Small"}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4},
        {{"A"}, {{0, 0}, {0, 40}}, 1},
    };
    for (const Case& c : cases) {
        // Resetting with false empties the journal, so each case is laid out from page 0 again.
        journal->ResetForInvestigation(false, "");
        for (const std::string& theme : c.themes)
            journal->AddNewThemeInJournal(theme, "Demo", false);
        const auto& pages = journal->GetJournalPages();
        ASSERT_EQ(pages.size(), c.pages) << c.themes[0];
        size_t n = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            // Even pages lie on the left rectangle and odd ones on the right. An entry's position
            // is thus tied to the parity of its page.
            const aRect& area = p % 2 == 0 ? left : right;
            for (const JournalEntry& entry : pages[p]) {
                ASSERT_LT(n, c.places.size()) << c.themes[0];
                EXPECT_EQ(p, c.places[n].first) << entry.imageName;
                EXPECT_EQ(entry.rect.x, area.x) << entry.imageName;
                EXPECT_EQ(entry.rect.y, area.y + c.places[n].second) << entry.imageName;
                EXPECT_LE(entry.rect.Bottom(), area.Bottom()) << entry.imageName;
                EXPECT_EQ(entry.ownerName, "Demo");
                // Layout keeps a picture's size and name only; the picture itself is not held
                // until its page is shown.
                EXPECT_EQ(entry.image, nullptr);
                ++n;
            }
        }
        // The whole-number division rounds the last page down to an even one: 1 and 2 pages give
        // the left page 0, while 3 and 4 pages give 2.
        EXPECT_EQ(n, c.places.size()) << c.themes[0];
        // The journal next opens on the spread of the last page.
        EXPECT_EQ(journal->GetJournalLeftPage(), int32_t((c.pages - 1) / 2 * 2)) << c.themes[0];
        EXPECT_EQ(journal->GetJournalRightPage(), journal->GetJournalLeftPage() + 1);
    }
    // The journal still holds the last case here, so "A" has to stay at the end of the table for
    // these two checks.
    EXPECT_EQ(journal->GetJournalPages()[0][1].imageName, "A_2");
    EXPECT_EQ(journal->GetJournalPages()[0][1].rect, aRect(left.x, left.y + 40, 100, 40));
}

TEST_F(Journal, AMissingThemeIsLoggedAndChangesNothing)
{
    journal->AddNewThemeInJournal("First", "Demo", false);
    // A copy is needed: the getter's own list would change along with the journal, and comparing
    // it with itself would prove nothing.
    const std::vector<JournalPage> before = journal->GetJournalPages();
    // Adding "First" has just set the flag, so it is cleared to show that the failed theme does
    // not set it again.
    g_profile.journalTrigger = false;
    log.Clear();
    journal->AddNewThemeInJournal("Nothing", "Demo", false);
    EXPECT_TRUE(log.HasLine("CJournal::AddNewThemeInJournal().\"Nothing\" not found!"));
    EXPECT_EQ(journal->GetJournalPages().size(), before.size());
    EXPECT_EQ(journal->GetJournalPages()[0].size(), before[0].size());
    EXPECT_FALSE(g_profile.journalTrigger);
    EXPECT_TRUE(journal->GetGuidePages().empty());
}

TEST_F(Journal, AddingToTheJournalBlinksTheButtonAndArmsTheTip)
{
    ASSERT_FALSE(dialogs->panel.GetCardsBlink().on);
    // The guide goes first because the journal's theme turns both signs on; afterwards it could no
    // longer be seen that the guide leaves them off.
    journal->AddNewThemeInJournal("Guide", "", true);
    EXPECT_FALSE(dialogs->panel.GetCardsBlink().on);
    EXPECT_FALSE(g_profile.journalTrigger);
    journal->AddNewThemeInJournal("First", "Demo", false);
    EXPECT_TRUE(dialogs->panel.GetCardsBlink().on);
    EXPECT_TRUE(g_profile.journalTrigger);
}

TEST_F(Journal, PicturesAreMeasuredOnceForTheJournalAndNeverForTheGuide)
{
    hub->GetImageManager()->SetLoadCallback(&RecordLoad);
    g_loaded.clear();
    // Guide entries have a fixed size, so adding them needs no file to be opened. The task count
    // shows that no load was merely put off either.
    journal->AddNewThemeInJournal("Guide", "", true);
    EXPECT_TRUE(g_loaded.empty());
    EXPECT_EQ(hub->GetImageManager()->GetTaskCount(), 0u);
    ASSERT_EQ(journal->GetGuidePages().size(), 5u);
    EXPECT_EQ(journal->GetGuidePages()[0][0].rect.width, CJournal::GuideWidth);
    // The journal needs each picture's height to stack it, so each file is loaded once, in order.
    // The empty set afterwards shows that the pictures were let go again after measuring.
    journal->AddNewThemeInJournal("Exact", "Demo", false);
    EXPECT_EQ(g_loaded, (std::vector<std::string>{"Exact_1.jng", "Exact_2.jng"}));
    EXPECT_TRUE(Held().empty());
}

TEST_F(Journal, AnUnreadablePictureIsLeftOutAndTheThemeGoesOn)
{
    log.Clear();
    // A file that exists but cannot be decoded does not end the theme the way a missing number
    // does. It takes up no room either: Broken_3 follows directly at 100, the height of Broken_1.
    journal->AddNewThemeInJournal("Broken", "Demo", false);
    ASSERT_EQ(journal->GetJournalPages().size(), 1u);
    const JournalPage& page = journal->GetJournalPages()[0];
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].imageName, "Broken_1");
    EXPECT_EQ(page[1].imageName, "Broken_3");
    EXPECT_EQ(page[1].rect, aRect(left.x, left.y + 100, 200, 120));
    EXPECT_TRUE(log.HasFragment("\"Broken_2\" cannot be read"));
    EXPECT_TRUE(Held().empty());
}

TEST_F(Journal, APictureTallerThanThePageStandsAloneCutOff)
{
    log.Clear();
    // The heights are 100, PageHeight + 20 and 50. The second picture does not fit below the
    // first, so it takes page 1 with its rectangle cut to the page's height. That leaves no room
    // there, and the third goes to page 2.
    journal->AddNewThemeInJournal("Tall", "Demo", false);
    const auto& pages = journal->GetJournalPages();
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(pages[1].size(), 1u);
    EXPECT_EQ(pages[1][0].rect, aRect(right.x, right.y, 200, right.height));
    EXPECT_EQ(pages[2][0].rect, aRect(left.x, left.y, 200, 50));
    EXPECT_TRUE(log.HasFragment("\"Tall_2\" is taller than the page"));
    // The guide's fixed size on the written layout's pages: one each.
    journal->AddNewThemeInJournal("Guide", "", true);
    EXPECT_EQ(journal->GetGuidePages().size(), 5u);
}

TEST_F(Journal, DialogResultsTurnPagesAndSwitchListsKeepingEachSpread)
{
    journal->AddNewThemeInJournal("Guide", "", true);
    journal->AddNewThemeInJournal("Three", "Demo", false);
    // The guide's spread is kept in these globals, not in the room. Starting from 2 and 3 shows
    // that switching to the guide takes it up from there instead of going to its first page.
    g_guideLeftPage = 2;
    g_guideRightPage = 3;
    CDialogJournal& dialog = dialogs->journal;
    auto shown = [&](GUI::Widget* w) { return w->IsVisible(true); };

    OpenBook(true);
    EXPECT_TRUE(journal->IsShowingJournal());
    // "Three" fills pages 0 to 2, so the journal opens on the spread of page 2. Page 3 does not
    // exist: the right side is empty and there is nothing to turn forward to.
    EXPECT_EQ(Spread(), std::make_pair(2, 3));
    ASSERT_EQ(journal->GetLeftPage().size(), 1u);
    EXPECT_EQ(journal->GetLeftPage()[0].imageName, "Three_3");
    EXPECT_NE(journal->GetLeftPage()[0].image, nullptr);
    EXPECT_TRUE(journal->GetRightPage().empty());
    EXPECT_FALSE(shown(dialog.page_next));
    EXPECT_TRUE(shown(dialog.page_prev));
    EXPECT_EQ(dialog.GetState(), 2);
    EXPECT_EQ(Held(), (std::set<std::string>{"Three_3"}));

    Click(dialog.page_prev);
    EXPECT_EQ(Spread(), std::make_pair(0, 1));
    EXPECT_EQ(dialog.GetState(), 2);
    EXPECT_TRUE(shown(dialog.page_next));
    EXPECT_FALSE(shown(dialog.page_prev));
    // Turning back has to load the two pages now visible and also let go of Three_3, or the set
    // would have a third name.
    EXPECT_EQ(Held(), (std::set<std::string>{"Three_1", "Three_2"}));
    EXPECT_EQ(Held(), Names(journal->GetLeftPage(), journal->GetRightPage()));

    // "page_prev" is hidden at the first spread: its result changes nothing.
    dialog.page_prev->SetVisible(true);
    Click(dialog.page_prev);
    EXPECT_EQ(Spread(), std::make_pair(0, 1));
    EXPECT_EQ(dialog.GetState(), 2);

    // Switching lists does not touch the journal's own spread: its left page is still 0 while the
    // shown spread becomes the guide's 2 and 3.
    Click(dialog.btn_journal_guide);
    EXPECT_FALSE(journal->IsShowingJournal());
    EXPECT_EQ(Spread(), std::make_pair(2, 3));
    EXPECT_EQ(journal->GetJournalLeftPage(), 0);
    EXPECT_EQ(Held(), (std::set<std::string>{"Guide_3", "Guide_4"}));
    EXPECT_TRUE(dialog.btn_journal_journal->IsEnabled(true));
    EXPECT_FALSE(dialog.btn_journal_guide->IsEnabled(true));

    Click(dialog.page_next);
    EXPECT_EQ(Spread(), std::make_pair(4, 5));
    EXPECT_FALSE(shown(dialog.page_next));
    EXPECT_EQ(Held(), (std::set<std::string>{"Guide_5"}));
    // With five guide pages, 4 and 5 is the last spread. The button is forced visible so that its
    // result really arrives; the room must refuse to go on to 6 and 7.
    dialog.page_next->SetVisible(true);
    Click(dialog.page_next);
    EXPECT_EQ(Spread(), std::make_pair(4, 5));

    Click(dialog.btn_journal_journal);
    EXPECT_TRUE(journal->IsShowingJournal());
    EXPECT_EQ(Spread(), std::make_pair(0, 1));
    // The guide's new spread has been written back to the globals, so the next change to the guide
    // finds page 4 again.
    EXPECT_EQ(g_guideLeftPage, 4);
    EXPECT_EQ(g_guideRightPage, 5);
    EXPECT_EQ(Held(), (std::set<std::string>{"Three_1", "Three_2"}));
    EXPECT_EQ(dialog.GetState(), 2);

    Click(dialog.page_next);
    EXPECT_EQ(Spread(), std::make_pair(2, 3));
    // Leaving keeps the journal's spread for the next visit, but drops the visible pages and all
    // the pictures held for them.
    journal->Leave();
    EXPECT_EQ(journal->GetJournalLeftPage(), 2);
    EXPECT_TRUE(Held().empty());
    EXPECT_TRUE(journal->GetLeftPage().empty());
}

TEST_F(Journal, TheVisiblePagesAreDrawnAtTheirPlacesAndCutOffAtThePageBottom)
{
    // JNG colours are stored with loss, so each of the three colour channels may be off by 12.
    // That is well below the 40 between the first and the second picture's blue, so neighbours are
    // still told apart. The top byte is ignored.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12)
                return false;
        return true;
    };
    // "Exact" fills page 0, so Tall_1 stands on page 1, Tall_2 on page 2 and Tall_3 on page 3. The
    // book opens on pages 2 and 3, hence the click back before the first pixels are read.
    journal->AddNewThemeInJournal("Exact", "Demo", false);
    journal->AddNewThemeInJournal("Tall", "Demo", false); // pages 1 to 3
    OpenBook(true);
    Click(dialogs->journal.page_prev);
    ASSERT_EQ(Spread(), std::make_pair(0, 1));
    Step();
    EXPECT_TRUE(near(Pixel(left.x + 2, left.y + 2), 0x000050));
    // Row 302 is two pixels into the second picture, which starts at 300.
    EXPECT_TRUE(near(Pixel(left.x + 2, left.y + 302), 0x000078));
    // Page 1 holds Tall_1 (100 high) alone: Tall_2 did not fit below it.
    EXPECT_TRUE(near(Pixel(right.x + 2, right.y + 2), 0x000050));
    EXPECT_FALSE(near(Pixel(right.x + 2, right.y + 102), 0x000078));
    Click(dialogs->journal.page_next);
    ASSERT_EQ(Spread(), std::make_pair(2, 3));
    Step();
    // Tall_2 on page 2 (left) is cut at the page's bottom.
    EXPECT_TRUE(near(Pixel(left.x + 2, left.Bottom() - 2), 0x000078));
    // Tall_2 is 20 pixels taller than the page, so without the cut its colour would still be found
    // 4 pixels below the bottom.
    EXPECT_FALSE(near(Pixel(left.x + 2, left.Bottom() + 4), 0x000078));
}

TEST_F(Journal, AnEmptyJournalOpensOnTheGuideWithTheJournalTabGreyAndOff)
{
    journal->AddNewThemeInJournal("Guide", "", true);
    // The journal is asked for, but it has no entries, so the room shows the guide instead. Once
    // it has one, the request alone decides, as the two later openings show.
    OpenBook(true);
    EXPECT_FALSE(journal->IsShowingJournal());
    EXPECT_EQ(Spread(), std::make_pair(0, 1));
    EXPECT_FALSE(dialogs->journal.btn_journal_journal->IsEnabled(true));
    // The hint's request opens the guide whatever the journal holds.
    journal->Leave();
    journal->AddNewThemeInJournal("First", "Demo", false);
    OpenBook(false);
    EXPECT_FALSE(journal->IsShowingJournal());
    OpenBook(true);
    EXPECT_TRUE(journal->IsShowingJournal());
}

TEST_F(Journal, TheInvestigationsResetDropsItsOwnEntriesOrEverything)
{
    journal->AddNewThemeInJournal("Guide", "", true);
    journal->AddNewThemeInJournal("Exact", "One", false); // page 0
    journal->AddNewThemeInJournal("First", "Two", false); // page 1
    journal->AddNewThemeInJournal("Three", "One", false); // pages 2 to 4
    journal->AddNewThemeInJournal("Mixed", "Two", false); // page 5
    ASSERT_EQ(journal->GetJournalPages().size(), 6u);
    const aRect secondPage = journal->GetJournalPages()[1][0].rect;
    const aRect lastPage = journal->GetJournalPages()[5][0].rect;
    // The request is turned to the guide on purpose: the reset of a loaded journal must turn it
    // back to the journal.
    journal->SetShowSecondList(false);

    // With true only the named owner's entries go. Pages 0 and 2 to 4 become empty and are
    // dropped, so six pages shrink to two. The remaining entries are not laid out again: First_1
    // moves from page 1 to page 0 but keeps its rectangle, and the left page stays at 4.
    journal->ResetForInvestigation(true, "One");
    const auto& pages = journal->GetJournalPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][0].imageName, "First_1");
    EXPECT_EQ(pages[0][0].rect, secondPage);
    ASSERT_EQ(pages[1].size(), 2u);
    EXPECT_EQ(pages[1][0].rect, lastPage);
    EXPECT_EQ(journal->GetJournalLeftPage(), 4);
    EXPECT_TRUE(journal->GetOpenOnJournal());
    EXPECT_EQ(journal->GetGuidePages().size(), 5u);

    // With false the whole journal list is emptied. The guide's pages belong to no investigation
    // and survive both kinds of reset.
    journal->ResetForInvestigation(false, "Two");
    EXPECT_TRUE(journal->IsJournalEmpty());
    EXPECT_FALSE(journal->IsEmpty());
    EXPECT_EQ(journal->GetGuidePages().size(), 5u);
}

// A size word as the archive writes it.
testkit::serialize::Bytes SizeWord(uint32_t value)
{
    // The size word comes from the archive itself, so the expected bytes follow its own coding of
    // counts and need no second version of it here.
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    unit.SerializeSize(value);
    testkit::serialize::Bytes bytes = unit.GetData();
    unit.End();
    return bytes;
}

void Append(testkit::serialize::Bytes& to, const testkit::serialize::Bytes& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

TEST_F(Journal, ItsSaveBlockIsByteExactAndLoadsBackWithoutPictures)
{
    // The two journal pictures, 100 and 50 high, share one page, while the five guide entries have
    // a page each. The block thus shows a page with several entries as well as a list with several
    // pages.
    journal->AddNewThemeInJournal("Guide", "", true);
    journal->AddNewThemeInJournal("First", "Demo", false);
    journal->AddNewThemeInJournal("Small", "Demo", false);
    ASSERT_EQ(journal->GetJournalPages().size(), 1u);
    OpenBook(true);
    // Turning the guide to 2 and 3 while the journal stays at 0 and 1 gives the two saved spreads
    // different numbers, so mixing them up would change the bytes.
    Click(dialogs->journal.btn_journal_guide);
    Click(dialogs->journal.page_next);

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    unit->BeginLoad();
    // The base block, two journal entries, five guide entries.
    ASSERT_EQ(unit->GetUnnamedCount(), 8u);
    testkit::serialize::Bytes data;
    // The order is one journal page, its two entries, the journal's spread 0 and 1, then five
    // guide pages of one entry each and the spread 2 and 3. The spread's numbers take four bytes
    // each, lowest first. The entries themselves are not here but in blocks of their own.
    Append(data, SizeWord(1));
    Append(data, SizeWord(2));
    Append(data, {0, 0, 0, 0, 1, 0, 0, 0});
    Append(data, SizeWord(5));
    for (int i = 0; i < 5; ++i)
        Append(data, SizeWord(1));
    Append(data, {2, 0, 0, 0, 3, 0, 0, 0});
    EXPECT_EQ(unit->GetData(), data);
    // Unnamed blocks are handed out in the order they were written. The base block has to be taken
    // first, or the next call would not give the first journal entry.
    auto base = unit->BeginChild("", 0);
    auto first = unit->BeginChild("", 0);
    // An entry is its version, the owner, the picture's name and then x, y, width and height in
    // two bytes each, lowest first. The picture is not part of it, which is why loading needs no
    // image file.
    testkit::serialize::Bytes entry = {0}; // the entry's version
    {
        aSerialize::aSerializeUnit text;
        text.BeginSave(true);
        std::string owner = "Demo", name = "First_1";
        aSerialize::SerializeString(text, owner);
        aSerialize::SerializeString(text, name);
        Append(entry, text.GetData());
        text.End();
    }
    const auto le16 = [&](int v) {
        entry.push_back(uint8_t(v & 0xFF));
        entry.push_back(uint8_t((v >> 8) & 0xFF));
    };
    le16(left.x);
    le16(left.y);
    le16(200);
    le16(100);
    EXPECT_EQ(first->GetData(), entry);
    // Only two of the eight blocks have been taken, so this reading is broken off and the real
    // load below begins from the start again.
    unit->Abort();

    journal->Leave();
    room = nullptr;
    // Both lists are emptied first, so whatever is there after loading can only have come from the
    // block. The reset leaves the guide alone, hence the second call.
    journal->ResetForInvestigation(false, "");
    journal->ClearSecondList();
    unit->BeginLoad();
    journal->Serialize(*unit, 0);
    unit->End();
    ASSERT_EQ(journal->GetJournalPages().size(), 1u);
    ASSERT_EQ(journal->GetJournalPages()[0].size(), 2u);
    EXPECT_EQ(journal->GetJournalPages()[0][1].rect, aRect(left.x, left.y + 100, 200, 50));
    EXPECT_EQ(journal->GetJournalPages()[0][1].ownerName, "Demo");
    EXPECT_EQ(journal->GetGuidePages().size(), 5u);
    // The guide's spread is the current one after loading, as it was when saving. The pages stay
    // empty and no picture is held, because loading does not show the book.
    EXPECT_EQ(Spread(), std::make_pair(2, 3));
    EXPECT_TRUE(journal->GetLeftPage().empty());
    EXPECT_TRUE(Held().empty());
}

TEST_F(Journal, ASavedSpreadBeforeTheListStartsAtItsFirstPage)
{
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    // The block is written by hand in the order in which the room reads it: the base, a page count
    // and spread for the journal, then the same for the guide. Both lists are empty and both
    // spreads negative, and each must come out as 0 and 1.
    aSerialize::SerializeBase<CRoomBase>(unit, *journal);
    uint32_t none = 0;
    int32_t values[] = {-2, -1, -6, -5};
    unit.SerializeSize(none);
    aSerialize::SerializeValue(unit, values[0]);
    aSerialize::SerializeValue(unit, values[1]);
    unit.SerializeSize(none);
    aSerialize::SerializeValue(unit, values[2]);
    aSerialize::SerializeValue(unit, values[3]);
    unit.End();
    unit.BeginLoad();
    journal->Serialize(unit, 0);
    unit.End();
    EXPECT_EQ(Spread(), std::make_pair(0, 1));
    EXPECT_EQ(journal->GetJournalLeftPage(), 0);
    EXPECT_EQ(journal->GetJournalRightPage(), 1);
}

TEST_F(Journal, CountsBeyondTheBlockAreRefused)
{
    struct Case {
        const char* name;
        uint32_t pages, entries;
        int code;
    };
    // A count is checked against what the block still holds. 5000 pages would need at least a size
    // word each, far more than the bytes left. In the second case the counts can be read, but no
    // block follows for any of the three entries.
    const Case cases[] = {
        {"more pages than bytes", 5000, 0, aSerialize::EXC_NO_MORE_DATA},
        {"more entries than blocks", 1, 3, aSerialize::EXC_NO_MORE_CHILDREN},
    };
    for (const Case& c : cases) {
        aSerialize::aSerializeUnit unit;
        unit.BeginSave(true);
        aSerialize::SerializeBase<CRoomBase>(unit, *journal);
        uint32_t pages = c.pages, entries = c.entries;
        unit.SerializeSize(pages);
        // The first case ends right after its page count: that number alone must be refused,
        // before any entry count is asked for.
        if (c.pages < 10)
            unit.SerializeSize(entries);
        unit.End();
        unit.BeginLoad();
        try {
            journal->Serialize(unit, 0);
            // Reached only when the load went through without an exception, which would mean that
            // the false count was accepted.
            ADD_FAILURE() << c.name;
        } catch (const aSerialize::aSerializeException& e) {
            EXPECT_EQ(int(e.GetCode()), c.code) << c.name;
        }
        // The exception left the load half done, so the unit is aborted instead of ended.
        unit.Abort();
    }
}

} // namespace
