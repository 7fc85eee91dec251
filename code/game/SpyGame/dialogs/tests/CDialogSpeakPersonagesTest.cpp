// The conversation dialog driven by a scripted conversation in place of the
// conversation data: the phase timeline, when a line advances (clicks, the
// pause between advances, voices), topics, skip, the darkening read back from
// the device, music and ambience lowered to half and restored, and the
// balloons laid out on a fixed-advance font.
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/dialogs/CSpeakPersonages.h"
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/sound/aChannelsGroup.h"
#include "umbr/sound/aMusicManager.h"

#include "ImageGen.h"
#include "SoundGen.h"

#include <map>
#include <string>
#include <vector>

using namespace dialogstest;

namespace {

// The conversation window covers the screen; the texts sit inside their
// balloons. The game panel's conversation widgets: the topics panel (no
// "theme6") and the skip button.
inline const char* ConversationLayout = R"(
window PersDialog
{
    AreaRect    0 0 1024 768
    Visible     0
    staticimage CurrPers
    {
        AreaRect    300 300 10 10
    }
    staticimage NPCImage
    {
        AreaRect    700 100 10 10
    }
    widget per_ballon
    {
        AreaRect    0 0 300 100
        statictext per_text
        {
            AreaRect    16 16 200 40
            WordWrap    1
        }
    }
    widget ArrowRight
    {
        AreaRect    0 0 20 30
        Tag         4
    }
    widget npc_ballon
    {
        AreaRect    0 0 300 100
        statictext npc_text
        {
            AreaRect    16 16 160 40
            WordWrap    1
        }
    }
    widget ArrowLeftSide
    {
        AreaRect    0 0 24 20
        Tag         2
    }
    widget ArrowLeft
    {
        AreaRect    0 0 18 26
        Tag         6
    }
}
window _SpyGameInterface
{
    AreaRect    0 0 1024 768
    statictext pers_name
    {
        AreaRect    20 600 100 20
    }
    statictext pers_about
    {
        AreaRect    20 620 100 20
    }
    widget panel_topics
    {
        AreaRect    312 500 400 200
        Visible     0
        statictext title_topics
        {
            AreaRect    0 0 400 20
        }
        widget theme1
        {
            AreaRect    0 20 400 30
        }
        widget theme2
        {
            AreaRect    0 50 400 30
        }
        widget theme3
        {
            AreaRect    0 80 400 30
        }
        widget theme4
        {
            AreaRect    0 110 400 30
        }
        widget theme5
        {
            AreaRect    0 140 400 30
        }
    }
    widget skip_button
    {
        AreaRect    900 700 100 40
    }
}
)";

constexpr int PlayerX = 600;
constexpr int PlayerY = 100;
constexpr int NpcX = 300;
constexpr int NpcY = 120;

// One line of the scripted conversation: a player or NPC speech (with its
// voice id), a topic menu, or the line that makes the NPC known.
struct Line {
    enum Kind { Player, Npc, Topics, Know } kind = Player;
    std::u16string text;
    std::string voice;
    std::vector<std::string> topics;
};

// Plays a list of lines as the conversation data does: shows the balloon
// widgets, calls back to place them, fills the topic buttons and waits on a
// topic line until a topic is selected; a topic plays its own lines and then
// the main list goes on after the topic line.
class ScriptedConversation : public CSpeakPersonages {
public:
    CDialogSpeakPersonages* dialog = nullptr;
    std::vector<Line> lines;
    std::map<std::string, std::vector<Line>> topicLines;
    std::map<std::string, PortraitPlace> places;
    std::vector<std::string> calls;
    int shown = 0; // speech lines shown

    bool StartDialog(const std::string& name) override
    {
        calls.push_back("StartDialog " + name);
        m_list = &lines;
        m_index = -1;
        m_waiting = false;
        return true;
    }
    bool ShowNextLine(bool portraitOnly) override
    {
        calls.push_back(portraitOnly ? "ShowNextLine start" : "ShowNextLine");
        if (portraitOnly) {
            aImage* hobbs = CResManager::getSingleton()->GetImageManager()->GetImage("Hobbs", "NpcDialogs");
            dynamic_cast<GUI::StaticImage*>(dialog->GetNpcPortrait())->SetImage(hobbs);
            return false;
        }
        if (m_waiting) {
            dialog->GetTopicMap().clear();
            for (size_t i = 0; i < Current().topics.size(); ++i) {
                GUI::Widget* button = dialog->GetTopicButton(int(i));
                if (!button)
                    continue;
                button->SetText(u"topic");
                dialog->GetTopicMap()[button->GetName()] = Current().topics[i];
            }
            return true;
        }
        while (++m_index < int(m_list->size())) {
            const Line& line = Current();
            if (line.kind == Line::Know) {
                dialog->AddKnownNpc("Hobbs");
                continue;
            }
            if (line.kind == Line::Topics) {
                m_waiting = true;
                return ShowNextLine(false);
            }
            ++shown;
            if (line.kind == Line::Player) {
                dialog->GetPlayerBalloon()->SetVisible(true);
                dialog->GetNpcBalloon()->SetVisible(false);
                dialog->ShowPersBalloon(line.text, PlayerX, PlayerY);
            } else {
                dialog->GetPlayerBalloon()->SetVisible(false);
                dialog->GetNpcBalloon()->SetVisible(true);
                dialog->ShowNpcBalloon(line.text, NpcX, NpcY, false);
            }
            return true;
        }
        if (m_list != &lines) {
            m_list = &lines;
            m_index = m_resume;
            return ShowNextLine(false);
        }
        dialog->GetPlayerBalloon()->SetVisible(false);
        dialog->GetNpcBalloon()->SetVisible(false);
        return false;
    }
    bool IsTopicLine() override { return m_waiting; }
    std::string GetCurrentVoice() override
    {
        return m_index >= 0 && m_index < int(m_list->size()) ? Current().voice : std::string();
    }
    bool SelectTopic(const std::string& name) override
    {
        calls.push_back("SelectTopic " + name);
        if (!m_waiting || !topicLines.count(name))
            return false;
        m_waiting = false;
        m_resume = m_index;
        m_list = &topicLines[name];
        m_index = -1;
        return ShowNextLine(false);
    }
    const PortraitPlace* FindPortraitPlace(const std::string& name) override
    {
        const auto found = places.find(name);
        return found == places.end() ? nullptr : &found->second;
    }

private:
    const Line& Current() const { return (*m_list)[size_t(m_index)]; }

    std::vector<Line>* m_list = &lines;
    int m_index = -1;
    int m_resume = -1;
    bool m_waiting = false;
};

class ConversationTest : public DialogsTest {
protected:
    ScriptedConversation talk;
    CPersonagesManager personages;
    bool mixing = false; // each frame lets the mixer play its time

    CDialogSpeakPersonages& Dialog() { return set->speakPersonages; }

    // The layout, the portraits of Mira and Hobbs, the voices "short" (0.25 s) and "long" (2 s).
    void BuildConversation(std::vector<Line> lines)
    {
        settings->SpeakPause = 0.1f;
        settings->SpeakAdd = 0.7f;
        app->GetFileServer()->setAssign("voices", "language:Sounds/DialogVoices/");
        WriteData("GameData/Language/English/Sounds/DialogVoices/short.ogg",
                  soundgen::EncodeOgg(soundgen::Tone(440.0, 0.25, 8000)));
        WriteData("GameData/Language/English/Sounds/DialogVoices/long.ogg",
                  soundgen::EncodeOgg(soundgen::Tone(440.0, 2.0, 8000)));
        WriteData("GameData/Images/NpcDialogs/Mira.png", imagegen::EncodePng(imagegen::Blank(40, 60, 0xFF00FF00u)));
        WriteData("GameData/Images/NpcDialogs/Hobbs.png", imagegen::EncodePng(imagegen::Blank(30, 50, 0xFF0000FFu)));
        WriteData("GameData/Images/NpcDialogs/_images.list", "Mira.png 8888 8888\nHobbs.png 8888 8888\n");
        Build(std::string(MessageLayout) + ConversationLayout);
        hub->GetImageManager()->LoadList("images:NpcDialogs/_images.list", "NpcDialogs");
        for (const char* name : {"per_text", "npc_text"})
            Find(name)->SetFont(font.get());
        Find("_SpyGameInterface")->SetVisible(true); // the game panel is up during play
        talk.dialog = &Dialog();
        talk.lines = std::move(lines);
        talk.places["Mira"] = {50.f, 60.f, float(PlayerX), float(PlayerY)};
    }
    bool Start()
    {
        return Dialog().StartPersonagesDialog(&personages, &talk, "talk", "Mira", "Demo", "Office");
    }
    // One frame: the input sampled, the set stepped.
    void Tick(float dt = 0.02f)
    {
        input->Update();
        set->Update(dt, nullptr, true);
        if (mixing)
            Play(dt);
    }
    void Run(float seconds, float dt = 0.02f)
    {
        for (float t = 0.f; t + 1e-4f < seconds; t += dt)
            Tick(dt);
    }
    // A left click: the move, the press and the release, each its own frame.
    void Press(int x, int y)
    {
        MoveTo(x, y);
        Tick();
        Button(true);
        Tick();
        Button(false);
        Tick();
    }
    // Into the talking phase: 0.2 s slide and 0.5 s fade with a little to spare.
    void Talk()
    {
        ASSERT_TRUE(Start());
        for (int i = 0; i < 60 && Dialog().GetPhase() < 2; ++i)
            Tick();
        ASSERT_EQ(Dialog().GetPhase(), 2u);
    }
    // Lets the mixer play `seconds` of sound.
    void Play(float seconds)
    {
        plat::snd::System* system = aSound::GetEngine().GetSystem();
        int rate = 0;
        ASSERT_NE(system, nullptr);
        ASSERT_EQ(system->getOutputRate(rate), plat::snd::Result::Ok);
        std::vector<float> out(size_t(rate * seconds) * 2);
        ASSERT_EQ(system->Mix(out.data(), int(out.size() / 2)), plat::snd::Result::Ok);
    }
};

Line Say(const char16_t* text, const char* voice = "") { return {Line::Player, text, voice, {}}; }
Line Npc(const char16_t* text, const char* voice = "") { return {Line::Npc, text, voice, {}}; }

} // namespace

TEST_F(ConversationTest, PhasesSlideFadeTalkFadeSlide)
{
    BuildConversation({Say(u"hello"), {Line::Know, u"", "", {}}});
    CDialogSpeakPersonages fresh;
    EXPECT_FALSE(fresh.StartPersonagesDialog(&personages, &talk, "talk", "Mira", "", "")) << "not initialised";
    ASSERT_TRUE(Start());
    EXPECT_EQ(Dialog().GetState(), 2);
    EXPECT_EQ(talk.calls, std::vector<std::string>{"StartDialog talk"});
    const aVec2 shown = Dialog().GetPanelShown();
    EXPECT_EQ(shown, aVec2(312.f, 500.f));
    EXPECT_EQ(Dialog().GetPanelHidden(), aVec2(312.f, 700.f));
    EXPECT_EQ(Find("panel_topics")->GetArea().y, 700);
    // A talk of lines alone: no empty "Ask about" box under them.
    EXPECT_FALSE(Find("panel_topics")->IsVisible(true));
    EXPECT_EQ(gui->GetRoot()->GetDrawOrder().front(), Find("PersDialog")) << "behind the game panel";
    // The portrait of the player: its picture's size at its layout point.
    EXPECT_EQ(Find("CurrPers")->GetArea(), aRect(50, 60, 40, 60));
    EXPECT_FALSE(Find("CurrPers")->IsVisible(true));

    // The time each phase is entered (5: hidden), frames of 0.02 s; a click
    // in the 51st frame ends the only line.
    std::vector<std::pair<uint32_t, float>> entered;
    uint32_t phase = 0;
    MoveTo(10, 10);
    for (int frame = 1; frame <= 100 && Dialog().IsVisible(); ++frame) {
        if (frame == 51)
            Button(true);
        if (frame == 52)
            Button(false);
        Tick();
        if (frame == 50) {
            EXPECT_TRUE(Find("skip_button")->IsVisible(true));
            EXPECT_EQ(talk.shown, 1);
            EXPECT_EQ(Find("CurrPers")->GetAlpha(true), 1.f);
        }
        if (Dialog().GetPhase() == phase && Dialog().IsVisible())
            continue;
        phase = Dialog().GetPhase();
        entered.emplace_back(Dialog().IsVisible() ? phase : 5u, float(frame) * 0.02f);
        if (phase == 1) {
            EXPECT_EQ(Find("panel_topics")->GetArea().y, 500);
            EXPECT_TRUE(Find("CurrPers")->IsVisible(true));
            EXPECT_EQ(talk.calls.back(), "ShowNextLine start");
            EXPECT_NE(dynamic_cast<GUI::StaticImage*>(Find("NPCImage"))->GetImage(), nullptr);
        }
    }
    const std::vector<std::pair<uint32_t, float>> expected = {{1, 0.21f}, {2, 0.73f}, {3, 1.02f}, {4, 1.53f},
                                                              {5, 1.75f}};
    ASSERT_EQ(entered.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entered[i].first, expected[i].first) << i;
        EXPECT_NEAR(entered[i].second, expected[i].second, 0.03f) << "phase " << expected[i].first;
    }
    EXPECT_EQ(Dialog().GetState(), 1);
    EXPECT_FALSE(Find("panel_topics")->IsVisible(true));
    EXPECT_FALSE(Find("skip_button")->IsVisible(true));
    EXPECT_EQ(Find("panel_topics")->GetArea().y, 700);
    EXPECT_EQ(Dialog().GetVoice(), nullptr);
    // The "know" line made Hobbs known to the personages manager.
    EXPECT_TRUE(personages.IsNpcKnown("Hobbs"));
    EXPECT_TRUE(Dialog().IsNpcKnown("Hobbs"));
    EXPECT_FALSE(fresh.IsNpcKnown("Hobbs")) << "no manager";
}

TEST_F(ConversationTest, AConversationWithoutLinesClosesAfterTheFadeIn)
{
    BuildConversation({});
    ASSERT_TRUE(Start());
    std::vector<uint32_t> phases;
    int closing = 0; // frames whose step answered true
    for (int i = 0; i < 100; ++i) {
        closing += Dialog().Update(0.02f) ? 1 : 0;
        if (!Dialog().IsVisible())
            continue;
        if (phases.empty() || phases.back() != Dialog().GetPhase())
            phases.push_back(Dialog().GetPhase());
        EXPECT_FALSE(Find("skip_button")->IsVisible(true));
    }
    EXPECT_EQ(phases, (std::vector<uint32_t>{0, 1, 4}));
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_EQ(closing, 1);
}

TEST_F(ConversationTest, AClickAdvancesOnlyAfterThePauseAndKeepsTheSurplus)
{
    BuildConversation({Say(u"one"), Npc(u"two"), Say(u"three")});
    settings->SpeakPause = 0.45f;
    Talk();
    EXPECT_EQ(Dialog().GetAdvanceTimer(), 0.f);
    Run(0.2f);
    Press(10, 10); // pressed 0.24 s after the first line
    EXPECT_EQ(talk.shown, 1);
    Run(0.5f);
    Press(10, 10); // pressed at 0.8 s: 0.35 s over the pause
    EXPECT_EQ(talk.shown, 2);
    EXPECT_NEAR(Dialog().GetAdvanceTimer(), 0.35f + 0.02f, 1e-3f) << "the surplus, and the release frame";
    Press(10, 10); // pressed at 0.41
    EXPECT_EQ(talk.shown, 2);
    Run(0.1f);
    Press(10, 10); // pressed at 0.57
    EXPECT_EQ(talk.shown, 3);
    // Time alone never advances a line without a voice.
    Run(5.f);
    EXPECT_EQ(talk.shown, 3);
    EXPECT_EQ(Dialog().GetPhraseLimit(), -1.f);
    EXPECT_EQ(Dialog().GetPhase(), 2u);
}

TEST_F(ConversationTest, AVoicedLineAdvancesSpeakAddAfterItsVoiceStopped)
{
    g_profile.voiceVolume = 0.4f;
    BuildConversation({Npc(u"one", "short"), Say(u"two", "long"), Say(u"three")});
    Talk();
    aSound* voice = Dialog().GetVoice();
    ASSERT_NE(voice, nullptr);
    ASSERT_TRUE(voice->IsLoaded());
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(voice->GetVolume(), 0.4f);
    EXPECT_NEAR(Dialog().GetPhraseLimit(), 0.7f + 0.25f, 1e-3f);
    // Past its limit while the voice still plays (the mixer not pulled): the line stays.
    Run(2.f);
    EXPECT_EQ(talk.shown, 1);
    // The mixer plays along from here: the first voice ends at once and the
    // line goes; the second ends after 2 s and its line goes SpeakAdd later.
    mixing = true;
    float time = 0.f;
    float second = -1.f;
    float third = -1.f;
    for (int i = 0; i < 250 && third < 0.f; ++i) {
        Tick();
        time += 0.02f;
        if (second < 0.f && talk.shown == 2) {
            second = time;
            ASSERT_TRUE(Dialog().GetVoice()->IsPlaying());
            EXPECT_NEAR(Dialog().GetPhraseLimit(), 0.7f + 2.f, 1e-3f);
        }
        if (talk.shown == 3)
            third = time;
    }
    EXPECT_NEAR(second, 0.25f, 0.04f) << "when the first voice has played";
    EXPECT_NEAR(third - second, 2.7f, 0.05f);
    EXPECT_EQ(Dialog().GetPhraseLimit(), -1.f);
    EXPECT_FALSE(Dialog().GetVoice()->IsLoaded());
}

TEST_F(ConversationTest, AMissingVoiceIsLoggedAndTheLineWaitsForAClick)
{
    BuildConversation({Say(u"one", "nowhere"), Say(u"two")});
    log.Clear();
    Talk();
    EXPECT_TRUE(log.HasLine("Cannot find voices \"nowhere\"")) << testing::PrintToString(Log());
    EXPECT_EQ(Dialog().GetPhraseLimit(), -1.f);
    Run(3.f);
    EXPECT_EQ(talk.shown, 1);
    Press(10, 10);
    EXPECT_EQ(talk.shown, 2);
}

// With no mixer a voice cannot load, but its line still takes the voice's
// length (read from the file) and SpeakAdd on the game's clock, then goes on
// by itself; the line without a voice then waits for a click.
TEST_F(ConversationTest, SilentDeviceKeepsTimeOfAVoicedLine)
{
    BuildConversation({Say(u"one", "short"), Say(u"two", "long"), Say(u"three")});
    Talk();
    ASSERT_TRUE(Dialog().GetVoice()->IsPlaying());
    aSound::GetEngine().Shutdown(); // the mixer goes: no voice plays or loads from here
    log.Clear();
    Run(0.96f);
    ASSERT_EQ(talk.shown, 2) << "the first line's 0.25 s and SpeakAdd";
    EXPECT_FALSE(log.HasLine("Cannot find voices \"long\"")) << testing::PrintToString(Log());
    EXPECT_FALSE(Dialog().GetVoice()->IsLoaded());
    EXPECT_NEAR(Dialog().GetPhraseLimit(), 0.7f + 2.f, 1e-3f);
    Run(2.6f);
    EXPECT_EQ(talk.shown, 2);
    Run(0.2f);
    EXPECT_EQ(talk.shown, 3);
    Run(5.f);
    EXPECT_EQ(talk.shown, 3);
}

// A voice shorter than its words' reading leaves the line up for a message's
// time a word (MessageSpeed) past SpeakAdd; a longer voice keeps its own time.
TEST_F(ConversationTest, AShortVoiceLeavesItsWordsUpLongEnoughToRead)
{
    BuildConversation({Npc(u"one two three four", "short"), Say(u"two words", "long"), Say(u"end")});
    settings->MessageSpeed = 0.5f;
    Talk();
    ASSERT_TRUE(Dialog().GetVoice()->IsPlaying());
    EXPECT_NEAR(Dialog().GetPhraseLimit(), 0.7f + 2.f, 1e-3f) << "four words";
    aSound::GetEngine().Shutdown(); // the game's clock keeps the time
    Run(2.6f);
    EXPECT_EQ(talk.shown, 1);
    Run(0.2f);
    ASSERT_EQ(talk.shown, 2);
    EXPECT_NEAR(Dialog().GetPhraseLimit(), 0.7f + 2.f, 1e-3f) << "the voice's 2 s over two words' 1 s";
}

// A click a moment after a line went by itself was meant for that line: the
// next line stays; a later click advances it.
TEST_F(ConversationTest, AClickJustAfterALineWentByItselfDoesNotSkipTheNext)
{
    BuildConversation({Say(u"one", "short"), Say(u"two"), Say(u"three")});
    Talk();
    aSound::GetEngine().Shutdown(); // the line keeps its voice's time on the game's clock
    for (int i = 0; i < 100 && talk.shown < 2; ++i)
        Tick();
    ASSERT_EQ(talk.shown, 2);
    Run(0.2f);
    Press(10, 10);
    EXPECT_EQ(talk.shown, 2) << "a click 0.26 s after the line went";
    Run(0.4f);
    Press(10, 10);
    EXPECT_EQ(talk.shown, 3);
}

TEST_F(ConversationTest, ATopicWaitsForItsButtonAndPlaysWithItsVoice)
{
    BuildConversation({Say(u"one"), {Line::Topics, u"", "", {"weather", "none"}}, Say(u"after")});
    talk.topicLines["weather"] = {Npc(u"rain", "short")};
    Talk();
    Run(0.2f);
    Press(10, 10);
    ASSERT_TRUE(talk.IsTopicLine());
    Tick();
    EXPECT_TRUE(Find("panel_topics")->IsVisible(true)) << "the topic line brings its box";
    EXPECT_EQ(Dialog().GetTopicMap().at("theme1"), "weather");
    EXPECT_EQ(Find("theme1")->GetText(), u"topic");
    // Clicks beside the buttons and time do nothing.
    Run(1.f);
    Press(10, 10);
    Run(1.f);
    EXPECT_EQ(talk.shown, 1);
    EXPECT_TRUE(talk.IsTopicLine());
    // A button the map does not list does nothing.
    const aRect third = Find("theme3")->GetRect();
    Press(third.x + 5, third.y + 5);
    EXPECT_EQ(talk.calls.back(), "ShowNextLine");
    const aRect first = Find("theme1")->GetRect();
    Press(first.x + 5, first.y + 5);
    EXPECT_EQ(talk.calls.back(), "ShowNextLine") << "the topic's first line";
    EXPECT_EQ(talk.calls[talk.calls.size() - 2], "SelectTopic weather");
    EXPECT_EQ(talk.shown, 2);
    EXPECT_EQ(Find("npc_text")->GetText(), u"rain");
    ASSERT_NE(Dialog().GetVoice(), nullptr);
    EXPECT_TRUE(Dialog().GetVoice()->IsPlaying());
    EXPECT_EQ(Dialog().GetPhraseLimit(), -1.f) << "the topic's answer stays until a click";
    Play(0.5f);
    Run(1.f);
    EXPECT_EQ(Find("npc_text")->GetText(), u"rain");
    Press(10, 10);
    EXPECT_EQ(Find("per_text")->GetText(), u"after");
}

// The NPC's answer to the player's question is not taken away by time, though
// the question went by itself: it stays until a click, which ends the talk.
TEST_F(ConversationTest, AnAnswerStaysUntilAClick)
{
    BuildConversation({Say(u"whose film is this", "short"), Npc(u"the old owner's", "short")});
    Talk();
    aSound::GetEngine().Shutdown(); // the lines keep their voices' time on the game's clock
    for (int i = 0; i < 100 && talk.shown < 2; ++i)
        Tick();
    ASSERT_EQ(talk.shown, 2) << "the question went by itself";
    EXPECT_EQ(Dialog().GetPhraseLimit(), -1.f);
    Run(10.f);
    EXPECT_EQ(talk.shown, 2);
    EXPECT_EQ(Dialog().GetPhase(), 2u);
    EXPECT_EQ(Find("npc_text")->GetText(), u"the old owner's");
    Press(10, 10);
    EXPECT_EQ(Dialog().GetPhase(), 3u) << "the click ends the talk";
}

TEST_F(ConversationTest, SkipStopsTheVoiceAndClosesWithoutAdvancing)
{
    BuildConversation({Say(u"one", "long"), Say(u"two")});
    Talk();
    aSound* voice = Dialog().GetVoice();
    ASSERT_TRUE(voice->IsPlaying());
    Run(0.5f);
    const aRect skip = Find("skip_button")->GetRect();
    Press(skip.x + 10, skip.y + 10);
    EXPECT_EQ(talk.shown, 1);
    EXPECT_FALSE(voice->IsLoaded());
    EXPECT_FALSE(Find("skip_button")->IsVisible(true));
    EXPECT_EQ(Dialog().GetPhase(), 3u);
    EXPECT_FALSE(Find("per_ballon")->IsVisible(true));
    EXPECT_TRUE(Find("per_text")->GetText().empty());
    Run(0.8f);
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_EQ(talk.shown, 1);
}

TEST_F(ConversationTest, TheScreenDarkensWithThePortraits)
{
    BuildConversation({Say(u"one")});
    ASSERT_TRUE(Start());
    auto corner = [this] {
        Render([this] {
            hub->DrawRect(aVec2(0.f, 0.f), 1024, 768, aColor(0xFFFFFFFFu));
            Draw();
        });
        return int(Pixel(5, 5) & 0xFF);
    };
    const struct {
        float after;
        float portraitAlpha;
        int grey; // white under black at half the portraits' alpha
    } cases[] = {{0.f, 0.f, 255}, {0.45f, 0.5f, 191}, {0.8f, 1.f, 128}, {2.f, 1.f, 128}};
    float time = 0.f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        Run(c.after - time);
        time = c.after;
        EXPECT_NEAR(Dialog().GetPortraitAlpha(), c.portraitAlpha, 0.03f);
        EXPECT_NEAR(Find("NPCImage")->GetAlpha(true), c.portraitAlpha, 0.03f);
        EXPECT_NEAR(corner(), c.grey, 5);
    }
}

TEST_F(ConversationTest, MusicAndAmbienceAtHalfWhileTalkingAndBackAfter)
{
    g_profile.musicVolume = 0.8f;
    g_profile.ambientVolume = 0.6f;
    WriteData("GameData/Music/calm.wav", soundgen::EncodeWav(soundgen::Constant(0.5f, 44100 * 20), true));
    WriteData("GameData/Sounds/wind.wav", soundgen::EncodeWav(soundgen::Constant(0.f, 4410), true));
    BuildConversation({Say(u"one")});
    aMusicManager* music = hub->GetMusicManager();
    ASSERT_TRUE(music->LoadTrack("music:calm.wav", "Test"));
    ASSERT_TRUE(music->Play("calm", "Test", false, true));
    ASSERT_TRUE(music->SetTrackVolume("calm", 0.8f, "Test"));
    aSound wind;
    ASSERT_TRUE(wind.Load("sounds:wind.wav", aAmbientSoundSystem::GroupName, false));
    aAmbientSoundSystem::SetVolume(0.6f);
    aChannelsGroup* ambience = aSound::FindChannelsGroup(aAmbientSoundSystem::GroupName);
    ASSERT_NE(ambience, nullptr);
    auto heard = [] {
        float out[2] = {};
        EXPECT_EQ(aSound::GetEngine().GetSystem()->Mix(out, 1), plat::snd::Result::Ok);
        return out[0] / 0.5f;
    };
    EXPECT_NEAR(heard(), 0.8f, 1e-4f);

    ASSERT_TRUE(Start());
    const struct {
        float after;
        float music;
        float ambience;
    } down[] = {{0.5f, 0.6f, 0.45f}, {1.02f, 0.4f, 0.3f}, {3.f, 0.4f, 0.3f}};
    float time = 0.f;
    for (const auto& d : down) {
        SCOPED_TRACE(d.after);
        Run(d.after - time);
        time = d.after;
        EXPECT_NEAR(heard(), d.music, 0.01f);
        EXPECT_NEAR(ambience->GetVolume(), d.ambience, 0.01f);
    }
    Press(10, 10);
    Run(0.5f);
    EXPECT_TRUE(Dialog().IsVisible());
    EXPECT_NEAR(heard(), 0.6f, 0.02f) << "on the way back";
    Run(0.5f);
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_NEAR(heard(), 0.8f, 1e-4f);
    EXPECT_NEAR(ambience->GetVolume(), 0.6f, 1e-4f);
}

TEST_F(ConversationTest, AMissingPortraitPlaceIsLoggedAndLeavesThePortraitAtTheOrigin)
{
    BuildConversation({Say(u"one")});
    talk.places.clear();
    log.Clear();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(log.HasLine("CDialogSpeakPersonages::StartPersonagesDialog. Not found image position for \"Mira\""))
        << testing::PrintToString(Log());
    EXPECT_EQ(Find("CurrPers")->GetArea(), aRect(0, 0, 40, 60));
    EXPECT_NE(dynamic_cast<GUI::StaticImage*>(Find("CurrPers"))->GetImage(), nullptr);
}

TEST_F(ConversationTest, BalloonsGrowWithTheTextUnderTheirArrows)
{
    BuildConversation({});
    // Characters are 8 pixels wide and lines 12 high; the player's text is at
    // most 200 wide, the NPC's 160.
    const struct {
        const char* name;
        bool npc;
        bool rightAligned;
        std::u16string text;
        aRect arrow;
        aRect balloon;
        int textHeight;
    } cases[] = {
        {"player", false, false, u"abcd", {580, 100, 20, 30}, {520, 134, 80, 44}, 12},
        {"player, widest line", false, false, u"ab\nabcdef", {580, 100, 20, 30}, {504, 134, 96, 56}, 24},
        {"player, empty", false, false, u"", {580, 100, 20, 30}, {552, 134, 48, 32}, 0},
        {"player, too wide", false, false, u"aaaa bbbb cccc dddd eeee ffff", {580, 100, 20, 30},
         {352, 134, 248, 56}, 24},
        {"npc", true, false, u"abcd", {300, 120, 18, 26}, {300, 152, 80, 44}, 12},
        {"npc, right-aligned", true, true, u"abcd", {276, 120, 24, 20}, {220, 142, 80, 44}, 12},
        {"npc, too wide", true, false, u"aaaa bbbb cccc dddd eeee", {300, 120, 18, 26}, {300, 152, 208, 56}, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GUI::Widget* text = Find(c.npc ? "npc_text" : "per_text");
        GUI::Widget* balloon = Find(c.npc ? "npc_ballon" : "per_ballon");
        if (c.npc) {
            Dialog().ShowNpcBalloon(c.text, NpcX, NpcY, c.rightAligned);
        } else {
            Dialog().ShowPersBalloon(c.text, PlayerX, PlayerY);
        }
        GUI::Widget* arrow = c.npc ? Dialog().GetCurrentNpcArrow() : Find("ArrowRight");
        EXPECT_EQ(arrow->GetName(), !c.npc ? "ArrowRight" : c.rightAligned ? "ArrowLeftSide" : "ArrowLeft");
        EXPECT_EQ(arrow->GetArea(), c.arrow);
        EXPECT_EQ(balloon->GetArea(), c.balloon);
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_EQ(text->GetWidth(), c.balloon.width - 32);
        EXPECT_EQ(text->GetHeight(), c.textHeight);
        EXPECT_TRUE(!c.npc || arrow->IsVisible(true));
    }
    // The arrow not chosen keeps its visibility.
    EXPECT_TRUE(Find("ArrowLeft")->IsVisible(true));
}

TEST_F(ConversationTest, HidingMidwayDropsTheVoiceAndANewStartPlaysAgain)
{
    BuildConversation({Say(u"one", "long"), Say(u"two")});
    Talk();
    ASSERT_TRUE(Dialog().GetVoice()->IsPlaying());
    set->HideAllDialogs();
    EXPECT_EQ(Dialog().GetVoice(), nullptr);
    EXPECT_FALSE(Find("panel_topics")->IsVisible(true));
    EXPECT_FALSE(Find("skip_button")->IsVisible(true));
    EXPECT_FALSE(Dialog().Update(0.02f)) << "no step while hidden";

    talk.shown = 0;
    Talk();
    EXPECT_EQ(talk.shown, 1);
    ASSERT_NE(Dialog().GetVoice(), nullptr);
    EXPECT_TRUE(Dialog().GetVoice()->IsPlaying());
    EXPECT_EQ(Find("per_text")->GetText(), u"one");
}

// The NPC's name and description in the game panel last as long as the
// conversation: not into the rooms after it, nor into a new game or another
// player's game after the dialogs were hidden.
TEST_F(ConversationTest, ThePanelForgetsTheNpcWhenTheConversationCloses)
{
    BuildConversation({Say(u"hello")});
    auto named = [this] {
        Find("pers_name")->SetText(u"Hobbs");
        Find("pers_about")->SetText(u"The caretaker");
    };
    auto empty = [this](const char* when) {
        EXPECT_EQ(Find("pers_name")->GetText(), u"") << when;
        EXPECT_EQ(Find("pers_about")->GetText(), u"") << when;
    };

    Talk();
    named();
    Run(0.2f);     // past the pause between advances
    Press(10, 10); // the only line ends the conversation
    for (int i = 0; i < 100 && Dialog().IsVisible(); ++i)
        Tick();
    ASSERT_FALSE(Dialog().IsVisible());
    empty("after the conversation ended");

    Talk();
    named();
    set->HideAll(); // quit to the menu, a new game, another player
    empty("after the dialogs were hidden mid-conversation");
}
