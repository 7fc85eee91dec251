// The wallpapers dialog on a small layout: thumbnails selected by a press,
// the selected wallpaper copied once into the user's pictures folder, and a
// wallpaper that cannot be read reported without writing anything.
#include "game/dialogs/CDialogWallpapers.h"
#include "game/manager/testing/ExtrasTestFixture.h"
#include "umbr/gui/StaticText.h"

using namespace testkit::game;

namespace {

class WallpapersDialogTest : public ExtrasTest {
protected:
    std::unique_ptr<CDialogWallpapers> picker;
    const std::string wallpaper7 = std::string("\xFF\xD8 seven \0 bytes\xFF\xD9", 18);

    void SetUp() override
    {
        ExtrasTest::SetUp();
        WriteData("GameData/Wallpapers/Vorn-Wallpaper1.jpg", "one");
        WriteData("GameData/Wallpapers/Vorn-Wallpaper7.jpg", wallpaper7);
        LoadLayout(WallpapersLayout());
        picker = std::make_unique<CDialogWallpapers>();
        picker->OneTimeInit();
        picker->Show();
        Draw();
    }
    void DropServers() override
    {
        picker.reset();
        ManagerTest::DropServers();
    }
    void StepDialog() override { picker->Update(0.02f); }
    // Thumbnails by tag: 1 at x 140, 7 at x 260, 3 at x 380; y 150.
    void PressThumb(int tag) { ClickAt(tag == 1 ? 140 : tag == 7 ? 260 : 380, 150); }
    void Save() { ClickAt(350, 560); }
    void CloseReport() { ClickAt(450, 420); }
    GUI::StaticText* Intro() { return static_cast<GUI::StaticText*>(Find("SaveIntro")); }
};
} // namespace

TEST_F(WallpapersDialogTest, OnlyAPressOnAThumbnailItselfSelectsIt)
{
    EXPECT_EQ(picker->GetSelected(), nullptr);
    EXPECT_FALSE(Shown("WallSelection"));
    EXPECT_FALSE(Find("Save")->IsEnabled(true));
    ClickAt(700, 400); // the panel
    ClickAt(140, 200); // the label inside the first thumbnail
    EXPECT_EQ(picker->GetSelected(), nullptr);
    EXPECT_FALSE(Find("Save")->IsEnabled(true));

    PressThumb(7);
    EXPECT_EQ(picker->GetSelected(), Find("Thumb7"));
    EXPECT_TRUE(Shown("WallSelection"));
    EXPECT_EQ(Find("WallSelection")->GetArea().x, 120 + 20 + 3);
    EXPECT_EQ(Find("WallSelection")->GetArea().y, 0 + 30 + 3);
    EXPECT_TRUE(Find("Save")->IsEnabled(true));

    // While the report is open presses change nothing.
    Save();
    ASSERT_TRUE(Shown("DialogSaveWallpaperToDesktop"));
    PressThumb(1);
    EXPECT_EQ(picker->GetSelected(), Find("Thumb7"));
    CloseReport();
    EXPECT_FALSE(Shown("DialogSaveWallpaperToDesktop"));

    // The selection survives closing and reopening.
    ClickAt(150, 560);
    EXPECT_FALSE(picker->IsVisible());
    picker->Show();
    EXPECT_EQ(picker->GetSelected(), Find("Thumb7"));
    EXPECT_TRUE(Shown("WallSelection"));
}

TEST_F(WallpapersDialogTest, TheSelectedWallpaperIsCopiedOnceIntoItsFolder)
{
    const std::filesystem::path folder = pictures / "Vorn Extras";
    ASSERT_FALSE(std::filesystem::exists(folder));
    PressThumb(7);
    Save();
    const std::filesystem::path copy = folder / "Vorn-Wallpaper7.jpg";
    EXPECT_EQ(ReadText(copy), wallpaper7);
    EXPECT_EQ(Intro()->GetText(), u"wall saved");
    EXPECT_EQ(Intro()->GetTextNormalColor().ToARGB(), 0xFFFAEABDu);
    EXPECT_EQ(Find("SaveDirectory")->GetText(), a_utf8ToWide(copy.string()));
    CloseReport();

    // An existing file is never overwritten.
    WriteText(copy, "mine");
    Save();
    EXPECT_EQ(Intro()->GetText(), u"wall exists");
    EXPECT_EQ(Intro()->GetTextNormalColor().ToARGB(), 0xFFFF0C0Cu);
    EXPECT_EQ(ReadText(copy), "mine");
}

TEST_F(WallpapersDialogTest, AWallpaperThatCannotBeReadWritesNothingAndReportsTheError)
{
    PressThumb(3); // no Vorn-Wallpaper3.jpg in the game
    Save();
    EXPECT_EQ(Intro()->GetText(), u"wall error");
    EXPECT_EQ(Intro()->GetTextNormalColor().ToARGB(), 0xFFFF0C0Cu);
    EXPECT_FALSE(std::filesystem::exists(pictures / "Vorn Extras/Vorn-Wallpaper3.jpg"));
    CloseReport();

    // Without the sub-folder text the copy goes straight into the pictures folder.
    WriteData("GameData/Language/English/Text/Plain.txt", ExtrasTexts);
    hub->GetLocaleServer()->UnloadFile("language:Text/Main.txt", "");
    hub->GetLocaleServer()->LoadFile("language:Text/Plain.txt", "");
    PressThumb(1);
    Save();
    EXPECT_EQ(Intro()->GetText(), u"wall saved");
    EXPECT_EQ(ReadText(pictures / "Vorn-Wallpaper1.jpg"), "one");
}
