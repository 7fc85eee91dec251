#pragma once
#include "game/SpyGame/dialogs/CSpeakPersonages.h"

#include <string>

class aOptionsFile;
class CDialogSpeakPersonages;
class CPersonagesManager;
class CRoomsManager;

// The investigation's conversations with the non-player characters, played in
// the conversation dialog.
class CConversationData {
public:
    CConversationData() = default;
    CConversationData(const CConversationData&) = delete;
    CConversationData& operator=(const CConversationData&) = delete;

    void Setup(const aOptionsFile& speaks, CDialogSpeakPersonages* dialog, CRoomsManager* rooms);
    void Reset(const aOptionsFile& speaks);
    // Starts the conversation in the dialog; false when it does not start.
    bool StartPersonagesDialog(CDialogSpeakPersonages* dialog, CPersonagesManager* personages,
                               const std::string& dialogId, const std::string& playerName,
                               const std::string& textSection, const std::string& roomName);
    // The dialog has closed (its state is 1).
    static bool IsDialogHidden(CDialogSpeakPersonages* dialog);

    CSpeakPersonages& GetSpeaks() { return m_speaks; }

private:
    CSpeakPersonages m_speaks;
};
