#pragma once
#include "game/SpyGame/puzzles/cEditBox.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace chp {

// The edit boxes of one room, in the order they were added, and the one with
// the keyboard focus (by click, Tab and Shift+Tab, or by name).
class cEditBoxManager {
public:
    cEditBoxManager();
    virtual ~cEditBoxManager();
    cEditBoxManager(const cEditBoxManager&) = delete;
    cEditBoxManager& operator=(const cEditBoxManager&) = delete;

    cEditBox* AddEditBox(CSpyItem* item, bool resetItem);
    void SetEnterHandler(const cEditBox::Handler& handler);
    void SetKeySound(aSound* sound);
    void SetFocus(const std::string& itemName);
    void ShowEditBox(const std::string& itemName, bool show);
    bool FocusNext();
    // 0, 1 or 2: see the Tab and click rules.
    int Update(const CSpyItem* underCursor, float dt);
    void Render() const;

    virtual void Reset();
    virtual void KillFocus();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    const std::vector<std::unique_ptr<cEditBox>>& GetBoxes() const { return m_boxes; }
    cEditBox* GetFocused() const { return m_focused; }

private:
    std::vector<cEditBox*> Candidates() const;
    int TabFocus();

    std::vector<std::unique_ptr<cEditBox>> m_boxes;
    cEditBox* m_focused = nullptr; // one of m_boxes
};

} // namespace chp
