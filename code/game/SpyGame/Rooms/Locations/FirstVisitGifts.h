#pragma once
// Things put into the current personage's inventory, in the given order, on
// its first visit to the room (its enter count of the room is 1).
#include <initializer_list>

class CRoomBase;

void GiveOnFirstVisit(CRoomBase& room, std::initializer_list<const char*> items);
