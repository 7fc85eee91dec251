// The sample investigation's binoculars played with its events: the Hall's
// BINOCULARS plate is ticked as the last of their work is done (both lists
// and the nest's seagull sent off), with a line saying so, whatever the
// order, whether they are opened from the Hall or from the cliff top, and
// across a save and Continue. Each close the lens does by itself says why.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/Investigation/CSavedGame.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/MiniGames/CBinoculars.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/CAnimPlayerMulti.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace investtest;

namespace {

class BinocularsDone : public PlayedDemoTest {
protected:
    std::vector<std::u16string> said;

    // Frames of play, each line noted and closed as it comes.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (inv->GetState() == CInvestigation::StatePickItem)
                dialogs->pickItem.Hide();
            PlayFrames(1);
            if (dialogs->message.IsVisible()) {
                said.push_back(dialogs->message.GetLastText());
                dialogs->message.Hide();
            }
        }
    }
    bool Said(const std::u16string& line) const { return std::find(said.begin(), said.end(), line) != said.end(); }
    std::u16string Line(const char* id, const char* section) { return Text(id, section); }
    void WaitFor(const std::string& room)
    {
        for (int i = 0; i < 80 && (Current() != room || inv->GetState() != CInvestigation::StatePlaying); ++i)
            Run(1);
        ASSERT_EQ(Current(), room);
    }
    // A press on the middle of a thing of the current room.
    void ClickOn(const std::string& name)
    {
        CSpyItem* item = inv->GetCurrentRoom()->FindItem(name);
        ASSERT_NE(item, nullptr) << name;
        const aVec2 at = item->GetPosition();
        PressAt(int(at.x) + item->GetWidth() / 2, int(at.y) + item->GetHeight() / 2);
    }
    void FromHall()
    {
        Go("Hall");
        ClickOn("Binoculars");
        WaitFor("Binoculars");
        Run(5);
    }
    void FromCliff()
    {
        Go("RestStopCliffTop");
        Item("RestStopCliffTop", "BINOCULARS_ON").SetVisible(true);
        ClickOn("BINOCULARS");
        WaitFor("Binoculars");
        Run(5);
    }
    CBinoculars& Lens() { return dynamic_cast<CBinoculars&>(*rooms->GetRoom("Binoculars")); }
    // Things of the lens each brought to its middle and pressed.
    void Take(std::initializer_list<const char*> things)
    {
        for (const char* thing : things) {
            CBinoculars& lens = Lens();
            CSpyItem& item = Item("Binoculars", thing);
            const aVec2 at = item.GetPosition();
            lens.MoveScene(512.f - float(item.GetWidth() / 2) - at.x, 280.f - float(item.GetHeight() / 2) - at.y);
            Run(1);
            ClickOn(thing);
            for (int i = 0; i < 100 && !item.IsPicked() && Current() == "Binoculars"; ++i)
                Run(1);
            EXPECT_TRUE(item.IsPicked()) << thing;
        }
    }
    void FirstList() { Take({"SHELL", "ANCHOR", "BUOY"}); }
    void SecondList() { Take({"KITE", "BOTTLE", "CRAB", "OAR"}); }
    // The briar pulled: the rock falls and the seagull flies off.
    void Seagull()
    {
        Take({"SHIPOVNIK"});
        for (int i = 0; i < 800 && Item("Binoculars", "SEAGULL_INNEST").IsVisible(); ++i)
            Run(1);
        for (int i = 0; i < 800 && Current() == "Binoculars" && Lens().GetFlightPlayer()->IsPlaying(); ++i)
            Run(1);
    }
    void SaveAndContinue()
    {
        CSavedGame saved(*inv);
        ASSERT_TRUE(saved.Save("1.Demo"));
        inv->Leave();
        inv->Close();
        MakeInvestigation();
        inv->Load(Base, "1.Demo");
        LoadQueued();
        inv->Create();
        ASSERT_TRUE(rooms->AddRoom("Inventory", "gamedata:_Locations/Global/Inventory/", inv.get()));
        LoadQueued();
        rooms->AfterLoadInitRoom("Inventory", 0, 0);
        rooms->GetRoom("Inventory")->Reset();
        CSavedGame fresh(*inv);
        aStringList list;
        list.SetText("1.Demo\n", 7);
        ASSERT_EQ(fresh.Open(list, false, "CSpyMain::ContinuePlay()"), "1.Demo");
        inv->Reset(false);
        ASSERT_TRUE(fresh.ReadInvestigation());
        inv->Resume(true);
        Run(1);
    }
};

// One order of the binoculars' work after the first list: where they are
// opened and the steps, the last of which finishes them.
struct Order {
    const char* what;
    bool fromCliff;
    std::vector<const char*> steps; // "list", "seagull", "save" (back out, save and Continue, in again)
};

const Order Orders[] = {
    {"lists first, from the Hall", false, {"list", "seagull"}},
    {"seagull first, from the Hall", false, {"seagull", "list"}},
    {"lists first, from the cliff top", true, {"list", "seagull"}},
    {"seagull first, from the cliff top", true, {"seagull", "list"}},
    {"the seagull, a save and Continue, the list", false, {"seagull", "save", "list"}},
    {"the list, a save and Continue, the seagull", false, {"list", "save", "seagull"}},
};

class BinocularsOrder : public BinocularsDone, public ::testing::WithParamInterface<Order> {};

TEST_P(BinocularsOrder, ThePlateIsTickedAsTheLastOfTheWorkIsDone)
{
    const Order& order = GetParam();
    const std::string outside = order.fromCliff ? "RestStopCliffTop" : "Hall";
    const auto open = [&] { order.fromCliff ? FromCliff() : FromHall(); };
    const std::u16string done = Line("demo_binoculars_done", "1.Demo");
    ASSERT_FALSE(done.empty());

    open();
    FirstList();
    Run(60);
    EXPECT_EQ(Current(), outside) << "the first list done closes the lens";
    EXPECT_TRUE(Said(Line("search_done_Binoculars", "1.Demo"))) << "and says why";
    EXPECT_FALSE(Marked("Binoculars"));

    open();
    for (size_t i = 0; i < order.steps.size(); ++i) {
        const std::string step = order.steps[i];
        const bool last = i + 1 == order.steps.size();
        SCOPED_TRACE(step);
        said.clear();
        if (step == "save") {
            inv->JumpToRoom("_BACK", false, false);
            Run(20);
            SaveAndContinue();
            open();
            continue;
        }
        if (step == "list")
            SecondList();
        else
            Seagull();
        Run(80);
        if (!last) {
            EXPECT_EQ(Current(), "Binoculars") << "work is left in the lens: it stays open";
            EXPECT_FALSE(Marked("Binoculars"));
            EXPECT_FALSE(Said(done));
            continue;
        }
        EXPECT_EQ(Current(), outside) << "the lens closes once its work is done";
        EXPECT_TRUE(Marked("Binoculars"));
        EXPECT_TRUE(Said(done)) << "the close says why";
        EXPECT_FALSE(Said(Line("search_done_Binoculars", "1.Demo"))) << "not the first list's line";
    }

    // Ticked after a save and Continue, and entered again it says it is done.
    SaveAndContinue();
    EXPECT_TRUE(Marked("Binoculars"));
    said.clear();
    FromHall();
    Run(20);
    EXPECT_TRUE(Said(Line("BinocularsDone", "Binoculars"))) << "entered again, the lens says it is done";
}

INSTANTIATE_TEST_SUITE_P(Orders, BinocularsOrder, ::testing::ValuesIn(Orders),
                         [](const ::testing::TestParamInfo<Order>& info) { return "Order" + std::to_string(info.index); });

} // namespace
