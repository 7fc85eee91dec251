/*
 * Checks how single values, texts and containers are laid out in a node's data and how they load.
 * Fixed-width values are stored bare, while texts and containers start with a size word holding
 * their length or count. Some tests compare the saved bytes exactly, others send a value through
 * save and load, and the rest feed hand-made data to the loaders. The byte comparisons guard
 * stored data: a change made alike to saving and loading would still pass a round trip.
 */
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace aSerialize;
using namespace testkit::serialize;

namespace {

// Saves value, loads it back into into (which may hold other content first).
template <typename T, typename Fn>
void RoundTrip(Fn serialize, T value, T into)
{
    // The same function runs on a saving node here and on a loading node below; the node's mode
    // sets the direction.
    Bytes bytes = SaveBytes([&](aSerializeUnit& n) { serialize(n, value); });
    aSerializeUnit node;
    FillForLoad(node, bytes);
    serialize(node, into);
    // Raises if the load took fewer bytes than the save wrote, an error that equal values alone
    // could hide.
    node.End();
    EXPECT_EQ(into, value);
}

// The underlying type sets the stored width, so a Colour takes one byte; Blue is the final 07 in
// the number test.
enum class Colour : uint8_t { Red = 1, Blue = 7 };

} // namespace

TEST(aSerializeValues, TextBytesAreExact)
{
    // The length 3 needs one value byte and the check 0x0D0, so the size word is D0 10 03. The
    // characters follow without a terminator.
    std::string abc = "abc";
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeString(n, abc); }),
              (Bytes{0xD0, 0x10, 0x03, 0x61, 0x62, 0x63}));
    // The length counts 16-bit units, not bytes: 2 here for four bytes of text. Each unit is
    // stored low byte first, so U+0416 becomes 16 04.
    std::u16string wide = u"\u0416a";
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeWString(n, wide); }),
              (Bytes{0xC0, 0x10, 0x02, 0x16, 0x04, 0x61, 0x00}));
}

TEST(aSerializeValues, EmptyTextsAndContainersAreOneSizeWord)
{
    // A count of 0 has no value bytes, which leaves only the two-byte word with n = 0. All these
    // kinds therefore look alike when empty.
    const Bytes empty{0xF0, 0x00};
    std::string s;
    std::u16string w;
    std::vector<std::string> sv;
    std::list<std::string> sl;
    std::vector<int32_t> iv;
    std::map<std::string, std::string> m;
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeString(n, s); }), empty);
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeWString(n, w); }), empty);
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeStringVector(n, sv); }), empty);
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeStringList(n, sl); }), empty);
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeIntVector(n, iv); }), empty);
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeStringMap(n, m); }), empty);
}

TEST(aSerializeValues, MapIsWrittenInKeyOrder)
{
    // Given with "b" first on purpose: the saved order must come from the map's sorting, so equal
    // maps give equal bytes.
    std::map<std::string, std::string> m{{"b", "2"}, {"a", "1"}};
    const Bytes a{0xF0, 0x10, 0x01, 'a'}, one{0xF0, 0x10, 0x01, '1'};
    const Bytes b{0xF0, 0x10, 0x01, 'b'}, two{0xF0, 0x10, 0x01, '2'};
    Bytes expected{0xC0, 0x10, 0x02}; // the count 2
    // Each key is followed directly by its value, and every text has its own size word.
    for (const Bytes* part : {&a, &one, &b, &two})
        expected.insert(expected.end(), part->begin(), part->end());
    EXPECT_EQ(SaveBytes([&](aSerializeUnit& n) { SerializeStringMap(n, m); }), expected);
}

TEST(aSerializeValues, NumbersAreFixedWidthLittleEndian)
{
    int32_t i = 0x01020304;
    uint16_t u = 0xA1B2;
    float f = 1.0f;
    bool t = true;
    int64_t big = -2;
    Colour c = Colour::Blue;
    // No size words and no padding lie between the values: 4 + 2 + 4 + 1 + 8 + 1 gives 20 bytes.
    // 1.0f is 0x3F800000, stored as 00 00 80 3F, and -2 is FE followed by seven FF.
    Bytes bytes = SaveBytes([&](aSerializeUnit& n) {
        SerializeValue(n, i);
        SerializeValue(n, u);
        SerializeValue(n, f);
        SerializeValue(n, t);
        SerializeValue(n, big);
        SerializeValue(n, c);
    });
    EXPECT_EQ(bytes, (Bytes{0x04, 0x03, 0x02, 0x01, 0xB2, 0xA1, 0x00, 0x00, 0x80, 0x3F, 0x01, 0xFE, 0xFF,
                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}));
}

TEST(aSerializeValues, EveryKindRoundTrips)
{
    // SerializeValue accepts many types, so its bare name can't be passed as Fn; the lambda's
    // parameter picks the type. Both values must also deduce the same T, hence int8_t{0} and not a
    // plain 0.
    RoundTrip([](aSerializeUnit& n, int8_t& v) { SerializeValue(n, v); }, int8_t{-5}, int8_t{0});
    RoundTrip([](aSerializeUnit& n, uint32_t& v) { SerializeValue(n, v); }, 0xDEADBEEFu, 0u);
    RoundTrip([](aSerializeUnit& n, int64_t& v) { SerializeValue(n, v); }, INT64_MIN, int64_t{0});
    RoundTrip([](aSerializeUnit& n, double& v) { SerializeValue(n, v); }, -1.5e300, 0.0);
    RoundTrip([](aSerializeUnit& n, float& v) { SerializeValue(n, v); }, 3.25f, 0.0f);
    RoundTrip([](aSerializeUnit& n, bool& v) { SerializeValue(n, v); }, true, false);
    RoundTrip([](aSerializeUnit& n, Colour& v) { SerializeValue(n, v); }, Colour::Blue, Colour::Red);
    // The length 8 is given because the text holds a NUL, where a plain literal would end after
    // six bytes. The stored length must carry the rest through.
    RoundTrip(SerializeString, std::string("h\xC3\xA9llo\0x", 8), std::string("old"));
    // U+1F600 takes two 16-bit units, so four are stored. The longer old text must be cut down to
    // them.
    RoundTrip(SerializeWString, std::u16string(u"\u041F\u0440\U0001F600"), std::u16string(u"longer old text"));
    // Containers follow the stored count: bigger ones shrink, smaller ones grow.
    RoundTrip(SerializeStringVector, std::vector<std::string>{"a", "", "ccc"}, std::vector<std::string>{"x"});
    RoundTrip(SerializeStringVector, std::vector<std::string>{"a"}, std::vector<std::string>{"x", "y", "z"});
    RoundTrip(SerializeStringList, std::list<std::string>{"one", "two"}, std::list<std::string>{});
    RoundTrip(SerializeStringList, std::list<std::string>{}, std::list<std::string>{"gone"});
    // A function template needs its element type spelled out to be passed as an argument. The
    // float line shows that the elements need not be integers.
    RoundTrip(SerializeIntVector<int32_t>, std::vector<int32_t>{-1, 0, INT32_MAX}, std::vector<int32_t>{5, 5, 5, 5});
    RoundTrip(SerializeIntVector<float>, std::vector<float>{0.5f, -2.0f}, std::vector<float>{});
    // The map is emptied first.
    RoundTrip(SerializeStringMap, std::map<std::string, std::string>{{"k", "v"}, {"", "empty key"}},
              std::map<std::string, std::string>{{"stale", "x"}});
}

TEST(aSerializeValues, StoredBoolByteOtherThanOneReadsAsTrue)
{
    aSerializeUnit node;
    // Saving writes true as 01, so a 02 has to be made by hand. Both targets start with the
    // opposite value, so each read must really set its own.
    FillForLoad(node, {0x02, 0x00});
    bool a = false, b = true;
    SerializeValue(node, a);
    SerializeValue(node, b);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    node.End();
}

TEST(aSerializeValues, RepeatedMapKeyKeepsTheLastValue)
{
    // Written by hand in the map's layout, a count and then key and value in turn, because a
    // std::map can't hold the same key twice. The count of 2 stands for pairs, so four texts
    // follow.
    Bytes bytes = SaveBytes([](aSerializeUnit& n) {
        uint32_t count = 2;
        n.SerializeSize(count);
        // Each literal becomes a std::string of its own, since SerializeString needs an object it
        // can write to.
        for (std::string text : {"k", "1", "k", "2"})
            SerializeString(n, text);
    });
    aSerializeUnit node;
    FillForLoad(node, bytes);
    std::map<std::string, std::string> m;
    SerializeStringMap(node, m);
    // The loaded map ends up smaller than the stored count; a repeated key is not an error.
    EXPECT_EQ(m, (std::map<std::string, std::string>{{"k", "2"}}));
}

// Counts and lengths larger than the bytes left raise "no more data" before
// anything is allocated; the member keeps its content.
TEST(aSerializeValues, CountsBeyondTheDataRaiseBeforeAllocating)
{
    // 0x40000000 four-byte integers make 0x100000000 bytes, which is 0 in 32 bits and would seem
    // to fit, so the product needs 64 bits. The 3 is the tightest case: a string of three
    // characters misses by one byte.
    const uint32_t counts[] = {0xFFFFFFFF, 0x40000000, 0x10000, 3};
    for (uint32_t count : counts) {
        // The count, then two bytes: too few for count texts, values or characters.
        Bytes bytes = SaveBytes([&](aSerializeUnit& n) {
            n.SerializeSize(count);
            // For the containers of texts these bytes also test the order of steps. Read as a size
            // word they are 0x6261, whose n of 6 would raise EXC_SIZE_TYPE; the expected
            // EXC_NO_MORE_DATA shows that the count is tested before the first text is read.
            uint8_t x[2] = {'a', 'b'};
            n.SerializeRaw(x, 2);
        });
        struct Case {
            const char* what;
            std::function<void(aSerializeUnit&)> read;
        };
        // The lambdas hold these by reference, so the checks after the loop see whatever a failed
        // load did to them.
        std::string s = "keep";
        std::u16string w = u"keep";
        std::vector<std::string> sv{"keep"};
        std::list<std::string> sl{"keep"};
        std::vector<int32_t> iv{1};
        std::map<std::string, std::string> m{{"keep", "1"}};
        const Case cases[] = {
            {"string", [&](aSerializeUnit& n) { SerializeString(n, s); }},
            {"wide string", [&](aSerializeUnit& n) { SerializeWString(n, w); }},
            {"string vector", [&](aSerializeUnit& n) { SerializeStringVector(n, sv); }},
            {"string list", [&](aSerializeUnit& n) { SerializeStringList(n, sl); }},
            {"int vector", [&](aSerializeUnit& n) { SerializeIntVector(n, iv); }},
            {"map", [&](aSerializeUnit& n) { SerializeStringMap(n, m); }},
        };
        for (const auto& c : cases) {
            // Each reader gets a new node, so none depends on where a failed one stopped. End is
            // not called, since the two bytes stay unread and it would raise.
            aSerializeUnit node;
            FillForLoad(node, bytes);
            EXPECT_EQ(ThrownCode([&] { c.read(node); }), EXC_NO_MORE_DATA) << c.what << " count " << count;
        }
        EXPECT_EQ(s, "keep");
        EXPECT_EQ(w, u"keep");
        EXPECT_EQ(sv.size(), 1u);
        EXPECT_EQ(sl.size(), 1u);
        EXPECT_EQ(iv.size(), 1u);
        EXPECT_EQ(m.size(), 1u);
    }
}
