#pragma once

namespace testkit::game {

// The main menu: a black background, the buttons in a column 40 pixels apart
// (MoreGames 40 below Credits), the extras panel.
inline const char* MenuLayout = R"(
window MainMenu
{
    AreaRect    0 0 1024 768
    Visible     0
    shape Background
    {
        AreaRect    0 0 1024 768
        PenWidth    0
        PenColor    ff000000
        FillColor   ff000000
        Static      1
    }
    widget Play
    {
        AreaRect 400 100 200 30
    }
    widget Options
    {
        AreaRect 400 140 200 30
    }
    widget ChangeProfile
    {
        AreaRect 400 180 200 30
    }
    widget Credits
    {
        AreaRect 400 220 200 30
    }
    widget MoreGames
    {
        AreaRect 400 260 200 30
    }
    widget Exit
    {
        AreaRect 400 300 200 30
    }
    statictext UserName
    {
        AreaRect 10 10 200 30
    }
    statictext Welcome
    {
        AreaRect 10 40 200 30
    }
    widget GameLogo
    {
        AreaRect 10 80 100 30
    }
    widget PanelCE
    {
        AreaRect    800 100 200 300
        widget Dossier
        {
            AreaRect 0 0 200 30
        }
        widget Wallpapers
        {
            AreaRect 0 40 200 30
        }
        widget Soundtracks
        {
            AreaRect 0 80 200 30
        }
        widget Findallmode
        {
            AreaRect 0 120 200 30
        }
        widget Epilogue
        {
            AreaRect 0 160 200 30
        }
    }
}

widget FindAllDialogYesNo
{
    AreaRect    0 0 1024 768
    Visible     0
    widget btn_yes
    {
        AreaRect 0 0 50 30
    }
    widget FindAllWidnowYN
    {
        AreaRect    300 300 400 200
        widget btn_yes
        {
            AreaRect 20 100 100 30
        }
        widget btn_no
        {
            AreaRect 200 100 100 30
        }
    }
}

widget DialogMoreGames
{
    AreaRect    0 0 1024 768
    Visible     0
    Modal       1
    widget MoreGamesOk
    {
        AreaRect 400 400 200 30
    }
}

widget OptionsMenu
{
    AreaRect    0 0 1024 768
    Visible     0
    Modal       1
    slider sound_vol
    {
        AreaRect 100 100 220 20
        widget sound_vol_auto_thumb
        {
            AreaRect 0 0 20 20
        }
    }
    slider ambient_vol
    {
        AreaRect 100 140 220 20
        widget ambient_vol_auto_thumb
        {
            AreaRect 0 0 20 20
        }
    }
    slider music_vol
    {
        AreaRect 100 180 220 20
        widget music_vol_auto_thumb
        {
            AreaRect 0 0 20 20
        }
    }
    slider voice_vol
    {
        AreaRect 100 220 220 20
        widget voice_vol_auto_thumb
        {
            AreaRect 0 0 20 20
        }
    }
    checkbox fullscreen
    {
        AreaRect 100 300 150 24
        widget fullscreen_auto_check
        {
            AreaRect 0 0 10 10
            Static 1
        }
    }
    checkbox widescreen
    {
        AreaRect 300 300 150 24
        widget widescreen_auto_check
        {
            AreaRect 0 0 10 10
            Static 1
        }
    }
    checkbox show_tips
    {
        AreaRect 100 340 150 24
        widget show_tips_auto_check
        {
            AreaRect 0 0 10 10
            Static 1
        }
    }
    checkbox vsync
    {
        AreaRect 300 340 150 24
        widget vsync_auto_check
        {
            AreaRect 0 0 10 10
            Static 1
        }
    }
    widget btn_apply
    {
        AreaRect 100 400 100 30
    }
    widget btn_cancel
    {
        AreaRect 300 400 100 30
    }
}
)";

} // namespace testkit::game
