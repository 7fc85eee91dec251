#pragma once
#include "game/SpyGame/puzzles/MixedColor.h"

#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>

class aOptionsFile;

// The paint being mixed: each portion raises the channels it holds by the
// change speed (1/n for "changeColorSpeed" n), so n portions fill a channel.
class CColorMixer final {
public:
    struct Color {
        float red, green, blue, alpha;
    };

    CColorMixer() = default;
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // "ColorMixer", "changeColorSpeed" of the given file; a missing section changes nothing.
    void ReadFromIniFile(aOptionsFile& options);
    void Reset();
    void AddColor(float red, float green, float blue, float alpha);
    // The mix, always opaque.
    Color GetColor() const { return {m_mixed.red, m_mixed.green, m_mixed.blue, 1.f}; }
    float GetChangeColorSpeed() const { return m_changeColorSpeed; }

private:
    MixedColor m_mixed;
    float m_changeColorSpeed = 1.f;
};
