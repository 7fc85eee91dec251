#pragma once
#include <cstddef>
#include <list>
#include <string>

// Splits a text into plain pieces and tags: a tag is what lies between an open
// and a close marker, a key and a value around the first separator. The parser
// knows no keys. Header-only so that the animation reader of the graphics
// library can use it without linking the GUI library.
//
// Token list invariants: no token is empty; two text tokens are never adjacent
// (a text piece after a text token is appended to it); tags are never merged.
template <class String>
class aMarkupParser {
public:
    struct Token {
        bool isText = true;
        String text;
    };
    using TokenList = std::list<Token>;

    aMarkupParser(String openMarker, String closeMarker, String separator)
        : m_separator(std::move(separator)), m_open(std::move(openMarker)), m_close(std::move(closeMarker))
    {
        m_cursor = m_tokens.begin();
    }
    aMarkupParser(const aMarkupParser&) = delete;
    aMarkupParser& operator=(const aMarkupParser&) = delete;

    // Replaces the tokens by those of the text; the cursor goes to the first.
    void Parse(const String& text)
    {
        m_tokens.clear();
        size_t start = 0;
        size_t position = 0;
        while (position < text.size()) {
            if (!FindMarker(position, text, m_open)) {
                AddToken(text.substr(start), true);
                break;
            }
            AddToken(text.substr(start, position - m_open.size() - start), true);
            start = position;
            if (position < text.size()) {
                if (FindMarker(position, text, m_close)) {
                    AddToken(text.substr(start, position - m_close.size() - start), false);
                    start = position;
                } else {
                    start = text.size(); // an unclosed tag goes with everything after it
                }
            }
        }
        m_cursor = m_tokens.begin();
    }

    // Exactly one token, and it is text.
    bool IsPlainText() const { return m_tokens.size() == 1 && m_tokens.front().isText; }

    // The token under the cursor up to its first separator (all of it without one).
    String GetTagKey() const
    {
        if (m_cursor == m_tokens.end())
            return String();
        const String& t = m_cursor->text;
        size_t p = m_separator.empty() ? String::npos : t.find(m_separator);
        return p == String::npos ? t : t.substr(0, p);
    }
    // What follows the first separator; empty without one.
    String GetTagValue() const
    {
        if (m_cursor == m_tokens.end())
            return String();
        const String& t = m_cursor->text;
        size_t p = m_separator.empty() ? String::npos : t.find(m_separator);
        return p == String::npos ? String() : t.substr(p + m_separator.size());
    }

    // Appends a token; empty text adds nothing, text after text is merged.
    void AddToken(const String& text, bool isText)
    {
        if (text.empty())
            return;
        if (isText && !m_tokens.empty() && m_tokens.back().isText) {
            m_tokens.back().text += text;
            return;
        }
        m_tokens.push_back(Token{isText, text});
    }

    // The first complete marker at or after `position`: true with the position
    // just past it; false with the position at the end of the text.
    static bool FindMarker(size_t& position, const String& text, const String& marker)
    {
        size_t p = marker.empty() || position > text.size() ? String::npos : text.find(marker, position);
        if (p == String::npos) {
            position = text.size();
            return false;
        }
        position = p + marker.size();
        return true;
    }

    // Cursor over the tokens.
    void First() { m_cursor = m_tokens.begin(); }
    void Next()
    {
        if (m_cursor != m_tokens.end())
            ++m_cursor;
    }
    bool IsEnd() const { return m_cursor == m_tokens.end(); }
    const Token* Current() const { return m_cursor == m_tokens.end() ? nullptr : &*m_cursor; }
    bool IsTag() const { return m_cursor != m_tokens.end() && !m_cursor->isText; }

    const TokenList& GetTokens() const { return m_tokens; }
    void Clear()
    {
        m_tokens.clear();
        m_cursor = m_tokens.begin();
    }

    const String& GetSeparator() const { return m_separator; }
    const String& GetOpenMarker() const { return m_open; }
    const String& GetCloseMarker() const { return m_close; }

private:
    String m_separator;
    String m_open;
    String m_close;
    TokenList m_tokens;
    typename TokenList::iterator m_cursor;
};

// The two instances: aMarkupParser<std::u16string> for the text widget
// ("<#", "#>", "="), aMarkupParser<std::string> for the animation reader
// ("(", ")", "=").
