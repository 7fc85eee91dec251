/*
 * Keeps particle systems in load order in a vector and finds them by name through a map from name
 * to vector position. A list line is split, checked against the map, turned into a ".psys" path
 * and appended as a new entry. Removing an entry only marks the map dirty, and the next lookup by
 * name rebuilds it. Calls on the whole group walk the vector and leave the map alone. Nothing
 * locks here, so callers sharing a group between threads must do it.
 */
#include "umbr/resources/aParticlesGroup.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <cstdlib>

aParticlesGroup::aParticlesGroup(const std::string& name) : m_name(name) {}

aParticlesGroup::~aParticlesGroup() = default;

std::vector<std::string> aParticlesGroup::SplitLine(const std::string& line)
{
    std::vector<std::string> tokens;
    a_split(line, ", ", tokens);
    return tokens;
}

bool aParticlesGroup::LoadList(const std::string& listPath, aImageManagerInterface* imageManager,
                               const std::string& imageGroup)
{
    if (!file_exists(listPath))
        return false;
    aStringList list(listPath);
    m_entries.reserve(m_entries.size() + list.GetCount());
    const std::string folder = file_getDir(listPath);
    for (list.First(); !list.IsEnd(); list.Next())
        PLoadParticle(folder, list.GetCurrent(), imageManager, imageGroup);
    return true;
}

bool aParticlesGroup::PLoadParticle(const std::string& folder, const std::string& line,
                                    aImageManagerInterface* imageManager, const std::string& imageGroup)
{
    const std::vector<std::string> tokens = SplitLine(line);
    if (tokens.empty())
        return false;
    const std::string& name = tokens[0];
    // This lookup also rebuilds a dirty index, so the write to m_index further down adds to
    // up-to-date positions.
    if (HasParticle(name)) {
        a_log("%s. Particle system \"%s\" already exist in group \"%s\"!", "aParticlesGroup::PLoadParticle",
              name.c_str(), m_name.c_str());
        return false;
    }
    // Missing offsets count as 0, as does text atof cannot read: "spark,10" gives (10, 0) and
    // "spark,10,-5" gives (10, -5).
    const aVec2 offset(tokens.size() > 1 ? static_cast<float>(std::atof(tokens[1].c_str())) : 0.f,
                       tokens.size() > 2 ? static_cast<float>(std::atof(tokens[2].c_str())) : 0.f);
    const std::string path = folder + name + ".psys";
    // A missing file adds nothing and is not logged here, unlike a duplicate name.
    if (!file_exists(path))
        return false;
    Entry entry;
    entry.name = file_getName(path);
    // Only the last extension goes, so "smoke.v2.psys" is kept as "smoke.v2".
    entry.name = entry.name.substr(0, entry.name.rfind('.'));
    entry.offset = offset;
    entry.system = std::make_shared<aParticleSystem>(path, imageManager, imageGroup);
    entry.system->Reset();
    m_entries.push_back(std::move(entry));
    m_index[name] = static_cast<int32_t>(m_entries.size() - 1);
    return true;
}

void aParticlesGroup::RebuildIndex()
{
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index.emplace(m_entries[i].name, static_cast<int32_t>(i)); // the first of a name wins
    m_indexDirty = false;
}

int32_t aParticlesGroup::PFindParticle(const std::string& name, bool report)
{
    if (m_indexDirty)
        RebuildIndex();
    auto it = m_index.find(name);
    if (it != m_index.end())
        return it->second;
    if (report)
        a_log("%s. Cannot find particle: \"%s\" in group \"%s\".", "aParticlesGroup::PFindParticle", name.c_str(),
              m_name.c_str());
    return -1;
}

aParticleSystem* aParticlesGroup::FindParticle(const std::string& name, bool report)
{
    const int32_t position = PFindParticle(name, report);
    if (position < 0 || static_cast<size_t>(position) >= m_entries.size())
        return nullptr;
    return m_entries[static_cast<size_t>(position)].system.get();
}

bool aParticlesGroup::HasParticle(const std::string& name)
{
    if (m_indexDirty)
        RebuildIndex();
    return m_index.count(name) != 0;
}

bool aParticlesGroup::RemoveParticle(const std::string& name, bool report)
{
    return RemoveAt(PFindParticle(name, report));
}

bool aParticlesGroup::RemoveAt(int32_t position)
{
    // RemoveParticle passes the -1 of a failed search straight in, and it ends here as false.
    if (position < 0 || static_cast<size_t>(position) >= m_entries.size())
        return false;
    m_entries.erase(m_entries.begin() + position);
    // Later entries have moved one place down: with three entries, removing position 1 puts the
    // entry of position 2 at 1, so the stored positions no longer hold.
    m_indexDirty = true;
    return true;
}

void aParticlesGroup::FireAt(const aVec2& point)
{
    // Each system keeps its own offset: firing at (100, 50) puts a system with offset (10, -5) at
    // (110, 45).
    for (Entry& e : m_entries)
        e.system->FireAt(point + e.offset);
}

void aParticlesGroup::Reset()
{
    for (Entry& e : m_entries)
        e.system->Reset();
}

void aParticlesGroup::Stop()
{
    for (Entry& e : m_entries)
        e.system->Stop();
}

void aParticlesGroup::Update(float dt)
{
    for (Entry& e : m_entries)
        e.system->Update(dt);
}

void aParticlesGroup::Render()
{
    for (Entry& e : m_entries)
        e.system->Render();
}
