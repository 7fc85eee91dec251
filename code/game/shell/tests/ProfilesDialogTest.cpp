// The profiles dialog driven by scripted input: keys and mouse injected into
// the real input server, GUI frames stepped with a pinned clock.
#include "game/shell/ProfilesManager.h"

#include "ShellTestFixture.h"
#include "platform/core/Clock.h"
#include "platform/input/Inject.h"
#include "platform/input/Input.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace inject = plat::input::inject;

constexpr uint8_t KeyEscape = 0x01, KeyBackspace = 0x0E, KeyEnter = 0x1C, KeyShift = 0x2A;
// Widget names of the rows in TestLayout, top to bottom; the index in this array is the row number
// that MarkerRow returns.
const char* const TestRows[] = {"row_a", "row_b", "row_c"};

// Three rows; "selection" and the windows as the game's layout has them.
const char* const TestLayout = R"(
template Row
{
    MultiClick      1
    MultiClickTime  0.5
    Visible         0
}

widget FadeProfileList
{
    AreaRect    0 0 1024 768
    Visible     0
    Modal       1

    window profiles_list
    {
        AreaRect    312 200 400 300
        statictext  list_title
        {
            AreaRect    10 10 380 30
            Text        Players
        }
        shape selection
        {
            AreaRect    20 50 360 30
            Static      1
            Visible     0
        }
        statictext row_a <Row>
        {
            AreaRect    30 50 340 30
            Tag         1
        }
        statictext row_b <Row>
        {
            AreaRect    30 90 340 30
            Tag         7
        }
        statictext row_c <Row>
        {
            AreaRect    30 130 340 30
            Tag         -1
        }
        stylebutton new_profile
        {
            AreaRect    20 250 100 30
        }
        stylebutton del_profile
        {
            AreaRect    150 250 100 30
        }
        stylebutton close
        {
            AreaRect    280 250 100 30
        }
    }
}

window create_new_profile
{
    AreaRect    312 284 400 200
    Visible     0
    Modal       1
    editbox name
    {
        AreaRect    20 40 360 30
    }
    statictext profile_exist
    {
        AreaRect    20 80 360 30
        Visible     0
    }
    stylebutton btn_ok
    {
        AreaRect    20 150 100 30
        Enabled     0
    }
    stylebutton btn_cancel
    {
        AreaRect    280 150 100 30
    }
}

window confirm_profile_delete
{
    AreaRect    362 309 300 150
    Visible     0
    Modal       1
    statictext name
    {
        AreaRect    20 20 260 30
    }
    stylebutton btn_yes
    {
        AreaRect    20 100 100 30
        Tag         1
    }
    stylebutton btn_no
    {
        AreaRect    180 100 100 30
    }
}
)";

// Builds a GUI, an input server and a ProfilesManager without a window or renderer, and offers
// helpers that act like a player. A test loads a layout first, as the manager knows no widgets
// before OneTimeInit. The helpers inject raw events and then step whole frames, so a click or key
// takes the same path through input server and GUI as real input.
class ProfilesDialogTest : public shelltest::Fixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the objects made here live
        // entirely within it.
        shelltest::Fixture::SetUp();
        MakeDir("userappdata:Lumvane Games/Vorn/");
        plat::input::Reset();
        // Nanoseconds, as Frame shows. With the clock pinned, time moves only when Frame advances
        // it, which keeps double-click timing independent of the machine's speed.
        plat::clock::Pin(7'000'000'000);
        aInputServer::Screen screen;
        screen.valid = true;
        // Game and client area have the same size, so mouse positions map one to one and Click can
        // pass widget coordinates straight on.
        screen.gameWidth = screen.clientWidth = 1024;
        screen.gameHeight = screen.clientHeight = 768;
        aInputServer::SetScreenMapping(std::make_shared<aInputServer::FixedScreen>(screen));
        input = std::make_unique<aInputServer>();
        gui = std::make_unique<GUI::Server>(nullptr, nullptr);
        // A plain pointer, not ownership: the input server has to outlive the GUI or be replaced
        // in it.
        gui->SetInputServer(input.get());
        gui->GetRoot()->SetArea(aRect(0, 0, 1024, 768));
        manager = std::make_unique<ProfilesManager>(current);
    }
    void TearDown() override
    {
        // Reverse order of creation: the manager works on the GUI's widgets, and the GUI holds a
        // pointer to the input server.
        manager.reset();
        gui.reset();
        input.reset();
        locale.reset();
        // The screen mapping, clock and injected input are global and would otherwise leak into
        // the next test.
        aInputServer::SetScreenMapping(nullptr);
        plat::clock::Unpin();
        plat::input::Reset();
        shelltest::Fixture::TearDown();
    }

    // Loads a layout and wires the manager to it.
    void LoadLayout(const std::string& path)
    {
        // The order matters: the manager can be wired only to a tree that is already loaded and
        // initialized.
        gui->Load(path);
        gui->InitializeWidgets();
        manager->OneTimeInit(gui->GetRoot());
    }
    void LoadTestLayout()
    {
        const std::string path = root + "Profiles.agui";
        shelltest::WriteBytes(path, TestLayout);
        LoadLayout(path);
    }
    void LoadTexts(const std::string& text)
    {
        // Call this before the dialog needs a text. Tests that skip it leave locale null, and the
        // manager then has to manage without texts.
        const std::string path = root + "Main.txt";
        shelltest::WriteBytes(path, text);
        locale = std::make_unique<aLocaleServer>();
        locale->LoadFile(path, "");
    }

    // Searches the whole tree below the root, or below the given window. The window is needed for
    // "name", which exists both in create_new_profile and in confirm_profile_delete. Gives null
    // when the window or the widget is not found.
    GUI::Widget* W(const std::string& name, const std::string& window = "") const
    {
        GUI::Widget* parent = window.empty() ? gui->GetRoot() : gui->GetRoot()->FindChild(window, true);
        return parent ? parent->FindChild(name, true) : nullptr;
    }
    bool Shown(const std::string& name, const std::string& window = "") const
    {
        GUI::Widget* w = W(name, window);
        // A widget that does not exist counts as not shown.
        return w && w->IsVisible(false);
    }
    // The widget must exist, as the pointer is not checked; the same goes for NameText.
    bool Enabled(const std::string& name) const { return W(name)->IsEnabled(false); }
    std::u16string NameText() const { return W("name", "create_new_profile")->GetText(); }

    void Frame()
    {
        // 50,000,000 ns is the same 0.05 s that the GUI is given below, so clock and GUI time stay
        // in step. Input is updated before the GUI so that events injected before this call are
        // handled in this very frame.
        plat::clock::Advance(50'000'000);
        input->Update();
        gui->Update(0.05f);
    }
    // Press and release get a frame each; injected together, they would reach the GUI in a single
    // update.
    void Tap(uint8_t key)
    {
        inject::KeyDown(key);
        Frame();
        inject::KeyUp(key);
        Frame();
    }
    // Types the text with the US layout's keys.
    void Type(const std::string& text)
    {
        // Looks for the key by trying each code, first without and then with Shift, and keeps the
        // first that yields the character. A capital letter is thus found with shift = 1 and a
        // small one with shift = 0.
        for (char c : text) {
            int key = 0, shift = 0;
            for (int k = 1; k < 256 && !key; ++k)
                for (int s : {0, 1})
                    if (!key && GUI::Server::KeyToChar(k, s) == uint8_t(c))
                        key = k, shift = s;
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_NE(key, 0) << c;
            // Shift goes down without a frame of its own, so it arrives in the same update as the
            // key, ahead of it. Its release below does get a frame, so that the next character
            // starts unshifted.
            if (shift)
                inject::KeyDown(KeyShift);
            Tap(uint8_t(key));
            if (shift) {
                inject::KeyUp(KeyShift);
                Frame();
            }
        }
    }
    // Presses and releases the left button over the middle of the widget.
    void Click(const std::string& name, const std::string& window = "")
    {
        GUI::Widget* w = W(name, window);
        ASSERT_NE(w, nullptr) << name;
        const aRect r = w->GetRect();
        // The move gets its own frame, so the GUI knows which widget is under the cursor before
        // the button goes down.
        inject::MouseMove(r.x + r.width / 2, r.y + r.height / 2);
        Frame();
        inject::MouseButton(aInputServer::Left, true);
        Frame();
        inject::MouseButton(aInputServer::Left, false);
        Frame();
    }
    // The cursor is still over the widget after Click. The second press is handled two frames
    // after the first, 0.1 s later, well within the 0.5 s of MultiClickTime in the test layout.
    void DoubleClick(const std::string& name)
    {
        Click(name);
        inject::MouseButton(aInputServer::Left, true);
        Frame();
        inject::MouseButton(aInputServer::Left, false);
        Frame();
    }
    // The names shown by the visible rows, top to bottom.
    std::vector<std::string> Rows() const
    {
        // Row texts are UTF-16 while profile names are Windows-1251, so they are converted for
        // comparison with plain strings.
        std::vector<std::string> names;
        for (const char* row : TestRows)
            if (W(row)->IsVisible(true))
                names.push_back(a_wideToCp1251(W(row)->GetText()));
        return names;
    }
    // The row the marker stands beside, or -1 while it is hidden.
    int MarkerRow() const
    {
        GUI::Widget* marker = W("selection");
        // Asked with true, unlike in Shown: the answer must not depend on the list window, because
        // tests also read rows and marker while that window is hidden.
        if (!marker->IsVisible(true))
            return -1;
        // Marker and rows are children of the same window, so their y values can be compared
        // directly: a marker at y 90 stands beside row_b and gives 1. A visible marker that
        // matches no row gives -2, which no test expects.
        for (int i = 0; i < 3; ++i)
            if (W(TestRows[i])->GetArea().y == marker->GetArea().y)
                return i;
        return -2;
    }
    // Creates the first profiles through the dialog.
    void CreateProfiles(const std::vector<std::string>& names)
    {
        // Copes with whatever mode the previous name left behind: a closed dialog is opened again,
        // and from the list the name window is opened by its button. In the remaining case the
        // name window is already up and takes the text at once. With two or more names the dialog
        // ends up open on the list.
        for (const std::string& name : names) {
            if (manager->GetDialogMode() == ProfilesManager::ModeClosed) {
                ASSERT_TRUE(manager->ShowDialog(false));
            }
            if (manager->GetDialogMode() == ProfilesManager::ModeList)
                Click("new_profile");
            Type(name);
            Tap(KeyEnter);
        }
    }

    // The manager is constructed with this profile and puts the chosen one into it, which is how
    // tests see the outcome. Declared before the manager, so it also outlives it.
    Profile current;
    std::unique_ptr<aLocaleServer> locale;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<GUI::Server> gui;
    std::unique_ptr<ProfilesManager> manager;
};

} // namespace

TEST_F(ProfilesDialogTest, RowsAreTheTaggedChildrenOfTheList)
{
    LoadTestLayout();
    ASSERT_EQ(manager->GetRowCount(), 3u);
    // The layout gives the rows the tags 1, 7 and -1: any non-zero tag marks a row, and wiring
    // replaces it with the row's index. The title has no tag and is not counted, nor is btn_yes,
    // whose tag lies outside the list.
    EXPECT_EQ(W("row_a")->GetTag(), 0);
    EXPECT_EQ(W("row_b")->GetTag(), 1);
    EXPECT_EQ(W("row_c")->GetTag(), 2);
    EXPECT_EQ(W("list_title")->GetTag(), 0);
    // Wired once per tree: a second call changes nothing.
    manager->OneTimeInit(gui->GetRoot());
    EXPECT_EQ(manager->GetRowCount(), 3u);
}

TEST_F(ProfilesDialogTest, FirstProfileTypedAndEntered)
{
    // Differs from the default, so the check after creation shows that a new profile takes its
    // display options from the current one.
    current.fullScreen = false;
    LoadTestLayout();
    manager->Load();
    ASSERT_TRUE(manager->ShowDialog(true));
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeFirstProfile);
    EXPECT_TRUE(Shown("create_new_profile"));
    EXPECT_FALSE(Shown("FadeProfileList"));
    EXPECT_EQ(gui->GetFocused(), W("name", "create_new_profile"));
    EXPECT_FALSE(Enabled("btn_ok"));

    // Blanks only: OK stays off and Enter does nothing.
    Type("  ");
    EXPECT_EQ(NameText(), u"  ");
    EXPECT_FALSE(Enabled("btn_ok"));
    Tap(KeyEnter);
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeFirstProfile);
    EXPECT_TRUE(manager->GetProfiles().empty());

    // Added to the two blanks already typed, so the full text is "  Ann Lee " and both ends need
    // trimming.
    Type("Ann Lee ");
    EXPECT_TRUE(Enabled("btn_ok"));
    Tap(KeyEnter);
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeClosed);
    EXPECT_FALSE(Shown("create_new_profile"));
    EXPECT_EQ(gui->GetFocused(), nullptr);
    ASSERT_EQ(manager->GetProfiles().size(), 1u);
    EXPECT_EQ(current.name, "Ann Lee"); // blanks trimmed at both ends
    EXPECT_FALSE(current.fullScreen);
    EXPECT_TRUE(log.HasLine("Created new profile \"Ann Lee\""));
    EXPECT_TRUE(fs::exists(Disk(ProfilesManager::GetFileName())));
    // Rows and marker follow the list even while it is not shown.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann Lee"}));
    EXPECT_EQ(MarkerRow(), 0);
    EXPECT_FALSE(manager->ShowDialog(true)); // a profile exists now
}

TEST_F(ProfilesDialogTest, EscapeGivesTheDefaultName)
{
    struct Case {
        const char* texts;
        std::string name;
    } cases[] = {
        {"default_player = \"\xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA\"\n", "\xC8\xE3\xF0\xEE\xEA"}, // Cyrillic Igrok
        {"", "Player"}, // the text is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager has an empty list, so each case starts as a first launch. It is wired to
        // the new widgets later, in LoadTestLayout.
        manager = std::make_unique<ProfilesManager>(current);
        locale.reset();
        if (*c.texts)
            LoadTexts(c.texts);
        gui.reset(); // one GUI server at a time
        gui = std::make_unique<GUI::Server>(nullptr, nullptr);
        gui->SetInputServer(input.get());
        gui->GetRoot()->SetArea(aRect(0, 0, 1024, 768));
        LoadTestLayout();
        ASSERT_TRUE(manager->ShowDialog(true));
        // Typed only to be thrown away: Escape must use the default name and not the text in the
        // box.
        Type("Bob");
        Tap(KeyEscape);
        EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeClosed);
        EXPECT_FALSE(Shown("create_new_profile"));
        ASSERT_EQ(manager->GetProfiles().size(), 1u);
        EXPECT_EQ(manager->GetSelected(), 0);
        EXPECT_EQ(current.name, c.name);
        EXPECT_EQ(Rows(), (std::vector<std::string>{c.name}));
        // Removes the saved list so that the next case does not find this one's profile on disk.
        fs::remove(Disk(ProfilesManager::GetFileName()));
    }
}

TEST_F(ProfilesDialogTest, ExistingNameShowsTheWarningAndSelectsIt)
{
    LoadTestLayout();
    CreateProfiles({"Player", "Bob"});
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeList);
    EXPECT_TRUE(Shown("FadeProfileList"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Player", "Bob"}));
    EXPECT_EQ(MarkerRow(), 1);

    Click("new_profile");
    EXPECT_TRUE(Shown("create_new_profile"));
    EXPECT_EQ(NameText(), u""); // emptied
    EXPECT_EQ(gui->GetFocused(), W("name", "create_new_profile"));
    // Differs from "Player" only in case, which still counts as the same name: nothing is added,
    // and the existing profile gets selected instead.
    Type("player");
    Tap(KeyEnter);
    EXPECT_TRUE(Shown("profile_exist"));
    EXPECT_TRUE(Shown("create_new_profile"));
    EXPECT_EQ(manager->GetProfiles().size(), 2u);
    EXPECT_EQ(manager->GetSelected(), 0);
    EXPECT_EQ(MarkerRow(), 0);

    // Editing the name takes the warning away.
    Tap(KeyBackspace);
    EXPECT_FALSE(Shown("profile_exist"));

    // Escape or Cancel with profiles present only closes the window.
    for (bool escape : {true, false}) {
        // The first pass uses the window left open by the steps above; only the second has to open
        // it again.
        if (!escape) {
            Click("new_profile");
            Type("Zed");
        }
        if (escape)
            Tap(KeyEscape);
        else
            Click("btn_cancel");
        EXPECT_FALSE(Shown("create_new_profile"));
        EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeList);
        EXPECT_EQ(manager->GetProfiles().size(), 2u);
    }

    // OK creates.
    Click("new_profile");
    // Starts with an existing name but is longer, so it counts as a new one: names are compared
    // whole.
    Type("players");
    Click("btn_ok");
    EXPECT_FALSE(Shown("create_new_profile"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Player", "Bob", "players"}));
    EXPECT_EQ(MarkerRow(), 2);
    // As many profiles as rows: no more can be made.
    EXPECT_FALSE(Enabled("new_profile"));
    EXPECT_TRUE(Enabled("del_profile"));
}

TEST_F(ProfilesDialogTest, ChoosingFromTheList)
{
    LoadTestLayout();
    CreateProfiles({"Ann", "Bob"});
    Click("close");
    EXPECT_FALSE(Shown("FadeProfileList"));
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeClosed);
    // Closing the list makes the selected profile current, here the one created last.
    EXPECT_EQ(current.name, "Bob");

    // Changed directly in the current profile, as the game would. The checks below expect it to
    // stay with Bob: Ann shows her own default of 0.5, and Bob has 0.25 again when he is chosen
    // later.
    current.musicVolume = 0.25f;
    ASSERT_TRUE(manager->ShowDialog(false));
    EXPECT_TRUE(Shown("FadeProfileList"));
    EXPECT_TRUE(Shown("profiles_list"));
    EXPECT_EQ(MarkerRow(), 1);
    Click("row_a");
    EXPECT_EQ(manager->GetSelected(), 0);
    EXPECT_EQ(MarkerRow(), 0);
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeList); // a single click only selects
    Click("close");
    EXPECT_EQ(current.name, "Ann");
    EXPECT_FLOAT_EQ(current.musicVolume, 0.5f);

    // A double click on a row chooses it and closes the list.
    ASSERT_TRUE(manager->ShowDialog(false));
    DoubleClick("row_b");
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeClosed);
    EXPECT_FALSE(Shown("FadeProfileList"));
    EXPECT_EQ(current.name, "Bob");
    EXPECT_FLOAT_EQ(current.musicVolume, 0.25f); // Bob's own settings were kept
}

TEST_F(ProfilesDialogTest, DeletingAsksFirst)
{
    LoadTestLayout();
    CreateProfiles({"Ann", "Bob", "Cy"});
    // A newly created profile becomes the selected one, so Delete refers to Cy without a click on
    // a row.
    EXPECT_EQ(manager->GetSelected(), 2);

    Click("del_profile");
    EXPECT_TRUE(Shown("confirm_profile_delete"));
    EXPECT_EQ(W("name", "confirm_profile_delete")->GetText(), u"Cy");
    Click("btn_no");
    EXPECT_FALSE(Shown("confirm_profile_delete"));
    EXPECT_EQ(manager->GetProfiles().size(), 3u);

    Click("del_profile");
    Click("btn_yes");
    EXPECT_FALSE(Shown("confirm_profile_delete"));
    EXPECT_TRUE(log.HasLine("Profile \"Cy\" deleted"));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(manager->GetSelected(), 1); // the new last entry
    EXPECT_EQ(MarkerRow(), 1);
    EXPECT_TRUE(Enabled("new_profile"));
    {
        // A second manager with its own profile reads the list from disk, which shows that the
        // deletion was saved and not just made in memory.
        Profile reloaded;
        ProfilesManager again(reloaded);
        again.Load();
        EXPECT_EQ(again.GetProfiles().size(), 2u);
    }

    // Now the first entry goes. The selection stays at index 0, which Bob moves up into.
    Click("row_a");
    Click("del_profile");
    EXPECT_EQ(W("name", "confirm_profile_delete")->GetText(), u"Ann");
    Click("btn_yes");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(MarkerRow(), 0);
    // The only profile cannot be deleted.
    EXPECT_FALSE(Enabled("del_profile"));
    Click("close");
    EXPECT_EQ(current.name, "Bob");
}

TEST_F(ProfilesDialogTest, SampleLayout)
{
    // Points the fonts assign at a folder below the test's own root.
    server->setAssign("fonts", root + "fonts/"); // the font files are not needed here
    LoadLayout(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/Language/English/GUI/Profiles.agui");
    for (const char* name : {"FadeProfileList", "profiles_list", "create_new_profile", "confirm_profile_delete",
                             "selection", "profile_exist", "new_profile", "del_profile", "close", "btn_ok",
                             "btn_cancel", "btn_yes", "btn_no"})
        EXPECT_NE(W(name), nullptr) << name;
    EXPECT_TRUE(W("name", "create_new_profile")->IsType("Editbox"));
    // This layout has six rows named profile_row_N. Rows and MarkerRow look up the names in
    // TestLayout and cannot be used here, so the rows are asked for by name.
    EXPECT_EQ(manager->GetRowCount(), 6u);
    // Loading problems are logged and do not stop the test, so the log is searched for them.
    EXPECT_FALSE(log.HasFragment("invalid"));
    EXPECT_FALSE(log.HasFragment("template '"));
    for (const char* window : {"FadeProfileList", "create_new_profile", "confirm_profile_delete"})
        EXPECT_FALSE(Shown(window)) << window;

    ASSERT_TRUE(manager->ShowDialog(true));
    EXPECT_FALSE(Enabled("btn_ok"));
    Type("Ann");
    Tap(KeyEnter);
    // Entering the first profile closed the dialog, so it is opened again, this time on the list.
    ASSERT_TRUE(manager->ShowDialog(false));
    Click("new_profile");
    Type("Bob");
    Click("btn_ok");
    EXPECT_EQ(W("profile_row_2")->GetText(), u"Bob");
    Click("del_profile");
    EXPECT_EQ(W("name", "confirm_profile_delete")->GetText(), u"Bob");
    Click("btn_yes");
    // After Bob's deletion Ann is the only profile left; the double click also shows that the
    // sample's own rows react to it.
    DoubleClick("profile_row_1");
    EXPECT_EQ(manager->GetDialogMode(), ProfilesManager::ModeClosed);
    EXPECT_FALSE(Shown("FadeProfileList"));
    EXPECT_EQ(current.name, "Ann");
}
