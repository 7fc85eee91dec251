#pragma once
#include "game/credits/ElementBase.h"
#include "game/credits/TrajectoryBase.h"

#include <memory>
#include <vector>

class aGraphServer;

namespace UC {

// The settings a block copies from the credits player when it is made.
struct BlockSettings {
    int horizontal = 0; // 0 vertical, 1 horizontal
    int alignV = 4;
    int alignH = 4;
    bool intervalAsPix = false;
    float interval = 1.f;
    float startTime = -1.f;
    int startWith = -1;
    int blendMode = 0;
};

// Elements laid out in a row or a column, moved by their own trajectory copy.
class Block {
public:
    // Alignment values.
    static constexpr int Left = 0;
    static constexpr int Right = 1;
    static constexpr int Top = 2;
    static constexpr int Bottom = 3;
    static constexpr int Centre = 4;

    Block();

    void AddElement(std::unique_ptr<ElementBase> element) { m_elements.push_back(std::move(element)); }
    bool IsEmpty() const { return m_elements.empty(); }
    void Configure(const BlockSettings& settings, std::unique_ptr<TrajectoryBase> trajectory);

    void Rewind()
    {
        m_started = false;
        m_finished = false;
    }
    void Start();
    int Update(float dt);
    void Draw();
    // Total size from the elements' current sizes.
    void Layout();

    bool IsStarted() const { return m_started; }
    bool IsFinished() const { return m_finished; }
    // Started and past its start delay: what Draw draws.
    bool IsShowing() const { return m_started && m_delay <= 0.f; }
    float GetStartTime() const { return m_settings.startTime; }
    int GetStartWith() const { return m_settings.startWith; }
    void SetStartWith(int index) { m_settings.startWith = index; }
    const BlockSettings& GetSettings() const { return m_settings; }
    float GetTotalWidth() const { return m_totalWidth; }
    float GetTotalHeight() const { return m_totalHeight; }
    const std::vector<std::unique_ptr<ElementBase>>& GetElements() const { return m_elements; }
    TrajectoryBase* GetTrajectory() const { return m_trajectory.get(); }

private:
    float Gap(const ElementBase& element) const;
    // The trajectory's colour, angle and size for element n.
    void Transform(size_t n);

    std::vector<std::unique_ptr<ElementBase>> m_elements;
    std::unique_ptr<TrajectoryBase> m_trajectory;
    BlockSettings m_settings;
    aGraphServer* m_graph = nullptr;
    float m_totalWidth = 0.f;
    float m_totalHeight = 0.f;
    bool m_started = false;
    bool m_finished = false;
    float m_delay = -1.f;
};

} // namespace UC
