/*
 * Checks how aMarkupParser cuts text into text and tag tokens, splits a tag into key and value,
 * and walks the result with its cursor. The same template is run on UTF-16 and on narrow strings
 * with different markers, which are given to the constructor.
 */
#include "umbr/util/aMarkupParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using WideParser = aMarkupParser<std::u16string>;

// Tokens written as "T:text" or "G:tag" for compact tables.
std::vector<std::u16string> Tokens(const WideParser& p)
{
    std::vector<std::u16string> out;
    for (const auto& t : p.GetTokens())
        out.push_back((t.isText ? u"T:" : u"G:") + t.text);
    return out;
}

} // namespace

TEST(aMarkupParser, WideEdgeCases)
{
    // An unclosed tag is dropped with the rest of the text. An empty tag makes no token, so the
    // text on both sides of it merges: a<##>b becomes the single token "ab". The result is plain
    // when it is exactly one text token, so neither an empty text nor a lone tag is plain.
    struct Case {
        std::u16string text;
        std::vector<std::u16string> tokens;
        bool plain;
    } cases[] = {
        {u"Hello <#color=ffff0000#>World", {u"T:Hello ", u"G:color=ffff0000", u"T:World"}, false},
        {u"abc<#color=ff0000ff", {u"T:abc"}, true},
        {u"x#>y", {u"T:x#>y"}, true},
        {u"<<#size=2#>z", {u"T:<", u"G:size=2", u"T:z"}, false},
        {u"text<", {u"T:text<"}, true},
        {u"text<#", {u"T:text"}, true},
        {u"<##>", {}, false},
        {u"a<##>b", {u"T:ab"}, true},
        {u"<#color#>", {u"G:color"}, false},
        {u"a<#x=1#><#y=2#>b", {u"T:a", u"G:x=1", u"G:y=2", u"T:b"}, false},
        {u"<#a<#b#>c", {u"G:a<#b", u"T:c"}, false},
        {u"<#a#>#>", {u"G:a", u"T:#>"}, false},
        {u"plain text", {u"T:plain text"}, true},
        {u"", {}, false},
    };
    // One parser serves all the cases, so tokens left over from an earlier Parse would show up as
    // a mismatch.
    WideParser p(u"<#", u"#>", u"=");
    for (const Case& c : cases) {
        // Narrowing each UTF-16 unit to a char is enough here because the cases hold only ASCII.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        p.Parse(c.text);
        EXPECT_EQ(Tokens(p), c.tokens);
        EXPECT_EQ(p.IsPlainText(), c.plain);
    }
}

TEST(aMarkupParser, KeyAndValue)
{
    // The first separator splits the tag, so a=b=c gives "a" and "b=c". Without a separator the
    // whole tag is the key, and spaces are kept.
    struct Case {
        std::u16string tag, key, value;
    } cases[] = {
        {u"<#color=ff0000ff#>", u"color", u"ff0000ff"},
        {u"<# color=ff0000ff#>", u" color", u"ff0000ff"},
        {u"<#color#>", u"color", u""},
        {u"<#a=b=c#>", u"a", u"b=c"},
        {u"<#=v#>", u"", u"v"},
    };
    WideParser p(u"<#", u"#>", u"=");
    for (const Case& c : cases) {
        p.Parse(c.tag);
        ASSERT_FALSE(p.IsEnd());
        EXPECT_TRUE(p.IsTag());
        EXPECT_EQ(p.GetTagKey(), c.key);
        EXPECT_EQ(p.GetTagValue(), c.value);
    }
}

TEST(aMarkupParser, NarrowWalkAndMarkers)
{
    aMarkupParser<std::string> p("(", ")", "=");
    p.Parse("ignored (Fps=25) and (NLoops=2)");
    std::vector<std::pair<std::string, std::string>> tags;
    for (p.First(); !p.IsEnd(); p.Next())
        if (p.IsTag())
            tags.emplace_back(p.GetTagKey(), p.GetTagValue());
    std::vector<std::pair<std::string, std::string>> want = {{"Fps", "25"}, {"NLoops", "2"}};
    EXPECT_EQ(tags, want);

    // Reparsing replaces the tokens and puts the cursor first.
    p.Parse("x");
    EXPECT_TRUE(p.IsPlainText());
    // On a text token the key is read from the text itself.
    EXPECT_EQ(p.GetTagKey(), "x");

    // A hit moves pos just past the marker, from 0 to 4 here; a miss leaves it at the end of the
    // text, even when the text ends in half a marker.
    size_t pos = 0;
    EXPECT_TRUE(aMarkupParser<std::string>::FindMarker(pos, "ab#>cd", "#>"));
    EXPECT_EQ(pos, 4u);
    EXPECT_FALSE(aMarkupParser<std::string>::FindMarker(pos, "ab#>cd", "#>"));
    EXPECT_EQ(pos, 6u);
    pos = 0;
    EXPECT_FALSE(aMarkupParser<std::string>::FindMarker(pos, "ab#", "#>"));
    EXPECT_EQ(pos, 3u);

    // AddToken: empties dropped, text merged, tags kept apart.
    p.Clear();
    p.AddToken("", true);
    p.AddToken("a", true);
    p.AddToken("b", true);
    p.AddToken("t", false);
    p.AddToken("t", false);
    p.AddToken("", false);
    // What remains is "ab", "t" and "t". The assertion stops the test before front() could be
    // called on an empty list.
    ASSERT_EQ(p.GetTokens().size(), 3u);
    EXPECT_EQ(p.GetTokens().front().text, "ab");
}
