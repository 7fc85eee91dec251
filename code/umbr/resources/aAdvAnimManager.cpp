/*
 * Loads advanced animations by name and hands them out as shared pointers, so one that a caller
 * still holds survives UnloadFile. A mutex guards the map and the image manager pointer, but
 * descriptions are read outside it, which is why LoadFile looks for a duplicate both before and
 * after reading.
 */
#include "umbr/resources/aAdvAnimManager.h"

#include "umbr/gfx/aAdvAnim.h"
#include "umbr/kernel/a_log.h"

namespace {

// "walk" in group "hero" becomes "walk:hero"; with an empty group the key is just "walk".
std::string AdvAnimManagerKey(const std::string& name, const std::string& group)
{
    return group.empty() ? name : name + ":" + group;
}

} // namespace

aAdvAnimManager::aAdvAnimManager() = default;

aAdvAnimManager::~aAdvAnimManager()
{
    std::lock_guard lock(m_mapMutex);
    m_animations.clear();
}

void aAdvAnimManager::SetImageManager(aImageManagerInterface* imageManager)
{
    std::lock_guard lock(m_mapMutex);
    m_imageManager = imageManager;
}

std::string aAdvAnimManager::GetFileFromLine(const std::string& line) { return line; }

void aAdvAnimManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group)
{
    aImageManagerInterface* images = nullptr;
    const std::string file = line + ".ini";
    const std::string key = AdvAnimManagerKey(line, group);
    {
        std::lock_guard lock(m_mapMutex);
        // Copied under the lock because it is used after the lock is released.
        images = m_imageManager;
        if (!images) {
            a_log("aAdvAnimManager::LoadFile(). Class Not Initialized!");
            return;
        }
        if (m_animations.count(key)) {
            a_log("aAdvAnimManager::LoadFile(). Animation with name \"%s\" already loaded!", file.c_str());
            return;
        }
    }
    auto animation = std::make_shared<aAdvAnim>();
    // A failed load registers nothing, so the same line can be tried again.
    if (!animation->Load(folder + file, images, group))
        return;
    std::lock_guard lock(m_mapMutex);
    // Another thread may have registered the key during the read; emplace then keeps the earlier
    // animation and the new one is dropped.
    if (!m_animations.emplace(key, std::move(animation)).second)
        a_log("aAdvAnimManager::LoadFile(). Animation with name \"%s\" already loaded!", file.c_str());
}

bool aAdvAnimManager::UnloadFile(const std::string& line, const std::string& group)
{
    // Declared before the lock, so it is destroyed after it: if this was the last owner, the
    // animation is freed with the mutex already released.
    std::shared_ptr<aAdvAnim> removed;
    std::lock_guard lock(m_mapMutex);
    auto it = m_animations.find(AdvAnimManagerKey(line, group));
    if (it == m_animations.end())
        return false;
    removed = std::move(it->second);
    m_animations.erase(it);
    return true;
}

std::shared_ptr<aAdvAnim> aAdvAnimManager::GetAnimation(const std::string& name, const std::string& group)
{
    {
        std::lock_guard lock(m_mapMutex);
        auto it = m_animations.find(AdvAnimManagerKey(name, group));
        if (it != m_animations.end())
            return it->second;
    }
    a_log("aAdvAnimManager. Cannot find animation: %s", name.c_str());
    return nullptr;
}

bool aAdvAnimManager::HasAnimation(const std::string& name, const std::string& group)
{
    std::lock_guard lock(m_mapMutex);
    return m_animations.count(AdvAnimManagerKey(name, group)) != 0;
}

size_t aAdvAnimManager::GetAnimationCount()
{
    std::lock_guard lock(m_mapMutex);
    return m_animations.size();
}
