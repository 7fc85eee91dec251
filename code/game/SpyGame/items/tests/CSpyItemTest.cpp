// The spy item: settings, the lock rule, win conditions, hints and the
// highlight pass, effects, sounds and the included parts.
#include "ItemTestSupport.h"

#include "ImageGen.h"
#include "SoundGen.h"

#include "platform/audio/System.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

using namespace itemtest;

namespace {

// A recording object of the name at (x, y), w x h.
std::string Recorded(const std::string& name, int x, int y, int w, int h, const std::string& more = "")
{
    // The extra keys go last because a key given twice takes its later value: KeysAndSizes passes
    // Width = 21 after the 40 written by One, and the item then measures 21 * 0.5 = 10.5.
    return "[" + name + "]\nClass = recording\nX = " + std::to_string(x) + "\nY = " + std::to_string(y) +
           "\nWidth = " + std::to_string(w) + "\nHeight = " + std::to_string(h) + "\n" + more;
}

// Builds items from ini text and watches them through recording objects, which count restarts and
// keep the blend and colour of their draws. Time passes only when a test calls Update, so the
// tests state exact values at exact moments.
class CSpyItemTest : public Fixture {
protected:
    void SetUp() override
    {
        // The output is chosen before the old engine is shut down, so an engine started from here
        // on uses the manual output and not one opened earlier.
        plat::snd::SetDefaultOutput(plat::snd::OutputType::Manual);
        aSound::GetEngine().Shutdown();
        Fixture::SetUp();
    }
    void TearDown() override
    {
        // The engine goes down last, after the fixture has had its turn to let go of whatever
        // still uses it.
        Fixture::TearDown();
        aSound::GetEngine().Shutdown();
    }
    // One item "Thing" over the recording object thing (10, 20, 40 x 30) with the keys.
    CSpyItem& One(const std::string& keys, const std::string& objectKeys = "")
    {
        // One is called many times within a test, so what the previous call left in these folders
        // is removed first. On the first call there may be nothing to remove, which remove_all
        // accepts.
        std::filesystem::remove_all(folder.dir.Path("inv"));
        std::filesystem::remove_all(folder.dir.Path("text"));
        Build("", "", "[Thing]\nObject = thing\n" + keys, Recorded("thing", 10, 20, 40, 30, objectKeys));
        // The items start from their reset state. Fetch the item again after every call of One,
        // since Build sets the items up anew and an earlier reference no longer counts.
        manager->Reset();
        return Item("Thing");
    }
    // The cast is dereferenced unchecked, so the item must have a main object with Class =
    // recording, as Recorded writes it.
    RecordingObject& Rec(CSpyItem& item) { return *dynamic_cast<RecordingObject*>(item.GetMainObject()); }
    // Draws the item once inside a scene of its own, so a test that clears the calls first sees
    // the draws of a single frame.
    void Frame(CSpyItem& item)
    {
        graph->beginScene();
        item.Draw();
        graph->endScene();
    }
};

} // namespace

// The name makes a part: #S_Vase and #S3_Vase both end in _Vase and belong to Vase, while #S has
// nothing after it and stays an item of its own. The four objects cover the same 10 x 10 square,
// so (5, 5) lies in each of them and a missed hit can come only from being a part.
TEST_F(CSpyItemTest, IncludedParts)
{
    Build("", "", "[Vase]\nObject = vase\n[#S]\nObject = s\n[#S_Vase]\nObject = s_vase\n[#S3_Vase]\nObject = s3\n",
          Recorded("vase", 0, 0, 10, 10) + Recorded("s", 0, 0, 10, 10) + Recorded("s_vase", 0, 0, 10, 10) +
              Recorded("s3", 0, 0, 10, 10));
    manager->Reset();
    struct Case {
        std::string name;
        bool included;
        bool hit;
    };
    for (const Case& c : std::vector<Case>{{"#S", false, true}, {"#S_Vase", true, false}, {"#S3_Vase", true, false},
                                           {"Vase", false, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Item(c.name).IsIncluded(), c.included);
        EXPECT_EQ(Item(c.name).HitTest(5, 5), c.hit);
    }
    // The parts come in the order of their definitions.
    EXPECT_EQ(NamesOf(Item("Vase").GetIncludedItems()), (Names{"#S_Vase", "#S3_Vase"}));
    EXPECT_TRUE(Item("#S").GetIncludedItems().empty());
    // Shown and moved with their item.
    Item("Vase").SetVisible(false);
    // Only Vase was hidden; the part follows without a call of its own.
    EXPECT_FALSE(Item("#S3_Vase").IsVisible());
    Item("Vase").SetPosition(aVec2(4, 6), true);
    // Part and item both started at (0, 0), so moving Vase to (4, 6) puts the part there too.
    EXPECT_EQ(Item("#S_Vase").GetPosition().x, 4.f);
    EXPECT_EQ(Item("#S_Vase").GetPosition().y, 6.f);
}

// A single number sets both ends of the wait, "2/5" sets a range, and without the key both ends
// are 0 and the animation is not restarted.
TEST_F(CSpyItemTest, AutoRestartAnim)
{
    struct Case {
        const char* keys;
        float low, high;
    };
    for (const Case& c : std::vector<Case>{{"", 0, 0}, {"AutoRestartAnim = 2\n", 2, 2}, {"AutoRestartAnim = 2/5\n", 2, 5}}) {
        SCOPED_TRACE(c.keys);
        CSpyItem& item = One(c.keys);
        EXPECT_EQ(item.GetRestartMin(), c.low);
        EXPECT_EQ(item.GetRestartMax(), c.high);
        RecordingObject& rec = Rec(item);
        std::vector<float> times;
        int seen = rec.restarts;
        // 60 steps of 0.25 make 15 seconds, enough for at least two restarts even when each wait
        // lasts the full 5. A quarter is exact in binary, so the summed times can be compared
        // without rounding.
        for (int step = 1; step <= 60; ++step) {
            item.Update(0.25f);
            if (rec.restarts != seen)
                times.push_back(0.25f * static_cast<float>(step));
            seen = rec.restarts;
        }
        if (c.high == 0.f) {
            EXPECT_TRUE(times.empty());
            continue;
        }
        ASSERT_GE(times.size(), 2u);
        float last = 0.f;
        for (float t : times) {
            // A restart shows only at the end of a step, so a gap may be off by one step either
            // way: a wait of 2.1 seconds is seen at 2.25. The first gap is measured from 0, when
            // the item was reset.
            EXPECT_GE(t - last, c.low - 0.25f);
            EXPECT_LE(t - last, c.high + 0.25f);
            last = t;
        }
        if (c.low == c.high) {
            // With equal ends there is no spread and the times are exact. The next restart, at 16,
            // lies beyond the 15 seconds run.
            EXPECT_EQ(times, (std::vector<float>{2, 4, 6, 8, 10, 12, 14}));
        }
    }
}

// The value is matched with its case, so "inventory" counts as no kind at all, just like an empty
// value. Cursor is both a quest item and a cursor item, OnlyCursor is a cursor item alone, and
// kind 1 is the only one that goes to the inventory.
TEST_F(CSpyItemTest, QuestKinds)
{
    struct Case {
        const char* value;
        int32_t kind;
        bool quest, cursor;
    };
    for (const Case& c : std::vector<Case>{{"Inventory", 1, true, false},
                                           {"inventory", 0, false, false},
                                           {"Cursor", 2, true, true},
                                           {"OnlyCursor", 3, false, true},
                                           {"", 0, false, false}}) {
        SCOPED_TRACE(c.value);
        CSpyItem& item = One(std::string("IsQuestItem = ") + c.value + "\n");
        EXPECT_EQ(item.GetQuestKind(), c.kind);
        EXPECT_EQ(item.IsQuestItem(), c.quest);
        EXPECT_EQ(item.IsCursorItem(), c.cursor);
        EXPECT_EQ(item.IsInventoryItem(), c.kind == 1);
    }
}

// Applying an item and unlocking are two steps: TryApplyItem only notes the use, and the next
// Update unlocks if nothing else stands in the way. Locking by a click, in contrast, takes effect
// at once.
TEST_F(CSpyItemTest, LockRule)
{
    // A locked invisible item unlocks only once visible.
    CSpyItem& hidden = One("Visible = 0\nUsedItem = Key\n");
    // Naming a used item is enough to start locked.
    EXPECT_TRUE(hidden.IsLocked());
    EXPECT_FALSE(hidden.TryApplyItem("Knife"));
    EXPECT_TRUE(hidden.TryApplyItem("Key"));
    EXPECT_FALSE(hidden.TryApplyItem("Key")); // already applied
    // The key has been accepted, but the item is still hidden, so this update leaves the lock on.
    hidden.Update(0.1f);
    EXPECT_TRUE(hidden.IsLocked());
    // The noted key is not lost while the item is hidden. Once shown, it unlocks without a second
    // TryApplyItem.
    hidden.SetVisible(true);
    hidden.Update(0.1f);
    EXPECT_FALSE(hidden.IsLocked());

    // Auto lock after one use, without a used item: unlocked again at the next update.
    CSpyItem& plain = One("AutoLockAfterOneUse = 1\n");
    EXPECT_FALSE(plain.IsLocked());
    // The click succeeds and locks the item before it returns, so the second click fails with no
    // update between them.
    EXPECT_TRUE(plain.OnClick());
    EXPECT_TRUE(plain.IsLocked());
    EXPECT_FALSE(plain.OnClick());
    plain.Update(0.1f);
    EXPECT_FALSE(plain.IsLocked());

    // With a used item: locked until it is applied again.
    CSpyItem& used = One("AutoLockAfterOneUse = 1\nUsedItem = Key\n");
    EXPECT_TRUE(used.IsLocked());
    used.TryApplyItem("Key");
    used.Update(0.1f);
    EXPECT_FALSE(used.IsLocked());
    EXPECT_TRUE(used.OnClick());
    EXPECT_TRUE(used.IsLocked());
    // The click that used up the item also cleared the applied mark. That is why the update below
    // finds nothing to unlock with and the key has to be applied again.
    EXPECT_FALSE(used.IsApplied());
    used.Update(0.1f);
    EXPECT_TRUE(used.IsLocked());
    EXPECT_TRUE(used.TryApplyItem("Key"));
    used.Update(0.1f);
    EXPECT_FALSE(used.IsLocked());

    // Disabled counts as locked and blocks unlocking.
    used.SetDisabled(true);
    // No update is needed here: the disabled state shows in IsLocked straight away, even though
    // the lock itself was just opened.
    EXPECT_TRUE(used.IsLocked());
    EXPECT_FALSE(used.OnClick());
}

// An access dependency locks an item while the named item or group is locked, a visible one while
// the named item is hidden, and an invisible one while it is shown. Fly and Far name things that
// are not there, and such a dependency does not hold them locked.
TEST_F(CSpyItemTest, Dependencies)
{
    Build("", "",
          "[Lock]\nUsedItem = Key\nGroup = Locks\n[Door]\nDepFromAccessItem = Lock\n"
          "[Lamp]\nDepFromAccessGroup = Locks\n[Bulb]\nDepFromVisibleItem = Shade\n[Shade]\nVisible = 0\n"
          "[Moth]\nDepFromInvisibleItem = Shade\n[Fly]\nDepFromAccessGroup = Nope\nDepFromAccessItem = Gone\n"
          "[Far]\nDepFromAccessItem = Attic:Key\n");
    manager->Reset();
    struct Case {
        const char* name;
        bool locked;
    };
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(Item(c.name).IsLocked(), c.locked) << c.name;
    };
    // Reset alone has settled these states; no update has run yet.
    check({{"Lock", true}, {"Door", true}, {"Lamp", true}, {"Bulb", true}, {"Moth", false}, {"Fly", false},
           {"Far", false}});
    EXPECT_EQ(log.CountLines("Item 'Room:Fly' - not exist dependence group with name 'Nope'"), 1u);
    Item("Lock").TryApplyItem("Key");
    Item("Shade").SetVisible(true);
    // An item updated before the one it depends on can see the change only in the following round,
    // so two rounds are run.
    for (int i = 0; i < 2; ++i)
        manager->Update(0.1f);
    // Showing Shade turns Bulb and Moth in opposite directions, since they depend on it in
    // opposite ways.
    check({{"Lock", false}, {"Door", false}, {"Lamp", false}, {"Bulb", false}, {"Moth", true}});
    manager->Reset();
    // A second reset must not repeat the message, so the count is still one for the whole test.
    EXPECT_EQ(log.CountLines("Item 'Room:Fly' - not exist dependence group with name 'Nope'"), 1u);
    EXPECT_EQ(Item("Fly").GetDependency(1), "");
}

// The condition is read straight after the action, with no update between, so it depends on the
// state at that moment. It can be lost again: picking up a clicked item or putting a picked one
// back makes it false.
TEST_F(CSpyItemTest, WinConditions)
{
    struct Case {
        const char* keys;
        std::function<void(CSpyItem&)> act;
        bool won;
    };
    const std::vector<Case> cases = {
        {"IsWinItem = CLICKUSE\n", [](CSpyItem& i) { i.OnClick(); }, true},
        {"IsWinItem = CLICKUSE\n",
         [](CSpyItem& i) {
             i.OnClick();
             i.SetPicked(true);
         },
         false},
        {"IsWinItem = InInventory\n", [](CSpyItem& i) { i.SetPicked(true); }, true},
        {"IsWinItem = InInventory\n",
         [](CSpyItem& i) {
             i.SetPicked(true);
             i.SetPicked(false);
         },
         false},
        {"IsWinItem = Unlocked\n", [](CSpyItem&) {}, true},
        {"IsWinItem = Unlocked\n", [](CSpyItem& i) { i.Lock(); }, false},
        {"IsWinItem = Examine\nVisible = 0\n", [](CSpyItem& i) { i.SetVisible(true); }, true},
        {"IsWinItem = Examine\nVisible = 0\n", [](CSpyItem&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CSpyItem& item = One(c.keys);
        c.act(item);
        EXPECT_EQ(item.IsWinConditionMet(), c.won);
    }
    // The flag belongs to the class and not to one item, so whatever the cases above did to it is
    // cleared before the last step.
    CSpyItem::VisibilityChanged() = false;
    One("").SetVisible(false);
    EXPECT_TRUE(CSpyItem::VisibilityChanged());
}

// The level moves by 0.25 for each step of 0.25 seconds. Rapid drops to 0 instead of reaching 1,
// while Smooth climbs to 1 and comes down by the same steps. A steady highlight holds Smooth at 0,
// and Pulse does not move this level.
TEST_F(CSpyItemTest, HintLevels)
{
    struct Case {
        const char* keys;
        bool steady;
        std::vector<float> levels;
    };
    const std::vector<Case> cases = {
        {"Flash = Rapid\n", false, {0.25f, 0.5f, 0.75f, 0.f, 0.25f}},
        {"Flash = Smooth\n", false, {0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f, 0.25f}},
        {"Flash = Smooth\n", true, {0.f, 0.f, 0.f}},
        {"Flash = Pulse\n", false, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CSpyItem& item = One(c.keys);
        item.SetHighlight(c.steady);
        std::vector<float> levels;
        for (size_t i = 0; i < c.levels.size(); ++i) {
            item.Update(0.25f);
            levels.push_back(item.GetHintLevel());
        }
        // Whole vectors are compared exactly, which works because multiples of 0.25 carry no
        // rounding error.
        EXPECT_EQ(levels, c.levels);
    }
}

TEST_F(CSpyItemTest, HighlightPass)
{
    struct Case {
        const char* what;
        const char* keys;
        std::function<void(CSpyItem&)> set;
        std::vector<RecordingObject::Call> calls; // on the main object
    };
    const uint32_t white = 0xFFFFFFFF;
    const std::vector<Case> cases = {
        {"none", "", [](CSpyItem&) {}, {{0, white}}},
        {"steady", "", [](CSpyItem& i) { i.SetHighlight(true); }, {{0, white}, {1, 0x7FFFFFFF}}},
        {"hovered with hover highlight", "HighlightOnMouseHover = 1\n", [](CSpyItem& i) { i.HitTest(15, 25); },
         {{0, white}, {1, 0x7FFFFFFF}}},
        {"hovered without it", "", [](CSpyItem& i) { i.HitTest(15, 25); }, {{0, white}}},
        {"rapid, first half", "Flash = Rapid\n", [](CSpyItem& i) { i.Update(0.25f); }, {{0, white}}},
        {"rapid, second half", "Flash = Rapid\n",
         [](CSpyItem& i) {
             i.Update(0.25f);
             i.Update(0.5f);
         },
         {{0, white}, {1, 0x7FFFFFFF}}},
        {"smooth at 0.5", "Flash = Smooth\n",
         [](CSpyItem& i) {
             i.Update(0.25f);
             i.Update(0.25f);
         },
         {{0, white}, {1, 0x3FFFFFFF}}},
        {"locked", "UsedItem = Key\n", [](CSpyItem& i) { i.SetHighlight(true); }, {{0, white}}},
        {"locked, highlight for locked", "UsedItem = Key\nHighlightForLocked = 1\n",
         [](CSpyItem& i) { i.SetHighlight(true); }, {{0, white}, {1, 0x7FFFFFFF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpyItem& item = One(c.keys);
        c.set(item);
        // Only the draws of the coming frame are to be compared, so anything recorded before it is
        // dropped.
        Rec(item).calls.clear();
        Frame(item);
        const auto& calls = Rec(item).calls;
        // The loop below indexes the expected calls by the recorded count, so a mismatch has to
        // end the test here.
        ASSERT_EQ(calls.size(), c.calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].blend, c.calls[i].blend) << i;
            EXPECT_EQ(calls[i].colour, c.calls[i].colour) << std::hex << calls[i].colour;
        }
        // A blend left at 1 would carry over to whatever is drawn next, so the item must put it
        // back to 0.
        EXPECT_EQ(graph->getBlendMode() & 0xF, 0u);
    }

    // Over the hover object: drawn once, no pass.
    std::filesystem::remove_all(folder.dir.Path("inv"));
    std::filesystem::remove_all(folder.dir.Path("text"));
    // One writes a single object, so the item with its second object, glow, is built by hand.
    Build("", "", "[Thing]\nObject = thing\nObjectOnMouseHover = glow\nHighlightOnMouseHover = 1\n",
          Recorded("thing", 10, 20, 40, 30) + Recorded("glow", 10, 20, 40, 30));
    manager->Reset();
    CSpyItem& thing = Item("Thing");
    auto& glow = *dynamic_cast<RecordingObject*>(thing.GetHoverObject());
    EXPECT_TRUE(thing.HitTest(15, 25));
    Rec(thing).calls.clear();
    Frame(thing);
    // The hover object takes the place of the main one, and HighlightOnMouseHover adds nothing on
    // top of it.
    EXPECT_TRUE(Rec(thing).calls.empty());
    ASSERT_EQ(glow.calls.size(), 1u);
    EXPECT_EQ(glow.calls[0].blend, 0u);
}

TEST_F(CSpyItemTest, KeysAndSizes)
{
    CSpyItem& item = One("Item = Kitchen:Spoon\nInGroup = 1\nGroup = Pieces\nCursorHotSpot = 3, 4, 5\n",
                         "Width = 21\nZoomX = 0.5\n");
    EXPECT_EQ(item.GetWidthF(), 10.5f);
    // The whole-number width rounds 10.5 up to 11.
    EXPECT_EQ(item.GetWidth(), 11);
    // The centre is measured from the item's own edge; counted from X = 10 it would be 15.
    EXPECT_EQ(item.GetCenter().x, 5.f);
    // The room part of the key is replaced, so Kitchen:Spoon is looked up in the inventory.
    // Setting a new key goes through the same rule.
    EXPECT_EQ(item.GetInventoryItemKey().ToString(), "Inventory:Spoon");
    item.SetInventoryItemKey("Kitchen:Knife");
    EXPECT_EQ(item.GetInventoryItemKey().ToString(), "Inventory:Knife");
    EXPECT_EQ(item.GetInGroupKey().ToString(), "Inventory:Pieces");
    EXPECT_EQ(item.GetCursorHotSpot().x, 3.f);
    // Of the three numbers the first gives x and the last gives y; the 4 between them is not used.
    EXPECT_EQ(item.GetCursorHotSpot().y, 5.f);

    log.Clear();
    CSpyItem& alone = One("InGroup = 1\n");
    // InGroup takes its name from the Group key. Without one the name stays empty behind the room
    // part, and the missing key is logged.
    EXPECT_EQ(alone.GetInGroupKey().ToString(), "Inventory:");
    EXPECT_TRUE(log.HasLine("aOptionsFile. Cannot find key \"Group\" in current section!"));
    // A key with nothing after the equals sign is read as (0, 0).
    CSpyItem& empty = One("CursorHotSpot =\n");
    EXPECT_EQ(empty.GetCursorHotSpot().x, 0.f);
    EXPECT_EQ(empty.GetCursorHotSpot().y, 0.f);
}

// The template gives only a starting point: its 5 per second is replaced by a rate that depends on
// the item's size, 12 for both smaller items and 100 for 400 x 400. The emitter size is half of
// each side, so 200 x 100 gives 100 and 50.
TEST_F(CSpyItemTest, MagicStarsAndGlint)
{
    folder.dir.Write("fx/MagicStars.psys", "max_particles 100\nemitter_life -1 -1\nemit_per_sec 5 5\n");
    // The template is loaded before the items are built, so that they can find it by name.
    hub->GetParticlesManager()->LoadFile(folder.dir.Path("fx/"), "MagicStars", "");
    struct Case {
        int w, h;
        float rate;
    };
    for (const Case& c : std::vector<Case>{{20, 20, 12.f}, {200, 100, 12.f}, {400, 400, 100.f}}) {
        SCOPED_TRACE(c.w);
        CSpyItem& item = One("MagicStars = 1\n", "Width = " + std::to_string(c.w) + "\nHeight = " +
                                                     std::to_string(c.h) + "\n");
        ASSERT_NE(item.GetMagicStarsSystem(), nullptr);
        const aParticleSystem::Settings& s = item.GetMagicStarsSystem()->GetSettings();
        EXPECT_EQ(s.emitPerSec[0], c.rate);
        EXPECT_EQ(s.emitterSize[0], c.w / 2.f);
        EXPECT_EQ(s.emitterSize[1], c.h / 2.f);
    }

    // No "Glint" template: no system, the flag stays, the item draws without it.
    log.Clear();
    CSpyItem& item = One("Glint = 1\n");
    EXPECT_TRUE(item.HasGlint());
    EXPECT_EQ(item.GetGlintSystem(), nullptr);
    EXPECT_FALSE(log.Empty()); // the resource manager's own line
    Frame(item);
    item.Update(0.1f);
    // The single call is the plain draw; a glint without a system adds none.
    EXPECT_EQ(Rec(item).calls.size(), 1u);
    // Off, then on again: still none, nothing breaks.
    item.SetGlint(false);
    item.SetGlint(true);
    EXPECT_EQ(item.GetGlintSystem(), nullptr);
}

// The sound starts at an update, not at the reset, and only once until the next reset. Leaving the
// room merely pauses it, while hiding the item stops it for good.
TEST_F(CSpyItemTest, VisibleSound)
{
    folder.dir.Write("snd/hum.wav", [] {
        const auto bytes = soundgen::EncodeWav(soundgen::Constant(0.25f, 44100), true);
        return std::string(bytes.begin(), bytes.end());
    }());
    // Loaded under the item's own room and before the item is built, so that SoundOnVisible can
    // find it.
    hub->GetSoundManager()->LoadFile(folder.dir.Path("snd/"), "hum.wav {Volume = 1}", "Room");
    CSpyItem& item = One("SoundOnVisible = hum\nLoopSoundOnVisible = 1\n");
    aSound* hum = item.GetVisibleSound();
    ASSERT_NE(hum, nullptr) << log.Text();
    EXPECT_FALSE(hum->IsPlaying());
    item.Update(0.1f);
    EXPECT_TRUE(hum->IsPlaying());
    item.OnRoomLeave();
    EXPECT_TRUE(hum->GetPause());
    item.Update(0.1f);
    // An update after leaving the room counts as being back in it and resumes the paused sound.
    EXPECT_FALSE(hum->GetPause());
    item.SetVisible(false);
    EXPECT_FALSE(hum->IsPlaying());
    item.SetVisible(true);
    item.Update(0.1f);
    EXPECT_FALSE(hum->IsPlaying()); // once per reset
    // Reset keeps the items, so item and hum are still good here, and it lets the sound start once
    // more.
    manager->Reset();
    item.Update(0.1f);
    EXPECT_TRUE(hum->IsPlaying());
}
