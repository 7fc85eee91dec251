#pragma once
#include "umbr/gui/Widget.h"

#include <string>

class aImage;

// Texts and pictures of the small dialogs.
namespace dialogwidgets {

// The localised text of the id in the section; "String '<id>' not found!"
// when it is missing or empty.
std::u16string TextByIdOrNotFound(const std::string& textId, const std::string& section);
// The text into the widget (none: nothing), then one update step of 0 s so
// that its layout is fresh.
void SetText(GUI::Widget* widget, const std::u16string& text);
// The localised text of the id in the section (empty: the global table);
// empty when missing (the locale server logs it).
std::u16string LocalisedText(const std::string& textId, const std::string& section = "");

// The picture of an image widget (another widget: nothing), whole; null clears it.
void SetPicture(GUI::Widget* widget, const aImage* image);

} // namespace dialogwidgets
