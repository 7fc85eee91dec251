// Dials over four text cells D1..D4 side by side (40 x 30 each from x 100).
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CDialControl.h"

using namespace puzzletest;

namespace {

// Gap has no Dial3 and Ghost names an item that does not exist, two ways for the run of cells to
// break off before its end.
const std::string Ini = "[Three]\nDial1 = D1\nDial2 = D2\nDial3 = D3\nInitialValue = 7\n"
                        "[Big]\nDial1 = D1\nDial2 = D2\nDial3 = D3\nInitialValue = 1234\n"
                        "[Gap]\nDial1 = D1\nDial2 = D2\nDial4 = D4\nInitialValue = 0\n"
                        "[Ghost]\nDial1 = D1\nDial2 = GHOST\nDial3 = D3\nInitialValue = 5\n"
                        "[Negative]\nDial1 = D1\nDial2 = D2\nInitialValue = -42\n";

struct Heard : CDialControlDelegate {
    std::vector<int32_t> values;
    void OnDialValueChanged(CDialControl*, int32_t value) override { values.push_back(value); }
};

class DialControlTest : public ControlRoomTest {
protected:
    // The room is written and entered once. Later calls build further dials over the same text
    // items, so what one dial writes there, the next one finds or overwrites.
    std::unique_ptr<CDialControl> Make(const std::string& section)
    {
        if (!room) {
            roomtest::WrittenRoom layout = Layout(Ini, {});
            std::string items, objects;
            for (int n = 1; n <= 4; ++n) {
                const std::string name = "D" + std::to_string(n);
                items += "[" + name + "]\nObject = d" + std::to_string(n) + "\n";
                // The cells touch: D1 starts at 60 + 40 = 100, D2 at 140, D3 at 180 and D4 at 220.
                objects += "[d" + std::to_string(n) + "]\nClass = text\nX = " + std::to_string(60 + 40 * n) +
                           "\nY = 100\nWidth = 40\nHeight = 30\nFont = Main\nTextColor = FFFFFFFF\n";
            }
            layout.investigation["items_ext.ini"] = items;
            layout.text["objects.ini"] = objects;
            OpenWritten(layout);
            Enter("Controls");
        }
        return std::make_unique<CDialControl>(room, section);
    }
    std::u16string Shown(const std::string& item) { return Item(item).GetText(); }
};

} // namespace

TEST_F(DialControlTest, InitialValueFillsTheCellsUnitsFirst)
{
    struct Case {
        const char* section;
        size_t cells;
        int32_t value;
        std::u16string d1, d2, d3;
    };
    // Digits go in from the units, and what does not fit is lost: 1234 in three cells is 4, 3, 2,
    // read back as 234. The cells end at the first missing number or unknown item, so D4 and the
    // D3 of Ghost stay unused. The sign is dropped, -42 becoming 42, and an unknown section gives
    // no cells and the value 0.
    const Case cases[] = {{"Three", 3, 7, u"7", u"0", u"0"},
                          {"Big", 3, 234, u"4", u"3", u"2"},
                          {"Gap", 2, 0, u"0", u"0", u""},
                          {"Ghost", 1, 5, u"5", u"", u""},
                          {"Negative", 2, 42, u"2", u"4", u""},
                          {"Nowhere", 0, 0, u"", u"", u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        auto dial = Make(c.section);
        EXPECT_EQ(dial->GetCells().size(), c.cells);
        EXPECT_EQ(dial->GetValue(), c.value);
        EXPECT_EQ(Shown("D1"), c.d1);
        EXPECT_EQ(Shown("D2"), c.d2);
        EXPECT_EQ(Shown("D3"), c.d3);
        // The rows share the cells, so digits left from one row would be taken for those of the
        // next.
        for (const char* item : {"D1", "D2", "D3"})
            Item(item).SetText(u"", false);
    }
}

TEST_F(DialControlTest, ClicksTurnOneCellAndWrapAfterNine)
{
    auto dial = Make("Three");
    dial->OnClick(145.f, 110.f); // the tens cell
    EXPECT_EQ(dial->GetValue(), 17);
    EXPECT_EQ(Shown("D2"), u"1");
    // Nine more clicks take the tens digit from 1 through 9 to 0. Nothing is carried into the
    // hundreds, or the value would be 107.
    for (int i = 0; i < 9; ++i)
        dial->OnClick(145.f, 110.f);
    EXPECT_EQ(dial->GetValue(), 7); // ten clicks: back where it was
    EXPECT_EQ(Shown("D2"), u"0");
    dial->OnClick(500.f, 500.f);
    EXPECT_EQ(dial->GetValue(), 7);
    dial->SetValue(9);
    // The units cell goes from 9 to 0 and the tens stay at 0, so the value is 0, not 10.
    dial->OnClick(101.f, 101.f);
    EXPECT_EQ(dial->GetValue(), 0);
}

TEST_F(DialControlTest, ReportsOnlyWhenToldACellChangedAndSavesTheDigits)
{
    auto dial = Make("Three");
    Heard heard;
    dial->SetDelegate(&heard);
    dial->OnClick(105.f, 105.f);
    EXPECT_TRUE(heard.values.empty()); // cells tell no one
    // The call passes zeros, but the delegate hears 8, the value of the whole dial after the click
    // on 7.
    dial->OnDialCellChanged(0, 0);
    EXPECT_EQ(heard.values, std::vector<int32_t>{8});

    dial->SetValue(345);
    // Building this dial writes 7 into the shared cells. The first one still saves 345, so the
    // digits come from the control and not from the texts on screen.
    auto again = Make("Three");
    SaveInto(*dial, *again);
    EXPECT_EQ(again->GetValue(), 345);
}
