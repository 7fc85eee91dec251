#pragma once
#include <string>

// Stand-in for the file layer until aFile / file_getDir / aFileServer land:
// the text readers call only these three.
namespace a_textio {
// The whole file; "" when it cannot be read (logged) or is empty.
std::string ReadAll(const std::string& path);
// The disk path of a virtual name.
std::string Mangle(const std::string& path);
// The translated path up to and including its last backslash or "/"; "" without one.
std::string GetDir(const std::string& path);
} // namespace a_textio
