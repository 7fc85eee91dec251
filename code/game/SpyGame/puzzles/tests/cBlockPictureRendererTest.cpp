// The paint-to-reveal canvases on pixel-backed pictures: a 32 x 24 canvas with
// an 8 x 8 mask at (8, 8), brushes of solid alpha, the mouse fed as events.
#include "game/SpyGame/puzzles/cBlockPictureRenderer.h"
#include "game/SpyGame/puzzles/cBlockPictureRenderer2.h"
#include "game/SpyGame/puzzles/testing/SolidPicture.h"
#include "game/manager/testing/ManagerTestFixture.h"

#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <memory>

namespace {

constexpr int MaskX = 8, MaskY = 8, MaskSize = 8;
constexpr uint32_t MaskColor = 0x00305070;

using testkit::paint::SolidPicture;

class BlockPictureRenderer : public testkit::game::ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        mask = SolidPicture(MaskSize, MaskSize, 0xC8000000 | MaskColor); // alpha 200
        brush = SolidPicture(4, 4, 0xFF000000);
    }

    // fill > reset raises the picture in; fill < reset rubs it away.
    template <typename R = chp::cBlockPictureRenderer>
    std::unique_ptr<R> Make(aImage* withBrush, uint8_t fill, uint8_t reset, float speed)
    {
        auto r = std::make_unique<R>(&roomPos, &roomScale);
        r->Init(mask.get(), withBrush, aVec2(float(MaskX), float(MaskY)), fill, reset, 255, speed);
        r->SetPageRect(aRect(0, 0, 32, 24));
        r->ResetCanvas();
        return r;
    }
    static uint32_t AlphaAt(chp::cBlockPictureRenderer& r, int x, int y)
    {
        aImage::LockInfo info;
        EXPECT_TRUE(r.GetCanvas().lock(info, nullptr, true));
        const uint32_t c = info.GetColorAt(unsigned(x), unsigned(y));
        r.GetCanvas().unlock();
        return c >> 24;
    }
    // Every mask pixel: the highest and the lowest canvas alpha.
    static std::pair<uint32_t, uint32_t> MaskAlphaRange(chp::cBlockPictureRenderer& r)
    {
        uint32_t high = 0, low = 255;
        for (int x = MaskX; x < MaskX + MaskSize; ++x)
            for (int y = MaskY; y < MaskY + MaskSize; ++y) {
                high = std::max(high, AlphaAt(r, x, y));
                low = std::min(low, AlphaAt(r, x, y));
            }
        return {high, low};
    }
    // Dabs over the whole mask.
    static void Cover(chp::cBlockPictureRenderer& r)
    {
        for (int x = MaskX - 2; x < MaskX + MaskSize; x += 2)
            for (int y = MaskY - 2; y < MaskY + MaskSize; y += 2)
                r.PaintAt(x, y, 1.f);
    }
    // One sampled frame of mouse input.
    void Sample() { input->Update(); }

    aVec2 roomPos{0.f, 0.f};
    aVec2 roomScale{1.f, 1.f};
    std::unique_ptr<aImage> mask, brush;
};

TEST_F(BlockPictureRenderer, RaisingAndLoweringReachTheWholePictureAndStopThere)
{
    struct Case {
        const char* name;
        uint8_t fill, reset;
        uint32_t reached; // every mask pixel's alpha at the end
    };
    const Case cases[] = {{"raising", 255, 0, 200}, {"lowering", 0, 200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Make(brush.get(), c.fill, c.reset, 0.2f); // 51 alpha per dab at full strength
        EXPECT_EQ(r->GetPaintedPart(), 0.f);
        EXPECT_EQ(r->GetTotal(), 200.f * MaskSize * MaskSize);
        EXPECT_EQ(AlphaAt(*r, MaskX, MaskY), c.reset);
        EXPECT_EQ(AlphaAt(*r, 0, 0), 0u); // off the mask: transparent
        r->PaintAt(MaskX, MaskY, 1.f);
        EXPECT_GT(r->GetPaintedPart(), 0.f);
        EXPECT_LT(r->GetPaintedPart(), 1.f);
        for (int pass = 0; pass < 4; ++pass)
            Cover(*r);
        EXPECT_FLOAT_EQ(r->GetPaintedPart(), 1.f);
        EXPECT_EQ(MaskAlphaRange(*r), std::make_pair(c.reached, c.reached));
        // A finished area takes nothing more.
        Cover(*r);
        EXPECT_FLOAT_EQ(r->GetPaintedPart(), 1.f);
        EXPECT_EQ(MaskAlphaRange(*r), std::make_pair(c.reached, c.reached));
        EXPECT_EQ(AlphaAt(*r, MaskX + MaskSize, MaskY), 0u);
        // The canvas takes the mask's colours.
        aImage::LockInfo info;
        ASSERT_TRUE(r->GetCanvas().lock(info, nullptr, true));
        EXPECT_EQ(info.GetColorAt(MaskX + 1, MaskY + 1) & 0xFFFFFF, MaskColor);
        r->GetCanvas().unlock();
        r->ResetCanvas();
        EXPECT_EQ(r->GetPaintedPart(), 0.f);
    }
}

TEST_F(BlockPictureRenderer, ATransparentBrushPaintsOnlyInTheMasksCornerZone)
{
    auto clear = SolidPicture(4, 4, 0x00000000);
    auto r = Make(clear.get(), 255, 0, 1.f); // strength 16 gives 16 alpha
    r->PaintAt(MaskX, MaskY, 1.f);
    // Less than half the brush (2 pixels) from the mask's left and top edges.
    EXPECT_EQ(AlphaAt(*r, MaskX, MaskY), 16u);
    EXPECT_EQ(AlphaAt(*r, MaskX + 1, MaskY + 1), 16u);
    EXPECT_EQ(AlphaAt(*r, MaskX + 2, MaskY), 0u);
    EXPECT_EQ(AlphaAt(*r, MaskX, MaskY + 2), 0u);
    r->PaintAt(MaskX + 4, MaskY + 4, 1.f);
    EXPECT_EQ(r->GetPainted(), 4 * 16.f);
}

TEST_F(BlockPictureRenderer, ABrushLeftOfOrAboveTheMaskPaintsFromTheMasksEdge)
{
    auto r = Make(brush.get(), 255, 0, 1.f);
    r->PaintAt(MaskX - 3, MaskY - 2, 1.f); // 4 x 4 brush: jitter below a pixel
    EXPECT_EQ(AlphaAt(*r, MaskX, MaskY), 200u);
    EXPECT_EQ(AlphaAt(*r, MaskX + 3, MaskY + 3), 200u);
    EXPECT_EQ(AlphaAt(*r, MaskX + 4, MaskY), 0u);
    EXPECT_EQ(AlphaAt(*r, MaskX, MaskY + 4), 0u);
    // Wholly left of or above the mask: nothing.
    auto s = Make(brush.get(), 255, 0, 1.f);
    s->PaintAt(MaskX - 5, MaskY, 1.f);
    s->PaintAt(MaskX, MaskY - 5, 1.f);
    EXPECT_EQ(s->GetPainted(), 0.f);
}

TEST_F(BlockPictureRenderer, AMaskReachingOffTheCanvasIsPaintedOnlyOnIt)
{
    // The mask's top-left 4 x 4 pixels lie left of and above the canvas.
    chp::cBlockPictureRenderer r(&roomPos, &roomScale);
    r.Init(mask.get(), brush.get(), aVec2(-4.f, -4.f), 255, 0, 255, 1.f);
    r.SetPageRect(aRect(0, 0, 32, 24));
    r.ResetCanvas();
    EXPECT_EQ(r.GetTotal(), 200.f * 4 * 4);
    r.PaintAt(-6, -6, 1.f);
    EXPECT_EQ(r.GetPainted(), 0.f); // the dab's pixels are all off the canvas
    r.PaintAt(-2, -2, 1.f);
    EXPECT_EQ(r.GetPainted(), 4 * 200.f);
    EXPECT_EQ(AlphaAt(r, 0, 0), 200u);
    EXPECT_EQ(AlphaAt(r, 1, 1), 200u);
    EXPECT_EQ(AlphaAt(r, 2, 0), 0u);
}

TEST_F(BlockPictureRenderer, AClickWithoutMovingPaintsNothingOrExactlyOneCentredDab)
{
    auto first = Make(brush.get(), 255, 0, 25.f);
    auto second = Make<chp::cBlockPictureRenderer2>(brush.get(), 255, 0, 25.f);
    MoveTo(MaskX + 4, MaskY + 4);
    Sample();
    Button(true);
    Sample();
    EXPECT_FALSE(first->Paint(0.02f, MaskX + 4, MaskY + 4));
    EXPECT_EQ(first->GetPainted(), 0.f);
    EXPECT_TRUE(second->Paint(0.02f, MaskX + 4, MaskY + 4));
    // One dab of 4 x 4 at full strength from (MaskX + 2, MaskY + 2).
    EXPECT_EQ(second->GetPainted(), 16 * 200.f);
    EXPECT_EQ(AlphaAt(*second, MaskX + 2, MaskY + 2), 200u);
    EXPECT_EQ(AlphaAt(*second, MaskX + 5, MaskY + 5), 200u);
    EXPECT_EQ(AlphaAt(*second, MaskX + 6, MaskY + 2), 0u);
    // Held: no more dabs.
    Sample();
    EXPECT_FALSE(second->Paint(0.02f, MaskX + 4, MaskY + 4));
    Button(false);
    Sample();
    EXPECT_FALSE(second->Paint(0.02f, MaskX + 4, MaskY + 4));
    EXPECT_EQ(second->GetLastX(), -1);
}

TEST_F(BlockPictureRenderer, AFastDragPaintsAContinuousLineOfDabsAThirdOfTheJitterApart)
{
    // A 12 x 12 brush of alpha 1 adds 1 per pixel per dab: painted counts dabs.
    mask = SolidPicture(200, 40, 0xFF000000 | MaskColor);
    auto faint = SolidPicture(12, 12, 0x01000000);
    chp::cBlockPictureRenderer r(&roomPos, &roomScale);
    roomPos = aVec2(100.f, 50.f);
    r.Init(mask.get(), faint.get(), aVec2(0.f, 0.f), 255, 0, 255, 1.f);
    r.SetPageRect(aRect(0, 0, 200, 40));
    r.ResetCanvas();
    EXPECT_FLOAT_EQ(r.GetJitterX(), 2.f);
    a_srand(7);
    MoveTo(119, 60);
    Sample();
    Button(true);
    MoveTo(120, 60);
    Sample();
    EXPECT_TRUE(r.Paint(1.f, 120, 60)); // the first dab, at 2 x dt
    EXPECT_EQ(r.GetPainted(), 2 * 144.f);
    MoveTo(180, 60);
    Sample();
    EXPECT_TRUE(r.Paint(1.f, 180, 60));
    // 60 pixels at 2/3 of a pixel a dab.
    const float dabs = r.GetPainted() / 144.f - 2.f;
    EXPECT_NEAR(dabs, 90.f, 1.f);
    EXPECT_EQ(r.GetLastX(), 80);
    for (int x = 20; x < 80 + 10; ++x)
        EXPECT_GT(AlphaAt(r, x, 16), 0u) << x;
    // Released: the next stroke starts on its own, with no line back.
    Button(false);
    Sample();
    r.Paint(1.f, 180, 60);
    EXPECT_EQ(r.GetLastX(), -1);
    const float before = r.GetPainted();
    MoveTo(250, 60);
    Sample();
    Button(true);
    MoveTo(251, 60);
    Sample();
    EXPECT_TRUE(r.Paint(1.f, 251, 60));
    EXPECT_EQ(r.GetPainted() - before, 2 * 144.f);
    EXPECT_EQ(AlphaAt(r, 110, 16), 0u);
}

TEST_F(BlockPictureRenderer, SavesAlphaColumnByColumnAndLoadsIntoAResetCanvas)
{
    auto r = Make(brush.get(), 255, 0, 0.2f);
    r->PaintAt(MaskX, MaskY, 1.f); // 51 on the 4 x 4 corner
    r->PaintAt(MaskX, MaskY, 1.f); // 102
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    r->Serialize(unit, 0);
    unit.End();
    const std::vector<uint8_t>& bytes = unit.GetData();
    constexpr size_t Head = 4 + 4 + 4 * 2 + 4 * 2 + 4 + 4 + 1 + 4;
    ASSERT_EQ(bytes.size(), Head + 32 * 24);
    // lastX, lastY -1; the mask at 8, 8; the brush 4 x 4; the page 0 0 32 24.
    const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 24);
    EXPECT_EQ(head, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 8, 0, 4, 0, 4, 0,
                                          0, 0, 0, 0, 32, 0, 24, 0}));
    // Column x = MaskX holds 102 at rows MaskY..MaskY + 3.
    EXPECT_EQ(bytes[Head + MaskX * 24 + MaskY], 102);
    EXPECT_EQ(bytes[Head + MaskX * 24 + MaskY + 3], 102);
    EXPECT_EQ(bytes[Head + MaskX * 24 + MaskY + 4], 0);
    EXPECT_EQ(bytes[Head + (MaskX + 4) * 24 + MaskY], 0);

    auto loaded = Make(brush.get(), 255, 0, 0.2f);
    unit.BeginLoad();
    loaded->Serialize(unit, 0);
    unit.End();
    EXPECT_EQ(loaded->GetPainted(), r->GetPainted());
    EXPECT_EQ(loaded->GetPaintedPart(), r->GetPaintedPart());
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 24; ++y)
            ASSERT_EQ(AlphaAt(*loaded, x, y), AlphaAt(*r, x, y)) << x << "," << y;
    aImage::LockInfo info;
    ASSERT_TRUE(loaded->GetCanvas().lock(info, nullptr, true));
    EXPECT_EQ(info.GetColorAt(MaskX, MaskY) & 0xFFFFFF, MaskColor);
    loaded->GetCanvas().unlock();
}

TEST_F(BlockPictureRenderer, ASavedCanvasCutShortOrABrushSizeBeyondThePictureIsSafe)
{
    auto r = Make(brush.get(), 255, 0, 0.2f);
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    r->Serialize(unit, 0);
    unit.End();
    std::vector<uint8_t> bytes = unit.GetData();
    // The brush width as 200: painting still reads only the 4 x 4 brush.
    bytes[12] = 200;
    bytes.resize(bytes.size() - 1);
    aSerialize::aSerializeUnit shortUnit;
    shortUnit.BeginSave(true);
    shortUnit.SerializeRaw(bytes.data(), bytes.size());
    shortUnit.End();
    shortUnit.BeginLoad();
    auto loaded = Make(brush.get(), 255, 0, 0.2f);
    try {
        loaded->Serialize(shortUnit, 0);
        ADD_FAILURE() << "a short canvas loads";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), 5);
    }
    shortUnit.Abort();
    loaded->PaintAt(MaskX, MaskY, 1.f);
    EXPECT_EQ(loaded->GetPainted(), 16 * 51.f);
}

} // namespace
