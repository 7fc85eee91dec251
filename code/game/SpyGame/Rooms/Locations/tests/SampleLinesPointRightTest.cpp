// Lines of the sample investigation that point somewhere point where the
// game is: the route's end says it is worked out and names no keeper, the
// carved chest's hose is said taken as its plate says, the crate's number
// names the robot's box only once the robot is used and the necklace's place
// as it stands, the robot's note gives its order, the vase's pieces go from
// the bottom up, and the barrel's catch says the other apples went with it.
#include "game/SpyGame/testing/RoomDriver.h"

#include <string>

using namespace roomtest;

namespace {

class SampleLinesPointRight : public DemoRoomDriver {};

TEST_F(SampleLinesPointRight, EachLineNamesWhatTheGameDoes)
{
    const struct {
        const char* section;
        const char* key;
        const char16_t* says;   // in the line
        const char16_t* unsaid; // never in it, if any
    } cases[] = {
        {"1.Demo", "demo_route_done", u"saw mill", u"keeper"},
        {"1.Demo", "demo_route_done", u"The route is worked out", nullptr},
        {"1.Demo", "demo_chest_hose", u"It is in the strip now", u"A hose, coiled up inside the chest."},
        {"StorageFacility", "mira_storage_crate_about", u"goes on the tiara's stand", u"robot"},
        {"StorageFacility", "mira_storage_crate_placed", u"is back on the tiara's stand", u"robot"},
        {"StorageFacility", "mira_storage_crate_robot", u"goes on the tiara's stand", u"keeps its things by number"},
        {"StorageFacility", "mira_storage_crate_robot_placed", u"is back on the tiara's stand", nullptr},
        {"StorageRobot", "mira_robot_first", u"first the necklace 2-7-6-1, then the book 8-7-3-4, then the roll-up",
         u"book 8-7-3-4, roll-up"},
        {"StorageRobot", "mira_robot_enter", u"first the necklace 2-7-6-1, then the book 8-7-3-4, then the roll-up",
         u"book 8-7-3-4, roll-up"},
        // The M key is drawn beside the others: told by where it goes, not where it lay.
        {"LaptopRestore", "mira_loosekey_about", u"The M key went into my bag", u"by the desk"},
        {"LaptopRestore", "HINT_LAPTOP_KEYS", u"The M key goes into my bag", u"by the desk"},
        {"StorageRobot", "WrongBook", u"until the book 8-7-3-4 is fetched", nullptr},
        {"Study", "mira_shard_bad", u"from the bottom up: piece 1 before piece 2", u"with the others, on the vase"},
        {"Barrel", "AppleCaught", u"The other apples bob away", u"That was the last"},
        {"Barrel", "AppleCaught_NoList", u"The other apples bob away", u"That was the last"},
    };
    // The investigation's own texts, as the investigation loads them.
    hub->GetLocaleServer()->LoadFile("language:_Investigations/1.Demo/investigation.txt", "1.Demo");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + ":" + c.key);
        const std::u16string* line = hub->GetLocaleServer()->FindString(c.key, c.section);
        ASSERT_NE(line, nullptr);
        EXPECT_NE(line->find(c.says), std::u16string::npos) << testing::PrintToString(*line);
        if (c.unsaid) {
            EXPECT_EQ(line->find(c.unsaid), std::u16string::npos) << testing::PrintToString(*line);
        }
    }
}

} // namespace
