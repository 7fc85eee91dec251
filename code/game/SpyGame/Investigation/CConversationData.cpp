#include "game/SpyGame/Investigation/CConversationData.h"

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

bool CConversationData::StartPersonagesDialog(CDialogSpeakPersonages*, CPersonagesManager*, const std::string&,
                                              const std::string&, const std::string&, const std::string&)
{
    LogMissing("StartDialog");
    return false;
}

bool CConversationData::IsDialogHidden(CDialogSpeakPersonages*)
{
    LogMissing("IsDialogHidden");
    return true;
}
