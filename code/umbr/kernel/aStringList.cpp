#include "umbr/kernel/aStringList.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_log.h"

#include <cstring>

namespace {

// The lines of the bytes; a line cut at MaxLine is logged with its number in
// the file and the file's name (when there is one).
std::vector<std::string> SplitLines(const char* bytes, size_t length, const std::string& name)
{
    std::vector<std::string> lines;
    if (!bytes)
        return lines;
    constexpr size_t MaxLine = aStringList::MaxLine;
    size_t collected = 0;   // bytes seen on the current line
    size_t start = 0;       // where the current line began
    bool tooLong = false;
    size_t lineNumber = 1;  // in the file: every LF, and every CR not before an LF, ends one
    auto store = [&](size_t end) {
        size_t keep = end - start;
        if (const void* nul = std::memchr(bytes + start, '\0', keep))
            keep = static_cast<size_t>(static_cast<const char*>(nul) - (bytes + start));
        if (keep > MaxLine)
            keep = MaxLine;
        lines.emplace_back(bytes + start, keep);
    };
    size_t i = 0;
    while (i < length) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') {
            if (collected == MaxLine && !tooLong) {
                const std::string where = name.empty() ? "" : " '" + name + "'";
                a_log("aStringList. Long string in%s line %zu", where.c_str(), lineNumber);
                tooLong = true;
            }
            ++collected;
            ++i;
            continue;
        }
        store(i);
        while (i < length && (bytes[i] == '\r' || bytes[i] == '\n')) {
            if (bytes[i] == '\n' || i + 1 == length || bytes[i + 1] != '\n')
                ++lineNumber;
            ++i;
        }
        start = i;
        collected = 0;
        tooLong = false;
    }
    if (collected > 0)
        store(length);
    return lines;
}

} // namespace

aStringList::aStringList() = default;

aStringList::aStringList(const std::string& path) { Load(path); }

aStringList::~aStringList() = default;

void aStringList::Load(const std::string& path)
{
    aFile file(path);
    m_lines = SplitLines(reinterpret_cast<const char*>(file.GetData()), file.GetSize(), path);
    m_current = 0;
}

void aStringList::SetText(const char* bytes, size_t length)
{
    m_lines = SplitLines(bytes, length, "");
    m_current = 0;
}

void aStringList::Clear()
{
    m_lines.clear();
    m_current = 0;
}

uint16_t aStringList::GetCount() const { return static_cast<uint16_t>(m_lines.size()); }

const std::string& aStringList::GetCurrent() const
{
    static const std::string empty;
    return m_current < m_lines.size() ? m_lines[m_current] : empty;
}

void aStringList::First() { m_current = 0; }

void aStringList::Next()
{
    if (m_current < m_lines.size())
        ++m_current;
}

bool aStringList::IsEnd() const { return m_current >= m_lines.size(); }

bool aStringList::IsFirst() const { return m_current == 0; }
