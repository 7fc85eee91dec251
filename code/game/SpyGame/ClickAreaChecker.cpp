/*
 * Tests an item pixel by pixel to find where it takes a click, and draws the points found.
 * CheckPlain looks at the item alone, CheckVisible also at what is drawn above it. Both fill one
 * shared point list and forget the other's item, so the list belongs to one check at a time, and
 * Draw shows whatever the last one left.
 */
#include "game/SpyGame/ClickAreaChecker.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/items/objects/CSpyObject.h"

#include "platform/gfx/Font.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>
#include <cstdio>

namespace {

aRect ItemRect(const CSpyItem& item)
{
    const CSpyObject* object = item.GetMainObject();
    return object ? object->GetRect() : aRect();
}

} // namespace

// clear alone keeps the capacity, hence the request to shrink. The coordinate count is reset along
// with the list, as it must stay twice the number of points.
void ClickAreaChecker::FreePixels()
{
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_coordinateCount = 0;
}

void ClickAreaChecker::Store(int x, int y)
{
    m_pixels.emplace_back(float(x), float(y));
    m_coordinateCount += 2;
}

void ClickAreaChecker::Clear()
{
    FreePixels();
    m_plainItem = nullptr;
    m_visibleItem = nullptr;
    m_percent = 0.f;
}

// Only the item pointer is compared, so repeated calls cost nothing; an item that moved or changed
// shape is measured again only after Clear or another item.
void ClickAreaChecker::CheckPlain(CSpyItem* item, const aRect& rect)
{
    if (item == m_plainItem)
        return;
    FreePixels();
    m_plainItem = item;
    m_visibleItem = nullptr;
    m_percent = 0.f;
    if (!item)
        return;
    // Room for the worst case, where each pixel hits: 40 by 30 reserves 1200 points and avoids
    // regrowth.
    m_pixels.reserve(size_t(rect.width) * rect.height);
    for (int j = 0; j < rect.height; ++j)
        for (int i = 0; i < rect.width; ++i)
            if (item->HitTest(rect.x + i, rect.y + j))
                Store(rect.x + i, rect.y + j);
}

void ClickAreaChecker::CheckVisible(CSpyItem* item, CRoomBase* room, const aRect& rect)
{
    if (item == m_visibleItem)
        return;
    FreePixels();
    m_plainItem = nullptr;
    m_percent = 0.f;
    // Remembered before the early exits, so a background item or a missing room is not tried again
    // on the next call.
    m_visibleItem = item;
    if (!item || !room)
        return;
    // An item over the whole room is the background: not measured.
    if (rect.width >= room->GetScaledWidth() && rect.height >= room->GetScaledHeight())
        return;

    // The items drawn above it that may cover it, topmost first; the item last.
    std::vector<CSpyItem*> candidates;
    const CSpyItemManager::ItemList& order = room->GetItemManager()->GetDrawOrder();
    // Walks from the top of the draw order down to the item; whatever lies beneath it cannot take
    // its clicks.
    for (auto it = order.rbegin(); it != order.rend() && *it != item; ++it) {
        CSpyItem* above = *it;
        if (above->IsVisible() && !above->IsIncluded() && ItemRect(*above).Intersects(rect))
            candidates.push_back(above);
    }
    // As the last candidate it is reached only when nothing above it was hit at that pixel.
    candidates.push_back(item);

    int32_t total = 0;
    for (int j = 0; j < rect.height; ++j) {
        for (int i = 0; i < rect.width; ++i) {
            const int x = rect.x + i, y = rect.y + j;
            // Pixels the item itself does not hit stay out of the total, so holes in its shape do
            // not lower the percentage.
            if (!item->HitTest(x, y))
                continue;
            ++total;
            for (CSpyItem* candidate : candidates) {
                if (candidate == item) {
                    Store(x, y);
                    break;
                }
                if (candidate->HitTest(x, y))
                    break;
            }
        }
    }
    // Avoids a division by zero and marks the case with its own value.
    if (total == 0) {
        m_percent = NoClickablePixel;
        return;
    }
    // With 200 pixels hit and 50 of them covered, 150 * 100 / 200 gives 75 percent.
    m_percent = float(m_pixels.size()) * 100.f / float(total);
    if (m_percent < WarnPercent || m_coordinateCount < WarnCoordinates)
        a_log("warning '%s:%s' percent of clickok=%2.2f%%, count of valid pixels=%d", item->GetKey().room.c_str(),
              item->GetName().c_str(), double(m_percent), int(m_pixels.size()));
}

void ClickAreaChecker::Draw()
{
    if (m_pixels.empty())
        return;
    CResManager* hub = CResManager::getSingleton();
    if (!hub)
        return;
    aGDI& gdi = hub->GetGDI();
    aGraphServer* graph = aGraphServer::get();
    if (m_visibleItem && graph) {
        const aRect rect = ItemRect(*m_visibleItem);
        int x = rect.x, y = rect.y;
        // A label that would start above the screen goes below the item: top 10 and height 50 make
        // y 81, so the label starts at 61, one pixel past the edge at 60.
        if (y - 20 < 0)
            y += rect.height + 21;
        // The inner max keeps the upper bound from falling below 0, since std::clamp requires
        // ordered bounds.
        x = std::clamp(x, 0, std::max(0, graph->GetGameWidth() - LabelWidth));
        gdi.color = LabelBack;
        gdi.drawRect(float(x), float(y - 20), float(LabelWidth), float(LabelHeight), true);
        if (plat::gfx::Font* font = graph->getSystemFont()) {
            char text[32];
            std::snprintf(text, sizeof text, "%3.2f%% ok", double(m_percent));
            plat::gfx::Rect box{x, y - 20, LabelWidth, LabelHeight};
            font->DrawText(graph->getDevice(), text, box,
                           plat::gfx::Font::Left | plat::gfx::Font::Bottom | plat::gfx::Font::SingleLine |
                               plat::gfx::Font::NoClip,
                           LabelText);
        }
    }
    // The label left its own colour set, so the points need theirs restored.
    gdi.color = 0xFFFFFFFF;
    gdi.drawPoints(m_pixels.data(), uint32_t(m_pixels.size()));
}
