/*
 * Lays out a block of credits elements in a row or column and moves them along a trajectory the
 * block owns. Configure hands over settings and trajectory, Start measures the elements and sets
 * the delay, and Update then advances trajectory and elements and places them for Draw. Colour,
 * angle and size flow from each element's base values through the trajectory back into the
 * element, and the resulting sizes decide the totals used for alignment. A finished block ignores
 * Start until Rewind clears its flags.
 */
#include "game/credits/Block.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>

namespace UC {

Block::Block()
{
    aApplication* app = aApplication::Get();
    if (!app) {
        a_log("UC. Error, aApplication object not created!");
        return;
    }
    m_graph = dynamic_cast<aGraphServer*>(app->GetGraphServer());
    if (!m_graph)
        a_log("UC. Error, aGraphServer object not created!");
}

void Block::Configure(const BlockSettings& settings, std::unique_ptr<TrajectoryBase> trajectory)
{
    m_settings = settings;
    // A link copied with the settings is dropped, so SetStartWith has to come after Configure.
    m_settings.startWith = -1;
    m_trajectory = std::move(trajectory);
}

// In pixel mode the interval is the gap itself; otherwise it is a line pitch in element sizes. An
// interval of 1.5 and a height of 20 leave (1.5 - 1) * 20 = 10, and an interval of 1 leaves none.
float Block::Gap(const ElementBase& element) const
{
    if (m_settings.intervalAsPix)
        return m_settings.interval;
    const float size = m_settings.horizontal ? element.GetWidth() : element.GetHeight();
    return (m_settings.interval - 1.f) * size;
}

void Block::Layout()
{
    m_totalWidth = m_totalHeight = 0.f;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        const ElementBase& e = *m_elements[i];
        // No gap follows the last element: heights 20 and 30 with an interval of 1.5 total 20 + 10
        // + 30 = 60.
        const bool last = i + 1 == m_elements.size();
        if (m_settings.horizontal) {
            m_totalWidth += e.GetWidth() + (last ? 0.f : Gap(e));
            m_totalHeight = std::max(m_totalHeight, e.GetHeight());
        } else {
            m_totalHeight += e.GetHeight() + (last ? 0.f : Gap(e));
            m_totalWidth = std::max(m_totalWidth, e.GetWidth());
        }
    }
}

// Works from the base values, not the current ones, so repeated calls don't compound.
void Block::Transform(size_t n)
{
    ElementBase& e = *m_elements[n];
    m_trajectory->SelectElement(int(n));
    e.SetColor(m_trajectory->TransformColor(e.GetColor()));
    e.SetAngle(m_trajectory->TransformAngle(e.GetAngle()));
    e.SetSize(m_trajectory->TransformSize(e.GetBaseSize()));
}

void Block::Start()
{
    if (m_started || m_finished || !m_trajectory)
        return;
    m_delay = m_settings.startTime;
    m_started = true;
    for (size_t n = m_elements.size(); n-- > 0;)
        m_elements[n]->Reset();
    // The elements are reset first because the totals come from their current sizes, and the
    // trajectory needs those totals before it starts.
    Layout();
    m_trajectory->SetSize(m_totalWidth, m_totalHeight);
    m_trajectory->Start();
    for (size_t n = m_elements.size(); n-- > 0;)
        Transform(n);
}

int Block::Update(float dt)
{
    if (!m_started)
        return TrajectoryBase::NotRunning;
    // The step that ends the delay only reports DelayOver; movement begins with the next call. A
    // start time of 0 or less skips this branch.
    if (m_delay > 0.f) {
        m_delay -= dt;
        if (m_delay <= 0.f) {
            m_delay = 0.f;
            return TrajectoryBase::DelayOver;
        }
        return TrajectoryBase::Running;
    }
    for (auto& e : m_elements)
        e->Update(dt);
    const int flags = m_trajectory->Update(dt);
    for (size_t n = 0; n < m_elements.size(); ++n)
        Transform(n);
    // Transform may have resized the elements, so the totals are taken again before they serve for
    // alignment.
    Layout();
    m_trajectory->SetSize(m_totalWidth, m_totalHeight);
    aVec2 p = m_trajectory->GetPosition();
    if (m_settings.horizontal) {
        // Along the row the whole block is shifted once; across it each element is aligned by its
        // own height.
        if (m_settings.alignH == Right)
            p.x -= m_totalWidth;
        else if (m_settings.alignH == Centre)
            p.x -= m_totalWidth / 2.f;
        for (auto& e : m_elements) {
            const float h = e->GetHeight();
            const float y = m_settings.alignV == Bottom ? p.y - h : (m_settings.alignV == Centre ? p.y - h / 2.f : p.y);
            e->SetPosition(p.x, y);
            p.x += e->GetWidth() + Gap(*e);
        }
    } else {
        if (m_settings.alignV == Bottom)
            p.y -= m_totalHeight;
        else if (m_settings.alignV == Centre)
            p.y -= m_totalHeight / 2.f;
        for (auto& e : m_elements) {
            const float w = e->GetWidth();
            const float x = m_settings.alignH == Right ? p.x - w : (m_settings.alignH == Centre ? p.x - w / 2.f : p.x);
            e->SetPosition(x, p.y);
            p.y += e->GetHeight() + Gap(*e);
        }
    }
    if (flags & TrajectoryBase::Done) {
        m_started = false;
        m_finished = true;
    }
    return flags;
}

void Block::Draw()
{
    if (!IsShowing())
        return;
    if (m_graph)
        m_graph->setBlendMode(uint32_t(m_settings.blendMode));
    // Last to first, so that an earlier element lies over a later one where they overlap.
    for (size_t n = m_elements.size(); n-- > 0;)
        m_elements[n]->Draw();
}

} // namespace UC
