/*
 * Keeps the loaded images by name and group, and lets worker threads decode pictures ahead of
 * their turn. PrefetchTask hands a picture to the pool and keeps the future under folder and line;
 * LoadFile later takes that answer, or reads the picture itself when there is none, and registers
 * the image. One mutex guards the images and another the pool and its pending answers; no method
 * here holds both at once.
 */
#include "umbr/resources/aImageManager.h"

#include "platform/gfx/Format.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImageData.h"
#include "umbr/gfx/aImageDecodePool.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <optional>

namespace {

// "bg" in group "menu" becomes "bg:menu"; an empty group adds nothing.
std::string ImageManagerKey(const std::string& name, const std::string& group)
{
    return group.empty() ? name : name + ":" + group;
}

std::string ImageNamePart(const std::string& line)
{
    size_t dot = line.rfind('.');
    return dot == std::string::npos ? line : line.substr(0, dot);
}

// A line split into its parts: file, blank, 16-bit format, blank, 32-bit
// format [, blank, anything]. False when a part is missing.
struct LineParts {
    std::string file;
    std::string name; // the line up to its last dot
    std::string format16;
    std::string format32;
};
// "bg.png 0565 8888" gives file "bg.png", name "bg", 16-bit format "0565" and 32-bit format
// "8888". Each search is skipped once an earlier one has failed, so the single test of the last
// position catches a part missing anywhere. The parts are left untouched on failure.
bool SplitLine(const std::string& line, LineParts& parts)
{
    size_t dot = line.rfind('.');
    size_t fileEnd = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    size_t first = fileEnd == std::string::npos ? std::string::npos : line.find_first_not_of(' ', fileEnd);
    size_t firstEnd = first == std::string::npos ? std::string::npos : line.find(' ', first);
    size_t second = firstEnd == std::string::npos ? std::string::npos : line.find_first_not_of(' ', firstEnd);
    if (second == std::string::npos)
        return false;
    size_t secondEnd = line.find(' ', second);
    parts.file = line.substr(0, fileEnd);
    parts.name = line.substr(0, dot);
    parts.format16 = line.substr(first, firstEnd - first);
    parts.format32 = line.substr(second, secondEnd == std::string::npos ? std::string::npos : secondEnd - second);
    return true;
}

// The newline keeps the two parts apart: folder "a" with line "bc" and folder "ab" with line "c"
// get different keys.
std::string PrefetchKey(const std::string& folder, const std::string& line) { return folder + '\n' + line; }

} // namespace

aImageManager::aImageManager() = default;

aImageManager::~aImageManager()
{
    // The workers go before anything they could still be decoding is needed.
    DropPrefetched();
    m_pool.reset();
    std::lock_guard lock(m_mapMutex);
    m_images.clear();
}

// The match is exact, letter case included: "DXT1" is known, "dxt1" gives 0.
uint32_t aImageManager::FormatFromText(const std::string& text)
{
    using plat::gfx::Format;
    static const std::map<std::string, Format> formats = {
        {"1555", Format::A1R5G5B5}, {"4444", Format::A4R4G4B4}, {"0565", Format::R5G6B5},
        {"8888", Format::A8R8G8B8}, {"0888", Format::R8G8B8},   {"DXT1", Format::DXT1},
        {"DXT2", Format::DXT2},     {"DXT3", Format::DXT3},     {"DXT4", Format::DXT4},
        {"DXT5", Format::DXT5},
    };
    auto it = formats.find(text);
    return it == formats.end() ? 0 : static_cast<uint32_t>(it->second);
}

std::string aImageManager::GetFileFromLine(const std::string& line)
{
    size_t dot = line.rfind('.');
    size_t blank = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    if (blank == std::string::npos) {
        a_log("aImageManager: Error in line: %s", line.c_str());
        return "";
    }
    return line.substr(0, blank);
}

void aImageManager::LoadFile(const std::string& folder, const std::string& line, const std::string& group)
{
    bool prefetched = false;
    // Taken before any check can return, so an answer for a bad line or an image already loaded
    // does not stay behind in the map.
    aDecodedPicture decoded = TakePrefetched(folder, line, prefetched);
    LineParts parts;
    if (!SplitLine(line, parts)) {
        a_log("aImageManager: Error in line: %s", line.c_str());
        return;
    }
    std::string& file = parts.file;
    const std::string key = ImageManagerKey(parts.name, group);
    uint32_t format16 = FormatFromText(parts.format16);
    uint32_t format32 = FormatFromText(parts.format32);
    // Only logged: the load goes on with 0 as the unknown format.
    if (format16 == 0 || format32 == 0)
        a_log("aImageManager. Unknown image format: %s", line.c_str());

    {
        std::lock_guard lock(m_mapMutex);
        if (m_images.count(key)) {
            a_log("aImageManager. Image with name \"%s\" already loaded!", file.c_str());
            return;
        }
    }
    // Read the picture outside the lock: lookups of other images go on meanwhile.
    std::optional<aImage> image;
    if (prefetched)
        image.emplace(folder + file, format16, format32, std::move(decoded));
    else
        image.emplace(folder + file, format16, format32);
    {
        std::lock_guard lock(m_mapMutex);
        // The lock was free during the read, so another thread may have registered the key; this
        // check decides, and the earlier image stays.
        if (!m_images.emplace(key, *image).second) {
            a_log("aImageManager. Image with name \"%s\" already loaded!", file.c_str());
            return;
        }
    }
    // Reached only for a newly registered image, and with the lock released, so the callback may
    // look up images here.
    CallLoadCallback(file);
}

// With 4 workers, for example, the window is 8 lines.
size_t aImageManager::GetPrefetchWindow()
{
    // Enough lines ahead that no worker waits while the lines are taken in order.
    return 2 * size_t(aImageDecodePool::DefaultWorkers());
}

void aImageManager::PrefetchTask(const aLoadTask& task)
{
    LineParts parts;
    if (!SplitLine(task.line, parts) || HasImage(parts.name, task.group))
        return; // LoadFile tells
    const auto format = plat::gfx::Format(
        aImageData::activeFormatOf(FormatFromText(parts.format16), FormatFromText(parts.format32)));
    // Without the servers, or for a format no texture has, LoadFile logs its failure in its turn.
    if (!plat::gfx::format::IsSupported(format) || !aApplication::Get() || !aGraphServer::get())
        return;
    std::lock_guard lock(m_prefetchMutex);
    // Created by the first picture that qualifies, so a manager that never prefetches has no pool.
    if (!m_pool)
        m_pool = std::make_unique<aImageDecodePool>();
    // The group is not part of the key, so one line queued for two groups puts two answers in the
    // same queue. They come from the same file and format, so it does not matter which LoadFile
    // takes which.
    m_prefetched[PrefetchKey(task.folder, task.line)].push_back(m_pool->Decode(task.folder + parts.file, format));
}

// A LoadFile that comes after this finds no answer and reads its picture itself.
void aImageManager::DropPrefetched()
{
    // Answers still being decoded are let go: their workers finish and free them.
    std::lock_guard lock(m_prefetchMutex);
    m_prefetched.clear();
}

aDecodedPicture aImageManager::TakePrefetched(const std::string& folder, const std::string& line, bool& found)
{
    found = false;
    std::future<aDecodedPicture> answer;
    {
        std::lock_guard lock(m_prefetchMutex);
        auto it = m_prefetched.find(PrefetchKey(folder, line));
        if (it == m_prefetched.end())
            return {};
        // Moved out under the lock but waited for after it, since get() may block until a worker
        // is done and would hold up PrefetchTask meanwhile.
        answer = std::move(it->second.front());
        it->second.pop_front();
        // Empty queues are removed, so an entry that is found has at least one answer and front()
        // is valid.
        if (it->second.empty())
            m_prefetched.erase(it);
    }
    try {
        aDecodedPicture picture = answer.get();
        found = true;
        return picture;
    } catch (const std::future_error&) {
        return {}; // the pool went first: read here
    }
}

bool aImageManager::UnloadFile(const std::string& line, const std::string& group)
{
    std::lock_guard lock(m_mapMutex);
    return m_images.erase(ImageManagerKey(ImageNamePart(line), group)) != 0;
}

// The pointer leads into the map, not to a copy, so it must not be used after UnloadFile has
// removed that image.
aImage* aImageManager::GetImage(const std::string& name, const std::string& group)
{
    {
        std::lock_guard lock(m_mapMutex);
        auto it = m_images.find(ImageManagerKey(name, group));
        if (it != m_images.end())
            return &it->second;
    }
    if (group.empty())
        a_log("aImageManager. Cannot find image: %s", name.c_str());
    else
        a_log("aImageManager. Cannot find image: %s : %s", name.c_str(), group.c_str());
    return nullptr;
}

// Logs nothing, unlike GetImage, so it suits callers for whom a missing image is normal, such as
// PrefetchTask.
bool aImageManager::HasImage(const std::string& name, const std::string& group)
{
    std::lock_guard lock(m_mapMutex);
    return m_images.count(ImageManagerKey(name, group)) != 0;
}

// Pictures decoded ahead count only once LoadFile has registered them.
size_t aImageManager::GetImageCount()
{
    std::lock_guard lock(m_mapMutex);
    return m_images.size();
}
