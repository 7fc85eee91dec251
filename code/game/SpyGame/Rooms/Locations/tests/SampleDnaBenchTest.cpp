// The sample investigation's DnaBench: opened from the Study's bench, its
// pair turned the same way and dropped one on the other.
#include "game/SpyGame/Rooms/MiniGames/CDNATest.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

class SampleDnaBench : public DemoRoomDriver {};

TEST_F(SampleDnaBench, TheStudysBenchOpensItAndThePairMatches)
{
    CRoomBase& study = Enter("Study");
    EXPECT_EQ(ClickOn("DnaBench"), CRoomBase::StateZoomRoom);
    EXPECT_EQ(study.GetZoomRoomTarget(), "DnaBench");

    auto& dna = dynamic_cast<CDNATest&>(Enter("DnaBench"));
    ASSERT_EQ(dna.GetSlots().size(), 4u);
    ASSERT_EQ(dna.GetWinCards().size(), 2u);
    EXPECT_EQ(dna.GetFlipSpeedH(), 4.f);
    // The first slide of the pair turned as the second faces, by its buttons.
    CDNATest::cSlotCard* first = nullptr;
    CDNATest::cSlotCard* second = nullptr;
    for (CDNATest::cSlotCard& slot : dna.GetSlots()) {
        if (slot.card == dna.GetWinCards()[0])
            first = &slot;
        if (slot.card == dna.GetWinCards()[1])
            second = &slot;
    }
    ASSERT_TRUE(first && second);
    if (first->flipV != second->flipV) {
        ClickOn(first->buttonV->GetName());
        for (int i = 0; i < 40; ++i)
            Step();
    }
    if (first->flipH != second->flipH) {
        ClickOn(first->buttonH->GetName());
        for (int i = 0; i < 40; ++i)
            Step();
    }
    const auto [x, y] = On(first->card->GetName());
    Press(x, y);
    const auto [tx, ty] = On(second->card->GetName());
    MoveTo(tx, ty);
    Step();
    Release();
    EXPECT_TRUE(rooms->GetItemByFullName("DnaBench:WINPUZZLE")->IsVisible());
    EXPECT_EQ(first->card->GetPosition(), second->card->GetPosition());
    EXPECT_EQ(log.CountLines("CDNATest::DealCards. 4 slides for 4 slots: only the first 4 are dealt"), 0);
}

} // namespace
