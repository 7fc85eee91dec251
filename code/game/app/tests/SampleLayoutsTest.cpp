// The staged sample game's GUI layouts hold every widget the menus, the
// profiles dialog and the in-game dialogs look up, with their fonts and pictures.
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/dialogs/CMenuDialogs.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/gui/Checkbox.h"
#include "umbr/gui/Slider.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/video/aFlashPlayer.h"

using namespace testkit::game;

namespace {
// Points the manager fixture at the game staged in the build tree, so the layouts are checked with
// the real servers and the real sample files. The test below loads the layout itself and inspects
// it. SampleInGame derives from this class and builds the in-game dialogs on the same layout for
// the remaining tests.
class SampleLayouts : public ManagerTest {
protected:
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
};
} // namespace

// Loads the layout, reads the log for complaints, looks the widgets up by name, and last lets the
// menu dialogs initialise on the same widgets. ASSERT guards a widget that later lines look
// inside, while EXPECT lets the test go on and report further missing names in the same run.
TEST_F(SampleLayouts, HoldEveryWidgetTheMenusLookUp)
{
    // A build without the staged game skips here, before the servers are made, instead of failing
    // on missing files.
    if (!std::filesystem::exists(data / "GameData/Language/English/GUI/index.agui"))
        GTEST_SKIP() << "needs the staged game";
    MakeServers();
    // The picture lists go in before the layout, so that pictures the layout names are already
    // known when its widgets are set up.
    hub->GetImageManager()->LoadList("images:GamePanel/_images.list", "GamePanel");
    hub->GetImageManager()->LoadList("images:Menu/_images.list", "Menu");
    hub->GetImageManager()->LoadList("images:LoadingScreen/_images.list", "LoadingScreen");
    hub->GetImageManager()->LoadList("images:InGame/_images.list", "");
    hub->GetImageManager()->LoadList("images:CE/_images.list", "");
    Log(); // what came before
    log.Clear();
    ASSERT_TRUE(gui->Load("gui:index.agui"));
    gui->InitializeWidgets();
    // Loading can succeed and still leave a font or picture unresolved, which shows up as a log
    // line. The log was cleared just before the load, so a hit here comes from the layout or from
    // its widgets' initialisation.
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("invalid"), std::string::npos) << line;
    }
    EXPECT_NE(gui->GetFont("sys_b"), nullptr);
    EXPECT_NE(gui->GetFont("sys_s"), nullptr);

    GUI::Widget* root = gui->GetRoot();
    // Passes null through, so nested lookups can be written in one expression: if "PanelCE" is
    // missing, the outer call gets a null parent and returns null, and the EXPECT fails instead of
    // the test crashing.
    auto under = [](GUI::Widget* parent, const char* name) {
        return parent ? parent->FindChild(name, true) : nullptr;
    };
    GUI::Widget* menu = under(root, "MainMenu");
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Background", "Play", "Options", "Credits", "MoreGames", "Exit", "ChangeProfile",
                             "UserName", "Welcome", "GameLogo", "PanelCE"})
        EXPECT_NE(under(menu, name), nullptr) << name;
    for (const char* name : {"Epilogue", "Soundtracks", "Dossier", "Findallmode", "Wallpapers"})
        EXPECT_NE(under(under(menu, "PanelCE"), name), nullptr) << name;
    GUI::Widget* options = under(root, "OptionsMenu");
    ASSERT_NE(options, nullptr);
    // The cast gives null both for a missing widget and for one of another type, so the layout
    // must declare these as sliders and not merely use the names. The checkboxes below are tested
    // the same way.
    for (const char* name : {"sound_vol", "ambient_vol", "music_vol", "voice_vol"})
        EXPECT_NE(dynamic_cast<GUI::Slider*>(under(options, name)), nullptr) << name;
    for (const char* name : {"fullscreen", "widescreen", "show_tips", "vsync"})
        EXPECT_NE(dynamic_cast<GUI::Checkbox*>(under(options, name)), nullptr) << name;
    EXPECT_NE(under(options, "btn_apply"), nullptr);
    EXPECT_NE(under(options, "btn_cancel"), nullptr);
    // The buttons are looked up inside this frame and not from the root, because other windows
    // have a btn_yes and a btn_no too. The frame's name has to match the layout letter for letter.
    GUI::Widget* frame = under(under(root, "FindAllDialogYesNo"), "FindAllWidnowYN");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(under(frame, "btn_yes"), nullptr);
    EXPECT_NE(under(frame, "btn_no"), nullptr);
    for (const char* name : {"FadeProfileList", "profiles_list", "create_new_profile", "confirm_profile_delete"})
        EXPECT_NE(under(root, name), nullptr) << name;

    // The collector's extras: the book, the player with its three rows, the picker.
    GUI::Widget* book = under(under(root, "Dossier_CE_Version"), "DossierBack");
    ASSERT_NE(book, nullptr);
    EXPECT_NE(under(under(root, "Dossier_CE_Version"), "DossierCloseButton"), nullptr);
    for (const char* name : {"NextPageButton", "PrevPageButton", "PageLeftRect", "PageRightRect"})
        EXPECT_NE(under(book, name), nullptr) << name;
    GUI::Widget* player = under(under(root, "DialogSoundtracks"), "Back");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(under(player, "Back"), nullptr);
    EXPECT_NE(under(player, "Save"), nullptr);
    GUI::Widget* tracks = under(player, "TrackList");
    ASSERT_NE(tracks, nullptr);
    // The loop below would pass on an empty list, so the count is settled first. The soundtracks
    // dialog is expected to report the same three rows further down.
    ASSERT_EQ(tracks->GetChildren().size(), 3u);
    for (GUI::Widget* row : tracks->GetChildren()) {
        for (const char* name :
             {"TrackH", "Select", "Progress", "StatePause", "StatePlay", "Name", "TimeElapsed", "TimeTotal"})
            EXPECT_NE(under(row, name), nullptr) << row->GetName() << " " << name;
        EXPECT_NE(dynamic_cast<GUI::StaticImage*>(under(row, "Progress"))->GetImage(), nullptr);
    }
    GUI::Widget* trackReport = under(under(root, "DialogSaveSoundtrack"), "SaveSndInformation");
    ASSERT_NE(trackReport, nullptr);
    for (const char* name : {"SaveDirectory", "SaveIntro", "SaveSndButton"})
        EXPECT_NE(under(trackReport, name), nullptr) << name;
    GUI::Widget* picker = under(under(root, "DialogWallpapersCE"), "BackWall");
    ASSERT_NE(picker, nullptr);
    for (const char* name : {"WallSelection", "Back", "Save"})
        EXPECT_NE(under(picker, name), nullptr) << name;
    ASSERT_NE(under(picker, "WallList"), nullptr);
    // Comparing the collected tags with a whole vector checks the number of thumbnails, their
    // order and their tags at once: children tagged 1, 3, 2 would fail, and so would a fourth
    // child.
    std::vector<int> tags;
    for (GUI::Widget* thumb : under(picker, "WallList")->GetChildren())
        tags.push_back(thumb->GetTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));
    for (const char* name : {"SaveDirectory", "SaveIntro", "SaveSndButton"})
        EXPECT_NE(under(under(root, "DialogSaveWallpaperToDesktop"), name), nullptr) << name;

    // The dialogs take their widgets; the profiles list has its rows.
    CMenuDialogs menus;
    menus.mainMenu.QueueMenuResources();
    menus.OneTimeInit();
    // State 1 is what a dialog reports once OneTimeInit has taken its widgets and before it is
    // shown. A shown dialog reports 2 and an answered one 3 or more, as the in-game tests further
    // down check.
    EXPECT_EQ(menus.mainMenu.GetState(), 1);
    EXPECT_EQ(menus.options.GetState(), 1);
    EXPECT_EQ(menus.findAll.GetState(), 1);
    EXPECT_EQ(menus.dossiers.GetState(), 1);
    EXPECT_EQ(menus.wallpapers.GetState(), 1);
    EXPECT_EQ(menus.soundtracks.GetState(), 1);
    // The message prints the length of the row's name because the text is UTF-16, which a narrow
    // output stream does not take as text.
    for (const SoundtrackEntry& row : menus.soundtracks.GetRows())
        EXPECT_FALSE(row.fileName.empty()) << row.name->GetText().size();
    EXPECT_EQ(menus.soundtracks.GetRows().size(), 3u);
    profiles->OneTimeInit(root);
    EXPECT_GT(profiles->GetRowCount(), 0u);
    // The more-games button sits half-way, so hiding it closes the gap evenly.
    const int credits = under(menu, "Credits")->GetArea().y;
    // Both positions are read before HideMoreGames moves anything. Only the distance is compared,
    // and it must shrink by 2 * 31 = 62 pixels: buttons 124 apart would end up 62 apart.
    const int exit = under(menu, "Exit")->GetArea().y;
    menus.mainMenu.HideMoreGames();
    EXPECT_EQ(under(menu, "Exit")->GetArea().y - under(menu, "Credits")->GetArea().y, exit - credits - 2 * 31);
}

namespace {
// The sample GUI with the in-game pictures, texts and sounds, and the in-game dialogs built on it.
class SampleInGame : public SampleLayouts {
protected:
    std::unique_ptr<CInGameDialogs> set;

    // The dialogs are built on the GUI's widgets, so they have to be destroyed before the servers
    // underneath them go. The base call must therefore stay last.
    void DropServers() override
    {
        set.reset();
        SampleLayouts::DropServers();
    }
    // Returns false when the staged picture list is absent or when the layout does not load, and
    // the tests skip in both cases. The order is fixed: servers, then texts, pictures and sounds,
    // then the layout, and only then the dialogs that take widgets from it.
    bool Build()
    {
        if (!std::filesystem::exists(data / "GameData/Images/InGame/_images.list"))
            return false;
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        hub->GetImageManager()->LoadList("images:GamePanel/_images.list", "GamePanel");
        hub->GetImageManager()->LoadList("images:Menu/_images.list", "Menu");
        hub->GetImageManager()->LoadList("images:LoadingScreen/_images.list", "LoadingScreen");
        hub->GetImageManager()->LoadList("images:InGame/_images.list", "");
        hub->GetImageManager()->LoadList("images:CE/_images.list", "");
        hub->GetSoundManager()->LoadList("sounds:_sounds.list", "");
        // Drops what the lists logged. A test that reads the log after Build therefore sees the
        // lines from the layout's load, the widgets' initialisation and the dialogs' OneTimeInit.
        log.Clear();
        if (!gui->Load("gui:index.agui"))
            return false;
        gui->InitializeWidgets();
        set = std::make_unique<CInGameDialogs>();
        set->OneTimeInit();
        return true;
    }
    // One step is 0.02 seconds, or 50 frames a second. The remark test turns its frame count into
    // seconds with the same figure, so the two have to change together.
    void Step() { set->Update(0.02f, nullptr, true); }
    void Draw() { set->Render(true); }
    GUI::Widget* Find(const char* name) { return gui->GetRoot()->FindChild(name, true); }
    // Every named widget under its layout window.
    void ExpectWidgets(const std::vector<std::pair<const char*, std::vector<const char*>>>& windows)
    {
        for (const auto& [window, names] : windows) {
            GUI::Widget* w = gui->GetRoot()->FindChild(window, true);
            // An ASSERT in a helper leaves only the helper: the windows after a missing one go
            // unchecked, but the calling test carries on. A missing widget is only an EXPECT, so
            // the other names of that window are still tried.
            ASSERT_NE(w, nullptr) << window;
            for (const char* name : names)
                EXPECT_NE(w->FindChild(name, true), nullptr) << window << "/" << name;
        }
    }
    // A click on the middle of the named button under the layout window.
    void ClickButton(const char* window, const char* button)
    {
        // The button is searched under its own window because names such as "Continue", "Yes" and
        // "btn_yes" occur in several windows, and a search from the root could end in the wrong
        // one.
        GUI::Widget* w = gui->GetRoot()->FindChild(window, true);
        GUI::Widget* b = w ? w->FindChild(button, true) : nullptr;
        ASSERT_NE(b, nullptr) << window << "/" << button;
        const aRect r = b->GetRect();
        // The middle is found with whole-number halves: a button at x 100 with width 51 is clicked
        // at 125. The window must already be shown, so callers call Show on the dialog first.
        Click(r.x + r.width / 2, r.y + r.height / 2, [this] { Step(); }, [this] { Draw(); });
    }
};
} // namespace

// Goes from the layout to the dialogs built on it: first names and places of widgets, then the
// dialogs' states and windows, then behaviour that depends on both, such as hits on the map, the
// fit of a tip and the wrapping of a remark.
TEST_F(SampleInGame, HoldEveryWidgetTheInGameDialogsLookUp)
{
    if (!Build())
        GTEST_SKIP() << "needs the staged game";
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Cannot find"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    }
    GUI::Widget* root = gui->GetRoot();
    auto under = [](GUI::Widget* parent, const char* name) {
        return parent ? parent->FindChild(name, true) : nullptr;
    };
    GUI::Widget* box = under(under(root, "_Message"), "message_box");
    EXPECT_NE(under(box, "message_text"), nullptr);
    EXPECT_NE(under(under(root, "_Message"), "message_arrow"), nullptr);
    // Each name is checked under its own window, so "text" in DialogYesNo cannot stand in for a
    // missing "text" in ToolTip.
    const std::pair<const char*, std::vector<const char*>> windows[] = {
        {"InGameMenu", {"resume", "options", "help", "exit"}},
        {"ConfirmSaveExit", {"btn_yes", "btn_no"}},
        {"SolveConfirm", {"Yes", "No"}},
        {"DialogYesNo", {"text", "Yes", "No"}},
        {"_Journal", {"journal_close", "page_left", "page_right", "page_next", "page_prev", "btn_journal_journal",
                      "btn_journal_guide"}},
        {"Map", {"Locations", "LocationInfo", "Farm", "FarmCompleted", "FarmInfo", "Lake", "LakeInfo", "Cape", "CapeInfo",
                 "AllObjectNotFound"}},
        {"MapCE", {"Locations", "LocationInfo", "Farm", "FarmNumber", "FarmNumberText", "FarmCompleted", "Lake",
                   "LakeNumber", "LakeNumberText", "LakeCompleted", "AllObjectNotFound"}},
        {"ToolTip", {"balloon", "text", "close", "dont_show", "dont_show_auto_check"}},
    };
    for (const auto& [window, names] : windows)
        for (const char* name : names)
            EXPECT_NE(under(under(root, window), name), nullptr) << window << "/" << name;
    // Every location's information shows at once: each stands apart from the
    // others and from the location pictures, never one over another.
    for (const char* map : {"Map", "MapCE"}) {
        std::vector<const GUI::Widget*> places;
        // A name that a map lacks is left out and not reported, because the two maps differ: the
        // table above asks MapCE for no Cape and for none of the three Info widgets.
        for (const char* name : {"Farm", "Lake", "Cape", "FarmInfo", "LakeInfo", "CapeInfo"}) // pictures first
            if (const GUI::Widget* widget = under(under(root, map), name))
                places.push_back(widget);
        for (size_t i = 0; i < places.size(); ++i)
            for (size_t j = i + 1; j < places.size(); ++j) {
                // Since the pictures stand first in the list, the later one of a pair is an Info
                // widget whenever either of them is. Looking at places[j] alone is enough: Farm
                // with Lake is skipped, Farm with FarmInfo is compared.
                if (places[j]->GetName().find("Info") == std::string::npos)
                    continue; // the pictures' own places are the map's
                const aRect a = places[i]->GetRect(), b = places[j]->GetRect();
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Touching edges count as apart, since a.Right() equal to b.x passes.
                const bool apart = a.Right() <= b.x || b.Right() <= a.x || a.Bottom() <= b.y || b.Bottom() <= a.y;
                EXPECT_TRUE(apart) << map << ": " << places[i]->GetName() << " and " << places[j]->GetName();
            }
    }
    // Only the find-all map's entry writes the counts: the map of normal play
    // has no "Left:" that would stay without a number.
    for (const char* name : {"FarmNumber", "FarmNumberText"})
        EXPECT_EQ(under(under(root, "Map"), name), nullptr) << name;

    EXPECT_EQ(set->message.GetState(), 1);
    EXPECT_EQ(set->inGameMenu.GetState(), 1);
    EXPECT_EQ(set->confirmSaveExit.GetState(), 1);
    EXPECT_EQ(set->solveConfirm.GetState(), 1);
    EXPECT_EQ(set->yesNo.GetState(), 1);
    EXPECT_NE(under(root, "journal"), nullptr);
    EXPECT_EQ(set->journal.GetState(), 1);
    // The two maps use many of the same widget names, so this pins each dialog to its own window.
    // The checks further down look places up through GetWindow() and rely on it.
    EXPECT_EQ(set->map.GetWindow(), under(root, "Map"));
    EXPECT_EQ(set->mapCE.GetWindow(), under(root, "MapCE"));
    // The ten tips of the tip events and the user tip, each with its text.
    const auto& tips = set->tipManager.GetTips();
    EXPECT_EQ(tips.size(), 11u);
    for (const char* name : {"inventory", "inventoryscroll", "hintbtn", "journal", "listho", "mapdisable", "map",
                             "journalguide", "transition", "helditem"}) {
        EXPECT_TRUE(tips.contains(name)) << name;
        // The text's key is the tip's name behind a "tip." prefix, so the tip "map" needs an entry
        // "tip.map" in the loaded language file.
        EXPECT_NE(hub->GetLocaleServer()->FindString(std::string("tip.") + name, ""), nullptr) << name;
    }
    set->map.ClearLocations();
    EXPECT_TRUE(set->map.AddLocation("Farm", "Farmyard"));
    EXPECT_TRUE(set->map.AddLocation("Lake", "Shore"));
    set->map.SetFindAllCount(3);
    EXPECT_EQ(under(root, "AllObjectNotFound")->GetText(), u"Objects still to find: 3");
    // With the places' names shown, a press on a place still reaches its button.
    for (CDialogMap* dialog : {&set->map, &set->mapCE}) {
        dialog->ClearLocations();
        dialog->AddLocation("Farm", "Farmyard");
        dialog->AddLocation("Lake", "Shore");
        dialog->Show();
        for (const char* name : {"Farm", "Lake"}) {
            GUI::Widget* place = under(dialog->GetWindow(), name);
            ASSERT_NE(place, nullptr) << name;
            // Fractions of the button's size: the middle, the middle of the lower edge, and the
            // lower right corner. Stopping at 0.95 keeps the point inside: a button at x 200 with
            // width 80 is tried at 240 and 276.
            for (const auto& [dx, dy] : {std::pair{0.5f, 0.5f}, std::pair{0.5f, 0.95f}, std::pair{0.95f, 0.95f}}) {
                const aRect r = place->GetRect();
                const int x = r.x + int(float(r.width) * dx), y = r.y + int(float(r.height) * dy);
                // The hit must be the button itself. A name label or another widget that took the
                // point would come back instead, and the place could not be pressed there.
                EXPECT_EQ(root->GetChildAt(x, y, true, true), place) << name << " at " << x << ", " << y;
            }
        }
        // Both maps hang under the one root that GetChildAt searches, so this one is closed before
        // the other is shown and tested.
        dialog->Hide();
    }
    // A tip fits its text: the balloon is at least as tall as the text and its margins
    // (a tip whose side its point decides).
    ASSERT_TRUE(set->tipManager.ShowTip("inventoryscroll", 600, 500, -1, u""));
    GUI::Widget* balloon = set->tipManager.GetBalloon();
    // The tip was shown for y 500 and the balloon's bottom edge lies exactly there, so a longer
    // text makes it grow upwards. With a text 60 pixels high the balloon is at least 88 high and
    // starts at 412 or above.
    EXPECT_EQ(balloon->GetArea().y + balloon->GetHeight(), 500);
    EXPECT_GE(balloon->GetHeight(), under(balloon, "text")->GetHeight() + 28);
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("not defined"), std::string::npos) << line;
    EXPECT_EQ(set->message.GetPhraseCount(), 3u);
    EXPECT_EQ(set->endNotice.GetDuration(), 7.f); // the picture stays long enough to be read
    // A long remark takes the text's full width and wraps; the box keeps its bottom.
    set->message.SetText(std::u16string(60, u'w') + u" " + std::u16string(60, u'w'));
    EXPECT_EQ(set->message.GetTextWidget()->GetWidth(), 440);
    // The bottom edge stays at 678 however many lines the text takes: a box that grows to a height
    // of 120 has to start at 558.
    EXPECT_EQ(set->message.GetWindow()->GetArea().y + set->message.GetWindow()->GetHeight(), 678);
    set->endNotice.Show(true);
    EXPECT_NE(set->endNotice.GetPicture(), nullptr);
}

// Pins down how long an answer lasts. The click leaves the button's code in the dialog's state,
// and the next drawing puts it back to 2, so whoever polls the dialog must read the code between
// the two.
TEST_F(SampleInGame, ButtonsAnswerInTheFrameOfTheClickUntilTheNextDrawing)
{
    if (!Build())
        GTEST_SKIP() << "needs the staged game";
    // The codes start at 3 because 1 and 2 already mean initialised and shown. They do not follow
    // the order of the buttons, as "help" is 6 and "exit" is 5. The dialog pointers lead into
    // `set`, so the table can only be filled after Build.
    const struct {
        const char* window;
        const char* button;
        CDialogBase* dialog;
        int code;
    } cases[] = {
        {"InGameMenu", "resume", &set->inGameMenu, 3},     {"InGameMenu", "options", &set->inGameMenu, 4},
        {"InGameMenu", "exit", &set->inGameMenu, 5},       {"InGameMenu", "help", &set->inGameMenu, 6},
        {"ConfirmSaveExit", "btn_yes", &set->confirmSaveExit, 3}, {"ConfirmSaveExit", "btn_no", &set->confirmSaveExit, 4},
        {"SolveConfirm", "Yes", &set->solveConfirm, 3},    {"SolveConfirm", "No", &set->solveConfirm, 4},
        {"DialogYesNo", "Yes", &set->yesNo, 3},            {"DialogYesNo", "No", &set->yesNo, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "/" + c.button);
        c.dialog->Show();
        ClickButton(c.window, c.button);
        EXPECT_EQ(c.dialog->GetState(), c.code);
        Render([this] { Draw(); });
        EXPECT_EQ(c.dialog->GetState(), 2);
        // The dialog is hidden before the next case so that it cannot lie over the next button and
        // take its click.
        c.dialog->Hide();
    }
}

// The walk of play until the game in progress drives it: a remark closes by
// itself; the menu resumes; exit asks, "no" returns to the menu, "yes" leaves.
TEST_F(SampleInGame, RemarkMenuAndExitQuestionWalk)
{
    if (!Build())
        GTEST_SKIP() << "needs the staged game";
    set->ShowMessage("PERSONAGE_PHRASE_01", "", false);
    ASSERT_TRUE(set->message.IsVisible());
    int frames = 0;
    // The limit of 1000 frames, 20 seconds of play, ends the loop when a remark does not close.
    // The time check below then fails instead of the test hanging.
    while (set->message.IsVisible() && frames < 1000) {
        Frame([this] { Step(); }, [this] { Draw(); });
        ++frames;
    }
    // MessageMinTime + 6 words x MessageSpeed, then the fade-out, at 50 frames a second.
    const float expected = settings->MessageMinTime + 6 * settings->MessageSpeed + 1.f / 3.f;
    // The tolerance is two and a half frames, which leaves room for the rounding to whole frames
    // at the ends of the display and the fade.
    EXPECT_NEAR(frames * 0.02f, expected, 0.05f);

    set->inGameMenu.Show();
    Render([this] { Draw(); });
    // The menu's frame at 332, 219: its golden rim, and the dark panel inside.
    EXPECT_EQ(Pixel(333, 219 + 165), 0xC0A060u);
    // Pixel gives 0xRRGGBB, and each channel is shifted out and compared by itself with a leeway
    // of 3. A panel of 0x181F32 passes, being off by 2, 1 and 2, whereas the rim above has to
    // match exactly.
    const uint32_t panel = Pixel(332 + 20, 219 + 150);
    EXPECT_NEAR(int(panel >> 16), 0x16, 3);
    EXPECT_NEAR(int((panel >> 8) & 0xFF), 0x1E, 3);
    EXPECT_NEAR(int(panel & 0xFF), 0x34, 3);
    ClickButton("InGameMenu", "resume");
    EXPECT_EQ(set->inGameMenu.GetState(), 3);
    set->inGameMenu.Hide();

    set->inGameMenu.Show();
    ClickButton("InGameMenu", "exit");
    ASSERT_EQ(set->inGameMenu.GetState(), 5);
    // The question opens while the menu is still shown with its exit code 5. Only the question is
    // hidden after "no", and the next drawing brings the menu back to 2, ready for another click.
    set->confirmSaveExit.Show();
    ClickButton("ConfirmSaveExit", "btn_no");
    ASSERT_EQ(set->confirmSaveExit.GetState(), 4);
    set->confirmSaveExit.Hide();
    Render([this] { Draw(); });
    EXPECT_EQ(set->inGameMenu.GetState(), 2); // the menu again
    ClickButton("InGameMenu", "exit");
    ASSERT_EQ(set->inGameMenu.GetState(), 5);
    set->confirmSaveExit.Show();
    ClickButton("ConfirmSaveExit", "btn_yes");
    EXPECT_EQ(set->confirmSaveExit.GetState(), 3);
    // Neither dialog has been hidden since the "yes", so this call has two open dialogs to close.
    set->HideAllDialogs();
    EXPECT_FALSE(set->inGameMenu.IsVisible());
    EXPECT_FALSE(set->confirmSaveExit.IsVisible());
}

// The story overlays' windows and widgets, and the sample movie, comic and
// phone-call portraits they play.
TEST_F(SampleInGame, HoldTheStoryOverlaysAndTheirSampleFiles)
{
    if (!Build())
        GTEST_SKIP() << "needs the staged game";
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    GUI::Widget* root = gui->GetRoot();
    auto under = [](GUI::Widget* parent, const char* name) {
        return parent ? parent->FindChild(name, true) : nullptr;
    };
    const std::pair<const char*, std::vector<const char*>> windows[] = {
        {"FlashPlayer", {"FlashRender", "skip", "finish"}},
        {"Comics", {"picture", "prev", "next", "skip", "finish"}},
        {"PhoneRing",
         {"LeftPersBig", "LeftPersSmall", "LeftPersName", "RightPersBig", "RightPersSmall", "RightPersName",
          "PhoneDialogText", "Continue"}},
    };
    for (const auto& [window, names] : windows)
        for (const char* name : names)
            EXPECT_NE(under(under(root, window), name), nullptr) << window << "/" << name;
    // Only the find-all map's entry writes the counts: the map of normal play
    // has no "Left:" that would stay without a number.
    for (const char* name : {"FarmNumber", "FarmNumberText"})
        EXPECT_EQ(under(under(root, "Map"), name), nullptr) << name;
    GUI::Widget* comics = under(root, "Comics");
    ASSERT_NE(under(comics, "picture"), nullptr);
    // Both times must be above zero, or the comic's picture would appear or vanish at once instead
    // of fading.
    EXPECT_GT(under(comics, "picture")->GetFadeInTime(), 0.f);
    EXPECT_GT(under(comics, "picture")->GetFadeOutTime(), 0.f);
    EXPECT_EQ(under(comics, "prev")->GetTag(), -1);
    EXPECT_EQ(under(comics, "next")->GetTag(), 1);
    // The last page's Finish stands where Next was: a click there turns on.
    EXPECT_EQ(under(comics, "finish")->GetArea(), under(comics, "next")->GetArea());
    EXPECT_EQ(set->flashPlayer.GetState(), 1);
    EXPECT_EQ(set->phoneRing.GetState(), 1);

    // Set before PlayFlash, which is given the bare name "story.swf" and no folder.
    app->GetFileServer()->setAssign("flash", "language:Flash/");
    ASSERT_TRUE(set->flashPlayer.PlayFlash("story.swf", "story_movie", ""));
    // The two key frames cut the movie's 120 frames into three equal stretches of 40. A new sample
    // movie needs these figures and the total below changed with it.
    EXPECT_EQ(set->flashPlayer.GetKeyFrames(), (std::vector<int32_t>{40, 80}));
    EXPECT_EQ(set->flashPlayer.GetPlayer()->GetTotalFrames(), 120);
    set->flashPlayer.Hide();
    set->scenePlayer.PlayScene("language:Comics/", "story", true, "", "");
    EXPECT_EQ(set->scenePlayer.GetPageCount(), 3);
    set->scenePlayer.Stop();
    // Build does not load this list, so the portraits have to be loaded here before HasImage can
    // find them in the "PhoneRings" group.
    hub->GetImageManager()->LoadList("images:PhoneRings/_images.list", "PhoneRings");
    for (const char* name : {"inspector_left_1", "inspector_left_0", "inspector_name", "informant_right_1",
                             "informant_right_0", "informant_name"})
        EXPECT_TRUE(hub->GetImageManager()->HasImage(name, "PhoneRings")) << name;
}

// The item dialogs and notices: their windows and widgets, the buttons'
// codes, the evidence box and the item places as the layouts put them.
TEST_F(SampleInGame, HoldTheItemDialogsAndNotices)
{
    if (!Build())
        GTEST_SKIP() << "needs the staged game";
    for (const std::string& line : Log())
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    ExpectWidgets({
        {"ItemIdent", {"DialogWindow", "text", "NPC", "IdentItem", "Continue"}},
        {"EventForItem", {"text", "NPC", "Continue"}},
        {"PickItem", {"text", "ItemArea", "Continue"}},
        {"PickEvidence", {"panel", "item_box", "Continue"}},
        {"InvCard", {"InvCardArea", "Continue"}},
        {"LocFinish", {"Ok"}},
        {"SearchFinish", {"Ok"}},
        {"PersonagesHelp", {"Personages", "Mira", "_pers_name", "_pers_about", "_ok"}},
        {"_Intro", {"btn_skip", "btn_next"}},
        {"Hint", {"text"}},
    });
    // Narrower than the table above, which would accept a "text" anywhere under ItemIdent: this
    // one has to be inside DialogWindow.
    EXPECT_NE(Find("DialogWindow")->FindChild("text", true), nullptr);
    // Comparing the pointers proves that the dialog took the text of its own window, since several
    // other windows hold a widget named "text" too.
    EXPECT_EQ(set->hint.GetTextWidget(), Find("Hint")->FindChild("text", true));
    EXPECT_NE(set->hint.GetShowSound(), nullptr);

    // Here the state after the next drawing is part of the case. Most dialogs fall back to 2, but
    // the intro keeps its answer: 3 stays 3 after a skip and 4 stays 4 after a next.
    const struct {
        const char* window;
        const char* button;
        CDialogBase* dialog;
        int code;
        int afterDrawing;
    } cases[] = {
        {"ItemIdent", "Continue", &set->itemIdent, 3, 2},     {"EventForItem", "Continue", &set->eventForItem, 3, 2},
        {"PickItem", "Continue", &set->pickItem, 3, 2},       {"PickEvidence", "Continue", &set->pickEvidence, 3, 2},
        {"InvCard", "Continue", &set->invCard, 3, 2},         {"LocFinish", "Ok", &set->locFinish, 3, 2},
        {"SearchFinish", "Ok", &set->searchFinish, 3, 2},     {"PersonagesHelp", "_ok", &set->helpPers, 3, 2},
        {"_Intro", "btn_skip", &set->intro, 3, 3},            {"_Intro", "btn_next", &set->intro, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "/" + c.button);
        // The intro comes up twice, so its second round also shows that Hide brings the state back
        // to 1 from the 3 that the first round left.
        EXPECT_EQ(c.dialog->GetState(), 1);
        c.dialog->Show();
        ClickButton(c.window, c.button);
        EXPECT_EQ(c.dialog->GetState(), c.code);
        Render([this] { Draw(); });
        EXPECT_EQ(c.dialog->GetState(), c.afterDrawing);
        c.dialog->Hide();
    }

    // The picked item's frame at 262, 184: its golden rim, the dark card inside.
    set->pickItem.SetText(u"A rusty key");
    set->pickItem.Show();
    Render([this] { Draw(); });
    EXPECT_EQ(Pixel(263, 184 + 200), 0xC0A060u);
    const uint32_t card = Pixel(262 + 30, 184 + 15);
    // Red sits in the top byte and blue in the lowest. Upper limits are enough to tell the dark
    // card from the golden rim: 0x161E34 passes with red 0x16 and blue 0x34, while 0xC0A060 fails
    // on both.
    EXPECT_LT(card >> 16, 0x30u);
    EXPECT_LT(card & 0xFF, 0x40u);
    set->pickItem.Hide();

    // The item places are where the widgets are drawn; the layout's box size changes nothing.
    EXPECT_EQ(set->itemIdent.GetItemRect(), Find("IdentItem")->GetRect());
    EXPECT_EQ(set->pickItem.GetItemAreaRect(), Find("ItemArea")->GetRect());
    EXPECT_EQ(set->pickEvidence.GetItemBoxRect(), Find("item_box")->GetRect());
    // Two different sizes are tried, so the check does not hold merely because one of them happens
    // to equal the layout's own box.
    const aRect window = set->pickEvidence.GetWindow()->GetArea();
    set->pickEvidence.SetItemBoxSize(300, 200);
    EXPECT_EQ(set->pickEvidence.GetWindow()->GetArea(), window);
    set->pickEvidence.SetItemBoxSize(360, 260);
    EXPECT_EQ(set->pickEvidence.GetItemBoxRect(), Find("item_box")->GetRect());

    // Mira's page, and the same page for someone the layout lacks.
    set->helpPers.ShowPersonage("Mira", "Mira_about");
    EXPECT_TRUE(Find("Mira")->IsVisible(true));
    EXPECT_EQ(Find("_pers_name")->GetText(), u"Mira, the detective");
    EXPECT_FALSE(Find("_pers_about")->GetText().empty());
    // Mira's picture is still up from the call before. It must go even though no other picture
    // takes its place, and the dialog itself stays open.
    set->helpPers.ShowPersonage("Stranger", "Mira_about");
    EXPECT_FALSE(Find("Mira")->IsVisible(true));
    EXPECT_TRUE(set->helpPers.IsVisible());
}

// The conversation's window and the game panel's conversation widgets; a
// balloon laid out on the sample font hangs under its arrow.
TEST_F(SampleInGame, HoldTheConversationWidgets)
{
    if (!Build())
        GTEST_SKIP() << "needs the staged game";
    ExpectWidgets({
        {"PersDialog", {"CurrPers", "per_ballon", "ArrowRight", "per_text", "NPCImage", "npc_ballon",
                        "ArrowLeftSide", "ArrowLeft", "npc_text"}},
        {"_SpyGameInterface", {"pers_name", "pers_about", "panel_topics", "skip_button"}},
        {"panel_topics", {"title_topics", "theme1", "theme2", "theme3", "theme4", "theme5", "theme6"}},
    });
    for (const char* name : {"per_ballon", "npc_ballon", "ArrowRight", "ArrowLeftSide", "ArrowLeft"})
        EXPECT_NE(dynamic_cast<GUI::StaticImage*>(Find(name))->GetImage(), nullptr) << name;
    EXPECT_EQ(Find("title_topics")->GetText(), u"Ask about");
    EXPECT_EQ(Find("skip_button")->GetText(), u"Skip");

    CDialogSpeakPersonages& talk = set->speakPersonages;
    EXPECT_EQ(talk.GetState(), 1);
    // The topics panel slides up from the top of the open inventory strip.
    EXPECT_EQ(talk.GetPanelShown(), aVec2(312.f, 448.f));
    // The two positions differ only in y, by 200 pixels. As y grows downwards, the hidden place is
    // the lower one.
    EXPECT_EQ(talk.GetPanelHidden(), aVec2(312.f, 648.f));
    talk.ShowPersBalloon(u"Good evening.", 900, 120);
    GUI::Widget* text = Find("per_text");
    GUI::Widget* balloon = Find("per_ballon");
    GUI::Widget* arrow = Find("ArrowRight");
    EXPECT_GT(text->GetWidth(), 16);
    // The text's width is limited to 320 plus 16. A short line such as this one must come out
    // narrower than that, but wider than the 16 alone.
    EXPECT_LT(text->GetWidth(), 320 + 16);
    // The given x of 900 is the balloon's right edge, so it grows to the left: a balloon 200 wide
    // starts at 700.
    EXPECT_EQ(balloon->GetArea().x + balloon->GetWidth(), 900);
    EXPECT_EQ(balloon->GetHeight(), text->GetHeight() + 32);
    // The arrow's tag in the layout serves as a vertical offset between arrow and balloon. With an
    // arrow 24 high and a tag of -4 the balloon starts at 120 + 24 - 4 = 140, overlapping the
    // arrow by 4 pixels.
    EXPECT_EQ(balloon->GetArea().y, 120 + arrow->GetHeight() + arrow->GetTag());
}
