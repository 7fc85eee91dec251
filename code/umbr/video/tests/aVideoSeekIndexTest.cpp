/*
 * Checks how a seek index is written to disk, read back, and redirected to a cache folder. Load
 * ties an index to a path even when it finds no file, SetEntry fills it and Save writes it. A
 * second index then loads the same path, so its entries come from the file and not from memory.
 */
#include "umbr/video/aVideoSeekIndex.h"

#include "VideoTestSupport.h"

namespace {
struct aVideoSeekIndexTest : VideoTempDir {
    void TearDown() override
    {
        // The cache folder is static and would outlive the test, so it is reset here for the tests
        // that follow.
        aVideoSeekIndex::SetCacheFolder("");
        VideoTempDir::TearDown();
    }
};
} // namespace

TEST_F(aVideoSeekIndexTest, SavesAndReloads250Frames)
{
    aVideoSeekIndex index;
    EXPECT_FALSE(index.Load(Path("v.seek")));
    EXPECT_TRUE(index.NeedsBuild());
    for (uint32_t f = 0; f < 250; ++f)
        index.SetEntry(f, {f / 16 * 16, 1000 + f * 10});
    index.Finish();
    index.Save();
    const auto bytes = ReadBytes(Path("v.seek"));
    // A four-byte count and 250 records of eight bytes: 4 + 250 * 8 = 2004. Each record holds the
    // key frame, then the offset, low byte first.
    ASSERT_EQ(bytes.size(), 2004u);
    EXPECT_EQ(bytes[0], 250);
    EXPECT_EQ(bytes[4 + 8 * 17], 16); // frame 17's key frame
    EXPECT_EQ(bytes[8 + 8 * 1], 0xF2); // frame 1's offset 1010 = 0x3F2
    EXPECT_EQ(bytes[9 + 8 * 1], 0x03);

    aVideoSeekIndex again;
    EXPECT_TRUE(again.Load(Path("v.seek")));
    EXPECT_FALSE(again.NeedsBuild());
    ASSERT_EQ(again.GetCount(), 250u);
    ASSERT_NE(again.Find(249), nullptr);
    EXPECT_EQ(again.Find(249)->keyFrame, 240u);
    EXPECT_EQ(again.Find(249)->offset, 3490u);
    EXPECT_EQ(again.Find(250), nullptr);
    again.Clear();
    EXPECT_TRUE(again.NeedsBuild());
    EXPECT_EQ(again.GetCount(), 0u);
}

TEST_F(aVideoSeekIndexTest, GapsAreRenumberedAndEmptyIndexWritesNothing)
{
    aVideoSeekIndex index;
    index.Load(Path("gap.seek"));
    index.Save();
    EXPECT_FALSE(std::filesystem::exists(Path("gap.seek")));
    // Entries are set out of order and with gaps. Records carry no frame number, so after
    // reloading, frames 2 and 5 become 0 and 1.
    index.SetEntry(5, {5, 50});
    index.SetEntry(2, {2, 20});
    index.Save();
    aVideoSeekIndex again;
    ASSERT_TRUE(again.Load(Path("gap.seek")));
    ASSERT_EQ(again.GetCount(), 2u);
    EXPECT_EQ(again.Find(0)->offset, 20u);
    EXPECT_EQ(again.Find(1)->offset, 50u);
}

TEST_F(aVideoSeekIndexTest, ShortOrBrokenFilesAreTreatedAsAbsent)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        uint32_t count;
    } cases[] = {
        {"empty", {}, false, 0},
        {"three", {1, 0, 0}, false, 0},
        {"zero", {0, 0, 0, 0}, true, 0},
        {"short", {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0}, false, 0},
        {"huge", {0xff, 0xff, 0xff, 0xff, 1, 2, 3, 4}, false, 0},
        {"extra", {1, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 1}, true, 1},
    };
    for (const Case& c : cases) {
        WriteBytes(c.name, c.bytes);
        aVideoSeekIndex index;
        EXPECT_EQ(index.Load(Path(c.name)), c.loads) << c.name;
        EXPECT_EQ(index.GetCount(), c.count) << c.name;
    }
    EXPECT_TRUE(log.HasFragment("is shorter than its 4294967295 records"));
}

TEST_F(aVideoSeekIndexTest, UnwritableFolderFallsBackToTheCache)
{
    const std::string cache = Path("cache") + "/";
    const std::string target = Path("readonly/v.seek"); // its folder does not exist
    aVideoSeekIndex index;
    index.Load(target);
    index.SetEntry(0, {0, 7});
    index.Save(); // no cache folder: only logged
    EXPECT_TRUE(log.HasLine("aVideoSeekIndex::Save - cannot write " + target));

    aVideoSeekIndex::SetCacheFolder(cache);
    // The entry survives the failed save, so the same index can be saved again once a cache folder
    // is set.
    index.Save();
    EXPECT_FALSE(std::filesystem::exists(target));
    const std::string cached = aVideoSeekIndex::CachePath(target);
    EXPECT_EQ(cached.rfind(cache, 0), 0u);
    EXPECT_EQ(ReadBytes(cached).size(), 12u);
    // Equal file names in different folders must not share a cached file.
    EXPECT_NE(aVideoSeekIndex::CachePath(Path("other/v.seek")), cached);

    aVideoSeekIndex again;
    ASSERT_TRUE(again.Load(target));
    EXPECT_EQ(again.Find(0)->offset, 7u);
    // Even when read from the cache, the index reports the path it was asked for.
    EXPECT_EQ(again.GetPath(), target);
}
