#pragma once
#include <set>
#include <string>

class CRoomsManager;
class CSpyItem;

// Flag items of any room read by their key ("Room:ITEM"): visible, hidden or
// missing. A missing room or item is logged once per key, not every frame.
// Where a rule tests "is visible", a missing flag reads as hidden
// (IsVisible); a rule that tests "exists and is hidden" decides itself what a
// missing flag means, from Read.
class CItemFlags {
public:
    enum State { Visible, Hidden, Missing };

    State Read(CRoomsManager* rooms, const std::string& key);
    bool IsVisible(CRoomsManager* rooms, const std::string& key) { return Read(rooms, key) == Visible; }
    // The flag item, or null (logged once) when its room or the item is missing.
    CSpyItem* Find(CRoomsManager* rooms, const std::string& key);

private:
    void ReportOnce(const std::string& key, const char* what, const std::string& name);

    std::set<std::string> m_reported;
};
