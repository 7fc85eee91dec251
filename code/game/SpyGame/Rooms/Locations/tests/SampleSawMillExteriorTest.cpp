// The sample investigation's saw mill yard: entered by the Hall's door as the
// class its [ClassRoomExt] gives it, the clothes, gas can and matches picked,
// and the bloody clothes soaked and burnt in the bucket, the fire lit from
// its generated system.
#include "game/SpyGame/Rooms/Locations/CSawMillExteriorCE.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include "umbr/resources/aParticlesGroup.h"

using namespace roomtest;

namespace {

class SampleSawMillExterior : public DemoClassRoomDriver {
protected:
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

} // namespace
