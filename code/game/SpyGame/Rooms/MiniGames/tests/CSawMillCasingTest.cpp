// The luminol casing on a written close-up: the traces (a 20 x 20 opaque mask
// at BLOOD, 200, 200) under a canvas of the room's size, a 60 x 60 brush that
// covers them with one dab at their middle (210, 210), the lid LID_OPEN, the
// luminol LUMINOL and another inventory item TAPE.
#include "game/SpyGame/Rooms/MiniGames/CSawMillCasing.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/cBlockPictureRenderer2.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "ImageGen.h"

using namespace roomtest;

namespace {

// Room files are handed over as strings. Building one from the two iterators keeps the zero bytes
// of the picture, which a C string would cut off.
std::string Png(const imagegen::Picture& p)
{
    const std::vector<uint8_t> bytes = imagegen::EncodePng(p);
    return std::string(bytes.begin(), bytes.end());
}

class SawMillCasingTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // Opens the close-up with both LUMINOL and TAPE carried. The win part goes into the ini as
    // text, so a test can set it exactly, and lidOpen decides whether LID_OPEN is visible from the
    // start.
    CSawMillCasing& Open(const std::string& winPercent, bool lidOpen)
    {
        WrittenRoom r;
        r.name = "SawMillCasingCE";
        r.folder = "CloseUps";
        // The page rectangle is the whole room, so a spray beside the traces still lands on the
        // canvas. Speed and alpha are set so high that a single press paints its spot fully.
        r.data["room.ini"] = "[Room]\nClass = SawMillCasing\nRoomSize = 1024 630\n[Options]\nUseSound = spray\n"
                             "[TeraPaint]\npagerect = 0 0 1024 630\nimage = traces\nimage_marker = dab\n"
                             "paintspeed = 1000\nmaxalpha = 255\nwinpercent = " +
                             winPercent + "\nCursorName = LUMINOL\n";
        r.data["Images/traces.png"] = Png(imagegen::Blank(20, 20, 0xFFA01010));
        // Centred on (210, 210) the brush reaches from 180 to 240 both ways, around the traces'
        // 200 to 220.
        r.data["Images/dab.png"] = Png(imagegen::Blank(60, 60, 0xFF000000));
        r.data["Images/_images.list"] = "traces.png 8888 8888\ndab.png 8888 8888\n";
        // The order of the pieces matters: "Visible = 0" belongs to the section above it, so it
        // has to follow LID_OPEN directly and stand before PUZZLE_WIN.
        r.investigation["items_ext.ini"] = std::string("[BLOOD]\nObject = blood\n[LID_OPEN]\nObject = lid\n") +
                                           (lidOpen ? "" : "Visible = 0\n") +
                                           "[PUZZLE_WIN]\nObject = win\nVisible = 0\n"
                                           "[#M_BLOOD]\nObject = mblood\nVisible = 0\n";
        r.text["layouts.list"] = "@blood {X=200, Y=200, Width=20, Height=20}\n@lid {X=600, Y=100, Width=40, Height=40}\n"
                                 "@win {X=0, Y=0, Width=8, Height=8}\n@mblood {X=200, Y=200, Width=20, Height=20}\n";
        // Each outcome has a text of its own, so the message alone tells which case the room
        // chose.
        r.text["room.txt"] = "MSG_LUMINOL_DONE = \"done\"\nMSG_LUMINOL_DONE_CLOTHES_LEFT = \"done, bloody clothes left\"\n"
                             "MSG_LUMINOL_DONE_CLOTHES_CLEAN = \"done, clean clothes left\"\n"
                             "MSG_LUMINOL_DONE_CLOTHES_CARRIED = \"done, bloody clothes carried\"\n";
        // The two shirts are only defined here. A test that needs one puts it into the inventory
        // itself.
        r.inventoryItems = "[LUMINOL]\nObject = luminol\nIsQuestItem = Inventory\n"
                           "[TAPE]\nObject = tape\nIsQuestItem = Inventory\n"
                           "[SHIRT_MILL]\nObject = shirt\nIsQuestItem = Inventory\n"
                           "[SHIRT_MILL_BLOOD]\nObject = shirtb\nIsQuestItem = Inventory\n";
        r.inventoryLayouts = "@luminol {X=0, Y=0, Width=40, Height=40}\n@tape {X=0, Y=0, Width=40, Height=40}\n"
                             "@shirt {X=0, Y=0, Width=40, Height=40}\n@shirtb {X=0, Y=0, Width=40, Height=40}\n";
        OpenWritten(r);
        // The inventory can be filled only once the written game is open, and it is filled before
        // the room is entered.
        Inventory().PutItem("LUMINOL");
        Inventory().PutItem("TAPE");
        return dynamic_cast<CSawMillCasing&>(Enter("SawMillCasingCE"));
    }
    CSawMillCasing& Casing() { return dynamic_cast<CSawMillCasing&>(*room); }
    float Painted() { return Casing().GetRenderer()->GetPaintedPart(); }
    // The carried item sprayed (pressed) at a point.
    void Spray(const std::string& item, int x, int y)
    {
        // An item already in hand is kept, so several sprays in a row work with one pick. Another
        // item is let go first, because the cursor carries one at a time.
        if (!room->GetItemOnCursor() || room->GetItemOnCursor()->GetName() != item) {
            room->ReleaseItemOnCursor(false);
            Hold(item);
        }
        ClickAt(x, y);
    }
};

TEST_F(SawMillCasingTest, TheLidCountsOnceOpenAndOnlyTheLuminolSprays)
{
    CSawMillCasing& casing = Open("0.8", false);
    EXPECT_EQ(casing.GetRoomFlags()[2], 0);
    // The right item at the right place, so only the closed lid can be the reason that nothing is
    // painted.
    Spray("LUMINOL", 210, 210);
    EXPECT_FLOAT_EQ(Painted(), 0.f);
    EXPECT_FALSE(casing.IsLidOpen());
    Item("LID_OPEN").SetVisible(true); // counts at once, without a new entry
    Spray("TAPE", 210, 210);
    EXPECT_FLOAT_EQ(Painted(), 0.f);
    // The brush covers 570 to 630 by 420 to 480 here. The part stays 0 because it is measured over
    // the traces and not over the whole canvas.
    Spray("LUMINOL", 600, 450); // beside the traces
    EXPECT_FLOAT_EQ(Painted(), 0.f);
    EXPECT_TRUE(casing.IsLidOpen());
    EXPECT_FALSE(casing.IsFinished());

    // One dab brings the part to 1, above the 0.8 asked for, and everything checked below follows
    // from this single press.
    Spray("LUMINOL", 210, 210);
    EXPECT_FLOAT_EQ(Painted(), 1.f);
    EXPECT_TRUE(casing.IsFinished());
    EXPECT_TRUE(Item("PUZZLE_WIN").IsVisible());
    EXPECT_TRUE(Item("#M_BLOOD").IsVisible());
    // The luminol is used up: it leaves the cursor and must not fall back into the inventory.
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_FALSE(Inventory().HasItem("LUMINOL"));
    EXPECT_EQ(Message(), u"done, clean clothes left"); // no yard here: its clothes are not burnt
}

// The traces' line calls the clothes bloody only once the mill has shown their blood.
TEST_F(SawMillCasingTest, TheTracesLineCallsTheClothesBloodyOnlyOnceTheyAre)
{
    // Carrying the clean shirt gives the same line as carrying none; only the bloody one changes
    // it.
    const struct {
        const char* carried;
        const char16_t* line;
    } cases[] = {
        {nullptr, u"done, clean clothes left"},
        {"SHIRT_MILL", u"done, clean clothes left"},
        {"SHIRT_MILL_BLOOD", u"done, bloody clothes carried"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried ? c.carried : "nothing");
        // Each row needs a fresh game, because a finished casing stays finished. The first
        // TearDown() ends the game the framework set up, and the framework ends the one from the
        // last SetUp().
        TearDown();
        SetUp();
        Open("0.8", true);
        if (c.carried) {
            // Carried before the spray, since the line is chosen at the moment the casing
            // finishes.
            Inventory().PutItem(c.carried);
        }
        Spray("LUMINOL", 210, 210);
        EXPECT_EQ(Message(), c.line);
    }
}

TEST_F(SawMillCasingTest, ExactlyTheWinPartDoesNotFinishAndTheCanvasIsSaved)
{
    // The part has to be above the win part, not equal to it. With 1.0 the traces can be fully
    // painted and the casing still stays open, which gives a full canvas to save.
    CSawMillCasing& casing = Open("1.0", true);
    Spray("LUMINOL", 210, 210);
    EXPECT_FLOAT_EQ(Painted(), 1.f);
    EXPECT_FALSE(casing.IsFinished());
    auto saved = SaveRoom();
    CSawMillCasing& loaded = dynamic_cast<CSawMillCasing&>(LoadRoom(*saved));
    EXPECT_FLOAT_EQ(loaded.GetRenderer()->GetPaintedPart(), 1.f);
    EXPECT_TRUE(loaded.IsLidOpen());
    // Saving the loaded room gives the same bytes, so the load neither lost nor changed anything
    // that is stored.
    EXPECT_EQ(SaveRoom()->GetData(), saved->GetData());
}

} // namespace
