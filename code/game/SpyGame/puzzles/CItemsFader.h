#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <vector>

class CRoomBase;
class CSpyItem;

namespace chp {

// Fades scene items in or out over a fixed time through their colour's alpha,
// then leaves each fully coloured and shown (fade in) or hidden (fade out).
class CItemsFader {
public:
    struct Entry {
        CSpyItem* item = nullptr; // not owned
        float remaining = 0.f;    // seconds
    };

    CItemsFader(CRoomBase* room, float fadeTime, bool fadeOut);
    virtual ~CItemsFader() = default;

    void Update(float dt);
    // The fade time and the entries by item name; loading looks the names up
    // in the room and drops the ones it does not know.
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    float GetFadeTime() const { return m_fadeTime; }
    bool IsFadeOut() const { return m_fadeOut; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    CRoomBase* m_room = nullptr; // not owned
    float m_fadeTime = 0.f;
    bool m_fadeOut = true;
    std::vector<Entry> m_entries;
};

} // namespace chp
