/*
 * Turns the cursor's properties into an image, animation frames and a hot spot. EndFillProperties
 * looks the image up and cuts the frames before it applies the hot spot, because SetHotSpot checks
 * for frames. While visible without frames, the cursor asks the input server for the system arrow.
 */
#include "umbr/gui/MouseCursor.h"

#include "umbr/gui/Server.h"
#include "umbr/kernel/aInputServer.h"

namespace GUI {

MouseCursor::MouseCursor()
{
    AddProperty("NumFrames", &m_pNumFrames);
    AddProperty("FrameSize", &m_pFrameSize);
    AddProperty("FPS", &m_pFPS);
    AddProperty("Image", &m_pImage);
    AddProperty("ImageRect", &m_pImageRect);
    AddProperty("HotSpot", &m_pHotSpot);
}

MouseCursor::~MouseCursor() = default;

void MouseCursor::EndFillProperties()
{
    PropertySet::EndFillProperties();
    if (m_pImage.isSet) {
        Server* server = Server::Get();
        m_image = server ? server->GetImage(m_pImage.value) : nullptr;
        BuildFrames();
    }
    if (m_pHotSpot.isSet) {
        float x = 0.f, y = 0.f;
        m_pHotSpot.GetPoint(x, y);
        SetHotSpot(x, y);
    }
}

void MouseCursor::BuildFrames()
{
    // Cleared first, so a failed image lookup leaves no old frames behind.
    m_anim.clear();
    if (!m_image)
        return;
    const int count = m_pNumFrames.isSet ? m_pNumFrames.GetInt() : 1;
    float fw = 1.f, fh = 1.f;
    if (m_pFrameSize.isSet)
        m_pFrameSize.GetPoint(fw, fh);
    aRect area;
    if (m_pImageRect.isSet)
        area = m_pImageRect.GetRect();
    m_anim.createFromGrid(m_image, m_pImageRect.isSet ? &area : nullptr, int(fw), int(fh), count);
    // The default of 40 gives 0.025 seconds a frame; a rate of 0 or below leaves the animation's
    // own frame time and avoids the division.
    const float fps = m_pFPS.isSet ? m_pFPS.GetFloat() : 40.f;
    if (fps > 0.f)
        m_anim.setFrameTime(1.f / fps);
}

void MouseCursor::SetVisible(bool visible)
{
    m_visible = visible;
    if (visible && !HasFrames())
        RefreshSystemCursor();
}

void MouseCursor::SetHotSpot(float x, float y)
{
    m_hotSpotX = int32_t(x);
    m_hotSpotY = int32_t(y);
    if (m_visible && !HasFrames())
        RefreshSystemCursor();
}

void MouseCursor::RefreshSystemCursor() const
{
    if (Server* server = Server::Find())
        if (aInputServer* input = server->GetInputServer())
            input->SetSystemCursor(aInputServer::ArrowCursor);
}

} // namespace GUI
