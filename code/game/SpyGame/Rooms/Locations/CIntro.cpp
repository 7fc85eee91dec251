/*
 * Plays a film made of steps read from the room's settings: videos with a sound track and
 * subtitles, fading text cards and fading pictures. StartStep sets up the step at m_current,
 * UpdateVideo or UpdateCard runs it and calls NextStep when its time is up. Once m_current is past
 * the last step, Update calls Finish, which shows the item WININTRO. The dialog's buttons are
 * polled per frame and work through the same index. Reset finds the text items and rewinds the
 * index, so the first StartStep in Entry relies on it.
 */
#include "game/SpyGame/Rooms/Locations/CIntro.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/CSpyObjText.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aCursorRecord.h"
#include "umbr/sound/aFModEngine.h"
#include "umbr/sound/aSound.h"

#include "platform/input/KeyTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const bool registeredCIntro = GetRoomClassRegistry().Register(CIntro::GetClassStaticName(), &CIntro::Create);

constexpr uint32_t Format16 = 26; // A4R4G4B4
constexpr uint32_t Format32 = 21; // A8R8G8B8
constexpr float ButtonsWait = 2.f;
// UpdateButtons turns the time left into alpha with a factor of 2, which spans the full range just
// because this is half a second. Change both together.
constexpr float ButtonsFadeTime = 0.5f;
constexpr float VideoStart = 0.1f;

bool FileExists(const std::string& path)
{
    const aFileServer* files = aFileServer::get();
    return files && files->fileExists(path, true);
}

// Text that is no number reads as 0, as the C conversion does.
float ReadFloat(const aOptionsFile& file, const char* key, float def)
{
    return file.HasKey(key) ? std::strtof(file.GetValue(key).c_str(), nullptr) : def;
}

bool ReadFlag(const aOptionsFile& file, const char* key, bool def)
{
    return file.HasKey(key) ? std::atoi(file.GetValue(key).c_str()) != 0 : def;
}

// An unknown or missing State gives KindNone. Such a step has no timer in Update, so it stays
// until the next or skip button is used.
int32_t ReadKind(const std::string& state)
{
    if (state == "VIDEO")
        return CIntro::KindVideo;
    if (state == "FTEXT")
        return CIntro::KindText;
    if (state == "IMAGE")
        return CIntro::KindImage;
    return CIntro::KindNone;
}

} // namespace

CIntro::~CIntro()
{
    m_image.reset();
    m_subtitles.Clear();
    m_video.Stop();
}

std::unique_ptr<CRoomBase> CIntro::Create() { return std::make_unique<CIntro>(); }

CInGameDialogs* CIntro::Dialogs() const { return dynamic_cast<CInGameDialogs*>(GetDialogs()); }

CDialogIntro* CIntro::IntroDialog() const
{
    CInGameDialogs* dialogs = Dialogs();
    return dialogs ? &dialogs->intro : nullptr;
}

const CIntro::IntroStep* CIntro::GetCurrentStep() const
{
    return m_current < m_steps.size() ? &m_steps[m_current] : nullptr;
}

// Sections are read from INTROBLOCK1 upwards until a number is missing: with 1, 2 and 4 present
// the film has two steps.
void CIntro::ReadSteps()
{
    m_steps.clear();
    aOptionsFile& file = m_extSettings;
    for (int n = 1; file.SelectSection("INTROBLOCK" + std::to_string(n)); ++n) {
        IntroStep step;
        step.kind = ReadKind(file.GetValueDef("State", ""));
        step.textId = file.GetValueDef("TextID", "");
        step.subId = file.GetValueDef("SubID", "");
        step.fontSize = ReadFloat(file, "FontSize", 1.f);
        step.showTime = ReadFloat(file, "ShowTime", 0.f);
        step.fadeIn = ReadFloat(file, "FadeIn", 0.f);
        step.fadeOut = ReadFloat(file, "FadeOut", 0.f);
        step.musicPos = ReadFloat(file, "MusicPos", 0.f);
        step.pauseNext = ReadFloat(file, "PauseNext", 0.f);
        step.nextForVideo = ReadFlag(file, "NextForVideo", false);
        step.showNextButton = ReadFlag(file, "ShowNextButton", true);
        m_steps.push_back(std::move(step));
    }
}

void CIntro::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    ReadSteps();
    // Music and font are optional; both stay null when the setup section or its key is absent, and
    // the code using them tests for that.
    m_music = nullptr;
    m_font = nullptr;
    aOptionsFile& file = m_extSettings;
    if (file.SelectSection("SETUP")) {
        const std::string music = file.GetValueDef("Music", "");
        const std::string font = file.GetValueDef("Font", "");
        if (!music.empty())
            m_music = GetSound(music);
        if (!font.empty())
            if (GUI::Server* gui = GUI::Server::Find())
                m_font = gui->GetFont(font);
    }
    // Finish ends the film by showing this item, so its absence is logged here, at load time.
    if (!FindItem("WININTRO"))
        a_log("CIntro::AfterLoadInit(). No item 'WININTRO' in room '%s'", m_name.c_str());
}

void CIntro::Reset()
{
    CRoomBase::Reset();
    m_filmTextItem = FindItem("FILM_TEXT");
    if (m_filmTextItem && m_font)
        if (auto* text = dynamic_cast<CSpyObjText*>(m_filmTextItem->GetMainObject()))
            text->SetFont(m_font);
    m_subtitlesItem = FindItem("SUBTITLES_TEXT");
    m_current = 0;
    m_subtitles.Clear();
    // The buttons start hidden and fully transparent, and the first activity brings them in.
    m_buttonsFade = 0.f;
    m_buttonsWait = ButtonsWait;
    m_buttonsAlpha = 0.f;
    if (CDialogIntro* dialog = IntroDialog())
        dialog->SetButtonsAlpha(0.f);
    m_buttonsState = ButtonsHidden;
}

void CIntro::Entry(CSpyItem* entryItem)
{
    if (CInGameDialogs* dialogs = Dialogs()) {
        dialogs->panel.Hide();
        dialogs->intro.Show();
    }
    // The music is started before the first step, so that StartStep can then move it to that
    // step's MusicPos.
    if (m_music)
        m_music->Play(false, false);
    StartStep(true);
    // The default cursor's handle is kept before the cursor is taken away, since UpdateButtons and
    // Leave put it back from here.
    m_savedCursor = nullptr;
    if (m_hub) {
        aCursorRecord cursor;
        if (m_hub->GetCursor(m_hub->GetCursorName("default"), "Cursors", cursor))
            m_savedCursor = cursor.handle;
    }
    if (aGraphServer* graph = aGraphServer::get())
        graph->setCursor(nullptr, true);
    // Taking the position now keeps mouse movement from before the film from counting as activity.
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(m_mouseX, m_mouseY);
    CRoomBase::Entry(entryItem);
}

void CIntro::Leave()
{
    m_stepSound.reset();
    if (aGraphServer* graph = aGraphServer::get())
        graph->setCursor(m_savedCursor, true);
    if (CInGameDialogs* dialogs = Dialogs()) {
        dialogs->intro.Hide();
        dialogs->panel.Show();
    }
    CRoomBase::Leave();
}

// The sound object is created even when there is no file to load, so a non-null m_stepSound does
// not mean a track is running. Callers test IsPlaying as well.
void CIntro::StartStepSound(const std::string& name)
{
    m_stepSound.reset();
    m_stepSound = std::make_unique<aSound>();
    const std::string path = "video:" + name + ".ogg";
    if (FileExists(path) && m_stepSound->Load(path, "Intro", true)) {
        m_stepSound->Play(false, false);
        m_stepSound->SetVolume(g_profile.voiceVolume);
    }
}

void CIntro::StartVideo(const std::string& name)
{
    const std::string path = "video:" + name + ".ogv";
    const bool playing = m_video.Play(path, false, false, nullptr, nullptr, nullptr, nullptr, true, false);
    if (playing)
        m_video.Update(VideoStart);
    // The track is started even if the picture could not be, so a missing video can still be
    // heard.
    StartStepSound(name);
    const uint32_t width = playing ? m_video.GetWidth() : 0;
    if (width == 0) {
        // No picture to scale: the step waits out its pause as a stopped video does.
        a_log("CIntro::StartVideo(). Can't play video '%s'", path.c_str());
        m_video.Stop();
        m_videoScale = aVec2(1.f, 1.f);
        m_videoPos = aVec2(0.f, 0.f);
        return;
    }
    // The picture is fitted to the 1024 width and centred in the 768 height. A 512 by 288 video
    // gets scale 2 and height 576, so it is drawn from y = (768 - 576) / 2 = 96.
    const float scale = 1024.f / float(width);
    m_videoScale = aVec2(scale, scale);
    const auto height = int16_t(float(m_video.GetHeight()) * scale);
    m_videoPos = aVec2(0.f, float(768 - height) * 0.5f);
}

void CIntro::StartImage(const std::string& name)
{
    m_image.reset();
    const std::string base = name == "Logo" ? "language:images/loadingscreen/" + name : "video:" + name;
    bool loaded = false;
    for (const char* extension : {".jng", ".png", ".jpg", ".bmp"}) {
        const std::string path = base + extension;
        if (FileExists(path)) {
            loaded = m_image.load(path, Format16, Format32) != nullptr && m_image.getWidth() > 0;
            // The first extension found decides: if that file does not load, the later ones are
            // not tried.
            break;
        }
    }
    if (!loaded) {
        m_image.reset();
        // An empty image stands in, so the sizes read below and the drawing in Render still have
        // something to work on.
        m_image.createEmpty(100, 100);
    }
    StartStepSound(name);
    // Centres the image on a 1024 by 768 screen; the empty 100 by 100 one lands at (462, 334).
    m_imagePos = aVec2(float(512 - m_image.getWidth() / 2), float(384 - m_image.getHeight() / 2));
}

// setMusicPos is true on entry and when the next button ends a step, where the music has to jump
// to the new step. A step that runs out by itself passes false and the music plays on undisturbed.
void CIntro::StartStep(bool setMusicPos)
{
    if (m_current >= m_steps.size())
        return;
    IntroStep& step = m_steps[m_current];
    if (m_filmTextItem)
        m_filmTextItem->SetVisible(false);
    if (CDialogIntro* dialog = IntroDialog())
        dialog->ShowNextButton(step.showNextButton);
    switch (step.kind) {
    case KindVideo:
        StartVideo(step.textId);
        if (!step.subId.empty())
            m_subtitles.Load("video:" + step.subId);
        step.elapsed = 0.f;
        // UpdateVideo measures the track's progress from this value, so a new track has to start
        // from 0.
        m_lastSoundPos = 0;
        break;
    case KindText:
        m_filmText = m_hub ? m_hub->GetString(step.textId, m_name) : std::u16string();
        step.fadePhase = 0;
        step.phaseTime = 0.f;
        step.elapsed = 0.f;
        step.alpha = 0.f;
        // Alpha gained per second: a fade of 0.5 seconds gives 2. A fade of no length gets 0 to
        // avoid the division, and UpdateCard sets alpha directly.
        step.alphaSpeed = step.fadeIn > 0.f ? 1.f / step.fadeIn : 0.f;
        if (m_filmTextItem) {
            if (auto* text = dynamic_cast<CSpyObjText*>(m_filmTextItem->GetMainObject()))
                text->SetFontSize(step.fontSize);
            m_filmTextItem->SetText(m_filmText, false);
            m_filmTextItem->SetAlpha(0.f, false);
        }
        // A text card has no track of its own, so the one left from the step before is silenced.
        if (m_stepSound && m_stepSound->IsPlaying())
            m_stepSound->Stop();
        break;
    case KindImage:
        StartImage(step.textId);
        step.fadePhase = 0;
        step.phaseTime = 0.f;
        step.elapsed = 0.f;
        step.alpha = 0.f;
        step.alphaSpeed = step.fadeIn > 0.f ? 1.f / step.fadeIn : 0.f;
        break;
    default:
        break;
    }
    if (m_music && setMusicPos)
        m_music->SetPosition(uint32_t(step.musicPos));
    // The item was hidden at the top and returns here, after its new text and zero alpha are set.
    if (m_filmTextItem)
        m_filmTextItem->SetVisible(step.kind == KindText);
    if (m_subtitlesItem)
        m_subtitlesItem->SetVisible(step.kind == KindVideo);
}

void CIntro::NextStep(bool setMusicPos)
{
    ++m_current;
    StartStep(setMusicPos);
}

// Update calls this on each active, unpaused frame after the last step, so everything in it must
// bear being repeated.
void CIntro::Finish()
{
    if (m_stepSound && m_stepSound->IsPlaying())
        m_stepSound.reset();
    if (m_music && m_music->IsPlaying())
        m_music->Stop();
    if (m_filmTextItem)
        m_filmTextItem->SetVisible(false);
    if (m_subtitlesItem)
        m_subtitlesItem->SetVisible(false);
    m_image.reset();
    if (CSpyItem* win = FindItem("WININTRO"))
        win->SetVisible(true);
}

void CIntro::UpdateVideo(IntroStep& step, float dt)
{
    // While a track is heard, its position drives the subtitles and keeps them in step with the
    // voice: going from 1000 to 1040 ms advances them by 0.04 seconds.
    if (m_stepSound && m_stepSound->IsPlaying() && aSound::GetEngine().IsHeard()) {
        const uint32_t position = m_stepSound->GetPosition();
        // A track that ended drops to 0: the subtitles never step backwards.
        const int64_t step_ms = int64_t(position) - int64_t(m_lastSoundPos);
        if (step_ms > 0)
            m_subtitles.Update(float(step_ms) * 0.001f);
        m_lastSoundPos = position;
    } else if (m_video.IsPlaying()) {
        // No track is heard: the game's clock runs the subtitles, as it runs the picture.
        m_subtitles.Update(dt);
    }
    if (m_video.IsPlaying())
        m_video.Update(dt);
    // Tested again after the update, because that call may have reached the end of the film. The
    // pause before the next step is counted from there, and a video that failed to start takes the
    // same path.
    if (!m_video.IsPlaying()) {
        step.elapsed += dt;
        if (step.pauseNext <= step.elapsed)
            NextStep(false);
        return;
    }
    if (m_subtitlesItem) {
        std::u16string text;
        // Simultaneous lines are joined with line breaks. With no current lines the text stays
        // empty, which clears the item.
        if (const std::vector<std::u16string>* lines = m_subtitles.GetText())
            for (const std::u16string& line : *lines)
                text += (text.empty() ? u"" : u"\n") + line;
        m_subtitlesItem->SetText(text, false);
    }
}

// Elapsed time runs over the whole card, fades included. With FadeIn 1, FadeOut 1, ShowTime 5 and
// PauseNext 2, the card brightens until 1, starts to fade at 4, is gone at about 5 and gives way
// at 7.
void CIntro::UpdateCard(IntroStep& step, float dt)
{
    step.elapsed += dt;
    if (step.showTime + step.pauseNext <= step.elapsed) {
        NextStep(false);
        return;
    }
    switch (step.fadePhase) {
    case 0:
        // A fade of no length is an instant change.
        step.alpha = step.fadeIn > 0.f ? std::min(1.f, step.alpha + step.alphaSpeed * dt) : 1.f;
        step.phaseTime += dt;
        if (step.fadeIn <= step.phaseTime) {
            step.fadePhase = 1;
            step.phaseTime = 0.f;
            step.alpha = 1.f;
        }
        break;
    case 1:
        if (step.showTime - step.fadeOut <= step.elapsed) {
            step.fadePhase = 2;
            step.phaseTime = step.elapsed - (step.showTime - step.fadeOut);
            step.alphaSpeed = step.fadeOut > 0.f ? 1.f / step.fadeOut : 0.f;
        }
        break;
    default:
        step.alpha = step.fadeOut > 0.f ? std::max(0.f, step.alpha - step.alphaSpeed * dt) : 0.f;
        step.phaseTime += dt;
        break;
    }
}

// State 4 moves on by one piece and is set back to 2, so a press is handled once. State 3 skips
// the rest of the film.
void CIntro::UpdateDialog()
{
    CDialogIntro* dialog = IntroDialog();
    if (!dialog)
        return;
    const int state = dialog->GetState();
    if (state != 3 && state != 4)
        return;
    if (m_current >= m_steps.size()) {
        // The last step ended in this frame: nothing left to skip or move on.
        if (state == 4)
            dialog->SetState(2);
        return;
    }
    IntroStep& step = m_steps[m_current];
    if (state == 3) {
        if (step.kind == KindVideo)
            m_video.Stop();
        // Moving the index past the end is enough: the next active Update finds no step and calls
        // Finish.
        m_current = m_steps.size();
        return;
    }
    dialog->SetState(2);
    // Inside such a video the button goes to the next subtitle first. Its start is in
    // milliseconds, hence the factor for the picture's seconds, and the step itself ends once no
    // subtitle is left.
    if (step.kind == KindVideo && step.nextForVideo && m_subtitles.HasNext()) {
        const uint32_t start = m_subtitles.Next();
        if (m_stepSound && m_stepSound->IsPlaying()) {
            m_stepSound->SetPosition(start);
            AdvanceVideoTo(float(start) * 0.001f);
        }
        return;
    }
    if (step.kind == KindVideo)
        m_video.Stop();
    NextStep(true);
}

void CIntro::AdvanceVideoTo(float seconds)
{
    // The player decodes at most one frame per step: step until the picture
    // has reached the time (a few hundred frames at most in a film).
    for (int frames = 0; frames < 100000 && m_video.IsPlaying() && m_video.GetTime() < seconds; ++frames)
        m_video.Update(seconds - m_video.GetTime());
}

// Stores the mouse position as it compares it, so call it once per frame: a second call would see
// no movement. A pointer resting on either button counts as activity too.
bool CIntro::IsActivity()
{
    bool active = false;
    if (GUI::Server* gui = GUI::Server::Find())
        if (CDialogIntro* dialog = IntroDialog()) {
            GUI::Widget* hovered = gui->GetHovered();
            active = hovered && (hovered == dialog->GetSkipButton() || hovered == dialog->GetNextButton());
        }
    if (aInputServer* input = aInputServer::Get()) {
        int x = 0, y = 0;
        input->GetMousePos(x, y);
        active = active || x != m_mouseX || y != m_mouseY;
        m_mouseX = x;
        m_mouseY = y;
        active = active || input->GetKeyState(plat::input::key::Escape) == aInputServer::Pressed;
    }
    return active;
}

void CIntro::UpdateButtons(float dt)
{
    if (IsActivity()) {
        if (m_buttonsState == ButtonsFadingOut || m_buttonsState == ButtonsHidden) {
            m_buttonsState = ButtonsFadingIn;
            if (m_buttonsFade <= 0.f)
                m_buttonsFade = ButtonsFadeTime;
        }
        // Activity renews the wait, so the buttons stay up for two seconds after the last of it.
        m_buttonsWait = ButtonsWait;
    }
    aGraphServer* graph = aGraphServer::get();
    // The cursor is put back on each pass and the hidden state below removes it again, so it shows
    // in the other three states.
    if (graph)
        graph->setCursor(m_savedCursor, false);
    switch (m_buttonsState) {
    case ButtonsHidden:
        if (graph)
            graph->setCursor(nullptr, true);
        [[fallthrough]];
    case ButtonsShown:
        if (m_buttonsWait >= 0.f) {
            m_buttonsWait -= dt;
        } else if (m_buttonsState == ButtonsShown) {
            m_buttonsState = ButtonsFadingOut;
            m_buttonsFade = ButtonsFadeTime;
        }
        break;
    case ButtonsFadingOut:
        m_buttonsFade -= dt;
        // With 0.25 seconds left this gives 0.5, and so does the fade-in formula; the two run in
        // opposite directions.
        m_buttonsAlpha = std::clamp(2.f * m_buttonsFade, 0.f, 1.f);
        if (m_buttonsFade <= 0.f) {
            m_buttonsFade = 0.f;
            m_buttonsState = ButtonsHidden;
            m_buttonsWait = 0.f;
        }
        break;
    case ButtonsFadingIn:
        m_buttonsFade -= dt;
        m_buttonsAlpha = std::clamp(1.f - 2.f * m_buttonsFade, 0.f, 1.f);
        if (m_buttonsFade <= 0.f) {
            m_buttonsFade = 0.f;
            m_buttonsState = ButtonsShown;
            m_buttonsWait = ButtonsWait;
        }
        break;
    default:
        break;
    }
    if (CDialogIntro* dialog = IntroDialog())
        dialog->SetButtonsAlpha(m_buttonsAlpha);
}

uint32_t CIntro::Update(float dt, bool paused)
{
    // Passed on before the early return, so that a pause reaches the music as well.
    if (m_music)
        m_music->SetPause(paused);
    if (!IsActive() || paused)
        return m_state;
    if (m_current >= m_steps.size()) {
        Finish();
        return m_state;
    }
    IntroStep& step = m_steps[m_current];
    if (step.kind == KindVideo)
        UpdateVideo(step, dt);
    else if (step.kind == KindText || step.kind == KindImage)
        UpdateCard(step, dt);
    // Looks the step up again through m_current, because the update above may have moved on to
    // another step or past the end.
    if (m_current < m_steps.size() && m_steps[m_current].kind == KindText && m_filmTextItem)
        m_filmTextItem->SetAlpha(m_steps[m_current].alpha, false);
    UpdateDialog();
    UpdateButtons(dt);
    return m_state;
}

void CIntro::Render()
{
    if (const IntroStep* step = GetCurrentStep()) {
        if (step->kind == KindVideo && m_video.IsPlaying()) {
            m_video.Draw(m_videoPos.x, m_videoPos.y, aColor(0xFFFFFFFFu), nullptr, &m_videoScale);
        } else if (step->kind == KindImage) {
            // Rounds alpha to the nearest byte and puts it above the white colour: 0.5 becomes
            // 128, so the picture is drawn with 0x80FFFFFF.
            const auto alpha = uint32_t(std::clamp(step->alpha, 0.f, 1.f) * 255.f + 0.5f);
            m_image.draw(m_imagePos.x, m_imagePos.y, (alpha << 24) | 0xFFFFFFu);
        }
    }
    // The room is drawn after the film, so the subtitles and card texts lie over the picture.
    CRoomBase::Render();
}
