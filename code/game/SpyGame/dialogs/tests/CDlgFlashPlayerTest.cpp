// The movie dialog: skipping by key frames, the skip button, load failures,
// every way it closes with the music handed back, a second movie over the
// first, and where the movie is drawn.
#include "game/SpyGame/dialogs/tests/OverlaysTestSupport.h"
#include "umbr/video/aFlashPlayer.h"

using namespace dialogstest;

namespace {

// The clock is advanced in nanoseconds, so a wait of 39 * Second is 39,000,000,000.
constexpr int64_t Second = 1'000'000'000;

// Start covers the tests that need a movie already open; the others write their files and call
// PlayFlash themselves because they check its result or what the music does around it.
class FlashTest : public OverlaysTest {
protected:
    CDlgFlashPlayer& Dialog() { return set->flashPlayer; }
    // The files have to be on disk before BuildOverlays. An empty keyFrames writes no key-frame
    // file and leaves an existing one in place, which SkipShowsOnlyWithKeyFrames relies on. A
    // failed ASSERT in here returns from Start, not from the calling test.
    void Start(const std::string& keyFrames)
    {
        WriteMovie("story.swf", 400);
        if (!keyFrames.empty())
            WriteData("GameData/Language/English/Flash/key_frames.ini", "[KeyFrames]\nstory.swf = " + keyFrames + "\n");
        BuildOverlays();
        // A track must be playing before the movie starts, so that the dialog has something to
        // save and hand back.
        ASSERT_TRUE(music->Play("investigation", "Test", false, true));
        ASSERT_TRUE(Dialog().PlayFlash("story.swf", "movie", "Test"));
    }
};

// List order decides, not distance: from frame 50 the list "300, 100" leads to 300 although 100 is
// nearer. From 150 the entry 100 is already past. A space separates entries as well as a comma
// does. From 310 no entry lies ahead and the movie closes. Frame 500 lies beyond the 400 frames of
// the movie, so the position stays at 150 and an error is logged.
TEST_F(FlashTest, SkipJumpsToTheFirstListedKeyFrameAfterTheCurrentOne)
{
    struct Case {
        const char* keyFrames;
        int from;
        int expectFrame; // -1: the dialog closed
        bool logsBeyondEnd;
    } cases[] = {
        {"300, 100", 150, 300, false},
        {"300, 100", 50, 300, false},
        {"300 100", 310, -1, false},
        {"100,500", 150, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyFrames) + " at " + std::to_string(c.from));
        // The dialogs are destroyed before the servers are dropped, so each case starts from a
        // newly built set.
        set.reset();
        DropServers();
        log.Clear();
        Start(c.keyFrames);
        // Jumping straight to the starting frame spares the test from advancing the clock.
        Dialog().GetPlayer()->GotoFrame(c.from);
        Dialog().OnSkip(GUI::EventArgs());
        if (c.expectFrame < 0) {
            // State 1 means closed and 2 means open throughout these tests; a closed dialog has
            // also let go of its player.
            EXPECT_EQ(Dialog().GetState(), 1);
            EXPECT_EQ(Dialog().GetPlayer(), nullptr);
        } else {
            ASSERT_NE(Dialog().GetPlayer(), nullptr);
            EXPECT_EQ(Dialog().GetState(), 2);
            EXPECT_EQ(Dialog().GetPlayer()->GetCurrentFrame(), c.expectFrame);
            EXPECT_TRUE(Dialog().GetPlayer()->IsPlaying());
        }
        // The log is cleared for each case, so the three cases without the error must count
        // exactly 0.
        EXPECT_EQ(log.CountLines("Error jump to non-existent frame 500 in flash!"), c.logsBeyondEnd ? 1 : 0);
    }
}

// The button depends on an entry for this very movie in the [KeyFrames] section: an entry for
// other.swf, or the right name under [Other], leaves the list empty and the button hidden.
TEST_F(FlashTest, SkipShowsOnlyWithKeyFrames)
{
    struct Case {
        const char* file; // null: no key-frame file
        bool skipShown;
    } cases[] = {
        {nullptr, false},
        {"[KeyFrames]\nother.swf = 10\n", false},
        {"[Other]\nstory.swf = 10\n", false},
        {"[KeyFrames]\nstory.swf = 10, 20\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        set.reset();
        DropServers();
        // Removing a path that does not exist returns false without throwing, so the first case
        // passes here too.
        std::filesystem::remove(data / "GameData/Language/English/Flash/key_frames.ini");
        if (c.file)
            WriteData("GameData/Language/English/Flash/key_frames.ini", c.file);
        // The empty argument keeps Start from overwriting the file that the case has just written.
        Start("");
        EXPECT_EQ(Find("FlashPlayer")->FindChild("skip", true)->IsVisible(true), c.skipShown);
        EXPECT_EQ(Dialog().GetKeyFrames().empty(), !c.skipShown);
    }
}

// The broken file has the signature of an uncompressed SWF but ends after five bytes, short of a
// full header. It must fail in the same way as a file that does not exist: false, one log line, a
// hidden window.
TEST_F(FlashTest, AMovieThatFailsToLoadChangesNothing)
{
    WriteData("GameData/Language/English/Flash/broken.swf", std::string("FWS\x0a\x04"));
    BuildOverlays();
    ASSERT_TRUE(music->Play("investigation", "Test", false, true));
    for (const char* name : {"missing.swf", "broken.swf"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(Dialog().PlayFlash(name, "movie", "Test"));
        EXPECT_EQ(log.CountLines("CDlgFlashPlayer::PlayFlash(). Error play flash 'flash:" + std::string(name) + "'!"),
                  1);
        EXPECT_EQ(Dialog().GetState(), 1);
        EXPECT_FALSE(Find("FlashPlayer")->IsVisible(true));
        // A failed load must not have switched to "movie", since no close would follow to bring
        // the old track back.
        EXPECT_EQ(Current(), "investigation");
    }
}

// Three ways to close, each with and without music of the movie's own, must end in the same state.
// The current track is saved even when the movie brings no music, so the closing path needs no
// separate case for it.
TEST_F(FlashTest, EveryCloseReleasesTheMovieAndRestoresTheMusic)
{
    enum How { MovieEnds, Finish, HideAllDialogs };
    for (How how : {MovieEnds, Finish, HideAllDialogs}) {
        for (bool ownMusic : {true, false}) {
            SCOPED_TRACE(std::to_string(int(how)) + (ownMusic ? " with music" : " without music"));
            set.reset();
            DropServers();
            WriteMovie("story.swf", 400);
            BuildOverlays();
            ASSERT_TRUE(music->Play("investigation", "Test", false, true));
            ASSERT_TRUE(Dialog().PlayFlash("story.swf", ownMusic ? "movie" : "", "Test"));
            EXPECT_EQ(Current(), ownMusic ? "movie" : "investigation");
            EXPECT_EQ(Dialog().GetSavedTrack(), "investigation");
            EXPECT_TRUE(Find("FlashPlayer")->IsVisible(true));
            // The dialog must still be open after one step, so that the close seen below comes
            // from the case's own action.
            Step();
            ASSERT_EQ(Dialog().GetState(), 2);
            switch (how) {
            case MovieEnds:
                // The 400 frames are still running at 39 s and over at 41 s, which brackets an end
                // at 40 s, or 10 frames a second. The dialog notices the end in its update, hence
                // a step after each advance.
                plat::clock::Advance(39 * Second);
                Step();
                EXPECT_EQ(Dialog().GetState(), 2);
                plat::clock::Advance(2 * Second);
                Step();
                break;
            case Finish:
                // The click at (405, 375) travels through the GUI to the button, unlike the skip
                // test, which calls OnSkip directly.
                ClickAt(100 + 300 + 5, 50 + 320 + 5);
                break;
            case HideAllDialogs:
                set->HideAllDialogs();
                break;
            }
            EXPECT_EQ(Dialog().GetState(), 1);
            EXPECT_EQ(Dialog().GetPlayer(), nullptr);
            EXPECT_FALSE(Find("FlashPlayer")->IsVisible(true));
            EXPECT_EQ(Current(), "investigation");
        }
    }
}

// The saved track is whatever plays when PlayFlash is called. The second movie starts while
// "movie" is playing, so "movie" replaces "investigation" as the saved track, and closing goes
// back to it.
TEST_F(FlashTest, ASecondMovieReusesThePlayerAndSavesTheFirstMoviesMusic)
{
    WriteMovie("story.swf", 400);
    WriteMovie("second.swf", 100);
    BuildOverlays();
    ASSERT_TRUE(music->Play("investigation", "Test", false, true));
    ASSERT_TRUE(Dialog().PlayFlash("story.swf", "movie", "Test"));
    const aFlashPlayer* first = Dialog().GetPlayer();
    ASSERT_TRUE(Dialog().PlayFlash("second.swf", "", "Test"));
    // The same player object now holds the second movie, as its 100 frames show.
    EXPECT_EQ(Dialog().GetPlayer(), first);
    EXPECT_EQ(Dialog().GetPlayer()->GetTotalFrames(), 100);
    EXPECT_EQ(Dialog().GetSavedTrack(), "movie");
    EXPECT_EQ(Dialog().GetSavedTrackGroup(), "Test");
    set->HideAllDialogs();
    EXPECT_EQ(Current(), "movie");
}

// At a scale of 0.5 the 800 x 600 source covers 400 x 300 pixels, with its upper left corner at
// (120, 60).
TEST_F(FlashTest, TheMovieIsDrawnOverTheRenderAreaScaledFrom800x600)
{
    Start("");
    const CDlgFlashPlayer::Placement placement = Dialog().GetPlacement();
    EXPECT_FLOAT_EQ(placement.position.x, 120.f);
    EXPECT_FLOAT_EQ(placement.position.y, 60.f);
    EXPECT_FLOAT_EQ(placement.scale.x, 0.5f);
    EXPECT_FLOAT_EQ(placement.scale.y, 0.5f);
    EXPECT_EQ(placement.source.width, 800);
    EXPECT_EQ(placement.source.height, 600);
    // Comparing with the count taken just before makes the check independent of earlier draws: one
    // Draw renders the movie once.
    const uint32_t before = Dialog().GetPlayer()->GetRenderCount();
    Draw();
    EXPECT_EQ(Dialog().GetPlayer()->GetRenderCount(), before + 1);
}

} // namespace
