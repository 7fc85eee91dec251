// The intro's film tells the story in pictures: a light blinking three times
// at sea, the Hall's windows going dark one by one, a car driving up to the
// dark Hall; a line of the story under each scene, none of them a test block.
#include "IntroFilm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace videogen;

uint32_t At(const std::vector<uint32_t>& picture, int x, int y) { return picture[size_t(y * 640 + x)]; }

int LitWindows(uint32_t frame)
{
    const std::vector<uint32_t> picture = IntroPicture(frame);
    int lit = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x)
            lit += At(picture, x, y) == IntroWindowLit;
    return lit / (2 * 14 * 36); // a window: two panes
}

// The car's left edge on its body's row; -1 while it is off the picture.
int CarAt(uint32_t frame)
{
    const std::vector<uint32_t> picture = IntroPicture(frame);
    for (int x = 0; x < 640; ++x)
        if (At(picture, x, 290) == IntroCar)
            return x;
    return -1;
}

TEST(IntroFilm, ThreeScenesOfTheStoryEachUnderItsLine)
{
    const VideoParams params = IntroParams();
    EXPECT_EQ(params.frames, IntroSceneFrames * IntroScenes);
    EXPECT_EQ(params.width, 640u);
    EXPECT_EQ(params.height, 360u);

    // What shows where, scene by scene: the sea, the Hall's wall, the road.
    const struct {
        uint32_t frame;
        int x, y;
        uint32_t colour;
        bool shows;
    } looks[] = {{50, 300, 330, IntroSea, true},   {50, 320, 150, IntroWall, false}, {150, 320, 150, IntroWall, true},
                 {150, 300, 330, IntroSea, false}, {250, 320, 150, IntroWall, true}, {250, 600, 300, IntroRoad, true},
                 {150, 600, 300, IntroRoad, false}};
    for (const auto& look : looks) {
        SCOPED_TRACE(std::to_string(look.frame) + " at " + std::to_string(look.x) + "," + std::to_string(look.y));
        EXPECT_EQ(At(IntroPicture(look.frame), look.x, look.y) == look.colour, look.shows);
    }

    // The light at sea blinks three times in the first scene.
    int blinks = 0;
    bool was = false;
    for (uint32_t f = 0; f < IntroSceneFrames; ++f) {
        const bool on = At(IntroPicture(f), 470, 250) == IntroLamp;
        blinks += on && !was;
        was = on;
    }
    EXPECT_EQ(blinks, 3);

    // The Hall's six windows go dark one by one, none lit again.
    EXPECT_EQ(LitWindows(IntroSceneFrames), 6);
    int lit = 6;
    for (uint32_t f = IntroSceneFrames; f < 2 * IntroSceneFrames; f += 5) {
        const int now = LitWindows(f);
        EXPECT_LE(now, lit) << f;
        EXPECT_GE(now, lit - 1) << f;
        lit = now;
    }
    EXPECT_EQ(lit, 0);

    // The car drives up from the left.
    const int early = CarAt(2 * IntroSceneFrames + 40), late = CarAt(3 * IntroSceneFrames - 1);
    EXPECT_GE(early, 0);
    EXPECT_GT(late, early + 100);

    // A line of the story to each scene, in its time.
    const std::vector<std::string> lines = IntroLines();
    ASSERT_EQ(lines.size(), size_t(IntroScenes));
    const std::string srt = BlockSubtitleText(12.f, lines);
    for (const std::string& line : lines) {
        EXPECT_NE(srt.find(line), std::string::npos) << line;
        EXPECT_EQ(line.find("Block"), std::string::npos) << line;
    }
    EXPECT_NE(srt.find("00:00:04,200 --> 00:00:07,800\n" + lines[1]), std::string::npos) << srt;
}

// The film's pictures keep their colours through the coding: each scene's
// middle frame decoded lies near its picture.
TEST(IntroFilm, CodedPicturesKeepTheirColours)
{
    VideoParams params = IntroParams();
    params.frames = 3;
    const std::vector<uint32_t> frames = {50, 150, 250};
    const RawVideo raw =
        DecodeRaw(EncodeVideo(params, [&](uint32_t f) { return FromArgb(params, IntroPicture(frames[f])); }));
    ASSERT_EQ(raw.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        const Picture expected = FromArgb(params, IntroPicture(frames[i]));
        const Picture& got = raw.frames[i];
        int far = 0;
        for (uint32_t y = 0; y < params.height; ++y)
            for (uint32_t x = 0; x < params.width; ++x) {
                const size_t at = size_t(y) * expected.width + x;
                far += std::abs(int(expected.y[at]) - int(got.y[at])) > 24;
            }
        EXPECT_LT(far, int(params.width * params.height / 50)) << "brightness far from the picture";
    }
}

} // namespace
