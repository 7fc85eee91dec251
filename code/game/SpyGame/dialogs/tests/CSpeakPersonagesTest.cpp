// The conversation data without a dialog: reading line values and the
// portrait layout, conditions over conversation names, and the walk through
// theme, topic and topic_add lines as the ids the lines choose.
#include "game/SpyGame/dialogs/CSpeakPersonages.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Line = CSpeakPersonages::SpeakLine;

// Checks the conversation data by calling its parsers on tables of text, then by playing whole
// conversations with no dialog attached. The fixture writes an ini and a layout into a test
// folder, loads them, and Walk turns a conversation into a flat list of ids to compare. Finished
// marks and added topics stay in the shared talk object, so a second walk in one test sees what
// the first one did, until Reset builds the conversations afresh.
std::string Join(const std::vector<std::string>& items)
{
    std::string text;
    // The blank goes in once there is text before it, so an empty list gives "", which is how the
    // tables write a missing condition or else-part.
    for (const std::string& item : items)
        text += (text.empty() ? "" : " ") + item;
    return text;
}

TEST(CSpeakPersonages, LineValuesGiveConditionAndItemsOrAreDropped)
{
    const struct {
        const char* value;
        CSpeakPersonages::LineKind kind;
        bool kept;
        // The condition is kept in postfix order, operands before their operator: "A & (B | !C)"
        // becomes A, B, !C, |, &. The brackets are gone and the "!" stays on its name.
        const char* condition;
        // Items are split at blanks and commas and empty ones dropped: ",, a,,b ," gives a and b.
        const char* thenItems;
        const char* elseItems;
    } cases[] = {
        {"hello, there  again", CSpeakPersonages::Per, true, "", "hello there again", ""},
        {",, a,,b ,", CSpeakPersonages::Npc, true, "", "a b", ""},
        {"<A & (B | !C)> yes ^ no, never", CSpeakPersonages::Npc, true, "A B !C | &", "yes", "no never"},
        {"before <A> x", CSpeakPersonages::Theme, true, "A", "x", ""},
        {"<> x", CSpeakPersonages::Topic, true, "", "x", ""},
        {"x ^", CSpeakPersonages::Per, true, "", "x", ""},
        {"<A x", CSpeakPersonages::Per, false, "", "", ""},     // no ">"
        {"<(A> x", CSpeakPersonages::Per, false, "", "", ""},   // unbalanced
        {"<A)> x", CSpeakPersonages::Per, false, "", "", ""},   // unbalanced
        {"<A>", CSpeakPersonages::Npc, false, "", "", ""},      // no then-item
        {"^ x", CSpeakPersonages::Npc, false, "", "", ""},      // else only
        {"", CSpeakPersonages::TopicAdd, false, "", "", ""},    // nothing
        {"<A^B> x", CSpeakPersonages::Per, false, "", "", ""},  // the caret ends the items before they start
        {"", CSpeakPersonages::Know, true, "", "", ""},         // never read
        {"<(", CSpeakPersonages::Know, true, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Line line;
        // A leftover from an earlier line must not survive: without clearing, the first row would
        // read "stale hello there again". The Know rows expect it gone too, although their value
        // is not read.
        line.thenItems = {"stale"};
        ASSERT_EQ(CSpeakPersonages::ParseLine(c.value, c.kind, line), c.kept);
        if (!c.kept)
            continue;
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(Join(line.condition), c.condition);
        EXPECT_EQ(Join(line.thenItems), c.thenItems);
        EXPECT_EQ(Join(line.elseItems), c.elseItems);
        EXPECT_TRUE(line.flag);
    }
}

TEST(CSpeakPersonages, LayoutLinesPlacePortraitsAndBalloonsOrNothingAtAll)
{
    using Place = CSpeakPersonages::PortraitPlace;
    const struct {
        const char* text;
        // A plain line fills the first two numbers, the portrait's point, and the "@p" line of the
        // same name the last two, the balloon's point.
        std::vector<std::pair<std::string, Place>> entries; // empty: no entry at all
    } cases[] = {
        {"npc_baker {X=100, Y=50}\n@pnpc_baker {X=300, Y=40}\n", {{"npc_baker", {100.f, 50.f, 300.f, 40.f}}}},
        // Either case of key and name, blanks and commas between items, unknown keys, a missing "@p" line.
        {"  Mira  {x=1.5 y=-2,Width=9}\n@pMIRA{X=7}\nHobbs {}\n",
         {{"Mira", {1.5f, -2.f, 7.f, 0.f}}, {"Hobbs", {0.f, 0.f, 0.f, 0.f}}}},
        {"\n\nnpc {X=1}\n\n", {{"npc", {1.f, 0.f, 0.f, 0.f}}}},
        // One malformed line drops every entry: no "{", no "}" after it, an item without "=", blanks around "=".
        {"good {X=1}\nbad X=1\n", {}},
        {"good {X=1}\nbad {X=1\n", {}},
        {"good {X=1}\nbad } {X=1\n", {}},
        {"good {X=1}\nbad {X=1, Y}\n", {}},
        {"good {X = 1}\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        aStringList lines;
        lines.SetText(c.text, std::strlen(c.text));
        CSpeakPersonages::Layout layout;
        // This old entry has to disappear on success, on failure and for empty text alike, or the
        // size check below fails.
        layout["stale"] = {};
        // No expected entries means that parsing failed, except for empty text, which is a valid
        // layout with nothing in it.
        EXPECT_EQ(CSpeakPersonages::ParseLayout(lines, layout), !c.entries.empty() || !*c.text);
        ASSERT_EQ(layout.size(), c.entries.size());
        for (const auto& [name, place] : c.entries) {
            ASSERT_TRUE(layout.count(name)) << name;
            const Place& got = layout.at(name);
            EXPECT_EQ(got.portraitX, place.portraitX) << name;
            EXPECT_EQ(got.portraitY, place.portraitY) << name;
            EXPECT_EQ(got.balloonX, place.balloonX) << name;
            EXPECT_EQ(got.balloonY, place.balloonY) << name;
        }
    }
}

class CSpeakPersonagesTest : public testkit::LogFolderTest {
protected:
    // It is not handed to talk, yet GetText finds the texts loaded into it.
    aLocaleServer locale;
    // Kept as a member because tests pass it to Reset again after Load.
    aOptionsFile options;
    CSpeakPersonages talk;

    // Writes both texts to files and sets talk up from them, with no dialog. Reset comes last. The
    // menu test calls this once per case on the same objects, so nothing of the previous ini may
    // remain.
    void Load(const std::string& ini, const std::string& layout = "")
    {
        const std::string path = dir.Write("_speaks.ini", ini);
        options.Load(path);
        talk.Setup(options, nullptr, nullptr);
        talk.LoadLayout(dir.Write("layout.txt", layout));
        talk.Reset(options);
    }
    // The ids shown from the start to the end of a conversation, topics chosen in order.
    std::vector<std::string> Walk(const std::string& name, std::vector<std::string> choices = {})
    {
        std::vector<std::string> shown;
        // A refused start gives a list of its own, so it can't be mistaken for a conversation that
        // showed nothing.
        if (!talk.StartDialog(name))
            return {"no start"};
        // The limit makes a conversation that goes round in circles end in a failed comparison
        // instead of a hanging test.
        for (int step = 0; step < 100; ++step) {
            if (talk.IsTopicLine()) {
                // At a menu the walk ends when the choices have run out or the next one is not
                // offered; what was shown so far is the result.
                if (choices.empty() || !talk.SelectTopic(choices.front()))
                    return shown;
                // The "?" tells a choice from a line. SelectTopic already brings up the topic's
                // first line, so the same step goes on to record it: "?T2", then "t2".
                shown.push_back("?" + choices.front());
                choices.erase(choices.begin());
            } else if (!talk.ShowNextLine(false)) {
                return shown;
            }
            // A step that lands on a menu has shown no new line, so there is no id to record.
            if (!talk.IsTopicLine())
                shown.push_back(talk.GetCurrentVoice());
        }
        return shown;
    }
};

TEST_F(CSpeakPersonagesTest, SectionsWithoutLinesMakeNoConversation)
{
    // The first section has settings but no lines, and both lines of the second are dropped by the
    // parser: one lacks its ">", the other has an else-part only.
    Load("[Nobody]\nNpcName = baker\nNpcImage = npc_baker\nLeftSide = 1\n"
         "[Broken]\nper = <A\nnpc = ^ x\n"
         "[Talk]\nNpcName = baker\nLeftSide = 2\nsmile = 1\nper = hello, world\n");
    EXPECT_FALSE(talk.StartDialog("Nobody"));
    EXPECT_FALSE(talk.StartDialog("Broken"));
    EXPECT_FALSE(talk.StartDialog("talk")) << "names are exact";
    EXPECT_FALSE(talk.ShowNextLine(false)) << "nothing current";
    ASSERT_EQ(talk.GetConversations().size(), 1u);
    // The section says LeftSide = 2, and that counts as true as well.
    const auto& conversation = talk.GetConversations().at("Talk");
    EXPECT_TRUE(conversation.leftSide);
    EXPECT_EQ(conversation.npcName, "baker");
    // A line without a condition shows its first item only.
    EXPECT_EQ(Walk("Talk"), (std::vector<std::string>{"hello"}));
}

TEST_F(CSpeakPersonagesTest, OfSeveralSectionsOfOneNameTheLastWithALineStaysThroughResets)
{
    // The third section's only line is malformed, so the second one wins. It wins whole: the name
    // "first" is not carried over into it, and npcName stays empty.
    Load("[X]\nNpcName = first\nper = a\n[X]\nper = b\nLeftSide = 1\n[X]\nNpcName = empty\nper = <\n");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(Walk("X"), (std::vector<std::string>{"b"}));
        EXPECT_EQ(talk.GetConversations().at("X").npcName, "");
        EXPECT_TRUE(talk.GetConversations().at("X").leftSide);
        talk.Reset(options);
    }
}

TEST_F(CSpeakPersonagesTest, ConditionsReadFinishedAndCurrentConversations)
{
    // With A finished and B and C not, the first condition holds and the second fails. Main reads
    // as true while it is still being played. Here @0 is false and @1 is true.
    Load("[A]\nnpc = a\n"
         "[B]\nnpc = b\n"
         "[Main]\n"
         "npc = <A & (B | !C)> yes1 ^ no1\n"
         "npc = <B> yes2 ^ no2\n"
         "npc = <Main & !@0> yes3 ^ no3\n"
         "npc = <B | @0> skipped\n"
         "npc = <@1> yes4\n");
    ASSERT_EQ(Walk("A"), (std::vector<std::string>{"a"}));
    // A false line without else-items shows nothing and passes on.
    EXPECT_EQ(Walk("Main"), (std::vector<std::string>{"yes1", "no2", "yes3", "yes4"}));
}

TEST_F(CSpeakPersonagesTest, TopicMenusOfferSixAndGoOnWhenAllAreFinished)
{
    // The missing name takes one of the six places: T5 is the sixth name and can be chosen, T6 is
    // the seventh and can't, although just five real topics are offered.
    std::string ini = "[Main]\nper = hello\ntopic = T1, Missing, T2, T3, T4, T5, T6\nper = bye\n";
    for (int i = 1; i <= 6; ++i)
        ini += "[T" + std::to_string(i) + "]\nnpc = t" + std::to_string(i) + "\n";
    ini += "[Two]\ntopic = T1, T2\nnpc = after\n";
    Load(ini);
    ASSERT_TRUE(talk.StartDialog("Main"));
    // The first step shows hello, the second reaches the menu.
    ASSERT_TRUE(talk.ShowNextLine(false));
    ASSERT_TRUE(talk.ShowNextLine(false));
    EXPECT_TRUE(talk.IsTopicLine());
    EXPECT_FALSE(talk.SelectTopic("T6")) << "the seventh name is not offered";
    EXPECT_FALSE(talk.SelectTopic("Missing")) << "no such conversation";
    EXPECT_TRUE(talk.SelectTopic("T5"));
    EXPECT_EQ(talk.GetCurrentVoice(), "t5");

    // Both topics chosen and finished: the line after the topic line.
    EXPECT_EQ(Walk("Two", {"T2", "T1"}), (std::vector<std::string>{"?T2", "t2", "?T1", "t1", "after"}));
    EXPECT_EQ(Walk("Two"), (std::vector<std::string>{"after"})) << "finished topics are not offered again";
}

TEST_F(CSpeakPersonagesTest, ThemesPlayInTurnAndTopicAddWidensTheMenu)
{
    Load("[Main]\nper = hi\ntheme = First, Nobody, Second\ntopic = Ask\nnpc = <Extra> end_extra ^ end\n"
         "[First]\nnpc = first\nknow = 1\n"
         "[Second]\nnpc = second\n"
         "[Ask]\nper = ask\ntopic_add = Extra, Nobody\n"
         "[Extra]\nper = extra\n");
    // The unknown theme is skipped and the know line passes without a word. Extra is finished by
    // the time the last line is read, so its condition picks end_extra.
    EXPECT_EQ(Walk("Main", {"Ask", "Extra"}),
              (std::vector<std::string>{"hi", "first", "second", "?Ask", "ask", "?Extra", "extra", "end_extra"}));
    // The added topic belongs to Main, whose menu it joined, and not to Ask, whose line added it.
    EXPECT_EQ(talk.GetConversations().at("Extra").parent, "Main");

    // A reset forgets the added topic and every finished conversation.
    talk.Reset(options);
    EXPECT_EQ(talk.GetConversations().at("Extra").parent, "");
    EXPECT_FALSE(talk.GetConversations().at("First").finished);
    // Extra is no longer on the menu, so the walk stops there.
    EXPECT_EQ(Walk("Main", {"Extra"}), (std::vector<std::string>{"hi", "first", "second"}));
}

// A menu that the steps after a line reach without a word of their own comes
// at once with that line; a line, or a theme's talk, on the way keeps it back.
TEST_F(CSpeakPersonagesTest, AMenuThatFollowsAtOnceComesWithTheLineBefore)
{
    struct Case {
        const char* what;
        const char* ini;
        std::vector<std::string> steps; // "" the next line, else a topic chosen
        const char* line;               // the line shown then
        bool offered;
    };
    const char* topics = "[T1]\nper = q1\nnpc = a1\n[T2]\nnpc = a2\n";
    // In the first case T2 is unfinished, so the theme has nothing to play and doesn't hold the
    // menu back. In "the last answer" both topics are used up by a2, so what follows is the line
    // bye and not a menu.
    const Case cases[] = {
        {"greeting, know, empty theme, menu", "[Main]\nnpc = hello\nknow = 1\ntheme = <T2> T1\ntopic = T1, T2\n",
         {""}, "hello", true},
        {"a line before the menu", "[Main]\nnpc = hello\nnpc = more\ntopic = T1\n", {""}, "hello", false},
        {"the line just before it", "[Main]\nnpc = hello\nnpc = more\ntopic = T1\n", {"", ""}, "more", true},
        {"a theme's talk first", "[Main]\nnpc = hello\ntheme = Name\ntopic = T1\n[Name]\nnpc = name\n", {""},
         "hello", false},
        {"the theme's last line", "[Main]\nnpc = hello\ntheme = Name\ntopic = T1\n[Name]\nnpc = name\n",
         {"", ""}, "name", true},
        {"a question", "[Main]\ntopic = T1, T2\n", {"", "T1"}, "q1", false},
        {"an answer, a topic left", "[Main]\ntopic = T1, T2\n", {"", "T1", ""}, "a1", true},
        {"the last answer", "[Main]\ntopic = T1, T2\nnpc = bye\n", {"", "T1", "", "", "T2"}, "a2", false},
        {"an answer that adds a topic", "[Main]\ntopic = T3\nnpc = bye\n[T3]\nnpc = a3\ntopic_add = T1\n",
         {"", "T3"}, "a3", true},
        {"the end of the talk", "[Main]\nnpc = bye\n", {""}, "bye", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(std::string(c.ini) + topics);
        ASSERT_TRUE(talk.StartDialog("Main"));
        for (const std::string& step : c.steps)
            ASSERT_TRUE(step.empty() ? talk.ShowNextLine(false) : talk.SelectTopic(step)) << step;
        // Makes sure the steps led to the intended line before the question is put.
        ASSERT_EQ(talk.GetCurrentVoice(), c.line);
        // The call both answers and acts: on true the menu is now the current line, on false the
        // talk stays where it was.
        EXPECT_EQ(talk.OfferTopicsNow(), c.offered);
        EXPECT_EQ(talk.IsTopicLine(), c.offered);
        if (!c.offered) {
            EXPECT_EQ(talk.GetCurrentVoice(), c.line) << "nothing changed";
        }
    }
}

TEST_F(CSpeakPersonagesTest, MissingTextsGiveTheirIdAndALogLine)
{
    const std::string texts = dir.Write("speaks.txt", "hello = \"Hello!\"\n");
    locale.LoadFile(texts, "");
    EXPECT_EQ(talk.GetText("hello"), u"Hello!");
    // A missing text comes back as "@" and its id, so the caller has something to show.
    EXPECT_EQ(talk.GetText("gone"), u"@gone");
    EXPECT_TRUE(log.HasLine("CSpeakPersonages. Not found locale string for ID=\"gone\"()"));
}

TEST_F(CSpeakPersonagesTest, ConversationsThatPassOnForeverStopWithALogLine)
{
    // X and Z list each other and are each other's parent: nothing is ever shown.
    Load("[S]\ntheme = X\n[X]\ntheme = Z\n[Z]\ntheme = X\n");
    // The circle turns inside a single call, where Walk's step limit can't help; talk has to break
    // it off itself. An empty list, not "no start", shows that the conversation did begin.
    EXPECT_TRUE(Walk("S").empty());
    EXPECT_TRUE(log.HasFragment("does not come to a line"));
}

} // namespace
