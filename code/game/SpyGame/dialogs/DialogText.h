#pragma once
#include "umbr/gui/Widget.h"

#include <string>

// Texts of the small dialogs.
namespace dialogtext {

// The localised text of the id in the section; "String '<id>' not found!"
// when it is missing or empty.
std::u16string ByIdOrNotFound(const std::string& textId, const std::string& section);
// The text into the widget (none: nothing), then one update step of 0 s so
// that its layout is fresh.
void Set(GUI::Widget* widget, const std::u16string& text);
// The localised text of the id in the section (empty: the global table);
// empty when missing (the locale server logs it).
std::u16string Localised(const std::string& textId, const std::string& section = "");

} // namespace dialogtext
