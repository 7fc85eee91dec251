#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/cEditBoxManager.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class aSound;
class CSpyItem;

// A laptop's records search: four text fields checked against the room's
// texts, then screen pages from the results to the record that solves it.
class cArdelleLaptop : public CRoomBase {
public:
    enum Page : int32_t { FormPage = 0, ResultsPage = 1, ListPage = 2, SolvedPage = 3, SecondRecordPage = 4 };
    static constexpr uint32_t ReadyColour = 0xFF00FF00;

    static std::string GetClassStaticName() { return "ArdelleLaptop"; }
    static std::unique_ptr<CRoomBase> Create();

    cArdelleLaptop() = default;
    ~cArdelleLaptop() override;

    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    void Cheat() override;
    bool OnHint() override;
    bool CanUseHint() override { return true; }
    bool OnClick(float dt) override;
    void RenderItems() override;

    // True when every field matched and the results opened.
    bool Search();
    // A page that room.ini does not have changes nothing.
    void ShowPage(int32_t page);
    void ShowResult();
    bool OnEditEnter();

    chp::cEditBoxManager& GetEditBoxes() { return m_editBoxes; }
    bool IsSearchRequested() const { return m_searchRequested; }
    int32_t GetCurrentPage() const { return m_currentPage; }
    const std::vector<std::vector<CSpyItem*>>& GetPages() const { return m_pages; }
    CSpyItem* GetEnterButton() const { return m_enterButton; }

private:
    // The search readied (button green) or withdrawn (its own colour).
    void ReadySearch(bool ready);
    // The room's text of that id, or none.
    const std::u16string* Text(const std::string& id) const;
    std::vector<std::u16string> Words(const CSpyItem* field) const;
    bool FirstFieldMatches() const;
    bool SecondFieldMatches() const;
    bool WholeFieldMatches(const CSpyItem* field, const std::string& id) const;
    void Solve();

    chp::cEditBoxManager m_editBoxes;
    aSound* m_clickSound = nullptr;
    std::array<CSpyItem*, 4> m_edits{};
    CSpyItem* m_enterButton = nullptr;
    bool m_searchRequested = false;
    std::vector<std::vector<CSpyItem*>> m_pages;
    int32_t m_currentPage = FormPage;
};
