// The game panel's task lists: the hidden-object list's texts, colours and
// strike bars, and the numbered restore-task list.
#include "PanelTestSupport.h"

#include "umbr/gui/StaticText.h"

using namespace paneltest;
using Panel = CDialogSpyGamePanel;

namespace {

// The widget must be a StaticText, the type that carries the text colour. The ARGB value compares
// directly with the panel's colour constants.
uint32_t Colour(GUI::Widget* widget) { return dynamic_cast<GUI::StaticText*>(widget)->GetTextNormalColor().ToARGB(); }

} // namespace

TEST_F(PanelTest, ANamedTaskShowsOneTextPerCountAndStrikesItsLastFind)
{
    Build();
    std::vector<TaskInfo> tasks = {Named("vase", 3), OneItem("Attic:lamp")};
    panel->SetIspyList(&tasks, "Attic", false);
    panel->ShowIspyPanel(true);
    Run(0.3f);
    GUI::Widget* slot0 = Find("item0");
    EXPECT_EQ(slot0->GetText(), u"Three vases");
    EXPECT_EQ(Colour(slot0), Panel::NormalColour);
    EXPECT_EQ(Find("item1")->GetText(), u"Lamp");

    // The list is changed in place without another SetIspyList. The panel picks up the new count
    // in its next frame.
    tasks[0].itemsLeft = 0;
    // A frame of no length changes the text and colour and starts the strike without growing the
    // bar, so the widths below are counted from zero.
    Step(0.f);
    EXPECT_EQ(slot0->GetText(), u"Last vase");
    EXPECT_EQ(Colour(slot0), Panel::DoneColour);
    const Panel::TaskSlot& slot = panel->GetIspySlots()[0];
    EXPECT_EQ(slot.strikeState, 1);
    // The bar is 180 pixels wide (the entry's width) and grows over a quarter of a second.
    const struct {
        // Each dt is one step, not a running total. After 0.125 s the bar is half of 180, after
        // 0.225 s it is 0.9 of it, 162, and at 0.275 s it has passed the quarter second and is
        // held at 180 with state 2.
        float dt;
        int width;
        int state;
    } growth[] = {{0.125f, 90, 1}, {0.1f, 162, 1}, {0.05f, 180, 2}, {0.5f, 180, 2}};
    for (const auto& g : growth) {
        Step(g.dt);
        EXPECT_EQ(slot.source.width, g.width);
        EXPECT_EQ(slot.strikeState, g.state);
    }
    // Drawn over the title, centred on its slot.
    GUI::DrawRecorder recorder;
    Draw();
    bool drawn = false;
    // The entry's left edge is 824 + 10 = 834 and its middle 90 further on. A bar of 180 centred
    // there starts 90 back, at 834 again.
    for (const auto& call : recorder.calls)
        drawn |= call.source.width == 180 && call.x == 824 + 10 + 90 - 90 && call.y == 340;
    EXPECT_TRUE(drawn);
}

TEST_F(PanelTest, HiddenTasksTakeNoSlotAndMissingTextsShowTheirId)
{
    Build();
    TaskInfo hidden = OneItem("Attic:lamp");
    hidden.shown = false;
    // "Lampe" in Windows-1251 Cyrillic bytes: "Лампа".
    std::vector<TaskInfo> tasks = {hidden, OneItem("Attic:\xcb\xe0\xec\xef\xe0"), Named("cup", 2)};
    // With the first task hidden, the second fills item0 and the third item1, leaving item2 empty.
    // An id with no text is shown behind an "@", without its section.
    panel->SetIspyList(&tasks, "Attic", false);
    panel->ShowIspyPanel(true);
    Step();
    EXPECT_EQ(Find("item0")->GetText(), u"@\u041b\u0430\u043c\u043f\u0430");
    EXPECT_EQ(Find("item1")->GetText(), u"@cup_2");
    EXPECT_EQ(Find("item2")->GetText(), u"");

    // An empty list is ignored; find-all mode fills the texts at once.
    std::vector<TaskInfo> none;
    panel->SetIspyList(&none, "Hall", false);
    std::vector<TaskInfo> other = {Named("vase", 2)};
    g_profile.findAllMode = true;
    // No Step follows, so the text checked next must have been set by this call.
    panel->SetIspyList(&other, "Attic", false);
    EXPECT_EQ(Find("item0")->GetText(), u"Two vases");
}

TEST_F(PanelTest, AnInventoryItemOfTheRoomShowsItsCounterpart)
{
    Build();
    TestItem key;
    key.inventoryItem = true;
    // This key leads to the text "Brass key", while the task's own id, "Attic:key", gives "Key".
    key.SetInventoryItemKey("Inventory:key_inv");
    attic.itemName = "key";
    attic.item = &key;
    panel->SetPersonage(&mira);
    std::vector<TaskInfo> tasks = {OneItem("Attic:key")};
    panel->SetIspyList(&tasks, "Attic", false);
    panel->ShowIspyPanel(true);
    // The first row meets every condition for the counterpart's name. Each later row breaks just
    // one of them, so a failure points to the condition that was ignored.
    const struct {
        const char* what;
        CRoomBase* room;
        bool inventoryItem, useNone;
        const char16_t* text;
    } cases[] = {
        {"counterpart", &attic, true, false, u"Brass key"},
        {"no room", nullptr, true, false, u"Key"},
        {"another room", &hall, true, false, u"Key"},
        {"not an inventory item", &attic, false, false, u"Key"},
        {"used on nothing", &attic, true, true, u"Key"},
    };
    // Every round sets all three conditions anew, so the rows do not depend on their order. Step
    // alone refreshes the text.
    for (const auto& c : cases) {
        panel->room = c.room;
        key.inventoryItem = c.inventoryItem;
        mira.useNone = c.useNone;
        Step();
        EXPECT_EQ(Find("item0")->GetText(), c.text) << c.what;
    }
}

// Found one by one, a list longer than its lines drops its struck lines to
// the last, then says it is done; a list that fits its lines keeps them all
// struck.
TEST_F(PanelTest, ADoneListLongerThanItsLinesSaysSoOneThatFitsKeepsItsStrikes)
{
    Build();
    const size_t lines = panel->GetIspySlots().size();
    // With a single line the loop over the remaining lines would check nothing.
    ASSERT_GT(lines, 1u);
    // The longer list has two tasks more than there are lines. All entries share one id, so the
    // expected text does not depend on which task a line shows.
    std::vector<TaskInfo> longer(lines + 2, OneItem("Attic:lamp")), fitting(lines, OneItem("Attic:lamp"));
    for (std::vector<TaskInfo>* tasks : {&longer, &fitting}) {
        const bool isLonger = tasks == &longer;
        SCOPED_TRACE(isLonger ? "longer" : "fitting");
        panel->SetIspyList(tasks, "Attic", false);
        panel->ShowIspyPanel(true);
        Run(0.3f);
        for (TaskInfo& task : *tasks) {
            task.itemsLeft = 0;
            // Half a second per find lets the quarter-second strike finish before the next task is
            // done.
            Run(0.5f);
        }
        EXPECT_EQ(Find("item0")->GetText(), isLonger ? u"All found" : u"Lamp");
        EXPECT_EQ(panel->GetIspySlots()[0].strikeState, isLonger ? 0 : 2);
        for (size_t i = 1; i < lines; ++i) {
            EXPECT_EQ(Find(("item" + std::to_string(i)).c_str())->GetText(), isLonger ? u"" : u"Lamp") << i;
            EXPECT_EQ(panel->GetIspySlots()[i].strikeState, isLonger ? 0 : 2) << i;
        }
    }
}

TEST_F(PanelTest, RestoreTasksAreNumberedSlotsStruckWhenDone)
{
    Build();
    panel->SetRestoreTasks({"Attic:vase_3", "lamp", "Attic:\xd0\x9b\xd0\xb0\xd0\xbc\xd0\xbf\xd0\xb0"});
    EXPECT_EQ(Find("task1")->GetText(), u"Three vases");
    EXPECT_EQ(Find("task2")->GetText(), u"@lamp") << "the id alone has the empty section";
    EXPECT_EQ(Find("task3")->GetText(), u"@\u041b\u0430\u043c\u043f\u0430") << "UTF-8, the system code page";
    // A shorter list also clears the slots it does not fill, so nothing of the earlier three tasks
    // stays in task2.
    panel->SetRestoreTasks({"Attic:key"});
    EXPECT_EQ(Find("task1")->GetText(), u"Key");
    EXPECT_EQ(Find("task2")->GetText(), u"");
    // Index 1 is the widget "task2", and a text can be set in a slot that the current list left
    // empty.
    panel->SetRestoreTaskText(1, "Attic:lamp");
    EXPECT_EQ(Find("task2")->GetText(), u"Lamp");
    panel->SetRestoreTaskText(5, "Attic:lamp");

    panel->ShowRestorePanel(true);
    // The nine slots have indices 0 to 8, so 9 is the first one past the end. Such indices must be
    // ignored, and the half second that follows would give a wrongly started strike time to show.
    for (int index : {9, 12, -1})
        panel->SetRestoreTaskDone(index);
    Run(0.5f);
    for (const Panel::TaskSlot& slot : panel->GetRestoreSlots()) {
        EXPECT_FALSE(slot.done);
        EXPECT_EQ(slot.strikeState, 0);
    }
    panel->SetRestoreTaskDone(1);
    Run(0.3f);
    EXPECT_EQ(panel->GetRestoreSlots()[1].strikeState, 2);
    EXPECT_EQ(panel->GetRestoreSlots()[1].source.width, 180);
    EXPECT_EQ(Colour(Find("task2")), Panel::DoneColour);
    EXPECT_EQ(Colour(Find("task1")), Panel::NormalColour);
}
