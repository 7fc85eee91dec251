/*
 * Checks the player profile from its defaults through its archived form to the save files named
 * after it. The archive tests start from Filled(), turn it into bytes with SaveFields() and read
 * bytes back with LoadFields(), both passing version 0 to Serialize. One test compares those bytes
 * with a layout written out by hand; the others compare profiles field by field. The file-name
 * tests rest on application names shared by all profiles, so a test that changes them has to put
 * them back. The last test works on real files through the shell fixture.
 */
#include "game/shell/Profile.h"

#include "ShellTestFixture.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using aSerialize::aSerializeUnit;
using Bytes = std::vector<uint8_t>;

// A profile whose every field differs from the defaults.
Profile Filled()
{
    // The byte layout test repeats these values by hand, so a change here has to be made there
    // too. The four volumes differ from one another, which exposes two that are read or written in
    // swapped order. epilogueMode, transitionTrigger and tipShownTransition stay at their
    // defaults; tests that need them set them on their own.
    Profile p;
    p.name = "Ann Lee";
    p.reservedA = 0x11223344;
    p.soundVolume = 0.25f;
    p.musicVolume = 0.125f;
    p.ambientVolume = 0.375f;
    p.voiceVolume = 0.5f;
    p.reservedB = -7;
    p.vsync = false;
    p.showTips = false;
    p.fullScreen = false;
    p.wideScreen = true;
    p.findAllMode = true;
    p.findAllCompleted = true;
    p.gameCompleted = true;
    p.dossiers = {"one", "two", "three"};
    p.dossierPage = 2;
    p.journalPage = 5;
    p.journalPages = 6;
    p.inventoryTrigger = true;
    p.inventoryScrollTrigger = true;
    p.inventoryScrollAnchor = 3;
    p.hintButtonUsed = true;
    p.journalTrigger = true;
    p.thirdMessage = true;
    p.messageCounter = 0x1234;
    p.listTrigger = true;
    p.mapDisabledTrigger = true;
    p.mapTrigger = true;
    p.journalGuideTrigger = true;
    p.tipShownInventory = true;
    p.tipShownInventoryScroll = true;
    p.tipShownHintBtn = true;
    p.tipShownJournal = true;
    p.reservedC = true;
    p.tipShownListHo = true;
    p.tipShownMapDisable = true;
    p.tipShownMap = true;
    p.tipShownJournalGuide = true;
    return p;
}

// The saved fields, compared one by one.
void ExpectSavedFieldsEqual(const Profile& a, const Profile& b)
{
    // EXPECT rather than ASSERT, so one run reports each field that differs. The floats are
    // compared exactly, since saving and loading copies their bits. epilogueMode and the two
    // transition flags are left out because they are not saved.
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.reservedA, b.reservedA);
    EXPECT_EQ(a.soundVolume, b.soundVolume);
    EXPECT_EQ(a.musicVolume, b.musicVolume);
    EXPECT_EQ(a.ambientVolume, b.ambientVolume);
    EXPECT_EQ(a.voiceVolume, b.voiceVolume);
    EXPECT_EQ(a.reservedB, b.reservedB);
    EXPECT_EQ(a.vsync, b.vsync);
    EXPECT_EQ(a.showTips, b.showTips);
    EXPECT_EQ(a.fullScreen, b.fullScreen);
    EXPECT_EQ(a.wideScreen, b.wideScreen);
    EXPECT_EQ(a.findAllMode, b.findAllMode);
    EXPECT_EQ(a.findAllCompleted, b.findAllCompleted);
    EXPECT_EQ(a.gameCompleted, b.gameCompleted);
    EXPECT_EQ(a.dossiers, b.dossiers);
    EXPECT_EQ(a.dossierPage, b.dossierPage);
    EXPECT_EQ(a.journalPage, b.journalPage);
    EXPECT_EQ(a.journalPages, b.journalPages);
    EXPECT_EQ(a.inventoryTrigger, b.inventoryTrigger);
    EXPECT_EQ(a.inventoryScrollTrigger, b.inventoryScrollTrigger);
    EXPECT_EQ(a.inventoryScrollAnchor, b.inventoryScrollAnchor);
    EXPECT_EQ(a.hintButtonUsed, b.hintButtonUsed);
    EXPECT_EQ(a.journalTrigger, b.journalTrigger);
    EXPECT_EQ(a.thirdMessage, b.thirdMessage);
    EXPECT_EQ(a.messageCounter, b.messageCounter);
    EXPECT_EQ(a.listTrigger, b.listTrigger);
    EXPECT_EQ(a.mapDisabledTrigger, b.mapDisabledTrigger);
    EXPECT_EQ(a.mapTrigger, b.mapTrigger);
    EXPECT_EQ(a.journalGuideTrigger, b.journalGuideTrigger);
    EXPECT_EQ(a.tipShownInventory, b.tipShownInventory);
    EXPECT_EQ(a.tipShownInventoryScroll, b.tipShownInventoryScroll);
    EXPECT_EQ(a.tipShownHintBtn, b.tipShownHintBtn);
    EXPECT_EQ(a.tipShownJournal, b.tipShownJournal);
    EXPECT_EQ(a.reservedC, b.reservedC);
    EXPECT_EQ(a.tipShownListHo, b.tipShownListHo);
    EXPECT_EQ(a.tipShownMapDisable, b.tipShownMapDisable);
    EXPECT_EQ(a.tipShownMap, b.tipShownMap);
    EXPECT_EQ(a.tipShownJournalGuide, b.tipShownJournalGuide);
}

// Gives the bare field bytes, with no child block around them. The data is copied out while the
// save is still open, and End comes after it.
Bytes SaveFields(Profile& p)
{
    aSerializeUnit node;
    node.BeginSave(true);
    p.Serialize(node, 0);
    Bytes out = node.GetData();
    node.End();
    return out;
}

// Fills a unit with the given bytes as one raw write, then reopens the same unit for loading. This
// way a test can feed in any byte sequence, even one that is cut short. An exception from
// Serialize passes straight through to the caller.
void LoadFields(Profile& p, const Bytes& bytes)
{
    aSerializeUnit node;
    node.BeginSave(true);
    // The input is const, while SerializeRaw is handed a writable buffer, so it works on a copy.
    Bytes copy = bytes;
    node.SerializeRaw(copy.data(), copy.size());
    node.End();
    node.BeginLoad();
    p.Serialize(node, 0);
    node.End();
}

// Appends raw little-endian bytes of a value.
template <typename T>
void Put(aSerializeUnit& node, T value)
{
    // The size of T decides how many bytes are written, so callers name the type: Put<int16_t> of
    // 3 adds two bytes, Put<int32_t> of 3 adds four.
    node.SerializeRaw(&value, sizeof value);
}

// Writes the length through SerializeSize and then the characters without a terminating zero, the
// form in which the profile's strings are expected. An empty string leaves just its length.
void PutString(aSerializeUnit& node, const std::string& text)
{
    uint32_t size = uint32_t(text.size());
    node.SerializeSize(size);
    std::string copy = text;
    node.SerializeRaw(copy.data(), copy.size());
}

TEST(Profile, DefaultsOfANewProfile)
{
    Profile p;
    EXPECT_EQ(p.name, "Player");
    EXPECT_EQ(p.reservedA, 0);
    EXPECT_FLOAT_EQ(p.soundVolume, 1.0f);
    EXPECT_FLOAT_EQ(p.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(p.ambientVolume, 1.0f);
    EXPECT_FLOAT_EQ(p.voiceVolume, 0.7f);
    EXPECT_EQ(p.reservedB, 0);
    EXPECT_TRUE(p.vsync);
    EXPECT_TRUE(p.showTips);
    EXPECT_TRUE(p.fullScreen);
    EXPECT_FALSE(p.wideScreen);
    EXPECT_FALSE(p.findAllMode);
    EXPECT_FALSE(p.findAllCompleted);
    EXPECT_FALSE(p.epilogueMode);
    EXPECT_FALSE(p.gameCompleted);
    EXPECT_EQ(p.dossiers,
              (std::vector<std::string>{"ardelle_pellam", "noemie_corvisk", "maelis_drennick", "brisa_valkeny"}));
    EXPECT_EQ(p.dossierPage, 0);
    EXPECT_EQ(p.journalPage, 0);
    EXPECT_EQ(p.journalPages, 1);
    EXPECT_EQ(p.inventoryScrollAnchor, -1);
    EXPECT_EQ(p.messageCounter, 0);
    // Every trigger and tip flag starts cleared.
    ExpectSavedFieldsEqual(p, Profile());
    // Unlike the comparison above, this list also covers transitionTrigger and tipShownTransition,
    // which ExpectSavedFieldsEqual passes over.
    for (bool flag : {p.inventoryTrigger, p.inventoryScrollTrigger, p.hintButtonUsed, p.journalTrigger,
                      p.thirdMessage, p.listTrigger, p.mapDisabledTrigger, p.mapTrigger, p.journalGuideTrigger,
                      p.transitionTrigger, p.tipShownInventory, p.tipShownInventoryScroll, p.tipShownHintBtn,
                      p.tipShownJournal, p.reservedC, p.tipShownListHo, p.tipShownMapDisable, p.tipShownMap,
                      p.tipShownJournalGuide, p.tipShownTransition})
        EXPECT_FALSE(flag);
    // The same version that SaveFields and LoadFields hand to Serialize.
    EXPECT_EQ(p.GetClassVersion(), 0);
    EXPECT_EQ(aSerialize::ClassVersionOf<Profile>(), 0);
}

TEST(Profile, NewProfileTakesDisplayOptionsOfAnother)
{
    // In Filled() vsync, fullScreen and wideScreen are the opposite of their defaults, so a value
    // taken from it can be told from a default one. showTips is the opposite too, yet the new
    // profile must still have it on.
    Profile other = Filled();
    other.epilogueMode = true;
    other.transitionTrigger = true;
    Profile p("Bob", other);
    EXPECT_EQ(p.name, "Bob");
    EXPECT_FALSE(p.vsync);
    EXPECT_FALSE(p.fullScreen);
    EXPECT_TRUE(p.wideScreen);
    EXPECT_TRUE(p.showTips);
    // A default profile with just four changes: any further field carried over from the other
    // profile makes the comparison fail.
    Profile expected;
    expected.name = "Bob";
    expected.vsync = false;
    expected.fullScreen = false;
    expected.wideScreen = true;
    ExpectSavedFieldsEqual(p, expected);
    // Checked separately because the comparison above does not look at these two.
    EXPECT_FALSE(p.epilogueMode);
    EXPECT_FALSE(p.transitionTrigger);
}

TEST(Profile, ResetDossiers)
{
    // Starts with three other dossiers and page 2, so both the list and the page have to change.
    Profile p = Filled();
    p.ResetDossiers();
    EXPECT_EQ(p.dossiers, Profile::DefaultDossiers());
    EXPECT_EQ(p.dossierPage, 0);
}

// Spells out the saved layout by hand. A round trip cannot notice a field moved or resized in the
// same way for saving and loading, but existing saves would no longer read correctly; this test
// would fail.
TEST(Profile, SerializeWritesEveryFieldInOrder)
{
    Profile p = Filled();
    p.reservedC = false; // tells reserved C apart from its neighbours
    const Bytes saved = SaveFields(p);

    aSerializeUnit expected;
    expected.BeginSave(true);
    PutString(expected, "Ann Lee");
    Put<int32_t>(expected, 0x11223344);
    Put<float>(expected, 0.25f);
    Put<float>(expected, 0.125f);
    Put<float>(expected, 0.375f);
    Put<float>(expected, 0.5f);
    Put<int32_t>(expected, -7);
    for (uint8_t b : {0, 0, 0, 1}) // vsync, tips, full screen, wide screen
        Put<uint8_t>(expected, b);
    Put<uint8_t>(expected, 1);     // inventory trigger
    Put<uint8_t>(expected, 1);     // inventory-scroll trigger
    Put<int16_t>(expected, 3);     // inventory-scroll anchor
    Put<uint8_t>(expected, 1);     // hint button used
    Put<uint8_t>(expected, 1);     // journal trigger
    Put<uint8_t>(expected, 1);     // third message
    Put<uint16_t>(expected, 0x1234);
    for (int i = 0; i < 4; ++i)    // list, map-disabled, map, journal-guide triggers
        Put<uint8_t>(expected, 1);
    for (uint8_t b : {1, 1, 1, 1, 0, 1, 1, 1, 1}) // tips shown, reserved C fifth
        Put<uint8_t>(expected, b);
    Put<uint8_t>(expected, 1);     // find-all mode
    Put<uint8_t>(expected, 1);     // find-all completed
    Put<uint8_t>(expected, 1);     // game completed
    // A list is its element count followed by the strings, each with its own length.
    uint32_t count = 3;
    expected.SerializeSize(count);
    for (const char* id : {"one", "two", "three"})
        PutString(expected, id);
    // Dossier page, journal page and number of journal pages, four bytes each.
    Put<int32_t>(expected, 2);
    Put<int32_t>(expected, 5);
    Put<int32_t>(expected, 6);
    EXPECT_EQ(saved, expected.GetData());
    expected.End();
}

TEST(Profile, ArchiveRoundTripOfEveryField)
{
    Profile original = Filled();
    // Read back into a profile that differs everywhere, through a child block.
    aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeChild(root, original);
    root.End();
    // ASSERT, because without exactly one child block the load below has nothing sensible to read.
    ASSERT_EQ(root.GetUnnamedCount(), 1u);
    root.BeginLoad();
    Profile loaded;
    // Five entries against the three saved ones: loading has to replace the list, as appending or
    // overwriting in place would leave extra entries.
    loaded.dossiers = {"x", "y", "z", "w", "v"};
    aSerialize::SerializeChild(root, loaded);
    root.End();
    ExpectSavedFieldsEqual(loaded, original);
}

TEST(Profile, ModeAndTransitionFlagsAreNotSaved)
{
    Profile p = Filled();
    p.epilogueMode = true;
    p.transitionTrigger = true;
    p.tipShownTransition = true;
    Profile loaded;
    LoadFields(loaded, SaveFields(p));
    EXPECT_FALSE(loaded.epilogueMode);
    EXPECT_FALSE(loaded.transitionTrigger);
    EXPECT_FALSE(loaded.tipShownTransition);
    // The three flags above are also false in a profile that was never loaded. This one is true
    // only if the load really took place.
    EXPECT_TRUE(loaded.findAllMode);
}

TEST(Profile, TruncatedFieldsRaiseTheArchiveException)
{
    Profile p = Filled();
    Bytes bytes = SaveFields(p);
    // The last field is the four-byte number of journal pages. Cutting three bytes leaves one of
    // them, so the fields before it still load and the final read runs out of data.
    bytes.resize(bytes.size() - 3);
    Profile loaded;
    try {
        LoadFields(loaded, bytes);
        FAIL() << "no exception";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), aSerialize::EXC_NO_MORE_DATA);
    }
}

// Letters, digits and underscores stay as they are. A run of other characters becomes %xx codes
// between two plus signs, and the closing plus is dropped when the run ends the name: "Ann!" gives
// "Ann+%21". Codes are lower-case hex padded with a space, so byte 9 gives "% 9". A plus in the
// name is itself escaped, which keeps it apart from the markers.
TEST(Profile, EscapeName)
{
    struct Case {
        const char* name;
        const char* escaped;
    };
    const Case cases[] = {
        {"Ann Lee", "Ann+%20+Lee"},
        {"a  b", "a+%20%20+b"},
        {"Ann!", "Ann+%21"},
        {" x", "+%20+x"},
        {"Under_score09", "Under_score09"},
        {"\x09", "+% 9"},
        {"\xC0\xFF-", "+%c0%ff%2d"}, // bytes above 0x7f are unsigned
        {"a+b", "a+%2b+b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Profile::EscapeName(c.name), c.escaped) << c.name;
}

TEST(Profile, SaveFileNames)
{
    Profile p;
    p.name = "Ann Lee";
    const std::string stem = "userprof:Saved Games/Lumvane Games/Vorn/Vorn_Ann+%20+Lee";
    EXPECT_EQ(p.GetFileStem(), stem);
    struct Case {
        bool findAll, epilogue;
        const char* suffix;
    };
    // The find-all suffix wins when both modes are set, as the last case shows.
    for (Case c : {Case{false, false, ""}, Case{true, false, "FA"}, Case{false, true, "Epil"}, Case{true, true, "FA"}}) {
        p.findAllMode = c.findAll;
        p.epilogueMode = c.epilogue;
        EXPECT_EQ(p.GetSaveGameFileName(), stem + c.suffix + ".save");
        EXPECT_EQ(p.GetLastSaveImageFileName(), stem + c.suffix + ".lsg");
    }
}

TEST(Profile, ApplicationNamesMakeTheStem)
{
    Profile p;
    // The names are static, and the stem is built on each call: p existed before this line and
    // still gets the new path.
    Profile::SetApplication("Test", "Maker");
    EXPECT_EQ(p.GetFileStem(), "userprof:Saved Games/Maker/Test/Test_Player");
    // Puts back the names that the other file-name tests expect.
    Profile::SetApplication("Vorn", "Lumvane Games");
    EXPECT_EQ(p.GetFileStem(), "userprof:Saved Games/Lumvane Games/Vorn/Vorn_Player");
}

TEST(Profile, NamesAreWindows1251)
{
    Profile p;
    p.name = a_wideToCp1251(u"Анна Ли");
    EXPECT_EQ(p.name, "\xC0\xED\xED\xE0 \xCB\xE8");
    EXPECT_EQ(p.GetDisplayName(), u"Анна Ли");
    // Each of the seven bytes, the space included, needs a code, so the whole name is one run: a
    // single opening plus and no closing one.
    EXPECT_EQ(Profile::EscapeName(p.name), "+%c0%ed%ed%e0%20%cb%e8");
    // The archive keeps the bytes.
    const Bytes saved = SaveFields(p);
    const std::string raw(saved.begin(), saved.end());
    EXPECT_NE(raw.find("\xC0\xED\xED\xE0 \xCB\xE8"), std::string::npos);
    Profile loaded;
    LoadFields(loaded, saved);
    EXPECT_EQ(loaded.name, p.name);
    EXPECT_EQ(loaded.GetDisplayName(), u"Анна Ли");
}

using ProfileFiles = shelltest::Fixture;

TEST_F(ProfileFiles, DeleteSaveFilesRemovesEveryModesGameAndPicture)
{
    Profile p;
    p.name = "Ann Lee";
    const std::string stem = p.GetFileStem();
    std::vector<std::string> removed;
    // Three modes with two extensions each make six files. The profile itself stays in its default
    // mode, so deletion must not depend on the mode currently set.
    for (const char* mode : {"", "FA", "Epil"})
        for (const char* ext : {".save", ".lsg"})
            removed.push_back(stem + mode + ext);
    // Near misses that must survive: the right stem with a foreign extension, and the save of a
    // profile called "Ann", whose name is just the beginning of "Ann Lee".
    const std::vector<std::string> kept = {stem + ".txt", "userprof:Saved Games/Lumvane Games/Vorn/Vorn_Ann.save"};
    for (const auto& path : removed)
        shelltest::WriteBytes(Disk(path), "x");
    for (const auto& path : kept)
        shelltest::WriteBytes(Disk(path), "x");

    p.DeleteSaveFiles();
    for (const auto& path : removed)
        EXPECT_FALSE(std::filesystem::exists(Disk(path))) << path;
    for (const auto& path : kept)
        EXPECT_TRUE(std::filesystem::exists(Disk(path))) << path;

    // Nothing left: nothing to do and nothing logged.
    log.Clear();
    p.DeleteSaveFiles();
    EXPECT_EQ(log.Text(), "");
}

} // namespace
