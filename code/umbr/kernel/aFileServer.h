#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

// Order of names without regard to ASCII case (as _stricmp orders them).
struct aCaselessLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// The virtual file system: names of the form "root:rest", where the root is an
// assign bound to a folder ("home:GameData/x.png", "userappdata:Lumvane/Vorn/").
// One instance; the file functions (aFile.h) translate every name through it
// while it exists and use names as disk paths otherwise.
class aFileServer {
public:
    // appName names the folder of the temporary copies made by extractToTemp.
    explicit aFileServer(std::string_view appName = {});
    ~aFileServer();
    aFileServer(const aFileServer&) = delete;
    aFileServer& operator=(const aFileServer&) = delete;

    // The instance, or null when there is none.
    static aFileServer* get();

    // Defines or replaces an assign; the folder is translated at once.
    void setAssign(std::string_view name, std::string_view folder);

    // Disk path of a virtual name: the assign's folder followed by the rest,
    // "\" read as "/", and components that do not exist as spelled matched
    // without regard to case. Names without a known root come back unchanged
    // (an unknown root is logged); a name whose ".." climbs above its assign's
    // folder is logged and gives "".
    std::string manglePath(std::string_view path) const;

    bool fileExists(std::string_view path, bool inArchives) const;
    bool dirExists(std::string_view path, bool inArchives) const;
    // Creates the folder and every missing parent; true when it exists at the end.
    bool makeDir(std::string_view path);
    bool deleteFile(std::string_view path);
    // Disk path of a real copy of a file that may lie in an archive, written once
    // per process into a private temporary folder; "" when it cannot be read or
    // written.
    std::string extractToTemp(std::string_view path, bool rewrite);

    // A translated name for the file layer: the disk path, and the position in it
    // from which archives may stand in for folders (npos: no archive search).
    struct Resolved {
        std::string path;
        size_t archiveFloor = std::string::npos;
        // False when a folder of the path is known to be missing on disk: only
        // an archive can hold the file.
        bool onDisk = true;
    };
    // Translates through the instance when there is one, else takes the name as
    // a disk path.
    static Resolved translate(std::string_view path);

private:
    struct Assign {
        std::string folder;
        // Archives standing for folders are searched no higher than this folder:
        // that of the first assign in the chain it was defined through.
        std::string limit;
    };

    Resolved resolve(std::string_view path) const;
    std::string copyName(std::string_view path, const std::string& source);

    std::map<std::string, Assign, aCaselessLess> m_assigns;
    std::mutex m_extractMutex;
    std::map<std::string, std::string, aCaselessLess> m_extracted; // virtual name -> copy
    std::set<std::string> m_copyNames;
    std::string m_extractDir;
    std::string m_tempRoot;
    std::string m_appName;

    static std::atomic<aFileServer*> s_instance;
};

// Folder of the program file, ending with "/".
std::string file_getExeDir();
