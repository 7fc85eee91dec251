/*
 * Connects the map room to the map dialog that the profile's mode selects. The locations, their
 * open-task numbers and their completed marks are held by that dialog, and the room looks it up
 * again on use instead of keeping a pointer. Update polls the dialog for a pending location click
 * and answers it by way of AcceptClick. Serialize carries the dialog's tables through local
 * containers, so the saved layout is the same with or without a dialog.
 */
#include "game/SpyGame/Rooms/Locations/CGlobalMap.h"

#include "game/SpyGame/Rooms/CPersonageInterface.h"
#include "game/SpyGame/Rooms/CPersonagesManagerInterface.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/Profile.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <map>
#include <vector>

namespace {

const bool registeredCGlobalMap = GetRoomClassRegistry().Register(CGlobalMap::GetClassStaticName(), &CGlobalMap::Create);

const char* const TutorialInvestigation = "4.Investigation";
const char* const TutorialEntrance = "CrystalBarn";
const char* const TutorialRoom = "TownSquareInv4";

// The room option byte that makes the inventory usable: off on the map.
constexpr int InventoryFlag = 1;

} // namespace

CGlobalMap::CGlobalMap() { m_roomFlags[InventoryFlag] = 0; }

std::unique_ptr<CRoomBase> CGlobalMap::Create() { return std::make_unique<CGlobalMap>(); }

CDialogMap* CGlobalMap::Dialog() const
{
    auto* dialogs = dynamic_cast<CInGameDialogs*>(GetDialogs());
    if (!dialogs)
        return nullptr;
    return g_profile.findAllMode ? &dialogs->mapCE : &dialogs->map;
}

bool CGlobalMap::AddLocation(const std::string& location, const std::string& entrance)
{
    CDialogMap* dialog = Dialog();
    return dialog && dialog->AddLocation(location, entrance);
}

void CGlobalMap::Reset()
{
    CRoomBase::Reset();
    if (CDialogMap* dialog = Dialog())
        dialog->ClearLocations();
}

// Adds up the current personage's open tasks per entrance. Without a personage the numbers and the
// total are 0; with 2, 0 and 3 open tasks the total is 5.
void CGlobalMap::FillFindAllNumbers(CDialogMap& dialog)
{
    std::map<std::string, std::string> locations;
    dialog.GetLocations(locations);
    CPersonageInterface* personage = GetPersonagesManager() ? GetPersonagesManager()->GetCurrentPersonage() : nullptr;
    int32_t total = 0;
    for (const auto& [location, entrance] : locations) {
        int32_t open = 0;
        if (personage)
            personage->CountRoomTasks(entrance, open);
        total += open;
        dialog.SetLocationNumber(entrance, open);
    }
    dialog.SetFindAllCount(total);
}

void CGlobalMap::Entry(CSpyItem* entryItem)
{
    if (g_profile.findAllMode)
        if (CDialogMap* dialog = Dialog())
            FillFindAllNumbers(*dialog);
    CRoomBase::Entry(entryItem);
}

// A missing rooms manager or tutorial item lets the click through, so the tutorial cannot block
// the map when its room's data is absent.
bool CGlobalMap::AcceptClick(const std::string& entrance)
{
    if (storeTutorialDone || m_investigationName != TutorialInvestigation || entrance != TutorialEntrance)
        return true;
    CRoomsManager* rooms = GetRoomsManager();
    if (!rooms)
        return true;
    CSpyItem* legs = rooms->GetItem(TutorialRoom, "#M_LEGS_TOBIN");
    CSpyItem* clickOnStore = rooms->GetItem(TutorialRoom, "CLICK_ON_STORE");
    CSpyItem* mapEnable = rooms->GetItem(TutorialRoom, "MAP_ENABLE");
    if (!legs || !clickOnStore || !mapEnable)
        return true;
    // Either item showing ends the tutorial for the rest of the process, and later clicks return
    // at the first test.
    if (legs->IsVisible() || mapEnable->IsVisible()) {
        storeTutorialDone = true;
        return true;
    }
    ShowMessage(clickOnStore->IsVisible() ? "CLICK_ON_STORE" : "NOT_CLICK_ON_STORE", true);
    return false;
}

uint32_t CGlobalMap::Update(float dt, bool paused)
{
    CDialogMap* dialog = Dialog();
    // Both answers leave state 3, so one click is judged once and a refusal does not repeat its
    // message on the next frame.
    if (dialog && dialog->GetState() == 3)
        dialog->SetState(AcceptClick(dialog->GetSelectedEntrance()) ? 4 : 2);
    return CRoomBase::Update(dt, paused);
}

void CGlobalMap::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    aSerialize::SerializeValue(unit, mapEnabled);
    CDialogMap* dialog = Dialog();
    const bool saving = unit.mode != aSerialize::aSerializeUnit::MODE_LOAD;
    std::map<std::string, std::string> locations;
    std::vector<std::string> completed;
    if (saving && dialog) {
        dialog->GetLocations(locations);
        if (g_profile.findAllMode)
            completed = dialog->GetCompletedLocations();
    }
    // Both tables pass through the unit in either mode and even without a dialog, which keeps
    // whatever follows them at its place.
    aSerialize::SerializeStringMap(unit, locations);
    aSerialize::SerializeStringVector(unit, completed);
    if (saving || !dialog)
        return;
    // The table goes in first, then the marks that refer to its entrances.
    dialog->SetLocations(locations);
    if (g_profile.findAllMode)
        for (const std::string& entrance : completed)
            dialog->SetLocationCompleted(entrance);
}
