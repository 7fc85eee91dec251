#pragma once

namespace plat::input {

// Where the pointer was at the first button press or release since the last
// call, in screen coordinates; false, the point untouched, when no button went
// down or up meanwhile (a down of a button already down is none). A press and
// the motion after it that fall in one frame are so seen where the press was
// made, the motion in the next frame.
bool TakeButtonPoint(int& x, int& y);

} // namespace plat::input
