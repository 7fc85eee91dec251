/*
 * Shows one picture at a time from a list and reports a press on the print button. Pictures and
 * name ids are parallel lists that share the index m_current. The scroll buttons change that index
 * and call UpdateView, which brings the pictures and the name text into line with it. Whoever
 * receives the print report can ask IsTargetSelected about the current picture.
 */
#include "game/SpyGame/puzzles/CFiberSelection.h"

#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"

namespace {

// Null while there is no resource manager, so callers must check.
aLocaleServer* Locale()
{
    CResManager* hub = CResManager::getSingleton();
    return hub ? hub->GetLocaleServer() : nullptr;
}

} // namespace

CFiberSelection::CFiberSelection(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CFiberSelection::~CFiberSelection() = default;

void CFiberSelection::ReadFromIniFile(const std::string& section)
{
    aOptionsFile* options = SelectSection(section);
    if (!options)
        return;
    std::vector<std::string> fibers, names;
    options->GetList(fibers, "Fibers");
    options->GetList(names, "FiberNames");
    for (const std::string& name : fibers)
        if (CSpyItem* item = FindItem(name))
            m_fibers.push_back(item);
    aLocaleServer* locale = Locale();
    for (const std::string& id : names)
        if (locale && locale->FindString(id, m_room->GetName()))
            m_names.push_back(id);
    // Items or names that were not found are skipped above, which could shift the pairing, so
    // lists of unequal length are both dropped. The buttons are then not looked up either.
    if (m_fibers.size() != m_names.size()) {
        m_fibers.clear();
        m_names.clear();
        return;
    }
    m_target = ItemOfKey(*options, "TargetFiber");
    m_left = ItemOfKey(*options, "ScrollLeft");
    m_right = ItemOfKey(*options, "ScrollRight");
    m_print = ItemOfKey(*options, "PrintImage");
    m_nameText = ItemOfKey(*options, "FiberName");
}

void CFiberSelection::UpdateView()
{
    // The signed comparison lets a negative index match no picture.
    for (size_t i = 0; i < m_fibers.size(); ++i)
        m_fibers[i]->SetVisible(int64_t(i) == m_current);
    if (!m_nameText)
        return;
    // Stays empty without a locale server or a valid index, which clears the previous name.
    std::u16string text;
    aLocaleServer* locale = Locale();
    if (locale && m_current >= 0 && size_t(m_current) < m_names.size())
        text = locale->GetString(m_names[size_t(m_current)], m_room->GetName());
    m_nameText->SetText(text, true);
}

void CFiberSelection::Show()
{
    for (CSpyItem* item : {m_left, m_right, m_print, m_nameText})
        if (item)
            item->SetVisible(true);
    UpdateView();
}

void CFiberSelection::Hide()
{
    for (CSpyItem* item : {m_left, m_right, m_print, m_nameText})
        if (item)
            item->SetVisible(false);
    // Only the current picture needs hiding, since UpdateView leaves no other one visible.
    if (m_current >= 0 && size_t(m_current) < m_fibers.size())
        m_fibers[size_t(m_current)]->SetVisible(false);
}

void CFiberSelection::OnClick()
{
    // Without an input server the press counts as one at 0, 0.
    int x = 0, y = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(x, y);
    OnClickAt(x, y);
}

void CFiberSelection::OnClickAt(int x, int y)
{
    const int32_t count = int32_t(m_fibers.size());
    if (m_left && m_left->HitTest(x, y)) {
        // Without fibres there is nothing to scroll to.
        if (count == 0)
            return;
        // With three pictures, left goes from 0 to 2, and right below goes from 2 to 0.
        m_current = m_current <= 0 ? count - 1 : m_current - 1;
        UpdateView();
    } else if (m_right && m_right->HitTest(x, y)) {
        if (count == 0)
            return;
        m_current = m_current + 1 >= count ? 0 : m_current + 1;
        UpdateView();
    } else if (m_print && m_print->HitTest(x, y)) {
        Tell([&](CFiberSelectionDelegate& d) { d.OnFiberPrint(this); });
    }
}

bool CFiberSelection::IsTargetSelected() const
{
    // Compares item pointers, so the target must be the very item in the list; without a target
    // the answer is false.
    return m_target && m_current >= 0 && size_t(m_current) < m_fibers.size() && m_fibers[size_t(m_current)] == m_target;
}

void CFiberSelection::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, m_current);
}
