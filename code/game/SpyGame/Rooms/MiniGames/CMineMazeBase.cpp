/*
 * Holds what the mine rooms share: the cave manager, the darkness with its light, and the
 * flashlight's passage between inventory and room. ReadMazeItems has to run before BuildMaze,
 * which hands the flash item to the darkness. Afterwards FollowMouse moves the light,
 * RenderDarkness draws it, and WalkThrough changes caves.
 */
#include "game/SpyGame/Rooms/MiniGames/CMineMazeBase.h"

#include "game/SpyGame/Rooms/CInventoryInterface.h"
#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/puzzles/PuzzleSave.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"

namespace {

const std::string FlashInventory = "FLASH_INV";

} // namespace

CMineMazeBase::~CMineMazeBase() = default;

void CMineMazeBase::ReadMazeItems()
{
    m_flashItem = FindItem("FLASH");
    m_soundCaveSteps = GetSound("cave_steps");
}

void CMineMazeBase::BuildMaze()
{
    // The old manager is destroyed before its successor is made, so two never serve the room
    // together; play restarts in cave 1.
    m_caves.reset();
    m_caves = std::make_unique<CCavesManager>(this);
    m_caves->SetDelegate(this);
    m_caves->SetCurrentCave(1);
    m_hider.reset();
    CSpyItem* darkness = FindItem("HIDER");
    CSpyItem* mask = FindItem("FLASH_MASK");
    m_hider = std::make_unique<CHiderFlash>(this, darkness, m_flashItem, mask);
}

bool CMineMazeBase::HasItem(const std::string& name) { return m_items.HasItem(name); }

CInventoryInterface* CMineMazeBase::GetInventory() const
{
    // Null while there is no personage, so callers have to check.
    return m_personage ? &m_personage->GetInventory() : nullptr;
}

bool CMineMazeBase::TakeFlashlight()
{
    if (!IsItemShown("HAVED_FLASH"))
        return false;
    // The inventory copy is removed if present, but the light goes on either way.
    if (CInventoryInterface* inventory = GetInventory(); inventory && inventory->HasItem(FlashInventory))
        inventory->DelItem(FlashInventory);
    m_flashOn = true;
    return true;
}

void CMineMazeBase::GiveFlashlightBack()
{
    CInventoryInterface* inventory = GetInventory();
    // An inventory that already has the flashlight is left alone, so no second one is added.
    // HAVED_FLASH stays shown, which lets the next TakeFlashlight succeed.
    if (!IsItemShown("HAVED_FLASH") || !inventory || !m_roomsManager || inventory->HasItem(FlashInventory))
        return;
    if (CSpyItem* flashlight = m_roomsManager->GetItemByFullName("Inventory:" + FlashInventory))
        inventory->AddItem(flashlight);
}

void CMineMazeBase::ShowCaveOnEntry(CSpyItem* entryItem)
{
    if (!m_caves)
        return;
    // Entry through this item starts at the first cave; other entries resume in the current one.
    if (PuzzleRoom::IsNamed(entryItem, "#M_MINEMAZE"))
        m_caves->SelectFirstCave();
    m_caves->ShowCave(m_caves->GetCurrentCave());
}

bool CMineMazeBase::WalkThroughFocused(bool withSteps) { return WalkThrough(m_focusedItem, withSteps); }

bool CMineMazeBase::WalkThrough(CSpyItem* exit, bool withSteps)
{
    if (!m_caves || !m_caves->GoThroughExit(exit))
        return false;
    if (withSteps)
        PuzzleRoom::PlaySound(m_soundCaveSteps);
    if (m_personage) {
        // The cave is read after the move: walking from 1 to 2 hides the back item, and returning
        // to 1 shows it.
        const std::string back = m_personage->GetBackItemName(m_name);
        ShowItem(back, m_caves->GetCurrentCave() == 1);
    }
    return true;
}

void CMineMazeBase::FollowMouse()
{
    if (!m_flashOn || !m_hider)
        return;
    if (auto* input = aInputServer::Get()) {
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        m_hider->SetLightCenter(aVec2(float(x), float(y)));
    }
}

void CMineMazeBase::RenderDarkness()
{
    if (m_hider)
        m_hider->Render(m_flashOn);
}

void CMineMazeBase::CloseMessageOnPress()
{
    // Called before a click's own remarks, since hiding later would remove the message just said.
    if (m_pressed && m_ui)
        m_ui->HideMessage();
}

void CMineMazeBase::SerializeControls(aSerialize::aSerializeUnit& unit)
{
    PuzzleSave::SerializeControl(unit, m_caves);
    PuzzleSave::SerializeControl(unit, m_hider);
}
