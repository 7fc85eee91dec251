// Fuzz targets of one file of the investigation "Case", each a new game played
// with the input as that file: the investigation's settings
// ("_investigation.ini", INVESTIGATION_FILE unset) or the personage's AI file
// of the hall ("Hall/Mira.ai").
#include "CaseWorld.h"

#include <string_view>

#ifndef INVESTIGATION_FILE
#define INVESTIGATION_FILE "_investigation.ini"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::CaseWorld& world = *new fuzz::CaseWorld;
    world.PlayWith("_Investigations/Case/" INVESTIGATION_FILE,
                   std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
