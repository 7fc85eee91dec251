#pragma once
#include "umbr/util/aVec2.h"

#include <string>

class aOptionsFile;

// Values of the current section of an options file that their reader cannot use
// as they stand: the reader clamps them and goes on, and the log gets one line
// naming the file (path), the section, the key and its value, and what was done:
// "aOptionsFile. Bad value in '<path>', [<section>] <key> = \"<value>\": <what>".
void a_logBadValue(const aOptionsFile& file, const std::string& path, const std::string& key,
                   const std::string& what);
// GetFloatDef for a value that must be a finite number: nan or inf gives def, told.
float a_finiteFloatDef(const aOptionsFile& file, const std::string& path, const std::string& key, float def);
// GetPoint for a point that must be finite: a coordinate that is not counts as 0, told.
aVec2 a_finitePoint(const aOptionsFile& file, const std::string& path, const std::string& key, aVec2 def);
