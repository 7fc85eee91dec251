/*
 * Reads the script parameters shared by the elements, with a default for a missing key.
 */
#include "game/credits/ElementBase.h"

#include <cstdio>
#include <cstdlib>

namespace UC {

const std::string* ElementBase::Find(const Params& params, const std::string& key)
{
    auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

// The default covers only a missing key; text that is no number gives 0.
float ElementBase::FloatParam(const Params& params, const std::string& key, float def)
{
    const std::string* value = Find(params, key);
    return value ? std::strtof(value->c_str(), nullptr) : def;
}

void ElementBase::ReadColorAngle(const Params& params)
{
    m_baseColour = 0xFFFFFFFF;
    if (const std::string* value = Find(params, "Color")) {
        unsigned colour = 0;
        // Hexadecimal with alpha in the top byte, so "FF8000" has alpha 0; unreadable text leaves
        // opaque white.
        if (std::sscanf(value->c_str(), "%x", &colour) == 1)
            m_baseColour = colour;
    }
    m_colour = m_baseColour;
    m_baseAngle = m_angle = FloatParam(params, "Angle", 0.f);
}

} // namespace UC
