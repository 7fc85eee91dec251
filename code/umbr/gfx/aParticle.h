#pragma once
#include "umbr/util/aVec2.h"

// One particle of an aParticleSystem: where it is, how it moves and how its
// size, colour and angle change over its life. Colours are r, g, b, a floats.
struct aParticle {
    float birthTime = 0.f; // clock of the system at birth
    float life = 0.f;
    aVec2 start;           // where its heading is measured from
    aVec2 direction;       // unit vector
    float wind = 0.f;
    float gravity = 0.f;
    float tangentialAcc = 0.f;
    float radialAcc = 0.f;
    bool spinByDir = false;
    float angle = 0.f;
    float spinSpeed = 0.f;
    float halfLife = 0.f;
    aVec2 sizeRate1;       // per second, first half of the life
    aVec2 sizeRate2;       // second half
    float colorRate1[4] = {};
    float colorRate2[4] = {};
    aVec2 velocity;
    aVec2 position;
    float color[4] = {};
    aVec2 size;
    aVec2 corners[4];      // top-left, top-right, bottom-left, bottom-right
    bool flip = false;
    aParticle* next = nullptr; // the list it is in (observing; the system owns particles)
};
