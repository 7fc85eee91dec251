// Valves over rectangles: R_* opens for no time, G_* for a second and has no
// mask item, B_CLOSED has no open picture; the opening sound is "click".
#include "ControlBlock.h"
#include "ControlRoom.h"

#include "game/SpyGame/puzzles/CValveManager.h"

#include "umbr/sound/aSound.h"

using namespace puzzletest;

namespace {

// The ini also names G_MASK, but no box here has that name, so Green's mask lookup finds nothing.
// An open picture and its closed one share a rectangle, so the tests tell them apart by visibility
// and pass items straight to OnClick.
const std::vector<Box> Boxes = {{"R_OPEN", 10, 10, 20, 20},   {"R_CLOSED", 10, 10, 20, 20},
                                {"R_MASK", 10, 40, 20, 20},   {"G_OPEN", 50, 10, 20, 20},
                                {"G_CLOSED", 50, 10, 20, 20}, {"B_CLOSED", 90, 10, 20, 20},
                                {"OTHER", 200, 10, 20, 20}};
// Colours are hex in the order alpha, red, green, blue: 800000FF is full blue with alpha 0x80,
// which the colour test expects as 128 / 255.
const std::string Ini = "[Valves]\nsound_valve_open = click\nvalves = Red, Green, Blue\n"
                        "[Red]\nopened = R_OPEN\nclosed = R_CLOSED\nmask = R_MASK\ntimeOpenClose = 0.5\n"
                        "timeOpened = 0\ncolor = FFFF0000\n"
                        "[Green]\nopened = G_OPEN\nclosed = G_CLOSED\nmask = G_MASK\ntimeOpened = 1\n"
                        "color = FF00FF00\n"
                        "[Blue]\nclosed = B_CLOSED\ncolor = 800000FF\n";

struct Heard : CValveManagerDelegate {
    std::vector<std::string> calls;
    // Notes a call as the first letter of the closed picture's name and the state number: 1
    // opening, 2 opened, 3 closing, 0 closed, so "R1" is Red starting to open. A valve used here
    // therefore needs a closed picture.
    void OnValveStateChanged(CValve* valve, int32_t state) override
    {
        calls.push_back(valve->GetClosedItem()->GetName().substr(0, 1) + std::to_string(state));
    }
    // Empties the list as it hands it over, so each expectation sees only the calls since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class ValveManagerTest : public ControlRoomTest {
protected:
    std::unique_ptr<CValveManager> Make()
    {
        // A second Make in one test reuses the open room, so both managers work on the same items
        // and report to the same delegate.
        if (!room)
            OpenRoom(Ini, Boxes);
        auto valves = std::make_unique<CValveManager>(room, "Valves");
        valves->SetDelegate(&told);
        return valves;
    }
    // One digit for each picture in the listed order, 1 for visible: "01101" is Red closed with
    // its mask showing and Green closed.
    std::string Shown()
    {
        std::string shown;
        for (const char* name : {"R_OPEN", "R_CLOSED", "R_MASK", "G_OPEN", "G_CLOSED"})
            shown += Item(name).IsVisible() ? '1' : '0';
        return shown;
    }
    Heard told;
};

void ExpectColor(const CValve::Color& color, float red, float green, float blue, float alpha)
{
    EXPECT_FLOAT_EQ(color.red, red);
    EXPECT_FLOAT_EQ(color.green, green);
    EXPECT_FLOAT_EQ(color.blue, blue);
    EXPECT_FLOAT_EQ(color.alpha, alpha);
}

} // namespace

TEST_F(ValveManagerTest, ValvesAreReadInListOrderWithTheirColours)
{
    auto valves = Make();
    ASSERT_EQ(valves->GetValves().size(), 3u);
    EXPECT_NE(valves->GetOpenSound(), nullptr);
    EXPECT_EQ(Shown(), "01101"); // the open pictures hidden
    const CValve& green = *valves->GetValves()[1];
    EXPECT_EQ(green.GetMaskItem(), nullptr);
    ExpectColor(valves->GetValves()[0]->GetColor(), 1.f, 0.f, 0.f, 1.f);
    ExpectColor(green.GetColor(), 0.f, 1.f, 0.f, 1.f);
    ExpectColor(valves->GetValves()[2]->GetColor(), 0.f, 0.f, 1.f, 128.f / 255.f);
    ExpectColor(CValve::ColorOf(0), 0.f, 0.f, 0.f, 0.f);
}

// An Update moves the valve on by one state at most, even when its open time is zero. Steps of
// 0.02 are enough although Red has timeOpenClose = 0.5, so that value does not delay the states.
// The open picture stays through closing (3) and gives way only at 0.
TEST_F(ValveManagerTest, AValveOpenForNoTimeReportsEachStateOnce)
{
    auto valves = Make();
    EXPECT_TRUE(valves->OnClick(&Item("R_CLOSED")));
    EXPECT_EQ(told.Take(), std::vector<std::string>{"R1"});
    const std::pair<const char*, const char*> steps[] = {{"R2", "10001"}, {"R3", "10001"}, {"R0", "01101"}};
    for (const auto& [state, shown] : steps) {
        valves->Update(0.02f);
        EXPECT_EQ(told.Take(), std::vector<std::string>{state});
        EXPECT_EQ(Shown(), shown) << state;
    }
    valves->Update(0.02f);
    EXPECT_TRUE(told.Take().empty());
}

TEST_F(ValveManagerTest, APressOnAnOpenValveRestartsOnlyTheSound)
{
    auto valves = Make();
    aSound* sound = valves->GetOpenSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(valves->OnClick(&Item("G_CLOSED")));
    EXPECT_TRUE(sound->IsPlaying());
    valves->Update(0.02f); // open
    valves->Update(0.5f);  // half a second to go
    sound->Stop();
    // Drops G1 and G2, so the Take further down would also show any notice caused by the second
    // press.
    told.Take();
    EXPECT_TRUE(valves->OnClick(&Item("G_CLOSED")));
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(valves->GetValves()[1]->GetState(), CValve::Opened);
    // 0.5 before the press and 0.5 after it make up the full second; had the press restarted the
    // time, the valve would still be open here.
    valves->Update(0.5f); // the first opening's second is up
    EXPECT_EQ(told.Take(), std::vector<std::string>{"G3"});
    EXPECT_TRUE(valves->OnClick(&Item("G_CLOSED"))); // closing: still nothing restarts
    valves->Update(0.02f);
    EXPECT_EQ(told.Take(), std::vector<std::string>{"G0"});
}

// An open picture is no handle: pressing R_OPEN is refused just like a null item or a stranger,
// and none of the three sends a notice.
TEST_F(ValveManagerTest, TheMaskOpensLikeTheClosedPictureAndOtherItemsDoNot)
{
    auto valves = Make();
    EXPECT_FALSE(valves->OnClick(nullptr));
    EXPECT_FALSE(valves->OnClick(&Item("OTHER")));
    EXPECT_FALSE(valves->OnClick(&Item("R_OPEN")));
    EXPECT_TRUE(told.Take().empty());
    EXPECT_TRUE(valves->OnClick(&Item("R_MASK")));
    EXPECT_EQ(valves->GetValves()[0]->GetState(), CValve::Opening);
}

TEST_F(ValveManagerTest, StateChangesReachTheRoomInOrderAndAMissingMaskIsSkipped)
{
    auto valves = Make();
    valves->OnClick(&Item("G_CLOSED"));
    valves->OnClick(&Item("R_CLOSED"));
    valves->OnClick(&Item("B_CLOSED"));
    // Clicks report in click order, updates in list order. Update 1 opens Red and Green; 2 starts
    // Red closing while Green has had 0.6 of its second; 3 closes Red and, at 1.2, starts Green
    // closing; 4 closes Green.
    for (int i = 0; i < 4; ++i)
        valves->Update(0.6f);
    EXPECT_EQ(told.Take(), (std::vector<std::string>{"G1", "R1", "B1", "R2", "G2", "R3", "R0", "G3", "G0"}));
    EXPECT_EQ(Shown(), "01101");
    // Without its open picture the valve stays opening.
    EXPECT_EQ(valves->GetValves()[2]->GetState(), CValve::Opening);
}

// Blue has neither an open picture nor a mask, so the call must pass over missing items; OTHER
// belongs to no valve and keeps its cursor.
TEST_F(ValveManagerTest, DefaultCursorsOnEveryPicture)
{
    auto valves = Make();
    for (const char* name : {"R_OPEN", "R_CLOSED", "R_MASK", "G_CLOSED", "OTHER"})
        Item(name).SetCursorName("hand");
    valves->SetDefaultCursors();
    for (const char* name : {"R_OPEN", "R_CLOSED", "R_MASK", "G_CLOSED"})
        EXPECT_EQ(Item(name).GetCursorName(), "default") << name;
    EXPECT_EQ(Item("OTHER").GetCursorName(), "hand");
}

TEST_F(ValveManagerTest, SaveHoldsEachValveThenTheSound)
{
    auto valves = Make();
    valves->OnClick(&Item("G_CLOSED"));
    valves->Update(0.25f);
    valves->Update(0.5f);
    // The 2 is the Opened state. The 0.5 among the floats comes from the second Update alone: the
    // first, of 0.25, only opened the valve and used up none of its second.
    std::vector<uint8_t> expected = {0, 2, 0, 0, 0};
    const std::vector<uint8_t> floats = FloatBytes({0.f, 1.f, 0.5f, 1.f, 0.f, 1.f, 0.f});
    expected.insert(expected.end(), floats.begin(), floats.end());
    EXPECT_EQ(BlockBytes(*valves->GetValves()[1]), expected);

    auto loaded = Make();
    SaveInto(*valves, *loaded);
    EXPECT_EQ(loaded->GetValves()[1]->GetState(), CValve::Opened);
    EXPECT_EQ(loaded->GetValves()[0]->GetState(), CValve::Closed);
    // Clears what the first manager reported, leaving only the loaded one's notices. Its G3 after
    // another 0.5 shows that the time already spent open was restored, not begun afresh.
    told.Take();
    loaded->Update(0.5f);
    EXPECT_EQ(told.Take(), std::vector<std::string>{"G3"});
}
