// Screws over rectangles: SCREW1 at 300, 300 and SCREW2 at 500, 300 (20 x 20,
// centres 310, 310 and 510, 310), the screwdriver item DRIVER, and the rotate
// arrow ARROW, a white 4 x 4 picture whose point 2, 2 goes on a screw's centre.
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CScrewsManager.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

#include "SoundGen.h"

#include <cmath>

using namespace puzzletest;

namespace {

// ARROW starts hidden and is white, so on a black background its pixels show exactly where the
// manager drew it.
const std::vector<Box> Boxes = {{"SCREW1", 300, 300, 20, 20},
                                {"SCREW2", 500, 300, 20, 20},
                                {"DRIVER", 0, 0, 10, 10},
                                {"OTHER", 0, 0, 10, 10},
                                {"ARROW", 0, 0, 4, 4, false, 0xFFFFFFFF}};
// GHOST has no box and the separators are mixed, so the three names listed give two screws. The
// arrow's fade time of 1 makes its alpha change by the seconds passed.
const std::string Ini = "[Lid]\nscrewItems = SCREW1, GHOST SCREW2\nscrewDriver = DRIVER\nscrewSound = turn\n"
                        "[RotateArrow]\nitem = ARROW\ntimeFade = 1\noffset = 2 2\n";

// Keeps removals and wrong turns in one list, so their order and number are checked together. A
// removal may come without an item and is then "none"; a wrong turn must name its screw, as the
// pointer is used unchecked.
struct Heard : CScrewsManagerDelegate {
    std::vector<std::string> calls;
    void OnScrewRemoved(CScrewsManager*, CSpyItem* screw) override
    {
        calls.push_back(screw ? screw->GetName() : "none");
    }
    void OnScrewTurnedWrongWay(CScrewsManager*, CSpyItem* screw) override
    {
        calls.push_back("wrong " + screw->GetName());
    }
};

class ScrewsManagerTest : public ControlRoomTest {
protected:
    // The ini text counts for the first call in a test alone, because the room is then open and
    // later managers read its settings. The sound files have to be in roomFiles before the room
    // opens.
    std::unique_ptr<CScrewsManager> Make(const std::string& ini = Ini)
    {
        if (!room) {
            const auto wav = soundgen::EncodeWav(soundgen::Constant(0.25f, 44100), true);
            roomFiles["Sounds/_sounds.list"] = "turn.wav {Volume = 1}\n";
            roomFiles["Sounds/turn.wav"] = std::string(wav.begin(), wav.end());
            OpenRoom(ini, Boxes);
        }
        auto screws = std::make_unique<CScrewsManager>(room, "Lid");
        screws->SetDelegate(&screwsHeard);
        return screws;
    }
    // The mouse at that angle around a centre, 100 pixels out, sampled.
    void Around(float angle, int cx = 310, int cy = 310)
    {
        // Screen y grows downwards, so the sine is subtracted to make angles grow anticlockwise.
        // Angle 0.5 around SCREW1 gives 398, 262. Rounding to whole pixels moves the direction by
        // up to about 0.007 radians, which is why the tests allow 0.02 on a turn.
        MoveTo(cx + int(std::lround(100.f * std::cos(angle))), cy - int(std::lround(100.f * std::sin(angle))));
        input->Update();
    }
    // A press on a screw then a drag to that angle; what the manager answered.
    bool Grab(CScrewsManager& screws, const std::string& screw, float angle)
    {
        // Any name but SCREW2 is approached around SCREW1's centre, OTHER included. The pointer is
        // 100 pixels out and not really on the screw; the item handed to OnUseItem says what was
        // pressed.
        Around(angle, screw == "SCREW2" ? 510 : 310);
        Button(true);
        input->Update();
        return screws.OnUseItem(&Item("DRIVER"), &Item(screw));
    }
    // No item is passed, since the pointer is over none at this distance. A turn can then come
    // only from a screw that was taken before.
    bool DragTo(CScrewsManager& screws, float angle, int cx = 310)
    {
        Around(angle, cx);
        return screws.OnUseItem(&Item("DRIVER"), nullptr);
    }
    // It returns nothing because ASSERT_TRUE can leave only a function without a result. The black
    // clear makes every pixel that the arrow does not cover read as 0.
    void Draw(CScrewsManager& screws)
    {
        graph->setClearColor(0xFF000000);
        ASSERT_TRUE(graph->beginScene());
        screws.Render();
        graph->endScene();
    }
    Heard screwsHeard;
};

} // namespace

TEST(GetDirectionAngle, QuadrantsAndAxes)
{
    // The expected angles run from 0 up to a full turn and are never negative: straight up on the
    // screen is a quarter turn, and down to the right is 5.497787, not -0.785398. Two equal points
    // give 0.
    const struct {
        aVec2 to;
        float angle;
    } cases[] = {
        {{0.f, 0.f}, 0.f},         {{5.f, 0.f}, 0.f},        {{0.f, -5.f}, 1.5707964f},
        {{-5.f, 0.f}, 3.1415927f}, {{0.f, 5.f}, 4.712389f},  {{3.f, -3.f}, 0.7853982f},
        {{-3.f, -3.f}, 2.3561945f}, {{-3.f, 3.f}, 3.926991f}, {{3.f, 3.f}, 5.497787f},
    };
    // The start point is not the origin, so a function that forgot to subtract it would fail here.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetDirectionAngle(aVec2(10.f, 20.f), aVec2(10.f + c.to.x, 20.f + c.to.y)), c.angle)
            << c.to.x << "," << c.to.y;
}

TEST_F(ScrewsManagerTest, ReadsTheListedScrewsThatExist)
{
    auto screws = Make();
    // The missing GHOST leaves no gap in the list: SCREW2 moves up to index 1.
    ASSERT_EQ(screws->GetScrews().size(), 2u);
    EXPECT_EQ(screws->GetScrews()[1]->item, &Item("SCREW2"));
    // 12.566371 is 4 pi, two full turns.
    EXPECT_FLOAT_EQ(screws->GetScrews()[0]->needed, 12.566371f);
    EXPECT_EQ(screws->GetScrewDriver(), "DRIVER");
    EXPECT_NE(screws->GetScrewSound(), nullptr);
}

TEST_F(ScrewsManagerTest, TheSeamIsCrossedSmoothlyAndClockwiseKeepsZero)
{
    auto screws = Make();
    CScrewsManager::ScrewData& screw = *screws->GetScrews()[0];
    EXPECT_FALSE(screws->OnUseItem(&Item("OTHER"), &Item("SCREW1"))); // not the screwdriver
    EXPECT_TRUE(Grab(*screws, "SCREW1", -0.2f));
    EXPECT_TRUE(screw.grabbed);
    Button(true);
    // As directions from 0 to 2 pi, this goes from about 6.08 to 0.2, a plain difference of -5.88.
    // It has to count as the short way round, +0.4.
    EXPECT_TRUE(DragTo(*screws, 0.2f)); // across the positive x axis
    EXPECT_NEAR(screw.turned, 0.4f, 0.02f);
    EXPECT_NEAR(Item("SCREW1").GetAngle(), screw.turned, 1e-6f);
    EXPECT_TRUE(screws->GetScrewSound()->IsPlaying());
    DragTo(*screws, -0.2f); // and back
    EXPECT_NEAR(screw.turned, 0.f, 0.02f);
    // From -0.2 to -1 is 0.8 clockwise, which would leave the screw at -0.8; it is held at 0
    // instead.
    DragTo(*screws, -1.f); // clockwise past the start
    EXPECT_EQ(screw.turned, 0.f);
    EXPECT_EQ(Item("SCREW1").GetAngle(), 0.f);
    // The last direction was followed even while the turn was held at 0, so going back by 0.5
    // counts in full. Had the clockwise part been stored, the screw would still stand at 0 here.
    DragTo(*screws, -0.5f);
    EXPECT_NEAR(screw.turned, 0.5f, 0.02f);
    Button(false);
    input->Update();
    // The release takes effect at the next OnUseItem: it lets go of the screw, stops the sound and
    // answers false.
    EXPECT_FALSE(screws->OnUseItem(&Item("DRIVER"), nullptr));
    EXPECT_FALSE(screw.grabbed);
    EXPECT_FALSE(screws->GetScrewSound()->IsPlaying());
}

TEST_F(ScrewsManagerTest, TwoTurnsTakeTheScrewOutOnTheStepThatReachesThem)
{
    auto screws = Make();
    Grab(*screws, "SCREW1", 0.1f);
    Button(true);
    float angle = 0.1f;
    // 41 steps of 0.3 make 12.3, just short of the 12.566 needed; the next one makes 12.6. Each
    // step is far below half a turn, so its direction is never in doubt.
    for (int step = 1; step <= 41; ++step) // 12.3 radians
        DragTo(*screws, angle += 0.3f);
    ASSERT_EQ(screws->GetScrews().size(), 2u);
    // The angle is not wrapped after a full turn; it keeps growing with the amount turned.
    EXPECT_NEAR(Item("SCREW1").GetAngle(), 12.3f, 0.02f);
    EXPECT_TRUE(screwsHeard.calls.empty());
    // The arrow is made fully visible, so its absence after the removal is due to the screw being
    // gone and not to a fade.
    screws->GetScrews()[0]->arrowAlpha = 1.f;
    // The step that completes the turns removes the screw, hides its item and gives the notice
    // within the same call, which still answers true.
    EXPECT_TRUE(DragTo(*screws, angle += 0.3f)); // 12.6
    ASSERT_EQ(screws->GetScrews().size(), 1u);
    EXPECT_FALSE(Item("SCREW1").IsVisible());
    EXPECT_EQ(screwsHeard.calls, std::vector<std::string>{"SCREW1"});
    Draw(*screws); // the removed screw's arrow is gone
    EXPECT_EQ(Pixel(309, 309), 0x000000u);
}

TEST_F(ScrewsManagerTest, PressBesideAScrewAndOnlyTheFirstGrabbedTurns)
{
    auto screws = Make();
    EXPECT_FALSE(Grab(*screws, "OTHER", 0.5f));
    // Both screws are marked as grabbed by hand to see that a drag turns the first in the list and
    // leaves the other alone.
    for (auto& screw : screws->GetScrews()) {
        screw->grabbed = 1;
        screw->lastAngle = 0.5f;
    }
    Button(true);
    DragTo(*screws, 1.f);
    EXPECT_GT(screws->GetScrews()[0]->turned, 0.f);
    EXPECT_EQ(screws->GetScrews()[1]->turned, 0.f);
    MoveTo(311, 310); // on the centre the direction says nothing
    input->Update();
    // One pixel right of the centre the direction would be 0, and coming from 1 that would take
    // the whole 0.5 back. The call still counts as handled, but the turn stays.
    EXPECT_TRUE(screws->OnUseItem(&Item("DRIVER"), &Item("SCREW1")));
    EXPECT_NEAR(screws->GetScrews()[0]->turned, 0.5f, 0.02f);
}

TEST_F(ScrewsManagerTest, RemoveAllGivesOneNoticeWithoutItem)
{
    auto screws = Make();
    // One call for the whole set: the delegate hears a single notice with a null item, not one for
    // each screw.
    screws->RemoveAllScrews();
    EXPECT_TRUE(screws->GetScrews().empty());
    EXPECT_FALSE(Item("SCREW1").IsVisible());
    EXPECT_FALSE(Item("SCREW2").IsVisible());
    EXPECT_EQ(screwsHeard.calls, std::vector<std::string>{"none"});
}

TEST_F(ScrewsManagerTest, ArrowsFadeOnlyWithTheScrewdriverAndDrawAtTheCentreMinusTheOffset)
{
    auto screws = Make();
    auto& first = *screws->GetScrews()[0];
    auto& second = *screws->GetScrews()[1];
    Around(0.5f);
    EXPECT_TRUE(screws->OnUseItem(&Item("DRIVER"), &Item("SCREW1"))); // hover takes it
    screws->Update(0.5f, true);                                        // paused
    EXPECT_EQ(first.arrowAlpha, 0.f);
    // With a fade time of 1, half a second brings the alpha to 0.5. The next whole second would
    // make it 1.5, but it stops at 1 and the fade-in ends.
    screws->Update(0.5f, false);
    EXPECT_FLOAT_EQ(first.arrowAlpha, 0.5f);
    EXPECT_EQ(second.arrowAlpha, 0.f);
    screws->Update(1.f, false);
    EXPECT_EQ(first.arrowAlpha, 1.f);
    EXPECT_FALSE(first.fadeIn);

    Draw(*screws);
    // The centre 310 minus the offset 2 puts the picture's corner at 308, so its four pixels run
    // from 308 to 311; 307 and 312 are already outside.
    EXPECT_EQ(Pixel(308, 308), 0xFFFFFFu);
    EXPECT_EQ(Pixel(311, 311), 0xFFFFFFu);
    EXPECT_EQ(Pixel(307, 308), 0x000000u);
    EXPECT_EQ(Pixel(312, 311), 0x000000u);

    // Without the screwdriver the alpha is frozen, not faded: a whole second changes nothing. The
    // fade-out starts when the screwdriver is back over no screw, 1 - 0.25 = 0.75.
    EXPECT_FALSE(screws->OnUseItem(nullptr, nullptr)); // screwdriver off the cursor
    screws->Update(1.f, false);
    EXPECT_EQ(first.arrowAlpha, 1.f);
    screws->OnUseItem(&Item("DRIVER"), nullptr); // back, over nothing
    screws->Update(0.25f, false);
    EXPECT_FLOAT_EQ(first.arrowAlpha, 0.75f);
}

TEST_F(ScrewsManagerTest, WithoutAFadeTimeTheArrowJumpsAndASavedAlphaIsHeld)
{
    // The manager itself is dropped at once; the call serves to open the room with an arrow
    // section that has no timeFade.
    Make("[Lid]\nscrewItems = SCREW1, SCREW2\nscrewDriver = DRIVER\n[RotateArrow]\nitem = ARROW\noffset = 2 2\n");
    // "" is the missing key; 1e30 fades so slowly that the arrow stays out.
    // Without a fade time the arrow jumps even in a frame of 0 s; with the
    // shortest one it needs a frame that takes time. A time that is no finite
    // number is told and counts as none.
    const struct {
        const char* timeFade;
        float in;  // after frames of 0 s and 0.5 s
        float out; // then after a frame of 0 s
        bool told;
    } rows[] = {{"", 1.f, 0.f, false},    {"0", 1.f, 0.f, false},    {"-1", 1.f, 0.f, false},
                {"nan", 1.f, 0.f, true},  {"1e-45", 1.f, 1.f, false}, {"1e30", 0.f, 0.f, false},
                {"inf", 1.f, 0.f, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.timeFade);
        // The setting has to change before the next Make, since a manager reads it while being
        // built; the message about a bad number is expected right after that.
        room->GetSettings().SetSectionValue("RotateArrow", "timeFade", r.timeFade);
        log.Clear();
        auto screws = Make();
        EXPECT_EQ(log.CountFragments("room.ini', [RotateArrow] timeFade = \"" + std::string(r.timeFade) +
                                     "\": not a finite number, 0 used"),
                  r.told ? 1u : 0u);
        auto& first = *screws->GetScrews()[0];
        Around(0.5f);
        screws->OnUseItem(&Item("DRIVER"), &Item("SCREW1"));
        screws->Update(0.f, false);
        screws->Update(0.5f, false);
        // With 1e30 the half second adds about 5e-31, which is within the tolerance of 0.
        EXPECT_NEAR(first.arrowAlpha, r.in, 1e-6f);
        Draw(*screws);
        EXPECT_EQ(Pixel(308, 308), r.in == 1.f ? 0xFFFFFFu : 0x000000u);
        screws->OnUseItem(&Item("DRIVER"), nullptr); // over nothing: the arrow fades out
        screws->Update(0.f, false);
        EXPECT_NEAR(first.arrowAlpha, r.out, 1e-6f);
        screws->Update(0.5f, false);
        EXPECT_NEAR(first.arrowAlpha, 0.f, 1e-6f);
    }

    // An offset that is no number is told, and its coordinate counts as 0: the arrow
    // still shows, its left edge on the screw's centre.
    room->GetSettings().SetSectionValue("RotateArrow", "timeFade", "");
    room->GetSettings().SetSectionValue("RotateArrow", "offset", "nan 2");
    log.Clear();
    auto shifted = Make();
    EXPECT_EQ(log.CountFragments("room.ini', [RotateArrow] offset = \"nan 2\": a coordinate that is not a finite "
                                 "number counts as 0"),
              1u);
    Around(0.5f);
    shifted->OnUseItem(&Item("DRIVER"), &Item("SCREW1"));
    // The fade time was emptied above, so a frame of 0 s is enough to show the arrow in full.
    shifted->Update(0.f, false);
    Draw(*shifted);
    // With an x offset of 0 the picture covers 310 to 313 across and still 308 to 311 down, so
    // 308, 308 is empty and 312, 309 is white.
    EXPECT_EQ(Pixel(308, 308), 0x000000u);
    EXPECT_EQ(Pixel(312, 309), 0xFFFFFFu);
    room->GetSettings().SetSectionValue("RotateArrow", "offset", "2 2");

    // A save's alpha outside 0..1 or not a number.
    const struct {
        float saved, loaded;
    } saves[] = {{std::nanf(""), 0.f}, {-3.f, 0.f}, {7.f, 1.f}, {0.25f, 0.25f}};
    // Whatever alpha is saved, the loaded one lies in 0..1: not a number and -3 become 0, 7
    // becomes 1, and 0.25 is kept. The draw afterwards checks no pixel; it just has to get
    // through.
    for (const auto& c : saves) {
        SCOPED_TRACE(c.saved);
        auto screws = Make();
        screws->GetScrews()[0]->arrowAlpha = c.saved;
        auto loaded = Make();
        SaveInto(*screws, *loaded);
        EXPECT_EQ(loaded->GetScrews()[0]->arrowAlpha, c.loaded);
        Draw(*loaded);
    }
}

TEST_F(ScrewsManagerTest, SaveHoldsTheScrewsThenTheSound)
{
    auto screws = Make();
    Grab(*screws, "SCREW2", 1.f);
    Button(true);
    DragTo(*screws, 2.f, 510);
    screws->GetScrews()[1]->arrowAlpha = 0.25f;
    ASSERT_TRUE(screws->GetScrewSound()->IsPlaying());
    auto loaded = Make();
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeChild(unit, *screws);
    unit.End();
    // Between save and load the sound is stopped and the screws are removed, so the playing sound
    // and the turned screw found later must come from the save.
    screws->GetScrewSound()->Stop();
    screws->RemoveAllScrews();
    unit.BeginLoad();
    aSerialize::SerializeChild(unit, *loaded);
    unit.End();
    ASSERT_EQ(loaded->GetScrews().size(), 2u);
    const auto& screw = *loaded->GetScrews()[1];
    EXPECT_EQ(screw.item, &Item("SCREW2"));
    EXPECT_NEAR(screw.turned, 1.f, 0.02f);
    EXPECT_TRUE(screw.grabbed);
    EXPECT_FLOAT_EQ(screw.arrowAlpha, 0.25f);
    EXPECT_FLOAT_EQ(screw.needed, 12.566371f);
    EXPECT_TRUE(loaded->GetScrewSound()->IsPlaying()); // the sound comes last, restored playing
}

TEST_F(ScrewsManagerTest, ACountBeyondTheSavedScrewsIsABrokenSave)
{
    auto screws = Make();
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    std::string driver = "DRIVER";
    // The save is written by hand in the order Serialize reads it, the screwdriver's name and then
    // the count, and it ends there without a single screw.
    uint32_t count = 1000;
    aSerialize::SerializeString(unit, driver);
    unit.SerializeSize(count);
    unit.End();
    unit.BeginLoad();
    try {
        screws->Serialize(unit, 0);
        FAIL() << "no exception";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), aSerialize::EXC_NO_MORE_DATA);
    }
    // The exception broke the load off in the middle, so the unit is aborted and not ended. The
    // manager must still have the two screws it had before.
    unit.Abort();
    EXPECT_EQ(screws->GetScrews().size(), 2u);
}

TEST_F(ScrewsManagerTest, AnArrowWithoutPictureIsLoggedAndNotDrawn)
{
    auto screws = Make("[Lid]\nscrewItems = SCREW1\nscrewDriver = DRIVER\n[RotateArrow]\nitem = OTHER\n");
    EXPECT_TRUE(log.HasFragment("rotate arrow item OTHER shows no picture"));
    // At full alpha an arrow would have to show, so the black pixel below means that there was
    // nothing to draw.
    screws->GetScrews()[0]->arrowAlpha = 1.f;
    Draw(*screws);
    EXPECT_EQ(Pixel(308, 308), 0x000000u);
}

// Plain circling around a screw with the screwdriver, as players do: first
// onto the screw, then 16 steps a turn at a radius, the button held or not.
// Anticlockwise two turns bring it out; clockwise it stays, told once.
TEST_F(ScrewsManagerTest, CirclingAtAnyRadiusHeldOrNotTurnsTheScrewTheRightWayOnly)
{
    const struct {
        int radius;
        bool held;
        int direction; // 1 anticlockwise
    } rows[] = {{10, true, 1},  {25, true, 1},  {40, true, 1},  {10, false, 1},  {25, false, 1},  {40, false, 1},
                {10, true, -1}, {25, true, -1}, {40, true, -1}, {10, false, -1}, {25, false, -1}, {40, false, -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.radius) + (r.held ? " held " : " up ") + std::to_string(r.direction));
        auto screws = Make();
        // The rows share one room, and an earlier row may have hidden and turned SCREW1, so the
        // item is set back although the manager is new.
        Item("SCREW1").SetVisible(true);
        Item("SCREW1").SetAngle(0.f, false);
        screwsHeard.calls.clear();
        auto sample = [&](int x, int y) {
            MoveTo(x, y);
            input->Update();
            // The item under the pointer is worked out as the room would give it, right and bottom
            // edges excluded. At radius 10 the pointer is on the screw for part of the circle and
            // beside it for the rest.
            const bool over = x >= 300 && x < 320 && y >= 300 && y < 320;
            return screws->OnUseItem(&Item("DRIVER"), over ? &Item("SCREW1") : nullptr);
        };
        EXPECT_TRUE(sample(310, 310));
        if (r.held)
            Button(true);
        // Two turns take 32 steps, so three turns leave some to spare. The loop ends once the list
        // shrinks from two screws to one.
        for (int i = 0; i <= 16 * 3 && screws->GetScrews().size() == 2; ++i) {
            const double angle = r.direction * (0.1 + 6.283185307179586 / 16.0 * i);
            EXPECT_TRUE(sample(310 + int(std::lround(r.radius * std::cos(angle))),
                               310 - int(std::lround(r.radius * std::sin(angle)))));
        }
        Button(false);
        input->Update();
        if (r.direction > 0) {
            EXPECT_FALSE(Item("SCREW1").IsVisible());
            EXPECT_EQ(screwsHeard.calls, std::vector<std::string>{"SCREW1"});
        } else {
            EXPECT_TRUE(Item("SCREW1").IsVisible());
            // Three turns the wrong way leave the screw at 0 and give one notice, not one for each
            // step.
            EXPECT_EQ(screws->GetScrews()[0]->turned, 0.f);
            EXPECT_EQ(screwsHeard.calls, std::vector<std::string>{"wrong SCREW1"});
        }
    }
}

TEST_F(ScrewsManagerTest, ACircleBegunBesideAScrewTakesItAndOneFarOffDoesNot)
{
    // The screw's corners are about 14 pixels from its centre, so even radius 18 passes outside
    // them. The limit concerns taking a screw: one that is already held goes on turning at 40 or
    // 100 pixels.
    const struct {
        int radius; // from SCREW1's centre, never over the screw itself
        bool taken;
    } rows[] = {{18, true}, {30, true}, {60, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.radius);
        auto screws = Make();
        Item("SCREW1").SetVisible(true);
        Item("SCREW1").SetAngle(0.f, false);
        screwsHeard.calls.clear();
        auto sample = [&](double angle) {
            MoveTo(310 + int(std::lround(r.radius * std::cos(angle))), 310 - int(std::lround(r.radius * std::sin(angle))));
            input->Update();
            // No item is ever passed, so the manager has to find the screw by the pointer's
            // distance.
            return screws->OnUseItem(&Item("DRIVER"), nullptr);
        };
        // The pointer comes to the circle's start, then the button goes down there.
        Button(false);
        MoveTo(310 + int(std::lround(r.radius * std::cos(0.1))), 310 - int(std::lround(r.radius * std::sin(0.1))));
        input->Update();
        Button(true);
        EXPECT_EQ(sample(0.1), r.taken);
        for (int i = 1; i <= 16 * 3 && screws->GetScrews().size() == 2; ++i)
            EXPECT_EQ(sample(0.1 + 6.283185307179586 / 16.0 * i), r.taken);
        Button(false);
        input->Update();
        EXPECT_EQ(Item("SCREW1").IsVisible(), !r.taken);
        EXPECT_EQ(screwsHeard.calls, r.taken ? std::vector<std::string>{"SCREW1"} : std::vector<std::string>{});
    }
}
