/*
 * Exercises scripted events: reading them from ini text, deciding which may run, running them in
 * order, and saving and restoring their progress. The tests feed text through the fixture's Load,
 * put the owner, the items or Mira into some state, then ask the manager for the next event or ask
 * a single event whether it can execute. Events are marked fired by the tests themselves, and that
 * flag drives both the order and the AfterEvents and BeforeEvents conditions. The save tests send
 * the manager through one serialize unit, which carries the data from Save to LoadInto.
 */
#include "EventTestSupport.h"

#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <functional>
#include <vector>

using eventtest::EventsFixture;
using Names = std::vector<std::string>;

class CSpyEventsManagerTest : public EventsFixture {
protected:
    // Drains the manager and returns the names in the order the events were offered. The loop ends
    // because each returned event is marked fired and is not offered again; an event whose
    // conditions fail is passed over, so it is absent from the result and still unfired.
    Names Order()
    {
        Names names;
        while (CSpyEventBase* event = events.GetNextEvent()) {
            names.push_back(event->GetName());
            event->SetFired();
        }
        return names;
    }
};

TEST_F(CSpyEventsManagerTest, EventsRunInFileOrderOnceEach)
{
    // Only "one" has a condition. The owner is not at the Desk at first, so the first pass gives
    // "two" and "three" although "one" stands before them in the file; changing owner.room then
    // releases it.
    Load("[EventBase]\nEventName = one\nLocation = Desk\n"
         "[EventBase]\nEventName = two\n"
         "[EventBase]\nEventName = three\n");
    ASSERT_EQ(events.GetEvents().size(), 3u);
    EXPECT_EQ(Order(), (Names{"two", "three"}));
    owner.room = "Desk";
    EXPECT_EQ(Order(), (Names{"one"}));
    EXPECT_EQ(events.GetCurrentEvent(), events.FindEvent("one"));
    // With every event fired there is none, and the current one stays.
    EXPECT_EQ(events.GetNextEvent(), nullptr);
    EXPECT_EQ(events.GetCurrentEvent(), events.FindEvent("one"));
    // Reset clears the fired flags and the current event and puts the room's name into entityName.
    // The room is still Desk, so this time all three events run in file order.
    events.Reset("Desk");
    EXPECT_EQ(events.entityName, "CSpyEventsManager : Desk");
    EXPECT_EQ(events.GetCurrentEvent(), nullptr);
    EXPECT_EQ(Order(), (Names{"one", "two", "three"}));
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CSpyEventsManagerTest, LoadingLogsUnknownSectionsRepeatedNamesAndKeyUsage)
{
    // Three sections give two events: the unknown class makes none, while the repeated name is
    // only warned about and its event is still added.
    auto& list = Load("[NoSuchEvent]\nEventName = x\n"
                      "[EventBase]\nEventName = same\n"
                      "[EventBase]\nEventName = same\nLocation = Desk\n");
    EXPECT_TRUE(log.HasLine("CSpyEventsManager::AddEvents(). Investigation '1.Demo', not find class for event "
                            "'NoSuchEvent'"));
    EXPECT_TRUE(log.HasLine("CSpyEventsManager::AddEvents(). Warning, event with name 'same' already exist!"));
    ASSERT_EQ(list.size(), 2u);
    // The first of a name is the one found.
    EXPECT_EQ(events.FindEvent("same"), list[0].get());

    // Without an owner nothing is read.
    CSpyEventsManager orphan;
    // The same file has just given two events to the fixture's manager, so the empty list here
    // comes from the missing owner and not from the file.
    orphan.AddEvents(Path("_events.ini"));
    EXPECT_TRUE(orphan.GetEvents().empty());

    // Usage 0 of a present key and 2 of a missing one are reported with the class name.
    log.Clear();
    WriteData("one.ini", "[EventBase]\nLocation = Desk\n");
    aOptionsFile file(Path("one.ini"));
    file.FirstSection();
    CSpyEventBase event;
    event.SetOwner(&owner, &events);
    // The usages are set before ReadFromIniFile because both messages come from reading: Location
    // is present but marked Unused, Personage is absent but Required.
    event.SetUsage(CSpyEventBase::KeyLocation, CSpyEventBase::Unused);
    event.SetUsage(CSpyEventBase::KeyPersonage, CSpyEventBase::Required);
    event.ReadFromIniFile(file);
    EXPECT_TRUE(log.HasLine("Event system: warning, key 'Location' in event 'EventBase' not used."));
    EXPECT_TRUE(log.HasLine("Event system: not found required key 'Personage' in event 'EventBase'!"));
    // The value is kept, its condition is off.
    EXPECT_EQ(event.GetLocation(), "Desk");
    // The event can run although the owner is not at the Desk, and the missing required Personage
    // is only reported, it does not block.
    EXPECT_TRUE(event.CanExecute());
}

TEST_F(CSpyEventsManagerTest, ListsSplitAtCommasAndSpaces)
{
    // A run of separators counts as one: the comma with a space, the double space and the double
    // comma each split once, so no empty name gets into the list.
    auto& list = Load("[EventBase]\nAfterEvents = a, b  c,,d\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetAfterEvents(), (Names{"a", "b", "c", "d"}));
}

// Each condition with its key given, the state as set, and the key's usage.
struct ConditionCase {
    const char* name;
    const char* keys;
    CSpyEventBase::CommonKey key;
    // 0 switches the condition off, so the event can run whatever the state; 1 and 2 both apply
    // it, as the rows for a shown message tell.
    int32_t usage;
    // Runs after the load and after ResetState, so it may look up the loaded events by name and
    // starts from a fresh state.
    std::function<void(EventsFixture&, eventtest::Owner&)> state;
    bool expected;
};

class CSpyEventBaseCanExecute : public CSpyEventsManagerTest {
protected:
    // Loads two events and judges the second. The event named "first" is there so that AfterEvents
    // and BeforeEvents have something real to name.
    void Check(const ConditionCase& c)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the events of the case before must go; list[1] and the
        // size of 2 below count on it.
        events.Clear();
        auto& list = Load(std::string("[EventBase]\nEventName = first\n[EventBase]\n") + c.keys);
        // A failed assert leaves only this helper, so the caller's loop still goes on to the next
        // case.
        ASSERT_EQ(list.size(), 2u);
        list[1]->SetUsage(c.key, c.usage);
        // Takes back what an earlier case set, such as an unread message, a pushed room or a held
        // key, before this case sets its own.
        ResetState();
        c.state(*this, owner);
        // Cleared after the load and the state change, so the log check below judges CanExecute
        // alone. Names that do not exist, as in some rows, must not make it log either.
        log.Clear();
        EXPECT_EQ(list[1]->CanExecute(), c.expected);
        EXPECT_FALSE(log.HasFragment("CSpyEventBase")) << log.Text();
    }
};

TEST_F(CSpyEventBaseCanExecute, TenTestsWithTheirUsages)
{
    using E = CSpyEventBase;
    auto none = [](EventsFixture&, eventtest::Owner&) {};
    auto message = [](EventsFixture&, eventtest::Owner& o) { o.messageUnread = true; };
    // A room on the owner's stack is what the event takes for a close-up.
    auto stack = [](EventsFixture&, eventtest::Owner& o) { o.stack.push_back(o.GetCurrentRoom()); };
    auto fireFirst = [](EventsFixture& f, eventtest::Owner&) {
        f.events.FindEvent("first")->SetFired();
    };
    auto key = [](EventsFixture& f, eventtest::Owner&) { f.GiveKey(); };
    auto boxWon = [](EventsFixture& f, eventtest::Owner&) {
        // BOX is visible to begin with, as the "visible" row relies on, so it is hidden first to
        // make the next call a change from hidden to shown.
        f.Item("Desk", "BOX")->SetVisible(false);
        f.Item("Desk", "BOX")->SetVisible(true); // shown: won
    };
    // Besides the plain cases the rows fix some rules. A leading "!" turns a condition round. An
    // unknown event in AfterEvents or BeforeEvents does not block, nor does an unknown item in
    // WinItemsList. ItemsInInventory ignores the room before the colon, so Desk:KEY_INV finds a
    // key held in the inventory.
    const ConditionCase cases[] = {
        {"message shown", "WaitCloseMessage = 1\n", E::KeyWaitCloseMessage, 1, message, false},
        {"message shown, required", "WaitCloseMessage = 1\n", E::KeyWaitCloseMessage, 2, message, false},
        {"message shown, unused", "WaitCloseMessage = 1\n", E::KeyWaitCloseMessage, 0, message, true},
        {"message closed", "WaitCloseMessage = 1\n", E::KeyWaitCloseMessage, 1, none, true},
        {"current personage", "Personage = Mira\n", E::KeyPersonage, 1, none, true},
        {"other personage", "Personage = Rolf\n", E::KeyPersonage, 1, none, false},
        {"other personage, unused", "Personage = Rolf\n", E::KeyPersonage, 0, none, true},
        {"other room", "Location = Desk\n", E::KeyLocation, 2, none, false},
        {"this room", "Location = Hall\n", E::KeyLocation, 1, none, true},
        {"other room, unused", "Location = Desk\n", E::KeyLocation, 0, none, true},
        {"in a close-up", "NotInCloseUp = 1\n", E::KeyNotInCloseUp, 1, stack, false},
        {"in a close-up, unused", "NotInCloseUp = 1\n", E::KeyNotInCloseUp, 0, stack, true},
        {"in the scene", "NotInCloseUp = 1\n", E::KeyNotInCloseUp, 1, none, true},
        {"after, not fired", "AfterEvents = first\n", E::KeyAfterEvents, 1, none, false},
        {"after, fired", "AfterEvents = first\n", E::KeyAfterEvents, 1, fireFirst, true},
        {"after, unused", "AfterEvents = first\n", E::KeyAfterEvents, 0, none, true},
        {"after an unknown event", "AfterEvents = elsewhere\n", E::KeyAfterEvents, 1, none, true},
        {"before, fired", "BeforeEvents = first\n", E::KeyBeforeEvents, 1, fireFirst, false},
        {"before, not fired", "BeforeEvents = first, elsewhere\n", E::KeyBeforeEvents, 1, none, true},
        {"item missing", "ItemsInInventory = KEY_INV\n", E::KeyItemsInInventory, 1, none, false},
        {"item held", "ItemsInInventory = Inventory:KEY_INV\n", E::KeyItemsInInventory, 2, key, true},
        {"item missing, unused", "ItemsInInventory = KEY_INV\n", E::KeyItemsInInventory, 0, none, true},
        {"not held, missing", "ItemsInInventory = !Inventory:KEY_INV\n", E::KeyItemsInInventory, 1, none, true},
        {"not held, held", "ItemsInInventory = !Inventory:KEY_INV\n", E::KeyItemsInInventory, 1, key, false},
        {"any room names the inventory", "ItemsInInventory = Desk:KEY_INV\n", E::KeyItemsInInventory, 1, key, true},
        {"win not met", "WinItemsList = Desk:BOX\n", E::KeyWinItemsList, 1, none, false},
        {"win met", "WinItemsList = Desk:BOX\n", E::KeyWinItemsList, 1, boxWon, true},
        {"win not met, negated", "WinItemsList = !Desk:BOX\n", E::KeyWinItemsList, 1, none, true},
        {"win not met, unused", "WinItemsList = Desk:BOX\n", E::KeyWinItemsList, 0, none, true},
        {"win of a missing item", "WinItemsList = Desk:NOPE, Attic:BOX\n", E::KeyWinItemsList, 1, none, true},
        {"visible", "VisibilityItems = Desk:BOX\n", E::KeyVisibilityItems, 1, none, true},
        {"hidden", "VisibilityItems = Desk:LID\n", E::KeyVisibilityItems, 1, none, false},
        {"hidden, negated", "VisibilityItems = !Desk:LID\n", E::KeyVisibilityItems, 1, none, true},
        {"hidden, unused", "VisibilityItems = Desk:LID\n", E::KeyVisibilityItems, 0, none, true},
    };
    for (const ConditionCase& c : cases)
        Check(c);
}

TEST_F(CSpyEventBaseCanExecute, PersonageFormsOfTheWinList)
{
    using E = CSpyEventBase;
    auto none = [](EventsFixture&, eventtest::Owner&) {};
    // One task with one item left is enough to make the TASK form false; with no task in the list
    // it is true.
    auto openTask = [](EventsFixture& f, eventtest::Owner&) {
        TaskInfo task("BOX", TaskItem::Click, 1);
        task.itemsLeft = 1;
        f.Mira().GetRoomInfo("Desk").roomTasks.push_back(task);
    };
    auto openISpy = [](EventsFixture& f, eventtest::Owner&) {
        TaskInfo task("COIN", TaskItem::Pick, 1);
        task.itemsLeft = 1;
        f.Mira().GetRoomInfo("Desk").iSpyTasks.push_back(task);
    };
    // Fills only the pool, not Mira's own iSpyTasks. This tells the two forms apart: ISPY is still
    // met, ISPYFA is not.
    auto pool = [](EventsFixture& f, eventtest::Owner&) {
        f.Personages().BuildISpyPool("Desk");
    };
    auto clicked = [](EventsFixture& f, eventtest::Owner&) {
        f.Mira().GetItemInfo(ItemKey("Desk", "BOX")).clickCount = 1;
    };
    // The item's only use is on itself. For such an item a click count of 1 does not meet the
    // condition, while the same count does for an item without useTo.
    auto usedByClick = [](EventsFixture& f, eventtest::Owner&) {
        ItemInfo& info = f.Mira().GetItemInfo(ItemKey("Desk", "BOX"));
        info.useTo = {ItemKey("", ItemInfo::Oneself)};
        info.clickCount = 1;
    };
    auto boxWon = [](EventsFixture& f, eventtest::Owner&) {
        f.Item("Desk", "BOX")->SetVisible(false);
        f.Item("Desk", "BOX")->SetVisible(true); // shown: won
    };
    // The form is @personage:room:what, where what is TASK, ISPY, ISPYFA or an item name. With an
    // unknown personage the item's own win decides, so @Rolf:Desk:BOX acts like Desk:BOX. A name
    // alone is false with and without "!", so negating it does not let the event run.
    const ConditionCase cases[] = {
        {"tasks done", "WinItemsList = @Mira:Desk:TASK\n", E::KeyWinItemsList, 1, none, true},
        {"a task open", "WinItemsList = @Mira:Desk:TASK\n", E::KeyWinItemsList, 1, openTask, false},
        {"a task open, negated", "WinItemsList = !@Mira:Desk:TASK\n", E::KeyWinItemsList, 1, openTask, true},
        {"hidden objects done", "WinItemsList = @Mira:Desk:ISPY\n", E::KeyWinItemsList, 1, none, true},
        {"a hidden object open", "WinItemsList = @Mira:Desk:ISPY\n", E::KeyWinItemsList, 1, openISpy, false},
        {"pool left, own done", "WinItemsList = @Mira:Desk:ISPY\n", E::KeyWinItemsList, 1, pool, true},
        {"pool left", "WinItemsList = @Mira:Desk:ISPYFA\n", E::KeyWinItemsList, 1, pool, false},
        {"pool empty", "WinItemsList = @Mira:Desk:ISPYFA\n", E::KeyWinItemsList, 1, none, true},
        {"item not clicked", "WinItemsList = @Mira:Desk:BOX\n", E::KeyWinItemsList, 1, none, false},
        {"item clicked", "WinItemsList = @Mira:Desk:BOX\n", E::KeyWinItemsList, 1, clicked, true},
        {"used by a click, not used", "WinItemsList = @Mira:Desk:BOX\n", E::KeyWinItemsList, 1, usedByClick,
         false},
        {"no such personage: the item's win", "WinItemsList = @Rolf:Desk:BOX\n", E::KeyWinItemsList, 1, boxWon,
         true},
        {"no such personage, not won", "WinItemsList = @Rolf:Desk:BOX\n", E::KeyWinItemsList, 1, none, false},
        {"a name alone", "WinItemsList = @Mira\n", E::KeyWinItemsList, 1, none, false},
        {"a name alone, negated", "WinItemsList = !@Mira\n", E::KeyWinItemsList, 1, none, false},
    };
    for (const ConditionCase& c : cases)
        Check(c);
}

TEST_F(CSpyEventsManagerTest, MissingVisibilityItemFiresTheEventWithOneLine)
{
    Load("[EventBase]\nVisibilityItems = Desk:GONE\n");
    // The first call finds the item missing, logs it and marks the event fired without returning
    // it. The second call skips the fired event, which is why the line is counted once over two
    // calls.
    EXPECT_EQ(events.GetNextEvent(), nullptr);
    EXPECT_EQ(events.GetNextEvent(), nullptr);
    EXPECT_TRUE(events.GetEvents()[0]->IsFired());
    EXPECT_EQ(log.CountLines("CSpyEventBase::CheckVisibilityItems(). Item 'Desk:GONE' not exist!"), 1u);
}

TEST_F(CSpyEventsManagerTest, WithoutOwnerNoEventCanRun)
{
    // SetOwner is not called, and the event has no conditions, so the missing owner alone makes
    // the answer false.
    CSpyEventBase event;
    EXPECT_FALSE(event.CanExecute());
}

// The save block: fired flags by index, then the current index.
class CSpyEventsManagerSave : public CSpyEventsManagerTest {
protected:
    // Loads count events named e0.. under the block name of the Desk.
    void Make(size_t count)
    {
        events.Clear();
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += "[EventBase]\nEventName = e" + std::to_string(i) + "\n";
        Load(text);
        // Comes after the load, so every Make ends with no event fired and no current one. The
        // name it sets is the key of the save block, so saving and loading must both go through
        // here.
        events.Reset("Desk");
    }
    // Saves count events with the given ones fired and event current as the current one (-1: none).
    void Save(size_t count, const std::vector<size_t>& fired, int current)
    {
        Make(count);
        // Fires the events before the wanted one, so GetNextEvent must pick it and make it
        // current. For current = 1, e0 is fired and e1 is returned; for -1 nothing is fired or
        // asked for, and there is no current event.
        for (int i = 0; i < current; ++i)
            events.GetEvents()[i]->SetFired();
        if (current >= 0) {
            ASSERT_EQ(events.GetNextEvent(), events.GetEvents()[current].get());
        }
        // Resets the events one by one because the manager's own Reset would also drop the current
        // event just set up. The wanted flags then go onto a clean list, independent of the
        // current index.
        for (const auto& event : events.GetEvents())
            event->Reset();
        for (size_t i : fired)
            events.GetEvents()[i]->SetFired();
        root.BeginSave(true);
        aSerialize::SerializeEntity(root, events);
        root.End();
    }
    // Loads into count events, the ones given fired before the load.
    void LoadInto(size_t count, const std::vector<size_t>& firedBefore = {})
    {
        Make(count);
        for (size_t i : firedBefore)
            events.GetEvents()[i]->SetFired();
        // Drops the lines of Make, so the tests see only what the load itself logs.
        log.Clear();
        root.BeginLoad();
        aSerialize::SerializeEntity(root, events);
        root.End();
    }
    std::vector<bool> Fired() const
    {
        std::vector<bool> out;
        for (const auto& event : events.GetEvents())
            out.push_back(event->IsFired());
        return out;
    }
    // Must outlive Save, since LoadInto reads back what Save wrote into it.
    aSerialize::aSerializeUnit root;
};

TEST_F(CSpyEventsManagerSave, RoundTripKeepsFlagsAndCurrentEvent)
{
    // Event 1 is current but not fired, and 0 and 2 are fired but not current, so neither value
    // could be worked out from the other after the load.
    Save(3, {0, 2}, 1);
    LoadInto(3);
    EXPECT_EQ(Fired(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(events.GetCurrentEvent(), events.GetEvents()[1].get());
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CSpyEventsManagerSave, BlockBytes)
{
    Save(2, {1}, -1);
    root.BeginLoad();
    auto block = root.BeginChild("CSpyEventsManager : Desk", 0);
    ASSERT_TRUE(block);
    // Version, count 2, then -1 for no current event; each event its own block of version and flag.
    EXPECT_EQ(block->GetData(), (testkit::serialize::Bytes{0, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}));
    // The fired flags are not among the block's own nine bytes (1 for the version, 4 for the
    // count, 4 for the index); each event adds an unnamed child instead.
    ASSERT_EQ(block->GetUnnamedCount(), 2u);
    root.Abort();
}

TEST_F(CSpyEventsManagerSave, MoreSavedThanLoadedDropsTheRest)
{
    // Indexes 0 to 3 get their flags back and the fifth flag has no event to go to. The saved
    // current index 4 is outside the four loaded events, so there is no current one.
    Save(5, {1, 3, 4}, 4);
    LoadInto(4);
    EXPECT_TRUE(log.HasLine("CSpyEventsManager::Serialize. Warning, saved events is difference!"));
    EXPECT_EQ(Fired(), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(events.GetCurrentEvent(), nullptr);
}

TEST_F(CSpyEventsManagerSave, FewerSavedThanLoadedKeepsTheRest)
{
    Save(3, {0}, -1);
    // e3 is fired before the load and has no saved flag, so it must keep its own; e0 to e2 take
    // the saved flags.
    LoadInto(4, {3});
    EXPECT_TRUE(log.HasLine("CSpyEventsManager::Serialize. Warning, saved events is difference!"));
    EXPECT_EQ(Fired(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(CSpyEventsManagerSave, CountBeyondTheStoredBlocksRaises)
{
    Make(2);
    root.BeginSave(true);
    {
        auto block = root.BeginChild("CSpyEventsManager : Desk", 0);
        uint8_t version = 0;
        // The block is written by hand with a count of a million and no event children. Loading
        // must raise as soon as a child is missing, not trust the count.
        uint32_t count = 1000000;
        block->SerializeRaw(&version, 1);
        block->SerializeRaw(&count, 4);
        block->End();
    }
    root.End();
    root.BeginLoad();
    EXPECT_EQ(testkit::serialize::ThrownCode([&] { aSerialize::SerializeEntity(root, events); }),
              aSerialize::EXC_NO_MORE_CHILDREN);
    root.Abort();
}

TEST_F(CSpyEventsManagerTest, EventsWaitingOnEachOtherAreToldOncePerLoop)
{
    // "a" and "b" wait on each other, "c" on itself, "d" on the loop (never fires, but
    // is no part of it), "e" on nothing; "f" waits on a name that is not there.
    Load("[EventBase]\nEventName = a\nAfterEvents = b\n"
         "[EventBase]\nEventName = b\nAfterEvents = e, a\n"
         "[EventBase]\nEventName = c\nAfterEvents = c\n"
         "[EventBase]\nEventName = d\nAfterEvents = a\n"
         "[EventBase]\nEventName = e\n"
         "[EventBase]\nEventName = f\nAfterEvents = nowhere\n");
    const std::string file = Path("_events.ini");
    // "b" also waits on "e", which can fire, but that does not free it from "a". "d" is not named
    // because nothing in the loop waits on it. The names in a line follow file order, and an event
    // waiting on itself counts as a loop of one.
    EXPECT_EQ(log.Lines(),
              (Names{"CSpyEventsManager::AddEvents(). " + file + ": events 'a', 'b' wait on each other (AfterEvents) "
                     "and never fire",
                     "CSpyEventsManager::AddEvents(). " + file + ": events 'c' wait on each other (AfterEvents) "
                     "and never fire"}));
    // "f" runs because an unknown name does not hold an event back; a, b, c and d stay unfired.
    EXPECT_EQ(Order(), (Names{"e", "f"}));

    // A second file is told of its own loops only.
    log.Clear();
    WriteData("more.ini", "[EventBase]\nEventName = g\nAfterEvents = h\n[EventBase]\nEventName = h\nAfterEvents = g\n");
    // AddEvents appends, so the loops of the first file are still in the manager, yet only the
    // pair from the new file is logged.
    events.AddEvents(Path("more.ini"));
    EXPECT_EQ(log.Lines(), (Names{"CSpyEventsManager::AddEvents(). " + Path("more.ini") +
                                  ": events 'g', 'h' wait on each other (AfterEvents) and never fire"}));
}
