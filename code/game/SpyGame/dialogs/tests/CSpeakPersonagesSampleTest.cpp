// The sample caretaker conversation played through the conversation dialog
// on the staged game: portraits and balloons where the layout puts them, the
// name hidden until the NPC is known, the voiced line, the topic menu widened
// by a topic_add line, and the goodbye chosen by what was asked.
#include "game/SpyGame/dialogs/CSpeakPersonages.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/dialogs/tests/SampleGameTest.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class SampleConversation : public dialogstest::SampleGameTest {
protected:
    CSpeakPersonages talk;
    CPersonagesManager personages;
    aOptionsFile speaks;

    CDialogSpeakPersonages& Dialog() { return set->speakPersonages; }
    bool Prepare()
    {
        if (!Build())
            return false;
        speaks.Load("gamedata:_Investigations/1.Demo/_speaks.ini");
        talk.Setup(speaks, &Dialog(), nullptr);
        talk.Reset(speaks);
        Find("_SpyGameInterface")->SetVisible(true);
        return true;
    }
    void Step() { set->Update(0.02f, nullptr, true); }
    void Run(float seconds)
    {
        for (float t = 0.f; t + 1e-4f < seconds; t += 0.02f) {
            input->Update();
            Step();
        }
    }
    void Press(int x, int y)
    {
        Run(0.2f); // past the pause between advances
        Click(x, y, [this] { Step(); }, [this] { set->Render(true); });
    }
    void Next() { Press(500, 40); }
    void Choose(const char* button)
    {
        const aRect r = Find(button)->GetRect();
        Press(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::u16string Shown(const char* widget) { return Find(widget)->GetText(); }
    bool Visible(const char* widget) { return Find(widget)->IsVisible(true); }
    std::u16string Line(const char* id) { return Text(id, Investigation); }
};

TEST_F(SampleConversation, TheCaretakerTalksThroughThemeTopicsTopicAddAndKnow)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    ASSERT_TRUE(Dialog().StartPersonagesDialog(&personages, &talk, "Caretaker", "Mira", Investigation, "Study"));
    for (int i = 0; i < 60 && Dialog().GetPhase() < 2; ++i)
        Run(0.02f);
    ASSERT_EQ(Dialog().GetPhase(), 2u);

    // Both portraits at their layout points, sized to their pictures.
    auto* npc = dynamic_cast<GUI::StaticImage*>(Find("NPCImage"));
    ASSERT_NE(npc->GetImage(), nullptr);
    EXPECT_EQ(npc->GetArea(), aRect(40, 250, npc->GetImage()->getWidth(), npc->GetImage()->getHeight()));
    EXPECT_EQ(Find("CurrPers")->GetArea().x, 784);
    EXPECT_EQ(Find("CurrPers")->GetArea().y, 250);

    // Mira speaks first: her balloon hangs under its arrow at her "@p" point.
    EXPECT_TRUE(Visible("per_ballon"));
    EXPECT_FALSE(Visible("npc_ballon"));
    EXPECT_EQ(Shown("per_text"), Line("mira_hello"));
    EXPECT_EQ(Find("ArrowRight")->GetArea().x + Find("ArrowRight")->GetWidth(), 800);
    EXPECT_EQ(Find("ArrowRight")->GetArea().y, 300);
    EXPECT_EQ(Shown("pers_name"), u"  ???  ");
    EXPECT_EQ(Shown("pers_about"), u"  ???  ");

    // The caretaker's voiced line, his balloon at his "@p" point.
    Next();
    EXPECT_FALSE(Visible("per_ballon"));
    EXPECT_TRUE(Visible("npc_ballon"));
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_hello"));
    EXPECT_EQ(Find("ArrowLeft")->GetArea().x, 224);
    EXPECT_EQ(Find("ArrowLeft")->GetArea().y, 300);
    ASSERT_NE(Dialog().GetVoice(), nullptr);
    EXPECT_TRUE(Dialog().GetVoice()->IsLoaded());
    EXPECT_EQ(talk.GetCurrentVoice(), "caretaker_hello");

    // The know line passes on; the theme plays his name. Known NPCs live in
    // the personages manager: his name shows once it knows him.
    Next();
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_name"));
    EXPECT_EQ(Shown("pers_name"), personages.IsNpcKnown("caretaker") ? Line("caretaker") : u"  ???  ");

    // The topic menu comes with his name, the last line before it: two
    // buttons in order, the title shown, his balloon still up.
    Run(0.1f);
    EXPECT_TRUE(talk.IsTopicLine());
    EXPECT_TRUE(Visible("title_topics"));
    EXPECT_TRUE(Visible("npc_ballon"));
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_name"));
    EXPECT_EQ(Shown("theme1"), Line("Caretaker_farm"));
    EXPECT_EQ(Shown("theme2"), Line("Caretaker_attic"));
    EXPECT_EQ(Shown("theme3"), u"");
    Next(); // a click beside the buttons waits on
    EXPECT_TRUE(talk.IsTopicLine());

    Choose("theme1");
    EXPECT_FALSE(Visible("title_topics"));
    EXPECT_EQ(Shown("per_text"), Line("mira_ask_farm"));
    Next();
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_farm"));
    // The farm's topic_add line passes at once: the finished farm leaves, the
    // key joins, the menu comes with his answer.
    EXPECT_TRUE(talk.IsTopicLine());
    EXPECT_EQ(Shown("theme1"), Line("Caretaker_attic"));
    EXPECT_EQ(Shown("theme2"), Line("Caretaker_key"));
    EXPECT_EQ(Dialog().GetTopicMap().at("theme2"), "Caretaker_key");

    Choose("theme2");
    EXPECT_EQ(Shown("per_text"), Line("mira_ask_key"));
    Next();
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_key"));
    EXPECT_TRUE(talk.IsTopicLine());
    EXPECT_EQ(Shown("theme1"), Line("Caretaker_attic"));
    EXPECT_EQ(Shown("theme2"), u"");
    Choose("theme1");
    Next();
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_attic"));
    EXPECT_FALSE(talk.IsTopicLine()) << "no topic left to ask";

    // Every topic finished: the line after the menu, chosen by its condition.
    Next();
    EXPECT_FALSE(talk.IsTopicLine());
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_bye_key"));
    Next();
    EXPECT_EQ(Dialog().GetPhase(), 3u);
    EXPECT_FALSE(Visible("npc_ballon"));
    Run(1.f);
    EXPECT_FALSE(Dialog().IsVisible());
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("CSpeakPersonages"), std::string::npos) << line;
}

// A line is held while its voice plays: each voice lasts as long as its text
// takes to read (14 letters a second), so a player without sound still reads it.
TEST_F(SampleConversation, EveryVoiceLastsAsLongAsItsLineTakesToRead)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    int voices = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "GameData/Language/English/Sounds/DialogVoices")) {
        const std::string id = entry.path().stem().string();
        const std::u16string line = Line(id.c_str());
        if (line.empty() || line[0] == u'@')
            continue; // not a conversation's line (the tape)
        aSound voice;
        voice.Load("voices:" + id + ".ogg", "DialogVoices", true);
        EXPECT_GE(voice.GetLength(), line.size() * 1000 / 14) << id;
        ++voices;
    }
    EXPECT_GE(voices, 14);
}

// The caretaker met before (in the Study, or at the projector or the square,
// whose talks make him known): his talk in the Study does not greet Mira as
// new, nor as met there before, for it may be the first there. His topics come
// with that greeting: no click on nothing before them, and a click beside them
// waits on.
TEST_F(SampleConversation, MetBeforeTheCaretakerGreetsAgainAndHisTopicsFollow)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    CPersonagesManager met;
    met.AddKnownNpc("caretaker");
    talk.Reset(speaks);
    ASSERT_TRUE(Dialog().StartPersonagesDialog(&met, &talk, "Caretaker", "Mira", Investigation, "Study"));
    for (int i = 0; i < 60 && Dialog().GetPhase() < 2; ++i)
        Run(0.02f);
    ASSERT_EQ(Dialog().GetPhase(), 2u);
    Run(0.1f);
    EXPECT_FALSE(Visible("per_ballon")) << "no hello of a stranger";
    EXPECT_TRUE(Visible("npc_ballon"));
    EXPECT_EQ(Shown("npc_text"), Line("caretaker_hello_again"));
    EXPECT_EQ(Line("caretaker_hello_again").find(u"again"), std::u16string::npos);
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click ? "after a click beside the buttons" : "with his greeting");
        EXPECT_TRUE(talk.IsTopicLine());
        EXPECT_TRUE(Visible("title_topics"));
        EXPECT_EQ(Shown("theme1"), Line("Caretaker_farm"));
        EXPECT_EQ(Shown("theme2"), Line("Caretaker_attic"));
        Next();
    }
    Dialog().Hide();
    Run(0.1f);
}

// The fourth chapter's square ends in a short talk of Mira's with Tobin, turn by turn.
TEST_F(SampleConversation, TheLastSquaresTalkIsMiraAndTobinTurnByTurn)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    ASSERT_TRUE(Dialog().StartPersonagesDialog(&personages, &talk, "Caretaker_square4", "Mira", Investigation,
                                               "TownSquareInv4"));
    for (int i = 0; i < 60 && Dialog().GetPhase() < 2; ++i)
        Run(0.02f);
    ASSERT_EQ(Dialog().GetPhase(), 2u);
    const struct {
        bool mira;
        const char* id;
    } lines[] = {{true, "mira_square4_tobin"},
                 {false, "caretaker_square4_tree"},
                 {true, "mira_square4_case"},
                 {false, "caretaker_square4_end"}};
    // A balloon's tail leans from its foot towards the one who speaks, and
    // its tip is nearer that one's portrait than the other's.
    const auto distance = [](const aRect& r, int x, int y) {
        const int dx = std::max({r.x - x, 0, x - (r.x + r.width)});
        const int dy = std::max({r.y - y, 0, y - (r.y + r.height)});
        return dx * dx + dy * dy;
    };
    // The talk comes before the Study's brass key closes the case, and
    // Tobin's picture keeps its saw through it.
    const std::pair<const char*, const char16_t*> unsaid[] = {{"mira_square4_case", u"The case is closed"},
                                                             {"caretaker_square4_end", u"put the saw down"}};
    for (const auto& [id, words] : unsaid)
        EXPECT_EQ(Line(id).find(words), std::u16string::npos) << id;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.id);
        ASSERT_FALSE(Line(line.id).empty());
        EXPECT_EQ(Visible("per_ballon"), line.mira);
        EXPECT_EQ(Visible("npc_ballon"), !line.mira);
        EXPECT_EQ(Shown(line.mira ? "per_text" : "npc_text"), Line(line.id));
        const char* tail = line.mira ? "ArrowRight" : Visible("ArrowLeft") ? "ArrowLeft" : "ArrowLeftSide";
        ASSERT_TRUE(Visible(tail));
        const aRect arrow = Find(tail)->GetArea();
        const bool tipRight = std::string(tail) != "ArrowLeft"; // speech_arrow_right
        const int tipX = tipRight ? arrow.x + arrow.width : arrow.x, tipY = arrow.y;
        const aRect speaker = Find(line.mira ? "CurrPers" : "NPCImage")->GetArea();
        const aRect other = Find(line.mira ? "NPCImage" : "CurrPers")->GetArea();
        const int speakerMiddle = speaker.x + speaker.width / 2;
        EXPECT_EQ(tipRight, speakerMiddle > arrow.x + arrow.width / 2) << "the tail leans towards its speaker";
        EXPECT_LT(distance(speaker, tipX, tipY), distance(other, tipX, tipY)) << "the tip by its speaker";
        Next();
    }
    EXPECT_EQ(Dialog().GetPhase(), 3u);
    Run(1.f);
    EXPECT_FALSE(Dialog().IsVisible());
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("CSpeakPersonages"), std::string::npos) << line;
}

TEST_F(SampleConversation, MissingPicturesPlacesAndTextsAreLogged)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    const std::string path = (box.root / "speaks.ini").string();
    testkit::game::WriteText(path, "[Stranger]\nNpcName = stranger\nNpcImage = Nobody\nnpc = who\n"
                    "[Shadow]\nNpcName = caretaker\nNpcImage = Caretaker\nper = hush\n");
    aOptionsFile other(path);
    talk.Setup(other, &Dialog(), nullptr);
    talk.LoadLayout("gamedata:missing_layout.txt");
    talk.Reset(other);

    ASSERT_TRUE(Dialog().StartPersonagesDialog(&personages, &talk, "Shadow", "Mira", Investigation, "Study"));
    Run(1.f);
    EXPECT_TRUE(log.HasLine("CSpeakPersonages. Not found image position for NPC \"Caretaker\""));
    EXPECT_TRUE(log.HasLine("CSpeakPersonages. Not found image position for \"Mira\""));
    EXPECT_TRUE(log.HasLine("CSpeakPersonages. Not found locale string for ID=\"hush\"(1.Demo)"));
    EXPECT_NE(dynamic_cast<GUI::StaticImage*>(Find("NPCImage"))->GetImage(), nullptr);
    Next();
    Run(1.f);
    ASSERT_FALSE(Dialog().IsVisible());

    ASSERT_TRUE(Dialog().StartPersonagesDialog(&personages, &talk, "Stranger", "Mira", Investigation, "Study"));
    Run(1.f);
    EXPECT_TRUE(log.HasLine("CSpeakPersonages. Not found image NPC \"Nobody\""));
    EXPECT_EQ(dynamic_cast<GUI::StaticImage*>(Find("NPCImage"))->GetImage(), nullptr);
    EXPECT_TRUE(log.HasLine("CSpeakPersonages. Not found image position for \"Nobody\""));
    EXPECT_EQ(talk.GetText("who"), u"@who");
}

} // namespace

namespace {

TEST_F(SampleConversation, LeftSideHangsTheNpcBalloonFromTheLeftSideArrow)
{
    if (!Prepare())
        GTEST_SKIP() << "needs the staged game";
    const std::string path = (box.root / "side.ini").string();
    testkit::game::WriteText(path, "[Side]\nNpcName = caretaker\nNpcImage = Caretaker\nLeftSide = 1\n"
                                   "npc = caretaker_hello\n");
    aOptionsFile side(path);
    talk.Setup(side, &Dialog(), nullptr);
    talk.Reset(side);
    ASSERT_TRUE(Dialog().StartPersonagesDialog(&personages, &talk, "Side", "Mira", Investigation, "Study"));
    Run(1.f);
    EXPECT_TRUE(Visible("ArrowLeftSide"));
    EXPECT_FALSE(Visible("ArrowLeft"));
    // Right-aligned on the caretaker's "@p" point.
    EXPECT_EQ(Find("ArrowLeftSide")->GetArea().x + Find("ArrowLeftSide")->GetWidth(), 224);
    EXPECT_EQ(Find("npc_ballon")->GetArea().x + Find("npc_ballon")->GetWidth(), 224);
}

} // namespace
