// Fuzz target: the profiles file. The first input byte picks the mode: odd
// stores the rest as the file as it is (the check value must match), even
// appends a matching check value so that the profile records are reached. A
// file that does not load must be moved aside; what loaded must save and load
// back to the profiles written (saving puts the current profile into its entry).
#include "game/shell/Profile.h"
#include "game/shell/ProfilesManager.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/testing/TempHome.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/a_log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

struct Setup {
    testkit::TempHome home{"umbr_fuzz_profiles_"};
    std::unique_ptr<aFileServer> server;
    std::string path; // on disk

    Setup()
    {
        const char* log = std::getenv("FUZZ_LOG");
        aLogFile::Open(log ? log : "/dev/null", false);
        server = std::make_unique<aFileServer>("Vorn");
        const std::string name = ProfilesManager::GetFileName();
        server->makeDir(name.substr(0, name.rfind('/') + 1));
        path = server->manglePath(name);
    }
    ~Setup()
    {
        server.reset();
        aLogFile::Close();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    if (size == 0)
        return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (!(data[0] & 1)) {
        const uint32_t crc = aSerialize::Crc32(bytes.data(), bytes.size());
        plat::le::Append32(bytes, crc);
    }
    std::error_code ec;
    std::filesystem::remove(setup.path + ".bad", ec);
    std::ofstream(setup.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    Profile current;
    ProfilesManager manager(current);
    manager.Load();
    const bool movedAside = std::filesystem::exists(setup.path + ".bad");
    if (movedAside == std::filesystem::exists(setup.path))
        __builtin_trap(); // either kept or moved aside, never both or neither
    if (movedAside)
        return 0;

    manager.Save();
    const std::vector<Profile>& loaded = manager.GetProfiles();
    Profile again;
    ProfilesManager reread(again);
    reread.Load();
    if (std::filesystem::exists(setup.path + ".bad") || reread.GetProfiles().size() != loaded.size())
        __builtin_trap();
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (reread.GetProfiles()[i].name != loaded[i].name)
            __builtin_trap();
    }
    return 0;
}
