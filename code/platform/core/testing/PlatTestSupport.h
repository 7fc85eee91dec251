/*
 * Lets tests read a whole file as bytes and change an environment variable for one scope, putting
 * the earlier state back at its end.
 */
#pragma once
#include "platform/core/testing/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testkit {
inline std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Sets an environment variable for the lifetime of the object.
struct ScopedEnv {
    std::string name;
    std::string old;
    // Tells a variable that was set to an empty text from one that was not set and so has to be
    // removed again.
    bool had;
    ScopedEnv(const char* n, const std::string& value) : name(n)
    {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (had)
            old = o;
        setenv(n, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};
} // namespace testkit
