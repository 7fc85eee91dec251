/*
 * Declares a room that is also the listener for its own valves: the game drives it through the
 * CRoomBase overrides, and the valve manager reports back through OnValveStateChanged. Items,
 * sounds and the particle effect are plain pointers the room does not delete, while the manager
 * and the indicator are owned. Progress lives in m_currentTarget, m_glowState and m_solved, which
 * are saved together with the targets.
 */
#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/CColorMixer.h"
#include "game/SpyGame/puzzles/PuzzleDelegates.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aParticleSystem;
class aSound;
class CColorIndicator;
class CValveManager;

// The paint machine: valves pour their colours into the mix until it matches
// the target shown; a match glows, the mix empties and the next target shows.
// With every target done the red button switches the machine off and shows
// "PUZZLEWON". The targets are drawn at every reset.
class CPaintMix : public CRoomBase, public CValveManagerDelegate {
public:
    using Color = CColorMixer::Color;

    static std::string GetClassStaticName() { return "PaintMix"; }
    static std::unique_ptr<CRoomBase> Create();

    // Constructor and destructor are defined in the source file because the unique_ptr members
    // need the full types, which are just forward declared here.
    CPaintMix();
    ~CPaintMix() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    void Entry(CSpyItem* entryItem) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void Cheat() override;
    bool OnClick(float dt) override;
    void RenderItems() override;

    void OnValveStateChanged(CValve* valve, int32_t state) override;

    // 0xAARRGGBB, each channel clamped to 0..1 and rounded.
    static uint32_t Pack(const Color& color);

    bool IsAllDone();
    const std::vector<Color>& GetTargetColors() const { return m_targetColors; }
    const std::vector<Color>& GetIgnoreColors() const { return m_ignoreColors; }
    uint32_t GetCurrentTarget() const { return m_currentTarget; }
    int32_t GetTargetColorsNumber() const { return m_targetColorsNumber; }
    int32_t GetGlowState() const { return m_glowState; }
    bool IsSolved() const { return m_solved; }
    const CColorMixer& GetMixer() const { return m_colorMixer; }
    // Null until Reset has built it, as is the indicator.
    CValveManager* GetValveManager() const { return m_valveManager.get(); }
    CColorIndicator* GetIndicator() const { return m_colorIndicator.get(); }
    aParticleSystem* GetGlint() const { return m_glint; }

private:
    // False for an empty list too, so it guards every indexing of m_targetColors.
    bool TargetIsCurrent() const { return m_currentTarget < m_targetColors.size(); }
    void GenerateTargetColors();
    void ShowTargetColor();
    void NextTargetColor();
    void UpdateColorsLeft();
    void StartMatchGlow();
    void ShowMix();
    void EmptyMix();
    void UpdateGlow(float dt);
    void Complete();
    void SwitchOff();
    void Win();

    aSound* m_soundMachineStop = nullptr;
    aSound* m_soundColorMatched = nullptr;
    aSound* m_soundMachineRunning = nullptr;
    aSound* m_soundSolve = nullptr;
    aParticleSystem* m_glint = nullptr;
    std::unique_ptr<CValveManager> m_valveManager;
    std::unique_ptr<CColorIndicator> m_colorIndicator;
    CSpyItem* m_targetColorItem = nullptr;
    CSpyItem* m_targetGlowItem = nullptr;
    CSpyItem* m_currentColorItem = nullptr;
    CSpyItem* m_currentGlowItem = nullptr;
    CColorMixer m_colorMixer;
    std::vector<Color> m_targetColors;
    // Read from the settings, then replaced by the saved value on load.
    int32_t m_targetColorsNumber = 0;
    // Runs from 0 to the size of m_targetColors, the size meaning none is left.
    uint32_t m_currentTarget = 0;
    // Set by Win or Cheat, not by the last match.
    bool m_solved = false;
    bool m_clearPressed = false;
    std::vector<Color> m_ignoreColors;
    // 0 is idle, 1 fading in, 2 fading out.
    int32_t m_glowState = 0;
};
