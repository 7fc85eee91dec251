/*
 * Sends particle list lines to groups kept in a map by name, with one mutex around every access to
 * the map. SetImageManager must run first, since LoadFile logs and drops the line while there is
 * no image manager. The first line loaded for a group creates it, and unloading its last system or
 * calling RemoveGroup takes it away. The finders return plain pointers that carry no ownership and
 * are used after the lock is released.
 */
#include "umbr/resources/aParticlesManager.h"

#include "platform/core/MutexLock.h"
#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/a_log.h"

aParticlesManager::aParticlesManager() = default;

aParticlesManager::~aParticlesManager()
{
    plat::MutexLock lock(m_groupsMutex);
    m_groups.clear();
}

void aParticlesManager::SetImageManager(aImageManagerInterface* imageManager, const std::string& imageGroup)
{
    plat::MutexLock lock(m_groupsMutex);
    m_imageManager = imageManager;
    m_imageGroup = imageGroup;
}

void aParticlesManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group)
{
    plat::MutexLock lock(m_groupsMutex);
    if (!m_imageManager) {
        a_log("%s. Class not initialized!", "aParticlesManager::LoadFile");
        return;
    }
    // A new name gets a null pointer here, which the reference lets the next statement fill in
    // place. The group stays even when the line then adds no system.
    std::shared_ptr<aParticlesGroup>& found = m_groups[group];
    if (!found)
        found = std::make_shared<aParticlesGroup>(group);
    found->PLoadParticle(folder, line, m_imageManager, m_imageGroup);
}

bool aParticlesManager::UnloadFile(const std::string& line, const std::string& group)
{
    plat::MutexLock lock(m_groupsMutex);
    auto it = m_groups.find(group);
    if (it == m_groups.end())
        return false;
    const bool removed = it->second->RemoveParticle(GetFileFromLine(line), true);
    // Checked even when nothing was removed, so a group that never got a system goes here too.
    if (it->second->IsEmpty())
        m_groups.erase(it);
    return removed;
}

std::string aParticlesManager::GetFileFromLine(const std::string& line)
{
    // The name as loading reads it, so that unloading a line with commas finds it.
    std::vector<std::string> tokens = aParticlesGroup::SplitLine(line);
    return tokens.empty() ? std::string() : tokens[0];
}

bool aParticlesManager::RemoveGroup(const std::string& group)
{
    plat::MutexLock lock(m_groupsMutex);
    return m_groups.erase(group) != 0;
}

// For "spark,10,-5" in folder "fx/", task.file is "spark" and the result "fx/spark.psys".
std::string aParticlesManager::GetGroupTaskPath(const aLoadTask& task) { return task.folder + task.file + ".psys"; }

aParticlesGroup* aParticlesManager::PFindGroup(const std::string& group, bool report)
{
    plat::MutexLock lock(m_groupsMutex);
    return FindGroupLocked(group, report);
}

aParticlesGroup* aParticlesManager::FindGroupLocked(const std::string& group, bool report)
{
    auto it = m_groups.find(group);
    if (it != m_groups.end())
        return it->second.get();
    if (report)
        a_log("%s. Error, particles group \"%s\" not exist!", "aParticlesManager::PFindGroup", group.c_str());
    return nullptr;
}

aParticlesGroup* aParticlesManager::FindGroup(const std::string& group, bool report)
{
    return PFindGroup(group, report);
}

aParticleSystem* aParticlesManager::FindParticle(const std::string& name, const std::string& group, bool report)
{
    plat::MutexLock lock(m_groupsMutex);
    // Uses the variant that expects the lock to be held; PFindGroup would lock the mutex a second
    // time.
    aParticlesGroup* found = FindGroupLocked(group, report);
    return found ? found->FindParticle(name, report) : nullptr;
}

size_t aParticlesManager::GetGroupCount()
{
    plat::MutexLock lock(m_groupsMutex);
    return m_groups.size();
}
