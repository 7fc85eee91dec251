#pragma once
// The real game executable on the staged sample data, driven by an input
// script (VORN_INPUT_SCRIPT) under a virtual X display, with its log and its
// own screenshots. Shared by the end-to-end tests of the game.
#include "game/manager/testing/GameTestSupport.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/testing/BareXServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testkit::game {

namespace fs = std::filesystem;

inline const fs::path GameFolder = fs::path(UMBR_BINARY_DIR) / "game";

inline std::string Which(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= paths.size()) {
        const size_t end = paths.find(':', start);
        const fs::path candidate = fs::path(paths.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

// What a normal play never writes: a name the data gives that is not there (a
// font, a voice, a start-up list, a key a room reads, a personage's room
// information) and a script step that waited in vain.
inline const char* const NormalPlayFaults[] = {"not found", "not exist", "Error open file", "Cannot find key",
                                               "timed out"};

// The lines of a log that hold one of NormalPlayFaults.
inline std::vector<std::string> FaultLines(const std::vector<std::string>& log)
{
    std::vector<std::string> faults;
    for (const std::string& line : log)
        for (const char* fault : NormalPlayFaults)
            if (line.find(fault) != std::string::npos) {
                faults.push_back(line);
                break;
            }
    return faults;
}

// Runs a program in a folder with extra environment variables; its exit
// code, or -1 when it had to be killed after the time limit. `meanwhile` runs
// again and again while the program does. With a `progress` file (the game's
// log) the limit counts from the file's last growth, so a slow but moving run
// on a busy machine goes on; `seconds * 2` in all is the most it may take.
inline int RunProgram(const std::vector<std::string>& args, const fs::path& folder,
        const std::vector<std::pair<std::string, std::string>>& env, int seconds,
        const std::function<void()>& meanwhile = {}, const fs::path& progress = {})
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : env)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced)
            environment.push_back(entry);
    }
    for (const auto& [name, value] : env)
        environment.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const fs::path old = fs::current_path();
    fs::current_path(folder);
    pid_t pid = 0;
    // A process group of its own, so that the X server and the game go too
    // when the time runs out (a game stuck in a message box would keep ctest waiting).
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const int spawned = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    fs::current_path(old);
    if (spawned != 0)
        return -2;
    const auto started = std::chrono::steady_clock::now();
    const auto cap = started + std::chrono::seconds(progress.empty() ? seconds : 2 * seconds);
    auto deadline = started + std::chrono::seconds(seconds);
    std::uintmax_t grown = 0;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (!progress.empty()) {
            std::error_code error;
            const std::uintmax_t size = fs::file_size(progress, error);
            if (!error && size != grown) {
                grown = size;
                deadline = std::min(cap, now + std::chrono::seconds(seconds));
            }
        }
        if (now > deadline) {
            kill(-pid, SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(3));
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        if (meanwhile)
            meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A 24- or 32-bit BMP screenshot.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    bool Load(const fs::path& path)
    {
        const std::string d = ReadText(path);
        if (d.size() < 54 || d.compare(0, 2, "BM") != 0)
            return false;
        auto u32 = [&](size_t at) { return plat::le::Read32(d.data() + at); };
        auto u16 = [&](size_t at) { return plat::le::Read16(d.data() + at); };
        const uint32_t offset = u32(10);
        width = int(int32_t(u32(18)));
        const int32_t h = int32_t(u32(22));
        height = h < 0 ? -h : h;
        const int bytes = u16(28) / 8;
        if (bytes < 3)
            return false;
        const size_t stride = (size_t(width) * bytes + 3) & ~size_t(3);
        if (d.size() < offset + stride * height)
            return false;
        rgb.resize(size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const size_t row = offset + stride * size_t(h < 0 ? y : height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const auto* p = reinterpret_cast<const uint8_t*>(d.data() + row + size_t(x) * bytes);
                rgb[size_t(y) * width + x] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            }
        }
        return true;
    }
    // Black outside the picture (and for a screenshot that was never taken).
    uint32_t At(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0u : rgb[size_t(y) * width + x];
    }
    static bool Near(uint32_t a, uint32_t b, int tolerance)
    {
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
                return false;
        }
        return true;
    }
    // Whether a colour (within the tolerance) appears in the rectangle.
    bool Has(int x, int y, int w, int h, uint32_t color, int tolerance) const
    {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                if (Near(At(xx, yy), color, tolerance))
                    return true;
        return false;
    }
};

class VornGame : public ::testing::Test {
protected:
    Sandbox box; // only its user folders; the game is the staged one
    fs::path userFolder;
    // Runs again and again beside the game, with the name of its X display,
    // and once more with an empty name after the game, before the display goes.
    std::function<void(const std::string&)> whileRunning;

    void SetUp() override
    {
        userFolder = box.UserFolder("Lumvane Games", "Vorn");
        WriteText(box.root / "lsan.supp", "leak:libdbus-1.so\n");
    }
    std::vector<std::pair<std::string, std::string>> Environment(const fs::path& script, const char* video)
    {
        return {{"VORN_INPUT_SCRIPT", script.string()},
                {"SDL_VIDEODRIVER", video},
                {"SDL_AUDIODRIVER", "dummy"},
                {"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0:exitcode=23"},
                {"UBSAN_OPTIONS", "print_stacktrace=1"},
                {"LSAN_OPTIONS", "suppressions=" + (box.root / "lsan.supp").string()}};
    }
    // The game under a virtual display of its own with the script (and any
    // further environment variables); its exit code.
    int Play(const std::string& name, const std::string& script,
             const std::vector<std::pair<std::string, std::string>>& extra = {})
    {
        const fs::path path = box.root / (name + ".txt");
        WriteText(path, script);
        BareXServer display;
        if (display.Name().empty()) {
            ADD_FAILURE() << "no X server could be started";
            return -3;
        }
        auto environment = Environment(path, "x11");
        environment.emplace_back("DISPLAY", display.Name());
        environment.insert(environment.end(), extra.begin(), extra.end());
        std::function<void()> meanwhile;
        if (whileRunning)
            meanwhile = [&] { whileRunning(display.Name()); };
        // A hang's safety net: ten minutes without a new log line (the longest
        // runs take four minutes under the sanitizers on a busy machine, and a
        // game keeps time by frames, so an overloaded machine only slows it).
        const int code = RunProgram({(GameFolder / "vorn").string()}, GameFolder, environment, 600, meanwhile,
                                    userFolder / "umbr.log");
        if (whileRunning)
            whileRunning({});
        KeepScreenshots(name);
        return code;
    }
    // With VORN_TEST_SHOTS set, the run's screenshots and its log are copied
    // into that folder to be looked at.
    void KeepScreenshots(const std::string& name) const
    {
        const char* keep = std::getenv("VORN_TEST_SHOTS");
        if (!keep || !*keep)
            return;
        const fs::path shots = userFolder / "ScreenShots";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path into = fs::path(keep) / (std::string(test ? test->test_suite_name() : "run") + "-" + name);
        std::error_code error;
        fs::create_directories(into, error);
        if (fs::is_directory(shots, error))
            fs::copy(shots, into, fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
        fs::copy_file(userFolder / "umbr.log", into / "umbr.log", fs::copy_options::overwrite_existing, error);
    }
    std::vector<std::string> Log() const { return LogLines(userFolder / "umbr.log"); }
    Shot Screenshot(int number) const
    {
        Shot shot;
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%03d.bmp", number);
        EXPECT_TRUE(shot.Load(userFolder / "ScreenShots" / name)) << name;
        return shot;
    }
    // A screenshot's pixel is that colour, within 16 per channel.
    static void ExpectPixel(const Shot& shot, int x, int y, uint32_t colour, const char* what)
    {
        ASSERT_EQ(shot.width, 1024) << what;
        EXPECT_TRUE(Shot::Near(shot.At(x, y), colour, 16)) << what << ": " << std::hex << shot.At(x, y);
    }
    // Whether the staged game and the virtual X server are there.
    static bool CanPlay() { return !Which("Xvfb").empty() && fs::exists(GameFolder / "vorn"); }
};

// The Close of the map button's tip, which lies below the button (874, 618).
inline constexpr int MapTipCloseX = 819, MapTipCloseY = 745;
inline const std::string ClickMapTipClose =
    "click " + std::to_string(MapTipCloseX) + " " + std::to_string(MapTipCloseY) + "\n";

// The first arrow's tip over the panel below the room (its point 400, 640):
// "no more tips" and its Close.
inline const std::string ClickArrowTipOff = "click 402 742              # no more tips\n"
                                            "click 642 744              # Close\n";

// A new game from Play: the intro skipped by its Skip button (104, 738; Next
// is at 920, 738); the demo's event then takes the player to the Hall, where
// the map button's tip, which waited for the film's end, is closed by its
// Close: play goes on at once (a press on the tip's balloon beside its Close
// leaves the tip up, and the wait for play ends the run).
inline const std::string ThroughTheIntro = R"(
wait_room Intro
wait_play 5
move 104 738               # the intro's buttons fade in
wait_frames 20
click 104 738              # Skip
wait_room Hall
wait_play 18               # the map button's tip
wait_frames 5
)" + ClickMapTipClose + R"(
wait_play 5
)";

// A first start into play: the new player "Ann", Play, the intro skipped,
// the Hall, the first arrow's tip turned off for good (hovering the ladder
// brings it). Ends in the Hall with play running. Hall targets: the door to
// the Study (880, 320), the ladder to the Attic (60, 300).
inline const std::string IntoTheHall = R"(
wait_state 8
type Ann
key 28
wait_state 7
wait_frames 10
click 512 216              # Play
)" + ThroughTheIntro + R"(
wait_play 5
move 60 300                # the ladder; the first arrow brings its tip
wait_play 18
wait_frames 5
)" + ClickArrowTipOff + R"(
wait_play 5
)";

// The cabin safe's drums (3, 10 and 2 symbols) turned through all their
// settings, the door tried before each turn: it opens at the code whatever the start.
inline std::string CabinSafeDrumSweep()
{
    const char* door = "click 637 315\nwait_frames 2\n";
    std::string lines;
    for (int third = 0; third < 2; ++third) {
        for (int second = 0; second < 10; ++second) {
            for (int first = 0; first < 3; ++first)
                lines += std::string(door) + "click 392 295\nwait_frames 13\n";
            lines += "click 452 295\nwait_frames 13\n";
        }
        lines += "click 512 295\nwait_frames 13\n";
    }
    return lines;
}

// Into the forensic lab from the Hall (its door 440, 140), Mira's first word
// closed, and the blood's drop put on the lab's slide (lab targets in
// tools/rooms/locations/ForensicLab.cpp).
inline const char* IntoTheLabWithTheBloodDrop = R"(
click 440 140              # the door to the lab
wait_room ForensicLab
wait_play 5
wait_frames 10
click 420 650              # Mira's first word in the lab closed
wait_frames 4
click 245 503              # the empty pipette
wait_frames 4
click 245 445              # blood from the dish
wait_frames 4
click 575 437              # a drop on the slide
wait_frames 4
)";

// The blood exam's settings: light stop 3, focus stop 14, lens x100, green.
inline const char* BloodSettings = R"(
click 880 300              # light: one stop down (below the marker)
wait_frames 5
click 880 400              # and another: stop 3
wait_frames 5
drag 180 125 180 320       # focus: the marker from stop 1 to stop 14
wait_frames 5
click 517 490              # lens x100
wait_frames 5
click 414 550              # the green filter
)";

// In the Attic with play running: its three coins and the key, the pick-item
// dialog's Continue, which finishes the search.
inline const char* TheAtticsSearch = R"(
click 312 482              # the three coins
wait_frames 30
click 732 312
wait_frames 30
click 192 532
wait_frames 30
click 624 532              # the key: the pick-item dialog
wait_play 9
click 512 546              # Continue; the list is done
)";

// The Attic's search entered from the Hall: back in the Hall with play running
// once the Attic, which closed by itself, is past its closing moment (a press
// in it is not answered).
inline const std::string TheAtticsFinds = std::string(TheAtticsSearch) + R"(
wait_room Hall
wait_play 5
wait_frames 15
)";

// From play in the Hall: the ladder (60, 300) to the Attic and its finds; back
// in the Hall with play running.
inline const std::string TheAtticsKey = std::string(R"(
click 60 300               # the ladder
wait_room Attic
wait_play 5
wait_frames 10
)") + TheAtticsFinds;

// From play in the Study with the attic's key: the desk (510, 470), the key
// from the strip's first slot (330, 716) onto the box (512, 316).
inline const char* TheKeyOnTheDesksBox = R"(
click 510 470              # the desk
wait_room Desk
wait_play 5
move 512 754               # the inventory strip opens
wait_frames 40
click 330 716              # the key from its slot
wait_frames 10
click 512 316              # on the box: Mira says it ends the case, the key goes back
wait_frames 20
move 512 754               # the inventory strip opens
wait_frames 40
click 330 716              # the key again
wait_frames 10
click 512 316              # on the box: it turns
)";

// From play: Escape, the in-game menu's Exit (512, 485) and Yes (402, 442):
// the game is saved; then the main menu's Exit (512, 526).
inline const char* SaveAndQuit = R"(
key 1                      # Escape: the in-game menu
wait_frames 10
click 512 485              # Exit
wait_frames 10
click 402 442              # Yes: saved
wait_state 7
wait_frames 10
click 512 526              # Exit
)";

} // namespace testkit::game
