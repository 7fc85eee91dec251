// The staged sample credits: read without a missing piece, every trajectory
// class and every element kind but the floating text in use, each line shown
// once, and drawn at known points of their time line.
#include "CreditsGen.h"
#include "CreditsSceneTest.h"

#include "game/credits/ElementBack.h"
#include "game/credits/ElementFloatText.h"
#include "game/credits/ElementImage.h"
#include "game/credits/ElementText.h"
#include "game/credits/ElementVarImage.h"
#include "game/credits/TrCamera.h"
#include "game/credits/TrCascadePos.h"
#include "game/credits/TrCurve.h"
#include "game/credits/TrGhostCurve.h"
#include "game/credits/TrRandomPos.h"
#include "game/credits/TrZoomCurve.h"
#include "game/credits/TrZoomPos.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <typeindex>

namespace {

class SampleCredits : public credtest::CreditsScene {
protected:
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }

    bool Staged() const { return std::filesystem::exists(data / "GameData/Images/Credits/credits_map.png"); }
    UCServer& Start()
    {
        hub->GetImageManager()->LoadList("images:Credits/_images.list", "");
        credits = std::make_unique<UCServer>("language:credits.ini", hub->GetImageManager());
        return *credits;
    }
    // Frames of 20 ms until the condition holds (at most `limit` frames).
    bool RunUntil(const std::function<bool()>& condition, int limit = 5000)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            credits->Update(0.02f);
        }
        return condition();
    }
    // Whether a colour (within the tolerance) appears in the rectangle.
    bool Has(int x, int y, int w, int h, uint32_t colour, int tolerance)
    {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                if (Near(Pixel(xx, yy), colour, tolerance))
                    return true;
        return false;
    }
    static bool Near(uint32_t a, uint32_t b, int tolerance)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }
};

} // namespace

TEST_F(SampleCredits, UsesEveryKindWithoutAMissingPiece)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    log.Clear();
    UCServer& s = Start();
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("Cannot"), std::string::npos) << line;
    }
    std::set<std::type_index> trajectories, elements;
    bool horizontal = false, vertical = false;
    for (const auto& block : s.GetBlocks()) {
        trajectories.insert(typeid(*block->GetTrajectory()));
        for (const auto& e : block->GetElements())
            elements.insert(typeid(*e));
        horizontal = horizontal || (block->GetSettings().horizontal && block->GetElements().size() > 1);
        vertical = vertical || (!block->GetSettings().horizontal && block->GetElements().size() > 1);
    }
    EXPECT_EQ(trajectories,
              (std::set<std::type_index>{typeid(UC::TrPos), typeid(UC::TrZoomPos), typeid(UC::TrRandomPos),
                                         typeid(UC::TrCurve), typeid(UC::TrGhostCurve), typeid(UC::TrCascadePos),
                                         typeid(UC::TrZoomCurve), typeid(UC::TrCamera)}));
    EXPECT_EQ(elements, (std::set<std::type_index>{typeid(UC::ElementImage), typeid(UC::ElementVarImage),
                                                   typeid(UC::ElementText), typeid(UC::ElementBack)}));
    EXPECT_TRUE(horizontal);
    EXPECT_TRUE(vertical);
}

TEST_F(SampleCredits, DrawnAtKnownTimes)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    UCServer& s = Start();
    const auto& blocks = s.GetBlocks();

    // One second in: the title in gold on its line.
    Run(50, 0.02f);
    Draw();
    EXPECT_TRUE(Has(300, 285, 424, 30, 0xFFD060, 16));
    EXPECT_FALSE(Has(0, 0, 1024, 250, 0xFFD060, 16));

    // The pan: the map at the walk's zoom, its path point in the middle of the screen.
    size_t pan = 0;
    while (pan < blocks.size() && typeid(*blocks[pan]->GetTrajectory()) != typeid(UC::TrZoomCurve))
        ++pan;
    ASSERT_LT(pan, blocks.size());
    ASSERT_TRUE(RunUntil([&] { return blocks[pan]->IsStarted(); }));
    Run(200, 0.02f); // 4 s of walk: zooming in, the names still below
    Draw();
    const auto& walk = static_cast<const UC::TrZoomCurve&>(*blocks[pan]->GetTrajectory());
    EXPECT_GT(walk.GetZoom(), 1.f);
    const aVec2 corner = blocks[pan]->GetElements()[0]->GetPosition();
    const imagegen::Picture map = creditsgen::Map();
    int checked = 0;
    for (int sy = 300; sy <= 460; sy += 40)
        for (int sx = 420; sx <= 600; sx += 45) {
            const int mx = int((float(sx) - corner.x) / walk.GetZoom());
            const int my = int((float(sy) - corner.y) / walk.GetZoom());
            // Only inside flat areas: no edge of a street, the river or a label nearby.
            bool flat = mx >= 4 && my >= 4 && mx < map.width - 4 && my < map.height - 4;
            for (int d = -4; flat && d <= 4; d += 4)
                flat = map.At(mx + d, my) == map.At(mx, my) && map.At(mx, my + d) == map.At(mx, my);
            if (!flat)
                continue;
            const uint32_t c = map.At(mx, my);
            // Dimmed well down, so that the white names read over it.
            auto dim = [](uint32_t v, int shift) { return ((v >> shift & 0xFF) * 0x70 / 0xFF) << shift; };
            EXPECT_TRUE(Near(Pixel(sx, sy), dim(c, 16) | dim(c, 8) | dim(c, 0), 10))
                << sx << "," << sy;
            ++checked;
        }
    EXPECT_GE(checked, 8);

    // The first closing card centred on the screen while the camera rests at its stop.
    const size_t card = blocks.size() - 2;
    ASSERT_TRUE(RunUntil([&] { return blocks[card]->IsStarted(); }));
    ASSERT_TRUE(RunUntil([&] {
        const aVec2 p = blocks[card]->GetTrajectory()->GetPosition();
        return p.x == 512.f && p.y == 384.f;
    }));
    Run(1, 0.02f);
    Draw();
    const aVec2 logo = blocks[card]->GetElements()[0]->GetPosition();
    EXPECT_FLOAT_EQ(logo.x, 512.f - 320.f * 0.6f / 2.f);
    EXPECT_TRUE(Near(Pixel(int(logo.x) + 6, int(logo.y) + 36), 0x202838, 8));
    EXPECT_TRUE(Has(int(logo.x) + 20, int(logo.y) + 15, 150, 40, 0xFFD060, 16)); // "VORN"
    EXPECT_FALSE(s.IsFinished());
}

// Every line is written once on the screen at a time: no floating echo under
// it nor a second element with the same words, the team's line included.
TEST_F(SampleCredits, EveryLineShowsOnce)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    UCServer& s = Start();
    bool team = false;
    for (int frame = 0; frame < 1500 && !s.IsFinished(); ++frame) {
        credits->Update(0.02f);
        std::map<std::u16string, int> copies;
        for (const auto& block : s.GetBlocks()) {
            if (!block->IsStarted() || block->IsFinished())
                continue;
            for (const auto& e : block->GetElements())
                if (const auto* text = dynamic_cast<const UC::ElementText*>(e.get()))
                    copies[text->GetText()] += dynamic_cast<const UC::ElementFloatText*>(text) ? 2 : 1;
        }
        team = team || copies.count(u"Made by the Lumvane team") > 0;
        for (const auto& [text, count] : copies) {
            std::string words;
            for (char16_t c : text)
                words += char(c);
            EXPECT_EQ(count, 1) << "frame " << frame << ": " << words;
        }
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(team) << "the team's line shown";
}

// The thanks rise once the names are gone: while they show, no name written
// on the panned city map and no other text lies under their letters.
TEST_F(SampleCredits, TheThanksLieOverNoLabelOrText)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    UCServer& s = Start();
    const auto& blocks = s.GetBlocks();
    const auto find = [&](const std::type_info& kind) {
        size_t i = 0;
        while (i < blocks.size() && typeid(*blocks[i]->GetTrajectory()) != kind)
            ++i;
        return i;
    };
    const size_t pan = find(typeid(UC::TrZoomCurve)), thanks = find(typeid(UC::TrGhostCurve));
    ASSERT_LT(pan, blocks.size());
    ASSERT_LT(thanks, blocks.size());
    struct Box {
        float x, y, w, h;
        bool Meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    };
    const auto boxOf = [](const UC::ElementBase& e) {
        return Box{e.GetPosition().x, e.GetPosition().y, e.GetWidth(), e.GetHeight()};
    };
    int shown = 0;
    for (int frame = 0; frame < 4000 && !s.IsFinished(); ++frame) {
        credits->Update(0.02f);
        const UC::Block& rising = *blocks[thanks];
        const UC::ElementBase& text = *rising.GetElements()[0];
        if (!rising.IsShowing() || rising.IsFinished() || (text.GetCurrentColor() >> 24) == 0)
            continue;
        SCOPED_TRACE(frame);
        const Box letters = boxOf(text);
        if (letters.y + letters.h <= 0.f || letters.y >= 768.f)
            continue;
        ++shown;
        // The map lies under them unless an opaque tiled background drawn after it covers it.
        bool covered = false;
        for (size_t b = pan + 1; b < blocks.size(); ++b) {
            const UC::ElementBase& ground = *blocks[b]->GetElements()[0];
            covered = covered || (blocks[b]->IsShowing() && !blocks[b]->IsFinished() &&
                                  dynamic_cast<const UC::ElementBack*>(&ground) && (ground.GetCurrentColor() >> 24) == 0xFF);
        }
        if (!covered && blocks[pan]->IsShowing() && !blocks[pan]->IsFinished()) {
            const auto& walk = static_cast<const UC::TrZoomCurve&>(*blocks[pan]->GetTrajectory());
            const aVec2 corner = blocks[pan]->GetElements()[0]->GetPosition();
            const float zoom = walk.GetZoom();
            for (const creditsgen::MapLabel& label : creditsgen::MapLabels()) {
                const float w = float(6 * creditsgen::MapLabelScale * int(std::strlen(label.text)) -
                                      creditsgen::MapLabelScale);
                const Box name{corner.x + float(label.x) * zoom, corner.y + float(label.y) * zoom, w * zoom,
                               float(7 * creditsgen::MapLabelScale) * zoom};
                EXPECT_FALSE(letters.Meets(name)) << "over " << label.text << " at " << name.x << "," << name.y;
            }
        }
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (b == thanks || b == pan || !blocks[b]->IsShowing() || blocks[b]->IsFinished())
                continue;
            for (const auto& e : blocks[b]->GetElements()) {
                if (dynamic_cast<const UC::ElementText*>(e.get()) && (e->GetCurrentColor() >> 24) != 0) {
                    EXPECT_FALSE(letters.Meets(boxOf(*e))) << "over a text of block " << b;
                }
            }
        }
    }
    EXPECT_GT(shown, 20);
}
