#pragma once
#include "game/credits/TrPos.h"

#include <vector>

namespace UC {

// The elements of a block fade in one after another, a pause apart, each with
// the common fade times.
class TrCascadePos : public TrajectoryBase {
public:
    TrCascadePos();
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    void Read(aOptionsFile& script) override;
    void SetParam(const std::string& key, const std::string& value) override;
    void Start() override;
    aVec2 GetPosition() const override { return m_position; }
    int Update(float dt) override;
    void SelectElement(int index) override { m_selected = index; }
    uint32_t TransformColor(uint32_t colour) const override;

    size_t GetItemsCount() const { return m_items.size(); }

private:
    // How many pauses have run out.
    int Reached() const;
    void Resize(int count);

    aVec2 m_position;
    int m_itemsCount = 1;
    float m_pause = 0.f;
    int m_selected = 0;
    float m_elapsed = 0.f;
    std::vector<TrPos> m_items;
};

} // namespace UC
