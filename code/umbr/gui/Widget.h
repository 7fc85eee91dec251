#pragma once
#include "umbr/gui/EventSet.h"
#include "umbr/gui/KeybEventArgs.h"
#include "umbr/gui/MouseEventArgs.h"
#include "umbr/gui/PropertySet.h"
#include "umbr/gui/WidgetEventArgs.h"
#include "umbr/util/aRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class aFont;
class aSound;

namespace GUI {

class Region;

// The base of every GUI element: a named rectangle in a tree of widgets with
// script properties, named events, alignment inside the parent, visibility and
// enabling that follow the ancestors, alpha inheritance, a hover fade, click
// counting, mouse auto-repeat, hot keys, a draw order with always-on-top
// children, clipping to the parent and hit testing. A plain widget draws
// nothing.
//
// Ownership: a child attached with ownership (AddChild with a unique_ptr, or
// any widget the GUI server makes from a script) is destroyed with its parent
// and moves with it to a new parent; ReleaseChild hands it back. Other
// children belong to whoever made them. A widget still attached when it is
// destroyed detaches itself.
//
// Handlers may destroy widgets, the firing one included: the event operations
// stop as soon as their widget is gone (see Guard).
class Widget : public PropertySet, public EventSet {
public:
    enum { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
    enum { AlignTop = 0, AlignMiddle = 1, AlignBottom = 2 };

    // Tells whether a widget still exists after calls that may destroy it.
    class Guard {
    public:
        explicit Guard(const Widget* widget) : m_life(widget->m_life) {}
        bool Alive() const { return !m_life.expired(); }
        explicit operator bool() const { return Alive(); }

    private:
        std::weak_ptr<const char> m_life;
    };

    explicit Widget(const std::string& name);
    ~Widget() override;

    // Applies the widget properties that were set (the order is fixed).
    void EndFillProperties() override;
    virtual const char* GetTypeName() const;
    // Exact type names of the class and its bases below Widget; false here.
    virtual bool IsType(std::string_view type) const;
    // After every script load: click count and focus flag back to rest.
    virtual void Initialize();
    // UpdateSelf, then every child in attach order, visible or not.
    virtual void Update(float dt);
    // DrawSelf and the children in draw order, clipped where they ask for it.
    virtual void Render();
    virtual void DrawSelf();
    // Hover fade and multi-click timer.
    virtual void UpdateSelf(float dt);
    virtual bool CanFocus() const;
    // True where a point inside the rectangle must not hit the widget.
    virtual bool IsTransparentAt(int32_t x, int32_t y) const;

    // Event operations: each fires its event; the base behaviour is noted.
    virtual void OnMouseEnter(WidgetEventArgs& args); // plays the move sound, sets mouseOver
    virtual void OnMouseLeave(WidgetEventArgs& args);
    virtual void OnMouseMove(MouseEventArgs& args); // selects the cursor, ends a pending multiple click
    virtual void OnMouseDown(MouseEventArgs& args); // click counting, focus
    virtual void OnMouseUp(MouseEventArgs& args);   // Click on a single left click inside
    virtual void OnMouseWheel(MouseEventArgs& args);
    virtual void OnClick(MouseEventArgs& args); // plays the click sound
    virtual void OnDoubleClick(MouseEventArgs& args);
    virtual void OnTripleClick(MouseEventArgs& args);
    virtual void OnFocusGain(WidgetEventArgs& args);
    virtual void OnFocusLost(WidgetEventArgs& args);
    virtual void OnKeyDown(KeybEventArgs& args);
    virtual void OnKeyUp(KeybEventArgs& args);
    virtual void OnKeyPress(KeybEventArgs& args);
    virtual void OnEnabled(WidgetEventArgs& args);
    virtual void OnDisabled(WidgetEventArgs& args);
    virtual void OnShow(WidgetEventArgs& args);
    virtual void OnHide(WidgetEventArgs& args); // drops the focus held inside
    virtual void OnTextChanged(WidgetEventArgs& args);
    virtual void OnFontChanged(WidgetEventArgs& args);
    virtual void OnMoved(WidgetEventArgs& args);
    virtual void OnSized(WidgetEventArgs& args);
    virtual void OnBeginRender(WidgetEventArgs& args); // only with NotifyRender
    virtual void OnEndRender(WidgetEventArgs& args);

    // Tree.
    // Detaches the child from its previous parent and puts it on top of the draw
    // order; ownership moves with it.
    void AddChild(Widget* child);
    Widget* AddChild(std::unique_ptr<Widget> child);
    // Takes the child out of the draw order and the children; it is not destroyed.
    void RemoveChild(Widget* child);
    // Detaches the child and hands over ownership (null when this widget did
    // not own it or it is not a child).
    std::unique_ptr<Widget> ReleaseChild(Widget* child);
    // Detaches every child, destroying the owned ones.
    void RemoveAllChildren();
    void SetParent(Widget* parent);
    // Depth-first in attach order, names without regard to case.
    Widget* FindChild(std::string_view name, bool recursive) const;
    void BringToFront();
    void SendToBack();
    // BringToFront for this widget and each ancestor that rises on click.
    void ApplyRiseOnClick();
    void InsertInDrawOrder(Widget* child, bool toBack);
    void RemoveFromDrawOrder(Widget* child);

    // Geometry.
    // Clamps the size to the limits, then OnMoved and OnSized as they changed.
    void SetArea(const aRect& area);
    void SetPosition(int32_t x, int32_t y);
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetMinMaxSize(uint16_t minWidth, uint16_t maxWidth, uint16_t minHeight, uint16_t maxHeight);
    const aRect& GetArea() const { return m_area; }
    int32_t GetWidth() const { return m_area.width; }
    int32_t GetHeight() const { return m_area.height; }
    // The position in the parent's coordinates, after alignment.
    int32_t GetAlignedX() const;
    int32_t GetAlignedY() const;
    // Screen coordinates.
    int32_t GetAbsoluteX() const;
    int32_t GetAbsoluteY() const;
    aRect GetRect() const;
    // A point relative to the widget: its region, or its rectangle.
    bool IsPointInside(int32_t x, int32_t y) const;
    // The topmost descendant at a point relative to this widget, or null.
    Widget* GetChildAt(int32_t x, int32_t y, bool recursive, bool skipStatic) const;
    // Offers a key to the subtree's hot keys (topmost first); true when taken.
    bool ProcessHotkey(int32_t key, int32_t modifiers);

    // State.
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);
    bool IsEnabled(bool localOnly) const;
    bool IsVisible(bool localOnly) const;
    void SetFont(aFont* font);
    void SetFontSize(float size);
    aFont* GetFont(bool localOnly) const;
    float GetFontSize(bool localOnly) const;
    float GetAlpha(bool localOnly) const;
    void SetAlpha(float alpha) { m_alpha = alpha; }

    void SetText(std::u16string_view text);
    // The formatted text, cut to 1999 characters.
    template <class... Args>
    void SetTextFormatted(const char16_t* format, Args... args)
    {
        SetFormattedText(FormatText(format, args...));
    }
    const std::u16string& GetText() const { return m_text; }

    // Accessors.
    const std::string& GetName() const { return m_name; }
    Widget* GetParent() const { return m_parent; }
    const std::vector<Widget*>& GetChildren() const { return m_children; }
    const std::vector<Widget*>& GetDrawOrder() const { return m_drawOrder; }
    bool IsOwnedByParent() const { return m_ownedByParent; }
    bool IsStatic() const { return m_static; }
    void SetStatic(bool value) { m_static = value; }
    bool IsMouseAutoRepeat() const { return m_mouseAutoRepeat; }
    void SetMouseAutoRepeat(bool value) { m_mouseAutoRepeat = value; }
    float GetAutoRepeatRate() const { return m_autoRepeatRate; }
    void SetAutoRepeatRate(float seconds) { m_autoRepeatRate = seconds; }
    float GetAutoRepeatDelay() const { return m_autoRepeatDelay; }
    void SetAutoRepeatDelay(float seconds) { m_autoRepeatDelay = seconds; }
    bool IsAlwaysOnTop() const { return m_alwaysOnTop; }
    void SetAlwaysOnTop(bool value) { m_alwaysOnTop = value; }
    bool IsRiseOnClick() const { return m_riseOnClick; }
    void SetRiseOnClick(bool value) { m_riseOnClick = value; }
    bool IsNotifyRender() const { return m_notifyRender; }
    void SetNotifyRender(bool value) { m_notifyRender = value; }
    bool IsMultiClick() const { return m_multiClick; }
    void SetMultiClick(bool value) { m_multiClick = value; }
    float GetMultiClickTime() const { return m_multiClickTime; }
    void SetMultiClickTime(float seconds) { m_multiClickTime = seconds; }
    bool IsModal() const { return m_modal; }
    void SetModal(bool value) { m_modal = value; }
    bool IsClipByParent() const { return m_clipByParent; }
    void SetClipByParent(bool value) { m_clipByParent = value; }
    bool IsInheritsAlpha() const { return m_inheritsAlpha; }
    void SetInheritsAlpha(bool value) { m_inheritsAlpha = value; }
    float GetFadeInTime() const { return m_fadeInTime; }
    void SetFadeInTime(float seconds) { m_fadeInTime = seconds; }
    float GetFadeOutTime() const { return m_fadeOutTime; }
    void SetFadeOutTime(float seconds) { m_fadeOutTime = seconds; }
    float GetHoverFade() const { return m_hoverFade; }
    void SetHoverFade(float value) { m_hoverFade = value; }
    bool IsFocused() const { return m_focused; }
    bool IsMouseOver() const { return m_mouseOver; }
    int32_t GetClickCount() const { return m_clickCount; }
    const std::string& GetCursorName() const { return m_cursorName; }
    void SetCursorName(const std::string& name) { m_cursorName = name; }
    int32_t GetTag() const { return m_tag; }
    void SetTag(int32_t tag) { m_tag = tag; }
    Region* GetRegion() const { return m_region; }
    void SetRegion(Region* region) { m_region = region; }
    int32_t GetHorizontalAlign() const { return m_horizontalAlign; }
    void SetHorizontalAlign(int32_t align) { m_horizontalAlign = align; }
    int32_t GetVerticalAlign() const { return m_verticalAlign; }
    void SetVerticalAlign(int32_t align) { m_verticalAlign = align; }
    int32_t GetHotkeyKey() const { return m_hotkeyKey; }
    int32_t GetHotkeyModifiers() const { return m_hotkeyModifiers; }
    void SetHotkey(int32_t key, int32_t modifiers)
    {
        m_hotkeyKey = key;
        m_hotkeyModifiers = modifiers;
    }
    aSound* GetMoveSound() const { return m_moveSound.get(); }
    aSound* GetClickSound() const { return m_clickSound.get(); }

protected:
    void AddWidgetProperties();
    void AddWidgetEvents();

private:
    friend class Guard;

    template <class... Args>
    static std::u16string FormatText(const char16_t* format, Args... args);
    void SetFormattedText(std::u16string text);
    void ApplyTextProperty(const std::string& value);
    void DrawChildren();
    static void PlaySound(aSound* sound);

    std::shared_ptr<const char> m_life = std::make_shared<const char>(0);
    std::string m_name;
    Widget* m_parent = nullptr;
    std::vector<Widget*> m_children;  // attach order
    std::vector<Widget*> m_drawOrder; // bottom to top, always-on-top children last
    bool m_ownedByParent = false;

    aRect m_area{0, 0, 1, 1};
    uint16_t m_minWidth = 0, m_maxWidth = 0, m_minHeight = 0, m_maxHeight = 0;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_static = false;
    bool m_mouseAutoRepeat = false;
    float m_autoRepeatRate = 0.05f;
    float m_autoRepeatDelay = 0.3f;
    bool m_alwaysOnTop = false;
    bool m_riseOnClick = false;
    bool m_notifyRender = false;
    bool m_multiClick = false;
    bool m_modal = false;
    bool m_clipByParent = true;
    bool m_inheritsAlpha = true;
    float m_fadeInTime = 0.f;
    float m_fadeOutTime = 0.f;
    float m_hoverFade = 0.f;
    float m_alpha = 1.f;
    bool m_focused = false;
    bool m_mouseOver = false;
    int32_t m_clickCount = 0;
    float m_multiClickTimer = 0.f;
    float m_multiClickTime;
    std::string m_cursorName;
    aFont* m_font = nullptr;
    float m_fontSize = 1.f;
    std::unique_ptr<aSound> m_moveSound;
    std::unique_ptr<aSound> m_clickSound;
    int32_t m_tag = 0;
    Region* m_region = nullptr;
    int32_t m_horizontalAlign = AlignLeft;
    int32_t m_verticalAlign = AlignTop;
    std::u16string m_text;
    int32_t m_hotkeyKey = 0;
    int32_t m_hotkeyModifiers = 0;

    Property m_pAreaRect, m_pRegion, m_pVisible, m_pEnabled, m_pStatic, m_pMouseAutoRepeat, m_pAutoRepeatRate,
        m_pAutoRepeatDelay, m_pFadeInTime, m_pFadeOutTime, m_pSoundMove, m_pSoundClick, m_pParent, m_pFont,
        m_pFontSize, m_pText, m_pAlpha, m_pInheritsAlpha, m_pAlwaysOnTop, m_pRiseOnClick, m_pNotifyRender,
        m_pMultiClick, m_pMultiClickTime, m_pHorizontalAlign, m_pVerticalAlign, m_pModal, m_pCursor,
        m_pClipByParent, m_pTag, m_pHotkey;
};

} // namespace GUI

#include "umbr/kernel/a_string.h"

template <class... Args>
std::u16string GUI::Widget::FormatText(const char16_t* format, Args... args)
{
    return a_formatW(format, args...);
}
