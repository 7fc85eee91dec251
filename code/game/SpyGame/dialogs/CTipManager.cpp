/*
 * Shows one tip balloon at a time and counts how often each tip may still appear. Init finds the
 * widgets and reads the tip file; after that ShowTip checks a tip's counters and ShowTipBalloon
 * lays the balloon out around a point. Update then drives the fades through m_timer, which the
 * click handlers also read: from zero upwards the balloon is appearing or shown, below zero it is
 * fading out. m_shownTip points into m_tips while a balloon is up and is null otherwise. NextLevel
 * and ResetCounters refill the counters, and Serialize keeps them in the save.
 */
#include "game/SpyGame/dialogs/CTipManager.h"

#include "game/shell/Profile.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/StaticText.h"
#include "umbr/gui/Window.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The record of this name exists after ReadTips even if the file has no such section.
constexpr const char* UserTip = "_UserTip_";
// Far beyond any screen: the balloon's place is summed from these, and a
// widget's width is 16 bits.
constexpr int32_t MaxCoordinate = 32767;

// Clamps to least..MaxCoordinate, so X=100000 becomes 32767 and, with a least of 0, Width=-5
// becomes 0. The caller's least must not exceed MaxCoordinate.
int32_t Coordinate(const aOptionsFile& ini, const char* key, int32_t def, int32_t least)
{
    return std::clamp(ini.GetIntDef(key, def), least, MaxCoordinate);
}

// A count below -1 means no limit, as -1 does.
int32_t Count(const aOptionsFile& ini, const char* key) { return std::max(ini.GetIntDef(key, -1), -1); }
constexpr int32_t TipScreenWidth = 1024, TipScreenHeight = 768;

// A balloon's side moved so that the whole balloon lies on the game's screen.
int32_t OnScreen(int32_t at, int32_t size, int32_t screen) { return std::max(0, std::min(at, screen - size)); }

// Only the state that changes in play is saved; places, widths and limits come from the tip file.
// The order of the fields is the save layout and must be the same for saving and loading.
void Serialize(aSerialize::aSerializeUnit& unit, CTipManager::TipRecord& tip)
{
    uint8_t version = 0;
    unit.SerializeRaw(&version, 1);
    // The flag travels as one byte, and any value but 0 loads as true.
    uint8_t autoShow = tip.autoShow ? 1 : 0;
    unit.SerializeRaw(&autoShow, 1);
    tip.autoShow = autoShow != 0;
    aSerialize::SerializeValue(unit, tip.showsLeft);
    aSerialize::SerializeValue(unit, tip.levelsLeft);
}

} // namespace

CTipManager::CTipManager() : aSerializeEntity("<TipManager>", 0) {}

CTipManager::~CTipManager()
{
    // The subscriptions are bound to this object, so they must end before it does.
    for (GUI::EventConnectionPtr& connection : m_connections)
        if (connection)
            connection->Disconnect();
}

void CTipManager::Init(const std::string& path)
{
    GUI::Server* server = GUI::Server::Find();
    GUI::Widget* root = server ? server->GetRoot() : nullptr;
    m_window = root ? root->FindChild("ToolTip", false) : nullptr;
    // Without the window the widget pointers set here stay unset; the other methods test each one
    // before use, so tips are still counted.
    if (m_window) {
        m_balloon = m_window->FindChild("balloon", true);
        m_text = m_window->FindChild("text", true);
        m_closeButton = m_window->FindChild("close", true);
        m_dontShowBox = m_window->FindChild("dont_show", true);
        for (GUI::Widget* widget : {m_window, m_balloon, m_closeButton})
            if (widget)
                m_connections.push_back(widget->SubscribeEvent("Click", &CTipManager::OnClick, this));
        if (m_dontShowBox)
            m_connections.push_back(m_dontShowBox->SubscribeEvent("Click", &CTipManager::OnDontShowClick, this));
    } else {
        a_log("CTipManager::Init - window 'ToolTip' not found");
    }
    CResManager* hub = CResManager::getSingleton();
    m_showSound = hub ? hub->GetSoundManager()->GetSound("show_tip", "") : nullptr;
    for (int i = 0; i < 4; ++i)
        m_styles[i] = server ? server->GetStyle("tip_style" + std::to_string(i)) : nullptr;
    if (m_balloon) {
        // The sizes and offsets are taken from the layout before any tip is shown, because
        // ShowTipBalloon moves and resizes these same widgets.
        m_balloonWidth = m_balloon->GetArea().width;
        m_balloonTop = m_balloon->GetArea().y;
        m_balloonHeight = m_balloon->GetArea().height;
        m_balloonLeft = m_balloon->GetArea().x;
    }
    if (m_text)
        m_textTop = m_text->GetArea().y;
    if (m_dontShowBox)
        m_dontShowTop = m_dontShowBox->GetArea().y;
    // Comes last because m_balloonWidth, measured above, is the default width of a tip.
    ReadTips(path);
}

void CTipManager::ReadTips(const std::string& path)
{
    aOptionsFile ini(path);
    // Text that strtof can't parse gives 0, and a fade time of 0 makes tips appear and vanish at
    // once.
    m_fadeTime = std::strtof(ini.GetSectionValue("General", "FadeTime").c_str(), nullptr);
    m_closeAnywhereTime = std::strtof(ini.GetSectionValue("General", "CloseAnywhereTime").c_str(), nullptr);
    ini.FirstSection();
    // The first section holds the settings, whatever its name.
    if (!ini.IsSectionsEnd())
        ini.NextSection();
    for (; !ini.IsSectionsEnd(); ini.NextSection()) {
        TipRecord tip;
        tip.name = ini.GetSectionName();
        tip.quarter = ini.GetIntDef("Quarter", -1);
        tip.timesPerLevel = Count(ini, "TimesPerLevel");
        tip.levelsCount = Count(ini, "LevelsCount");
        tip.x = Coordinate(ini, "X", 0, -MaxCoordinate);
        tip.y = Coordinate(ini, "Y", 0, -MaxCoordinate);
        tip.width = Coordinate(ini, "Width", m_balloonWidth, 0);
        tip.showsLeft = tip.timesPerLevel;
        tip.levelsLeft = tip.levelsCount;
        // A later section of the same name replaces the earlier record.
        m_tips[tip.name] = tip;
    }
    if (!m_tips.contains(UserTip)) {
        TipRecord tip;
        tip.name = UserTip;
        tip.width = 0;
        m_tips[tip.name] = tip;
    }
}

CTipManager::TipRecord* CTipManager::FindTip(const std::string& name)
{
    auto found = m_tips.find(name);
    if (found == m_tips.end()) {
        a_log("CTipManager::FindTip - tip '%s' not defined", name.c_str());
        return nullptr;
    }
    return &found->second;
}

bool CTipManager::ShowTip(const std::string& name, int32_t x, int32_t y, int32_t quarter, const std::u16string& text)
{
    TipRecord* tip = FindTip(name);
    // Only exactly 0 blocks a tip. An unlimited counter starts at -1 and counts on to -2, -3 and
    // so never meets it.
    if (!tip || tip->levelsLeft == 0 || tip->showsLeft == 0)
        return false;
    // Counted down also without a limit (the next level sees the tip was
    // shown), but never past the smallest count a save may hold.
    if (tip->showsLeft > INT32_MIN)
        tip->showsLeft -= 1;
    // Tested after the count, so a tip that is switched off still uses up a show.
    if (!tip->autoShow || !g_profile.showTips)
        return false;
    // A quarter given by the caller stays in the record and serves later calls that pass -1.
    if (quarter != -1)
        tip->quarter = quarter;
    ShowTipBalloon(*tip, x, y, true, text);
    return true;
}

void CTipManager::ShowTipBalloon(TipRecord& tip, int32_t x, int32_t y, bool withButtons, const std::u16string& text)
{
    m_shownTip = &tip;
    // Bit 0 puts the balloon to the left of the point, bit 1 above it. Without a set quarter the
    // point's screen half decides: x=600, y=500 gives 1|2 = 3, so the balloon goes up and to the
    // left.
    const int32_t quarter = tip.quarter != -1 ? tip.quarter : (x > 511 ? 1 : 0) | (y > 384 ? 2 : 0);
    const int32_t width = tip.width;
    auto* staticText = dynamic_cast<GUI::StaticText*>(m_text);
    if (staticText)
        staticText->SetHorzFormatting(tip.textFormatting);
    // The width must be set before the text is measured, since line breaks depend on it. The
    // height is only ample room until the measured one replaces it.
    if (m_text)
        m_text->SetSize(std::max(0, width - 2 * m_textTop), 10000);
    std::u16string shown = text;
    if (shown.empty())
        if (aLocaleServer* locale = aLocaleServer::GetInstance())
            shown = locale->GetString("tip." + tip.name, "");
    int32_t h = 0;
    if (m_text) {
        m_text->SetText(shown);
        if (staticText)
            h = int32_t(std::lround(staticText->GetTextHeight()));
        m_text->SetHeight(h);
    }
    const int32_t boxHeight = m_dontShowBox ? m_dontShowBox->GetHeight() : 0;
    // With h=60, m_textTop=10, m_balloonTop=20, m_dontShowTop=8 and a box 16 high, this is
    // 60+20+20+24 = 124, or 104 without buttons. The layout's own height is the minimum.
    const int32_t height = std::max(m_balloonHeight, h + 2 * m_textTop + m_balloonTop +
                                                         (withButtons ? boxHeight + m_dontShowTop : m_dontShowTop / 2));
    if (auto* balloon = dynamic_cast<GUI::Window*>(m_balloon))
        balloon->SetStyles(m_styles[quarter & 3], balloon->GetHoverStyle(), balloon->GetDisabledStyle());
    // -1 in either coordinate means the tip's own value from the file.
    const int32_t px = x != -1 ? x : tip.x;
    const int32_t py = y != -1 ? y : tip.y;
    const int32_t bx = (quarter & 1) ? px + m_balloonLeft - width : px - m_balloonLeft;
    int32_t by = py, textY = m_textTop + m_balloonTop;
    if (quarter & 2) {
        by = py - height;
        // The extra m_balloonTop is kept on the side facing the point: above the text when the
        // balloon hangs below the point, under the buttons when it stands above.
        textY = m_textTop;
    }
    if (m_text)
        m_text->SetPosition(m_textTop, textY);
    const int32_t boxY = textY + m_dontShowTop + h;
    if (m_dontShowBox) {
        m_dontShowBox->SetPosition(m_dontShowBox->GetArea().x, boxY);
        if (GUI::Widget* mark = m_dontShowBox->FindChild("dont_show_auto_check", true))
            mark->SetVisible(false);
        m_dontShowBox->SetVisible(withButtons);
    }
    if (m_closeButton) {
        m_closeButton->SetPosition(m_closeButton->GetArea().x, boxY);
        m_closeButton->SetVisible(withButtons);
    }
    if (m_balloon) {
        // Starts transparent; Update raises the alpha from the timer, which is set to 0 below.
        m_balloon->SetAlpha(0.f);
        // The balloon lies on the screen, whatever place the file gives.
        m_balloon->SetArea(aRect(OnScreen(bx, width, TipScreenWidth), OnScreen(by, height, TipScreenHeight), width,
                                 std::min(height, int32_t(UINT16_MAX))));
    }
    if (m_window) {
        m_window->SetVisible(true);
        m_window->BringToFront();
    }
    if (m_showSound)
        m_showSound->Play(false, false);
    m_timer = 0.f;
}

void CTipManager::Update(float dt)
{
    if (!m_shownTip)
        return;
    if (m_timer < 0.f) {
        // Fading out counts up towards 0. With a fade time of 0.5, a timer of -0.2 gives an alpha
        // of 0.4.
        m_timer += dt;
        if (m_timer >= 0.f || m_fadeTime <= 0.f) {
            HideTip();
            return;
        }
        if (m_balloon)
            m_balloon->SetAlpha(-m_timer / m_fadeTime);
        return;
    }
    // A fade time of 0 or less shows the balloon whole at once.
    const float alpha = m_fadeTime > 0.f ? std::min(m_timer / m_fadeTime, 1.f) : 1.f;
    if (m_balloon)
        m_balloon->SetAlpha(alpha);
    // The timer stops once it reaches this sum, the longest wait OnClick asks for.
    if (m_timer < m_fadeTime + m_closeAnywhereTime)
        m_timer += dt;
}

void CTipManager::HideTip()
{
    if (!m_shownTip)
        return;
    if (m_window)
        m_window->SetVisible(false);
    m_shownTip = nullptr;
}

void CTipManager::Close()
{
    if (m_fadeTime <= 0.f) {
        HideTip();
        return;
    }
    // Mirrors the timer so that the fade-out starts at the current alpha: closed at 0.2 of a 0.5
    // fade-in, it runs from -0.2, still at 0.4. A balloon fully shown starts from the whole fade
    // time. The timer must not be negative here, or the fade would turn back into a fade-in.
    m_timer = m_timer < m_fadeTime ? -m_timer : -m_fadeTime;
}

bool CTipManager::IsOnBalloon(int32_t x, int32_t y) const
{
    if (!m_shownTip)
        return false;
    const auto inside = [x, y](const GUI::Widget* part, int32_t margin) {
        if (!part || !part->IsVisible(true))
            return false;
        const int32_t left = x - part->GetAbsoluteX(), top = y - part->GetAbsoluteY();
        const aRect& area = part->GetArea();
        return left >= margin && top >= margin && left < int32_t(area.width) - margin &&
               top < int32_t(area.height) - margin;
    };
    // The balloon's rim holds its tail, which points at the place the tip is about.
    constexpr int32_t Rim = 12;
    // The text and buttons are tested without a margin, so they count even where they reach into
    // the rim.
    return inside(m_text, 0) || inside(m_closeButton, 0) || inside(m_dontShowBox, 0) || inside(m_balloon, Rim);
}

bool CTipManager::OnClick(const GUI::EventArgs& args)
{
    if (!m_shownTip)
        return true;
    auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
    const bool onClose = widgetArgs && m_closeButton && widgetArgs->widget == m_closeButton;
    // The close button works as soon as the fade-in has begun. A timer below 0 means the balloon
    // is already closing, and the click is ignored.
    if (onClose && m_timer > 0.f) {
        Close();
        return true;
    }
    const bool closeShown = m_closeButton && m_closeButton->IsVisible(true);
    // A click elsewhere must wait. With a fade of 0.5 and m_closeAnywhereTime of 2, it closes from
    // 2.5 on while the close button is visible, and from 0.5 on otherwise.
    if (m_timer >= m_fadeTime + (closeShown ? m_closeAnywhereTime : 0.f))
        Close();
    return true;
}

bool CTipManager::OnDontShowClick(const GUI::EventArgs&)
{
    // Ignored before the first Update and during the fade-out.
    if (m_timer <= 0.f)
        return true;
    // Switches all tips that come through ShowTip, not just this one; the mark is visible while
    // they are off. The balloon itself stays up.
    g_profile.showTips = !g_profile.showTips;
    if (GUI::Widget* mark = m_dontShowBox ? m_dontShowBox->FindChild("dont_show_auto_check", true) : nullptr)
        mark->SetVisible(!g_profile.showTips);
    return true;
}

// Unlike NextLevel, this refills the shows without charging a level. With all set, the levels and
// autoShow start afresh too.
void CTipManager::ResetCounters(bool all)
{
    for (auto& [name, tip] : m_tips) {
        tip.showsLeft = tip.timesPerLevel;
        if (all) {
            tip.levelsLeft = tip.levelsCount;
            tip.autoShow = true;
        }
    }
}

void CTipManager::NextLevel()
{
    HideTip();
    for (auto& [name, tip] : m_tips) {
        // A difference means the tip was counted at least once on this level, which costs one of
        // its levels. With 2 shows and 3 levels, a single show leaves 1, so the next level starts
        // with 2 shows and 2 levels.
        if (tip.showsLeft != tip.timesPerLevel) {
            tip.showsLeft = tip.timesPerLevel;
            if (tip.levelsLeft > INT32_MIN)
                tip.levelsLeft -= 1;
        }
    }
}

void CTipManager::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    uint32_t count = uint32_t(m_tips.size());
    unit.SerializeSize(count);
    if (unit.mode == aSerialize::aSerializeUnit::MODE_SAVE) {
        for (auto& [key, tip] : m_tips) {
            std::string name = key;
            aSerialize::SerializeString(unit, name);
            if (auto child = unit.BeginChild("", 0)) {
                ::Serialize(*child, tip);
                child->End();
            }
        }
        return;
    }
    if (unit.mode != aSerialize::aSerializeUnit::MODE_LOAD)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        aSerialize::SerializeString(unit, name);
        auto child = unit.BeginChild("", 0);
        if (!child)
            break;
        auto found = m_tips.find(name);
        // A saved tip that is no longer defined is read into this spare record, so the entries
        // after it are still read from the right place. Tips the save doesn't name keep their
        // present counters.
        TipRecord dropped;
        ::Serialize(*child, found != m_tips.end() ? found->second : dropped);
        child->End();
    }
}
