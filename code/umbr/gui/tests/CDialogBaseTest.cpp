// The dialog base: state word, show and hide, result codes written by widget
// events, subscriptions removed with the dialog.
#include "umbr/gui/CDialogBase.h"

#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/gui/MouseEventArgs.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Answers each lookup with null or false, so the server and its widgets run here without artwork.
class NoImages : public aImageManagerInterface {
public:
    aImage* GetImage(const std::string&, const std::string&) override { return nullptr; }
    bool HasImage(const std::string&, const std::string&) override { return false; }
};

// Stands in for the sound side the same way: no sound is ever found, and AddFileToTask drops what
// it is given.
class NoSounds : public aAmbientSoundSystem::SoundManager {
public:
    bool HasSound(const std::string&, const std::string&) override { return false; }
    aSound* GetSound(const std::string&, const std::string&) override { return nullptr; }
    bool HasTaskPath(const std::string&) override { return false; }
    void AddFileToTask(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    bool UnloadFile(const std::string&, const std::string&) override { return false; }
};

// A dialog written the way every game dialog is.
class TestDialog : public CDialogBase {
public:
    // The default name matches the window in the layout that MakeServer writes. Another name gives
    // a dialog whose window cannot be found, which MissingWindowIsLoggedAndHarmless uses.
    explicit TestDialog(std::string windowName = "TestDlg") : m_windowName(std::move(windowName)) {}

    // Looks up the window and connects its buttons, then lets the base finish. The order matters:
    // the base hides the dialog through the virtual Hide and logs a missing window, so m_window
    // has to be set by then.
    void OneTimeInit() override
    {
        // State 0 means not yet initialised. Without this guard a second call would look up the
        // window and subscribe again.
        if (m_state != 0)
            return;
        // TestDlg sits inside Frame, not directly under the root, so the search has to go deeper
        // than the first level.
        m_window = GetRootWindow()->FindChild(m_windowName, true);
        if (m_window) {
            m_window->SetNotifyRender(true);
            // Code 2 equals the state that Show sets, so drawing the window wipes out a 3 or 4
            // left by a button.
            SubscribeResult(m_window, "BeginRender", 2);
            SubscribeResult(m_window->FindChild("OkBtn", true), "Click", 3);
            SubscribeResult(m_window->FindChild("CancelBtn", true), "Click", 4);
            SubscribeEvent(m_window->FindChild("HelpBtn", true), "Click", &TestDialog::OnHelp);
            SubscribeEvent(m_window->FindChild("CloseBtn", true), "Click", &TestDialog::OnCloseEvent);
        }
        // Moves the state from 0 to 1 even when no window was found.
        CDialogBase::OneTimeInit();
    }
    void Hide() override
    {
        // Counts calls that arrive through the virtual function, from the base's OneTimeInit and
        // its close handler as well as from the tests.
        ++hideCalls;
        CDialogBase::Hide();
    }
    // Returning true marks the event as handled, which is what Click reports back.
    bool OnHelp(const GUI::EventArgs&)
    {
        ++helpClicks;
        return true;
    }
    using CDialogBase::GetWidgetRecords;

    int hideCalls = 0;
    int helpClicks = 0;

private:
    std::string m_windowName;
};

class CDialogBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeServer();
    }
    void TearDown() override
    {
        server.reset();
    }
    // Builds a server with a fresh widget tree from a layout written to the test's folder. A test
    // may call it again to replace the server halfway through.
    void MakeServer()
    {
        // Ends the old server before the new one is constructed. With the assignment alone, the
        // old destructor would run after the new constructor.
        server.reset();
        server = std::make_unique<GUI::Server>(&images, &sounds);
        const std::filesystem::path path = dir / "dialogs.agui";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(path) << "window Frame\n{\n  AreaRect 0 0 400 300\n"
                               "  window TestDlg\n  {\n    AreaRect 10 20 200 100\n"
                               "    window OkBtn\n    {\n      AreaRect 0 0 50 20\n    }\n"
                               "    window CancelBtn\n    {\n      AreaRect 60 0 50 20\n    }\n"
                               "    window HelpBtn\n    {\n      AreaRect 120 0 50 20\n    }\n"
                               "    window CloseBtn\n    {\n      AreaRect 0 50 50 20\n    }\n"
                               "  }\n"
                               "  window Other\n  {\n    AreaRect 0 0 10 10\n  }\n"
                               "}\n";
        server->Load(path.string());
        server->InitializeWidgets();
    }
    GUI::Widget* Find(const std::string& name) { return server->GetRoot()->FindChild(name, true); }
    // Launches the event straight at the widget, so neither mouse position nor visibility plays a
    // part. The name must exist in the layout, because the result of Find is used unchecked.
    bool Click(const std::string& name)
    {
        GUI::Widget* w = Find(name);
        GUI::MouseEventArgs args(w);
        w->LaunchEvent("Click", args);
        return args.handled;
    }
    // Declared ahead of log and dir, because both are initialised from it and members are built in
    // declaration order.
    testkit::LogFolder folder{"dialogs_"};
    testkit::LogCapture& log = folder.log;
    const std::filesystem::path dir = folder.dir.Dir();
    NoImages images;
    NoSounds sounds;
    // Declared after images and sounds, whose addresses it is given, so it would also be destroyed
    // before them.
    std::unique_ptr<GUI::Server> server;
};

} // namespace

TEST_F(CDialogBaseTest, ShowAndHideOnlyAfterOneTimeInit)
{
    TestDialog dlg;
    EXPECT_EQ(CDialogBase::GetRootWindow(), server->GetRoot());
    EXPECT_EQ(dlg.GetState(), 0);
    EXPECT_EQ(dlg.GetWindow(), nullptr);
    dlg.Show(); // before the layouts: harmless
    dlg.Hide();
    EXPECT_EQ(dlg.GetState(), 0);
    EXPECT_TRUE(Find("TestDlg")->IsVisible(true));
    // The early Hide above already counted one call, so the counter starts afresh for OneTimeInit.
    dlg.hideCalls = 0;

    dlg.OneTimeInit();
    EXPECT_EQ(dlg.GetWindow(), Find("TestDlg"));
    EXPECT_EQ(dlg.GetState(), 1);
    EXPECT_EQ(dlg.hideCalls, 1); // the dialog's own Hide, through the virtual call
    EXPECT_FALSE(dlg.IsVisible());
    dlg.OneTimeInit();
    EXPECT_EQ(dlg.hideCalls, 1);

    // Puts the hover on another widget first, so that Show can be seen to clear it.
    server->SetMouseOverWidget(Find("Other"));
    ASSERT_EQ(server->GetHovered(), Find("Other"));
    dlg.Show();
    EXPECT_EQ(dlg.GetState(), 2);
    EXPECT_TRUE(dlg.IsVisible());
    EXPECT_TRUE(dlg.Update(0.1f));
    EXPECT_EQ(Find("Frame")->GetDrawOrder().back(), Find("TestDlg")); // raised
    EXPECT_EQ(server->GetHovered(), nullptr);
    // The same numbers as the AreaRect of TestDlg in the layout.
    EXPECT_EQ(dlg.GetRect(), aRect(10, 20, 200, 100));

    dlg.Hide();
    EXPECT_EQ(dlg.GetState(), 1);
    EXPECT_FALSE(dlg.IsVisible());
    EXPECT_FALSE(dlg.Update(0.1f));

    // The window's own flag: a hidden parent does not count.
    dlg.Show();
    Find("Frame")->SetVisible(false);
    EXPECT_TRUE(dlg.IsVisible());
    // SetWindowVisible leaves the state alone.
    dlg.SetWindowVisible(false);
    EXPECT_FALSE(dlg.IsVisible());
    // Still 2 although the window is hidden: the state word and the window's visibility can
    // differ.
    EXPECT_EQ(dlg.GetState(), 2);
}

TEST_F(CDialogBaseTest, ResultCodesLastUntilTheWindowIsDrawnAgain)
{
    TestDialog dlg;
    dlg.OneTimeInit();
    dlg.Show();
    // Each state here is the code that TestDialog::OneTimeInit gave to that button.
    struct Case {
        const char* button;
        int state;
    } cases[] = {{"OkBtn", 3}, {"CancelBtn", 4}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Click(c.button)) << c.button;
        EXPECT_EQ(dlg.GetState(), c.state) << c.button;
        dlg.RenderWindow(); // BeginRender of the window writes 2
        EXPECT_EQ(dlg.GetState(), 2) << c.button;
    }
    // A method handler leaves the state alone.
    EXPECT_TRUE(Click("HelpBtn"));
    EXPECT_EQ(dlg.helpClicks, 1);
    EXPECT_EQ(dlg.GetState(), 2);
    // The close handler hides through the dialog's Hide.
    EXPECT_TRUE(Click("CloseBtn"));
    EXPECT_EQ(dlg.GetState(), 1);
    // The first of the two calls came from OneTimeInit, the second from the click.
    EXPECT_EQ(dlg.hideCalls, 2);
    EXPECT_FALSE(dlg.IsVisible());
}

TEST_F(CDialogBaseTest, OneRecordPerWidgetName)
{
    TestDialog dlg;
    dlg.OneTimeInit();
    dlg.Show();
    // A second widget of the same name shares the record: the first code wins.
    auto twin = std::make_unique<GUI::Widget>("OkBtn");
    // A widget made by hand, outside the layout, gets its Click event here so that there is
    // something to subscribe to and launch.
    twin->AddEvent("Click");
    // Refused because the record named OkBtn already holds code 3. The 7 is dropped and the twin
    // gets no connection.
    EXPECT_FALSE(dlg.SubscribeResult(twin.get(), "Click", 7));
    EXPECT_TRUE(Click("OkBtn"));
    EXPECT_EQ(dlg.GetState(), 3);
    GUI::MouseEventArgs args(twin.get());
    twin->LaunchEvent("Click", args);
    EXPECT_FALSE(args.handled); // not subscribed
    // Further method handlers add connections to the same record.
    dlg.SubscribeEvent(Find("OkBtn"), "Click", &TestDialog::OnHelp);
    const auto& records = dlg.GetWidgetRecords();
    ASSERT_EQ(records.count("OkBtn"), 1u);
    EXPECT_EQ(records.at("OkBtn").resultCode, 3);
    // One connection for the result code and one for OnHelp; both run on the next click.
    EXPECT_EQ(records.at("OkBtn").connections.size(), 2u);
    Click("OkBtn");
    EXPECT_EQ(dlg.helpClicks, 1);

    // An event from a widget without a record is not handled.
    GUI::Widget stranger("Stranger");
    // Two ways to have no record: a widget whose name is unknown to the dialog, and plain event
    // arguments that carry no widget.
    GUI::WidgetEventArgs strangerArgs(&stranger);
    EXPECT_FALSE(dlg.OnResultEvent(strangerArgs));
    EXPECT_FALSE(dlg.OnResultEvent(GUI::EventArgs()));
}

TEST_F(CDialogBaseTest, SubscriptionsEndWithTheDialog)
{
    // The events belong to the widgets, not to the dialog, so these pointers stay good after the
    // dialog in the inner block is gone.
    GUI::Event* click = Find("OkBtn")->GetEvent("Click");
    GUI::Event* render = Find("TestDlg")->GetEvent("BeginRender");
    ASSERT_NE(click, nullptr);
    // Taken as a baseline, so the check does not depend on the event starting without subscribers.
    const size_t before = click->GetSubscriberCount();
    {
        TestDialog dlg;
        dlg.OneTimeInit();
        EXPECT_EQ(click->GetSubscriberCount(), before + 1);
        EXPECT_EQ(render->GetSubscriberCount(), 1u);
    }
    EXPECT_EQ(click->GetSubscriberCount(), before);
    EXPECT_EQ(render->GetSubscriberCount(), 0u);
    EXPECT_FALSE(Click("OkBtn"));
    EXPECT_FALSE(Click("HelpBtn"));

    // DisconnectAll keeps the records, codes back to -1, so a code may be given again.
    TestDialog dlg;
    dlg.OneTimeInit();
    dlg.Show();
    dlg.DisconnectAll();
    EXPECT_EQ(dlg.GetWidgetRecords().at("OkBtn").resultCode, -1);
    EXPECT_TRUE(dlg.GetWidgetRecords().at("OkBtn").connections.empty());
    EXPECT_FALSE(Click("OkBtn"));
    // The click no longer reaches the dialog, so the state keeps the 2 from Show instead of
    // becoming 3.
    EXPECT_EQ(dlg.GetState(), 2);
    EXPECT_TRUE(dlg.SubscribeResult(Find("OkBtn"), "Click", 9));
    Click("OkBtn");
    // A code is written to the state as it is; 9 has no meaning to the base.
    EXPECT_EQ(dlg.GetState(), 9);
}

TEST_F(CDialogBaseTest, WidgetsDestroyedBeforeTheDialog)
{
    TestDialog dlg;
    dlg.OneTimeInit();
    // The dialog is a local, so its destructor also runs after this, with the widgets already
    // gone. Neither it nor DisconnectAll may touch them.
    server.reset(); // the tree goes first: the dialog's connections are already ended
    dlg.DisconnectAll();
    SUCCEED();
}

TEST_F(CDialogBaseTest, MissingWindowIsLoggedAndHarmless)
{
    TestDialog dlg("NoSuchWindow");
    dlg.OneTimeInit();
    // The state goes through 1, 2 and 1 as usual; visibility and rectangle are what show that
    // there is no window.
    EXPECT_EQ(dlg.GetState(), 1);
    dlg.Show();
    EXPECT_EQ(dlg.GetState(), 2);
    EXPECT_FALSE(dlg.IsVisible());
    EXPECT_EQ(dlg.GetRect(), aRect());
    dlg.RenderWindow();
    dlg.Hide();
    EXPECT_EQ(dlg.GetState(), 1);
    EXPECT_FALSE(dlg.SubscribeResult(nullptr, "Click", 3));
    dlg.SubscribeEvent(nullptr, "Click", &TestDialog::OnHelp);
    EXPECT_TRUE(log.HasLine("CDialogBase::OneTimeInit - dialog window not found"));
    EXPECT_TRUE(log.HasLine("CDialogBase - no widget to subscribe to"));
}

// The root is reached through a static function, so a root remembered from the first server would
// be a dangling pointer after MakeServer. The first dialog is there to give such a value the
// chance to be stored.
TEST_F(CDialogBaseTest, DialogsMadeAfterANewServerUseItsRoot)
{
    { TestDialog first; }
    MakeServer();
    TestDialog dlg;
    EXPECT_EQ(CDialogBase::GetRootWindow(), server->GetRoot());
    dlg.OneTimeInit();
    EXPECT_EQ(dlg.GetWindow(), Find("TestDlg"));
}
