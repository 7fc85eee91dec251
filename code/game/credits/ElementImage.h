#pragma once
#include "game/credits/ElementBase.h"

class aImage;
class aImageManagerInterface;

namespace UC {

// One picture, scaled by the trajectory.
class ElementImage : public ElementBase {
public:
    explicit ElementImage(aImageManagerInterface* images) : m_images(images) {}

    void Init(const std::string& value, const Params& params) override;
    aVec2 GetBaseSize() const override;
    float GetWidth() const override;
    float GetHeight() const override;
    void Draw() override;
    void Update(float) override {}
    void Reset() override { m_scale = m_baseScale; }
    void SetSize(aVec2 size) override;

    aVec2 GetScale() const { return m_scale; }

protected:
    // "Color", "Angle", "ImageSize"; returns "ImageGroup".
    std::string ReadImageParams(const Params& params);
    // Scale from a size over the picture's size (unchanged for an empty picture).
    void ScaleTo(const aImage* image, aVec2 size);

    aImageManagerInterface* m_images;
    aImage* m_image = nullptr;
    aVec2 m_baseScale{1.f, 1.f};
    aVec2 m_scale{1.f, 1.f};
};

} // namespace UC
