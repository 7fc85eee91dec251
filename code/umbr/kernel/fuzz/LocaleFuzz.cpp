// Fuzz target: the locale server's text table reader, lookups and unloading.
#include "FuzzFiles.h"

#include "umbr/kernel/aLocaleServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzz::Shared().Write(data, size, "t.txt", "x.txt");
    // A new server for every input, so that no table carries over from the run before; the folder
    // behind Shared() stays and its files are rewritten.
    aLocaleServer server;
    server.LoadFile(path, "");
    server.LoadFile(path, "Room");
    // Repeats the load above with the same arguments.
    server.LoadFile(path, "Room");
    for (const char* id : {"a", "ID", "x", ""}) {
        server.FindString(id, "Room");
        server.GetString(id, "");
    }
    server.UnloadFile(path, "Room");
    server.GetString("a", "Room");
    return 0;
}
