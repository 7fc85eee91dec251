/*
 * Drives the profile list through its dialog calls and checks three results: the entries and their
 * selection, the current profile the manager was built over, and the file on disk. The manager
 * changes the caller's Profile object, so the tests keep that object and read it directly. Paths
 * are resolved by the file server that the fixture creates in SetUp, so nothing can be loaded or
 * saved before it. A restart is imitated by a second manager over a new Profile. Damaged, short
 * and unwritable files are produced on purpose to see what survives a failure.
 */
#include "game/shell/ProfilesManager.h"

#include "ShellTestFixture.h"
#include "platform/core/testing/FileSizeLimit.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string UserFolder = "userappdata:Lumvane Games/Vorn/";
// Built from UserFolder, so it must stay below it: globals in one source file are initialised in
// the order they are declared.
const std::string FileName = UserFolder + "Vorn_profiles.dat";

// Creates profiles as the dialog does: opened first when closed.
void AddProfiles(ProfilesManager& manager, std::initializer_list<const char16_t*> names)
{
    // The first profile closes the dialog, while later ones are added with the list left open. For
    // Ann and Bob the dialog is therefore opened twice and ends in ModeList, and a caller that
    // needs it closed must call CloseList. A failing ASSERT here leaves only this helper; the test
    // itself goes on.
    for (const char16_t* name : names) {
        if (manager.GetDialogMode() == ProfilesManager::ModeClosed) {
            ASSERT_TRUE(manager.ShowDialog(false));
        }
        ASSERT_TRUE(manager.ConfirmNewProfile(name));
    }
}

struct ProfilesManagerTest : shelltest::Fixture {
    void SetUp() override
    {
        // The base SetUp creates the file server that MakeDir uses, so it has to run first.
        shelltest::Fixture::SetUp();
        MakeDir(UserFolder);
    }

    // The archive classes take the virtual name, but std::filesystem and the byte helpers need the
    // real path. It goes through the file server, so it works only between SetUp and TearDown.
    std::string FilePath() { return Disk(FileName); }

    // A manager over `current` with the named profiles, the first selected,
    // saved to the file.
    void SaveList(const std::vector<std::string>& names)
    {
        Profile current;
        ProfilesManager manager(current);
        for (const std::string& name : names) {
            if (manager.GetDialogMode() == ProfilesManager::ModeClosed) {
                ASSERT_TRUE(manager.ShowDialog(false));
            }
            // The dialog takes UTF-16 text, while the names in the list are Windows-1251 bytes.
            ASSERT_TRUE(manager.ConfirmNewProfile(a_cp1251ToWide(name)));
        }
        // Creating a profile selects it, so without this step the last name would be the current
        // one in the file.
        manager.SelectProfile(0);
        manager.CloseList();
        manager.Save();
    }
};

TEST_F(ProfilesManagerTest, FileName)
{
    EXPECT_EQ(ProfilesManager::GetFileName(), FileName);
    EXPECT_EQ(ProfilesManager(g_profile).entityName, "<profiles>");
    // The same name and keep value are used in FileLayout to find the block in the file.
    EXPECT_EQ(ProfilesManager(g_profile).entityKeep, 0);
}

TEST_F(ProfilesManagerTest, MissingFileLeavesNoProfilesAndDefaults)
{
    Profile current;
    ProfilesManager manager(current);
    // A missing file is not treated as damage: the list stays empty, the current profile keeps its
    // defaults, the list heading is still logged and no .bad file appears.
    manager.Load();
    EXPECT_TRUE(manager.GetProfiles().empty());
    EXPECT_EQ(manager.GetSelected(), -1);
    EXPECT_EQ(current.name, "Player");
    EXPECT_TRUE(log.HasLine("Profiles list"));
    EXPECT_FALSE(fs::exists(FilePath() + ".bad"));
}

TEST_F(ProfilesManagerTest, SaveAndLoadRoundTrip)
{
    {
        Profile current;
        ProfilesManager manager(current);
        AddProfiles(manager, {u"Ann", u"Bob"});
        manager.SelectProfile(1);
        manager.CloseList();
        EXPECT_EQ(current.name, "Bob");
        // The changes go to the current profile and not to the list entry, so the check after Save
        // shows that the entry was updated from it.
        current.musicVolume = 0.25f;
        current.findAllMode = true;
        current.epilogueMode = true;
        current.transitionTrigger = true;
        current.dossiers.push_back("extra");
        manager.Save(); // the selected entry takes the current profile
        EXPECT_FLOAT_EQ(manager.GetProfiles()[1].musicVolume, 0.25f);
    }
    // Drops the lines logged while creating, so that the checks below see what Load wrote.
    log.Clear();
    Profile current;
    ProfilesManager manager(current);
    manager.Load();
    ASSERT_EQ(manager.GetProfiles().size(), 2u);
    EXPECT_EQ(manager.GetProfiles()[0].name, "Ann");
    EXPECT_EQ(manager.GetProfiles()[1].name, "Bob");
    EXPECT_EQ(manager.GetSelected(), 1);
    EXPECT_EQ(current.name, "Bob");
    EXPECT_FLOAT_EQ(current.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(manager.GetProfiles()[1].musicVolume, 0.25f);
    EXPECT_EQ(current.dossiers.back(), "extra");
    // Find-all mode survives a restart; the epilogue and the transition tip do not.
    EXPECT_TRUE(current.findAllMode);
    EXPECT_FALSE(current.epilogueMode);
    EXPECT_FALSE(current.transitionTrigger);
    EXPECT_TRUE(log.HasLine("Profiles list"));
    EXPECT_TRUE(log.HasLine("  Ann"));
    // The selected entry is marked with a star, the others are indented by two spaces.
    EXPECT_TRUE(log.HasLine("* Bob"));
}

// Reads the file step by step with the archive classes, without the manager, and so pins the order
// on disk: a version byte, the current profile, the entry count, then the entries. A change in
// that order would break files already saved by players. No Save is called here, because creating
// a profile writes the file.
TEST_F(ProfilesManagerTest, FileLayout)
{
    Profile current;
    ProfilesManager manager(current);
    AddProfiles(manager, {u"Ann", u"Bob"});
    manager.CloseList();

    aSerialize::aSerializeFile file;
    file.OpenLoad(FileName);
    EXPECT_EQ(file.GetNamedCount(), 1u);
    EXPECT_EQ(file.GetUnnamedCount(), 0u);
    auto block = file.BeginChild("<profiles>", 0);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetKeep(), 0);
    // Three unnamed children: the current profile and the two entries.
    EXPECT_EQ(block->GetUnnamedCount(), 3u);
    // Starts at a value other than the expected 0, so a read that stores nothing is noticed.
    uint8_t version = 0xFF;
    block->SerializeRaw(&version, 1);
    EXPECT_EQ(version, 0);
    std::vector<std::string> names;
    // Takes the next unnamed child of the block, so the calls must follow the order in the file.
    // The child begins with its own version byte, which is handed to Profile::Serialize, and it is
    // ended before the next one is begun.
    auto readProfile = [&] {
        Profile p;
        auto child = block->BeginChild("", 0);
        uint8_t v = 0xFF;
        child->SerializeRaw(&v, 1);
        EXPECT_EQ(v, 0);
        p.Serialize(*child, v);
        child->End();
        names.push_back(p.name);
    };
    readProfile();
    uint32_t count = 0;
    block->SerializeSize(count);
    EXPECT_EQ(count, 2u);
    for (uint32_t i = 0; i < count; ++i)
        readProfile();
    block->End();
    file.Close();
    // Bob comes first as the current profile, since the last one created is selected, and then
    // again as the second entry.
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Ann", "Bob"}));
}

TEST_F(ProfilesManagerTest, NamesAreKeptAsWindows1251)
{
    Profile current;
    ProfilesManager manager(current);
    AddProfiles(manager, {u"Анна"});
    // Four letters are four bytes here; in UTF-8 they would be eight.
    EXPECT_EQ(current.name, "\xC0\xED\xED\xE0");
    EXPECT_EQ(current.GetDisplayName(), u"Анна");
    EXPECT_NE(shelltest::ReadBytes(FilePath()).find("\xC0\xED\xED\xE0"), std::string::npos);
    // The log is UTF-8.
    EXPECT_TRUE(log.HasLine("Created new profile \"Анна\""));
    // Letter case is ignored in Cyrillic too.
    EXPECT_EQ(manager.FindByName(a_wideToCp1251(u"АННА")), 0);
    ASSERT_TRUE(manager.ShowDialog(false));
    // Differs from the stored name only in letter case, so it counts as taken and no second entry
    // is made.
    EXPECT_FALSE(manager.ConfirmNewProfile(u"аННа"));
    EXPECT_EQ(manager.GetProfiles().size(), 1u);
}

TEST_F(ProfilesManagerTest, FirstProfileIsCreatedThroughTheCreationWindow)
{
    Profile current;
    // Both options are set away from what a new profile should end up with, to show below that
    // fullScreen is carried over and showTips is not.
    current.fullScreen = false;
    current.showTips = false;
    ProfilesManager manager(current);
    manager.Load();
    EXPECT_FALSE(manager.ConfirmNewProfile(u"Ann")); // no dialog open
    EXPECT_TRUE(manager.ShowDialog(true));
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeFirstProfile);
    EXPECT_FALSE(manager.ShowDialog(false)); // open already

    // Names of nothing but spaces are refused, and the dialog stays open: the valid name further
    // down is accepted without another ShowDialog.
    for (const char16_t* blank : {u"", u" ", u"    "}) {
        EXPECT_FALSE(ProfilesManager::CanConfirmName(blank));
        EXPECT_FALSE(manager.ConfirmNewProfile(blank));
    }
    EXPECT_TRUE(manager.GetProfiles().empty());
    EXPECT_FALSE(fs::exists(FilePath()));

    EXPECT_TRUE(ProfilesManager::CanConfirmName(u" a "));
    // Spaces at both ends are cut off, the one inside the name is kept.
    ASSERT_TRUE(manager.ConfirmNewProfile(u"  Ann Lee  "));
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeClosed);
    ASSERT_EQ(manager.GetProfiles().size(), 1u);
    EXPECT_EQ(manager.GetSelected(), 0);
    EXPECT_EQ(current.name, "Ann Lee");
    EXPECT_FALSE(current.fullScreen); // display options carried over
    EXPECT_TRUE(current.showTips);
    EXPECT_TRUE(log.HasLine("Created new profile \"Ann Lee\""));
    EXPECT_TRUE(fs::exists(FilePath()));
}

TEST_F(ProfilesManagerTest, EscapeWithoutProfilesTakesTheDefaultName)
{
    Profile current;
    // A changed setting that a freshly made profile would not have. It tells the two ways of
    // leaving the window apart: cancelling stores the current profile with its settings under the
    // given name.
    current.musicVolume = 0.25f;
    ProfilesManager manager(current);
    // Asks for the ordinary dialog, but an empty list leads to the first-profile window all the
    // same.
    ASSERT_TRUE(manager.ShowDialog(false));
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeFirstProfile);
    manager.CancelNewProfile(u"Игрок");
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeClosed);
    ASSERT_EQ(manager.GetProfiles().size(), 1u);
    EXPECT_EQ(manager.GetSelected(), 0);
    EXPECT_EQ(current.GetDisplayName(), u"Игрок");
    EXPECT_FLOAT_EQ(manager.GetProfiles()[0].musicVolume, 0.25f); // the current profile itself
    EXPECT_TRUE(log.HasLine("Created new profile \"Игрок\""));
    EXPECT_TRUE(fs::exists(FilePath()));
}

TEST_F(ProfilesManagerTest, EscapeWithProfilesOnlyRefreshes)
{
    Profile current;
    ProfilesManager manager(current);
    AddProfiles(manager, {u"Ann"});
    ASSERT_TRUE(manager.ShowDialog(false));
    // The default name matters only while the list is empty. Here one profile exists, so nothing
    // is added and the list stays open.
    manager.CancelNewProfile(u"Player");
    EXPECT_EQ(manager.GetProfiles().size(), 1u);
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeList);
}

TEST_F(ProfilesManagerTest, ExistingNameIsSelectedNotCreated)
{
    Profile current;
    ProfilesManager manager(current);
    AddProfiles(manager, {u"Player", u"Bob"});
    EXPECT_EQ(manager.GetSelected(), 1);
    // Trimmed and compared without regard to case, this is entry 0. The answer is false because
    // nothing was created, yet the selection moves from 1 to 0.
    EXPECT_FALSE(manager.ConfirmNewProfile(u" player "));
    EXPECT_EQ(manager.GetProfiles().size(), 2u);
    EXPECT_EQ(manager.GetSelected(), 0);
    EXPECT_EQ(manager.FindByName("BOB"), 1);
    // Whole names are compared, so the beginning of a name finds nothing.
    EXPECT_EQ(manager.FindByName("Bo"), -1);
}

TEST_F(ProfilesManagerTest, ListDialogChoosesTheCurrentProfile)
{
    Profile current;
    ProfilesManager manager(current);
    // No profile yet: the creation window even with only-when-none.
    EXPECT_TRUE(manager.ShowDialog(true));
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeFirstProfile);
    // The window is already open, so the helper creates Ann in it directly and opens the list only
    // for Bob.
    AddProfiles(manager, {u"Ann", u"Bob"});
    manager.SelectProfile(0);
    manager.CloseList();
    EXPECT_EQ(current.name, "Ann");

    // With profiles, only-when-none opens nothing.
    EXPECT_FALSE(manager.ShowDialog(true));
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeClosed);

    // Changed while the dialog is closed; opening the list copies the current profile into its
    // selected entry, so the change is not lost when another profile is chosen.
    current.soundVolume = 0.5f;
    ASSERT_TRUE(manager.ShowDialog(false));
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeList);
    EXPECT_FLOAT_EQ(manager.GetProfiles()[0].soundVolume, 0.5f); // taken from the current one
    manager.SelectProfile(1);
    // An index beyond the end is ignored and the selection stays at 1.
    manager.SelectProfile(7); // no such row
    EXPECT_EQ(manager.GetSelected(), 1);
    manager.CloseList();
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeClosed);
    EXPECT_EQ(current.name, "Bob");
    // Bob keeps his own volume; the 0.5 set while Ann was current stays with Ann.
    EXPECT_FLOAT_EQ(current.soundVolume, 1.0f);
}

TEST_F(ProfilesManagerTest, DeletingMovesTheSelectionAndRemovesSavedGames)
{
    Profile current;
    ProfilesManager manager(current);
    AddProfiles(manager, {u"Ann", u"Bob", u"Cy Ro"});
    EXPECT_EQ(manager.GetDialogMode(), ProfilesManager::ModeList);
    EXPECT_EQ(manager.GetSelected(), 2);

    // A copy, because the entry is gone from the list after the deletion while its name and file
    // stem are still needed.
    const Profile doomed = manager.GetProfiles()[2];
    std::vector<std::string> files;
    // Three mode suffixes with two extensions give six files, all of which must go. The file of
    // Bob, written next to them, must stay.
    for (const char* mode : {"", "FA", "Epil"})
        for (const char* ext : {".save", ".lsg"})
            files.push_back(Disk(doomed.GetFileStem() + mode + ext));
    const std::string other = Disk(manager.GetProfiles()[1].GetFileStem() + ".save");
    for (const auto& f : files)
        shelltest::WriteBytes(f, "x");
    shelltest::WriteBytes(other, "x");

    // Row 2 was the last one, so the selection falls back to row 1 and Bob becomes current at
    // once, without CloseList.
    ASSERT_TRUE(manager.DeleteSelected());
    EXPECT_EQ(manager.GetSelected(), 1);
    EXPECT_EQ(current.name, "Bob");
    EXPECT_TRUE(log.HasLine("Profile \"Cy Ro\" deleted"));
    for (const auto& f : files)
        EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists(other));

    // The file follows the list.
    {
        // No Save was called after the deletion, so a second manager finding two profiles shows
        // that deleting writes the file itself.
        Profile reloaded;
        ProfilesManager again(reloaded);
        again.Load();
        EXPECT_EQ(again.GetProfiles().size(), 2u);
        EXPECT_EQ(reloaded.name, "Bob");
    }

    manager.SelectProfile(0);
    // When row 0 goes, Bob moves up into its place and the selected index remains 0.
    ASSERT_TRUE(manager.DeleteSelected());
    EXPECT_EQ(manager.GetSelected(), 0);
    EXPECT_EQ(manager.GetProfiles()[0].name, "Bob");
    // The only profile stays.
    EXPECT_FALSE(manager.CanDeleteSelected());
    EXPECT_FALSE(manager.DeleteSelected());
    EXPECT_EQ(manager.GetProfiles().size(), 1u);
}

TEST_F(ProfilesManagerTest, CreatingRemovesLeftoverSavedGamesOfTheName)
{
    // Needed only for its file stem, so that the files can be laid out before a profile named Ann
    // exists. Left in place, they would pass for the saved games of the new Ann.
    Profile probe;
    probe.name = "Ann";
    std::vector<std::string> files;
    for (const char* mode : {"", "FA", "Epil"})
        for (const char* ext : {".save", ".lsg"})
            files.push_back(Disk(probe.GetFileStem() + mode + ext));
    for (const auto& f : files)
        shelltest::WriteBytes(f, "x");

    Profile current;
    ProfilesManager manager(current);
    AddProfiles(manager, {u"Ann"});
    for (const auto& f : files)
        EXPECT_FALSE(fs::exists(f)) << f;
}

TEST_F(ProfilesManagerTest, DamagedFileIsMovedAsideBeforeTheNextSave)
{
    SaveList({"Ann", "Bob"});
    std::string bytes = shelltest::ReadBytes(FilePath());
    // A nonzero mask is sure to change the byte, while the file keeps its length, so it is the
    // checksum that fails.
    bytes[bytes.size() / 2] ^= 0x5A;
    shelltest::WriteBytes(FilePath(), bytes);

    log.Clear();
    Profile current;
    ProfilesManager manager(current);
    manager.Load();
    EXPECT_TRUE(manager.GetProfiles().empty());
    EXPECT_EQ(manager.GetSelected(), -1);
    EXPECT_TRUE(log.HasLine("Error loading profiles: CRC failed in file: '" + FileName + "'."));
    EXPECT_TRUE(log.HasLine("Damaged profiles file moved to " + FilePath() + ".bad"));
    EXPECT_FALSE(fs::exists(FilePath()));
    // The same bytes under the new name and nothing under the old one: the file was moved, not
    // rewritten.
    EXPECT_EQ(shelltest::ReadBytes(FilePath() + ".bad"), bytes);

    // The game goes on and saves a new file; the damaged one stays aside.
    ASSERT_TRUE(manager.ShowDialog(false));
    ASSERT_TRUE(manager.ConfirmNewProfile(u"Cy"));
    EXPECT_TRUE(fs::exists(FilePath()));
    EXPECT_EQ(shelltest::ReadBytes(FilePath() + ".bad"), bytes);
}

TEST_F(ProfilesManagerTest, PartlyReadFileKeepsWhatWasRead)
{
    // A well-formed archive whose count promises more profiles than it holds.
    Profile named;
    named.name = "Zed";
    Profile ann;
    ann.name = "Ann";
    {
        // Written in the order that Load reads: version, current profile, count, entries. The
        // count says 5 but one entry follows, so reading fails at the second.
        aSerialize::aSerializeFile file;
        file.OpenSave(FileName, false);
        auto block = file.BeginChild("<profiles>", 0);
        uint8_t version = 0;
        block->SerializeRaw(&version, 1);
        aSerialize::SerializeChild(*block, named);
        uint32_t count = 5;
        block->SerializeSize(count);
        aSerialize::SerializeChild(*block, ann);
        block->End();
        file.Close();
    }
    // Taken before Load, which moves the file away.
    const std::string bytes = shelltest::ReadBytes(FilePath());

    Profile current;
    ProfilesManager manager(current);
    manager.Load();
    EXPECT_TRUE(log.HasLine("Error loading profiles: There are no more saved child objects."));
    ASSERT_EQ(manager.GetProfiles().size(), 1u);
    // What was read before the failure is kept: Zed as the current profile and Ann as the only
    // entry. As Zed is not in the list, nothing is selected.
    EXPECT_EQ(manager.GetProfiles()[0].name, "Ann");
    EXPECT_EQ(current.name, "Zed");
    EXPECT_EQ(manager.GetSelected(), -1);
    EXPECT_EQ(shelltest::ReadBytes(FilePath() + ".bad"), bytes);

    // The current profile matches no entry: the list takes it before showing.
    ASSERT_TRUE(manager.ShowDialog(false));
    // Zed is appended behind Ann and selected, which gives two entries and index 1.
    ASSERT_EQ(manager.GetProfiles().size(), 2u);
    EXPECT_EQ(manager.GetSelected(), 1);
    EXPECT_EQ(manager.GetProfiles()[1].name, "Zed");
}

TEST_F(ProfilesManagerTest, CurrentProfileMatchingNoEntryIsNotSelected)
{
    SaveList({"Ann", "Bob"});
    {
        // Rename the current profile in the file.
        Profile current;
        ProfilesManager manager(current);
        manager.Load();
        // Save would copy this name into the selected entry and the two would match again. Writing
        // the entity directly leaves Other as the current profile beside the entries Ann and Bob.
        current.name = "Other";
        // Written without the synchronisation of Save.
        aSerialize::aSerializeFile file;
        file.OpenSave(FileName, false);
        aSerialize::SerializeEntity(file, manager);
        file.Close();
    }
    Profile current;
    ProfilesManager manager(current);
    manager.Load();
    EXPECT_EQ(manager.GetSelected(), -1);
    // A current profile without an entry is not damage, so the file stays where it is.
    EXPECT_FALSE(fs::exists(FilePath() + ".bad"));
    EXPECT_TRUE(log.HasLine("  Ann"));
    EXPECT_TRUE(log.HasLine("  Bob"));
}

TEST_F(ProfilesManagerTest, FailedWriteKeepsTheOldFile)
{
    SaveList({"Ann"});
    const std::string before = shelltest::ReadBytes(FilePath());
    constexpr size_t Limit = 2048;
    // The old file has to fit under the limit, or the size of the new one would prove nothing.
    ASSERT_LT(before.size(), Limit);

    Profile current;
    ProfilesManager manager(current);
    manager.Load();
    ASSERT_TRUE(manager.ShowDialog(false));
    // Opening the list leaves the file as it was.
    EXPECT_EQ(shelltest::ReadBytes(FilePath()), before);
    // The log stays below the limit; the list outgrows it.
    log.Clear();
    {
        testkit::FileSizeLimit limit(Limit);
        // The name is stored twice, in the current profile and in its entry, so 2 x 1500 = 3000
        // bytes exceed the 2048 allowed. The answer is still true: the profile exists in memory
        // although the file could not be written.
        EXPECT_TRUE(manager.ConfirmNewProfile(std::u16string(1500, u'n')));
    }
    EXPECT_TRUE(log.HasLine("Error saving profiles: Error creating file: '" + FilePath() + "'."));
    EXPECT_EQ(shelltest::ReadBytes(FilePath()), before);
    // No half-written file is left beside it.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FilePath()).parent_path())) {
        (void)entry;
        ++entries;
    }
    // The one entry is the old profiles file, so there is no temporary file and no .bad file
    // either.
    EXPECT_EQ(entries, 1);

    // Without the limit the same list is written.
    manager.Save();
    EXPECT_GT(shelltest::ReadBytes(FilePath()).size(), Limit);
}

} // namespace
