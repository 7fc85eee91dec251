#pragma once
#include "game/credits/ElementImage.h"
#include "game/credits/VarImageFrame.h"

#include <vector>

namespace UC {

// A slide show: the pictures follow one another with cross-fades within the
// change time; the last one stays. The first picture gives the sizes.
class ElementVarImage : public ElementImage {
public:
    using ElementImage::ElementImage;

    void Init(const std::string& value, const Params& params) override;
    void Draw() override;
    void Update(float dt) override;
    void Reset() override;

    const std::vector<VarImageFrame>& GetFrames() const { return m_frames; }
    float GetPeriod() const { return m_period; }
    float GetFadeTime() const { return m_fadeTime; }

private:
    float m_changeTime = 5.f;
    float m_period = 0.f;
    float m_fadeTime = 0.f;
    std::vector<VarImageFrame> m_frames;
};

} // namespace UC
