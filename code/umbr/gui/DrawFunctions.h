#pragma once
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>

class aGDI;
class aImage;
class aSprite;

// Drawing shared by the image-based widgets and the styles. Each draws nothing
// for a null image or sprite or a colour whose alpha byte is 0. Positions are
// game-screen pixels.
namespace GUI {

// The source part stretched into the destination (scaled by destination size /
// source size), rotated by angle (radians) about the centre when given.
void DrawImageScaled(const aImage* image, const aRect& source, const aRect& destination, uint32_t color,
                     float angle = 0.f, const aVec2* center = nullptr);
// The sprite's current frame stretched into the destination.
void DrawSpriteScaled(const aSprite* sprite, const aRect& destination, uint32_t color, float angle = 0.f,
                      const aVec2* center = nullptr);
// Unscaled copies of the source filling the destination row by row; the last
// column and row show the left and top part of the source.
void DrawImageTiled(const aImage* image, const aRect& source, const aRect& destination, uint32_t color);
// Unscaled (scaleX, scaleY of 1) or scaled part of an image at a point.
void DrawImagePart(const aImage* image, const aRect& source, int32_t x, int32_t y, float scaleX, float scaleY,
                   uint32_t color);
// Widgets keep rotation angles in degrees; the functions above take radians.
constexpr float DegToRad = 3.1415927f / 180.f;

// The GUI server's image of that name, or null (no server, or no such image).
aImage* LookUpImage(const std::string& name);
// Gives a widget its own handle on an image (a copy sharing the picture) and
// the source rectangle: the one given, else the whole image (without an image
// only x and y become 0).
void AssignImage(const aImage* image, const aRect* source, std::unique_ptr<aImage>& held, aRect& rect);
// The painter of selection rectangles shared by the text and list widgets: made
// on first use, again for a graphics server that replaced the old one.
aGDI* SelectionPainter();
// A 0..1 value as a byte: 255 at 1 or more, 0 at 0 or less, else value x 255 + 0.5 cut.
uint8_t UnitToByte(float value);

} // namespace GUI
