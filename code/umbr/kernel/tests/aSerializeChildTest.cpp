/*
 * Checks how objects become blocks in an aSerializeUnit tree: which name and keep byte a block
 * gets, what its bytes are, and how loading finds it again. GetEntityName decides between named
 * and unnamed, SerializeChild and SerializeEntity then open the block, put a version byte first
 * and call the object's Serialize. Named blocks are found by name, unnamed ones by their order, so
 * a load has to repeat the order of the save. The last test covers the texts of the exceptions
 * such calls raise.
 */
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

#include "umbr/kernel/testing/aSerializeTestUtil.h"

#include <gtest/gtest.h>

using namespace aSerialize;
using namespace testkit::serialize;

namespace {

struct Base : aSerializeEntity {
    using aSerializeEntity::aSerializeEntity;
    virtual ~Base() = default;
    virtual void Serialize(aSerializeUnit& node, uint8_t version)
    {
        lastVersion = version;
        SerializeValue(node, baseValue);
    }
    int32_t baseValue = 0;
    // Stays -1 until Serialize runs; a version is an unsigned byte and can't be negative.
    int lastVersion = -1;
};

struct Derived : Base {
    using Base::Base;
    void Serialize(aSerializeUnit& node, uint8_t version) override
    {
        // The base part goes into an unnamed child block with its own version byte, so its fields
        // don't mix with the text stored here.
        SerializeBase<Base>(node, *this);
        SerializeString(node, text);
        (void)version;
    }
    std::string text;
};

// Not an aSerializeEntity: name and flag reach the block through the traits below, and only value
// is written as data.
struct Record {
    std::string name;
    uint8_t flag = 0;
    int32_t value = 0;
    void Serialize(aSerializeUnit& node, uint8_t) { SerializeValue(node, value); }
};

struct Plain {
    int16_t value = 0;
    void Serialize(aSerializeUnit& node, uint8_t) { SerializeValue(node, value); }
};

// The 3 is what a save stores and hands to Serialize; a load hands over the byte found in the
// block instead.
struct Versioned : aClassVersion<Versioned, 3> {
    int seen = -1;
    void Serialize(aSerializeUnit&, uint8_t version) { seen = version; }
};

} // namespace

// Has to stand before the first use of the traits for Record, because a specialization may not
// follow an implicit instantiation. It also has to stay outside the unnamed namespace.
template <>
struct aSerialize::NamedRecordTraits<Record> {
    static constexpr bool named = true;
    static std::string Name(const Record& r) { return r.name; }
    static uint8_t Keep(const Record& r) { return r.flag; }
};

TEST(aSerializeChild, EntityNameByKindOfMember)
{
    Base entity("<E>", 1);
    Record record{"rec", 1, 0};
    Plain plain;
    auto shared = std::make_shared<Base>("<S>", 0);
    std::unique_ptr<Base> none;
    struct Case {
        const char* what;
        EntityName id;
        std::string name;
        uint8_t keep;
    };
    // Pointers are looked through to the entity they hold. A null pointer gives the same empty
    // name and zero keep byte as a type without a name.
    const Case cases[] = {
        {"entity", GetEntityName(entity), "<E>", 1},
        {"record", GetEntityName(record), "rec", 1},
        {"plain", GetEntityName(plain), "", 0},
        {"raw pointer", GetEntityName(&entity), "<E>", 1},
        {"shared pointer", GetEntityName(shared), "<S>", 0},
        {"null pointer", GetEntityName(none), "", 0},
        {"number", GetEntityName(5), "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.id.name, c.name) << c.what;
        EXPECT_EQ(c.id.keep, c.keep) << c.what;
    }
}

TEST(aSerializeChild, BlocksAreNamedByTraitsAndLedByTheVersion)
{
    Derived entity("<D>", 1);
    entity.baseValue = 11;
    entity.text = "t";
    auto pointer = std::make_shared<Derived>("<P>");
    pointer->baseValue = 22;
    Record record{"rec", 0, 33};
    Plain plain{44};
    Versioned versioned;

    aSerializeUnit root;
    root.BeginSave(true);
    SerializeEntity(root, entity);
    SerializeChild(root, pointer);
    SerializeChild(root, record);
    SerializeChild(root, plain);
    SerializeChild(root, versioned);
    root.End();

    ASSERT_TRUE(root.HasChild("<D>"));
    ASSERT_TRUE(root.HasChild("<P>"));
    ASSERT_TRUE(root.HasChild("rec"));
    // These are plain and versioned; the base part of <D> is counted in its own block, not here.
    EXPECT_EQ(root.GetUnnamedCount(), 2u);

    root.BeginLoad();
    // The base part is the first unnamed child of the entity's block.
    auto d = root.BeginChild("<D>", 0);
    EXPECT_EQ(d->GetKeep(), 1);
    // 0x00 is the version, F0 10 01 the size word for a length of 1, then the character. The base
    // value 11 is absent because it lies in the child block.
    EXPECT_EQ(d->GetData(), (Bytes{0x00, 0xF0, 0x10, 0x01, 't'}));
    ASSERT_EQ(d->GetUnnamedCount(), 1u);
    auto base = d->BeginChild("", 0);
    EXPECT_EQ(base->GetData(), (Bytes{0x00, 11, 0, 0, 0}));
    // Starts the load over although the one above was not ended, so <D> can be read a second time.
    root.BeginLoad(true);

    // The objects to fill must already carry the saved names, since the block is looked up by the
    // name of the destination. plain2 and versioned2 have none and must be read in the order they
    // were saved.
    Derived entity2("<D>");
    auto pointer2 = std::make_shared<Derived>("<P>");
    Record record2{"rec", 0, 0};
    Plain plain2;
    Versioned versioned2;
    SerializeEntity(root, entity2);
    SerializeChild(root, pointer2);
    SerializeChild(root, record2);
    SerializeChild(root, plain2);
    SerializeChild(root, versioned2);
    root.End();
    EXPECT_EQ(entity2.baseValue, 11);
    EXPECT_EQ(entity2.text, "t");
    EXPECT_EQ(entity2.lastVersion, 0);
    EXPECT_EQ(pointer2->baseValue, 22);
    EXPECT_EQ(record2.value, 33);
    EXPECT_EQ(plain2.value, 44);
    EXPECT_EQ(versioned.seen, 3);
    EXPECT_EQ(versioned2.seen, 3);
}

TEST(aSerializeChild, StoredVersionByteIsHandedToTheMember)
{
    aSerializeUnit root;
    root.BeginSave(true);
    auto child = root.BeginChild("", 0);
    // Builds by hand a block that holds nothing but a version byte. Versioned declares 3, so
    // seeing 9 shows that the stored byte wins.
    uint8_t version = 9;
    child->SerializeRaw(&version, 1);
    child->End();
    root.End();
    root.BeginLoad();
    Versioned v;
    SerializeChild(root, v);
    EXPECT_EQ(v.seen, 9);
    root.End();
}

TEST(aSerializeChild, MissingEntityOnLoadRaisesWithItsName)
{
    aSerializeUnit root;
    root.BeginSave(true);
    root.End();
    root.BeginLoad();
    Base entity("<Gone>");
    try {
        SerializeEntity(root, entity);
        FAIL();
    } catch (const aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), EXC_ENTITY_NOT_FOUND);
        EXPECT_EQ(e.GetName(), "<Gone>");
    }
    Plain plain;
    // An unnamed block has no name to report, so running out of them has a code of its own.
    EXPECT_EQ(ThrownCode([&] { SerializeChild(root, plain); }), EXC_NO_MORE_CHILDREN);
}

TEST(aSerializeChild, ModeNoneWritesNothing)
{
    aSerializeUnit root;
    Plain plain{1};
    // No operation was begun on root, so the call must pass without adding a block.
    SerializeChild(root, plain);
    EXPECT_EQ(root.GetUnnamedCount(), 0u);
}

TEST(aSerializeException, DescriptionsByCode)
{
    struct Case {
        int code;
        const char* text;
    };
    // The codes are written as numbers, so a text that moves to another code is noticed. The name
    // appears only in the texts that have a place for it, and codes outside 0 to 11 give an empty
    // text.
    const Case cases[] = {
        {0, "The previous operation has not been finished."},
        {1, "There is no current operation."},
        {2, "Error opening file: 'f'."},
        {3, "CRC failed in file: 'f'."},
        {4, "Error in size type, possible variables order violating."},
        {5, "There is no more data in saved object."},
        {6, "Not all data has been claimed from saved object."},
        {7, "There are no more saved child objects."},
        {8, "Not all child objects has been claimed from saved object."},
        {9, "Entity 'f' not found."},
        {10, "Load object 'f' not exist."},
        {11, "Error creating file: 'f'."},
        {12, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        aSerializeException e(c.code, "f");
        EXPECT_EQ(e.GetDescription(), c.text) << c.code;
        EXPECT_STREQ(e.what(), c.text);
        EXPECT_EQ(e.GetCode(), c.code);
    }
}
