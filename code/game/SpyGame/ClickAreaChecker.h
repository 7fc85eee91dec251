#pragma once
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <vector>

class CRoomBase;
class CSpyItem;

// A debugging aid for scene layout: which pixels of an item's rectangle hit
// the item (the plain check), and which of those are not covered by items
// drawn above it (the visible-area check), drawn as points with the share
// that can really be clicked. A hard-to-click item is written to the log.
class ClickAreaChecker {
public:
    static constexpr float NoClickablePixel = -1.f;
    // A warning below this share (percent) or this many visible pixels.
    static constexpr float WarnPercent = 10.f;
    static constexpr int32_t WarnCoordinates = 100;
    // The label box.
    static constexpr int LabelWidth = 80;
    static constexpr int LabelHeight = 19;
    static constexpr uint32_t LabelBack = 0xA0000000;
    static constexpr uint32_t LabelText = 0xFF00FF00;

    ClickAreaChecker() = default;
    ~ClickAreaChecker() { Clear(); }
    ClickAreaChecker(const ClickAreaChecker&) = delete;
    ClickAreaChecker& operator=(const ClickAreaChecker&) = delete;

    void Clear();
    // Every pixel of the rectangle that hits the item; skipped while the item
    // is the one checked last.
    void CheckPlain(CSpyItem* item, const aRect& rect);
    // The pixels where the item is the topmost item hit; skipped while the
    // item is the one checked last, and for an item as large as the room.
    void CheckVisible(CSpyItem* item, CRoomBase* room, const aRect& rect);
    // The last check's pixels, with the share for a visible-area check.
    void Draw();

    float GetPercent() const { return m_percent; }
    int32_t GetCoordinateCount() const { return m_coordinateCount; }
    const std::vector<aVec2>& GetPixels() const { return m_pixels; }
    CSpyItem* GetPlainItem() const { return m_plainItem; }
    CSpyItem* GetVisibleItem() const { return m_visibleItem; }

private:
    void FreePixels();
    void Store(int x, int y);

    float m_percent = 0.f;
    int32_t m_coordinateCount = 0;
    std::vector<aVec2> m_pixels;
    CSpyItem* m_plainItem = nullptr;
    CSpyItem* m_visibleItem = nullptr;
};
