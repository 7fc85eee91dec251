#pragma once
#include "platform/core/Mutex.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aOptionsFile.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class aAnim;
class aImageManagerInterface;

// The game's named frame animations from "animations.ini" files: one section
// per animation, its frames cut row by row from one image of the image
// manager. Known by the section name, plus ":" and the group; lookups ignore
// letter case. Files are queued by the rooms and loaded by the resource hub's
// last load step.
class CAnimManager {
public:
    CAnimManager();
    ~CAnimManager();
    CAnimManager(const CAnimManager&) = delete;
    CAnimManager& operator=(const CAnimManager&) = delete;

    void SetImageManager(aImageManagerInterface* imageManager);
    void AddFileToLoad(const std::string& file, const std::string& group);
    // Loads every queued file in queue order, then empties the queue.
    void LoadQueuedFiles();
    void ClearLoadQueue();
    void LoadFile(const std::string& file, const std::string& group);
    // Removes the animations of the file's sections under the group.
    void UnloadFile(const std::string& file, const std::string& group);
    // The stored animation, or null after a log line.
    aAnim* GetAnimation(const std::string& name, const std::string& group);
    bool HasAnimation(const std::string& name, const std::string& group);

    size_t GetAnimationCount();
    size_t GetQueueSize();

private:
    void OpenFile(const std::string& file) REQUIRES(m_mutex);
    void LoadFileLocked(const std::string& file, const std::string& group) REQUIRES(m_mutex);

    // The loading thread loads while the main thread may look up; never re-entered.
    plat::Mutex m_mutex;
    std::map<std::string, std::unique_ptr<aAnim>, aCaselessLess> m_animations GUARDED_BY(m_mutex);
    aImageManagerInterface* m_imageManager GUARDED_BY(m_mutex) = nullptr;
    aOptionsFile m_file GUARDED_BY(m_mutex);
    std::string m_fileName GUARDED_BY(m_mutex);
    bool m_fileOpen GUARDED_BY(m_mutex) = false;
    std::vector<std::pair<std::string, std::string>> m_queue GUARDED_BY(m_mutex);
};
