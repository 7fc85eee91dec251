/*
 * Passes each paint portion to the running mix with a step size read from the options; mix and
 * step are saved together.
 */
#include "game/SpyGame/puzzles/CColorMixer.h"

#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

void CColorMixer::ReadFromIniFile(aOptionsFile& options)
{
    if (!options.SelectSection("ColorMixer"))
        return;
    const int32_t steps = options.GetInt("changeColorSpeed");
    // 4 gives 0.25; zero or less falls back to 1, so nothing divides by zero.
    m_changeColorSpeed = steps >= 1 ? 1.f / float(steps) : 1.f;
}

void CColorMixer::Reset() { m_mixed = MixedColor(); }

void CColorMixer::AddColor(float red, float green, float blue, float alpha)
{
    m_mixed.Add(red, green, blue, alpha, m_changeColorSpeed);
}

void CColorMixer::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeChild(unit, m_mixed);
    aSerialize::SerializeValue(unit, m_changeColorSpeed);
}
