#include "umbr/resources/aImageManager.h"

#include "platform/gfx/Format.h"
#include "umbr/kernel/a_log.h"

namespace {

std::string MakeKey(const std::string& name, const std::string& group)
{
    return group.empty() ? name : name + ":" + group;
}

std::string NamePart(const std::string& line)
{
    size_t dot = line.rfind('.');
    return dot == std::string::npos ? line : line.substr(0, dot);
}

} // namespace

aImageManager::aImageManager() = default;

aImageManager::~aImageManager()
{
    std::lock_guard lock(m_mapMutex);
    m_images.clear();
}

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
    // file, blank, 16-bit format, blank, 32-bit format [, blank, anything]
    size_t dot = line.rfind('.');
    size_t fileEnd = dot == std::string::npos ? std::string::npos : line.find(' ', dot);
    size_t first = fileEnd == std::string::npos ? std::string::npos : line.find_first_not_of(' ', fileEnd);
    size_t firstEnd = first == std::string::npos ? std::string::npos : line.find(' ', first);
    size_t second = firstEnd == std::string::npos ? std::string::npos : line.find_first_not_of(' ', firstEnd);
    if (second == std::string::npos) {
        a_log("aImageManager: Error in line: %s", line.c_str());
        return;
    }
    size_t secondEnd = line.find(' ', second);
    std::string file = line.substr(0, fileEnd);
    std::string format16Text = line.substr(first, firstEnd - first);
    std::string format32Text =
        line.substr(second, secondEnd == std::string::npos ? std::string::npos : secondEnd - second);

    const std::string key = MakeKey(line.substr(0, dot), group);
    uint32_t format16 = FormatFromText(format16Text);
    uint32_t format32 = FormatFromText(format32Text);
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
    aImage image(folder + file, format16, format32);
    {
        std::lock_guard lock(m_mapMutex);
        if (!m_images.emplace(key, std::move(image)).second) {
            a_log("aImageManager. Image with name \"%s\" already loaded!", file.c_str());
            return;
        }
    }
    CallLoadCallback(file);
}

bool aImageManager::UnloadFile(const std::string& line, const std::string& group)
{
    std::lock_guard lock(m_mapMutex);
    return m_images.erase(MakeKey(NamePart(line), group)) != 0;
}

aImage* aImageManager::GetImage(const std::string& name, const std::string& group)
{
    {
        std::lock_guard lock(m_mapMutex);
        auto it = m_images.find(MakeKey(name, group));
        if (it != m_images.end())
            return &it->second;
    }
    if (group.empty())
        a_log("aImageManager. Cannot find image: %s", name.c_str());
    else
        a_log("aImageManager. Cannot find image: %s : %s", name.c_str(), group.c_str());
    return nullptr;
}

bool aImageManager::HasImage(const std::string& name, const std::string& group)
{
    std::lock_guard lock(m_mapMutex);
    return m_images.count(MakeKey(name, group)) != 0;
}

size_t aImageManager::GetImageCount()
{
    std::lock_guard lock(m_mapMutex);
    return m_images.size();
}
