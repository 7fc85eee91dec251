#pragma once
#include <cstddef>
#include <string>

// Fatal signals and std::terminate: writes "crash_YYYY.MM.DD.dmp" (a text
// report with a backtrace) into the dump folder, then the engine's log lines,
// and ends the process with exit code 1. Everything done inside the handler is
// async-signal-safe: no message box, no allocation, no locks.
namespace plat::crash {

// Writes one log line; called from the handler, so it must be async-signal-safe.
using LineWriter = void (*)(const char* text);

void Install(LineWriter writer);
// Restores the handlers that were there before Install.
void Uninstall();
// The folder the dump goes to, ending in '/'; empty: no dump is written.
void SetDumpFolder(const std::string& folder);

// write(2) until all is written or it fails; usable inside the handler.
void WriteSignalSafe(int fd, const char* data, size_t size);

// "crash_YYYY.MM.DD.dmp" for a date.
std::string DumpFileName(int year, int month, int day);

} // namespace plat::crash
