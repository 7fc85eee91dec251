#pragma once
#include "game/credits/TrPos.h"

namespace UC {

// A fixed place drawn at random inside a rectangle at every start.
class TrRandomPos : public TrPos {
public:
    std::unique_ptr<TrajectoryBase> Clone(bool forBlock) const override;
    void Read(aOptionsFile& script) override;
    void SetParam(const std::string& key, const std::string& value) override;
    void Start() override;

private:
    void SetRect(const std::string& value);

    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

} // namespace UC
