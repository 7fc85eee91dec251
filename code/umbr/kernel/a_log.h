#pragma once
#include <string>

// The engine log: one line "HH:MM:SS.mmm\t<text>" per call, flushed at once.
// Nothing is written while no log file is open.
int a_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
int a_logString(const char* text);
// "(file, line N)": the part of the path after its last backslash.
std::string a_sourceLocation(const char* path, unsigned line);

// The log file, opened and closed by the application shell.
namespace aLogFile {
// Opens the file for appending (or anew when truncate is true).
bool Open(const std::string& path, bool truncate);
void Close();
bool IsOpen();
// Length of the open file in bytes (-1 without a file).
long long Size();
// Writes text straight to the file, without time or line end.
void WriteRaw(const char* text);
// One log line written with async-signal-safe calls only (crash handler):
// no lock, no allocation, no stdio. Lines written before were flushed already.
void WriteLineSignalSafe(const char* text);
} // namespace aLogFile
