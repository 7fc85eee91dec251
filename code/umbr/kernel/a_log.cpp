/*
 * Keeps one process-wide log file and writes timestamped lines to it. The ordinary calls share a
 * single state object, take its mutex and write through a FILE that aLogFile::Open sets and Close
 * clears. The crash path takes no lock and does not touch the FILE: it writes to a descriptor
 * number that Open publishes and Close withdraws. Both paths take their timestamps from the same
 * timer.
 */
#include "umbr/kernel/a_log.h"

#include "platform/core/CrashHandler.h"
#include "umbr/util/aTimer.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// Formatted messages are cut to 1999 characters plus the terminator; a_logString writes its text
// in full.
constexpr size_t MessageSize = 2000;

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::atomic<int> fd{-1}; // the file's descriptor, for the crash handler
    aTimer timer{false}; // started with the program's globals, never reset
};

// The state is built on first use, so another global's initialiser may log before this file's own
// globals are set up.
LogState& State()
{
    static LogState state;
    return state;
}
// Start the log timer while globals are initialised.
[[maybe_unused]] const bool g_logTimerStarted = (State(), true);

// Time since program start as hours, minutes, seconds and milliseconds; a
// clock pinned before the start reads as zero, never as negative fields.
struct LineTime {
    int h, m, s, ms;
};
LineTime Now(const LogState& s)
{
    const int totalMs = std::max(0, s.timer.GetTimeMs());
    // For example 3723045 ms gives 3723 seconds, which reads as 01:02:03.045.
    const int total = totalMs / 1000;
    return {total / 3600, (total % 3600) / 60, (total % 3600) % 60, totalMs % 1000};
}

void WriteLine(LogState& s, const char* text)
{
    LineTime t = Now(s);
    std::fprintf(s.file, "%.2i:%.2i:%.2i.%.3i\t%s\n", t.h, t.m, t.s, t.ms, text);
    std::fflush(s.file);
}

// Appends v with at least the given digits; no stdio (signal handler).
char* PutNumber(char* p, char* end, int v, int digits)
{
    char tmp[12];
    int n = 0;
    unsigned u = v < 0 ? 0u : unsigned(v);
    do {
        tmp[n++] = char('0' + u % 10);
        u /= 10;
    } while (u && n < 11);
    while (n < digits)
        tmp[n++] = '0';
    // The digits were stored lowest first, so they are copied out backwards: 7 with three digits
    // is held as "700" and written as "007".
    while (n && p < end)
        *p++ = tmp[--n];
    return p;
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
        // A formatting error drops the message, since the buffer's content cannot be relied on
        // then.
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
    s.fd = s.file ? fileno(s.file) : -1;
    return s.file != nullptr;
}

void Close()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The descriptor is withdrawn before the file closes, so a crash handler that loads it from
    // here on does not get a closed number.
    s.fd = -1;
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

long long Size()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The seek makes ftell report the file's length, wherever the stream stood before.
    if (!s.file || std::fseek(s.file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(s.file);
}

void WriteRaw(const char* text)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file && text) {
        std::fputs(text, s.file);
        std::fflush(s.file);
    }
}

void WriteLineSignalSafe(const char* text)
{
    LogState& s = State();
    // Loaded once, so the test and the write use the same number even if Close runs in between.
    int fd = s.fd.load();
    if (fd < 0 || !text)
        return;
    char line[2048];
    // One byte is held back for the line end, which is added without a check after long text has
    // been cut.
    char* end = line + sizeof line - 1;
    LineTime t = Now(s);
    char* p = PutNumber(line, end, t.h, 2);
    *p++ = ':';
    p = PutNumber(p, end, t.m, 2);
    *p++ = ':';
    p = PutNumber(p, end, t.s, 2);
    *p++ = '.';
    p = PutNumber(p, end, t.ms, 3);
    *p++ = '\t';
    while (*text && p < end)
        *p++ = *text++;
    *p++ = '\n';
    plat::crash::WriteSignalSafe(fd, line, size_t(p - line));
}
} // namespace aLogFile
