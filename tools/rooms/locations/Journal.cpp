// The journal room "Journal" (data folder _Locations/Global/Journal/): the page
// pictures of the demo's two themes, page-wide labelled panels. No click targets:
// the journal dialog's buttons drive the book.
//
// Pictures (421 wide, the guide's fixed width; pages are 421 x 534):
//   DemoCase_1   220 high   page 0 at the top
//   DemoCase_2   314 high   page 0 below it, ending exactly at the page bottom
//   DemoCase_3   534 high   page 1, filling it
//   DemoCase_4   180 high   page 2
//   DemoMill_1, DemoCars_1, DemoLab_1   180 high each: a place's note, added
//                              once the place is done (after what came before)
//   DemoTape_1, DemoRoute_1    180 high each: the story's note, added once the
//                              tape has played and once the route is driven
//   DemoGuide_1..5  534 high   the guide's pages 0 to 4, one each: how to play,
//                              where things are, two pages of puzzle help (the
//                              spread the hint button opens on) and a third
// Each panel: its fill inside a 4-pixel ink rim, its label 16 pixels down; its
// lines below it in small letters.
#include "RoomGen.h"
#include "ScreenGen.h"

namespace roomgen {

namespace {

const std::string Folder = "_Locations/Global/Journal/";
constexpr int PageWidth = 421;
constexpr int GuideHeight = 534;
constexpr uint32_t Ink = 0xFF3A2A1A;

imagegen::Picture Panel(int height, uint32_t fill, const std::string& label)
{
    imagegen::Picture p = imagegen::Blank(PageWidth, height, Ink);
    imagegen::FillRect(p, 4, 4, PageWidth - 8, height - 8, fill);
    screengen::DrawLabel(p, (PageWidth - screengen::LabelWidth(label, 3)) / 2, 16, 3, label, Ink);
    return p;
}

// A page: its title, then its lines (at most 32 letters each).
imagegen::Picture TextPage(int height, uint32_t fill, const std::string& title, const std::vector<std::string>& lines)
{
    imagegen::Picture p = Panel(height, fill, title);
    int y = 60;
    for (const std::string& line : lines) {
        screengen::DrawLabel(p, 18, y, 2, line, Ink);
        y += 21;
    }
    return p;
}

std::vector<Output> JournalFiles()
{
    // The case notes arrive with the attic's key: what the player has learned by then.
    struct Page {
        const char* name;
        int height;
        uint32_t fill;
        const char* label;
        std::vector<std::string> lines;
    };
    const Page pages[] = {
        {"DemoCase_1",
         220,
         0xFFE8C890,
         "THE HALL",
         {"VORN HALL. SOMEONE LEFT IN A", "HURRY AND LOCKED SOMETHING", "AWAY. EACH PLATE IN THE HALL",
          "IS A DOOR TO ANOTHER PLACE.", "THE STAIRS AT THE LEFT LEAD", "UP TO THE ATTIC."}},
        {"DemoCase_2",
         314,
         0xFFC8D8A0,
         "THE ATTIC KEY",
         {"OLD TOBIN, THE CARETAKER, SAYS", "THE OWNER LEFT A KEY WITH HIM -", "A BRASS KEY, IN THE ATTIC",
          "WITH THE OLD COINS.", "", "I HAVE IT NOW. IT IS SMALL -", "FOR A BOX, NOT FOR A DOOR."}},
        {"DemoCase_3",
         534,
         0xFFA8C8E0,
         "THE STUDY",
         {"THE STUDY IS THE DOOR AT THE", "RIGHT OF THE HALL. TOBIN", "WAITS THERE.", "", "SOMEONE BROKE A VASE THERE -",
          "WHOEVER DID IT WANTED", "SOMETHING INSIDE IT.", "", "THE DNA BENCH AND THE",
          "MICROSCOPE TEST THE SAMPLES.", "", "ON THE DESK - A BOX WITH A", "BRASS LOCK, THE NEWSPAPER",
          "AND A ROAD MAP."}},
        {"DemoCase_4",
         180,
         0xFFE0B0B0,
         "THE DESK",
         {"THE BOX ON THE DESK HAS A", "BRASS LOCK. THE ATTIC KEY IS", "SMALL - IT MAY FIT THAT LOCK."}},
        // The places' notes, each added once its place is done.
        {"DemoMill_1",
         180,
         0xFFD8C8A8,
         "THE SAW MILL",
         {"BLOOD UNDER THE SAW LID -", "SOMEONE WASHED IT IN A HURRY.", "THE BLOOD OF THE WORK CLOTHES", "IS BAGGED FOR THE LAB."}},
        {"DemoCars_1",
         180,
         0xFFC0D0E0,
         "THE REST STOP CARS",
         {"VELORA WROTE HELP ON THE", "FOGGED GLASS OF HER CAR", "BEFORE THE END."}},
        // The story's notes, each added as the story goes.
        {"DemoTape_1",
         180,
         0xFFE0D0B8,
         "THE TAPE",
         {"A VOICE ON MIRA'S TAPE -", "THEY MEET AT THE SAW MILL", "TONIGHT. WHAT THEY CUT THERE,", "THEY WASH AWAY."}},
        {"DemoRoute_1",
         180,
         0xFFC8D8C8,
         "THE ROUTE",
         {"THE ROAD MAP FROM THE DESK -", "STRAIGHT ON, RIGHT OVER THE", "BRIDGE, STRAIGHT ON TO THE", "SAW MILL ON THE COAST."}},
        {"DemoLab_1",
         180,
         0xFFD0E0C8,
         "THE LAB",
         {"THE BLOOD, THE FIBRE - COTTON -", "AND THE COFFEE ARE TESTED.", "EVERY EXAM IS DONE."}},
    };
    std::vector<Output> out;
    for (const Page& page : pages)
        out.push_back({Folder + "Images/" + page.name + ".jng",
                       imagegen::EncodeJng(TextPage(page.height, page.fill, page.label, page.lines), 95, false)});
    struct Guide {
        uint32_t fill;
        const char* title;
        std::vector<std::string> lines;
    };
    const Guide guide[] = {
        {0xFFD0D0D0,
         "HOW TO PLAY",
         {"CLICK THINGS TO LOOK AT THEM", "AND TO PICK THEM UP.", "", "WHAT YOU PICK GOES INTO THE",
          "INVENTORY STRIP AT THE BOTTOM.", "", "CLICK AN INVENTORY THING TO", "HOLD IT - THEN CLICK WHERE",
          "IT SHOULD GO.", "", "READ WHAT MIRA SAYS IN HER", "BALLOON - IT OFTEN NAMES THE", "NEXT STEP.", "",
          "CLICK THE BACKDROP OF A", "CLOSE-UP TO STEP BACK.", "", "THE HINT BUTTON AT THE LEFT", "HELPS WHEN YOU ARE STUCK."}},
        {0xFFC0D8C0,
         "WHERE THINGS ARE",
         {"THE ENTRANCE HALL HAS A DOOR", "TO EVERY PLACE OF THE DEMO -", "EACH DOOR IS A PLATE WITH", "ITS NAME.",
          "", "THE CASE - THE STUDY DOOR AT", "THE RIGHT OF THE HALL. TALK TO", "THE CARETAKER AND SEE THE DESK.",
          "THE ATTIC - UP THE STAIRS AT", "THE LEFT OF THE HALL.", "", "OSTRID WOODS - THE FLASHLIGHT", "THE ROPE - THE ROLL-UP - THE", "HOOKS - THE LADDER - AND THE",
          "WAY INTO THE MINE.", "SAW MILL - THE LUMINOL.", "STORAGE ROBOT AND CONSOLE -", "THEIR DOORS ARE IN THE HALL.",
          "", "THE CASE NOTES AND THE MAP", "ARE AT THE RIGHT OF THE", "SCREEN."}},
        // What the hint opens on, beside the first "STUCK?" page: where the
        // story goes from wherever the player stands.
        {0xFFC8D8D8,
         "WHERE NEXT",
         {"THE CASE BEGINS IN THE STUDY -", "TALK TO THE CARETAKER, THEN", "SEE THE DESK. THE BRASS KEY", "LIES IN THE ATTIC.", "",
          "THEN ANY PLACE OF THE HALL.", "A PLATE WITH A GREEN DONE IS", "FINISHED - TRY ONE WITHOUT.", "",
          "MIRA'S WORDS AND THE PEOPLE", "NAME WHAT A PLACE STILL WANTS.", "A THING FOR ONE PLACE OFTEN", "LIES IN ANOTHER.", "",
          "THE BRASS KEY ON THE DESK'S", "BOX CLOSES THE CASE - WHEN", "YOU ARE READY."}},
        // The places in the order of their Hall plates: the big plates row by
        // row from the top left (Ostrid Woods, the storage robot, its console,
        // the saw mill), then the small ones at the left (TAPE).
        {0xFFD8C0C0,
         "STUCK? ONE",
         {"MINE - USE THE FLASHLIGHT.", "CAVE 5 HAS A DEEP PUDDLE -", "TIE THE ROPE TO THE LOOSE", "BOARD BESIDE IT. THE SAW",
          "LIES IN CAVE 7.", "", "STORAGE ROBOT - PICK THE FOUR", "PARTS ON THE RIGHT WALL AND", "PUT EACH ON ITS PLACE ON THE",
          "BENCH. CLICK THE DIALS UP TO", "THE ADDRESS ON ITS NOTE -", "SECTION ROW SHELF BIN -",
          "THEN PRESS ENTER. CLICK THE", "BOX IT BRINGS."}},
        {0xFFC0C0D8,
         "STUCK? TWO",
         {"CONSOLE - IT WORKS ONCE THE", "ROBOT HAS FETCHED THE", "NECKLACE. ITS CARD NAMES THE",
          "LEDGER - A PAGE OF THE LEDGER", "NAMES THE LAMP. SET THE", "ARROWS - PRESS ENTER.", "",
          "SAW CASING - CLICK THE LID TO", "LIFT IT. THEN HOLD THE LUMINOL", "AND CLICK ON THE SAW AGAIN", "AND AGAIN.",
          "", "CASSETTE DECK - CLICK THE TAPE", "TO PUT IT IN. IT PLAYS BY", "ITSELF - READ THE WORDS.", "",
          "MORE ON THE NEXT PAGE."}},
        // The puzzles that have no hint of their own to show.
        {0xFFD8D0B0,
         "STUCK? THREE",
         {"PIN LOCK - REST THE POINTER", "ON A PIN - THE PINS THAT MOVE", "WITH IT LIGHT UP. A CLICK", "LIFTS OR DROPS THE PIN AND",
          "ITS LIT ONES. ALL FIVE UP", "OPENS THE LOCK. RESET DROPS", "THEM ALL.", "", "ROAD MAP - THE TAPE NAMES THE",
          "MEETING PLACE. THE ROAD SIGN", "ON THE MAP SHOWS ITS WAY. A", "WRONG TURN ONLY LEADS BACK.", "",
          "CEMETERY - EACH GRAVE WANTS", "A RUBBING - RICE PAPER, TAPE,", "THEN HOLD THE CHARCOAL AND",
          "RUB TO AND FRO."}},
    };
    int number = 1;
    for (const Guide& page : guide)
        out.push_back({Folder + "Images/DemoGuide_" + std::to_string(number++) + ".jng",
                       imagegen::EncodeJng(TextPage(GuideHeight, page.fill, page.title, page.lines), 95, false)});
    return out;
}

const bool registered = RegisterRoom("Journal", &JournalFiles);

} // namespace

} // namespace roomgen
