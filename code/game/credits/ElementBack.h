#pragma once
#include "game/credits/ElementBase.h"

class aImage;
class aImageManagerInterface;

namespace UC {

// A tiled background that scrolls with its position and fills the display.
class ElementBack : public ElementBase {
public:
    explicit ElementBack(aImageManagerInterface* images) : m_images(images) {}

    void Init(const std::string& value, const Params& params) override;
    aVec2 GetBaseSize() const override { return {1.f, 1.f}; }
    float GetWidth() const override { return 1.f; }
    float GetHeight() const override { return 1.f; }
    void Draw() override;
    void Update(float) override {}
    void Reset() override {}
    void SetSize(aVec2) override {}

    // The first column (or row) start for a position and a tile size: in (-tile, 0].
    static float FirstTile(float position, int tile);

private:
    aImageManagerInterface* m_images;
    aImage* m_tile = nullptr;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    int m_displayWidth = 0;
    int m_displayHeight = 0;
};

} // namespace UC
