#pragma once
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aImageManagerInterface;
class aParticleSystem;

// Particle systems kept together under a group name, each at an offset from a
// common point; fired, stopped, reset, updated and drawn together. Filled from
// a particle list ("_particles.list"): one system a line, its file name
// without ".psys" and optionally the offset x and y, separated by commas or
// spaces.
//
// Entries hold their systems by shared pointer: a system handed out stays
// where it is, running, while the group grows or loses other entries.
class aParticlesGroup {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<aParticleSystem> system;
        aVec2 offset;
    };

    explicit aParticlesGroup(const std::string& name);
    ~aParticlesGroup();
    aParticlesGroup(const aParticlesGroup&) = delete;
    aParticlesGroup& operator=(const aParticlesGroup&) = delete;

    // False when the list does not exist; else loads every line.
    bool LoadList(const std::string& listPath, aImageManagerInterface* imageManager, const std::string& imageGroup);
    // Loads one list line from the folder; false when it adds nothing.
    bool PLoadParticle(const std::string& folder, const std::string& line, aImageManagerInterface* imageManager,
                       const std::string& imageGroup);
    // Position of the system, or -1 (logged when report is set).
    int32_t PFindParticle(const std::string& name, bool report);
    aParticleSystem* FindParticle(const std::string& name, bool report);
    bool HasParticle(const std::string& name);
    bool RemoveParticle(const std::string& name, bool report);
    bool RemoveAt(int32_t position);

    void FireAt(const aVec2& point);
    void Reset();
    void Stop();
    void Update(float dt);
    void Render();

    const std::string& GetName() const { return m_name; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    size_t GetCount() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }

    // The tokens of a list line: name, then offsets.
    static std::vector<std::string> SplitLine(const std::string& line);

private:
    void RebuildIndex();

    std::string m_name;
    std::vector<Entry> m_entries;
    std::map<std::string, int32_t> m_index;
    bool m_indexDirty = false;
};
