#pragma once
// Test helpers for code that reads the user's folders from the environment.
// Header only: any test target can include it (the include path is code/).
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testkit {

// Sets environment variables and puts back what each was (a value, or unset)
// when Restore is called or the object goes.
class SavedEnv {
public:
    SavedEnv() = default;
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;
    ~SavedEnv() { Restore(); }

    // The value before the first Set of a name is the one put back.
    void Set(const std::string& name, const std::string& value)
    {
        bool known = false;
        for (const auto& entry : m_saved)
            known = known || entry.first == name;
        if (!known) {
            const char* old = std::getenv(name.c_str());
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    void Restore()
    {
        for (const auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        m_saved.clear();
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A fresh folder <temp>/<prefix><pid>_<n>/ (n counts the folders this process
// made) with HOME, XDG_DATA_HOME and XDG_CONFIG_HOME pointed at its home, data
// and config folders, which are left for the test to make. The folder is
// removed and the variables put back when the object goes.
class TempHome {
public:
    explicit TempHome(const std::string& prefix)
    {
        static int counter = 0;
        m_root = (std::filesystem::temp_directory_path() /
                  (prefix + std::to_string(getpid()) + "_" + std::to_string(++counter)))
                     .string() +
                 "/";
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        m_env.Set("HOME", m_root + "home");
        m_env.Set("XDG_DATA_HOME", m_root + "data");
        m_env.Set("XDG_CONFIG_HOME", m_root + "config");
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    ~TempHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // Ends with "/".
    const std::string& Root() const { return m_root; }

private:
    SavedEnv m_env;
    std::string m_root;
};

} // namespace testkit
