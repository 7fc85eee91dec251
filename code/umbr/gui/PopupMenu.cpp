/*
 * Gives the menu widget its own type name and takes everything else from its base class, MenuBase.
 */
#include "umbr/gui/PopupMenu.h"

namespace GUI {

PopupMenu::PopupMenu(const std::string& name) : MenuBase(name) {}

PopupMenu::~PopupMenu() = default;

const char* PopupMenu::GetTypeName() const { return "PopupMenu"; }

bool PopupMenu::IsType(std::string_view type) const { return type == "PopupMenu" || type == "MenuBase"; }

} // namespace GUI
