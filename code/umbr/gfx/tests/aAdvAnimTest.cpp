/*
 * Checks how an animation read from ini text loads, plays, seeks, copies itself, draws and answers
 * pixel queries. The fixture writes the text to a file; Load turns it into play records plus named
 * blocks of frames and asks the in-memory picture source for textures. The tests then drive time
 * by hand through Update and read the state back: current record, the block's frame and loop, and
 * the running frame counter. Expected values follow from the frame time 1 / Fps, so the update
 * lengths decide where a frame change falls. Drawing is compared with GetPixel on pictures whose
 * colours encode their own coordinates.
 */
#include "umbr/gfx/testing/TextTestSupport.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

// Pictures by "name:group"; a pixel (x, y) of a picture is 0xFF000000 | x << 8 | y.
class Images : public aImageManagerInterface {
public:
    // Owns the pictures. Add and GetImage hand out raw pointers into it, valid until the entry is
    // replaced or the map is cleared.
    std::map<std::string, std::unique_ptr<aImage>> images;
    // Requests in the order they came, misses included, so a test can see how often a picture was
    // looked up.
    std::vector<std::string> asked;

    // Paints the picture while it is locked and stores it under the key, destroying an earlier one
    // with that key. If the lock fails the picture is still stored, but unpainted.
    aImage* Add(const std::string& key, int w, int h)
    {
        auto image = std::make_unique<aImage>(w, h);
        aImage::LockInfo info;
        if (image->lock(info)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    info.SetColorAt(unsigned(x), unsigned(y), 0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
            image->unlock();
        }
        return (images[key] = std::move(image)).get();
    }
    aImage* GetImage(const std::string& name, const std::string& group) override
    {
        asked.push_back(name + ":" + group);
        auto it = images.find(name + ":" + group);
        return it == images.end() ? nullptr : it->second.get();
    }
    bool HasImage(const std::string& name, const std::string& group) override
    {
        return images.count(name + ":" + group) != 0;
    }
};

// The colour Add paints at (x, y), for expected values: Px(40, 10) is 0xFF00280A. Both coordinates
// must stay below 256, or y would spill into the bits of x and x into those above it.
constexpr uint32_t Px(int x, int y) { return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y); }

// Counts the hooks.
class Counted : public aAdvAnim {
public:
    // OnFrame runs for a change of frame inside a block, the wrap into its next loop included.
    // OnBlock runs for the step to another block, not for the first one. OnEnd runs when the
    // sequence reaches its end, even if it then starts over.
    int frames = 0, blocksStarted = 0, ends = 0;
    void OnFrame() override { ++frames; }
    void OnBlock() override { ++blocksStarted; }
    void OnEnd() override { ++ends; }
};

class aAdvAnimTest : public testkit::text::TextTest {
protected:
    Images images;

    // With cells 30 wide, three columns fill "small" exactly while "strip" has 10 pixels left
    // over; AutoFramesCells relies on that difference.
    void SetUp() override
    {
        TextTest::SetUp();
        images.Add("strip:grp", 100, 60);
        images.Add("small:grp", 90, 60);
    }
    // The pictures go before the base class tears down, so none outlives what the base set up. The
    // animations of a test are locals and already gone by then.
    void TearDown() override
    {
        images.images.clear();
        TextTest::TearDown();
    }
    // The temporary stream closes at the end of its statement, so the text is written out before
    // the path is returned and Load opens it. A file of the same name is overwritten.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(root / name) << text;
        return (root / name).string();
    }
    // Blocks A (3 frames) and B (2 frames) and a play sequence.
    std::string TwoBlocks(const std::string& general, const std::string& play)
    {
        // Both arguments are pasted in as whole lines and must end in a newline, or the section
        // header behind them would be glued to their last line. Block A gets 10 x 10 cells at x 0,
        // 10 and 20, block B two explicit rectangles. The file name also gives the animation its
        // name, 'two', which the log test expects.
        return Write("two.ini", "[_General_]\nWidth = 10\nHeight = 10\n" + general + "[_Play_]\n" + play +
                                    "[A]\nTexture = strip\nAutoFrames = 3\n"
                                    "[B]\nTexture = strip\nFrame = (Rect=0 10 10 10)\nFrame = (Rect=10 10 10 10)\n");
    }
};

} // namespace

TEST_F(aAdvAnimTest, LoadsBlocksAndParameterTags)
{
    // _Play_ stands before _General_ and before the blocks it names, so loading must not depend on
    // the order of the sections.
    const std::string file = Write("Walker.anim.ini",
        "[_Play_]\n"
        "Walk = ignored text (Fps=25)(NLoops=2) more\n"
        "Turn = (Reverse=1)(PingPong=1)(Unknown=5)\n"
        "Walk = (fps=99)\n" // tags compare with case: the default rate stays
        "[_General_]\n"
        "Width = 30\nHeight = 20\nSpeed = 1.5\nNLoops = 0\nReverse = 0\nPingPong = 1\nShowStoped = 1\n"
        "[Walk]\n"
        "Texture = strip\n"
        "Frame = (Rect=0 0 30 20)(Disp=1 2)\n"
        "Frame = (Disp=-3 4)\n"             // the previous rectangle again
        "Frame = no tags, no frame\n"
        "Texture = missing\n"
        "Frame = (Rect=30 0 10 10)\n"       // a frame without picture
        "[Turn]\n"
        "Texture = strip\n"
        "AutoFrames = 2\n"
        "[walk]\n");                       // another block: names compare with case
    aAdvAnim a;
    ASSERT_TRUE(a.Load(file, &images, "grp"));
    // Just the last extension is cut off.
    EXPECT_EQ(a.name, "Walker.anim");
    EXPECT_EQ(a.width, 30);
    EXPECT_EQ(a.height, 20);
    EXPECT_FLOAT_EQ(a.speed, 1.5f);
    EXPECT_EQ(a.nLoops, 0);
    EXPECT_TRUE(a.pingPong);
    EXPECT_FALSE(a.reverse);
    EXPECT_TRUE(a.showStopped);
    EXPECT_FALSE(a.playing); // no AutoStart
    // The two Walk lines stay separate records with their own rate and loop count, though both
    // play the same block.
    ASSERT_EQ(a.records.size(), 3u);
    EXPECT_EQ(a.records[0].blockName, "Walk");
    EXPECT_EQ(a.records[0].fps, 25);
    EXPECT_EQ(a.records[0].nLoops, 2);
    EXPECT_FALSE(a.records[0].reverse);
    EXPECT_EQ(a.records[1].blockName, "Turn");
    EXPECT_EQ(a.records[1].fps, 30);
    EXPECT_TRUE(a.records[1].reverse);
    EXPECT_TRUE(a.records[1].pingPong);
    EXPECT_EQ(a.records[2].fps, 30);
    EXPECT_EQ(a.blocks.size(), 3u);
    const auto& walk = a.blocks.at("Walk").frames;
    // Four lines of the block begin with Frame, but the one without tags adds nothing.
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk[0].rect, aRect(0, 0, 30, 20));
    EXPECT_EQ(walk[0].dx, 1);
    EXPECT_EQ(walk[0].dy, 2);
    EXPECT_EQ(walk[1].rect, aRect(0, 0, 30, 20));
    EXPECT_EQ(walk[1].dx, -3);
    EXPECT_EQ(walk[1].dy, 4);
    EXPECT_EQ(walk[0].texture, images.images["strip:grp"].get());
    // A picture that is not found still leaves a frame behind, so the block keeps its frame count
    // and with it its duration.
    EXPECT_EQ(walk[2].texture, nullptr);
    // Without a Disp tag the displacement is 0, not the -3 of the frame before; unlike the
    // rectangle it is not inherited.
    EXPECT_EQ(walk[2].dx, 0);
    EXPECT_EQ(a.blocks.at("Turn").frames.size(), 2u);
    EXPECT_TRUE(a.blocks.at("walk").frames.empty());
    // One request for each Texture line: strip is asked for by both blocks, and neither AutoFrames
    // nor the empty block asks again.
    EXPECT_EQ(images.asked, (std::vector<std::string>{"strip:grp", "missing:grp", "strip:grp"}));
    // 2 x 3 + 1 x 2 + 1 x 3
    EXPECT_EQ(a.totalFrames, 11);

    // AutoStart plays at once.
    aAdvAnim b;
    ASSERT_TRUE(b.Load(TwoBlocks("AutoStart = 1\n", "A = (Fps=10)\n"), &images, "grp"));
    EXPECT_TRUE(b.playing);
}

TEST_F(aAdvAnimTest, SequenceTiming)
{
    // A at 10 fps (0.3 s), then B twice at 20 fps (0.2 s): 7 frames, over after 0.5 s.
    Counted a;
    ASSERT_TRUE(a.Load(TwoBlocks("", "A = (Fps=10)\nB = (Fps=20)(NLoops=2)\n"), &images, "grp"));
    EXPECT_EQ(a.totalFrames, 7);
    ASSERT_TRUE(a.Play());
    struct Step {
        int record, frame, loop;
    };
    // After step i the time is (i + 1) x 0.05 s. Index 1 is 0.10 s, the end of A's first frame;
    // index 5 is 0.30 s, where A's three frames are over and B takes its place; index 7 is 0.40 s,
    // where B's two frames of 0.05 s are done and loop 1 begins.
    std::vector<Step> want = {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 0}, {1, 0, 0},
                              {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        a.Update(0.05f);
        const advAnim::aAdvAnimBlock* block = a.GetCurrentBlock();
        ASSERT_TRUE(block);
        EXPECT_EQ(a.currentRecord, want[i].record);
        EXPECT_EQ(block->current, want[i].frame);
        EXPECT_EQ(block->loop, want[i].loop);
        EXPECT_TRUE(a.playing);
    }
    a.Update(0.05f); // 0.5 s
    EXPECT_FALSE(a.playing);
    // Seven frames shown one after the other make six changes. The one from A to B is reported as
    // a block, the other five, B's wrap from frame 1 back to 0 among them, as frames.
    EXPECT_EQ(a.blocksStarted, 1);
    EXPECT_EQ(a.ends, 1);
    EXPECT_EQ(a.frames, 5);
    // The counter moves with the frame changes but not with the step from A to B, so played
    // through it ends on 5, although SetFrame numbers the last frame 6.
    EXPECT_EQ(a.currentFrame, 5);

    // The same in one update of a second: the rest of the time is not used.
    Counted b;
    ASSERT_TRUE(b.Load(TwoBlocks("", "A = (Fps=10)\nB = (Fps=20)(NLoops=2)\n"), &images, "grp"));
    b.Play();
    // One update may cross several frames and a block: 0.3 s go to A, the remaining 0.19 s carry B
    // into the second frame of its second loop. All five frame changes have happened by now, so
    // the long update that follows adds none.
    b.Update(0.49f);
    EXPECT_TRUE(b.playing);
    b.Update(1.f);
    EXPECT_FALSE(b.playing);
    EXPECT_EQ(b.frames, 5);

    // 0.25 s at 10 fps: two frames, 0.05 s into the third.
    aAdvAnim c;
    ASSERT_TRUE(c.Load(TwoBlocks("", "A = (Fps=10)\n"), &images, "grp"));
    c.Play();
    c.Update(0.25f);
    EXPECT_EQ(c.GetCurrentBlock()->current, 2);
    EXPECT_NEAR(c.GetCurrentBlock()->phase, 0.05f, 1e-6f);
    EXPECT_EQ(c.currentFrame, 2);
    // Paused animations do not move.
    c.paused = true;
    c.Update(0.1f);
    EXPECT_NEAR(c.GetCurrentBlock()->phase, 0.05f, 1e-6f);
    // Speed scales time.
    aAdvAnim d;
    ASSERT_TRUE(d.Load(TwoBlocks("Speed = 2\n", "A = (Fps=10)\n"), &images, "grp"));
    d.Play();
    // At double speed 0.1 s counts as 0.2 s, which is two frames at 10 fps.
    d.Update(0.1f);
    EXPECT_EQ(d.GetCurrentBlock()->current, 2);
}

TEST_F(aAdvAnimTest, CloneCarriesOnWhereTheSourceIsAndAloneAfterwards)
{
    aAdvAnim a;
    ASSERT_TRUE(a.Load(TwoBlocks("", "A = (Fps=10)\nB = (Fps=20)(NLoops=2)\n"), &images, "grp"));
    ASSERT_TRUE(a.Play());
    a.Update(0.05f);
    a.Update(0.05f);
    // Taken at 0.1 s, in the middle of block A, so the copy has to bring along the play position
    // and not just the loaded data.
    const std::shared_ptr<aAdvAnim> copy = a.Clone();
    ASSERT_TRUE(copy);
    // Blocks point back to the animation they belong to. A plain member copy would leave them
    // pointing at the source, so the clone must set each of them anew.
    for (const auto& [name, block] : copy->blocks)
        EXPECT_EQ(block.owner, copy.get()) << name;
    // Four steps take both from 0.1 s to 0.3 s, far enough to cover the change from A to B.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        copy->Update(0.05f);
        a.Update(0.05f);
        EXPECT_EQ(copy->currentRecord, a.currentRecord);
        EXPECT_EQ(copy->GetCurrentBlock()->current, a.GetCurrentBlock()->current);
    }
    // Playing on alone leaves the source where it is.
    copy->Update(0.2f);
    // B needs 2 loops x 2 frames x 0.05 s = 0.2 s, which is about what the first update gives; the
    // second one makes sure that rounding cannot leave the copy short of its end.
    copy->Update(0.2f);
    EXPECT_FALSE(copy->playing);
    EXPECT_TRUE(a.playing);
    EXPECT_EQ(a.currentRecord, 1);
}

TEST_F(aAdvAnimTest, ReversedSequenceCountsDown)
{
    aAdvAnim a;
    ASSERT_TRUE(a.Load(TwoBlocks("Reverse = 1\n", "A = (Fps=10)\nB = (Fps=10)\n"), &images, "grp"));
    ASSERT_TRUE(a.Play());
    // Backward play begins on the last frame of the last record, and the counter begins at
    // totalFrames - 1 = 4.
    EXPECT_EQ(a.currentRecord, 1);
    EXPECT_EQ(a.GetCurrentBlock()->current, 1);
    EXPECT_EQ(a.currentFrame, 4);
    std::vector<std::pair<int, int>> got;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        a.Update(0.1f);
        got.emplace_back(a.currentRecord, a.GetCurrentBlock()->current);
        frames.push_back(a.currentFrame);
    }
    // B's run ends with no time left over: A starts in the next update, on its
    // last frame, and that update's time moves it on at once.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}}));
    // Record A has no Reverse tag of its own; the direction comes from the sequence.
    EXPECT_EQ(a.blocks.at("A").backward, true);
    // Counted down from 4: B's step to frame 0 gives 3, the change of block leaves it there, A's
    // two steps give 2 and 1, and the update that ends the run changes nothing more.
    EXPECT_EQ(frames, (std::vector<int>{3, 3, 2, 1, 1}));
    EXPECT_FALSE(a.playing);
}

TEST_F(aAdvAnimTest, PingPongSequenceEndless)
{
    Counted a;
    ASSERT_TRUE(a.Load(TwoBlocks("PingPong = 1\nNLoops = 0\n", "A = (Fps=10)\n"), &images, "grp"));
    a.Play();
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        a.Update(0.1f);
        shown.push_back(a.GetCurrentBlock()->current);
    }
    // Forward, backward, forward: each end frame shown twice (run ends, then restarts).
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0, 0}));
    EXPECT_TRUE(a.playing);
    // A run takes three updates, two frame changes and the end, so twelve updates hold four runs.
    // OnEnd is called for each of them although the animation keeps playing.
    EXPECT_EQ(a.ends, 4);
    EXPECT_EQ(a.loopCount, 4);

    // A ping-pong block with loops bounces inside the block.
    aAdvAnim b;
    ASSERT_TRUE(b.Load(TwoBlocks("", "A = (Fps=10)(NLoops=2)(PingPong=1)\n"), &images, "grp"));
    b.Play();
    shown.clear();
    for (int i = 0; i < 6; ++i) {
        b.Update(0.1f);
        shown.push_back(b.GetCurrentBlock()->current);
    }
    // NLoops=2 here means one pass forward and one backward, not two round trips. The sixth update
    // ends the last pass, so frame 0 stays and playing stops.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 1, 0, 0}));
    EXPECT_FALSE(b.playing);
}

TEST_F(aAdvAnimTest, SetFrame)
{
    aAdvAnim a;
    ASSERT_TRUE(a.Load(TwoBlocks("", "A = (Fps=10)\nB = (Fps=20)(NLoops=2)\n"), &images, "grp"));
    EXPECT_FALSE(a.SetFrame(1)); // not playing
    a.Play();
    // Valid frames run from 0 to 6: A gives 3, B gives 2 loops x 2 frames. The total itself is
    // already out of range.
    EXPECT_FALSE(a.SetFrame(a.totalFrames));
    EXPECT_FALSE(a.SetFrame(-1));
    // The frame number counts loops as played. Frame 6 lies 3 past A's three frames; 3 / 2 gives
    // loop 1 of B and the remainder frame 1.
    struct Case {
        int frame, record, current, loop;
    } cases[] = {{0, 0, 0, 0}, {2, 0, 2, 0}, {3, 1, 0, 0}, {4, 1, 1, 0}, {6, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_TRUE(a.SetFrame(c.frame));
        EXPECT_EQ(a.currentRecord, c.record);
        EXPECT_EQ(a.currentFrame, c.frame);
        EXPECT_EQ(a.GetCurrentBlock()->current, c.current);
        EXPECT_EQ(a.GetCurrentBlock()->loop, c.loop);
    }
    // An endless record before the frame makes any jump fail.
    aAdvAnim e;
    ASSERT_TRUE(e.Load(TwoBlocks("", "A = (NLoops=0)\nB = (Fps=20)\n"), &images, "grp"));
    e.Play();
    // Even frame 0 is refused, though it lies in the endless record itself.
    EXPECT_FALSE(e.SetFrame(0));
}

TEST_F(aAdvAnimTest, AutoFramesCells)
{
    // The box is 30 x 30 and cells are laid out row by row while their start lies inside the
    // picture. With an indent the step is 31: starts 0, 31 and 62 are below the width 90, the
    // next, 93, is not and opens a new row. In strip the start 90 is below 100, so a fourth cell
    // fits the test although it would reach to 120. Without indent small has rows at 0 and 30; a
    // third at 60 equals the height, which leaves six cells of the nine asked for.
    struct Case {
        const char* texture;
        bool indent;
        int count;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {"small", false, 5, {{0, 0}, {30, 0}, {60, 0}, {0, 30}, {30, 30}}},
        // Only a cell's start is tested against the width: the third reaches past it.
        {"small", true, 5, {{0, 0}, {31, 0}, {62, 0}, {0, 31}, {31, 31}}},
        {"strip", false, 4, {{0, 0}, {30, 0}, {60, 0}, {90, 0}}},
        // Rows run out: the frames added so far stay.
        {"small", false, 9, {{0, 0}, {30, 0}, {60, 0}, {0, 30}, {30, 30}, {60, 30}}},
        {"small", false, 0, {}},
        {"tiny", false, 3, {}},   // smaller than the box
        {"missing", false, 3, {}}, // no picture
    };
    images.Add("tiny:grp", 20, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.texture) + " " + std::to_string(c.count));
        aAdvAnim a;
        std::string text = std::string("[_General_]\nWidth = 30\nHeight = 30\nPixelIndent = ") +
                           (c.indent ? "1" : "0") + "\n[_Play_]\nA = (Fps=10)\n[A]\nTexture = " + c.texture +
                           "\nAutoFrames = " + std::to_string(c.count) + "\n";
        // Loading succeeds for each row of the table, also when the block ends up without a frame.
        ASSERT_TRUE(a.Load(Write("auto.ini", text), &images, "grp"));
        std::vector<std::pair<int, int>> got;
        // Cells keep the full box size even where they reach past the edge of the picture; they
        // are not clipped.
        for (const auto& f : a.blocks.at("A").frames) {
            got.emplace_back(f.rect.x, f.rect.y);
            EXPECT_EQ(f.rect.width, 30);
            EXPECT_EQ(f.rect.height, 30);
        }
        EXPECT_EQ(got, c.cells);
    }
}

TEST_F(aAdvAnimTest, FramesSequence)
{
    aAdvAnim a;
    // The list stands before the Frame lines it refers to, so it can be applied no earlier than
    // when the whole block is read. Commas and blanks both separate the indexes, and 9, which
    // names no frame, is dropped.
    ASSERT_TRUE(a.Load(Write("seq.ini", "[_General_]\nWidth = 10\nHeight = 10\n[_Play_]\nA = (Fps=10)\n"
                                        "[A]\nTexture = strip\nFramesSequence = 0, 1 1,0 9\n"
                                        "Frame = (Rect=0 0 5 5)\nFrame = (Rect=5 0 5 5)\n"),
                       &images, "grp"));
    std::vector<int> xs;
    for (const auto& f : a.blocks.at("A").frames)
        xs.push_back(f.rect.x);
    EXPECT_EQ(xs, (std::vector<int>{0, 5, 5, 0}));
    // The sequence replaces the written frames instead of being appended: four entries, not two
    // plus four.
    EXPECT_EQ(a.totalFrames, 4);
}

TEST_F(aAdvAnimTest, MirroredPlacementAndPixels)
{
    aAdvAnim a;
    ASSERT_TRUE(a.Load(Write("m.ini", "[_General_]\nWidth = 100\nHeight = 50\nAutoStart = 1\n"
                                      "[_Play_]\nA = (Fps=10)\n"
                                      "[A]\nTexture = strip\nFrame = (Rect=40 10 20 30)(Disp=5 7)\n"),
                       &images, "grp"));
    // AutoStart made Load start playing, so there is a current block without a call of Play.
    const advAnim::aAdvAnimBlock* block = a.GetCurrentBlock();
    ASSERT_TRUE(block);
    struct Case {
        // Bit 2 mirrors left to right within the box, 100 - 5 - 20 = 75. Bit 1 mirrors top to
        // bottom, 50 - 7 - 30 = 13. With both set, the two act independently.
        uint32_t flags;
        int x, y;
    } cases[] = {{0, 5, 7}, {2, 75, 7}, {1, 5, 13}, {3, 75, 13}};
    for (const Case& c : cases) {
        int32_t x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(block->GetFrameOffset(c.flags, x, y, w, h));
        EXPECT_EQ(x, c.x) << c.flags;
        EXPECT_EQ(y, c.y) << c.flags;
        EXPECT_EQ(w, 20);
        EXPECT_EQ(h, 30);
    }
    // Plain: box (5, 7) is the frame's first texel (40, 10).
    EXPECT_EQ(a.GetPixel(5, 7, 0), Px(40, 10));
    // The opposite corner: 24 - 5 + 40 = 59 and 36 - 7 + 10 = 39.
    EXPECT_EQ(a.GetPixel(24, 36, 0), Px(59, 39));
    // Just outside on the left, right and bottom. The frame covers x 5 to 24 and y 7 to 36, and
    // beyond it the answer is 0 although the picture itself has pixels there.
    EXPECT_EQ(a.GetPixel(4, 7, 0), 0u);
    EXPECT_EQ(a.GetPixel(25, 7, 0), 0u);
    EXPECT_EQ(a.GetPixel(5, 37, 0), 0u);
    // Mirrored left to right the frame covers 75..94: its first column shows the
    // frame's last column, its last column the first; nothing outside the frame.
    EXPECT_EQ(a.GetPixel(75, 7, 2), Px(59, 10));
    EXPECT_EQ(a.GetPixel(94, 7, 2), Px(40, 10));
    EXPECT_EQ(a.GetPixel(74, 7, 2), 0u);
    EXPECT_EQ(a.GetPixel(95, 7, 2), 0u);
    // Top to bottom likewise.
    EXPECT_EQ(a.GetPixel(5, 13, 1), Px(40, 39));
    // Flipped, the frame covers y 13 to 42, so its lowest line shows the first row of the
    // rectangle, 10.
    EXPECT_EQ(a.GetPixel(5, 42, 1), Px(40, 10));

    // Drawn: the pixels the device shows match the hit test.
    for (uint32_t flags : {0u, 2u, 1u}) {
        SCOPED_TRACE(flags);
        // The box is drawn at (100, 100), hence the same offset when the screen is read back.
        Frame([&] { a.Draw(aVec2(100.f, 100.f), 0xFFFFFFFF, nullptr, 0.f, nullptr, flags); });
        // The points are inside the frame for some flags and outside for others. Where GetPixel
        // answers 0 the screen must show the opaque black background.
        for (auto [x, y] : {std::pair{5, 7}, {75, 7}, {94, 36}, {24, 13}, {80, 20}})
            EXPECT_EQ(Pixel(100 + x, 100 + y), a.GetPixel(x, y, flags) ? a.GetPixel(x, y, flags) : 0xFF000000u)
                << x << "," << y;
    }
    // Stopped without ShowStoped: nothing drawn.
    a.playing = false;
    Frame([&] { a.Draw(aVec2(100.f, 100.f)); });
    // This is where the frame's first texel would be in the unmirrored drawing.
    EXPECT_EQ(Pixel(105, 107), 0xFF000000u);
}

TEST_F(aAdvAnimTest, BrokenAndMissingFiles)
{
    aAdvAnim a;
    const std::string missing = (root / "nothing.ini").string();
    EXPECT_FALSE(a.Load(missing, &images, "grp"));
    EXPECT_TRUE(log.HasLine("aAdvAnim::Load(). File '" + missing + "' not exist!"));

    // A play record naming no section: the sequence stops there.
    Counted b;
    ASSERT_TRUE(b.Load(TwoBlocks("", "A = (Fps=10)\nNowhere = (Fps=10)\nB = (Fps=10)\n"), &images, "grp"));
    // The record without a section counts no frames, while B behind it is still included: 3 + 0 +
    // 2.
    EXPECT_EQ(b.totalFrames, 5);
    b.Play();
    // More than A's 0.3 s, so the leftover time carries the sequence into the nameless record,
    // where it must stop instead of skipping on to B.
    b.Update(0.5f);
    EXPECT_FALSE(b.playing);
    EXPECT_EQ(b.currentRecord, 1);
    // The current block exists even though the file has no such section; it is merely empty.
    EXPECT_TRUE(b.GetCurrentBlock()->frames.empty());

    // Garbage, no image manager, zero and negative rates: no crash, no endless loop.
    const std::string junk = Write("junk.ini", "[_General_]\nWidth = -5\nHeight = x\n[_Play_]\nA = (Fps=0)\n"
                                               "B = (Fps=-10)(NLoops=0)\nC = (Fps\nD = Fps=3)\n"
                                               "[A]\nTexture = strip\nFrame = (Rect=1 2)\nFrame = (Disp=99999999999)\n"
                                               "AutoFrames = 100000000\nFramesSequence = a, -1, 0\n"
                                               "[B]\nFrame = (Rect=0 0 5 5)\n\x01\x02 = \xff\n");
    // The same file with and without a picture source, since frames are also made when no picture
    // can be had.
    for (aImageManagerInterface* source : {static_cast<aImageManagerInterface*>(&images),
                                           static_cast<aImageManagerInterface*>(nullptr)}) {
        aAdvAnim c;
        ASSERT_TRUE(c.Load(junk, source, "grp"));
        c.Play();
        // Each of these updates is far longer than a normal frame, so a loop that waits for a zero
        // or negative rate to use up the time would hang here.
        for (int i = 0; i < 10; ++i)
            c.Update(1.f);
        // A step that is not a number compares false with everything, which a loop condition on
        // the remaining time has to survive.
        c.Update(std::nanf(""));
        Frame([&] { c.Draw(aVec2(0.f, 0.f)); });
        EXPECT_EQ(c.GetPixel(0, 0, 3), 0u);
        // The result is left open; the call just has to return.
        c.SetFrame(0);
    }
    aAdvAnim empty;
    // An animation that was never loaded has no records, so there is nothing to start and no
    // current block.
    EXPECT_FALSE(empty.Play());
    empty.Update(1.f);
    EXPECT_EQ(empty.GetPixel(0, 0, 0), 0u);
    EXPECT_EQ(empty.GetCurrentBlock(), nullptr);
}

TEST_F(aAdvAnimTest, SetReverseWhilePlaying)
{
    aAdvAnim a;
    ASSERT_TRUE(a.Load(TwoBlocks("", "A = (Fps=10)(NLoops=0)\n"), &images, "grp"));
    a.Play();
    // Two updates of one frame each put the animation exactly on frame 2, with nothing of that
    // frame's time used yet.
    a.Update(0.1f);
    a.Update(0.1f);
    ASSERT_EQ(a.GetCurrentBlock()->current, 2);
    a.SetReverse(true);
    EXPECT_TRUE(a.backward);
    EXPECT_TRUE(a.GetCurrentBlock()->backward);
    // The phase counts down from where it was (0: the frame was just reached),
    // then the endless block runs backward.
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        a.Update(0.1f);
        shown.push_back(a.GetCurrentBlock()->current);
    }
    // With its phase already at 0, frame 2 is left at once and the 0.1 s is spent on frame 1, so
    // the first update shows 0. After that it is one frame per update, wrapping from 0 to 2.
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 1, 0, 2}));
    a.SetReverse(true); // the same again flips nothing
    EXPECT_TRUE(a.GetCurrentBlock()->backward);
}

TEST_F(aAdvAnimTest, AdvAnimZeroRateReversedStays)
{
    // Records without a usable rate, looping, reversed while playing (the phase of a
    // backward start is infinite): each stays on its frame, told once per animation.
    const struct {
        const char* general;
        const char* play;
        int frame; // the frame of block A shown throughout
    } table[] = {
        {"", "A = (Fps=0)(Reverse=1)(NLoops=0)\n", 2},
        {"", "A = (Fps=-4)(Reverse=1)(NLoops=0)(PingPong=1)\n", 2},
        {"", "A = (Fps=0)(NLoops=0)\n", 0},
        {"Speed = 0\n", "A = (Fps=10)(Reverse=1)(NLoops=0)\n", 2},
        {"Speed = nan\n", "A = (Fps=10)(NLoops=0)\n", 0},
        {"Speed = inf\n", "A = (Fps=10)(NLoops=0)\n", 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.general) + row.play);
        // Every row loads an animation called 'two' with a block 'A', so a message left from the
        // row before would be counted again.
        log.Clear();
        aAdvAnim a;
        ASSERT_TRUE(a.Load(TwoBlocks(row.general, row.play), &images, "grp"));
        a.Play();
        a.Update(0.04f);
        a.SetReverse(!a.reverse);
        // Short steps with every fifth one long, in the direction opposite to the start. Neither
        // small nor large amounts of time may move the frame.
        for (int i = 0; i < 20; ++i)
            a.Update(i % 5 == 4 ? 0.75f : 0.04f);
        a.SetReverse(!a.reverse);
        a.Update(0.5f);
        // The records are endless, so standing still must not be taken for having finished.
        EXPECT_TRUE(a.playing);
        ASSERT_NE(a.GetCurrentBlock(), nullptr);
        EXPECT_EQ(a.GetCurrentBlock()->current, row.frame);
        // Once over all 22 updates and both changes of direction, not once per update.
        EXPECT_EQ(log.CountLines("aAdvAnim::Update(). Animation 'two', block 'A': no frame rate, the frame stays!"),
                  1u);
    }
}
