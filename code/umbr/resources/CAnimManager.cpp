/*
 * Turns sections of animation files into stored aAnim objects and hands out pointers to them by
 * name and group. Requests are either queued and loaded in one batch or loaded directly, and both
 * ways meet in LoadFileLocked. An image manager has to be set before loading, since the frames are
 * cut from its images. One mutex guards the queue, the parsed file and the stored animations, and
 * the manager keeps ownership of what it returns.
 */
#include "umbr/resources/CAnimManager.h"

#include "platform/core/MutexLock.h"
#include "umbr/gfx/aAnim.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/kernel/a_log.h"

#include <cstdio>

namespace {

std::string MakeKey(const std::string& name, const std::string& group)
{
    return group.empty() ? name : name + ":" + group;
}

} // namespace

CAnimManager::CAnimManager() = default;

CAnimManager::~CAnimManager()
{
    plat::MutexLock lock(m_mutex);
    m_queue.clear();
    m_animations.clear();
}

void CAnimManager::SetImageManager(aImageManagerInterface* imageManager)
{
    plat::MutexLock lock(m_mutex);
    m_imageManager = imageManager;
}

void CAnimManager::AddFileToLoad(const std::string& file, const std::string& group)
{
    plat::MutexLock lock(m_mutex);
    m_queue.emplace_back(file, group);
}

void CAnimManager::LoadQueuedFiles()
{
    // The lock is held for the whole batch, so lookups wait until it ends. The loop calls
    // LoadFileLocked because LoadFile would take the same mutex again.
    plat::MutexLock lock(m_mutex);
    for (const auto& [file, group] : m_queue)
        LoadFileLocked(file, group);
    m_queue.clear();
}

void CAnimManager::ClearLoadQueue()
{
    plat::MutexLock lock(m_mutex);
    m_queue.clear();
}

void CAnimManager::OpenFile(const std::string& file)
{
    // The last parsed file is kept, so loading it under another group or unloading it next needs
    // no second read. The flag tells a file that was opened from the initial empty name.
    if (m_fileOpen && file == m_fileName)
        return;
    m_file.Clear();
    m_file.Load(file);
    m_fileName = file;
    m_fileOpen = true;
}

void CAnimManager::LoadFile(const std::string& file, const std::string& group)
{
    plat::MutexLock lock(m_mutex);
    LoadFileLocked(file, group);
}

void CAnimManager::LoadFileLocked(const std::string& file, const std::string& group)
{
    if (!m_imageManager) {
        a_log("CAnimManager. Class Not Initialized!");
        return;
    }
    OpenFile(file);
    for (m_file.FirstSection(); !m_file.IsSectionsEnd(); m_file.NextSection()) {
        const std::string key = MakeKey(m_file.GetSectionName(), group);
        // The first animation under a key wins, which keeps pointers already handed out by
        // GetAnimation valid.
        if (m_animations.count(key)) {
            a_log("AnimManager. Animation with name \"%s\" already exist!", key.c_str());
            continue;
        }
        const aImage* texture = m_imageManager->GetImage(m_file.GetValue("TextureName"), group);
        if (!texture)
            continue;
        // sscanf leaves fields it cannot read untouched, so a missing or short rectangle keeps
        // zeros there.
        short x = 0, y = 0, w = 0, h = 0;
        std::sscanf(m_file.GetValue("RectFirstSprite").c_str(), "%hi %hi %hi %hi", &x, &y, &w, &h);
        const auto frames = static_cast<int16_t>(m_file.GetInt("FramesCount"));
        float speed = 0.025f;
        if (m_file.HasKey("AnimSpeed"))
            std::sscanf(m_file.GetValue("AnimSpeed").c_str(), "%f", &speed);
        const auto mode = static_cast<int16_t>(m_file.GetIntDef("AnimMode", 1));
        const auto step = static_cast<int16_t>(m_file.GetIntDef("PixelsStep", 0));

        auto anim = std::make_unique<aAnim>();
        // Frames run left to right and wrap to the next row at the texture's right edge.
        int rx = x, ry = y;
        // With x 0, w 64, step 0 and a texture 256 wide, frames start at 0, 64, 128 and 192. Then
        // rx is 256, 256 + 64 exceeds the width, and the fifth frame starts one row down at x. A
        // count of zero or less adds no frames.
        for (int i = 0; i < frames; ++i) {
            anim->addFrame(1, texture, aRect(rx, ry, w, h));
            rx += w + step;
            if (rx + w > texture->getWidth()) {
                ry += h + step;
                rx = x;
            }
        }
        anim->gotoFirst();
        anim->setFrameTime(speed);
        // Going through uint16_t stops sign extension: a mode of -1 is stored as 65535, not
        // 0xFFFFFFFF.
        anim->defaultMode = static_cast<uint32_t>(static_cast<uint16_t>(mode));
        anim->play();
        m_animations.emplace(key, std::move(anim));
    }
}

void CAnimManager::UnloadFile(const std::string& file, const std::string& group)
{
    plat::MutexLock lock(m_mutex);
    // The file is needed again for its section names, which are the keys to erase. Erasing
    // destroys the animations, so pointers obtained earlier for them must no longer be used.
    OpenFile(file);
    for (m_file.FirstSection(); !m_file.IsSectionsEnd(); m_file.NextSection())
        m_animations.erase(MakeKey(m_file.GetSectionName(), group));
}

aAnim* CAnimManager::GetAnimation(const std::string& name, const std::string& group)
{
    {
        // The inner scope releases the mutex before the miss is logged.
        plat::MutexLock lock(m_mutex);
        auto it = m_animations.find(MakeKey(name, group));
        if (it != m_animations.end())
            return it->second.get();
    }
    if (group.empty())
        a_log("AnimManager. Cannot find animation: %s", name.c_str());
    else
        a_log("AnimManager. Cannot find animation: %s : %s", name.c_str(), group.c_str());
    return nullptr;
}

bool CAnimManager::HasAnimation(const std::string& name, const std::string& group)
{
    plat::MutexLock lock(m_mutex);
    return m_animations.count(MakeKey(name, group)) != 0;
}

size_t CAnimManager::GetAnimationCount()
{
    plat::MutexLock lock(m_mutex);
    return m_animations.size();
}

size_t CAnimManager::GetQueueSize()
{
    plat::MutexLock lock(m_mutex);
    return m_queue.size();
}
