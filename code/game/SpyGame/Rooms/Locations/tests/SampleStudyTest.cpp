// The sample investigation's Study: what is drawn on its walls answers a
// click with Mira's word about it.
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aLocaleServer.h"

#include <string>

using namespace roomtest;

namespace {

class SampleStudy : public DemoRoomDriver {};

TEST_F(SampleStudy, TheClockThePictureAndTheShelvesAnswerAClick)
{
    const struct {
        const char* item;
        const char* text;
        int x, y; // a point of it on screen
    } cases[] = {
        {"CLOCK", "mira_study_clock_about", 732, 132},
        {"CLIP", "mira_study_picture_about", 168, 172},
        {"#M_SHELVES", "mira_study_shelves_about", 900, 204}, // on the top plank
        {"#M_SHELVES", "mira_study_shelves_about", 830, 274}, // the middle one, left of the caretaker
    };
    Enter("Study");
    const aLocaleServer* texts = aLocaleServer::GetInstance();
    ASSERT_NE(texts, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        CloseMessage();
        ClickAt(c.x, c.y);
        EXPECT_EQ(room->GetFocusedItem(), room->FindItem(c.item));
        const std::u16string* word = texts->FindString(c.text, "Study");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(Message(), *word);
    }
    // The caretaker's hat, under the shelves, is still his.
    At(895, 350);
    EXPECT_EQ(room->GetFocusedItem(), room->FindItem("Caretaker"));
}

} // namespace
