// The click-area checker over a room of hotspot items: the share of each
// item's pixels that can be clicked, the warnings for hard items, and the
// overlay read back from the headless device.
#include "game/SpyGame/ClickAreaChecker.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObject.h"

#include "platform/core/Clock.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/resources/CResManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A room of the checker's size whose items are the test's.
class ItemsRoom : public CRoomBase {
public:
    CSpyItemManager* items = nullptr;
    uint16_t width = 1024;
    uint16_t height = 630;
    CSpyItemManager* GetItemManager() override { return items; }
    uint16_t GetScaledWidth() const override { return width; }
    uint16_t GetScaledHeight() const override { return height; }
};

std::string Hotspot(const std::string& name, int x, int y, int w, int h)
{
    return "@" + name + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) + ", Width=" + std::to_string(w) +
           ", Height=" + std::to_string(h) + "}\n";
}

// In draw order, bottom first: the background, COVERED under LID (5 of its
// 100 rows left), TINY (7 x 7), OPEN with a hidden item over it, NOCLICK,
// and TOP near the top edge.
const struct {
    const char* name;
    int x, y, w, h;
} Items[] = {
    {"BACK", 0, 0, 1024, 630},   {"COVERED", 100, 100, 100, 100}, {"LID", 100, 100, 100, 95},
    {"TINY", 300, 300, 7, 7},    {"OPEN", 400, 100, 20, 20},      {"GHOST", 400, 100, 20, 20},
    {"NOCLICK", 500, 100, 30, 30}, {"TOP", 980, 5, 30, 30},
};

class ClickAreaCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::clock::Pin(1'000'000'000);
        graph = std::make_unique<aGraphServer>(1024, 768, false, false, true, "test", 0, false, true);
        app = std::make_unique<aApplication>();
        hub = std::make_unique<CResManager>();
        std::string layouts, ini;
        for (const auto& item : Items) {
            std::string lower = item.name;
            for (char& c : lower)
                c = char(std::tolower(c));
            layouts += Hotspot(lower, item.x, item.y, item.w, item.h);
            ini += std::string("[") + item.name + "]\nObject = " + lower + "\n";
        }
        folder.dir.Write("text/layouts.list", layouts);
        folder.dir.Write("data/items.ini", ini);
        items = std::make_unique<CSpyItemManager>();
        items->CreateItems(nullptr, "Attic", folder.dir.Path("data/"), folder.dir.Path("inv/"),
                           folder.dir.Path("text/objects.ini"), folder.dir.Path("text/layouts.list"));
        items->Reset();
        Item("GHOST").SetVisible(false);
        Item("NOCLICK").SetAlphaClick(255, false);
        room.items = items.get();
        log.Clear();
    }
    void TearDown() override
    {
        checker.Clear();
        items.reset();
        hub.reset();
        app.reset();
        graph.reset();
        plat::clock::Unpin();
    }
    CSpyItem& Item(const std::string& name)
    {
        CSpyItem* item = items->GetItem(name);
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }
    aRect RectOf(const std::string& name) { return Item(name).GetMainObject()->GetRect(); }
    uint32_t Pixel(int x, int y) const { return graph->getDevice()->BackBuffer()->TexelAt(x, y) & 0xFFFFFF; }

    testkit::LogFolder folder{"vorn_clickarea_"};
    testkit::LogCapture& log = folder.log;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;
    std::unique_ptr<CResManager> hub;
    std::unique_ptr<CSpyItemManager> items;
    ItemsRoom room;
    ClickAreaChecker checker;
};

TEST_F(ClickAreaCheckerTest, VisibleAreaCheckMeasuresAndWarnsForHardItems)
{
    const struct {
        const char* item;
        float percent;
        size_t pixels;
        const char* warning; // or null
    } cases[] = {
        {"COVERED", 5.f, 500, "warning 'Attic:COVERED' percent of clickok=5.00%, count of valid pixels=500"},
        {"TINY", 100.f, 49, "warning 'Attic:TINY' percent of clickok=100.00%, count of valid pixels=49"},
        {"OPEN", 100.f, 400, nullptr}, // the hidden item over it covers nothing
        {"LID", 100.f, 9500, nullptr},
        {"NOCLICK", ClickAreaChecker::NoClickablePixel, 0, nullptr},
        {"BACK", 0.f, 0, nullptr}, // as large as the room: not measured
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        log.Clear();
        checker.CheckVisible(&Item(c.item), &room, RectOf(c.item));
        EXPECT_FLOAT_EQ(checker.GetPercent(), c.percent);
        EXPECT_EQ(checker.GetPixels().size(), c.pixels);
        EXPECT_EQ(checker.GetCoordinateCount(), int32_t(2 * c.pixels));
        EXPECT_EQ(checker.GetVisibleItem(), &Item(c.item));
        EXPECT_EQ(checker.GetPlainItem(), nullptr);
        if (c.warning)
            EXPECT_TRUE(log.HasLine(c.warning));
        else
            EXPECT_FALSE(log.HasFragment("percent of clickok"));
    }
    // The pixels kept are the uncovered rows, in screen coordinates.
    checker.CheckVisible(&Item("COVERED"), &room, RectOf("COVERED"));
    ASSERT_EQ(checker.GetPixels().size(), 500u);
    EXPECT_EQ(checker.GetPixels().front().x, 100.f);
    EXPECT_EQ(checker.GetPixels().front().y, 195.f);
    // The same item again is not measured again.
    log.Clear();
    checker.CheckVisible(&Item("COVERED"), &room, RectOf("COVERED"));
    EXPECT_FALSE(log.HasFragment("percent of clickok"));
    // A room smaller in one direction measures the item.
    room.height = 700;
    checker.CheckVisible(&Item("BACK"), &room, RectOf("BACK"));
    EXPECT_GT(checker.GetPercent(), 0.f);
}

TEST_F(ClickAreaCheckerTest, PlainCheckKeepsEveryHitAndClearForgetsAll)
{
    checker.CheckPlain(&Item("COVERED"), RectOf("COVERED"));
    EXPECT_EQ(checker.GetPixels().size(), 10000u);
    EXPECT_EQ(checker.GetPercent(), 0.f);
    EXPECT_EQ(checker.GetPlainItem(), &Item("COVERED"));
    EXPECT_EQ(checker.GetVisibleItem(), nullptr);
    // A wider rectangle keeps only the hits.
    checker.CheckPlain(&Item("TINY"), aRect(295, 295, 20, 20));
    EXPECT_EQ(checker.GetPixels().size(), 49u);
    checker.CheckPlain(&Item("NOCLICK"), RectOf("NOCLICK"));
    EXPECT_TRUE(checker.GetPixels().empty());
    EXPECT_FALSE(log.HasFragment("percent of clickok"));
    checker.Clear();
    EXPECT_EQ(checker.GetPlainItem(), nullptr);
    EXPECT_EQ(checker.GetCoordinateCount(), 0);
}

TEST_F(ClickAreaCheckerTest, OverlayDrawsThePixelsAndTheShareLabel)
{
    graph->setClearColor(0xFF0000FF);
    const struct {
        const char* item;
        bool visible;
        int labelTop;  // of the label box, or -1 for none
        int labelLeft; //
    } cases[] = {
        {"COVERED", true, 80, 100},
        {"TOP", true, 5 + 30 + 21 - 20, 1024 - 80}, // moved below the item, kept on the screen
        {"COVERED", false, -1, 0},                  // the plain check has no label
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        checker.Clear();
        if (c.visible)
            checker.CheckVisible(&Item(c.item), &room, RectOf(c.item));
        else
            checker.CheckPlain(&Item(c.item), RectOf(c.item));
        ASSERT_TRUE(graph->beginScene());
        checker.Draw();
        graph->endScene();
        const aVec2 first = checker.GetPixels().front();
        EXPECT_EQ(Pixel(int(first.x), int(first.y)), 0xFFFFFFu);
        if (std::string(c.item) == "COVERED" && c.visible) {
            EXPECT_EQ(Pixel(150, 150), 0x0000FFu); // covered: not drawn
        }
        if (c.labelTop < 0) {
            EXPECT_EQ(Pixel(150, 150), 0xFFFFFFu); // covered, still a hit
            EXPECT_EQ(Pixel(150, 85), 0x0000FFu);  // no label box
            continue;
        }
        // The box darkens the background; the text is green.
        EXPECT_EQ(Pixel(c.labelLeft + 78, c.labelTop + 1), 0x00005Fu);
        EXPECT_NE(Pixel(c.labelLeft - 1, c.labelTop + 1) & 0xFF, 0x5Fu);
        bool green = false;
        for (int y = c.labelTop; y < c.labelTop + 19; ++y)
            for (int x = c.labelLeft; x < c.labelLeft + 80; ++x)
                green = green || (Pixel(x, y) >> 8 & 0xFF) > 0x80;
        EXPECT_TRUE(green);
    }
}

TEST_F(ClickAreaCheckerTest, OverlayWithoutPixelsDrawsNothing)
{
    graph->setClearColor(0xFF0000FF);
    checker.CheckVisible(&Item("NOCLICK"), &room, RectOf("NOCLICK"));
    ASSERT_TRUE(graph->beginScene());
    checker.Draw();
    graph->endScene();
    EXPECT_EQ(Pixel(510, 90), 0x0000FFu);
    EXPECT_EQ(Pixel(510, 110), 0x0000FFu);
}

} // namespace
