#pragma once
#include "umbr/gui/EventConnection.h"
#include "umbr/kernel/aSerializeEntity.h"
#include "umbr/kernel/aSingleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class aSound;
namespace aSerialize {
class aSerializeUnit;
}
namespace GUI {
class EventArgs;
class Style;
class Widget;
} // namespace GUI

// The first-time tips: a balloon in the "ToolTip" window pointing at a place
// on the screen, with a text, a close button and a box that turns the tips
// off. The tips and their limits come from the tips file; their counters are
// saved in "<TipManager>".
class CTipManager : public aSingleton<CTipManager>, public aSerialize::aSerializeEntity {
public:
    struct TipRecord {
        std::string name;
        bool autoShow = true;
        int32_t quarter = -1; // 0 upper left, 1 upper right, 2 lower left, 3 lower right; -1 from the point
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t textFormatting = 1;
        int32_t levelsCount = -1; // -1: unlimited
        int32_t levelsLeft = -1;
        int32_t timesPerLevel = -1;
        int32_t showsLeft = -1;
    };

    CTipManager();
    ~CTipManager() override;

    // Widgets, sound, styles and layout measures, then the tips file.
    void Init(const std::string& path);
    // The tip by name, counted even when the show-tips option is off; x or y
    // -1 take the tip's point; text empty takes "tip.<name>".
    bool ShowTip(const std::string& name, int32_t x, int32_t y, int32_t quarter, const std::u16string& text);
    TipRecord* FindTip(const std::string& name);
    void ShowTipBalloon(TipRecord& tip, int32_t x, int32_t y, bool withButtons, const std::u16string& text);
    void Update(float dt);
    bool IsTipShown() const { return m_shownTip != nullptr; }
    // The shown tip's name, empty when none shows.
    std::string GetShownTipName() const { return m_shownTip ? m_shownTip->name : std::string(); }
    // Whether a screen point lies on the shown tip: its balloon, text or buttons.
    bool IsOnBalloon(int32_t x, int32_t y) const;
    void HideTip();
    bool OnClick(const GUI::EventArgs& args);
    bool OnDontShowClick(const GUI::EventArgs& args);
    void ResetCounters(bool all);
    void NextLevel();
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    const std::map<std::string, TipRecord>& GetTips() const { return m_tips; }
    float GetTimer() const { return m_timer; }
    GUI::Widget* GetBalloon() const { return m_balloon; }

private:
    void Close();
    void ReadTips(const std::string& path);

    aSound* m_showSound = nullptr;
    GUI::Style* m_styles[4] = {};
    GUI::Widget* m_window = nullptr;
    GUI::Widget* m_balloon = nullptr;
    GUI::Widget* m_text = nullptr;
    GUI::Widget* m_closeButton = nullptr;
    GUI::Widget* m_dontShowBox = nullptr;
    int32_t m_balloonWidth = 0;
    int32_t m_balloonTop = 0;
    int32_t m_balloonHeight = 0;
    int32_t m_balloonLeft = 0;
    int32_t m_textTop = 0;
    int32_t m_dontShowTop = 0;
    float m_fadeTime = 0.f;
    float m_closeAnywhereTime = 0.f;
    std::map<std::string, TipRecord> m_tips;
    TipRecord* m_shownTip = nullptr;
    float m_timer = 0.f;
    std::vector<GUI::EventConnectionPtr> m_connections;
};
