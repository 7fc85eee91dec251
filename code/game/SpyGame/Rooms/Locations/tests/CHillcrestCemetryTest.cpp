// The cemetery on a written room: the graves looked at, recorded by the digit
// after their prefix; the clicked zoom item handed on; the hint pointing at
// an unseen grave once the bathroom's scene is done; and the hidden-object
// scene's one-time text. Both saves round trip.
#include "game/SpyGame/Rooms/Locations/CHillcrestCemetry.h"
#include "game/SpyGame/Rooms/Locations/CHillcrestCemetryHO.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"

using namespace roomtest;
using testkit::serialize::Bytes;

namespace {

// Zoom items at x = 100 + 100 i, y = 100 (60 x 80), then the two tools.
const char* const Zooms[] = {"#M_GRAVE1", "#M_GRAVE2", "#M_GRAVE3", "#M_GRAVE23", "#M_WELL"};

// The same items and texts serve both rooms; className decides whether the cemetery or its
// hidden-object scene is created on them.
WrittenRoom CemeteryLayout(const std::string& className)
{
    WrittenRoom layout;
    layout.name = "Cemetery";
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = " + className + "\nRoomSize = 1024 630\n";
    std::string items, layouts, ai;
    for (int i = 0; i < 5; ++i) {
        // Objects are named by index, z0 to z4, and the same index sets the position: z3, for
        // #M_GRAVE23, lies at X=400.
        items += std::string("[") + Zooms[i] + "]\nClass = ZoomRoom\nObject = z" + std::to_string(i) +
                 "\nUseRoom = Graves\n";
        layouts += "@z" + std::to_string(i) + " {X=" + std::to_string(100 + 100 * i) + ", Y=100, Width=60, Height=80}\n";
        ai += std::string("[") + Zooms[i] + "]\nUseTo = ONESELF\n";
    }
    items += "[CHARCOAL_PENCIL]\nObject = pencil\n[RICE_PAPER]\nObject = paper\n";
    layouts += "@pencil {X=100, Y=400, Width=60, Height=40}\n@paper {X=300, Y=400, Width=60, Height=40}\n";
    layout.investigation["items_ext.ini"] = items;
    layout.investigation["Mira.ai"] = ai;
    layout.text["layouts.list"] = layouts;
    layout.text["room.txt"] = "HINT_GRAVE_NOT_VIEW = \"Not that one yet\"\nMSG_FIRST_ITEM = \"Tools for a rubbing\"\n";
    return layout;
}

class Cemetery : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    CHillcrestCemetry& Open()
    {
        OpenWritten(CemeteryLayout("HillcrestCemetry"));
        return dynamic_cast<CHillcrestCemetry&>(Enter("Cemetery"));
    }
    // The zoom item clicked; the room entered again, as coming back from the close-up.
    void Look(const std::string& zoom)
    {
        // The click leaves the room in StateZoomRoom, so it must be entered again before another
        // item can be clicked.
        EXPECT_EQ(ClickOn(zoom), CRoomBase::StateZoomRoom) << zoom;
        Enter("Cemetery");
    }
};

TEST_F(Cemetery, GravesAreRecordedByTheDigitAfterTheirPrefixAndTheZoomItemIsHandedOn)
{
    CHillcrestCemetry& cemetery = Open();
    EXPECT_EQ(cemetery.GetEntryItem(), nullptr);
    struct Case {
        const char* zoom;
        std::vector<int32_t> viewed;
    };
    // The lists add up from row to row, as the room is not reset in between. A second look is
    // recorded again, #M_GRAVE23 counts as 2 because one digit is read, and #M_WELL lacks the
    // prefix and adds nothing, though it still becomes the entry item.
    const Case cases[] = {{"#M_GRAVE2", {2}},
                          {"#M_GRAVE2", {2, 2}},
                          {"#M_GRAVE23", {2, 2, 2}},
                          {"#M_WELL", {2, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(ClickOn(c.zoom), CRoomBase::StateZoomRoom);
        EXPECT_EQ(cemetery.GetEntryItem(), &Item(c.zoom));
        EXPECT_EQ(cemetery.GetViewedGraves(), c.viewed);
        Enter("Cemetery");
    }
    cemetery.Reset();
    EXPECT_EQ(cemetery.GetEntryItem(), nullptr);
    EXPECT_TRUE(cemetery.GetViewedGraves().empty());
}

TEST_F(Cemetery, TheHintPointsAtTheLowestUnseenGraveOnceTheBathroomIsDone)
{
    CHillcrestCemetry& cemetery = Open();
    // Graves 1 and 3 are seen, which leaves 2 as the one the hint has to find.
    Look("#M_GRAVE1");
    Look("#M_GRAVE3");
    // Without the bathroom's room the flag does not exist: the hint points.
    EXPECT_TRUE(cemetery.CanUseHint());
    // False means that the room answered with its own message and glint; true leaves the hint to
    // the standard one.
    EXPECT_FALSE(cemetery.OnHint());
    EXPECT_EQ(Message(), u"Not that one yet");
    EXPECT_TRUE(Item("#M_GRAVE2").HasGlint());
    EXPECT_FALSE(Item("#M_GRAVE1").HasGlint() || Item("#M_GRAVE3").HasGlint());
    CloseMessage();

    // The scene not done yet: the standard hint.
    WriteFlagRoom("KestinsBathroomHO", "ALL_DONE");
    // Taken off by hand, so that a glint seen further down comes from a new hint and not from the
    // first.
    Item("#M_GRAVE2").SetGlint(false);
    EXPECT_TRUE(cemetery.OnHint());
    EXPECT_FALSE(Item("#M_GRAVE2").HasGlint());
    EXPECT_TRUE(cemetery.CanUseHint()) << "a grave is still unseen";
    Flag("KestinsBathroomHO:ALL_DONE")->SetVisible(true);
    EXPECT_FALSE(cemetery.OnHint());
    EXPECT_TRUE(Item("#M_GRAVE2").HasGlint());

    // All three seen: the base answers.
    Look("#M_GRAVE2");
    EXPECT_TRUE(cemetery.OnHint());
    // The qualified call skips the override and asks the base directly, so the comparison holds
    // whichever answer the base gives.
    EXPECT_EQ(cemetery.CanUseHint(), cemetery.CRoomBase::CanUseHint());
}

TEST_F(Cemetery, TheGravesSeenRoundTripThroughTheSave)
{
    Open();
    Look("#M_GRAVE3");
    Look("#M_GRAVE1");
    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    const Bytes bytes = unit->GetData();
    // Stops the test before end() - 8 could reach back past the start of a shorter save.
    ASSERT_GE(bytes.size(), 8u);
    // Only the tail is checked: two 32-bit numbers, low byte first, 3 and then 1. That is the
    // order in which the graves were looked at, not sorted, and the load must keep it.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{3, 0, 0, 0, 1, 0, 0, 0}));
    auto& loaded = dynamic_cast<CHillcrestCemetry&>(LoadRoom(*unit));
    EXPECT_EQ(loaded.GetViewedGraves(), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(loaded.GetEntryItem(), nullptr) << "not saved";
}

TEST_F(Cemetery, TheHiddenObjectSceneSaysItsWordOnTheFirstToolClickedOncePerReset)
{
    OpenWritten(CemeteryLayout("HillcrestCemetryHO"));
    auto& scene = dynamic_cast<CHillcrestCemetryHO&>(Enter("Cemetery"));
    // The paper is clicked first although the pencil comes first in the layout: either tool may
    // bring the text, and whichever is second must not repeat it.
    ClickOn("RICE_PAPER");
    EXPECT_EQ(Message(), u"Tools for a rubbing");
    CloseMessage();
    ClickOn("CHARCOAL_PENCIL");
    // Only the repeat is ruled out; the second click may bring some other message or none.
    EXPECT_NE(Message(), u"Tools for a rubbing");
    EXPECT_TRUE(scene.IsFirstItemShown());

    std::shared_ptr<aSerialize::aSerializeUnit> unit = SaveRoom();
    // The whole save is one byte, 1 once the text was shown, so a loaded game does not show it
    // again.
    EXPECT_EQ(unit->GetData(), (Bytes{1}));
    auto& loaded = dynamic_cast<CHillcrestCemetryHO&>(LoadRoom(*unit));
    EXPECT_TRUE(loaded.IsFirstItemShown());
    // Reset clears the mark, so a new game gets the text once more.
    loaded.Reset();
    EXPECT_FALSE(loaded.IsFirstItemShown());
}

} // namespace
