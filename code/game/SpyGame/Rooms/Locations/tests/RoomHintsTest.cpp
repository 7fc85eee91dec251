// The hint button in the sample 1.Demo's rooms with tasks of their own (the
// saw mill's yard, the town square, the library, the fourth chapter's square,
// the study) says the room's next step, from its own HINT_ texts, and follows
// the room as it is played; it no longer opens the guide there.
#include "game/SpyGame/testing/DemoClassRooms.h"

#include "umbr/kernel/aLocaleServer.h"

#include <functional>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

// Plays rooms stage by stage and compares the message the hint button brings up with the room's
// text for the expected key. A room is entered once at the start of its stages, and what a stage
// does stays in force for the later ones, so their order matters. The helpers wrap the player's
// usual actions and close the messages these raise.
class RoomHints : public DemoClassRoomDriver {
protected:
    void SetUp() override
    {
        // A skip inside the base SetUp returns only from that function, so this one runs on and
        // has to ask IsSkipped before it uses the hub.
        DemoClassRoomDriver::SetUp();
        // The yard and the study made again from the investigation's folder:
        // their texts, as the game has them.
        if (!IsSkipped())
            for (const std::string room : {"SawMillExteriorCE", "Study"})
                hub->GetLocaleServer()->LoadFile("language:_Locations/Rooms/" + room + "/room.txt", room);
    }
    // The room's own text of that key.
    std::u16string Text(const std::string& room, const char* key)
    {
        // The room's name serves as the table the key is looked up in, the same name the texts
        // were loaded under above.
        return hub->GetLocaleServer()->GetString(key, room);
    }
    // A thing of the room picked into the inventory.
    void Pick(const std::string& item)
    {
        // The click only starts the pick, so frames run until the room reports it as picked. The
        // limit of 300 keeps a pick that never ends from hanging the test.
        uint32_t state = ClickOn(item);
        for (int i = 0; i < 300 && state != CRoomBase::StatePicked; ++i)
            state = Step();
        room->FinishPickItem();
        CloseMessage();
    }
    void Put(const std::string& item, const std::string& target)
    {
        // The item is put straight into the inventory, wherever the player would have found it,
        // and then dropped on the target.
        Inventory().PutItem(item);
        DropOn(item, target);
        CloseMessage();
    }
};

TEST_F(RoomHints, RoomHintsFollowState)
{
    // An empty play asks for the hint as the room stands on entry. The same key in two stages
    // running means that the step alone must not move the hint on.
    struct Stage {
        const char* what;
        std::function<void()> play; // what the player did since the last hint
        const char* key;            // the room's hint then
    };
    struct Room {
        const char* name;
        std::vector<Stage> steps;
    };
    const std::vector<Room> table = {
        {"SawMillExteriorCE",
         {{"at first", [] {}, "HINT_YARD_CLOTHES"},
          {"the clean clothes taken", [&] { Pick("Pants"); }, "HINT_YARD_MILL"},
          {"the bloody ones from the mill",
           [&] {
               // The change of clothes is done by hand: the clean set goes and only the bloody
               // trousers come in. The shirt and shoes follow when Put needs them.
               for (const char* clean : {"PANTS_MILL", "SHIRT_MILL", "SHOES_MILL"})
                   Inventory().DelItem(clean);
               Inventory().PutItem("PANTS_MILL_BLOOD");
           },
           "HINT_YARD_BUCKET"},
          {"two in the bucket",
           [&] {
               // The trousers are already in the inventory, so they are only dropped, while Put
               // brings the shirt. That makes two of three in the bucket, and the hint stays on
               // it.
               DropOn("PANTS_MILL_BLOOD", "BUCKET");
               Put("SHIRT_MILL_BLOOD", "BUCKET");
           },
           "HINT_YARD_BUCKET"},
          {"all three in the bucket", [&] { Put("SHOES_MILL_BLOOD", "BUCKET"); }, "HINT_YARD_GAS"},
          {"the gas poured", [&] { Put("GAS_CAN9", "BUCKET"); }, "HINT_YARD_MATCHES"},
          {"lit", [&] { Put("MATCHES_MILL", "BUCKET"); }, "HINT_YARD_DONE"}}},
        {"TownSquare",
         {{"at first", [] {}, "HINT_TASK1"},
          {"the table set up", [&] { Carry("TABLE", "#M_TABLE_PLACE"); }, "HINT_TASK2"},
          {"the banner on it", [&] { Carry("BANNER_IN_TRASHCAN", "#M_BANNER_ON_TABLE_HOLDER"); }, "HINT_TASK3"},
          {"the barrel's sign hung",
           [&] {
               ClickOn("#M_TRASHCAN2");
               ClickOn("BARREL");
               CloseMessage();
           },
           "HINT_TASK4"},
          {"the coffee sign up", [&] { Carry("COFFEE_SIGN", "#M_COFFEE_SIGN_ON_TABLE_HOLDER"); }, "HINT_TASK5"},
          {"the statue dressed", [&] { Carry("VEST_ON_BENCH", "STATUE"); }, "HINT_TASK6"},
          {"the leaves strewn",
           [&] {
               // The bag is clicked first, then the four areas, with any message closed before the
               // next click so that it cannot take it.
               ClickOn("BLACK_BAG");
               for (const char* area : {"#M_AREA1", "#M_AREA2", "#M_AREA3", "#M_AREA4"}) {
                   ClickOn(area);
                   CloseMessage();
               }
           },
           "HINT_TASK7"},
          {"one bouquet", [&] { Carry("BOUQUET1", "VASE1"); }, "HINT_TASK7"},
          {"both bouquets", [&] { Carry("BOUQUET2", "VASE2"); }, "HINT_TASK8"},
          {"the panel and the apple done elsewhere",
           [&] {
               // These flags belong to other rooms and are set without playing them. The square is
               // then left for the hall and entered again, as a player coming back would.
               for (const char* key : {"Barrel:APPLE_TAKEN", "LightingPanel:PUZZLEWON"})
                   Flag(key)->SetVisible(true);
               Enter("Hall");
               Enter("TownSquare");
               CloseMessage();
           },
           "HINT_SQUARE_DONE"}}},
        {"LibraryMainScene",
         {{"at first", [] {}, "HINT_BELL_ON_SHELF"},
          {"the bell taken", [&] { Pick("Bell"); }, "HINT_BELL_TO_DESK"},
          {"the bell on the desk", [&] { DropOn("BELL_DESK", "#M_LIBRARY_DESK"); }, "HINT_LIBRARY_DONE"}}},
        {"TownSquareInv4",
         {{"at first", [] {}, "HINT_SQUARE4_EARLY"},
          {"the evidence in", [&] { Item("EVIDENCE_IN").SetVisible(true); }, "HINT_SQUARE4_TOBIN"},
          {"the last talk over", [&] { Item("FINAL_DLG").SetVisible(true); }, "HINT_SQUARE4_DONE"}}},
        {"Study",
         {{"at first", [] {}, "HINT_STUDY_KEY"},
          {"the attic's key held", [&] { Inventory().PutItem("KEY_INV"); }, "HINT_STUDY_BOX"}}},
    };
    for (const Room& played : table) {
        SCOPED_TRACE(played.name);
        Enter(played.name);
        CloseMessage();
        for (const Stage& step : played.steps) {
            SCOPED_TRACE(step.what);
            step.play();
            // Gives whatever the stage set going time to run. A message it raised is closed
            // afterwards, so that the one read below comes from the hint.
            for (int i = 0; i < 50; ++i)
                Step();
            CloseMessage();
            // False means that the room answered the hint itself.
            EXPECT_FALSE(room->OnHint()) << "the room's own hint, not the guide";
            const std::u16string said = Text(played.name, step.key);
            // Without this check a missing text could equal an empty message, and the stage would
            // pass with nothing said.
            EXPECT_FALSE(said.empty()) << step.key;
            EXPECT_EQ(Message(), said) << step.key;
        }
    }
}

} // namespace
