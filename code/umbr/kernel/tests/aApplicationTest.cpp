/*
 * Drives an application object through start, shutdown, a second launch and a crash, then checks
 * the folders, log lines, message boxes and exit codes that result. The fixture gives the tests
 * private user folders, so a log path can be built from the data folder, the company and the
 * application name. Log contents are mostly read after Shutdown, once the closing lines are
 * written. The second launch and the crash run in forked children, whose results come back as exit
 * codes and files. The error text test does without the fixture and manages its own message box
 * hook.
 */
#include "umbr/kernel/testing/aApplicationTestApp.h"

#include "platform/core/InstanceGuard.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The empty subclass gives the shared fixture this suite's name, since TEST_F takes the suite name
// from the class.
class aApplicationInit : public testkit::app::AppFixture {};
} // namespace
using testkit::app::TestApp;

namespace {
// The 65-dash rule expected below the log's opening line and twice after the drive list.
const std::string Dashes(65, '-');
}

TEST_F(aApplicationInit, FolderNamesFollowTheCompany)
{
    // An empty company drops its path level altogether: "" gives "userappdata:Vorn/", while
    // "Lumvane Games" gives "userappdata:Lumvane Games/Vorn/". The disk field is the same path
    // below the data folder, without the trailing slash.
    struct Case {
        const char* company;
        const char* userData;
        const char* allUsers;
        const char* savedGames;
        const char* disk;
    } cases[] = {
        {"", "userappdata:Vorn/", "allappdata:Vorn/", "userprof:Saved Games/Vorn/", "Vorn"},
        {"Lumvane Games", "userappdata:Lumvane Games/Vorn/", "allappdata:Lumvane Games/Vorn/",
         "userprof:Saved Games/Lumvane Games/Vorn/", "Lumvane Games/Vorn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        // Both rows share one temporary root, but their disk paths differ, so folders left by the
        // first row can't satisfy the checks of the second.
        TestApp app;
        ASSERT_EQ(app.Init("Vorn", "", c.company), 0);
        EXPECT_EQ(app.GetUserDataFolder(), c.userData);
        EXPECT_EQ(app.GetAllUsersDataFolder(), c.allUsers);
        EXPECT_EQ(app.GetSavedGamesFolder(), c.savedGames);
        EXPECT_EQ(app.GetScreenshotsFolder(), std::string(c.userData) + "ScreenShots/");
        EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / c.disk));
        EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "Saved Games" / c.disk));
        // Init creates the data and saved games folders, yet the screenshots folder is so far just
        // a name.
        EXPECT_FALSE(std::filesystem::exists(DataFolder() / c.disk / "ScreenShots"));
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / c.disk / "umbr.log"));
        app.Shutdown();
    }
}

// Temporary files that killed writes left in the folders the game writes to go
// at the next start; everything else stays.
TEST_F(aApplicationInit, StartRemovesLeftoversOfInterruptedWrites)
{
    namespace fsys = std::filesystem;
    // These are the paths Init derives from "Vorn" and "Lumvane Games". They are filled before
    // Init because the cleanup happens during start.
    const fsys::path data = DataFolder() / "Lumvane Games/Vorn";
    const fsys::path saved = DataFolder() / "Saved Games/Lumvane Games/Vorn";
    const fsys::path shots = data / "ScreenShots";
    for (const fsys::path& folder : {data, saved, shots})
        fsys::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before Init looks at it.
    const auto put = [](const fsys::path& path) { std::ofstream(path, std::ios::binary) << "x"; };
    put(data / "Vorn_profiles.dat");
    put(data / "Vorn_profiles.dat.tmpA1b2C3");
    put(saved / "Vorn_Ann");
    put(saved / "Vorn_Ann.tmp9z8Y7x");
    put(shots / "ScreenShot001.bmp.tmpQQQQQQ");
    // Nothing follows ".tmp" here, whereas the leftovers above end in ".tmp" plus six characters.
    // This file must therefore survive.
    put(data / "readme.tmp");
    TestApp app;
    ASSERT_EQ(app.Init("Vorn", "", "Lumvane Games"), 0);
    EXPECT_FALSE(fsys::exists(data / "Vorn_profiles.dat.tmpA1b2C3"));
    EXPECT_FALSE(fsys::exists(saved / "Vorn_Ann.tmp9z8Y7x"));
    EXPECT_FALSE(fsys::exists(shots / "ScreenShot001.bmp.tmpQQQQQQ"));
    EXPECT_TRUE(fsys::exists(data / "Vorn_profiles.dat"));
    EXPECT_TRUE(fsys::exists(saved / "Vorn_Ann"));
    EXPECT_TRUE(fsys::exists(data / "readme.tmp"));
    app.Shutdown();
}

TEST_F(aApplicationInit, LogHeaderAndFooter)
{
    {
        // The inner scope destroys the application before the log is read, and lets the check
        // after it see that Get() returns null again.
        TestApp app;
        EXPECT_EQ(aApplication::Get(), &app);
        // Before Init the name and log file name already have defaults; Init then replaces the
        // name.
        EXPECT_EQ(app.GetName(), "Unnamed");
        EXPECT_EQ(app.GetLogFileName(), "umbr.log");
        ASSERT_EQ(app.Init("Vorn", "-x", "Lumvane Games"), 0);
        EXPECT_EQ(app.GetCommandLine(), "-x");
        app.Shutdown();
    }
    EXPECT_EQ(aApplication::Get(), nullptr);
    auto log = DataFolder() / "Lumvane Games/Vorn/umbr.log";
    std::string text = ReadFile(log);
    // rfind with position 0 can match at the very start and nowhere else, which makes it a prefix
    // test.
    ASSERT_EQ(text.rfind("\n\n\n\n\n", 0), 0u);
    // every line after the five newlines carries a time stamp
    std::regex stamped(R"(\d\d:\d\d:\d\d\.\d\d\d\t.*)");
    std::istringstream lines(text.substr(5));
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;

    auto texts = LogTexts(log);
    // Five blank lines, sixteen fixed header lines, at least one drive and four closing lines make
    // 26, the smallest complete log. The assertion also keeps the fixed indices below in range.
    ASSERT_GT(texts.size(), 25u);
    EXPECT_EQ(texts[5], "umbr Engine v1.7 started");
    EXPECT_EQ(texts[6], Dashes);
    EXPECT_EQ(texts[7], "Application: Vorn");
    EXPECT_TRUE(std::regex_match(texts[8], std::regex(R"(Launched on: \d\d\.\d\d\.\d{4}, \d\d:\d\d:\d\d)"))) << texts[8];
    EXPECT_EQ(texts[9], "");
    EXPECT_EQ(texts[10], "----------------- System configuration --------------------------");
    // The values depend on the machine, so the check stops at the label and its alignment.
    const char* labels[] = {"    Operating System: ", "       Computer Name: ", "           User Name: "};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(texts[11 + i].rfind(labels[i], 0), 0u) << texts[11 + i];
    EXPECT_EQ(texts[14], "");
    EXPECT_TRUE(std::regex_match(texts[15], std::regex(R"(         Memory Load: \d+%)"))) << texts[15];
    EXPECT_TRUE(std::regex_match(texts[16], std::regex(R"(Free Physical Memory: \d+ of \d+ KB)"))) << texts[16];
    EXPECT_TRUE(std::regex_match(texts[17], std::regex(R"( Free Virtual Memory: \d+ of \d+ KB)"))) << texts[17];
    EXPECT_TRUE(std::regex_match(texts[18], std::regex(R"(       Pagefile Used: \d+ of \d+ KB)"))) << texts[18];
    EXPECT_EQ(texts[19], "");
    EXPECT_EQ(texts[20].rfind("    Application Path: /", 0), 0u) << texts[20];
    // Drive lines start at index 21 and their number varies by machine. One is required, then the
    // loop moves i past the rest; with two drives i ends at 23 and the log must have 27 lines.
    size_t i = 21;
    std::regex drive(R"(             Drive /.*: fixed <.+>, .*, \d+ of \d+ MB free)");
    EXPECT_TRUE(std::regex_match(texts[i], drive)) << texts[i];
    while (i < texts.size() && std::regex_match(texts[i], drive))
        ++i;
    ASSERT_EQ(texts.size(), i + 4);
    EXPECT_EQ(texts[i], Dashes);
    EXPECT_EQ(texts[i + 1], Dashes);
    EXPECT_EQ(texts[i + 2], "umbr Engine stopped");
    EXPECT_EQ(texts[i + 3], "");
}

TEST_F(aApplicationInit, LogRestartsOver50000Bytes)
{
    // The two sizes sit on either side of the limit: a log of exactly 50000 bytes is continued,
    // one byte more starts it afresh.
    struct Case {
        size_t size;
        bool kept;
    } cases[] = {{50000, true}, {50001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        auto log = DataFolder() / "Vorn/umbr.log";
        std::filesystem::create_directories(log.parent_path());
        // Opening the stream truncates the log of the previous row, so Init finds exactly c.size
        // bytes.
        std::ofstream(log, std::ios::binary) << std::string(c.size, 'x');
        TestApp app;
        ASSERT_EQ(app.Init("Vorn", "", ""), 0);
        app.Shutdown();
        std::string text = ReadFile(log);
        if (c.kept) {
            EXPECT_EQ(text.substr(0, c.size), std::string(c.size, 'x'));
            // The new session is appended directly after the old bytes, beginning with its five
            // newlines at offset c.size.
            EXPECT_EQ(text.substr(c.size, 5), "\n\n\n\n\n");
        } else {
            EXPECT_EQ(text.rfind("\n\n\n\n\n", 0), 0u);
            // A single x can occur in ordinary log text, so a run of eleven is what proves old
            // content remained.
            EXPECT_EQ(text.find('x' + std::string(10, 'x')), std::string::npos);
        }
    }
}

TEST_F(aApplicationInit, WithoutALogShowsGameErrorAndGoesOn)
{
    // A directory at that path makes opening the file for writing fail whatever the user's
    // permissions are.
    std::filesystem::create_directories(DataFolder() / "Vorn/umbr.log"); // a folder where the file should be
    TestApp app;
    EXPECT_EQ(app.Init("Vorn", "", ""), 0);
    // Stops the test here if no box was shown, since boxes[0] would then be out of range.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].text, "Game error. Please reinstall.");
    EXPECT_TRUE(boxes[0].isError);
    EXPECT_FALSE(aLogFile::IsOpen());
}

TEST_F(aApplicationInit, SecondInstanceExitsBeforeAnyLogLine)
{
    TestApp first;
    ASSERT_EQ(first.Init("Vorn", "", ""), 0);
    auto log = DataFolder() / "Vorn/umbr.log";
    // Taken while the first instance is running, so that a later comparison reveals a line added
    // by the second one.
    std::string before = ReadFile(log);

    const auto said = DataFolder() / "second.err";
    // The second start has to come from another process while the first still holds its guard,
    // hence the fork.
    pid_t pid = fork();
    if (pid == 0) {
        aLogFile::Close(); // the child must not write through the parent's open log
        // The child's stderr goes to a file the parent can read afterwards. Exit code 3 keeps a
        // failed redirect apart from the expected 1.
        if (!std::freopen(said.c_str(), "w", stderr))
            _exit(3);
        TestApp second;
        const int code = second.Init("Vorn", "", "");
        // _exit does not flush stdio buffers, so the message has to be pushed out first.
        std::fflush(stderr);
        // Ends the child on the spot. Returning from the test body instead would run the fixture's
        // TearDown in the child and delete the folder the parent is still using.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit status has meaning only if the child ended by exiting and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFile(log), before);
    // Its one word goes to the terminal: the first copy may be on another display.
    EXPECT_EQ(ReadFile(said), "Vorn is already running for this user; that copy was asked to come to the front.\n");
    EXPECT_TRUE(plat::InstanceGuard::TakeRaiseRequest()); // the pump raises the window on it

    first.Shutdown();
    TestApp later; // the guard went with Shutdown
    EXPECT_EQ(later.Init("Vorn", "", ""), 0);
    later.Shutdown();
}

TEST_F(aApplicationInit, CrashWritesTheDumpAndTheLogLines)
{
    // Marks left by a message box or an input teardown inside the handler, were there any.
    struct MarkingInput : testkit::app::FakeInput {
        // Path of the file the destructor creates. A file is needed because the parent can't see
        // changes in the child's memory.
        std::string mark;
        ~MarkingInput() override { std::ofstream(mark) << "input"; }
    };
    // Built before the fork so that parent and child use the same paths.
    const std::string boxMark = (root / "box").string(), inputMark = (root / "input").string();
    pid_t pid = fork();
    if (pid == 0) {
        // Replaces the fixture's hook in the child alone; the parent's copy is untouched by the
        // fork.
        plat::SetMessageBoxHook([&](const std::string&, const std::string&, bool) { std::ofstream(boxMark) << "box"; });
        TestApp app;
        if (app.Init("Vorn", "", "Lumvane Games") == 0) {
            auto input = std::make_unique<MarkingInput>();
            input->mark = inputMark;
            app.SetInputServer(std::move(input));
            // raise returns after the handler does, so a handler that came back would lead to exit
            // code 42 below. A failed Init ends there as well.
            raise(SIGSEGV);
        }
        _exit(42);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The handler must end the process by exiting with code 1, so a child killed by SIGSEGV itself
    // fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Neither a message box nor the input teardown run inside a signal handler.
    EXPECT_FALSE(std::filesystem::exists(boxMark));
    EXPECT_FALSE(std::filesystem::exists(inputMark));

    auto now = plat::clock::LocalTime();
    // The dump's name depends on the date alone, so the parent can rebuild the name the child
    // used.
    std::string name = plat::crash::DumpFileName(now.year, now.month, now.day);
    // The trailing slash matters: the log names the folder with it, and folder.string() is
    // compared with that line.
    auto folder = DataFolder() / "Lumvane Games/Vorn/";
    EXPECT_TRUE(std::filesystem::exists(folder / name));
    auto texts = LogTexts(folder / "umbr.log");
    // The checks below count back from the end, which needs at least four lines.
    ASSERT_GE(texts.size(), 4u);
    const std::string banner = "== !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! ==";
    EXPECT_EQ(texts.end()[-4], banner);
    EXPECT_EQ(texts.end()[-3], "Critical error! File \"" + name + "\" has been saved to");
    EXPECT_EQ(texts.end()[-2], folder.string()); // the message's second line, without a time stamp
    EXPECT_EQ(texts.end()[-1], banner);
}

TEST(aApplication, ShowErrorTexts)
{
    const std::string reinstall = "Game error. Please reinstall.";
    const std::string media = "Could not load required media.";
    const std::string driver = "A serious problem occurred with the display driver.\nPlease install latest drivers.";
    const std::string d3d = "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\n"
                            "latest version of DirectX and latest version of drivers\nfor your video card are "
                            "correctly installed.";
    const std::string unknown = "Unknown error. Please reinstall or contact user support.";
    // The text member refers to the strings above, which have to outlive the table. Several codes
    // share a text, and 0 gets the unknown error text like an unlisted failure.
    struct Case {
        uint32_t code;
        const std::string& text;
    } cases[] = {
        {0x80070002, media},   {0x8A76000B, media},   {0x88760827, driver},  {0x8A760001, d3d},
        {0x8A760003, d3d},     {0x8A760002, reinstall}, {0x80004005, unknown}, {0, unknown},
    };
    std::vector<std::pair<std::string, std::string>> shown;
    // This test has no fixture, so it installs its own hook and must remove it at the end: the
    // lambda refers to the local vector.
    plat::SetMessageBoxHook([&](const std::string& c, const std::string& t, bool) { shown.emplace_back(c, t); });
    {
        testkit::app::TestApp app;
        for (const auto& c : cases) {
            // The text lookup and the box must agree: the static function is checked first, then
            // what ShowError displayed for the same code.
            EXPECT_EQ(aApplication::ErrorText(c.code), c.text) << std::hex << c.code;
            app.ShowError(c.code);
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back().first, "Error!");
            EXPECT_EQ(shown.back().second, c.text);
        }
        // With false as the error flag the caption becomes "Warning!" instead of "Error!".
        app.MessageBox("careful", false);
        EXPECT_EQ(shown.back(), std::make_pair(std::string("Warning!"), std::string("careful")));
        EXPECT_TRUE(app.SetPriority(0, 0));
    }
    plat::SetMessageBoxHook(nullptr);
}
