// Sections: construction and properties; update and drawing; event handlers; tree and draw order;
// geometry and hit tests; hotkeys, state, font and text.
#include "umbr/gui/Widget.h"

#include "platform/input/Input.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/gui/Parsers.h"
#include "umbr/gui/Region.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_log.h"
#include "umbr/sound/aSound.h"

#include <algorithm>

namespace GUI {

namespace {
constexpr size_t FormattedTextLimit = 2000; // wide characters with the terminator
} // namespace

// --- construction and properties -------------------------------------------

Widget::Widget(const std::string& name)
    : m_name(name), m_multiClickTime(float(plat::input::DoubleClickTime()) / 1000.f)
{
    // Both lists have to be filled before a script is applied: properties tie script names to the
    // m_p members that EndFillProperties reads, events supply the names that LaunchEvent uses.
    AddWidgetProperties();
    AddWidgetEvents();
}

Widget::~Widget()
{
    // Whatever the handlers of a detached child do, this widget is going.
    m_life.reset();
    // Owned children are deleted here, others only lose their parent pointer, so no child is left
    // pointing at a dead widget.
    RemoveAllChildren();
    // Otherwise the parent would keep dangling pointers in both its child list and its draw order.
    if (m_parent)
        m_parent->RemoveChild(this);
    m_clickSound.reset();
    m_moveSound.reset();
    if (Server* server = Server::Find())
        server->ForgetWidgets(this);
}

void Widget::AddWidgetProperties()
{
    AddProperty("AreaRect", &m_pAreaRect);
    AddProperty("Region", &m_pRegion);
    AddProperty("Visible", &m_pVisible);
    AddProperty("Enabled", &m_pEnabled);
    AddProperty("Static", &m_pStatic);
    AddProperty("MouseAutoRepeat", &m_pMouseAutoRepeat);
    AddProperty("AutoRepeatRate", &m_pAutoRepeatRate);
    AddProperty("AutoRepeatDelay", &m_pAutoRepeatDelay);
    AddProperty("FadeInTime", &m_pFadeInTime);
    AddProperty("FadeOutTime", &m_pFadeOutTime);
    AddProperty("SoundMove", &m_pSoundMove);
    AddProperty("SoundClick", &m_pSoundClick);
    AddProperty("Parent", &m_pParent);
    AddProperty("Font", &m_pFont);
    AddProperty("FontSize", &m_pFontSize);
    AddProperty("Text", &m_pText);
    AddProperty("Alpha", &m_pAlpha);
    AddProperty("InheritsAlpha", &m_pInheritsAlpha);
    AddProperty("AlwaysOnTop", &m_pAlwaysOnTop);
    AddProperty("RiseOnClick", &m_pRiseOnClick);
    AddProperty("NotifyRender", &m_pNotifyRender);
    AddProperty("MultiClick", &m_pMultiClick);
    AddProperty("MultiClickTime", &m_pMultiClickTime);
    AddProperty("HorizontalAlign", &m_pHorizontalAlign);
    AddProperty("VerticalAlign", &m_pVerticalAlign);
    AddProperty("Modal", &m_pModal);
    AddProperty("Cursor", &m_pCursor);
    AddProperty("ClipByParent", &m_pClipByParent);
    AddProperty("Tag", &m_pTag);
    AddProperty("Hotkey", &m_pHotkey);
}

void Widget::AddWidgetEvents()
{
    for (const char* name : {"FocusGain", "FocusLost", "Hide", "Show", "Enabled", "Disabled", "MouseEnter",
                             "MouseLeave", "MouseDown", "MouseUp", "MouseMove", "MouseWheel", "Click",
                             "DoubleClick", "TripleClick", "KeyDown", "KeyUp", "KeyPress", "TextChanged",
                             "FontChanged", "Moved", "Sized", "BeginRender", "EndRender"})
        AddEvent(name);
}

void Widget::EndFillProperties()
{
    // The base class finishes first. Below, a property that was not set leaves its member alone,
    // so defaults and values from an earlier fill survive.
    PropertySet::EndFillProperties();
    // Written straight to m_area, so the size limits are not applied and neither Moved nor Sized
    // fires.
    if (m_pAreaRect.isSet)
        m_area = m_pAreaRect.GetRect();
    if (m_pRegion.isSet)
        if (Server* server = Server::Get())
            m_region = server->GetRegion(m_pRegion.value);
    if (m_pSoundMove.isSet)
        if (Server* server = Server::Get()) {
            server->DeleteSound(m_moveSound);
            m_moveSound = server->NewSound(m_pSoundMove.value);
        }
    if (m_pSoundClick.isSet)
        if (Server* server = Server::Get()) {
            server->DeleteSound(m_clickSound);
            m_clickSound = server->NewSound(m_pSoundClick.value);
        }
    // Font, size and text go through their setters, so FontChanged and TextChanged handlers run in
    // the middle of this method, before the properties further down are applied.
    if (m_pFont.isSet)
        if (Server* server = Server::Get())
            SetFont(server->GetFont(m_pFont.value));
    if (m_pFontSize.isSet)
        SetFontSize(m_pFontSize.GetFloat());
    if (m_pText.isSet)
        ApplyTextProperty(m_pText.value);
    // The setter fires only on a change: a new widget starts enabled, so a value of true fires
    // nothing here, while false fires Disabled. Visible works the same way.
    if (m_pEnabled.isSet)
        SetEnabled(m_pEnabled.GetBool());
    if (m_pVisible.isSet)
        SetVisible(m_pVisible.GetBool());
    if (m_pStatic.isSet)
        m_static = m_pStatic.GetBool();
    if (m_pMouseAutoRepeat.isSet)
        m_mouseAutoRepeat = m_pMouseAutoRepeat.GetBool();
    if (m_pAutoRepeatDelay.isSet)
        m_autoRepeatDelay = m_pAutoRepeatDelay.GetFloat();
    if (m_pAutoRepeatRate.isSet)
        m_autoRepeatRate = m_pAutoRepeatRate.GetFloat();
    if (m_pFadeInTime.isSet)
        m_fadeInTime = m_pFadeInTime.GetFloat();
    if (m_pFadeOutTime.isSet)
        m_fadeOutTime = m_pFadeOutTime.GetFloat();
    if (m_pHorizontalAlign.isSet)
        m_horizontalAlign = ParseHorizontalAlign(m_pHorizontalAlign.value);
    if (m_pVerticalAlign.isSet)
        m_verticalAlign = ParseVerticalAlign(m_pVerticalAlign.value);
    if (m_pAlwaysOnTop.isSet)
        m_alwaysOnTop = m_pAlwaysOnTop.GetBool();
    if (m_pRiseOnClick.isSet)
        m_riseOnClick = m_pRiseOnClick.GetBool();
    if (m_pNotifyRender.isSet)
        m_notifyRender = m_pNotifyRender.GetBool();
    if (m_pMultiClick.isSet)
        m_multiClick = m_pMultiClick.GetBool();
    if (m_pMultiClickTime.isSet)
        m_multiClickTime = m_pMultiClickTime.GetFloat();
    if (m_pModal.isSet)
        m_modal = m_pModal.GetBool();
    if (m_pCursor.isSet)
        m_cursorName = m_pCursor.value;
    if (m_pClipByParent.isSet)
        m_clipByParent = m_pClipByParent.GetBool();
    if (m_pTag.isSet)
        m_tag = m_pTag.GetInt();
    if (m_pAlpha.isSet)
        m_alpha = m_pAlpha.GetFloat();
    if (m_pInheritsAlpha.isSet)
        m_inheritsAlpha = m_pInheritsAlpha.GetBool();
    if (m_pHotkey.isSet)
        ParseHotkey(m_pHotkey.value, m_hotkeyKey, m_hotkeyModifiers);
}

void Widget::ApplyTextProperty(const std::string& value)
{
    // The value is tried as a localisation key first. Without a locale server or a matching entry
    // it is taken as literal UTF-8 text.
    if (aLocaleServer* locale = aLocaleServer::GetInstance())
        if (const std::u16string* text = locale->FindString(value, "")) {
            SetText(*text);
            return;
        }
    SetText(a_utf8ToWide(value));
}

const char* Widget::GetTypeName() const { return "Widget"; }

bool Widget::IsType(std::string_view) const { return false; }

// --- update and drawing ----------------------------------------------------

void Widget::Initialize()
{
    m_clickCount = 0;
    // Only the flag is cleared; no FocusLost event fires.
    m_focused = false;
}

void Widget::Update(float dt)
{
    // UpdateSelf or a child's update may destroy this widget. The loop tests the guard before it
    // reads m_children, which would be gone by then.
    Guard self(this);
    UpdateSelf(dt);
    // By index: an update may attach or detach children.
    for (size_t i = 0; self && i < m_children.size(); ++i)
        m_children[i]->Update(dt);
}

void Widget::UpdateSelf(float dt)
{
    // The fade runs linearly between 0 and 1. With a fade-in time of 0.5 and dt 0.1 it grows by
    // 0.2 a call, so 0.9 becomes 1 rather than 1.1. A fade time of zero jumps to the end value and
    // avoids dividing by zero.
    if (m_mouseOver) {
        m_hoverFade = m_fadeInTime > 0.f ? std::min(1.f, m_hoverFade + dt / m_fadeInTime) : 1.f;
    } else {
        m_hoverFade = m_fadeOutTime > 0.f ? std::max(0.f, m_hoverFade - dt / m_fadeOutTime) : 0.f;
    }
    // Counts up from the last left press; OnMouseDown compares it with the multi-click time and
    // sets it back to zero.
    m_multiClickTimer += dt;
}

void Widget::Render()
{
    // The parent's test climbs to the root, so calling Render directly on a widget below a hidden
    // ancestor draws nothing.
    if ((m_parent && !m_parent->IsVisible(false)) || !m_visible)
        return;
    Guard self(this);
    WidgetEventArgs args(this);
    OnBeginRender(args);
    // A BeginRender handler may have destroyed the widget; drawing would then use freed members.
    if (!self)
        return;
    DrawSelf();
    DrawChildren();
    if (!self)
        return;
    // A second args object keeps anything OnBeginRender changed in the first away from
    // OnEndRender.
    WidgetEventArgs endArgs(this);
    OnEndRender(endArgs);
}

void Widget::DrawChildren()
{
    aGraphServer* graph = aGraphServer::get();
    // The viewport and this widget's rectangle are copied before the loop, so the viewport can be
    // restored even when a child's rendering destroys this widget. Without a graph server the
    // children still render, just with no viewport changes.
    const aRect saved = graph ? graph->getViewport() : aRect();
    const aRect own = GetRect();
    bool clipping = false;
    Guard self(this);
    for (size_t i = 0; self && i < m_drawOrder.size(); ++i) {
        Widget* child = m_drawOrder[i];
        // The viewport is switched only where neighbours in the draw order differ in clipping.
        // Clipping intersects with the viewport found on entry, so nested widgets can narrow an
        // ancestor's clip but not widen it.
        if (child->m_clipByParent != clipping) {
            clipping = child->m_clipByParent;
            if (graph)
                graph->setViewport(clipping ? saved.Intersect(own) : saved);
        }
        child->Render();
    }
    if (clipping && graph)
        graph->setViewport(saved);
}

void Widget::DrawSelf() {}

bool Widget::CanFocus() const { return false; }

bool Widget::IsTransparentAt(int32_t, int32_t) const { return false; }

void Widget::PlaySound(aSound* sound)
{
    if (sound)
        sound->Play(false, false);
}

// --- event handlers --------------------------------------------------------

void Widget::OnMouseEnter(WidgetEventArgs& args)
{
    PlaySound(m_moveSound.get());
    // Set before the event, so MouseEnter handlers already see IsMouseOver as true; OnMouseLeave
    // clears it first in the same way.
    m_mouseOver = true;
    LaunchEvent("MouseEnter", args);
}

void Widget::OnMouseLeave(WidgetEventArgs& args)
{
    m_mouseOver = false;
    LaunchEvent("MouseLeave", args);
}

void Widget::OnMouseMove(MouseEventArgs& args)
{
    Guard self(this);
    if (!m_cursorName.empty())
        if (Server* server = Server::Find())
            server->SetMouseCursor(m_cursorName);
    LaunchEvent("MouseMove", args);
    // Puts the timer beyond the limit, so a press after any motion starts a new count. With a
    // multi-click time of 0.5 the timer becomes 1.5.
    if (self)
        m_multiClickTimer = m_multiClickTime + 1.f;
}

void Widget::OnMouseDown(MouseEventArgs& args)
{
    Guard self(this);
    LaunchEvent("MouseDown", args);
    if (!self)
        return;
    if (args.button == MouseEventArgs::Left) {
        // The count starts again when multiple clicks are off, after a triple click, or when the
        // last left press is too long ago. Four quick presses without motion count 1, 2, 3, 1;
        // with multiple clicks off, each press counts 1.
        if (!m_multiClick || m_clickCount >= 3 || m_multiClickTimer > m_multiClickTime)
            m_clickCount = 0;
        ++m_clickCount;
        if (m_clickCount == 2)
            OnDoubleClick(args);
        else if (m_clickCount == 3)
            OnTripleClick(args);
        // The double or triple click handlers may have destroyed the widget, so the timer must not
        // be touched before this test.
        if (!self)
            return;
        // Restarted at each left press, so the time limit applies between neighbouring presses and
        // not to the whole series.
        m_multiClickTimer = 0.f;
    }
    // Reached for every button, so a right press, or the buttonless one that BringToFront sends,
    // also asks for the focus.
    if (Server* server = Server::Find())
        server->SetFocus(this);
}

void Widget::OnMouseUp(MouseEventArgs& args)
{
    Guard self(this);
    LaunchEvent("MouseUp", args);
    // A count of 1 keeps the releases after a second or third press from firing Click on top of
    // DoubleClick or TripleClick. The coordinates are relative to the widget, as IsPointInside
    // expects.
    if (self && args.button == MouseEventArgs::Left && m_clickCount == 1 && IsPointInside(args.x, args.y))
        OnClick(args);
}

void Widget::OnMouseWheel(MouseEventArgs& args) { LaunchEvent("MouseWheel", args); }

void Widget::OnClick(MouseEventArgs& args)
{
    PlaySound(m_clickSound.get());
    LaunchEvent("Click", args);
}

void Widget::OnDoubleClick(MouseEventArgs& args) { LaunchEvent("DoubleClick", args); }

void Widget::OnTripleClick(MouseEventArgs& args) { LaunchEvent("TripleClick", args); }

void Widget::OnFocusGain(WidgetEventArgs& args)
{
    // Set before the event, so FocusGain handlers find IsFocused true; OnFocusLost likewise clears
    // it before firing.
    m_focused = true;
    LaunchEvent("FocusGain", args);
}

void Widget::OnFocusLost(WidgetEventArgs& args)
{
    m_focused = false;
    LaunchEvent("FocusLost", args);
}

void Widget::OnKeyDown(KeybEventArgs& args) { LaunchEvent("KeyDown", args); }

void Widget::OnKeyUp(KeybEventArgs& args) { LaunchEvent("KeyUp", args); }

void Widget::OnKeyPress(KeybEventArgs& args) { LaunchEvent("KeyPress", args); }

void Widget::OnEnabled(WidgetEventArgs& args) { LaunchEvent("Enabled", args); }

void Widget::OnDisabled(WidgetEventArgs& args) { LaunchEvent("Disabled", args); }

void Widget::OnShow(WidgetEventArgs& args) { LaunchEvent("Show", args); }

void Widget::OnHide(WidgetEventArgs& args)
{
    Guard self(this);
    if (Server* server = Server::Find())
        if (Widget* focused = server->GetFocused())
            if (focused == this || FindChild(focused->GetName(), true) == focused)
                server->SetFocus(nullptr);
    if (self)
        LaunchEvent("Hide", args);
}

void Widget::OnTextChanged(WidgetEventArgs& args) { LaunchEvent("TextChanged", args); }

void Widget::OnFontChanged(WidgetEventArgs& args) { LaunchEvent("FontChanged", args); }

void Widget::OnMoved(WidgetEventArgs& args) { LaunchEvent("Moved", args); }

void Widget::OnSized(WidgetEventArgs& args) { LaunchEvent("Sized", args); }

void Widget::OnBeginRender(WidgetEventArgs& args)
{
    if (m_notifyRender)
        LaunchEvent("BeginRender", args);
}

void Widget::OnEndRender(WidgetEventArgs& args)
{
    if (m_notifyRender)
        LaunchEvent("EndRender", args);
}

// --- tree and draw order ---------------------------------------------------

namespace {

// A widget cannot be its own child or the child of one of its descendants: the
// tree would become a cycle.
bool RefusedAsChild(const Widget* parent, const Widget* child)
{
    // The walk begins at the parent itself, so adding a widget to itself is refused too. With a
    // button inside a panel inside a window, adding the window to the button visits button, panel,
    // window and stops there.
    for (const Widget* w = parent; w; w = w->GetParent()) {
        if (w == child) {
            a_log("Widget::AddChild - widget '%s' not added to '%s': it is that widget or one of its ancestors",
                  child->GetName().c_str(), parent->GetName().c_str());
            return true;
        }
    }
    return false;
}

} // namespace

void Widget::AddChild(Widget* child)
{
    if (!child || RefusedAsChild(this, child))
        return;
    // This also runs when the child is already attached here: adding it again moves it to the end
    // of the attach order and to the front. The ownership flag is not touched, which is how
    // ownership travels along.
    if (child->m_parent)
        child->m_parent->RemoveChild(child);
    child->m_parent = this;
    m_children.push_back(child);
    InsertInDrawOrder(child, false);
}

Widget* Widget::AddChild(std::unique_ptr<Widget> child)
{
    // Tested before the pointer is released: the plain AddChild below would refuse without
    // deleting, and the widget would leak. A refused child is destroyed together with the
    // argument.
    if (!child || RefusedAsChild(this, child.get()))
        return nullptr;
    Widget* raw = child.release();
    raw->m_ownedByParent = true;
    AddChild(raw);
    return raw;
}

void Widget::RemoveChild(Widget* child)
{
    RemoveFromDrawOrder(child);
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // The parent pointer is cleared only for a child really found here, so passing another
    // parent's widget leaves it attached where it is. The ownership flag stays as it was.
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
    }
}

std::unique_ptr<Widget> Widget::ReleaseChild(Widget* child)
{
    if (!child || child->m_parent != this)
        return nullptr;
    RemoveChild(child);
    // The child is already detached at this point, even though null is returned for one that was
    // not owned.
    if (!child->m_ownedByParent)
        return nullptr;
    child->m_ownedByParent = false;
    return std::unique_ptr<Widget>(child);
}

void Widget::RemoveAllChildren()
{
    // The front is read afresh each time because a deleted child's destructor may run code that
    // changes the list. Detaching before the delete clears the child's parent pointer, so its
    // destructor doesn't call RemoveChild here again.
    while (!m_children.empty()) {
        Widget* child = m_children.front();
        RemoveChild(child);
        if (child->m_ownedByParent)
            delete child;
    }
}

void Widget::SetParent(Widget* parent)
{
    if (parent == m_parent)
        return;
    // The equality test above guarantees that m_parent is not null when the new parent is.
    if (parent)
        parent->AddChild(this);
    else
        m_parent->RemoveChild(this);
}

Widget* Widget::FindChild(std::string_view name, bool recursive) const
{
    static const aCaselessLess less;
    for (Widget* child : m_children) {
        // Two names are equal when neither sorts before the other. A child is tested before its
        // descendants, and an earlier sibling's whole subtree before the next sibling, so with
        // duplicate names a deep early match wins over a shallow later one.
        if (!less(child->m_name, name) && !less(name, child->m_name))
            return child;
        if (recursive)
            if (Widget* found = child->FindChild(name, true))
                return found;
    }
    return nullptr;
}

void Widget::BringToFront()
{
    if (!m_parent)
        return;
    Guard self(this);
    if (Server* server = Server::Find())
        if (Widget* hovered = server->GetHovered()) {
            // The hovered widget gets a press without a button: its MouseDown handlers and the
            // focus request run, but no click is counted.
            MouseEventArgs args(hovered);
            args.button = MouseEventArgs::None;
            hovered->OnMouseDown(args);
        }
    // Those handlers may have destroyed this widget or detached it.
    if (!self || !m_parent)
        return;
    Widget* parent = m_parent;
    // Taken out first, since inserting alone would list the widget twice. It lands on top of its
    // own group only: an ordinary widget stays below the always-on-top ones.
    parent->RemoveFromDrawOrder(this);
    parent->InsertInDrawOrder(this, false);
}

void Widget::SendToBack()
{
    if (!m_parent)
        return;
    Widget* parent = m_parent;
    parent->RemoveFromDrawOrder(this);
    parent->InsertInDrawOrder(this, true);
}

void Widget::ApplyRiseOnClick()
{
    Guard self(this);
    for (Widget* w = this; w && self; w = w->m_parent) {
        if (w->m_riseOnClick) {
            // The loop step reads this widget's parent after BringToFront has run handlers, so the
            // walk has to end if it was destroyed.
            Guard alive(w);
            w->BringToFront();
            if (!alive)
                return;
        }
    }
}

void Widget::InsertInDrawOrder(Widget* child, bool toBack)
{
    // Keeps ordinary children before always-on-top ones. With two ordinary children and one on
    // top, firstOnTop is index 2: an ordinary child goes to index 0 at the back or 2 at the front,
    // an always-on-top one to 2 at the back or 3 at the front. With none on top, firstOnTop is the
    // end. The flag is read only here, so changing it later moves nothing by itself.
    auto firstOnTop =
        std::find_if(m_drawOrder.begin(), m_drawOrder.end(), [](const Widget* w) { return w->m_alwaysOnTop; });
    if (toBack)
        m_drawOrder.insert(child->m_alwaysOnTop ? firstOnTop : m_drawOrder.begin(), child);
    else
        m_drawOrder.insert(child->m_alwaysOnTop ? m_drawOrder.end() : firstOnTop, child);
}

void Widget::RemoveFromDrawOrder(Widget* child)
{
    auto it = std::find(m_drawOrder.begin(), m_drawOrder.end(), child);
    if (it != m_drawOrder.end())
        m_drawOrder.erase(it);
}

// --- geometry and hit tests ------------------------------------------------

void Widget::SetArea(const aRect& area)
{
    // Kept to compare with the clamped result, so a resize that the limits undo completely fires
    // no Sized event.
    const aRect old = m_area;
    m_area = area;
    int w = m_area.width, h = m_area.height;
    // The minimum is applied first, so a smaller maximum wins over it. A maximum of zero means no
    // limit. With limits 20 and 100, a width of 5 becomes 20 and 150 becomes 100.
    w = std::max<int>(w, m_minWidth);
    if (m_maxWidth)
        w = std::min<int>(w, m_maxWidth);
    h = std::max<int>(h, m_minHeight);
    if (m_maxHeight)
        h = std::min<int>(h, m_maxHeight);
    m_area.width = uint16_t(w);
    m_area.height = uint16_t(h);
    Guard self(this);
    if (old.x != m_area.x || old.y != m_area.y) {
        WidgetEventArgs args(this);
        OnMoved(args);
    }
    // A Moved handler may have destroyed the widget, so the guard is tested before m_area is read
    // again.
    if (self && (old.width != m_area.width || old.height != m_area.height)) {
        WidgetEventArgs args(this);
        OnSized(args);
    }
}

// This and the size setters below end in SetArea, so the limits and the Moved and Sized events
// apply to them as well.
void Widget::SetPosition(int32_t x, int32_t y) { SetArea(aRect(x, y, m_area.width, m_area.height)); }

void Widget::SetSize(int32_t width, int32_t height) { SetArea(aRect(m_area.x, m_area.y, width, height)); }

void Widget::SetWidth(int32_t width) { SetSize(width, m_area.height); }

void Widget::SetHeight(int32_t height) { SetSize(m_area.width, height); }

void Widget::SetMinMaxSize(uint16_t minWidth, uint16_t maxWidth, uint16_t minHeight, uint16_t maxHeight)
{
    // The current size is not adjusted; the new limits take effect at the next SetArea.
    m_minWidth = minWidth;
    m_maxWidth = maxWidth;
    m_minHeight = minHeight;
    m_maxHeight = maxHeight;
}

int32_t Widget::GetAlignedX() const
{
    int32_t x = m_area.x;
    if (m_parent) {
        // Alignment only moves the origin to the parent's centre or right edge; the widget's own
        // width is not taken off. To centre a widget 40 wide in a parent 200 wide, its x must be
        // -20, which gives 80. Without a parent, alignment has no effect.
        if (m_horizontalAlign == AlignCenter)
            x += m_parent->m_area.width / 2;
        else if (m_horizontalAlign == AlignRight)
            x += m_parent->m_area.width;
    }
    return x;
}

int32_t Widget::GetAlignedY() const
{
    int32_t y = m_area.y;
    if (m_parent) {
        // The same for height: y -30 with bottom alignment in a parent 100 high gives 70.
        if (m_verticalAlign == AlignMiddle)
            y += m_parent->m_area.height / 2;
        else if (m_verticalAlign == AlignBottom)
            y += m_parent->m_area.height;
    }
    return y;
}

// Adds up the aligned positions of the widget and its ancestors, so each level's alignment counts.
int32_t Widget::GetAbsoluteX() const { return GetAlignedX() + (m_parent ? m_parent->GetAbsoluteX() : 0); }

int32_t Widget::GetAbsoluteY() const { return GetAlignedY() + (m_parent ? m_parent->GetAbsoluteY() : 0); }

aRect Widget::GetRect() const { return aRect(GetAbsoluteX(), GetAbsoluteY(), m_area.width, m_area.height); }

bool Widget::IsPointInside(int32_t x, int32_t y) const
{
    if (m_region) {
        // Zero sizes would divide by zero below, and negative coordinates would turn into huge
        // unsigned values.
        if (x < 0 || y < 0 || m_area.width == 0 || m_area.height == 0)
            return false;
        // Scales the point from the widget's size to the region's. In a widget 128 wide with a
        // region 64 wide, x 100 becomes 50.
        return m_region->IsPointInside(uint32_t(x * m_region->GetWidth() / m_area.width),
                                       uint32_t(y * m_region->GetHeight() / m_area.height));
    }
    return x >= 0 && x < m_area.width && y >= 0 && y < m_area.height;
}

Widget* Widget::GetChildAt(int32_t x, int32_t y, bool recursive, bool skipStatic) const
{
    if (!IsVisible(false))
        return nullptr;
    // Backwards through the draw order, so the child drawn last is tried first.
    for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it) {
        const Widget* child = *it;
        // A child skipped here takes its subtree with it and, even if modal, does not block the
        // siblings below.
        if (!child->m_visible || (skipStatic && child->m_static))
            continue;
        const int32_t cx = child->GetAlignedX(), cy = child->GetAlignedY();
        // Descendants are tried before the child's own rectangle is tested, so they win over it
        // and can be hit where they stick out of it. The point is shifted into the child's
        // coordinates on the way down.
        if (recursive)
            if (Widget* hit = child->GetChildAt(x - cx, y - cy, true, skipStatic))
                return hit;
        aRect area(cx, cy, child->m_area.width, child->m_area.height);
        // A clipped child can't be hit where it lies outside this widget, matching what is drawn.
        if (child->m_clipByParent)
            area = area.Intersect(aRect(0, 0, m_area.width, m_area.height));
        if (area.Contains(x, y)) {
            bool hit;
            if (child->m_region)
                hit = child->IsPointInside(x - cx, y - cy);
            else
                hit = !child->IsTransparentAt(x - cx, y - cy);
            if (hit)
                return const_cast<Widget*>(child);
        }
        // A modal child ends the search even when the point missed it, so siblings beneath it are
        // not reached.
        if (child->m_modal)
            break;
    }
    return nullptr;
}

bool Widget::ProcessHotkey(int32_t key, int32_t modifiers)
{
    Guard self(this);
    // A copy: a hot key's Click may change the tree.
    const std::vector<Widget*> order(m_drawOrder.rbegin(), m_drawOrder.rend());
    std::vector<Guard> guards;
    guards.reserve(order.size());
    // One guard for each entry of the copy, because a handler run for one child may destroy others
    // that are still listed.
    for (Widget* child : order)
        guards.emplace_back(child);
    for (size_t i = 0; i < order.size(); ++i) {
        // The widget was destroyed by a handler; reporting the key as taken makes the callers
        // further up stop as well.
        if (!self)
            return true;
        Widget* child = order[i];
        // Handlers may also have moved or hidden a child since the copy was made.
        if (!guards[i] || child->m_parent != this || !child->m_visible)
            continue;
        // A disabled child's whole subtree gets no keys, yet if modal it still stops the siblings
        // below it.
        if (child->m_enabled && child->ProcessHotkey(key, modifiers))
            return true;
        if (guards[i] && child->m_modal)
            break;
    }
    // Descendants come first, this widget's own hot key last, even after a modal child ended the
    // loop. Key 0 means none is set. Only the low three modifier bits count, and they must match
    // exactly: with 1 stored, 9 matches and 3 does not.
    if (m_hotkeyKey != 0 && m_hotkeyKey == key && (modifiers & 7) == m_hotkeyModifiers) {
        MouseEventArgs args(this);
        args.handled = true;
        OnClick(args);
        return true;
    }
    return false;
}

// --- hotkeys, state, font and text -----------------------------------------

void Widget::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Stored before the event so that handlers see the new state. Descendants get no event of
    // their own, though IsEnabled(false) changes for them.
    m_enabled = enabled;
    WidgetEventArgs args(this);
    if (enabled)
        OnEnabled(args);
    else
        OnDisabled(args);
}

void Widget::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // As with SetEnabled, only this widget fires; its descendants keep their own flags and become
    // invisible through IsVisible(false).
    m_visible = visible;
    WidgetEventArgs args(this);
    if (visible)
        OnShow(args);
    else
        OnHide(args);
}

bool Widget::IsEnabled(bool localOnly) const
{
    if (!m_enabled)
        return false;
    return localOnly || !m_parent || m_parent->IsEnabled(false);
}

bool Widget::IsVisible(bool localOnly) const
{
    if (!m_visible)
        return false;
    return localOnly || !m_parent || m_parent->IsVisible(false);
}

void Widget::SetFont(aFont* font)
{
    // The font is not owned. There is no test for an equal value, so setting the same font again
    // still fires FontChanged, unlike SetFontSize.
    m_font = font;
    WidgetEventArgs args(this);
    OnFontChanged(args);
}

void Widget::SetFontSize(float size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    WidgetEventArgs args(this);
    OnFontChanged(args);
}

aFont* Widget::GetFont(bool localOnly) const
{
    if (m_font || localOnly)
        return m_font;
    // The nearest ancestor with a font of its own decides.
    for (const Widget* w = m_parent; w; w = w->m_parent)
        if (w->m_font)
            return w->m_font;
    return nullptr;
}

float Widget::GetFontSize(bool localOnly) const
{
    // Zero means inherit. The default is 1, so a widget takes over an ancestor's size only after
    // its own has been set to 0.
    if (m_fontSize != 0.f || localOnly)
        return m_fontSize;
    for (const Widget* w = m_parent; w; w = w->m_parent)
        if (w->m_fontSize != 0.f)
            return w->m_fontSize;
    return m_fontSize;
}

float Widget::GetAlpha(bool localOnly) const
{
    // Multiplies up the tree until a widget does not inherit or has no parent. Alpha 0.5 inside
    // 0.8 inside 0.5 gives 0.2.
    if (!localOnly && m_inheritsAlpha && m_parent)
        return m_alpha * m_parent->GetAlpha(false);
    return m_alpha;
}

void Widget::SetText(std::u16string_view text)
{
    // TextChanged fires even when the text is the same as before.
    m_text.assign(text);
    WidgetEventArgs args(this);
    OnTextChanged(args);
}

void Widget::SetFormattedText(std::u16string text)
{
    // One place of the limit is kept for the terminator, so at most 1999 characters remain.
    if (text.size() > FormattedTextLimit - 1)
        text.resize(FormattedTextLimit - 1);
    SetText(text);
}

} // namespace GUI
