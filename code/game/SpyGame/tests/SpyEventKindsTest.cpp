/*
 * Checks the event classes of the spy game: which names the registry can create, how a section of
 * an events file becomes the fields of an event, and when an event may fire. The fixture tests
 * load a short section and then look at the fields, the log lines and CanExecute. What decides
 * firing, such as the room, an unread message or a pressed button, is set on the fixture's owner
 * between calls. The last test reads the sample investigation's events files as plain text and
 * compares their section names with the registry in both directions.
 */
#include "EventTestSupport.h"

#include "game/SpyGame/EChangeCursorOnItem.h"
#include "game/SpyGame/EChangeHintState.h"
#include "game/SpyGame/EChangeMapButton.h"
#include "game/SpyGame/EChangePersonages.h"
#include "game/SpyGame/EInvestigationWin.h"
#include "game/SpyGame/EJumpToRoom.h"
#include "game/SpyGame/ELocationFinish.h"
#include "game/SpyGame/ENpcItemIdent.h"
#include "game/SpyGame/EPersonagesDialog.h"
#include "game/SpyGame/ESearchFinish.h"
#include "game/SpyGame/EShowMessage.h"
#include "game/SpyGame/Rooms/SpyEventRegistry.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

using Names = std::vector<std::string>;

TEST(SpyEventRegistry, TwentyEightNamesEachMakingItsClass)
{
    // The comparison of two vectors depends on order, so a new event class has to be entered here
    // at its alphabetical place, not at the end.
    const Names expected = {"AddISpyToTask",    "AddScore",          "AddThemeInJournal",   "ChangeHintState",
                            "ChangeMapButton",  "ChangeMapState",    "ChangePersonageInfo", "ChangePersonagePhoto",
                            "ChangePersonages", "ChangeRoomName",    "ChangeVisibleTasks",  "CursorOnItem",
                            "DelFromInventory", "EventBase",         "EventForComics",      "EventForItem",
                            "GlintChanger",     "InvestigationClose", "InvestigationWin",   "JumpToRoom",
                            "LocationFinish",   "MagicStarsChanger", "NpcItemIdent",        "PersonagesDialog",
                            "PlayFlash",        "SearchFinish",      "SetTaskCompleted",    "ShowMessage"};
    EXPECT_EQ(SpyEvents::GetEventRegistry().GetNames(), expected);
    for (const std::string& name : expected) {
        std::unique_ptr<CSpyEventBase> event = SpyEvents::GetEventRegistry().Create(name);
        // An assert rather than an expect, because the next line dereferences the pointer.
        ASSERT_TRUE(event) << name;
        // The name must survive the round trip: what the registry is asked for is also what the
        // made event reports.
        EXPECT_EQ(event->GetClassName(), name);
    }
    // A matching name does not prove the C++ type, so the cast checks it for a class whose name
    // differs from its registered one. The temporary pointer lives until the end of the statement,
    // long enough for the cast.
    EXPECT_TRUE(dynamic_cast<SpyEvents::EChangeCursorOnItem*>(SpyEvents::GetEventRegistry().Create("CursorOnItem").get()));
    // A second registration of a name is refused.
    EXPECT_FALSE(SpyEvents::RegisterEventClass<SpyEvents::EShowMessage>());
    EXPECT_FALSE(SpyEvents::IsEventRegistered("Nothing"));
}

class SpyEventKinds : public eventtest::EventsFixture {
protected:
    // The one event of a file with that section.
    template <typename Kind>
    Kind& One(const std::string& text)
    {
        // Both are emptied first, so the list must hold exactly one event and the log checks after
        // a call concern that section alone. Do not use a reference from an earlier call after
        // this point, as the events it came from have been cleared.
        events.Clear();
        log.Clear();
        auto& list = Load(text);
        EXPECT_EQ(list.size(), 1u) << text;
        auto* kind = list.empty() ? nullptr : dynamic_cast<Kind*>(list[0].get());
        EXPECT_TRUE(kind) << text;
        return *kind;
    }
    // Builds the whole log line, since the tests look for complete lines: Missing("Location",
    // "SearchFinish") gives "Event system: not found required key 'Location' in event
    // 'SearchFinish'!".
    std::string Missing(const std::string& key, const std::string& event)
    {
        return "Event system: not found required key '" + key + "' in event '" + event + "'!";
    }
};

TEST_F(SpyEventKinds, ConversionsAndDefaults)
{
    // A value of 2 reads as false and logs nothing, so the flag does not mean "anything but zero".
    EXPECT_FALSE(One<SpyEvents::EChangeHintState>("[ChangeHintState]\nEnableLeftHint = 2\n").enableLeftHint);
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_TRUE(One<SpyEvents::EChangeHintState>("[ChangeHintState]\nEnableLeftHint = 1\n").enableLeftHint);
    // A missing key gives false as well, but unlike the 2 above it is logged.
    EXPECT_FALSE(One<SpyEvents::EChangeHintState>("[ChangeHintState]\n").enableLeftHint);
    EXPECT_TRUE(log.HasLine(Missing("EnableLeftHint", "ChangeHintState")));

    // The key has the opposite sense of the field: DisableBtn = 1 gives buttonEnabled false.
    // Without the key the button stays enabled and the missing key is logged.
    EXPECT_FALSE(One<SpyEvents::EChangeMapButton>("[ChangeMapButton]\nDisableBtn = 1\n").buttonEnabled);
    EXPECT_TRUE(One<SpyEvents::EChangeMapButton>("[ChangeMapButton]\n").buttonEnabled);
    EXPECT_TRUE(log.HasLine(Missing("DisableBtn", "ChangeMapButton")));

    // The value used when the key is absent depends on the kind: true for ChangePersonages, false
    // for SearchFinish and InvestigationWin. SearchFinish gets a Location here because that key is
    // required.
    EXPECT_TRUE(One<SpyEvents::EChangePersonages>("[ChangePersonages]\n").isGoToMap);
    EXPECT_FALSE(One<SpyEvents::ESearchFinish>("[SearchFinish]\nLocation = Desk\n").isGoToMap);
    EXPECT_FALSE(One<SpyEvents::EInvestigationWin>("[InvestigationWin]\n").isGoToMap);
    // Covers only the InvestigationWin section, because One empties the log on each call.
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_TRUE(One<SpyEvents::ELocationFinish>("[LocationFinish]\n").disableOnMap);
    EXPECT_EQ(One<SpyEvents::EChangeCursorOnItem>("[CursorOnItem]\nItems = Desk:BOX\n").cursor, "default");
    // The list is split at the comma and the blank after it is dropped: "Rolf, Ada" gives "Rolf"
    // and "Ada".
    EXPECT_EQ(One<SpyEvents::EPersonagesDialog>("[PersonagesDialog]\nDialogWithPersonages = Rolf, Ada\n"
                                                "TextIdPrefix = T\n")
                  .personages,
              (Names{"Rolf", "Ada"}));
    EXPECT_TRUE(log.Empty()) << log.Text();

    // Made by the registry: flags false until read; nothing is read without an owner.
    auto made = SpyEvents::GetEventRegistry().Create("ChangePersonages");
    auto& change = dynamic_cast<SpyEvents::EChangePersonages&>(*made);
    // False here but true for the empty section above: the true comes from reading, not from
    // construction.
    EXPECT_FALSE(change.isGoToMap);
    // Both keys have values in the file, so the empty name and text id below show that the read
    // was skipped and not that there was nothing to find.
    WriteData("x.ini", "[ChangePersonages]\nEventName = x\nTextId = T\n");
    aOptionsFile file(Path("x.ini"));
    file.FirstSection();
    change.ReadFromIniFile(file);
    EXPECT_EQ(change.GetName(), "");
    EXPECT_EQ(change.textId, "");
}

TEST_F(SpyEventKinds, SendItemsListKeepsWellFormedEntries)
{
    // An entry has the form giver:item>receiver. The first one fits; the second has no '>', and in
    // the third the '>' stands before the ':'. A bad entry is logged and left out without losing
    // the good one.
    auto& change = One<SpyEvents::EChangePersonages>(
        "[ChangePersonages]\nSendItemsList = Mira:WRENCH>Rolf, Rolf:WRENCHMira, Ada>Mira:KEY\n");
    ASSERT_EQ(change.transfers.size(), 1u);
    EXPECT_EQ(change.transfers[0].giver, "Mira");
    EXPECT_EQ(change.transfers[0].receiver, "Rolf");
    EXPECT_EQ(change.transfers[0].item, "WRENCH");
    EXPECT_TRUE(log.HasLine("EChangePersonages::ReadFromIniFile(). Error in expression: Rolf:WRENCHMira"));
    EXPECT_TRUE(log.HasLine("EChangePersonages::ReadFromIniFile(). Error in expression: Ada>Mira:KEY"));
}

TEST_F(SpyEventKinds, UsageChangesOfCommonKeys)
{
    One<SpyEvents::ESearchFinish>("[SearchFinish]\n");
    EXPECT_TRUE(log.HasLine(Missing("Location", "SearchFinish")));

    // Location is a key this kind does not use, so it brings a warning and must have no effect on
    // the event.
    CSpyEventBase& glint = One<CSpyEventBase>("[GlintChanger]\nItems = Desk:BOX\nLocation = Desk\n");
    EXPECT_TRUE(log.HasLine("Event system: warning, key 'Location' in event 'GlintChanger' not used."));
    // The owner stands in another room than the ignored Location names; the event may still fire.
    owner.room = "Hall";
    EXPECT_TRUE(glint.CanExecute());

    // The counterpart to the warnings around it: this kind accepts all four keys silently.
    One<CSpyEventBase>("[InvestigationClose]\nEventName = close\nAfterEvents = win\nWinItemsList = Desk:BOX\n"
                       "WaitCloseMessage = 1\n");
    EXPECT_TRUE(log.Empty()) << log.Text();
    One<CSpyEventBase>("[InvestigationWin]\nPersonage = Mira\n");
    EXPECT_TRUE(log.HasLine("Event system: warning, key 'Personage' in event 'InvestigationWin' not used."));

    One<CSpyEventBase>("[ChangePersonageInfo]\nItem = Desk:BOX\nTypeInfo = t\nNewInfo = n\nWaitCloseMessage = 1\n");
    EXPECT_TRUE(log.HasLine("Event system: warning, key 'WaitCloseMessage' in event 'ChangePersonageInfo' not used."));

    // Setting both keys together is reported as a conflict.
    One<SpyEvents::EJumpToRoom>("[JumpToRoom]\nJumpRoomName = Desk\nCloseUpMode = 1\nBackDisable = 1\n");
    EXPECT_TRUE(log.HasLine(
        "SpyEvents::EJumpToRoom::ReadFromIniFile. Warning, parameter 'CloseUpMode' conflict with 'BackDisable'!"));
}

TEST_F(SpyEventKinds, TheWinWaitsForAFrameWithoutAPress)
{
    auto& win = One<SpyEvents::EInvestigationWin>("[InvestigationWin]\nWaitCloseMessage = 1\nIsEndGame = 1\n");
    struct Case {
        bool unread, pressed, fires;
    };
    // The same event is asked three times. An unread message alone holds it back, a press alone
    // holds it back, and with neither it may fire.
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        owner.messageUnread = c.unread;
        owner.pressed = c.pressed;
        EXPECT_EQ(win.CanExecute(), c.fires) << c.unread << c.pressed;
    }
}

TEST_F(SpyEventKinds, NpcItemIdentRemovesTheItemsItsConditionHolds)
{
    One<SpyEvents::ENpcItemIdent>("[NpcItemIdent]\nNPC_Image = npc\nTextId = T\nShowItem = Desk:BOX\n");
    EXPECT_TRUE(log.HasLine(Missing("ItemsInInventory", "NpcItemIdent")));
    // Three entries give two items to remove: a plain name is taken as it is, "Inventory:LENS"
    // loses its prefix, and the negated COIN is left out because it names an item that must be
    // absent.
    auto& ident = One<SpyEvents::ENpcItemIdent>("[NpcItemIdent]\nNPC_Image = npc\nTextId = T\nShowItem = Desk:BOX\n"
                                                "ItemsInInventory = KEY_INV, !Inventory:COIN, Inventory:LENS\n");
    EXPECT_EQ(ident.removeItems, (Names{"KEY_INV", "LENS"}));
    EXPECT_TRUE(log.Empty()) << log.Text();
    // It still waits for them.
    EXPECT_FALSE(ident.CanExecute());
}

TEST_F(SpyEventKinds, ShowMessagesRunInFileOrder)
{
    // Only the first message is tied to a room, which is why the owner is put in Desk before the
    // loop.
    Load("[ShowMessage]\nTextId = one\nLocation = Desk\n[ShowMessage]\nTextId = two\n[ShowMessage]\nTextId = three\n");
    Names order;
    owner.room = "Desk";
    // Each event is marked as fired before the next is asked for, and the loop ends when
    // GetNextEvent returns null.
    while (CSpyEventBase* event = events.GetNextEvent()) {
        // A cast to a reference throws on another event class, so a wrong kind fails the test
        // here.
        order.push_back(dynamic_cast<SpyEvents::EShowMessage&>(*event).textId);
        event->SetFired();
    }
    EXPECT_EQ(order, (Names{"one", "two", "three"}));
}

// Every kind but the plain base has an event in the sample investigation, so
// that each can be met in play; the sections of every events file count.
TEST(SpyEventRegistry, EveryKindHasAnEventInTheDemo)
{
    // Built from the source directory, so the result does not depend on where the test is started.
    const std::filesystem::path demo = std::filesystem::path(UMBR_SOURCE_DIR) / "data/sample/GameData/_Investigations/1.Demo";
    std::set<std::string> used;
    // This form of the iterator throws when the directory is missing, so a wrong path fails the
    // test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(demo)) {
        if (entry.path().filename() != "_events.ini")
            continue;
        std::ifstream in(entry.path());
        // A header counts when '[' is the first character and a ']' follows; the rest of the line
        // is ignored. "[ShowMessage] x" gives "ShowMessage", while "[]" is too short and an
        // indented header is passed over.
        for (std::string line; std::getline(in, line);)
            if (line.size() > 2 && line.front() == '[' && line.find(']') != std::string::npos)
                used.insert(line.substr(1, line.find(']') - 1));
    }
    for (const std::string& name : SpyEvents::GetEventRegistry().GetNames()) {
        if (name != "EventBase") {
            EXPECT_TRUE(used.count(name)) << name;
        }
    }
    // The other direction finds a section name in the data that no class is registered for, such
    // as a misspelt one.
    for (const std::string& name : used) {
        EXPECT_TRUE(SpyEvents::IsEventRegistered(name)) << name;
    }
}
