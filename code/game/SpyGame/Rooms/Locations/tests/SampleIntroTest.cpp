// The sample investigation's intro: its steps' lines, the text cards' and the
// film's subtitle blocks, read in the order they are shown.
#include "game/SpyGame/Rooms/Locations/CIntro.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aLocaleServer.h"

#include <fstream>
#include <sstream>
#include <string>

using namespace roomtest;

namespace {

class SampleIntro : public DemoRoomDriver {};

// "Three days ago" is told before "three days later".
TEST_F(SampleIntro, ItsLinesTellThreeDaysAgoBeforeThreeDaysLater)
{
    auto* intro = dynamic_cast<CIntro*>(&Enter("Intro"));
    ASSERT_NE(intro, nullptr);
    std::u16string told;
    for (const CIntro::IntroStep& step : intro->GetSteps()) {
        if (step.kind == CIntro::KindText) {
            told += hub->GetLocaleServer()->GetString(step.textId, "Intro") + u"\n";
        } else if (step.kind == CIntro::KindVideo && !step.subId.empty()) {
            std::ifstream file(data / "GameData/Video" / step.subId);
            ASSERT_TRUE(file) << step.subId;
            std::stringstream text;
            text << file.rdbuf();
            const std::string lines = text.str();
            told += std::u16string(lines.begin(), lines.end()) + u"\n";
        }
    }
    const size_t ago = told.find(u"Three days ago"), later = told.find(u"Three days later");
    ASSERT_NE(ago, std::u16string::npos);
    ASSERT_NE(later, std::u16string::npos);
    EXPECT_LT(ago, later);
}

} // namespace
