#pragma once
// Things put into the current personage's inventory, in the given order, on
// its first visit to the room (its enter count of the room is 1).
#include <initializer_list>
#include <string>

class CRoomBase;

// Which of the things handed over were carried already.
enum class GiftsCarried { None, Some, All };

// Nothing is given on a later visit (None then).
GiftsCarried GiveOnFirstVisit(CRoomBase& room, std::initializer_list<const char*> items);

// The first visit's word for its gifts: the word itself when all were new,
// else its "_some" or "_all" form.
std::string FirstVisitGiftsWord(const std::string& word, GiftsCarried carried);
