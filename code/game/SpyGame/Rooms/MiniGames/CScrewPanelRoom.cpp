#include "game/SpyGame/Rooms/MiniGames/CScrewPanelRoom.h"

#include "game/SpyGame/Rooms/CRoomDialogs.h"

#include "umbr/kernel/aSerializeChild.h"

CScrewPanelRoom::CScrewPanelRoom() = default;

CScrewPanelRoom::~CScrewPanelRoom() = default;

void CScrewPanelRoom::Reset()
{
    CRoomBase::Reset();
    m_screws.reset();
    m_screws = std::make_unique<CScrewsManager>(this, "ScrewsData");
    m_screws->SetDelegate(this);
    m_screwsLeft = m_screws->GetScrews().size();
    m_wordToEnd.clear();
}

uint32_t CScrewPanelRoom::Update(float dt, bool paused)
{
    if (m_screws) {
        m_screws->Update(dt, paused);
        // A screw came out: a word on a wrong use of the screwdriver no
        // longer holds. A word still fading in closes once it can.
        const size_t left = m_screws->GetScrews().size();
        if (left < m_screwsLeft && !m_badUseWord.empty())
            m_wordToEnd = m_badUseWord;
        m_screwsLeft = left;
    }
    if (!m_wordToEnd.empty() && (!m_ui || !m_ui->CloseMessageShowing(m_wordToEnd)))
        m_wordToEnd.clear();
    // The floor's how-to ends with the last screw.
    if (NoScrewLeft() && IsItemShown("SCREW_HOWTO"))
        ShowItem("SCREW_HOWTO", false);
    return CRoomBase::Update(dt, paused);
}

bool CScrewPanelRoom::OnClickWithItem(float dt)
{
    if (m_screws && m_screws->OnUseItem(m_itemOnCursor, m_focusedItem))
        return true;
    return CRoomBase::OnClickWithItem(dt);
}

void CScrewPanelRoom::RenderItems()
{
    CRoomBase::RenderItems();
    if (m_screws)
        m_screws->Render();
}

void CScrewPanelRoom::RenderItemOnCursor()
{
    CRoomBase::RenderItemOnCursor();
    // The screw being turned stays in sight over the screwdriver.
    if (m_screws && m_itemOnCursor)
        m_screws->RenderTaken();
}

void CScrewPanelRoom::SerializeScrews(aSerialize::aSerializeUnit& unit)
{
    if (m_screws)
        aSerialize::SerializeChild(unit, *m_screws);
}
