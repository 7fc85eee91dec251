/*
 * Keeps a menu's items by id and lays out chosen ones as rows, using one font and one set of sizes
 * shared by all menus. The first menu constructed creates the font and the last one destroyed
 * deletes it, tracked by a use count. Items come from Init, which must run before SetItemState,
 * SetSubmenu and Layout can find them. Layout builds fresh rows, so row states set through SetRow
 * last only until the next Layout.
 */
#include "umbr/gfx/aContextMenu.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>

namespace {

// What every context menu shares.
struct Shared {
    int useCount = 0;
    std::unique_ptr<plat::gfx::Font> font;
    bool fontRegistered = false; // named with the graphics server
    int fontSize = 0;
    int itemHeight = 0;
};

Shared& shared()
{
    static Shared s;
    return s;
}

// Characters of UTF-8 text.
size_t CharacterCount(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

// The name is withdrawn from the graphics server before the font object is released. Without a
// server only the flag and the font are cleared.
void DeleteSharedFont()
{
    Shared& s = shared();
    if (s.fontRegistered) {
        if (aGraphServer* graph = aGraphServer::get())
            graph->deleteFont(aContextMenu::FontName);
        s.fontRegistered = false;
    }
    s.font.reset();
}

} // namespace

aContextMenu::aContextMenu()
{
    Shared& s = shared();
    if (s.useCount == 0) {
        aApplication* app = aApplication::Get();
        // A missing server is logged but doesn't stop construction.
        if (!app)
            a_log("aContextMenu. Error, aApplication object not created!");
        if (!aGraphServer::get())
            a_log("aContextMenu. Error, aGraphServer object not created!");
        if (!app || !app->GetInputServer())
            a_log("aContextMenu. Error, aInputServer object not created!");
        SetFont("Arial", 16);
    }
    ++s.useCount;
}

aContextMenu::~aContextMenu()
{
    Shared& s = shared();
    if (--s.useCount == 0)
        DeleteSharedFont();
}

void aContextMenu::SetFont(const std::string& face, int size)
{
    Shared& s = shared();
    // The old font goes first because the new one is registered under the same name.
    DeleteSharedFont();
    if (aGraphServer* graph = aGraphServer::get()) {
        aLogFont desc;
        desc.height = size;
        desc.weight = 400;
        desc.charset = 1;
        desc.face = face;
        graph->createFont(FontName, desc, s.font);
        s.fontRegistered = true;
    }
    s.fontSize = size;
    // Integer division: size 16 gives 16 + 3 = 19. The sizes are set even without a graphics
    // server, so rows still get their heights.
    s.itemHeight = size + size / 5;
}

void aContextMenu::Init(const CommandTable& table, int32_t separatorId, int32_t width, int32_t height)
{
    // An id already present is replaced, losing its kind and submenu; ids not in the table stay.
    for (const auto& [id, text] : table)
        m_items[id] = Item{text, Plain, nullptr};
    m_separatorId = separatorId;
    if (width == 0 && height == 0) {
        aGraphServer* graph = aGraphServer::get();
        m_boundsWidth = graph ? graph->GetGameWidth() : 0;
        m_boundsHeight = graph ? graph->GetGameHeight() : 0;
    } else {
        m_boundsWidth = width;
        m_boundsHeight = height;
    }
}

void aContextMenu::SetItemState(int32_t id, int32_t state)
{
    if (auto it = m_items.find(id); it != m_items.end())
        it->second.state = state;
}

void aContextMenu::SetSubmenu(int32_t id, aContextMenu* menu)
{
    if (auto it = m_items.find(id); it != m_items.end()) {
        it->second.state = Submenu;
        it->second.submenu = menu;
    }
}

float aContextMenu::Layout(std::span<const int32_t> ids)
{
    const Shared& s = shared();
    m_rows.clear();
    float y = 4.f;
    // The candidate is chosen by character count and only that text is measured. The pointer stays
    // valid because m_items isn't changed during the layout.
    const std::string* longest = nullptr;
    size_t longestCount = 0;
    for (int32_t id : ids) {
        if (id == -1)
            break;
        const auto it = m_items.find(id);
        Row row;
        row.id = id;
        // An id without an item still takes a row, with a null pointer and no part in the width.
        row.pointer = it != m_items.end() ? it->second.submenu : nullptr;
        row.y = y;
        m_rows.push_back(row);
        // A separator is lower than an item: at font size 16 it takes int(9.6) = 9 against 19.
        // Item, separator, item then give a height of 4 + 19 + 9 + 19 + 4 = 55.
        y += id == m_separatorId ? float(int(0.6 * s.fontSize)) : float(s.itemHeight);
        if (it != m_items.end()) {
            const size_t count = CharacterCount(it->second.text);
            if (!longest || count > longestCount) {
                longest = &it->second.text;
                longestCount = count;
            }
        }
    }
    m_height = y + 4.f;

    int measured = 0;
    if (longest && s.font) {
        plat::gfx::Rect rect;
        aGraphServer* graph = aGraphServer::get();
        s.font->DrawText(graph ? graph->getDevice() : nullptr, *longest, rect, plat::gfx::Font::CalcRect, 0xFF000000);
        measured = rect.width;
    }
    m_width = float(measured + 2 * s.fontSize + 8);
    return m_width;
}

// The kind is read from the item at each call, so SetItemState affects rows already laid out.
bool aContextMenu::IsRadioRow(size_t row) const
{
    const auto it = m_items.find(m_rows[row].id);
    return it != m_items.end() && it->second.state == Radio;
}

void aContextMenu::CheckRadioRow(size_t row)
{
    // The group is the run of radio rows around this one.
    size_t end = row + 1;
    while (end < m_rows.size() && IsRadioRow(end))
        ++end;
    // Walks back from the run's end through this row to the run's start. With radio rows 2 to 4
    // and row 3 chosen, end is 5, rows 4, 3 and 2 are cleared and row 1 stops the walk. Testing i
    // before decrementing keeps the unsigned index from wrapping at row 0.
    for (size_t i = end; i-- > 0 && IsRadioRow(i);)
        m_rows[i].checked = false;
    m_rows[row].checked = true;
}

void aContextMenu::SetRow(int32_t id, int32_t property, intptr_t value)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        // The scan goes on after a match, since an id may fill several rows. If two of them share
        // a radio run, the later one ends up checked.
        if (row.id != id)
            continue;
        switch (property) {
        case RowEnabled:
            row.enabled = value != 0;
            break;
        case RowChecked:
            // Unchecking a radio row touches that row alone, so a run can be left with nothing
            // checked.
            if (value != 0 && IsRadioRow(i))
                CheckRadioRow(i);
            else
                row.checked = value != 0;
            break;
        case RowPointer:
            row.pointer = reinterpret_cast<void*>(value);
            break;
        default:
            break;
        }
    }
}

int aContextMenu::GetFontSize() { return shared().fontSize; }
int aContextMenu::GetItemHeight() { return shared().itemHeight; }
plat::gfx::Font* aContextMenu::GetFont() { return shared().font.get(); }
int aContextMenu::GetUseCount() { return shared().useCount; }
