#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/sound/aSound.h"

uint8_t CPuzzleControlBase::ColorByte(float value)
{
    if (value >= 1.f)
        return 255;
    if (value <= 0.f)
        return 0;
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

aOptionsFile* CPuzzleControlBase::SelectSection(const std::string& section) const
{
    if (!m_room)
        return nullptr;
    aOptionsFile& options = m_room->GetSettings();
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
