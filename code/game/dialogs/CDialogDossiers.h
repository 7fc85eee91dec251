#pragma once
#include "umbr/gui/CDialogBase.h"
#include "umbr/util/aRect.h"

#include <memory>
#include <string>
#include <vector>

class aImage;
class CResManager;

// One page of the dossier book: its picture file, and the picture while the
// page is on screen.
struct DossierPage {
    std::shared_ptr<aImage> image;
    std::string path;
};

// The collector's dossier book of the main menu: the pages of the profile's
// dossiers, two at a time, turned two by two. The profile keeps the index of
// the left page, so the book reopens where it was left. Only the two visible
// pages are ever loaded.
class CDialogDossiers : public CDialogBase {
public:
    CDialogDossiers();
    ~CDialogDossiers() override;

    void OneTimeInit() override;
    // The pages rebuilt from the profile, opened at the profile's index.
    void Show() override;
    // The visible pages released.
    void Hide() override;

    bool OnNextPage(const GUI::EventArgs& args);
    bool OnPrevPage(const GUI::EventArgs& args);
    bool OnDrawPages(const GUI::EventArgs& args);

    const std::vector<DossierPage>& GetPages() const { return m_pages; }

    // Picture files of a page: this folder, the id in lower case, "_NN." and
    // "png" or "jng".
    static constexpr const char* PageFolder = "language:images/ce/dossiers/";
    static constexpr int MaxPagesPerDossier = 10;

private:
    void ReloadPages();
    void AddDossierPages(const std::string& id);
    void UpdatePageButtons();
    void LoadVisiblePages();
    void UnloadVisiblePages();
    // The page at the index, or null.
    DossierPage* PageAt(int index);

    GUI::Widget* m_nextButton = nullptr;
    GUI::Widget* m_prevButton = nullptr;
    aRect m_leftRect;
    aRect m_rightRect;
    CResManager* m_resManager = nullptr;
    std::vector<DossierPage> m_pages;
};
