// The mechanic's shop on a written room: the dog sits and wags while the
// stick is carried over the scene (not over the panel), stands when it is put
// away, leaves in two frames when the stick is thrown, and only then lets the
// pliers be taken; the tail's and the leaving's frames come back from a save,
// those outside their lists handled as a fresh tail and an ended leaving.
#include "game/SpyGame/Rooms/Locations/CMechanicsShop.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <cstring>

using namespace roomtest;
using testkit::serialize::Bytes;

namespace {

// The dog at 300, 200; the pliers at 600, 200; the machine at 100, 400; the
// car at 600, 400; hidden flags and frames in a corner.
WrittenRoom ShopLayout(const std::string& tailSection)
{
    WrittenRoom layout;
    layout.name = "Shop";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = MechanicsShop\nRoomSize = 1024 630\n" + tailSection;
    std::string items, layouts;
    const auto add = [&](const std::string& name, int x, int y, bool visible, const std::string& extra = "") {
        items += "[" + name + "]\nObject = " + name + "\nVisible = " + (visible ? "1" : "0") + "\n" + extra;
        layouts += "@" + name + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) + ", Width=100, Height=80}\n";
    };
    add("DOG", 300, 200, true);
    add("DOG_SIT", 300, 200, false);
    add("#M_DOG_SIT", 300, 200, false);
    for (const char* frame : {"TAIL1", "TAIL2", "TAIL3", "DOG_ANIM1", "DOG_ANIM2", "DOG_GONE", "LOCATION_UNLOCKED",
                              "PAINT_MIXING_MACHINE_MOVED"})
        add(frame, 0, 0, false);
    add("PLIERS", 600, 200, true, "IsQuestItem = Inventory\nItem = PLIERS\n");
    add("PAINT_MIXING_MACHINE", 100, 400, true);
    add("#M_CAR", 600, 400, true);
    add("HOLE_PATCH", 800, 400, true);
    layout.investigation["items_ext.ini"] = items;
    layout.investigation["Mira.ai"] = "[PLIERS]\nUseTo = Shop:HOLE_PATCH\n[#M_DOG_SIT]\nUseTo = ONESELF\n";
    layout.text["layouts.list"] = layouts;
    layout.inventoryItems = "[STICK]\nObject = stick\nIsQuestItem = Inventory\n[PLIERS]\nObject = pliers\nIsQuestItem = Inventory\n";
    layout.inventoryLayouts = "@stick {X=0, Y=0, Width=40, Height=40}\n@pliers {X=0, Y=0, Width=40, Height=40}\n";
    return layout;
}

// The room's own part of its block: the leaving (1 + 4 + 4 bytes), the tail
// (1 + 4 + 4 + 4 bytes), then the five sounds; the base data is a child.
constexpr size_t OwnBytes = 22;

const std::string ThreeFrames = "[DogTailAnim]\nitems = TAIL1, TAIL2 NOT_AN_ITEM TAIL3\nanimTime = 0.1\n";

class Shop : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    CMechanicsShop& Open(const std::string& tailSection = ThreeFrames)
    {
        OpenWritten(ShopLayout(tailSection));
        Inventory().AddItem(rooms->GetItemByFullName("Inventory:STICK"));
        shop = &dynamic_cast<CMechanicsShop&>(Enter("Shop"));
        return *shop;
    }
    bool Shown(const std::string& name) { return Item(name).IsVisible(); }
    // The tail frame shown (1-based as named), 0 for none.
    int TailShown()
    {
        int shown = 0;
        for (int n = 1; n <= 3; ++n)
            if (Shown("TAIL" + std::to_string(n)))
                shown = shown ? -1 : n;
        return shown;
    }
    void Frames(float seconds)
    {
        for (float t = 0.f; t < seconds - 1e-4f; t += FrameTime)
            Step();
    }
    // The stick on the cursor, carried over an empty spot of the scene.
    // The room acts on where the mouse was in the frame before.
    void CarryStick()
    {
        Hold("STICK");
        At(500, 50);
        Step();
    }
    void PutStickAway()
    {
        room->ReleaseItemOnCursor(false);
        Step();
    }
    // The current room's save with four bytes of its own part replaced.
    template <typename T>
    std::shared_ptr<aSerialize::aSerializeUnit> Patched(size_t offset, T value)
    {
        Bytes own = SaveRoom()->GetData();
        EXPECT_EQ(own.size(), OwnBytes + 5) << "the own part and five absent sounds";
        std::memcpy(&own[offset], &value, sizeof value);
        auto unit = std::make_shared<aSerialize::aSerializeUnit>();
        unit->BeginSave(true);
        aSerialize::SerializeBase<CRoomBase>(*unit, *room);
        unit->SerializeRaw(own.data(), own.size());
        unit->End();
        return unit;
    }
    CMechanicsShop* shop = nullptr;
};

struct TailCase {
    const char* what;
    std::string section;
    std::vector<int> shown; // the frame shown at each animTime step, from the start
};

class ShopTail : public Shop, public testing::WithParamInterface<TailCase> {};

TEST_P(ShopTail, SwingsForthAndBackEveryAnimTime)
{
    const TailCase& c = GetParam();
    Open(c.section);
    CarryStick();
    EXPECT_TRUE(Shown("DOG_SIT"));
    EXPECT_FALSE(Shown("DOG"));
    EXPECT_TRUE(Shown("#M_DOG_SIT"));
    std::vector<int> shown = {TailShown()};
    for (size_t i = 1; i < c.shown.size(); ++i) {
        Frames(0.1f);
        shown.push_back(TailShown());
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopTail,
                         testing::Values(TailCase{"ThreeFrames", ThreeFrames, {1, 2, 3, 2, 1, 2, 3}},
                                         TailCase{"TwoFrames", "[DogTailAnim]\nitems = TAIL2,TAIL1\nanimTime = 0.1\n",
                                                  {2, 1, 2, 1, 2}},
                                         TailCase{"OneFrame", "[DogTailAnim]\nitems = TAIL3\nanimTime = 0.1\n", {0, 0, 0}},
                                         TailCase{"NoSection", "", {0, 0}}),
                         [](const testing::TestParamInfo<TailCase>& info) { return info.param.what; });

TEST_F(Shop, TheDogStandsWhenTheStickIsPutAwayOrCarriedOverThePanelAndTheTailRestarts)
{
    Open();
    CarryStick();
    Frames(0.2f);
    EXPECT_EQ(TailShown(), 3);
    PutStickAway();
    EXPECT_TRUE(Shown("DOG"));
    EXPECT_FALSE(Shown("DOG_SIT") || Shown("#M_DOG_SIT"));
    EXPECT_EQ(TailShown(), 0);
    EXPECT_FALSE(shop->IsTailWagging());

    CarryStick();
    EXPECT_EQ(TailShown(), 1) << "the tail starts again at its first frame";
    // Over the game panel the mouse is not over the scene.
    int y = 630;
    while (y < 768 && !dialogs->panel.IsPointOverPanel(500, y))
        ++y;
    ASSERT_LT(y, 768) << "the game panel below the scene";
    At(500, y);
    Step();
    EXPECT_TRUE(Shown("DOG"));
    EXPECT_EQ(TailShown(), 0);
}

TEST_F(Shop, TheThrownStickSendsTheDogAwayAndOnlyThenThePliersCanBeTaken)
{
    Open();
    EXPECT_EQ(ClickOn("PLIERS"), CRoomBase::StateRunning);
    EXPECT_TRUE(Shown("PLIERS")) << "the dog guards them";

    CarryStick();
    ClickOn("#M_DOG_SIT");
    EXPECT_TRUE(shop->IsDogLeaving());
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_FALSE(Inventory().HasItem("STICK")) << "used up";
    EXPECT_TRUE(Shown("DOG_GONE"));
    EXPECT_TRUE(Shown("DOG_ANIM1"));
    EXPECT_FALSE(Shown("DOG_SIT") || Shown("DOG"));
    EXPECT_EQ(TailShown(), 0);
    EXPECT_EQ(Item("PLIERS").GetCursorName(), "custom_hand");

    Frames(0.38f);
    EXPECT_TRUE(Shown("DOG_ANIM1"));
    Frames(0.04f);
    EXPECT_FALSE(Shown("DOG_ANIM1"));
    EXPECT_TRUE(Shown("DOG_ANIM2"));
    EXPECT_FALSE(Shown("LOCATION_UNLOCKED"));
    Frames(0.4f);
    EXPECT_FALSE(Shown("DOG_ANIM2"));
    EXPECT_TRUE(Shown("LOCATION_UNLOCKED"));
    EXPECT_FALSE(shop->IsDogLeaving());

    ClickOn("PLIERS");
    room->FinishPickEffects();
    EXPECT_TRUE(Inventory().HasItem("PLIERS"));
}

TEST_F(Shop, ALoadDuringTheLeavingResumesItAndFramesOutsideTheirListsAreSound)
{
    Open();
    CarryStick();
    ClickOn("#M_DOG_SIT");
    Frames(0.5f); // on the second frame, 0.1 s shown
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The same save with its leaving frame at 7.
    std::shared_ptr<aSerialize::aSerializeUnit> broken = Patched(1, uint32_t(7));
    auto& loaded = dynamic_cast<CMechanicsShop&>(LoadRoom(*unit));
    shop = &loaded;
    EXPECT_TRUE(loaded.IsDogLeaving());
    EXPECT_EQ(loaded.GetLeaveFrame(), 1u);
    EXPECT_TRUE(Shown("DOG_ANIM2"));
    Enter("Shop");
    Frames(0.26f);
    EXPECT_FALSE(Shown("LOCATION_UNLOCKED"));
    Frames(0.06f);
    EXPECT_TRUE(Shown("LOCATION_UNLOCKED"));

    // A leaving frame outside the list: the leaving ends as after its last frame.
    auto& ended = dynamic_cast<CMechanicsShop&>(LoadRoom(*broken));
    EXPECT_FALSE(Shown("DOG_ANIM1") || Shown("DOG_ANIM2"));
    Enter("Shop");
    Step();
    EXPECT_FALSE(ended.IsDogLeaving());
    EXPECT_TRUE(Shown("LOCATION_UNLOCKED"));
}

TEST_F(Shop, ASavedTailFrameOutsideItsListRestartsTheTail)
{
    Open();
    CarryStick();
    Frames(0.1f);
    EXPECT_EQ(TailShown(), 2);
    const Bytes own = SaveRoom()->GetData();
    ASSERT_EQ(own.size(), OwnBytes + 5);
    EXPECT_EQ(Bytes(own.begin() + 9, own.begin() + 14), (Bytes{1, 1, 0, 0, 0})) << "wagging, frame 1";
    std::shared_ptr<aSerialize::aSerializeUnit> broken = Patched(10, int32_t(3));
    auto& loaded = dynamic_cast<CMechanicsShop&>(LoadRoom(*broken));
    EXPECT_TRUE(loaded.IsTailWagging());
    EXPECT_EQ(loaded.GetTailFrame(), 0u);
    EXPECT_EQ(TailShown(), 1);
}

} // namespace

namespace {

TEST_F(Shop, OtherRoomsFlagsDriveTheCarsStarsTheHolePatchAndTheMachine)
{
    Open();
    EXPECT_TRUE(Item("#M_CAR").HasMagicStars()) << "the scene's room is missing: not finished";
    EXPECT_TRUE(Shown("HOLE_PATCH"));
    WriteFlagRoom("MechanicsShopHO", "FINISHED");
    WriteFlagRoom("HolePatched", "FINISHED");
    WriteFlagRoom("PaintMix", "PUZZLEWON");
    Enter("Shop");
    EXPECT_TRUE(Item("#M_CAR").HasMagicStars());
    EXPECT_NE(Item("PAINT_MIXING_MACHINE").GetCursorName(), "custom_hand");

    for (const char* flag : {"MechanicsShopHO:FINISHED", "HolePatched:FINISHED", "PaintMix:PUZZLEWON"})
        Flag(flag)->SetVisible(true);
    Enter("Shop");
    EXPECT_FALSE(Item("#M_CAR").HasMagicStars());
    EXPECT_FALSE(Shown("HOLE_PATCH"));
    EXPECT_EQ(Item("PAINT_MIXING_MACHINE").GetCursorName(), "custom_hand");

    // The standing dog keeps the machine where it is; once it has gone the machine moves.
    ClickOn("PAINT_MIXING_MACHINE");
    EXPECT_TRUE(Shown("PAINT_MIXING_MACHINE"));
    CarryStick();
    ClickOn("#M_DOG_SIT");
    Frames(0.82f);
    ASSERT_TRUE(Shown("LOCATION_UNLOCKED"));
    ClickOn("PAINT_MIXING_MACHINE");
    EXPECT_FALSE(Shown("PAINT_MIXING_MACHINE"));
    EXPECT_TRUE(Shown("PAINT_MIXING_MACHINE_MOVED"));
}

} // namespace
