#pragma once
#include "umbr/gfx/aDecodedPicture.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/resources/base/aBaseManager.h"

#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class aImageDecodePool;

// Images of "_images.list": one line is the file, the texture format for
// 16-bit display modes and the one for 32-bit modes ("bg.jpg 0565 8888").
// Registered under the line up to its last dot, plus ":" and the group;
// lookups ignore letter case.
//
// Lines loaded from a list or the queue are read and decoded a few ahead on a
// pool of workers (one per core); each is still registered, logged and
// reported to the load callback by LoadFile, in the order of the lines.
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

protected:
    size_t GetPrefetchWindow() override;
    void PrefetchTask(const aLoadTask& task) override;
    void DropPrefetched() override;

private:
    // The picture PrefetchTask began for that line of that folder; not read when there is none.
    aDecodedPicture TakePrefetched(const std::string& folder, const std::string& line, bool& found);

    std::mutex m_prefetchMutex; // PrefetchTask on the loading thread, DropPrefetched on either
    std::unique_ptr<aImageDecodePool> m_pool;
    std::map<std::string, std::deque<std::future<aDecodedPicture>>> m_prefetched;
    std::mutex m_mapMutex; // the loading thread registers while the main thread looks up
    std::map<std::string, aImage, aCaselessLess> m_images;
};
