/*
 * Stands in for conversations: each operation reports itself through LogMissing and returns false,
 * an empty string or null, so callers see no conversation.
 */
#include "game/SpyGame/Rooms/CSpeakPersonages.h"

#include "umbr/kernel/a_log.h"

void CSpeakPersonages::LogMissing(const char* operation)
{
    // One flag serves the whole object: once StartDialog has logged, a later SelectTopic stays
    // silent.
    if (m_logged)
        return;
    m_logged = true;
    a_log("CSpeakPersonages::%s(). The conversation data is not built yet", operation);
}

bool CSpeakPersonages::StartDialog(const std::string&)
{
    LogMissing("StartDialog");
    return false;
}

bool CSpeakPersonages::ShowNextLine(bool)
{
    LogMissing("ShowNextLine");
    return false;
}

bool CSpeakPersonages::IsTopicLine()
{
    LogMissing("IsTopicLine");
    return false;
}

std::string CSpeakPersonages::GetCurrentVoice()
{
    LogMissing("GetCurrentVoice");
    return {};
}

bool CSpeakPersonages::SelectTopic(const std::string&)
{
    LogMissing("SelectTopic");
    return false;
}

const CSpeakPersonages::PortraitPlace* CSpeakPersonages::FindPortraitPlace(const std::string&)
{
    LogMissing("FindPortraitPlace");
    return nullptr;
}
