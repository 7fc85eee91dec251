#pragma once

// The mouse as the controls that take no point read it: the input server's
// position in screen pixels.
namespace PuzzleMouse {

// False (and 0, 0) without an input server.
bool Position(int& x, int& y);

} // namespace PuzzleMouse
