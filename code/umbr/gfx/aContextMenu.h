#pragma once
#include "platform/gfx/Font.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A small popup menu: items with texts, kinds and states, laid out in a column
// whose height follows the rows and whose width follows the longest text,
// measured with the font all context menus share ("ContextMenuFont").
class aContextMenu {
public:
    // Item kinds.
    enum State : int32_t { Plain = 0, Check = 1, Radio = 2, Submenu = 3 };
    // What SetRow changes.
    enum RowProperty : int32_t { RowEnabled = 0, RowChecked = 1, RowPointer = 2 };

    struct Item {
        std::string text; // UTF-8
        int32_t state = Plain;
        aContextMenu* submenu = nullptr;
    };
    struct Row {
        int32_t id = 0;
        bool enabled = true;
        bool checked = false;
        void* pointer = nullptr; // the item's submenu, or a pointer of the caller's
        float y = 0.f;
    };
    using CommandTable = std::map<int32_t, std::string>;

    static constexpr const char* FontName = "ContextMenuFont";

    // The first menu takes the servers and makes the shared font ("Arial", 16).
    aContextMenu();
    // The last menu deletes the shared font.
    ~aContextMenu();
    aContextMenu(const aContextMenu&) = delete;
    aContextMenu& operator=(const aContextMenu&) = delete;

    // Makes the shared font again with the face and size; the item height is
    // size + size / 5.
    void SetFont(const std::string& face, int size);
    // Copies the table into plain items; bounds of 0, 0 take the screen size.
    void Init(const CommandTable& table, int32_t separatorId, int32_t width, int32_t height);
    void SetItemState(int32_t id, int32_t state);
    // The item becomes a submenu item opening `menu`.
    void SetSubmenu(int32_t id, aContextMenu* menu);
    // Rebuilds the rows from the ids (a -1 ends the list early); returns the width.
    float Layout(std::span<const int32_t> ids);
    float Layout(std::initializer_list<int32_t> ids) { return Layout(std::span<const int32_t>(ids.begin(), ids.size())); }
    // For every row of the id: enabled, checked (a radio item checks within its
    // run of radio rows) or the row's pointer (value is the pointer's bits).
    void SetRow(int32_t id, int32_t property, intptr_t value);

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    int32_t GetBoundsWidth() const { return m_boundsWidth; }
    int32_t GetBoundsHeight() const { return m_boundsHeight; }
    int32_t GetSeparatorId() const { return m_separatorId; }
    const std::map<int32_t, Item>& GetItems() const { return m_items; }
    const std::vector<Row>& GetRows() const { return m_rows; }

    // The shared part.
    static int GetFontSize();
    static int GetItemHeight();
    static plat::gfx::Font* GetFont();
    static int GetUseCount();

private:
    bool IsRadioRow(size_t row) const;
    void CheckRadioRow(size_t row);

    int32_t m_boundsWidth = 0;
    int32_t m_boundsHeight = 0;
    int32_t m_separatorId = 0;
    float m_width = 0.f;
    float m_height = 0.f;
    std::map<int32_t, Item> m_items;
    std::vector<Row> m_rows;
};
