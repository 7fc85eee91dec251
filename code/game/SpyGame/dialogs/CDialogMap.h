#pragma once
#include "umbr/gui/CDialogBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The map of locations ("Map", or "MapCE" in the find-all game): one button
// per location leading to its entrance room, an information picture per
// location, and the find-all counters and completed marks. A click on a
// listed location writes 3 and keeps its entrance; nothing clears a code but
// the owner.
class CDialogMap : public CDialogBase {
public:
    ~CDialogMap() override;
    void Show() override;
    // Once per instance, from "MapCE" when findAll, else "Map".
    virtual void OneTimeInitMap(bool findAll);

    // False when the location has no button or the entrance is "NULL" (the
    // button hidden and the location forgotten).
    bool AddLocation(const std::string& location, const std::string& entrance);
    void ClearLocations();
    void SetLocations(const std::map<std::string, std::string>& locations);
    void GetLocations(std::map<std::string, std::string>& out) const;
    // The first location in name order with that entrance.
    void SetLocationCompleted(const std::string& entrance);
    std::vector<std::string> GetCompletedLocations() const { return m_completed; }
    void SetLocationNumber(const std::string& entrance, int32_t count);
    void SetFindAllCount(int32_t count);
    // The owner's answer to a result code (back to 2, or on to the next code).
    void SetState(int32_t state) { m_state = state; }
    std::string GetSelectedEntrance() const { return m_selectedEntrance; }
    bool OnLocationClick(const GUI::EventArgs& args);

private:
    GUI::Widget* Under(GUI::Widget* parent, const std::string& name) const;
    // The first location, in name order, whose entrance is the given one.
    const std::string* FindByEntrance(const std::string& entrance) const;

    GUI::Widget* m_locationsWidget = nullptr;
    GUI::Widget* m_locationInfoWidget = nullptr;
    std::map<std::string, std::string> m_locations;
    std::string m_selectedEntrance;
    std::vector<std::string> m_completed;
};
