#pragma once
#include "umbr/gfx/aAnim.h"
#include "umbr/gui/PropertySet.h"

#include <cstdint>

class aImage;

namespace GUI {

// The cursor object of the GUI scripts: an image strip with frame data, speed
// and hot spot, selected by name through the GUI server. One without a picture
// shows as the system cursor.
class MouseCursor : public PropertySet {
public:
    MouseCursor();
    ~MouseCursor() override;

    // Image is looked up through the GUI server; HotSpot is applied.
    void EndFillProperties() override;

    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }
    void SetHotSpot(float x, float y);
    int32_t GetHotSpotX() const { return m_hotSpotX; }
    int32_t GetHotSpotY() const { return m_hotSpotY; }
    aImage* GetImage() const { return m_image; }
    // The frames cut from the image strip; empty without an image.
    const aAnim& GetAnim() const { return m_anim; }
    aAnim& GetAnim() { return m_anim; }

private:
    // NumFrames cells of FrameSize, row by row from ImageRect (or the whole image).
    void BuildFrames();
    // Without frames the system cursor is shown: ask for it again.
    void RefreshSystemCursor() const;
    bool HasFrames() const { return m_anim.getFramesCount() > 0; }

    bool m_visible = false;
    aImage* m_image = nullptr;
    aAnim m_anim;
    int32_t m_hotSpotX = 0;
    int32_t m_hotSpotY = 0;
    Property m_pNumFrames, m_pFrameSize, m_pFPS, m_pImage, m_pImageRect, m_pHotSpot;
};

} // namespace GUI
