#pragma once
#include "MenuGen.h"

// The how-to-play page of the in-game menu: a full-screen picture with the
// rules of play and a line that a click goes back.
namespace menugen {

imagegen::Picture HowToPlayPicture(const Fonts& fonts);

} // namespace menugen
