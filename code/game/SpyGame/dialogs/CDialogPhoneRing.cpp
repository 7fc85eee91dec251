#include "game/SpyGame/dialogs/CDialogPhoneRing.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Speeds are in alpha per second: the screen darkens in 0.5 s, a portrait fades in a third of a
// second.
constexpr float DarkenSpeed = 2.f;
constexpr float PortraitFadeSpeed = 3.f;
constexpr int32_t AlignLeft = 1;
constexpr int32_t AlignRight = 2;

std::string Lower(std::string text)
{
    // Through unsigned char, since tolower is undefined for negative values other than EOF, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

void ShowImage(GUI::Widget* widget, const std::string& imageName)
{
    auto* image = dynamic_cast<GUI::StaticImage*>(widget);
    if (!image)
        return;
    CResManager* hub = CResManager::getSingleton();
    aImageManager* images = hub ? hub->GetImageManager() : nullptr;
    image->SetImage(images ? images->GetImage(imageName, "PhoneRings") : nullptr);
}

void SetAlpha(GUI::Widget* widget, float alpha)
{
    if (widget)
        widget->SetAlpha(alpha);
}

} // namespace

void CDialogPhoneRing::PhoneSide::Init(GUI::Widget* window, const std::string& side)
{
    sideName = side;
    bigPortrait = window->FindChild(side + "PersBig", true);
    smallPortrait = window->FindChild(side + "PersSmall", true);
    namePlate = window->FindChild(side + "PersName", true);
    fadingIn = nullptr;
}

void CDialogPhoneRing::PhoneSide::SetPortrait(GUI::Widget* shown, GUI::Widget* other, const std::string& name,
                                              const char* suffix, bool fade)
{
    fadingIn = shown;
    // Name "anna" on the side "Left" with suffix "_1" asks for "anna_left_1", and the plate for
    // "anna_name".
    ShowImage(shown, name + "_" + Lower(sideName) + suffix);
    ShowImage(namePlate, name + "_name");
    // With fade, only the target is recorded and UpdateFade does the rest. A portrait already at
    // alpha 1 is done at its first step, so a second line by the same speaker shows no new fade.
    if (!fade) {
        SetAlpha(shown, 1.f);
        SetAlpha(other, 0.f);
        fadingIn = nullptr;
    }
}

void CDialogPhoneRing::PhoneSide::SetSpeaking(const std::string& name, bool fade)
{
    SetPortrait(bigPortrait, smallPortrait, name, "_1", fade);
}

void CDialogPhoneRing::PhoneSide::SetListening(const std::string& name, bool fade)
{
    SetPortrait(smallPortrait, bigPortrait, name, "_0", fade);
}

void CDialogPhoneRing::PhoneSide::UpdateFade(float dt)
{
    if (!fadingIn)
        return;
    const float a = std::min(fadingIn->GetAlpha(true) + PortraitFadeSpeed * dt, 1.f);
    fadingIn->SetAlpha(a);
    // The two alphas add up to 1: from 0.4, a dt of 0.1 gives 0.7 for the new portrait and 0.3 for
    // the other.
    SetAlpha(fadingIn == bigPortrait ? smallPortrait : bigPortrait, 1.f - a);
    if (a >= 1.f)
        fadingIn = nullptr;
}

void CDialogPhoneRing::PhoneSide::FinishFade()
{
    if (!fadingIn)
        return;
    fadingIn->SetAlpha(1.f);
    SetAlpha(fadingIn == bigPortrait ? smallPortrait : bigPortrait, 0.f);
    fadingIn = nullptr;
}

CDialogPhoneRing::~CDialogPhoneRing() { DisconnectAll(); }

void CDialogPhoneRing::OneTimeInit()
{
    if (m_state != 0)
        return;
    GUI::Widget* root = GetRootWindow();
    m_window = root ? root->FindChild("PhoneRing", true) : nullptr;
    // PhoneSide::Init dereferences the window, so a missing layout has to stop here.
    if (!m_window) {
        a_log("CDialogPhoneRing::OneTimeInit(). The layout \"PhoneRing\" is missing");
        return;
    }
    m_window->SetNotifyRender(true);
    m_left.Init(m_window, "Left");
    m_right.Init(m_window, "Right");
    m_lineText = m_window->FindChild("PhoneDialogText", true);
    SubscribeEvent(m_window, "BeginRender", &CDialogPhoneRing::DrawPhoneDimmer);
    if (GUI::Widget* next = m_window->FindChild("Continue", true))
        SubscribeEvent(next, "Click", &CDialogPhoneRing::OnContinue);
    CDialogBase::OneTimeInit();
}

void CDialogPhoneRing::Show()
{
    m_darkness = 0.f;
    CDialogBase::Show();
}

bool CDialogPhoneRing::StartCall(const std::string& callId, const std::string& textSection,
                                 const std::string& leftName, const std::vector<std::string>& speakers)
{
    m_callId = callId;
    m_textSection = textSection;
    m_leftName = leftName;
    // Stays empty until somebody other than the left participant speaks; NextLine fills it in.
    m_rightName.clear();
    m_speakers = speakers;
    // NextLine counts up before it looks, so the first line is number 1.
    m_lineNumber = 0;
    Show();
    if (NextLine(false))
        return true;
    Hide();
    return false;
}

bool CDialogPhoneRing::FindLine(int32_t number, std::string& speaker, std::string& lineId) const
{
    aLocaleServer* locale = aLocaleServer::GetInstance();
    // The first speaker with a string of this number wins. For call "c1", speakers anna and bob
    // and number 2, the ids tried are "c1_anna_2", then "c1_bob_2". On failure speaker is
    // untouched while lineId keeps the last id tried.
    for (const std::string& name : m_speakers) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%u", unsigned(number));
        lineId = m_callId + "_" + name + "_" + digits;
        if (locale && locale->FindString(lineId, m_textSection)) {
            speaker = name;
            return true;
        }
    }
    return false;
}

bool CDialogPhoneRing::NextLine(bool fade)
{
    ++m_lineNumber;
    std::string speaker;
    std::string lineId;
    if (!FindLine(m_lineNumber, speaker, lineId))
        return false;
    auto* text = dynamic_cast<GUI::StaticText*>(m_lineText);
    if (speaker == m_leftName) {
        m_left.SetSpeaking(m_leftName, fade);
        m_right.SetListening(m_rightName, fade);
        if (text)
            text->SetHorzFormatting(AlignLeft);
    } else {
        // Whoever is not the left participant takes the right side, so several speakers can appear
        // there in turn.
        m_rightName = speaker;
        m_left.SetListening(m_leftName, fade);
        m_right.SetSpeaking(m_rightName, fade);
        if (text)
            text->SetHorzFormatting(AlignRight);
    }
    if (m_lineText) {
        CResManager* hub = CResManager::getSingleton();
        m_lineText->SetText(hub ? hub->GetString(lineId, m_textSection) : std::u16string());
    }
    return true;
}

bool CDialogPhoneRing::OnContinue(const GUI::EventArgs&)
{
    // A click may come in mid-fade. Ending the fades first gives the next one portraits at exactly
    // 0 and 1 to start from.
    m_left.FinishFade();
    m_right.FinishFade();
    if (!NextLine(true))
        Hide();
    return true;
}

bool CDialogPhoneRing::DrawPhoneDimmer(const GUI::EventArgs&)
{
    // Set before the early return below, because Update does nothing until the state is 2.
    m_state = 2;
    CResManager* hub = CResManager::getSingleton();
    aGraphServer* graph = aGraphServer::get();
    if (!hub || !graph)
        return true;
    aGDI& gdi = hub->GetGDI();
    // Only the top byte is set, which makes black with the darkness as its opacity. Full darkness
    // gives 0.5 x 255, cut to 127: about half.
    gdi.color = uint32_t(m_darkness * 0.5f * 255.f) << 24;
    gdi.drawRect(0.f, 0.f, float(graph->GetGameWidth()), float(graph->GetGameHeight()), true);
    return true;
}

void CDialogPhoneRing::Update(float dt)
{
    if (m_state != 2)
        return;
    if (m_darkness < 1.f)
        m_darkness = std::min(m_darkness + DarkenSpeed * dt, 1.f);
    m_left.UpdateFade(dt);
    m_right.UpdateFade(dt);
}
