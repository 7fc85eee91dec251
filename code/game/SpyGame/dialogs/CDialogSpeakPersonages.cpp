/*
 * Runs a talk frame by frame as a small state machine. OneTimeInit must come first: it finds the
 * widgets and measures the layout. StartPersonagesDialog then stores the talk's data, shows the
 * window and starts lowering the sound, and Update carries m_phase from 0 to 4 and hides the
 * dialog at the end. Each new line goes through NextPhrase or OnTopicClick, which have m_speakData
 * choose it and then start its voice and time limit. A skip click sets a flag that phase 2 acts
 * on.
 */
#include "game/SpyGame/dialogs/CDialogSpeakPersonages.h"

#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/dialogs/CSpeakPersonages.h"
#include "game/SpyGame/dialogs/DialogText.h"
#include "game/shell/CGameIni.h"
#include "game/shell/Profile.h"
#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/Region.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"
#include "umbr/gui/WidgetColor.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <string>

namespace {

// The words of a text widget.
size_t WordsOf(const GUI::Widget* text)
{
    if (!text)
        return 0;
    size_t words = 0;
    bool inWord = false;
    for (const char16_t c : text->GetText()) {
        const bool space = c == u' ' || c == u'\n' || c == u'\t';
        // A word is counted at its first character, so runs of spaces add nothing: "Go  on" gives
        // 2 and an empty text 0.
        words += !space && !inWord ? 1 : 0;
        inWord = !space;
    }
    return words;
}

// The current conversation has a line that offers topics.
bool OffersTopics(CSpeakPersonages* talk)
{
    // With no talk data the topics panel is shown rather than held back.
    if (!talk)
        return true;
    const auto found = talk->GetConversations().find(talk->GetCurrentName());
    // A current name without a conversation offers nothing, so the panel stays hidden until a
    // topic line comes.
    if (found == talk->GetConversations().end())
        return false;
    const auto& lines = found->second.lines;
    return std::any_of(lines.begin(), lines.end(),
                       [](const CSpeakPersonages::SpeakLine& line) { return line.kind == CSpeakPersonages::Topic; });
}

constexpr float SlideSpeed = 5.f; // the panel slides in a fifth of a second
constexpr float FadeSpeed = 2.f;  // the portraits fade in half a second
// Marks a line that time does not end. IsPhraseTimedOut tests for it by equality, so assign this
// very constant.
constexpr float NoLimit = -1.f;
constexpr int32_t TextPadding = 16;
constexpr int32_t BalloonPadding = 32;
constexpr int32_t ScreenWidth = 1024;
constexpr int32_t ScreenHeight = 768;

// These helpers accept null, so callers need not check for widgets the layouts lack.
void SetVisible(GUI::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

void SetText(GUI::Widget* widget, const std::u16string& text)
{
    if (widget)
        widget->SetText(text);
}

void ClearImage(GUI::Widget* widget)
{
    // The cast gives null both for a missing widget and for one that is not an image; either is
    // left alone.
    if (auto* image = dynamic_cast<GUI::StaticImage*>(widget))
        image->SetImage(nullptr);
}

} // namespace

// The subscriptions call member functions of this object, so they are cut before it goes.
CDialogSpeakPersonages::~CDialogSpeakPersonages() { DisconnectAll(); }

void CDialogSpeakPersonages::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("PersDialog", true) : nullptr;
    // Leaving before the base set-up keeps m_state at 0, so Show, Hide and StartPersonagesDialog
    // turn back at once. That is why Show may use m_window without a check.
    if (!m_window) {
        a_log("CDialogSpeakPersonages::OneTimeInit(). The layout \"PersDialog\" is missing");
        return;
    }
    m_window->SetNotifyRender(true);
    SubscribeEvent(m_window, "BeginRender", &CDialogSpeakPersonages::DrawDimmer);

    m_playerPortrait = m_window->FindChild("CurrPers", true);
    m_playerBalloon = m_window->FindChild("per_ballon", true);
    m_playerArrow = m_window->FindChild("ArrowRight", true);
    m_playerText = m_window->FindChild("per_text", true);
    m_npcPortrait = m_window->FindChild("NPCImage", true);
    m_npcBalloon = m_window->FindChild("npc_ballon", true);
    m_npcArrowLeftSide = m_window->FindChild("ArrowLeftSide", true);
    SetVisible(m_npcArrowLeftSide, false);
    m_npcArrowLeft = m_window->FindChild("ArrowLeft", true);
    // A default for CloseBalloonsIfSkipped until ShowNpcBalloon picks the arrow in use.
    m_currentNpcArrow = m_npcArrowLeft;
    m_npcText = m_window->FindChild("npc_text", true);

    GUI::Widget* panel = root->FindChild("_SpyGameInterface", true);
    if (panel) {
        m_persName = panel->FindChild("pers_name", true);
        m_persAbout = panel->FindChild("pers_about", true);
        m_topicsPanel = panel->FindChild("panel_topics", true);
        m_topicsTitle = panel->FindChild("title_topics", true);
        m_skipButton = panel->FindChild("skip_button", true);
    }
    if (m_topicsPanel) {
        for (int i = 0; i < TopicButtons; ++i) {
            // Names count from 1: index 0 is "theme1" and index 5 "theme6". The same names are the
            // keys of m_topicMap.
            GUI::Widget* button = m_topicsPanel->FindChild("theme" + std::to_string(i + 1), true);
            m_topicButtons[i] = button;
            if (button) {
                SubscribeEvent(button, "Click", &CDialogSpeakPersonages::OnTopicClick);
                button->SetText(u"");
            }
        }
    }
    if (m_skipButton) {
        m_skipButton->SetVisible(false);
        SubscribeEvent(m_skipButton, "Click", &CDialogSpeakPersonages::OnSkipClick);
    }
    // A missing widget is only reported and the set-up still completes, which is why the methods
    // below test their widgets for null.
    if (!m_playerPortrait || !m_playerBalloon || !m_playerArrow || !m_playerText || !m_npcPortrait ||
        !m_npcBalloon || !m_npcArrowLeftSide || !m_npcArrowLeft || !m_npcText || !m_topicsPanel || !m_skipButton)
        a_log("CDialogSpeakPersonages::OneTimeInit(). The layouts lack a widget of the conversation");

    // The layout's widths are kept now because LayOutText resizes the widgets for each line;
    // measured later, one short line would narrow the limit for the next.
    m_perTextMaxWidth = m_playerText ? uint16_t(m_playerText->GetWidth()) : 0;
    m_npcTextMaxWidth = m_npcText ? uint16_t(m_npcText->GetWidth()) : 0;
    // Must run before the panel is first moved, since it takes the panel's present place as the
    // shown one.
    ComputePanelPositions();
    m_advanceTimer = 0.f;
    m_speakPause = 0.f;
    m_speakData = nullptr;
    CDialogBase::OneTimeInit();
}

void CDialogSpeakPersonages::ComputePanelPositions()
{
    if (!m_topicsPanel)
        return;
    // Screen positions, applied later as the panel's place in its parent: the
    // game panel's window sits at the screen origin.
    const aRect rect = m_topicsPanel->GetRect();
    m_panelShown = aVec2(float(rect.x), float(rect.y));
    // Hidden is one panel height lower: a panel at y 560 with height 180 hides at y 740.
    m_panelHidden = aVec2(float(rect.x), float(rect.y + rect.height));
}

void CDialogSpeakPersonages::MovePanel(const aVec2& pos)
{
    if (m_topicsPanel)
        m_topicsPanel->SetPosition(int32_t(pos.x), int32_t(pos.y));
}

bool CDialogSpeakPersonages::StartPersonagesDialog(CPersonagesManager* personagesManager,
                                                   CSpeakPersonages* speakData, const std::string& dialogId,
                                                   const std::string& playerName, const std::string& textSection,
                                                   const std::string& roomName)
{
    if (m_state == 0)
        return false;
    m_personagesManager = personagesManager;
    m_speakData = speakData;
    m_playerName = playerName;
    m_textSection = textSection;
    m_roomName = roomName;

    // What an earlier talk left in the widgets is cleared first, so a portrait that cannot be
    // found does not leave the old one on screen.
    SetVisible(m_topicsTitle, false);
    ClearImage(m_npcPortrait);
    SetText(m_persName, u"");
    SetText(m_persAbout, u"");
    ClearImage(m_playerPortrait);
    SetVisible(m_playerPortrait, false);
    if (m_playerPortrait)
        m_playerPortrait->SetPosition(0, 0);

    CResManager* hub = CResManager::getSingleton();
    aImageManager* images = hub ? hub->GetImageManager() : nullptr;
    if (aImage* portrait = images ? images->GetImage(m_playerName, "NpcDialogs") : nullptr) {
        if (m_playerPortrait) {
            // The widget takes the image's own size. When the talk data has no place for this
            // player, the portrait stays at 0, 0 from the reset above.
            m_playerPortrait->SetSize(portrait->getWidth(), portrait->getHeight());
            const CSpeakPersonages::PortraitPlace* place =
                m_speakData ? m_speakData->FindPortraitPlace(m_playerName) : nullptr;
            if (place)
                m_playerPortrait->SetPosition(int32_t(place->portraitX), int32_t(place->portraitY));
            else
                a_log("CDialogSpeakPersonages::StartPersonagesDialog. Not found image position for \"%s\"",
                      m_playerName.c_str());
            if (auto* image = dynamic_cast<GUI::StaticImage*>(m_playerPortrait))
                image->SetImage(portrait);
        }
    }

    m_advanceTimer = 0.f;
    m_lateClickGuard = 0.f;
    CGameIni* settings = CGameIni::getSingleton();
    m_speakPause = settings ? settings->SpeakPause : 0.1f;
    if (!m_voice)
        m_voice = std::make_unique<aSound>();
    m_phraseTime = 0.f;
    // Comes before Show, which reads the current conversation to decide whether the topics panel
    // appears.
    if (m_speakData)
        m_speakData->StartDialog(dialogId);

    m_phase = 0;
    // A flag left from a skipped talk would make NextPhrase return false and close the new talk
    // without a line.
    m_skipRequested = false;
    Show();

    m_musicTrack.clear();
    m_musicGroup.clear();
    // Track and group are remembered so that each later volume change of this talk names the music
    // that was playing at its start.
    if (aMusicManager* music = hub ? hub->GetMusicManager() : nullptr)
        m_musicTrack = music->GetCurrentTrack(m_musicGroup);
    m_music.Start(g_profile.musicVolume);
    m_ambient.Start(g_profile.ambientVolume);
    return true;
}

void CDialogSpeakPersonages::Show()
{
    if (m_state == 0)
        return;
    CDialogBase::Show();
    // Behind every other window: the game panel draws over the portraits.
    m_window->SendToBack();
    for (GUI::Widget* button : m_topicButtons)
        SetText(button, u"");
    m_panelPos = m_panelHidden;
    // The velocity is the whole way from hidden to shown, scaled by SlideSpeed in Update. With 180
    // pixels to go and a dt of 0.02, one step is 180 * 0.02 * 5 = 18 pixels, so about ten steps
    // cover it.
    m_panelVelocity = m_panelShown - m_panelHidden;
    MovePanel(m_panelHidden);
    // The "Ask about" box comes with a talk that offers topics, or once a
    // topic line asks.
    SetVisible(m_topicsPanel, OffersTopics(m_speakData));
    m_portraitAlpha = 0.f;
    SetPortraitsAlpha();
}

void CDialogSpeakPersonages::Hide()
{
    if (m_state == 0)
        return;
    // The sound object goes with the talk; StartPersonagesDialog makes a new one when there is
    // none.
    m_voice.reset();
    CDialogBase::Hide();
    SetVisible(m_topicsPanel, false);
    SetVisible(m_skipButton, false);
    // The NPC's name and description belong to the conversation: the panel
    // stays with every room, menu and player after it.
    SetText(m_persName, u"");
    SetText(m_persAbout, u"");
}

void CDialogSpeakPersonages::SetPortraitsAlpha()
{
    if (m_playerPortrait)
        m_playerPortrait->SetAlpha(m_portraitAlpha);
    if (m_npcPortrait)
        m_npcPortrait->SetAlpha(m_portraitAlpha);
}

void CDialogSpeakPersonages::UnloadVoice()
{
    if (m_voice && m_voice->IsLoaded())
        m_voice->Unload();
}

bool CDialogSpeakPersonages::Update(float dt)
{
    // While the window is hidden no phase, timer or volume advances.
    if (!m_window || !m_window->IsVisible(true))
        return false;
    switch (m_phase) {
    case 0:
        m_panelPos = m_panelPos + m_panelVelocity * (dt * SlideSpeed);
        // Screen y grows downwards and the panel rises, so passing the shown y ends the slide. The
        // place is then set exactly, which takes back the overshoot of a long frame.
        if (m_panelShown.y > m_panelPos.y) {
            m_panelPos = m_panelShown;
            SetVisible(m_playerPortrait, true);
            // The result is not needed here: phase 1 asks again once the portraits are in, and
            // closes the talk if no line comes.
            NextPhrase(true);
            m_phase = 1;
        }
        MovePanel(m_panelPos);
        break;
    case 1:
        m_portraitAlpha += FadeSpeed * dt;
        if (m_portraitAlpha > 1.f) {
            m_portraitAlpha = 1.f;
            if (NextPhrase(false)) {
                SetVisible(m_skipButton, true);
                m_phase = 2;
            } else {
                // With no line to show, the panel slides out at once, without the portrait fade of
                // phase 3.
                m_phase = 4;
            }
            // Turned round here for phase 4, whichever way that phase is reached.
            m_panelVelocity = m_panelHidden - m_panelShown;
        }
        SetPortraitsAlpha();
        break;
    case 2: {
        m_advanceTimer += dt;
        m_phraseTime += dt;
        if (m_speakData && m_speakData->IsTopicLine())
            SetVisible(m_topicsPanel, true);
        // Tested before clicks and time, so no further line can start in the frame that ends the
        // talk.
        if (CloseBalloonsIfSkipped())
            break;
        m_lateClickGuard -= dt;
        const bool timedOut = IsPhraseTimedOut();
        // After a line timed out the guard is 0.5: a click 0.3 s later finds about 0.2 left and is
        // ignored, while one after 0.6 s counts.
        const bool clicked = IsAdvanceClick() && m_lateClickGuard <= 0.f;
        // The timer runs on while a line stands: after 3 s with a pause of 0.1, going on leaves
        // 2.9. Clicks and time-outs both need more than the pause on it.
        if ((clicked || timedOut) && m_advanceTimer > m_speakPause) {
            // The surplus stays: a late click does not delay the next one.
            m_advanceTimer -= m_speakPause;
            // A click just after a line went by itself was meant for that line:
            // it does not skip the one that came.
            m_lateClickGuard = (timedOut && !clicked) ? LateClickSeconds : 0.f;
            // On a topic line neither a click nor time moves the talk; OnTopicClick does. On other
            // lines NextPhrase is tried, and false from it ends the talk.
            if (!(m_speakData && m_speakData->IsTopicLine()) && !NextPhrase(false)) {
                SetVisible(m_skipButton, false);
                StartVolumesBack();
                m_phase = 3;
                break;
            }
        }
        // A voice that has ended can go while its line stays up, because the time limit is held in
        // m_phraseLimit.
        if (m_voice && m_voice->IsLoaded() && !m_voice->IsPlaying())
            m_voice->Unload();
        break;
    }
    case 3:
        m_portraitAlpha -= FadeSpeed * dt;
        if (m_portraitAlpha < 0.f) {
            m_portraitAlpha = 0.f;
            m_phase = 4;
        }
        SetPortraitsAlpha();
        break;
    default:
        m_panelPos = m_panelPos + m_panelVelocity * (dt * SlideSpeed);
        if (m_panelPos.y > m_panelHidden.y) {
            // The full volumes are set outright because the fade back takes a second and phases 3
            // and 4 last only about 0.7 s: from 0.4 towards 0.8 the music has reached about 0.68
            // here. The return below skips StepVolumes, which would write the lower value again.
            CResManager* hub = CResManager::getSingleton();
            if (aMusicManager* music = hub ? hub->GetMusicManager() : nullptr)
                music->SetTrackVolume(m_musicTrack, g_profile.musicVolume, m_musicGroup);
            aAmbientSoundSystem::SetVolume(g_profile.ambientVolume);
            m_panelPos = m_panelHidden;
            MovePanel(m_panelPos);
            Hide();
            return true;
        }
        MovePanel(m_panelPos);
        break;
    }
    StepVolumes(dt);
    return false;
}

// Sets up the way down: a full volume of 0.8 gives a floor of 0.4 and a rate of -0.4 a second. The
// volume starts at full, whatever an earlier fade left.
void CDialogSpeakPersonages::VolumeFade::Start(float full)
{
    volume = full;
    floor = full * 0.5f;
    rate = -(full * 0.5f);
    fading = true;
}

// Turns round from the volume reached, even if the floor was not. It flips the sign, so it may
// come only once per Start: a second call would lower the sound again. Both callers of
// StartVolumesBack move from phase 2 to phase 3, which keeps to this.
void CDialogSpeakPersonages::VolumeFade::Back()
{
    rate = -rate;
    fading = true;
}

// The way up stops at the `full` passed with each step, so it follows the player's present
// setting, while floor and rate stay as Start set them. The step that reaches an end still returns
// true, so the caller applies the clamped value.
bool CDialogSpeakPersonages::VolumeFade::Step(float dt, float full)
{
    if (!fading)
        return false;
    volume += dt * rate;
    if (rate < 0.f && volume < floor) {
        volume = floor;
        fading = false;
    }
    if (rate >= 0.f && volume > full) {
        volume = full;
        fading = false;
    }
    return true;
}

void CDialogSpeakPersonages::StartVolumesBack()
{
    m_music.Back();
    m_ambient.Back();
}

void CDialogSpeakPersonages::StepVolumes(float dt)
{
    if (m_music.Step(dt, g_profile.musicVolume)) {
        CResManager* hub = CResManager::getSingleton();
        if (aMusicManager* music = hub ? hub->GetMusicManager() : nullptr)
            music->SetTrackVolume(m_musicTrack, m_music.volume, m_musicGroup);
    }
    if (m_ambient.Step(dt, g_profile.ambientVolume))
        aAmbientSoundSystem::SetVolume(m_ambient.volume);
}

// Carries out the skip that OnSkipClick asked for: the balloons go at once, while the portraits
// and the sound take the same way out as after the last line.
bool CDialogSpeakPersonages::CloseBalloonsIfSkipped()
{
    if (!m_skipRequested)
        return false;
    SetVisible(m_playerBalloon, false);
    SetVisible(m_playerArrow, false);
    SetVisible(m_npcBalloon, false);
    SetVisible(m_currentNpcArrow, false);
    SetText(m_playerText, u"");
    SetText(m_npcText, u"");
    StartVolumesBack();
    m_phase = 3;
    return true;
}

// Moves the talk on by one line and returns whether one was shown. It is false after a skip,
// without talk data, on a topic line, or when ShowNextLine has nothing to show.
bool CDialogSpeakPersonages::NextPhrase(bool start)
{
    if (m_skipRequested)
        return false;
    UnloadVoice();
    if (!m_speakData || m_speakData->IsTopicLine())
        return false;
    // The player's line stands: the NPC's line that comes is its answer.
    const bool asked = m_playerBalloon && m_playerBalloon->IsVisible(true) && m_playerText &&
                       !m_playerText->GetText().empty();
    if (!m_speakData->ShowNextLine(start))
        return false;
    StartPhraseVoice(asked);
    // A menu that follows at once comes with this line: no click between.
    m_speakData->OfferTopicsNow();
    return true;
}

void CDialogSpeakPersonages::StartPhraseVoice(bool asked)
{
    // Both are reset before the early returns, so a line without a voice waits for a click instead
    // of taking over the previous line's limit.
    m_phraseLimit = NoLimit;
    m_phraseTime = 0.f;
    const std::string id = m_speakData ? m_speakData->GetCurrentVoice() : std::string();
    if (id.empty())
        return;
    if (!m_voice)
        m_voice = std::make_unique<aSound>();
    const bool loaded = m_voice->Load("voices:" + id + ".ogg", "DialogVoices", true) && m_voice->IsLoaded();
    // A voice no device can play still takes its length, known from its file.
    const uint32_t length = m_voice->GetLength();
    if (!loaded && length == 0) {
        a_log("Cannot find voices \"%s\"", id.c_str());
        return;
    }
    CGameIni* settings = CGameIni::getSingleton();
    const float speakAdd = settings ? settings->SpeakAdd : 0.7f;
    // A short voice still leaves its words up long enough to be read, at a
    // message's pace a word.
    const bool npc = m_npcBalloon && m_npcBalloon->IsVisible(true);
    const float reading = (settings ? settings->MessageSpeed : 0.25f) * float(WordsOf(npc ? m_npcText : m_playerText));
    // An answer is not taken away by time: the player reads it and clicks on.
    if (!(asked && npc))
        m_phraseLimit = speakAdd + std::max(float(length) / 1000.f, reading);
    if (loaded) {
        m_voice->SetVolume(g_profile.voiceVolume);
        m_voice->Play(false, false);
    }
}

bool CDialogSpeakPersonages::OnTopicClick(const GUI::EventArgs& args)
{
    const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
    if (!widgetArgs || !widgetArgs->widget || !m_speakData)
        return false;
    // The clicked button's name is the key; a name without a topic leaves the click unhandled.
    const auto found = m_topicMap.find(widgetArgs->widget->GetName());
    if (found == m_topicMap.end())
        return false;
    // Copied: the conversation data refills the map while it selects.
    const std::string topic = found->second;
    if (!m_speakData->SelectTopic(topic))
        return false;
    // Passing true marks the line as an answer, so with the NPC's balloon up it gets no time
    // limit.
    StartPhraseVoice(true);
    m_speakData->OfferTopicsNow();
    return true;
}

// The voice stops at once, but the balloons stay until Update next runs phase 2 and sees the flag.
bool CDialogSpeakPersonages::OnSkipClick(const GUI::EventArgs&)
{
    m_skipRequested = true;
    SetVisible(m_skipButton, false);
    if (m_voice && m_voice->IsLoaded()) {
        m_voice->Stop();
        m_voice->Unload();
    }
    return true;
}

bool CDialogSpeakPersonages::IsAdvanceClick()
{
    aInputServer* input = aInputServer::Get();
    if (!input || input->GetMouseButtonState(aInputServer::Left) != 2 || pressTaken)
        return false;
    if (m_skipButton && m_skipButton->IsVisible(true)) {
        int x = 0;
        int y = 0;
        input->GetMousePos(x, y);
        // A press on the skip button must not also carry the talk on. The right and bottom edges
        // are outside: with x 900 and width 100, 999 is in and 1000 is out. The region is asked in
        // coordinates from the button's own corner, and without a region the whole rectangle
        // counts.
        const aRect rect = m_skipButton->GetRect();
        if (x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height) {
            GUI::Region* region = m_skipButton->GetRegion();
            if (!region || region->IsPointInside(uint32_t(x - rect.x), uint32_t(y - rect.y)))
                return false;
        }
    }
    return true;
}

bool CDialogSpeakPersonages::IsPhraseTimedOut()
{
    // A voice that is heard holds its line to its end; a silent one keeps the game's time.
    return m_phraseLimit != NoLimit && m_phraseLimit < m_phraseTime &&
           !(m_voice && m_voice->IsPlaying() && aSound::GetEngine().IsHeard());
}

bool CDialogSpeakPersonages::DrawDimmer(const GUI::EventArgs&)
{
    CResManager* hub = CResManager::getSingleton();
    if (!hub)
        return true;
    aGDI& gdi = hub->GetGDI();
    // Half the portraits' alpha goes into the top byte and the other three stay 0, so the scene
    // darkens and clears in step with the portraits.
    gdi.color = uint32_t(GUI::WidgetColor::ToByte(m_portraitAlpha * 0.5f)) << 24;
    gdi.drawRect(0.f, 0.f, float(ScreenWidth), float(ScreenHeight), true);
    return true;
}

// The order matters: the height is asked for only once the widget has its new width and words. A
// widest line of 200 pixels gives a widget 216 wide.
void CDialogSpeakPersonages::LayOutText(GUI::Widget* text, int32_t maxWidth, const std::u16string& value)
{
    if (!text)
        return;
    const int32_t width = WidestTextLine(*text, value, maxWidth);
    text->SetWidth(width + TextPadding);
    text->SetText(value);
    auto* staticText = dynamic_cast<GUI::StaticText*>(text);
    text->SetHeight(staticText ? int32_t(staticText->GetTextHeight()) : text->GetHeight());
}

void CDialogSpeakPersonages::ShowPersBalloon(const std::u16string& text, int32_t x, int32_t y)
{
    if (!m_playerText || !m_playerBalloon || !m_playerArrow)
        return;
    LayOutText(m_playerText, m_perTextMaxWidth, text);
    // With the anchor at x 800, y 100, an arrow 20 high with tag 0 and a text widget of 216 by 60,
    // the balloon is 248 by 92 and its corner lands at 552, 120. The arrow's tag shifts the
    // balloon down, or up when negative.
    m_playerArrow->SetPosition(x - m_playerArrow->GetWidth(), y);
    m_playerBalloon->SetSize(m_playerText->GetWidth() + BalloonPadding, m_playerText->GetHeight() + BalloonPadding);
    m_playerBalloon->SetPosition(x - m_playerBalloon->GetWidth(),
                                 y + m_playerArrow->GetHeight() + m_playerArrow->GetTag());
}

void CDialogSpeakPersonages::ShowNpcBalloon(const std::u16string& text, int32_t x, int32_t y, bool rightAligned)
{
    GUI::Widget* arrow = rightAligned ? m_npcArrowLeftSide : m_npcArrowLeft;
    if (!m_npcText || !m_npcBalloon || !arrow)
        return;
    LayOutText(m_npcText, m_npcTextMaxWidth, text);
    // Remembered so that a skip hides the arrow actually in use.
    m_currentNpcArrow = arrow;
    m_npcBalloon->SetSize(m_npcText->GetWidth() + BalloonPadding, m_npcText->GetHeight() + BalloonPadding);
    const int32_t top = y + arrow->GetHeight() + arrow->GetTag();
    // Right-aligned, arrow and balloon both end at x; otherwise both begin there.
    if (rightAligned) {
        arrow->SetPosition(x - arrow->GetWidth(), y);
        m_npcBalloon->SetPosition(x - m_npcBalloon->GetWidth(), top);
    } else {
        arrow->SetPosition(x, y);
        m_npcBalloon->SetPosition(x, top);
    }
    arrow->SetVisible(true);
}

bool CDialogSpeakPersonages::IsNpcKnown(const std::string& name)
{
    // Without a manager each NPC counts as unknown, and AddKnownNpc does nothing.
    return m_personagesManager && m_personagesManager->IsNpcKnown(name);
}

void CDialogSpeakPersonages::AddKnownNpc(const std::string& name)
{
    if (m_personagesManager)
        m_personagesManager->AddKnownNpc(name);
}
