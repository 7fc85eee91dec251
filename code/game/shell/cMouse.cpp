/*
 * Holds back the player's pointer motion and walks the game's cursor along a curve. EnableHook
 * installs a move filter that hands each motion to OnMove, which swallows it and moves the pointer
 * itself when the game does not own it. MoveAlongCurve places the curve and starts the walk, and
 * Update must then be called with the elapsed time to advance it. The two parts are started
 * separately, but the end of a walk also removes the filter.
 */
#include "game/shell/cMouse.h"

#include "platform/input/Input.h"
#include "platform/window/Window.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aGraphServerInterface.h"
#include "umbr/kernel/aInputServer.h"

namespace {

} // namespace

cMouse::cMouse() = default;

cMouse::~cMouse()
{
    if (m_hooked)
        RemoveHook();
}

void cMouse::EnableHook(bool on)
{
    m_hookWanted = on;
    if (on) {
        if (!m_hooked)
            InstallHook();
    } else {
        RemoveHook();
    }
}

void cMouse::InstallHook()
{
    int x = 0, y = 0;
    plat::input::GetCursorPos(x, y);
    m_hookedX = float(x);
    m_hookedY = float(y);
    // The filter captures this object, so it has to be removed before the object dies; the
    // destructor does that.
    plat::input::SetMoveFilter([this](int sx, int sy) { return OnMove(sx, sy); });
    m_hooked = true;
}

void cMouse::RemoveHook()
{
    if (m_hooked)
        plat::input::SetMoveFilter(nullptr);
    m_hooked = false;
}

bool cMouse::GameHasPointer()
{
    aApplication* app = aApplication::Get();
    if (!app || !app->IsActive() || app->IsPaused())
        return false;
    aGraphServerInterface* graph = app->GetGraphServer();
    if (!graph)
        graph = aGraphServer::get(); // a headless server registers with nobody
    if (graph && graph->IsFullscreen())
        return true;
    int x = 0, y = 0;
    plat::input::GetCursorPos(x, y);
    plat::input::ScreenToClient(x, y);
    // Without a window (headless) the game screen is the client area.
    int width = 0, height = 0;
    if (plat::Window* window = app->GetWindow())
        window->GetSize(width, height);
    else if (graph) {
        width = graph->GetGameWidth();
        height = graph->GetGameHeight();
    }
    // The far edges are outside: at a width of 1024, x runs from 0 to 1023. With neither window
    // nor graph server the size stays 0 and no point is inside.
    return x >= 0 && x < width && y >= 0 && y < height;
}

bool cMouse::OnMove(int x, int y)
{
    // Outside the game, or while it is inactive or paused, the player still
    // moves the pointer: it goes where the motion asks.
    if (!GameHasPointer())
        plat::input::SetCursorPos(x, y);
    m_hookedX = float(x);
    m_hookedY = float(y);
    return true;
}

void cMouse::MoveAlongCurve(const aCurve& curve)
{
    m_curve = curve;
    m_curve.StartWalk();
    float startX = 0.f, startY = 0.f;
    m_curve.GetPosition(startX, startY);

    int mouseX = 0, mouseY = 0;
    if (aInputServer* input = aInputServer::Get())
        input->GetMousePos(mouseX, mouseY);
    float cornerX = 0.f, cornerY = 0.f;
    m_curve.GetPos(cornerX, cornerY);
    // Shifts the corner so that the start lands on the mouse. With the corner at (100, 100), the
    // start at (130, 150) and the mouse at (400, 300), the corner moves to (370, 250).
    m_curve.SetPos(float(mouseX) - (startX - cornerX), float(mouseY) - (startY - cornerY));

    m_curve.StartWalk();
    aVec2 start;
    m_curve.GetPosition(start.x, start.y);
    // Each pass turns the curve a quarter about its start, so the start stays on the mouse. Once
    // it fits, the remaining passes change nothing.
    for (int turn = 0; turn < MaxTurns; ++turn) {
        float left = 0.f, top = 0.f, width = 0.f, height = 0.f;
        m_curve.GetBounds(left, top, width, height);
        if (left + width > ScreenWidth || top + height > ScreenHeight || left < 0.f || top < 0.f)
            m_curve.Rotate(start, 1.5707964f);
    }

    m_curve.StartWalk();
    m_moveSpeed = MoveSpeed;
    m_moving = true;
}

bool cMouse::Update(float dt)
{
    if (!m_moving)
        return false;
    const int result = m_curve.Walk(double(m_moveSpeed) * dt);
    // A curve with nowhere to go ends the move as well: the pointer must not
    // stay taken for good.
    if (result == aCurve::Finished || result == aCurve::NotWalking) {
        m_moving = false;
        m_hookWanted = false;
        RemoveHook();
        return false;
    }
    m_curve.GetPosition(m_walkX, m_walkY);
    if (aInputServer* input = aInputServer::Get())
        input->SetMousePos(int(m_walkX), int(m_walkY));
    return m_moving;
}
