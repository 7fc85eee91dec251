// The item fader over a written room with the items "GHOST" and "LAMP"; its
// entries come from a saved block, the only way in.
#include "game/SpyGame/puzzles/CItemsFader.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aSerializeValues.h"

using namespace roomtest;

namespace {

class ItemsFaderTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        // GTEST_SKIP leaves SetUp at once and the test body is not run, so no room is written
        // without the staged game.
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        WrittenRoom faded;
        faded.name = "Faded";
        faded.data["room.ini"] = "[Room]\nClass = RoomBase\nRoomSize = 1024 630\n";
        // LAMP starts hidden, so that fading in has to show it.
        faded.investigation["items_ext.ini"] = "[GHOST]\nObject = ghost\n[LAMP]\nObject = lamp\nVisible = 0\n";
        faded.text["layouts.list"] = "@ghost {X=0, Y=0, Width=20, Height=20}\n@lamp {X=40, Y=0, Width=20, Height=20}\n";
        OpenWritten(faded);
        Enter("Faded");
    }
    // A saved fader block: the fade time and the entries (remaining, name).
    static void Load(chp::CItemsFader& fader, float fadeTime, std::vector<std::pair<float, std::string>> entries)
    {
        // The values must be written in the order Serialize reads them: time, count, then
        // remaining time and name for each entry. The save is closed before the same unit is
        // opened for loading.
        aSerialize::aSerializeUnit unit;
        unit.BeginSave(true);
        aSerialize::SerializeValue(unit, fadeTime);
        uint32_t count = uint32_t(entries.size());
        unit.SerializeSize(count);
        for (auto& [remaining, name] : entries) {
            aSerialize::SerializeValue(unit, remaining);
            aSerialize::SerializeString(unit, name);
        }
        unit.End();
        unit.BeginLoad();
        fader.Serialize(unit, 0);
        unit.End();
    }
    static uint32_t Alpha(const CSpyItem& item) { return item.GetColor() >> 24; }
};

TEST_F(ItemsFaderTest, FadingOutFallsBy255ASecondAndEndsHidden)
{
    chp::CItemsFader fader(room, 1.f, true);
    Load(fader, 1.f, {{1.f, "GHOST"}, {1.f, "NOBODY"}});
    ASSERT_EQ(fader.GetEntries().size(), 1u); // an unknown name gives no entry
    // Half a second is left of one: 255 x 0.5 = 127.5, cut to 127. The colour bytes stay white.
    fader.Update(0.5f);
    EXPECT_EQ(Alpha(Item("GHOST")), 127u);
    EXPECT_EQ(Item("GHOST").GetColor() & 0xFFFFFF, 0xFFFFFFu);
    fader.Update(0.6f); // past the end: capped at 0
    EXPECT_EQ(Alpha(Item("GHOST")), 0u);
    EXPECT_TRUE(Item("GHOST").IsVisible());
    // The entry ends one update after its time ran out: this call removes it, puts the colour back
    // to opaque white and hides the item.
    fader.Update(0.02f);
    EXPECT_TRUE(fader.GetEntries().empty());
    EXPECT_EQ(Item("GHOST").GetColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(Item("GHOST").IsVisible());
}

TEST_F(ItemsFaderTest, FadingInShowsTheItemAndCapsAnOvershootAt255)
{
    chp::CItemsFader fader(room, 1.f, false);
    Load(fader, 1.f, {{1.f, "LAMP"}});
    // 255 x 0.25 = 63.75, cut to 63.
    fader.Update(0.25f);
    EXPECT_TRUE(Item("LAMP").IsVisible());
    EXPECT_EQ(Alpha(Item("LAMP")), 63u);
    fader.Update(3.f);
    EXPECT_EQ(Alpha(Item("LAMP")), 255u);
    // As with fading out, the finished entry goes at the next update; here the item stays visible.
    fader.Update(0.02f);
    EXPECT_TRUE(fader.GetEntries().empty());
    EXPECT_TRUE(Item("LAMP").IsVisible());
}

TEST_F(ItemsFaderTest, AnEmptyFaderSavesItsTimeAndACountOfZero)
{
    chp::CItemsFader fader(room, 1.f, true);
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    fader.Serialize(unit, 0);
    unit.End();
    // The expected block is put together by hand: the fade time, then a zero count with nothing
    // after it.
    aSerialize::aSerializeUnit expected;
    expected.BeginSave(true);
    float time = 1.f;
    uint32_t count = 0;
    aSerialize::SerializeValue(expected, time);
    expected.SerializeSize(count);
    expected.End();
    EXPECT_EQ(unit.GetData(), expected.GetData());

    // Starts with another time and one entry, so that loading has to replace both and not add to
    // them.
    chp::CItemsFader other(room, 2.f, true);
    Load(other, 2.f, {{0.5f, "GHOST"}});
    ASSERT_EQ(other.GetEntries().size(), 1u);
    unit.BeginLoad();
    other.Serialize(unit, 0);
    unit.End();
    EXPECT_TRUE(other.GetEntries().empty());
    EXPECT_EQ(other.GetFadeTime(), 1.f);
}

} // namespace
