#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>

// A colour being mixed from portions of paint, each channel kept in 0..1.
class MixedColor final {
public:
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version);

    // One portion of paint (r, g, b, a in 0..1) at the speed s: opaque black
    // drains every channel; pouring into a saturated channel pushes down the
    // channels the paint does not contain.
    void Add(float r, float g, float b, float a, float speed);

    float red = 0.f;
    float green = 0.f;
    float blue = 0.f;
};
