// The dossier book on a small layout: pages found from the profile's ids,
// turned two by two, drawn into the page rectangles, loaded only while seen.
#include "game/dialogs/CDialogDossiers.h"
#include "game/manager/testing/ExtrasTestFixture.h"

#include "ImageGen.h"

using namespace testkit::game;

namespace {

// The book at the left of the screen; the page rectangles at (100, 100) and
// (400, 100), each 200 x 300; the buttons below them.
const char* DossierLayout = R"(
widget Dossier_CE_Version
{
    AreaRect    0 0 1024 768
    Visible     0
    widget DossierBack
    {
        AreaRect    50 50 700 500
        widget PageLeftRect
        {
            AreaRect 50 50 200 300
        }
        widget PageRightRect
        {
            AreaRect 350 50 200 300
        }
        widget PrevPageButton
        {
            AreaRect 50 400 100 40
        }
        widget NextPageButton
        {
            AreaRect 450 400 100 40
        }
    }
    widget DossierCloseButton
    {
        AreaRect 900 20 100 40
    }
}
)";

// The top byte is full alpha. Pixel() masks it off, so Red is compared as 0xFF0000.
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t Green = 0xFF00FF00;
constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t Yellow = 0xFFFFFF00;

class DossiersDialogTest : public ExtrasTest {
protected:
    std::unique_ptr<CDialogDossiers> book;

    // The layout is loaded before OneTimeInit, so the book's named widgets already exist when the
    // dialog is set up.
    void SetUp() override
    {
        ExtrasTest::SetUp();
        LoadLayout(DossierLayout);
        book = std::make_unique<CDialogDossiers>();
        book->OneTimeInit();
    }
    // ManagerTest::TearDown calls this through the virtual. The book goes before the GUI server
    // and the hub, which must outlive it.
    void DropServers() override
    {
        book.reset();
        ManagerTest::DropServers();
    }
    // A page picture of one colour, 20 x 20.
    void WritePage(const std::string& name, uint32_t argb)
    {
        const imagegen::Picture picture = imagegen::Blank(20, 20, argb);
        // The extension picks the encoder, so a test chooses the format by the name alone.
        const bool jng = name.ends_with(".jng");
        WriteData("GameData/Language/English/images/ce/dossiers/" + name,
                  jng ? imagegen::EncodeJng(picture, 95, false) : imagegen::EncodePng(picture));
    }
    // The colours in the middle of the left and the right page rectangles.
    uint32_t Left() const { return Pixel(110, 110); }
    // The page rectangles lie inside DossierBack at (50, 50): the left one starts at x = 50 + 50 =
    // 100, the right one at 50 + 350 = 400. Both samples are 10 pixels in from the corner.
    uint32_t Right() const { return Pixel(410, 110); }
    // One flag per page in book order, so a whole spread can be compared at once. A null image
    // means the page is not loaded.
    std::vector<bool> Loaded() const
    {
        std::vector<bool> loaded;
        for (const DossierPage& page : book->GetPages())
            loaded.push_back(page.image != nullptr);
        return loaded;
    }
};
} // namespace

TEST_F(DossiersDialogTest, NoPageToShowHidesBothButtonsAndDrawsNothing)
{
    WritePage("alpha_01.png", Red);
    struct Case {
        std::vector<std::string> ids;
        int index;
    };
    // An id without files, no ids at all, and two indices past the end: alpha has a single page,
    // so 0 is its one valid index and both 2 and 1 point behind it.
    const Case cases[] = {{{"nobody"}, 0}, {{}, 0}, {{"alpha"}, 2}, {{"alpha"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        g_profile.dossiers = c.ids;
        g_profile.dossierPage = c.index;
        book->Show();
        Draw();
        EXPECT_FALSE(Shown("NextPageButton"));
        EXPECT_FALSE(Shown("PrevPageButton"));
        EXPECT_EQ(Left(), 0u);
        EXPECT_EQ(Right(), 0u);
        // Closed again, so that the next case's Show starts from the new ids and page index.
        book->Hide();
    }
}

TEST_F(DossiersDialogTest, ThreePagesTurnTwoByTwoAndOnlyTheVisibleOnesAreLoaded)
{
    // Pages 01, 02 and 05: the gaps are skipped, the order kept.
    WritePage("alpha_01.png", Red);
    WritePage("alpha_02.png", Green);
    WritePage("alpha_05.png", Blue);
    g_profile.dossiers = {"alpha"};
    book->Show();
    ASSERT_EQ(book->GetPages().size(), 3u);
    EXPECT_TRUE(book->GetPages()[2].path.ends_with("alpha_05.png"));
    EXPECT_TRUE(Shown("NextPageButton"));
    EXPECT_FALSE(Shown("PrevPageButton"));
    // The book opens at index 0 and shows pages 0 and 1. Page 2 is listed but has no picture yet.
    EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false}));
    Draw();
    EXPECT_EQ(Left(), 0xFF0000u);
    EXPECT_EQ(Right(), 0x00FF00u);

    // NextPageButton starts at x = 50 + 450 = 500 and covers y from 450 to 490, so this point is
    // on its left edge.
    ClickAt(500, 470); // next
    EXPECT_EQ(g_profile.dossierPage, 2);
    EXPECT_FALSE(Shown("NextPageButton"));
    EXPECT_TRUE(Shown("PrevPageButton"));
    // dossierPage is the index of the left page and moves by two, from 0 to 2. The third page
    // stands alone, so the right side stays black.
    EXPECT_EQ(Loaded(), (std::vector<bool>{false, false, true}));
    Draw();
    EXPECT_EQ(Left(), 0x0000FFu);
    EXPECT_EQ(Right(), 0u);

    ClickAt(150, 470); // prev
    EXPECT_EQ(g_profile.dossierPage, 0);
    EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false}));

    // Closing releases both pictures; opening loads them again.
    ClickAt(950, 40);
    EXPECT_FALSE(book->IsVisible());
    EXPECT_EQ(Loaded(), (std::vector<bool>{false, false, false}));
    // The page index is back at 0 from the previous click, so the first two pictures are the ones
    // to return.
    book->Show();
    EXPECT_EQ(Loaded(), (std::vector<bool>{true, true, false}));
}

TEST_F(DossiersDialogTest, IdsFindTheirLowerCaseFilesAndPngWinsOverJng)
{
    // Page 01 exists in both formats with different colours, so the pixel tells which file was
    // read: red for the PNG, blue for the JNG.
    WritePage("beta_01.png", Red);
    WritePage("beta_01.jng", Blue);
    WritePage("beta_02.jng", Yellow);
    WritePage("alpha_01.png", Green);
    // The mixed-case id must still match the files named beta_, and beta must stay before alpha:
    // the book follows the profile's order, not the alphabet.
    g_profile.dossiers = {"BeTa", "alpha"};
    book->Show();
    ASSERT_EQ(book->GetPages().size(), 3u);
    EXPECT_TRUE(book->GetPages()[0].path.ends_with("beta_01.png"));
    EXPECT_TRUE(book->GetPages()[1].path.ends_with("beta_02.jng"));
    EXPECT_TRUE(book->GetPages()[2].path.ends_with("alpha_01.png"));
    Draw();
    EXPECT_EQ(Left(), 0xFF0000u);
    EXPECT_EQ(Right(), 0xFFFF00u);
}

TEST_F(DossiersDialogTest, TheBookReopensAtTheProfilesPageAfterARestart)
{
    WritePage("alpha_01.png", Red);
    WritePage("alpha_02.png", Green);
    WritePage("alpha_03.png", Blue);
    // Cancelling the name window still creates a profile under the given name, so Save below has
    // one to store.
    profiles->CancelNewProfile(u"Ann");
    g_profile.dossiers = {"alpha"};
    book->Show();
    ClickAt(500, 470);
    ASSERT_EQ(g_profile.dossierPage, 2);
    profiles->Save();

    // The restart: the profile in memory is wiped and a temporary manager reads it back from the
    // file, so the 2 expected next can come from nowhere else.
    g_profile = Profile();
    ProfilesManager(g_profile).Load();
    EXPECT_EQ(g_profile.dossierPage, 2);
    // A new dialog carries nothing over from the old one. It must take page index 2, the blue
    // third page, from the profile.
    book = std::make_unique<CDialogDossiers>();
    book->OneTimeInit();
    book->Show();
    Draw();
    EXPECT_EQ(Left(), 0x0000FFu);
    EXPECT_TRUE(Shown("PrevPageButton"));
}

TEST_F(DossiersDialogTest, ABrokenPageIsLoggedAndLeftEmpty)
{
    // The PNG signature is intact and the rest is not, so the file is still found as a page and
    // fails later, when it is decoded.
    WriteData("GameData/Language/English/images/ce/dossiers/alpha_01.png", std::string("\x89PNG\r\n\x1a\nbroken"));
    WritePage("alpha_02.png", Green);
    g_profile.dossiers = {"alpha"};
    book->Show();
    Draw();
    EXPECT_EQ(Left(), 0u);
    // The broken page keeps its place in the book. If it were dropped, the green page would move
    // to the left.
    EXPECT_EQ(Right(), 0x00FF00u);
    EXPECT_TRUE(HasLine(Log(), "Texture \"language:images/ce/dossiers/alpha_01.png\" load failed (D3DXERR_INVALIDDATA)"));
}
