/*
 * Loads text tables into one map of UTF-16 strings keyed by section and id, and serves lookups
 * from it. LoadFile records the path and section pair, then parses the file line by line with
 * SplitLine and stores the results; UnloadFile parses the same file again to learn which keys to
 * drop. One mutex guards the map and the list of loaded pairs, and it is held only around access
 * to them, not while files are read.
 */
#include "umbr/kernel/aLocaleServer.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"

#include <algorithm>
#include <optional>
#include <utility>

std::atomic<aLocaleServer*> aLocaleServer::ms_instance{nullptr};

namespace {
constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One line of a text table. No id: blank or comment line.
struct TableLine {
    std::optional<std::string> id;
    bool error = false;
    bool fromFile = false;
    std::string text; // between the first and the last double quote after the id
};

// The text runs from the first quote after the id to the last quote of the line, so inner quotes
// need no escape: id = "a "b" c" gives a "b" c. An id followed by fewer than two quotes is an
// error, while id = "" is a valid empty text.
TableLine SplitLine(std::string_view line)
{
    TableLine out;
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    if (start == line.size() || line[start] == ';')
        return out;
    size_t idEnd = line.find_first_of(" =\t", start);
    out.id = std::string(line.substr(start, idEnd == line.npos ? line.npos : idEnd - start));
    if (idEnd == line.npos) {
        out.error = true; // nothing after the id
        return out;
    }
    size_t open = line.find('"', idEnd);
    size_t close = line.rfind('"');
    if (open == line.npos || close == open) {
        out.error = true;
        return out;
    }
    // Looked for only before the opening quote, so a text that itself contains "file," is not
    // taken for a file name.
    out.fromFile = line.substr(idEnd, open - idEnd).find("file,") != line.npos;
    out.text = std::string(line.substr(open + 1, close - open - 1));
    return out;
}

void ReplaceNewlineEscapes(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    text = std::move(out);
}

std::string ReadTextFile(const std::string& tablePath, const std::string& name)
{
    // A bare name is looked up beside the table; a name with a slash of either kind is used as it
    // stands.
    std::string path = name.find_first_of("\\/") == std::string::npos ? file_getDir(tablePath) + name : name;
    aFile file(path);
    std::string bytes(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    if (std::string_view(bytes).starts_with(Bom))
        bytes.erase(0, Bom.size());
    std::erase(bytes, '\r');
    return bytes;
}

// Runs fn(lineNumber, parsed line) over the lines of a table file.
template <typename Fn>
void ForEachLine(const std::string& path, Fn&& fn)
{
    aStringList lines(path);
    int number = 0;
    for (lines.First(); !lines.IsEnd(); lines.Next()) {
        ++number;
        std::string_view line = lines.GetCurrent();
        // Without this the mark would become part of the first id, and no lookup would find it.
        if (number == 1 && line.size() > 2 && line.starts_with(Bom))
            line.remove_prefix(Bom.size());
        fn(number, SplitLine(line));
    }
}
} // namespace

aLocaleServer::aLocaleServer() { ms_instance = this; }

aLocaleServer::~aLocaleServer()
{
    aLocaleServer* self = this;
    // Clears the pointer only while it still names this object, so a newer server stays published
    // when an older one is destroyed.
    ms_instance.compare_exchange_strong(self, nullptr);
}

aLocaleServer* aLocaleServer::GetInstance() { return ms_instance; }

std::string aLocaleServer::MakeKey(const std::string& id, const std::string& section)
{
    return section.empty() ? id : section + ":" + id;
}

void aLocaleServer::LoadFile(const std::string& path, const std::string& section)
{
    {
        std::lock_guard lock(m_mutex);
        for (const LoadedFile& f : m_files)
            if (f.path == path && f.section == section)
                return;
        // Recorded before parsing, so a second call for the pair does no work. The lock ends with
        // this block because ParseFile takes the same mutex, which one thread must not lock twice.
        m_files.push_back({path, section});
    }
    ParseFile(path, section);
}

void aLocaleServer::ParseFile(const std::string& path, const std::string& section)
{
    // Read without the lock, then store in file order (the last definition wins).
    std::vector<std::pair<std::string, std::u16string>> texts;
    ForEachLine(path, [&](int number, TableLine line) {
        if (!line.id)
            return;
        if (line.error) {
            a_log("aLocaleServer. Error in file %s, line %i", path.c_str(), number);
            return;
        }
        if (line.fromFile)
            line.text = ReadTextFile(path, line.text);
        else
            ReplaceNewlineEscapes(line.text);
        texts.emplace_back(MakeKey(*line.id, section), a_utf8ToWide(line.text));
    });
    // One lock covers the whole batch, so a reader does not meet a half-stored table.
    std::lock_guard lock(m_mutex);
    for (auto& [key, text] : texts)
        m_texts[key] = std::move(text);
}

bool aLocaleServer::UnloadFile(const std::string& path, const std::string& section)
{
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_files.begin(), m_files.end(),
                               [&](const LoadedFile& f) { return f.path == path && f.section == section; });
        if (it == m_files.end())
            return false;
        m_files.erase(it);
    }
    // The map does not record which file a text came from, so the ids are read from the file
    // again; it must still hold the ids it was loaded with.
    std::vector<std::string> keys;
    ForEachLine(path, [&](int, const TableLine& line) {
        if (line.id)
            keys.push_back(MakeKey(*line.id, section));
    });
    std::lock_guard lock(m_mutex);
    for (const std::string& key : keys)
        m_texts.erase(key);
    return true;
}

const std::u16string* aLocaleServer::FindString(const std::string& id, const std::string& section) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_texts.find(MakeKey(id, section));
    return it == m_texts.end() ? nullptr : &it->second;
}

std::u16string aLocaleServer::GetString(const std::string& id, const std::string& section) const
{
    std::string key = MakeKey(id, section);
    {
        std::lock_guard lock(m_mutex);
        auto it = m_texts.find(key);
        if (it != m_texts.end())
            return it->second;
    }
    // The lock is already released here, so logging does not hold up other readers.
    a_log("aLocaleServer. String [%s] not found", key.c_str());
    return u"";
}
