/*
 * Gives each frame an image handle of its own: building or copying a frame makes a new aImage from
 * the one passed in, or none from null, while moving hands the existing handle over.
 */
#include "umbr/gfx/aSpriteFrame.h"

#include "umbr/gfx/aImage.h"

aSpriteFrame::aSpriteFrame() = default;

aSpriteFrame::aSpriteFrame(uint16_t duration_, const aImage* image_, const aRect& rect_)
    : duration(duration_), rect(rect_), image(image_ ? std::make_unique<aImage>(*image_) : nullptr)
{
}

aSpriteFrame::aSpriteFrame(const aSpriteFrame& other)
    : duration(other.duration), rect(other.rect), hidden(other.hidden),
      image(other.image ? std::make_unique<aImage>(*other.image) : nullptr)
{
}

aSpriteFrame& aSpriteFrame::operator=(const aSpriteFrame& other)
{
    // Without this test a self-assignment would reset the image and then find nothing to copy.
    if (this == &other)
        return *this;
    image.reset(); // the old handle goes first
    duration = other.duration;
    rect = other.rect;
    hidden = other.hidden;
    if (other.image)
        image = std::make_unique<aImage>(*other.image);
    return *this;
}

aSpriteFrame::aSpriteFrame(aSpriteFrame&&) noexcept = default;
aSpriteFrame& aSpriteFrame::operator=(aSpriteFrame&&) noexcept = default;
aSpriteFrame::~aSpriteFrame() = default;
