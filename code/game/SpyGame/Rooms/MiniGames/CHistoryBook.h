#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSpyItem;

// A book leafed through one page at a time ("PAGE1", "PAGE2" ...) with
// "NEXT" and "PREVIOUS"; its last page is the one sought: while it is open
// "CORRECT_PAGE" shows and the click area "#M_PHOTO" hides; "PHOTO_FOUND"
// shows once it is opened and stays. Only its back item leads back: a press
// on a page or on the photo keeps the book open.
class CHistoryBook : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "HistoryBook"; }
    static std::unique_ptr<CRoomBase> Create();

    CHistoryBook();
    ~CHistoryBook() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    bool OnHint() override;
    bool OnClick(float dt) override;

    // The open page shown, the others hidden, the flag and buttons set.
    void ShowPage();

    const std::vector<CSpyItem*>& GetPages() const { return m_pages; }
    int32_t GetCurrentPage() const { return m_currentPage; }

private:
    std::vector<CSpyItem*> m_pages;
    CSpyItem* m_nextButton = nullptr;
    CSpyItem* m_prevButton = nullptr;
    CSpyItem* m_photoArea = nullptr;
    CSpyItem* m_correctPage = nullptr;
    int32_t m_currentPage = 0;
};
