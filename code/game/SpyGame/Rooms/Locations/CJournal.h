#pragma once
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Locations/JournalEntry.h"
#include "game/SpyGame/dialogs/CJournalRoomView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDialogJournal;

// The guide's spread, left and right page, for the whole game; set by the
// investigation when it is made, kept by the journal, never saved.
inline int g_guideLeftPage = 0;
inline int g_guideRightPage = 1;

// The journal room ("Journal"): the book's two page lists, the journal that
// the story fills and the guide, laid out on the journal dialog's left and
// right page rectangles, one spread shown at a time. Only the two pages on
// screen hold their pictures. The dialog's results (5 shown, 6 next, 7
// previous, 8 journal tab, 9 guide tab) drive the spread.
class CJournal : public CRoomBase, public CJournalRoomView {
public:
    static std::string GetClassStaticName() { return "Journal"; }
    static std::unique_ptr<CRoomBase> Create();

    // The fixed size of a guide entry.
    static constexpr int GuideWidth = 421;
    static constexpr int GuideHeight = 534;

    ~CJournal() override;
    std::string GetClassName() const override { return GetClassStaticName(); }
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;
    void AfterLoadInit(int32_t a, int32_t b) override;
    void Leave() override;
    uint32_t Update(float dt, bool paused) override;
    void Render() override;
    void FinishPickItem() override;
    bool CanUseMap() override { return false; }
    bool IsPlayableRoom() override { return false; }
    bool HasJournalPages() const override { return !journalPages.empty(); }

    virtual void ResetForInvestigation(bool keepOthers, const std::string& investigationName);

    void AddNewThemeInJournal(const std::string& theme, const std::string& ownerName, bool toGuide);
    // True: the book opens on the journal list when it has pages; false: on the guide.
    void SetShowSecondList(bool openOnJournal);
    void ClearSecondList() { guidePages.clear(); }
    bool IsJournalEmpty() const { return journalPages.empty(); }
    bool IsEmpty() const { return journalPages.empty() && guidePages.empty(); }

    const std::vector<JournalPage>& GetJournalPages() const { return journalPages; }
    const std::vector<JournalPage>& GetGuidePages() const { return guidePages; }
    bool IsShowingJournal() const { return currentList == &journalPages; }
    const JournalPage& GetLeftPage() const { return leftPage; }
    const JournalPage& GetRightPage() const { return rightPage; }
    int32_t GetLeftIndex() const { return leftIndex; }
    int32_t GetRightIndex() const { return rightIndex; }
    int32_t GetJournalLeftPage() const { return journalLeftPage; }
    int32_t GetJournalRightPage() const { return journalRightPage; }
    bool GetOpenOnJournal() const { return openOnJournal; }
    aRect GetLeftPageRect() const { return leftPageRect; }
    aRect GetRightPageRect() const { return rightPageRect; }

private:
    CDialogJournal* Dialog() const;
    std::string ImagesFolder() const;
    // The result the dialog raised, acted on.
    void OnDialogResult(int result, CDialogJournal& dialog);
    // leftPage and rightPage copied from the current list, the arrows set, the pictures loaded.
    void ShowSpread(CDialogJournal* dialog);
    void LoadVisiblePages();
    void ReleaseVisiblePages();
    void LoadPage(JournalPage& page);
    // The journal list's size, or null pictures, read for the new entries;
    // entries that cannot be measured are dropped.
    void MeasureEntries(std::vector<JournalEntry>& entries);
    // The new entries stacked on the list's pages from its last page on.
    void LayOut(std::vector<JournalPage>& list, std::vector<JournalEntry>& entries);
    // children counts the unnamed blocks taken so far, to check the entry counts.
    void SerializePages(aSerialize::aSerializeUnit& unit, std::vector<JournalPage>& pages, size_t& children);

    aRect leftPageRect;
    aRect rightPageRect;
    std::vector<JournalPage> journalPages;
    int32_t journalLeftPage = 0;
    int32_t journalRightPage = 1;
    std::vector<JournalPage> guidePages;
    std::vector<JournalPage>* currentList = &journalPages;
    JournalPage leftPage;
    JournalPage rightPage;
    int32_t leftIndex = 0;
    int32_t rightIndex = 1;
    bool openOnJournal = true;
};
