// The base kind "object" and the registry of the eight kinds.
#include "ObjectTestSupport.h"

#include "umbr/kernel/aSerializeChild.h"

#include <cmath>

using namespace objtest;

namespace {

// The fixture is used as it stands, without the MakeServers call the picture tests add: the base
// kind needs no picture or string.
class CSpyObjectTest : public Fixture {};

// Builds an object the way the game's classes expect: made through the registry, given its section
// by Init, then Reset, which turns the initial values into the current ones the tests read.
std::unique_ptr<CSpyObject> Plain(const Keys& keys)
{
    auto object = CreateSpyObject("object");
    auto options = Section("spot", keys);
    object->Init("spot", "Hall", *options, "gamedata:_Locations/Rooms/Hall/");
    object->Reset();
    return object;
}

} // namespace

TEST_F(CSpyObjectTest, EightKindsRegisteredUnderTheirClassNames)
{
    const std::vector<std::string> kinds = {"object",        "image",     "mask", "animation",
                                            "adv_animation", "particles", "text", "video"};
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(IsSpyObjectClassRegistered(kind));
        auto object = CreateSpyObject(kind);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassName(), kind);
    }
    // The count catches a kind that is registered but not in the list above, which the loop alone
    // would not notice.
    EXPECT_EQ(GetSpyObjectClassRegistry().GetNames().size(), kinds.size());
    EXPECT_FALSE(IsSpyObjectClassRegistered("Image"));
    // Names are matched with their case. An unknown or empty name gives a null pointer, so a
    // caller has to check the result.
    EXPECT_EQ(CreateSpyObject("Image"), nullptr);
    EXPECT_EQ(CreateSpyObject(""), nullptr);
    // A second registration of a taken name is refused.
    EXPECT_FALSE(CSpyObject::Register());
}

TEST_F(CSpyObjectTest, InitReadsTheSectionAndResetSetsTheCurrentState)
{
    auto object = Plain({{"X", "12"}, {"Y", "34"}, {"Width", "40"}, {"Height", "20"}, {"AlphaClick", "0"},
                         {"ZoomX", "2"}, {"ZoomY", "0.5"}, {"Color", "0x80FF0000"}, {"BlendMode", "3"}});
    EXPECT_EQ(object->GetName(), "spot");
    EXPECT_EQ(object->entityName, "spot");
    EXPECT_EQ(object->GetGroup(), "Hall");
    EXPECT_EQ(object->GetFolder(), "gamedata:_Locations/Rooms/Hall/");
    EXPECT_EQ(object->GetPosition(), aVec2(12.f, 34.f));
    EXPECT_EQ(object->GetScale(), aVec2(2.f, 0.5f));
    EXPECT_EQ(object->GetColor(), 0x80FF0000u);
    // The object's alpha is separate from its colour: the 0x80 in the top byte of Color stays
    // there and this one starts at 1.
    EXPECT_EQ(object->GetAlpha(), 1.f);
    EXPECT_EQ(object->GetAlphaClick(), 0);
    EXPECT_EQ(object->GetBlendMode(), 3u);
    // The size is the section's size times the zoom: 40 x 2 = 80 and 20 x 0.5 = 10.
    EXPECT_EQ(object->GetWidth(), 80.f);
    EXPECT_EQ(object->GetHeight(), 10.f);
    EXPECT_EQ(object->GetPivot(), aVec2(40.f, 5.f)); // half the size at the reset scale
    EXPECT_FALSE(object->IsPaused());
    EXPECT_FALSE(object->IsPlaying());
    EXPECT_TRUE(LogLines().empty()) << LogText();
}

TEST_F(CSpyObjectTest, InitDefaultsAndOddValues)
{
    struct Case {
        const char* what;
        Keys keys;
        aVec2 scale;
        uint32_t colour;
        uint8_t alphaClick;
        float width;
    };
    // Odd values fall back in silence: "1.5x" is not read as 1.5 but gives 1, and a width of -5
    // gives 0. Without the key, alpha-click is 1.
    const std::vector<Case> cases = {
        {"defaults", {{"X", "0"}, {"Y", "0"}}, {1.f, 1.f}, 0xFFFFFFFF, 1, 0.f},
        {"Color ff0000 is red with alpha 0", {{"X", "0"}, {"Y", "0"}, {"Color", "ff0000"}}, {1, 1}, 0x00FF0000, 1, 0},
        {"a zoom that is not wholly a number reads as 1",
         {{"X", "0"}, {"Y", "0"}, {"ZoomX", "1.5x"}, {"ZoomY", "abc"}},
         {1, 1},
         0xFFFFFFFF,
         1,
         0},
        {"a negative size counts as 0", {{"X", "0"}, {"Y", "0"}, {"Width", "-5"}}, {1, 1}, 0xFFFFFFFF, 1, 0},
        {"AlphaClick 255", {{"X", "0"}, {"Y", "0"}, {"AlphaClick", "255"}}, {1, 1}, 0xFFFFFFFF, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto object = Plain(c.keys);
        EXPECT_EQ(object->GetScale(), c.scale);
        EXPECT_EQ(object->GetColor(), c.colour);
        EXPECT_EQ(object->GetAlphaClick(), c.alphaClick);
        EXPECT_EQ(object->GetWidth(), c.width);
    }
    EXPECT_TRUE(LogLines().empty()) << LogText();

    // X and Y are required: 0 with the options file's line.
    auto object = Plain({{"Width", "5"}});
    EXPECT_EQ(object->GetPosition(), aVec2(0.f, 0.f));
    EXPECT_TRUE(LogHas("aOptionsFile. Cannot find key \"X\" in current section!")) << LogText();
    EXPECT_TRUE(LogHas("aOptionsFile. Cannot find key \"Y\" in current section!")) << LogText();
}

TEST_F(CSpyObjectTest, RectangleRoundsAtPointFiftyFive)
{
    struct Case {
        aVec2 position;
        int width;
        float scale;
        aRect rect;
    };
    // The expected values follow from adding 0.55 and dropping the fraction: 10.44 gives 10.99 and
    // so 10, while 10.5 gives 11.05 and so 11. Sizes are scaled first and then rounded the same
    // way, so 9 x 0.5 = 4.5 becomes 5.
    const std::vector<Case> cases = {
        {{10.44f, 3.f}, 10, 1.f, aRect(10, 3, 10, 10)},
        {{10.5f, 3.f}, 10, 1.f, aRect(11, 3, 10, 10)},
        {{0.f, 0.f}, 9, 0.5f, aRect(0, 0, 5, 5)},  // 4.5 + 0.55
        {{0.f, 0.f}, 3, 0.15f, aRect(0, 0, 1, 1)}, // 0.45 + 0.55
    };
    for (const Case& c : cases) {
        auto object = Plain({{"X", "0"}, {"Y", "0"}, {"Width", std::to_string(c.width)},
                             {"Height", std::to_string(c.width)}});
        object->SetScale(aVec2(c.scale, c.scale), false);
        object->SetPosition(c.position);
        EXPECT_EQ(object->GetRect(), c.rect) << c.position.x << " " << c.scale;
    }
}

TEST_F(CSpyObjectTest, HitTestIsHalfOpenAndTurnsAboutThePivot)
{
    auto object = Plain({{"X", "100"}, {"Y", "50"}, {"Width", "40"}, {"Height", "20"}});
    struct Case {
        int x, y;
        bool hit;
    };
    // The box covers x 100 to 139 and y 50 to 69. Its left and top edges belong to it, x 140 and y
    // 70 do not.
    const std::vector<Case> edges = {{100, 50, true},  {139, 69, true},  {140, 60, false},
                                     {120, 70, false}, {99, 60, false},  {120, 49, false}};
    for (const Case& c : edges)
        EXPECT_EQ(object->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

    // A pivot alone turns nothing.
    object->SetPivot(0.f, 0.f);
    EXPECT_TRUE(object->HitTest(139, 69));

    // A quarter turn about the centre (120, 60): the 40 x 20 box stands up as 20 x 40.
    object->SetPivot(20.f, 10.f);
    // The pivot counts from the object's corner: (100, 50) + (20, 10) = (120, 60). The turned box
    // reaches from x 110 to 130 and y 40 to 80, so (120, 45) now hits and (105, 60) now misses,
    // each the opposite of the upright box.
    object->SetAngle(static_cast<float>(M_PI / 2));
    const std::vector<Case> turned = {{120, 45, true}, {120, 75, true}, {105, 60, false}, {135, 60, false}};
    for (const Case& c : turned)
        EXPECT_EQ(object->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

    // Alpha-click means nothing to the base kind but 255: never hit.
    for (uint8_t alphaClick : {uint8_t(0), uint8_t(1), uint8_t(254)}) {
        object->SetAlphaClick(alphaClick);
        EXPECT_TRUE(object->HitTest(120, 60));
    }
    object->SetAlphaClick(255);
    EXPECT_FALSE(object->HitTest(120, 60));
}

TEST_F(CSpyObjectTest, ScaleAlphaAndCopies)
{
    auto object = Plain({{"X", "100"}, {"Y", "100"}, {"Width", "40"}, {"Height", "20"}});
    object->SetScale(aVec2(-1.f, 2.f), false);
    // Each factor is held at 0 or above by itself: -1 becomes 0 and the 2 beside it is kept.
    EXPECT_EQ(object->GetScale(), aVec2(0.f, 2.f));
    EXPECT_EQ(object->GetPosition(), aVec2(100.f, 100.f));

    // Keeping the centre (120, 110) while doubling.
    object->SetScale(aVec2(1.f, 1.f), false);
    // From 40 x 20 at (100, 100) the size grows to 80 x 40, so the corner moves to 120 - 40 = 80
    // and 110 - 20 = 90. With false as the second argument the corner stays where it is.
    object->SetScale(aVec2(2.f, 2.f), true);
    EXPECT_EQ(object->GetPosition(), aVec2(80.f, 90.f));
    // A factor of 0 keeps a number position.
    object->SetScale(aVec2(0.f, 0.f), true);
    // At scale 0 the size is 0 and the corner falls on the centre itself. The check for a finite
    // number guards against a division by that size.
    EXPECT_TRUE(std::isfinite(object->GetPosition().x));
    EXPECT_EQ(object->GetPosition(), aVec2(120.f, 110.f));

    ClearLog();
    object->SetAlpha(1.5f);
    // A value out of range is logged but still kept as given, unlike a negative scale.
    EXPECT_EQ(object->GetAlpha(), 1.5f);
    EXPECT_TRUE(LogHasPrefix("CSpyObject::SetAlpha: newAlpha >= 0 && newAlpha <= 1.f (")) << LogText();
    ClearLog();
    object->SetAlpha(0.f);
    object->SetAlpha(1.f);
    EXPECT_TRUE(LogLines().empty());

    // CopyFrom onto itself changes nothing; CopyAs renames and replaces the given initial values.
    object->SetPosition(aVec2(7.f, 8.f));
    object->SetPaused(true);
    object->CopyFrom(*object);
    EXPECT_EQ(object->GetPosition(), aVec2(7.f, 8.f));
    EXPECT_EQ(object->GetName(), "spot");

    auto copy = CreateSpyObject("object");
    const aVec2 place(1.f, 2.f);
    // The given place replaces only the initial position; the current one is still the source's
    // (7, 8). The initial scale comes from the source's initial value of 1, not from its current
    // scale of 0.
    copy->CopyAs(*object, "spot2", &place);
    EXPECT_EQ(copy->GetName(), "spot2");
    EXPECT_EQ(copy->entityName, "spot2");
    EXPECT_EQ(copy->GetGroup(), "Hall");
    EXPECT_EQ(copy->GetFolder(), "");   // not copied
    EXPECT_FALSE(copy->IsPaused());     // not copied
    EXPECT_EQ(copy->GetPosition(), aVec2(7.f, 8.f)); // current values until the next reset
    copy->Reset();
    EXPECT_EQ(copy->GetPosition(), place);
    EXPECT_EQ(copy->GetInitialScale(), aVec2(1.f, 1.f));
}

TEST_F(CSpyObjectTest, SaveBlockIsThirtyNineBytesInTheObjectsOwnUnit)
{
    auto object = Plain({{"X", "10"}, {"Y", "20"}, {"Width", "40"}, {"Height", "20"}});
    // The values differ from those the section gives, so a match after loading must come from the
    // block. The fractions are exact in binary, which lets the floats be compared with EXPECT_EQ.
    object->SetPosition(aVec2(1.5f, 2.5f));
    object->SetScale(aVec2(2.f, 3.f), false);
    object->SetColor(0x11223344);
    object->SetAlpha(0.25f);
    object->SetAngle(0.5f);
    object->SetPivot(4.f, 5.f);
    object->SetAlphaClick(7);
    object->SetIconMode(true);
    object->SetPaused(true);

    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, *object);
    root.End();
    root.BeginLoad();
    auto unit = root.BeginChild("spot", 0);
    ASSERT_TRUE(unit);
    // The 39 bytes are position, scale and pivot at 8 each, colour, alpha and angle at 4 each, and
    // one byte each for alpha-click, icon mode and pause: 24 + 12 + 3. A new saved field changes
    // this number.
    EXPECT_EQ(unit->GetData().size(), 1u + 39u); // version byte, then the base part
    EXPECT_EQ(unit->GetUnnamedCount(), 0u);
    root.BeginLoad(true);

    auto loaded = Plain({{"X", "10"}, {"Y", "20"}, {"Width", "40"}, {"Height", "20"}});
    aSerialize::SerializeEntity(root, *loaded);
    root.End();
    EXPECT_EQ(loaded->GetPosition(), aVec2(1.5f, 2.5f));
    EXPECT_EQ(loaded->GetScale(), aVec2(2.f, 3.f));
    EXPECT_EQ(loaded->GetColor(), 0x11223344u);
    EXPECT_EQ(loaded->GetAlpha(), 0.25f);
    EXPECT_EQ(loaded->GetAngle(), 0.5f);
    EXPECT_EQ(loaded->GetPivot(), aVec2(4.f, 5.f));
    EXPECT_EQ(loaded->GetAlphaClick(), 7);
    EXPECT_TRUE(loaded->IsIconMode());
    EXPECT_TRUE(loaded->IsPaused());
}
