/*
 * Gives puzzle controls guarded access to their room and the mouse: a missing room, input server,
 * item or sound leads to a default value or to no action. The settings object belongs to the room
 * and has one current section, so the order in which controls read it matters.
 */
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/sound/aSound.h"

uint8_t CPuzzleControlBase::ColorByte(float value)
{
    if (value >= 1.f)
        return 255;
    if (!(value > 0.f)) // not a number too
        return 0;
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(value * 255.f + 0.5f);
}

void CPuzzleControlBase::RestartSound(aSound* sound)
{
    if (!sound)
        return;
    if (sound->IsPlaying())
        sound->Stop();
    sound->Play(false, false);
}

namespace {

} // namespace

int32_t CPuzzleControlBase::LeftButtonState()
{
    aInputServer* input = aInputServer::Get();
    return input ? input->GetMouseButtonState(aInputServer::Left) : 0;
}

aVec2 CPuzzleControlBase::MousePos()
{
    int x = 0, y = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(x, y);
    return aVec2(float(x), float(y));
}

bool CPuzzleControlBase::InItemRect(const CSpyItem* item, float px, float py)
{
    if (!item)
        return false;
    const aVec2 at = item->GetPosition();
    const int x = int16_t(int(at.x)), y = int16_t(int(at.y));
    const int mx = int16_t(int(px)), my = int16_t(int(py));
    // The far edges lie outside: with x at 10 and a width of 5, the columns 10 to 14 hit.
    return x <= mx && mx < x + item->GetWidth() && y <= my && my < y + item->GetHeight();
}

aOptionsFile* CPuzzleControlBase::SelectSection(const std::string& section) const
{
    if (!m_room)
        return nullptr;
    aOptionsFile& options = m_room->GetSettings();
    // The pointer is to the room's own settings, so a later SelectSection moves it to another
    // section. Read the keys you need before building a control that selects its own.
    return options.SelectSection(section) ? &options : nullptr;
}

CSpyItem* CPuzzleControlBase::FindItem(const std::string& name) const
{
    return m_room && !name.empty() ? m_room->FindItem(name) : nullptr;
}

CSpyItem* CPuzzleControlBase::ItemOfKey(const aOptionsFile& options, const std::string& key) const
{
    return FindItem(options.GetValue(key));
}

aSound* CPuzzleControlBase::FindSound(const std::string& id) const
{
    return m_room && !id.empty() ? m_room->GetSound(id) : nullptr;
}

float CPuzzleControlBase::RoomAlpha() const { return m_room ? m_room->GetAlpha() : 1.f; }

// The cast to 32 bits keeps the shift out of the sign bit of int; an alpha of 0.5 gives
// 0x80FFFFFF.
uint32_t CPuzzleControlBase::RoomColour() const { return uint32_t(ColorByte(RoomAlpha())) << 24 | 0xFFFFFFu; }
