#pragma once
#include <cstddef>
#include <string>

// Where the program and the user's data live on this system. Every folder
// returned ends with "/"; an empty text means the system has no such folder.
namespace plat::folders {

// The special folders the engine knows by name.
enum class Special {
    UserProfile,
    UserDocuments,
    UserMusic,
    UserPictures,
    UserVideos,
    UserDesktop,
    UserStartMenu,
    UserPrograms,
    UserAppData,
    CommonDocuments,
    CommonMusic,
    CommonVideos,
    CommonStartMenu,
    CommonPrograms,
    CommonAppData,
};

// Folder of the running program (from /proc/self/exe); found once.
std::string ExeDir();
// Test hook: while set to a folder, ExeDir() answers it instead (a trailing "/"
// is added), so that each test process has a program folder of its own; ""
// restores the real one.
void OverrideExeDir(const std::string& dir);

// This process's private temporary folder: made with mkdtemp (mode 0700)
// under $TMPDIR or /tmp on first use (and again should it vanish), removed at
// exit when it is empty. "" when it cannot be made.
std::string TempDir();

// A special folder read from the environment at each call ($XDG_DATA_HOME,
// $XDG_CONFIG_HOME/user-dirs.dirs, $HOME); "" when not provided.
std::string SpecialFolder(Special folder);

// The longest path the system accepts, in bytes with the terminating zero.
size_t MaxPathLength();

} // namespace plat::folders
