/*
 * Builds a photo's figures from the settings, passes updates on to them and turns a press into a
 * single selection. OnMouseDown finds the figure under the mouse, moves the selection to it
 * through SetSelected and reports the change to the delegate. The selected state lives in the
 * figures; the area holds no copy of it.
 */
#include "game/SpyGame/puzzles/CPhotoArea.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/SpyGame/puzzles/PuzzleMouse.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"

CPhotoArea::CPhotoArea(CRoomBase* room, const std::string& section, aSound* hoverSound) : CPuzzleControl(room)
{
    ReadFromIniFile(section, hoverSound);
}

void CPhotoArea::ReadFromIniFile(const std::string& section, aSound* hoverSound)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    const std::string photo = options->GetValue("photoArea");
    if (m_room->GetItemManager()->HasItem(photo))
        m_photo = FindItem(photo);
    // Each figure reads its own section: read the list before it moves.
    std::vector<std::string> names;
    options->GetList(names, "Figures");
    for (const std::string& name : names)
        m_figures.push_back(std::make_unique<CPhotoFigure>(m_room, name, hoverSound));
}

void CPhotoArea::Update(float dt)
{
    for (auto& figure : m_figures)
        figure->Update(dt);
}

void CPhotoArea::OnMouseDown()
{
    int x = 0, y = 0;
    if (!m_photo || !PuzzleMouse::Position(x, y) || !m_photo->HitTest(x, y) || m_figures.empty())
        return;
    CPhotoFigure* pressed = nullptr;
    // Where figures overlap, the first in the settings list wins.
    for (auto& figure : m_figures)
        if (figure->IsMouseOver()) {
            pressed = figure.get();
            break;
        }
    if (!pressed)
        return;
    pressed->SetSelected(true);
    for (auto& figure : m_figures) {
        if (figure.get() == pressed)
            continue;
        // Read before the next call clears it, so a report goes out only for a figure that really
        // lost its selection.
        const bool was = figure->IsSelected();
        figure->SetSelected(false);
        if (was)
            Tell([&](CPhotoAreaDelegate& d) { d.OnFigureDeselected(this, pressed->GetItem()); });
    }
    // Sent after the losses, and sent again when the pressed figure was already selected.
    Tell([&](CPhotoAreaDelegate& d) { d.OnFigureSelected(this, pressed->GetItem()); });
}

void CPhotoArea::ClearSelection()
{
    for (auto& figure : m_figures)
        figure->SetSelected(false);
}

CPhotoFigure* CPhotoArea::FindFigure(CSpyItem* item) const
{
    // A figure whose item was not found holds null too, and would match a null argument.
    if (!item)
        return nullptr;
    for (const auto& figure : m_figures)
        if (figure->GetItem() == item)
            return figure.get();
    return nullptr;
}

void CPhotoArea::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // No count is stored, so the list must hold the same figures in the same order on save and
    // load.
    for (auto& figure : m_figures)
        aSerialize::SerializeChild(unit, *figure);
}
