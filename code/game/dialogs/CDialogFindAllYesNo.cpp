/*
 * Binds the window that asks whether to start over and turns each button's click into a result
 * code. OneTimeInit must run before SetQuestion, because it finds the m_window that the question
 * widget is looked up in; a question set earlier is silently dropped.
 */
#include "game/dialogs/CDialogFindAllYesNo.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"

CDialogFindAllYesNo::~CDialogFindAllYesNo() { DisconnectAll(); }

void CDialogFindAllYesNo::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("FindAllDialogYesNo", true) : nullptr;
    GUI::Widget* frame = m_window ? m_window->FindChild("FindAllWidnowYN", true) : nullptr;
    if (frame) {
        if (GUI::Widget* yes = frame->FindChild("btn_yes", true))
            SubscribeResult(yes, "Click", 3);
        if (GUI::Widget* no = frame->FindChild("btn_no", true))
            SubscribeResult(no, "Click", 4);
    }
    CDialogBase::OneTimeInit();
}

void CDialogFindAllYesNo::SetQuestion(const std::string& textId)
{
    GUI::Widget* question = m_window ? m_window->FindChild("FindAllQuestion", true) : nullptr;
    if (!question)
        return;
    const aLocaleServer* locale = aLocaleServer::GetInstance();
    const std::u16string* text = locale ? locale->FindString(textId, "") : nullptr;
    // An id with no localised text is shown itself behind an at sign, so "ask_restart" would
    // appear as "@ask_restart".
    question->SetText(text ? *text : u"@" + a_utf8ToWide(textId));
}
