#pragma once
// The demo's intro film: three scenes of the story, one to each subtitle
// block, drawn frame by frame.
#include "VideoGen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace videogen {

// 12 s at 25 frames a second, 640 x 360 (shown at 1.6 times its size on the
// game's screen, from y 96).
VideoParams IntroParams();
// The scenes, each 100 frames and one subtitle block long:
//   0 (frames   0- 99) night at sea: a light on the water at (470, 250)
//                      blinks three times, the lighthouse on its rock at the left;
//   1 (frames 100-199) Vorn Hall on its hill, its wall (200, 110) 240 x 150,
//                      its windows going dark one by one;
//   2 (frames 200-299) the dark Hall, a red car driving up the road in front.
constexpr uint32_t IntroSceneFrames = 100;
constexpr int IntroScenes = 3;
// Colours the scenes are made of.
constexpr uint32_t IntroSea = 0xFF0E2036, IntroWall = 0xFF6A5A48, IntroLamp = 0xFFFFE070, IntroWindowLit = 0xFFF0D060,
                   IntroWindowDark = 0xFF182030, IntroCar = 0xFFB03028, IntroRoad = 0xFF303034;
// The scene a frame belongs to.
int IntroScene(uint32_t frame);
// Frame f as 0xAARRGGBB pixels, IntroParams' size.
std::vector<uint32_t> IntroPicture(uint32_t frame);
// The story's lines, one to a scene.
std::vector<std::string> IntroLines();
// Writes Intro.ogv, Intro.ogg (its sound track) and Intro.srt into folder.
bool WriteIntro(const std::string& folder);

} // namespace videogen
