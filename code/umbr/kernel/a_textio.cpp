/*
 * Reads whole files as raw bytes and cuts folder names off paths; a file that does not open is
 * logged and reads like an empty one.
 */
#include "umbr/kernel/a_textio.h"

#include "umbr/kernel/a_log.h"

#include <fstream>
#include <iterator>

namespace a_textio {
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        a_log("file_readFullAndMalloc. Error open file: %s", path.c_str());
        return "";
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Mangle(const std::string& path) { return path; }

std::string GetDir(const std::string& path)
{
    std::string disk = Mangle(path);
    // Either separator counts: "a/b\c.txt" gives "a/b\".
    size_t cut = disk.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : disk.substr(0, cut + 1);
}
} // namespace a_textio
