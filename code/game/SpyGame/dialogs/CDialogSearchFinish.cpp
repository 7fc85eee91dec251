/*
 * Puts the closing words into the search notice; when there is no window, the text helper is
 * handed a null widget.
 */
#include "game/SpyGame/dialogs/CDialogSearchFinish.h"

#include "game/SpyGame/dialogs/DialogWidgets.h"

void CDialogSearchFinish::SetTextById(const std::string& textId, const std::string& section)
{
    GUI::Widget* text = m_window ? m_window->FindChild("SearchFinishText", true) : nullptr;
    dialogwidgets::SetText(text, textId.empty() ? dialogwidgets::LocalisedText("notice_search_finish")
                                                : dialogwidgets::TextByIdOrNotFound(textId, section));
}
