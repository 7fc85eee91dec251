// The places of the sample 1.Demo where players got stuck for good answer on
// screen: at every step the room's hint names its next step and things that
// are there to be found, and the place shows when it is done, in the room and
// on its Hall plate.
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include "umbr/kernel/aLocaleServer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace roomtest;

namespace {

class StuckPlacesAnswer : public DemoClassRoomDriver {
protected:
    // Frames played, words closed.
    void Settle(int frames = 50)
    {
        for (int i = 0; i < frames; ++i) {
            Step();
            CloseMessage();
        }
    }
    // A pick the click began, played to its end.
    void Picked(uint32_t state)
    {
        for (int i = 0; i < 300 && state != CRoomBase::StatePicked; ++i)
            state = Step();
        room->FinishPickItem();
        Settle();
    }
    void Pick(const std::string& item) { Picked(ClickOn(item)); }
    // Backdrops are kept in 16 bits: a colour within a step of each channel.
    static bool Near(uint32_t pixel, uint32_t colour)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 8)
                return false;
        return true;
    }
};

constexpr uint32_t DonePlate = 0x2A7A3A;

TEST_F(StuckPlacesAnswer, StuckPlacesAnswerWithAHintOfTheirOwnAndShowWhenDone)
{
    struct Stage {
        const char* what;
        std::function<void()> play;     // what the player did since the last hint
        const char* hint;               // the room's hint then
        std::vector<const char*> finds; // things of the room the hint points at, shown
        bool done;                      // the place's done flag then
    };
    struct Place {
        const char* room;
        const char* doneFlag; // its item, shown once the place is done
        const char* plate;    // its Hall plate, banded once done
        bool donePlate;       // a done plate drawn over the goal at the end
        std::vector<Stage> steps;
    };
    const std::vector<Place> table = {
        {"RestStopCarInteriorNoemie",
         "LOCATIONFINISHED2",
         "CarNoemieDoor",
         true,
         {{"at first", [] {}, "HINT_NOEMIE_KIT", {"SLOSHED_COFFE"}, false},
          {"the test kit in hand", [&] { Inventory().PutItem("TEST_KIT"); }, "HINT_NOEMIE_SAMPLE", {"SLOSHED_COFFE"},
           false},
          {"the sample taken",
           [&] {
               Picked(DropOn("TEST_KIT", "SLOSHED_COFFE"));
           },
           "HINT_NOEMIE_DONE",
           {},
           true},
          {"the swab handed over to the lab", [&] { Inventory().DelItem("COTTON_SWAB_INV"); }, "HINT_NOEMIE_DONE_LAB",
           {}, true}}},
        {"RestStopCarInteriorVelora",
         "LOCATIONFINISHED",
         "CarVeloraDoor",
         true,
         {{"at first", [] {}, "HINT_VELORA_KEY", {"KEY_ON"}, false},
          {"the engine stopped", [&] { ClickOn("KEY_ON"); }, "HINT_VELORA_GLOVE", {"KEYS", "GLOVE_COMPARTMENT"}, false},
          {"the glove box opened",
           [&] {
               Pick("KEYS");
               DropOn("CAR_KEYS", "GLOVE_COMPARTMENT");
           },
           "HINT_VELORA_LIPSTICK",
           {"LIPSTICK"},
           false},
          {"the lipstick taken", [&] { Pick("LIPSTICK"); }, "HINT_VELORA_GLASS", {"#M_GLASS"}, false},
          {"HELP written", [&] { DropOn("LIPSTICK", "#M_GLASS"); }, "HINT_VELORA_CUP", {"MESSAGE", "COFFE_CUP"},
           false},
          {"the cup tipped and her last words read",
           [&] {
               ClickOn("COFFE_CUP");
               Settle(400);
           },
           "HINT_VELORA_DONE",
           {"MESSAGE"},
           true}}},
        // The shop's done flag comes by the investigation's event once the
        // patch is done too (DemoHallPlatesTest): the room never shows it.
        {"MechanicsShop",
         "ALL_DONE",
         nullptr,
         false,
         {{"at first", [] {}, "HINT_SHOP_DOG", {"Stick", "DOG"}, false},
          {"the dog sent away",
           [&] {
               Pick("Stick");
               Hold("STICK");
               At(300, 100);
               Step();
               ClickOn("#M_DOG_SIT");
           },
           "HINT_SHOP_PLIERS",
           {"PLIERS"},
           false},
          {"the pliers taken", [&] { Pick("PLIERS"); }, "HINT_SHOP_PAINT", {"PAINT_MIXING_MACHINE"}, false},
          {"the machine off", [&] { Flag("PaintMix:PUZZLEWON")->SetVisible(true); }, "HINT_SHOP_MACHINE",
           {"PAINT_MIXING_MACHINE"}, false},
          {"the machine aside", [&] { ClickOn("PAINT_MIXING_MACHINE"); }, "HINT_SHOP_PATCH", {"HOLE_PATCH"}, false},
          {"the patch off", [&] { Flag("HolePatched:FINISHED")->SetVisible(true); }, "HINT_SHOP_DONE", {}, false}}},
        {"LightingPanelInv3",
         "PUZZLEWON",
         "Panel2Door",
         false,
         {{"at first", [] {}, "HINT_PANEL2_SCREWDRIVER", {"SCREW1", "SCREW2", "SCREW3", "SCREW4"}, false},
          {"the lid off", [&] { room->Cheat(); }, "HINT_PANEL2_READ", {"ANSWERS"}, true}}},
        {"LightingPanel",
         "PUZZLEWON",
         nullptr,
         false,
         {{"at first", [] {}, "HINT_PANEL_SCREWS", {"SCREW1", "SCREW2", "SCREW3", "SCREW4"}, false},
          {"set right",
           [&] {
               Inventory().PutItem("SCREWDRIVER_INV2");
               Inventory().PutItem("LIGHTING_PANEL_MANUAL");
               room->Cheat();
           },
           "HINT_PANEL_LIT",
           {},
           true}}},
    };
    std::vector<std::string> plates;
    for (const Place& place : table) {
        SCOPED_TRACE(place.room);
        Enter(place.room);
        Settle(5);
        for (const Stage& step : place.steps) {
            SCOPED_TRACE(step.what);
            step.play();
            Settle();
            EXPECT_FALSE(room->OnHint()) << "the room's own hint, not the guide";
            const std::u16string said = hub->GetLocaleServer()->GetString(step.hint, place.room);
            EXPECT_FALSE(said.empty()) << step.hint;
            EXPECT_EQ(Message(), said) << step.hint;
            CloseMessage();
            for (const char* thing : step.finds) {
                const CSpyItem& item = Item(thing);
                EXPECT_TRUE(item.IsVisible()) << thing;
                const aVec2 at = item.GetPosition();
                EXPECT_TRUE(at.x >= 0.f && at.y >= 0.f && at.x + float(item.GetWidth()) <= 1024.f &&
                            at.y + float(item.GetHeight()) <= 630.f)
                    << thing << " on screen";
            }
            EXPECT_EQ(Item(place.doneFlag).IsVisible(), step.done) << place.doneFlag;
        }
        if (place.donePlate) {
            EXPECT_TRUE(Near(Pixel(216, 215), DonePlate)) << "the done plate over the goal, not black";
        }
        if (place.plate)
            plates.push_back(place.plate);
    }
    auto* hall = dynamic_cast<CHall*>(&Enter("Hall"));
    ASSERT_NE(hall, nullptr);
    std::vector<std::string> banded;
    for (const CSpyItem* plate : hall->DonePlates())
        banded.push_back(plate->GetName());
    for (const std::string& plate : plates)
        EXPECT_NE(std::find(banded.begin(), banded.end(), plate), banded.end()) << plate << " banded done";
}

// Each car shows its goal under the windscreen.
TEST_F(StuckPlacesAnswer, TheCarsShowTheirGoal)
{
    constexpr uint32_t Goal = 0xF0E070;
    for (const char* car : {"RestStopCarInteriorNoemie", "RestStopCarInteriorVelora"}) {
        SCOPED_TRACE(car);
        Enter(car);
        Settle(5);
        int letters = 0;
        for (int x = 200; x < 260; ++x)
            for (int y = 208; y < 222; ++y)
                letters += Near(Pixel(x, y), Goal) ? 1 : 0;
        EXPECT_GT(letters, 20) << "the goal's first letters";
        EXPECT_FALSE(Near(Pixel(216, 215), DonePlate)) << "no done plate yet";
    }
}

// The town square's barrel sign is taken by a click on the sign itself, and
// the trash cans and bare spots the hints name are drawn.
TEST_F(StuckPlacesAnswer, TheSquaresSignTakesAClickOnItselfAndTheHintsPlacesAreDrawn)
{
    Enter("TownSquare");
    Settle(5);
    constexpr uint32_t Can = 0x4A5058, Bare = 0x9A8A70;
    for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, uint32_t>>{
             {852, 545, Can}, {1005, 545, Can}, {652, 122, Bare}, {722, 122, Bare}, {792, 122, Bare}, {882, 122, Bare}})
        EXPECT_TRUE(Near(Pixel(x, y), colour)) << x << ", " << y << ": " << std::hex << Pixel(x, y);
    Carry("BARREL_SIGN_IN_TRASHCAN", "BARREL");
    EXPECT_TRUE(Item("BARREL_SIGN").IsVisible());
    EXPECT_FALSE(Item("BARREL_SIGN_IN_TRASHCAN").IsVisible());
}

} // namespace
