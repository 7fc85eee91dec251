#pragma once
#include "umbr/util/aRect.h"

#include <utility>

namespace GUI {

// An entry of a list box, implemented by whoever fills the list; the list
// box keeps pointers and never deletes entries.
class ListboxItem {
public:
    virtual ~ListboxItem();
    // Width and height; the list box uses the height.
    virtual std::pair<float, float> GetSize() const = 0;
    // Draws the entry inside a screen rectangle.
    virtual void Draw(const aRect& rect) = 0;
    virtual void Update(float dt) = 0;
    // The orders of descending and ascending sorts.
    virtual bool IsGreaterThan(const ListboxItem& other) const = 0;
    virtual bool IsLessThan(const ListboxItem& other) const = 0;

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }

private:
    bool m_selected = false;
};

} // namespace GUI
