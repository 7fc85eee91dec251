// A carousel of three fibres F0..F2 (cotton F1 the target) lying on one spot,
// scroll buttons LEFT and RIGHT, a print button and a name text; the texts
// give the fibres' names.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CFiberSelection.h"

using namespace puzzletest;

namespace {

const std::vector<Box> Boxes = {{"F0", 300, 200, 100, 100, false}, {"F1", 300, 200, 100, 100, false},
                                {"F2", 300, 200, 100, 100, false}, {"LEFT", 250, 230, 30, 30, false},
                                {"RIGHT", 420, 230, 30, 30, false}, {"PRINT", 320, 320, 60, 20, false}};
// The sections share the target and the buttons. NAME is a text and not a box, so Make writes it
// into the room by hand.
const std::string Buttons = "TargetFiber = F1\nScrollLeft = LEFT\nScrollRight = RIGHT\nPrintImage = PRINT\n"
                            "FiberName = NAME\n";
// LINEN has no line in room.txt, so one of Unnamed's names is missing; in Empty the single fibre
// and the single name are both missing.
const std::string Ini = "[Three]\nFibers = F0, F1, F2\nFiberNames = WOOL, COTTON, SILK\n" + Buttons +
                        "[Unnamed]\nFibers = F0, F1, F2\nFiberNames = WOOL, LINEN, SILK\n" + Buttons +
                        "[Empty]\nFibers = GHOST\nFiberNames = LINEN\n" + Buttons;

struct Heard : CFiberSelectionDelegate {
    int prints = 0;
    bool target = false;
    void OnFiberPrint(CFiberSelection* selection) override
    {
        ++prints;
        // Asked inside the callback, which is handed the selection and not the fibre; target holds
        // the answer of the last print alone.
        target = selection->IsTargetSelected();
    }
};

class FiberSelectionTest : public ControlRoomTest {
protected:
    std::unique_ptr<CFiberSelection> Make(const std::string& section)
    {
        if (!room) {
            roomtest::WrittenRoom layout = Layout(Ini, Boxes);
            layout.investigation["items_ext.ini"] += "[NAME]\nObject = name\nVisible = 0\n";
            layout.text["objects.ini"] = "[name]\nClass = text\nX = 300\nY = 180\nWidth = 100\nHeight = 20\n"
                                         "Font = Main\nTextColor = FFFFFFFF\n";
            layout.text["room.txt"] = "WOOL = \"Wool\"\nCOTTON = \"Cotton\"\nSILK = \"Silk\"\n";
            OpenWritten(layout);
            Enter("Controls");
        }
        auto selection = std::make_unique<CFiberSelection>(room, section);
        selection->SetDelegate(&heard);
        return selection;
    }
    std::string Shown()
    {
        // One digit per item in the fixed order fibres, LEFT, RIGHT, PRINT, NAME: 1001111 is F0 on
        // show with the controls and the name.
        std::string shown;
        for (const char* name : {"F0", "F1", "F2", "LEFT", "RIGHT", "PRINT", "NAME"})
            shown += Item(name).IsVisible() ? '1' : '0';
        return shown;
    }
    void Click(const std::string& item)
    {
        // OnClick takes no point, so the pointer is moved and the input updated before it. The
        // click goes to the member selection, which a test must set first.
        const auto [x, y] = On(item);
        MoveTo(x, y);
        input->Update();
        selection->OnClick();
    }

    // Declared before selection and so destroyed after it, since the selection is given a pointer
    // to this listener.
    Heard heard;
    std::unique_ptr<CFiberSelection> selection;
};

} // namespace

TEST_F(FiberSelectionTest, ScrollingWrapsBothWaysAndNamesTheFibre)
{
    selection = Make("Three");
    selection->Show();
    EXPECT_EQ(Shown(), "1001111");
    EXPECT_EQ(Item("NAME").GetText(), u"Wool");
    // Left from the first fibre, 0, wraps to the last, 2; right from there wraps back to 0.
    Click("LEFT");
    EXPECT_EQ(selection->GetCurrent(), 2);
    EXPECT_EQ(Shown(), "0011111");
    EXPECT_EQ(Item("NAME").GetText(), u"Silk");
    Click("RIGHT");
    EXPECT_EQ(selection->GetCurrent(), 0);
    Click("RIGHT");
    EXPECT_EQ(Item("NAME").GetText(), u"Cotton");
    selection->Hide();
    EXPECT_EQ(Shown(), "0000000");
}

TEST_F(FiberSelectionTest, PrintTellsAndTheOwnerAsksForTheTarget)
{
    selection = Make("Three");
    selection->Show();
    Click("PRINT");
    EXPECT_EQ(heard.prints, 1);
    EXPECT_FALSE(heard.target);
    // One step right from 0 brings up F1, the target, so the second print gives the other answer.
    Click("RIGHT");
    Click("PRINT");
    EXPECT_EQ(heard.prints, 2);
    EXPECT_TRUE(heard.target);
    EXPECT_TRUE(selection->IsTargetSelected());
}

TEST_F(FiberSelectionTest, AMissingNameOrFibreEmptiesTheCarouselAndScrollsDoNothing)
{
    // One missing name of three empties both lists, and the buttons and the target are then null
    // as well.
    selection = Make("Unnamed");
    EXPECT_TRUE(selection->GetFibers().empty());
    EXPECT_TRUE(selection->GetFiberNames().empty());
    EXPECT_EQ(selection->GetScrollLeft(), nullptr);
    EXPECT_EQ(selection->GetPrintButton(), nullptr);
    EXPECT_EQ(selection->GetTargetFiber(), nullptr);
    // No fibre and no name: two lists of one length, so the buttons are
    // read, yet no scroll leaves the empty list.
    selection = Make("Empty");
    EXPECT_NE(selection->GetScrollLeft(), nullptr);
    selection->Show();
    // (255, 235) lies on LEFT and (425, 235) on RIGHT; with a count of zero there is nothing to
    // wrap around, and the index stays 0.
    selection->OnClickAt(255, 235);
    selection->OnClickAt(425, 235);
    EXPECT_EQ(selection->GetCurrent(), 0);
    EXPECT_FALSE(selection->IsTargetSelected());
}

TEST_F(FiberSelectionTest, SavesTheFibreOnShow)
{
    selection = Make("Three");
    selection->Show();
    Click("LEFT");
    // A fresh carousel starts at 0, so the 2 comes from the saved block.
    auto again = Make("Three");
    SaveInto(*selection, *again);
    EXPECT_EQ(again->GetCurrent(), 2);
}
