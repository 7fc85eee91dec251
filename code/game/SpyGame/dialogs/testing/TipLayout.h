#pragma once

namespace testkit::game {

// The balloon is laid out at (30, 20), 300 x 100; the text 10 into it; the
// check box 8 into it, 20 high.
inline const char* TipLayout = R"(
style tip_style0
{
}
style tip_style1
{
}
style tip_style2
{
}
style tip_style3
{
}
widget ToolTip
{
    AreaRect    0 0 1024 768
    Visible     0
    window balloon
    {
        AreaRect    30 20 300 100
        statictext text
        {
            AreaRect    10 10 280 40
            WordWrap    1
        }
        widget dont_show
        {
            AreaRect    10 8 20 20
            widget dont_show_auto_check
            {
                AreaRect    0 0 20 20
            }
        }
        widget close
        {
            AreaRect    260 8 20 20
        }
    }
}
)";

} // namespace testkit::game
