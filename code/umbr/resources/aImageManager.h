#pragma once
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/resources/base/aBaseManager.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// Images of "_images.list": one line is the file, the texture format for
// 16-bit display modes and the one for 32-bit modes ("bg.jpg 0565 8888").
// Registered under the line up to its last dot, plus ":" and the group;
// lookups ignore letter case.
class aImageManager : public aBaseManager, public aImageManagerInterface {
public:
    aImageManager();
    ~aImageManager() override;

    // The registered image, or null after a log line.
    aImage* GetImage(const std::string& name, const std::string& group) override;
    bool HasImage(const std::string& name, const std::string& group) override;

    void LoadFile(const std::string& folder, const std::string& line, const std::string& group) override;
    bool UnloadFile(const std::string& line, const std::string& group) override;
    std::string GetFileFromLine(const std::string& line) override;

    // The format number of a format text ("0565" -> 23, "DXT1" -> its code); 0 when unknown.
    static uint32_t FormatFromText(const std::string& text);
    size_t GetImageCount();

private:
    std::mutex m_mapMutex; // the loading thread registers while the main thread looks up
    std::map<std::string, aImage, aCaselessLess> m_images;
};
