// Presenting under a real X server without a GPU (an Xvfb of the test's own,
// whose OpenGL is a software renderer): frames go through the window's surface.
// Skipped without Xvfb or where its OpenGL is not a software one.
#include "platform/gfx/Presenter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// SDL's X11 driver starts D-Bus, which keeps a buffer to the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {
// An Xvfb on the display number it picks, stopped with the object.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (m_pid > 0 && ::poll(&p, 1, 20000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Name() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};
} // namespace

namespace {
struct Case {
    const char* name;
    int windowW, windowH;
    bool vsync;
    plat::gfx::Rect picture; // where the frame lands
};
constexpr int FW = 160, FH = 120;
const Case Cases[] = {
    {"same size", 160, 120, false, {0, 0, 160, 120}},
    {"same size, paced", 160, 120, true, {0, 0, 160, 120}},
    {"wider window", 320, 120, false, {80, 0, 160, 120}},
    {"taller window", 160, 240, false, {0, 60, 160, 120}},
    {"scaled to twice the size, bars left and right", 400, 240, false, {40, 0, 320, 240}},
};
enum Outcome { Good = 0, NoWindow = 1, NotSoftware = 2, PresentFailed = 3, WrongPixels = 4 };

// One case in a window of its own; unscaled frames show exactly, scaled ones
// keep the channel that is the same in every pixel.
Outcome PresentCase(const Case& c)
{
    SDL_Window* window = SDL_CreateWindow("Vorn", 0, 0, c.windowW, c.windowH, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    std::string why;
    auto presenter = window ? plat::gfx::Presenter::Create(window, c.vsync, why) : nullptr;
    if (!presenter)
        return NoWindow;
    if (!presenter->IsSoftware())
        return NotSoftware;
    auto frame = plat::gfx::Texture::Create(FW, FH, plat::gfx::Format::X8R8G8B8, plat::gfx::Pool::Default,
                                            plat::gfx::Texture::UsageRenderTarget);
    uint32_t* px = frame->TargetPixels();
    for (int y = 0; y < FH; ++y)
        for (int x = 0; x < FW; ++x)
            px[y * FW + x] = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x5A;
    for (int round = 0; round < 3; ++round)
        if (!presenter->Present(*frame))
            return PresentFailed;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->BytesPerPixel != 4)
        return WrongPixels;
    const plat::gfx::Rect& pic = c.picture;
    const bool scaled = pic.width != FW || pic.height != FH;
    for (int y = 0; y < c.windowH; ++y)
        for (int x = 0; x < c.windowW; ++x) {
            const uint32_t got = static_cast<const uint32_t*>(surface->pixels)[size_t(y) * (surface->pitch / 4) + size_t(x)];
            const bool inside = x >= pic.x && x < pic.Right() && y >= pic.y && y < pic.Bottom();
            if (!inside && (got & 0x00FFFFFFu) != 0)
                return WrongPixels;
            if (inside && scaled && (got & 0xFFu) != 0x5A)
                return WrongPixels;
            if (inside && !scaled && (got & 0x00FFFFFFu) != (px[(y - pic.y) * FW + (x - pic.x)] & 0x00FFFFFFu))
                return WrongPixels;
        }
    presenter.reset();
    SDL_DestroyWindow(window);
    return Good;
}
} // namespace

// The window's surface shows the frame itself at its own size, and letterboxed
// (black bars, the picture scaled and centred) in a window of another shape.
// In a child that ends at once: the system's OpenGL keeps a little memory.
TEST(PresenterX, SoftwareOpenGlPresentsThroughTheWindowSurface)
{
    Xvfb server;
    if (server.Name().empty())
        GTEST_SKIP() << "needs Xvfb";
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("DISPLAY", server.Name().c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
                _exit(NoWindow);
            _exit(PresentCase(c));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == NotSoftware)
            GTEST_SKIP() << "this display's OpenGL is not a software renderer";
        EXPECT_EQ(WEXITSTATUS(status), Good) << "1: no window, 3: a present failed, 4: wrong pixels";
    }
}
