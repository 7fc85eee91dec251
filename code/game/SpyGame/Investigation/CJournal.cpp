/*
 * Answers each journal operation with LogMissing alone: the arguments go unused, and m_logged lets
 * one log line through per object, naming whichever operation was called first.
 */
#include "game/SpyGame/Investigation/CJournal.h"

#include "umbr/kernel/a_log.h"

void CJournal::LogMissing(const char* operation)
{
    if (m_logged)
        return;
    m_logged = true;
    a_log("CJournal::%s(). The journal is not built yet", operation);
}

void CJournal::SetShowSecondList(bool) { LogMissing("SetShowSecondList"); }

void CJournal::ResetForInvestigation(bool, const std::string&) { LogMissing("ResetForInvestigation"); }

void CJournal::ClearSecondList() { LogMissing("ClearSecondList"); }

void CJournal::AddNewThemeInJournal(const std::string&, const std::string&, bool)
{
    LogMissing("AddNewThemeInJournal");
}
