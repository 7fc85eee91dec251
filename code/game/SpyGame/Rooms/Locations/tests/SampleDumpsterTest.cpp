// The sample investigation's dumpster: entered by the Hall's door, it draws
// its search of 11, and its three cup pieces go to the inventory as the
// three paired items, the last one raising the room's flag.
#include "game/SpyGame/Rooms/Locations/CDumpster.h"
#include "game/SpyGame/Rooms/RoomInfo.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

class SampleDumpster : public DemoRoomDriver {
protected:
    // The lines of the search list as the player reads them.
    std::vector<std::u16string> ListLines()
    {
        std::vector<std::u16string> lines;
        for (const auto& slot : dialogs->panel.GetIspySlots())
            if (slot.text)
                lines.push_back(slot.text->GetText());
        return lines;
    }
    // The name of a thing still to find that the list names, or "".
    std::string ListedThingToFind()
    {
        const std::vector<std::u16string> lines = ListLines();
        for (const TaskInfo& task : mira->GetRoomInfo("Dumpster").roomTasks) {
            if (!task.IsActive())
                continue;
            const std::string name = task.GetDisplayName();
            const std::u16string* text = aLocaleServer::GetInstance()->FindString(name, "Dumpster");
            if (text && std::find(lines.begin(), lines.end(), *text) != lines.end())
                return name;
        }
        return "";
    }
    // The list's lines that name a thing already found.
    std::vector<std::string> StruckLines()
    {
        const std::vector<std::u16string> lines = ListLines();
        std::vector<std::string> struck;
        for (const TaskInfo& task : mira->GetRoomInfo("Dumpster").roomTasks) {
            const std::u16string* text = aLocaleServer::GetInstance()->FindString(task.GetDisplayName(), "Dumpster");
            if (task.IsDone() && text && std::find(lines.begin(), lines.end(), *text) != lines.end())
                struck.push_back(task.GetDisplayName());
        }
        return struck;
    }
    // Every thing found by the list alone, each strike run to its end.
    void FindAllByTheList(const std::function<void(int)>& afterEach = {})
    {
        for (int i = 0; i < 30; ++i) // the list slides in and fills
            Step();
        for (int found = 0; found < 11; ++found) {
            SCOPED_TRACE(found);
            const std::string name = ListedThingToFind();
            ASSERT_FALSE(name.empty()) << "the list names nothing still to find";
            ClickOn(name);
            room->FinishPickEffects();
            for (int i = 0; i < 60; ++i)
                Step();
            if (afterEach)
                afterEach(found + 1);
        }
    }
};

TEST_F(SampleDumpster, TheSearchIsDrawnAndThePiecesGoToTheInventoryAsTheirPairs)
{
    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickOn("DumpsterDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "Dumpster");

    auto& dumpster = dynamic_cast<CDumpster&>(Enter("Dumpster"));
    CloseMessage();
    EXPECT_FALSE(log.HasFragment("Dumpster initialization error"));
    EXPECT_TRUE(dumpster.IsTaskGenerated());
    const RoomInfo* info = mira->FindRoomInfo("Dumpster");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->iSpyTasks.size(), 11u);

    for (const std::string n : {"1", "2", "3"}) {
        EXPECT_FALSE(FlagVisible("Dumpster:CATPIECES_ININV"));
        ClickOn("FRAGMENT" + n);
        room->FinishPickEffects(); // the pick's effects run to their end
        EXPECT_TRUE(Inventory().HasItem("CUP_PIECE" + n));
    }
    EXPECT_TRUE(FlagVisible("Dumpster:CATPIECES_ININV"));
    EXPECT_FALSE(FlagVisible("Dumpster:PIECES_SHOWN"));
}

// The list of four takes the next thing each time a line is struck, until
// all eleven are found; it covers none of them.
TEST_F(SampleDumpster, DumpsterListRefillsUntilEverythingIsFound)
{
    Enter("Dumpster");
    CloseMessage();
    for (int i = 0; i < 30; ++i)
        Step();
    const GUI::Widget* list = dialogs->panel.GetIspySlots()[0].text->GetParent();
    const aRect area(int16_t(list->GetAbsoluteX()), int16_t(list->GetAbsoluteY()), uint16_t(list->GetWidth()),
                     uint16_t(list->GetHeight()));
    for (const TaskInfo& task : mira->GetRoomInfo("Dumpster").roomTasks) {
        const CSpyItem& thing = Item(task.GetDisplayName());
        const aRect at(int16_t(thing.GetPosition().x), int16_t(thing.GetPosition().y), uint16_t(thing.GetWidth()),
                       uint16_t(thing.GetHeight()));
        EXPECT_FALSE(at.Intersects(area)) << task.GetDisplayName() << " lies under the list";
    }
    FindAllByTheList();
    EXPECT_TRUE(mira->IsRoomShownTasksDone("Dumpster"));
}

// A struck line gives way while anything is still to find: the last four
// lines keep no thing found in an earlier four. The search done (the room
// stays open for the cup's pieces), the last struck lines go too and the
// list says it is done.
TEST_F(SampleDumpster, NoStruckLineStaysAndTheDoneListSaysSo)
{
    Enter("Dumpster");
    CloseMessage();
    FindAllByTheList([this](int found) {
        const std::vector<std::string> struck = StruckLines();
        EXPECT_TRUE(struck.empty()) << found << " found; struck still listed: " << (struck.empty() ? "" : struck.front());
    });
    EXPECT_TRUE(mira->IsRoomShownTasksDone("Dumpster"));
    EXPECT_EQ(Step(), CRoomBase::StateRunning);
    EXPECT_TRUE(dialogs->panel.GetIspySlots()[0].text->IsVisible(true));
    EXPECT_EQ(ListLines(), (std::vector<std::u16string>{u"All found", u"", u"", u""}));
}

// Each name stands once in the list, struck or not, at every step of the search.
TEST_F(SampleDumpster, NoNameStandsTwiceInTheList)
{
    Enter("Dumpster");
    CloseMessage();
    const auto expectOnce = [this](int found) {
        std::vector<std::u16string> lines = ListLines();
        std::erase(lines, u"");
        std::sort(lines.begin(), lines.end());
        const auto twice = std::adjacent_find(lines.begin(), lines.end());
        EXPECT_EQ(twice, lines.end()) << found << " found: " << (twice == lines.end() ? "" : a_toNarrow(*twice));
    };
    FindAllByTheList([&](int found) {
        expectOnce(found);
        for (int i = 0; i < 5; ++i) { // the strike under way
            Step();
            expectOnce(found);
        }
    });
}

// The search done with the cup's pieces still there, the room stays open and
// says where they are; with them picked first, the search's end leaves it.
TEST_F(SampleDumpster, TheSearchDoneWithPiecesLeftKeepsTheRoomAndNamesThem)
{
    for (const bool piecesFirst : {true, false}) {
        SCOPED_TRACE(piecesFirst);
        const std::u16string* word = hub->GetLocaleServer()->FindString("PiecesStillHere", "Dumpster");
        ASSERT_NE(word, nullptr);
        Enter("Dumpster");
        CloseMessage();
        if (piecesFirst)
            for (const std::string n : {"1", "2", "3"}) {
                ClickOn("FRAGMENT" + n);
                room->FinishPickEffects();
            }
        CloseMessage();
        FindAllByTheList();
        if (piecesFirst) {
            EXPECT_EQ(Step(), CRoomBase::StateSearchDone);
            EXPECT_NE(Message(), *word);
            TearDown();
            SetUp();
            continue;
        }
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Step(), CRoomBase::StateRunning);
        EXPECT_EQ(Message(), *word);
        for (const std::string n : {"1", "2", "3"}) {
            ClickOn("FRAGMENT" + n);
            room->FinishPickEffects();
            EXPECT_EQ(Step(), CRoomBase::StateRunning);
        }
        EXPECT_TRUE(FlagVisible("Dumpster:CATPIECES_ININV"));
        // The word asking for the pieces gives way once all are picked.
        EXPECT_EQ(Message(), u"All three cup pieces are picked. They go on the picnic table on the cliff top.");
        for (const std::string n : {"1", "2", "3"})
            EXPECT_TRUE(Inventory().HasItem("CUP_PIECE" + n));
    }
}

// After the search the Hall's door still enters the dumpster, and the cup
// pieces left there can be picked; the last one says so on screen.
TEST_F(SampleDumpster, DumpsterDoorAfterSearchEntersTheRoom)
{
    Enter("Dumpster");
    CloseMessage();
    FindAllByTheList();
    EXPECT_EQ(Step(), CRoomBase::StateRunning); // the pieces still lie there

    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickOn("DumpsterDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "Dumpster");
    Enter("Dumpster");
    CloseMessage();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Step(), CRoomBase::StateRunning);
    const uint32_t before = Pixel(430, 172);
    for (const std::string n : {"1", "2", "3"}) {
        ClickOn("FRAGMENT" + n);
        room->FinishPickEffects();
        EXPECT_EQ(Step(), CRoomBase::StateRunning);
    }
    EXPECT_TRUE(FlagVisible("Dumpster:CATPIECES_ININV"));
    Step();
    EXPECT_NE(Pixel(430, 172), before) << "no word that the pieces are all found";
}

} // namespace
