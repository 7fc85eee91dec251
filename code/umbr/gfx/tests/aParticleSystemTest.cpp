#include "umbr/gfx/aParticleSystem.h"

#include "platform/core/Clock.h"
#include "platform/gfx/Display.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/testing/LogCapture.h"
#include "umbr/util/aRandom.h"

#include "ImageGen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Images by name for the systems' textures.
class FakeImages : public aImageManagerInterface {
public:
    std::map<std::string, aImage> images;
    // Records each GetImage request, found or not, so a test can check both the name and the
    // number of lookups. HasImage leaves no trace here.
    std::vector<std::string> asked;
    aImage* GetImage(const std::string& name, const std::string& group) override
    {
        asked.push_back(name + ":" + group);
        auto it = images.find(name + ":" + group);
        // The pointer leads into the map. Map nodes don't move when others are added, so it stays
        // good until the entry is erased or the map is cleared.
        return it == images.end() ? nullptr : &it->second;
    }
    bool HasImage(const std::string& name, const std::string& group) override
    {
        return images.count(name + ":" + group) != 0;
    }
};

// An application with an offscreen window and a 320 x 240 game screen.
class aParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::gfx::display::Override o;
        o.desktop = {1920, 1080, 60, plat::gfx::Format::X8R8G8B8};
        o.workArea = {0, 0, 1920, 1040};
        // The override must be in place before the graphics server is made, so that the server
        // sees this desktop and not the one of the machine running the test.
        plat::gfx::display::SetOverride(&o);
        app = std::make_unique<aApplication>();
        graph = std::make_unique<aGraphServer>(320, 240, false, false, false, "", 101, false, true);
        // A fixed seed before each test makes the random choices inside the ranges repeat from run
        // to run.
        a_srand(7);
        // An opaque white 4 x 4 picture.
        const std::string png = Write("white.png", imagegen::EncodePng(imagegen::Blank(4, 4, 0xFFFFFFFF)));
        images.images.emplace("spark:particles", aImage(png, 21, 21));
    }
    void TearDown() override
    {
        // Pictures are let go while the graphics server still exists, and the display override is
        // lifted last, after the server made under it is gone.
        images.images.clear();
        graph.reset();
        app.reset();
        plat::gfx::display::SetOverride(nullptr);
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        fs::path p = m_dir / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    std::string Psys(const std::string& text)
    {
        // The counter gives each text a file of its own, so a test can build several systems
        // without one overwriting another's settings.
        static int n = 0;
        return Write("s" + std::to_string(++n) + ".psys", std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::unique_ptr<aParticleSystem> Make(const std::string& text)
    {
        return std::make_unique<aParticleSystem>(Psys(text), &images, "particles");
    }
    // Each call passes 1 / fps seconds. With the same fps as in the settings text, that is one
    // simulation step per call, so steps can be counted in the tests.
    static void Run(aParticleSystem& ps, int steps, float fps)
    {
        for (int i = 0; i < steps; ++i)
            ps.Update(1.f / fps);
    }

    testkit::LogFolder m_folder{"aParticleSystemTest_"};
    const fs::path m_dir = m_folder.dir.Dir();
    std::unique_ptr<aApplication> app;
    std::unique_ptr<aGraphServer> graph;
    FakeImages images;
};

} // namespace

TEST_F(aParticleSystemTest, ParsesKeysAsTheirFormatsSay)
{
    using S = aParticleSystem::Settings;
    struct Case {
        std::string text;
        std::function<bool(const S&)> check;
    } cases[] = {
        {"", [](const S& s) { return s.fps == 0 && s.maxParticles == 100 && s.velocity[0] == 30.f; }},
        {"fps 30\nmax_particles 5000", [](const S& s) { return s.fps == 30 && s.maxParticles == 5000; }},
        {"emitter_life 5", [](const S& s) { return s.emitterLife[0] == 5.f && s.emitterLife[1] == 32.f; }},
        {"emitter_life 1 2\nemitter_life 3 4", [](const S& s) { return s.emitterLife[0] == 3.f; }},
        {"Fps 30\nfps\nfps\t30", [](const S& s) { return s.fps == 0; }}, // case, no space, a tab
        {"spin 1 2 0.5", [](const S& s) { return s.spin[0] == 1.f && s.spin[1] == 2.f && s.spin[2] == 0.5f; }},
        {"spread 1", [](const S& s) { return s.spread[0] == 1.f && s.spread[1] == 6.2831855f; }},
        {"loop_ps 2\nkilloffscr 0\nrand_flip x", [](const S& s) { return s.loopPs && !s.killOffScreen && !s.randFlip; }},
        {"size_var 0.25\nrotcenter 0 1\nstart_delay 1.5",
         [](const S& s) { return s.sizeVar == 0.25f && s.rotCenter[1] == 1.f && s.startDelay == 1.5f; }},
        {"color ff102030 0x80ffffff 00000000 0.5 0.25",
         [](const S& s) {
             // Colours are written as alpha, red, green, blue but stored with red at index 0 and
             // alpha at index 3, so ff102030 gives 0x10 in slot 0. The test multiplies by the same
             // float constant, about 1 / 255, because the comparison is exact. A 0x prefix is
             // optional.
             return s.colorStart[0] == 0x10 * 0.003921569f && s.colorStart[3] == 1.f &&
                    s.colorMid[3] == 0x80 * 0.003921569f && s.colorEnd[0] == 0.f && s.colorVar == 0.5f &&
                    s.alphaVar == 0.25f;
         }},
        // Missing colours keep their defaults.
        {"color ff000000", [](const S& s) { return s.colorStart[0] == 0.f && s.colorMid[0] == 1.f && s.colorEnd[3] == 0.f; }},
        {"texture spark extra", [](const S& s) { return s.texture == "spark"; }},
        {"texture " + std::string(120, 'x'), [](const S& s) { return s.texture == std::string(100, 'x'); }},
        {"fps 99999999999", [](const S& s) { return s.fps == INT32_MAX; }},
        {"velocity abc", [](const S& s) { return s.velocity[0] == 30.f && s.velocity[1] == 50.f; }},
    };
    for (const Case& c : cases) {
        auto ps = Make(c.text);
        EXPECT_TRUE(c.check(ps->GetSettings())) << c.text;
    }
    // A file that can't be opened is no error: the system keeps its default settings and has no
    // texture.
    aParticleSystem missing((m_dir / "missing.psys").string(), &images, "particles");
    EXPECT_EQ(missing.GetSettings().fps, 0);
    EXPECT_EQ(missing.GetTexture(), nullptr);
}

TEST_F(aParticleSystemTest, TextureComesFromTheImageGroup)
{
    auto ps = Make("texture spark");
    ASSERT_NE(ps->GetTexture(), nullptr);
    // One construction makes exactly one request, with the group taken from the constructor and
    // not from the text.
    EXPECT_EQ(images.asked, (std::vector<std::string>{"spark:particles"}));
    auto none = Make("texture nothing");
    EXPECT_EQ(none->GetTexture(), nullptr);
    // A null image manager is allowed and leaves the system without a texture, as an unknown name
    // does.
    aParticleSystem noManager(Psys("texture spark"), nullptr, "particles");
    EXPECT_EQ(noManager.GetTexture(), nullptr);
}

TEST_F(aParticleSystemTest, NothingMovesWithoutFireOrWithoutSteps)
{
    auto ps = Make("fps 30\nemit_per_sec 100 100");
    Run(*ps, 30, 30.f);
    EXPECT_EQ(ps->GetLiveCount(), 0);
    // Updates before the first fire don't even advance the clock.
    EXPECT_EQ(ps->GetClock(), 0.f);

    // fps 0, and a negative fps alike: fired, but never advancing.
    for (const char* text : {"emit_per_sec 100 100", "fps -30\nemit_per_sec 100 100"}) {
        auto idle = Make(text);
        idle->Fire();
        Run(*idle, 30, 30.f);
        EXPECT_EQ(idle->GetLiveCount(), 0) << text;
        EXPECT_EQ(idle->GetClock(), 0.f) << text;
    }

    // A rate so high that one step is lost in the frame time ends the frame all the same.
    auto fast = Make("fps 2000000000\nemit_per_sec 0 0");
    fast->Fire();
    // One step lasts 5e-10 s, while floats near 0.04 lie about 3.7e-9 apart. Taking a step off the
    // frame time therefore changes nothing, and a loop that waits for the time to run out would
    // never return.
    fast->Update(0.04f);
    EXPECT_GT(fast->GetClock(), 0.f);
}

TEST_F(aParticleSystemTest, StartDelayOfOneAndAHalfSecondsAtThirtyFpsIs45EmptySteps)
{
    auto ps = Make("fps 30\nstart_delay 1.5\nemit_per_sec 60 60\nparticle_life 5 5");
    ps->FireAt(aVec2(100, 100));
    // The delay is 1.5 x 30 = 45 steps. It is checked after each step, so an emission that comes
    // too early is reported with its step number.
    for (int i = 0; i < 45; ++i) {
        ps->Update(1.f / 30.f);
        ASSERT_EQ(ps->GetLiveCount(), 0) << "step " << i + 1;
    }
    Run(*ps, 3, 30.f);
    EXPECT_GT(ps->GetLiveCount(), 0);
    // 60 a second: two a step once the delay is over.
    const int32_t before = ps->GetLiveCount();
    // Fifteen steps at two births each add 30. A life of 5 seconds is 150 steps, so no particle
    // dies while this difference is taken.
    Run(*ps, 15, 30.f);
    EXPECT_EQ(ps->GetLiveCount() - before, 30);

    // A negative delay counts as none: the system runs from the fire on.
    auto early = Make("fps 30\nstart_delay -1\nemit_per_sec 60 60\nparticle_life 5 5");
    early->Fire();
    EXPECT_EQ(early->GetDelay(), 0.f);
    Run(*early, 1, 30.f);
    EXPECT_EQ(early->GetLiveCount(), 2);
}

TEST_F(aParticleSystemTest, LiveParticlesAreHeldTo2000)
{
    // 10000 a second at 10 steps a second is 1000 a step, so five steps would reach the 5000 that
    // the text allows. The count stops at 2000 instead, whatever max_particles says.
    auto ps = Make("fps 10\nmax_particles 5000\nemit_per_sec 10000 10000\nparticle_life 100 100");
    ps->Fire();
    Run(*ps, 5, 10.f);
    EXPECT_EQ(ps->GetLiveCount(), 2000);
    auto dense = Make("fps 10\nmax_particles 100\nemit_per_sec 10000 10000\nparticle_life 100 100");
    // Density scales the cap as well: 100 x 0.5 = 50.
    dense->SetDensity(0.5f);
    dense->Fire();
    Run(*dense, 2, 10.f);
    EXPECT_EQ(dense->GetLiveCount(), 50);
}

TEST_F(aParticleSystemTest, BurstsRepeatEveryRestartTimeAndEndlessEmittersRunUntilStopped)
{
    // With an emitter life of 0, emit_per_sec is the size of a burst and not a rate: all eight
    // appear inside Fire, and the emitter is no longer emitting afterwards. The restart time of 1
    // second is 10 steps, so the checks after 9 and 11 steps lie on either side of the second
    // burst.
    auto burst = Make("fps 10\nemitter_life 0 0\nemit_per_sec 8 8\nemitter_rtime 1 1\nparticle_life 10 10");
    burst->Fire();
    EXPECT_EQ(burst->GetLiveCount(), 8); // at the fire
    EXPECT_FALSE(burst->IsEmitting());
    Run(*burst, 9, 10.f);
    EXPECT_EQ(burst->GetLiveCount(), 8);
    Run(*burst, 2, 10.f);
    EXPECT_EQ(burst->GetLiveCount(), 16);

    int stops = 0;
    auto endless = Make("fps 10\nemitter_life -1 -1\nemit_per_sec 10 10\nparticle_life 100 100");
    // The hook gets its counter through the user pointer. The same counter is passed to the
    // limited emitter below, which is why the count there goes on to 2.
    endless->SetStopHook([](aParticleSystem*, void* user) { ++*static_cast<int*>(user); }, &stops);
    endless->Fire();
    // A life of -1 never runs out. At one birth a step, 100 steps give 100 particles, which is
    // also the default max_particles.
    Run(*endless, 100, 10.f);
    EXPECT_TRUE(endless->IsEmitting());
    EXPECT_EQ(endless->GetLiveCount(), 100);
    // Stop calls the hook and ends emission, but leaves the live particles alone. They have 1000
    // steps to live, so the count holds.
    endless->Stop();
    EXPECT_EQ(stops, 1);
    Run(*endless, 100, 10.f);
    EXPECT_EQ(endless->GetLiveCount(), 100);
    EXPECT_FALSE(endless->IsEmitting());

    // A limited life stops by itself and restarts after the restart time.
    auto limited = Make("fps 10\nemitter_life 1 1\nemitter_rtime 2 2\nemit_per_sec 10 10\nparticle_life 100 100");
    limited->SetStopHook([](aParticleSystem*, void* user) { ++*static_cast<int*>(user); }, &stops);
    limited->Fire();
    // One second of emission is 10 steps and 10 particles. Fifteen steps end inside the 2 second
    // pause, so the hook has run without a call to Stop and no new particle has come.
    Run(*limited, 15, 10.f);
    EXPECT_FALSE(limited->IsEmitting());
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(limited->GetLiveCount(), 10);
}

TEST_F(aParticleSystemTest, LoopedParticlesAreRebornWhereTheyAre)
{
    // One particle is born at the fire, and with a restart time of 0 no second burst follows, so a
    // later birth can only be a rebirth. Its life is 10 steps, it moves 1 px a step, and a spread
    // of 0 sends it along +x.
    auto ps = Make("fps 10\nemitter_life 0 0\nemit_per_sec 1 1\nemitter_rtime 0 0\nloop_ps 1\n"
                   "particle_life 1 1\nvelocity 10 10\nspread 0 0\nsize_min 4 4\nsize_max 8 8\nsize_mid 6 6");
    int births = 0, deaths = 0;
    ps->SetBirthHook([](aParticleSystem*, aParticle*, void* user) { ++*static_cast<int*>(user); }, &births);
    ps->SetDeathHook([](aParticleSystem*, aParticle*, void* user) { ++*static_cast<int*>(user); }, &deaths);
    ps->FireAt(aVec2(50, 50));
    ASSERT_EQ(ps->GetLiveCount(), 1);
    Run(*ps, 10, 10.f);
    const aParticle* p = ps->GetParticles();
    ASSERT_NE(p, nullptr);
    // Moved 9 steps of 1 px, grown to the end size; the tenth step found it at its end.
    EXPECT_NEAR(p->position.x, 59.f, 1e-3f);
    EXPECT_EQ(deaths, 1);
    // A rebirth reports both a death and a birth: one birth at the fire and one more when the loop
    // takes the particle up again.
    EXPECT_EQ(births, 2);
    EXPECT_FLOAT_EQ(p->size.x, 4.f); // size cycle restarted
    EXPECT_FLOAT_EQ(p->velocity.x, 10.f);
    // The next step goes on from 59 to 60, not from the emitter at 50.
    Run(*ps, 1, 10.f);
    EXPECT_NEAR(ps->GetParticles()->position.x, 60.f, 1e-3f); // heading and speed kept
    EXPECT_EQ(ps->GetLiveCount(), 1);
}

TEST_F(aParticleSystemTest, OffScreenParticlesDieOnlyWithKillOffScreen)
{
    const std::string common = "fps 10\nemitter_life 0 0\nemit_per_sec 5 5\nemitter_rtime 0 0\nloop_ps 1\n"
                               "particle_life 100 100\nvelocity 1000 1000\nspread 0 0\nsize_min 4 4\n"
                               "size_mid 4 4\nsize_max 4 4\n";
    // At 1000 px a second and 10 steps a second, a particle moves 100 px a step, from x = 300 to
    // 400 in the first one, past the 320 px screen. Looping is on in both systems, so the empty
    // list also shows that a particle killed off screen isn't reborn.
    auto kill = Make(common + "killoffscr 1");
    auto keep = Make(common);
    EXPECT_EQ(kill->GetScreenRect(), aRect(0, 0, 320, 240));
    kill->FireAt(aVec2(300, 100));
    keep->FireAt(aVec2(300, 100));
    Run(*kill, 3, 10.f);
    Run(*keep, 3, 10.f);
    EXPECT_EQ(kill->GetLiveCount(), 0);
    EXPECT_EQ(keep->GetLiveCount(), 5);
    EXPECT_GT(keep->GetParticles()->position.x, 320.f);
}

TEST_F(aParticleSystemTest, MoveToDragsParticlesFireAtDoesNot)
{
    auto ps = Make("fps 10\nemitter_life 0 0\nemit_per_sec 3 3\nemitter_rtime 0 0\nvelocity 0 0\n"
                   "particle_life 100 100");
    ps->FireAt(aVec2(10, 10));
    ASSERT_EQ(ps->GetLiveCount(), 3);
    const aVec2 before = ps->GetParticles()->position;
    // The move shifts live particles by the difference between the old and new emitter positions,
    // here (100, 50). The corners have to follow, since they are stored apart from the position:
    // corner 3, the bottom right one, stays half a particle height, 16 px, below the centre.
    ps->MoveTo(aVec2(110, 60));
    EXPECT_FLOAT_EQ(ps->GetParticles()->position.x, before.x + 100.f);
    EXPECT_FLOAT_EQ(ps->GetParticles()->corners[3].y - ps->GetParticles()->position.y, 16.f);
    // A second fire adds its burst of three to those already alive, so the list holds six.
    ps->FireAt(aVec2(0, 0));
    EXPECT_EQ(ps->GetLiveCount(), 6);
    // The three older particles stayed where MoveTo put them.
    int far = 0;
    // The whole list is walked because the order of old and new particles isn't assumed. The old
    // ones lie near x = 110 and the new ones near 0, so 100 separates them.
    for (const aParticle* p = ps->GetParticles(); p; p = p->next)
        far += p->position.x > 100.f ? 1 : 0;
    EXPECT_EQ(far, 3);
}

TEST_F(aParticleSystemTest, RelativeSpreadEmitsAgainstTheMovement)
{
    auto ps = Make("fps 10\nemitter_life -1 -1\nemit_per_sec 10 10\nspread_relative 1\nspread 0 0\n"
                   "velocity 10 10\nparticle_life 100 100");
    ps->FireAt(aVec2(100, 100));
    // The system moves along +x, and with spread 0 the particle must leave exactly the other way,
    // at direction (-1, 0). The move has to come before the step, as the emission takes its
    // heading from it.
    ps->MoveTo(aVec2(150, 100));
    Run(*ps, 1, 10.f);
    ASSERT_EQ(ps->GetLiveCount(), 1);
    EXPECT_NEAR(ps->GetParticles()->direction.x, -1.f, 1e-6f);
    EXPECT_NEAR(ps->GetParticles()->direction.y, 0.f, 1e-6f);
}

TEST_F(aParticleSystemTest, SeededRunsRepeatExactly)
{
    const std::string text = "fps 30\nemitter_life -1 -1\nemit_per_sec 40 80\nspread 0 6.28\nvelocity 10 90\n"
                             "gravity 5 20\nwind -3 3\nradial_acc -2 2\ntangential_acc -1 1\nspin 1 3 0.5\n"
                             "size_var 0.5\ncolor ff8040c0 80ffffff 00000000 0.3 0.4\nemitter_type 1\n"
                             "emitter_size 20 5\nemitter_angle 0.3\nrand_flip 1\nparticle_life 0.5 2";
    auto run = [&](unsigned seed) {
        // Seeding comes before the system is built, so random numbers drawn at any stage, from
        // construction to the last step, belong to the repeated sequence. The text uses ranges and
        // variations in many settings so that a change in the number or order of draws shows up in
        // the output.
        a_srand(seed);
        auto ps = Make(text);
        ps->FireAt(aVec2(160, 120));
        Run(*ps, 60, 30.f);
        std::ostringstream out;
        for (const aParticle* p = ps->GetParticles(); p; p = p->next)
            out << p->position.x << "," << p->position.y << "," << p->color[0] << "," << p->flip << ";";
        return out.str();
    };
    const std::string first = run(42);
    // Two empty strings would also be equal, so this makes sure that there were particles to
    // compare.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(aParticleSystemTest, CopiesTakeSettingsAndTextureButNotParticles)
{
    auto source = Make("fps 10\ndef_flip 1\ntexture spark\nemitter_life 0 0\nemit_per_sec 4 4\n"
                       "emitter_rtime 0 0\nparticle_life 100 100");
    // Density belongs to the instance and goes back to 1 in a copy, while the alpha factor is
    // carried over. The lower density leaves one particle of the burst of four here; the copy
    // emits all four.
    source->SetDensity(0.5f);
    source->SetAlphaFactor(0.25f);
    source->FireAt(aVec2(30, 30));
    ASSERT_EQ(source->GetLiveCount(), 1);
    aParticleSystem copy(*source);
    EXPECT_EQ(copy.GetLiveCount(), 0);
    EXPECT_TRUE(copy.GetSettings().defFlip);
    EXPECT_EQ(copy.GetDensity(), 1.f);
    EXPECT_EQ(copy.GetAlphaFactor(), 0.25f);
    ASSERT_NE(copy.GetTexture(), nullptr);
    EXPECT_EQ(copy.GetDelay(), 0.f);
    copy.FireAt(aVec2(50, 50));
    ASSERT_EQ(copy.GetLiveCount(), 4); // its own density of 1
    EXPECT_TRUE(copy.GetParticles()->flip);

    // Drawn mirrored: the top-left vertex takes the right edge of the texture.
    ASSERT_TRUE(graph->beginScene());
    copy.Render();
    graph->endScene();
    // The vertex buffer is shared by all systems and holds what the last Render wrote, so it is
    // read before another system draws.
    const plat::gfx::Vertex* v = aParticleSystem::GetSharedVertices();
    EXPECT_FLOAT_EQ(v[0].u, 1.f);
    EXPECT_FLOAT_EQ(v[1].u, 0.f);
}

TEST_F(aParticleSystemTest, RenderWritesOneQuadPerParticleAndDrawsOnce)
{
    // One still particle of 10 x 6 at (100, 50), half transparent red.
    auto ps = Make("fps 10\ntexture spark\nemitter_life 0 0\nemit_per_sec 1 1\nemitter_rtime 0 0\n"
                   "velocity 0 0\nparticle_life 100 100\nsize_min 10 6\nsize_mid 10 6\nsize_max 10 6\n"
                   "color 80ff0000 80ff0000 80ff0000\nblend_mode 1");
    // The mode set here differs from the blend_mode 1 of the system, so the check after Render can
    // tell a restored mode from one left behind.
    graph->setBlendMode(0);
    ps->FireAt(aVec2(100, 50));
    ASSERT_EQ(ps->GetLiveCount(), 1);
    graph->setClearColor(0xFF000000);
    ASSERT_TRUE(graph->beginScene());
    // The counters are cleared after the scene has begun, so only the draw calls made by Render
    // are counted.
    graph->getDevice()->ResetStats();
    ps->SetAlphaFactor(0.5f);
    ps->Render();
    EXPECT_EQ(graph->getDevice()->Stats().drawCalls, 1u);
    EXPECT_EQ(graph->getBlendMode(), 0u); // restored
    const plat::gfx::Vertex* v = aParticleSystem::GetSharedVertices();
    // The corners are the centre plus or minus half the size: 100 - 5 and 100 + 5 across, 50 - 3
    // and 50 + 3 down. The order is top left, top right, bottom left, bottom right.
    const float expected[4][4] = {{95, 47, 0, 0}, {105, 47, 1, 0}, {95, 53, 0, 1}, {105, 53, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].z, 0.f);
        EXPECT_EQ(v[i].rhw, 1.f);
        EXPECT_EQ(v[i].diffuse, 0x40FF0000u) << i; // alpha 0x80 / 255 x 0.5
    }
    const uint16_t* idx = aParticleSystem::GetSharedIndices();
    // These are the indices of the second quad, though only one particle is drawn. Each quad is
    // two triangles, 0 2 1 and 1 2 3, raised by 4 for every quad before it.
    EXPECT_EQ(std::vector<uint16_t>(idx + 6, idx + 12), (std::vector<uint16_t>{4, 6, 5, 5, 6, 7}));
    // Added over black with alpha 0.25: red 64 inside, black outside.
    const auto back = graph->getDevice()->BackBuffer();
    // Red 255 times alpha 64 / 255 gives 64, or 0x40, added to black. The quad covers columns 95
    // to 104, so 94 and 105 are the first untouched ones on either side.
    EXPECT_EQ(back->TexelAt(100, 50) & 0x00FFFFFF, 0x400000u);
    EXPECT_EQ(back->TexelAt(94, 50) & 0x00FFFFFF, 0u);
    EXPECT_EQ(back->TexelAt(105, 50) & 0x00FFFFFF, 0u);
    graph->endScene();

    // Nothing is drawn without a texture.
    auto bare = Make("fps 10\nemitter_life 0 0\nemit_per_sec 1 1");
    bare->Fire();
    ASSERT_TRUE(graph->beginScene());
    graph->getDevice()->ResetStats();
    bare->Render();
    EXPECT_EQ(graph->getDevice()->Stats().drawCalls, 0u);
    graph->endScene();
}

TEST_F(aParticleSystemTest, BoundsFollowTheLiveParticles)
{
    auto ps = Make("fps 10\nemitter_life 0 0\nemit_per_sec 2 2\nemitter_rtime 0 0\nvelocity 0 0\n"
                   "particle_life 100 100\nemitter_type 2\nemitter_size 20 20\nsize_min 4 4\nsize_mid 4 4\n"
                   "size_max 4 4");
    // The flag is set before the fire and one step is run, after which the bounds are compared
    // with the particles' corners.
    ps->SetBoundsFlag(true);
    ps->FireAt(aVec2(100, 100));
    Run(*ps, 1, 10.f);
    aRect expected;
    bool first = true;
    for (const aParticle* p = ps->GetParticles(); p; p = p->next) {
        // Edges are rounded to the nearest pixel by adding 0.5 and cutting, which works because
        // the coordinates here are positive. Width and height are differences of rounded edges:
        // 97.6 and 101.6 become 98 and 102, so the width is 4.
        const int left = int(p->corners[0].x + 0.5f), top = int(p->corners[0].y + 0.5f);
        aRect r(left, top, int(p->corners[3].x + 0.5f) - left, int(p->corners[3].y + 0.5f) - top);
        // The first rectangle is taken as it is, so the default rectangle has no part in the
        // union.
        expected = first ? r : expected.Union(r);
        first = false;
    }
    EXPECT_EQ(ps->GetBoundingRect(), expected);
    // Reset drops the particles at once, and the bounds and the clock go back to their starting
    // values without another update.
    ps->Reset();
    EXPECT_EQ(ps->GetLiveCount(), 0);
    EXPECT_EQ(ps->GetBoundingRect(), aRect());
    EXPECT_EQ(ps->GetClock(), 0.f);
}
