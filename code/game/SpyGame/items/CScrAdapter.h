#pragma once

class CRoomBase;

// What scripts reach of a thing of a room: the room (its position and scale)
// and the thing itself. Observes both.
template <typename T>
class CScrAdapter {
public:
    CScrAdapter(CRoomBase& room, T& target) : m_room(room), m_target(target) {}

    CRoomBase& GetRoom() const { return m_room; }
    T& GetTarget() const { return m_target; }

private:
    CRoomBase& m_room;
    T& m_target;
};
