/*
 * Turns fatal signals and uncaught C++ exceptions into a dated text report and ends the process
 * with exit code 1. OnSignal and OnTerminate both lead to HandleCrash, which has WriteDump create
 * the file and then sends a short message to the line writer and standard error. The heap or a
 * lock may be broken by then, so text is built in fixed buffers and written with plain system
 * calls. Whatever needs more than that, such as the time zone and loading the unwinder, is done
 * beforehand by Install and SetDumpFolder.
 */
#include "platform/core/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace plat::crash {
namespace {
constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr const char* Banner = "== !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! ==";

LineWriter g_writer = nullptr;
// Empty means that no report file is written; the message still goes out.
char g_folder[4096] = {};
long g_utcOffset = 0; // seconds east of UTC, taken outside the handler
bool g_installed = false;
// Same order as Signals, so that Uninstall can restore each action by index.
struct sigaction g_previous[std::size(Signals)];
std::terminate_handler g_previousTerminate = nullptr;
std::atomic<bool> g_inHandler{false};
// Lets the handler run even when the normal stack has overflowed. Up to five Text buffers of 8 KB
// and CopyFile's 4 KB are live at once, about 44 KB, so a larger Text needs a larger stack here.
alignas(16) char g_altStack[64 * 1024];

// A fixed buffer filled without allocation.
struct Text {
    char data[8192];
    size_t size = 0;

    void Add(const char* s)
    {
        // Text that does not fit is cut off silently; one byte is kept for the terminator.
        while (*s && size + 1 < sizeof data)
            data[size++] = *s++;
        data[size] = '\0';
    }
    void AddChar(char c)
    {
        char s[2] = {c, '\0'};
        Add(s);
    }
    // Digits are collected from the lowest up and emitted in reverse: 7 with minDigits 2 becomes
    // "07". minDigits must not exceed the 24 places of the array.
    void AddUnsigned(unsigned long long v, int minDigits = 1)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        while (n < minDigits)
            digits[n++] = '0';
        while (n)
            AddChar(digits[--n]);
    }
    void AddSigned(long long v)
    {
        if (v < 0) {
            AddChar('-');
            // Negating as unsigned also works for the smallest long long, whose positive value
            // does not fit the signed type.
            AddUnsigned(0ull - static_cast<unsigned long long>(v));
        } else
            AddUnsigned(static_cast<unsigned long long>(v));
    }
    void AddHex(unsigned long long v)
    {
        Add("0x");
        char digits[17];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[v & 15];
            v >>= 4;
        } while (v);
        while (n)
            AddChar(digits[--n]);
    }
};

// Continues after short writes and interruptions, but gives up silently on any other error, since
// a crash handler has nowhere to report it.
void WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        p += w;
        n -= size_t(w);
    }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    // Shifts the start to 0000-03-01, so that the leap day ends each counted year. Day 0 becomes
    // 719468: era 4, year of era 369, day of year 306, month index 10, which gives 1 January 1970.
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counted year that began the March before, so they add
    // one.
    y = int(yoe + era * 400 + (m <= 2));
}

// 2024, 3, 7 gives "crash_2024.03.07.dmp". With only the date in the name, a later crash on the
// same day replaces the earlier report.
void AddFileName(Text& t, int y, int m, int d)
{
    t.Add("crash_");
    t.AddUnsigned(unsigned(y), 4);
    t.AddChar('.');
    t.AddUnsigned(unsigned(m), 2);
    t.AddChar('.');
    t.AddUnsigned(unsigned(d), 2);
    t.Add(".dmp");
}

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "none";
    }
}

void WriteRegisters(Text& t, const void* context)
{
#if defined(__x86_64__)
    // The terminate path has no machine context, so its report has no register section.
    if (!context)
        return;
    const auto* uc = static_cast<const ucontext_t*>(context);
    static constexpr struct {
        int index;
        const char* name;
    } regs[] = {{REG_RIP, "rip"}, {REG_RSP, "rsp"}, {REG_RBP, "rbp"}, {REG_RAX, "rax"}, {REG_RBX, "rbx"},
                {REG_RCX, "rcx"}, {REG_RDX, "rdx"}, {REG_RSI, "rsi"}, {REG_RDI, "rdi"}, {REG_R8, "r8"},
                {REG_R9, "r9"},   {REG_R10, "r10"}, {REG_R11, "r11"}, {REG_R12, "r12"}, {REG_R13, "r13"},
                {REG_R14, "r14"}, {REG_R15, "r15"}, {REG_EFL, "eflags"}};
    t.Add("Registers:\n");
    for (const auto& r : regs) {
        t.Add("  ");
        t.Add(r.name);
        t.Add(" = ");
        t.AddHex(static_cast<unsigned long long>(uc->uc_mcontext.gregs[r.index]));
        t.AddChar('\n');
    }
#else
    (void)t;
    (void)context;
#endif
}

void CopyFile(int to, const char* path)
{
    int from = ::open(path, O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return;
    char buf[4096];
    ssize_t n;
    // Copied in pieces because the memory map can be larger than a Text buffer.
    while ((n = ::read(from, buf, sizeof buf)) > 0)
        WriteAll(to, buf, size_t(n));
    ::close(from);
}

// The report; true when the whole file was written and renamed into place.
bool WriteDump(const char* path, int sig, const siginfo_t* info, const void* context, const char* what)
{
    Text tmp;
    tmp.Add(path);
    tmp.Add(".tmp");
    int fd = ::open(tmp.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    Text t;
    t.Add("umbr crash report\n");
    if (sig) {
        t.Add("Signal: ");
        t.AddSigned(sig);
        t.Add(" (");
        t.Add(SignalName(sig));
        t.Add(")\n");
    }
    if (info) {
        t.Add("Code: ");
        t.AddSigned(info->si_code);
        t.Add("\nAddress: ");
        t.AddHex(reinterpret_cast<unsigned long long>(info->si_addr));
        t.AddChar('\n');
    }
    if (what) {
        t.Add("Uncaught exception: ");
        t.Add(what);
        t.AddChar('\n');
    }
    t.Add("Process: ");
    t.AddSigned(::getpid());
    t.Add("\nThread: ");
    t.AddSigned(static_cast<long long>(::syscall(SYS_gettid)));
    t.AddChar('\n');
    WriteRegisters(t, context);
    t.Add("Backtrace:\n");
    // The buffered part must be written before the backtrace, which goes straight to the
    // descriptor and would otherwise land ahead of it.
    WriteAll(fd, t.data, t.size);
    void* frames[64];
    int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    const char mapsTitle[] = "Memory map:\n";
    WriteAll(fd, mapsTitle, sizeof mapsTitle - 1);
    CopyFile(fd, "/proc/self/maps");
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // The final name appears only after a successful sync and close, so a file under that name is
    // a finished report.
    if (ok)
        ok = ::rename(tmp.data, path) == 0;
    if (!ok)
        ::unlink(tmp.data);
    return ok;
}

[[noreturn]] void HandleCrash(int sig, const siginfo_t* info, const void* context, const char* what)
{
    if (g_inHandler.exchange(true))
        ::_exit(1); // a fault inside the handler

    Text message;
    message.Add("Critical error!");
    if (g_folder[0]) {
        long long now = static_cast<long long>(::time(nullptr)) + g_utcOffset;
        // Rounds down for times before 1970 too: -1 gives day -1, where plain division would give
        // 0.
        long long days = now >= 0 ? now / 86400 : (now - 86399) / 86400;
        int y, m, d;
        CivilFromDays(days, y, m, d);
        Text name;
        AddFileName(name, y, m, d);
        Text path;
        path.Add(g_folder);
        path.Add(name.data);
        if (WriteDump(path.data, sig, info, context, what)) {
            message.Add(" File \"");
            message.Add(name.data);
            message.Add("\" has been saved to\n");
            message.Add(g_folder);
        }
    }
    // The writer may be running inside a signal handler, so it should neither allocate nor take
    // locks.
    if (g_writer) {
        g_writer(Banner);
        g_writer(message.data);
        g_writer(Banner);
    }
    // No message box from here: the text goes to standard error instead.
    message.AddChar('\n');
    WriteAll(STDERR_FILENO, message.data, message.size);
    ::_exit(1);
}

void OnSignal(int sig, siginfo_t* info, void* context) { HandleCrash(sig, info, context, nullptr); }

void OnTerminate()
{
    const char* what = "unknown";
    char code[32];
    try {
        // Rethrowing is how the type of the active exception is found. "none" means terminate was
        // called without one, and types not caught by name below stay "unknown".
        if (auto e = std::current_exception())
            std::rethrow_exception(e);
        what = "none";
    } catch (const std::exception& e) {
        what = e.what();
    } catch (unsigned code32) {
        std::snprintf(code, sizeof code, "0x%08X", code32);
        what = code;
    } catch (int code32) {
        std::snprintf(code, sizeof code, "0x%08X", unsigned(code32));
        what = code;
    } catch (...) {
    }
    // Signal 0 leaves out the signal line. HandleCrash does not return, so the abort that usually
    // follows terminate, and a second report through SIGABRT, never happens.
    HandleCrash(0, nullptr, nullptr, what);
}

// localtime_r is not safe in a signal handler, so the offset is kept from here. A daylight saving
// change is noticed only at the next Install or SetDumpFolder.
void TakeUtcOffset()
{
    time_t now = ::time(nullptr);
    tm local{};
    if (::localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;
}
} // namespace

void Install(LineWriter writer)
{
    g_writer = writer;
    TakeUtcOffset();
    // A repeated call only renews the writer and offset. Registering again would save our own
    // handlers as the previous ones, and Uninstall could no longer restore the originals.
    if (g_installed)
        return;
    void* warm[1];
    ::backtrace(warm, 1); // loads the unwinder now, not inside the handler

    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    ::sigaltstack(&ss, nullptr);

    struct sigaction sa{};
    sa.sa_sigaction = OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < std::size(Signals); ++i)
        ::sigaction(Signals[i], &sa, &g_previous[i]);
    g_previousTerminate = std::set_terminate(OnTerminate);
    g_installed = true;
}

void Uninstall()
{
    if (!g_installed)
        return;
    for (size_t i = 0; i < std::size(Signals); ++i)
        ::sigaction(Signals[i], &g_previous[i], nullptr);
    std::set_terminate(g_previousTerminate);
    g_writer = nullptr;
    g_folder[0] = '\0';
    g_installed = false;
}

void SetDumpFolder(const std::string& folder)
{
    TakeUtcOffset();
    // A folder that does not fit with its terminator turns the report file off rather than being
    // cut to a different path.
    if (folder.size() >= sizeof g_folder) {
        g_folder[0] = '\0';
        return;
    }
    // The file name is appended directly, so the folder must end with a slash for the report to
    // land inside it.
    std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
}

void WriteSignalSafe(int fd, const char* data, size_t size) { WriteAll(fd, data, size); }

std::string DumpFileName(int year, int month, int day)
{
    Text t;
    AddFileName(t, year, month, day);
    return t.data;
}

} // namespace plat::crash
