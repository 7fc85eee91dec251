/*
 * Keeps one investigation's conversation data and lends it to the dialog that plays it. Setup ties
 * the data to the dialog and the rooms, Reset feeds it the settings again, and
 * StartPersonagesDialog passes its address on.
 */
#include "game/SpyGame/Investigation/CConversationData.h"

#include "game/SpyGame/dialogs/CDialogSpeakPersonages.h"

void CConversationData::Setup(const aOptionsFile& speaks, CDialogSpeakPersonages* dialog, CRoomsManager* rooms)
{
    m_speaks.Setup(speaks, dialog, rooms);
}

void CConversationData::Reset(const aOptionsFile& speaks) { m_speaks.Reset(speaks); }

bool CConversationData::StartPersonagesDialog(CDialogSpeakPersonages* dialog, CPersonagesManager* personages,
                                              const std::string& dialogId, const std::string& playerName,
                                              const std::string& textSection, const std::string& roomName)
{
    return dialog &&
           dialog->StartPersonagesDialog(personages, &m_speaks, dialogId, playerName, textSection, roomName);
}

// A missing dialog counts as closed, so a caller that waits for the end does not wait forever.
bool CConversationData::IsDialogHidden(CDialogSpeakPersonages* dialog) { return !dialog || dialog->GetState() == 1; }
