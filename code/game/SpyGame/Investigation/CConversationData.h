#pragma once
#include <string>

class aOptionsFile;
class CDialogSpeakPersonages;
class CPersonagesManager;
class CRoomsManager;

// The investigation's conversations with the non-player characters. Not built
// yet: each operation logs once that the piece is missing and answers false.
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
    bool IsDialogHidden(CDialogSpeakPersonages* dialog);

private:
    void LogMissing(const char* operation);

    bool m_logged = false;
};
