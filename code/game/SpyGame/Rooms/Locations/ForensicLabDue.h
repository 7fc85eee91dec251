#pragma once
class CRoomBase;

// The forensic lab is due: the laptop is won, the personage holds the cotton
// swab and the fabric sample, and has neither entered the lab nor finished it.
// The tests run in that order and stop at the first that fails; a missing
// flag item reads as hidden.
bool IsForensicLabDue(CRoomBase& room);
