/*
 * Pins down the stored form and the calling rules of a serialize node: the size word with its
 * check, raw bytes, child nodes, and the begin and end calls around them. One Serialize call
 * writes its argument in save mode and fills it in load mode, so a test can save through a node
 * and read back with the same functions. Failures are compared by exception code. Several tests go
 * on using the node after an error, because a refused call has to leave the node and the target
 * usable.
 */
#include "platform/core/LittleEndian.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <gtest/gtest.h>

#include <array>

using namespace aSerialize;
using namespace testkit::serialize;

namespace {

// The check as a register machine fed bit by bit, most significant bit first.
uint16_t ReferenceCheck(uint8_t n, uint32_t v)
{
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t r = 0;
        // Each bit enters at the top of the 12-bit register, and a one that leaves there folds
        // 0x010 back in. For i = 1 only the last bit is set: r becomes 0x800, shifts out to 0 and
        // ends as 0x010.
        for (int bit = 7; bit >= 0; --bit) {
            if ((i >> bit) & 1)
                r ^= 0x800;
            // Taken before the shift, because the mask to 12 bits drops the bit that decides the
            // fold.
            const bool out = r & 0x800;
            r = static_cast<uint16_t>((r << 1) & 0xFFF);
            if (out)
                r ^= 0x010;
        }
        table[i] = r;
    }
    // The check covers n and then all four value bytes, low byte first, even when n says that
    // fewer are stored.
    uint8_t bytes[5] = {n};
    plat::le::Write32(bytes + 1, v);
    // The register starts at 0xFFF, so all-zero input still gives a nonzero check: n = 0 and v = 0
    // go from 0xFFF to 0x0F0 and stay there, which is the F0 00 expected for the value 0.
    uint16_t r = 0xFFF;
    for (uint8_t b : bytes)
        r = static_cast<uint16_t>(((r << 8) ^ table[((r >> 4) ^ b) & 0xFF]) & 0xFFF);
    return r;
}

} // namespace

TEST(aSerializeUnit, SizeWordBytesAreExact)
{
    struct Case {
        uint32_t value;
        Bytes bytes;
    };
    // The word is little-endian, with the count n of value bytes in the top four bits and the
    // check in the lower twelve; the value follows, low byte first. 300 is 0x012C, so n is 2 and
    // the check 0x200: the word 0x2200 is stored as 00 22, then 2C 01.
    const Case cases[] = {
        {0, {0xF0, 0x00}},
        {1, {0xF0, 0x10, 0x01}},
        {256, {0xC0, 0x20, 0x00, 0x01}},
        {300, {0x00, 0x22, 0x2C, 0x01}},
    };
    for (const auto& c : cases) {
        // SerializeSize takes a reference that it may also write to, so the const case value needs
        // a copy.
        uint32_t v = c.value;
        EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { n.SerializeSize(v); }), c.bytes) << c.value;
    }
}

TEST(aSerializeUnit, SizeWordCheckFollowsTheBitwiseRegister)
{
    const uint32_t values[] = {0, 1, 2, 0x7F, 0xFF, 0x100, 300, 0xFFFF, 0x10000, 0xABCDEF, 0xFFFFFF,
                               0x1000000, 0x12345678, 0xFFFFFFFF};
    // Pairs that a save would not produce, such as n = 0 with 0xFFFFFFFF, are compared too: the
    // check must be right for a damaged word as well.
    for (uint32_t v : values)
        for (uint8_t n = 0; n <= 4; ++n)
            EXPECT_EQ(SizeWordCheck(n, v), ReferenceCheck(n, v)) << v << " n=" << int(n);
    // Every byte value in every place, the others zero and not.
    for (uint32_t b = 0; b < 256; ++b) {
        // n runs through all byte values here, beyond the 0 to 4 of a valid word, and is then held
        // at 3 so that only the value changes.
        for (uint8_t n : {uint8_t(b), uint8_t(3)})
            for (int shift = 0; shift < 32; shift += 8)
                for (uint32_t rest : {0u, 0x5A5A5A5Au}) {
                    // Clears one byte of rest and puts b there: b = 0xAB with shift 8 and rest
                    // 0x5A5A5A5A gives 0x5A5AAB5A.
                    const uint32_t v = (rest & ~(0xFFu << shift)) | (b << shift);
                    // ASSERT stops at the first mismatch; one wrong table entry could otherwise
                    // print a long row of failures.
                    ASSERT_EQ(SizeWordCheck(n, v), ReferenceCheck(n, v)) << v << " n=" << int(n);
                }
    }
}

TEST(aSerializeUnit, SizeWordRoundTripsAndUsesFewestBytes)
{
    struct Case {
        uint32_t value;
        size_t n;
    };
    // The values sit on both sides of each width change, such as 255 and 256. Zero needs no value
    // byte, so its size word is two bytes in all.
    const Case cases[] = {{0, 0},        {1, 1},        {255, 1},        {256, 2},         {65535, 2},
                          {65536, 3},    {0xFFFFFF, 3}, {0x1000000, 4},  {0xFFFFFFFF, 4}};
    for (const auto& c : cases) {
        uint32_t v = c.value;
        Bytes bytes = SaveBytes([&](aSerializeUnit& n) { n.SerializeSize(v); });
        ASSERT_EQ(bytes.size(), 2 + c.n) << c.value;
        EXPECT_EQ(bytes[1] >> 4, int(c.n));
        aSerializeUnit node;
        FillForLoad(node, bytes);
        // Starts at a value that is in none of the cases, so a load that leaves it alone can't
        // pass.
        uint32_t back = 12345;
        node.SerializeSize(back);
        EXPECT_EQ(back, c.value);
        // End raises if a byte is left unread, so it also proves that the load took the whole
        // word.
        node.End();
    }
}

TEST(aSerializeUnit, DamagedSizeWordRaisesItsCode)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int code;
    };
    // The order of the checks shows in the codes. "n of 15" has no value bytes at all and still
    // reports the size type, so n is tested before the bytes left. "value changed" stores 2 under
    // the check of 1: n = 1 with value 2 would need 0x0C0, not 0x0F0.
    const Case cases[] = {
        {"n of 5", {0xF0, 0x50, 1, 2, 3, 4, 5}, EXC_SIZE_TYPE},
        {"n of 15", {0xF0, 0xF0}, EXC_SIZE_TYPE},
        {"check bit flipped", {0xF1, 0x10, 0x01}, EXC_SIZE_TYPE},
        {"value changed", {0xF0, 0x10, 0x02}, EXC_SIZE_TYPE},
        {"one byte", {0xF0}, EXC_NO_MORE_DATA},
        {"value bytes missing", {0xC0, 0x20, 0x00}, EXC_NO_MORE_DATA},
        {"nothing", {}, EXC_NO_MORE_DATA},
    };
    for (const auto& c : cases) {
        aSerializeUnit node;
        FillForLoad(node, c.bytes);
        uint32_t v = 77;
        EXPECT_EQ(ThrownCode([&] { node.SerializeSize(v); }), c.code) << c.what;
        // The target is set only after the whole word has passed; a caller keeps its old value on
        // failure.
        EXPECT_EQ(v, 77u) << c.what;
    }
}

TEST(aSerializeUnit, WrongReadOrderIsCaughtAtTheSizeWord)
{
    // Saved: a text, then a 32-bit value; read back the other way round.
    Bytes bytes = SaveBytes([](aSerializeUnit& n) {
        std::string text = "abc";
        int32_t value = 7;
        SerializeString(n, text);
        n.SerializeRaw(&value, 4);
    });
    aSerializeUnit node;
    FillForLoad(node, bytes);
    int32_t value = 0;
    // Raw bytes carry no mark of their kind, so this read succeeds on the wrong bytes: it takes D0
    // 10 03 61, the size word of "abc" and its first letter. The next two bytes, 62 63, then read
    // as the word 0x6363 - 1 = 0x6362, whose n of 6 is out of range.
    node.SerializeRaw(&value, 4);
    std::string text;
    EXPECT_EQ(ThrownCode([&] { SerializeString(node, text); }), EXC_SIZE_TYPE);
}

TEST(aSerializeUnit, RawReadPastTheEndRaisesAndLeavesTheTarget)
{
    aSerializeUnit node;
    FillForLoad(node, {1, 2, 3});
    uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_EQ(ThrownCode([&] { node.SerializeRaw(out, 4); }), EXC_NO_MORE_DATA);
    EXPECT_EQ(out[0], 9);
    // The refused read did not move the position, so all three bytes can still be read.
    node.SerializeRaw(out, 3);
    EXPECT_EQ(out[2], 3);
    // The position counts from the start of the data, not from the current place: after three
    // bytes read, 1 leads back to the value 2.
    node.SeekRead(1);
    node.SerializeRaw(out, 2);
    EXPECT_EQ(out[0], 2);
    // Seeking beyond the end raises nothing by itself; the next read does. No bytes count as left,
    // so End accepts the node.
    node.SeekRead(100);
    EXPECT_EQ(ThrownCode([&] { node.SerializeRaw(out, 1); }), EXC_NO_MORE_DATA);
    EXPECT_EQ(node.BytesLeft(), 0u);
    node.End();
}

TEST(aSerializeUnit, ModeTransitionsAndTheirCodes)
{
    aSerializeUnit node;
    EXPECT_EQ(node.mode, aSerializeUnit::MODE_NONE);
    EXPECT_EQ(ThrownCode([&] { node.End(); }), EXC_NO_OPERATION);
    node.BeginSave(false);
    EXPECT_EQ(node.mode, aSerializeUnit::MODE_SAVE);
    EXPECT_EQ(ThrownCode([&] { node.BeginSave(false); }), EXC_OPERATION_NOT_FINISHED);
    EXPECT_EQ(ThrownCode([&] { node.BeginLoad(); }), EXC_OPERATION_NOT_FINISHED);
    // Both refused calls leave the running save as it was.
    EXPECT_EQ(node.mode, aSerializeUnit::MODE_SAVE);
    // The true argument starts the new operation although one is open; for BeginSave it is the
    // second argument.
    node.BeginLoad(true);
    EXPECT_EQ(node.mode, aSerializeUnit::MODE_LOAD);
    node.BeginSave(false, true);
    node.End();
    EXPECT_EQ(node.mode, aSerializeUnit::MODE_NONE);
    node.BeginLoad();
    node.Abort();
    EXPECT_EQ(node.mode, aSerializeUnit::MODE_NONE);
    // In mode none fields and children are ignored.
    uint32_t v = 5;
    node.SerializeSize(v);
    node.SerializeRaw(&v, 4);
    EXPECT_TRUE(node.GetData().empty());
    // The result is a null pointer in this mode, so chaining a call onto BeginChild, as the tests
    // below do, needs a node that is saving or loading.
    EXPECT_EQ(node.BeginChild("x", 0), nullptr);
}

TEST(aSerializeUnit, EndOnLoadChecksChildrenBeforeData)
{
    aSerializeUnit node;
    node.BeginSave(true);
    uint8_t b = 1;
    node.SerializeRaw(&b, 1);
    node.BeginChild("", 0)->End();
    node.End();

    node.BeginLoad();
    // Both the child and the byte are unclaimed, and the child is reported first. The failed End
    // keeps the node in load mode, so the caller can still claim what is missing and call End
    // again.
    EXPECT_EQ(ThrownCode([&] { node.End(); }), EXC_CHILDREN_NOT_CLAIMED);
    EXPECT_EQ(node.mode, aSerializeUnit::MODE_LOAD);
    node.BeginChild("", 0)->End();
    EXPECT_EQ(ThrownCode([&] { node.End(); }), EXC_DATA_NOT_CLAIMED);
    node.SerializeRaw(&b, 1);
    node.End();
}

TEST(aSerializeUnit, ChildrenOnLoad)
{
    aSerializeUnit node;
    node.BeginSave(true);
    // Each unnamed child stores its own index, which lets the load below prove that they come back
    // in the order they were saved.
    for (uint8_t i = 0; i < 2; ++i) {
        auto child = node.BeginChild("", 0);
        child->SerializeRaw(&i, 1);
        child->End();
    }
    uint8_t named = 42;
    auto child = node.BeginChild("<N>", 1);
    child->SerializeRaw(&named, 1);
    child->End();
    node.End();
    EXPECT_TRUE(node.HasChild("<N>"));
    EXPECT_FALSE(node.HasChild("<M>"));

    node.BeginLoad();
    // A named child may be taken any number of times, before or after the unnamed ones.
    for (int round = 0; round < 2; ++round) {
        // The keep argument is 0 here but GetKeep still gives the saved 1: loading doesn't change
        // the flag. Each BeginChild also starts the child's reading over, or the second round
        // would find no byte.
        auto n = node.BeginChild("<N>", 0);
        ASSERT_EQ(n->mode, aSerializeUnit::MODE_LOAD);
        EXPECT_EQ(n->GetKeep(), 1);
        uint8_t v = 0;
        n->SerializeRaw(&v, 1);
        EXPECT_EQ(v, 42);
        n->End();
    }
    for (uint8_t i = 0; i < 2; ++i) {
        auto u = node.BeginChild("", 0);
        uint8_t v = 99;
        u->SerializeRaw(&v, 1);
        EXPECT_EQ(v, i);
        u->End();
    }
    EXPECT_EQ(ThrownCode([&] { node.BeginChild("", 0); }), EXC_NO_MORE_CHILDREN);
    // Caught by hand instead of with ThrownCode, because the description is checked along with the
    // code.
    try {
        node.BeginChild("<missing>", 0);
        FAIL();
    } catch (const aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), EXC_ENTITY_NOT_FOUND);
        EXPECT_EQ(e.GetDescription(), "Entity '<missing>' not found.");
    }
    node.End();
}

TEST(aSerializeUnit, ClearAndReusedNamedChildKeepOnlyFlaggedNodes)
{
    aSerializeUnit node;
    node.BeginSave(true);
    // The second argument is the keep flag, set for P, its child "kept" and K. It decides which
    // named children outlive a new save or Clear(false).
    auto parent = node.BeginChild("P", 1);
    uint8_t b = 1;
    parent->SerializeRaw(&b, 1);
    parent->BeginChild("", 0)->End();
    parent->BeginChild("kept", 1)->End();
    parent->BeginChild("dropped", 0)->End();
    parent->End();
    node.BeginChild("K", 1)->End();
    node.End();

    // P survives the new save; writing it again starts it empty but keeps its
    // flagged child, and takes the new keep flag.
    node.BeginSave(false);
    auto again = node.BeginChild("P", 0);
    // The named child is reused, not replaced, so a pointer held from the earlier save still
    // refers to the live node.
    EXPECT_EQ(again.get(), parent.get());
    EXPECT_TRUE(again->GetData().empty());
    EXPECT_EQ(again->GetUnnamedCount(), 0u);
    EXPECT_TRUE(again->HasChild("kept"));
    EXPECT_FALSE(again->HasChild("dropped"));
    again->End();
    // K was not written in this save and is there only through its flag.
    EXPECT_TRUE(node.HasChild("K"));
    node.End();

    // P goes because it was rewritten with flag 0, while K still has its 1. Passing true drops
    // flagged children as well.
    node.Clear(false);
    EXPECT_TRUE(node.HasChild("K"));
    EXPECT_FALSE(node.HasChild("P"));
    node.Clear(true);
    EXPECT_EQ(node.GetNamedCount(), 0u);
}

TEST(aSerializeUnit, RequireBytesOnlyChecksOnLoad)
{
    aSerializeUnit node;
    node.BeginSave(true);
    node.RequireBytes(1000);
    node.End();
    FillForLoad(node, {1, 2});
    node.RequireBytes(2);
    EXPECT_EQ(ThrownCode([&] { node.RequireBytes(3); }), EXC_NO_MORE_DATA);
    // As a signed number this count would be -1 and pass a comparison with the two bytes left.
    EXPECT_EQ(ThrownCode([&] { node.RequireBytes(UINT64_MAX); }), EXC_NO_MORE_DATA);
}
