#pragma once
#include <string>

namespace testkit::game {

// The soundtracks dialog: the panel at (100, 100); row n (from 0) at
// y = 100 + 100 n with its play button at (110, 110 + 100 n), 40 x 40, and
// its progress bar at (200, 150 + 100 n), 400 x 10; "Back" at (110, 540) and
// "Save" at (300, 540), 100 x 40.
inline std::string TrackRow(int n, const std::string& file)
{
    return "            widget Track" + std::to_string(n + 1) + "\n            {\n                AreaRect 0 " +
           std::to_string(100 * n) + " 800 100\n                Text     " + file + R"(
                widget TrackH
                {
                    AreaRect 0 0 800 100
                }
                widget Select
                {
                    AreaRect 60 10 20 20
                }
                staticimage Progress
                {
                    AreaRect 100 50 400 10
                }
                widget StatePause
                {
                    AreaRect 10 10 40 40
                }
                widget StatePlay
                {
                    AreaRect 10 10 40 40
                }
                statictext Name
                {
                    AreaRect 100 10 300 30
                }
                statictext TimeElapsed
                {
                    AreaRect 600 10 60 30
                }
                statictext TimeTotal
                {
                    AreaRect 700 10 60 30
                    Text     --:--
                }
            }
)";
}

// A save dialog at (300, 300), 400 x 200, hidden, with its texts and its OK
// button at (450, 420) in a panel.
inline std::string ReportDialog(const std::string& window, const std::string& panel)
{
    return "widget " + window + "\n{\n    AreaRect    300 300 400 200\n    Visible     0\n    widget " + panel + R"(
    {
        AreaRect 0 0 400 200
        statictext SaveIntro
        {
            AreaRect 10 10 380 30
        }
        statictext SaveDirectory
        {
            AreaRect 10 50 380 30
        }
        widget SaveSndButton
        {
            AreaRect 150 120 100 40
        }
    }
}
)";
}

inline std::string SoundtracksLayout()
{
    return R"(
widget DialogSoundtracks
{
    AreaRect    0 0 1024 768
    Visible     0
    widget Back
    {
        AreaRect 100 100 800 500
        widget TrackList
        {
            AreaRect 0 0 800 300
)" + TrackRow(0, "gamedata:Soundtracks/Track1.ogg") +
           TrackRow(1, "gamedata:Soundtracks/Track2.ogg") + TrackRow(2, "gamedata:Soundtracks/Missing.ogg") + R"(
        }
        widget Back
        {
            AreaRect 10 440 100 40
        }
        widget Save
        {
            AreaRect 200 440 100 40
        }
    }
}
)" + ReportDialog("DialogSaveSoundtrack", "SaveSndInformation");
}

// The wallpapers dialog: "BackWall" at (100, 100), "WallList" at (20, 30)
// in it with three thumbnails 100 x 80 at x 0, 120 and 240 (tags 1, 7, 3);
// "Back" at (110, 540), "Save" at (300, 540).
inline std::string WallpapersLayout()
{
    return R"(
widget DialogWallpapersCE
{
    AreaRect    0 0 1024 768
    Visible     0
    widget BackWall
    {
        AreaRect 100 100 800 500
        widget WallSelection
        {
            AreaRect 0 0 106 86
        }
        widget WallList
        {
            AreaRect 20 30 400 100
            widget Thumb1
            {
                AreaRect 0 0 100 80
                Tag      1
                widget Thumb1Label
                {
                    AreaRect 0 60 100 20
                }
            }
            widget Thumb7
            {
                AreaRect 120 0 100 80
                Tag      7
            }
            widget Thumb3
            {
                AreaRect 240 0 100 80
                Tag      3
            }
        }
        widget Back
        {
            AreaRect 10 440 100 40
        }
        widget Save
        {
            AreaRect 200 440 100 40
        }
    }
}

)" + ReportDialog("DialogSaveWallpaperToDesktop", "WallSaveInformation");
}

// The report texts of both save dialogs and the track names.
inline const char* ExtrasTexts = "TrackName1 = \"First\"\nTrackName2 = \"Second\"\nTrackName3 = \"Third\"\n"
                                 "SaveText = \"saved\"\nSaveTextExist = \"exists\"\nSaveTextError = \"error\"\n"
                                 "WallSaveText = \"wall saved\"\nWallSaveTextExist = \"wall exists\"\n"
                                 "WallSaveTextError = \"wall error\"\n";

} // namespace testkit::game
