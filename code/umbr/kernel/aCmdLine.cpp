/*
 * Splits a command line in place: separators and closing quotes in a private copy become NULs, and
 * each entry is an offset to the start of its piece. Both constructors fill the copy; GetEntry
 * then returns pointers into it, which last no longer than the object.
 */
#include "umbr/kernel/aCmdLine.h"

#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/a_log.h"

#include <cstring>

namespace {
constexpr char Invalid[] = "invalid";
}

aCmdLine::aCmdLine()
{
    aApplication* app = aApplication::Get();
    if (!app) {
        a_log("aCmdLine. Error, aApplication object not created!");
        m_text.assign(Invalid, sizeof Invalid); // entry 0 and its NUL
        m_entries.push_back(0);
        return;
    }
    m_text = app->GetCommandLine();
    Split();
}

aCmdLine::aCmdLine(const std::string& commandLine) : m_text(commandLine) { Split(); }

const char* aCmdLine::GetEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_text.c_str() + m_entries[size_t(index)];
}

// For x "a b" (7 characters) the NUL lands at 7 and "invalid" at 8, so the offsets become 8, 0 and
// 3.
void aCmdLine::Split()
{
    // The copy is the command line, a NUL, then "invalid" for entry 0.
    size_t end = m_text.size();
    m_text.push_back('\0');
    m_entries.assign(1, m_text.size());
    m_text.append(Invalid, sizeof Invalid);

    // Taken after the last append, which may move the text; from here on characters are only
    // overwritten.
    char* text = m_text.data();
    size_t p = 0;
    while (GetCount() < MaxEntries && p < end) {
        while (p < end && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        if (text[p] == '"') {
            const char* close = static_cast<const char*>(std::memchr(text + p + 1, '"', end - p - 1));
            if (close) {
                size_t q = size_t(close - text);
                text[q] = '\0';
                m_entries.push_back(p + 1);
                p = q + 1;
                continue;
            }
            ++p; // no closing quote: the rest is read as an unquoted piece
        }
        size_t q = p;
        while (q < end && text[q] != ' ' && text[q] != '\r' && text[q] != '\n' && text[q] != '\t')
            ++q;
        m_entries.push_back(p);
        if (q >= end)
            break;
        text[q] = '\0';
        p = q + 1;
    }
}
