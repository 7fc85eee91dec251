#pragma once
#include "umbr/gui/ScrollContainer.h"
#include "umbr/gui/WidgetColor.h"

#include <cstdint>
#include <vector>

namespace GUI {

class ListboxItem;

// A vertical list of entries in rows (the entry's height plus the top and
// bottom margins), selected with the mouse, several at a time with Ctrl and
// Shift when multiselect is on, optionally sorted. Entries belong to whoever
// adds them.
class Listbox : public ScrollContainer {
public:
    enum SortingMode : int32_t { Ascending = 0, Descending = 1, Unsorted = 2 };

    explicit Listbox(const std::string& name);
    ~Listbox() override;

    void EndFillProperties() override;
    const char* GetTypeName() const override;
    bool IsType(std::string_view type) const override;
    void Initialize() override;
    void DrawSelf() override;
    // The entries' own updates (no hover fade, no multiple clicks).
    void UpdateSelf(float dt) override;
    bool CanFocus() const override { return true; }
    // Selects the pressed entry and scrolls it into view.
    void OnMouseDown(MouseEventArgs& args) override;
    // The first visible row follows the vertical offset.
    void OnPositionChanged(WidgetEventArgs& args) override;

    // A filled rectangle in the selection colour behind a selected row.
    virtual void DrawSelection(const aRect& row);
    virtual void OnListContentsChanged(WidgetEventArgs& args);
    virtual void OnSelectionChanged(WidgetEventArgs& args);
    virtual void OnSortingModeChanged(WidgetEventArgs& args);
    virtual void OnMultiselectModeChanged(WidgetEventArgs& args);

    // Entries are appended (or sorted in) and removed by whoever owns them;
    // both report "ListContentsChanged".
    void AddItem(ListboxItem* item);
    void RemoveItem(ListboxItem* item);
    size_t GetItemCount() const { return m_items.size(); }
    ListboxItem* GetItem(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }

    bool IsItemSelected(uint32_t index) const;
    void SetItemSelected(uint32_t index, bool selected);
    uint32_t GetSelectedCount() const;
    void ClearSelection(bool notify);
    void SetMultiselect(bool multiselect);
    bool IsMultiselect() const { return m_multiselect; }
    // Sorts when the mode changes (not stable).
    void SetSortingMode(int32_t mode);
    int32_t GetSortingMode() const { return m_sortingMode; }
    // The entry under a widget-local point, or -1.
    int32_t ItemAt(int32_t x, int32_t y) const;

    int32_t GetLeftMargin() const { return m_leftMargin; }
    int32_t GetRightMargin() const { return m_rightMargin; }
    int32_t GetTopMargin() const { return m_topMargin; }
    int32_t GetBottomMargin() const { return m_bottomMargin; }
    void SetMargins(int32_t left, int32_t right, int32_t top, int32_t bottom);
    int32_t GetAnchor() const { return m_anchor; }
    uint32_t GetFirstVisible() const { return m_firstVisible; }
    int32_t GetFirstVisibleOffset() const { return m_firstVisibleOffset; }
    const WidgetColor& GetSelectionColor() const { return m_selectionColor; }
    void SetSelectionColor(uint32_t argb) { m_selectionColor = WidgetColor::FromARGB(argb); }
    // The row's height in whole pixels, margins included.
    int32_t RowHeight(size_t index) const;

private:
    void Sort();
    void UpdateFirstVisible();
    void ContentsChanged();
    void Raise(void (Listbox::*handler)(WidgetEventArgs&));

    std::vector<ListboxItem*> m_items;
    int32_t m_sortingMode = Unsorted;
    bool m_multiselect = false;
    int32_t m_rightMargin = 0;
    int32_t m_leftMargin = 0;
    int32_t m_bottomMargin = 0;
    int32_t m_topMargin = 0;
    int32_t m_anchor = -1;
    uint32_t m_firstVisible = 0;
    int32_t m_firstVisibleOffset = 0;
    WidgetColor m_selectionColor{1.f, 1.f, 1.f, 1.f};

    Property m_pSorting, m_pMultiselect, m_pBounds, m_pSelectionColor;
};

} // namespace GUI
