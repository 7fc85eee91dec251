// StaticText: markup chunks, line layout (wrapping, justification, line
// breaks, line heights), scrolling through adopted scroll bars and drawing,
// with fixed-advance fonts (glyphs 10 wide, 12 high unless said otherwise).
#include "umbr/gui/testing/WidgetsTestSupport.h"

#include "umbr/gui/Scrollbar.h"

using namespace testkit::widgets;
using GUI::StaticText;

namespace {

class Text : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        font = MakeFont(10, 12);
    }
    // A text widget under the root with its own font.
    StaticText* Make(int width, int height = 100, int x = 0, int y = 0)
    {
        auto* t = static_cast<StaticText*>(server->GetRoot()->AddChild(std::make_unique<StaticText>("Txt")));
        t->SetArea(aRect(x, y, width, height));
        t->SetFont(font);
        return t;
    }
    // Lines as their runs joined with "|".
    static std::vector<std::u16string> Lines(StaticText* t)
    {
        t->Update(0.f);
        std::vector<std::u16string> out;
        for (uint32_t l = 0; l < t->GetLineCount(); ++l) {
            std::u16string line;
            const StaticText::TextLine& rec = t->GetLine(l);
            for (uint32_t r = 0; r < rec.runCount; ++r)
                line += (r ? u"|" : u"") + t->GetRun(rec.firstRun + r).text;
            out.push_back(line);
        }
        return out;
    }
    static std::vector<float> RunXs(StaticText* t, uint32_t line)
    {
        std::vector<float> xs;
        const StaticText::TextLine& rec = t->GetLine(line);
        for (uint32_t r = 0; r < rec.runCount; ++r)
            xs.push_back(t->GetRun(rec.firstRun + r).x);
        return xs;
    }
    aFont* font = nullptr;
};

using Lines16 = std::vector<std::u16string>;

bool SameChunk(const StaticText::TextChunk& c, uint32_t first, uint32_t color, float size, const aFont* f)
{
    return c.firstChar == first && c.color == color && c.size == size && c.font == f;
}

} // namespace

TEST_F(Text, MarkupBecomesPlainTextAndChunks)
{
    struct Chunk {
        uint32_t first, color;
        float size;
    };
    struct Case {
        const char16_t* markup;
        const char16_t* plain;
        std::vector<Chunk> chunks;
    };
    const Case cases[] = {
        {u"Hello <#color=ffff0000#>World", u"Hello World", {{5, 0xFFFF0000, 1.f}}},
        {u"<#color=ff0000#>", u"", {{0, 0x00FF0000, 1.f}}}, // no alpha byte: transparent
        {u"<#color=ff00ff00#><#size=2#>Big", u"Big", {{0, 0xFF00FF00, 2.f}}},
        {u"A<#size=2#>B<#size=default#>C", u"ABC", {{1, 1, 2.f}, {2, 1, 1.f}}},
        {u"a <#color=ffffffff#> b", u"a  b", {{1, 0xFFFFFFFF, 1.f}}},
        {u"abc<#color=ff0000ff", u"abc", {}},
        {u"x#>y", u"x#>y", {}},
        {u"<<#size=2#>z", u"<z", {{1, 1, 2.f}}},
        {u"<#colour=ff0000ff#>", u"", {}},
        {u"<##>", u"", {}},
        {u"<#color#>q", u"q", {{0, 1, 1.f}}},
        {u"<# color=ff0000ff#>x", u"x", {}},
        {u"<#color=zz#>x<#size=big#>y", u"xy", {{0, 1, 1.f}, {1, 1, 1.f}}},
        {u"one\ntwo <#color=ff123456#>three", u"one\ntwo three", {{6, 0xFF123456, 1.f}}},
        {u"plain text", u"plain text", {}},
    };
    StaticText* t = Make(100);
    testkit::gui::Trace trace;
    trace.Watch(t, {"TextChanged"});
    for (const Case& c : cases) {
        t->SetText(c.markup);
        EXPECT_EQ(t->GetText(), std::u16string(c.plain)) << a_toNarrow(c.markup);
        ASSERT_EQ(t->GetChunks().size(), c.chunks.size()) << a_toNarrow(c.markup);
        for (size_t i = 0; i < c.chunks.size(); ++i)
            EXPECT_TRUE(SameChunk(t->GetChunks()[i], c.chunks[i].first, c.chunks[i].color, c.chunks[i].size, font))
                << a_toNarrow(c.markup) << " chunk " << i;
        // One "TextChanged" per text given.
        EXPECT_EQ(trace.Take().size(), 1u);
        EXPECT_TRUE(t->IsDirty());
    }
    // The same text twice gives the same result.
    t->SetText(u"A<#size=2#>B");
    t->SetText(u"A<#size=2#>B");
    EXPECT_EQ(t->GetChunks().size(), 1u);
}

TEST_F(Text, FontTagsLookUpTheServerFonts)
{
    LoadScript("fonts.agui", "fontlist\n{\nTall " + WriteFontFiles("tall", 10, 20) + "\n}\n");
    StaticText* t = Make(100);
    TakeLog();
    t->SetText(u"a<#font=Tall#>b<#font=NoSuchFont#>c<#font=default#>d");
    EXPECT_EQ(CountLines(TakeLog(), "Server::GetFont - font 'NoSuchFont' not found!"), 1);
    ASSERT_EQ(t->GetChunks().size(), 3u);
    EXPECT_NE(t->GetChunks()[0].font, font);
    EXPECT_EQ(t->GetChunks()[0].font->getLineHeight(), 20.f);
    EXPECT_EQ(t->GetChunks()[1].font, font);
    EXPECT_EQ(t->GetChunks()[2].font, font);
    // The line is as tall as the tallest font met at the line start or a blank.
    t->SetText(u"a <#font=Tall#>b");
    EXPECT_EQ(Lines(t), (Lines16{u"a|b"}));
    EXPECT_EQ(t->GetLine(0).height, 20.f);
}

TEST_F(Text, WrapResults)
{
    struct Case {
        const char16_t* text;
        int width;
        Lines16 lines;
    };
    const Case cases[] = {
        {u"one two", 50, {u"one", u"two"}},
        {u"aaa bbb", 35, {u"aaa", u"bbb"}},
        {u"aaaab", 35, {u"aaa", u"ab"}},
        {u"aaaa", 35, {u"aa", u"aa"}}, // no single character left for the next line
        {u"ab cd", 35, {u"ab", u"cd"}}, // " cd" measures 30 < 35: the word moves whole
        {u"abcdefgh", 35, {u"abc", u"def", u"gh"}}, // a word wider than the widget is split
        {u"abcdef g", 55, {u"abcd", u"ef|g"}},      // "f" is followed by a blank: "e" goes too
        {u"abc", 5, {u"a", u"b", u"c"}},             // narrower than one glyph: one character a line
        {u"aaa  ", 100, {u"aaa"}},
        {u"   ", 100, {u""}},                        // only blanks: one line without runs
        {u"", 100, {}},
    };
    for (const Case& c : cases) {
        StaticText* t = Make(c.width);
        t->SetText(c.text);
        EXPECT_EQ(Lines(t), c.lines) << a_toNarrow(c.text) << " in " << c.width;
        server->GetRoot()->RemoveAllChildren();
    }
    // Without wrapping a long line stays whole.
    StaticText* t = Make(35);
    t->SetText(u"aaaa bbbb");
    EXPECT_TRUE(t->IsWordWrap());
    EXPECT_EQ(Lines(t), (Lines16{u"aa", u"aa", u"bb", u"bb"}));
    t->SetWordWrap(false);
    EXPECT_TRUE(t->IsDirty());
    EXPECT_EQ(Lines(t), (Lines16{u"aaaa|bbbb"}));
    EXPECT_FLOAT_EQ(t->GetMaxLineWidth(), 90.f);
    // Justified text always wraps.
    t->SetHorzFormatting(StaticText::FormatWidth);
    EXPECT_EQ(Lines(t), (Lines16{u"aa", u"aa", u"bb", u"bb"}));
}

TEST_F(Text, LineBreaksAndLeadingBlanks)
{
    struct Case {
        const char16_t* text;
        Lines16 lines;
    };
    const Case cases[] = {
        {u"a\r\nb", {u"a", u"b"}}, {u"a\nb", {u"a", u"b"}},          {u"a\rb", {u"a", u"b"}},
        {u"a\n\rb", {u"a", u"", u"b"}}, {u"a\r", {u"a"}},           {u"a\n\nb", {u"a", u"", u"b"}},
        {u"\nb", {u"", u"b"}},
    };
    for (const Case& c : cases) {
        StaticText* t = Make(200);
        t->SetText(c.text);
        EXPECT_EQ(Lines(t), c.lines) << a_toNarrow(c.text);
        for (uint32_t l = 0; l < t->GetLineCount(); ++l)
            EXPECT_EQ(t->GetLine(l).height, 12.f); // empty lines too
        server->GetRoot()->RemoveAllChildren();
    }
    // A blank after a line break belongs to the next line; blanks after a wrap do not.
    StaticText* t = Make(35);
    t->SetText(u"a\n b  cc");
    EXPECT_EQ(Lines(t), (Lines16{u"a", u"b", u"cc"}));
    EXPECT_EQ(RunXs(t, 1), (std::vector<float>{10.f}));
    EXPECT_EQ(RunXs(t, 2), (std::vector<float>{0.f}));
}

TEST_F(Text, AlignmentAndJustification)
{
    StaticText* t = Make(95);
    t->SetHorzFormatting(StaticText::FormatWidth);
    t->SetText(u"aa bb cc dd ee\nff gg");
    EXPECT_EQ(Lines(t), (Lines16{u"aa|bb|cc", u"dd|ee", u"ff|gg"}));
    // The wrapped line ends exactly at the widget width: 15 spare pixels over two blanks.
    EXPECT_EQ(RunXs(t, 0), (std::vector<float>{0.f, 37.5f, 75.f}));
    EXPECT_FLOAT_EQ(t->GetRun(t->GetLine(0).firstRun + 2).x + 20.f, 95.f);
    // Lines ended by a line break and the last line are left-aligned.
    EXPECT_EQ(RunXs(t, 1), (std::vector<float>{0.f, 30.f}));
    EXPECT_EQ(RunXs(t, 2), (std::vector<float>{0.f, 30.f}));

    struct Case {
        const char* keyword;
        int32_t value;
        float x;
    };
    const Case cases[] = {{"Left", 1, 0.f}, {"center", 0, 37.5f}, {"Right", 2, 75.f}, {"justify", 1, 0.f},
                          {"WIDTH", 5, 0.f}};
    for (const Case& c : cases) {
        t->BeginFillProperties();
        t->Set("HorzFormatting", c.keyword);
        t->EndFillProperties();
        EXPECT_EQ(t->GetHorzFormatting(), c.value) << c.keyword;
        t->SetText(u"ab");
        Lines(t);
        EXPECT_EQ(RunXs(t, 0), (std::vector<float>{c.x})) << c.keyword;
    }
}

TEST_F(Text, LineHeightsFollowSizeTags)
{
    StaticText* t = Make(300);
    t->SetText(u"Hello <#size=2#>World");
    EXPECT_EQ(Lines(t), (Lines16{u"Hello|World"}));
    EXPECT_FLOAT_EQ(t->GetLine(0).height, 24.f);
    // The blank is measured before the tag and placed after it.
    EXPECT_FLOAT_EQ(RunXs(t, 0)[1], 70.f);
    EXPECT_FLOAT_EQ(t->GetMaxLineWidth(), 60.f + 100.f);
    // The widget's font size is the base of every scale.
    t->SetFontSize(1.5f);
    EXPECT_TRUE(t->IsDirty());
    Lines(t);
    EXPECT_FLOAT_EQ(t->GetLine(0).height, 36.f);
    EXPECT_FLOAT_EQ(t->GetLineHeight(), 18.f);

    // Wrapped after "Big": the second line is as tall as the normal size makes it.
    t->SetFontSize(1.f);
    t->SetWidth(100);
    t->SetLineSpacing(3.f);
    t->SetText(u"<#size=2#>Big<#size=default#> small");
    EXPECT_EQ(Lines(t), (Lines16{u"Big", u"small"}));
    EXPECT_FLOAT_EQ(t->GetLine(0).height, 24.f);
    EXPECT_FLOAT_EQ(t->GetLine(1).height, 12.f);
    EXPECT_FLOAT_EQ(t->GetTotalHeight(), 24.f + 12.f + 3.f);
    EXPECT_FLOAT_EQ(t->GetTextHeight(), 39.f);
    EXPECT_FLOAT_EQ(t->GetLineHeight(), 15.f);

    // A tag inside a word is measured in the format of the word's start but
    // placed in its own.
    t->SetLineSpacing(0.f);
    t->SetWidth(300);
    t->SetText(u"ab<#size=2#>cd");
    EXPECT_EQ(Lines(t), (Lines16{u"ab|cd"}));
    EXPECT_FLOAT_EQ(t->GetLine(0).height, 12.f);
    EXPECT_FLOAT_EQ(RunXs(t, 0)[1], 20.f);
}

TEST_F(Text, PropertiesMarkTheLayoutOnlyWhenTheyChange)
{
    StaticText* t = Make(100);
    t->SetText(u"abc");
    Lines(t);
    ASSERT_FALSE(t->IsDirty());
    t->BeginFillProperties();
    t->Set("TextNormalColor", "ff102030");
    t->Set("TextDisabledColor", "80405060");
    t->Set("HorzFormatting", "left");
    t->Set("VertFormatting", "top");
    t->Set("LineSpacing", "0");
    t->Set("WordWrap", "1");
    t->EndFillProperties();
    EXPECT_FALSE(t->IsDirty());
    EXPECT_EQ(t->GetTextNormalColor().ToARGB(), 0xFF102030u);
    EXPECT_EQ(t->GetTextDisabledColor().ToARGB(), 0x80405060u);
    t->BeginFillProperties();
    t->Set("VertFormatting", "Bottom");
    t->EndFillProperties();
    EXPECT_TRUE(t->IsDirty());
    EXPECT_EQ(t->GetVertFormatting(), StaticText::FormatBottom);
    // The run pool only grows and is reused from the front.
    t->SetText(u"a b c d e");
    Lines(t);
    const size_t pool = t->GetRunPoolSize();
    EXPECT_EQ(pool, 5u);
    t->SetText(u"x");
    EXPECT_EQ(Lines(t), (Lines16{u"x"}));
    EXPECT_EQ(t->GetRunPoolSize(), pool);
    // No font of its own: nothing is laid out, the old layout stays.
    t->SetFont(nullptr);
    t->SetText(u"new text");
    t->Update(0.f);
    EXPECT_EQ(t->GetLineCount(), 1u);
    EXPECT_FALSE(t->IsDirty());
}

TEST_F(Text, AScrollBarHoldingItsTextIsNotAdopted)
{
    // Each text sits inside the scroll bar it would adopt.
    const std::pair<std::string, std::string> cases[] = {{"Vt", "Vt_auto_vscroll"}, {"Ht", "Ht_auto_hscroll"}};
    std::string script = "window Host\n{\nAreaRect 0 0 320 240\n";
    for (const auto& [text, bar] : cases)
        script += "scrollbar " + bar + "\n{\nAreaRect 0 0 10 36\nstatictext " + text +
                  "\n{\nAreaRect 0 0 100 36\n}\n}\n";
    LoadScript("cycle.agui", script + "}\n");
    const std::vector<std::string> log = TakeLog();
    for (const auto& [text, bar] : cases) {
        auto* t = Find<StaticText>(text);
        auto* scroll = Find<GUI::Scrollbar>(bar);
        ASSERT_TRUE(t && scroll) << bar;
        EXPECT_EQ(t->GetParent(), scroll);
        EXPECT_EQ(scroll->GetParent()->GetName(), "Host");
        EXPECT_EQ(t->GetVScroll(), nullptr);
        EXPECT_EQ(t->GetHScroll(), nullptr);
        EXPECT_EQ(CountLines(log, "Widget::AddChild - widget '" + bar + "' not added to '" + text +
                                    "': it is that widget or one of its ancestors"),
                  1)
            << bar;
    }
    EXPECT_EQ(Find<GUI::Widget>("missing"), nullptr); // no cycle to recurse through
}

TEST_F(Text, ScrollingThroughAdoptedScrollBars)
{
    LoadScript("scroll.agui", "window Host\n{\nAreaRect 0 0 320 240\n"
                              "statictext Txt\n{\nAreaRect 10 10 100 36\n}\n}\n"
                              "window Bars\n{\nscrollbar Txt_auto_vscroll\n{\nAreaRect 200 0 10 36\n"
                              "Vertical 1\n}\n}\n");
    auto* t = Find<StaticText>("Txt");
    auto* bar = Find<GUI::Scrollbar>("Txt_auto_vscroll");
    ASSERT_TRUE(t && bar);
    EXPECT_EQ(bar->GetParent(), t); // adopted
    EXPECT_EQ(t->GetVScroll(), bar);
    EXPECT_EQ(t->GetHScroll(), nullptr);
    EXPECT_FLOAT_EQ(bar->GetPageSize(), 36.f);

    // Ten lines of 1 to 10 characters.
    t->SetFont(font);
    t->SetText(u"a\naa\naaa\naaaa\naaaaa\naaaaaa\naaaaaaa\naaaaaaaa\naaaaaaaaa\naaaaaaaaaa");
    t->Update(0.f);
    EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 120.f);
    // The first layout leaves the bar at 0 (not clamped against the empty
    // document it had), so the first wheel step scrolls.
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.f);
    {
        GUI::MouseEventArgs down = Mouse(t, GUI::MouseEventArgs::None);
        down.wheel = -1.f;
        t->OnMouseWheel(down);
        EXPECT_FLOAT_EQ(t->GetVOffset(), 12.f);
        bar->SetPosition(0.f);
    }
    EXPECT_FLOAT_EQ(t->GetTextHeight(), 36.f); // the widget height while the text is taller

    // The width of the first drawn line (its length in glyphs).
    auto firstDrawn = [&]() {
        RenderFrame();
        int n = 0;
        while (n < 12 && Pixel(10 + n * 10 + 5, 12) == 0xFFFFFFFFu)
            ++n;
        return n;
    };
    EXPECT_EQ(firstDrawn(), 1);
    bar->SetPosition(24.f);
    EXPECT_FLOAT_EQ(t->GetVOffset(), 24.f);
    EXPECT_EQ(firstDrawn(), 3);
    // Clipped to the widget in the scrolling direction: nothing below 46.
    EXPECT_EQ(Pixel(15, 45), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(15, 46), 0xFF000000u);
    // Half a line draws from the same first line as no offset.
    bar->SetPosition(6.f);
    EXPECT_EQ(firstDrawn(), 1);

    // The wheel moves by one line height, down for a negative value.
    GUI::MouseEventArgs wheel = Mouse(t, GUI::MouseEventArgs::None);
    wheel.wheel = -1.f;
    t->OnMouseWheel(wheel);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 18.f);
    wheel.wheel = 1.f;
    t->OnMouseWheel(wheel);
    t->OnMouseWheel(wheel);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.f);

    // A new layout puts the position back to 0.
    bar->SetPosition(30.f);
    t->SetText(u"a\naa\naaa\naaaa");
    t->Update(0.f);
    EXPECT_FLOAT_EQ(t->GetVOffset(), 0.f);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.f);
    EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 48.f);

    // A resize gives the bar the new page.
    t->SetHeight(60);
    EXPECT_FLOAT_EQ(bar->GetPageSize(), 60.f);
    t->Update(0.f);
    EXPECT_FLOAT_EQ(t->GetTextHeight(), 48.f);
    // A text that fits takes no offset from the bar.
    bar->SetPosition(10.f);
    EXPECT_FLOAT_EQ(t->GetVOffset(), 0.f);

    // A second script load finds the same bar again; one subscription only.
    LoadScript("more.agui", "widget Extra\n{\n}\n");
    EXPECT_EQ(t->GetVScroll(), bar);
    EXPECT_EQ(bar->GetEvent("PositionChanged")->GetSubscriberCount(), 1u);
}

TEST_F(Text, DrawingColoursAndPlacement)
{
    StaticText* t = Make(200, 40, 20, 30);
    t->SetTextNormalColor(0xFF00FF00);
    t->SetTextDisabledColor(0xFF808080);
    t->SetText(u"ab<#color=ffff0000#>cd<#color=default#>ef");
    t->Update(0.f);
    RenderFrame();
    EXPECT_EQ(Pixel(20, 30), 0xFF00FF00u);
    EXPECT_EQ(Pixel(45, 30), 0xFFFF0000u);
    EXPECT_EQ(Pixel(65, 41), 0xFF00FF00u);
    EXPECT_EQ(Pixel(80, 30), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 42), 0xFF000000u);

    // Disabled: only the text in the widget's colour changes.
    t->SetEnabled(false);
    RenderFrame();
    EXPECT_EQ(Pixel(20, 30), 0xFF808080u);
    EXPECT_EQ(Pixel(45, 30), 0xFFFF0000u);
    EXPECT_EQ(Pixel(65, 30), 0xFF808080u);
    t->SetEnabled(true);

    // Vertical formatting: centred and at the bottom of the 40 pixels.
    t->SetVertFormatting(StaticText::FormatCenter);
    t->Update(0.f);
    RenderFrame();
    EXPECT_EQ(Pixel(20, 44), 0xFF00FF00u); // 30 + (40 - 12) / 2
    EXPECT_EQ(Pixel(20, 55), 0xFF00FF00u);
    EXPECT_EQ(Pixel(20, 43), 0xFF000000u);
    t->SetVertFormatting(StaticText::FormatBottom);
    t->Update(0.f);
    RenderFrame();
    EXPECT_EQ(Pixel(20, 58), 0xFF00FF00u);
    EXPECT_EQ(Pixel(20, 69), 0xFF00FF00u);
    EXPECT_EQ(Pixel(20, 57), 0xFF000000u);

    // Without scroll bars and wrapping, lines go past the right edge and are
    // drawn until one starts at or below the bottom.
    t->SetVertFormatting(StaticText::FormatTop);
    t->SetWordWrap(false);
    t->SetWidth(20);
    t->SetHeight(20);
    t->SetText(u"abcd\nef\ngh");
    t->Update(0.f);
    RenderFrame();
    EXPECT_EQ(Pixel(55, 30), 0xFF00FF00u);
    EXPECT_EQ(Pixel(20, 53), 0xFF00FF00u); // the second line starts at 12 < 20
    EXPECT_EQ(Pixel(20, 55), 0xFF000000u); // the third starts at 24: not drawn

    // A run in another font sits on the widget font's line: raised by the difference.
    LoadScript("fonts.agui", "fontlist\n{\nTall " + WriteFontFiles("tall", 10, 20) + "\n}\n");
    t->SetWidth(200);
    t->SetText(u"a<#font=Tall#>b");
    t->Update(0.f);
    RenderFrame();
    EXPECT_EQ(Pixel(30, 22), 0xFF00FF00u); // 30 + 12 - 20
    EXPECT_EQ(Pixel(30, 21), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 29), 0xFF000000u);
}
