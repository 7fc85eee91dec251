/*
 * Lays out, selects and draws rows of entries that it points to but does not own. Adding or
 * removing an entry ends in ContentsChanged, which recomputes the content size and the first
 * visible row; scrolling reaches the same row search through OnPositionChanged. Hit tests,
 * scrolling into view and drawing all start from m_firstVisible and m_firstVisibleOffset and step
 * by RowHeight, so these must agree. Event handlers may destroy the list, hence the guards around
 * calls that can raise events.
 */
#include "umbr/gui/Listbox.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/DrawFunctions.h"
#include "umbr/gui/ListboxItem.h"
#include "umbr/gui/Scrollbar.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GUI {

namespace {

constexpr int32_t ListModShift = 1;
constexpr int32_t ListModCtrl = 2;

} // namespace

Listbox::Listbox(const std::string& name) : ScrollContainer(name)
{
    AddProperty("Sorting", &m_pSorting);
    AddProperty("Multiselect", &m_pMultiselect);
    AddProperty("Bounds", &m_pBounds);
    AddProperty("SelectionColor", &m_pSelectionColor);
    AddEvent("ListContentsChanged");
    AddEvent("SelectionChanged");
    AddEvent("SortingModeChanged");
    AddEvent("MultiselectModeChanged");
}

Listbox::~Listbox() = default;

void Listbox::EndFillProperties()
{
    ScrollContainer::EndFillProperties();
    if (m_pSorting.isSet) {
        const std::string word = a_toLower(m_pSorting.value);
        // Only these two words sort, in upper or lower case; another word means unsorted.
        SetSortingMode(word == "ascend" ? Ascending : word == "descend" ? Descending : Unsorted);
    }
    if (m_pMultiselect.isSet)
        SetMultiselect(m_pMultiselect.GetBool());
    if (m_pBounds.isSet) {
        uint32_t bounds[4];
        // The four numbers are read as left, right, top, bottom, the parameter order of
        // SetMargins.
        m_pBounds.GetColor4(bounds);
        SetMargins(int32_t(bounds[0]), int32_t(bounds[1]), int32_t(bounds[2]), int32_t(bounds[3]));
    }
    if (m_pSelectionColor.isSet)
        SetSelectionColor(m_pSelectionColor.GetColor());
}

const char* Listbox::GetTypeName() const { return "Listbox"; }

bool Listbox::IsType(std::string_view type) const { return type == "Listbox" || type == "ScrollContainer"; }

void Listbox::Initialize()
{
    ScrollContainer::Initialize();
    Guard self(this);
    if (Scrollbar* bar = GetHorzScrollbar())
        bar->SetPageSize(float(GetWidth()));
    // Setting the first bar may have ended the list, so the second is only looked up while it
    // lives.
    if (!self)
        return;
    if (Scrollbar* bar = GetVertScrollbar())
        bar->SetPageSize(float(GetHeight()));
}

// Only stores the values; the content size takes them in at the next AddItem or RemoveItem.
void Listbox::SetMargins(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    m_leftMargin = left;
    m_rightMargin = right;
    m_topMargin = top;
    m_bottomMargin = bottom;
}

int32_t Listbox::RowHeight(size_t index) const
{
    // Whole pixels, the same for hit tests, scrolling and drawing.
    const float height = m_items[index]->GetSize().second;
    // The fraction is dropped before the margins are added: an entry 18.7 high with margins of 2
    // and 3 makes a row of 23. The index must be in range.
    return int32_t(std::trunc(height)) + m_topMargin + m_bottomMargin;
}

// Calls through a member pointer to a virtual method, so an override in a subclass still runs. The
// arguments live only for the duration of the call.
void Listbox::Raise(void (Listbox::*handler)(WidgetEventArgs&))
{
    WidgetEventArgs args(this);
    (this->*handler)(args);
}

void Listbox::OnListContentsChanged(WidgetEventArgs& args) { LaunchEvent("ListContentsChanged", args); }

void Listbox::OnSelectionChanged(WidgetEventArgs& args) { LaunchEvent("SelectionChanged", args); }

void Listbox::OnSortingModeChanged(WidgetEventArgs& args) { LaunchEvent("SortingModeChanged", args); }

void Listbox::OnMultiselectModeChanged(WidgetEventArgs& args) { LaunchEvent("MultiselectModeChanged", args); }

// Entries.

void Listbox::AddItem(ListboxItem* item)
{
    if (!item)
        return;
    // The plain pointer is kept, so the entry must outlive its stay in the list. Duplicates are
    // not checked: an entry added twice takes two rows, and RemoveItem takes out the first.
    m_items.push_back(item);
    // Sorted before ContentsChanged, which works out the first visible row from the final order.
    Sort();
    ContentsChanged();
}

void Listbox::RemoveItem(ListboxItem* item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    // Only the pointer goes; the entry itself is not deleted. The rest stays in order, so no sort
    // is needed.
    m_items.erase(it);
    ContentsChanged();
}

void Listbox::ContentsChanged()
{
    // Indices moved: the Shift anchor means nothing any more.
    m_anchor = -1;
    // The content is as wide as the widest entry with its side margins and as high as all rows
    // together. Heights come from RowHeight so that the scroll range matches the drawn rows.
    float width = 0.f, height = 0.f;
    for (size_t i = 0; i < m_items.size(); ++i) {
        width = std::max(width, std::trunc(m_items[i]->GetSize().first) + float(m_leftMargin + m_rightMargin));
        height += float(RowHeight(i));
    }
    Guard self(this);
    SetContentSize(width, height);
    if (!self)
        return;
    // UpdateFirstVisible leaves the fields alone when no row ends below the offset, as in an
    // emptied list, so an index past the end has to be reset here.
    if (m_firstVisible >= m_items.size()) {
        m_firstVisible = 0;
        m_firstVisibleOffset = 0;
    }
    UpdateFirstVisible();
    Raise(&Listbox::OnListContentsChanged);
}

// Unsorted leaves the present order as it is, so going back to that mode does not restore the
// order of adding. The entries' comparisons must be strict, as std::sort requires: false for equal
// entries.
void Listbox::Sort()
{
    if (m_sortingMode == Ascending)
        std::sort(m_items.begin(), m_items.end(),
                  [](const ListboxItem* a, const ListboxItem* b) { return a->IsLessThan(*b); });
    else if (m_sortingMode == Descending)
        std::sort(m_items.begin(), m_items.end(),
                  [](const ListboxItem* a, const ListboxItem* b) { return a->IsGreaterThan(*b); });
}

// Selection.

bool Listbox::IsItemSelected(uint32_t index) const
{
    if (index >= m_items.size()) {
        a_log("Listbox::IsItemSelected - item index %i is out of range", int(index));
        return false;
    }
    return m_items[index]->IsSelected();
}

// Changes one entry without touching the others, even in single selection; OnMouseDown clears the
// rest itself. Raises the event only on a real change.
void Listbox::SetItemSelected(uint32_t index, bool selected)
{
    if (index >= m_items.size()) {
        a_log("Listbox::SetItemSelected - item index %i is out of range", int(index));
        return;
    }
    if (m_items[index]->IsSelected() == selected)
        return;
    m_items[index]->SetSelected(selected);
    Raise(&Listbox::OnSelectionChanged);
}

uint32_t Listbox::GetSelectedCount() const
{
    return uint32_t(
        std::count_if(m_items.begin(), m_items.end(), [](const ListboxItem* i) { return i->IsSelected(); }));
}

// At most one event for the whole list, raised after the loop so that handlers see the finished
// state. Without notify the caller reports the change itself.
void Listbox::ClearSelection(bool notify)
{
    bool changed = false;
    for (ListboxItem* item : m_items)
        if (item->IsSelected()) {
            item->SetSelected(false);
            changed = true;
        }
    if (changed && notify)
        Raise(&Listbox::OnSelectionChanged);
}

void Listbox::SetMultiselect(bool multiselect)
{
    if (multiselect == m_multiselect)
        return;
    m_multiselect = multiselect;
    Raise(&Listbox::OnMultiselectModeChanged);
}

void Listbox::SetSortingMode(int32_t mode)
{
    if (mode == m_sortingMode)
        return;
    m_sortingMode = mode;
    Sort();
    Raise(&Listbox::OnSortingModeChanged);
}

// Rows.

void Listbox::OnPositionChanged(WidgetEventArgs& args)
{
    // Done before the base handler, so that whatever it triggers finds the row fields matching the
    // new offset.
    UpdateFirstVisible();
    ScrollContainer::OnPositionChanged(args);
}

// Finds the first row whose bottom edge lies below the scroll offset and how far its top is from
// the widget's top. With rows of 20 and an offset of 50, row 2 spans 40 to 60 and is first, with
// an offset of -10.
void Listbox::UpdateFirstVisible()
{
    const float offsetY = GetOffsetY();
    float top = 0.f;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const float bottom = top + float(RowHeight(i));
        if (bottom > offsetY) {
            m_firstVisible = uint32_t(i);
            m_firstVisibleOffset = int32_t(top - offsetY);
            return;
        }
        top = bottom;
    }
}

int32_t Listbox::ItemAt(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return -1;
    // Starts at the first visible row's top, which may be above the widget. With row 2 first at
    // -10 and rows of 20, row 2 ends at 10 and row 3 at 30, so y 15 hits row 3.
    int32_t bottom = m_firstVisibleOffset;
    for (size_t i = m_firstVisible; i < m_items.size(); ++i) {
        bottom += RowHeight(i);
        if (bottom > y)
            return int32_t(i);
    }
    return -1;
}

void Listbox::OnMouseDown(MouseEventArgs& args)
{
    Guard self(this);
    // Other buttons and presses below the last row give -1 and go straight to the base handler.
    const int32_t n = args.button == MouseEventArgs::Left ? ItemAt(args.x, args.y) : -1;
    if (n >= 0) {
        const uint32_t index = uint32_t(n);
        const bool ctrl = (args.modifiers & ListModCtrl) != 0, shift = (args.modifiers & ListModShift) != 0;
        if (m_multiselect && ctrl) {
            if (!m_items[index]->IsSelected()) {
                SetItemSelected(index, true);
                m_anchor = n;
            } else if (GetSelectedCount() > 1) {
                // Ctrl takes an entry out only while another stays selected, so it cannot empty
                // the selection. The removed row is no use as a Shift anchor, so the anchor is
                // dropped.
                SetItemSelected(index, false);
                m_anchor = -1;
            }
        } else if (m_multiselect && shift) {
            // The anchor stays put between Shift presses. With it at 5, a press on 2 selects 2 to
            // 5, and one on 7 then selects 5 to 7 and drops the rest.
            if (m_anchor < 0)
                m_anchor = n;
            const int32_t low = std::min(m_anchor, n), high = std::max(m_anchor, n);
            for (size_t i = 0; i < m_items.size(); ++i)
                m_items[i]->SetSelected(int32_t(i) >= low && int32_t(i) <= high);
            // The rows were set directly, so the whole range is reported with one event.
            Raise(&Listbox::OnSelectionChanged);
        } else if (!m_items[index]->IsSelected() || GetSelectedCount() > 1) {
            // Cleared silently, the pressed row included, so that SetItemSelected sees a change
            // and raises the single event. A press on the only selected entry never gets here.
            ClearSelection(false);
            m_anchor = n;
            SetItemSelected(index, true);
        }
        // A handler of the selection event may have destroyed the list.
        if (!self)
            return;

        // The pressed row into view.
        if (index == m_firstVisible && m_firstVisibleOffset != 0) {
            // The row is cut off at the top, so its negative offset scrolls back by the hidden
            // part: 50 with -10 gives 40.
            SetScrollPosition(GetOffsetX(), GetOffsetY() + float(m_firstVisibleOffset));
        } else if (index > m_firstVisible) {
            int32_t bottom = m_firstVisibleOffset;
            for (size_t i = m_firstVisible; i <= index; ++i)
                bottom += RowHeight(i);
            // Scrolls only as far as needed: a row ending at 110 in a list 100 high moves the
            // content by 10.
            if (bottom > GetHeight())
                SetScrollPosition(GetOffsetX(), GetOffsetY() + float(bottom - GetHeight()));
        }
        if (!self)
            return;
    }
    ScrollContainer::OnMouseDown(args);
}

// Update and drawing.

void Listbox::UpdateSelf(float dt)
{
    // Entries scrolled out of view are updated as well.
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->Update(dt);
}

void Listbox::DrawSelection(const aRect& row)
{
    if (aGDI* gdi = SelectionPainter()) {
        gdi->color = m_selectionColor.ToARGB();
        gdi->drawRect(row, true);
    }
}

void Listbox::DrawSelf()
{
    aGraphServer* graph = aGraphServer::get();
    const aRect saved = graph ? graph->getViewport() : aRect();
    const aRect own = GetRect();
    // Clipping to both the list and the surrounding viewport cuts partly visible rows at the
    // edges. Without a graph server the rows are still passed on for drawing, just unclipped.
    if (graph)
        graph->setViewport(saved.Intersect(own));
    // The horizontal offset is applied here; the vertical one is already contained in
    // m_firstVisibleOffset.
    const int32_t x = int32_t(own.x) - int32_t(GetOffsetX());
    int32_t y = int32_t(own.y) + m_firstVisibleOffset;
    const int32_t width = GetWidth();
    for (size_t i = m_firstVisible; i < m_items.size() && y < own.Bottom(); ++i) {
        const int32_t height = RowHeight(i);
        const aRect row(x, y, width, height);
        // The selection fills the full row, margins included, and goes first so that the entry is
        // drawn over it.
        if (m_items[i]->IsSelected())
            DrawSelection(row);
        // The entry gets the row less its margins: a row of 100 by 23 with 5 left, 5 right, 2 top
        // and 3 bottom leaves 90 by 18.
        m_items[i]->Draw(aRect(x + m_leftMargin, y + m_topMargin, width - m_leftMargin - m_rightMargin,
                               height - m_topMargin - m_bottomMargin));
        y += height;
    }
    // Put back so that later drawing is not clipped to this list.
    if (graph)
        graph->setViewport(saved);
}

} // namespace GUI
