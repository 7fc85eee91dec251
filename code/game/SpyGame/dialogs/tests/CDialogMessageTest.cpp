// The message box: countdown and fades, words, repeated shows, clicks, the
// phrases, the layout on a fixed-advance font and the save block.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSound.h"

#include "SoundGen.h"

#include <cstring>

using namespace dialogstest;

namespace {

// Drives the message box on a hand-fed clock. A test writes its language or sound data, calls
// Build(), shows a text through Message() or the dialog set, then advances with Update() or with
// whole Step and Draw frames, and reads back the fade, alpha, countdown and widget geometry. Data
// files go in before Build(). Tables of cases reuse one box, so a case that needs a fresh show
// hides the box first, because repeating a visible text restarts nothing.
class MessageTest : public DialogsTest {
protected:
    CDialogMessage& Message() { return set->message; }
    // Steps of dt until the message is hidden; the seconds taken.
    float RunUntilHidden(float dt, float limit = 60.f)
    {
        // Returns the summed steps, so the result can overshoot the true moment by up to one dt,
        // and is 0 when the box is already hidden. The limit only ends the loop for a box that
        // never hides; callers notice that through the returned time or a visibility check.
        float t = 0.f;
        while (Message().IsVisible() && t < limit) {
            Message().Update(dt);
            t += dt;
        }
        return t;
    }
};

TEST(MessageWords, CountsRunsBetweenTheNineSeparators)
{
    // A run of adjacent separators splits only once, so the comma and space in "one, two" give two
    // words. The fifth case puts the nine separators one by one between ten letters, which makes
    // ten words.
    const struct {
        const char16_t* text;
        int words;
    } cases[] = {
        {u"", 0},
        {u"one", 1},
        {u"one, two", 2},
        {u"----", 0},
        {u"a b,c.d!e?f-g/h(i)j", 10},
        {u" ,.!?-/() ", 0},
        {u"  leading and trailing  ", 3},
        {u"it's\nhere", 1}, // neither the apostrophe nor the newline separates
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDialogMessage::CountWords(c.text), c.words) << c.words;
}

TEST_F(MessageTest, CountsDownFromTheSettingsThenFadesOutInAThird)
{
    Build();
    // The countdown is minTime plus speed times the word count: 3 + 8 * 0.25 = 5, and 2.5 + 8 *
    // 0.3 = 4.9. Dashes hold no words, so the third case is left with the minimum alone.
    const struct {
        float minTime;
        float speed;
        const char16_t* text;
        float countdown;
    } cases[] = {
        {3.f, 0.25f, u"one two three four five six seven eight", 5.f},
        {2.5f, 0.3f, u"one two three four five six seven eight", 4.9f},
        {3.f, 0.25f, u"----", 3.f},
        {1.f, 0.5f, u"one, two", 2.f},
    };
    for (const auto& c : cases) {
        Message().Hide();
        // The settings change after Build() and the new countdown is expected right after
        // ShowText(), so they have to be read when a text is shown, not kept from initialisation.
        settings->MessageMinTime = c.minTime;
        settings->MessageSpeed = c.speed;
        Message().ShowText(c.text);
        EXPECT_FLOAT_EQ(Message().GetTimeLeft(), c.countdown);
        EXPECT_EQ(Message().GetFade(), CDialogMessage::FadeIn);
        // The countdown includes the fade-in; then a third of a second to hide.
        const float dt = 1.f / 64.f;
        // Looping on the timer instead of on visibility measures the countdown apart from the
        // fade-out. A step of 1/64 is exact in binary, so the sum gathers no rounding error.
        float t = 0.f;
        while (Message().IsTimerOn() && t < 60.f) {
            Message().Update(dt);
            t += dt;
        }
        // The timer can run out only on a step, hence the tolerance of one dt.
        EXPECT_NEAR(t, c.countdown, dt);
        EXPECT_EQ(Message().GetFade(), CDialogMessage::FadeOut);
        EXPECT_NEAR(RunUntilHidden(dt), 1.f / 3.f, dt);
        // State 1 is the hidden box. A box never initialised reports 0 and a shown one 2, as the
        // tests further down check.
        EXPECT_EQ(Message().GetState(), 1);
        EXPECT_FALSE(Find("_Message")->IsVisible(true));
    }
}

TEST_F(MessageTest, SameTextOrIdWhileVisibleRestartsNothing)
{
    WriteData("GameData/Language/English/Text/Main.txt", "REMARK = \"A remark\"\n");
    // The tone lasts two seconds, so a sound started again by the repeated show would still be
    // playing when it is checked.
    WriteData("GameData/Sounds/message_appear.ogg", soundgen::EncodeOgg(soundgen::Tone(440.0, 2.0)));
    WriteData("GameData/Sounds/_sounds.list", "message_appear.ogg {Volume = 1.0}\n");
    Build();
    aSound* appear = hub->GetSoundManager()->GetSound("message_appear", "");
    ASSERT_NE(appear, nullptr);

    // The timed column marks the calls whose repeat sets the time left again. ShowMessage() is
    // given no seconds, yet its true flag must lead to the same 30 as the two explicit calls.
    const struct {
        const char* name;
        std::function<void()> show;
        bool timed;
    } cases[] = {
        {"text", [this] { Message().ShowText(u"Same words here"); }, false},
        {"id", [this] { Message().ShowTextById("REMARK", ""); }, false},
        {"timed text", [this] { Message().ShowTextTimed(u"Same words here", 30.f); }, true},
        {"timed id", [this] { Message().ShowTextByIdTimed("REMARK", "", 30.f); }, true},
        {"set", [this] { set->ShowMessage("REMARK", "", true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Message().Hide();
        c.show();
        Message().Update(0.5f); // faded in
        ASSERT_TRUE(Message().IsVisible());
        const float alpha = Message().GetAlpha();
        const float left = Message().GetTimeLeft();
        // Stopped by hand so that a playing sound after the second show can only mean that this
        // show started it.
        appear->Stop();
        c.show();
        EXPECT_FLOAT_EQ(Message().GetAlpha(), alpha);
        EXPECT_EQ(Message().GetFade(), CDialogMessage::FadeNone);
        EXPECT_FALSE(appear->IsPlaying());
        // The half second above brought a timed text from 30 down to 29.5, so reading 30 proves
        // that the repeat renewed the time. An untimed repeat must leave the countdown where it
        // was.
        EXPECT_FLOAT_EQ(Message().GetTimeLeft(), c.timed ? 30.f : left);
    }
    EXPECT_EQ(Message().GetLastText(), u"A remark");
}

TEST_F(MessageTest, MissingTextIdShowsTheNotFoundText)
{
    Build();
    set->ShowMessage("NO_SUCH_TEXT", "", false);
    // An id without a text is still shown, with the id inside the message, so a gap in the data is
    // visible on screen instead of passing in silence.
    EXPECT_EQ(Message().GetLastText(), u"String 'NO_SUCH_TEXT' not found!");
    EXPECT_TRUE(Message().IsVisible());
}

TEST_F(MessageTest, ClickOnBoxOrTextHidesAtOnce)
{
    Build();
    for (const char* name : {"box", "text"}) {
        SCOPED_TRACE(name);
        Message().ShowText(u"Click me");
        // The frames carry the box past its fade-in, so the click meets a settled box; the
        // assertion after the loop guards that assumption.
        for (int i = 0; i < 30; ++i)
            Frame([this] { Step(); }, [this] { Draw(); });
        ASSERT_EQ(Message().GetFade(), CDialogMessage::FadeNone);
        GUI::Widget* target = std::strcmp(name, "box") == 0 ? Message().GetBox() : Message().GetTextWidget();
        // The box's corner lies outside the text; the text's corner is its first glyph.
        const aRect r = target->GetRect();
        ClickAt(r.x + 2, r.y + 2);
        EXPECT_FALSE(Message().IsVisible());
        EXPECT_FALSE(Message().IsTimerOn() && Message().IsVisible());
        const float left = Message().GetTimeLeft();
        Step(1.f);
        EXPECT_FLOAT_EQ(Message().GetTimeLeft(), left); // the countdown stopped
    }
}

// A held text outlasts any countdown; whatever is shown meanwhile waits (the
// latest only, unread until shown) and comes up when the held one is clicked away.
TEST_F(MessageTest, AHeldTextStaysUntilClickedAndTheTextsMeanwhileWait)
{
    WriteData("GameData/Language/English/Text/Main.txt", "KEPT = \"Kept words\"\nLATER = \"Later words\"\n");
    Build();
    // The waiting column holds the text expected in the queue. Showing the held text again queues
    // nothing, as it is already on screen, and of two texts the second replaces the first.
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        const char16_t* waiting;
    } cases[] = {
        {"text", [this] { Message().ShowText(u"Other words"); }, u"Other words"},
        {"timed id", [this] { set->ShowMessage("LATER", "", true); }, u"Later words"},
        {"the latest of two",
         [this] {
             Message().ShowText(u"Other words");
             Message().ShowTextById("LATER", "");
         },
         u"Later words"},
        {"the held text again", [this] { Message().ShowText(u"Kept words"); }, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left its waiting text on screen, so the box is cleared before
        // the next text is held.
        Message().Hide();
        set->ShowMessageHeld("KEPT", "");
        EXPECT_TRUE(Message().IsHeld());
        c.meanwhile();
        // 120 steps of half a second make 60 seconds, far beyond the few seconds a two-word text
        // would get from an ordinary countdown.
        for (int i = 0; i < 120; ++i)
            Frame([this] { Step(0.5f); }, [this] { Draw(); });
        ASSERT_TRUE(Message().IsVisible()) << "a minute later";
        EXPECT_EQ(Message().GetLastText(), u"Kept words");
        EXPECT_EQ(Message().GetWaitingText(), c.waiting);
        // Read long ago, but a waiting text is not: chained words wait for it.
        EXPECT_EQ(set->IsMessageUnread(), *c.waiting != 0);
        const aRect r = Message().GetBox()->GetRect();
        ClickAt(r.x + 2, r.y + 2);
        EXPECT_FALSE(Message().IsHeld());
        // The click that releases the held text brings up the waiting one at once, so the box
        // stays visible exactly when something was waiting.
        EXPECT_EQ(Message().IsVisible(), *c.waiting != 0);
        if (*c.waiting) {
            EXPECT_EQ(Message().GetLastText(), c.waiting);
            EXPECT_TRUE(Message().IsTimerOn()) << "the waiting text counts down as usual";
        }
    }
    // Hidden by the game (a room left), the held text takes its waiting one along.
    set->ShowMessageHeld("KEPT", "");
    Message().ShowText(u"Other words");
    Message().Hide();
    EXPECT_FALSE(Message().IsHeld());
    EXPECT_TRUE(Message().GetWaitingText().empty());
}

TEST_F(MessageTest, CloseFadesOutFromWhereTheFadeStands)
{
    Build();
    // The fade-in gains 3 units of alpha a second, so 0.1 s gives 0.3 and 0.2 s gives 0.6, while 1
    // s is capped at 1. Close() must start down from that value without jumping to full.
    const struct {
        float shownFor; // seconds of fade-in before the close
        float alpha;    // where the fade-out starts
    } cases[] = {
        {0.f, 0.f},
        {0.1f, 0.3f},
        {0.2f, 0.6f},
        {1.f, 1.f},
    };
    for (const auto& c : cases) {
        Message().Hide();
        Message().ShowText(u"one two three four five six seven eight");
        // The zero case skips Update() altogether, so Close() arrives before the fade-in has made
        // a single step.
        if (c.shownFor > 0.f)
            Message().Update(c.shownFor);
        EXPECT_TRUE(Message().Close()) << c.shownFor;
        EXPECT_EQ(Message().GetFade(), CDialogMessage::FadeOut) << c.shownFor;
        EXPECT_NEAR(Message().GetAlpha(), c.alpha, 1e-4f) << c.shownFor;
        // It never comes back up: gone within the third of a second.
        Message().Update(0.01f);
        EXPECT_LT(Message().GetAlpha(), c.alpha + 1e-4f) << c.shownFor;
        // Only an upper bound is possible: a fade-out from 0.3 needs about 0.1 s, and just the one
        // from full alpha takes the whole third. The extra 1/64 allows for the last step.
        EXPECT_LE(RunUntilHidden(1.f / 64.f), 1.f / 3.f + 1.f / 64.f) << c.shownFor;
        EXPECT_FALSE(Message().IsVisible()) << c.shownFor;
        // Close() answers true only when there was a visible box to close.
        EXPECT_FALSE(Message().Close()) << c.shownFor;
    }
}

TEST_F(MessageTest, PersonagePhrasesWrapAfterTheLast)
{
    WriteData("GameData/Language/English/Text/Main.txt",
              "PERSONAGE_PHRASE_01 = \"First\"\nPERSONAGE_PHRASE_02 = \"Second\"\nPERSONAGE_PHRASE_03 = \"Third\"\n");
    Build();
    ASSERT_EQ(Message().GetPhraseCount(), 3u);
    // The fourth entry is the first phrase again: the position wraps after three.
    const char16_t* expected[] = {u"First", u"Second", u"Third", u"First"};
    for (const char16_t* phrase : expected) {
        Message().Hide();
        Message().ShowNextPersonagePhrase();
        EXPECT_EQ(Message().GetLastText(), phrase);
    }
}

TEST_F(MessageTest, NoPhrasesOrNoInitShowNothing)
{
    Build();
    Message().ShowNextPersonagePhrase();
    EXPECT_FALSE(Message().IsVisible());
    EXPECT_TRUE(Message().GetLastText().empty());

    // Without initialisation the box has no widgets to work on, so both the show and the update
    // must leave it in state 0 and hidden.
    CDialogMessage fresh; // never initialised
    fresh.ShowText(u"Early");
    EXPECT_FALSE(fresh.IsVisible());
    EXPECT_EQ(fresh.GetState(), 0);
    EXPECT_FALSE(fresh.IsTimerOn());
    fresh.Update(1.f);
    EXPECT_FALSE(fresh.IsVisible());
}

TEST_F(MessageTest, BoxGrowsToTheTextAndKeepsItsBottomEdge)
{
    Build();
    // Loaded: text 240 wide at 20,10; box 20 right and 30 below the text; window bottom 620.
    const struct {
        // At 8 pixels a character a 240 wide text holds 30 of them: three words with their spaces
        // take 29, and the fourth wraps to a second line.
        const char16_t* text;
        int textWidth;
        int lines;
    } cases[] = {
        {u"Short", 5 * FontAdvance, 1},
        {u"A longer line\nshort", 13 * FontAdvance, 2},
        // 40 characters (320 pixels) do not fit in 240: full width, wrapped.
        {u"aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd", 240, 2},
    };
    for (const auto& c : cases) {
        // The cases run without a reset. The last follows texts that shrank the widget to 40 and
        // 104 pixels, so wrapping must use the loaded width of 240, not the current one.
        Message().SetText(c.text);
        GUI::Widget* text = Message().GetTextWidget();
        GUI::Widget* box = Message().GetBox();
        GUI::Widget* window = Message().GetWindow();
        EXPECT_EQ(text->GetWidth(), c.textWidth);
        EXPECT_EQ(text->GetHeight(), c.lines * FontHeight);
        EXPECT_EQ(box->GetWidth(), 20 + 20 + c.textWidth);
        EXPECT_EQ(box->GetHeight(), 10 + c.lines * FontHeight + 30);
        EXPECT_EQ(window->GetWidth(), box->GetWidth() + 20);
        EXPECT_EQ(window->GetHeight(), box->GetHeight() + 30);
        // The window grows upwards. With 12 pixel lines, one line makes the window 10 + 12 + 30 +
        // 30 = 82 high with its top at 538, and two lines make it 94 with its top at 526.
        EXPECT_EQ(window->GetArea().y + window->GetHeight(), 620);
        EXPECT_EQ(window->GetArea().x, 100);
        // The arrow's position is relative to the window, so it moves down as the window grows and
        // stays at the same height on the screen.
        EXPECT_EQ(Message().GetArrow()->GetArea().y, window->GetHeight() - 20);
        EXPECT_EQ(Message().GetArrow()->GetArea().x, 40);
    }
}

TEST_F(MessageTest, SaveBlockHoldsTheFieldsInOrderAndLoadTouchesNothingElse)
{
    WriteData("GameData/Language/English/Text/Main.txt", "REMARK = \"A remark\"\n");
    Build();
    set->ShowMessage("REMARK", "", false);
    // Stopping a quarter second into the fade-in gives the saved fields distinctive values: alpha
    // 0.75 and a fade still running.
    Message().Update(0.25f);

    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, Message());
    root.End();
    // This first load only opens the child block to compare its raw bytes; the real load comes
    // later.
    root.BeginLoad();
    auto block = root.BeginChild("<DialogMessage>", 0);
    ASSERT_TRUE(block);
    std::vector<uint8_t> expected{0}; // version
    // Copies the value's bytes as they lie in memory, so the expected block has the byte order of
    // the machine running the test.
    auto put = [&expected](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        expected.insert(expected.end(), b, b + n);
    };
    const int32_t state = 2;
    // The minimum of 3, plus two words at 0.25, less the quarter second already played: 3.25.
    const float left = 3.f + 0.25f * 2 - 0.25f;
    const float alpha = 0.75f;
    const int32_t fade = 1;
    put(&state, 4);
    put(&left, 4);
    expected.push_back(1);
    put(&alpha, 4);
    put(&fade, 4);
    {
        // Then the id and the empty section, each a size word and its bytes.
        aSerialize::aSerializeUnit strings;
        // The strings are written by the serializer itself, so the expected bytes follow its
        // string format without spelling it out here.
        strings.BeginSave(true);
        std::string id = "REMARK", section;
        aSerialize::SerializeString(strings, id);
        aSerialize::SerializeString(strings, section);
        strings.End();
        expected.insert(expected.end(), strings.GetData().begin(), strings.GetData().end());
    }
    EXPECT_EQ(block->GetData(), expected);
    root.BeginLoad(true);

    // Into a hidden message with another text: only the saved fields change.
    Message().Hide();
    // Gives the box a text and state unlike the saved ones, so that what the load changes can be
    // told from what it leaves alone.
    Message().SetText(u"Other");
    aSerialize::SerializeEntity(root, Message());
    root.End();
    EXPECT_EQ(Message().GetState(), 2);
    EXPECT_FLOAT_EQ(Message().GetTimeLeft(), left);
    EXPECT_TRUE(Message().IsTimerOn());
    EXPECT_FLOAT_EQ(Message().GetAlpha(), alpha);
    EXPECT_EQ(Message().GetFade(), 1);
    EXPECT_EQ(Message().GetTextId(), "REMARK");
    EXPECT_EQ(Message().GetLastText(), u"Other");
    EXPECT_EQ(Message().GetTextWidget()->GetText(), u"Other");
    // Loading restores state 2 and the id but neither shows the window nor looks up the text, so
    // the box can report a shown state while nothing is on screen.
    EXPECT_FALSE(Message().GetWindow()->IsVisible(true));
}

} // namespace
