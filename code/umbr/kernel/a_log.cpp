#include "umbr/kernel/a_log.h"

#include "umbr/util/aTimer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
constexpr size_t MessageSize = 2000;

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    aTimer timer{false}; // started with the program's globals, never reset
};

LogState& State()
{
    static LogState state;
    return state;
}
// Start the log timer while globals are initialised.
[[maybe_unused]] const bool g_logTimerStarted = (State(), true);

void WriteLine(LogState& s, const char* text)
{
    int total = static_cast<int>(s.timer.GetTime());
    int ms = s.timer.GetTimeMs() - total * 1000;
    std::fprintf(s.file, "%.2i:%.2i:%.2i.%.3i\t%s\n", total / 3600, (total % 3600) / 60, (total % 3600) % 60, ms,
                 text);
    std::fflush(s.file);
}
} // namespace

int a_log(const char* format, ...)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file)
        return 0;
    char message[MessageSize];
    if (!format) {
        std::snprintf(message, sizeof message, "%s", "a_log. NULL log string");
    } else {
        va_list args;
        va_start(args, format);
        int n = std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
        if (n < 0)
            return 0;
    }
    WriteLine(s, message);
    return 0;
}

int a_logString(const char* text)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file)
        return 0;
    WriteLine(s, text ? text : "a_log. NULL log string");
    return 0;
}

std::string a_sourceLocation(const char* path, unsigned line)
{
    const char* name = path ? path : "";
    if (const char* slash = std::strrchr(name, '\\'))
        name = slash + 1;
    char buffer[300];
    std::snprintf(buffer, sizeof buffer, "(%s, line %u)", name, line);
    return buffer;
}

namespace aLogFile {
bool Open(const std::string& path, bool truncate)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    s.file = std::fopen(path.c_str(), truncate ? "w" : "a");
    return s.file != nullptr;
}

void Close()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        std::fclose(s.file);
    s.file = nullptr;
}

bool IsOpen()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}
} // namespace aLogFile
