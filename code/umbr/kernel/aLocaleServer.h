#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The localised texts of the game: UTF-8 text tables ("id = \"text\"" lines,
// "id = file,\"name\"" for a text kept in a file of its own) held as UTF-16
// under "section:id" keys (the id alone for the global section, "").
class aLocaleServer {
public:
    aLocaleServer();
    ~aLocaleServer();
    aLocaleServer(const aLocaleServer&) = delete;
    aLocaleServer& operator=(const aLocaleServer&) = delete;

    // The instance published by the constructor; null when there is none.
    static aLocaleServer* GetInstance();

    // Parses the file under the section unless that pair is already loaded.
    void LoadFile(const std::string& path, const std::string& section);
    // Removes the ids the file defines from the section; false when the pair is not loaded.
    bool UnloadFile(const std::string& path, const std::string& section);

    // The stored text or null, without a log line. The pointer stays valid
    // until its key is unloaded or the server is destroyed.
    const std::u16string* FindString(const std::string& id, const std::string& section) const;
    // A copy of the text; a missing key is logged and gives "".
    std::u16string GetString(const std::string& id, const std::string& section) const;

private:
    struct LoadedFile {
        std::string path;
        std::string section;
    };

    static std::string MakeKey(const std::string& id, const std::string& section);
    void ParseFile(const std::string& path, const std::string& section);

    mutable std::mutex m_mutex; // the loading thread may read texts too
    std::map<std::string, std::u16string> m_texts;
    std::vector<LoadedFile> m_files;

    static std::atomic<aLocaleServer*> ms_instance;
};
