#include "umbr/gui/ListboxItem.h"

namespace GUI {

ListboxItem::~ListboxItem() = default;

} // namespace GUI
