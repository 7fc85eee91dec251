// The moving kinds: animation, adv_animation, particles and video, stepped
// with a fixed frame time and seeded random.
#include "ObjectTestSupport.h"

#include "game/SpyGame/items/objects/CSpyObjAdvAnim.h"
#include "game/SpyGame/items/objects/CSpyObjAnimation.h"
#include "game/SpyGame/items/objects/CSpyObjParticles.h"
#include "game/SpyGame/items/objects/CSpyObjVideo.h"

#include "VideoGen.h"
#include "umbr/gfx/aAdvAnim.h"
#include "umbr/gfx/aAnim.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/video/aTheoraVideo.h"

#include <cmath>

using namespace objtest;
using imagegen::Picture;

namespace {

// Frame i of the strip is 8 x 8 pixels of red i * 20.
uint32_t FrameColour(int i) { return 0xFF000000u | uint32_t(20 + i * 20) << 16; }

// Frames lie side by side from the left. Frame 0 has red 20 and frame 2 has red 60, so one pixel
// tells which frame was drawn, and no frame can be mistaken for the black background.
Picture Strip(int frames)
{
    Picture p = imagegen::Blank(8 * frames, 8, 0);
    for (int i = 0; i < frames; ++i)
        imagegen::FillRect(p, 8 * i, 0, 8, 8, FrameColour(i));
    return p;
}

// Registers a small set of animations and one particle system under the group "Room", so each test
// only has to make objects that carry their names.
class CSpyObjMovingTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        MakeServers();
        AddImage("strip", "Room", Strip(10));
        // Every frame lasts 0.1 s. "once" has AnimMode 0 and stops on its last frame. "once_icon"
        // is found through its name and gives "once" an icon; "lamp" has no such partner, so it
        // has none.
        WriteText("room/animations.ini", "[lamp]\nTextureName = strip\nRectFirstSprite = 0 0 8 8\n"
                                         "FramesCount = 10\nAnimSpeed = 0.1\nAnimMode = 1\n"
                                         "[once]\nTextureName = strip\nRectFirstSprite = 0 0 8 8\n"
                                         "FramesCount = 8\nAnimSpeed = 0.1\nAnimMode = 0\n"
                                         "[once_icon]\nTextureName = strip\nRectFirstSprite = 0 0 8 8\n"
                                         "FramesCount = 2\nAnimSpeed = 0.1\nAnimMode = 1\n");
        hub->GetAnimManager()->LoadFile(Dir("room") + "animations.ini", "Room");

        AddImage("cells", "Room", Strip(4));
        // "clock" and "still" share everything but AutoStart, so any difference between their
        // objects comes from that key.
        const std::string general = "[_General_]\nWidth = 8\nHeight = 8\nNLoops = 0\nShowStoped = 1\n";
        const std::string play = "[_Play_]\nrun = (Fps=10)(NLoops=1)\n[run]\nTexture = cells\nAutoFrames = 4\n";
        WriteText("room/AdvAnims/clock.ini", general + "AutoStart = 1\n" + play);
        WriteText("room/AdvAnims/still.ini", general + "AutoStart = 0\n" + play);
        hub->GetAdvAnimManager()->LoadFile(Dir("room/AdvAnims"), "clock", "Room");
        hub->GetAdvAnimManager()->LoadFile(Dir("room/AdvAnims"), "still", "Room");

        AddImage("spark", "particles", imagegen::Spark(8, 8));
        // At 20 particles a second living 2 s each, about 40 are alive at a time, well below the
        // limit of 100.
        WriteText("room/Particles/dust.psys", "max_particles 100\nfps 30\nemitter_type 0\nemitter_life -1 -1\n"
                                              "emitter_size 0 10\nemit_per_sec 20 20\nparticle_life 2 2\n"
                                              "velocity 10 20\nsize_min 4 4\nsize_mid 4 4\nsize_max 4 4\n"
                                              "color ffffffff ffffffff ffffffff 0 0\ntexture spark\n");
        hub->GetParticlesManager()->LoadFile(Dir("room/Particles"), "dust", "Room");
        // Drops whatever the loading logged, so a test can demand that making its object logs
        // nothing.
        ClearLog();
    }

    // An object's block saved from one object and loaded into another.
    void RoundTrip(CSpyObject& from, CSpyObject& to)
    {
        // The block is looked up by entityName, so both objects must carry the same one; a test
        // that loads across different names sets it first.
        aSerialize::aSerializeUnit root;
        root.BeginSave(true);
        aSerialize::SerializeEntity(root, from);
        root.End();
        root.BeginLoad(true);
        aSerialize::SerializeEntity(root, to);
        root.End();
    }
};

} // namespace

// Follows one looping object through stepping, pausing, drawing, hit testing, icon mode and reset.
// Each stage builds on the frame and flags left by the one before, so the order of the steps
// matters.
TEST_F(CSpyObjMovingTest, AnimationPlaysPausesAndDraws)
{
    auto lamp = Make("animation", "lamp", {{"X", "10"}, {"Y", "10"}, {"ZoomX", "2"}, {"ZoomY", "2"}});
    auto& typed = dynamic_cast<CSpyObjAnimation&>(*lamp);
    EXPECT_TRUE(LogLines().empty()) << LogText();
    EXPECT_EQ(typed.GetFramesCount(), 10);
    // The frame is 8 pixels wide and ZoomX is 2.
    EXPECT_EQ(lamp->GetWidth(), 16.f);
    EXPECT_TRUE(lamp->IsPlaying());
    EXPECT_FALSE(lamp->HasIcon());

    // 0.25 s at 0.1 s a frame ends in the middle of frame 2, away from a frame border where
    // rounding could decide the result.
    lamp->Update(0.25f);
    EXPECT_EQ(typed.GetAnimation()->getFrame(), 2);
    lamp->SetPaused(true);
    EXPECT_FALSE(lamp->IsPlaying());
    lamp->Update(1.f);
    EXPECT_EQ(typed.GetAnimation()->getFrame(), 2);
    // Drawn at 10, 10 with a size of 16 x 16, the picture covers 10 to 25 on both axes, so 26 is
    // already background.
    Render([&] { lamp->Draw(); });
    EXPECT_EQ(Pixel(12, 12), FrameColour(2)); // a paused animation still draws its frame
    EXPECT_EQ(Pixel(25, 25), FrameColour(2));
    EXPECT_EQ(Pixel(26, 26), 0xFF000000u);

    // The pixel test of the current frame, on the scaled rectangle.
    lamp->SetAlphaClick(1);
    EXPECT_TRUE(lamp->HitTest(25, 25));
    EXPECT_FALSE(lamp->HitTest(26, 25));
    // With 255 even a fully opaque pixel is no hit, so this value switches clicks off for the
    // object.
    lamp->SetAlphaClick(255);
    EXPECT_FALSE(lamp->HitTest(12, 12));

    // Icon mode with no icon animation: the main one at scale 1.
    lamp->SetIconMode(true);
    // The zoom of 2 is left out, so the plain frame width remains.
    EXPECT_EQ(lamp->GetWidth(), 8.f);

    // Reset restarts from the first frame.
    lamp->Reset();
    EXPECT_EQ(typed.GetAnimation()->getFrame(), 0);
    EXPECT_TRUE(lamp->IsPlaying());
}

TEST_F(CSpyObjMovingTest, AnimationSavedStoppedOnFrameSevenLoadsStopped)
{
    auto once = Make("animation", "once", {{"X", "0"}, {"Y", "0"}});
    auto& typed = dynamic_cast<CSpyObjAnimation&>(*once);
    EXPECT_TRUE(once->HasIcon());
    once->Update(2.f); // eight frames played once: stopped on the last
    ASSERT_EQ(typed.GetAnimation()->getFrame(), 7);
    ASSERT_TRUE(typed.GetAnimation()->stopped);

    // A fresh object runs from frame 0, so the frame and the stopped flag checked after the load
    // can only come from the saved block.
    auto loaded = Make("animation", "once", {{"X", "0"}, {"Y", "0"}});
    auto& loadedTyped = dynamic_cast<CSpyObjAnimation&>(*loaded);
    ASSERT_FALSE(loadedTyped.GetAnimation()->stopped);
    RoundTrip(*once, *loaded);
    EXPECT_EQ(loadedTyped.GetAnimation()->getFrame(), 7);
    EXPECT_TRUE(loadedTyped.GetAnimation()->stopped);
    EXPECT_FALSE(loaded->IsPlaying());
    // A running animation would change its frame in this second; a stopped one must stay on frame
    // 7.
    loaded->Update(1.f);
    EXPECT_EQ(loadedTyped.GetAnimation()->getFrame(), 7);

    // A block of an animation the loading object lacks is read and dropped.
    auto bare = Make("animation", "none", {{"X", "0"}, {"Y", "0"}, {"Width", "5"}});
    EXPECT_TRUE(LogHasPrefix("AnimManager. Cannot find animation: none")) << LogText();
    // Takes over the saved object's name so that its block is found, although this object has no
    // animation to receive the data.
    bare->entityName = "once";
    RoundTrip(*once, *bare);
    // The width is still the one from its own section, not the 8 of the saved object's animation.
    EXPECT_EQ(bare->GetWidth(), 5.f);
}

// A missing animation leaves a plain hotspot of Width x Height: from 10, 10 with 20 x 10 the last
// point hit is 29, 19. Updating and drawing must do nothing, so the pixel inside the rectangle
// stays background.
TEST_F(CSpyObjMovingTest, AnimationWithoutItsAnimationActsAsTheBaseKind)
{
    auto none = Make("animation", "none", {{"X", "10"}, {"Y", "10"}, {"Width", "20"}, {"Height", "10"}});
    EXPECT_EQ(none->GetWidth(), 20.f);
    EXPECT_TRUE(none->HitTest(29, 19));
    EXPECT_FALSE(none->HitTest(30, 19));
    EXPECT_FALSE(none->IsPlaying());
    none->Update(1.f);
    Render([&] { none->Draw(); });
    EXPECT_EQ(Pixel(15, 15), 0xFF000000u);
}

// Compares an animation that starts by itself with one that waits for Restart, then checks angle,
// drawing and a saved frame.
TEST_F(CSpyObjMovingTest, AdvAnimationAutoplayPauseAndAngle)
{
    auto clock = Make("adv_animation", "clock", {{"X", "0"}, {"Y", "0"}});
    auto still = Make("adv_animation", "still", {{"X", "20"}, {"Y", "0"}});
    EXPECT_TRUE(LogLines().empty()) << LogText();
    auto& clockTyped = dynamic_cast<CSpyObjAdvAnim&>(*clock);
    auto& stillTyped = dynamic_cast<CSpyObjAdvAnim&>(*still);
    EXPECT_TRUE(clockTyped.IsAutoplay());
    EXPECT_FALSE(stillTyped.IsAutoplay());
    EXPECT_TRUE(clock->IsPlaying());
    // Not playing in its definition: paused after Reset although Restart ran.
    EXPECT_TRUE(still->IsPaused());
    EXPECT_FALSE(still->IsPlaying());
    // The same step takes "clock" to frame 2 below; here the pause holds frame 0.
    still->Update(0.25f);
    EXPECT_EQ(stillTyped.GetAnimation()->currentFrame, 0);
    // Restart clears the pause. Reset therefore has to set it after its own restart, or an
    // animation with AutoStart 0 would begin to play.
    still->Restart();
    EXPECT_FALSE(still->IsPaused());
    EXPECT_TRUE(still->IsPlaying());

    // 0.25 s at 10 frames a second is 2.5 frames, so frame 2 is showing.
    clock->Update(0.25f);
    EXPECT_EQ(clockTyped.GetAnimation()->currentFrame, 2);
    EXPECT_EQ(clockTyped.GetFramesCount(), 4);

    // This kind ignores the angle: the setter has no effect and the getter keeps returning 0.
    clock->SetAngle(1.f);
    EXPECT_EQ(clock->GetAngle(), 0.f);
    EXPECT_EQ(clock->GetWidth(), 8.f);
    Render([&] { clock->Draw(); });
    EXPECT_EQ(Pixel(3, 3), FrameColour(2));

    // Saved on frame 2, loaded into a fresh copy.
    auto loaded = Make("adv_animation", "clock", {{"X", "0"}, {"Y", "0"}});
    // The fresh copy stands on frame 0 before this, so frame 2 comes from the block.
    RoundTrip(*clock, *loaded);
    EXPECT_EQ(dynamic_cast<CSpyObjAdvAnim&>(*loaded).GetAnimation()->currentFrame, 2);
    EXPECT_TRUE(loaded->IsPlaying());

    // The registered animation is not touched by its objects.
    EXPECT_EQ(hub->GetAdvAnimManager()->GetAnimation("clock", "Room")->currentFrame, 0);
}

TEST_F(CSpyObjMovingTest, ParticlesRunAheadAndMeasureTheirParticles)
{
    // The sizes of 999 are far larger than the real cloud, so the checks below show that the
    // object measures its live particles and not the values of its section.
    auto dust = Make("particles", "dust", {{"X", "200"}, {"Y", "100"}, {"Width", "999"}, {"Height", "999"}});
    EXPECT_TRUE(LogLines().empty()) << LogText();
    auto& typed = dynamic_cast<CSpyObjParticles&>(*dust);
    ASSERT_NE(typed.GetSystem(), nullptr);
    // A reset runs the system ahead, so the object appears with particles already in the air
    // instead of an empty emitter.
    EXPECT_NEAR(typed.GetSystem()->GetClock(), CSpyObjParticles::ResetAdvance, 0.05f);
    EXPECT_GT(typed.GetSystem()->GetLiveCount(), 0);
    EXPECT_TRUE(dust->IsPlaying());
    const aRect bounds = typed.GetSystem()->GetBoundingRect();
    EXPECT_GT(bounds.width, 0);
    EXPECT_LT(bounds.width, 999);
    EXPECT_EQ(dust->GetWidth(), float(bounds.width));
    EXPECT_EQ(dust->GetHeight(), float(bounds.height));
    // The object's position is where the particles are emitted, so their bounding rectangle
    // encloses it.
    EXPECT_TRUE(bounds.Contains(200, 100));
    EXPECT_TRUE(dust->HitTest(200, 100));
    // The point is still inside the bounds; the value 255 alone turns the hit off. Angle and icon
    // mode below are ignored by this kind.
    dust->SetAlphaClick(255);
    EXPECT_FALSE(dust->HitTest(200, 100));
    dust->SetAngle(1.f);
    EXPECT_EQ(dust->GetAngle(), 0.f);
    dust->SetIconMode(true);
    EXPECT_FALSE(dust->IsIconMode());

    ASSERT_NE(typed.GetSystem()->GetTexture(), nullptr);
    Render([&] { dust->Draw(); });
    // Counts pixels that differ from the background instead of comparing colours, because
    // particles lie at random places and their soft sprites blend with each other.
    int lit = 0;
    for (int y = bounds.y; y < bounds.Bottom(); ++y)
        for (int x = bounds.x; x < bounds.Right(); ++x)
            lit += Pixel(x, y) != 0xFF000000u;
    EXPECT_GT(lit, 0);
    EXPECT_EQ(Pixel(bounds.x - 2, bounds.y - 2), 0xFF000000u);

    // Paused: no step.
    dust->SetPaused(true);
    // The system's clock shows a step even when no particle visibly changes.
    const float clockBefore = typed.GetSystem()->GetClock();
    dust->Update(1.f);
    EXPECT_EQ(typed.GetSystem()->GetClock(), clockBefore);

    // A load restarts a running system and runs it 10 s ahead.
    auto loaded = Make("particles", "dust", {{"X", "0"}, {"Y", "0"}});
    RoundTrip(*dust, *loaded);
    auto& loadedTyped = dynamic_cast<CSpyObjParticles&>(*loaded);
    // LoadAdvance alone, although making the object had already run it ahead by ResetAdvance: the
    // load starts the system from zero and does not continue it.
    EXPECT_NEAR(loadedTyped.GetSystem()->GetClock(), CSpyObjParticles::LoadAdvance, 0.05f);
    EXPECT_EQ(loaded->GetPosition(), aVec2(200.f, 100.f));
    // The particles must be emitted around the loaded position, not around the 0, 0 where this
    // object was made.
    EXPECT_TRUE(loadedTyped.GetSystem()->GetBoundingRect().Contains(200, 100));

    // The template stays as registered.
    EXPECT_EQ(hub->FindParticle("dust", "Room")->GetLiveCount(), 0);
}

// The missing template is logged, but the object stays usable: without a system, Width and Height
// of its section give the size and the hit rectangle.
TEST_F(CSpyObjMovingTest, ParticlesWithoutTheirTemplateActAsTheBaseKind)
{
    auto none = Make("particles", "smoke", {{"X", "10"}, {"Y", "10"}, {"Width", "20"}, {"Height", "10"}});
    EXPECT_FALSE(LogLines().empty());
    EXPECT_EQ(dynamic_cast<CSpyObjParticles&>(*none).GetSystem(), nullptr);
    EXPECT_EQ(none->GetWidth(), 20.f);
    EXPECT_TRUE(none->HitTest(10, 10));
    EXPECT_FALSE(none->IsPlaying());
    none->Update(1.f);
}

// Plays a generated sample, then checks the drawn picture, the size of the saved block, a copy and
// a missing file.
TEST_F(CSpyObjMovingTest, VideoPlaysFromEachResetAndSavesTheBasePart)
{
    videogen::VideoParams params;
    params.frames = 10;
    params.width = 32;
    params.height = 32;
    fs::create_directories(Dir("room/Video"));
    ASSERT_TRUE(videogen::WriteSample(Dir("room/Video"), "clip", params));
    // The folder is passed here because the video is opened by path, built from the folder,
    // "Video/", the object's name and ".ogv"; the other kinds find their data by name and group.
    auto clip = Make("video", "clip", {{"X", "100"}, {"Y", "100"}, {"ZoomX", "2"}, {"ZoomY", "2"}}, "Room",
                     Dir("room"));
    auto& typed = dynamic_cast<CSpyObjVideo&>(*clip);
    EXPECT_EQ(typed.GetVideoPath(), Dir("room") + "Video/clip.ogv");
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(clip->GetWidth(), 64.f);
    EXPECT_FALSE(clip->HasIcon());
    clip->Update(0.04f);
    Render([&] { clip->Draw(); });
    // The red left half of the picture, below the frame-number cells.
    const uint32_t red = Pixel(104, 150);
    // Only limits are checked, since Theora compression is lossy and the exact red is not kept.
    EXPECT_GT((red >> 16) & 0xFF, 0x80u) << std::hex << red;
    EXPECT_LT(red & 0xFF, 0x60u) << std::hex << red;
    // 32 pixels at zoom 2 from 100 cover 100 to 163, so 164 is outside.
    EXPECT_TRUE(clip->HitTest(163, 163));
    EXPECT_FALSE(clip->HitTest(164, 163));

    // Only the base part is saved: 39 bytes in the object's own block.
    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, *clip);
    root.End();
    root.BeginLoad();
    // The 39 bytes of the base part plus one that the entity's own block adds. Adding a saved
    // field changes this number and the layout of existing saves.
    EXPECT_EQ(root.BeginChild("clip", 0)->GetData().size(), 40u);
    root.BeginLoad(true);

    // A copy gets an idle player; it starts at its next reset.
    auto copy = CreateSpyObject("video");
    copy->CopyAs(*clip, "clip");
    EXPECT_FALSE(copy->IsPlaying());

    ClearLog();
    // Without a file the object is still made. Its section gives no Width either, so the size is
    // 0, and drawing it must do nothing.
    auto missing = Make("video", "nothing", {{"X", "0"}, {"Y", "0"}}, "Room", Dir("room"));
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_EQ(missing->GetWidth(), 0.f);
    Render([&] { missing->Draw(); });
}

// Scaling has to reach both the settings that shape new particles and the particles already alive,
// or the cloud would change its size only as old ones die.
TEST_F(CSpyObjMovingTest, ParticlesScaleTheirEmitterAndLiveParticlesWithTheObject)
{
    auto dust = Make("particles", "dust", {{"X", "200"}, {"Y", "100"}});
    auto& typed = dynamic_cast<CSpyObjParticles&>(*dust);
    ASSERT_NE(typed.GetSystem(), nullptr);
    const aParticleSystem& system = *typed.GetSystem();
    // A copy of the emitter position; offsets are measured from it because the cloud is scaled
    // about this point.
    const aVec2 origin = system.GetPosition();
    struct Seen {
        aVec2 offset, size;
    };
    // Copies the values out of the linked list, since the particles themselves are changed in
    // place by the scaling.
    const auto live = [&] {
        std::vector<Seen> seen;
        for (const aParticle* p = system.GetParticles(); p; p = p->next)
            seen.push_back({aVec2(p->position.x - origin.x, p->position.y - origin.y), p->size});
        return seen;
    };
    const std::vector<Seen> before = live();
    ASSERT_FALSE(before.empty());

    dust->SetScale(aVec2(2.f, 3.f), false);
    // The factor is applied per axis: the emitter's 10 becomes 30 with the y factor 3, and the
    // size of 4 becomes 8 wide and 12 high.
    EXPECT_FLOAT_EQ(system.GetSettings().emitterSize[1], 30.f); // 10 in the file
    EXPECT_FLOAT_EQ(system.GetSettings().sizeMin[0], 8.f);
    EXPECT_FLOAT_EQ(system.GetSettings().sizeMin[1], 12.f);
    const std::vector<Seen> scaled = live();
    // Scaling adds and removes no particle and keeps the list order, so entry i is the same
    // particle in both lists.
    ASSERT_EQ(scaled.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(scaled[i].offset.x, before[i].offset.x * 2.f, 1e-3f);
        EXPECT_NEAR(scaled[i].offset.y, before[i].offset.y * 3.f, 1e-3f);
        EXPECT_NEAR(scaled[i].size.x, before[i].size.x * 2.f, 1e-3f);
        EXPECT_NEAR(scaled[i].size.y, before[i].size.y * 3.f, 1e-3f);
    }

    // A factor of 0 keeps what the system shows; back to 1 gives the file's sizes.
    dust->SetScale(aVec2(0.f, 3.f), false);
    // Multiplying by 0 would collapse the live particles onto the emitter, and no later factor
    // could spread them again.
    EXPECT_FLOAT_EQ(system.GetSettings().sizeMin[0], 8.f);
    dust->SetScale(aVec2(1.f, 1.f), false);
    // Going from the 2 and 3 still in force back to 1 turns 8 into 4 and 30 into 10.
    EXPECT_FLOAT_EQ(system.GetSettings().sizeMin[0], 4.f);
    EXPECT_FLOAT_EQ(system.GetSettings().emitterSize[1], 10.f);

    // A reset starts again from the template at the initial scale.
    dust->SetScale(aVec2(2.f, 2.f), false);
    dust->Reset();
    // The system is fetched again, because a reset starts from the template and the reference
    // taken earlier may no longer name the current one. With no zoom in the section the initial
    // scale is 1, so the size is the file's 4.
    EXPECT_FLOAT_EQ(system.GetSettings().sizeMin[0], 4.f);
}
