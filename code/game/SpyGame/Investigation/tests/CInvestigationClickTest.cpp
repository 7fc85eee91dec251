// The click penalty's bookkeeping: three missed clicks within a second start
// it and clear the times; slower clicks drop the oldest time.
#include "InvestigationTestSupport.h"

using namespace investtest;

namespace {

class ClickPenalty : public InvestigationTest {};

} // namespace

TEST_F(ClickPenalty, ThreeMissedClicksWithinASecond)
{
    struct Case {
        const char* name;
        std::vector<float> times;
        bool penalty;                // on the last click
        std::vector<float> kept;     // click times afterwards
    } cases[] = {
        {"within a second", {10.0f, 10.4f, 10.9f}, true, {}},
        {"exactly a second", {10.0f, 10.5f, 11.0f}, true, {}},
        {"slower", {10.0f, 10.6f, 11.2f}, false, {10.6f, 11.2f}},
        {"two only", {10.0f, 10.1f}, false, {10.0f, 10.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inv = std::make_unique<CountingInvestigation>();
        bool penalty = false;
        for (size_t i = 0; i < c.times.size(); ++i) {
            inv->SetPlayTime(c.times[i]);
            penalty = inv->CountMissedClick();
            if (i + 1 < c.times.size()) {
                EXPECT_FALSE(penalty);
            }
        }
        EXPECT_EQ(penalty, c.penalty);
        EXPECT_EQ(std::vector<float>(inv->GetClickTimes().begin(), inv->GetClickTimes().end()), c.kept);
        if (c.penalty) {
            EXPECT_EQ(inv->GetPlayTime(), 0.f);
        }
    }
}
