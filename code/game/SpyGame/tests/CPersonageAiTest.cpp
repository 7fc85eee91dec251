/*
 * Checks how a personage's ai text file becomes tasks, room information and item information. The
 * fixture writes a text as Mira.ai into a test folder and loads it for a room, and the tests
 * compare the parsed result and the log with what the text should give. Room and item values land
 * in separate loaded fields, while the current ones stay empty until a reset that these tests do
 * not run. Investigation tasks are the exception and go straight into their list. Many checks end
 * on the log, because some malformed entries must be reported and others dropped in silence.
 */
#include "game/SpyGame/CPersonage.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class CPersonageAi : public testkit::LogFolderTest {
protected:
    // Writes Mira.ai with the text into the folder and reads it for the room.
    bool Read(CPersonage& p, const std::string& text, const std::string& room = "Hall", bool create = true)
    {
        // The file name is fixed, so the text is meant for a personage called Mira. A second call
        // in the same test overwrites the first text.
        dir.Write("ai/Mira.ai", text);
        return p.LoadRoomAiData(dir.Path("ai/"), room, create);
    }
};

// Name, kind, loaded shown flag and item names of a task, as one text.
std::string Describe(const TaskInfo& task)
{
    // The flag and the kinds are printed as numbers. A shown pick task Parts with one item reads
    // "Parts/1/1: Parts_1(1)", and a task without items stops at the colon, as in "Key/1/1:".
    std::string text = task.name + "/" + std::to_string(task.kind) + "/" + std::to_string(task.shownLoaded) + ":";
    for (const TaskItem& item : task.items)
        text += " " + item.name + "(" + std::to_string(item.kind) + ")";
    return text;
}

std::vector<std::string> Describe(const std::vector<TaskInfo>& tasks)
{
    std::vector<std::string> out;
    for (const TaskInfo& task : tasks)
        out.push_back(Describe(task));
    return out;
}

// A plain name is stored differently by section. Under INVESTIGATION it gives a nameless task
// holding one item, under ROOM a task of that name without items. A counted name such as Parts[3]
// gives the same named task with numbered items in both.
TEST_F(CPersonageAi, TaskListsInBothForms)
{
    struct Case {
        const char* file;
        bool investigation; // else the Hall's loaded room tasks
        std::vector<std::string> tasks;
    };
    // A leading star clears the shown flag. Counts of 0, x or nothing drop the entry, and so does
    // 70000, while its neighbour Fine[1] is kept. Without the closing bracket, "Parts[2" is taken
    // as a plain name. Commas and spaces both separate names, empty entries are skipped, and a
    // repeated key adds to the list instead of replacing it. The expected kinds are 1 for pick, 2
    // for click, 4 for use and 8 for apply.
    const Case cases[] = {
        {"[INVESTIGATION]\nMustPickItems = Key, *Note, Parts[3]\n", true,
         {"/1/1: Key(1)", "/1/0: Note(1)", "Parts/1/1: Parts_1(1) Parts_2(1) Parts_3(1)"}},
        {"[ROOM]\nMustPickItems = Key, *Note, Parts[3]\n", false,
         {"Key/1/1:", "Note/1/0:", "Parts/1/1: Parts_1(1) Parts_2(1) Parts_3(1)"}},
        {"[INVESTIGATION]\nMustClickItems = Parts[0], Parts[x], Parts[], Parts[2\n", true, {"/2/1: Parts[2(2)"}},
        {"[INVESTIGATION]\nMustUseItems = *Box[2]\nMustApplyItems=Key,,,Lock\n", true,
         {"Box/4/0: Box_1(4) Box_2(4)", "/8/1: Key(8)", "/8/1: Lock(8)"}},
        {"[ROOM]\nMustClickItems = Lamp\nMustClickItems = Door Window\n", false,
         {"Lamp/2/1:", "Door/2/1:", "Window/2/1:"}},
        {"[INVESTIGATION]\nMustPickItems = Big[70000], Fine[1]\n", true, {"Fine/1/1: Fine_1(1)"}},
    };
    for (const Case& c : cases) {
        CPersonage mira("Mira");
        ASSERT_TRUE(Read(mira, c.file)) << c.file;
        const auto& tasks = c.investigation ? mira.GetInvTasks() : mira.GetRoomInfo("Hall").loadedRoomTasks;
        EXPECT_EQ(Describe(tasks), c.tasks) << c.file;
        // Room tasks wait in loadedRoomTasks, so a load must leave the current list empty.
        EXPECT_EQ(mira.GetRoomInfo("Hall").roomTasks.size(), 0u);
    }
    // Dropped entries leave no line in the log.
    EXPECT_TRUE(log.Empty());
}

TEST_F(CPersonageAi, RoomSection)
{
    struct Case {
        const char* file;
        std::function<void(const RoomInfo&)> check;
    };
    // A level outside the range goes to 5 whichever side it missed, so -1 gives 5 and not 0. The
    // sum level * 10 + count checks two fields at once: level 0 with count 6 gives 6. A BackItem
    // without a room takes the room being loaded, and one with an empty item name counts as no
    // back item. Of a repeated FirstEnter the last one holds, and an unknown key is ignored.
    const Case cases[] = {
        {"[ROOM]\nISpyDiffLevel = 9\n", [](const RoomInfo& r) { EXPECT_EQ(r.iSpyDiffLevel, 5); }},
        {"[ROOM]\nISpyDiffLevel = -1\n", [](const RoomInfo& r) { EXPECT_EQ(r.iSpyDiffLevel, 5); }},
        {"[ROOM]\nISpyDiffLevel = 0\nISpyItemsCount = 6\n",
         [](const RoomInfo& r) { EXPECT_EQ(r.iSpyDiffLevel * 10 + r.iSpyItemsCount, 6); }},
        {"[ROOM]\nBackItem = Study:Arch\n",
         [](const RoomInfo& r) { EXPECT_EQ(r.backItem, ItemKey("Study", "Arch")); EXPECT_FALSE(r.noBackItem); }},
        {"[ROOM]\nBackItem = Arch\n",
         [](const RoomInfo& r) { EXPECT_EQ(r.backItem, ItemKey("Hall", "Arch")); EXPECT_FALSE(r.noBackItem); }},
        {"[ROOM]\nBackItem = Study:\n",
         [](const RoomInfo& r) { EXPECT_EQ(r.backItem, ItemKey("Study", "")); EXPECT_TRUE(r.noBackItem); }},
        {"[ROOM]\nFirstEnter = one\nFirstEnter = two\nEnterToRoom = again\nRoomTask = task\nLeftHintId = left\n",
         [](const RoomInfo& r) {
             EXPECT_EQ(r.firstEnterLoaded + "|" + r.enterToRoomLoaded + "|" + r.roomTaskLoaded + "|" + r.leftHintId,
                       "two|again|task|left");
             EXPECT_EQ(r.firstEnter, "") << "current texts wait for the reset";
         }},
        {"[ROOM]\nShuffleTasks = 1\nISpyRoom = 1\nUnknownKey = 3\n",
         [](const RoomInfo& r) { EXPECT_TRUE(r.shuffleTasks && r.iSpyRoom); }},
        {"[ROOM]\n", [](const RoomInfo& r) { EXPECT_EQ(r.iSpyDiffLevel, 2); EXPECT_TRUE(r.noBackItem); }},
    };
    for (const Case& c : cases) {
        CPersonage mira("Mira");
        // This creates the Hall's information, which the load with create set to false relies on.
        // The 0 lets the check at the end of the loop show that the load itself set the value to
        // 1.
        mira.GetRoomInfo("Hall").findAllGenerate = 0;
        ASSERT_TRUE(Read(mira, c.file, "Hall", false)) << c.file;
        SCOPED_TRACE(c.file);
        const RoomInfo& hall = mira.GetRoomInfo("Hall");
        c.check(hall);
        EXPECT_EQ(hall.findAllGenerate, 1);
    }
    EXPECT_TRUE(log.Empty());
}

// One file runs through the keys of an item section. In the scripts, @ marks the personage, # the
// room and $ the item, followed by the type and the value. CLS as a value becomes an empty text.
TEST_F(CPersonageAi, ItemSections)
{
    CPersonage mira("Mira");
    ASSERT_TRUE(Read(mira, R"([Key]
About = key_about
ClickUse = EVIDENCE
SuccessApply = key_fits
BadUse = key_no
BadUse = key_later
UseTo = Desk:Box Study:Drawer
CursorBigItem = Lamp
HideCursorInRoom = 1
AddScoreOnPick = 10
AddScoreOnApplyItem = -3
ChangeItemInfoAtPick = @Oskar:#Study:$Desk:About:desk_new, @ALL:$Desk:UseTo:CLS
ChangeItemInfoAtUse = $Desk:About:CLS About:x #Attic:$ROOM:FirstEnter:attic_key NoType
ChangeStateAtUse = @door:Open:1, Visible:0, bare

[Door]
UseTo = ONESELF

[Lamp]
About = lamp_first

[Lamp]
ClickUse = COMMENT
)"));
    // Items are filed under the room given to the load, with the section name as the item name.
    const ItemInfo* key = mira.FindItemInfo({"Hall", "Key"});
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->aboutLoaded, "key_about");
    EXPECT_EQ(key->clickUseLoaded, "EVIDENCE");
    EXPECT_EQ(key->successApplyLoaded, "key_fits");
    EXPECT_EQ(key->badUseLoaded, "key_no") << "the first of a repeated key";
    EXPECT_EQ(key->about, "") << "current values wait for the reset";
    EXPECT_EQ(key->useToLoaded, (std::vector<ItemKey>{{"Desk", "Box"}, {"Study", "Drawer"}}));
    EXPECT_EQ(key->cursorBigItem, ItemKey("", "Lamp")) << "as written, no room filled in";
    EXPECT_TRUE(key->hideCursorInRoom);
    EXPECT_EQ(key->addScoreOnPick, 10);
    EXPECT_EQ(key->addScoreOnApplyItem, -3);

    struct Script {
        std::string personage, room, item, type, value;
    };
    // Joins the five parts with bars so that missing ones stay visible: "||Desk|About|" has no
    // personage, no room and an empty value.
    auto scripts = [](const std::vector<ItemInfoChange>& list) {
        std::vector<std::string> out;
        for (const ItemInfoChange& c : list)
            out.push_back(c.personage + "|" + c.target.room + "|" + c.target.name + "|" + c.type + "|" + c.value);
        return out;
    };
    EXPECT_EQ(scripts(key->changeInfoAtPick),
              (std::vector<std::string>{"Oskar|Study|Desk|About|desk_new", "ALL||Desk|UseTo|"}));
    EXPECT_EQ(scripts(key->changeInfoAtUse), (std::vector<std::string>{"||Desk|About|", "|||About|x",
                                                                        "|Attic|ROOM|FirstEnter|attic_key",
                                                                        "||||NoType"}));
    // Here @ marks the object. "Visible:0" has none, so that part stays empty, and "bare" has no
    // colon and ends up as the value with an empty type.
    std::vector<std::string> states;
    for (const auto& s : key->changeStateAtUse)
        states.push_back(s.object + "|" + s.type + "|" + s.value);
    EXPECT_EQ(states, (std::vector<std::string>{"door|Open|1", "|Visible|0", "||bare"}));

    // The key word is stored as an item name with an empty room. The Hall is not filled in.
    EXPECT_EQ(mira.FindItemInfo({"Hall", "Door"})->useToLoaded, std::vector<ItemKey>{ItemKey("", "ONESELF")});
    const ItemInfo* lamp = mira.FindItemInfo({"Hall", "Lamp"});
    EXPECT_EQ(lamp->aboutLoaded, "") << "the later section replaces the earlier";
    EXPECT_EQ(lamp->clickUseLoaded, "COMMENT");
    EXPECT_TRUE(lamp->useToLoaded.empty() && lamp->changeInfoAtUse.empty() && !lamp->hideCursorInRoom);

    // The two entries without a type are reported but still kept in their lists, as the checks
    // above show. Comparing the whole log also proves that nothing else in the file was reported,
    // not even the repeated sections and keys.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "CPersonage::ParseKey_ChangeItemInfo(). [Mira] Not found type in script 'NoType'",
                               "CPersonage::ChangeState(). [Mira] Not found type in script 'bare'"}));
}

TEST_F(CPersonageAi, OneselfAndNoneMustStandAlone)
{
    struct Case {
        const char* useTo;
        size_t targets;
        bool logged;
    };
    // Mixing a key word with other targets is reported, but the targets are kept: "ONESELF, Door"
    // still gives two. Two ordinary targets are fine together.
    const Case cases[] = {{"ONESELF", 1, false}, {"NONE", 1, false}, {"ONESELF, Door", 2, true},
                          {"Desk:Box NONE", 2, true}, {"Desk:Box, Study:Drawer", 2, false}};
    for (const Case& c : cases) {
        log.Clear();
        CPersonage mira("Mira");
        ASSERT_TRUE(Read(mira, std::string("[Key]\nUseTo = ") + c.useTo + "\n"));
        EXPECT_EQ(mira.FindItemInfo({"Hall", "Key"})->useToLoaded.size(), c.targets) << c.useTo;
        EXPECT_EQ(log.HasLine(std::string("CPersonage::LoadRoomAiData(). Error in expression: ") + c.useTo), c.logged)
            << c.useTo;
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << c.useTo;
    }
}

TEST_F(CPersonageAi, MissingFilesAndTheCreateRoomInformationFlag)
{
    CPersonage mira("Mira");
    EXPECT_FALSE(mira.LoadRoomAiData(dir.Path("nowhere/"), "Hall", true));
    EXPECT_TRUE(mira.GetRoomInfos().empty()) << "no file, no room information";
    // The file ".ai" does exist, so the failure comes from the empty name and not from a missing
    // file.
    CPersonage nameless("");
    dir.Write("ai/.ai", "[ROOM]\nFirstEnter = x\n");
    EXPECT_FALSE(nameless.LoadRoomAiData(dir.Path("ai/"), "Hall", true));
    EXPECT_TRUE(nameless.GetRoomInfos().empty());

    // The same file is read twice. The first load succeeds without making room information, the
    // second may make it.
    EXPECT_TRUE(Read(mira, "[Lamp]\nAbout = lamp\n", "Hall", false));
    EXPECT_TRUE(mira.GetRoomInfos().empty());
    EXPECT_TRUE(Read(mira, "[Lamp]\nAbout = lamp\n", "Hall", true));
    // The map is asked before GetRoomInfo, since GetRoomInfo would create the Hall itself and hide
    // a load that did not.
    ASSERT_EQ(mira.GetRoomInfos().count("Hall"), 1u);
    EXPECT_EQ(mira.GetRoomInfo("Hall").iSpyDiffLevel, 2);

    // The investigation's own file: its item sections fall under its name.
    EXPECT_TRUE(Read(mira, "[INVESTIGATION]\nInvTask = first\nInvTask = case_task\n[KEY_INV]\nAbout = k\n", "1.Demo",
                     false));
    EXPECT_EQ(mira.GetInvTaskName(), "case_task");
    EXPECT_NE(mira.FindItemInfo({"1.Demo", "KEY_INV"}), nullptr);
    EXPECT_EQ(mira.GetRoomInfos().count("1.Demo"), 0u);
    EXPECT_TRUE(log.Empty());
}

// Damaged files are read as far as they go: no crash, nothing huge made.
TEST_F(CPersonageAi, DamagedFilesAreReadAsFarAsTheyGo)
{
    // The first text is given an explicit length because it starts with a zero byte, and a string
    // built from the pointer alone would be empty. The others try a level too large for 64 bits, a
    // count of 2^32 that would wrap to 0 in 32 bits, scripts made of bare marks, and names and
    // values of 5000 characters.
    const std::string cases[] = {
        std::string("\x00\xff\xfe[ROOM\nFirstEnter\n=\n", 15),
        "[ROOM]\nISpyDiffLevel = 99999999999999999999\nISpyItemsCount = x\nBackItem = :\n",
        "[INVESTIGATION]\nMustPickItems = [4294967296], *[], *, [1]\n",
        "[Key]\nUseTo = ,,, ,\nChangeItemInfoAtUse = @ # $ : @:#:$:\nChangeStateAtUse = @ @x :\n",
        "[]\n[" + std::string(5000, 'K') + "]\nAbout = " + std::string(5000, 'a') + "\n",
    };
    for (const std::string& text : cases) {
        CPersonage mira("Mira");
        EXPECT_TRUE(Read(mira, text)) << text.substr(0, 40);
        // A damaged count must not turn into a long row of numbered items, so one item per task is
        // the most that is accepted.
        for (const TaskInfo& task : mira.GetInvTasks())
            EXPECT_LE(task.items.size(), 1u);
        EXPECT_LE(mira.GetRoomInfo("Hall").iSpyDiffLevel, RoomInfo::MaxISpyDiffLevel);
    }
}

} // namespace
