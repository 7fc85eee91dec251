#pragma once
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <string>

class aOptionsFile;
class aSound;
class CRoomBase;
class CSpyItem;

// What every puzzle control shares: the room that made it (never owned),
// whose room.ini it reads, whose items and sounds it uses and whose alpha it
// draws with.
class CPuzzleControlBase {
public:
    CRoomBase* GetRoom() const { return m_room; }

    // A float channel as a colour byte: 255 at or above 1, 0 at or below 0,
    // else value x 255 + 0.5 truncated.
    static uint8_t ColorByte(float value);
    // A playing sound stopped, then played once from the start; none skipped.
    static void RestartSound(aSound* sound);
    // The left button's code of this frame from the input server (0 up,
    // 1 released, 2 pressed, 3 held; 0 without a server) and the mouse.
    static int32_t LeftButtonState();
    static aVec2 MousePos();
    // x <= px < x + w and y <= py < y + h over the item's position truncated
    // to 16 bits and its 16-bit size, the point truncated too; false for none.
    static bool InItemRect(const CSpyItem* item, float px, float py);

protected:
    explicit CPuzzleControlBase(CRoomBase* room) : m_room(room) {}
    CPuzzleControlBase(const CPuzzleControlBase&) = delete;
    CPuzzleControlBase& operator=(const CPuzzleControlBase&) = delete;
    ~CPuzzleControlBase() = default;

    // The room's options file with the section made current, or none when the
    // room has no such section: the control then keeps its defaults, silently.
    aOptionsFile* SelectSection(const std::string& section) const;
    // The room item of that name, or none (no log line).
    CSpyItem* FindItem(const std::string& name) const;
    // The room item named by a key of the current section; a missing key is
    // logged by the options file and gives none.
    CSpyItem* ItemOfKey(const aOptionsFile& options, const std::string& key) const;
    // A sound of the room's group, else the common one; none when absent.
    aSound* FindSound(const std::string& id) const;
    float RoomAlpha() const;
    // White with the room alpha as its alpha byte.
    uint32_t RoomColour() const;

    CRoomBase* m_room;
};
