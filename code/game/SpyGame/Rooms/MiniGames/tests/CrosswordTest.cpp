// The crossword on a written room: a 5 x 5 map with the across word CRANE and
// the down word CLOCK sharing their first square, and the given word ASH.
// Squares are 30 x 30 from (370, 370), so clicks on the right-hand columns and
// the lower rows lie beyond 400 pixels.
#include "game/SpyGame/Rooms/MiniGames/Crossword.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "umbr/gui/StaticText.h"
#include "umbr/gui/Widget.h"
#include "umbr/gui/testing/WidgetsTestSupport.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/sound/aSound.h"

#include "platform/input/Inject.h"

using namespace roomtest;

namespace {

const std::string DefaultMap = "0 = +++++\n1 = +....\n2 = +.+++\n3 = +....\n4 = +....\n";
const std::string DefaultWords = "[word1a]\nstart = 0 0\n[word1d]\nstart = 0 0\n[word2a]\nstart = 2 2\nisBlock = 1\n";
const std::string DefaultTexts = "WORD1A = \"CRANE\"\nTEXT1A = \"Bird on one leg\"\n"
                                 "WORD1D = \"CLOCK\"\nTEXT1D = \"It ticks\"\n"
                                 "WORD2A = \"ASH\"\nTEXT2A = \"A tree\"\n"
                                 "mira_crossword_wrong = \"Not that word\"\n";
const char* const Letters = "CRANELOKSHT";

// The room data a case changes.
struct Data {
    std::string map = "[Map]\n" + DefaultMap;
    std::string words = DefaultWords;
    std::string texts = DefaultTexts;
    int letters = 11;
    int inputHeight = 110;
    int listHeight = 70; // TEXT_H and TEXT_V; the views are 40 lower
};

class CrosswordTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    static WrittenRoom Room(const Data& d)
    {
        WrittenRoom room;
        room.name = "Crossword";
        room.data["room.ini"] = "[Room]\nClass = Crossword\nRoomSize = 1024 630\n" + d.map + d.words;
        std::string texts = d.texts;
        for (int k = 1; k <= d.letters; ++k)
            texts += "LET" + std::to_string(k) + " = \"" + std::string(1, Letters[(k - 1) % 11]) + "\"\n";
        room.text["room.txt"] = texts;
        const std::string h = std::to_string(d.listHeight);
        room.text["layouts.list"] =
            "@input {X=600, Y=450, Width=260, Height=" + std::to_string(d.inputHeight) +
            "}\n"
            "@cross_input {X=600, Y=440, Width=20, Height=10}\n"
            "@solve_word {X=770, Y=460, Width=80, Height=30}\n"
            "@solve_word_text {X=770, Y=495, Width=80, Height=20}\n"
            "@text_h {X=600, Y=40, Width=300, Height=" + h + "}\n"
            "@scroll_h {X=910, Y=40, Width=16, Height=80}\n"
            "@scroll_bar_h {X=910, Y=40, Width=16, Height=20}\n"
            "@scr_up_h {X=930, Y=40, Width=16, Height=16}\n"
            "@scr_down_h {X=930, Y=104, Width=16, Height=16}\n"
            "@text_v {X=600, Y=160, Width=300, Height=" + h + "}\n"
            "@scroll_v {X=910, Y=160, Width=16, Height=80}\n"
            "@scroll_bar_v {X=910, Y=160, Width=16, Height=20}\n"
            "@scr_up_v {X=930, Y=160, Width=16, Height=16}\n"
            "@scr_down_v {X=930, Y=224, Width=16, Height=16}\n"
            "@win {X=0, Y=0, Width=10, Height=10}\n";
        room.text["objects.ini"] = "[square]\nClass = text\nX = 370\nY = 370\nWidth = 30\nHeight = 30\n"
                                   "Color = FFFFFFFF\nTextColor = FF000000\nFont = Main\n"
                                   "[number]\nClass = text\nX = 370\nY = 370\nWidth = 10\nHeight = 10\n"
                                   "Color = 0\nTextColor = FF000000\nFont = Main\n"
                                   "[square_input]\nClass = text\nX = 0\nY = 0\nWidth = 30\nHeight = 30\n"
                                   "Color = FFE0E0E0\nTextColor = FF000000\nFont = Main\n";
        std::string items;
        for (const char* name : {"TEXT_H", "SCROLL_H", "SCROLL_BAR_H", "SCR_UP_H", "SCR_DOWN_H", "TEXT_V",
                                 "SCROLL_V", "SCROLL_BAR_V", "SCR_UP_V", "SCR_DOWN_V", "SQUARE", "NUMBER", "INPUT",
                                 "CROSS_INPUT", "SOLVE_WORD", "SOLVE_WORD_TEXT", "SQUARE_INPUT"}) {
            std::string object = name;
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            items += "[" + std::string(name) + "]\nObject = " + object + "\n";
        }
        items += "[WINPUZZLE]\nObject = win\nVisible = 0\n";
        room.investigation["items_ext.ini"] = items;
        // The sample room's sounds, in the room's own group.
        const std::filesystem::path sounds = StagedFolder() / "GameData/_Locations/Puzzles/Crossword/Sounds";
        for (const char* name : {"_sounds.list", "cross_cursor_set.ogg", "cross_letter_set.ogg",
                                 "cross_word_correct.ogg", "cross_scroll.ogg"})
            room.data[std::string("Sounds/") + name] = testkit::game::ReadText(sounds / name);
        return room;
    }

    // Opened and entered, the clue lists laid out again on a fixed-advance
    // font (8 x 12) so that line heights are known.
    Crossword& Play(const Data& d = Data())
    {
        OpenWritten(Room(d));
        auto* room = dynamic_cast<Crossword*>(&Enter("Crossword"));
        EXPECT_NE(room, nullptr);
        font = std::make_unique<aFont>("fixture");
        font->loader = std::make_shared<testkit::widgets::FixedLoader>(8, 12);
        font->reset();
        for (const Crossword::ScrollManager* list : {&room->GetAcrossList(), &room->GetDownList()})
            list->text->SetFont(font.get());
        room->Leave();
        room->Reset();
        Enter("Crossword");
        Step();
        return *room;
    }
    Crossword& Cross() { return dynamic_cast<Crossword&>(*room); }

    // Clicks on the middle of the square at that row and column.
    void ClickSquare(int row, int column) { ClickAt(385 + 30 * column, 385 + 30 * row); }
    void ClickPanelLetter(char letter)
    {
        for (const Crossword::InputLet& l : Cross().GetInputLetters())
            if (l.text == std::u16string(1, char16_t(letter))) {
                ClickAt(l.rect.x + l.rect.width / 2, l.rect.y + l.rect.height / 2);
                return;
            }
        ADD_FAILURE() << "no panel letter " << letter;
    }
    const Crossword::OneLetter& Square(int row, int column)
    {
        for (const Crossword::OneLetter& l : Cross().GetLetters())
            if (l.row == row && l.column == column)
                return l;
        static Crossword::OneLetter none;
        ADD_FAILURE() << "no square " << row << "," << column;
        return none;
    }
    std::u16string Shown(int row, int column) { return Square(row, column).shown; }
    void Key(uint8_t code)
    {
        plat::input::inject::KeyDown(code);
        Step();
        plat::input::inject::KeyUp(code);
        Step();
    }
    // The block read into the same room after a new game's reset, as a saved
    // game is loaded.
    Crossword& LoadIntoReset(aSerialize::aSerializeUnit& unit)
    {
        room->Leave();
        room->Reset();
        room->SetPosition(aVec2(0.f, 0.f), nullptr);
        unit.BeginLoad();
        room->Serialize(unit, 0);
        unit.End();
        return Cross();
    }
    std::vector<int32_t> WordStates()
    {
        std::vector<int32_t> states;
        for (const Crossword::OneWord& w : Cross().GetWords())
            states.push_back(w.state);
        return states;
    }

    std::unique_ptr<aFont> font;
};

TEST(Crossword, IsMadeByNameWithTheSolveButtonOnAndNoClickMarks)
{
    EXPECT_TRUE(IsRoomClassRegistered("Crossword"));
    const std::shared_ptr<CRoomBase> room = GetRoomClassRegistry().Create("Crossword");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetClassName(), "Crossword");
    EXPECT_EQ(room->GetRoomFlags()[2], 1);
    EXPECT_EQ(room->GetRoomFlags()[3], 0);
}

TEST_F(CrosswordTest, ReadsTheMapWordsAndPanelLetters)
{
    Crossword& cross = Play();
    EXPECT_EQ(cross.GetLetters().size(), 5u + 1u + 4u + 1u + 1u);
    ASSERT_EQ(cross.GetWords().size(), 3u);
    const Crossword::OneWord& crane = cross.GetWords()[0];
    const Crossword::OneWord& clock = cross.GetWords()[1];
    EXPECT_TRUE(crane.across);
    EXPECT_FALSE(clock.across);
    EXPECT_EQ(crane.letters.front(), clock.letters.front()); // one square for both
    EXPECT_EQ(clock.letters.back()->index, 20);
    EXPECT_EQ(Square(0, 0).number, u"1");
    EXPECT_EQ(Square(2, 2).number, u"2");
    EXPECT_EQ(Square(4, 0).solution, u"K");
    // The given word shows its letters and never opens.
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(Shown(2, 3), u"S");
    EXPECT_EQ(Square(2, 3).state, 0);
    EXPECT_EQ(Shown(0, 1), u"");
    ASSERT_EQ(cross.GetAcrossLines().size(), 2u);
    EXPECT_EQ(cross.GetAcrossLines()[1].text, u"A tree");
    EXPECT_EQ(cross.GetDownLines()[0].word, 1);
    // Eleven letters: rows of 5, 5 and 1.
    ASSERT_EQ(cross.GetInputLetters().size(), 11u);
    EXPECT_EQ(cross.GetInputLetters()[4].dx, 130.f);
    EXPECT_EQ(cross.GetInputLetters()[5].dx, 10.f);
    EXPECT_EQ(cross.GetInputLetters()[5].dy, 40.f);
    EXPECT_EQ(cross.GetInputLetters()[10].dy, 70.f);
    EXPECT_EQ(cross.GetRoomFlags()[2], 1);
    EXPECT_FALSE(log.HasFragment("Crossword::"));
}

TEST_F(CrosswordTest, BrokenDataIsLoggedAndPlayGoesOnWithWhatWasRead)
{
    struct Case {
        const char* name;
        Data data;
        std::vector<std::string> lines;
        size_t squares;
        std::vector<size_t> wordSizes;
    };
    Data longRow, shortRow, conflict, missing, noMap, lowPanel;
    // Row 1 is one longer than row 0: its squares run into row 2's indices.
    longRow.map = "[Map]\n0 = +++\n1 = ++++\n";
    longRow.words = "[word1a]\nstart = 1 0\n";
    longRow.texts = "WORD1A = \"ABCD\"\nTEXT1A = \"x\"\n";
    // Row 1 is shorter: its word ends where its squares do.
    shortRow.map = "[Map]\n0 = +++\n1 = ++\n2 = +++\n";
    shortRow.words = "[word1a]\nstart = 1 0\n";
    shortRow.texts = "WORD1A = \"ABC\"\nTEXT1A = \"x\"\n";
    conflict.texts = "WORD1A = \"CRANE\"\nTEXT1A = \"a\"\nWORD1D = \"BLOCK\"\nTEXT1D = \"b\"\n"
                     "WORD2A = \"ASH\"\nTEXT2A = \"c\"\n";
    missing.words = "[word1a]\nstart = 1 0\n[word2d]\nstart = 2 2\n";
    missing.texts = "WORD1A = \"LO\"\nTEXT1A = \"a\"\nWORD2D = \"AB\"\nTEXT2D = \"b\"\n";
    noMap.map = "";
    lowPanel.inputHeight = 30;
    const Case cases[] = {
        {"row longer than row 0", longRow, {}, 7, {4}},
        {"row shorter than row 0", shortRow, {"Crossword::AfterLoadInit word1a is not right text or map"}, 8, {2}},
        {"two characters in one square",
         conflict,
         {"Crossword::AfterLoadInit word1a is not right text letter 1"},
         12,
         {5, 5, 3}},
        {"missing square",
         missing,
         {"Crossword::AfterLoadInit word1a is not right text or map",
          "Crossword::AfterLoadInit word2d not right text or map"},
         12,
         {1, 1}},
        {"no map",
         noMap,
         {"Crossword::AfterLoadInit not found Section Map", "Crossword::AfterLoadInit word1a is not right text or map",
          "Crossword::AfterLoadInit word1d not right text or map"},
         0,
         {0, 0, 0}},
        {"panel too low", lowPanel, {"Crossword::CalculateInputBook. The text does not intermeddle height"}, 12,
         {5, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crossword& cross = Play(c.data);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(log.HasLine(line)) << line;
        if (c.lines.empty()) {
            EXPECT_FALSE(log.HasFragment("Crossword::"));
        }
        EXPECT_EQ(cross.GetLetters().size(), c.squares);
        std::vector<size_t> sizes;
        for (const Crossword::OneWord& w : cross.GetWords())
            sizes.push_back(w.letters.size());
        EXPECT_EQ(sizes, c.wordSizes);
        TearDown();
        SetUp();
    }
}

TEST_F(CrosswordTest, LongerRowRunsIntoTheNextRowAndConflictKeepsTheLaterCharacter)
{
    Data d;
    d.map = "[Map]\n0 = +++\n1 = ++++\n";
    d.words = "[word1a]\nstart = 0 0\n";
    d.texts = "WORD1A = \"ABCD\"\nTEXT1A = \"x\"\n";
    Crossword& cross = Play(d);
    // Row 0 is 3 wide: its word runs on into the first square of row 1.
    ASSERT_EQ(cross.GetWords()[0].letters.size(), 4u);
    EXPECT_EQ(cross.GetWords()[0].letters[3]->row, 1);
    EXPECT_EQ(cross.GetWords()[0].letters[3]->column, 0);
    // Row 1's fourth square has index 6, the same as row 2 would give its first.
    EXPECT_EQ(Square(1, 3).index, 6);
    TearDown();
    SetUp();

    d = Data();
    d.texts = "WORD1A = \"CRANE\"\nTEXT1A = \"a\"\nWORD1D = \"BLOCK\"\nTEXT1D = \"b\"\nWORD2A = \"ASH\"\nTEXT2A = \"c\"\n";
    Play(d);
    EXPECT_EQ(Square(0, 0).solution, u"B");
}

TEST_F(CrosswordTest, LayoutPlacesSquaresCluesAndThePanel)
{
    Data d;
    d.texts = "WORD1A = \"CRANE\"\nTEXT1A = \"Tall bird standing on one leg in the reeds\"\n"
              "WORD1D = \"CLOCK\"\nTEXT1D = \"It ticks\"\nWORD2A = \"ASH\"\nTEXT2A = \"A tree\"\n";
    Crossword& cross = Play(d);
    EXPECT_EQ(Square(3, 0).x, 370.f);
    EXPECT_EQ(Square(3, 0).y, 460.f);
    EXPECT_EQ(Square(2, 4).rect, aRect(490, 430, 30, 30));
    // 264 pixels wide: 33 characters a line.
    const auto& lines = cross.GetAcrossLines();
    EXPECT_EQ(lines[0].rect, aRect(0, 0, 280, 24));
    EXPECT_EQ(lines[1].rect, aRect(0, 24, 280, 12));
    EXPECT_EQ(lines[1].y, 24.f);
    EXPECT_EQ(cross.GetAcrossList().view, aRect(620, 60, 280, 30));
    EXPECT_EQ(cross.GetAcrossList().text->GetWidth(), 264);

    // The grid with its rim spans 363..527; the room ends before the panel
    // (with its close button 10 above it) fits under it, so it lies over the
    // grid at its left edge, clear of every square, whichever word is written.
    struct Case {
        const char* name;
        int row, column;
        aVec2 panel;
    };
    const Case cases[] = {
        {"across, first square", 0, 0, {363.f, 243.f}},
        {"across, middle square", 0, 2, {363.f, 243.f}},
        {"down, low square", 3, 0, {363.f, 243.f}},
        {"down, last square", 4, 0, {363.f, 243.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickAt(300, 300); // elsewhere: closes the panel
        ClickSquare(c.row, c.column);
        ASSERT_TRUE(cross.IsPanelShown());
        EXPECT_EQ(Item("INPUT").GetPosition(), c.panel);
        EXPECT_EQ(Item("SOLVE_WORD").GetPosition(), aVec2(c.panel.x + 170.f, c.panel.y + 10.f));
        EXPECT_EQ(Item("CROSS_INPUT").GetPosition(), aVec2(c.panel.x, c.panel.y - 10.f));
        EXPECT_EQ(cross.GetInputLetters()[6].rect.x, int(c.panel.x) + 40);
        EXPECT_EQ(cross.GetInputLetters()[6].rect.y, int(c.panel.y) + 40);
    }
}

TEST_F(CrosswordTest, SelectionPrefersAcrossAndTheCursorSquareSwitchesToTheCrossingWord)
{
    Crossword& cross = Play();
    ClickSquare(0, 0);
    EXPECT_EQ(cross.GetSelectedWord(), 0);
    EXPECT_EQ(cross.GetCursorLetter(), 0);
    EXPECT_EQ(Square(0, 0).state, 3);
    EXPECT_EQ(Square(0, 1).state, 2);
    // The crossing clue is marked.
    EXPECT_TRUE(cross.GetDownLines()[0].crossing);
    EXPECT_FALSE(cross.IsCrossingLineAcross());
    ClickSquare(0, 0);
    EXPECT_EQ(cross.GetSelectedWord(), 1);
    EXPECT_FALSE(cross.IsPreferAcross());
    EXPECT_EQ(Square(0, 1).state, 1); // restored
    EXPECT_EQ(Square(1, 0).state, 2);
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{1, 2, 0}));
    // A square of the down word only keeps the down selection.
    ClickSquare(3, 0);
    EXPECT_EQ(cross.GetSelectedWord(), 1);
    EXPECT_EQ(cross.GetCursorLetter(), 3);
    // Given squares take no selection: a click there clears it.
    ClickSquare(2, 3);
    EXPECT_EQ(cross.GetSelectedWord(), -1);
    EXPECT_FALSE(cross.IsPanelShown());
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{1, 1, 0}));
}

TEST_F(CrosswordTest, AClueClickSelectsItsWordAtItsFirstOpenSquare)
{
    Crossword& cross = Play();
    // The down clue: the only line of the down list.
    const aRect view = cross.GetDownList().view;
    ClickAt(view.x + 4, view.y + 4);
    EXPECT_EQ(cross.GetSelectedWord(), 1);
    EXPECT_EQ(cross.GetCursorLetter(), 0);
    EXPECT_TRUE(cross.IsPanelShown());
    EXPECT_EQ(Square(0, 0).state, 3);
    EXPECT_TRUE(cross.GetAcrossLines()[0].crossing);
}

TEST_F(CrosswordTest, FillingWordsChecksThemAndCompletesCrossingWords)
{
    Crossword& cross = Play();
    // CLOCK with a wrong last letter: the panel closes, the word stays open,
    // and only the letter's sound plays.
    ClickSquare(0, 0);
    EXPECT_TRUE(cross.GetSound("cross_cursor_set")->IsPlaying());
    ClickSquare(0, 0); // the down word
    for (char c : std::string("CLOCC"))
        ClickPanelLetter(c);
    EXPECT_TRUE(cross.GetSound("cross_letter_set")->IsPlaying());
    EXPECT_FALSE(cross.GetSound("cross_word_correct")->IsPlaying());
    EXPECT_FALSE(cross.GetSound("solve")->IsPlaying());
    EXPECT_FALSE(cross.IsPanelShown());
    EXPECT_EQ(cross.GetSelectedWord(), -1);
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(Shown(4, 0), u"C");
    EXPECT_EQ(Message(), u"Not that word") << "a wrong word written to its end is answered";
    CloseMessage();
    // Backspace on the last open square blanks it and closes the panel.
    ClickSquare(4, 0);
    ASSERT_TRUE(cross.IsPanelShown());
    Key(14);
    EXPECT_EQ(Shown(4, 0), u"");
    EXPECT_FALSE(cross.IsPanelShown());
    EXPECT_EQ(cross.GetSelectedWord(), -1);
    // The last letter put right: CLOCK is held back until CRANE is right...
    ClickSquare(4, 0);
    ClickPanelLetter('K');
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_TRUE(cross.GetSound("cross_word_correct")->IsPlaying());
    EXPECT_EQ(Message(), u"");
    EXPECT_FALSE(cross.IsWon());
    // ...and Delete in the middle of CRANE moves the cursor on.
    ClickSquare(0, 1);
    ClickPanelLetter('R');
    ClickSquare(0, 1);
    Key(211);
    EXPECT_EQ(Shown(0, 1), u"");
    EXPECT_EQ(cross.GetCursorLetter(), 2);
    EXPECT_TRUE(cross.IsPanelShown());
    for (char c : std::string("ANE"))
        ClickPanelLetter(c);
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{1, 0, 0})); // R was erased
    EXPECT_EQ(Message(), u"") << "a word with a blank square is not judged";
    // Letters already in place keep their squares open: the cursor runs on.
    ClickSquare(0, 1);
    for (char c : std::string("RANE"))
        ClickPanelLetter(c);
    EXPECT_TRUE(cross.IsWon());
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(CrosswordTest, OneCompletedWordCompletesACrossingWordWhoseOtherSquaresWereRight)
{
    Crossword& cross = Play();
    // CLOCK without its C: open; CRANE then fills the shared square.
    ClickSquare(1, 0);
    for (char c : std::string("LOCK"))
        ClickPanelLetter(c);
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{1, 1, 0}));
    // The across clue: CRANE from its first square.
    ClickAt(cross.GetAcrossList().view.x + 4, cross.GetAcrossList().view.y + 4);
    EXPECT_EQ(cross.GetSelectedWord(), 0);
    for (char c : std::string("CRANE"))
        ClickPanelLetter(c);
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_TRUE(cross.IsWon());
    EXPECT_FALSE(Item("WINPUZZLE").IsVisible());
    // "WINPUZZLE" once "solve" has finished.
    aSound* solve = cross.GetSound("solve");
    ASSERT_NE(solve, nullptr);
    EXPECT_TRUE(solve->IsPlaying());
    solve->Stop();
    Step();
    EXPECT_TRUE(Item("WINPUZZLE").IsVisible());
    EXPECT_EQ(cross.GetRoomFlags()[2], 0);
    // Clicks are ignored once won.
    ClickSquare(0, 0);
    EXPECT_EQ(cross.GetSelectedWord(), -1);
}

TEST_F(CrosswordTest, TheSolveWordButtonCountsAsSolvingAndOnlyGivenWordsWinAtTheFirstCheck)
{
    Crossword& cross = Play();
    ClickSquare(0, 0);
    ClickOn("SOLVE_WORD");
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(Shown(0, 4), u"E");
    EXPECT_FALSE(cross.IsPanelShown());
    ClickSquare(1, 0);
    ClickOn("SOLVE_WORD");
    EXPECT_TRUE(cross.IsWon());
    TearDown();
    SetUp();

    Data given;
    given.words = "[word1a]\nstart = 0 0\nisBlock = 1\n";
    Crossword& all = Play(given);
    EXPECT_FALSE(all.IsWon());
    ClickAt(300, 300);
    EXPECT_TRUE(all.IsWon());
}

TEST_F(CrosswordTest, SolvingClosesThePanelAndClearsTheSelection)
{
    Crossword& cross = Play();
    ClickSquare(0, 0);
    ClickPanelLetter('C');
    ASSERT_TRUE(cross.IsPanelShown());
    cross.Cheat();
    EXPECT_TRUE(cross.IsWon());
    EXPECT_FALSE(cross.IsPanelShown());
    EXPECT_FALSE(Item("INPUT").IsVisible());
    EXPECT_EQ(cross.GetSelectedWord(), -1);
    EXPECT_EQ(cross.GetCursorLetter(), -1);
    EXPECT_EQ(cross.GetCrossingLine(), -1);
    for (const Crossword::OneLetter& l : cross.GetLetters()) {
        EXPECT_EQ(l.state, 0);
        EXPECT_EQ(l.shown, l.solution);
    }
    for (const Crossword::OneLine& l : cross.GetDownLines())
        EXPECT_FALSE(l.crossing);
    // Backspace no longer blanks a square of the solved puzzle.
    Key(14);
    EXPECT_EQ(Shown(0, 1), u"R");
    EXPECT_EQ(cross.GetRoomFlags()[2], 0);
}

TEST_F(CrosswordTest, SaveWithThePanelOpenLoadsIntoAFreshRoom)
{
    Crossword& cross = Play();
    ClickSquare(0, 0);
    ClickPanelLetter('C');
    ClickPanelLetter('R');
    ASSERT_TRUE(cross.IsPanelShown());
    const aVec2 panel = Item("INPUT").GetPosition();
    const std::vector<Crossword::OneLetter> letters = cross.GetLetters();
    const std::vector<Crossword::OneLine> down = cross.GetDownLines();
    auto unit = SaveRoom();

    Crossword& loaded = LoadIntoReset(*unit);
    EXPECT_TRUE(loaded.IsPanelShown());
    EXPECT_EQ(loaded.GetSelectedWord(), 0);
    EXPECT_EQ(loaded.GetCursorLetter(), 2);
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{2, 1, 0}));
    ASSERT_EQ(loaded.GetLetters().size(), letters.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.GetLetters()[i].shown, letters[i].shown);
        EXPECT_EQ(loaded.GetLetters()[i].state, letters[i].state);
        EXPECT_EQ(loaded.GetLetters()[i].rect, letters[i].rect);
        EXPECT_EQ(loaded.GetLetters()[i].solution, letters[i].solution);
    }
    EXPECT_EQ(loaded.GetDownLines()[0].rect, down[0].rect);
    EXPECT_TRUE(Item("INPUT").IsVisible());
    // Laid out again in its place clear of the grid, over it at its left edge.
    EXPECT_EQ(panel, aVec2(363.f, 243.f));
    EXPECT_EQ(Item("INPUT").GetPosition(), aVec2(363.f, 243.f));
    EXPECT_EQ(loaded.GetInputLetters()[0].rect, aRect(373, 253, 30, 30));
    // Play goes on: the word finished on the loaded room.
    Enter("Crossword");
    for (char c : std::string("ANE"))
        ClickPanelLetter(c);
    EXPECT_EQ(WordStates(), (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(CrosswordTest, ASaveOfOtherRoomDataIsRefusedWithTheArchivesSizeError)
{
    // Each saved with one more square, word (and clue line) or panel letter
    // than the room now builds: words point into the squares, so nothing is
    // resized on load.
    Data square, word, letter;
    square.map = "[Map]\n" + DefaultMap + "5 = +....\n";
    word.words = DefaultWords + "[word3d]\nstart = 2 4\n";
    word.texts = DefaultTexts + "WORD3D = \"S\"\nTEXT3D = \"x\"\n";
    letter.letters = 12;
    for (const auto& [name, data] : {std::pair{"square", square}, std::pair{"word", word}, std::pair{"letter", letter}}) {
        SCOPED_TRACE(name);
        Play(data);
        auto unit = SaveRoom();
        TearDown();
        SetUp();
        Crossword& cross = Play();
        try {
            LoadIntoReset(*unit);
            ADD_FAILURE() << "loaded";
        } catch (const aSerialize::aSerializeException& e) {
            EXPECT_EQ(e.GetCode(), aSerialize::EXC_SIZE_TYPE);
        }
        EXPECT_EQ(cross.GetWords().size(), 3u);
        EXPECT_EQ(cross.GetWords()[0].letters[0], &cross.GetLetters()[0]);
        TearDown();
        SetUp();
    }
}

} // namespace

namespace {

// Nine eight-letter words: three lines of 33 characters.
const std::string LongClue = "abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh";

class CrosswordListTest : public CrosswordTest {
protected:
    // Across: two clues of three lines each (72 pixels) in a 30-pixel view;
    // down: one line that fits.
    Crossword& PlayLists(const std::string& first = LongClue)
    {
        Data d;
        d.texts = "WORD1A = \"CRANE\"\nTEXT1A = \"" + first + "\"\nWORD1D = \"CLOCK\"\nTEXT1D = \"It ticks\"\n" +
                  "WORD2A = \"ASH\"\nTEXT2A = \"" + LongClue + "\"\n";
        return Play(d);
    }
    std::vector<float> AcrossY()
    {
        std::vector<float> ys;
        for (const Crossword::OneLine& l : Cross().GetAcrossLines())
            ys.push_back(l.y);
        return ys;
    }
    float ThumbY() { return Item("SCROLL_BAR_H").GetPosition().y; }
};

TEST_F(CrosswordListTest, ButtonsStepThirtyPixelsAndClampAtBothEnds)
{
    Crossword& cross = PlayLists();
    ASSERT_EQ(AcrossY(), (std::vector<float>{0.f, 36.f}));
    EXPECT_FLOAT_EQ(cross.GetAcrossList().ratio, 42.f / 60.f);
    EXPECT_TRUE(Item("SCROLL_BAR_H").IsVisible());
    struct Step {
        const char* button;
        float first; // the first line's y after the press
    };
    const Step steps[] = {{"SCR_UP_H", -30.f},  {"SCR_UP_H", -42.f},  {"SCR_UP_H", -42.f},
                          {"SCR_DOWN_H", -12.f}, {"SCR_DOWN_H", 0.f}, {"SCR_DOWN_H", 0.f}};
    aSound* scroll = cross.GetSound("cross_scroll");
    ASSERT_NE(scroll, nullptr);
    float before = 0.f;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.button << " to " << s.first);
        scroll->Stop();
        ClickOn(s.button);
        EXPECT_EQ(AcrossY().front(), s.first);
        EXPECT_EQ(scroll->IsPlaying(), s.first != before); // only on a real step
        before = s.first;
        EXPECT_EQ(cross.GetAcrossLines()[1].rect.y, int(s.first) + 36);
        // The thumb runs from the track's top (40) to its bottom (100).
        EXPECT_FLOAT_EQ(ThumbY(), 40.f - 60.f * s.first / 42.f);
    }
}

TEST_F(CrosswordListTest, OnAScrollPressTheBaseRoomUpdateDoesNotRun)
{
    Crossword& cross = PlayLists();
    At(700, 80);
    EXPECT_EQ(cross.GetFocusedItem(), &Item("TEXT_H"));
    for (const char* name : {"SCR_UP_H", "SCROLL_BAR_H"}) {
        SCOPED_TRACE(name);
        ClickOn(name);
        EXPECT_EQ(cross.GetFocusedItem(), &Item("TEXT_H"));
        At(700, 80);
    }
    // A plain frame over a button focuses it.
    const auto [x, y] = On("SCR_DOWN_H");
    At(x, y);
    EXPECT_EQ(cross.GetFocusedItem(), &Item("SCR_DOWN_H"));
}

TEST_F(CrosswordListTest, TheWheelMovesTwentyPixelsANotch)
{
    PlayLists();
    At(700, 80);
    struct Turn {
        int notches;
        float first;
    };
    const Turn turns[] = {{-1, -20.f}, {-1, -40.f}, {-1, -42.f}, {2, -2.f}, {1, 0.f}, {1, 0.f}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(testing::Message() << t.notches << " to " << t.first);
        plat::input::inject::Wheel(t.notches);
        Step();
        EXPECT_EQ(AcrossY().front(), t.first);
    }
}

TEST_F(CrosswordListTest, DraggingTheThumbScrollsByItsRatioInsideTheTrack)
{
    Crossword& cross = PlayLists();
    Press(918, 50); // the thumb: the drag starts
    MoveTo(918, 60);
    Step(); // held: 10 pixels down
    EXPECT_FLOAT_EQ(ThumbY(), 50.f);
    EXPECT_FLOAT_EQ(AcrossY().front(), -7.f);
    MoveTo(918, 119);
    Step(); // clamped at the track's bottom
    EXPECT_FLOAT_EQ(ThumbY(), 100.f);
    EXPECT_FLOAT_EQ(AcrossY().front(), -42.f);
    MoveTo(918, 300);
    Step(); // out of the track: the drag pauses
    EXPECT_EQ(cross.GetAcrossList().dragY, -1);
    EXPECT_FLOAT_EQ(ThumbY(), 100.f);
    Release();
    MoveTo(918, 60);
    Step();
    EXPECT_FLOAT_EQ(AcrossY().front(), -42.f);
}

TEST_F(CrosswordListTest, AListThatFitsHidesItsThumbAndButtonsAndIgnoresTheWheel)
{
    Crossword& cross = PlayLists();
    for (const char* name : {"SCROLL_BAR_V", "SCR_UP_V", "SCR_DOWN_V"})
        EXPECT_FALSE(Item(name).IsVisible()) << name;
    EXPECT_EQ(Item("SCROLL_BAR_V").GetPosition(), aVec2(910.f, 160.f));
    At(700, 200);
    plat::input::inject::Wheel(-3);
    Step();
    EXPECT_EQ(cross.GetDownLines()[0].y, 0.f);
}

TEST_F(CrosswordListTest, LinesPartlyOutsideTheViewAreNotDrawn)
{
    // A one-line clue, then three lines that pass the view's bottom.
    PlayLists("Bird on one leg");
    const aRect before = graph->getViewport();
    Step();
    EXPECT_EQ(graph->getViewport(), before);
    // Open clues are blue; the glyphs are solid boxes from x 620.
    EXPECT_EQ(Pixel(622, 64), 0x0000FFu);
    EXPECT_NE(Pixel(622, 76), 0x0000FFu);
    // Scrolled to the end both clues start above the view: neither is drawn.
    ClickOn("SCR_UP_H");
    ASSERT_EQ(AcrossY(), (std::vector<float>{-18.f, -6.f}));
    Step();
    for (int y : {56, 64, 80})
        EXPECT_NE(Pixel(622, y), 0x0000FFu) << y;
    EXPECT_EQ(graph->getViewport(), before);
}

} // namespace
