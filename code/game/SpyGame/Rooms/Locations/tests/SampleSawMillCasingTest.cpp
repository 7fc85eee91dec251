// The sample close-up of the saw's casing: the lid read on entry, the
// luminol sprayed dab by dab over the generated traces until more than 80
// per cent show, the win shown and the luminol used up; a lid opened while
// the player is there counts at once, and each dab shows under the pointer.
#include "game/SpyGame/Rooms/MiniGames/CSawMillCasing.h"
#include "game/SpyGame/puzzles/cBlockPictureRenderer2.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleSawMillCasing : public DemoRoomDriver {
protected:
    CSawMillCasing& Casing()
    {
        auto* casing = dynamic_cast<CSawMillCasing*>(&Enter("SawMillCasingCE"));
        EXPECT_NE(casing, nullptr);
        CloseMessage();
        return *casing;
    }
    // One press of the luminol on each point of the traces' grid (close-up
    // pixels x 220..380, y 195..265), the close-up's position added.
    void SprayTheTraces(CSawMillCasing& casing)
    {
        const aVec2 at = casing.GetPosition();
        for (int y = 195; y <= 265; y += 35)
            for (int x = 220; x <= 380; x += 40)
                if (!casing.IsFinished())
                    ClickAt(int(at.x) + x, int(at.y) + y);
    }
};

TEST_F(SampleSawMillCasing, TheLidOpenedAtEntryLetsTheLuminolRevealTheTraces)
{
    ASSERT_NE(Inventory().PutItem("LUMINOL"), nullptr);
    CSawMillCasing& casing = Casing();
    ASSERT_NE(casing.GetRenderer(), nullptr);
    EXPECT_GT(casing.GetRenderer()->GetTotal(), 0.f) << "the traces' mask is loaded";
    EXPECT_EQ(casing.GetWinPercent(), 0.8f);
    EXPECT_FALSE(casing.IsLidOpen());

    Hold("LUMINOL");
    SprayTheTraces(casing);
    EXPECT_EQ(casing.GetRenderer()->GetPainted(), 0.f) << "the lid is shut";
    room->SetItemOnCursor(nullptr, nullptr, nullptr, false);

    // The lid clicked is won; the investigation's event opens it.
    ClickOn("LID");
    EXPECT_TRUE(Item("LID").IsWinConditionMet());
    Item("LID").SetVisible(false);
    Item("LID_OPEN").SetVisible(true);
    Enter("SawMillCasingCE");
    CloseMessage();
    EXPECT_TRUE(casing.IsLidOpen());

    Hold("LUMINOL");
    SprayTheTraces(casing);
    EXPECT_TRUE(casing.IsFinished());
    EXPECT_GT(casing.GetRenderer()->GetPaintedPart(), 0.8f);
    EXPECT_TRUE(Item("PUZZLE_WIN").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("LUMINOL"));
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
}

// The lid opened in this visit: the first press of the luminol marks the
// trace under the pointer (the small one at close-up pixels 370, 205), on the
// canvas and on the screen, and not the trace 120 pixels to its left.
TEST_F(SampleSawMillCasing, LuminolUnderPointer)
{
    ASSERT_NE(Inventory().PutItem("LUMINOL"), nullptr);
    CSawMillCasing& casing = Casing();
    ClickOn("LID");
    CloseMessage();
    Item("LID").SetVisible(false); // what the investigation's event does
    Item("LID_OPEN").SetVisible(true);
    Hold("LUMINOL");
    const aVec2 at = casing.GetPosition();
    const int x = int(at.x) + 370, y = int(at.y) + 205;
    ClickAt(x, y);
    EXPECT_TRUE(casing.IsLidOpen());
    ASSERT_GT(casing.GetRenderer()->GetPainted(), 0.f);
    const aImage& canvas = casing.GetRenderer()->GetCanvas();
    EXPECT_EQ(canvas.getPixel(370, 205) >> 24, 0xFFu) << "under the pointer";
    EXPECT_EQ(canvas.getPixel(250, 220) >> 24, 0u) << "the trace to the left";
    room->SetItemOnCursor(nullptr, nullptr, nullptr, false);
    At(x - 300, y + 200); // the pointer away, its frame drawn
    EXPECT_EQ(Pixel(x, y), 0x40D0FFu) << "the trace glows where the pointer was";
    EXPECT_NE(Pixel(x - 120, y + 15), 0x40D0FFu);
}

} // namespace

// The traces shown, the line says whether the mill still wants its clothes
// burnt (the mill is done with both), calls them bloody only once the mill
// has shown their blood, and says where they are: on Mira or in the bucket.
TEST_F(SampleSawMillCasing, TheTracesLineSaysWhetherTheClothesStillWantBurning)
{
    struct Case {
        bool burnt;
        bool put; // in the yard's bucket
        const char* carried;
        const char16_t* said; // empty: no clothes named
        const char16_t* unsaid;
    };
    Enter("SawMillCasingCE");
    for (const Case c : {Case{false, false, "SHIRT_MILL_BLOOD", u"bloody work clothes I carry go out to the yard",
                              u"wait"},
                         Case{false, true, "SHIRT_MILL_BLOOD", u"bloody work clothes I carry", u"wait"},
                         Case{false, true, nullptr, u"bloody work clothes still wait in the yard's bucket", u"carry"},
                         Case{false, false, nullptr, u"work clothes from the yard's line have to come into the mill",
                              u"bloody"},
                         Case{true, true, nullptr, u"", u"clothes"}}) {
        SCOPED_TRACE(std::string(c.burnt ? "burnt" : "not burnt") + (c.put ? ", put" : "") +
                     (c.carried ? std::string(", ") + c.carried : ""));
        ASSERT_NE(Flag("SawMillExteriorCE:ALL_DONE"), nullptr);
        Flag("SawMillExteriorCE:ALL_DONE")->SetVisible(c.burnt);
        ASSERT_NE(Flag("SawMillExteriorCE:SOME_CLOTHES_PUT"), nullptr);
        Flag("SawMillExteriorCE:SOME_CLOTHES_PUT")->SetVisible(c.put);
        for (const char* name : {"SHIRT_MILL_BLOOD"})
            Inventory().DelItem(name);
        if (c.carried) {
            ASSERT_NE(Inventory().PutItem(c.carried), nullptr);
        }
        room->Reset();
        Item("LID").SetVisible(false);
        Item("LID_OPEN").SetVisible(true);
        if (!Inventory().HasItem("LUMINOL")) {
            ASSERT_NE(Inventory().PutItem("LUMINOL"), nullptr);
        }
        CSawMillCasing& casing = Casing();
        ASSERT_TRUE(casing.IsLidOpen());
        Hold("LUMINOL");
        SprayTheTraces(casing);
        ASSERT_TRUE(casing.IsFinished());
        const std::u16string line = Message();
        EXPECT_NE(line.find(u"Blood, everywhere"), std::u16string::npos);
        EXPECT_NE(line.find(u"luminol"), std::u16string::npos) << "the used-up luminol is told";
        EXPECT_NE(line.find(c.said), std::u16string::npos);
        EXPECT_EQ(line.find(c.unsaid), std::u16string::npos);
    }
}

// Every click in the casing answers once the lid is up: a dab of luminol where
// no new trace glows says so, and the saw, the open lid and the shown traces
// (clicked at their edges) say what the luminol has shown so far.
TEST_F(SampleSawMillCasing, EveryClickAnswersOnceTheLidIsUp)
{
    ASSERT_NE(Inventory().PutItem("LUMINOL"), nullptr);
    CSawMillCasing& casing = Casing();
    Item("LID").SetVisible(false); // what the investigation's event does
    Item("LID_OPEN").SetVisible(true);
    const aVec2 at = casing.GetPosition();
    const auto click = [&](int x, int y) {
        CloseMessage();
        ClickAt(int(at.x) + x, int(at.y) + y);
        return Message();
    };
    Hold("LUMINOL");
    EXPECT_EQ(click(300, 342), u"Nothing new glows there. The traces are on the saw, under the lid.")
        << "the saw's foot, below the traces";
    const std::u16string glowing = click(370, 205); // the small trace
    EXPECT_EQ(glowing, u"") << "the glow answers";
    room->ReleaseItemOnCursor(false);

    const std::u16string before = u"The lid is up. Luminol, sprayed on the saw, would show any blood that was washed off.";
    const std::u16string after = u"The traces glow on the saw: blood, washed off in a hurry. The luminol has shown what it can.";
    const struct {
        const char* what;
        int x, y;
    } targets[] = {{"the saw's foot", 300, 342}, {"the open lid's corner", 104, 52}};
    for (const auto& t : targets)
        EXPECT_EQ(click(t.x, t.y), before) << t.what;
    Hold("LUMINOL");
    SprayTheTraces(casing);
    ASSERT_TRUE(casing.IsFinished());
    for (const auto& t : targets)
        EXPECT_EQ(click(t.x, t.y), after) << t.what;
    EXPECT_EQ(click(203, 183), after) << "the traces' corner";
}
