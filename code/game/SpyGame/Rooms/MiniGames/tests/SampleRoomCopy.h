#pragma once
// A written copy of a staged sample room of 1.Demo: its data, text and
// investigation files, for tests that change its data before playing it.
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/core/testing/TempDir.h"

#include <filesystem>
#include <map>
#include <string>

namespace roomtest {

// Every file below the folder by its relative path; none for a missing folder.
inline std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    if (!std::filesystem::is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = testkit::ReadFile(entry.path());
    return files;
}

// The room of that name in its folder ("Puzzles") of the staged game.
inline WrittenRoom SampleRoomCopy(const std::filesystem::path& staged, const std::string& name,
                                  const std::string& folder)
{
    WrittenRoom layout;
    layout.name = name;
    layout.folder = folder;
    const std::string sub = "_Locations/" + folder + "/" + name;
    layout.data = FilesBelow(staged / "GameData" / sub);
    layout.text = FilesBelow(staged / "GameData/Language/English" / sub);
    layout.investigation = FilesBelow(staged / "GameData/_Investigations/1.Demo" / name);
    return layout;
}

} // namespace roomtest
