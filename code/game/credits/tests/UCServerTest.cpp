/*
 * Plays whole credits scripts through the server and checks the blocks made from them: how lines
 * are grouped, where elements are placed, when blocks start and when the credits end. Play takes
 * the script text and returns the running server, Run advances it by a number of equal steps, and
 * Draw with Pixel reads the picture. The server belongs to the fixture, so a test that plays
 * several scripts resets it first; references into the old server must not be used after that.
 */
#include "CreditsSceneTest.h"

#include "game/credits/ElementText.h"

#include <string>
#include <vector>

using credtest::CreditsScene;
using credtest::Still;

namespace {
// A fixed place that ends after half a second.
const std::string Short = "[Trajectory]\nClass = Position\nName = short\nPosition = 100 100\n"
                          "FadeUpTime = 0\nPeriodShow = 0.5\nFadeDnTime = 0\nPeriodAfterDn = 0\n";

// One entry per block in script order. A finished block reads false again, just like one that has
// not started, so tests that care ask IsFinished too.
std::vector<bool> Started(const UCServer& credits)
{
    std::vector<bool> started;
    for (const auto& b : credits.GetBlocks())
        started.push_back(b->IsStarted());
    return started;
}
} // namespace

TEST_F(CreditsScene, ElementLinesMakeBlocks)
{
    // An element outside a block gets a block of its own. Opening a block while another is open
    // closes the first, as the third case shows. With no trajectory in the whole script the
    // elements are dropped, and credits without blocks are finished at once.
    const struct {
        const char* main;
        size_t blocks;
        size_t elementsInFirst;
    } cases[] = {
        {"Font = S\nTrajectory = still\nText = a\nText = b\nText = c\n", 3, 1},
        {"Font = S\nTrajectory = still\nBlockVert = 1\nText = a\nText = b\nText = c\nBlockEnd = 1\nText = a\n", 2, 3},
        {"Font = S\nTrajectory = still\nBlockHor = 1\nText = a\nBlockVert = 1\nText = b\nText = c\nBlockEnd = 1\n", 2,
         1},
        // No trajectory yet: the elements wait in the open block and go with the next one.
        {"Font = S\nText = a\nTrajectory = still\nText = b\n", 1, 2},
        {"Font = S\nText = a\n", 0, 0},
        {"AlignH = Left\n", 0, 0},
    };
    for (const auto& c : cases) {
        credits.reset();
        UCServer& s = Play(std::string(Still) + "[Main]\n" + c.main);
        // Stops the test on a wrong count, since the lines below index the first block.
        ASSERT_EQ(s.GetBlocks().size(), c.blocks) << c.main;
        if (c.blocks)
            EXPECT_EQ(s.GetBlocks()[0]->GetElements().size(), c.elementsInFirst) << c.main;
        else
            EXPECT_TRUE(s.IsFinished()) << c.main;
    }
}

TEST_F(CreditsScene, BlocksLayTheirElementsOutAroundTheTrajectoryPoint)
{
    struct Placed {
        float x, y;
    };
    // The expected places imply texts 32, 16 and 48 wide and 30 high. Centred, the first x is 512
    // - 32 / 2 = 496 and the top is 384 - 90 / 2 = 339. An interval of 1.5 moves each line by 45,
    // and the last line adds only its own height: 45 + 45 + 30 = 120. In a row with 10-pixel gaps
    // the width is 96 + 20 = 116, so the left edge is 512 - 58 = 454.
    const struct {
        const char* settings;
        float totalWidth, totalHeight;
        std::vector<Placed> at;
    } cases[] = {
        // Default: centred both ways, edge to edge.
        {"BlockVert = 1\n", 48, 90, {{496, 339}, {504, 369}, {488, 399}}},
        {"Interval = 1.5\nBlockVert = 1\n", 48, 120, {{496, 324}, {504, 369}, {488, 414}}},
        {"AlignH = Right\nAlignV = Bottom\nBlockVert = 1\n", 48, 90, {{480, 294}, {496, 324}, {464, 354}}},
        {"AlignH = Left\nAlignV = Top\nBlockVert = 1\n", 48, 90, {{512, 384}, {512, 414}, {512, 444}}},
        {"IntervalAsPix = 1\nInterval = 10\nBlockHor = 1\n", 116, 30, {{454, 369}, {496, 369}, {522, 369}}},
        {"AlignV = Bottom\nBlockHor = 1\n", 96, 30, {{464, 354}, {496, 354}, {512, 354}}},
    };
    for (const auto& c : cases) {
        credits.reset();
        UCServer& s = Play(std::string(Still) + "[Main]\nFont = S\nTrajectory = still\n" + c.settings +
                           "Text = a\nText = b\nText = c\nBlockEnd = 1\n");
        ASSERT_EQ(s.GetBlocks().size(), 1u) << c.settings;
        Run(1, 0.1f);
        const UC::Block& b = *s.GetBlocks()[0];
        EXPECT_FLOAT_EQ(b.GetTotalWidth(), c.totalWidth) << c.settings;
        EXPECT_FLOAT_EQ(b.GetTotalHeight(), c.totalHeight) << c.settings;
        for (size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_FLOAT_EQ(b.GetElements()[i]->GetPosition().x, c.at[i].x) << c.settings << " element " << i;
            EXPECT_FLOAT_EQ(b.GetElements()[i]->GetPosition().y, c.at[i].y) << c.settings << " element " << i;
        }
    }
    // Texts 30 and 40 high with a 10-pixel interval.
    credits.reset();
    UCServer& s = Play(std::string(Still) + "[Main]\nTrajectory = still\nIntervalAsPix = 1\nInterval = 10\n"
                                            "BlockVert = 1\nFont = S\nText = a\nFont = L\nText = a\nBlockEnd = 1\n");
    Run(1, 0.1f);
    // 30 + 10 + 40: a font set inside an open block applies to the elements after it, and each
    // line counts with its own height.
    EXPECT_FLOAT_EQ(s.GetBlocks()[0]->GetTotalHeight(), 80.f);
}

TEST_F(CreditsScene, StartTimesAndLabelsChainBlocks)
{
    // A (start -1), B (2 s), C (0): A and B together, C when B's delay runs out.
    UCServer& chain = Play(Short + std::string(Still) +
                           "[Main]\nFont = S\nTrajectory = still\nText = a\nStartTime = 2\nText = b\n"
                           "StartTime = 0\nText = c\nStartTime = -1\nText = a\n");
    // B counts as started while its delay still runs. The last block waits for a signal from C,
    // whose still trajectory gives none during this test.
    EXPECT_EQ(Started(chain), (std::vector<bool>{true, true, false, false}));
    Run(7, 0.25f);
    EXPECT_EQ(Started(chain), (std::vector<bool>{true, true, false, false}));
    // The eighth quarter second completes B's 2 s, which releases C.
    Run(1, 0.25f);
    EXPECT_EQ(Started(chain), (std::vector<bool>{true, true, true, false}));
    // B draws nothing while it waits.
    credits.reset();
    Play(std::string(Still) + "[Main]\nFont = S\nColor = FFFF0000\nTrajectory = still\nStartTime = 2\nText = a\n");
    Draw();
    EXPECT_EQ(Pixel(512, 384), 0xFF000000u);
    // Nine steps are 2.25 s, one step past the delay, so the text is surely on screen.
    Run(9, 0.25f);
    Draw();
    EXPECT_EQ(Pixel(512, 384), 0xFFFF0000u);

    // Label A before block 1, StartFromLabel A before block 3: 3 starts with 1.
    credits.reset();
    UCServer& labels = Play(Short + std::string(Still) +
                            "[Main]\nFont = S\nTrajectory = short\nText = a\nLabel = A\nTrajectory = still\n"
                            "Text = b\nText = c\nStartFromLabel = A\nText = a\nStartFromLabel = Nowhere\n");
    EXPECT_EQ(Started(labels), (std::vector<bool>{true, false, false, false}));
    // The short trajectory shows for two steps, yet the change comes on the fifth. That fits one
    // update for each of its three zero-length phases.
    Run(4, 0.25f);
    EXPECT_EQ(Started(labels), (std::vector<bool>{true, false, false, false}));
    Run(1, 0.25f);
    // Block 0 has ended and reads false. Its end starts block 1, which carries the label and so
    // brings block 3 with it, while block 2 still waits for block 1.
    EXPECT_EQ(Started(labels), (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(labels.GetBlocks()[0]->IsFinished());
    // The unknown label is logged even though no element follows it in the script.
    EXPECT_TRUE(log.HasLine("UC: label 'Nowhere' not found!"));
}

TEST_F(CreditsScene, StylesVariablesAndDottedKeys)
{
    UCServer& s = Play(std::string(Still) +
                       "[Variables]\nBig = 1.5\nRed = FFFF0000\n"
                       "[Style]\nName = title\nText = a\nFont = S\nColor = Red\n"
                       "[Style]\nName = ring\nStyle = ring\n"
                       "[Main]\nTrajectory = still\nStyle = title\nFontSize = Big\nAngle = Big 2\n"
                       "Trajectory.Position = 100 200\nText = b\nStyle = missing\nTrajectory = gone\nText = c\n"
                       "Style = ring\n");
    // The style's entries in key order: Color and Font before its Text.
    ASSERT_EQ(s.GetBlocks().size(), 2u);
    const UC::ElementBase& styled = *s.GetBlocks()[0]->GetElements()[0];
    EXPECT_EQ(styled.GetColor(), 0xFFFF0000u);
    // The style places its text before FontSize is read, so that element keeps its normal width of
    // 32 and only the later one gets 1.5.
    EXPECT_FLOAT_EQ(styled.GetWidth(), 32.f);
    const auto& params = s.GetElementParams();
    EXPECT_EQ(params.at("FontSize"), "1.5");
    // A variable is replaced only where its name is the whole value, so "Big 2" stays as written.
    EXPECT_EQ(params.at("Angle"), "Big 2");
    EXPECT_EQ(params.at("Color"), "FFFF0000");
    const auto& text = static_cast<const UC::ElementText&>(*s.GetBlocks()[1]->GetElements()[0]);
    EXPECT_FLOAT_EQ(text.GetFontSize(), 1.5f);
    Run(1, 0.1f);
    // The dotted key changes the trajectory for later blocks only. Block 0 already has its own and
    // stays at 512.
    EXPECT_FLOAT_EQ(s.GetBlocks()[1]->GetTrajectory()->GetPosition().x, 100.f);
    EXPECT_FLOAT_EQ(s.GetBlocks()[0]->GetTrajectory()->GetPosition().x, 512.f);
    EXPECT_TRUE(log.HasLine("UC: style 'missing' not found!"));
    EXPECT_TRUE(log.HasLine("UC: trajectory 'gone' not found!"));
    // The style names itself, so only the nesting limit stops the expansion.
    EXPECT_TRUE(log.HasLine("UC: style 'ring' nested too deep!"));
}

TEST_F(CreditsScene, CreditsEndWhenNoBlockRuns)
{
    WriteData("stops.txt", "0 0\n800 0\n");
    WriteData("pan.ini", "[Zoom]\n0 = 1\n");
    const std::string zoom = "[Trajectory]\nClass = ZoomCurve\nName = pan\nCurve = nowhere.data\nSpeed = 10\n"
                             "CurveIni = " + (data / "pan.ini").string() + "\n";
    const std::string camera = "[Trajectory]\nClass = Camera\nName = cam\nFile = " + (data / "stops.txt").string() +
                               "\nPeriodShow = 1\n";
    // The second script must end although its curve file does not exist. The third must not,
    // because a camera trajectory never reports an end.
    const struct {
        std::string script;
        bool endsBy5s;
    } cases[] = {
        {Short + "[Main]\nFont = S\nTrajectory = short\nText = a\nText = b\n", true},
        {Short + zoom + "[Main]\nFont = S\nTrajectory = short\nText = a\nTrajectory = pan\nStartTime = 0\nText = b\n",
         true},
        {Short + camera + "[Main]\nFont = S\nTrajectory = cam\nText = a\nText = b\n", false},
    };
    for (const auto& c : cases) {
        credits.reset();
        // The camera state is static and outlives the server, so it is cleared here to keep one
        // script from affecting the next.
        UC::CameraState::Reset();
        UCServer& s = Play(c.script);
        EXPECT_FALSE(s.IsFinished());
        // Fifty steps of 0.1 s are the 5 s that the field name speaks of.
        Run(50, 0.1f);
        EXPECT_EQ(s.IsFinished(), c.endsBy5s) << c.script;
        // A restart plays them again.
        s.Restart();
        EXPECT_TRUE(s.GetBlocks()[0]->IsStarted());
    }
}

TEST_F(CreditsScene, ASecondPlayerDrivesItsCameraAnew)
{
    WriteData("stops.txt", "0 0\n600 0\n");
    const std::string script = "[Trajectory]\nClass = Camera\nName = cam\nFile = " + (data / "stops.txt").string() +
                               "\nPeriodShow = 1\n[Main]\nFont = S\nTrajectory = cam\nText = a\nText = b\n";
    // CameraState is deliberately not reset between the rounds here: a new server must bring its
    // camera back to the first stop without help.
    for (int round = 0; round < 2; ++round) {
        credits.reset();
        UCServer& s = Play(script);
        const auto& first = *s.GetBlocks()[0];
        bool centred = false;
        // Small steps, up to 6 s in all, so that the rest at the stop is not stepped over; the
        // loop leaves at the first centred position.
        for (int i = 0; i < 300 && !centred; ++i) {
            Run(1, 0.02f);
            const aVec2 p = first.GetTrajectory()->GetPosition();
            centred = p.x == 512.f && p.y == 384.f;
        }
        EXPECT_TRUE(centred) << "round " << round;
        Run(200, 0.02f); // on to the second stop
        // Four seconds later the camera must have left the first stop. A camera left over from the
        // earlier round and standing still would fail here.
        EXPECT_NE(first.GetTrajectory()->GetPosition().x, 512.f);
    }
}
