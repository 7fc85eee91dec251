/*
 * Shows one page of a book at a time and treats reaching the last one as the discovery. OnClick
 * and Reset change m_currentPage, and ShowPage then brings pages, flags and buttons into line with
 * it. The item pointers come from AfterLoadInit, so that has to run before pages can be shown.
 */
#include "game/SpyGame/Rooms/MiniGames/CHistoryBook.h"

#include "game/SpyGame/Rooms/MiniGames/RoomHelpers.h"
#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"

namespace {

const bool registeredCHistoryBook = GetRoomClassRegistry().Register(CHistoryBook::GetClassStaticName(), &CHistoryBook::Create);

// Accepts null, so a book whose data lacks one of the optional items still works.
void SetVisible(CSpyItem* item, bool visible)
{
    if (item)
        item->SetVisible(visible);
}

void SetDisabled(CSpyItem* item, bool disabled)
{
    if (item)
        item->SetDisabled(disabled);
}

} // namespace

std::unique_ptr<CRoomBase> CHistoryBook::Create() { return std::make_unique<CHistoryBook>(); }

CHistoryBook::CHistoryBook() = default;

CHistoryBook::~CHistoryBook() = default;

void CHistoryBook::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    // Names count from 1 but the vector from 0: PAGE1 is index 0.
    m_pages = PuzzleRoom::NumberedItems(*this, "PAGE%d", 1);
    m_nextButton = FindItem("NEXT");
    m_prevButton = FindItem("PREVIOUS");
    m_photoArea = FindItem("#M_PHOTO");
    m_correctPage = FindItem("CORRECT_PAGE");
}

void CHistoryBook::Reset()
{
    CRoomBase::Reset();
    // The index is set back before ShowPage, which works from it alone.
    m_currentPage = 0;
    ShowPage();
}

void CHistoryBook::ShowPage()
{
    // With five pages this is 4. With none it is -1, which page 0 does not match, so an empty book
    // never reports the photo as found.
    const int32_t last = int32_t(m_pages.size()) - 1;
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->SetVisible(int32_t(i) == m_currentPage);
    if (m_currentPage == last) {
        SetVisible(m_photoArea, false);
        SetVisible(m_correctPage, true);
        // The photo is found: its flag stays, the line seeking it ends.
        ShowItem("PHOTO_FOUND", true);
        EndWordOf("mira_historybook_first");
    } else {
        SetVisible(m_correctPage, false);
    }
    if (m_currentPage == 0) {
        SetDisabled(m_prevButton, true);
    } else if (m_currentPage == last) {
        SetDisabled(m_nextButton, true);
    } else {
        // A page between the ends can be left both ways, so whatever an end page disabled is
        // enabled again.
        SetDisabled(m_prevButton, false);
        SetDisabled(m_nextButton, false);
    }
}

bool CHistoryBook::OnHint()
{
    // Acts only while the sought page is open; on other pages the click area stays as it is.
    if (m_correctPage && m_photoArea && m_correctPage->IsVisible() && m_photoArea->IsVisible())
        m_photoArea->SetVisible(false);
    return true;
}

bool CHistoryBook::OnClick(float dt)
{
    if (PuzzleRoom::LeftPressed() && m_focusedItem) {
        const int32_t count = int32_t(m_pages.size());
        bool turned = false;
        if (m_nextButton && m_focusedItem == m_nextButton) {
            // On the last of five pages 4 + 1 < 5 fails and the index stays at 4. The signed count
            // keeps these comparisons free of unsigned wraparound.
            if (m_currentPage + 1 < count)
                ++m_currentPage;
            turned = true;
        } else if (m_prevButton && m_focusedItem == m_prevButton) {
            if (m_currentPage - 1 >= 0)
                --m_currentPage;
            turned = true;
        }
        if (turned)
            ShowPage();
    }
    // The base room also gets the click after a page was turned, and its answer is the one
    // returned.
    return CRoomBase::OnClick(dt);
}

void CHistoryBook::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    // The base part precedes the page number in the save, so the two calls must keep their order.
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    // Only compared, never used as an index: a page the book lacks shows none.
    aSerialize::SerializeValue(unit, m_currentPage);
}
