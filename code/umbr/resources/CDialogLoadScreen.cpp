/*
 * Runs the loading screen: it shows the texts for a kind of load and, when a picture exists, a
 * comics page with voice, subtitles and music. Setup prepares the widgets, ShowComicsPage loads
 * the page's files, StartPage starts the sound, and Update then advances everything frame by
 * frame. Update reports completion to its caller, which has to say whether the load itself is
 * done. The page time, the voice position and the dialog state carry the progress between frames.
 * StopAll ends the sound and hides the window.
 */
#include "umbr/resources/CDialogLoadScreen.h"

#include "platform/gfx/Format.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aCursorRecord.h"
#include "umbr/sound/aMusicManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <string>

namespace {

// Widgets are optional: one missing from the layout leaves a null pointer, which these helpers
// skip.
void SetVisible(GUI::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

void SetAlpha(GUI::Widget* widget, float alpha)
{
    if (widget)
        widget->SetAlpha(alpha);
}

void SetText(GUI::Widget* widget, std::u16string_view text)
{
    if (widget)
        widget->SetText(text);
}

void SetPicture(GUI::Widget* widget, const aImage* image)
{
    // The cast gives null both for a missing widget and for one of another type, so either is
    // ignored.
    if (auto* picture = dynamic_cast<GUI::StaticImage*>(widget))
        picture->SetImage(image);
}

const std::string PageFolder = "images:LoadingScreen/";

} // namespace

CDialogLoadScreen::CDialogLoadScreen() = default;

// Defined here, where aImage and aSound are complete types; the header only declares them, and
// unique_ptr needs the full type to delete.
CDialogLoadScreen::~CDialogLoadScreen()
{
    m_voice.reset();
    m_pageImage.reset();
}

void CDialogLoadScreen::OneTimeInit()
{
    // Any state but 0 skips the work, so the layout is not loaded and the buttons are not
    // subscribed a second time.
    if (m_state != 0)
        return;
    m_hub = CResManager::getSingleton();
    GUI::Server* server = GUI::Server::Find();
    if (!server)
        server = GUI::Server::Get(); // logs the missing server
    if (server) {
        server->Load("gui:LoadingScreen.agui");
        server->InitializeWidgets();
    }
    GUI::Widget* guiRoot = GetRootWindow();
    m_window = guiRoot ? guiRoot->FindChild("LoadingScreen", true) : nullptr;
    // The search stays inside the loading window. Without that window every widget pointer becomes
    // null and the rest of the dialog goes on without them.
    auto find = [this](const char* name) { return m_window ? m_window->FindChild(name, true) : nullptr; };
    m_loadingText = find("LoadingText");
    m_invText = find("LoadInvText");
    m_invNumber = find("InvNumber");
    m_introText = find("LoadIntText");
    m_findAllText = find("LoadFindAllText");
    m_epilogueText = find("EpilogueText");
    m_pageWidget = find("LoadingComics");
    m_mainPicture = find("MainLoadComics");
    m_subtitlesWidget = find("subtitles");
    m_logo = find("Vorn_Logo");
    m_skipButton = find("BtnSkip");
    m_nextButton = find("BtnNext");
    if (m_skipButton)
        SubscribeEvent(m_skipButton, "Click", &CDialogLoadScreen::OnSkip);
    if (m_nextButton)
        SubscribeEvent(m_nextButton, "Click", &CDialogLoadScreen::OnNext);
    SetVisible(m_pageWidget, false);
    SetVisible(m_skipButton, false);
    SetVisible(m_nextButton, false);
    SetVisible(m_window, false);
    SetText(m_subtitlesWidget, u"");
    CDialogBase::OneTimeInit();
}

void CDialogLoadScreen::Setup(int32_t type, bool logo)
{
    // True for types 2 to 9 and from 12 up; type 2 shows number 1, type 12 shows 11.
    const bool regular = type >= 0 && type != 0 && type != 1 && type != 10 && type != 11;
    SetVisible(m_introText, type == 1);
    SetVisible(m_findAllText, type == 0 || type == 11);
    SetVisible(m_epilogueText, type == 10);
    SetVisible(m_invText, regular);
    SetVisible(m_invNumber, regular);
    SetVisible(m_logo, logo);
    GUI::Server* server = GUI::Server::Find();
    if (regular && m_invNumber) {
        if (server)
            m_invNumber->SetFont(server->GetFont("blair"));
        m_invNumber->SetText(a_utf8ToWide(std::to_string(type - 1)));
        m_invNumber->Update(0.f);
    }
    if (server)
        server->SetMouseOverWidget(nullptr);
    // These lines start invisible and are raised by the screen alpha passed to each Update.
    SetAlpha(m_introText, 0.f);
    SetAlpha(m_invText, 0.f);
    SetAlpha(m_invNumber, 0.f);
    if (m_skipButton) {
        m_skipButton->SetVisible(false);
        // The button stays static until Update has faded the loading text out completely.
        m_skipButton->SetStatic(true);
    }
    SetVisible(m_nextButton, m_subtitles.HasNext());
    m_loadingTextAlpha = 1.f;
    SetVisible(m_loadingText, true);
    SetAlpha(m_loadingText, 1.f);
    m_doneSeen = false;
    // This forgets the music of a page chosen earlier, so ShowComicsPage has to come after Setup
    // for its track to play.
    m_pageMusic = false;
    if (m_window) {
        m_window->SetModal(true);
        m_window->SetVisible(true);
        m_window->BringToFront();
    }
    if (m_hub) {
        aCursorRecord cursor;
        if (m_hub->GetCursor(m_hub->GetCursorName("default"), "Cursors", cursor))
            if (aGraphServer* graph = aGraphServer::get())
                graph->setCursor(cursor.handle, true);
    }
    m_state = 3;
}

void CDialogLoadScreen::SetMainPicture(bool visible)
{
    SetVisible(m_mainPicture, visible);
    SetAlpha(m_mainPicture, 1.f);
}

void CDialogLoadScreen::ShowComicsPage(const std::string& name, float holdTime, float fadeInTime)
{
    // The old page goes first; otherwise its voice or subtitles would stay when the new page has
    // none.
    ReleasePage();
    const std::string picture = PageFolder + name + ".xpg";
    if (file_exists(picture)) {
        m_pageImage = std::make_unique<aImage>(picture, uint32_t(plat::gfx::Format::A4R4G4B4),
                                               uint32_t(plat::gfx::Format::A8R8G8B8));
        m_holdTime = holdTime;
        // The fade rate is 1 / m_fadeInTime, so zero is replaced by 0.0001 to avoid dividing by
        // zero; the page then appears almost at once.
        m_fadeInTime = fadeInTime == 0.f ? 0.0001f : fadeInTime;
        m_holdPhase = true;
        m_pageTime = 0.f;
        m_pageAlpha = 0.f;
    } else {
        m_pageAlpha = 1.f;
        m_pageTime = -1.f;
    }
    // Voice and subtitles are looked up only when there is a picture. The music check below runs
    // either way.
    if (m_pageImage) {
        SetPicture(m_pageWidget, m_pageImage.get());
        SetVisible(m_pageWidget, true);
        SetAlpha(m_pageWidget, m_pageAlpha);
        const std::string voice = "comics:" + name + ".ogg";
        if (file_exists(voice)) {
            m_voice = std::make_unique<aSound>();
            m_voice->Load(voice, "ComicsVoices", true);
            m_lastVoicePosition = 0;
        }
        const std::string subtitles = PageFolder + name + ".srt";
        if (file_exists(subtitles))
            m_subtitles.Load(subtitles);
    }
    m_pageName = name;
    aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr;
    // Finding the track only sets the flag; StartPage is what plays it.
    m_pageMusic = music && music->FindTrack(name, "") != -1;
}

void CDialogLoadScreen::StartPage()
{
    if (m_voice) {
        // The volume is read at this moment, so a later SetVoiceVolume does not reach a voice
        // already playing.
        m_voice->SetVolume(m_voiceVolume);
        m_voice->Play(false, false);
    }
    aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr;
    if (m_pageMusic && music) {
        music->SetTrackVolume(m_pageName, 0.5f, "");
        music->Play(m_pageName, "", true, true);
    }
}

void CDialogLoadScreen::SetLinesAlpha(float alpha)
{
    // The intro text and the investigation lines exclude each other, so a visible intro takes the
    // alpha alone.
    if (m_introText && m_introText->IsVisible(true)) {
        m_introText->SetAlpha(alpha);
    } else {
        SetAlpha(m_invText, alpha);
        SetAlpha(m_invNumber, alpha);
    }
}

bool CDialogLoadScreen::VoicePlaying() const
{
    return m_voice && m_voice->IsPlaying();
}

bool CDialogLoadScreen::Update(float dt, float screenAlpha, bool done)
{
    // Set before the early return so that a screen without a page still fades its lines in. Such a
    // screen finishes as soon as the load does.
    SetLinesAlpha(screenAlpha);
    if (!m_pageImage)
        return done;

    // Comparing with -1 exactly is sound because that value is assigned, never computed, to mark
    // that no fade is running.
    if (m_pageTime != -1.f) {
        m_pageTime += dt;
        float mainAlpha = 0.f;
        // The main picture fades during the hold: with a hold of 2 and a time of 0.5 its alpha is
        // 0.75. With no hold time it is 0 from the first frame.
        if (m_holdPhase && m_holdTime > 0.f)
            mainAlpha = 1.f - m_pageTime / m_holdTime;
        SetAlpha(m_mainPicture, mainAlpha);
        if (m_holdPhase) {
            if (m_pageTime >= m_holdTime) {
                m_holdPhase = false;
                m_fadeRate = 1.f / m_fadeInTime;
                const float over = m_pageTime - m_holdTime;
                m_fadeInTime -= over;
                m_pageAlpha = over * m_fadeRate;
                m_pageTime = 0.f;
                SetAlpha(m_pageWidget, m_pageAlpha);
            }
        } else {
            m_pageAlpha = m_fadeRate * m_pageTime;
            // Past full alpha the value is capped and the time goes back to -1, so later frames
            // skip the fading block.
            if (m_pageAlpha > 1.f) {
                m_pageAlpha = 1.f;
                m_pageTime = -1.f;
            }
            SetAlpha(m_pageWidget, m_pageAlpha);
        }
    }
    // The lines of the kind of load give way to the page as it comes in.
    SetLinesAlpha(screenAlpha * (1.f - std::clamp(m_pageAlpha, 0.f, 1.f)));

    if (done) {
        // The first frame after the load only notes the fact and, if the voice still plays, offers
        // the skip button. State 6 comes on a later frame once the voice is silent, so a page
        // needs at least two finished frames to end unless it is skipped.
        if (!m_doneSeen) {
            m_doneSeen = true;
            if (VoicePlaying()) {
                SetVisible(m_skipButton, true);
                m_state = 4;
            }
        } else if (!VoicePlaying()) {
            SetVisible(m_skipButton, false);
            m_state = 6;
        }
        // The loading text fades by dt per frame, taking a total of 1 from full to nothing. The
        // skip button below gets the complement: text at 0.3 means button at 0.7.
        if (m_loadingTextAlpha != 0.f) {
            m_loadingTextAlpha -= dt;
            if (m_loadingTextAlpha <= 0.f) {
                m_loadingTextAlpha = 0.f;
                if (m_skipButton)
                    m_skipButton->SetStatic(false);
            }
        }
    }

    if (VoicePlaying()) {
        const uint32_t position = m_voice->GetPosition();
        // A position behind the last one (a seek back) must not throw the
        // subtitles a whole unsigned turn ahead.
        const int64_t step = int64_t(position) - int64_t(m_lastVoicePosition);
        // Subtitles follow the voice position instead of dt, so they keep to what is heard. A move
        // from 1000 to 1040 advances them by 0.04.
        if (step > 0)
            m_subtitles.Update(float(step) * 0.001f);
        m_lastVoicePosition = position;
        const std::vector<std::u16string>* text = m_subtitles.GetText();
        // With no current text the widget is cleared; otherwise just the first string is shown.
        SetText(m_subtitlesWidget, text && !text->empty() ? std::u16string_view(text->front()) : u"");
        SetVisible(m_nextButton, m_subtitles.HasNext());
    }

    SetAlpha(m_loadingText, m_loadingTextAlpha);
    SetAlpha(m_skipButton, 1.f - m_loadingTextAlpha);
    // Both conditions are needed: a skipped or finished page still waits for the load.
    return done && (m_state == 5 || m_state == 6);
}

void CDialogLoadScreen::ReleasePage()
{
    m_voice.reset();
    m_pageImage.reset();
    m_subtitles.Clear();
}

void CDialogLoadScreen::StopAll()
{
    aMusicManager* music = m_hub ? m_hub->GetMusicManager() : nullptr;
    // Music is stopped only if this page has a track, and clearing the flag keeps a second call
    // from stopping music started since.
    if (m_pageMusic) {
        if (music)
            music->Stop(true);
        m_pageMusic = false;
    }
    if (m_pageWidget && m_pageWidget->IsVisible(true)) {
        m_pageWidget->SetVisible(false);
        // The picture is taken from the widget before m_pageImage destroys it below.
        SetPicture(m_pageWidget, nullptr);
    }
    SetText(m_subtitlesWidget, u"");
    m_voice.reset();
    m_pageImage.reset();
    m_subtitles.Clear();
    SetVisible(m_skipButton, false);
    SetVisible(m_nextButton, false);
    SetVisible(m_window, false);
}

bool CDialogLoadScreen::OnSkip(const GUI::EventArgs&)
{
    if (VoicePlaying())
        m_voice->Stop();
    SetText(m_subtitlesWidget, u"");
    SetVisible(m_skipButton, false);
    SetVisible(m_nextButton, false);
    // The next Update with the load done finds the voice silent and returns true.
    m_state = 5;
    return true;
}

bool CDialogLoadScreen::OnNext(const GUI::EventArgs&)
{
    if (m_subtitles.HasNext()) {
        // Next gives the start of the following subtitle, which is also the position to seek the
        // voice to. If the voice is no longer playing, only the subtitles move on.
        const uint32_t start = m_subtitles.Next();
        if (VoicePlaying())
            m_voice->SetPosition(start);
    }
    SetVisible(m_nextButton, m_subtitles.HasNext());
    return true;
}
