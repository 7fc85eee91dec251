/*
 * Runs the application with a real window but no drawing. Init creates the window and hands it to
 * a Screen, a minimal graphics server with a fixed game size; the base application then gets plain
 * pointers to both. CShellApp owns the Screen and the Screen owns the window, so Shutdown has to
 * withdraw those pointers before it destroys them.
 */
#include "CShellApp.h"

#include "platform/core/Window.h"
#include "umbr/kernel/a_log.h"

namespace {
constexpr int GameWidth = 1024;
constexpr int GameHeight = 768;
} // namespace

// A window without a drawing device: what the application needs of a graphics server.
class CShellApp::Screen : public aGraphServerInterface {
public:
    explicit Screen(std::unique_ptr<plat::Window> window) : m_window(std::move(window)) {}
    plat::Window* GetWindow() const { return m_window.get(); }

    uint16_t GetRefreshRate() const override { return static_cast<uint16_t>(m_window->RefreshRate()); }
    bool IsFullscreen() const override { return m_window->IsFullscreen(); }
    bool IsVSync() const override { return true; }
    void setFullscreen(bool fullscreen) override { m_window->SetFullscreen(fullscreen); }
    void saveScreenshot(const std::string&, const std::string&) override {}
    int GetGameWidth() const override { return GameWidth; }
    int GetGameHeight() const override { return GameHeight; }
    bool IsCursorShown() const override { return false; }
    void ApplyCursor() override {}

private:
    std::unique_ptr<plat::Window> m_window;
};

CShellApp::CShellApp() = default;
// The members are destroyed after this body, so the pointer is withdrawn while the Screen still
// exists, even if Shutdown was not called.
CShellApp::~CShellApp() { SetGraphServer(nullptr); }

int CShellApp::Init(const std::string& name, const std::string& commandLine, const std::string& company)
{
    // Any result but 0 is an error and is passed on before a window is made.
    if (int result = aApplication::Init(name, commandLine, company))
        return result;
    auto window = plat::Window::Create({name, GameWidth, GameHeight});
    if (!window) {
        a_log("CShellApp: the window cannot be created: %s", plat::Window::Error().c_str());
        return int(ErrorNoDevice);
    }
    m_screen = std::make_unique<Screen>(std::move(window));
    SetWindow(m_screen->GetWindow());
    SetGraphServer(m_screen.get());
    return 0;
}

int CShellApp::Shutdown()
{
    // The input server goes first, while the window is still there.
    DeleteInputServer();
    SetGraphServer(nullptr);
    SetWindow(nullptr);
    m_screen.reset();
    return aApplication::Shutdown();
}
