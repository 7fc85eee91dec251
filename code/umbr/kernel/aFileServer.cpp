/*
 * Translates virtual names to disk paths and tells the file layer where archives may stand in for
 * folders. A name enters through translate, which hands it to the live instance; resolve picks the
 * assign by the text before the first colon, folds the rest and matches its spelling on disk,
 * while a name without a known root is treated as a disk path. setAssign fills the table that
 * resolve reads, so a root has to exist before another is defined through it. Extraction builds on
 * the same translation and keeps its records under its own mutex.
 */
#include "umbr/kernel/aFileServer.h"

#include "platform/core/Folders.h"
#include "umbr/kernel/aCaselessPaths.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Slashes(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// Joins the rest of a virtual name below its folder, dropping "." and folding
// "x/.."; false when a ".." would leave the folder.
bool FoldRest(const std::string& rest, std::string& out)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    // The bound includes rest.size() so that the empty part after a final slash is visited too;
    // empty parts are dropped, which makes "home:/x" equal to "home:x".
    while (pos <= rest.size()) {
        size_t slash = rest.find('/', pos);
        size_t end = slash == std::string::npos ? rest.size() : slash;
        std::string part = rest.substr(pos, end - pos);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
    out.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '/';
        out += parts[i];
    }
    // Joining loses the final slash, so it is put back when the text named a folder: "a/../b/"
    // leaves the part "b" and gives "b/". An empty result stays empty, since the assign's folder
    // stands for it. Without any slash, npos + 1 wraps to 0 and the whole text is tested.
    std::string last = rest.substr(rest.find_last_of('/') + 1);
    bool folder = last.empty() || last == "." || last == "..";
    if (folder && !out.empty())
        out += '/';
    return true;
}

// Folder part of a disk path, up to and including its last "/".
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Start of the first component after the folder part.
size_t ComponentStart(const std::string& folder)
{
    // "/g/data/" gives 8, the end of the text; "/g/pre" gives 3, because text without a final
    // slash is a prefix of the next component's name.
    size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The path names a ".." folder.
bool Climbs(const std::string& path)
{
    // Only a whole ".." component counts, in the sole, first, middle or last place; "..x" and
    // "a..b" do not. Backslashes must have been turned into slashes before.
    return path == ".." || path.starts_with("../") || path.find("/../") != std::string::npos || path.ends_with("/..");
}

// A plain disk path, with ".." folded as the original system folds it (by the
// text). Relative paths may find archives below the current folder, absolute
// ones none (the server narrows that down to its assigns).
aFileServer::Resolved DiskPath(std::string_view text)
{
    aFileServer::Resolved r;
    r.path = Slashes(text);
    if (Climbs(r.path)) {
        bool folder = r.path.ends_with("/..") || r.path.ends_with("/") || r.path == "..";
        r.path = fs::path(r.path).lexically_normal().string();
        if (folder && !r.path.empty() && r.path.back() != '/')
            r.path += '/';
    }
    // Tested after folding: "a/../x" has become "x" and gets floor 0, while "a/../../x" has become
    // "../x" and keeps npos, so no archive is searched for it.
    bool relative = !r.path.empty() && r.path.front() != '/';
    if (relative && !Climbs(r.path))
        r.archiveFloor = 0;
    bool missing = false;
    r.path = aCaselessPaths::shared().find(r.path, 0, &missing);
    r.onDisk = !missing;
    return r;
}

uint64_t Fnv1a(std::string_view text)
{
    // Case is folded byte by byte, so "A.png" and "a.png" hash alike, just as the m_extracted map
    // takes them for one key. The unsigned cast keeps bytes above 127 from being sign-extended
    // into the upper bits.
    uint64_t hash = 1469598103934665603ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

struct SpecialEntry {
    const char* name;
    plat::folders::Special folder;
};
using plat::folders::Special;
constexpr SpecialEntry SpecialFolders[] = {
    {"userprof", Special::UserProfile},        {"userdocs", Special::UserDocuments},
    {"usermusic", Special::UserMusic},         {"userpictures", Special::UserPictures},
    {"uservideo", Special::UserVideos},        {"userdesktop", Special::UserDesktop},
    {"userstart", Special::UserStartMenu},     {"userprogs", Special::UserPrograms},
    {"userappdata", Special::UserAppData},     {"alldocs", Special::CommonDocuments},
    {"allmusic", Special::CommonMusic},        {"allvideo", Special::CommonVideos},
    {"allstart", Special::CommonStartMenu},    {"allprogs", Special::CommonPrograms},
    {"allappdata", Special::CommonAppData},
};
} // namespace

bool aCaselessLess::operator()(std::string_view a, std::string_view b) const
{
    // A name that is a prefix of another sorts first, so "temp" comes before "tempdir". Bytes
    // compare as unsigned, which keeps the order the same whatever the signedness of char.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(LowerAscii(a[i]));
        unsigned char cb = static_cast<unsigned char>(LowerAscii(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

std::atomic<aFileServer*> aFileServer::s_instance{nullptr};

aFileServer::aFileServer(std::string_view appName) : m_appName(appName)
{
    s_instance.store(this);
    // The order matters: "home" must stand before "temp" can fall back on "home:", and "temp"
    // before the special folders can fall back on "temp:". A fallback to a root not yet defined
    // would be logged and taken as a disk path.
    setAssign("home", file_getExeDir());
    std::string temp = plat::folders::TempDir();
    setAssign("temp", temp.empty() ? "home:" : temp);
    for (const SpecialEntry& entry : SpecialFolders) {
        std::string folder = plat::folders::SpecialFolder(entry.folder);
        setAssign(entry.name, folder.empty() ? "temp:" : folder);
    }
}

aFileServer::~aFileServer()
{
    // Without any extraction the two folder names are still empty and there is nothing to remove.
    if (!m_extracted.empty()) {
        for (const auto& [source, copy] : m_extracted)
            deleteFile(copy);
        // Each goes only when empty; the private folder too, since this may run
        // after its own clean-up at exit.
        std::error_code ec;
        fs::remove(m_extractDir, ec);
        fs::remove(m_tempRoot, ec);
    }
    // Clears the pointer only if it still names this object, so a server constructed later stays
    // registered. The exchange writes to its first argument on failure, hence the local copy.
    aFileServer* self = this;
    s_instance.compare_exchange_strong(self, nullptr);
}

aFileServer* aFileServer::get() { return s_instance.load(); }

void aFileServer::setAssign(std::string_view name, std::string_view folder)
{
    std::string key(name);
    // resolve ignores a colon before index 2, so a shorter name could not be looked up.
    if (key.size() < 2) {
        a_log("aFileServer::setAssign(%s) less than 2 chars, ignored", key.c_str());
        return;
    }
    // Neither name sorting before the other means they are equal, so "HOME" is caught as well. The
    // constructor's own definition passes because the table has no "home" yet; other assigns may
    // be replaced.
    if (!aCaselessLess{}(key, "home") && !aCaselessLess{}("home", key) && m_assigns.contains("home")) {
        a_log("aFileServer::setAssign(%s) override failed!", key.c_str());
        return;
    }
    // The base's folder is copied into the new assign, so redefining the base later does not move
    // assigns already made through it.
    Assign assign;
    std::string text(folder);
    size_t colon = text.find(':');
    auto base = colon != std::string::npos && colon >= 2 ? m_assigns.find(text.substr(0, colon)) : m_assigns.end();
    if (base != m_assigns.end()) {
        // Defining a root may step out of the folder it is written through.
        std::string rest = Slashes(text.substr(colon + 1));
        std::string joined = fs::path(base->second.folder + rest).lexically_normal().string();
        if (!joined.empty() && joined.back() != '/' && (rest.empty() || rest.back() == '/'))
            joined += '/';
        assign.folder = aCaselessPaths::shared().find(joined);
        // With "home" at "/opt/game/", "home:GameData/" keeps the limit "/opt/game/", so an
        // archive standing for GameData itself can be found. "home:../shared/" becomes
        // "/opt/shared/", outside that limit, and takes its own folder instead.
        assign.limit = assign.folder.starts_with(base->second.limit) ? base->second.limit : FolderOf(assign.folder);
    } else {
        assign.folder = manglePath(text);
        assign.limit = FolderOf(assign.folder);
    }
    m_assigns.insert_or_assign(key, std::move(assign));
}

aFileServer::Resolved aFileServer::resolve(std::string_view path) const
{
    // A colon at index 0 or 1, as in "C:/x", is no root and goes to the disk path without a log
    // line.
    size_t colon = path.find(':');
    auto it = colon == std::string_view::npos || colon < 2 ? m_assigns.end() : m_assigns.find(path.substr(0, colon));
    if (it == m_assigns.end()) {
        if (colon != std::string_view::npos && colon >= 2) {
            std::string whole(path);
            a_log("aFileServer::manglePath(%s) not valid!", whole.c_str());
        }
        // Of several matching limits the shortest wins: for "/g/data/x", the limits "/g/" and
        // "/g/data/" give a floor of 3, not 8.
        Resolved r = DiskPath(path);
        // A disk path inside an assign's folder (as file_getDir gives) finds the
        // archives that the virtual name would.
        if (!r.path.empty() && r.path.front() == '/')
            for (const auto& [name, assign] : m_assigns)
                if (!assign.limit.empty() && r.path.starts_with(assign.limit) &&
                    (r.archiveFloor == std::string::npos || assign.limit.size() < r.archiveFloor))
                    r.archiveFloor = assign.limit.size();
        return r;
    }
    const Assign& assign = it->second;
    std::string rest;
    // Unlike setAssign, a lookup may not step out of the folder: "home:a/../b" is accepted,
    // "home:../b" gives an empty path, which callers take as failure.
    if (!FoldRest(Slashes(path.substr(colon + 1)), rest)) {
        std::string whole(path);
        a_log("aFileServer::manglePath(%s) not valid!", whole.c_str());
        return {};
    }
    Resolved r;
    bool missing = false;
    r.path = aCaselessPaths::shared().find(assign.folder + rest, ComponentStart(assign.folder), &missing);
    r.onDisk = !missing;
    if (!assign.limit.empty() && r.path.starts_with(assign.limit))
        r.archiveFloor = assign.limit.size();
    return r;
}

aFileServer::Resolved aFileServer::translate(std::string_view path)
{
    if (aFileServer* server = get())
        return server->resolve(path);
    return DiskPath(path);
}

std::string aFileServer::manglePath(std::string_view path) const { return resolve(path).path; }

bool aFileServer::fileExists(std::string_view path, bool inArchives) const
{
    // The name is passed on untranslated, because the file functions translate it themselves
    // through the registered instance.
    return inArchives ? file_exists(path) : file_existsOnDisk(path);
}

bool aFileServer::dirExists(std::string_view path, bool inArchives) const
{
    return inArchives ? file_dirExists(path) : file_dirExistsOnDisk(path);
}

bool aFileServer::makeDir(std::string_view path)
{
    std::string target = manglePath(path);
    if (target.empty()) {
        std::string given(path);
        a_log("aFileServer::makeDir(%s...) failed!", given.c_str());
        return false;
    }
    // Each prefix ending before a slash, then the whole path, is made in turn: "/a/b" yields "/a"
    // and "/a/b". Starting at 1 skips the empty prefix of an absolute path.
    for (size_t i = 1; i <= target.size(); ++i) {
        if (i < target.size() && target[i] != '/')
            continue;
        std::string part = target.substr(0, i);
        if (part.back() == '/')
            continue;
        std::error_code ec;
        if (fs::is_directory(part, ec))
            continue;
        // The outcome is judged by the second is_directory test, so a folder that something else
        // creates in between counts as success.
        fs::create_directory(part, ec);
        if (!fs::is_directory(part, ec)) {
            a_log("aFileServer::makeDir(%s...) failed!", part.c_str());
            return false;
        }
    }
    return true;
}

bool aFileServer::deleteFile(std::string_view path)
{
    std::string target = manglePath(path);
    std::error_code ec;
    // The directory test is needed because remove would also delete an empty folder. A file that
    // is not there counts as failure and is logged.
    bool ok = !target.empty() && !fs::is_directory(target, ec) && fs::remove(target, ec);
    if (!ok) {
        std::string given(path);
        a_log("aFileServer::deleteFile(%s) failed!", given.c_str());
    }
    return ok;
}

// Copies are named from the whole virtual name, so sources of one file name in
// different folders get their own copies.
std::string aFileServer::copyName(std::string_view path, const std::string& source)
{
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%016llx", static_cast<unsigned long long>(Fnv1a(Slashes(path))));
    std::string name = std::string(prefix) + "_" + file_getName(source);
    // "home:a/x.png" and "home:a\x.png" are separate keys in m_extracted but hash alike once
    // slashes are unified, so the second copy gets "_2_" after the hash. The caller must hold
    // m_extractMutex.
    for (int n = 2; m_copyNames.contains(name); ++n)
        name = std::string(prefix) + "_" + std::to_string(n) + "_" + file_getName(source);
    return name;
}

std::string aFileServer::extractToTemp(std::string_view path, bool rewrite)
{
    std::lock_guard lock(m_extractMutex);
    // A name already extracted returns its recorded copy even when rewrite is set.
    if (auto it = m_extracted.find(path); it != m_extracted.end())
        return it->second;
    // Reading comes first, so an unreadable or empty file gives "" before any folder is made.
    aFile file(path);
    if (!file.GetData())
        return {};
    // The private folder is asked for each time: it is made again should it vanish.
    std::string temp = plat::folders::TempDir();
    if (temp.empty()) {
        std::string given(path);
        a_log("aFileServer::extractToTemp(%s) failed!", given.c_str());
        return {};
    }
    m_tempRoot = temp;
    m_extractDir = m_appName.empty() ? temp : temp + m_appName + "/";
    if (!file_dirExistsOnDisk(m_extractDir))
        makeDir(m_extractDir);
    std::string name = copyName(path, manglePath(path));
    std::string copy = m_extractDir + name;
    // Without rewrite, a file already at that path is reused without comparing its contents.
    if ((rewrite || !file_existsOnDisk(copy)) && !file_write(copy, file.GetData(), file.GetSize())) {
        std::string given(path);
        a_log("aFileServer::extractToTemp(%s) failed!", given.c_str());
        return {};
    }
    // Recorded only after success, so a failed extraction is tried again on the next call.
    m_copyNames.insert(name);
    m_extracted.emplace(std::string(path), copy);
    return copy;
}

std::string file_getExeDir() { return plat::folders::ExeDir(); }
