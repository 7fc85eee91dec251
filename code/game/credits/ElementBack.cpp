/*
 * Covers the display with copies of one tile, shifted by the element's position. Init reads the
 * image name and group from the first section of an options file and notes the tile and display
 * sizes; Draw turns the position into a start at or before the display's edge and steps over it by
 * whole tiles.
 */
#include "game/credits/ElementBack.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aGraphServerInterface.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"

#include <cmath>

namespace UC {

void ElementBack::Init(const std::string& value, const Params&)
{
    aOptionsFile ini(value);
    ini.FirstSection();
    if (!ini.IsSectionsEnd()) {
        const std::string group = ini.GetValueDef("ImageGroup", "");
        if (ini.HasKey("BackImage") && m_images)
            m_tile = m_images->GetImage(ini.GetValue("BackImage"), group);
    }
    if (m_tile) {
        m_tileWidth = m_tile->getWidth();
        m_tileHeight = m_tile->getHeight();
    }
    aApplication* app = aApplication::Get();
    aGraphServerInterface* graph = app ? app->GetGraphServer() : nullptr;
    if (!app)
        a_log("Credits. Error, aApplication object not created!");
    else if (!graph)
        a_log("Credits. Error, aGraphServer object not created!");
    // Without a graph server the display size stays 0 and Draw's loops place no tiles.
    if (graph) {
        m_displayWidth = graph->GetGameWidth();
        m_displayHeight = graph->GetGameHeight();
    }
    m_baseColour = m_colour = 0xFFFFFFFF;
}

// Removes whole tiles, then steps back one if the rest is positive. With a tile of 50, position
// 130 gives 30 and then -20, while -130 gives -30 at once. The tile must not be 0, which Draw
// checks beforehand.
float ElementBack::FirstTile(float position, int tile)
{
    float start = position - float(tile) * std::trunc(position / float(tile));
    if (start > 0.f)
        start -= float(tile);
    return start;
}

void ElementBack::Draw()
{
    // A tile without pixels would never cover anything.
    if (!m_tile || m_tileWidth <= 0 || m_tileHeight <= 0)
        return;
    const float x0 = FirstTile(m_x, m_tileWidth);
    const float y0 = FirstTile(m_y, m_tileHeight);
    for (float y = y0; y < float(m_displayHeight); y += float(m_tileHeight))
        for (float x = x0; x < float(m_displayWidth); x += float(m_tileWidth))
            m_tile->draw(x, y, nullptr, m_colour, nullptr, 0.f, nullptr);
}

} // namespace UC
