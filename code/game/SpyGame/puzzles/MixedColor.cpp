/*
 * Adds paint to a colour of three channels, which it also saves.
 */
#include "game/SpyGame/puzzles/MixedColor.h"

#include "umbr/kernel/aSerializeValues.h"

void MixedColor::Add(float r, float g, float b, float a, float speed)
{
    if (r == 0.f && g == 0.f && b == 0.f && a == 1.f)
        r = g = b = -1.f;
    float* channels[] = {&red, &green, &blue};
    const float added[] = {r, g, b};
    bool saturated = false;
    for (int i = 0; i < 3; ++i) {
        *channels[i] += added[i] * speed;
        if (*channels[i] > 1.f) {
            *channels[i] = 1.f;
            saturated = true;
        }
    }
    // Waits until every channel has been added, as blue may be the one to overflow. Red paint (1,
    // 0, 0) at speed 0.1 on red 1, green 0.5 leaves red 1 and green 0.4.
    for (int i = 0; i < 3; ++i) {
        if (saturated && added[i] == 0.f)
            *channels[i] -= speed;
        if (*channels[i] < 0.f)
            *channels[i] = 0.f;
    }
}

void MixedColor::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    aSerialize::SerializeValue(unit, red);
    aSerialize::SerializeValue(unit, green);
    aSerialize::SerializeValue(unit, blue);
}
