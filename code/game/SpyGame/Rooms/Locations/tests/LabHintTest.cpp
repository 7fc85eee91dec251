// The sample forensic lab's hint button says the next open step of the exam
// that runs, from the lab's own HINT_ texts, and no longer opens the guide.
#include "game/SpyGame/Rooms/Locations/CForensicLab.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aLocaleServer.h"

#include <string>
#include <vector>

using namespace roomtest;

namespace {

// Drives the lab room through a table of exam states and checks the message its hint button
// leaves. Each row starts from a reset and freshly entered lab, shows and hides named items to
// stage one moment of an exam, then calls OnHint. The expected text is looked up by key in the
// locale server, so rewording a hint leaves the table valid.
class LabHint : public DemoRoomDriver {};

TEST_F(LabHint, TheLabsHintFollowsItsExams)
{
    struct Row {
        const char* what;
        std::vector<std::string> shown, hidden; // set after entering
        const char* key;                        // the hint then
    };
    const std::vector<std::string> bloodDone = {"BLOOD_EXAM_FINISHED"};
    // A row lists only what differs from the freshly entered lab. For "blood on the slide",
    // BLOOD_EXAM and SLIDE_WITH_BLOOD are shown and SLIDE is hidden, which must give
    // HINT_BLOOD_SLIP.
    const Row rows[] = {
        {"no exam yet", {}, {}, "mira_lab_first"},
        {"blood: a clean slide", {"BLOOD_EXAM"}, {}, "HINT_BLOOD_DROP"},
        {"blood on the slide", {"BLOOD_EXAM", "SLIDE_WITH_BLOOD"}, {"SLIDE"}, "HINT_BLOOD_SLIP"},
        {"the slide covered", {"BLOOD_EXAM", "SLIP_AND_SLIDE"}, {"SLIDE", "SLIP"}, "HINT_TO_MICROSCOPE"},
        {"under the microscope", {"BLOOD_EXAM", "SLIDE_ON_MICRO"}, {"SLIDE", "SLIP"}, "HINT_MICROSCOPE"},
        {"the cells to mark", {"BLOOD_EXAM"}, {"PREPARE_BLOOD", "SLIDE"}, "HINT_BLOOD_CELLS"},
        {"fibre: a clean slide", {"BLOOD_EXAM_FINISHED", "FIBER_EXAM", "PREPARE_FIBER"}, {}, "HINT_FIBER_BAG"},
        {"the fibre on the slide",
         {"BLOOD_EXAM_FINISHED", "FIBER_EXAM", "PREPARE_FIBER", "SLIDE_WITH_FIBER"},
         {"SLIDE"},
         "HINT_FIBER_WATER"},
        {"the fibre wet",
         {"BLOOD_EXAM_FINISHED", "FIBER_EXAM", "PREPARE_FIBER", "SLIDE_WITH_WETFIBER"},
         {"SLIDE"},
         "HINT_FIBER_SLIP"},
        {"the fibre's match", {"BLOOD_EXAM_FINISHED", "FIBER_EXAM"}, {"PREPARE_FIBER"}, "NeedMatchFiber"},
        {"the coffee", {"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED", "COFFEE_EXAM"}, {}, "HINT_COFFEE"},
        {"the blood done, the fibre not begun", {"BLOOD_EXAM_FINISHED"}, {}, "HINT_FIBER_BAG"},
        {"the fibre done, no swab yet", {"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED"}, {}, "HINT_COFFEE_SAMPLE"},
        {"the fibre done, the swab in, the coffee not begun",
         {"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED", "SWAB_IN"},
         {},
         "HINT_COFFEE"},
        {"every label right, the explanation to come",
         {"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED", "COFFEE_EXAM", "COFFEE_EXAM_FINISHED"},
         {},
         "HINT_LAB_DONE"},
        {"every exam done",
         {"BLOOD_EXAM_FINISHED", "FIBER_EXAM_FINISHED", "COFFEE_EXAM_FINISHED", "LOCATIONFINISHED"},
         {},
         "HINT_LAB_DONE"},
    };
    // The loop begins by resetting the current room, so the lab has to be entered once before it.
    Enter("ForensicLab");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        room->Reset(); // a new game's lab
        Enter("ForensicLab");
        // A failed ASSERT leaves the whole test, so the remaining rows do not run; a failed EXPECT
        // lets them go on.
        ASSERT_NE(dynamic_cast<CForensicLab*>(room), nullptr);
        for (const std::string& name : row.shown)
            Item(name).SetVisible(true);
        for (const std::string& name : row.hidden)
            Item(name).SetVisible(false);
        // Closed before the hint, so that a word from entering is not taken for the hint's answer.
        CloseMessage();
        EXPECT_FALSE(room->OnHint()) << "the guide opened";
        const std::u16string line = hub->GetLocaleServer()->GetString(row.key, "ForensicLab");
        // An empty text would also equal an empty message, and the comparison below would then
        // prove nothing.
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(Message(), line);
    }
}

} // namespace
