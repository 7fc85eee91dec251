/*
 * Loads a subtitle file into a list of timed entries and follows which of them belongs to a
 * running clock. Load reads line by line: a "$" line closes the entry being filled and opens
 * another, a timing line sets its times, and other visible lines become its text. Update, SetTime
 * and Next move one shared index over that list, while GetText compares the entry there with the
 * clock. The index relies on entries standing in time order, since nothing here sorts them.
 */
#include "umbr/video/aSubtitles.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_string.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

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
            // Digits past INT_MAX are read but no longer added, so v stays below about 2.2e10 and
            // cannot overflow 64 bits; the value is then clamped to the int range.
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

// Fills v with hours, minutes, seconds and milliseconds, start first: "00:01:02,500 -->
// 00:01:04,000" gives 0, 1, 2, 500, 0, 1, 4, 0. Text after the eighth number is ignored.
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

void aSubtitles::Load(const std::string& path)
{
    Clear();
    aStringList list(path);

    // Lines before the first "$" also collect here and end up in the first entry; a file without
    // any "$" gives no entries.
    aSubtitleEntry pending;
    bool started = false;
    for (list.First(); !list.IsEnd(); list.Next()) {
        std::string line = list.GetCurrent();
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
            // Widened to 64 bits because large hours times 3600 overflow an int. 00:01:02,500
            // gives 62 s, so start is 62.5 and startMs 62500.
            const int64_t s1 = int64_t(t[0]) * 3600 + int64_t(t[1]) * 60 + t[2];
            const int64_t s2 = int64_t(t[4]) * 3600 + int64_t(t[5]) * 60 + t[6];
            pending.start = float(double(s1) + t[3] * 0.001);
            pending.startMs = uint32_t(s1 * 1000 + t[3]);
            pending.end = float(double(s2) + t[7] * 0.001);
        } else if (hasVisible(line)) {
            const aLocaleServer* locale = aLocaleServer::GetInstance();
            if (line[0] == '#' && locale)
                pending.lines.push_back(locale->GetString(line.substr(1), ""));
            else
                pending.lines.push_back(a_utf8ToWide(line));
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
        // Stepping back into a gap leaves the earlier entry current although the clock is past its
        // end; GetText returns null there and the next forward step moves on.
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
        // Stops at the entry that holds the time or, in a gap, at the next one to come; with
        // neither, the index ends at the size.
        if ((e.start <= seconds && seconds <= e.end) || e.start > seconds)
            break;
        ++m_current;
    }
}

// The pointer leads into m_entries, so it is good only until the next Load or Clear.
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

// Moves only the index, not the clock, so GetText can stay null until the clock reaches the entry.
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
