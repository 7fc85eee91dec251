#pragma once
#include "game/SpyGame/puzzles/CPuzzleControlBase.h"

#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>

class aImage;

// A flashlight in the dark: a screen-sized darkness picture drawn over the
// room, with a hole the shape of the mask's alpha cut where the light is, and
// the light picture drawn over the hole. Moving the light fills the old hole
// with opaque black and cuts the new one, rewriting only those two rectangles.
class CHiderFlash : public CPuzzleControlBase {
public:
    CHiderFlash(CRoomBase* room, CSpyItem* darkness, CSpyItem* light, CSpyItem* mask);
    virtual ~CHiderFlash();
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // "hiderAlpha" of "PuzzleData", then the three items' pictures copied.
    void ReadFromIniFile(CSpyItem* darkness, CSpyItem* light, CSpyItem* mask);
    // An A8R8G8B8 copy of the picture; none when it cannot be read.
    static std::unique_ptr<aImage> CopyImage(aImage* image);
    // The pictures used from now on (owned); the hole is not cut until the light moves.
    void SetImages(std::unique_ptr<aImage> darkness, std::unique_ptr<aImage> light, std::unique_ptr<aImage> mask);

    void SetLightCenter(const aVec2& point);
    void SetLightPosition(const aVec2& point);
    void Render(bool drawLight);

    void SetDarknessAlpha(float alpha) { m_darknessAlpha = alpha; }
    float GetDarknessAlpha() const { return m_darknessAlpha; }
    aVec2 GetLightPosition() const { return aVec2(m_lightX, m_lightY); }
    aVec2 GetCut() const { return aVec2(m_cutX, m_cutY); }
    aImage* GetDarkness() const { return m_darkness.get(); }

private:
    void RestoreDarkness();
    void CutLight();

    std::unique_ptr<aImage> m_darkness, m_light, m_mask;
    float m_lightX = 0.f, m_lightY = 0.f;
    float m_cutX = 0.f, m_cutY = 0.f;
    float m_prevCutX = 0.f, m_prevCutY = 0.f;
    float m_darknessAlpha = 0.f;
};
