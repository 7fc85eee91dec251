#pragma once
#include "game/SpyGame/items/objects/CSpyObjImage.h"

#include "umbr/gfx/aTextBlock.h"

class aFont;

// "text": a text box laid out by the engine's text block, with an optional
// background picture (Image); without one a box in the object's colour. The
// text comes from the locale server by StringID, in the room's section.
class CSpyObjText : public CSpyObjImage {
public:
    CSpyObjText();
    ~CSpyObjText() override;

    static std::string GetClassStaticName() { return "text"; }
    static std::unique_ptr<CSpyObject> Create();
    static bool Register();

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void Init(const std::string& name, const std::string& group, aOptionsFile& options,
              const std::string& folder) override;
    void Draw() override;
    void PostDraw() override;
    bool HitTest(int x, int y) override;
    void Reset() override;
    void SetAngle(float /*radians*/) override {}
    float GetWidth() const override;
    float GetHeight() const override;
    void SetText(const std::u16string& text, bool warnIfNotFit) override;
    std::u16string GetText() const override { return m_block.getText(); }

    void DrawIconImage();
    void SetTextColor(uint32_t colour) { m_currentTextColor = colour; }
    uint32_t GetTextColor() const { return m_currentTextColor; }
    aFont* GetFont() const;
    void SetFont(aFont* font);
    float GetFontSize() const;
    void SetFontSize(float size);
    void GetBorders(uint32_t& horzFormat, uint32_t& vertFormat, int32_t& horzBorders, int32_t& vertBorders) const;

    const std::string& GetStringId() const { return m_stringId; }
    // The GUI font the data names ("Font"); empty for none.
    const std::string& GetFontName() const { return m_fontName; }

private:
    std::string m_stringId;
    std::string m_textSection;
    std::string m_fontName;
    float m_fontSize = 1.f;
    float m_lineSpacing = 0.f;
    float m_charSpacing = 0.f;
    uint32_t m_horzFormat = 0;
    uint32_t m_vertFormat = 0;
    uint32_t m_textColor = 0xFFFFFFFF;
    int32_t m_horzBorders = 0;
    int32_t m_vertBorders = 0;
    bool m_wordWrap = true;
    bool m_forceIntXY = true;
    aTextBlock m_block;
    uint32_t m_currentTextColor = 0xFFFFFFFF;
};
