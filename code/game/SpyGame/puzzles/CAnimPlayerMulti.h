#pragma once
#include "game/SpyGame/puzzles/CAnimItem.h"
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/gfx/aCurve.h"
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Items that travel one path one after another: each runs its own stretch and
// hands over to the next, which goes on from the same point at the same speed.
class CAnimPlayerMulti : public CPuzzleControlBase {
public:
    CAnimPlayerMulti(CRoomBase* room, const std::string& section);
    virtual ~CAnimPlayerMulti();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    void ReadFromIniFile(const std::string& section);
    void Play();
    void Update(float dt);

    bool IsPlaying() const { return m_playing; }
    uint32_t GetCurrentIndex() const { return m_index; }
    const std::vector<std::unique_ptr<CAnimItem>>& GetItems() const { return m_items; }
    aCurve& GetPath() { return m_path; }

private:
    std::vector<std::unique_ptr<CAnimItem>> m_items;
    uint32_t m_index = 0;
    aCurve m_path;
    bool m_playing = false;
    int32_t m_spareInt = 0;
    float m_spareFloat = 0.f;
};
