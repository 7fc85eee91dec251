/*
 * Checks which names count as temporaries of an atomic write, and that a clean-up pass over a
 * folder takes just the abandoned ones. The name check is a plain table. The folder check builds a
 * real folder of leftovers and things to keep, runs the pass and compares the names that remain.
 * It then gives up a file lock and runs the pass again, so its second half relies on the state the
 * first half left.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/testing/PlatTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fsys = std::filesystem;

namespace {
void Put(const fsys::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A set is compared because a directory iterator gives entries in no fixed order.
std::set<std::string> Names(const fsys::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fsys::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
} // namespace

TEST(AtomicFile, TemporaryNamePattern)
{
    // A match needs at least one character, then lower-case ".tmp", then exactly six letters or
    // digits that end the name.
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"Vorn_profiles.dat.tmpAb12Cd", true}, {"x.tmp000000", true},
        {".tmpAb12Cd", false},                  // nothing before the mark
        {"a.dat.tmpAb12C", false},              // five characters
        {"a.dat.tmpAb12Cde", false},            // seven
        {"a.dat.tmpAb-2Cd", false},             // not a letter or digit
        {"a.dat.tmpAb12Cd.bak", false},         {"a.dat.TMPAb12Cd", false},
        {"a.dat", false},                       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::fs::IsTemporaryName(c.name), c.temporary) << c.name;
}

// What a killed write left is removed at the next start; the files themselves,
// look-alikes, folders, links and temporary files still held by a writer stay.
TEST(AtomicFile, LeftoversOfInterruptedWritesAreRemoved)
{
    testkit::TempDir dir;
    const fsys::path folder = dir.Dir();
    ASSERT_TRUE(plat::fs::WriteFileAtomic((folder / "Vorn_profiles.dat").string(), "complete", 8));
    Put(folder / "Vorn_profiles.dat.tmpAb12Cd", "half a fi");
    Put(folder / "Vorn_profiles.dat.tmpZZ99zz", "");
    Put(folder / "notes.tmpAb12C", "mine");
    Put(folder / "notes.tmp", "mine");
    fsys::create_directory(folder / "folder.tmpAb12Cd");
    Put(folder / "target", "kept");
    fsys::create_symlink(folder / "target", folder / "link.tmpAb12Cd");
    Put(folder / "busy.dat.tmpQw12Er", "being written");
    // flock locks belong to one opening of a file, so a second opening conflicts with this one
    // even inside the same process. That lets the test play the busy writer itself.
    const int busy = ::open((folder / "busy.dat.tmpQw12Er").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    // The two are Ab12Cd and the empty ZZ99zz: size plays no part.
    EXPECT_EQ(plat::fs::RemoveLeftoverTemporaries(folder.string()), 2);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"Vorn_profiles.dat", "notes.tmpAb12C", "notes.tmp",
                                                    "folder.tmpAb12Cd", "target", "link.tmpAb12Cd",
                                                    "busy.dat.tmpQw12Er"}));
    EXPECT_EQ(testkit::ReadAll(folder / "Vorn_profiles.dat"), "complete");
    EXPECT_EQ(testkit::ReadAll(folder / "target"), "kept");

    // once the writer lets go, it is a leftover too
    ::close(busy);
    EXPECT_EQ(plat::fs::RemoveLeftoverTemporaries(folder.string()), 1);
    EXPECT_FALSE(fsys::exists(folder / "busy.dat.tmpQw12Er"));
    // A folder that is missing or unnamed counts as nothing removed, not as an error.
    EXPECT_EQ(plat::fs::RemoveLeftoverTemporaries((folder / "missing").string()), 0);
    EXPECT_EQ(plat::fs::RemoveLeftoverTemporaries(""), 0);
}
