/*
 * Models a microscope whose lens, focus, brightness and filter each have to match a target from
 * the settings. Each setter checks its value, stores it, refreshes the indicator items and reports
 * to the delegate whether all four targets are met. Render draws the lens picture with a blur that
 * grows with the focus error, then the overlays, then the progress of a timed upload. That upload
 * is begun by StartUpload and advanced by Update, which reports its end.
 */
#include "game/SpyGame/puzzles/CBloodMicroscope.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/gfx/aGDI.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/resources/CResManager.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/util/aParse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

uint32_t White(float alpha) { return uint32_t(CPuzzleControlBase::ColorByte(alpha)) << 24 | 0xFFFFFFu; }

} // namespace

CBloodMicroscope::CBloodMicroscope(CRoomBase* room, const std::string& section) : CPuzzleControl(room)
{
    ReadFromIniFile(section);
}

CBloodMicroscope::~CBloodMicroscope() = default;

void CBloodMicroscope::ReadFromIniFile(const std::string& section)
{
    if (aOptionsFile* options = SelectSection(section)) {
        std::vector<std::string> names;
        options->GetList(names, "Lens");
        // An unknown name stays in the list as a null, so that lens numbers keep matching
        // LensFocuses and TargetLens. Code that uses a lens has to test it.
        for (const std::string& name : names)
            m_lenses.push_back(FindItem(name));
        m_topItem = ItemOfKey(*options, "TopMicroscope");
        m_filterItem = ItemOfKey(*options, "FilterItem");
        names.clear();
        options->GetList(names, "Filters");
        for (const std::string& colour : names)
            m_filters.push_back(a_scanHex(colour));
        m_brightnessItem = ItemOfKey(*options, "BrightnessItem");
        m_dialogItem = ItemOfKey(*options, "Dialog");
        m_dialogTextItem = ItemOfKey(*options, "DialogText");
        std::vector<int32_t> focuses;
        options->GetIntList(focuses, "LensFocuses");
        // Only the low byte is kept: 300 becomes 44.
        for (int32_t focus : focuses)
            m_lensFocuses.push_back(focus & 0xFF);
        m_targetBrightness = options->GetInt("TargetBrightness") & 0xFF;
        m_targetFilter = options->GetInt("TargetFilter") & 0xFF;
        m_targetLens = options->GetInt("TargetLens") & 0xFF;
    }
    m_lampSound = FindSound("microscope_lamp_on");
}

// An index of -1 or past the list counts as not met, which also covers indexes loaded from a save.
bool CBloodMicroscope::IsFocusMet() const
{
    return m_focusLens >= 0 && size_t(m_focusLens) < m_lensFocuses.size() &&
           m_lensFocuses[size_t(m_focusLens)] == m_focus;
}
bool CBloodMicroscope::IsLensMet() const
{
    return m_lens >= 0 && size_t(m_lens) < m_lenses.size() && m_lens == m_targetLens;
}
bool CBloodMicroscope::IsBrightnessMet() const { return m_brightness == m_targetBrightness; }
bool CBloodMicroscope::IsFilterMet() const
{
    return m_filter >= 0 && size_t(m_filter) < m_filters.size() && m_filter == m_targetFilter;
}

bool CBloodMicroscope::AreTargetsReached() const
{
    return IsFocusMet() && IsLensMet() && IsBrightnessMet() && IsFilterMet();
}

void CBloodMicroscope::UpdateIndicators()
{
    const std::pair<const char*, bool> indicators[] = {{"IND_FOCUS", IsFocusMet()},
                                                       {"IND_BRIGHTNESS", IsBrightnessMet()},
                                                       {"IND_LENS", IsLensMet()},
                                                       {"IND_FILTERS", IsFilterMet()}};
    for (const auto& [name, met] : indicators)
        if (CSpyItem* item = FindItem(name))
            item->SetVisible(met);
}

void CBloodMicroscope::Changed()
{
    // Sent after every accepted setting, even one that changes nothing, with the combined result
    // of the four checks.
    Tell([&](CBloodMicroscopeDelegate& d) { d.OnMicroscopeChanged(this, AreTargetsReached()); });
}

void CBloodMicroscope::SetFilter(int32_t index)
{
    if (!m_filterItem || index < 0 || size_t(index) >= m_filters.size())
        return;
    m_filterItem->SetColor(m_filters[size_t(index)], false);
    m_filter = index;
    UpdateIndicators();
    // The lamp sound answers this one target alone, whatever the other three are.
    if (m_filter == m_targetFilter)
        RestartSound(m_lampSound);
    Changed();
}

void CBloodMicroscope::SetLens(int32_t index)
{
    if (index < 0 || size_t(index) >= m_lenses.size())
        return;
    m_lens = index;
    // A lens without a focus entry leaves m_focusLens on the last lens that had one, and the focus
    // is still judged against that.
    if (size_t(index) < m_lensFocuses.size())
        m_focusLens = index;
    if (m_lens == m_targetLens)
        RestartSound(m_lampSound);
    UpdateIndicators();
    Changed();
}

void CBloodMicroscope::SetBrightness(uint8_t value)
{
    if (!m_brightnessItem || value > 100)
        return;
    m_brightness = value;
    // 50 is neutral. Below it a black overlay grows, above it a white one: 0 is full black, 25
    // half black, 50 fully transparent, 75 half white.
    const uint32_t colour = value <= 50 ? uint32_t(ColorByte(float(50 - value) / 50.f)) << 24
                                        : White(float(value - 50) / 50.f);
    m_brightnessItem->SetColor(colour, false);
    UpdateIndicators();
    if (m_brightness == m_targetBrightness)
        RestartSound(m_lampSound);
    Changed();
}

void CBloodMicroscope::SetFocus(uint8_t value)
{
    // The limit of 100 also keeps the alpha that Render derives from the focus between 0 and 1.
    if (value > 100)
        return;
    m_focus = value;
    UpdateIndicators();
    if (IsFocusMet())
        RestartSound(m_lampSound);
    Changed();
}

void CBloodMicroscope::HideLenses()
{
    for (CSpyItem* lens : m_lenses)
        if (lens)
            lens->SetVisible(false);
}

void CBloodMicroscope::StartUpload()
{
    m_uploading = true;
    Tell([](CBloodMicroscopeDelegate& d) { d.OnUploadStarted(); });
    m_uploadTimer = 0.f;
}

void CBloodMicroscope::Update(float dt)
{
    // A finished upload keeps m_uploading true and the timer at its full time, so this test keeps
    // the end from being reported twice.
    if (!m_uploading || m_uploadTimer >= m_uploadTime)
        return;
    m_uploadTimer += dt;
    if (m_uploadTimer >= m_uploadTime) {
        m_uploadTimer = m_uploadTime;
        Tell([](CBloodMicroscopeDelegate& d) { d.OnUploadFinished(); });
    }
}

float CBloodMicroscope::BlurOffset() const
{
    // Without a focus entry for the lens there is no blur to draw.
    if (m_focusLens < 0 || size_t(m_focusLens) >= m_lensFocuses.size())
        return 0.f;
    // The distance grows with the focus error: a lens focus of 60 with the focus at 30 gives 30 /
    // 1.5 + 1 = 21, and a perfect match gives 0.
    const float w = float(std::abs(m_lensFocuses[size_t(m_focusLens)] - m_focus)) / 1.5f;
    return w > 0.f ? w + 1.f : w;
}

void CBloodMicroscope::DrawOnce(CSpyItem* item)
{
    if (!item)
        return;
    // The item is visible only for its own Draw call and is left hidden, whatever it was before.
    item->SetVisible(true);
    item->Draw();
    item->SetVisible(false);
}

void CBloodMicroscope::Render()
{
    const float alpha = RoomAlpha();
    if (m_lens >= 0 && size_t(m_lens) < m_lenses.size()) {
        if (CSpyItem* lens = m_lenses[size_t(m_lens)]) {
            const aVec2 at = lens->GetPosition();
            // The main picture is opaque at focus 0 and 100 and fades out completely at 50,
            // whatever the lens's own focus.
            lens->DrawAt(at, White(alpha * float(std::abs(100 - 2 * m_focus)) / 100.f));
            const float w = BlurOffset();
            const uint32_t copy = White(alpha * (48.f / 255.f));
            // Four faint copies are shifted left, down, right and up; at an offset of 0 they fall
            // exactly on the lens picture.
            const aVec2 offsets[] = {{-w, 0.f}, {0.f, w}, {w, 0.f}, {0.f, -w}};
            for (const aVec2& offset : offsets)
                lens->DrawAt(aVec2(at.x + offset.x, at.y + offset.y), copy);
        }
    }
    // The order is the stacking: the filter lies over the lens, the brightness over the filter and
    // the top item over both.
    for (CSpyItem* item : {m_filterItem, m_brightnessItem, m_topItem})
        DrawOnce(item);
    // The upload dialog goes once the upload is done: the result shows instead.
    if (!m_uploading || m_uploadTimer >= m_uploadTime || !m_dialogItem || !m_dialogTextItem)
        return;
    DrawOnce(m_dialogItem);
    DrawOnce(m_dialogTextItem);
    CSpyItem* bar = FindItem("UPLOAD_INDICATOR");
    CResManager* hub = CResManager::getSingleton();
    if (!bar || !hub)
        return;
    // The indicator item is not drawn; it only lends its position and size to the rectangle.
    const aVec2 at = bar->GetPosition();
    aGDI& gdi = hub->GetGDI();
    gdi.color = uint32_t(ColorByte(alpha * (191.f / 255.f))) << 24 | 0x0000FFu;
    const float ratio = m_uploadTimer / m_uploadTime;
    // A negative or NaN ratio fails the test and gives an empty bar. With a bar 200 wide, a
    // quarter of the time fills 50 pixels.
    const float done = ratio > 0.f ? std::min(ratio, 1.f) : 0.f;
    gdi.drawRect(std::trunc(at.x), std::trunc(at.y), std::trunc(float(bar->GetWidth()) * done), float(bar->GetHeight()),
                 true);
}

void CBloodMicroscope::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    using namespace aSerialize;
    // The order of this list is the save layout, so a value moved here would be read into the
    // wrong field from existing saves.
    for (int32_t* value : {&m_filter, &m_lens, &m_brightness, &m_focus, &m_focusLens, &m_targetBrightness,
                           &m_targetLens, &m_targetFilter})
        SerializeValue(unit, *value);
    SerializeValue(unit, m_uploading);
    SerializeValue(unit, m_uploadTime);
    SerializeValue(unit, m_uploadTimer);
    SerializeSound(unit, m_lampSound);
    if (unit.mode != aSerializeUnit::MODE_LOAD)
        return;
    // The time is never read from the data: a save holding 0, a negative or
    // not a number is damaged, and the bar divides by it.
    if (!(m_uploadTime > 0.f) || !std::isfinite(m_uploadTime))
        m_uploadTime = UploadSeconds;
    // A timer past the end is cut to the full time and so loads as finished, without a second
    // report; a negative or NaN one starts from 0.
    m_uploadTimer = m_uploadTimer > 0.f ? std::min(m_uploadTimer, m_uploadTime) : 0.f;
    // The setters were not called for the loaded values, so the indicators have to be refreshed
    // here.
    UpdateIndicators();
}
