/*
 * Turns the lines of a script into BeginBlock, AddLine and EndBlock calls on the derived class.
 * Each line first has its macros replaced and is then taken as a directive, a brace or a
 * statement. A statement is split at once but held back, because the next statement or brace
 * decides whether it heads a block or is a line of the current one. An include parses the other
 * file in the middle of this, with the same macros, open blocks and held statement.
 */
#include "umbr/kernel/aScriptLoader.h"

#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/a_log.h"

#include <string_view>

namespace {
constexpr const char* Blanks = " \t";

bool IsScriptBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text)
{
    size_t first = text.find_first_not_of(Blanks);
    if (first == text.npos)
        return {};
    size_t last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// A quoted token may hold blanks or be empty. A quote counts only where a token starts: x"a b"
// splits into x"a and b", while "a b"x gives a b and x.
aScriptLoader::Tokens SplitTokens(std::string_view statement)
{
    aScriptLoader::Tokens tokens;
    size_t i = 0;
    while (i < statement.size()) {
        size_t next;
        if (statement[i] == '"') {
            size_t close = statement.find('"', i + 1);
            if (close == statement.npos)
                break; // an unclosed quote ends the statement's tokens
            tokens.emplace_back(statement.substr(i + 1, close - i - 1));
            next = close + 1;
        } else {
            size_t end = statement.find_first_of(Blanks, i);
            if (end == statement.npos)
                end = statement.size();
            tokens.emplace_back(statement.substr(i, end - i));
            next = end;
        }
        i = next;
        while (i < statement.size() && IsScriptBlank(statement[i]))
            ++i;
    }
    return tokens;
}
} // namespace

aScriptLoader::aScriptLoader() = default;

aScriptLoader::~aScriptLoader() = default;

void aScriptLoader::OnLoadBegin(const std::string&) {}

bool aScriptLoader::OnLoadEnd(const std::string&) { return true; }

bool aScriptLoader::Load(const std::string& path)
{
    OnLoadBegin(path);
    Parse(path, true);
    return OnLoadEnd(path);
}

void aScriptLoader::Parse(const std::string& path, bool top)
{
    if (top) {
        m_pending.reset();
        m_tokens.clear();
        m_blocks.clear();
        m_macros.clear();
        m_includes.Clear();
    }
    switch (m_includes.Enter(path)) {
    case aIncludeGuard::Result::Loop:
        a_log("aScriptLoader. Recursive include skipped: %s", path.c_str());
        return;
    case aIncludeGuard::Result::TooDeep:
        a_log("aScriptLoader. Include nesting too deep, skipped: %s", path.c_str());
        return;
    case aIncludeGuard::Result::Entered:
        break;
    }
    aStringList lines(path);
    int number = 0;
    for (lines.First(); !lines.IsEnd(); lines.Next())
        ParseLine(lines.GetCurrent(), path, ++number);
    m_includes.Leave();
}

void aScriptLoader::ReplaceMacros(std::string& line) const
{
    size_t open = line.find('$');
    while (open != std::string::npos) {
        size_t close = line.find('$', open + 1);
        if (close == std::string::npos)
            return;
        auto macro = m_macros.find(line.substr(open + 1, close - open - 1));
        if (macro == m_macros.end()) {
            open = close; // the second "$" may open the next name
            continue;
        }
        line.replace(open, close - open + 1, macro->second);
        // The search goes on behind the inserted text, so a macro that names itself cannot loop.
        // With X defined as 12, "a $X$ b" has open 2 and close 4, becomes "a 12 b" and is searched
        // again from 4.
        open = line.find('$', open + macro->second.size());
    }
}

void aScriptLoader::ParseLine(std::string line, const std::string& path, int number)
{
    auto error = [&] { a_log("Error in script \"%s\", line %i", path.c_str(), number); };

    // Macros come first, so their text may supply a directive, a brace or a comment. The text of a
    // #define is expanded here too, with the values known at that point.
    ReplaceMacros(line);
    std::string_view text = line;
    size_t start = text.find_first_not_of(Blanks);
    // Returning here leaves the held statement alone, so blank and comment lines may stand between
    // a header and its "{".
    if (start == text.npos || text[start] == ';')
        return;
    text.remove_prefix(start);

    if (text.starts_with("#define")) {
        // The character right after the directive is skipped whatever it is.
        size_t nameStart = text.size() > 8 ? text.find_first_not_of(Blanks, 8) : text.npos;
        size_t nameEnd = nameStart == text.npos ? text.npos : text.find_first_of(Blanks, nameStart);
        if (nameEnd == text.npos)
            return error();
        size_t open = text.find('"', nameEnd);
        // The last quote on the line closes the text, so the text may itself contain quotes.
        size_t close = text.rfind('"');
        if (open == text.npos || close == open)
            return error();
        m_macros[std::string(text.substr(nameStart, nameEnd - nameStart))] =
            std::string(text.substr(open + 1, close - open - 1));
        return;
    }

    if (text.starts_with("#include")) {
        size_t open = text.size() > 9 ? text.find('"', 9) : text.npos;
        size_t close = text.rfind('"');
        if (open == text.npos || close == open)
            return error();
        Parse(std::string(text.substr(open + 1, close - open - 1)), false);
        return;
    }

    std::string_view statement = Trim(text);
    if (statement == "{") {
        if (!m_pending)
            return error();
        // Inside an ignored block a nested one gets 0 without asking the derived class; the entry
        // is still pushed so that its "}" has something to pop.
        if (!m_blocks.empty() && m_blocks.back() == 0)
            m_blocks.push_back(0);
        else
            m_blocks.push_back(BeginBlock(m_blocks.empty() ? 0 : m_blocks.back(), m_tokens));
        m_pending.reset();
        return;
    }

    if (statement == "}") {
        if (m_blocks.empty())
            return error();
        // The last statement of the block is still held here and must go out before EndBlock. The
        // handle is popped afterwards because DeliverPending reads it from the back of m_blocks.
        if (BlockHandle handle = m_blocks.back()) {
            DeliverPending();
            EndBlock(handle);
        }
        m_blocks.pop_back();
        m_pending.reset();
        return;
    }

    // A statement outside every block is dropped unless a "{" line follows it.
    DeliverPending();
    SetPending(std::string(statement));
}

void aScriptLoader::SetPending(const std::string& statement)
{
    m_pending = statement;
    m_tokens = SplitTokens(statement);
}

void aScriptLoader::DeliverPending()
{
    // m_pending tells whether m_tokens is current; the tokens themselves stay behind after the
    // reset.
    if (m_pending && !m_blocks.empty() && m_blocks.back() != 0)
        AddLine(m_blocks.back(), m_tokens);
    m_pending.reset();
}
