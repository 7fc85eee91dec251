#pragma once
#include <cstdint>

class CResManager;
class aImage;
class aSound;

// The full-screen picture that closes an investigation: the screen darkens
// while the picture grows from the middle (phase 1, half the duration), stays
// (phase 2, to the duration) and fades out in a second (phase 3), to the sound
// "investigation_completed" whose whole seconds make the duration (7 s
// without it). Without its picture the notice draws only the darkening.
class CInvestigationEndNotice {
public:
    static constexpr int PhaseNone = 0;
    static constexpr int PhaseZoom = 1;
    static constexpr int PhaseFull = 2;
    static constexpr int PhaseFade = 3;
    static constexpr int PhaseIdle = 4;
    static constexpr float StartScale = 0.5f;
    static constexpr float TargetScale = 1.8f;
    static constexpr float TargetScaleFindAll = 1.5f;
    static constexpr float DefaultDuration = 7.f;

    void Init();
    // Stops the music and every sound, plays the notice's sound and starts
    // the picture ("The_end" or "Investigation_complete"; "The_end_find_all"
    // in find-all mode).
    void Show(bool endOfGame);
    void Update(float dt);
    void Draw();
    bool IsShowing() const { return m_phase >= PhaseZoom && m_phase <= PhaseFade; }
    // A showing notice goes straight to idle.
    void Stop();

    int GetPhase() const { return m_phase; }
    float GetDuration() const { return m_duration; }
    float GetTime() const { return m_time; }
    aImage* GetPicture() const { return m_picture; }
    // The scale, picture alpha and darkening of the current time (0..1).
    void GetLook(float& scale, float& pictureAlpha, float& darkening) const;

private:
    int32_t m_phase = PhaseNone;
    CResManager* m_resources = nullptr;
    aImage* m_picture = nullptr;
    aSound* m_sound = nullptr;
    float m_duration = DefaultDuration;
    float m_time = 0.f;
};
