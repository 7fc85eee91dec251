/*
 * Runs a book dialog that shows picture pages two at a time. Show builds the page list from the
 * profile's dossier ids and loads the two pages at the profile's index, the button handlers move
 * that index by two, and the book widget's EndRender event draws the pair. Loading, unloading and
 * drawing all take the index from the profile, so the old pair has to be released before the index
 * changes. Pages beyond the list are skipped, which leaves a side empty.
 */
#include "game/dialogs/CDialogDossiers.h"

#include "game/shell/Profile.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aFile.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {
constexpr uint32_t Format16 = 26; // A4R4G4B4
constexpr uint32_t Format32 = 21; // A8R8G8B8

// Passing null through lets lookups be chained: if the window is missing, the book and everything
// sought in it come out null too, and the callers skip them.
GUI::Widget* Find(GUI::Widget* parent, const char* name)
{
    return parent ? parent->FindChild(name, true) : nullptr;
}

void SetVisible(GUI::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}
} // namespace

CDialogDossiers::CDialogDossiers() = default;

CDialogDossiers::~CDialogDossiers() { DisconnectAll(); }

void CDialogDossiers::OneTimeInit()
{
    // Once the state has left 0 a further call does nothing, so the handlers are not subscribed
    // twice.
    if (m_state != 0)
        return;
    m_resManager = CResManager::getSingleton();
    m_window = Find(GetRootWindow(), "Dossier_CE_Version");
    GUI::Widget* book = Find(m_window, "DossierBack");
    if (book) {
        book->SetNotifyRender(true);
        SubscribeEvent(book, "EndRender", &CDialogDossiers::OnDrawPages);
    }
    if (GUI::Widget* close = Find(m_window, "DossierCloseButton"))
        SubscribeEvent(close, "Click", &CDialogDossiers::OnCloseEvent);
    m_nextButton = Find(book, "NextPageButton");
    m_prevButton = Find(book, "PrevPageButton");
    if (m_nextButton)
        SubscribeEvent(m_nextButton, "Click", &CDialogDossiers::OnNextPage);
    if (m_prevButton)
        SubscribeEvent(m_prevButton, "Click", &CDialogDossiers::OnPrevPage);
    // The two widgets only mark where the pages go: each is hidden and its rectangle copied once.
    // If one is missing, its rectangle keeps its default.
    auto takeRect = [book](const char* name, aRect& rect) {
        if (GUI::Widget* widget = Find(book, name)) {
            widget->SetVisible(false);
            rect = widget->GetRect();
        }
    };
    takeRect("PageLeftRect", m_leftRect);
    takeRect("PageRightRect", m_rightRect);
    CDialogBase::OneTimeInit();
}

void CDialogDossiers::Show()
{
    // The list comes first, because the buttons and the loading both look up the profile's index
    // in it.
    ReloadPages();
    UpdatePageButtons();
    LoadVisiblePages();
    CDialogBase::Show();
}

void CDialogDossiers::Hide()
{
    UnloadVisiblePages();
    CDialogBase::Hide();
}

void CDialogDossiers::ReloadPages()
{
    m_pages.clear();
    for (const std::string& id : g_profile.dossiers)
        AddDossierPages(id);
}

void CDialogDossiers::AddDossierPages(const std::string& id)
{
    std::string lower = id;
    // The character goes through unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A missing number is skipped and does not end the search, so pages 1 and 3 become neighbours.
    // For page 3 of "Ab" the name ends in "ab_03.png", or "ab_03.jng" if there is no png.
    for (int n = 1; n <= MaxPagesPerDossier; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "_%02d.", n);
        const std::string stem = std::string(PageFolder) + lower + number;
        for (const char* ext : {"png", "jng"}) {
            if (file_exists(stem + ext)) {
                m_pages.push_back(DossierPage{nullptr, stem + ext});
                break;
            }
        }
    }
}

// The pointer leads into m_pages and is valid only until the list is rebuilt.
DossierPage* CDialogDossiers::PageAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return nullptr;
    return &m_pages[static_cast<size_t>(index)];
}

void CDialogDossiers::UpdatePageButtons()
{
    // Both are hidden first, so the early return for an empty list or an index outside it leaves
    // no button to click.
    SetVisible(m_nextButton, false);
    SetVisible(m_prevButton, false);
    const int index = g_profile.dossierPage;
    const int count = static_cast<int>(m_pages.size());
    if (count == 0 || index < 0 || index >= count)
        return;
    SetVisible(m_prevButton, index != 0);
    // With five pages, next shows at index 2 (4 < 5) but not at 4, where the last page stands
    // alone on the left.
    SetVisible(m_nextButton, index + 2 < count);
}

void CDialogDossiers::LoadVisiblePages()
{
    // A picture already loaded is kept, so a repeated call does not read the file again.
    for (int i : {g_profile.dossierPage, g_profile.dossierPage + 1})
        if (DossierPage* page = PageAt(i); page && !page->image)
            page->image = std::make_shared<aImage>(page->path, Format16, Format32);
}

void CDialogDossiers::UnloadVisiblePages()
{
    for (int i : {g_profile.dossierPage, g_profile.dossierPage + 1})
        if (DossierPage* page = PageAt(i); page && page->image)
            page->image.reset();
}

bool CDialogDossiers::OnNextPage(const GUI::EventArgs&)
{
    if (g_profile.dossierPage + 2 < static_cast<int>(m_pages.size())) {
        // Must come before the index moves: afterwards it would look at the new pair, and the old
        // pictures would stay in memory.
        UnloadVisiblePages();
        g_profile.dossierPage += 2;
        LoadVisiblePages();
        UpdatePageButtons();
    }
    return true;
}

bool CDialogDossiers::OnPrevPage(const GUI::EventArgs&)
{
    if (g_profile.dossierPage - 2 >= 0) {
        UnloadVisiblePages();
        g_profile.dossierPage -= 2;
        LoadVisiblePages();
        UpdatePageButtons();
    }
    return true;
}

bool CDialogDossiers::OnDrawPages(const GUI::EventArgs&)
{
    if (m_pages.empty())
        return true;
    const std::pair<int, const aRect*> sides[] = {{g_profile.dossierPage, &m_leftRect},
                                                   {g_profile.dossierPage + 1, &m_rightRect}};
    // Only the corner of each rectangle is passed on, so its width and height do not affect the
    // drawing.
    for (const auto& [index, rect] : sides)
        if (DossierPage* page = PageAt(index); page && page->image)
            page->image->draw(static_cast<float>(rect->x), static_cast<float>(rect->y), nullptr, 0xFFFFFFFF);
    return true;
}
