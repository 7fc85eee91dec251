// Sections: instance and device objects; construction; display report and modes; window and device;
// scene; settings; cursor and fonts; screenshots; coordinates.
#include "umbr/gfx/aGraphServer.h"

#include "platform/window/Window.h"
#include "platform/gfx/Bitmap.h"
#include "platform/input/CursorImage.h"
#include "platform/input/Resources.h"
#include "umbr/gfx/aDeviceObject.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

using namespace plat::gfx;

namespace {

// Set by the constructor, and cleared by the destructor or by fail if it still names that server.
// Being atomic, it can be read by get() without a lock.
std::atomic<aGraphServer*> g_instance{nullptr};
std::mutex g_objectsMutex;
std::vector<aDeviceObject*> g_objects;

const char* const Dashes = "-----------------------------------------------------------------";
const char* const SystemFontName = "__system__";

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// Returns a copy so that resetDevice can call the objects without holding the mutex. A callback
// may then add or remove objects without deadlocking on the lock or upsetting the loop that called
// it.
std::vector<aDeviceObject*> DeviceObjects()
{
    std::lock_guard lock(g_objectsMutex);
    return g_objects;
}

} // namespace

// --- instance and device objects -------------------------------------------

aGraphServer* aGraphServer::get() { return g_instance.load(); }

void aGraphServer::addDeviceObject(aDeviceObject* object)
{
    std::lock_guard lock(g_objectsMutex);
    // Null and repeated registrations are ignored, so an object gets one callback per reset
    // however often it was added.
    if (object && std::find(g_objects.begin(), g_objects.end(), object) == g_objects.end())
        g_objects.push_back(object);
}

void aGraphServer::removeDeviceObject(aDeviceObject* object)
{
    std::lock_guard lock(g_objectsMutex);
    std::erase(g_objects, object);
}

// --- construction ----------------------------------------------------------

aGraphServer::aGraphServer(int width, int height, bool fullscreen, bool wideScreen, bool hiColor,
                           const std::string& windowTitle, int iconId, bool vsync, bool /*multithreaded*/)
{
    // The device is thread-safe for texture creation, so the multithreaded
    // flag asks nothing more of it.
    m_gameWidth = uint16_t(width);
    m_gameHeight = uint16_t(height);
    m_fullscreen = fullscreen;
    m_hiColor = hiColor;
    m_vsync = vsync;
    m_viewport = aRect(0, 0, width, height);
    m_windowClientWidth = m_gameWidth;
    m_windowClientHeight = m_gameHeight;
    m_wideScale = 1.f;
    m_fpsTimer.Reset();
    // Published before the device exists, so code that calls get() early must also check
    // getDevice(), as aGDI does.
    g_instance = this;

    // The order of these steps matters. The mode lists need the desktop mode read by openDisplay,
    // the window needs the wide-screen sizes found by collectModes, and the device needs the
    // window's native handle.
    openDisplay(width, height);
    collectModes(width, height, wideScreen);
    // A portrait desktop never goes full screen.
    if (m_desktopMode.width < m_desktopMode.height) {
        // The flag outlives this step: buildPresentParams and setFullscreen consult it and keep
        // the game windowed later on.
        m_fullscreen = false;
        m_portraitDesktop = true;
    }
    createWindow(windowTitle, iconId);
    createDevice();
    readRefreshRate();
    createDeviceObjects();
    // Registered after createDeviceObjects, whose font loop has nothing to do on this first pass.
    // From the next reset on, that loop recreates the system font from its entry like the others.
    createFont(SystemFontName, aLogFont{-15, 700, 1, "Arial"}, m_systemFont);
    m_cursorShown = true;
}

void aGraphServer::openDisplay(int width, int height)
{
    if (!display::Init()) {
        a_log("aGraphServer. Error create D3D object (%s)", display::InitError().c_str());
        fail(ErrorNoDirect3D);
    }
    logAdapter();
    if (!display::DesktopMode(m_desktopMode)) {
        a_log("aGraphServer. Get adapter mode failed (%s)", ResultName(Result::NotAvailable));
        // Without a desktop mode the game's own size in 32 bits stands in, so the later steps
        // still have a size and format to work with. The refresh rate 0 means unknown.
        m_desktopMode = display::Mode{width, height, 0, Format::X8R8G8B8};
    } else {
        logMode("Detected  windowed  mode:", m_desktopMode);
    }
    // Our device has one kind and does its vertex work itself.
    a_log("aGraphServer. Getting %s device capabilities", "HAL");
    logCaps();
    a_log("aGraphServer: SOFTWARE_VERTEXPROCESSING");
}

void aGraphServer::collectModes(int width, int height, bool wideScreen)
{
    // The system's modes, plus the game and desktop sizes, which a
    // desktop-size full-screen window can always show.
    m_modes = display::Modes();
    // Adds the size in both pixel formats where the system's list lacks it, using the desktop's
    // refresh rate. For the game's size, chooseModes therefore finds both a 16 bit and a 32 bit
    // entry. Additions must be finished before modes are chosen, because the choices are kept as
    // indices into this list.
    auto ensure = [&](int w, int h) {
        for (Format f : {Format::X8R8G8B8, Format::R5G6B5}) {
            const bool have = std::any_of(m_modes.begin(), m_modes.end(), [&](const display::Mode& m) {
                return m.width == w && m.height == h && m.format == f;
            });
            if (!have)
                m_modes.push_back({w, h, m_desktopMode.refreshRate, f});
        }
    };
    ensure(width, height);
    ensure(m_desktopMode.width, m_desktopMode.height);
    chooseModes(width, height, m_mode16, m_mode32);
    probeWideScreen();
    // The request counts only if probeWideScreen found the desktop wider in shape than the game,
    // so the probe has to run first.
    m_wideScreen = wideScreen && m_wideSupported;
}

void aGraphServer::createDevice()
{
    buildPresentParams();
    Result error = Result::Ok;
    m_device = Device::Create(m_presentParams, &error);
    if (!m_device) {
        a_log("aGraphServer. Error create device object (%s)", ResultName(error));
        fail(error == Result::DriverInternalError ? ErrorDriverInternal : ErrorNoDevice);
    }
    if (m_window)
        m_window->Show();
}

// Objects made from the device go before the device, and the device goes before the window it
// draws into. The font variables belong to the callers and are emptied through stored pointers, so
// each variable must outlive the server or be given up through deleteFont first.
aGraphServer::~aGraphServer()
{
    for (auto& [name, entry] : m_fonts)
        entry.variable->reset();
    m_fonts.erase(SystemFontName);
    m_wideTexture.reset();
    m_sprite.reset();
    m_device.reset();
    if (aApplication* app = aApplication::Get()) {
        // Pointers are cleared only where they still refer to this server or its window, so a
        // successor that has already registered itself stays in place.
        if (app->GetGraphServer() == this)
            app->SetGraphServer(nullptr);
        if (m_window && app->GetWindow() == m_window.get())
            app->SetWindow(nullptr);
    }
    m_window.reset();
    if (g_instance == this)
        g_instance = nullptr;
    // With no samples the divisor is 1, and the average is logged as 0.
    a_log("aGraphServer. Average fps %4.1f", m_fpsSum / float(m_fpsSamples ? m_fpsSamples : 1));
}

// Called from steps of the constructor. Throwing there means the destructor won't run, so the
// application's pointers and the global instance are withdrawn here by hand. The window is gone
// before the message is shown, and the final throw means that code after a call to fail is not
// reached.
void aGraphServer::fail(uint32_t code)
{
    m_sprite.reset();
    m_wideTexture.reset();
    m_device.reset();
    aApplication* app = aApplication::Get();
    if (app) {
        if (app->GetGraphServer() == this)
            app->SetGraphServer(nullptr);
        if (m_window && app->GetWindow() == m_window.get())
            app->SetWindow(nullptr);
    }
    m_window.reset();
    if (g_instance == this)
        g_instance = nullptr;
    // Say why the game cannot start instead of ending without a word.
    if (app)
        app->ShowError(code);
    throw code;
}

// --- display report and modes ----------------------------------------------

void aGraphServer::logAdapter()
{
    int major = 0, minor = 0, patch = 0;
    display::DriverVersion(major, minor, patch);
    a_logString(Dashes);
    a_log("Adapter: %s %d MB", "umbr software device", getVideoMemoryMB());
    a_log("Driver:  %s, version %u.%u.%u.%u", display::DriverName().c_str(), unsigned(major), unsigned(minor),
          unsigned(patch), 0u);
    a_logString(Dashes);
}

// The answers are fixed, with the texture limit taken from a constant, so no device is needed.
// That matters because openDisplay calls this before createDevice.
void aGraphServer::logCaps()
{
    a_logString("");
    a_logString("----------------- Adapter capabilities --------------------------");
    a_log("        Can render windowed: %s", YesNo(true));
    a_log("        Can manage resource: %s", YesNo(true));
    a_log("           Dynamic textures: %s", YesNo(true));
    a_log("      No 2D During 3D Scene: %s", YesNo(false));
    a_log("     Presentation intervals: %s", "imm 1 ");
    a_log("  Separate texture memories: %s", YesNo(false));
    a_log("  Texture non local vid mem: %s", YesNo(false));
    a_log("      Texture system memory: %s", YesNo(true));
    a_log("       Texture video memory: %s", YesNo(false));
    a_log("      Source blend SRCALPHA: %s", YesNo(true));
    a_log("     Dest blend INVSRCALPHA: %s", YesNo(true));
    a_log("             Dest blend ONE: %s", YesNo(true));
    a_log("           Max texture size: %ix%i", Texture::MaxSize, Texture::MaxSize);
    a_log("   Max texture aspect ratio: %i", Texture::MaxSize);
    a_log("                 Power of 2: %s", YesNo(false));
    a_log("                Square only: %s", YesNo(false));
    a_log("               Alpha pixels: %s", YesNo(true));
    a_log("        Max primitive count: %i", 65535);
    a_logString(Dashes);
    a_logString("");
}

void aGraphServer::logMode(const char* label, const display::Mode& mode)
{
    a_log("aGraphServer. %s %4ix%4i %3iHz %i", label, mode.width, mode.height, mode.refreshRate, int(mode.format));
}

// Hands back indices into m_modes, or -1 where no mode of that size and format exists. With 60, 75
// and 75 Hz entries of one format, the second 75 Hz entry is chosen because the comparison accepts
// equality.
void aGraphServer::chooseModes(int width, int height, int& mode16, int& mode32)
{
    mode16 = mode32 = -1;
    for (int i = 0; i < int(m_modes.size()); ++i) {
        const display::Mode& m = m_modes[size_t(i)];
        if (m.width != width || m.height != height)
            continue;
        logMode("Detected fullscreen mode:", m);
        // The highest refresh rate wins; on a tie the later mode.
        if (m.format == Format::R5G6B5 && (mode16 < 0 || m.refreshRate >= m_modes[size_t(mode16)].refreshRate))
            mode16 = i;
        if (m.format == Format::X8R8G8B8 && (mode32 < 0 || m.refreshRate >= m_modes[size_t(mode32)].refreshRate))
            mode32 = i;
    }
    if (mode16 >= 0)
        logMode("Selected fullscreen 16 bit mode:", m_modes[size_t(mode16)]);
    else
        a_log("aGraphServer. 16 bit fullscreen mode not found");
    if (mode32 >= 0)
        logMode("Selected fullscreen 32 bit mode:", m_modes[size_t(mode32)]);
    else
        a_log("aGraphServer. 32 bit fullscreen mode not found");
}

void aGraphServer::probeWideScreen()
{
    int dw = m_gameWidth, dh = m_gameHeight;
    display::Mode desktop;
    // If the desktop can't be read, the game's size stays in dw and dh. The two aspects are then
    // equal, and wide screen ends up unsupported.
    if (display::DesktopMode(desktop)) {
        dw = desktop.width;
        dh = desktop.height;
    }
    const float gameAspect = float(m_gameWidth) / float(m_gameHeight);
    const float desktopAspect = float(dw) / float(dh);
    // Only bars at the left and right are handled. A 1920 x 1080 game on a 1280 x 1024 desktop
    // (1.78 against 1.25) takes the other branch and keeps its own size.
    if (gameAspect < desktopAspect) {
        m_wideWidth = uint16_t(dw);
        m_wideHeight = uint16_t(dh);
        m_wideSupported = dw != m_gameWidth || dh != m_gameHeight;
        chooseModes(dw, dh, m_wideMode16, m_wideMode32);
        if (m_wideSupported) {
            // The picture is scaled to the full desktop height and centred. A 1024 x 768 game on
            // 1920 x 1080 has s = 1.40625 and a picture 1440 wide, so the offsets are 240 and 0.
            // m_wideScale is the reverse factor, about 0.711, from display pixels back to game
            // pixels.
            const float s = float(dh) / float(m_gameHeight);
            m_wideOffsetX = int16_t((float(dw) - float(m_gameWidth) * s) / 2.f + 0.5f);
            m_wideOffsetY = int16_t((float(dh) - float(m_gameHeight) * s) / 2.f + 0.5f);
            m_wideScale = float(m_gameHeight) / float(dh);
        }
    } else {
        m_wideWidth = m_gameWidth;
        m_wideHeight = m_gameHeight;
        chooseModes(m_gameWidth, m_gameHeight, m_wideMode16, m_wideMode32);
        m_wideSupported = false;
        m_wideOffsetX = m_wideOffsetY = 0;
        m_wideScale = 1.f;
    }
}

// --- window and device -----------------------------------------------------

aRect aGraphServer::windowRect() const
{
    // The window manager draws the frame: the client area is the whole window.
    const Rect work = display::WorkArea();
    // The smaller ratio keeps the game's proportions, and the window shrinks but never grows. A
    // 1024 x 768 game in a 1280 x 720 work area has s = 0.9375, which gives a 960 x 720 window
    // placed 160 pixels from the area's left edge.
    const float s = std::min(float(work.width) / float(m_gameWidth), float(work.height) / float(m_gameHeight));
    int w = m_gameWidth, h = m_gameHeight;
    if (s < 1.f) {
        w = int(float(m_gameWidth) * s);
        h = int(float(m_gameHeight) * s);
    }
    return aRect(work.x + (work.width - w) / 2, work.y + (work.height - h) / 2, w, h);
}

void aGraphServer::createWindow(const std::string& title, int iconId)
{
    aApplication* app = aApplication::Get();
    if (!app)
        a_log("aGraphServer. Error, aApplication object not created!");
    const aRect rect = windowRect();
    m_clientWidth = rect.width;
    m_clientHeight = rect.height;
    m_windowClientWidth = rect.width;
    m_windowClientHeight = rect.height;
    // A rectangle smaller than the game means that windowRect had to shrink it. Full screen is
    // then forced, except on a portrait desktop, where the shrunken window is kept.
    if (!m_portraitDesktop && (rect.width < m_gameWidth || rect.height < m_gameHeight)) {
        m_fullscreen = true;
        a_log("To low resolution, switch to fullscreen");
    }
    if (m_fullscreen) {
        // The client size must follow the picture actually shown, because the coordinate
        // conversions and the screenshots rely on it.
        m_windowClientWidth = m_wideScreen ? m_wideWidth : m_gameWidth;
        m_windowClientHeight = m_wideScreen ? m_wideHeight : m_gameHeight;
    }
    if (!app)
        return; // headless: the device draws into memory only

    plat::Window::Params params;
    params.title = title.empty() ? app->GetName() : title;
    params.width = rect.width;
    params.height = rect.height;
    params.bordered = !m_fullscreen;
    params.alwaysOnTop = m_fullscreen;
    params.fullscreen = m_fullscreen;
    // Shown once the device draws into it (below): the desktop sees one
    // window, mapped once, in its final mode.
    params.hidden = true;
    m_window = plat::Window::Create(params);
    if (!m_window) {
        a_log("aGraphServer. Error create window (%s)", plat::Window::Error().c_str());
        fail(ErrorNoDevice);
    }
    // The icon compiled into the program; an id not there leaves the system's.
    if (iconId != 0) {
        using plat::Resources;
        const auto icon = plat::cursor::CursorImage::FromBytes(Resources::Find(iconId, Resources::Type::Icon));
        if (icon && !icon->frames.empty()) {
            const plat::cursor::CursorFrame& picture = icon->frames.front();
            m_window->SetIcon(picture.pixels.data(), picture.width, picture.height);
        }
    }
    // From here on the application points at this window and server; fail and the destructor take
    // both pointers back.
    app->SetWindow(m_window.get());
    app->SetGraphServer(this);
}

void aGraphServer::buildPresentParams()
{
    PresentParams& p = m_presentParams;
    // Starts from defaults so that nothing of the previous mode remains. The parameters only
    // describe the wanted state: a changed setting takes effect when resetDevice passes them to
    // the device.
    p = PresentParams{};
    p.window = m_window ? m_window->Native() : nullptr;
    p.vsync = m_vsync;
    if (m_portraitDesktop)
        m_fullscreen = false;
    if (m_fullscreen) {
        const int i16 = m_wideScreen ? m_wideMode16 : m_mode16;
        const int i32 = m_wideScreen ? m_wideMode32 : m_mode32;
        // The 32 bit mode needs both the hiColor wish and a mode that was found; otherwise the 16
        // bit index is taken. An index of -1 leaves the default back buffer size and format.
        const int index = (m_hiColor && i32 >= 0) ? i32 : i16;
        if (index >= 0) {
            const display::Mode& m = m_modes[size_t(index)];
            p.backBufferWidth = m.width;
            p.backBufferHeight = m.height;
            p.backBufferFormat = m.format;
        }
        p.windowed = false;
        p.topMost = true;
    } else {
        const aRect r = windowRect();
        // The back buffer keeps the game's size even when the window is smaller, so client and
        // game coordinates differ there and have to be converted.
        p.backBufferWidth = m_gameWidth;
        p.backBufferHeight = m_gameHeight;
        p.backBufferFormat = m_desktopMode.format;
        p.windowed = true;
        p.windowRect = Rect{r.x, r.y, r.width, r.height};
    }
}

// Every format other than R5G6B5 counts as 32 bit.
bool aGraphServer::is32BitMode() const { return m_presentParams.backBufferFormat != Format::R5G6B5; }

void aGraphServer::readRefreshRate()
{
    if (m_window) {
        // A negative rate is raised to 0 before the conversion; as an unsigned number, -1 would
        // become 4294967295.
        m_refreshRate = uint32_t(std::max(0, m_window->RefreshRate()));
        return;
    }
    display::Mode mode;
    m_refreshRate = display::DesktopMode(mode) ? uint32_t(std::max(0, mode.refreshRate)) : 0;
}

bool aGraphServer::createDeviceObjects()
{
    // A failure is noted and the remaining objects are still attempted, so one bad font doesn't
    // cost the others. The result is false if anything failed.
    bool ok = true;
    if (m_fullscreen && m_wideScreen) {
        // For full-screen wide screen the game draws into a texture of its own size, which
        // endScene scales onto the back buffer. Without the texture, beginScene leaves the back
        // buffer as the target.
        m_wideTexture = m_device->CreateRenderTarget(m_gameWidth, m_gameHeight, m_presentParams.backBufferFormat);
        if (!m_wideTexture) {
            a_log("aGraphServer. Texture for wide screen support failed to create (%s)", ResultName(Result::OutOfMemory));
            ok = false;
        }
    }
    m_sprite = std::make_unique<Sprite>(*m_device);
    // Each new font is written into the caller's own variable. Code that keeps a raw Font pointer
    // across a reset would be left with a destroyed object.
    for (auto& [name, entry] : m_fonts) {
        Result error = Result::Ok;
        *entry.variable = Font::Create(entry.logFont, &error);
        if (!*entry.variable) {
            a_log("aGraphServer. Font '%s' creation failed (%s)", name.c_str(), ResultName(error));
            ok = false;
        }
    }
    return ok;
}

void aGraphServer::releaseDeviceObjects()
{
    // Frees the fonts but keeps their entries, from which createDeviceObjects builds them again.
    for (auto& [name, entry] : m_fonts)
        entry.variable->reset();
    m_sprite.reset();
    m_wideTexture.reset();
    // The texture is gone, so endScene must not try to draw it.
    m_wideTargetSet = false;
}

bool aGraphServer::resetDevice()
{
    // Registered objects hear of the loss first, then the server frees its own objects, then the
    // application is told, all before Reset. Afterwards the order is application, server objects,
    // registered objects: a registered object's OnDeviceReset runs after the server has rebuilt
    // its sprite and fonts, the application's runs before.
    for (aDeviceObject* object : DeviceObjects())
        object->OnDeviceLost(false);
    releaseDeviceObjects();
    aApplication* app = aApplication::Get();
    if (app)
        app->OnDeviceLost();
    if (Result r = m_device->Reset(m_presentParams); r != Result::Ok) {
        a_log("aGraphServer. Device reset failed (%s)", ResultName(r));
        return false;
    }
    // A viewport set before the reset is forgotten; the next beginScene restores the full game
    // area instead.
    m_viewport = aRect(0, 0, m_gameWidth, m_gameHeight);
    (void)m_device->SetViewport(Rect{0, 0, m_gameWidth, m_gameHeight});
    if (Result r = m_device->Clear(0xFF000000); r != Result::Ok) {
        a_log("aGraphServer. Clear failed (%s)", ResultName(r));
        return false;
    }
    if (app)
        app->OnDeviceReset();
    createDeviceObjects();
    for (aDeviceObject* object : DeviceObjects())
        object->OnDeviceReset();
    readRefreshRate();
    return true;
}

// --- scene -----------------------------------------------------------------

bool aGraphServer::beginScene()
{
    // A second call before endScene is refused and leaves the open scene as it was. Callers should
    // draw only after a true result.
    if (m_sceneOpen) {
        a_log("aGraphServer::beginScene() - previous scene not finished");
        return false;
    }
    switch (m_device->TestCooperativeLevel()) {
    case Result::Ok:
        break;
    case Result::DriverInternalError:
        a_log("aGraphServer::beginScene() - D3DERR_DRIVERINTERNALERROR");
        throw ErrorDriverInternal;
    case Result::DeviceNotReset:
        a_log("aGraphServer::beginScene() - D3DERR_DEVICENOTRESET");
        // The desktop's format may have changed, and windowed mode takes its back buffer format
        // from it. The call returns false even when the reset works, so drawing resumes with the
        // next frame.
        display::DesktopMode(m_desktopMode);
        buildPresentParams();
        resetDevice();
        return false;
    default:
        a_log("aGraphServer::beginScene() - D3DERR_DEVICELOST");
        return false;
    }

    // The device's viewport is opened to the whole back buffer for the clear, which includes the
    // side bars of a wide picture. The game's own viewport is put back once the scene has begun.
    const aRect remembered = m_viewport;
    (void)m_device->SetViewport(m_device->BackBufferRect());
    if (m_clearColor != 0)
        (void)m_device->Clear(m_clearColor);
    if (m_fullscreen && m_wideScreen && m_wideTexture) {
        if (Result r = m_device->SetRenderTarget(m_wideTexture); r != Result::Ok) {
            a_log("aGraphServer. SetRenderTarget failed (%s)", ResultName(r));
        } else {
            m_wideTargetSet = true;
            // The first clear reached the back buffer, not this texture, so the new target needs
            // its own. In both places a clear colour of 0 means that nothing is cleared.
            if (m_clearColor != 0)
                (void)m_device->Clear(m_clearColor);
        }
    }
    if (Result r = m_device->BeginScene(); r != Result::Ok) {
        a_log("aGraphServer. BeginScene failed (%s)", ResultName(r));
        return false;
    }
    if (Result r = m_sprite->Begin(); r != Result::Ok) {
        a_log("aGraphServer. BeginSprite failed (%s)", ResultName(r));
        return false;
    }
    setViewport(remembered);
    setColor(1.f, 1.f, 1.f, 1.f);
    // Forced because the device's state may differ from the cached one; an unforced call would
    // skip a mode that merely looks unchanged.
    applyBlendMode(0, true);
    applyLinearFilter(true, true);
    m_sceneOpen = true;
    return true;
}

void aGraphServer::endScene()
{
    if (!m_sceneOpen) {
        a_log("aGraphServer::endScene() - scene not started");
        return;
    }
    // The game may have left a smaller viewport or a tint set, and neither should affect the frame
    // rate text.
    setViewport(aRect(0, 0, m_gameWidth, m_gameHeight));
    setColor(1.f, 1.f, 1.f, 1.f);
    // Drawn while the wide-screen texture is still the target, so the text is scaled along with
    // the picture. Below 30 frames per second it turns red.
    if (m_systemFont && m_showFps) {
        char text[32];
        std::snprintf(text, sizeof text, "%4.1f", double(m_fps));
        Rect r{m_fpsX, m_fpsY, 120, 20};
        m_systemFont->DrawText(m_device.get(), text, r, 0, m_fps < 30.f ? 0xFFFF0000 : 0xFFFFFFFF);
    }
    if (m_wideTargetSet) {
        (void)m_device->SetRenderTarget(nullptr);
        m_wideTargetSet = false;
        // The picture goes on as it is, whatever blend the game left set.
        setBlendMode(0);
        // The same fit as in probeWideScreen: 768 lines shown on 1080 give a scale of 1.40625, and
        // the picture moves 240 pixels right on a 1920 wide display.
        const float scale = float(m_wideHeight) / float(m_gameHeight);
        const bool wasLinear = m_linearFilter;
        // At scale 1, such as 1024 x 768 on 1366 x 768, pixels map one to one and need no
        // smoothing. The game's filter setting is restored after the draw.
        if (scale == 1.f)
            setLinearFilter(false);
        const Vec2 move{(float(m_wideWidth) - float(m_gameWidth) * scale) / 2.f,
                        (float(m_wideHeight) - float(m_gameHeight) * scale) / 2.f};
        (void)m_sprite->Draw(m_wideTexture, nullptr, Vec2{scale, scale}, Vec2{}, 0.f, move, 0xFFFFFFFF);
        setLinearFilter(wasLinear);
    }
    // The sprite has to end inside the scene, and the scene before Present. Failures are logged
    // without leaving early, so the scene is always marked closed and the next beginScene isn't
    // refused.
    if (Result r = m_sprite->End(); r != Result::Ok)
        a_log("aGraphServer. EndSprite failed (%s)", ResultName(r));
    if (Result r = m_device->EndScene(); r != Result::Ok)
        a_log("aGraphServer. EndScene failed (%s)", ResultName(r));
    if (Result r = m_device->Present(); r != Result::Ok)
        a_log("aGraphServer. Present failed (%s)", ResultName(r));
    updateFps();
    m_sceneOpen = false;
}

void aGraphServer::updateFps()
{
    // The first frame only starts the clock, so the time spent before it doesn't count as a slow
    // frame.
    if (!m_fpsStarted) {
        m_fpsStarted = true;
        m_fpsTimer.Reset();
        m_fpsLastTime = 0.f;
        m_fpsSampleTime = 0.f;
        return;
    }
    const float t = m_fpsTimer.GetTime();
    ++m_fpsFrames;
    m_fpsAccumulated += t - m_fpsLastTime;
    m_fpsLastTime = t;
    if (t - m_fpsSampleTime > 0.3f) {
        // The rate is averaged over a little more than 0.3 seconds: 20 frames in 0.32 seconds give
        // 62.5. Each such value also goes into the sum from which the destructor logs the overall
        // average.
        m_fps = m_fpsAccumulated > 0.f ? float(m_fpsFrames) / m_fpsAccumulated : 0.f;
        m_fpsSum += m_fps;
        ++m_fpsSamples;
        m_fpsFrames = 0;
        m_fpsAccumulated = 0.f;
        m_fpsSampleTime = t;
    }
}

// --- settings --------------------------------------------------------------

void aGraphServer::setFullscreen(bool fullscreen)
{
    if (m_portraitDesktop || m_fullscreen == fullscreen)
        return;
    m_fullscreen = fullscreen;
    if (fullscreen) {
        // Updated together with the mode, since clientToGame, gameToClient and saveScreenshot work
        // from this size.
        m_windowClientWidth = m_wideScreen ? m_wideWidth : m_gameWidth;
        m_windowClientHeight = m_wideScreen ? m_wideHeight : m_gameHeight;
    } else {
        const aRect r = windowRect();
        m_windowClientWidth = r.width;
        m_windowClientHeight = r.height;
    }
    // The device's reset applies the window's mode, size and place.
    buildPresentParams();
    resetDevice();
    if (m_window)
        m_window->Show();
}

void aGraphServer::setWideScreen(bool wideScreen)
{
    if (!m_wideSupported || m_wideScreen == wideScreen)
        return;
    m_wideScreen = wideScreen;
    if (m_fullscreen) {
        // Clearing the flag gets past the early return in setFullscreen, which then recalculates
        // the sizes and resets the device. In windowed mode the new setting is just stored and
        // takes effect on the next switch to full screen.
        m_fullscreen = false;
        setFullscreen(true);
    }
}

void aGraphServer::setVSync(bool vsync)
{
    // An unchanged setting returns here because applying one means a full device reset, with all
    // device objects released and rebuilt.
    if (m_vsync == vsync)
        return;
    m_vsync = vsync;
    buildPresentParams();
    resetDevice();
    if (m_window)
        m_window->Show();
}

void aGraphServer::applyBlendMode(uint32_t mode, bool force)
{
    // One number holds two settings: bits 8 to 11 choose the colour operation and bits 0 to 3 the
    // blend. For example, 0x201 is operation 2 with blend 1. Operations above 4 and blends above 2
    // are not sent to the device, and an unchanged half is skipped unless forced.
    const uint32_t op = mode & 0xF00, oldOp = m_blendMode & 0xF00;
    if (op <= 0x400 && (force || op != oldOp))
        (void)m_device->SetColorOp(ColorOp(op >> 8));
    const uint32_t blend = mode & 0xF, oldBlend = m_blendMode & 0xF;
    if (blend <= 2 && (force || blend != oldBlend))
        (void)m_device->SetBlend(Blend(blend));
    m_blendMode = mode;
}

void aGraphServer::setBlendMode(uint32_t mode) { applyBlendMode(mode, false); }

void aGraphServer::applyLinearFilter(bool on, bool force)
{
    if (!force && on == m_linearFilter)
        return;
    m_linearFilter = on;
    (void)m_device->SetFilter(on ? Filter::Linear : Filter::Point);
}

void aGraphServer::setLinearFilter(bool on) { applyLinearFilter(on, false); }

void aGraphServer::setViewport(const aRect& viewport)
{
    // Remembered so that beginScene can apply it again after its full-size clear.
    m_viewport = viewport;
    (void)m_device->SetViewport(Rect{viewport.x, viewport.y, viewport.width, viewport.height});
}

void aGraphServer::setColor(float alpha, float red, float green, float blue)
{
    // Kept within 0..255: a factor above 1 would overflow the byte it scales.
    auto channel = [](float v) { return std::clamp(int(v * 255.f), 0, 255); };
    // Fractions are cut off, so 0.5 becomes 127, while 1.5 is held at 255 and a negative factor at
    // 0.
    m_colorA = channel(alpha);
    m_colorR = channel(red);
    m_colorG = channel(green);
    m_colorB = channel(blue);
}

// --- cursor and fonts ------------------------------------------------------

void aGraphServer::setCursor(const plat::cursor::Handle& cursor, bool apply)
{
    // The cursor is recorded even when it isn't applied, so that ApplyCursor can set it later. The
    // system is called only if the cursor is shown and really differs from the last one.
    m_previousCursor = m_cursor;
    m_cursor = cursor;
    if (apply && m_cursorShown && m_cursor != m_previousCursor)
        plat::cursor::SetCursor(m_cursor);
}

void aGraphServer::showCursor(bool show)
{
    m_cursorShown = show;
    plat::cursor::ShowCursor(show);
}

void aGraphServer::ApplyCursor() { plat::cursor::SetCursor(m_cursor); }

// Keeps the address of fontVariable and writes to it again at every reset, so the variable must
// stay where it is until deleteFont or the end of the server. A name already in use is logged and
// leaves the variable untouched. If creation fails the entry remains, and the next reset tries
// again.
void aGraphServer::createFont(const std::string& name, const aLogFont& logFont,
                              std::unique_ptr<plat::gfx::Font>& fontVariable)
{
    if (m_fonts.count(name)) {
        a_log("aGraphServer. Font with name '%s' already exists", name.c_str());
        return;
    }
    m_fonts[name] = FontEntry{logFont, &fontVariable};
    Result error = Result::Ok;
    fontVariable = Font::Create(logFont, &error);
    if (!fontVariable)
        a_log("aGraphServer. Font '%s' creation failed (%s)", name.c_str(), ResultName(error));
}

void aGraphServer::deleteFont(const std::string& name)
{
    auto it = m_fonts.find(name);
    if (it == m_fonts.end()) {
        a_log("aGraphServer::deleteFont. Font '%s' not exists", name.c_str());
        return;
    }
    // Empties the caller's variable first, because erasing the entry loses the only record of
    // where that variable is.
    it->second.variable->reset();
    m_fonts.erase(it);
}

// --- screenshots -----------------------------------------------------------

void aGraphServer::saveScreenshot(const std::string& folder, const std::string& prefix)
{
    aFileServer* files = aFileServer::get();
    if (files && !files->dirExists(folder, false))
        files->makeDir(folder);
    const std::string resolved = files ? files->manglePath(folder) : folder;
    std::string path;
    // Takes the first free number: with 000 and 001 on disk the next file gets 002. Numbers above
    // 999 simply grow wider, and the search gives up after 100000 names.
    for (int n = 0; n < 100000 && path.empty(); ++n) {
        char name[4096];
        std::snprintf(name, sizeof name, "%s/%s%03d.bmp", resolved.c_str(), prefix.c_str(), n);
        if (!file_existsOnDisk(name))
            path = name;
    }
    if (path.empty()) {
        a_log("Screenshot save failed: %s", resolved.c_str());
        return;
    }
    // The picture as the window shows it: the client area's size, scaled as
    // presented (the wide-screen picture with its bars).
    const TexturePtr picture = m_device->GetFrontBuffer(m_windowClientWidth, m_windowClientHeight);
    std::vector<uint8_t> bmp;
    // Without a picture bmp stays empty, which leads to the failure message below.
    if (picture)
        bmp = EncodeBmp(*picture, Rect{0, 0, picture->Width(), picture->Height()});
    if (!bmp.empty() && file_write(path, bmp.data(), bmp.size()))
        a_log("Screenshot saved: %s", path.c_str());
    else
        a_log("Screenshot save failed: %s", path.c_str());
}

// --- coordinates -----------------------------------------------------------

void aGraphServer::clientToGame(int clientX, int clientY, int& gameX, int& gameY) const
{
    if (m_fullscreen && m_wideScreen) {
        // Removes the side bar, then scales. For a 1024 x 768 game on 1920 x 1080, client x 960
        // becomes (960 - 240) * 0.711 = 512. Points on the bars aren't clamped: client x 0 gives
        // -170, so callers must expect positions outside the game.
        gameX = int(float(clientX - m_wideOffsetX) * m_wideScale + 0.5f);
        gameY = int(float(clientY - m_wideOffsetY) * m_wideScale + 0.5f);
        return;
    }
    // Multiplies in 64 bits before dividing, which keeps precision without overflow: x 480 in a
    // 960 wide window is 1024 * 480 / 960 = 512. A client size of zero yields 0 instead of a
    // division by zero.
    gameX = m_windowClientWidth ? int(int64_t(m_gameWidth) * clientX / m_windowClientWidth) : 0;
    gameY = m_windowClientHeight ? int(int64_t(m_gameHeight) * clientY / m_windowClientHeight) : 0;
}

void aGraphServer::gameToClient(int gameX, int gameY, int& clientX, int& clientY) const
{
    if (m_fullscreen && m_wideScreen) {
        // The reverse of clientToGame, scaling first and adding the bar afterwards: game x 512
        // becomes 720 + 240 = 960.
        clientX = int(float(gameX) / m_wideScale + float(m_wideOffsetX) + 0.5f);
        clientY = int(float(gameY) / m_wideScale + float(m_wideOffsetY) + 0.5f);
        return;
    }
    clientX = m_gameWidth ? int(int64_t(m_windowClientWidth) * gameX / m_gameWidth) : 0;
    clientY = m_gameHeight ? int(int64_t(m_windowClientHeight) * gameY / m_gameHeight) : 0;
}

void aGraphServer::windowToClient(int windowX, int windowY, int& clientX, int& clientY) const
{
    m_device->WindowToClient(windowX, windowY, clientX, clientY);
}

void aGraphServer::clientToWindow(int clientX, int clientY, int& windowX, int& windowY) const
{
    m_device->ClientToWindow(clientX, clientY, windowX, windowY);
}

aRect aGraphServer::getGameArea() const
{
    // In full-screen wide screen the area is the whole display including the bars, so it is larger
    // than the region the game draws.
    if (m_fullscreen && m_wideScreen)
        return aRect(0, 0, m_wideWidth, m_wideHeight);
    return aRect(0, 0, m_gameWidth, m_gameHeight);
}
