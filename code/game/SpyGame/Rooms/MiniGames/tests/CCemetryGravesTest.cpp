// The cemetery graves played through the room test driver on a written room:
// three graves whose carving (a 16 x 16 cross, measured by a full square) lies
// at (480, 260) under the paper at (400, 200, 200 x 150); a 4 x 4 brush that
// reveals a pixel in one dab; the pencil's tip at the mouse.
#include "game/SpyGame/Rooms/MiniGames/CCemetryGraves.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/puzzles/cBlockPictureRenderer.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeChild.h"

#include "ImageGen.h"

using namespace roomtest;

namespace {

// The top left corner of the carving. It lies well inside the paper, which spans x 400 to 600 and
// y 200 to 350, so strokes that run a little over its sides stay on the paper.
constexpr int CarvingX = 480, CarvingY = 260;

// The room's files are held as strings. Building the string from a range keeps the zero bytes of
// the picture, which a C string would cut at.
std::string Png(const imagegen::Picture& p)
{
    const std::vector<uint8_t> bytes = imagegen::EncodePng(p);
    return std::string(bytes.begin(), bytes.end());
}

class CemetryGravesTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }

    // The win part is passed as text because it goes straight into room.ini. It is a share from 0
    // to 1, despite its key.
    static WrittenRoom Room(const std::string& winPercent = "0.5")
    {
        WrittenRoom r;
        r.name = "Graves";
        r.folder = "CloseUps";
        r.data["room.ini"] = "[Room]\nClass = CemetryGraves\nRoomSize = 1024 630\n"
                             "[Options]\nPenName = pen\nUseSound = rubbing\n"
                             "Hidden1 = HIDDEN1\nHidden2 = HIDDEN2\nHidden3 = HIDDEN3\n"
                             "[TeraPaint]\npagerect = 0 0 512 288\npensize = 4\npaintspeed = 100\nmaxalpha = 255\n"
                             "image_marker = brush\nimage1 = sym1\nimage2 = sym2\nimage3 = sym3\n"
                             "winpercent = " + winPercent + "\nCursorName = CHARCOAL_PENCIL\n";
        std::string list = "brush.png 8888 8888\n";
        // Two bars, 4 wide and 16 long, cross in the middle of a clear picture, so corner pixels
        // are transparent and don't count as carving.
        imagegen::Picture cross = imagegen::Blank(16, 16, 0x00000000);
        imagegen::FillRect(cross, 6, 0, 4, 16, 0xFF202020);
        imagegen::FillRect(cross, 0, 6, 16, 4, 0xFF202020);
        for (int n = 1; n <= 3; ++n) {
            const std::string sym = "sym" + std::to_string(n);
            r.data["Images/" + sym + ".png"] = Png(cross);
            // The measuring picture is a full square, so the painted part grows evenly with the
            // rows rubbed: 2 of 16 rows are 0.125, whatever the shape of the carving.
            r.data["Images/m_" + sym + ".png"] = Png(imagegen::Blank(16, 16, 0xFF000000));
            list += sym + ".png 8888 8888\nm_" + sym + ".png 8888 8888\n";
        }
        r.data["Images/brush.png"] = Png(imagegen::Blank(4, 4, 0xFF000000));
        r.data["Images/_images.list"] = list;

        std::string items, layouts;
        // Adds one item to both texts at once: its section and its rectangle, tied together by the
        // object name. The two must stay in step.
        auto area = [&](const std::string& name, int x, int y, int w, int h, bool visible) {
            std::string object = name;
            // Object names are the item names in lower case with "#" turned into "h", so
            // "#M_GRAVE1" becomes "hm_grave1". The cast is needed because tolower is undefined for
            // negative characters.
            for (char& c : object)
                c = c == '#' ? 'h' : char(std::tolower(static_cast<unsigned char>(c)));
            items += "[" + name + "]\nObject = " + object + "\n" + (visible ? "" : "Visible = 0\n");
            layouts += "@" + object + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) +
                       ", Width=" + std::to_string(w) + ", Height=" + std::to_string(h) + "}\n";
        };
        for (int n = 1; n <= 3; ++n) {
            const std::string k = std::to_string(n);
            area("TEXT" + k, 400, 100, 200, 40, true);
            area("SYM" + k, CarvingX, CarvingY, 16, 16, true);
            area("SYM" + k + "_PEN", CarvingX, CarvingY, 16, 16, true);
            area("SYM" + k + "_PEN_DONE", CarvingX, CarvingY, 16, 16, false);
            area("HIDDEN" + k, CarvingX, CarvingY, 16, 16, false);
            area("M_HIDDEN" + k, CarvingX, CarvingY, 16, 16, false);
            // The entry markers are hidden and lie apart from the paper; they are only handed to
            // Entry and never clicked.
            area("#M_GRAVE" + k, 10 * n, 10, 8, 8, false);
        }
        area("PAPER", 400, 200, 200, 150, false);
        area("TAPE", 400, 190, 200, 10, false);
        area("PUZZLE_WIN", 0, 0, 10, 10, false);
        area("VISIT_3_GRAVE", 0, 20, 10, 10, false);
        r.investigation["items_ext.ini"] = items;
        r.text["layouts.list"] = layouts;
        // There is no text here for the end of a rubbing; the test that checks those messages adds
        // its own.
        r.text["room.txt"] = "MSG_ABOUT_QUENNET = \"Quennet\"\nMSG_ABOUT_SYM1 = \"First symbol\"\n"
                             "MSG_ABOUT_SYM2 = \"Second symbol\"\nMSG_ABOUT_SYM3 = \"Third symbol\"\n"
                             "MSG_ABOUT_PAPER_ON_2_GRAVE = \"On another grave\"\n"
                             "MSG_ABOUT_PAPER_USE_AGAIN = \"Done here\"\n"
                             "MSG_USE_PEN_BEFORE_TAPE = \"Tape first\"\nMSG_ABOUT_USE_PEN = \"Rub\"\n"
                             "HINT_USE_PAPER = \"Use paper\"\nHINT_NEED_COPY_RUBBINGS = \"Need paper\"\n"
                             "HINT_USE_TAPE = \"Use tape\"\nHINT_START_USE_PEN = \"Start\"\n"
                             "HINT_CONTIN_USE_PEN = \"Go on\"\n";
        for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"}) {
            std::string object = tool;
            for (char& c : object)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            r.inventoryItems += "[" + std::string(tool) + "]\nObject = " + object + "\nIsQuestItem = Inventory\n";
            r.inventoryLayouts += "@" + object + " {X=0, Y=0, Width=40, Height=40}\n";
        }
        return r;
    }
    CCemetryGraves& Open(const WrittenRoom& r = Room())
    {
        OpenWritten(r);
        // The tools are put into the inventory, but the room is only fetched and not entered, so
        // there is no current grave until EnterGrave is called.
        for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"})
            Inventory().PutItem(tool);
        room = rooms->GetRoom("Graves");
        return Graves();
    }
    CCemetryGraves& Graves() { return dynamic_cast<CCemetryGraves&>(*room); }
    // Entered through the marker of grave n (1 to 3), or with no entry item.
    CCemetryGraves& EnterGrave(int n)
    {
        // Leaving first makes coming back to the same grave a new visit.
        if (room->IsActive())
            room->Leave();
        // With the room at the origin, layout coordinates equal mouse coordinates, which the fixed
        // positions in Press and At depend on.
        room->SetPosition(aVec2(0.f, 0.f), nullptr);
        room->Entry(n ? room->FindItem("#M_GRAVE" + std::to_string(n)) : nullptr);
        return Graves();
    }
    // The held tool pressed on the paper.
    void UseOnPaper(const std::string& tool)
    {
        // The point (420, 220) is on the paper but off the carving, so using a tool there never
        // paints a part of it.
        Hold(tool);
        Press(420, 220);
        Release();
    }
    // The grave papered and taped, the messages closed.
    void Prepare()
    {
        // Paper has to come before tape, since tape on a bare grave does not stick.
        UseOnPaper("RICE_PAPER");
        UseOnPaper("MASKING_TAPE");
        CloseMessage();
    }
    // The pencil dragged over rows of the carving (from row top, count rows).
    void Rub(int top, int rows)
    {
        // A finished rubbing puts the pencil back, while an unfinished one leaves it in the hand.
        // Whatever is held counts as the pencil here, so another tool must be released before
        // calling this.
        if (!room->GetItemOnCursor())
            Hold("CHARCOAL_PENCIL");
        // The press starts one pixel left of the carving, and a message it brings up is closed
        // before the strokes begin.
        Press(CarvingX - 1, CarvingY + top);
        CloseMessage();
        // Steps of 2 with a brush 4 wide make neighbouring dabs overlap, so no gaps are left. Each
        // row starts before the carving and runs to its right edge to cover the outer columns as
        // well.
        for (int y = top; y < top + rows; y += 2)
            for (int x = CarvingX - 2; x <= CarvingX + 16; x += 2)
                At(x, CarvingY + y);
        Release();
    }
    // Takes the grave as an index from 0, unlike EnterGrave, which counts from 1.
    float Measured(int grave) { return Graves().GetMeasureCanvas(grave)->GetPaintedPart(); }
    // Copies the alpha of each pixel, the top byte of its colour, row by row. The copy outlives
    // the canvas, so it can be compared after a load.
    static std::vector<uint8_t> Alphas(chp::cBlockPictureRenderer& canvas)
    {
        std::vector<uint8_t> alphas;
        aImage::LockInfo info;
        EXPECT_TRUE(canvas.GetCanvas().lock(info, nullptr, true));
        for (unsigned y = 0; y < info.rect.height; ++y)
            for (unsigned x = 0; x < info.rect.width; ++x)
                alphas.push_back(uint8_t(info.GetColorAt(x, y) >> 24));
        canvas.GetCanvas().unlock();
        return alphas;
    }
};

TEST_F(CemetryGravesTest, ReadsItsDataAndEntersTheGraveOfItsMarker)
{
    EXPECT_TRUE(IsRoomClassRegistered("CemetryGraves"));
    CCemetryGraves& graves = Open();
    EXPECT_EQ(graves.GetClassName(), "CemetryGraves");
    EXPECT_EQ(graves.GetRoomFlags()[2], 0);
    EXPECT_EQ(graves.GetCurrentGrave(), -1);
    EXPECT_FLOAT_EQ(graves.GetWinPart(), 0.5f);
    EXPECT_EQ(graves.GetCursorName(), "CHARCOAL_PENCIL");
    for (int g = 0; g < 3; ++g) {
        ASSERT_NE(graves.GetVisibleCanvas(g), nullptr);
        // The two bars have 64 pixels each and share 16 in the middle, which makes 112 opaque
        // pixels of 255 each.
        EXPECT_EQ(graves.GetVisibleCanvas(g)->GetTotal(), 112 * 255.f); // the cross
        EXPECT_EQ(graves.GetMeasureCanvas(g)->GetTotal(), 256 * 255.f);
    }
    // The order goes down and then up, so the items of the grave seen before must be hidden both
    // when its number is higher and when it is lower.
    for (int n : {2, 1, 3}) {
        SCOPED_TRACE(n);
        EnterGrave(n);
        EXPECT_EQ(graves.GetCurrentGrave(), n - 1);
        for (int k = 1; k <= 3; ++k) {
            const std::string s = std::to_string(k);
            EXPECT_EQ(Item("TEXT" + s).IsVisible(), k == n);
            EXPECT_EQ(Item("SYM" + s).IsVisible(), k == n);
            EXPECT_FALSE(Item("SYM" + s + "_PEN").IsVisible());
        }
        CloseMessage();
    }
    // Another entry item is no grave; none leaves the grave as it was.
    graves.Leave();
    // An entry item that is no grave marker clears the current grave, while a null entry item
    // keeps it, as the last lines show with grave 2.
    graves.Entry(&Item("TEXT1"));
    EXPECT_EQ(graves.GetCurrentGrave(), -1);
    EnterGrave(2);
    EnterGrave(0);
    EXPECT_EQ(graves.GetCurrentGrave(), 1);
}

TEST_F(CemetryGravesTest, FirstVisitsCommentAndTheThirdGravesSymbolWaitsForQuennet)
{
    CCemetryGraves& graves = Open();
    EnterGrave(3);
    EXPECT_EQ(Message(), u"Quennet");
    EXPECT_TRUE(graves.IsSymbolMessagePending());
    // A frame with the message still open must neither replace it nor drop the one that waits.
    Step();
    EXPECT_EQ(Message(), u"Quennet");
    CloseMessage();
    Step();
    // Symbol messages are numbered by the order of the visits and not by grave: the third grave,
    // entered first, gets the first, and grave 1 then gets the second.
    EXPECT_EQ(Message(), u"First symbol");
    EXPECT_FALSE(graves.IsSymbolMessagePending());
    // Having visited the third grave does not show this item; it waits for two symbol messages,
    // whichever graves they were said at.
    EXPECT_FALSE(Item("VISIT_3_GRAVE").IsVisible());
    CloseMessage();
    // A grave seen before says nothing.
    EnterGrave(3);
    EXPECT_EQ(Message(), u"");
    // Two symbol messages shown: "VISIT_3_GRAVE" from that entry on.
    EnterGrave(1);
    EXPECT_EQ(Message(), u"Second symbol");
    EXPECT_TRUE(Item("VISIT_3_GRAVE").IsVisible());
    EXPECT_EQ(graves.GetNextSymbolMessage(), 3);
}

TEST_F(CemetryGravesTest, LeavingBeforeQuennetClosesDropsTheDeferredSymbolMessage)
{
    CCemetryGraves& graves = Open();
    EnterGrave(3);
    EXPECT_TRUE(graves.IsSymbolMessagePending());
    EnterGrave(3); // back at once: visited, nothing deferred
    EXPECT_FALSE(graves.IsSymbolMessagePending());
    CloseMessage();
    Step();
    EXPECT_EQ(Message(), u"");
    // A dropped message is not counted, so the first symbol message is still the next one to be
    // said.
    EXPECT_EQ(graves.GetNextSymbolMessage(), 1);
}

TEST_F(CemetryGravesTest, PaperTapeAndPencilFollowTheirOrder)
{
    CCemetryGraves& graves = Open();
    EnterGrave(1);
    CloseMessage();
    // Tape before paper: nothing sticks.
    UseOnPaper("MASKING_TAPE");
    EXPECT_FALSE(graves.IsTaped(0));
    EXPECT_FALSE(Item("TAPE").IsVisible());
    room->ReleaseItemOnCursor(false);
    // The pencil on an untaped grave only asks for the tape.
    Hold("CHARCOAL_PENCIL");
    Press(CarvingX, CarvingY);
    At(CarvingX + 5, CarvingY + 5);
    EXPECT_EQ(Message(), u"Tape first");
    Release();
    // The refused stroke brings up the message and leaves no paint behind.
    EXPECT_EQ(graves.GetVisibleCanvas(0)->GetPainted(), 0.f);
    room->ReleaseItemOnCursor(false);
    CloseMessage();

    UseOnPaper("RICE_PAPER");
    EXPECT_TRUE(graves.IsPapered(0));
    EXPECT_TRUE(Item("PAPER").IsVisible());
    // The paper stays in the inventory after use, as does the tape, because the other graves need
    // them too.
    EXPECT_TRUE(Inventory().HasItem("RICE_PAPER"));
    UseOnPaper("MASKING_TAPE");
    EXPECT_TRUE(graves.IsTaped(0));
    EXPECT_TRUE(Item("TAPE").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("MASKING_TAPE"));

    // The paper already lies on grave 1.
    EnterGrave(2);
    CloseMessage();
    // One "PAPER" item serves all graves, so it has to be hidden on a grave where the paper does
    // not lie.
    EXPECT_FALSE(Item("PAPER").IsVisible());
    UseOnPaper("RICE_PAPER");
    EXPECT_EQ(Message(), u"On another grave");
    EXPECT_FALSE(graves.IsPapered(1));
    room->ReleaseItemOnCursor(false);
    CloseMessage();

    // Grave 1 rubbed: the paper is free again, but not for grave 1.
    EnterGrave(1);
    EXPECT_TRUE(Item("PAPER").IsVisible() && Item("TAPE").IsVisible());
    Rub(0, 16);
    EXPECT_TRUE(graves.IsDone(0));
    // Finishing clears the papered state, and this is what frees the paper for another grave; the
    // done state then keeps it off this one.
    EXPECT_FALSE(graves.IsPapered(0));
    EXPECT_TRUE(Item("SYM1_PEN_DONE").IsVisible());
    EXPECT_FALSE(Item("PAPER").IsVisible());
    // The pencil leaves the hand by itself at the end and goes back to the inventory.
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Inventory().HasItem("CHARCOAL_PENCIL"));
    CloseMessage();
    UseOnPaper("RICE_PAPER");
    EXPECT_EQ(Message(), u"Done here");
    room->ReleaseItemOnCursor(false);
    CloseMessage();
    EnterGrave(2);
    CloseMessage();
    UseOnPaper("RICE_PAPER");
    EXPECT_TRUE(graves.IsPapered(1));
}

TEST_F(CemetryGravesTest, RubbingOutsideThePaperPaintsNothingAndTheBaseTakesTheClick)
{
    CCemetryGraves& graves = Open();
    EnterGrave(1);
    Prepare();
    Hold("CHARCOAL_PENCIL");
    // This point is right of and below the paper, so the press goes on to the base room, which
    // leaves a click mark.
    Press(700, 400);
    CloseMessage();
    At(710, 410);
    Release();
    EXPECT_EQ(graves.GetVisibleCanvas(0)->GetPainted(), 0.f);
    EXPECT_FALSE(graves.GetClickMarks().empty());
    // On the paper: painted, no click mark of the base.
    Rub(0, 4);
    EXPECT_GT(graves.GetVisibleCanvas(0)->GetPainted(), 0.f);
    EXPECT_GT(Measured(0), 0.f);
}

TEST_F(CemetryGravesTest, APaintedPartEqualToTheWinPartDoesNotFinish)
{
    // With a win part of 0, an unpainted carving already equals it. The grave must stay open, so
    // the comparison has to be strictly greater.
    CCemetryGraves& graves = Open(Room("0"));
    EnterGrave(1);
    Prepare();
    Hold("CHARCOAL_PENCIL");
    Press(420, 220); // on the paper, off the carving
    At(425, 225);
    Release();
    EXPECT_EQ(Measured(0), 0.f);
    EXPECT_FALSE(graves.IsDone(0));
    // The least paint on the carving now exceeds 0 and finishes the grave.
    Rub(0, 2);
    EXPECT_TRUE(graves.IsDone(0));
}

TEST_F(CemetryGravesTest, HintsFollowTheStepsOfTheCurrentGrave)
{
    CCemetryGraves& graves = Open();
    EnterGrave(1);
    CloseMessage();
    // Closes the old message first, so the text returned belongs to this hint. OnHint returns
    // false while the room answers with a message of its own.
    auto hint = [&]() {
        CloseMessage();
        EXPECT_TRUE(graves.CanUseHint());
        EXPECT_FALSE(graves.OnHint());
        return Message();
    };
    Inventory().DelItem("RICE_PAPER");
    EXPECT_EQ(hint(), u"Need paper");
    Inventory().PutItem("RICE_PAPER");
    EXPECT_EQ(hint(), u"Use paper");
    UseOnPaper("RICE_PAPER");
    EXPECT_EQ(hint(), u"Use tape");
    UseOnPaper("MASKING_TAPE");
    EXPECT_EQ(hint(), u"Start");
    Rub(0, 2); // 2 rows of 16: an eighth
    // Two of 16 rows give 0.125. The bounds make sure that the rubbing is well begun and yet not
    // finished when the next hint is asked for.
    ASSERT_GE(Measured(0), 0.1f);
    ASSERT_LE(Measured(0), 0.5f);
    room->ReleaseItemOnCursor(false);
    EXPECT_EQ(hint(), u"Go on");
    Rub(2, 14);
    EXPECT_TRUE(graves.IsDone(0));
    CloseMessage();
    // The qualified call goes past the override, so the room is compared with the base's own
    // answer and not with a fixed value.
    EXPECT_EQ(graves.CanUseHint(), graves.CRoomBase::CanUseHint());
    EXPECT_TRUE(graves.OnHint());
}

TEST_F(CemetryGravesTest, TheThirdRubbingWinsAndTakesTheTools)
{
    CCemetryGraves& graves = Open();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EnterGrave(n);
        CloseMessage();
        // On the third grave the symbol message may wait behind another one; the frame brings it
        // up so that it can be closed before the tools are used.
        Step();
        CloseMessage();
        Prepare();
        Rub(0, 16);
        EXPECT_TRUE(graves.IsDone(n - 1));
        EXPECT_EQ(Item("PUZZLE_WIN").IsVisible(), n == 3);
    }
    // The tools go only with the last rubbing, since each earlier round still had to use them.
    for (const char* tool : {"RICE_PAPER", "MASKING_TAPE", "CHARCOAL_PENCIL"})
        EXPECT_FALSE(Inventory().HasItem(tool)) << tool;
}

// One close-up shows every grave: each grave shows its own rubbing only, and
// the end of a rubbing says what it brought out.
TEST_F(CemetryGravesTest, EachGraveItsOwnRubbing)
{
    WrittenRoom r = Room();
    // Two texts are enough, as the test rubs just the first two graves.
    r.text["room.txt"] += "MSG_RUBBING_DONE1 = \"A cross\"\nMSG_RUBBING_DONE2 = \"A ring\"\n";
    CCemetryGraves& graves = Open(r);
    const std::u16string said[] = {u"A cross", u"A ring"};
    for (int rubbed = 1; rubbed <= 2; ++rubbed) {
        SCOPED_TRACE(rubbed);
        EnterGrave(rubbed);
        CloseMessage();
        Step();
        CloseMessage();
        Prepare();
        Rub(0, 16);
        ASSERT_TRUE(graves.IsDone(rubbed - 1));
        EXPECT_EQ(Message(), said[rubbed - 1]);
        CloseMessage();
        for (int n : {3, 2, 1}) {
            SCOPED_TRACE(n);
            EnterGrave(n);
            // A finished rubbing shows only at its own grave, and only once it is done. After the
            // first round, grave 1 shows its cross while graves 2 and 3 show none.
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(Item("SYM" + std::to_string(k) + "_PEN_DONE").IsVisible(), k == n && k <= rubbed) << k;
            CloseMessage();
        }
    }
}

TEST_F(CemetryGravesTest, WithoutACurrentGraveTheBaseHandlesEverything)
{
    CCemetryGraves& graves = Open();
    // No grave was entered before, so the null entry item keeps the starting value of -1.
    EnterGrave(0);
    ASSERT_EQ(graves.GetCurrentGrave(), -1);
    for (const char* tool : {"CHARCOAL_PENCIL", "RICE_PAPER", "MASKING_TAPE"}) {
        SCOPED_TRACE(tool);
        Hold(tool);
        // The point lies on the carving, where each of these tools would have a use if a grave
        // were current.
        Press(CarvingX, CarvingY);
        At(CarvingX + 4, CarvingY + 4);
        Release();
        EXPECT_FALSE(graves.GetClickMarks().empty());
        room->ReleaseItemOnCursor(false);
    }
    EXPECT_FALSE(graves.IsPapered(0) || graves.IsPapered(1) || graves.IsPapered(2));
    EXPECT_EQ(Message(), u"");
    EXPECT_EQ(graves.CanUseHint(), graves.CRoomBase::CanUseHint());
    EXPECT_TRUE(graves.OnHint());
}

TEST_F(CemetryGravesTest, AGraveRubbedHalfwayLoadsWithTheSameCanvasesAndFlags)
{
    Open();
    EnterGrave(2);
    CloseMessage();
    Prepare();
    Rub(0, 4); // rows 0 to 5 of 16
    const float part = Measured(1);
    // The bounds ensure that the save holds a canvas that is neither empty nor finished; a
    // finished grave would have given up its paper and tape.
    ASSERT_GT(part, 0.2f);
    ASSERT_LT(part, 0.5f);
    // Everything to be compared is copied before the load.
    const std::vector<uint8_t> visible = Alphas(*Graves().GetVisibleCanvas(1));
    const std::vector<uint8_t> measure = Alphas(*Graves().GetMeasureCanvas(1));
    const int next = Graves().GetNextSymbolMessage();
    auto unit = SaveRoom();

    CCemetryGraves& loaded = dynamic_cast<CCemetryGraves&>(LoadRoom(*unit));
    EXPECT_EQ(loaded.GetCurrentGrave(), 1);
    EXPECT_TRUE(loaded.IsPapered(1) && loaded.IsTaped(1) && loaded.IsVisited(1));
    // The pencil message was already shown during the rubbing, and a load must not make it due
    // again.
    EXPECT_FALSE(loaded.IsDone(1) || loaded.IsVisited(0) || loaded.IsPencilMessageDue());
    EXPECT_EQ(loaded.GetNextSymbolMessage(), next);
    EXPECT_FLOAT_EQ(Measured(1), part);
    EXPECT_EQ(Alphas(*loaded.GetVisibleCanvas(1)), visible);
    EXPECT_EQ(Alphas(*loaded.GetMeasureCanvas(1)), measure);
    EXPECT_EQ(loaded.GetVisibleCanvas(0)->GetPainted(), 0.f);
}

} // namespace

namespace {

TEST_F(CemetryGravesTest, ASavedCurrentGraveOutsideTheGravesLoadsAsNone)
{
    Open();
    // Two saves that differ in the current grave (and the deferred message flag after it).
    EnterGrave(2);
    EnterGrave(3);
    // Both graves are visited before either save, so the visited flags agree and the current grave
    // is the first value that differs.
    const std::vector<uint8_t> third = SaveRoom()->GetData();
    EnterGrave(2);
    auto unit = SaveRoom();
    std::vector<uint8_t> bytes = unit->GetData();
    // Equal sizes let the comparison run over the first save without passing the end of the
    // second.
    ASSERT_EQ(bytes.size(), third.size());
    const size_t at = size_t(std::mismatch(bytes.begin(), bytes.end(), third.begin()).first - bytes.begin());
    ASSERT_LT(at + 4, bytes.size());
    // The saves hold index 2 for grave 3 and index 1 for grave 2, so a 1 at the first difference
    // confirms that the right byte was found.
    ASSERT_EQ(bytes[at], 1);
    // Valid indices are 0 to 2, so 7 names no grave.
    bytes[at] = 7;
    // The same block with the changed bytes: the base part and the canvases as saved.
    CCemetryGraves& graves = Graves();
    aSerialize::aSerializeUnit changed;
    changed.BeginSave(true);
    aSerialize::SerializeBase<CRoomBase>(changed, graves);
    // The raw bytes stand for the room's own values only. The base part goes before them and the
    // canvases after, visible before measuring for each grave, in the order in which the load
    // reads them.
    changed.SerializeRaw(bytes.data(), bytes.size());
    for (int g = 0; g < 3; ++g) {
        aSerialize::SerializeChild(changed, *graves.GetVisibleCanvas(g));
        aSerialize::SerializeChild(changed, *graves.GetMeasureCanvas(g));
    }
    changed.End();

    CCemetryGraves& loaded = dynamic_cast<CCemetryGraves&>(LoadRoom(changed));
    EXPECT_EQ(loaded.GetCurrentGrave(), -1);
    EXPECT_TRUE(log.HasFragment("CCemetryGraves::Serialize(). Saved grave 7")) << log.Text();
    // A null entry item keeps the current grave, so the room stays without one, and the pencil and
    // the hint that follow must cope with -1.
    room->Entry(nullptr);
    Hold("CHARCOAL_PENCIL");
    Press(CarvingX, CarvingY);
    At(CarvingX + 4, CarvingY + 4);
    Release();
    EXPECT_TRUE(loaded.OnHint());
}

} // namespace
