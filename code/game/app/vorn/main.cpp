#include "game/app/cMain.h"
#include "platform/core/Clock.h"
#include "umbr/util/aRandom.h"

#include <string>

namespace {
// The one application, built before the entry point.
cMain g_main;

// The arguments as one command-line text; pieces with blanks are quoted.
std::string CommandLine(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!text.empty())
            text += ' ';
        bool quote = arg.empty() || arg.find_first_of(" \t\r\n") != std::string::npos;
        text += quote ? "\"" + arg + "\"" : arg;
    }
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    a_srand(plat::clock::Ticks());
    // A failed start ends with its code (another running instance: 1, a
    // missing language: 1, a device error: its code).
    if (int result = g_main.Init("Vorn", CommandLine(argc, argv), "Lumvane Games"))
        return result;
    return g_main.Run();
}
