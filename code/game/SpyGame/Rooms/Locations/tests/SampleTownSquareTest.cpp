// The sample investigation's town square: entered by the Hall's door, set to
// rights object by object with the restore list ticking, the wire ringing
// once the barrel's apple is taken, and its stand-in flag rooms.
#include "game/SpyGame/Rooms/Locations/CTownSquare.h"
#include "game/SpyGame/testing/RoomDriver.h"
#include "platform/input/Inject.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/sound/aSound.h"

using namespace roomtest;

namespace {

class SampleTownSquare : public DemoRoomDriver {
protected:
    // A thing of the square picked by a click, its flight played to the inventory.
    void Pick(const std::string& name)
    {
        SCOPED_TRACE(name);
        ClickOn(name);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
        CloseMessage();
    }
    std::vector<int> Done()
    {
        std::vector<int> done;
        const auto& slots = dialogs->panel.GetRestoreSlots();
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].done)
                done.push_back(int(i));
        return done;
    }
};

// A thing taken up in the square and not wanted yet: a right click lays it
// back where it rested, and it can be taken up again.
TEST_F(SampleTownSquare, ARightClickLaysACarriedThingBackWhereItRested)
{
    const struct {
        const char* taken;
        const char* rest;
    } cases[] = {
        {"TABLE", "TABLE"},
        {"BANNER_IN_TRASHCAN", "BANNER_IN_TRASHCAN"},
        {"COFFEE_SIGN", "COFFEE_SIGN"},
        {"VEST_ON_BENCH", "VEST_ON_BENCH"},
        {"BOUQUET1", "BOUQUET1"},
    };
    Enter("TownSquare");
    CloseMessage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        ClickOn(c.taken);
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        At(512, 300);
        plat::input::inject::MouseButton(1, true);
        Step();
        plat::input::inject::MouseButton(1, false);
        input->Update();
        Step();
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(Item(c.rest).IsVisible());
        CloseMessage();
    }
    Carry("TABLE", "#M_TABLE_PLACE");
    EXPECT_EQ(Done(), (std::vector<int>{0}));
}

TEST_F(SampleTownSquare, TheHallsDoorOpensItAndCarriedObjectsTickTheRestoreList)
{
    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickOn("TownSquareDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "TownSquare");

    auto& square = dynamic_cast<CTownSquare&>(Enter("TownSquare"));
    ASSERT_EQ(square.GetRestoreTaskIds().size(), 9u);
    ASSERT_EQ(dialogs->panel.GetRestoreSlots().size(), 9u);
    EXPECT_EQ(dialogs->panel.GetRestoreSlots()[0].text->GetText(), u"Set the table up");
    for (int i = 0; i < CTownSquare::SoundCount; ++i)
        EXPECT_NE(square.GetRoomSound(CTownSquare::Sound(i)), nullptr) << CTownSquare::SoundNames[i];
    EXPECT_NE(square.GetGlint(), nullptr);
    ASSERT_EQ(square.GetVases().size(), 2u);

    Carry("TABLE", "#M_TABLE_PLACE");
    Carry("BANNER_IN_TRASHCAN", "#M_BANNER_ON_TABLE_HOLDER");
    ClickOn("#M_TRASHCAN2");
    ClickOn("BARREL");
    Carry("COFFEE_SIGN", "#M_COFFEE_SIGN_ON_TABLE_HOLDER");
    Carry("VEST_ON_BENCH", "STATUE");
    ClickOn("BLACK_BAG");
    for (const char* area : {"#M_AREA1", "#M_AREA2", "#M_AREA3", "#M_AREA4"}) {
        ClickOn(area);
        CloseMessage();
    }
    Carry("BOUQUET1", "VASE1");
    EXPECT_EQ(dialogs->panel.GetRestoreSlots()[6].text->GetText(), u"One more bouquet");
    Carry("BOUQUET2", "VASE2");
    EXPECT_EQ(Done(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_NE(Flag("TownSquare:ALL_DONE"), nullptr);
    EXPECT_FALSE(Flag("TownSquare:ALL_DONE")->IsVisible()) << "two tasks are still open";

    // The flags of the stand-in rooms tick the last two on the next entry.
    for (const char* key : {"Barrel:APPLE_TAKEN", "LightingPanel:PUZZLEWON"}) {
        ASSERT_NE(Flag(key), nullptr) << key;
        Flag(key)->SetVisible(true);
    }
    Enter("Hall");
    Enter("TownSquare");
    EXPECT_EQ(Done(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(Flag("TownSquare:ALL_DONE")->IsVisible()) << "the square is set to rights: the Hall's plate shows it";
    aSound* ring = square.GetRoomSound(CTownSquare::Ring);
    EXPECT_TRUE(ring->IsPlaying());
    // Leaving during the trembling stops the ring; coming back rings again.
    for (int i = 0; i < 10; ++i)
        Step();
    Enter("Hall");
    EXPECT_FALSE(ring->IsPlaying());
    Enter("TownSquare");
    EXPECT_TRUE(ring->IsPlaying());
    EXPECT_GT(square.GetShakeElapsed(), 0.f);
    for (int i = 0; i < 200 && !Item("PAPER_ON_GROUND").IsVisible(); ++i)
        Step();
    EXPECT_TRUE(Item("PAPER_ON_GROUND").IsVisible());
    EXPECT_FALSE(square.GetRoomSound(CTownSquare::Ring)->IsPlaying());
    EXPECT_TRUE(square.IsGlintOn());
}

// The bag and the lights say how they are done: their list entries, the
// open bag's line until the first handful, and their hints; the bag is taken
// and strewn by clicks alone; the panel's box lies clear of the list.
TEST_F(SampleTownSquare, TheBagAndTheLightsSayHowTheyAreDone)
{
    Enter("TownSquare");
    CloseMessage();
    const auto& slots = dialogs->panel.GetRestoreSlots();
    ASSERT_EQ(slots.size(), 9u);
    EXPECT_EQ(slots[5].text->GetText(), u"Bag's leaves on 4 spots");
    EXPECT_EQ(slots[7].text->GetText(), u"Light the square: PANEL");

    ClickOn("BLACK_BAG");
    EXPECT_EQ(Message(), u"The bag is open. A click on each of the four bare spots under the wire strews a handful there.");
    ASSERT_NE(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(room->GetItemOnCursor()->IsName("BLACK_BAG_OPENED"));
    for (const char* area : {"#M_AREA1", "#M_AREA2", "#M_AREA3", "#M_AREA4"}) {
        const auto [x, y] = On(area);
        ClickAt(x, y);
        CloseMessage();
    }
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_EQ(Done(), (std::vector<int>{5}));
    ClickOn("BLACK_BAG"); // strewn before: no word again
    EXPECT_EQ(Message(), u"");
    room->ReleaseItemOnCursor(false);

    // The hint names the first open task: the lights, once all but them are done.
    for (int task : {0, 1, 2, 3, 4, 6, 8})
        dialogs->panel.SetRestoreTaskDone(task);
    EXPECT_FALSE(room->OnHint());
    EXPECT_NE(Message().find(u"the tool rack in the CABIN"), std::u16string::npos);
    EXPECT_NE(Message().find(u"PANEL box is on the left"), std::u16string::npos);

    CSpyItem& box = Item("LightingPanelBox");
    const aRect list = slots[0].text->GetParent()->GetRect();
    const int x = int(box.GetPosition().x), y = int(box.GetPosition().y);
    EXPECT_TRUE(x + box.GetWidth() <= list.x || x >= list.x + list.width || y + box.GetHeight() <= list.y ||
                y >= list.y + list.height)
        << "the restore list lies over the lighting panel's box";

    // With the manual in hand the glint marks the box, in sight beside the list.
    Inventory().PutItem("LIGHTING_PANEL_MANUAL");
    Enter("Hall");
    auto& square = dynamic_cast<CTownSquare&>(Enter("TownSquare"));
    ASSERT_TRUE(square.IsGlintOn());
    const aVec2 glint = square.GetGlint()->GetPosition();
    EXPECT_TRUE(box.HitTest(int(glint.x), int(glint.y))) << glint.x << ", " << glint.y;
    EXPECT_FALSE(list.Contains(int(glint.x), int(glint.y))) << "the glint lies under the restore list";
}

// In the order a player goes: the hose's water and the crate's apples in the
// barrel, then a click on the barrel looks into it, and the apple taken there
// ticks the square's last task.
TEST_F(SampleTownSquare, TheApplesInTheWaterAreBobbedForInTheBarrelsCloseUp)
{
    Enter("TownSquare");
    CloseMessage();
    Pick("HoseCoil");
    DropOn("HOSE_COIL", "#M_WATER_SPIGOT");
    CloseMessage();
    Carry("GARDEN_HOSE", "BARREL");
    ASSERT_TRUE(Item("WATER_IN_BARREL").IsVisible());
    Pick("Hammer");
    DropOn("HAMMER_INV2", "CRATE");
    CloseMessage();
    // The apples lie below the open crate's label, which still reads.
    const CSpyItem &crate = Item("CRATE_OPENED"), &apples = Item("APPLES_IN_CRATE");
    EXPECT_GE(apples.GetPosition().y, crate.GetPosition().y + (crate.GetHeightF() + 14.f) / 2.f);
    EXPECT_LE(apples.GetPosition().y + apples.GetHeightF(), crate.GetPosition().y + crate.GetHeightF());
    Pick("APPLES_IN_CRATE");
    DropOn("APPLES", "BARREL");
    EXPECT_TRUE(Item("APPLES_IN_BARREL").IsVisible());
    EXPECT_EQ(Message(), u"The apples float. A click on the barrel looks into it, to bob for one.");
    CloseMessage();

    CRoomBase* square = room;
    ASSERT_EQ(ClickOn("BARREL"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(square->GetZoomRoomTarget(), "Barrel");
    room = rooms->GetRoom("Barrel");
    room->SetPosition(aVec2(0.f, 0.f), nullptr);
    room->Entry(square->FindItem("#M_BARREL_WITH_APPLES"));
    CloseMessage();
    for (const char* apple : {"APPLE1", "APPLE2", "APPLE3"})
        ClickOn(apple);
    ASSERT_TRUE(FlagVisible("Barrel:APPLE_TAKEN"));
    EXPECT_NE(Message().find(u"The square's list strikes the apple"), std::u16string::npos);
    room->Leave();
    room = nullptr;
    Enter("TownSquare");
    EXPECT_EQ(Done(), (std::vector<int>{8}));
    EXPECT_FALSE(Item("#M_BARREL_WITH_APPLES").IsVisible()) << "the apple is taken: the barrel opens no more";
}

// The chest's hose and the square's coil are two hoses: the coil picked with
// the chest's hose held goes into a slot of its own, in view; either fits the
// spigot, and the other one then stays in the inventory with a word.
TEST_F(SampleTownSquare, TheChestsHoseAndTheSquaresCoilAreTwoHoses)
{
    Enter("TownSquare");
    CloseMessage();
    // A full strip, the chest's hose first: it has scrolled out of view.
    for (const char* item : {"HOSE", "CUP_PIECE1", "CUP_PIECE2", "CUP_PIECE3", "STICK", "PLIERS", "KEY_INV",
                             "DONATIONBIN_KEY", "REEL_INV"})
        Inventory().PutItem(item);
    ASSERT_GT(Inventory().GetScroll(), 0u);
    Pick("HoseCoil");
    EXPECT_TRUE(Inventory().HasItem("HOSE"));
    ASSERT_TRUE(Inventory().HasItem("HOSE_COIL"));
    const int32_t coil = Inventory().SlotOf("HOSE_COIL");
    EXPECT_GE(coil, int32_t(Inventory().GetScroll()));
    DropOn("HOSE_COIL", "#M_WATER_SPIGOT");
    EXPECT_TRUE(Item("GARDEN_HOSE").IsVisible());
    EXPECT_FALSE(Inventory().HasItem("HOSE_COIL"));
    CloseMessage();
    Inventory().ResetScroll(); // the strip scrolled back to the chest's hose
    DropOn("HOSE", "#M_WATER_SPIGOT");
    EXPECT_EQ(Message(), u"The spigot has its hose already: one is enough. This hose stays in the inventory.");
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_TRUE(Inventory().HasItem("HOSE"));
}

// Each click takes only what lies under it: the hammer flies to the
// inventory alone, and the table clicked after it, while it flies or once it
// is in, is the only thing on the cursor.
TEST_F(SampleTownSquare, TheHammerAndThenTheTableAreTakenEachByItsOwnClick)
{
    for (const int frames : {0, 40, 200}) {
        SCOPED_TRACE(frames);
        rooms->GetRoom("TownSquare")->Reset();
        Enter("TownSquare");
        CloseMessage();
        ClickOn("Hammer");
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(Item("TABLE").IsVisible()) << "the hammer's click took the table";
        for (int i = 0; i < frames; ++i)
            if (Step() == CRoomBase::StatePicked)
                room->FinishPickItem();
        ClickOn("TABLE");
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(room->GetItemOnCursor()->IsName("TABLE_OVER_INDENTS"));
        for (int i = 0; i < 300; ++i)
            if (Step() == CRoomBase::StatePicked)
                room->FinishPickItem();
        EXPECT_TRUE(Inventory().HasItem("HAMMER_INV2"));
        ASSERT_NE(room->GetItemOnCursor(), nullptr);
        EXPECT_TRUE(room->GetItemOnCursor()->IsName("TABLE_OVER_INDENTS"));
        room->PutCarriedBack();
        EXPECT_TRUE(Item("TABLE").IsVisible());
        Inventory().DelItem("HAMMER_INV2");
    }
}

// Each finished step's line ends with it: the next step's words replace it,
// or it goes.
TEST_F(SampleTownSquare, AFinishedStepsLineEndsWithIt)
{
    Enter("TownSquare");
    CloseMessage();
    ClickOn("#M_TRASHCAN2");
    ClickOn("BARREL");
    ClickOn("#M_WATER_SPIGOT");
    EXPECT_EQ(Message(), u"A spigot. A hose would reach the barrel.");
    Pick("HoseCoil");
    ClickOn("#M_WATER_SPIGOT");
    DropOn("HOSE_COIL", "#M_WATER_SPIGOT");
    EXPECT_EQ(Message(), u"The hose is on the spigot. A click on the hose takes its end; a click on the barrel fills it.");
    ClickOn("GARDEN_HOSE");
    ClickOn("BARREL");
    EXPECT_EQ(Message(), u"The barrel is full of water.");
    ClickOn("BLACK_BAG");
    for (const char* area : {"#M_AREA1", "#M_AREA2", "#M_AREA3", "#M_AREA4"})
        ClickOn(area);
    EXPECT_EQ(Message(), u"That will do for leaves.");
    // A hidden line fades out over a few frames.
    const auto settled = [this] {
        for (int i = 0; i < 30; ++i)
            Step();
        return Message();
    };
    ClickOn("BOUQUET1");
    EXPECT_EQ(settled(), u"");
    room->ShowMessageText(u"A line of the last step.");
    ClickOn("VASE1");
    EXPECT_EQ(settled(), u"");
    room->ShowMessageText(u"A line of the last step.");
    ClickOn("VEST_ON_BENCH");
    ClickOn("STATUE");
    EXPECT_EQ(settled(), u"");
    EXPECT_EQ(Done(), (std::vector<int>{2, 4, 5}));
}

// The kite a click frees says where it went.
TEST_F(SampleTownSquare, TheKiteSaysItFlewOff)
{
    Enter("TownSquare");
    CloseMessage();
    ClickOn("KITE");
    EXPECT_FALSE(Item("KITE").IsVisible());
    EXPECT_TRUE(Item("STICK").IsVisible());
    EXPECT_NE(Message().find(u"the wind carries it off"), std::u16string::npos);
}

// The crate answers a click: nailed shut it names the hammer that opens it;
// opened, with its apples or emptied, it says it is open.
TEST_F(SampleTownSquare, TheCrateAnswersAClickShutAndOpen)
{
    Enter("TownSquare");
    CloseMessage();
    const auto says = [this](const char* what, const std::u16string& words) {
        SCOPED_TRACE(what);
        const auto [x, y] = On("CRATE");
        ClickAt(x, y - 20); // its label's row, above where the apples lie
        EXPECT_NE(Message().find(words), std::u16string::npos);
        CloseMessage();
    };
    says("nailed shut", u"a hammer would open it");
    Pick("Hammer");
    DropOn("HAMMER_INV2", "CRATE");
    CloseMessage();
    says("opened, its apples in it", u"The crate is open");
    Pick("APPLES_IN_CRATE");
    says("emptied", u"The crate is open");
}

// The apple caught in the barrel, opened by the Hall's door, strikes the
// square's restore list only once the square, and its list, have been seen.
TEST_F(SampleTownSquare, TheCaughtApplesLineNamesTheSquaresListOnlyOnceItIsSeen)
{
    const struct {
        bool squareSeen;
        bool listNamed;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.squareSeen ? "the square seen" : "the square not seen yet");
        if (c.squareSeen) {
            Enter("TownSquare");
            CloseMessage();
        }
        rooms->GetRoom("Barrel")->Reset();
        Enter("Barrel");
        CloseMessage();
        for (const char* apple : {"APPLE1", "APPLE2", "APPLE3"})
            ClickOn(apple);
        ASSERT_TRUE(FlagVisible("Barrel:APPLE_TAKEN"));
        const std::u16string line = Message();
        EXPECT_NE(line.find(u"Caught one!"), std::u16string::npos);
        EXPECT_NE(line.find(u"The other apples bob away"), std::u16string::npos) << "the apples not clicked go too";
        EXPECT_EQ(line.find(u"list") != std::u16string::npos, c.listNamed) << std::string(line.begin(), line.end());
    }
}

} // namespace
