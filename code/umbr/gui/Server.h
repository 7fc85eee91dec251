#pragma once
#include "umbr/gui/Template.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/sound/aAmbientSoundSystem.h"
#include "umbr/kernel/aScriptLoader.h"
#include "umbr/kernel/aSingleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aFont;
class aImage;
class aImageManagerInterface;
class aInputServer;
class aSound;

namespace GUI {

class MouseCursor;
class Region;
class Style;

// The GUI: reads GUI scripts (".agui"), keeps the named fonts, regions, styles,
// mouse cursors and templates they declare, owns the widget tree under the
// root "__root__", hands images and sounds to widgets by name, and each frame
// dispatches mouse and keyboard input to the widgets (Update) and draws them
// (Render). Several scripts may be loaded one after another; each adds to the
// tables and to the root. Names compare without regard to case.
class Server : public aScriptLoader, public aSingleton<Server> {
public:
    // The kinds BeginBlock answers.
    enum BlockKind : BlockHandle {
        BlockIgnored = 0,
        BlockFontList = 1,
        BlockRegionList = 2,
        BlockStyle = 3,
        BlockTemplate = 4,
        BlockWidget = 5,
        BlockCursor = 6,
    };
    enum { NoButton = 3, NoKey = -1 };

    // Images and sounds come from the image and sound list managers (no group).
    // The root gets the graphics server's game size. The input server is the
    // application's, when there is one.
    Server(aImageManagerInterface* imageManager, aAmbientSoundSystem::SoundManager* soundManager);
    ~Server() override;

    // The server; logs the singleton's assertion line when there is none.
    static Server* Get() { return getSingleton(); }
    // The server or null, quietly.
    static Server* Find() { return s_instance; }

    // Initialize on every widget, depth-first from the root (last attached
    // sibling first), then the input state back to rest.
    void InitializeWidgets();
    void Render();
    // One frame of input dispatch, then the tree's Update.
    void Update(float dt);
    // Gives the keyboard focus (null takes it away); a widget that cannot take
    // it changes nothing.
    void SetFocus(Widget* widget);
    // Leaves the old hovered chain and enters the new one below their shared ancestors.
    void SetMouseOverWidget(Widget* widget);
    // Clears focus and hover without events (a widget is being destroyed).
    void ForgetWidgets(Widget* widget);
    int32_t GetModifiers() const;
    // The character a key types under the modifier bits (US layout); 0 for none.
    static uint8_t KeyToChar(int32_t key, int32_t modifiers);

    void ApplyTemplate(const std::string& name, Widget* widget);
    aFont* GetFont(const std::string& name) const;
    Style* GetStyle(const std::string& name) const;
    Region* GetRegion(const std::string& name) const;
    MouseCursor* GetMouseCursor(const std::string& name) const;
    aImage* GetImage(const std::string& name) const;
    // A copy of the named sound for the caller to own.
    std::unique_ptr<aSound> NewSound(const std::string& name) const;
    void DeleteSound(std::unique_ptr<aSound>& sound) const;
    void SetMouseCursor(const std::string& name);

    Widget* GetRoot() const { return m_root.get(); }
    Widget* GetFocused() const { return m_focused; }
    Widget* GetHovered() const { return m_hovered; }
    MouseCursor* GetCurrentCursor() const { return m_currentCursor; }
    aInputServer* GetInputServer() const { return m_input; }
    void SetInputServer(aInputServer* input) { m_input = input; }

    // The tokens from `first` on, joined with single blanks.
    static std::string JoinTokens(const Tokens& tokens, size_t first);

protected:
    void OnLoadBegin(const std::string& path) override;
    bool OnLoadEnd(const std::string& path) override;
    BlockHandle BeginBlock(BlockHandle parent, const Tokens& header) override;
    void EndBlock(BlockHandle handle) override;
    void AddLine(BlockHandle handle, const Tokens& tokens) override;

private:
    BlockHandle BeginWidget(const Tokens& header);
    void ResetInput();
    MouseEventArgs MouseArgs(Widget* widget) const;
    KeybEventArgs KeyArgs(Widget* widget, int32_t key, int32_t modifiers) const;
    void UpdateButtons();
    // The hover goes to the usable widget under the pointer.
    void HoverAtPointer();
    void UpdateKeys();
    // A key press or release reaching the hotkeys and the focus.
    void PressKey(int32_t key, int32_t modifiers);
    void ReleaseKey(int32_t key, int32_t modifiers);
    void UpdateRepeat(float dt);
    static bool IsDown(int state) { return state == 2 || state == 3; }

    static inline Server* s_instance = nullptr;

    template <class T>
    using Table = std::map<std::string, std::unique_ptr<T>, aCaselessLess>;
    Table<Template> m_templates;
    Table<Style> m_styles;
    Table<Region> m_regions;
    Table<aFont> m_fonts;
    Table<MouseCursor> m_mouseCursors;
    std::vector<Widget*> m_parentStack;

    aImageManagerInterface* m_imageManager = nullptr;
    aAmbientSoundSystem::SoundManager* m_soundManager = nullptr;
    aInputServer* m_input = nullptr;
    int32_t m_autoNameCounter = 0;

    std::unique_ptr<Widget> m_root;
    Widget* m_currentParent = nullptr;
    Style* m_currentStyle = nullptr;
    Template* m_currentTemplate = nullptr;
    MouseCursor* m_currentCursorBlock = nullptr;

    // Input state.
    int32_t m_modifiers = 0;
    int32_t m_repeatKey = NoKey;
    float m_repeatTimer = 0.f;
    bool m_repeatStarted = false;
    uint8_t m_keyDown[256] = {};
    int32_t m_heldButton = NoButton;
    bool m_cursorsShown = true;
    MouseCursor* m_currentCursor = nullptr;
    int32_t m_lastMouseX = 0;
    int32_t m_lastMouseY = 0;
    int32_t m_mouseX = 0; // this frame's pointer and motion
    int32_t m_mouseY = 0;
    int32_t m_dx = 0;
    int32_t m_dy = 0;
    float m_wheel = 0.f;
    Widget* m_hovered = nullptr;
    Widget* m_focused = nullptr;
    Widget* m_pressed = nullptr; // the widget the held button was pressed on
};

} // namespace GUI
