/*
 * Draws a dark layer with a hole that moves along with a light. The images are copies of the
 * items' pictures, so cutting into the darkness leaves the items' own images untouched. Moving the
 * light fills the old hole with black and then cuts a new one by writing the inverted mask alpha
 * into the darkness. Render draws the layer with an overall alpha and, if asked, the light over
 * it. Any image may be null, and the steps that need it are then skipped.
 */
#include "game/SpyGame/puzzles/CHiderFlash.h"

#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

namespace {

// Null unless the item's main object is a CSpyObjImage; CopyImage accepts that.
aImage* ItemImage(CSpyItem* item)
{
    auto* picture = item ? dynamic_cast<CSpyObjImage*>(item->GetMainObject()) : nullptr;
    return picture ? picture->GetImage() : nullptr;
}

// The mask-sized rectangle at a corner clipped to the darkness; false when
// nothing of it lies inside.
bool Clip(const aImage& darkness, const aImage& mask, float x, float y, aRect& clipped)
{
    // A corner at -10, 5 with a 64 by 64 mask on an 800 by 600 darkness gives x 0 to 54 and y 5 to
    // 69, a rectangle of 54 by 64.
    const int left = int16_t(x), top = int16_t(y);
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + mask.getWidth(), darkness.getWidth());
    const int y1 = std::min(top + mask.getHeight(), darkness.getHeight());
    if (x0 >= x1 || y0 >= y1)
        return false;
    clipped = aRect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

} // namespace

CHiderFlash::CHiderFlash(CRoomBase* room, CSpyItem* darkness, CSpyItem* light, CSpyItem* mask)
    : CPuzzleControlBase(room)
{
    ReadFromIniFile(darkness, light, mask);
}

CHiderFlash::~CHiderFlash() = default;

void CHiderFlash::ReadFromIniFile(CSpyItem* darkness, CSpyItem* light, CSpyItem* mask)
{
    if (aOptionsFile* options = SelectSection("PuzzleData")) {
        const int32_t alpha = options->GetInt("hiderAlpha");
        // 51 gives 0.2; a value outside 0 to 255 gives 0, which makes the darkness fully
        // transparent.
        m_darknessAlpha = alpha > 255 || alpha < 0 ? 0.f : float(alpha) / 255.f;
    }
    if (darkness && light && mask)
        SetImages(CopyImage(ItemImage(darkness)), CopyImage(ItemImage(light)), CopyImage(ItemImage(mask)));
}

std::unique_ptr<aImage> CHiderFlash::CopyImage(aImage* image)
{
    if (!image || !image->isLoaded())
        return nullptr;
    const int width = image->getWidth(), height = image->getHeight();
    auto copy = std::make_unique<aImage>(width, height);
    aImage::LockInfo from, to;
    if (!image->lock(from, nullptr, true))
        return nullptr;
    // The source is already locked, so this way out has to release it.
    if (!copy->lock(to)) {
        image->unlock();
        return nullptr;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            to.SetColorAt(unsigned(x), unsigned(y), from.GetColorAt(unsigned(x), unsigned(y)));
    copy->unlock();
    image->unlock();
    return copy;
}

void CHiderFlash::SetImages(std::unique_ptr<aImage> darkness, std::unique_ptr<aImage> light,
                            std::unique_ptr<aImage> mask)
{
    m_darkness = std::move(darkness);
    m_light = std::move(light);
    m_mask = std::move(mask);
}

void CHiderFlash::SetLightCenter(const aVec2& point)
{
    if (!m_light)
        return;
    SetLightPosition(aVec2(point.x - float(m_light->getWidth()) * 0.5f, point.y - float(m_light->getHeight()) * 0.5f));
}

void CHiderFlash::SetLightPosition(const aVec2& point)
{
    // An unchanged position returns early and saves the pixel work of filling and cutting.
    if (!m_light || !m_mask || (point.x == m_lightX && point.y == m_lightY))
        return;
    // Must be stored before the new cut is computed, as RestoreDarkness works on the previous one.
    m_prevCutX = m_cutX;
    m_prevCutY = m_cutY;
    // Filling comes before cutting because the two rectangles may overlap; the other way round
    // would black out part of the new hole.
    RestoreDarkness();
    m_lightX = point.x;
    m_lightY = point.y;
    m_cutX = point.x - float(m_light->getWidth() - m_mask->getWidth()) * 0.5f;
    m_cutY = point.y - float(m_light->getHeight() - m_mask->getHeight()) * 0.5f;
    CutLight();
}

void CHiderFlash::RestoreDarkness()
{
    aRect area;
    if (!m_darkness || !m_mask || !Clip(*m_darkness, *m_mask, m_prevCutX, m_prevCutY, area))
        return;
    aImage::LockInfo dark;
    if (!m_darkness->lock(dark, &area))
        return;
    for (unsigned y = 0; y < area.height; ++y)
        for (unsigned x = 0; x < area.width; ++x)
            dark.SetColorAt(x, y, 0xFF000000);
    m_darkness->unlock();
}

void CHiderFlash::CutLight()
{
    aRect area;
    if (!m_darkness || !m_mask || !Clip(*m_darkness, *m_mask, m_cutX, m_cutY, area))
        return;
    // The mask's part that lies over the clipped area.
    const aRect part(area.x - int16_t(m_cutX), area.y - int16_t(m_cutY), area.width, area.height);
    // With a cut at -10 the area starts at 0 and the mask part at column 10, so one x and y below
    // address matching pixels in both.
    aImage::LockInfo dark, mask;
    if (!m_darkness->lock(dark, &area))
        return;
    if (!m_mask->lock(mask, &part, true)) {
        m_darkness->unlock();
        return;
    }
    for (unsigned y = 0; y < area.height; ++y)
        for (unsigned x = 0; x < area.width; ++x) {
            // Mask alpha 255 gives 0, a full hole, and 64 gives 191. The old alpha is replaced,
            // not blended, while the colour bits stay.
            const uint32_t alpha = 255u - (mask.GetColorAt(x, y) >> 24);
            dark.SetColorAt(x, y, (alpha << 24) | (dark.GetColorAt(x, y) & 0xFFFFFF));
        }
    m_mask->unlock();
    m_darkness->unlock();
}

void CHiderFlash::Render(bool drawLight)
{
    if (m_darkness) {
        // Clamping keeps the result within one byte before the shift; 0.5 gives 127.5 + 0.5 = 128.
        const float alpha = std::clamp(m_darknessAlpha, 0.f, 1.f);
        m_darkness->draw(0.f, 0.f, (uint32_t(alpha * 255.f + 0.5f) << 24) | 0xFFFFFF);
    }
    if (drawLight && m_light)
        m_light->draw(m_lightX, m_lightY, 0xFFFFFFFF);
}

void CHiderFlash::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    // Only positions are saved; the images and the darkness alpha come from ReadFromIniFile.
    SerializeValue(unit, m_lightX);
    SerializeValue(unit, m_lightY);
    SerializeValue(unit, m_cutX);
    SerializeValue(unit, m_cutY);
    SerializeValue(unit, m_prevCutX);
    SerializeValue(unit, m_prevCutY);
}
