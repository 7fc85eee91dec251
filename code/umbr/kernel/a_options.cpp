/*
 * Reads floats and points from an options file and replaces values that are not finite, so that
 * callers can calculate with them. Each replacement is reported through a_logBadValue.
 */
#include "umbr/kernel/a_options.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/a_log.h"

#include <cmath>
#include <cstdio>

void a_logBadValue(const aOptionsFile& file, const std::string& path, const std::string& key,
                   const std::string& what)
{
    // A missing key is logged with an empty value.
    const std::string value = file.HasKey(key) ? file.GetValue(key) : "";
    const std::string line = "aOptionsFile. Bad value in '" + path + "', [" + file.GetSectionName() + "] " + key +
                             " = \"" + value + "\": " + what;
    a_logString(line.c_str());
}

float a_finiteFloatDef(const aOptionsFile& file, const std::string& path, const std::string& key, float def)
{
    const float value = file.GetFloatDef(key, def);
    if (std::isfinite(value))
        return value;
    char used[48];
    std::snprintf(used, sizeof used, "not a finite number, %g used", double(def));
    a_logBadValue(file, path, key, used);
    // The default is returned unchecked, so the caller must pass a finite one.
    return def;
}

aVec2 a_finitePoint(const aOptionsFile& file, const std::string& path, const std::string& key, aVec2 def)
{
    aVec2 point = file.GetPoint(key, def);
    if (std::isfinite(point.x) && std::isfinite(point.y))
        return point;
    // Logged before the point changes and once even if both coordinates are bad; (nan, 5) then
    // becomes (0, 5).
    a_logBadValue(file, path, key, "a coordinate that is not a finite number counts as 0");
    if (!std::isfinite(point.x))
        point.x = 0.f;
    if (!std::isfinite(point.y))
        point.y = 0.f;
    return point;
}
