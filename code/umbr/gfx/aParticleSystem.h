#pragma once
#include "platform/gfx/Types.h"
#include "umbr/gfx/aParticle.h"
#include "umbr/util/aRect.h"
#include "umbr/util/aVec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aImage;
class aImageManagerInterface;

// A 2D particle emitter read from a ".psys" file: a textured quad emitted many
// times from a point, a line or a rectangle; each copy flies, accelerates,
// grows, changes colour and spins during its life. It advances in fixed steps
// of 1 / fps and draws all its particles with one indexed call through vertex
// and index arrays that every system shares.
class aParticleSystem {
public:
    // The most particles one system keeps alive (the capacity of the shared arrays).
    static constexpr int MaxParticles = 2000;
    static constexpr int MaxTextureName = 100;

    // The settings of the ".psys" keys; angles in radians, times in seconds,
    // distances in pixels, colours as r, g, b, a floats 0..1.
    struct Settings {
        int32_t maxParticles = 100;
        int32_t fps = 0;
        int32_t emitterType = 0; // 0 ring, 1 rectangle, 2 line
        float emitterLife[2] = {32.f, 32.f};
        float emitterSize[2] = {0.f, 0.f};
        float emitterAngle = 0.f;
        float emitPerSec[2] = {1.f, 1.f};
        int32_t blendMode = 0;
        float spread[2] = {0.f, 6.2831855f};
        bool spreadRelative = false;
        bool spinByDir = false;
        float particleLife[2] = {2.f, 3.f};
        float gravity[2] = {0.f, 0.f};
        float wind[2] = {0.f, 0.f};
        float radialAcc[2] = {0.f, 0.f};
        float tangentialAcc[2] = {0.f, 0.f};
        float velocity[2] = {30.f, 50.f};
        float spin[3] = {0.f, 0.f, 0.f}; // min, max, chance of reversing
        float sizeMin[2] = {32.f, 32.f};
        float sizeMid[2] = {32.f, 32.f};
        float sizeMax[2] = {32.f, 32.f};
        float sizeVar = 0.f;
        float colorStart[4] = {1.f, 1.f, 1.f, 1.f};
        float colorMid[4] = {1.f, 1.f, 1.f, 1.f};
        float colorEnd[4] = {1.f, 1.f, 1.f, 0.f};
        float colorVar = 0.f;
        float alphaVar = 0.f;
        std::string texture;
        bool oldColorRnd = false;
        bool loopPs = false;
        bool killOffScreen = false;
        float rotCenter[2] = {0.5f, 0.5f};
        float emitterRTime[2] = {32.f, 32.f};
        bool randFlip = false;
        bool defFlip = false;
        float startDelay = 0.f;
    };

    using StopHook = void (*)(aParticleSystem* system, void* user);
    using ParticleHook = void (*)(aParticleSystem* system, aParticle* particle, void* user);

    // Reads the file (a missing file keeps the defaults); the texture is the
    // image of that name in the group when an image manager is given.
    aParticleSystem(const std::string& path, aImageManagerInterface* imageManager, const std::string& imageGroup);
    aParticleSystem(const aParticleSystem& other);
    // Takes the other's settings, hooks and texture; drops the live particles;
    // keeps its own density and screen rectangle.
    aParticleSystem& operator=(const aParticleSystem& other);
    ~aParticleSystem();

    // Replaces the texture (a copy of the handle) and its source rectangle
    // (the whole picture without one).
    void SetTexture(const aImage* image, const aRect* source);
    void Fire();
    void FireAt(const aVec2& point);
    void Stop();
    void Reset();
    // Moves the emitter and drags the live particles along.
    void MoveWithParticles(const aVec2& point);
    void MoveTo(const aVec2& point);
    void Update(float dt);
    void Render();

    // One step of the simulation (Update runs whole steps of 1 / fps).
    void Step(float dt);
    void Emit(int count);

    const Settings& GetSettings() const { return m_settings; }
    // Emitter size and rate set from outside (an item sizes its effect to itself).
    Settings& EditSettings() { return m_settings; }
    int32_t GetLiveCount() const { return m_liveCount; }
    bool IsEmitting() const { return m_emitting; }
    bool IsStopped() const { return m_stopped; }
    const aRect& GetBoundingRect() const { return m_bounds; }
    void SetBoundsFlag(bool on) { m_boundsFlag = on; }
    bool GetBoundsFlag() const { return m_boundsFlag; }
    void SetAlphaFactor(float factor) { m_alphaFactor = factor; }
    float GetAlphaFactor() const { return m_alphaFactor; }
    void SetDensity(float density) { m_density = density; }
    float GetDensity() const { return m_density; }
    const aRect& GetScreenRect() const { return m_screen; }
    float GetClock() const { return m_clock; }
    float GetDelay() const { return m_delay; }
    const aVec2& GetPosition() const { return m_position; }
    const aImage* GetTexture() const { return m_texture.get(); }
    // The newest live particle; follow `next` for the others.
    const aParticle* GetParticles() const { return m_live; }
    aParticle* EditParticles() { return m_live; }
    void SetStopHook(StopHook hook, void* user);
    void SetBirthHook(ParticleHook hook, void* user);
    void SetDeathHook(ParticleHook hook, void* user);

    // The shared drawing arrays (null while no system exists): 4 vertices and
    // 6 indices per particle.
    static const plat::gfx::Vertex* GetSharedVertices();
    static const uint16_t* GetSharedIndices();

private:
    void Init();
    void Load(const std::string& path, aImageManagerInterface* imageManager, const std::string& imageGroup);
    void FreeLive();
    // Sets a particle up (reused, from the free list or new); the caller links it.
    aParticle* SpawnParticle(aParticle* reuse, const aVec2& shapeDir, float angleBase, bool full);
    void LinkLive(aParticle* particle);
    void ComputeCorners(aParticle& p) const;
    void MoveParticle(aParticle& p, float dt, float age) const;
    aRect ParticleRect(const aParticle& p) const;
    float AngleBase() const;
    aVec2 ShapeDirection() const;
    void CopyFrom(const aParticleSystem& other);

    Settings m_settings;
    float m_density = 1.f;
    float m_alphaFactor = 1.f;
    bool m_boundsFlag = false;
    aRect m_screen;
    std::unique_ptr<aImage> m_texture;
    aRect m_source;
    bool m_hasSource = false;
    StopHook m_stopHook = nullptr;
    void* m_stopUser = nullptr;
    ParticleHook m_birthHook = nullptr;
    void* m_birthUser = nullptr;
    ParticleHook m_deathHook = nullptr;
    void* m_deathUser = nullptr;

    std::vector<std::unique_ptr<aParticle>> m_storage; // every particle ever made
    aParticle* m_live = nullptr;
    aParticle* m_free = nullptr;
    int32_t m_liveCount = 0;
    float m_clock = 0.f;
    float m_accumulator = 0.f;
    bool m_emitting = false;
    bool m_stopped = false;
    float m_emissionStart = 0.f;
    float m_lastEmission = 0.f;
    float m_currentLife = 0.f;
    float m_currentRestart = 0.f;
    float m_currentRate = 0.f;
    float m_delay = -1.f;
    aVec2 m_position;
    aVec2 m_previousPosition;
    aRect m_bounds;
    float m_uv[4][2] = {};        // corners as drawn
    float m_uvFlipped[4][2] = {}; // left and right exchanged
};
