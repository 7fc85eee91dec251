#include "game/credits/TrCascadePos.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cmath>

namespace UC {

namespace {

// Far more elements than a block of the credits holds; a mistyped count
// must not exhaust the memory.
constexpr int MaxItems = 256;

int ItemsCount(int count)
{
    if (count > MaxItems) {
        a_log("TrCascadePos: ItemsCount %d is more than %d; %d used", count, MaxItems, MaxItems);
        return MaxItems;
    }
    // At least one item: the block needs one to signal and end.
    return std::max(count, 1);
}

// The count of a parameter, saturated: atoi's overflow is undefined.
int ScanCount(const std::string& value)
{
    const aIntegerScan scan = a_scanInteger(value, 10);
    const int magnitude = int(std::min<uint64_t>(scan.magnitude, uint64_t(MaxItems) + 1));
    return scan.negative ? -magnitude : magnitude;
}

} // namespace

TrCascadePos::TrCascadePos() : m_items(1) {}

std::unique_ptr<TrajectoryBase> TrCascadePos::Clone(bool) const { return std::make_unique<TrCascadePos>(*this); }

void TrCascadePos::Resize(int count)
{
    m_itemsCount = ItemsCount(count);
    const TrPos first = m_items.empty() ? TrPos() : m_items.front();
    m_items.assign(size_t(m_itemsCount), first);
}

void TrCascadePos::Read(aOptionsFile& script)
{
    m_position = ReadPoint(script, "Position");
    m_itemsCount = ItemsCount(script.GetIntDef("ItemsCount", 1));
    m_pause = ReadFloat(script, "Pause");
    m_items.assign(size_t(m_itemsCount), TrPos());
    for (TrPos& item : m_items)
        item.Read(script);
}

void TrCascadePos::SetParam(const std::string& key, const std::string& value)
{
    for (TrPos& item : m_items)
        item.SetParam(key, value);
    if (key == "Position")
        m_position = ToPoint(value);
    else if (key == "ItemsCount")
        Resize(ScanCount(value));
    else if (key == "Pause")
        m_pause = ToFloat(value);
}

void TrCascadePos::Start()
{
    m_elapsed = 0.f;
    for (TrPos& item : m_items)
        item.Start();
}

int TrCascadePos::Reached() const
{
    const int last = int(m_items.size()) - 1;
    // A pause of 0 or less (or not a number) lets every item start at once.
    if (!(m_pause > 0.f))
        return last;
    // Compared as a float first: a tiny pause gives more pauses than an int holds.
    const float reached = std::trunc(m_elapsed / m_pause);
    return reached < float(last) ? int(reached) : last;
}

int TrCascadePos::Update(float dt)
{
    const int last = int(m_items.size()) - 1;
    const int n = Reached();
    if (n < last)
        m_elapsed += dt;
    int flags = Running;
    for (int i = 0; i <= n; ++i)
        flags = m_items[size_t(i)].Update(dt);
    return n == last ? flags : Running;
}

uint32_t TrCascadePos::TransformColor(uint32_t colour) const
{
    // Elements beyond the items follow the last item.
    const size_t index = std::min(size_t(std::max(m_selected, 0)), m_items.size() - 1);
    if (m_pause > 0.f && std::trunc(m_elapsed / m_pause) < float(index))
        return 0;
    return m_items[index].TransformColor(colour);
}

} // namespace UC
