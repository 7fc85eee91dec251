#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <list>
#include <string>

class aSound;
namespace aSerialize {
class aSerializeUnit;
}

// The speech box of play: one text at a time in a box that grows to the text,
// fades in, counts down MessageMinTime + words x MessageSpeed (the settings at
// every Show) and fades out. A click on the box or the text hides it at once.
// A held text has no countdown: it stays until clicked away, and a text shown
// meanwhile waits for that click (only the latest one waits).
// Saved as "<DialogMessage>": state, countdown, fade; the text is not.
class CDialogMessage : public CDialogBase, public aSerialize::aSerializeEntity {
public:
    static constexpr int FadeNone = 0;
    static constexpr int FadeIn = 1;
    static constexpr int FadeOut = 2;

    CDialogMessage();
    ~CDialogMessage() override;

    void OneTimeInit() override;
    // Countdown from the settings, fade-in from alpha 0, the appear sound.
    void Show() override;
    // The window's own flag, or fading in.
    bool IsVisible() override;
    // Gone at once, in any phase of its fade, its countdown stopped.
    void Hide() override;

    // Lays the box out for the text and keeps it (not shown).
    void SetText(const std::u16string& text);
    // The localised text of the id, or "String '<id>' not found!".
    void SetTextById(const std::string& textId, const std::string& section);
    // Words of the text widget's text: runs of characters other than " ,.!?-/()".
    int CountWords() const;
    static int CountWords(const std::u16string& text);

    // Nothing when the same text (id) is already visible.
    void ShowText(const std::u16string& text);
    void ShowTextById(const std::string& textId, const std::string& section);
    // The countdown is `seconds`; the same text (id) visible only resets it.
    void ShowTextTimed(const std::u16string& text, float seconds);
    void ShowTextByIdTimed(const std::string& textId, const std::string& section, float seconds);
    // Shown until a click on it; the texts shown meanwhile wait for the click.
    void ShowTextByIdHeld(const std::string& textId, const std::string& section);
    bool IsHeld() const { return m_held; }
    // The text waiting for a held one to be clicked away; empty when none.
    const std::u16string& GetWaitingText() const { return m_waitingText; }
    // The next personage phrase, wrapping to the first.
    void ShowNextPersonagePhrase();
    // Starts the fade-out (from the alpha reached when fading in); true when visible.
    bool Close();
    // A press on the box went on to the room below it: answered as a click on
    // the box at once, and the click its release makes is not answered again.
    void PassPress();
    // The box lets the mouse through to what lies under it (or takes it again).
    void LetMouseThrough(bool through);
    // Another window lies over the box (a tip): its words cannot be read, so
    // their countdown and reading time wait until it is uncovered.
    void SetCovered(bool covered) { m_covered = covered; }
    bool IsCovered() const { return m_covered; }
    void Update(float dt);
    // Visible and the screen point inside the box or on its tail.
    bool HitTest(int x, int y);
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // Shown as long as its words take to read (the untimed countdown): what
    // waits on the player having read it may go on, though it still shows.
    bool IsRead() const;
    // Fading out as its countdown ran out, or gone so for less than
    // LateClickSeconds: a press now was aimed at the box.
    bool IsJustGoneByItself() const;
    // Clicked away less than LateClickSeconds ago and the point lay on the
    // box or its tail: a press there now was aimed at the box too.
    bool IsJustClickedAwayAt(int x, int y) const;
    static constexpr float LateClickSeconds = 0.5f;
    float GetTimeLeft() const { return m_timeLeft; }
    bool IsTimerOn() const { return m_timerOn; }
    float GetAlpha() const { return m_alpha; }
    int GetFade() const { return m_fade; }
    const std::string& GetTextId() const { return m_textId; }
    const std::u16string& GetLastText() const { return m_lastText; }
    GUI::Widget* GetBox() const { return m_box; }
    GUI::Widget* GetTextWidget() const { return m_text; }
    GUI::Widget* GetArrow() const { return m_arrow; }
    size_t GetPhraseCount() const { return m_phrases.size(); }

private:
    bool IsSameTextVisible(const std::u16string& text);
    // A held text is up: the text (0 seconds: its reading time) waits instead.
    bool WaitBehindHeld(const std::u16string& text, float seconds);
    // A click on the box or the text: hidden, then the waiting text shown.
    bool OnClicked(const GUI::EventArgs& args);
    // The untimed countdown: the settings' minimum plus a time per word.
    float ReadingTime() const;
    // The screen rectangles of the box and of its tail.
    aRect BoxRect() const;
    aRect TailRect() const;

    GUI::Widget* m_box = nullptr;
    GUI::Widget* m_text = nullptr;
    GUI::Widget* m_arrow = nullptr;
    aRect m_textRect;
    aRect m_boxRect;
    int32_t m_bottom = 0;
    float m_timeLeft = 0.f;
    bool m_timerOn = false;
    float m_shownTime = 0.f; // since the last Show
    float m_alpha = 0.f;
    int32_t m_fade = FadeNone;
    std::string m_textId;
    std::string m_section;
    aSound* m_appearSound = nullptr;
    std::u16string m_lastText;
    std::list<std::u16string> m_phrases;
    std::list<std::u16string>::iterator m_nextPhrase = m_phrases.end();
    bool m_held = false;
    bool m_pressPassed = false;
    bool m_fadingByItself = false;
    bool m_mouseThrough = false;
    bool m_covered = false;
    bool m_staticBefore[3] = {}; // window, box, text while the mouse went through
    float m_goneByItself = -1.f; // seconds since it went by itself, -1 when it did not
    float m_clickedAway = -1.f;  // seconds since a click hid it, -1 when none did
    aRect m_clickedBox;          // the box and its tail on the screen then

    std::u16string m_waitingText;
    float m_waitingSeconds = 0.f;
};
