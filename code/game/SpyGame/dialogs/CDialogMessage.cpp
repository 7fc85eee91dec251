/*
 * Runs a speech box as a small state machine: SetText lays the widgets out, Show starts the
 * countdown and the fade-in, Update moves both on and Hide ends them. The order matters: the
 * countdown is computed from the text already in the widget, so SetText comes before Show, and the
 * timed and held variants correct the timer after it. Clicks, from the widgets or through
 * PassPress, end in OnClicked, which hides the box and brings up the text waiting behind a held
 * one. Two short clocks remember how the box last went away.
 */
#include "game/SpyGame/dialogs/CDialogMessage.h"

#include "game/SpyGame/dialogs/DialogText.h"
#include "game/shell/CGameIni.h"
#include "umbr/gui/EventArgs.h"
#include "umbr/gui/StaticText.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// An apostrophe is not among them, so "don't" counts as one word while "go-on" counts as two.
constexpr std::u16string_view WordSeparators = u" ,.!?-/()";
constexpr float FadeSpeed = 3.f; // a full fade in a third of a second

// The localised text of the id, or the not-found text.
std::u16string TextOf(const std::string& textId, const std::string& section)
{
    CResManager* hub = CResManager::getSingleton();
    std::u16string text = hub ? hub->GetString(textId, section) : std::u16string();
    // An entry that exists but is empty counts as not found too, as does a lookup without a
    // resource manager.
    return text.empty() ? a_toWide("String '" + textId + "' not found!") : text;
}

} // namespace

CDialogMessage::CDialogMessage() : aSerializeEntity("<DialogMessage>", 0) {}

CDialogMessage::~CDialogMessage() { DisconnectAll(); }

void CDialogMessage::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("_Message", true) : nullptr;
    if (m_window) {
        m_window->SetNotifyRender(true);
        SubscribeResult(m_window, "BeginRender", 2);
        // The bottom edge as loaded. SetText keeps it in place, so the box grows upwards with
        // longer texts.
        m_bottom = m_window->GetArea().y + m_window->GetArea().height;
        m_box = m_window->FindChild("message_box", true);
        if (m_box) {
            SubscribeEvent(m_box, "Click", &CDialogMessage::OnClicked);
            m_text = m_box->FindChild("message_text", true);
        }
        if (m_text)
            SubscribeEvent(m_text, "Click", &CDialogMessage::OnClicked);
        m_arrow = m_window->FindChild("message_arrow", true);
        // The loaded areas are the reference for every later layout, so they are read before
        // SetText changes the widgets.
        if (m_box)
            m_boxRect = m_box->GetArea();
        if (m_text)
            m_textRect = m_text->GetArea();
        if (!m_box || !m_text || !m_arrow)
            a_log("CDialogMessage::OneTimeInit(). The layout \"_Message\" lacks its box, text or arrow");
    }
    CResManager* hub = CResManager::getSingleton();
    m_appearSound = hub ? hub->GetSoundManager()->GetSound("message_appear", "") : nullptr;
    if (aLocaleServer* locale = aLocaleServer::GetInstance()) {
        for (const char* id : {"PERSONAGE_PHRASE_01", "PERSONAGE_PHRASE_02", "PERSONAGE_PHRASE_03",
                               "PERSONAGE_PHRASE_04", "PERSONAGE_PHRASE_05"})
            if (const std::u16string* phrase = locale->FindString(id, ""))
                m_phrases.push_back(*phrase);
    }
    m_nextPhrase = m_phrases.begin();
    CDialogBase::OneTimeInit();
}

void CDialogMessage::SetText(const std::u16string& text)
{
    if (m_text && m_box && m_window) {
        // The widest line, up to the text widget's loaded width.
        const auto width = uint16_t(WidestTextLine(*m_text, text, m_textRect.width));
        // The margins right of and below the text, from the loaded areas. With a box 300 wide and
        // the text at x 20, 250 wide, hBorder is 30; a new text 100 wide gives a box of 20 + 30 +
        // 100 = 150 and a window of 150 + 30 = 180.
        const int32_t hBorder = m_boxRect.width - m_textRect.width - m_textRect.x;
        const int32_t vBorder = m_boxRect.height - m_textRect.height - m_textRect.y;

        m_text->SetWidth(width);
        m_text->SetText(text);
        // Measured only once the new width and text are in the widget, so that it is the height of
        // this layout.
        auto* staticText = dynamic_cast<GUI::StaticText*>(m_text);
        const int32_t textHeight = staticText ? int32_t(staticText->GetTextHeight()) : m_text->GetHeight();
        m_text->SetHeight(textHeight);

        m_box->SetWidth(m_textRect.x + hBorder + width);
        m_box->SetHeight(m_textRect.y + m_text->GetHeight() + vBorder);
        m_window->SetWidth(m_box->GetWidth() + hBorder);
        m_window->SetHeight(m_box->GetHeight() + vBorder);
        m_window->SetPosition(m_window->GetArea().x, m_bottom - m_window->GetHeight());
        // The arrow's tag is the distance from its top to the window's bottom: a tag of 30 in a
        // window 120 high puts it at y 90.
        if (m_arrow)
            m_arrow->SetPosition(m_arrow->GetArea().x, m_window->GetHeight() - m_arrow->GetTag());
    }
    m_lastText = text;
}

void CDialogMessage::SetTextById(const std::string& textId, const std::string& section)
{
    m_textId = textId;
    SetText(TextOf(textId, section));
}

int CDialogMessage::CountWords(const std::u16string& text)
{
    int words = 0;
    bool inWord = false;
    // A word is counted at its first character, so runs of separators add nothing: "Well, go on"
    // gives 3 and "..." gives 0.
    for (char16_t c : text) {
        const bool separator = WordSeparators.find(c) != std::u16string_view::npos;
        if (!separator && !inWord)
            ++words;
        inWord = !separator;
    }
    return words;
}

int CDialogMessage::CountWords() const
{
    return m_text ? CountWords(m_text->GetText()) : 0;
}

void CDialogMessage::Show()
{
    // Before OneTimeInit nothing shows: no countdown, fade or sound either.
    if (m_state == 0)
        return;
    // Every start gets the reading time; ShowTextTimed and ShowTextByIdHeld change the timer after
    // this returns.
    m_timerOn = true;
    m_timeLeft = ReadingTime();
    m_shownTime = 0.f;
    m_fadingByItself = false;
    m_goneByItself = -1.f;
    m_clickedAway = -1.f;
    if (m_window)
        m_window->SetAlpha(0.f);
    m_alpha = 0.f;
    m_fade = FadeIn;
    if (m_appearSound)
        m_appearSound->Play(false, false);
    CDialogBase::Show();
}

bool CDialogMessage::IsVisible()
{
    return (m_window && m_window->IsVisible(true)) || m_fade == FadeIn;
}

void CDialogMessage::Hide()
{
    m_fade = FadeNone;
    m_alpha = 0.f;
    m_timerOn = false;
    m_held = false;
    // The waiting text goes as well, which is why OnClicked copies it before calling this.
    m_waitingText.clear();
    CDialogBase::Hide();
}

void CDialogMessage::PassPress()
{
    if (!IsVisible())
        return;
    // The click is answered first and the flag set after it: OnClicked would take a flag set
    // earlier for the release and return without hiding.
    OnClicked(GUI::EventArgs());
    m_pressPassed = true;
}

void CDialogMessage::LetMouseThrough(bool through)
{
    // A repeated call must not reach the loop: it would save the forced static flag over the
    // layout's own, and the box would not take the mouse again.
    if (through == m_mouseThrough)
        return;
    m_mouseThrough = through;
    GUI::Widget* const widgets[] = {m_window, m_box, m_text};
    for (size_t i = 0; i < 3; ++i) {
        if (!widgets[i])
            continue;
        if (through)
            m_staticBefore[i] = widgets[i]->IsStatic();
        widgets[i]->SetStatic(through || m_staticBefore[i]);
    }
}

bool CDialogMessage::OnClicked(const GUI::EventArgs&)
{
    if (std::exchange(m_pressPassed, false))
        return true;
    if (IsVisible()) {
        // Taken before Hide and before a waiting text resizes the box. A missing tail is left out
        // of the union, as its empty rectangle is no part of the balloon.
        const aRect tail = TailRect();
        m_clickedBox = tail.width > 0 ? BoxRect().Union(tail) : BoxRect();
        m_clickedAway = 0.f;
    }
    const std::u16string next = m_waitingText;
    const float seconds = m_waitingSeconds;
    Hide();
    m_fadingByItself = false;
    m_goneByItself = -1.f;
    if (next.empty())
        return true;
    // Hide has released the hold, so neither call can queue the text again. The Show they lead to
    // sets m_clickedAway back to -1: the late-click memory lasts only when no text follows.
    if (seconds > 0.f)
        ShowTextTimed(next, seconds);
    else
        ShowText(next);
    return true;
}

bool CDialogMessage::WaitBehindHeld(const std::u16string& text, float seconds)
{
    // The text already up does not wait behind itself; the callers' own same-text checks deal with
    // it.
    if (!m_held || !IsVisible() || (m_text && text == m_text->GetText()))
        return false;
    m_waitingText = text;
    m_waitingSeconds = seconds;
    return true;
}

void CDialogMessage::ShowTextByIdHeld(const std::string& textId, const std::string& section)
{
    if (!(IsVisible() && textId == m_textId)) {
        SetTextById(textId, section);
        Show();
    }
    m_timerOn = false;
    // Show does nothing in state 0, so nothing is held then.
    m_held = m_state != 0;
}

bool CDialogMessage::IsSameTextVisible(const std::u16string& text)
{
    return IsVisible() && m_text && text == m_text->GetText();
}

void CDialogMessage::ShowText(const std::u16string& text)
{
    if (WaitBehindHeld(text, 0.f) || IsSameTextVisible(text))
        return;
    SetText(text);
    Show();
}

void CDialogMessage::ShowTextById(const std::string& textId, const std::string& section)
{
    // m_held is tested first to spare the lookup of the text when nothing can wait.
    if ((m_held && WaitBehindHeld(TextOf(textId, section), 0.f)) || (IsVisible() && textId == m_textId))
        return;
    SetTextById(textId, section);
    Show();
}

void CDialogMessage::ShowTextTimed(const std::u16string& text, float seconds)
{
    if (WaitBehindHeld(text, seconds))
        return;
    if (!IsSameTextVisible(text)) {
        SetText(text);
        Show();
    }
    // Set after Show, which put the reading time here. For a text already visible this replaces
    // the countdown without a new fade or sound.
    m_timeLeft = seconds;
    m_timerOn = true;
}

void CDialogMessage::ShowTextByIdTimed(const std::string& textId, const std::string& section, float seconds)
{
    if (m_held && WaitBehindHeld(TextOf(textId, section), seconds))
        return;
    if (!(IsVisible() && textId == m_textId)) {
        SetTextById(textId, section);
        Show();
    }
    m_timeLeft = seconds;
    m_timerOn = true;
}

void CDialogMessage::ShowNextPersonagePhrase()
{
    if (m_phrases.empty())
        return;
    if (m_nextPhrase == m_phrases.end())
        m_nextPhrase = m_phrases.begin();
    ShowText(*m_nextPhrase);
    ++m_nextPhrase;
}

bool CDialogMessage::Close()
{
    const bool visible = IsVisible();
    // Still fading in: it fades out from where it stands.
    if (visible && m_fade != FadeOut) {
        if (m_fade == FadeNone)
            m_alpha = 1.f;
        // A fade-in caught at alpha 0.4 goes down from 0.4 and is gone in about 0.13 s.
        // m_fadingByItself is not set, so IsJustGoneByItself does not report a box closed this
        // way.
        m_fade = FadeOut;
    }
    return visible;
}

float CDialogMessage::ReadingTime() const
{
    const CGameIni* settings = CGameIni::getSingleton();
    const float minTime = settings ? settings->MessageMinTime : 3.f;
    const float speed = settings ? settings->MessageSpeed : 0.25f;
    // Without settings, 8 words give 3 + 0.25 x 8 = 5 seconds.
    return minTime + speed * float(CountWords());
}

bool CDialogMessage::IsJustGoneByItself() const
{
    return (m_fadingByItself && m_fade == FadeOut) || (m_goneByItself >= 0.f && m_goneByItself < LateClickSeconds);
}

bool CDialogMessage::IsJustClickedAwayAt(int x, int y) const
{
    return m_clickedAway >= 0.f && m_clickedAway < LateClickSeconds && m_clickedBox.Contains(x, y);
}

// Hide does not clear m_shownTime, so a text read to the end still counts as read once it has
// gone, until the next one.
bool CDialogMessage::IsRead() const { return m_shownTime >= ReadingTime(); }

void CDialogMessage::Update(float dt)
{
    // A passed press whose release fell off the box leaves nothing to skip.
    if (const aInputServer* input = aInputServer::Get();
        !input || input->GetMouseButtonState(aInputServer::Left) == aInputServer::Up)
        m_pressPassed = false;
    // A covered box stops the countdown and the reading time, while the fade and the late-click
    // clocks below run on.
    const bool read = IsVisible() && !m_covered;
    if (read)
        m_shownTime += dt;
    if (m_goneByItself >= 0.f)
        m_goneByItself += dt;
    if (m_clickedAway >= 0.f)
        m_clickedAway += dt;
    if (read && m_timerOn) {
        m_timeLeft -= dt;
        if (m_timeLeft <= 0.f) {
            m_timerOn = false;
            if (IsVisible() && m_fade == FadeNone) {
                m_fade = FadeOut;
                m_alpha = 1.f;
                m_fadingByItself = true;
            }
        }
    }
    const float step = FadeSpeed * dt;
    if (m_fade == FadeIn) {
        m_alpha += step;
        if (m_alpha >= 1.f) {
            m_alpha = 1.f;
            m_fade = FadeNone;
        }
        if (m_window)
            m_window->SetAlpha(m_alpha);
    } else if (m_fade == FadeOut) {
        m_alpha -= step;
        if (m_window)
            m_window->SetAlpha(std::max(m_alpha, 0.f));
        if (m_alpha <= 0.f) {
            m_alpha = 0.f;
            m_fade = FadeNone;
            Hide();
            // Only a fade begun by the countdown starts this clock; one begun by Close leaves it
            // off.
            if (std::exchange(m_fadingByItself, false))
                m_goneByItself = 0.f;
        }
    }
}

aRect CDialogMessage::BoxRect() const
{
    return m_box ? aRect(m_box->GetAbsoluteX(), m_box->GetAbsoluteY(), m_box->GetWidth(), m_box->GetHeight()) : aRect();
}

aRect CDialogMessage::TailRect() const
{
    if (!m_arrow || !m_arrow->IsVisible(false))
        return {};
    return aRect(m_arrow->GetAbsoluteX(), m_arrow->GetAbsoluteY(), m_arrow->GetWidth(), m_arrow->GetHeight());
}

bool CDialogMessage::HitTest(int x, int y)
{
    // The tail is the balloon's too: a press on it is not one on what lies under it.
    return IsVisible() && (BoxRect().Contains(x, y) || TailRect().Contains(x, y));
}

void CDialogMessage::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using aSerialize::SerializeValue;
    // These calls fix the order and types of the saved data and the version is not consulted, so
    // moving or retyping a field changes the format.
    SerializeValue(unit, m_state);
    SerializeValue(unit, m_timeLeft);
    SerializeValue(unit, m_timerOn);
    SerializeValue(unit, m_alpha);
    SerializeValue(unit, m_fade);
    aSerialize::SerializeString(unit, m_textId);
    aSerialize::SerializeString(unit, m_section);
}
