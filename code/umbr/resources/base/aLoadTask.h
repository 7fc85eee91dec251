#pragma once
#include <string>

// One queued list line of a list manager.
struct aLoadTask {
    std::string group;  // registration group ("" for none)
    std::string file;   // the file part of the line (GetFileFromLine)
    std::string line;   // the whole list line
    std::string folder; // folder of the list file, with its trailing slash
    std::string extra;  // handed through to the manager (sounds: the channel group)
};
