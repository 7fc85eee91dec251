/*
 * Ties the room's completion to its message being dismissed. Update() looks at the press before
 * the base room does and shows SHOW_DIALOG once the message is closed; Leave() shows FINISHED if
 * SHOW_DIALOG is shown by then.
 */
#include "game/SpyGame/Rooms/MiniGames/CVeloraBody.h"

#include "game/SpyGame/Rooms/CRoomDialogs.h"
#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

namespace {

const bool registeredCVeloraBody = GetRoomClassRegistry().Register(CVeloraBody::GetClassStaticName(), &CVeloraBody::Create);

} // namespace

std::unique_ptr<CRoomBase> CVeloraBody::Create() { return std::make_unique<CVeloraBody>(); }

bool CVeloraBody::CloseMessage()
{
    return m_ui && m_ui->CloseMessage();
}

uint32_t CVeloraBody::Update(float dt, bool paused)
{
    const bool messageShown = m_ui && m_ui->IsMessageVisible();
    CSpyItem* shown = FindItem("SHOW_DIALOG");
    if (messageShown && PuzzleRoom::LeftPressed()) {
        // The coordinates must be fresh before the hit tests below use them.
        ReadMouse();
        CSpyItem* back = FindItem("#M_DUMMY_BACK");
        const bool onWords = m_ui && m_ui->IsPointOverMessage(m_mouseX, m_mouseY);
        // A press inside the view and off the back item is left to the base room.
        if (!MouseInView() || (back && back->HitTest(m_mouseX, m_mouseY))) {
            CloseMessage();
            if (shown)
                shown->SetVisible(true);
            // A click on the words closes them; one on a way back also goes back.
            m_state = onWords ? StateRunning : StateBack;
            // Returning here keeps the base room from handling the same press again.
            return m_state;
        }
    } else if (!messageShown && shown && !shown->IsVisible()) {
        shown->SetVisible(true);
    }
    return CRoomBase::Update(dt, paused);
}

void CVeloraBody::Leave()
{
    // Done once its words were read and closed.
    if (IsItemShown("SHOW_DIALOG"))
        ShowItem("FINISHED", true);
    CRoomBase::Leave();
}

void CVeloraBody::Cheat()
{
    CRoomBase::Cheat();
    CloseMessage();
    ShowItem("SHOW_DIALOG", true);
    ShowItem("FINISHED", true);
}
