#include "game/credits/TrCascadePos.h"

#include "umbr/kernel/aOptionsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace UC {

TrCascadePos::TrCascadePos() : m_items(1) {}

std::unique_ptr<TrajectoryBase> TrCascadePos::Clone(bool) const { return std::make_unique<TrCascadePos>(*this); }

void TrCascadePos::Resize(int count)
{
    // At least one item: the block needs one to signal and end.
    m_itemsCount = std::max(count, 1);
    const TrPos first = m_items.empty() ? TrPos() : m_items.front();
    m_items.assign(size_t(m_itemsCount), first);
}

void TrCascadePos::Read(aOptionsFile& script)
{
    m_position = ReadPoint(script, "Position");
    m_itemsCount = std::max(script.GetIntDef("ItemsCount", 1), 1);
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
        Resize(std::atoi(value.c_str()));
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
    // A pause of 0 or less lets every item start at once.
    if (m_pause <= 0.f)
        return last;
    return std::min(int(std::trunc(m_elapsed / m_pause)), last);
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
