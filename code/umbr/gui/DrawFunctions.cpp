/*
 * Draws parts of images and sprites, stretched or tiled, and holds small helpers for image
 * handles, the shared selection painter and colour bytes. The drawing functions first reject input
 * that would show nothing. The rest then goes to the current DrawRecorder, if there is one, as a
 * stored call instead of being drawn; otherwise it goes to the image or sprite. Tiling is built on
 * DrawImagePart, so its tiles are recorded one by one.
 */
#include "umbr/gui/DrawFunctions.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aSprite.h"
#include "umbr/gui/DrawRecorder.h"
#include "umbr/gui/Server.h"

#include <algorithm>

namespace GUI {

namespace {
bool Transparent(uint32_t color) { return (color >> 24) == 0; }
} // namespace

void DrawImagePart(const aImage* image, const aRect& source, int32_t x, int32_t y, float scaleX, float scaleY,
                   uint32_t color)
{
    if (!image || Transparent(color) || source.width == 0 || source.height == 0)
        return;
    if (DrawRecorder* recorder = DrawRecorder::Current()) {
        DrawRecorder::Call call;
        call.image = image;
        call.source = source;
        // Narrowed to 16 bits just as in the real draw below, so the record holds the position
        // that would have been used.
        call.x = int16_t(x);
        call.y = int16_t(y);
        call.scale = {scaleX, scaleY};
        call.color = color;
        recorder->calls.push_back(call);
        return;
    }
    const aVec2 scale(scaleX, scaleY);
    const bool unscaled = scaleX == 1.f && scaleY == 1.f;
    // A null scale stands for unscaled drawing.
    image->drawPartAt(int16_t(x), int16_t(y), &source, color, unscaled ? nullptr : &scale);
}

void DrawImageScaled(const aImage* image, const aRect& source, const aRect& destination, uint32_t color, float angle,
                     const aVec2* center)
{
    // The tests for an empty source also protect the divisions below. A 32 x 16 source in a 64 x
    // 64 destination gets a scale of 2 by 4.
    if (!image || Transparent(color) || source.width == 0 || source.height == 0)
        return;
    const aVec2 scale(float(destination.width) / float(source.width),
                      float(destination.height) / float(source.height));
    if (DrawRecorder* recorder = DrawRecorder::Current()) {
        DrawRecorder::Call call;
        call.image = image;
        call.source = source;
        call.x = destination.x;
        call.y = destination.y;
        call.scale = scale;
        call.color = color;
        call.angle = angle;
        call.hasCenter = center != nullptr;
        // The centre is copied because the caller's pointer need not outlive this call; hasCenter
        // tells a missing centre from one at the origin.
        call.center = center ? *center : aVec2();
        recorder->calls.push_back(call);
        return;
    }
    image->drawPartAt(destination.x, destination.y, &source, color, &scale, angle, center);
}

void DrawSpriteScaled(const aSprite* sprite, const aRect& destination, uint32_t color, float angle,
                      const aVec2* center)
{
    if (!sprite || Transparent(color) || sprite->getWidth() == 0 || sprite->getHeight() == 0)
        return;
    const aVec2 scale(float(destination.width) / float(sprite->getWidth()),
                      float(destination.height) / float(sprite->getHeight()));
    if (DrawRecorder* recorder = DrawRecorder::Current()) {
        DrawRecorder::Call call;
        call.sprite = sprite;
        // A sprite is drawn without a source rectangle, so its full size at 0, 0 is recorded.
        call.source = aRect(0, 0, sprite->getWidth(), sprite->getHeight());
        call.x = destination.x;
        call.y = destination.y;
        call.scale = scale;
        call.color = color;
        call.angle = angle;
        call.hasCenter = center != nullptr;
        call.center = center ? *center : aVec2();
        recorder->calls.push_back(call);
        return;
    }
    sprite->draw(destination.x, destination.y, color, &scale, angle, center);
}

void DrawImageTiled(const aImage* image, const aRect& source, const aRect& destination, uint32_t color)
{
    // An empty source must be refused here: a tile size of 0 would never advance the loops.
    if (!image || Transparent(color) || source.width == 0 || source.height == 0)
        return;
    const int right = destination.Right(), bottom = destination.Bottom();
    int tileH = std::min<int>(source.height, destination.height);
    for (int rowY = destination.y; rowY < bottom;) {
        // Reset for each row, since the previous row ended with a cut width. With a 32 wide source
        // and an 80 wide destination at 0, tiles start at 0, 32 and 64, the last one 16 wide.
        int tileW = std::min<int>(source.width, destination.width);
        for (int colX = destination.x; colX < right;) {
            DrawImagePart(image, aRect(source.x, source.y, tileW, tileH), colX, rowY, 1.f, 1.f, color);
            colX += tileW;
            if (colX + tileW > right)
                tileW = right - colX;
        }
        rowY += tileH;
        if (rowY + tileH > bottom)
            tileH = bottom - rowY;
    }
}

aImage* LookUpImage(const std::string& name)
{
    Server* server = Server::Get();
    return server ? server->GetImage(name) : nullptr;
}

void AssignImage(const aImage* image, const aRect* source, std::unique_ptr<aImage>& held, aRect& rect)
{
    // Passing the handle already held keeps it and updates only the rectangle. Without this test
    // the reset would destroy the very image about to be copied.
    if (image != held.get()) {
        held.reset();
        if (image)
            held = std::make_unique<aImage>(*image);
    }
    // A given source wins even when the image is null. With neither, the old width and height
    // stay.
    if (source)
        rect = *source;
    else if (image)
        rect = aRect(0, 0, image->getWidth(), image->getHeight());
    else {
        rect.x = 0;
        rect.y = 0;
    }
}

aGDI* SelectionPainter()
{
    static std::unique_ptr<aGDI> painter;
    static const aGraphServer* server = nullptr;
    // While no graphics server exists, a painter already made is kept. Replacing it destroys the
    // old one, so callers should ask again rather than store the pointer.
    if (!painter || (aGraphServer::get() && server != aGraphServer::get())) {
        painter = std::make_unique<aGDI>();
        server = aGraphServer::get();
    }
    return painter.get();
}

uint8_t UnitToByte(float value)
{
    // The limits are tested before the cast so that it stays within a byte. In between, adding 0.5
    // rounds to the nearest value: 0.5 gives 128.
    if (value >= 1.f)
        return 255;
    if (value <= 0.f)
        return 0;
    return uint8_t(value * 255.f + 0.5f);
}

} // namespace GUI
