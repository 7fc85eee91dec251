/*
 * Turns numbered picture files into the pages of a two-list book and shows two of those pages at a
 * time. A new theme is collected, measured and stacked onto the end of one list, while the
 * dialog's results move a pair of indices over the current list. ShowSpread then copies the pages
 * at those indices into leftPage and rightPage, and picture pointers are filled in on these
 * copies. They therefore have to be released before they are overwritten. The journal's last
 * spread is kept in members, the guide's in globals.
 */
#include "game/SpyGame/Rooms/Locations/CJournal.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/dialogs/CDialogJournal.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/shell/Profile.h"

#include "umbr/gfx/aImage.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"

#include <algorithm>

namespace {

// The constant is there for its initializer, which registers the class during static
// initialization.
const bool registeredCJournal = GetRoomClassRegistry().Register(CJournal::GetClassStaticName(), &CJournal::Create);

// The list line's texture formats for 16-bit and 32-bit display modes.
const std::string Formats = " 4444 8888";

// The even page index holding page `last` (the left page of its spread).
int32_t SpreadOf(size_t pageCount) { return pageCount == 0 ? 0 : int32_t((pageCount - 1) & ~size_t(1)); }

} // namespace

std::unique_ptr<CRoomBase> CJournal::Create() { return std::make_unique<CJournal>(); }

CJournal::~CJournal()
{
    // Leave has released them already in a game that ran its course.
    if (!leftPage.empty() || !rightPage.empty())
        ReleaseVisiblePages();
}

CDialogJournal* CJournal::Dialog() const
{
    // The cast gives null when there is no UI or it is of another type, so callers have to test
    // the result.
    auto* dialogs = dynamic_cast<CInGameDialogs*>(m_ui);
    return dialogs ? &dialogs->journal : nullptr;
}

std::string CJournal::ImagesFolder() const { return (m_paths ? m_paths->dataFolder : std::string()) + "Images/"; }

void CJournal::AfterLoadInit(int32_t a, int32_t b)
{
    CRoomBase::AfterLoadInit(a, b);
    if (!LoadedNow())
        return;
    if (CDialogJournal* dialog = Dialog()) {
        leftPageRect = dialog->GetLeftPageRect();
        rightPageRect = dialog->GetRightPageRect();
    }
    // The visible pages are copies, so clearing the lists alone would leave their pictures loaded.
    ReleaseVisiblePages();
    journalPages.clear();
    guidePages.clear();
    journalLeftPage = 0;
    journalRightPage = 1;
    currentList = &journalPages;
    leftIndex = 0;
    rightIndex = 1;
    m_soundBadClick = nullptr;
}

// Takes effect at the dialog's next result 5, the spread on screen does not change.
void CJournal::SetShowSecondList(bool openOnJournalList) { openOnJournal = openOnJournalList; }

void CJournal::AddNewThemeInJournal(const std::string& theme, const std::string& ownerName, bool toGuide)
{
    const std::string folder = ImagesFolder();
    aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr;
    if (images)
        images->ClearTasks();
    std::vector<JournalEntry> entries;
    // Numbering starts at 1 and stops at the first gap: with _1, _2 and _4 in the folder, two
    // entries are made.
    for (int n = 1;; ++n) {
        const std::string name = theme + "_" + std::to_string(n);
        if (!file_exists(folder + name + ".jng"))
            break;
        // Guide pages have a fixed size: nothing is queued that no one would run.
        if (images && !toGuide)
            images->AddFileToTask(folder, name + ".jng" + Formats, m_name, "");
        entries.push_back(JournalEntry{ownerName, name, nullptr, aRect()});
    }
    // Leaves before anything is changed, so an unknown theme affects neither the lists nor the
    // current one.
    if (entries.empty()) {
        a_log("CJournal::AddNewThemeInJournal().\"%s\" not found!", theme.c_str());
        return;
    }
    std::vector<JournalPage>& list = toGuide ? guidePages : journalPages;
    if (toGuide) {
        for (JournalEntry& entry : entries)
            entry.rect.Set(0, 0, GuideWidth, GuideHeight);
    } else {
        // Journal pictures vary in size, so they have to be measured before LayOut can stack them;
        // this may shorten entries.
        MeasureEntries(entries);
    }
    currentList = &list;
    LayOut(list, entries);
    if (toGuide)
        return;
    // The book will open at the newest page: with 5 pages the last index is 4, giving spread 4 and
    // 5 with an empty right side; with 4 pages it is 2 and 3.
    journalLeftPage = SpreadOf(journalPages.size());
    journalRightPage = journalLeftPage + 1;
    if (auto* dialogs = dynamic_cast<CInGameDialogs*>(m_ui))
        dialogs->panel.StartCardsBlink();
    g_profile.journalTrigger = true;
}

void CJournal::MeasureEntries(std::vector<JournalEntry>& entries)
{
    aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr;
    // Without sizes nothing can be laid out, so all entries are dropped.
    if (!images) {
        entries.clear();
        return;
    }
    // The caller has only queued the files; they have to be read before GetImage is asked for
    // them.
    images->ExecuteTasks();
    std::vector<JournalEntry> measured;
    for (JournalEntry& entry : entries) {
        aImage* image = images->GetImage(entry.imageName, m_name);
        if (image && image->isLoaded()) {
            entry.rect.Set(0, 0, image->getWidth(), image->getHeight());
            measured.push_back(entry);
        } else {
            // Its size is unknown: the rest of the theme goes on without it.
            a_log("CJournal::AddNewThemeInJournal(). Image \"%s\" cannot be read, left out", entry.imageName.c_str());
        }
        // Only the size was needed. The pointer was not stored in the entry, so nothing refers to
        // the picture after this, and LoadPage fetches it again when its page is shown.
        images->UnloadFile(entry.imageName + ".jng", m_name);
    }
    entries = std::move(measured);
}

// Fills pages greedily from top to bottom, keeping the order of the entries. Even page indices use
// the left rectangle and odd ones the right, so a page's index fixes where its entries are drawn.
void CJournal::LayOut(std::vector<JournalPage>& list, std::vector<JournalEntry>& entries)
{
    if (entries.empty())
        return;
    auto pageRect = [this](size_t page) { return page % 2 == 0 ? leftPageRect : rightPageRect; };
    size_t page = 0;
    JournalPage working;
    int top = leftPageRect.y;
    if (!list.empty()) {
        // The last page is taken off the list and continued below its lowest picture, so a new
        // theme does not start a new page. With 3 pages, work resumes on index 2, a left page.
        page = list.size() - 1;
        working = std::move(list.back());
        list.pop_back();
        top = working.empty() ? pageRect(page).y : working.back().rect.Bottom();
    }
    aRect area = pageRect(page);
    // The index advances only when an entry is placed. After a page turn the same entry is tried
    // again, on an empty page where it either fits or is cut, so the loop ends.
    for (size_t i = 0; i < entries.size();) {
        JournalEntry& entry = entries[i];
        // Touching the bottom edge still fits: with the edge at 600 and top at 450, a height of
        // 150 stays and 151 turns the page.
        if (top + int(entry.rect.height) <= area.Bottom()) {
            entry.rect.x = area.x;
            entry.rect.y = int16_t(top);
            top += entry.rect.height;
            working.push_back(entry);
            ++i;
            continue;
        }
        if (working.empty() && top == area.y) {
            // Taller than a whole page: alone on it, cut off at its bottom.
            a_log("CJournal::AddNewThemeInJournal(). Image \"%s\" is taller than the page, cut off",
                  entry.imageName.c_str());
            // The shortened height is what Render later uses to limit the part of the picture it
            // draws.
            entry.rect.Set(area.x, area.y, entry.rect.width, area.height);
            working.push_back(entry);
            // Marks the page as full, so the next picture goes to a new one.
            top = area.Bottom();
            ++i;
            continue;
        }
        list.push_back(std::move(working));
        // A moved-from page has unspecified contents, so it is cleared before being filled again.
        working.clear();
        area = pageRect(++page);
        top = area.y;
    }
    if (!working.empty())
        list.push_back(std::move(working));
}

uint32_t CJournal::Update(float dt, bool paused)
{
    if (CDialogJournal* dialog = Dialog()) {
        dialog->UpdateButtons();
        const int result = dialog->GetState();
        // Other states are left unacknowledged. The result is read into a local first, so
        // acknowledging it does not lose it.
        if (result >= 5 && result <= 9) {
            dialog->Acknowledge();
            OnDialogResult(result, *dialog);
        }
    }
    return CRoomBase::Update(dt, paused);
}

void CJournal::OnDialogResult(int result, CDialogJournal& dialog)
{
    // Signed arithmetic makes this -1 for an empty list, where an unsigned size would wrap around.
    const int64_t last = int64_t(currentList->size()) - 1;
    switch (result) {
    case 5:
        if (openOnJournal && !journalPages.empty()) {
            currentList = &journalPages;
            leftIndex = journalLeftPage;
            rightIndex = journalRightPage;
        } else {
            currentList = &guidePages;
            leftIndex = g_guideLeftPage;
            rightIndex = g_guideRightPage;
        }
        dialog.SelectTab(currentList == &journalPages, journalPages.empty());
        break;
    case 6:
        // Moves only if the new left page exists: with 5 pages, left goes 0, 2, 4 and then stays,
        // while with 4 pages it stops at 2.
        if (int64_t(leftIndex) + 2 <= last)
            leftIndex += 2;
        rightIndex = leftIndex + 1;
        break;
    case 7:
        leftIndex = int32_t(std::max<int64_t>(0, int64_t(leftIndex) - 2));
        rightIndex = leftIndex + 1;
        break;
    case 8:
    case 9: {
        // 8 the journal tab, 9 the guide's: the list left keeps its spread.
        const bool toJournal = result == 8;
        std::vector<JournalPage>* target = toJournal ? &journalPages : &guidePages;
        // A click on the tab already open keeps the loaded pictures and the spread as they are.
        if (currentList == target)
            return;
        (toJournal ? g_guideLeftPage : journalLeftPage) = leftIndex;
        (toJournal ? g_guideRightPage : journalRightPage) = rightIndex;
        dialog.SelectTab(toJournal, journalPages.empty());
        // The pages are emptied here, so the release after the switch finds nothing left to do.
        ReleaseVisiblePages();
        currentList = target;
        leftIndex = toJournal ? journalLeftPage : g_guideLeftPage;
        rightIndex = toJournal ? journalRightPage : g_guideRightPage;
        break;
    }
    default:
        return;
    }
    // Has to come before ShowSpread, which overwrites the copies and with them the names needed
    // for unloading.
    ReleaseVisiblePages();
    ShowSpread(&dialog);
}

void CJournal::ShowSpread(CDialogJournal* dialog)
{
    const int64_t last = int64_t(currentList->size()) - 1;
    // Indices outside the list show an empty side.
    auto pageAt = [&](int32_t index) {
        return index >= 0 && index <= last ? (*currentList)[size_t(index)] : JournalPage();
    };
    leftPage = pageAt(leftIndex);
    rightPage = pageAt(rightIndex);
    if (dialog) {
        // The arrows follow the indices: with 3 pages, spread 0 and 1 offers next because 1 < 2,
        // and spread 2 and 3 offers only previous.
        if (dialog->page_prev)
            dialog->page_prev->SetVisible(leftIndex > 0);
        if (dialog->page_next)
            dialog->page_next->SetVisible(rightIndex < last);
    }
    LoadVisiblePages();
}

void CJournal::LoadVisiblePages()
{
    LoadPage(leftPage);
    LoadPage(rightPage);
}

void CJournal::LoadPage(JournalPage& page)
{
    aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr;
    // Without an image manager the entries keep their null pictures, which Render skips.
    if (page.empty() || !images)
        return;
    const std::string folder = ImagesFolder();
    images->ClearTasks();
    for (const JournalEntry& entry : page)
        images->AddFileToTask(folder, entry.imageName + ".jng" + Formats, m_name, "");
    // Queue, execute, then fetch: the pointers are asked for only after the whole page has been
    // read.
    images->ExecuteTasks();
    for (JournalEntry& entry : page)
        entry.image = images->GetImage(entry.imageName, m_name);
}

// Can be called repeatedly, since the pages are empty after the first call. The file name must
// match the one LoadPage queued, without the format suffix.
void CJournal::ReleaseVisiblePages()
{
    aImageManager* images = m_hub ? m_hub->GetImageManager() : nullptr;
    for (JournalPage* page : {&leftPage, &rightPage}) {
        for (JournalEntry& entry : *page) {
            if (images)
                images->UnloadFile(entry.imageName + ".jng", m_name);
            entry.image = nullptr;
        }
        page->clear();
    }
}

void CJournal::Leave()
{
    if (!IsActive())
        return;
    // Stores the spread with the list it belongs to, so result 5 can reopen the book there.
    if (currentList == &journalPages) {
        journalLeftPage = leftIndex;
        journalRightPage = rightIndex;
    } else {
        g_guideLeftPage = leftIndex;
        g_guideRightPage = rightIndex;
    }
    ReleaseVisiblePages();
    CRoomBase::Leave();
}

void CJournal::Render()
{
    for (const JournalPage* page : {&leftPage, &rightPage}) {
        for (const JournalEntry& entry : *page) {
            if (!entry.image || !entry.image->isLoaded())
                continue;
            // A picture taller than its page was cut off at the page's bottom.
            const aRect source(0, 0, entry.image->getWidth(), std::min<int>(entry.image->getHeight(), entry.rect.height));
            // Draws from the picture's top: one 700 high in an entry 534 high shows its upper 534
            // rows.
            entry.image->draw(float(entry.rect.x), float(entry.rect.y), &source);
        }
    }
}

void CJournal::FinishPickItem()
{
    if (m_state == StatePicked)
        m_state = StateRunning;
}

void CJournal::ResetForInvestigation(bool keepOthers, const std::string& investigationName)
{
    if (m_state <= StateQueued)
        return;
    openOnJournal = true;
    // The full reset empties the journal list but leaves the guide's pages alone.
    if (!keepOthers) {
        CRoomBase::Reset();
        journalPages.clear();
        return;
    }
    for (JournalPage& page : journalPages)
        std::erase_if(page, [&](const JournalEntry& entry) { return entry.ownerName == investigationName; });
    // Emptied pages go in a second pass, because erasing them inside the loop above would
    // invalidate its iterators.
    std::erase_if(journalPages, [](const JournalPage& page) { return page.empty(); });
}

void CJournal::SerializePages(aSerialize::aSerializeUnit& unit, std::vector<JournalPage>& pages, size_t& children)
{
    const bool load = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    uint32_t count = uint32_t(pages.size());
    unit.SerializeSize(count);
    if (load) {
        // Asked for before the pages are allocated, in 64 bits so that a large count cannot
        // overflow the product.
        unit.RequireBytes(uint64_t(count) * 2); // a size word per page
        pages.assign(count, JournalPage());
    }
    for (JournalPage& page : pages) {
        uint32_t entries = uint32_t(page.size());
        unit.SerializeSize(entries);
        if (load) {
            // Entries may not exceed the unnamed blocks left: with 10 in the unit and 4 taken, 6
            // pass and 7 throw. The min keeps the unsigned subtraction from wrapping.
            if (entries > unit.GetUnnamedCount() - std::min(children, unit.GetUnnamedCount()))
                throw aSerialize::aSerializeException(aSerialize::EXC_NO_MORE_CHILDREN);
            page.resize(entries);
        }
        for (JournalEntry& entry : page)
            aSerialize::SerializeChild(unit, entry);
        children += page.size();
    }
}

void CJournal::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    const bool load = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    // The pages on screen belong to the state about to be replaced.
    if (load)
        ReleaseVisiblePages();
    aSerialize::SerializeBase<CRoomBase>(unit, *this);
    size_t children = 1; // the base block
    // Saving and loading share this sequence, so changing its order changes the save format.
    SerializePages(unit, journalPages, children);
    aSerialize::SerializeValue(unit, journalLeftPage);
    aSerialize::SerializeValue(unit, journalRightPage);
    SerializePages(unit, guidePages, children);
    aSerialize::SerializeValue(unit, leftIndex);
    aSerialize::SerializeValue(unit, rightIndex);
    if (!load)
        return;
    // A spread before the list's start would copy a page that is not there.
    for (auto [left, right] : {std::pair{&leftIndex, &rightIndex}, std::pair{&journalLeftPage, &journalRightPage}}) {
        if (*left < 0) {
            *left = 0;
            *right = 1;
        }
    }
}
