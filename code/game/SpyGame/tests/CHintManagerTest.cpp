/*
 * Checks how hint conditions written as text become hints handed to the player, from parsing
 * through evaluation and rotation to saving. Load turns the lines of the [HINTS] section into
 * postfix token lists, Update evaluates them against the current room, room entries, items and
 * inventory, and GetNextHint walks the resulting active list in a circle through a cursor. The
 * order matters: after Load nothing is active until Update runs or a save block is read. Fakes
 * stand in for the personages, rooms and inventory, so a test sets each answer directly.
 */
#include "game/SpyGame/CHintInventory.h"
#include "game/SpyGame/CHintManager.h"
#include "game/SpyGame/CHintPersonages.h"
#include "game/SpyGame/items/CRoomsManagerInterface.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Postfix = CHintManager::Postfix;

// Tokens are parted by single spaces and an empty list gives an empty string, so a whole postfix
// can be compared as one literal.
std::string Join(const Postfix& postfix)
{
    std::string out;
    for (const auto& token : postfix)
        out += (out.empty() ? "" : " ") + token;
    return out;
}

// A room without an entry counts as entered zero times, and the lookup does not add it to the map.
struct FakePersonages : CHintPersonages {
    std::map<std::string, int32_t> entries;
    int32_t GetCurrentRoomEnterCount(const std::string& room) override
    {
        auto it = entries.find(room);
        return it == entries.end() ? 0 : it->second;
    }
};

// Names are matched exactly as the manager passes them, with the "Inventory:" prefix included.
struct FakeInventory : CHintInventory {
    std::set<std::string> items;
    bool HasItem(const std::string& name) override { return items.count(name) != 0; }
};

// Items by room and name; a lookup of a missing item fails the test, since
// the conditions must ask the silent HasItem first.
struct FakeRooms : CRoomsManagerInterface {
    // The map owns the items; GetItem hands out plain pointers that stay valid until the same room
    // and name are added again or the fake is destroyed.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<CSpyItem>> items;
    void Add(const std::string& room, const std::string& name, bool visible)
    {
        auto item = std::make_unique<CSpyItem>();
        item->SetVisible(visible);
        items[{room, name}] = std::move(item);
    }
    bool HasItem(const std::string& room, const std::string& item) override { return items.count({room, item}) != 0; }
    CSpyItem* GetItem(const std::string& room, const std::string& item) override
    {
        auto it = items.find({room, item});
        if (it == items.end()) {
            ADD_FAILURE() << "GetItem of a missing item " << room << ":" << item;
            return nullptr;
        }
        return it->second.get();
    }
    CRoomBase* GetRoom(const std::string&) override { return nullptr; }
};

// Grouping decides the value: "A&B|C" with C alone true is A&(B|C), which is false, while (A&B)|C
// is true. A leading '!' stays part of its operand, so "!A" reaches the callback as one name, and
// negation is left to whoever evaluates operands.
TEST(CHintManagerConditions, ConversionAndValue)
{
    struct Case {
        const char* text;
        // The callback answers true for exactly these names, so "!A" or "@1" would be true only if
        // listed here.
        std::set<std::string> trueNames;
        bool converts;
        const char* postfix;
        bool value;
    } cases[] = {
        // Equal precedence, grouping from the right.
        {"A&B|C", {"C"}, true, "A B C | &", false},
        {"(A&B)|C", {"C"}, true, "A B & C |", true},
        {"A|B&C", {"A"}, true, "A B C & |", true},
        {"A | B & C", {"A", "B"}, true, "A B C & |", true},
        {"A|B&C", {"B"}, true, "A B C & |", false},
        {"((A|B))&C", {"B", "C"}, true, "A B | C &", true},
        {"!A&@1", {}, true, "!A @1 &", false},
        // Two operands without an operator: the first one's value.
        {"A B", {"A"}, true, "A B", true},
        {"A B", {"B"}, true, "A B", false},
        // Converted, but without a defined value: false.
        {"", {"A"}, true, "", false},
        {"   ", {"A"}, true, "", false},
        {"&A", {"A"}, true, "A &", false},
        {"A|", {"A"}, true, "A |", false},
        {"A&&B", {"A", "B"}, true, "A B & &", false},
        {"()", {}, true, "", false},
        // Unbalanced parentheses.
        {"(A", {"A"}, false, "", false},
        {"A&(B", {"A"}, false, "", false},
        {"A&(", {"A"}, false, "", false},
        {"A)", {"A"}, false, "", false},
        {")(", {}, false, "", false},
        {"(A))", {"A"}, false, "", false},
        {"A&B)|(C", {"A"}, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The leftover token shows that conversion empties the output first; otherwise "" would
        // give "stale" instead of nothing.
        Postfix postfix{"stale"};
        ASSERT_EQ(CHintManager::ConvertToPostfix(c.text, postfix), c.converts);
        // After a failed conversion the contents of the output are left unchecked, and the postfix
        // column of those rows is not used.
        if (!c.converts)
            continue;
        EXPECT_EQ(Join(postfix), c.postfix);
        const auto isTrue = [&c](const std::string& operand) { return c.trueNames.count(operand) != 0; };
        EXPECT_EQ(CHintManager::EvaluatePostfix(postfix, isTrue), c.value);
    }
}

class CHintManagerTest : public testkit::LogFolderTest {
protected:
    void SetUp() override
    {
        // Hall has been entered but is not the current room, and Attic is the reverse, so "Hall"
        // and "Hall?" give opposite answers.
        personages.entries["Hall"] = 2;
        rooms.Add("Hall", "Key", true);
        // Box exists but is hidden, which separates an item that is missing from one that is
        // merely not visible; conditions are false for both.
        rooms.Add("Hall", "Box", false);
        rooms.Add("Inventory", "Coin", true);
        hints.Init(&personages, &rooms);
        hints.SetRoom("Attic");
    }

    // This rewrites the same hints.ini on each call, and the file stays in the test folder, where
    // the round-trip test reads it again. No hint becomes active here.
    void Load(const std::string& lines)
    {
        aOptionsFile options(dir.Write("hints.ini", "[HINTS]\n" + lines));
        hints.Load(options);
    }

    // Each call moves the cursor on, so what a test takes here decides where its next call begins.
    std::vector<std::string> Next(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(hints.GetNextHint());
        return names;
    }

    FakePersonages personages;
    FakeRooms rooms;
    FakeInventory inventory;
    // The manager keeps pointers to the fakes above. Being declared last, it is destroyed first,
    // before the objects it points to.
    CHintManager hints;
};

TEST_F(CHintManagerTest, Operands)
{
    struct Case {
        const char* operand;
        // When true, the inventory answers "Inventory:" operands in place of the room of that
        // name. Coin, which lies in that room, then turns false, and Ring, held by the inventory,
        // turns true.
        bool withInventory;
        bool value;
    } cases[] = {
        {"@1", false, true},
        {"@0", false, false},
        {"@", false, false},
        {"@1x", false, true},
        // After '!' the rest is a room name, not a constant.
        {"!@1", false, true},
        {"!@0", false, true},
        {"Attic", false, true},
        {"Hall", false, false},
        {"!Attic", false, false},
        {"Hall?", false, true},
        {"Attic?", false, false},
        {"!Hall?", false, false},
        {"Hall:Key", false, true},
        {"Hall:Box", false, false},
        {"Hall:Nothing", false, false},
        {"Cellar:Key", false, false},
        {"!Hall:Nothing", false, true},
        {"!Hall:Box", false, true},
        // No inventory yet: the room named Inventory answers.
        {"Inventory:Coin", false, true},
        {"Inventory:Ring", false, false},
        {"Inventory:Coin", true, false},
        {"Inventory:Ring", true, true},
        {"!Inventory:Ring", true, false},
        // No value: false either way.
        {"", false, false},
        {"!", false, false},
        {":", false, false},
        {"!:", false, false},
    };
    // The stored name is the whole operand, because the manager asks the inventory without cutting
    // off the part before the colon.
    inventory.items = {"Inventory:Ring"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operand);
        hints.SetInventory(c.withInventory ? &inventory : nullptr);
        EXPECT_EQ(hints.EvaluateOperand(c.operand), c.value);
    }
    // Asking for absent rooms and items is a normal part of a condition and must leave no log
    // line.
    EXPECT_TRUE(log.Empty());
}

// Without Init there is no source to ask about entries or items, and such operands are false
// rather than a crash. A plain room name needs nothing but SetRoom.
TEST_F(CHintManagerTest, OperandsWithoutPersonagesOrRooms)
{
    CHintManager bare;
    bare.SetRoom("Hall");
    EXPECT_FALSE(bare.EvaluateOperand("Hall?"));
    EXPECT_FALSE(bare.EvaluateOperand("Hall:Key"));
    EXPECT_TRUE(bare.EvaluateOperand("Hall"));
}

TEST_F(CHintManagerTest, LoadDropsUnbalancedAndLetsTheLaterLineWin)
{
    Load("Open = (Hall\n"
         "Close = Hall)\n"
         "Twice = @0\n"
         "Twice = @1\n"
         "Plain = Attic\n");
    std::vector<std::string> names;
    for (const auto& [name, postfix] : hints.GetHints())
        names.push_back(name + "=" + Join(postfix));
    // Hints are kept by name, not in file order: Plain comes first although its line is last. The
    // two unbalanced lines are gone.
    EXPECT_EQ(names, (std::vector<std::string>{"Plain=Attic", "Twice=@1"}));
    // This one line is the whole log, so dropping an unbalanced condition is silent while a
    // repeated name is reported.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"CHintManager. Hint \"Twice\" exist!"}));
    // Load evaluates nothing.
    EXPECT_FALSE(hints.HasHints());
    EXPECT_EQ(hints.GetNextHint(), "");
    hints.Update();
    // The third call wraps round from the last active hint to the first.
    EXPECT_EQ(Next(3), (std::vector<std::string>{"Plain", "Twice", "Plain"}));

    // A new load empties the active hints; a file without [HINTS] defines none.
    aOptionsFile empty(dir.Write("none.ini", "[OTHER]\nA = @1\n"));
    hints.Load(empty);
    EXPECT_TRUE(hints.GetHints().empty());
    EXPECT_FALSE(hints.HasHints());
    hints.Update();
    EXPECT_EQ(hints.GetNextHint(), "");
}

TEST_F(CHintManagerTest, UpdateAndRotation)
{
    using Names = std::vector<std::string>;
    // After SetRoom and Update: the active hints, then what GetNextHint hands out.
    struct Step {
        const char* room;
        std::list<std::string> active;
        Names handed;
    };
    struct Case {
        const char* what;
        const char* lines;
        // In the second case the cursor rests on Second after First is handed out, so Third is
        // inserted before it and is heard last in the circle. In the third case the cursor is on B
        // when B turns false; it moves to C, D enters before C, and the hints come out as C, A, D.
        std::vector<Step> steps;
    } cases[] = {
        {"true together: name order",
         "Gamma = Hall\nAlpha = Hall\nBeta = Hall\nOther = Cellar\n",
         {{"Attic", {}, {""}},
          {"Hall", {"Alpha", "Beta", "Gamma"}, {"Alpha", "Beta", "Gamma", "Alpha"}}}},
        {"a new hint enters before the cursor",
         "First = Hall|Attic\nSecond = Hall|Attic\nThird = Attic\n",
         {{"Hall", {"First", "Second"}, {"First"}},
          {"Attic", {"First", "Third", "Second"}, {"Second", "First", "Third", "Second"}}}},
        {"the cursor moves off a removed hint",
         "A = Hall|Attic\nB = Hall\nC = Hall|Attic\nD = Attic\n",
         {{"Hall", {"A", "B", "C"}, {"A"}},
          {"Attic", {"A", "D", "C"}, {"C", "A", "D"}},
          {"Cellar", {}, {"", ""}},
          {"Attic", {"A", "C", "D"}, {"A", "C", "D"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading empties the active list, so a case does not inherit the rotation of the one
        // before.
        Load(c.lines);
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.room);
            hints.SetRoom(step.room);
            hints.Update();
            EXPECT_EQ(hints.GetActiveHints(), step.active);
            EXPECT_EQ(hints.HasHints(), !step.active.empty());
            // The number of names listed is also the number of calls made, which places the cursor
            // for the following step.
            EXPECT_EQ(Next(static_cast<int>(step.handed.size())), step.handed);
        }
    }
}

// The block's fields as the archive writes them: the names, then the cursor's name.
testkit::serialize::Bytes Block(std::list<std::string> active, std::string atCursor)
{
    return testkit::serialize::SaveBytes([&](aSerialize::aSerializeUnit& node) {
        aSerialize::SerializeStringList(node, active);
        aSerialize::SerializeString(node, atCursor);
    });
}

TEST_F(CHintManagerTest, SaveBlockRoundTrip)
{
    Load("A = Hall\nB = Hall\nC = Hall\n");
    hints.SetRoom("Hall");
    hints.Update();
    // Taking one hint moves the cursor to B, so the saved cursor differs from the start of the
    // list.
    EXPECT_EQ(hints.GetNextHint(), "A");

    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, hints);
    root.End();
    root.BeginLoad();
    auto block = root.BeginChild("<HintsManager>", 0);
    ASSERT_TRUE(block);
    // The block opens with one version byte; the names and the cursor's name follow it. Comparing
    // raw bytes fixes the layout itself, which a round trip alone would not.
    testkit::serialize::Bytes expected{0}; // version
    const auto fields = Block({"A", "B", "C"}, "B");
    expected.insert(expected.end(), fields.begin(), fields.end());
    EXPECT_EQ(block->GetData(), expected);
    root.BeginLoad(true);

    // Into a manager of the same hints, still empty: list and cursor come back.
    CHintManager loaded;
    loaded.Init(&personages, &rooms);
    // The new manager gets the same definitions but no Update, so the list and cursor checked
    // below can have come only from the block.
    aOptionsFile options(dir.Path("hints.ini"));
    loaded.Load(options);
    aSerialize::SerializeEntity(root, loaded);
    root.End();
    EXPECT_EQ(loaded.GetActiveHints(), (std::list<std::string>{"A", "B", "C"}));
    EXPECT_EQ(loaded.GetNextHint(), "B");
    EXPECT_EQ(loaded.GetNextHint(), "C");
}

TEST_F(CHintManagerTest, SaveBlockCursor)
{
    using Names = std::vector<std::string>;
    struct Case {
        std::list<std::string> active;
        // The cursor is saved as a name and found again by search. With two entries B it lands on
        // the first, so B is handed out twice; landing on the second would give B, then A.
        const char* atCursor;
        Names next;
    } cases[] = {
        {{"A", "B"}, "B", {"B", "A"}},
        // The first hint of that name.
        {{"A", "B", "B"}, "B", {"B", "B"}},
        {{"A", "B"}, "", {"", ""}},
        // A name no longer active: nothing until the next Update.
        {{"A", "B"}, "Gone", {"", ""}},
        {{}, "A", {"", ""}},
    };
    Load("A = @1\nB = @1\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atCursor);
        aSerialize::aSerializeUnit node;
        testkit::serialize::FillForLoad(node, Block(c.active, c.atCursor));
        hints.Serialize(node, 0);
        EXPECT_EQ(hints.GetActiveHints(), c.active);
        EXPECT_EQ(Next(2), c.next);
        // With no cursor, GetNextHint returns an empty string even when the list has names. Update
        // puts the cursor back on the first active hint; both conditions are constant true, so
        // that is A.
        if (c.next.front().empty()) {
            hints.Update();
            EXPECT_EQ(hints.GetNextHint(), "A");
        }
    }
}

TEST_F(CHintManagerTest, BrokenSaveBlockKeepsTheHints)
{
    Load("A = @1\nB = @1\nC = @1\n");
    hints.Update();
    EXPECT_EQ(Next(2), (std::vector<std::string>{"A", "B"}));
    // The last bytes of this block belong to the cursor's name, so cutting two off leaves the list
    // of names readable and breaks only what follows it.
    const auto whole = Block({"X"}, "X");
    struct Case {
        const char* what;
        testkit::serialize::Bytes bytes;
    } cases[] = {
        {"count beyond the bytes", testkit::serialize::SaveBytes([](aSerialize::aSerializeUnit& node) {
             uint32_t count = 1000;
             node.SerializeSize(count);
         })},
        {"name cut short", {whole.begin(), whole.end() - 2}},
        {"cursor missing", testkit::serialize::SaveBytes([](aSerialize::aSerializeUnit& node) {
             std::list<std::string> names{"X"};
             aSerialize::SerializeStringList(node, names);
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        aSerialize::aSerializeUnit node;
        testkit::serialize::FillForLoad(node, c.bytes);
        // The list must not be replaced before the cursor has been read too: in the last two cases
        // the name X is read in full before the failure, yet it must not show up among the active
        // hints.
        EXPECT_EQ(testkit::serialize::ThrownCode([&] { hints.Serialize(node, 0); }), 5);
        EXPECT_EQ(hints.GetActiveHints(), (std::list<std::string>{"A", "B", "C"}));
    }
    // The cursor survives as well: A and B were taken before the failed loads, so C is next and
    // then the circle starts again at A.
    EXPECT_EQ(Next(2), (std::vector<std::string>{"C", "A"}));
}

} // namespace
