#pragma once
#include "umbr/kernel/aFileServer.h"
#include "umbr/resources/base/aBaseManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class aAdvAnim;
class aImageManagerInterface;

// Advanced animations of "_animations.list": a line is the animation's name,
// its description is that name + ".ini" in the list's folder. Registered under
// the line, plus ":" and the group; lookups ignore letter case. Animations are
// shared: users keep the pointer while the images they draw stay loaded.
class aAdvAnimManager : public aBaseManager {
public:
    aAdvAnimManager();
    ~aAdvAnimManager() override;

    void SetImageManager(aImageManagerInterface* imageManager);

    void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
    bool UnloadFile(const std::string& line, const std::string& group) override;
    std::string GetFileFromLine(const std::string& line) override;

    // The animation, or null after a log line.
    std::shared_ptr<aAdvAnim> GetAnimation(const std::string& name, const std::string& group);
    bool HasAnimation(const std::string& name, const std::string& group);
    size_t GetAnimationCount();

private:
    std::mutex m_mapMutex;
    aImageManagerInterface* m_imageManager = nullptr;
    std::map<std::string, std::shared_ptr<aAdvAnim>, aCaselessLess> m_animations;
};
