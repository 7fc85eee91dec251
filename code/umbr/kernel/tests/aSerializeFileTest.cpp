/*
 * Checks the save file format from both sides: trees are written with aSerializeFile and compared
 * with pinned bytes, and cut, damaged or deeply nested images are loaded to compare the error
 * codes. A file is the root block followed by a four-byte CRC; a block is a keep byte, a data
 * length with its data, then counted unnamed and named children. OpenSave or OpenLoad starts an
 * operation, values and blocks follow in a fixed order, and Close ends it, writing the file after
 * a save. Sample is the shared test tree, and the fixture gives each of its tests a folder.
 */
#include "platform/core/LittleEndian.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeValues.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

using namespace aSerialize;
using namespace testkit::serialize;
namespace fs = std::filesystem;

namespace {

struct Entity : aSerializeEntity {
    using aSerializeEntity::aSerializeEntity;
    int32_t value = 0;
    void Serialize(aSerializeUnit& node, uint8_t) { SerializeValue(node, value); }
};

// Every kind of value and block, nested; Fill writes or reads it.
struct Sample {
    std::string text = "text";
    std::u16string wide = u"w\u00E9";
    std::vector<std::string> texts{"a", "bb"};
    std::list<std::string> list{"l"};
    std::vector<int32_t> ints{1, -2, 3};
    std::vector<float> floats{0.25f};
    std::map<std::string, std::string> map{{"k2", "v2"}, {"k1", "v1"}};
    double number = 2.5;
    bool flag = true;
    // The 1 is the keep byte, so this block is flagged while inner keeps the default; both kinds
    // occur in the image.
    Entity named{"<Named>", 1};
    Entity inner{"<Inner>"};

    // The order of these calls is the file format. Saving and loading share this code, so swapping
    // two lines would still round-trip but would break the pinned bytes and older saves.
    void Serialize(aSerializeUnit& node, uint8_t)
    {
        SerializeString(node, text);
        SerializeWString(node, wide);
        SerializeStringVector(node, texts);
        SerializeStringList(node, list);
        SerializeIntVector(node, ints);
        SerializeIntVector(node, floats);
        SerializeStringMap(node, map);
        SerializeValue(node, number);
        SerializeValue(node, flag);
        SerializeEntity(node, named);
        // Wraps inner in an extra unnamed block, which puts a named block two levels below the
        // sample. The block must be ended before Serialize returns.
        auto block = node.BeginChild("", 0);
        SerializeEntity(*block, inner);
        block->End();
    }
    // Compares the entities by value only; their names and keep bytes are not part of the result.
    bool operator==(const Sample& o) const
    {
        return text == o.text && wide == o.wide && texts == o.texts && list == o.list && ints == o.ints &&
               floats == o.floats && map == o.map && number == o.number && flag == o.flag &&
               named.value == o.named.value && inner.value == o.inner.value;
    }
};

// Each field differs from what the round trip expects, so a field the load fails to set is
// noticed. The containers are both longer and shorter than the saved ones: list has three entries
// against one, ints one against three.
Sample Changed()
{
    Sample s;
    s.text = "other";
    s.wide = u"";
    s.texts = {};
    s.list = {"x", "y", "z"};
    s.ints = {9};
    s.floats = {};
    s.map = {};
    s.number = 0;
    s.flag = false;
    s.named.value = 0;
    s.inner.value = 0;
    return s;
}

Bytes WithCrc(Bytes body)
{
    // Computed before the append, so the check value covers the body and not itself. It is stored
    // low byte first.
    uint32_t crc = Crc32(body.data(), body.size());
    plat::le::Append32(body, crc);
    return body;
}

// The file image of a small tree of every block kind.
Bytes SampleImage()
{
    aSerializeFile file;
    file.OpenSave("", true);
    Sample s;
    s.named.value = 5;
    s.inner.value = 6;
    SerializeChild(file, s);
    file.Close();
    // The tree outlives the operation, so the image can still be made after Close.
    return file.MakeFileImage();
}

struct aSerializeFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time in separate processes out
        // of each other's folders.
        dir = fs::temp_directory_path() /
              ("aSerializeFile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    void WriteBytes(const std::string& path, const Bytes& bytes) const
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that can't be opened yields empty bytes rather than an error.
    Bytes ReadBytes(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

std::string ToHex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// Gives the code raised by loading the bytes, or -1 when the load succeeds. The load is not
// closed, so unclaimed children don't matter here.
int LoadCode(const Bytes& bytes)
{
    aSerializeFile file;
    return ThrownCode([&] { file.OpenLoadImage(bytes, "mem"); });
}

} // namespace

TEST_F(aSerializeFileTest, EmptyRootFileBytesAreExact)
{
    aSerializeFile file;
    file.OpenSave(Path("empty.save"), true);
    file.Close();
    // Keep byte 00, then three size words F0 00 for no data, no unnamed and no named children. The
    // last four bytes are the CRC 0x1A24317D of the seven before it, low byte first.
    EXPECT_EQ(ReadBytes(Path("empty.save")),
              (Bytes{0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0x7D, 0x31, 0x24, 0x1A}));
    EXPECT_EQ(file.mode, aSerializeUnit::MODE_NONE);
}

TEST_F(aSerializeFileTest, OneNamedEntityFileBytesAreExact)
{
    aSerializeFile file;
    file.OpenSave(Path("a.save"), true);
    Entity a("<A>");
    a.value = 7;
    SerializeEntity(file, a);
    file.Close();
    // After the root's named count F0 10 01 come the name length D0 10 03, the three bytes of <A>,
    // keep byte 00 and data length B0 10 05. The five data bytes are version 00 and the value 7;
    // two zero counts and the CRC follow. In a size word the high half of the second byte tells
    // how many value bytes follow.
    const Bytes expected{0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x10, 0x01, 0xD0, 0x10, 0x03, 0x3C, 0x41, 0x3E, 0x00, 0xB0,
                         0x10, 0x05, 0x00, 0x07, 0x00, 0x00, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xEA, 0x8C, 0x49, 0x91};
    EXPECT_EQ(ReadBytes(Path("a.save")), expected);

    aSerializeFile back;
    back.OpenLoad(Path("a.save"));
    Entity b("<A>");
    SerializeEntity(back, b);
    back.Close();
    EXPECT_EQ(b.value, 7);
}

// Saves made before must load and new saves must not change by a byte: a
// small tree of every block kind, and a large one whose counts and lengths
// take two- and three-byte size words, against their pinned bytes.
TEST_F(aSerializeFileTest, NestedTreeFileBytesArePinned)
{
    const Bytes sample = SampleImage();
    // The map entries appear as k1, k2 although Sample lists k2 first, because std::map sorts its
    // keys. The wide string has length 2 and takes four bytes, 77 00 E9 00, so its length counts
    // characters.
    EXPECT_EQ(ToHex(sample), "00f000f010010060155800a0100474657874c010027700e900c01002f0100161c010026262f01001f010016cd0100301000000feffffff03000000f010010000803ec01002c010026b31c010027631c010026b32c010027632000000000000044001f0100100f000f000f010019010073c496e6e65723e00b010050006000000f000f000f010019010073c4e616d65643e01b010050005000000f000f000f000ec48aa5b");

    aSerializeFile file;
    file.OpenSave(Path("big.save"), true);
    for (int32_t i = 0; i < 300; ++i) {
        auto block = file.BeginChild("", static_cast<uint8_t>(i & 1));
        SerializeValue(*block, i);
        // True for 0, 100 and 200. Their runs hold 20000, 20100 and 20200 numbers, so a run's
        // count needs two value bytes, while its data length, 80004 for the first, needs three.
        if (i % 100 == 0) {
            auto inner = block->BeginChild("n" + std::to_string(i), 1);
            std::vector<int32_t> run(i + 20000);
            // The product is unsigned, so it wraps instead of overflowing. The numbers spread over
            // the whole 32-bit range, which makes a lost or moved byte show.
            for (size_t k = 0; k < run.size(); ++k)
                run[k] = static_cast<int32_t>(k * 2654435761u);
            SerializeIntVector(*inner, run);
            inner->End();
        }
        block->End();
    }
    file.Close();
    const Bytes big = ReadBytes(Path("big.save"));
    EXPECT_EQ(big, file.MakeFileImage());
    ASSERT_EQ(big.size(), 244877u);
    EXPECT_EQ(plat::le::Read32(big.data() + big.size() - 4), 0xAEE8D325u);
    // The bytes 00 22 2C 01 after the root's data length are the unnamed count: two value bytes,
    // 0x012C = 300. The first child follows with keep byte 00, data length 4, value 0, no unnamed
    // and one named child, whose name has length 2 and begins with n.
    EXPECT_EQ(ToHex(Bytes(big.begin(), big.begin() + 24)), "00f00000222c0100a0100400000000f000f01001c010026e");

    aSerializeFile back;
    back.OpenLoad(Path("big.save"));
    for (int32_t i = 0; i < 300; ++i) {
        // The 0 passed here has no effect on a load: GetKeep below still returns the saved i & 1.
        auto block = back.BeginChild("", 0);
        int32_t value = -1;
        SerializeValue(*block, value);
        ASSERT_EQ(value, i);
        ASSERT_EQ(block->GetKeep(), i & 1);
        ASSERT_EQ(block->GetNamedCount(), i % 100 == 0 ? 1u : 0u);
        if (i % 100 == 0) {
            auto inner = block->BeginChild("n" + std::to_string(i), 0);
            std::vector<int32_t> run;
            SerializeIntVector(*inner, run);
            ASSERT_EQ(run.size(), static_cast<size_t>(i + 20000));
            EXPECT_EQ(run.back(), static_cast<int32_t>((run.size() - 1) * 2654435761u));
            inner->End();
        }
        block->End();
    }
    back.Close();
}

TEST_F(aSerializeFileTest, NestedBlocksOfEveryValueKindRoundTrip)
{
    const Bytes image = SampleImage();
    WriteBytes(Path("s.save"), image);
    aSerializeFile file;
    file.OpenLoad(Path("s.save"));
    Sample loaded = Changed();
    SerializeChild(file, loaded);
    file.Close();
    Sample expected;
    expected.named.value = 5;
    expected.inner.value = 6;
    // The keep bytes are not compared here; the image comparison below covers them.
    EXPECT_TRUE(loaded == expected);
    // The same tree saves to the same bytes.
    EXPECT_EQ(file.MakeFileImage(), image);
}

TEST_F(aSerializeFileTest, NamedChildrenAreSavedInNameOrder)
{
    aSerializeFile file;
    file.OpenSave("", true);
    // Begun in neither sorted nor reverse order. The file must have B, a, b, so names sort by byte
    // value and capitals come before small letters.
    for (const char* name : {"b", "a", "B"}) {
        auto child = file.BeginChild(name, 0);
        child->End();
    }
    file.Close();
    Bytes image = file.MakeFileImage();
    std::string text(image.begin(), image.end());
    EXPECT_LT(text.find('B'), text.find('a'));
    EXPECT_LT(text.find('a'), text.find('b'));
}

TEST_F(aSerializeFileTest, ResaveKeepsFlaggedBlocksUnlessClearAll)
{
    const std::string path = Path("k.save");
    {
        aSerializeFile file;
        file.OpenSave(path, true);
        Entity kept("<Kept>", 1), dropped("<Dropped>");
        kept.value = 3;
        SerializeEntity(file, kept);
        SerializeEntity(file, dropped);
        file.Close();
    }
    aSerializeFile file;
    file.OpenLoad(path);
    // Ends the load but leaves the loaded blocks in the tree. The save below adds nothing itself,
    // so what it writes comes from those blocks.
    file.Abort();
    // With false the save starts from the blocks whose keep byte is set, so <Kept> survives with
    // its value 3 and <Dropped> goes. With true, further down, even <Kept> is removed.
    file.OpenSave(path, false);
    file.Close();
    {
        aSerializeFile check;
        check.OpenLoad(path);
        EXPECT_TRUE(check.HasChild("<Kept>"));
        EXPECT_FALSE(check.HasChild("<Dropped>"));
        Entity kept("<Kept>");
        SerializeEntity(check, kept);
        EXPECT_EQ(kept.value, 3);
        check.Close();
    }
    file.OpenSave(path, true);
    file.Close();
    aSerializeFile check;
    check.OpenLoad(path);
    EXPECT_FALSE(check.HasChild("<Kept>"));
}

TEST_F(aSerializeFileTest, LoadMergesIntoTheTree)
{
    aSerializeFile file;
    file.OpenSave("", true);
    // Gives the root one of each: a named block, a data byte and an unnamed block. Only the named
    // one survives the load; data and unnamed blocks are replaced by the file's.
    file.BeginChild("<OnlyInTree>", 0)->End();
    uint8_t b = 1;
    file.SerializeRaw(&b, 1);
    file.BeginChild("", 0)->End();
    file.Close();
    file.OpenLoadImage(SampleImage(), "mem");
    EXPECT_TRUE(file.HasChild("<OnlyInTree>"));
    EXPECT_EQ(file.GetUnnamedCount(), 1u); // the file's, not the tree's
    EXPECT_TRUE(file.GetData().empty());
    Sample s;
    SerializeChild(file, s);
    // Passes although <OnlyInTree> was not read: a named block left over is no error, unlike the
    // unclaimed unnamed one in the next test.
    file.Close();
}

TEST_F(aSerializeFileTest, CloseChecksTheRootAndTheOperation)
{
    aSerializeFile file;
    EXPECT_EQ(ThrownCode([&] { file.Close(); }), EXC_NO_OPERATION);
    file.OpenLoadImage(SampleImage(), "mem");
    // The refused Close leaves the load running, which is why Abort has to follow before the next
    // open.
    EXPECT_EQ(ThrownCode([&] { file.Close(); }), EXC_CHILDREN_NOT_CLAIMED);
    file.Abort();
    // A failed open leaves no operation behind, so OpenSave can follow directly; the second
    // OpenSave is refused because the first is still running.
    EXPECT_EQ(ThrownCode([&] { file.OpenLoad(Path("none")); }), EXC_OPEN_FILE);
    file.OpenSave("", true);
    EXPECT_EQ(ThrownCode([&] { file.OpenSave("", true); }), EXC_OPERATION_NOT_FINISHED);
}

TEST_F(aSerializeFileTest, MissingEmptyAndShortFiles)
{
    struct Case {
        const char* what;
        const char* name;
        // Without a value no file is written at all, which keeps a missing file apart from an
        // empty one.
        std::optional<Bytes> bytes;
        int code;
    };
    const Case cases[] = {
        {"missing", "missing.save", std::nullopt, EXC_OPEN_FILE},
        {"empty", "empty.save", Bytes{}, EXC_OPEN_FILE},
        {"one byte", "1.save", Bytes{0x00}, EXC_NO_MORE_DATA},
        {"three bytes", "3.save", Bytes{0x00, 0xF0, 0x00}, EXC_NO_MORE_DATA},
        // Four bytes hold the check value of nothing; the tree walk then fails.
        {"check only", "4.save", Bytes{0, 0, 0, 0}, EXC_SIZE_TYPE},
    };
    for (const auto& c : cases) {
        if (c.bytes)
            WriteBytes(Path(c.name), *c.bytes);
        aSerializeFile file;
        try {
            file.OpenLoad(Path(c.name));
            ADD_FAILURE() << c.what;
        } catch (const aSerializeException& e) {
            EXPECT_EQ(e.GetCode(), c.code) << c.what;
            if (c.code == EXC_OPEN_FILE) {
                EXPECT_EQ(e.GetDescription(), "Error opening file: '" + Path(c.name) + "'.");
            }
        }
        // A failed load must not leave the object in load mode, or the next open would be refused.
        EXPECT_EQ(file.mode, aSerializeUnit::MODE_NONE);
    }
}

TEST_F(aSerializeFileTest, EveryTruncationAndFlippedByteFailsTheCheck)
{
    const Bytes image = SampleImage();
    for (size_t size = 0; size < image.size(); ++size) {
        Bytes cut(image.begin(), image.begin() + static_cast<ptrdiff_t>(size));
        // Below four bytes there is no room for a check value. Size 0 gives EXC_NO_MORE_DATA here,
        // whereas an empty file on disk counts as one that can't be opened.
        EXPECT_EQ(LoadCode(cut), size < 4 ? EXC_NO_MORE_DATA : EXC_CRC_FAILED) << size;
    }
    for (size_t i = 0; i < image.size(); ++i) {
        // Flips the lowest and the highest bit of each byte, the four check bytes included. A CRC
        // finds any single-bit error, so no position may get through.
        for (uint8_t mask : {0x01, 0x80}) {
            Bytes bad = image;
            bad[i] ^= mask;
            EXPECT_EQ(LoadCode(bad), EXC_CRC_FAILED) << i;
        }
    }
    WriteBytes(Path("crc.save"), [&] {
        Bytes bad = image;
        bad.back() ^= 1;
        return bad;
    }());
    aSerializeFile file;
    try {
        file.OpenLoad(Path("crc.save"));
        FAIL();
    } catch (const aSerializeException& e) {
        EXPECT_EQ(e.GetDescription(), "CRC failed in file: '" + Path("crc.save") + "'.");
    }
    // A failed check leaves the tree as it was.
    EXPECT_EQ(file.GetNamedCount(), 0u);
    EXPECT_EQ(file.GetUnnamedCount(), 0u);
}

// Damage behind a matching check value: the tree walk itself must stop with
// the archive's codes and stay inside the buffer.
TEST_F(aSerializeFileTest, DamageBehindAValidCheckRaisesTheArchiveCodes)
{
    const Bytes image = SampleImage();
    const Bytes body(image.begin(), image.end() - 4);
    for (size_t size = 0; size < body.size(); ++size) {
        // The check value is made anew for each cut body, so the load gets past it and the tree
        // walk meets the missing bytes.
        const int code = LoadCode(WithCrc(Bytes(body.begin(), body.begin() + static_cast<ptrdiff_t>(size))));
        EXPECT_TRUE(code == EXC_NO_MORE_DATA || code == EXC_SIZE_TYPE || code == EXC_DATA_NOT_CLAIMED)
            << size << " gave " << code;
    }
    // No code is expected here, since a flipped data byte can leave a readable tree. Other
    // exceptions aren't caught, so one would fail the test.
    for (size_t i = 0; i < body.size(); ++i) {
        Bytes bad = body;
        bad[i] ^= 0xFF;
        aSerializeFile file;
        try {
            file.OpenLoadImage(WithCrc(bad), "mem");
        } catch (const aSerializeException&) {
        }
    }

    // Bodies made of a keep byte and size words.
    auto sw = [](uint32_t v) { return SaveBytes([&](aSerializeUnit& n) { n.SerializeSize(v); }); };
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const Bytes keep{0x00}, zero = sw(0), big = sw(0xFFFFFFFF);
    struct Case {
        const char* what;
        Bytes body;
        int code;
    };
    // A root body is a keep byte followed by data length, unnamed count and named count. F1 00
    // differs from the valid F0 00 in one check bit, and F0 50 claims five value bytes where a
    // 32-bit size has at most four.
    const Case cases[] = {
        // The root's data length with one check bit flipped.
        {"check bits", join({keep, {0xF1, 0x00}, zero, zero}), EXC_SIZE_TYPE},
        {"n of 5", join({keep, {0xF0, 0x50}, zero, zero}), EXC_SIZE_TYPE},
        {"data length 2^32-1", join({keep, big, zero, zero}), EXC_NO_MORE_DATA},
        {"unnamed count 2^32-1", join({keep, zero, big, zero}), EXC_NO_MORE_DATA},
        {"named count 2^32-1", join({keep, zero, zero, big}), EXC_NO_MORE_DATA},
        {"name length 2^32-1", join({keep, zero, zero, sw(1), big, keep, zero, zero, zero}), EXC_NO_MORE_DATA},
        {"unnamed count beyond the bytes", join({keep, zero, sw(2), keep, zero, zero, zero, zero}),
         EXC_NO_MORE_DATA},
        {"a byte too many", join({keep, zero, zero, zero, keep}), EXC_DATA_NOT_CLAIMED},
        // The check value is then read as the missing size word.
        {"a size word too few", join({keep, zero, zero}), EXC_SIZE_TYPE},
        {"a byte too few", join({keep, zero, zero, {0xF0}}), EXC_SIZE_TYPE},
        {"a child too few", join({keep, zero, sw(1), zero}), EXC_NO_MORE_DATA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadCode(WithCrc(c.body)), c.code) << c.what;
}

TEST_F(aSerializeFileTest, NestingDepthOfAFileIsBounded)
{
    auto image = [](int depth) {
        aSerializeFile file;
        file.OpenSave("", true);
        // Each unit is the child of the one before, with named and unnamed blocks taking turns, so
        // the depth is counted through both kinds. None is ended; the image is made while the save
        // is still open.
        std::vector<std::shared_ptr<aSerializeUnit>> chain{file.BeginChild("", 0)};
        for (int i = 1; i < depth; ++i)
            chain.push_back(chain.back()->BeginChild(i % 2 ? "n" : "", 0));
        return file.MakeFileImage();
    };
    // -1 means nothing was raised. The limit lies somewhere from 200 up to below 300 levels, and
    // going past it is reported like missing data.
    EXPECT_EQ(LoadCode(image(200)), -1);
    EXPECT_EQ(LoadCode(image(300)), EXC_NO_MORE_DATA);
}

TEST_F(aSerializeFileTest, FailedWriteRaisesAndKeepsThePreviousSave)
{
    const std::string path = Path("game.save");
    aSerializeFile file;
    file.OpenSave(path, true);
    Entity first("<E>");
    first.value = 1;
    SerializeEntity(file, first);
    file.Close();
    const Bytes previous = ReadBytes(path);

    file.OpenSave(path, true);
    Entity big("<E>");
    SerializeEntity(file, big);
    // Makes the file far longer than the 512 bytes allowed below, so the write has to fail part of
    // the way.
    std::string filler(4096, 'x');
    SerializeString(file, filler);

    // A full disk: writes beyond 512 bytes fail.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that Close can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered: it can be raised again up to the hard limit without special
    // rights.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = -1;
    std::string description;
    // Code and description are only stored here and compared after the limit and the signal
    // handler are back, so the checks themselves run without the limit.
    try {
        file.Close();
    } catch (const aSerializeException& e) {
        code = e.GetCode();
        description = e.GetDescription();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(code, EXC_CREATE_FILE);
    EXPECT_EQ(description, "Error creating file: '" + path + "'.");
    // The old save must be intact byte for byte, so a failed write may not have touched it.
    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "game.save"); // no temporary left
    // Nothing of the tree is lost: the save can be finished.
    EXPECT_EQ(file.mode, aSerializeUnit::MODE_SAVE);
    file.Close();
    aSerializeFile back;
    back.OpenLoad(path);
    // The root's data is the filler and its size word: 4096 is 0x1000, two value bytes after the
    // two leading ones, which makes 4. The entity lies in its own block and isn't counted.
    EXPECT_EQ(back.GetData().size(), filler.size() + 4);
}

TEST_F(aSerializeFileTest, WriteIntoAMissingFolderRaises)
{
    aSerializeFile file;
    file.OpenSave(Path("no/such/folder.save"), true);
    // OpenSave accepts the path without an error; the missing folder shows only when Close writes
    // the file.
    EXPECT_EQ(ThrownCode([&] { file.Close(); }), EXC_CREATE_FILE);
}

TEST_F(aSerializeFileTest, VirtualNamesAreTranslated)
{
    aFileServer server("SerializeTest");
    // The assigned path ends in a slash, like the one for the scripts. The server must be set up
    // before the names below are opened, as aSerializeFile isn't handed it.
    server.setAssign("saves", dir.string() + "/");
    aSerializeFile file;
    file.OpenSave("saves:Game.save", true);
    EXPECT_EQ(file.GetPath(), Path("Game.save"));
    file.Close();
    EXPECT_TRUE(fs::exists(Path("Game.save")));
    file.OpenLoad("saves:Game.save");
    file.Close();

    try {
        file.OpenLoad("saves:Other.save");
        FAIL();
    } catch (const aSerializeException& e) {
        // The exception carries the translated path, not the virtual name that was passed in.
        EXPECT_EQ(e.GetName(), Path("Other.save"));
    }
    // A name that climbs out of its root cannot be translated: the save fails
    // instead of writing nowhere.
    file.OpenSave("saves:../../escape.save", true);
    EXPECT_EQ(ThrownCode([&] { file.Close(); }), EXC_CREATE_FILE);
}

// The file check is the common CRC-32 (reflected 0xEDB88320, all ones in and
// out) at every length and alignment, against a bit-at-a-time reference.
TEST(aSerializeCheck, Crc32MatchesTheBitwiseDefinition)
{
    auto reference = [](const uint8_t* data, size_t size) {
        uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = 0; i < size; ++i) {
            crc ^= data[i];
            // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only for a set bit, without a branch.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
        return ~crc;
    };
    const uint8_t nine[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0xCBF43926 is the published check value of CRC-32 for these nine digits. It ties the result
    // to the standard, so Crc32 and the reference can't agree on a shared mistake.
    EXPECT_EQ(Crc32(nine, sizeof nine), 0xCBF43926u);
    // Has to hold the largest offset and size together: 3 + 100003 = 100006.
    std::vector<uint8_t> bytes(100011);
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
        // A fixed seed gives the same bytes on each run. The byte is taken from bit 16 up, because
        // the low bits of such a generator repeat after few steps.
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    // Offset 3 moves the start off the buffer's alignment. The sizes include nothing at all, a
    // length shorter than eight bytes, exact multiples of eight and one that leaves a remainder.
    for (size_t offset : {size_t(0), size_t(3)})
        for (size_t size : {size_t(0), size_t(1), size_t(7), size_t(64), size_t(1000), size_t(100003)}) {
            SCOPED_TRACE(std::to_string(offset) + " + " + std::to_string(size));
            EXPECT_EQ(Crc32(bytes.data() + offset, size), reference(bytes.data() + offset, size));
        }
}
