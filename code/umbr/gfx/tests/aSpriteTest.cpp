#include "TextTestSupport.h"

#include "umbr/gfx/aAnim.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageData.h"
#include "umbr/gfx/aSprite.h"

#include <vector>

namespace {

class aSpriteTest : public texttest::TextTest {
protected:
    // A 100 x 60 picture whose pixel (x, y) is 0xFF000000 | x << 8 | y.
    std::unique_ptr<aImage> Numbered(int w = 100, int h = 60)
    {
        auto image = std::make_unique<aImage>(w, h);
        aImage::LockInfo info;
        EXPECT_TRUE(image->lock(info));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                info.SetColorAt(unsigned(x), unsigned(y), 0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
        image->unlock();
        return image;
    }
};

class aAnimTest : public aSpriteTest {};

// (current frame, steps left) after each step.
using Trace = std::vector<std::pair<int, int>>;

} // namespace

TEST_F(aSpriteTest, FramesFromGrid)
{
    auto image = Numbered();
    aSprite s;
    aRect area(0, 0, 100, 60);
    s.createFromGrid(image.get(), &area, 30, 20, 5);
    ASSERT_EQ(s.getFramesCount(), 5);
    const int xs[] = {0, 30, 60, 0, 30}, ys[] = {0, 0, 0, 20, 20};
    for (uint16_t i = 0; i < 5; ++i) {
        const aSpriteFrame* f = s.getFrameAt(i);
        EXPECT_EQ(f->rect, aRect(xs[i], ys[i], 30, 20)) << i;
        EXPECT_EQ(f->duration, 1);
        EXPECT_FALSE(f->hidden);
    }
    // Without an area: the picture's width from (0, 0).
    s.createFromGrid(image.get(), nullptr, 40, 10, 3);
    ASSERT_EQ(s.getFramesCount(), 3);
    EXPECT_EQ(s.getFrameAt(2)->rect, aRect(0, 10, 40, 10));
    // An offset area.
    aRect offset(10, 5, 60, 60);
    s.createFromGrid(image.get(), &offset, 25, 25, 3);
    EXPECT_EQ(s.getFrameAt(2)->rect, aRect(10, 30, 25, 25));
    // No whole column, or no image: no frames.
    s.createFromGrid(image.get(), &area, 101, 20, 3);
    EXPECT_EQ(s.getFramesCount(), 0);
    s.createFromGrid(nullptr, &area, 10, 10, 3);
    EXPECT_EQ(s.getFramesCount(), 0);
}

TEST_F(aSpriteTest, GridCellOfZeroIsRefused)
{
    auto image = Numbered();
    aRect area(0, 0, 100, 60);
    struct Case {
        int w, h;
    } cases[] = {{0, 20}, {30, 0}, {0, 0}, {-5, 10}};
    for (const Case& c : cases) {
        aSprite s;
        s.addFrame(3, image.get(), aRect(0, 0, 5, 5));
        s.createFromGrid(image.get(), &area, c.w, c.h, 4);
        EXPECT_EQ(s.getFramesCount(), 0) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(log.HasFragment("aSprite::createFromGrid: w > 0 && h > 0"));
}

TEST_F(aSpriteTest, SharingAndClearing)
{
    auto image = Numbered();
    aSprite a;
    a.addFrame(2, image.get(), aRect(0, 0, 10, 10));
    a.addFrame(3, image.get(), aRect(10, 0, 10, 10));
    EXPECT_EQ(a.getFrame(), 0);
    EXPECT_EQ(a.getFrameTimeLeft(), 2);
    a.setFrame(1);
    aSprite b(a);
    EXPECT_TRUE(b.sharesFramesWith(a));
    EXPECT_EQ(b.getFrame(), 1);
    EXPECT_EQ(b.getFrameTimeLeft(), 3);
    // Frames added to a shared list appear in both; current goes back to 0.
    b.addFrame(4, nullptr, aRect(20, 0, 10, 10));
    EXPECT_EQ(a.getFramesCount(), 3);
    EXPECT_EQ(b.getFrame(), 0);
    EXPECT_EQ(a.getFrame(), 1);
    // Clearing the copy leaves the other's frames intact.
    b.clear();
    EXPECT_EQ(b.getFramesCount(), 0);
    EXPECT_FALSE(b.sharesFramesWith(a));
    EXPECT_EQ(a.getFramesCount(), 3);
    // Clearing a list of one sprite empties it.
    a.clear();
    EXPECT_EQ(a.getFramesCount(), 0);
    // Assignment and self-assignment.
    a.addFrame(1, image.get(), aRect(0, 0, 1, 1));
    b = a;
    EXPECT_TRUE(b.sharesFramesWith(a));
    b = *&b;
    EXPECT_EQ(b.getFramesCount(), 1);
    // Frames hold their own handles sharing the picture.
    const uint32_t before = image->getData()->refCount;
    {
        aSprite c;
        c.addFrame(1, image.get(), aRect(0, 0, 1, 1));
        EXPECT_EQ(image->getData()->refCount, before + 1);
    }
    EXPECT_EQ(image->getData()->refCount, before);
}

TEST_F(aSpriteTest, StepsAndPositions)
{
    aSprite s;
    EXPECT_FALSE(s.next());
    EXPECT_FALSE(s.prev());
    EXPECT_FALSE(s.isLastFrame());
    EXPECT_TRUE(s.isFirstFrame());
    EXPECT_EQ(s.getWidth(), 0);
    EXPECT_EQ(s.getFrameDuration(), 0);
    EXPECT_EQ(s.getPixel(0, 0), 0u);
    s.gotoLast();
    EXPECT_EQ(s.getFrame(), 0);

    s.addFrame(2, nullptr, aRect(0, 0, 10, 10));
    s.addFrame(0, nullptr, aRect(0, 0, 20, 12)); // duration 0 behaves like 1
    s.addFrame(1, nullptr, aRect(0, 0, 30, 14));
    Trace forward, backward;
    for (int i = 0; i < 6; ++i) {
        s.next();
        forward.emplace_back(s.getFrame(), s.getFrameTimeLeft());
    }
    EXPECT_EQ(forward, (Trace{{0, 1}, {1, 0}, {2, 1}, {0, 2}, {0, 1}, {1, 0}}));
    s.gotoLast();
    EXPECT_TRUE(s.isLastFrame());
    EXPECT_EQ(s.getWidth(), 30);
    EXPECT_EQ(s.getHeight(), 14);
    for (int i = 0; i < 4; ++i) {
        s.prev();
        backward.emplace_back(s.getFrame(), s.getFrameTimeLeft());
    }
    EXPECT_EQ(backward, (Trace{{1, 0}, {0, 2}, {0, 1}, {2, 1}}));
    EXPECT_EQ(s.setFrame(1, 5), 5);
    EXPECT_EQ(s.getFrame(), 1);
    EXPECT_EQ(s.setFrame(7), 5); // past the last: nothing changes
    EXPECT_EQ(s.getFrame(), 1);
    EXPECT_EQ(s.setFrame(0), 2);
    s.gotoFirst();
    EXPECT_EQ(s.getFrameTimeLeft(), 2);
}

TEST_F(aSpriteTest, PixelsAndDrawing)
{
    auto image = Numbered();
    aSprite s;
    s.addFrame(1, image.get(), aRect(30, 20, 30, 20));
    EXPECT_EQ(s.getPixel(5, 7), 0xFF000000u | 35u << 8 | 27u);
    aSprite none;
    none.addFrame(1, nullptr, aRect(0, 0, 5, 5));
    EXPECT_EQ(none.getPixel(1, 1), 0u);

    Frame([&] { s.draw(int16_t(10), int16_t(10)); });
    EXPECT_EQ(Pixel(10, 10), 0xFF000000u | 30u << 8 | 20u);
    EXPECT_EQ(Pixel(39, 29), 0xFF000000u | 59u << 8 | 39u);
    EXPECT_EQ(Pixel(40, 10), 0xFF000000u);
    // Mirrored left to right: the same columns, turned round.
    Frame([&] { s.draw(aVec2(10.f, 10.f), 0xFFFFFFFF, nullptr, 0.f, nullptr, aImage::FlagMirrorLeftRight); });
    EXPECT_EQ(Pixel(10, 10), 0xFF000000u | 59u << 8 | 20u);
    EXPECT_EQ(Pixel(39, 10), 0xFF000000u | 30u << 8 | 20u);
    // A hidden frame draws nothing.
    s.getFrameAt(0)->hidden = true;
    Frame([&] { s.draw(int16_t(10), int16_t(10)); });
    EXPECT_EQ(Pixel(10, 10), 0xFF000000u);
}

TEST(aAnim, TimingTables)
{
    struct Case {
        const char* name;
        uint32_t mode;
        bool reverseStart; // start on the last frame
        Trace steps;       // frame and steps left after each update of one frame time
        bool stoppedAtEnd;
    } cases[] = {
        {"loop", aAnim::ModeLoop, false, {{1, 1}, {2, 1}, {0, 1}, {1, 1}, {2, 1}, {0, 1}}, false},
        {"reverse loop", aAnim::ModeLoop | aAnim::ModeReverse, true, {{1, 1}, {0, 1}, {2, 1}, {1, 1}}, false},
        // Once: stops with the last frame shown and one step left.
        {"once", 0, false, {{1, 1}, {2, 1}, {2, 1}, {2, 1}}, true},
        {"once backward", aAnim::ModeReverse, true, {{1, 1}, {0, 1}, {0, 1}}, true},
        // Ping-pong with loop: A B C C B A A B ... (the ends held one extra step).
        {"ping-pong loop", aAnim::ModeLoop | aAnim::ModePingPong, false,
         {{1, 1}, {2, 1}, {2, 1}, {1, 1}, {0, 1}, {0, 1}, {1, 1}, {2, 1}, {2, 1}},
         false},
        // Ping-pong without loop: forward, back once, stop at the start.
        {"ping-pong once", aAnim::ModePingPong, false,
         {{1, 1}, {2, 1}, {2, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aAnim a;
        for (int i = 0; i < 3; ++i)
            a.addFrame(1, nullptr, aRect(0, 0, 10, 10));
        if (c.reverseStart)
            a.gotoLast();
        a.defaultMode = c.mode;
        a.setFrameTime(0.1f);
        a.play();
        Trace got;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            a.update(0.1f);
            got.emplace_back(a.getFrame(), a.getFrameTimeLeft());
        }
        EXPECT_EQ(got, c.steps);
        EXPECT_EQ(a.stopped, c.stoppedAtEnd);
    }
}

TEST(aAnim, DurationsAndLeftoverTime)
{
    aAnim a;
    a.addFrame(2, nullptr, aRect());
    a.addFrame(1, nullptr, aRect());
    a.addFrame(3, nullptr, aRect());
    EXPECT_TRUE(a.stopped);
    a.update(1.f); // stopped: nothing
    EXPECT_EQ(a.getFrame(), 0);
    a.play();
    a.update(0.11f); // four steps of 0.025, 0.01 left over
    EXPECT_EQ(a.getFrame(), 2);
    EXPECT_EQ(a.getFrameTimeLeft(), 2);
    EXPECT_NEAR(a.time, 0.01f, 1e-6f);
    a.update(0.015f); // 0.025: one more step
    EXPECT_EQ(a.getFrameTimeLeft(), 1);
    EXPECT_NEAR(a.time, 0.f, 1e-6f);

    // Once: stops on the last frame; play does not rewind, so it stops again at the next step.
    aAnim once;
    once.addFrame(1, nullptr, aRect());
    once.addFrame(1, nullptr, aRect());
    once.defaultMode = 0;
    once.play();
    once.update(0.05f);
    EXPECT_TRUE(once.stopped);
    EXPECT_TRUE(once.isLastFrame());
    EXPECT_EQ(once.getFrameTimeLeft(), 1);
    once.play();
    once.update(0.025f);
    EXPECT_TRUE(once.stopped);
    EXPECT_TRUE(once.isLastFrame());
    once.gotoFirst();
    once.play();
    once.update(0.025f);
    EXPECT_FALSE(once.stopped);
}

TEST_F(aAnimTest, FrameTimeOfZeroOrLessIsRefused)
{
    aAnim a;
    a.setFrameTime(0.05f);
    for (float t : {0.f, -1.f, -0.001f}) {
        a.setFrameTime(t);
        EXPECT_FLOAT_EQ(a.getFrameTime(), 0.05f) << t;
    }
    EXPECT_TRUE(log.HasFragment("aAnim::setFrameTime: t>0"));
    // An update after the refusal still ends.
    a.addFrame(1, nullptr, aRect());
    a.play();
    a.update(1.f);
    EXPECT_EQ(a.getFrame(), 0);
}

TEST(aAnim, CopiesShareFramesAndRestartTheFrame)
{
    aAnim a;
    a.addFrame(2, nullptr, aRect(0, 0, 1, 1));
    a.addFrame(5, nullptr, aRect(0, 0, 2, 2));
    a.setFrameTime(0.1f);
    a.defaultMode = aAnim::ModePingPong;
    a.play();
    a.update(0.35f); // three steps: frame 1 with 4 left, 0.05 s over
    ASSERT_EQ(a.getFrame(), 1);
    ASSERT_EQ(a.getFrameTimeLeft(), 4);
    aAnim b(a);
    EXPECT_TRUE(b.sharesFramesWith(a));
    EXPECT_EQ(b.getFrame(), 1);
    EXPECT_EQ(b.getFrameTimeLeft(), 5); // the frame's full duration again
    EXPECT_FLOAT_EQ(b.frameTime, 0.1f);
    EXPECT_NEAR(b.time, 0.05f, 1e-6f);
    EXPECT_EQ(b.mode, a.mode);
    EXPECT_FALSE(b.stopped);
    aAnim c;
    c = a;
    EXPECT_EQ(c.getFrameTimeLeft(), 5);
    EXPECT_EQ(c.defaultMode, aAnim::ModePingPong);
}
