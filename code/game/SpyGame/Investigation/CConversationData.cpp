#include "game/SpyGame/Investigation/CConversationData.h"

#include "game/SpyGame/dialogs/CDialogSpeakPersonages.h"

#include "umbr/kernel/a_log.h"

void CConversationData::LogMissing(const char* operation)
{
    if (m_logged)
        return;
    m_logged = true;
    a_log("CSpeakPersonages::%s(). The conversation data is not built yet", operation);
}

void CConversationData::Setup(const aOptionsFile&, CDialogSpeakPersonages*, CRoomsManager*) { LogMissing("Setup"); }

void CConversationData::Reset(const aOptionsFile&) { LogMissing("Reset"); }

bool CConversationData::StartPersonagesDialog(CDialogSpeakPersonages* dialog, CPersonagesManager* personages,
                                              const std::string& dialogId, const std::string& playerName,
                                              const std::string& textSection, const std::string& roomName)
{
    return dialog &&
           dialog->StartPersonagesDialog(personages, &m_speaks, dialogId, playerName, textSection, roomName);
}

bool CConversationData::IsDialogHidden(CDialogSpeakPersonages* dialog) { return !dialog || dialog->GetState() == 1; }
