// The room's block of a saved game: its layout byte for byte, a round trip
// of a room in play, references to items the room no longer has, and the
// fix-ups that only an active room takes.
#include "RoomPlaySupport.h"

#include "game/SpyGame/Rooms/SerializeBlocks.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <limits>

using namespace roomtest;
using aSerialize::aSerializeUnit;

namespace {

// Save writes a room into root and LoadFresh reads it back into a newly built room. Item() then
// gives the items of the room built last, so pointers compared after a load belong to the loaded
// room.
class CRoomBaseSaveTest : public PlayFixture {
protected:
    // Leaving out the vase gives a room that has lost an item which the saved block may still
    // mention.
    static std::vector<Spot> Spots(bool withVase = true)
    {
        std::vector<Spot> spots = {{"lamp", 10, 20, 30, 40, ""}, {"door", 100, 100, 20, 20, ""}};
        if (withVase)
            spots.push_back({"vase", 200, 200, 20, 20, ""});
        return spots;
    }
    // The first name, title, is the one shown by default; SelectDisplayName("other") switches to
    // the second.
    static constexpr const char* NamedRoom = "[Room]\nRoomSize = 1024 768\nRoomName = title, other\n";

    void Save(CRoomBase& r)
    {
        root.BeginSave(true);
        r.Serialize(root, 0);
        root.End();
    }
    // A fresh room (not entered) that reads the block saved last.
    PlayRoom& LoadFresh(bool withVase = true)
    {
        PlayRoom& fresh = Build(Spots(withVase), NamedRoom, "", false);
        root.BeginLoad();
        fresh.Serialize(root, 0);
        root.End();
        return fresh;
    }

    // Shared by saving and loading, so a load reads whatever was saved last in the same test.
    aSerializeUnit root;
};

// Fixes the layout, so that a change in field order or width shows up here before it breaks
// existing saves.
TEST_F(CRoomBaseSaveTest, AnIdleRoomWritesEmptyReferencesNoHotspotAndIdNull)
{
    CRoomBase& r = Build(Spots(), "[Room]\nRoomSize = 1024 768\n", "", false);
    ASSERT_EQ(r.GetState(), CRoomBase::StateReady);
    Save(r);

    // Numbers are stored with the low byte first: 0, 4 is 0x0400 = 1024, 0, 3 is 768, and 0, 0,
    // 0x80, 0x3F is the float 1. The 7 before the text is the length of ID_NULL.
    const testkit::serialize::Bytes expected = {
        4,    0,    0,    0,                   // state 4
        0,    0,    0,    0,    0, 0, 0, 0,    // origin
        0,    0,    0x80, 0x3F, 0, 0, 0x80, 0x3F, // scale 1, 1
        0,    0,    0x80, 0x3F,                // alpha 1
        0,    0,    0,    0,    0, 4, 0,    3, // view 0, 0, 1024, 768
        1,    1,                               // system cursor flags
        0xF0, 0,    0xF0, 0,    0xF0, 0,       // cursor, big item, entry item: none
        0,    0,    0,    0,                   // solve count
        0x90, 0x10, 7,    'I',  'D', '_', 'N', 'U', 'L', 'L', // "ID_NULL"
        0,                                     // no hotspot
        0xF0, 0,    0xF0, 0,    0xF0, 0,       // no hint timers, hinted items, vanish records
        0xF0, 0,                               // no back item
        0,    0,                               // hint used, click sound played
    };
    EXPECT_EQ(root.GetData(), expected);
    root.BeginLoad();
    ASSERT_EQ(root.GetUnnamedCount(), 1u);
    // The room flags sit in an unnamed child, after a leading 0. The last test writes the same
    // four values, 1, 1, 0, 1, through saveblocks::Block.
    EXPECT_EQ(root.BeginChild("", 0)->GetData(), (testkit::serialize::Bytes{0, 1, 1, 0, 1}));
    EXPECT_TRUE(root.HasChild("<SpyItemManager: Room>"));
    EXPECT_TRUE(root.HasChild("CSpyEventsManager : Room"));
    // The children are looked at but not read through, so the load is broken off instead of being
    // closed with End.
    root.Abort();
}

TEST_F(CRoomBaseSaveTest, ARoomInPlayComesBackWithItsCursorHotspotHintsAndVanishingItems)
{
    PlayRoom& r = Build(Spots(), NamedRoom);
    r.SelectDisplayName("other");
    r.SetItemOnCursor(&Item("LAMP"), &Item("DOOR"), std::make_shared<aVec2>(3.f, 4.f), false);
    r.StartHintForItem("DOOR");
    r.StartVanishEffect(&Item("VASE"));
    r.SetPosition(aVec2(5.f, 6.f), nullptr);
    // An idle room saves 0 for this flag, so a 1 after loading must have come from the block and
    // not from a default.
    r.GetRoomFlags()[2] = 1;
    Save(r);
    // Taken before LoadFresh builds another room; r is not used after that.
    const uint32_t savedState = r.GetState();

    PlayRoom& loaded = LoadFresh();
    EXPECT_EQ(loaded.GetState(), savedState);
    EXPECT_EQ(loaded.GetRoomFlags()[2], 1);
    EXPECT_EQ(loaded.GetPosition().x, 5.f);
    EXPECT_EQ(loaded.GetPosition().y, 6.f);
    // References must lead to the loaded room's own items, not to those of the room that was
    // saved.
    EXPECT_EQ(loaded.GetItemOnCursor(), &Item("LAMP"));
    EXPECT_EQ(loaded.GetCursorBigItem(), &Item("DOOR"));
    ASSERT_TRUE(loaded.GetHotspot());
    EXPECT_EQ(loaded.GetHotspot()->x, 3.f);
    EXPECT_EQ(loaded.GetHotspot()->y, 4.f);
    ASSERT_EQ(loaded.GetHintTimers().size(), 1u);
    EXPECT_EQ(loaded.GetHintTimers().begin()->first, &Item("DOOR"));
    EXPECT_EQ(loaded.GetHintedItems(), std::set<std::string>{"DOOR"});
    ASSERT_EQ(loaded.GetVanishList().size(), 1u);
    EXPECT_EQ(loaded.GetVanishList().front().item, &Item("VASE"));
    EXPECT_EQ(loaded.GetDisplayName(), u"@other");
    EXPECT_EQ(loaded.GetPersonage(), mira);
}

// The lamp's record shows that dropping the vase leaves its neighbours in the list intact. Hinted
// items are kept as plain names, so they need no item to exist.
TEST_F(CRoomBaseSaveTest, TimersAndVanishRecordsOfItemsTheRoomLostAreDropped)
{
    PlayRoom& r = Build(Spots(), NamedRoom);
    r.StartHintForItem("VASE");
    r.StartVanishEffect(&Item("VASE"));
    r.StartVanishEffect(&Item("LAMP"));
    Save(r);

    PlayRoom& loaded = LoadFresh(false);
    EXPECT_TRUE(loaded.GetHintTimers().empty());
    ASSERT_EQ(loaded.GetVanishList().size(), 1u);
    EXPECT_EQ(loaded.GetVanishList().front().item, &Item("LAMP"));
    EXPECT_EQ(loaded.GetHintedItems(), std::set<std::string>{"VASE"}) << "names are kept as they are";
}

// Scales below 0.01, negative or NaN come back as 0.01, while larger ones are kept, even infinity.
// The scaled width is cut to a whole number and held to 16 bits: 1024 * 0.01 = 10.24 gives 10, and
// 1e30 gives 65535.
TEST_F(CRoomBaseSaveTest, DamagedScaleHintTimesAndVanishTimesAreHeldOnLoading)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float saved;
        float loaded;
        uint16_t scaledWidth; // of 1024
    } rows[] = {{0.f, 0.01f, 10}, {-2.f, 0.01f, 10}, {nan, 0.01f, 10}, {1e-30f, 0.01f, 10},
                {0.5f, 0.5f, 512}, {1e30f, 1e30f, 65535}, {inf, inf, 65535}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.saved);
        PlayRoom& room = Build(Spots(), NamedRoom);
        // The bad value is written straight into the field, so that the saved block really
        // contains it.
        room.GetScaleRef() = aVec2(r.saved, r.saved);
        room.StartHintForItem("DOOR");
        room.UpdateHintTimers(nan); // a timer that would never run out
        room.StartVanishEffect(&Item("VASE"));
        room.UpdateVanish(-1e30f); // an effect that would never end
        Save(room);

        // This room is entered before loading, unlike the one LoadFresh makes, since it is put to
        // use after the checks.
        PlayRoom& loaded = Build(Spots(), NamedRoom);
        root.BeginLoad();
        loaded.Serialize(root, 0);
        root.End();
        EXPECT_EQ(loaded.GetScale().x, r.loaded);
        EXPECT_EQ(loaded.GetScale().y, r.loaded);
        EXPECT_EQ(loaded.GetScaledWidth(), r.scaledWidth);
        ASSERT_EQ(loaded.GetHintTimers().size(), 1u);
        // The NaN timer comes back as 0, a value that the countdown can deal with.
        EXPECT_EQ(loaded.GetHintTimers().begin()->second, 0.f);
        ASSERT_EQ(loaded.GetVanishList().size(), 1u);
        EXPECT_EQ(loaded.GetVanishList().front().t, 1.f);
        // The hint candidates divide by the scale; the ring draws from the timer.
        loaded.UpdateHintItems();
        loaded.UpdateHintTimers(0.f);
        loaded.SetPosition(aVec2(1e30f, -1e30f), nullptr);
        // The view's place is 16 bits.
        EXPECT_EQ(loaded.GetViewRect().x, INT16_MAX);
        EXPECT_EQ(loaded.GetViewRect().y, INT16_MIN);
    }
}

// What counts is the state in the saved block: both cases load into a room that was not entered.
// The ready room therefore comes back without Mira and with its first name, although "other" had
// been selected before saving.
TEST_F(CRoomBaseSaveTest, OnlyAnActiveRoomIsBoundAndRenamedOnLoading)
{
    struct Case {
        const char* name;
        bool entered;
        std::u16string displayName;
    };
    for (const Case& c : {Case{"ready: no fix-ups", false, u"@title"}, Case{"running", true, u"@other"}}) {
        SCOPED_TRACE(c.name);
        PlayRoom& r = Build(Spots(), NamedRoom, "", c.entered);
        r.SelectDisplayName("other");
        Save(r);
        PlayRoom& loaded = LoadFresh();
        EXPECT_EQ(loaded.GetPersonage(), c.entered ? mira : nullptr);
        EXPECT_EQ(loaded.GetDisplayName(), c.displayName);
    }
}

TEST_F(CRoomBaseSaveTest, ShortOrReorderedBlocksRaiseTheArchiveException)
{
    using testkit::serialize::ThrownCode;
    PlayRoom& r = Build(Spots(), NamedRoom);
    Save(r);
    std::vector<uint8_t> data = root.GetData();

    struct Case {
        const char* name;
        // With 2 bytes the four-byte state is incomplete. With 34 the fixed fields are whole
        // (state 4, origin 8, scale 8, alpha 4, view 8, cursor flags 2) and the first reference is
        // missing.
        size_t keep; // bytes of the field data kept
        int code;
    };
    for (const Case& c : {Case{"cut inside the state", 2, aSerialize::EXC_NO_MORE_DATA},
                         Case{"cut before the references", 34, aSerialize::EXC_NO_MORE_DATA}}) {
        SCOPED_TRACE(c.name);
        aSerializeUnit cut;
        cut.BeginSave(true);
        std::vector<uint8_t> part(data.begin(), data.begin() + static_cast<long>(c.keep));
        // The shortened fields are followed by a complete flags child, so the error comes from the
        // missing field bytes and not from a missing child.
        cut.SerializeRaw(part.data(), part.size());
        saveblocks::Block(cut, "", [](aSerializeUnit& flags, uint8_t) {
            uint8_t bytes[4] = {1, 1, 0, 1};
            flags.SerializeRaw(bytes, 4);
        });
        cut.End();
        cut.BeginLoad();
        PlayRoom& fresh = Build(Spots(), NamedRoom, "", false);
        EXPECT_EQ(ThrownCode([&] { fresh.Serialize(cut, 0); }), c.code);
        // The exception leaves the load half done, so it is dropped with Abort.
        cut.Abort();
    }
}

} // namespace
