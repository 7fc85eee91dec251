// The game panel's HUD: result codes of its buttons, the hint recharge and its
// overlay, the button blinks and the hit tests that keep HUD clicks out of the
// scene.
#include "PanelTestSupport.h"

#include "umbr/gui/ButtonBase.h"
#include "umbr/gui/ImageButton.h"

using namespace paneltest;
using Panel = CDialogSpyGamePanel;

// Each click is read twice: before the draw the code must still be there, and after it the state
// must be back at 2. Code that reacts to a button therefore has to read GetState() between the
// update and the next draw.
TEST_F(PanelTest, ButtonsReportTheirResultUntilTheWindowIsDrawnAgain)
{
    Build();
    panel->inventory = &inventory;
    panel->ShowInventoryPanel();
    // The slide has to finish before the arrow cases below can click at the arrows' open
    // positions. The assertion that follows stops the test here if 0.3 s is no longer enough,
    // instead of letting those cases fail with misleading codes.
    Run(0.3f);
    ASSERT_EQ(panel->inventorySlide.state, CDialogSpyGamePanel::Open);
    // The solve button starts hidden and the hint button may start disabled, so both are made
    // clickable for the table.
    Find("solve_button")->SetVisible(true);
    panel->EnableHintButton(true);
    const struct {
        const char* name;
        At at;
        int code;
    } cases[] = {
        {"back", Back, 3},   {"map", Map, 4},     {"cards", Cards, 5},      {"menu", Menu, 6},
        {"left arrow", {225, 718}, 7}, {"right arrow", {799, 718}, 8}, {"hint", Hint, 11}, {"solve", Solve, 13},
    };
    for (const auto& c : cases) {
        ClickAt(c.at);
        EXPECT_EQ(panel->GetState(), c.code) << c.name;
        Draw();
        EXPECT_EQ(panel->GetState(), 2) << c.name;
    }
}

TEST_F(PanelTest, APressOnTheDisabledHintGivesTwelveNeverEleven)
{
    Build();
    panel->EnableHintButton(false);
    MoveTo(Hint.x, Hint.y);
    Frame([this] { Step(); }, [this] { Draw(); });
    // Only the press is sent. The 12 must already be there on button down, and the release after
    // the draw must add nothing, so the state stays 2.
    Button(true);
    input->Update();
    Step();
    EXPECT_EQ(panel->GetState(), 12);
    Draw();
    Button(false);
    input->Update();
    Step();
    EXPECT_EQ(panel->GetState(), 2);
    // The refused press must not mark the hint as used in the profile; the accepted click further
    // down does.
    EXPECT_FALSE(g_profile.hintButtonUsed);

    // Enabled, a press is no result and the click is 11.
    panel->EnableHintButton(true);
    ClickAt(Hint);
    EXPECT_EQ(panel->GetState(), 11);
    EXPECT_TRUE(g_profile.hintButtonUsed);
}

TEST_F(PanelTest, HintRechargesByTheApplicationsFrameTimeInAHiddenObjectRoom)
{
    Build();
    panel->SetPersonage(&mira);
    panel->room = &attic;
    panel->EnableHintButton(true);
    ClickAt(Hint);
    ASSERT_EQ(panel->GetState(), 11);
    EXPECT_FALSE(panel->IsHintCharged());
    EXPECT_EQ(panel->GetHintLevel(), -1);

    // The frame time passed in is tiny: the application's unclamped one counts.
    app->SetLastFrameTime(1.f);
    // Each full 30 s adds one level, starting from -1: 29 s is still -1, 30 s gives 0, 60 s gives
    // 1, and 120 s gives 3, the only level that counts as charged. The marks sit on both sides of
    // the steps to pin the exact second.
    const struct {
        int seconds;
        int level;
    } marks[] = {{29, -1}, {30, 0}, {59, 0}, {60, 1}, {90, 2}, {119, 2}, {120, 3}};
    // The count carries over from mark to mark, so the marks must stay in ascending order. Every
    // pass adds one second of application time; the 0.001 s passed in would add up to only 0.12 s
    // over the whole table.
    int elapsed = 0;
    for (const auto& m : marks) {
        for (; elapsed < m.seconds; ++elapsed)
            panel->Update(0.001f, nullptr, true);
        EXPECT_EQ(panel->GetHintLevel(), m.level) << m.seconds << " s";
        EXPECT_EQ(panel->IsHintCharged(), m.level == 3) << m.seconds << " s";
    }

    // Not interactive (a conversation has the screen): no recharge.
    ClickAt(Hint);
    panel->interactive = false;
    // Forty updates of one second would pass the 30 s step and give level 0 if the recharge still
    // ran.
    for (int i = 0; i < 40; ++i)
        panel->Update(0.001f, nullptr, true);
    EXPECT_EQ(panel->GetHintLevel(), -1);
}

TEST_F(PanelTest, HintStaysChargedOutsideHiddenObjectRooms)
{
    Build();
    panel->SetPersonage(&mira);
    // The same click as in the hidden-object room, but here the hint is still at level 3 straight
    // afterwards, without any recharge time.
    panel->room = &hall;
    panel->EnableHintButton(true);
    ClickAt(Hint);
    EXPECT_EQ(panel->GetState(), 11);
    EXPECT_TRUE(panel->IsHintCharged());
    EXPECT_EQ(panel->GetHintLevel(), 3);
}

TEST_F(PanelTest, HintOverlayShowsTheChargeBand)
{
    Build();
    panel->SetPersonage(&mira);
    panel->EnableHintButton(true);
    auto overlayAt = [this](int x) {
        Render([this] { Draw(); });
        return Pixel(x, Hint.y + 13);
    };
    // Band k is the button's height (40) and its charge bar, 5 pixels above the
    // foot, fills (k + 1) quarters of the 50 pixels inside the button's sides.
    const int nearLeft = 128, nearRight = 170;
    panel->room = &hall; // not a hidden-object room: band 3
    const uint32_t full = overlayAt(nearRight);

    panel->room = &attic;
    ClickAt(Hint);
    // The pointer leaves the button so that its hovered picture does not get into the pixel
    // comparisons below.
    MoveTo(Scene.x, Scene.y);
    input->Update();
    Step();
    const uint32_t none = overlayAt(nearLeft); // level -1: nothing drawn
    EXPECT_NE(overlayAt(nearRight), full);

    app->SetLastFrameTime(1.f);
    for (int i = 0; i < 60; ++i)
        panel->Update(0.001f, nullptr, true);
    ASSERT_EQ(panel->GetHintLevel(), 1);
    EXPECT_NE(overlayAt(nearLeft), none);
    EXPECT_NE(overlayAt(nearRight), full);

    // The overlay band drawn is the level's (band 1), at the button's place; the
    // button's own picture, drawn there too, starts at the top of its picture.
    GUI::DrawRecorder recorder;
    Draw();
    bool found = false;
    for (const auto& call : recorder.calls)
        found = found || (call.x == 120 && call.y == 708 && call.source.height == 40 && call.source.y == 40);
    EXPECT_TRUE(found);
}

TEST_F(PanelTest, BlinkPhaseGrowsAndWrapsAndTheCardsBlinkEnds)
{
    Build();
    // The pointer is placed before the blinks start, so that any time this takes is not added to
    // the phase.
    HoverAt(Scene.x, Scene.y);
    panel->StartMapBlink();
    panel->StartCardsBlink();
    // The phase grows by 0.7 per second, 0.35 for each half-second step. The sixth step would
    // reach 2.1, past the end of the cycle at 2, and the phase restarts at exactly 0 instead of
    // keeping the 0.1 left over.
    const float phases[] = {0.35f, 0.7f, 1.05f, 1.4f, 1.75f, 0.f, 0.35f};
    for (float phase : phases) {
        Step(0.5f);
        EXPECT_NEAR(panel->GetMapBlink().phase, phase, 1e-4f);
    }
    // 3.5 s so far; the cards blink goes off once its time exceeds 10 s.
    Run(6.5f, 0.5f);
    // The time is now exactly 10 s, which is not yet over the limit. Half-second steps add up
    // without rounding error, so this boundary is reliable; the next step makes it 10.5 s and ends
    // the blink.
    EXPECT_TRUE(panel->GetCardsBlink().on);
    Step(0.5f);
    EXPECT_FALSE(panel->GetCardsBlink().on);
    EXPECT_TRUE(panel->GetMapBlink().on);
    // The map blink has no such time limit: it is still on after 40.5 s, and the click below is
    // what switches it off and clears its phase.
    Run(30.f, 0.5f);
    EXPECT_TRUE(panel->GetMapBlink().on);
    ClickAt(Map);
    EXPECT_EQ(panel->GetState(), 4);
    EXPECT_FALSE(panel->GetMapBlink().on);
    EXPECT_EQ(panel->GetMapBlink().phase, 0.f);
}

TEST_F(PanelTest, BlinkDrawsTheHighlightBandWithTheAlphaRamp)
{
    Build();
    HoverAt(Scene.x, Scene.y);
    panel->StartMapBlink();
    const aImage* strip = hub->GetImageManager()->GetImage("map_button", "GamePanel");
    // Gives the alpha of the highlight drawn over the map button, taken from the top byte of the
    // colour, or -1 when no such draw was recorded. An alpha lies between 0 and 255, so -1 cannot
    // be mistaken for a fully transparent pulse.
    auto blinkAlpha = [this, strip]() -> int {
        GUI::DrawRecorder recorder;
        Draw();
        for (const auto& call : recorder.calls)
            if (call.image == strip && call.x == 834 && call.y == 588 && call.source.y == 120) // band 2 of four
                return int(call.color >> 24);
        return -1;
    };
    // Alpha rises as phase * 255 up to phase 1 and falls as (2 - phase) * 255 after it, rounded:
    // 0.35 gives 89, 0.7 gives 179, 1.05 gives 0.95 * 255 = 242, and 1.4 gives 0.6 * 255 = 153.
    const struct {
        float dt;
        int alpha;
    } ramp[] = {{0.5f, 89}, {0.5f, 179}, {0.5f, 242}, {0.5f, 153}};
    for (const auto& r : ramp) {
        Step(r.dt);
        EXPECT_EQ(blinkAlpha(), r.alpha) << panel->GetMapBlink().phase;
    }
    // Hovered while interactive: no pulse; not interactive: the pulse shows.
    HoverAt(Map.x, Map.y);
    EXPECT_EQ(blinkAlpha(), -1);
    // No step is run after this change, so the flag must take effect in the draw itself.
    panel->interactive = false;
    EXPECT_NE(blinkAlpha(), -1);
    // A disabled button does not blink.
    panel->interactive = true;
    // With the pointer away and the panel interactive again, the disabled button is the only
    // reason left for the missing pulse.
    HoverAt(Scene.x, Scene.y);
    Find("map_button")->SetEnabled(false);
    EXPECT_EQ(blinkAlpha(), -1);
}

TEST_F(PanelTest, HitTestsKeepHudClicksOutOfTheScene)
{
    Build();
    panel->inventory = &inventory;
    // A point over the inventory also counts as over the panel, but not the other way round.
    // Hidden widgets claim nothing, so clicks at their places still reach the scene.
    const struct {
        const char* what;
        At at;
        bool overPanel, overInventory;
    } cases[] = {
        {"scene", Scene, false, false},
        {"left panel", {180, 760}, true, false},
        {"right panel", {1000, 760}, true, false},
        {"inventory strip", {400, 750}, true, true},
        {"menu button", Menu, true, false},
        {"back button", Back, true, false},
        {"hidden solve button", Solve, false, false},
        {"hidden ispy panel", {900, 400}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panel->IsPointOverPanel(c.at.x, c.at.y), c.overPanel) << c.what;
        EXPECT_EQ(panel->IsPointOverInventory(c.at.x, c.at.y), c.overInventory) << c.what;
    }
    // Side 0 is the left panel and 1 the right. Other values are not refused: 2 finds the right
    // panel and 7 the left one.
    EXPECT_TRUE(panel->IsPointOverSidePanel(180, 760, 0));
    EXPECT_FALSE(panel->IsPointOverSidePanel(180, 760, 1));
    EXPECT_TRUE(panel->IsPointOverSidePanel(1000, 760, 1));
    EXPECT_TRUE(panel->IsPointOverSidePanel(1000, 760, 2));
    EXPECT_TRUE(panel->IsPointOverSidePanel(180, 760, 7));
}

TEST_F(PanelTest, ScrollArrowsTakeTheirPointsFromTheInventoryWhileEnabled)
{
    Build();
    panel->inventory = &inventory;
    panel->ShowInventoryPanel();
    Run(0.3f);
    // This point lies in the inventory's own area. The enabled arrow takes it away, and once the
    // arrow is disabled the point falls back to the inventory.
    const At left{225, 718};
    EXPECT_FALSE(panel->IsPointOverInventory(left.x, left.y));
    Find("arrow_left")->SetEnabled(false);
    EXPECT_TRUE(panel->IsPointOverInventory(left.x, left.y));
    EXPECT_TRUE(panel->IsPointOverInventory(400, 700));
}

TEST_F(PanelTest, TheIspyPanelCountsOnlyAsTheHoveredWidget)
{
    Build();
    panel->ShowIspyPanel(true);
    Run(0.3f);
    // The same point is asked about before and after the pointer moves there. The answer depends
    // on the hover state as well as the coordinates, so a caller has to let the hover update
    // first.
    HoverAt(Scene.x, Scene.y);
    EXPECT_FALSE(panel->IsPointOverIspyPanel(900, 530));
    HoverAt(900, 530);
    EXPECT_TRUE(panel->IsPointOverIspyPanel(900, 530));
    HoverAt(900, 350); // over a slot text: the slot is static, the panel is hovered
    EXPECT_TRUE(panel->IsPointOverIspyPanel(900, 350));
}

TEST_F(PanelTest, PhotoClickIsReportedOnceAndTheNameIsLocalised)
{
    Build();
    panel->SetPersonage(&mira);
    EXPECT_EQ(Find("personage_name")->GetText(), u"Mira Holt");
    ClickAt(Photo);
    EXPECT_TRUE(panel->photoClicked);
    // The photo turns static after the click, and a static widget is not hovered, so a second
    // click is not reported.
    EXPECT_TRUE(Find("personage_photo")->IsStatic());

    TestPersonage stranger{"Nobody"};
    // Clearing the log makes sure the message found below comes from the second SetPersonage call.
    // A personage without a photo is logged and still gets a name, shown with "@" because it has
    // no translation.
    log.Clear();
    panel->SetPersonage(&stranger);
    EXPECT_EQ(Find("personage_name")->GetText(), u"@Nobody");
    bool logged = false;
    for (const std::string& line : Log())
        logged |= line.find("CDialogSpyGamePanel::SetPersonage(). Photo for personage 'Nobody' not exist") !=
                  std::string::npos;
    EXPECT_TRUE(logged);
}

namespace {
// A 1-bit bitmap two pixels wide and one high: the left pixel out, the right one in.
std::vector<uint8_t> RightHalfRegion()
{
    // 66 bytes: a 14-byte file header, a 40-byte info header, two 4-byte colours and one pixel
    // row, which BMP pads to 4 bytes.
    std::vector<uint8_t> bmp(66, 0);
    // BMP stores its numbers with the lowest byte first, whatever the host's byte order.
    auto put32 = [&bmp](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, 66);
    put32(10, 62); // pixel rows after the two-entry colour table
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    bmp[26] = 1;  // planes
    bmp[28] = 1;  // bits per pixel
    put32(46, 2); // colours used
    put32(58, 0x00ffffff); // colour 0 black, colour 1 white: set bits are inside
    // The leftmost pixel is the highest bit. 0x40 is binary 01000000, so the left pixel is colour
    // 0 and the right one colour 1.
    bmp[62] = 0x40;
    return bmp;
}
} // namespace

TEST_F(PanelTest, RegionMasksDecideAndThePhotoIsTestedLast)
{
    WriteData("GameData/Language/English/GUI/half.bmp", RightHalfRegion());
    std::string layout = "regionlist\n{\n    half gui:half.bmp\n}\n";
    layout += SampleFile("Language/English/GUI/GamePanel.agui");
    const std::string left = "shape panel_left\n    {\n";
    // The search text must match the sample layout's line break and indentation exactly. The
    // GetRegion() assertion below fails if the region did not end up on the panel.
    layout.insert(layout.find(left) + left.size(), "        Region      half\n");
    Build(layout);
    panel->SetPersonage(&mira);
    ASSERT_NE(Find("panel_left")->GetRegion(), nullptr);
    // The two-pixel mask is stretched over the whole panel, so x 50 falls in its left half and x
    // 150 in its right. The photo makes its point count for the whole panel but not for the left
    // side panel, and its transparent corner counts for neither.
    const struct {
        const char* what;
        At at;
        bool overPanel, overLeft;
    } cases[] = {
        {"left half: masked out", {50, 750}, false, false},
        {"right half: inside the mask", {150, 760}, true, true},
        {"photo over the masked-out half", Photo, true, false},
        {"transparent photo corner", {11, 579}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panel->IsPointOverPanel(c.at.x, c.at.y), c.overPanel) << c.what;
        EXPECT_EQ(panel->IsPointOverSidePanel(c.at.x, c.at.y, 0), c.overLeft) << c.what;
    }
}

TEST_F(PanelTest, NoOverlayWhileTheHintIsPushedAndTheButtonWaitsForACharge)
{
    Build();
    panel->SetPersonage(&mira);
    panel->room = &hall;
    panel->EnableHintButton(true);
    const aImage* overlay = hub->GetImageManager()->GetImage("_Hints_button_add", "GamePanel");
    auto overlayDrawn = [this, overlay] {
        GUI::DrawRecorder recorder;
        Draw();
        for (const auto& call : recorder.calls)
            if (call.image == overlay)
                return true;
        return false;
    };
    HoverAt(Hint.x, Hint.y);
    EXPECT_TRUE(overlayDrawn());
    // The button is held down over a step so that the pushed state can be seen. The release
    // completes a click, but in this room the charge stays full, so the overlay returns at once.
    Button(true);
    input->Update();
    Step();
    EXPECT_TRUE(dynamic_cast<GUI::ButtonBase*>(Find("hint_button"))->IsPushed());
    EXPECT_FALSE(overlayDrawn());
    Button(false);
    input->Update();
    Step();
    EXPECT_TRUE(overlayDrawn());

    // In a hidden-object room the investigation's EnableHintButton waits for the charge.
    panel->room = &attic;
    // The click uses up the charge, so the request that follows must leave the button disabled.
    ClickAt(Hint);
    panel->EnableHintButton(true);
    EXPECT_FALSE(Find("hint_button")->IsEnabled(true));
    app->SetLastFrameTime(1.f);
    for (int i = 0; i < 120; ++i)
        panel->Update(0.001f, nullptr, true);
    // The request is made again after 120 s of recharge; the test does not expect the refused one
    // to be remembered.
    panel->EnableHintButton(true);
    EXPECT_TRUE(Find("hint_button")->IsEnabled(true));
}

TEST_F(PanelTest, HelpWidgetsAreSharedWhileTheirPanelLives)
{
    Build();
    ASSERT_NE(Panel::HelpForItem, nullptr);
    EXPECT_EQ(Panel::HelpForItemText, Find("help_for_item_text"));
    EXPECT_EQ(Panel::ItemDescription, Find("item_description"));
    EXPECT_EQ(Panel::ItemDescriptionCenterX, 212 + 100);
    for (GUI::Widget* help : {Panel::HelpForItem, Panel::HelpForItemText, Panel::HelpForRoom, Panel::HelpForRoomText})
        EXPECT_FALSE(help->IsVisible(true));
    // The shared pointers refer to widgets of this panel's layout, so destroying the panel has to
    // clear them or they would dangle.
    panel.reset();
    EXPECT_EQ(Panel::HelpForItem, nullptr) << "no pointer outlives the panel's layout";
    EXPECT_EQ(Panel::PanelItemsDesc, nullptr);
}
