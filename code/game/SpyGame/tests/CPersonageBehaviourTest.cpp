// What the personage says and does with the items it meets, without rooms.
#include "game/SpyGame/CPersonage.h"
#include "game/shell/Profile.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Holds one personage whose information the tests fill in by hand. They set the current values
// directly, so neither an ai file nor a reset is involved.
class CPersonageBehaviour : public testkit::LogFolderTest {
protected:
    CPersonage mira{"Mira"};

    // Creates the item's information if needed and returns it for further setting. The target list
    // is replaced on each call, so a call without targets leaves it empty.
    ItemInfo& Item(const std::string& room, const std::string& name, std::vector<ItemKey> useTo = {})
    {
        ItemInfo& info = mira.GetItemInfo({room, name});
        info.useTo = std::move(useTo);
        return info;
    }
    // Task names in list order, with hidden ones marked, so that one comparison covers both order
    // and visibility.
    static Names DisplayNames(const std::vector<TaskInfo>& tasks)
    {
        Names names;
        for (const TaskInfo& task : tasks)
            names.push_back(task.GetDisplayName() + (task.IsShown() ? "" : "(hidden)"));
        return names;
    }
};

TEST_F(CPersonageBehaviour, EnterRoomTextOnTheFirstAndLaterEntries)
{
    RoomInfo& attic = mira.GetRoomInfo("Attic");
    attic.firstEnter = "attic_first";
    attic.enterToRoom = "attic_again";
    mira.GetRoomInfo("Hall").enterToRoom = "hall_again";
    struct Case {
        const char* room;
        const char* text;
        int32_t count;
    };
    // The cases build on each other: the second entry to the Attic gets the later text because the
    // first has been counted. The Hall has no first text and falls back to the one for later
    // entries at count 1. The Cellar has neither and says nothing.
    const Case cases[] = {{"Attic", "attic_first", 1}, {"Attic", "attic_again", 2}, {"Hall", "hall_again", 1},
                          {"Cellar", "", 1}};
    for (const Case& c : cases) {
        mira.EnterToRoom(c.room);
        EXPECT_EQ(mira.GetCurrentRoom(), c.room);
        EXPECT_EQ(mira.GetEnterRoomText(), c.text) << c.room;
        EXPECT_EQ(mira.GetRoomEnterCount(c.room), c.count) << c.room;
    }
    EXPECT_TRUE(log.Empty()) << "entering creates the room's information";

    // An empty room name is refused and logged, and the personage stays in the Cellar, where the
    // last case left it.
    mira.EnterToRoom("");
    EXPECT_EQ(mira.GetCurrentRoom(), "Cellar");
    EXPECT_TRUE(log.HasLine("CPersonage::EnterToRoom(). Error enter to empty room!"));

    Item("Cellar", "Lamp");
    // The result tells whether the item has information. The focus moves either way: Barrel has
    // none and is still the focused item afterwards, with the current room filled in.
    EXPECT_TRUE(mira.SetFocusedItem("Lamp"));
    EXPECT_FALSE(mira.SetFocusedItem("Barrel"));
    EXPECT_EQ(mira.GetFocusedItem(), ItemKey("Cellar", "Barrel"));
}

TEST_F(CPersonageBehaviour, UsefulnessAndTargets)
{
    Item("Hall", "Door", {ItemKey("", "ONESELF")});
    Item("Hall", "Bin", {ItemKey("", "NONE")});
    Item("Hall", "Key", {ItemKey("Desk", "Box")});
    Item("Hall", "Vase");
    // The hidden-object list of the hall names the door and the coin.
    TaskInfo coins;
    coins.name = "Coins";
    coins.AddItem("Coin", TaskItem::Pick);
    coins.AddItem("Door", TaskItem::Pick);
    // The list belongs to the Hall alone, which is why the Coin counts as useful there and not in
    // the Study.
    mira.GetRoomInfo("Hall").iSpyTasks = {coins};
    struct Case {
        ItemKey key;
        bool oneself, none, useful;
    };
    // An item is useful when it has a target other than ONESELF or when a hidden-object task of
    // its own room lists it. ONESELF outweighs the list, as the Door shows, while NONE counts as a
    // target like any other.
    const Case cases[] = {
        {{"Hall", "Door"}, true, false, false}, // oneself, even though a task lists it
        {{"Hall", "Bin"}, false, true, true},   // another UseTo target
        {{"Hall", "Key"}, false, false, true},
        {{"Hall", "Coin"}, false, false, true}, // no information; a hidden-object task lists it
        {{"Hall", "Vase"}, false, false, false},
        {{"Study", "Coin"}, false, false, false}, // another room's list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mira.IsUseOneself(c.key), c.oneself) << c.key.ToString();
        EXPECT_EQ(mira.IsUseNone(c.key), c.none) << c.key.ToString();
        EXPECT_EQ(mira.IsItemUseful(c.key), c.useful) << c.key.ToString();
    }
    EXPECT_TRUE(mira.IsUseNone(std::string("Hall:Bin"))) << "the text form of the key";

    // Only the first information of a name in map order counts: Attic sorts before Hall.
    Item("Attic", "Key", {ItemKey("Desk", "Lid"), ItemKey("", "Box")});
    struct Target {
        ItemKey target;
        bool can;
    };
    // Targets are compared as written. The entry without a room matches only a key without a room:
    // ":Box" is found, but "Study:Box" and "Desk:Box" are not, so an empty room does not stand for
    // any room.
    const Target targets[] = {{{"Desk", "Lid"}, true},
                              {{"Desk", "Box"}, false}, // only the later Hall:Key names it
                              {{"Study", "Box"}, false},
                              {{"", "Box"}, true}};
    for (const Target& t : targets)
        EXPECT_EQ(mira.CanUseItemTo("Key", t.target), t.can) << t.target.ToString();
    // A name without information gives a plain no and leaves the log empty.
    EXPECT_FALSE(mira.CanUseItemTo("Ghost", {"Desk", "Lid"}));
    EXPECT_TRUE(log.Empty());
}

TEST_F(CPersonageBehaviour, TextsAndTheirClickCounts)
{
    ItemInfo& lamp = Item("Hall", "Lamp");
    lamp.about = "lamp_about";
    lamp.badUse = "lamp_bad";
    lamp.clickUse = "COMMENT";
    lamp.successApply = "lamp_lit";
    // The room has to be entered before the focus is set, because the focused item takes its room
    // from the current one.
    mira.EnterToRoom("Hall");
    mira.SetFocusedItem("Lamp");
    EXPECT_EQ(mira.GetThinkAboutFocusedItem(), "lamp_about");
    EXPECT_EQ(mira.GetSayAtBadClickUseItem({"Hall", "Lamp"}), "lamp_bad");
    // The thought and the bad click each added one click, which makes 2.
    EXPECT_EQ(mira.GetItemClickCount({"Hall", "Lamp"}), 2);
    EXPECT_EQ(mira.GetFocusedClickUseText(), "COMMENT");
    EXPECT_EQ(mira.GetBadUseText({"Hall", "Lamp"}), "lamp_bad");
    EXPECT_EQ(mira.GetSuccessApplyText("Lamp"), "lamp_lit");
    // Joining the two results lets one comparison show that both are empty for an unknown item.
    EXPECT_EQ(mira.GetClickUseText({"Hall", "Ghost"}) + mira.GetSuccessApplyText("Ghost"), "");

    // Thinking about an unknown item creates its information with one click.
    EXPECT_EQ(mira.GetThinkAboutItem({"Hall", "Rug"}), "");
    EXPECT_EQ(mira.GetItemClickCount({"Hall", "Rug"}), 1);

    struct Case {
        ItemKey key;
        std::string line;
    };
    const Case cases[] = {{{"", "Rug"}, "CPersonage::GetThinkAboutItem(). Room or item parameter is empty!"},
                          {{"Hall", ""}, "CPersonage::GetSayAtBadClickUseItem(). Room or item parameter is empty!"}};
    for (const Case& c : cases) {
        log.Clear();
        // The empty part of the key picks the call: an empty room goes to the thought, an empty
        // item to the bad click. Each of the two is thus tried with one half missing.
        const std::string text =
            c.key.room.empty() ? mira.GetThinkAboutItem(c.key) : mira.GetSayAtBadClickUseItem(c.key);
        EXPECT_EQ(text, "");
        EXPECT_TRUE(log.HasLine(c.line)) << log.Text();
        // A refused key must not leave information behind, unlike the unknown but complete key of
        // the Rug above.
        EXPECT_EQ(mira.FindItemInfo(c.key), nullptr);
    }
}

TEST_F(CPersonageBehaviour, ClickUseAndApplyCountsAndMarks)
{
    Item("Hall", "Door", {ItemKey("", "ONESELF")});
    Item("Attic", "Key", {ItemKey("Desk", "Box")});
    // The order matters, as the checks below reach the tasks by index: 0 is the Door, 1 the Key, 2
    // the Box.
    mira.GetInvTasks() = {TaskInfo("Door", TaskItem::Use, 1), TaskInfo("Key", TaskItem::Apply, 1),
                          TaskInfo("Box", TaskItem::Use, 1)};
    mira.GetRoomInfo("Desk").roomTasks = {TaskInfo("Box", TaskItem::Click, 1)};
    mira.GetRoomInfo("Attic");
    mira.EnterToRoom("Hall");
    mira.SetFocusedItem("Door");
    // The Door is its own target, so one click counts as a use and a click and finishes the
    // investigation's use task.
    mira.OnClickAtFocusedItem({"Hall", "Door"});
    EXPECT_EQ(mira.GetItemUseCount({"Hall", "Door"}), 1);
    EXPECT_EQ(mira.GetItemClickCount({"Hall", "Door"}), 1);
    EXPECT_TRUE(mira.GetInvTasks()[0].IsDone());

    mira.EnterToRoom("Desk");
    mira.SetFocusedItem("Box");
    // The Key is given by name alone and found under the Attic although the personage stands in
    // the Desk. The focused Box gets a use and a click, the Key only a click, and three tasks are
    // done by this one call.
    mira.OnApplyItemToFocusedItem("Key");
    struct Case {
        ItemKey key;
        int32_t use, click;
    };
    for (const Case& c : {Case{{"Desk", "Box"}, 1, 1}, Case{{"Attic", "Key"}, 0, 1}}) {
        EXPECT_EQ(mira.GetItemUseCount(c.key), c.use) << c.key.ToString();
        EXPECT_EQ(mira.GetItemClickCount(c.key), c.click) << c.key.ToString();
    }
    EXPECT_TRUE(mira.GetInvTasks()[1].IsDone()) << "the key applied";
    EXPECT_TRUE(mira.GetInvTasks()[2].IsDone()) << "the box used";
    EXPECT_TRUE(mira.GetRoomInfo("Desk").roomTasks[0].IsDone()) << "the box clicked";
    EXPECT_TRUE(log.Empty()) << log.Text();

    // The Box has no ONESELF target, so the click is refused. The Ghost has no information at all.
    // Both are logged, and the use count checked below stays at the 1 from the Key.
    mira.OnClickAtFocusedItem({"Desk", "Box"});
    mira.OnApplyItemToFocusedItem("Ghost");
    EXPECT_TRUE(log.HasLine("CPersonage::OnClickAtFocusedItem(). [Mira] Not specified use item 'Desk:Box'"));
    EXPECT_TRUE(log.HasLine("CPersonage::OnApplyItemToFocusedItem(). [Mira] Not specified use item 'Ghost' to "
                            "'Box'"));
    EXPECT_EQ(mira.GetItemUseCount({"Desk", "Box"}), 1);
}

// An inventory item's information lies under the investigation's name, which
// has no room information: applying it marks the investigation's tasks and
// asks for no room (no error line).
TEST_F(CPersonageBehaviour, AnInventoryItemAppliedMarksTheInvestigationsTasksQuietly)
{
    Item("1.Demo", "KEY_INV", {ItemKey("Desk", "Box")}).successApply = "box_opened";
    mira.GetInvTasks() = {TaskInfo("KEY_INV", TaskItem::Apply, 1), TaskInfo("Box", TaskItem::Use, 1)};
    // The Box stands in both the investigation's list and the room's, and one application has to
    // finish both entries.
    mira.GetRoomInfo("Desk").roomTasks = {TaskInfo("Box", TaskItem::Use, 1)};
    mira.EnterToRoom("Desk");
    mira.SetFocusedItem("Box");
    mira.OnApplyItemToFocusedItem("KEY_INV");
    EXPECT_TRUE(mira.GetInvTasks()[0].IsDone()) << "the key applied";
    EXPECT_TRUE(mira.GetInvTasks()[1].IsDone()) << "the box used";
    EXPECT_TRUE(mira.GetRoomInfo("Desk").roomTasks[0].IsDone());
    // The applied item's click is counted under the investigation's name, where its information
    // lies.
    EXPECT_EQ(mira.GetItemClickCount({"1.Demo", "KEY_INV"}), 1);
    EXPECT_EQ(mira.GetSuccessApplyText("KEY_INV"), "box_opened");
    EXPECT_EQ(mira.FindRoomInfo("1.Demo"), nullptr) << "no room made of the investigation";
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CPersonageBehaviour, PickMarksInvestigationRoomAndHiddenObjectTasks)
{
    mira.GetInvTasks() = {TaskInfo("Coin", TaskItem::Pick, 1)};
    RoomInfo& attic = mira.GetRoomInfo("Attic");
    attic.roomTasks = {TaskInfo("Coin", TaskItem::Pick, 1)};
    // The list is copied while its task is still open, so the two lists hold separate tasks and
    // each has to be marked by the pick itself.
    attic.iSpyTasks = attic.roomTasks;

    mira.MarkItemPicked({"", "Coin"});
    EXPECT_TRUE(mira.GetInvTasks()[0].IsDone());
    EXPECT_FALSE(attic.roomTasks[0].IsDone()) << "no room: investigation tasks only";
    EXPECT_FALSE(attic.iSpyTasks[0].IsDone());

    // A pick that finishes a hidden-object task outside find-all mode draws nothing.
    mira.MarkItemPicked({"Attic", "Coin"});
    EXPECT_EQ(DisplayNames(attic.roomTasks), Names{"Coin"});
    EXPECT_TRUE(attic.iSpyTasks[0].IsDone());
    EXPECT_TRUE(log.Empty());

    // The room is unknown, so the pick and the use write one line each, which gives the 2 expected
    // below. The click that follows must leave the total at 2.
    mira.MarkItemPicked({"Cellar", "Coin"});
    mira.MarkItemUsed({"Cellar", "Coin"});
    EXPECT_EQ(log.CountLines("CPersonage::GetRoomInfoConst(): Error, personage 'Mira', info for room 'Cellar' not "
                             "exist!"),
              2u);
    mira.MarkItemClicked({"Cellar", "Coin"});
    EXPECT_EQ(log.Lines().size(), 2u) << "clicks look the room up silently";
}

TEST_F(CPersonageBehaviour, ChangeVisibleTasks)
{
    auto& tasks = mira.GetInvTasks();
    // The last argument is the shown flag, so B and the second A start hidden.
    tasks = {TaskInfo("A", TaskItem::Pick, 1), TaskInfo("B", TaskItem::Pick, 0), TaskInfo("A", TaskItem::Pick, 0),
             TaskInfo("C", TaskItem::Pick, 1)};
    tasks[2].AddItem("A2", TaskItem::Pick); // the second A is told apart by its items
    // The search runs from the back. From A, B, A2, C the second A moves first and gives A, B, C,
    // A2. Then the first A moves behind it, leaving B, C, A2, A. The task with two items is
    // therefore at index 2.
    mira.ChangeVisibleInvTask("A", true, true);
    EXPECT_EQ(DisplayNames(tasks), (Names{"B(hidden)", "C", "A", "A"}));
    EXPECT_EQ(tasks[2].items.size(), 2u) << "several matches end up at the end in reverse order";
    mira.ChangeVisibleInvTask("C", false, true);
    EXPECT_EQ(DisplayNames(tasks), (Names{"B(hidden)", "C(hidden)", "A", "A"})) << "a hidden task stays in place";

    auto& room = mira.GetRoomInfo("Hall").roomTasks;
    room = {TaskInfo("A", TaskItem::Pick, 0), TaskInfo("A", TaskItem::Pick, 0), TaskInfo("B", TaskItem::Pick, 1)};
    // From A, A, B the second A is shown and moves behind B. The first A stays hidden at the
    // front, where the investigation's list would have changed both.
    mira.ChangeVisibleRoomTask("Hall", "A", true, true);
    EXPECT_EQ(DisplayNames(room), (Names{"A(hidden)", "B", "A"})) << "only the last of that name";
    mira.ChangeVisibleRoomTask("Cellar", "A", true, true);
    EXPECT_TRUE(log.HasFragment("info for room 'Cellar' not exist!"));
}

TEST_F(CPersonageBehaviour, ItemScriptsReachThisNamedOrEveryPersonage)
{
    // Creating the personage is enough for scripts to reach it by name or through ALL. No call
    // here introduces it to Mira.
    CPersonage oskar("Oskar");
    // The room and the focus fill the gaps in the scripts below, so both have to be set first.
    // Oskar enters no room, and his Rug still falls under the Hall because Mira runs the script.
    mira.EnterToRoom("Hall");
    mira.SetFocusedItem("Lamp");
    // The type is About in each change, so the cases differ only in whom they reach, which item
    // they name and what they write.
    auto change = [](std::string personage, ItemKey target, std::string value) {
        return ItemInfoChange{std::move(personage), std::move(target), "About", std::move(value)};
    };
    // Four ways to name the receiver: nobody named means Mira herself, then Oskar by name, then
    // both through ALL, and last a name that no personage bears.
    mira.ApplyItemScripts({change("", {}, "mine"), change("Oskar", {"", "Rug"}, "his"),
                           change("ALL", {"Attic", "Key"}, "all"), change("Nobody", {}, "lost")});
    EXPECT_EQ(mira.GetItemInfo({"Hall", "Lamp"}).about, "mine") << "empty target: the focused item";
    EXPECT_EQ(oskar.GetItemInfo({"Hall", "Rug"}).about, "his") << "empty room: the runner's current room";
    EXPECT_EQ(mira.FindItemInfo({"Hall", "Rug"}), nullptr);
    EXPECT_EQ(mira.GetItemInfo({"Attic", "Key"}).about + oskar.GetItemInfo({"Attic", "Key"}).about, "allall");
    // The change without a personage stays with its runner and does not spill over to Oskar.
    EXPECT_EQ(oskar.FindItemInfo({"Hall", "Lamp"}), nullptr);
    EXPECT_TRUE(log.HasLine("CPersonage::ApplyItemScripts(). [Mira] Not found dest item '' for personage 'Nobody'"));
    // The lost change is the single one reported, and it did not keep the three before it from
    // taking effect.
    EXPECT_EQ(log.Lines().size(), 1u);

    // A pick runs the focused item's pick script.
    mira.GetItemInfo({"Hall", "Lamp"}).changeInfoAtPick = {change("", {"", "ROOM"}, "")};
    mira.GetItemInfo({"Hall", "Lamp"}).changeInfoAtPick[0].type = "RoomTask";
    mira.GetRoomInfo("Hall").roomTask = "hall_task";
    mira.OnPickFocusedItem();
    EXPECT_EQ(mira.GetRoomInfo("Hall").roomTask, "");
}

} // namespace
