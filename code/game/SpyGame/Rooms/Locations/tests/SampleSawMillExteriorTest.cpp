// The sample investigation's saw mill yard: entered by the Hall's door as the
// class its [ClassRoomExt] gives it, the clothes, gas can and matches picked,
// and the bloody clothes soaked and burnt in the bucket, the fire lit from
// its generated system. Mira's lines name each step of the yard as it comes.
#include "game/SpyGame/Rooms/Locations/CSawMillExteriorCE.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/aParticlesGroup.h"

#include <functional>

using namespace roomtest;

namespace {

class SampleSawMillExterior : public DemoClassRoomDriver {
protected:
    void SetUp() override
    {
        DemoClassRoomDriver::SetUp();
        // The yard made again from the investigation's folder: its texts, as the game has them.
        if (!IsSkipped())
            hub->GetLocaleServer()->LoadFile("language:_Locations/Rooms/SawMillExteriorCE/room.txt",
                                             "SawMillExteriorCE");
    }
    std::u16string Text(const char* key) { return hub->GetLocaleServer()->GetString(key, "SawMillExteriorCE"); }
    CSawMillExteriorCE& Yard()
    {
        CRoomBase& hall = Enter("Hall");
        EXPECT_EQ(ClickOn("SawMillDoor"), uint32_t(CRoomBase::StateDoor));
        EXPECT_EQ(hall.GetDoorTarget(), "SawMillExteriorCE");
        auto* yard = dynamic_cast<CSawMillExteriorCE*>(&Enter("SawMillExteriorCE"));
        EXPECT_NE(yard, nullptr) << "the investigation's class";
        CloseMessage();
        return *yard;
    }
    void Pick(const std::string& item, const std::string& held)
    {
        ClickOn(item);
        room->FinishPickEffects();
        EXPECT_TRUE(Inventory().HasItem(held)) << held;
    }
};

TEST_F(SampleSawMillExterior, TheYardsThingsArePickedAndTheBloodyClothesBurnInTheBucket)
{
    CSawMillExteriorCE& yard = Yard();
    ASSERT_NE(yard.GetFire(), nullptr);
    EXPECT_EQ(yard.GetFire()->GetCount(), 1u) << "the fire system from Particles/Fire";
    EXPECT_TRUE(yard.GetFire()->HasParticle("fire"));
    EXPECT_NE(yard.GetSound("sawmill_burn_clothes"), nullptr);

    for (const auto& [item, held] : {std::pair<const char*, const char*>{"Pants", "PANTS_MILL"},
                                     {"Shirt", "SHIRT_MILL"},
                                     {"Shoes", "SHOES_MILL"},
                                     {"GasCan", "GAS_CAN9"},
                                     {"Matches", "MATCHES_MILL"}})
        Pick(item, held);

    // The mill swaps the clean clothes for the bloody ones.
    for (const char* bloody : {"PANTS_MILL_BLOOD", "SHOES_MILL_BLOOD", "SHIRT_MILL_BLOOD"})
        ASSERT_NE(Inventory().PutItem(bloody), nullptr) << bloody;
    DropOn("PANTS_MILL_BLOOD", "BUCKET");
    EXPECT_TRUE(Item("SOME_CLOTHES_PUT").IsVisible());
    DropOn("GAS_CAN9", "BUCKET");
    EXPECT_FALSE(yard.IsGasPoured()) << "one piece in the bucket";
    room->SetItemOnCursor(nullptr, nullptr, nullptr, false);
    CloseMessage();
    for (const char* bloody : {"SHOES_MILL_BLOOD", "SHIRT_MILL_BLOOD"})
        DropOn(bloody, "BUCKET");
    EXPECT_EQ(yard.GetClothesPut(), 3);
    DropOn("GAS_CAN9", "BUCKET");
    CloseMessage();
    DropOn("MATCHES_MILL", "BUCKET");
    CloseMessage();
    EXPECT_TRUE(yard.IsFireBurning());
    EXPECT_TRUE(FlagVisible("SawMillExteriorCE:ALL_DONE"));
    EXPECT_FALSE(Item("SOME_CLOTHES_PUT").IsVisible()) << "the clothes in the bucket are burnt";
    for (const char* used : {"GAS_CAN9", "MATCHES_MILL", "PANTS_MILL_BLOOD"})
        EXPECT_FALSE(Inventory().HasItem(used)) << used;
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FALSE(log.HasFragment("Error"));
}

// Each step of the yard is named on screen: by the line that ends the last
// step, and by Mira's line on entering the yard again.
TEST_F(SampleSawMillExterior, MiraNamesEachStepOnEntryAndAsTheLastOneEnds)
{
    struct Stage {
        const char* what;
        std::function<void()> play;
        const char* word;  // the line right after, "" for none looked at
        const char* entry; // the line on entering again, "" for none
    };
    const auto put = [&](const char* item) {
        ASSERT_NE(Inventory().PutItem(item), nullptr) << item;
        DropOn(item, "BUCKET");
    };
    const std::vector<Stage> table = {
        {"nothing done", [] {}, "", "mira_yard_step_clothes"},
        {"the trousers taken",
         [&] {
             ClickOn("Pants");
             room->FinishPickEffects();
         },
         "mira_yard_step_mill", "mira_yard_step_mill"},
        {"the bloody clothes from the mill",
         [&] {
             Inventory().DelItem("PANTS_MILL");
             for (const char* bloody : {"SHIRT_MILL_BLOOD", "SHOES_MILL_BLOOD"})
                 Inventory().PutItem(bloody);
         },
         "", "mira_yard_step_bucket"},
        {"one in the bucket", [&] { put("PANTS_MILL_BLOOD"); }, "MSG_CLOTHES_BAGGED", "mira_yard_step_bucket"},
        {"all three in",
         [&] {
             DropOn("SHIRT_MILL_BLOOD", "BUCKET");
             CloseMessage();
             DropOn("SHOES_MILL_BLOOD", "BUCKET");
         },
         "MSG_CLOTHES_BAGGED_ALL", "mira_yard_step_gas"},
        {"the gas poured", [&] { put("GAS_CAN9"); }, "MSG_GAS_OK", "mira_yard_step_matches"},
        {"lit", [&] { put("MATCHES_MILL"); }, "MSG_MATHES_OK_SAW_LEFT", ""},
    };
    Yard();
    for (const Stage& stage : table) {
        SCOPED_TRACE(stage.what);
        stage.play();
        for (int i = 0; i < 5; ++i)
            Step();
        if (*stage.word) {
            EXPECT_EQ(Message(), Text(stage.word)) << stage.word;
        }
        CloseMessage();
        Enter("Hall");
        CloseMessage();
        Enter("SawMillExteriorCE");
        Step();
        EXPECT_EQ(Message(), *stage.entry ? Text(stage.entry) : u"") << stage.entry;
        EXPECT_TRUE(!*stage.entry || !Text(stage.entry).empty()) << stage.entry;
        CloseMessage();
    }
}

// The lines that send the clothes to the bucket say why they burn: a strip
// of each is kept for the lab.
TEST_F(SampleSawMillExterior, TheBucketsLinesSayWhyTheClothesBurn)
{
    for (const char* key : {"mira_sawmill_yard_first", "mira_yard_step_clothes", "mira_yard_step_bucket",
                            "mira_yard_bucket_about", "MSG_CLOTHES_BAGGED"}) {
        const std::u16string text = Text(key);
        EXPECT_NE(text.find(u"lab"), std::u16string::npos) << key;
        EXPECT_NE(text.find(u"burn"), std::u16string::npos) << key;
    }
}

} // namespace
