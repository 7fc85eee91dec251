/*
 * Owns the edit boxes and decides which one receives keys: only the box in m_focused is updated
 * and draws its caret. Update first lets a mouse release or Tab move the focus and then runs the
 * focused box, so a newly focused box handles that frame's keys. Candidates narrows the boxes to
 * those that can take focus, in the order they were added, which is also the Tab order.
 */
#include "game/SpyGame/puzzles/cEditBoxManager.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

#include <algorithm>

namespace chp {

cEditBoxManager::cEditBoxManager() = default;
cEditBoxManager::~cEditBoxManager() = default;

cEditBox* cEditBoxManager::AddEditBox(CSpyItem* item, bool resetItem)
{
    if (resetItem && item)
        item->Reset();
    auto box = std::make_unique<cEditBox>();
    box->Attach(item, nullptr);
    // Attach has just hidden the item, because a new box starts as not shown, so it is made
    // visible again here.
    if (item)
        item->SetVisible(true);
    box->SetShown(true);
    m_boxes.push_back(std::move(box));
    // The pointer stays valid when more boxes are added, since the vector moves only the
    // unique_ptr, not the box.
    return m_boxes.back().get();
}

void cEditBoxManager::SetEnterHandler(const cEditBox::Handler& handler)
{
    // Reaches only the boxes added so far, so call it after the last AddEditBox.
    for (const auto& box : m_boxes)
        box->SetEnterHandler(handler);
}

void cEditBoxManager::SetKeySound(aSound* sound)
{
    for (const auto& box : m_boxes)
        box->SetKeySound(sound);
}

void cEditBoxManager::SetFocus(const std::string& itemName)
{
    for (const auto& box : m_boxes)
        if (box->GetItem() && box->GetItem()->GetName() == itemName) {
            m_focused = box.get();
            return;
        }
}

void cEditBoxManager::ShowEditBox(const std::string& itemName, bool show)
{
    for (const auto& box : m_boxes)
        if (box->GetItem() && box->GetItem()->GetName() == itemName) {
            box->GetItem()->SetVisible(show);
            box->SetShown(show);
            return;
        }
}

std::vector<cEditBox*> cEditBoxManager::Candidates() const
{
    std::vector<cEditBox*> candidates;
    for (const auto& box : m_boxes)
        if (box->CanFocus())
            candidates.push_back(box.get());
    return candidates;
}

bool cEditBoxManager::FocusNext()
{
    const std::vector<cEditBox*> candidates = Candidates();
    if (candidates.size() < 2)
        return false;
    const auto at = std::find(candidates.begin(), candidates.end(), m_focused);
    // There is no wrap here: from the last candidate the focus is dropped and false returned.
    if (at == candidates.end() || at + 1 == candidates.end()) {
        m_focused = nullptr;
        return false;
    }
    m_focused = *(at + 1);
    return true;
}

int cEditBoxManager::TabFocus()
{
    const std::vector<cEditBox*> candidates = Candidates();
    if (candidates.size() < 2)
        return 0;
    const bool shift = cEditBox::IsShiftDown();
    const auto at = std::find(candidates.begin(), candidates.end(), m_focused);
    if (at == candidates.end()) {
        m_focused = shift ? candidates.back() : nullptr;
        return 0;
    }
    const size_t index = size_t(at - candidates.begin()), last = candidates.size() - 1;
    if (shift) {
        m_focused = candidates[index == 0 ? last : index - 1];
        return index == 0 ? 1 : 0;
    }
    m_focused = candidates[index == last ? 0 : index + 1];
    // With three candidates, Tab from the first returns 2, from the second 0 and from the third,
    // wrapping to the first, 1.
    return index == last ? 1 : index == 0 ? 2 : 0;
}

int cEditBoxManager::Update(const CSpyItem* underCursor, float dt)
{
    const aInputServer* input = aInputServer::Get();
    int result = 0;
    if (input && input->GetMouseButtonState(0) == aInputServer::Released) {
        for (const auto& box : m_boxes)
            if (box->GetItem() && box->GetItem() == underCursor && box->CanFocus()) {
                m_focused = box.get();
                break;
            }
        // Any release of the button gives 2, even away from the boxes, and then the focus stays
        // where it was.
        result = 2;
    } else if (m_focused && cEditBox::KeyState(cEditBox::KeyTab) == aInputServer::Pressed && m_boxes.size() >= 2) {
        result = TabFocus();
    }
    if (m_focused)
        m_focused->Update(dt);
    return result;
}

void cEditBoxManager::Render() const
{
    if (m_focused)
        m_focused->RenderCaret();
}

void cEditBoxManager::Reset()
{
    m_focused = nullptr;
    for (const auto& box : m_boxes)
        box->SetText("", true);
}

void cEditBoxManager::KillFocus() { m_focused = nullptr; }

void cEditBoxManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // Boxes are matched by position, so a load needs the same boxes added in the same order.
    for (const auto& box : m_boxes)
        SerializeChild(unit, *box);
    int32_t index = int32_t(m_boxes.size());
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i].get() == m_focused)
            index = int32_t(i);
    SerializeValue(unit, index);
    // An index at or beyond the count (the save of no focus) loads as no focus.
    if (unit.mode == aSerializeUnit::MODE_LOAD && !m_boxes.empty())
        m_focused = index >= 0 && size_t(index) < m_boxes.size() ? m_boxes[size_t(index)].get() : nullptr;
}

} // namespace chp
