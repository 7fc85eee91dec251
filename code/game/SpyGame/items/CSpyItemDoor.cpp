/*
 * Reads the settings of an item that leads to another room and registers its class under "Door"
 * during static initialisation, so that CreateSpyItem can make it by that name.
 */
#include "game/SpyGame/items/CSpyItemDoor.h"

#include "game/SpyGame/items/SpyItemRegistry.h"

#include "umbr/kernel/aOptionsFile.h"

namespace {
[[maybe_unused]] const bool registeredCSpyItemDoor = CSpyItemDoor::Register();
}

CSpyItemDoor::~CSpyItemDoor() = default;

std::unique_ptr<CSpyItem> CSpyItemDoor::Create() { return std::make_unique<CSpyItemDoor>(); }

bool CSpyItemDoor::Register() { return GetSpyItemClassRegistry().Register(GetClassStaticName(), &Create); }

void CSpyItemDoor::OneTimeInit(aOptionsFile& definitions)
{
    CSpyItem::OneTimeInit(definitions);
    // Read without a presence test: a missing target is the options file's line.
    m_useRoom = definitions.GetValue("UseRoom");
    m_showRoomName = definitions.GetBoolDef("ShowRoomName", false);
    // Comes after the base OneTimeInit, so the highlight ends up on whatever that call set.
    SetHoverHighlightSetting(true);
}
