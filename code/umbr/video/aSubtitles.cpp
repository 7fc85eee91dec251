#include "umbr/video/aSubtitles.h"

#include "umbr/kernel/a_log.h"
#include "umbr/video/aVideoFiles.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

aSubtitles::LocaleLookup& localeLookup()
{
    static aSubtitles::LocaleLookup lookup;
    return lookup;
}

// Lines end at CR or LF; a run of them ends one line, so blank lines vanish.
// A NUL ends a line's text; a line keeps at most 2047 bytes.
std::vector<std::string> splitLines(const std::vector<uint8_t>& bytes)
{
    constexpr size_t kMaxLine = 2047;
    std::vector<std::string> lines;
    std::string line;
    bool cut = false;
    bool long_ = false;
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const uint8_t c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (long_)
                a_logString("aStringList. Long string");
            lines.push_back(std::move(line));
            line.clear();
            cut = long_ = false;
            while (i < n && (bytes[i] == '\r' || bytes[i] == '\n'))
                ++i;
            continue;
        }
        if (c == 0)
            cut = true;
        if (!cut) {
            if (line.size() < kMaxLine)
                line.push_back(char(c));
            else
                long_ = true;
        }
        ++i;
    }
    if (!line.empty()) {
        if (long_)
            a_logString("aStringList. Long string");
        lines.push_back(std::move(line));
    }
    return lines;
}

// UTF-8 to UTF-16 the engine's way: one- to three-byte sequences, decoding
// stops at the first broken sequence.
std::u16string utf8ToWide(std::string_view s)
{
    std::u16string out;
    size_t i = 0;
    auto cont = [&](size_t k) { return k < s.size() && (uint8_t(s[k]) & 0xC0) == 0x80; };
    while (i < s.size()) {
        const uint8_t b = uint8_t(s[i]);
        if (b < 128) {
            out.push_back(char16_t(b));
            ++i;
        } else if (b & 32) {
            if (!cont(i + 1) || !cont(i + 2))
                break;
            out.push_back(char16_t(((b & 15) << 12) | ((uint8_t(s[i + 1]) & 63) << 6) |
                                   (uint8_t(s[i + 2]) & 63)));
            i += 3;
        } else {
            if (!cont(i + 1))
                break;
            out.push_back(char16_t(((b & 31) << 6) | (uint8_t(s[i + 1]) & 63)));
            i += 2;
        }
    }
    return out;
}

// A scanf-like reader of "%d:%d:%d,%d --> %d:%d:%d,%d".
class Scanner {
public:
    explicit Scanner(std::string_view s) : m_s(s) {}
    void skipBlanks()
    {
        while (m_i < m_s.size() && isBlank(m_s[m_i]))
            ++m_i;
    }
    bool number(int& out)
    {
        skipBlanks();
        bool negative = false;
        if (m_i < m_s.size() && (m_s[m_i] == '-' || m_s[m_i] == '+'))
            negative = m_s[m_i++] == '-';
        const size_t first = m_i;
        int64_t v = 0;
        while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9') {
            if (v <= INT_MAX)
                v = v * 10 + (m_s[m_i] - '0');
            ++m_i;
        }
        if (m_i == first)
            return false;
        if (v > INT_MAX)
            v = negative ? int64_t(INT_MAX) + 1 : INT_MAX;
        out = int(negative ? -v : v);
        return true;
    }
    bool literal(std::string_view lit)
    {
        if (m_s.substr(m_i, lit.size()) != lit)
            return false;
        m_i += lit.size();
        return true;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    std::string_view m_s;
    size_t m_i = 0;
};

bool parseTiming(std::string_view line, int (&v)[8])
{
    Scanner sc(line);
    for (int half = 0; half < 2; ++half) {
        int* t = v + half * 4;
        if (!sc.number(t[0]) || !sc.literal(":") || !sc.number(t[1]) || !sc.literal(":") ||
            !sc.number(t[2]) || !sc.literal(","))
            return false;
        if (!sc.number(t[3]))
            return false;
        if (half == 0) {
            sc.skipBlanks();
            if (!sc.literal("-->"))
                return false;
        }
    }
    return true;
}

bool hasVisible(std::string_view line)
{
    for (char c : line)
        if (c != ' ' && c != '\t')
            return true;
    return false;
}

} // namespace

aSubtitles::aSubtitles() = default;

aSubtitles::aSubtitles(const std::string& path)
{
    Load(path);
}

aSubtitles::~aSubtitles() = default;

void aSubtitles::SetLocaleLookup(LocaleLookup lookup)
{
    localeLookup() = std::move(lookup);
}

void aSubtitles::Load(const std::string& path)
{
    Clear();
    std::vector<uint8_t> bytes;
    aVideoFiles::ReadAll(path, bytes);

    aSubtitleEntry pending;
    bool started = false;
    for (std::string& line : splitLines(bytes)) {
        if (line.size() > 2 && uint8_t(line[0]) == 0xEF && uint8_t(line[1]) == 0xBB && uint8_t(line[2]) == 0xBF)
            line.erase(0, 3);
        int t[8];
        if (!line.empty() && line[0] == '$') {
            if (started) {
                m_entries.push_back(std::move(pending));
                pending = aSubtitleEntry();
            } else {
                started = true;
            }
            pending.continuation = (line.size() >= 2 && line[1] == '+') ? 1 : 0;
        } else if (parseTiming(line, t)) {
            const int64_t s1 = int64_t(t[0]) * 3600 + int64_t(t[1]) * 60 + t[2];
            const int64_t s2 = int64_t(t[4]) * 3600 + int64_t(t[5]) * 60 + t[6];
            pending.start = float(double(s1) + t[3] * 0.001);
            pending.startMs = uint32_t(s1 * 1000 + t[3]);
            pending.end = float(double(s2) + t[7] * 0.001);
        } else if (hasVisible(line)) {
            if (line[0] == '#' && localeLookup())
                pending.lines.push_back(localeLookup()(line.substr(1)));
            else
                pending.lines.push_back(utf8ToWide(line));
        }
    }
    if (started)
        m_entries.push_back(std::move(pending));
}

void aSubtitles::Clear()
{
    m_entries.clear();
    m_clock = 0.f;
    m_current = 0;
}

void aSubtitles::Update(float seconds)
{
    if (seconds == 0.f)
        return;
    m_clock += seconds;
    if (seconds > 0.f) {
        while (m_current < m_entries.size() && m_clock >= m_entries[m_current].end)
            ++m_current;
    } else {
        // Past the end there is no entry to test: step back into the last one
        // when the clock is before its end again.
        if (m_current >= m_entries.size()) {
            if (m_entries.empty() || m_clock >= m_entries.back().end)
                return;
            m_current = uint32_t(m_entries.size() - 1);
        }
        while (m_current > 0 && m_clock <= m_entries[m_current].start)
            --m_current;
    }
}

void aSubtitles::SetTime(float seconds)
{
    m_clock = seconds;
    m_current = 0;
    while (m_current < m_entries.size()) {
        const aSubtitleEntry& e = m_entries[m_current];
        if ((e.start <= seconds && seconds <= e.end) || e.start > seconds)
            break;
        ++m_current;
    }
}

const std::vector<std::u16string>* aSubtitles::GetText() const
{
    if (m_current >= m_entries.size())
        return nullptr;
    const aSubtitleEntry& e = m_entries[m_current];
    if (e.start <= m_clock && m_clock <= e.end)
        return &e.lines;
    return nullptr;
}

bool aSubtitles::HasNext() const
{
    for (size_t i = size_t(m_current) + 1; i < m_entries.size(); ++i)
        if (m_entries[i].continuation == 0)
            return true;
    return false;
}

uint32_t aSubtitles::Next()
{
    for (size_t i = size_t(m_current) + 1; i < m_entries.size(); ++i) {
        if (m_entries[i].continuation == 0) {
            m_current = uint32_t(i);
            return m_entries[i].startMs;
        }
    }
    return 0;
}
