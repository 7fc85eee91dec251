#include "game/SpyGame/dialogs/DialogText.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"

namespace dialogtext {

std::u16string ByIdOrNotFound(const std::string& textId, const std::string& section)
{
    std::u16string text = Localised(textId, section);
    if (text.empty())
        text = a_cp1251ToWide("String '" + textId + "' not found!");
    return text;
}

std::u16string Localised(const std::string& textId, const std::string& section)
{
    aLocaleServer* locale = aLocaleServer::GetInstance();
    return locale ? locale->GetString(textId, section) : std::u16string();
}

void Set(GUI::Widget* widget, const std::u16string& text)
{
    if (!widget)
        return;
    widget->SetText(text);
    widget->Update(0.f);
}

} // namespace dialogtext
