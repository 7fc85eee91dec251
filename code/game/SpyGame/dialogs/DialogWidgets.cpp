/*
 * Looks up localised texts and puts texts and pictures into widgets, tolerating a missing widget,
 * locale server or text.
 */
#include "game/SpyGame/dialogs/DialogWidgets.h"

#include "umbr/gui/StaticImage.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"

namespace dialogwidgets {

std::u16string TextByIdOrNotFound(const std::string& textId, const std::string& section)
{
    std::u16string text = LocalisedText(textId, section);
    // A missing locale server also ends here, since LocalisedText then returns an empty text. The
    // id is widened as cp1251 bytes.
    if (text.empty())
        text = a_cp1251ToWide("String '" + textId + "' not found!");
    return text;
}

std::u16string LocalisedText(const std::string& textId, const std::string& section)
{
    aLocaleServer* locale = aLocaleServer::GetInstance();
    return locale ? locale->GetString(textId, section) : std::u16string();
}

void SetText(GUI::Widget* widget, const std::u16string& text)
{
    if (!widget)
        return;
    widget->SetText(text);
    widget->Update(0.f);
}

void SetPicture(GUI::Widget* widget, const aImage* image)
{
    // The cast also fails on a null widget, so callers need no check.
    if (auto* picture = dynamic_cast<GUI::StaticImage*>(widget))
        picture->SetImage(image);
}

} // namespace dialogwidgets
