/*
 * Tracks open files as a stack of normalised disk paths; call Leave only after Enter returned
 * Entered, or an outer file is popped.
 */
#include "umbr/kernel/aIncludeGuard.h"

#include "umbr/kernel/a_string.h"
#include "umbr/kernel/aFileServer.h"

#include <algorithm>
#include <filesystem>

aIncludeGuard::Result aIncludeGuard::Enter(const std::string& path)
{
    std::string identity = Identity(path);
    if (std::find(m_open.begin(), m_open.end(), identity) != m_open.end())
        return Result::Loop;
    // The top-level file is counted too, hence ">": a limit of 2 allows three open files.
    if (m_open.size() > m_maxDepth)
        return Result::TooDeep;
    m_open.push_back(std::move(identity));
    return Result::Entered;
}

void aIncludeGuard::Leave()
{
    if (!m_open.empty())
        m_open.pop_back();
}

std::string aIncludeGuard::Identity(const std::string& path)
{
    std::string disk = aFileServer::translate(path).path;
    std::replace(disk.begin(), disk.end(), '\\', '/');
    return a_toLower(std::filesystem::path(disk).lexically_normal().generic_string());
}
