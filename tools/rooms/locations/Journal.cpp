// The journal room "Journal" (data folder _Locations/Global/Journal/): the page
// pictures of the demo's two themes, page-wide labelled panels. No click targets:
// the journal dialog's buttons drive the book.
//
// Pictures (421 wide, the guide's fixed width; pages are 421 x 534):
//   DemoCase_1   220 high   page 0 at the top
//   DemoCase_2   314 high   page 0 below it, ending exactly at the page bottom
//   DemoCase_3   534 high   page 1, filling it
//   DemoCase_4   180 high   page 2
//   DemoGuide_1..4  534 high   the guide's pages 0 to 3, one each
// Each panel: its fill inside a 4-pixel ink rim, its label 16 pixels down.
#include "RoomGen.h"
#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Global/Journal/";
constexpr int PageWidth = 421;
constexpr uint32_t Ink = 0xFF3A2A1A;

imagegen::Picture Panel(int height, uint32_t fill, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(PageWidth, height, Ink);
    imagegen::FillRect(p, 4, 4, PageWidth - 8, height - 8, fill);
    screengen::DrawLabel(p, (PageWidth - screengen::LabelWidth(label, 3)) / 2, 16, 3, label, Ink);
    return p;
}

std::vector<Output> JournalFiles()
{
    struct Page {
        const char* name;
        int height;
        uint32_t fill;
        const char* label;
    };
    const Page pages[] = {
        {"DemoCase_1", 220, 0xFFE8C890, "THE HALL"},
        {"DemoCase_2", 314, 0xFFC8D8A0, "THE ATTIC KEY"},
        {"DemoCase_3", 534, 0xFFA8C8E0, "THE STUDY"},
        {"DemoCase_4", 180, 0xFFE0B0B0, "THE DESK"},
        {"DemoGuide_1", 534, 0xFFD0D0D0, "GUIDE ONE"},
        {"DemoGuide_2", 534, 0xFFC0D8C0, "GUIDE TWO"},
        {"DemoGuide_3", 534, 0xFFD8C0C0, "GUIDE THREE"},
        {"DemoGuide_4", 534, 0xFFC0C0D8, "GUIDE FOUR"},
    };
    std::vector<Output> out;
    for (const Page& page : pages)
        out.push_back({Folder + "Images/" + page.name + ".jng",
                       imagegen::EncodeJng(Panel(page.height, page.fill, page.label), 95, false)});
    return out;
}

const bool registered = RegisterRoom("Journal", &JournalFiles);

} // namespace

} // namespace roomgen
