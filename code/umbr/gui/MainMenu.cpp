/*
 * Gives a menu widget its type name; IsType also answers to the base name MenuBase.
 */
#include "umbr/gui/MainMenu.h"

namespace GUI {

MainMenu::MainMenu(const std::string& name) : MenuBase(name) {}

MainMenu::~MainMenu() = default;

const char* MainMenu::GetTypeName() const { return "MainMenu"; }

bool MainMenu::IsType(std::string_view type) const { return type == "MainMenu" || type == "MenuBase"; }

} // namespace GUI
