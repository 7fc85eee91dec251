// The sample investigation's mechanic's shop: entered by the Hall's door, the
// dog growls at the first visit only, the playing sounds follow the frame's
// pause flag, and the stick picked in the shop sends the dog away, clicked on
// any part of the sitting dog, with a word; once gone the dog stays gone.
#include "game/SpyGame/Rooms/Locations/CMechanicsShop.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/sound/aSound.h"

#include <string>

using namespace roomtest;

namespace {

class SampleMechanicsShop : public DemoRoomDriver {};

TEST_F(SampleMechanicsShop, TheDogGrowlsOnceItsSoundsFollowThePauseAndTheStickSendsItAway)
{
    CRoomBase& hall = Enter("Hall");
    EXPECT_EQ(ClickOn("MechanicsShopDoor"), CRoomBase::StateDoor);
    EXPECT_EQ(hall.GetDoorTarget(), "MechanicsShop");

    auto& shop = dynamic_cast<CMechanicsShop&>(Enter("MechanicsShop"));
    CloseMessage();
    EXPECT_EQ(shop.GetTailFrames().size(), 3u);
    aSound* growl = shop.GetRoomSound(CMechanicsShop::Growl);
    ASSERT_NE(growl, nullptr);
    for (int i = 0; i < CMechanicsShop::SoundCount; ++i)
        EXPECT_NE(shop.GetRoomSound(CMechanicsShop::Sound(i)), nullptr) << i;
    EXPECT_TRUE(growl->IsPlaying());
    shop.Update(FrameTime, true);
    EXPECT_TRUE(growl->GetPause());
    shop.Update(FrameTime, false);
    EXPECT_FALSE(growl->GetPause());

    Enter("Hall");
    EXPECT_FALSE(growl->IsPlaying()) << "stopped on leaving";
    mira->EnterToRoom("Hall");
    Enter("MechanicsShop");
    CloseMessage();
    EXPECT_FALSE(growl->IsPlaying()) << "only at the first visit";

    ClickOn("Stick");
    room->FinishPickEffects();
    ASSERT_TRUE(Inventory().HasItem("STICK"));
    Hold("STICK");
    At(300, 100);
    Step();
    EXPECT_TRUE(Item("DOG_SIT").IsVisible());
    EXPECT_TRUE(shop.GetRoomSound(CMechanicsShop::Bark)->IsPlaying());
    ClickOn("#M_DOG_SIT");
    EXPECT_TRUE(shop.IsDogLeaving());
    EXPECT_TRUE(shop.GetRoomSound(CMechanicsShop::StickThrow)->IsPlaying());
    for (int i = 0; i < 45; ++i)
        Step();
    EXPECT_TRUE(Item("LOCATION_UNLOCKED").IsVisible());
    ClickOn("PLIERS");
    room->FinishPickEffects();
    EXPECT_TRUE(Inventory().HasItem("PLIERS"));
}

TEST_F(SampleMechanicsShop, TheStickOnAnyPartOfTheSittingDogSendsItAwayWithAWord)
{
    for (const char* part : {"#M_DOG_SIT", "the tail"}) {
        SCOPED_TRACE(part);
        ResetGame();
        auto& shop = dynamic_cast<CMechanicsShop&>(Enter("MechanicsShop"));
        CloseMessage();
        Inventory().PutItem("STICK");
        Hold("STICK");
        At(300, 100);
        Step();
        ASSERT_TRUE(Item("DOG_SIT").IsVisible());
        if (std::string(part) == "the tail") {
            // The tail frame shown, at its painted bar (frame f: 8 + 12 f from its top).
            int shown = 0;
            for (int f = 0; f < 3; ++f)
                if (Item("TAIL" + std::to_string(f + 1)).IsVisible())
                    shown = f;
            ClickAt(600, 330 + 11 + 12 * shown);
        } else {
            ClickOn(part);
        }
        EXPECT_TRUE(shop.IsDogLeaving());
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        EXPECT_EQ(Message(), u"The dog runs off after the stick. The PLIERS are free to take.");
    }
}

// The stick brought from the strip and pressed on the standing dog in the
// frame the pointer arrives sends it off for good: it is not drawn any more
// and the switched-off paint machine rolls aside. A game saved with the dog
// still drawn after it ran off gets the same.
TEST_F(SampleMechanicsShop, TheDogThatRanOffIsGoneAndLetsTheMachineBeMoved)
{
    auto& shop = dynamic_cast<CMechanicsShop&>(Enter("MechanicsShop"));
    CloseMessage();
    Inventory().PutItem("STICK");
    Hold("STICK");
    At(512, 760); // over the panel, where the stick came from
    ASSERT_TRUE(Item("DOG").IsVisible());
    ClickOn("DOG");
    EXPECT_TRUE(shop.IsDogLeaving());
    for (int i = 0; i < 45; ++i)
        Step();
    EXPECT_FALSE(Item("DOG").IsVisible());
    EXPECT_FALSE(Item("DOG_SIT").IsVisible());

    // A game saved with the dog still drawn after it ran off.
    Item("DOG").SetVisible(true);
    Enter("Hall");
    Enter("MechanicsShop");
    CloseMessage();
    EXPECT_FALSE(Item("DOG").IsVisible());

    Flag("PaintMix:PUZZLEWON")->SetVisible(true);
    ClickOn("PAINT_MIXING_MACHINE");
    EXPECT_TRUE(Item("PAINT_MIXING_MACHINE_MOVED").IsVisible());
    EXPECT_EQ(Message(), u"The machine rolls aside. Left now: the PATCH on the car's side, up close behind the "
                         u"hall's PATCH door.");
}

} // namespace
