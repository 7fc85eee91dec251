/*
 * Parses an options file of [section] headers and key lines into a list of sections in memory, and
 * answers typed lookups from it. Load follows #include lines recursively, so the result is one
 * list in reading order, duplicates included. The section cursor chooses where calls without a
 * section name work, and the key cursor walks the keys of one section; lookups by section name
 * ignore both. The Def getters test for the key first and return the default without logging,
 * while the plain ones log a miss and give an empty text or zero. Setters change only the memory.
 */
#include "umbr/kernel/aOptionsFile.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aIncludeGuard.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// strtol with a 32-bit long: out-of-range values clamp to the 32-bit limits.
// Base 0 reads "0x" as hexadecimal and a leading "0" as octal, as "%li" does.
// Returns the number of characters used (0: nothing read).
size_t ScanLong32(std::string_view text, int base, int32_t& out)
{
    const aIntegerScan scan = a_scanInteger(text, base);
    if (!scan.used)
        return 0;
    const int64_t value = scan.negative ? -int64_t(scan.magnitude) : int64_t(scan.magnitude);
    out = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    return scan.used;
}

// Text with no number in front gives 0, the same as a real zero. The fixed base matters for
// leading zeros: 010 is 10 here but 8 in GetIntPairDef.
int32_t Atoi(std::string_view text)
{
    int32_t v = 0;
    return ScanLong32(text, 10, v) ? v : 0;
}

float Atof(const std::string& text) { return static_cast<float>(std::strtod(text.c_str(), nullptr)); }

// The directive texts of a line; each name is cut to its buffer's length.
std::string Cut(std::string_view text) { return std::string(text.substr(0, aOptionsFile::MaxName)); }

} // namespace

// One state serves the whole include tree. Because inSection is shared, keys at the top of an
// included file join the section open at the #include, and keys after the #include join the last
// section the included file opened.
struct aOptionsFile::ParseState {
    bool inSection = false; // passes into and out of included files
    aIncludeGuard includes{MaxIncludeDepth};
};

aOptionsFile::aOptionsFile() = default;

aOptionsFile::aOptionsFile(const std::string& path) { Load(path); }

aOptionsFile::~aOptionsFile() = default;

void aOptionsFile::Load(const std::string& path)
{
    Clear();
    ParseState state;
    ParseFile(path, state);
    m_section = m_sections.empty() ? None : 0;
}

void aOptionsFile::Clear()
{
    m_sections.clear();
    m_section = None;
}

// Leaves the section cursor alone: after adding to an empty list, SelectSection or FirstSection
// must run before SetValue can work.
void aOptionsFile::AddSection(const std::string& name) { m_sections.push_back(Section{name, {}}); }

void aOptionsFile::ParseFile(const std::string& path, ParseState& state)
{
    // Only an entered file reaches the Leave at the end; the two refusals return without it. A new
    // early exit further down must call Leave too, or the guard is left with an Enter that has no
    // match.
    switch (state.includes.Enter(path)) {
    case aIncludeGuard::Result::Loop:
        a_log("aOptionsFile. Recursive include skipped: %s", path.c_str());
        return;
    case aIncludeGuard::Result::TooDeep:
        a_log("aOptionsFile. Include nesting too deep, skipped: %s", path.c_str());
        return;
    case aIncludeGuard::Result::Entered:
        break;
    }

    aStringList lines(path);
    for (lines.First(); !lines.IsEnd(); lines.Next()) {
        std::string_view line = lines.GetCurrent();
        size_t pos = line.find_first_not_of(' ');
        if (pos == line.npos || line[pos] == ';')
            continue;
        line.remove_prefix(pos);

        if (line.starts_with("#include")) {
            // "#include", at least one non-quote character, then the name in quotes.
            std::string_view rest = line.substr(8);
            std::string name;
            if (!rest.empty() && rest[0] != '"') {
                size_t open = rest.find('"');
                if (open != rest.npos) {
                    rest.remove_prefix(open + 1);
                    name = Cut(rest.substr(0, rest.find('"')));
                }
            }
            if (name.empty())
                continue;
            // A translated path with a slash is used as it is; otherwise the name is taken
            // relative to the directory of the including file, not of the first one loaded.
            std::string translated = aFileServer::translate(name).path;
            std::string nested =
                translated.find_first_of("\\/") != std::string::npos ? translated : file_getDir(path) + name;
            ParseFile(nested, state);
            continue;
        }

        // A repeated header opens another section of the same name instead of merging;
        // SelectSection and FindSection then stop at the first. A header without a closing bracket
        // takes the rest of the line as its name.
        if (line[0] == '[') {
            std::string_view name = line.substr(1);
            m_sections.push_back(Section{Cut(name.substr(0, name.find(']'))), {}});
            state.inSection = true;
            continue;
        }

        // Guards the back() below: with no section yet, the key is logged and dropped.
        if (!state.inSection) {
            a_logString(("aOptionsFile. Incorrect file: " + path).c_str());
            continue;
        }
        // Traced on "speed = 10 ; fast": the name ends at the first blank, the value starts after
        // the blanks and the equals sign and ends before the semicolon, giving "speed" and "10 "
        // with its trailing space. A name standing alone gets an empty value.
        size_t nameEnd = line.find_first_of(" =");
        if (nameEnd == line.npos)
            nameEnd = line.size();
        Key key;
        key.name = Cut(line.substr(0, nameEnd));
        size_t valueStart = line.find_first_not_of(" =", nameEnd);
        if (valueStart != line.npos) {
            std::string_view value = line.substr(valueStart);
            key.value = Cut(value.substr(0, value.find(';')));
        }
        m_sections.back().keys.push_back(std::move(key));
    }
    state.includes.Leave();
}

// --- cursors ---------------------------------------------------------------

void aOptionsFile::FirstSection() { m_section = m_sections.empty() ? None : 0; }

void aOptionsFile::NextSection()
{
    if (m_section == None)
        return;
    ++m_section;
    if (m_section >= m_sections.size())
        m_section = None;
}

bool aOptionsFile::IsSectionsEnd() const { return m_section == None; }

// Picks the first section of that name. On failure the cursor stays, so a caller that ignores the
// result goes on reading the earlier section.
bool aOptionsFile::SelectSection(const std::string& name)
{
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].name == name) {
            m_section = i;
            return true;
        }
    }
    return false;
}

std::string aOptionsFile::GetSectionName() const
{
    const Section* s = Current();
    return s ? s->name : std::string();
}

const aOptionsFile::Section* aOptionsFile::Current() const
{
    return m_section < m_sections.size() ? &m_sections[m_section] : nullptr;
}

// True means that there is a current section, not that it has keys; a walk has to test IsKeysEnd
// before reading.
bool aOptionsFile::FirstKey()
{
    const Section* s = Current();
    if (!s)
        return false;
    m_keySection = m_section;
    m_key = s->keys.empty() ? None : 0;
    return true;
}

// Also true when it steps past the last key, so the result does not tell that a key is there.
bool aOptionsFile::NextKey()
{
    if (IsKeysEnd())
        return false;
    ++m_key;
    if (m_key >= m_sections[m_section].keys.size())
        m_key = None;
    return true;
}

bool aOptionsFile::IsKeysEnd() const
{
    // A cursor left in another section (or a file loaded since) counts as ended.
    const Section* s = Current();
    return !s || m_keySection != m_section || m_key >= s->keys.size();
}

std::string aOptionsFile::GetKeyName() const
{
    return IsKeysEnd() ? std::string() : m_sections[m_section].keys[m_key].name;
}

std::string aOptionsFile::GetKeyValue() const
{
    return IsKeysEnd() ? std::string() : m_sections[m_section].keys[m_key].value;
}

// --- lookups ---------------------------------------------------------------

const aOptionsFile::Key* aOptionsFile::FindKey(const Section& section, const std::string& key) const
{
    // The match is exact and the first of repeated keys wins; later ones show up only in a cursor
    // walk.
    for (const Key& k : section.keys)
        if (k.name == key)
            return &k;
    return nullptr;
}

const aOptionsFile::Section* aOptionsFile::FindSection(const std::string& name) const
{
    for (const Section& s : m_sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

bool aOptionsFile::HasKey(const std::string& key) const
{
    const Section* s = Current();
    return s && FindKey(*s, key);
}

bool aOptionsFile::HasSectionKey(const std::string& section, const std::string& key) const
{
    for (const Section& s : m_sections)
        if (s.name == section && FindKey(s, key))
            return true;
    return false;
}

std::string aOptionsFile::GetValue(const std::string& key) const
{
    const Section* s = Current();
    if (!s) {
        a_log("aOptionsFile. Error get key \"%s\" from unspecified current section!", key.c_str());
        return "";
    }
    if (const Key* k = FindKey(*s, key))
        return k->value;
    a_log("aOptionsFile. Cannot find key \"%s\" in current section!", key.c_str());
    return "";
}

std::string aOptionsFile::GetValueDef(const std::string& key, const std::string& def) const
{
    // Testing first keeps a missing key out of the log. A key that is present with an empty value
    // gives that, not the default.
    return HasKey(key) ? GetValue(key) : def;
}

std::string aOptionsFile::GetValueDef(const std::string& key, const char* def) const
{
    return HasKey(key) ? GetValue(key) : std::string(def ? def : "");
}

int32_t aOptionsFile::GetInt(const std::string& key) const { return Atoi(GetValue(key)); }

int32_t aOptionsFile::GetIntDef(const std::string& key, int32_t def) const
{
    // The default stands in for a missing key only; a value that is no number gives 0.
    return HasKey(key) ? Atoi(GetValue(key)) : def;
}

bool aOptionsFile::GetBoolDef(const std::string& key, bool def) const
{
    // Any non-zero number is true; a word such as "yes" reads as 0 and so gives false.
    return HasKey(key) ? Atoi(GetValue(key)) != 0 : def;
}

float aOptionsFile::GetFloatDef(const std::string& key, float def) const
{
    return HasKey(key) ? Atof(GetValue(key)) : def;
}

uint8_t aOptionsFile::GetByteDef(const std::string& key, uint8_t def) const
{
    // Keeps the low eight bits rather than clamping: 300 becomes 44.
    return HasKey(key) ? static_cast<uint8_t>(a_toUInt(GetValue(key)) & 0xFF) : def;
}

uint32_t aOptionsFile::GetHexDef(const std::string& key, uint32_t def) const
{
    return HasKey(key) ? a_hexToUInt(GetValue(key)) : def;
}

std::pair<int32_t, int32_t> aOptionsFile::GetIntPairDef(const std::string& key,
                                                        std::pair<int32_t, int32_t> def) const
{
    if (!HasKey(key))
        return def;
    // "%li %li" into 32-bit values; what is not read stays 0.
    std::pair<int32_t, int32_t> result{0, 0};
    std::string value = GetValue(key);
    std::string_view rest = value;
    // The second number is read from where the first one stopped: "0x10 20" gives 16 and 20, a
    // lone 7 gives 7 and 0, and a text without a number gives 0 and 0.
    size_t used = ScanLong32(rest, 0, result.first);
    if (used)
        ScanLong32(rest.substr(used), 0, result.second);
    return result;
}

aVec2 aOptionsFile::GetPoint(const std::string& key, aVec2 def) const
{
    if (!HasKey(key))
        return def;
    aVec2 result;
    std::string value = GetValue(key);
    std::sscanf(value.c_str(), "%f %f", &result.x, &result.y);
    return result;
}

std::string aOptionsFile::GetSectionValue(const std::string& section, const std::string& key) const
{
    const Section* s = FindSection(section);
    if (!s) {
        a_logString(("aOptionsFile. Cannot find section: [" + section + "]").c_str());
        return "";
    }
    if (const Key* k = FindKey(*s, key))
        return k->value;
    a_logString(("aOptionsFile. Cannot find key: [" + section + "]." + key).c_str());
    return "";
}

float aOptionsFile::GetSectionFloatDef(const std::string& section, const std::string& key, float def) const
{
    return HasSectionKey(section, key) ? Atof(GetSectionValue(section, key)) : def;
}

bool aOptionsFile::GetSectionBoolDef(const std::string& section, const std::string& key, bool def) const
{
    return HasSectionKey(section, key) ? Atoi(GetSectionValue(section, key)) != 0 : def;
}

// --- lists -------------------------------------------------------------------

void aOptionsFile::SplitToList(std::vector<std::string>& list, const std::string& value)
{
    // Only the first MaxName characters are split; the rest of a longer value is ignored, and the
    // integer lists inherit this limit.
    a_split(std::string_view(value).substr(0, MaxName), ", ", list);
}

void aOptionsFile::SplitToIntList(std::vector<int32_t>& list, const std::string& value)
{
    std::vector<std::string> pieces;
    SplitToList(pieces, value);
    // Appends to what the list already holds. A piece that is no number adds a 0, so the entries
    // keep their positions.
    for (const std::string& piece : pieces)
        list.push_back(Atoi(piece));
}

void aOptionsFile::GetList(std::vector<std::string>& list, const std::string& key) const
{
    SplitToList(list, GetValue(key));
}

void aOptionsFile::GetIntList(std::vector<int32_t>& list, const std::string& key) const
{
    SplitToIntList(list, GetValue(key));
}

void aOptionsFile::GetSectionList(std::vector<std::string>& list, const std::string& section,
                                  const std::string& key) const
{
    SplitToList(list, GetSectionValue(section, key));
}

void aOptionsFile::GetSectionIntList(std::vector<int32_t>& list, const std::string& section,
                                     const std::string& key) const
{
    SplitToIntList(list, GetSectionValue(section, key));
}

// --- setters -----------------------------------------------------------------

namespace {
// Changes the first match, the same key FindKey returns, and appends when there is none. Appending
// leaves the key cursor in place, since that is an index and not a pointer.
void SetIn(aOptionsFile::Section& section, const std::string& key, const std::string& value)
{
    for (aOptionsFile::Key& k : section.keys) {
        if (k.name == key) {
            k.value = value;
            return;
        }
    }
    section.keys.push_back({key, value});
}
} // namespace

void aOptionsFile::SetValue(const std::string& key, const std::string& value)
{
    if (m_section >= m_sections.size()) {
        a_log("aOptionsFile. Error set key \"%s\" to unspecified current section!", key.c_str());
        return;
    }
    SetIn(m_sections[m_section], key, value);
}

void aOptionsFile::SetInt(const std::string& key, int32_t value) { SetValue(key, a_format("%d", value)); }

void aOptionsFile::SetSectionValue(const std::string& section, const std::string& key, const std::string& value)
{
    bool found = false;
    // There is no early exit: every section of that name gets the value, whether or not it had the
    // key. A missing section is logged, not created, so AddSection has to come first.
    for (Section& s : m_sections) {
        if (s.name == section) {
            SetIn(s, key, value);
            found = true;
        }
    }
    if (!found)
        a_logString(("aOptionsFile. Cannot find section for set: " + section).c_str());
}
