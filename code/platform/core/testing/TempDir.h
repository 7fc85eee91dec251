#pragma once
// A private temporary folder for a test. Header only: any test target can
// include it (the include path is code/).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace testkit {

// A fresh folder <temp>/<prefix>XXXXXX, removed with everything in it when
// the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "umbr_test_")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (char* made = mkdtemp(pattern.data()))
            m_path = made;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }

    // The folder, without a trailing "/".
    const std::filesystem::path& Dir() const { return m_path; }
    // Path of a file in the folder ("" gives the folder with a trailing "/").
    std::string Path(const std::string& name = "") const { return m_path.string() + "/" + name; }
    // Writes a file (making its folders) and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::path p = Path(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

private:
    std::filesystem::path m_path;
};

// A whole file as bytes ("" when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace testkit
