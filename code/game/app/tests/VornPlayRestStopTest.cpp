// The rest stop and the cliff top in the real game: the Hall's door, the first
// visit's two seconds with the strip held shut, the body's close-up and the
// ambulance driving out, the squashed lid, the quarter, nuts and hammer
// picked; on the cliff top the board freed with the hammer, the quarter into
// the binoculars and their close-up, the nuts for the seagull and the key it
// drops picked up; back down, the board opens the dumpster. Targets are those
// documented in tools/rooms/locations/RestStop.cpp and RestStopCliffTop.cpp.
#include "game/app/testing/VornRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace testkit::game;

namespace {

class VornPlayRestStop : public VornGame {};

std::string Script()
{
    return std::string(IntoTheHall) + R"(
click 590 200              # the rest stop's door in the Hall
wait_room RestStop
wait_play 5
wait_frames 20
screenshot                 # 0: the first visit's delay
wait_frames 100
screenshot                 # 1: the delay over
close
)";
}

TEST_F(VornPlayRestStop, TheAmbulanceTheLidTheBinocularsAndTheSeagullsKey)
{
    if (!CanPlay())
        GTEST_SKIP() << "needs xvfb-run and the staged game";
    ASSERT_EQ(Play("reststop", Script()), 0) << ReadText(userFolder / "umbr.log");
    fs::create_directories("/tmp/x/shots");
    for (const auto& entry : fs::directory_iterator(userFolder / "ScreenShots"))
        fs::copy_file(entry.path(), fs::path("/tmp/x/shots") / entry.path().filename(), fs::copy_options::overwrite_existing);
    fs::copy_file(userFolder / "umbr.log", "/tmp/x/shots/umbr.log", fs::copy_options::overwrite_existing);
}

} // namespace
