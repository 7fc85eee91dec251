#pragma once
#include "platform/core/Mutex.h"
#include "umbr/resources/aParticlesGroup.h"
#include "umbr/resources/base/aBaseManager.h"

#include <map>
#include <memory>
#include <string>

class aImageManagerInterface;
class aParticleSystem;

// The list manager of particle lists: one aParticlesGroup per group name the
// lists are loaded under; systems are found by name and group. Textures are
// looked up in the image manager's image group given with SetImageManager.
class aParticlesManager : public aBaseManager {
public:
    aParticlesManager();
    ~aParticlesManager() override;

    void SetImageManager(aImageManagerInterface* imageManager, const std::string& imageGroup);

    void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
    // Removes the line's system; a group left empty goes too.
    bool UnloadFile(const std::string& line, const std::string& group) override;
    // The system name of a line: its first token (commas and spaces separate tokens).
    std::string GetFileFromLine(const std::string& line) override;
    virtual bool RemoveGroup(const std::string& group);
    // folder + file + ".psys" of a task.
    virtual std::string GetGroupTaskPath(const aLoadTask& task);

    aParticlesGroup* PFindGroup(const std::string& group, bool report);
    aParticlesGroup* FindGroup(const std::string& group, bool report);
    aParticleSystem* FindParticle(const std::string& name, const std::string& group, bool report);
    size_t GetGroupCount();

private:
    aParticlesGroup* FindGroupLocked(const std::string& group, bool report) REQUIRES(m_groupsMutex);

    // The loading thread fills groups while the main thread may look up; never re-entered.
    plat::Mutex m_groupsMutex;
    aImageManagerInterface* m_imageManager GUARDED_BY(m_groupsMutex) = nullptr;
    std::string m_imageGroup GUARDED_BY(m_groupsMutex);
    std::map<std::string, std::shared_ptr<aParticlesGroup>> m_groups GUARDED_BY(m_groupsMutex);
};
