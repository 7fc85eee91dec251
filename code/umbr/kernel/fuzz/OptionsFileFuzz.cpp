// Fuzz target: the options file parser with includes, then every getter.
#include "FuzzFiles.h"

#include "umbr/kernel/aOptionsFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = fuzz::Shared().Write(data, size, "f.ini", "g.ini");
    aOptionsFile file(path);
    for (file.FirstSection(); !file.IsSectionsEnd(); file.NextSection()) {
        std::string section = file.GetSectionName();
        for (file.FirstKey(); !file.IsKeysEnd(); file.NextKey()) {
            std::string key = file.GetKeyName();
            // Every getter runs on every key, whatever its text looks like; the results are
            // dropped, since only a crash or a sanitizer report counts.
            file.GetInt(key);
            file.GetFloatDef(key, 1.f);
            file.GetByteDef(key, 1);
            file.GetHexDef(key, 1);
            file.GetIntPairDef(key, {1, 2});
            file.GetPoint(key, {1.f, 2.f});
            file.GetSectionBoolDef(section, key, true);
            std::vector<std::string> list;
            std::vector<int32_t> ints;
            file.GetList(list, key);
            file.GetSectionIntList(ints, section, key);
        }
        file.GetSectionValue(section, "missing");
        // Changes the contents while the section walk is still open, so NextSection has to carry
        // on after a write.
        file.SetValue("set", "value");
    }
    // The walk has passed its last section by now, so this read and the write below start from
    // that end state.
    file.GetValue("none");
    file.SetSectionValue("none", "k", "v");
    return 0;
}
