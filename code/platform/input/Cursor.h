#pragma once
#include "platform/input/CursorImage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// System cursors: cursor objects made from cursor data, the one shown, and the
// show counter. SDL colour cursors are made when a frame is first shown; where
// SDL has no cursors (offscreen and dummy video) the objects still work and
// nothing is shown. SDL gets the cursor chosen in a frame once, at the next
// Tick, so that a frame that sets several does not make the pointer flicker.
namespace plat::cursor {

class Cursor;
using Handle = std::shared_ptr<Cursor>;

// A picture's pixel (0xAARRGGBB) as the window system shows it: the colour
// multiplied by the alpha.
uint32_t Premultiplied(uint32_t argb);

// A cursor from cursor data in any form CursorImage reads; null with the
// reason in *error when the data is refused.
Handle CreateFromBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);
Handle Create(CursorImage image);
// The system arrow (one shared object).
Handle SystemArrow();
// Hot spot of a cursor (0, 0 for the system arrow); false for null.
bool GetHotSpot(const Handle& cursor, int& x, int& y);
// The picture of a cursor; null for the system arrow and for null.
const CursorImage* GetImage(const Handle& cursor);

// Makes the cursor the one shown over the window; null hides the system
// cursor. Returns the previous one. An animated cursor starts at its first step
// (setting the one already set shows it again without restarting it).
Handle SetCursor(Handle cursor);
Handle GetCursor();
// Display counter: the cursor shows while the counter is 0 or more. Returns
// the new counter.
int ShowCursor(bool show);
// Whether a cursor is shown now (set, counter >= 0, mouse not held exclusively).
bool IsShown();
// Frame of the current cursor's picture shown now (-1 when hidden).
int ShownFrame();

// Shows again after a change of the rules above (exclusive mouse).
void Refresh();
// Advances an animated cursor to the step of the current time and hands SDL
// the cursor chosen since the last call (once a frame).
void Tick();
// Back to no cursor and counter 0.
void Reset();

} // namespace plat::cursor
