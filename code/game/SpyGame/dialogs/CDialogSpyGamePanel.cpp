/*
 * Runs the in-game interface window: the portrait with its name, the hint, map, cards and menu
 * buttons, the inventory strip that slides up from the bottom, and two sliding task lists whose
 * finished lines are struck through. OneTimeInit finds the widgets by name and takes the open and
 * closed positions from the layout, so the other methods have nothing to move or draw until it has
 * succeeded. Update then advances slides, strikes, blinks and the hint charge, while the render
 * handlers draw the results. Click handlers report through m_state or public flags. Personage,
 * room, inventory and task lists are raw pointers set from outside and not deleted here; Serialize
 * leaves them out of the save.
 */
#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"

#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/shell/Profile.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gui/ButtonBase.h"
#include "umbr/gui/DrawFunctions.h"
#include "umbr/gui/ImageButton.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/StaticText.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/a_log.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/CResManager.h"
#include "umbr/resources/aImageManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr float PanelSlideSpeed = 5.f;       // a full move takes 1/5 s
constexpr float StrikeSpeed = 4.f;      // a strike takes 1/4 s
constexpr float BlinkSpeed = 0.7f;      // phase units per second
constexpr float HintLevelTime = 30.f;   // seconds per charge level
constexpr int StripHeight = 24;         // the closed inventory's visible strip
constexpr int HandleHeight = 22;        // the strip a click opens or closes
// Seconds the pointer may stay off the open strip before it sinks. UpdateInventoryAutoSlide picks
// one of the three limits: a visible hidden-object list comes first, then a held inventory item,
// then this default.
constexpr float AwayLimit = 2.f;
constexpr float AwayLimitInventoryItem = 0.3f;
constexpr float AwayLimitListShown = 1.f;
constexpr float RaisedPressGuard = 1.f; // a still pointer's press stays the strip's this long
constexpr float PointerSlack = 4.f;      // pixels a resting hand may drift
constexpr float SunkGrace = 1.5f;        // a strip sunk by its away time comes back under the pointer this long

// Gives null when no resource manager exists, and callers test the result before they read a size
// from it.
aImage* GamePanelImage(const std::string& name)
{
    CResManager* hub = CResManager::getSingleton();
    return hub ? hub->GetImageManager()->GetImage(name, "GamePanel") : nullptr;
}

// A null parent gives a null child, so one missing panel makes every lookup beneath it null
// instead of crashing. The members filled from here must therefore be tested before use.
GUI::Widget* Child(GUI::Widget* parent, const char* name) { return parent ? parent->FindChild(name, true) : nullptr; }

// The localised text of (id, section), else "@" and the id (the system code
// page, UTF-8). The hidden-object list reads its ids as Windows-1251 instead.
std::u16string LocalText(const std::string& id, const std::string& section)
{
    if (aLocaleServer* locale = aLocaleServer::GetInstance())
        if (const std::u16string* text = locale->FindString(id, section))
            return *text;
    return u"@" + a_utf8ToWide(id);
}

// The rectangle is only the first test; the widget then decides for itself with a point in its own
// coordinates. For a widget at (100, 50), the screen point (110, 55) is passed on as (10, 5). Null
// or hidden widgets accept nothing.
bool Accepts(const GUI::Widget* widget, int x, int y)
{
    if (!widget || !widget->IsVisible(false))
        return false;
    const aRect rect = widget->GetRect();
    return rect.Contains(x, y) && widget->IsPointInside(x - rect.x, y - rect.y);
}

// A dynamic_cast of a null pointer gives null, so a missing widget is simply ignored, as is one
// that is neither a text nor a button.
void SetTextColour(GUI::Widget* widget, uint32_t argb)
{
    if (auto* text = dynamic_cast<GUI::StaticText*>(widget))
        text->SetTextNormalColor(argb);
    else if (auto* button = dynamic_cast<GUI::ButtonBase*>(widget))
        button->SetTextNormalColor(argb);
}

uint32_t TextColour(GUI::Widget* widget)
{
    if (auto* text = dynamic_cast<GUI::StaticText*>(widget))
        return text->GetTextNormalColor().ToARGB();
    return 0;
}

// Moves a widget so that its screen position is the point (truncated).
void PlaceAt(GUI::Widget* widget, float x, float y)
{
    if (!widget)
        return;
    // SetPosition takes coordinates relative to the parent, so the parent's origin is worked out
    // first as absolute minus local position. With absolute x 300 and local x 20 the parent starts
    // at 280, and a target of 310 becomes local 30.
    const int32_t parentX = widget->GetAbsoluteX() - widget->GetArea().x;
    const int32_t parentY = widget->GetAbsoluteY() - widget->GetArea().y;
    widget->SetPosition(int32_t(x) - parentX, int32_t(y) - parentY);
}

bool IsInventoryItem(const CSpyItem* item) { return item && item->IsInventoryItem(); }

// An item key's text: the section (room) before the first colon, the id after
// it; a text without a colon is the id alone. The panel takes the split
// without linking the items library.
struct KeyText {
    std::string section, id;
    explicit KeyText(const std::string& text)
    {
        // Only the first colon splits: "kitchen:lamp:2" gives section "kitchen" and id "lamp:2".
        const size_t colon = text.find(':');
        if (colon == std::string::npos) {
            id = text;
        } else {
            section = text.substr(0, colon);
            id = text.substr(colon + 1);
        }
    }
};

} // namespace

CDialogSpyGamePanel::CDialogSpyGamePanel() : aSerializeEntity("<SpyGameInterface>", 0) {}

namespace {
// The panel whose layout the help widgets belong to.
const CDialogSpyGamePanel* s_helpOwner = nullptr;

// The help pointers are static and shared by all panels, so they are cleared together with the
// owner mark; one left set would point into a destroyed GUI tree.
void ForgetHelpWidgets()
{
    s_helpOwner = nullptr;
    CDialogSpyGamePanel::HelpForItem = CDialogSpyGamePanel::HelpForItemText = nullptr;
    CDialogSpyGamePanel::HelpForRoom = CDialogSpyGamePanel::HelpForRoomText = nullptr;
    CDialogSpyGamePanel::PanelItems = CDialogSpyGamePanel::PanelItemsDesc = nullptr;
    CDialogSpyGamePanel::ItemDescriptionText = CDialogSpyGamePanel::ItemDescription = nullptr;
    CDialogSpyGamePanel::ItemDescriptionCenterX = 0;
}
} // namespace

// The help widgets die with the GUI tree the panel found them in: the panel
// that set them takes them along.
CDialogSpyGamePanel::~CDialogSpyGamePanel()
{
    // Another panel may have run its set-up since and filled the shared pointers with its own
    // widgets. In that case they are left alone.
    if (s_helpOwner == this)
        ForgetHelpWidgets();
}

// ---- set-up -------------------------------------------------------------

void CDialogSpyGamePanel::OneTimeInit()
{
    // Set-up is skipped once the state has left 0, which the first finished render or a click
    // brings about.
    if (m_state != 0)
        return;
    m_window = Child(GetRootWindow(), "_SpyGameInterface");
    // Nothing is hooked up without the window, and the shared help pointers are cleared so that
    // none refers to an earlier tree.
    if (!m_window) {
        a_log("CDialogSpyGamePanel::OneTimeInit(). Window '_SpyGameInterface' not found");
        ForgetHelpWidgets();
        return;
    }
    SubscribeEvent(m_window, "EndRender", &CDialogSpyGamePanel::OnWindowEndRender);
    m_leftPanel = Child(m_window, "panel_left");
    m_photo = Child(m_leftPanel, "personage_photo");
    SubscribeEvent(m_photo, "Click", &CDialogSpyGamePanel::OnPhotoClick);
    m_nameText = Child(m_leftPanel, "personage_name");
    m_hintButton = Child(m_leftPanel, "hint_button");
    SubscribeEvent(m_hintButton, "EndRender", &CDialogSpyGamePanel::OnHintButtonRender);
    SubscribeEvent(m_hintButton, "Click", &CDialogSpyGamePanel::OnHintClick);
    m_hintOverlay = GamePanelImage("_Hints_button_add");
    m_rightPanel = Child(m_window, "panel_right");
    m_mapButton = Child(m_rightPanel, "map_button");
    SubscribeEvent(m_mapButton, "Click", &CDialogSpyGamePanel::OnMapClick);
    SubscribeEvent(m_mapButton, "EndRender", &CDialogSpyGamePanel::OnMapButtonRender);
    m_cardsButton = Child(m_rightPanel, "cards_button");
    SubscribeEvent(m_cardsButton, "Click", &CDialogSpyGamePanel::OnCardsClick);
    SubscribeEvent(m_cardsButton, "EndRender", &CDialogSpyGamePanel::OnCardsButtonRender);
    m_menuButton = Child(m_window, "menu_button");
    SubscribeResult(m_menuButton, "Click", 6);
    m_solveButton = Child(m_window, "solve_button");
    SubscribeResult(m_solveButton, "Click", 13);
    if (m_solveButton)
        m_solveButton->SetVisible(false);
    m_backButton = Child(m_window, "back_button");
    if (m_backButton)
        m_backButton->SetNotifyRender(true);
    SubscribeResult(m_backButton, "Click", 3);
    m_inventoryPanel = Child(m_window, "panel_inventory");
    SubscribeEvent(m_inventoryPanel, "Click", &CDialogSpyGamePanel::OnInventoryPanelClick);
    m_inventoryTitle = Child(m_window, "title_inventory");
    m_arrowLeft = Child(m_inventoryPanel, "arrow_left");
    m_arrowRight = Child(m_inventoryPanel, "arrow_right");
    SubscribeResult(m_arrowLeft, "Click", 7);
    SubscribeResult(m_arrowRight, "Click", 8);
    m_ispyPanel = Child(m_window, "panel_ispy");
    if (m_ispyPanel)
        m_ispyPanel->SetVisible(false);
    // The hidden-object lines are numbered from 0 in the layout, the restore lines further down
    // from 1.
    InitSlots(m_ispyPanel, "item", 0, "_Finded_bar", m_ispySlots);
    m_ispyTitle = Child(m_window, "title_ispy");
    SubscribeEvent(m_ispyTitle, "EndRender", &CDialogSpyGamePanel::OnIspyTitleRender);
    m_restorePanel = Child(m_window, "panel_restore");
    InitSlots(m_restorePanel, "task", 1, "_Restore_bar", m_restoreSlots);
    m_restoreTitle = Child(m_window, "title_restore");
    if (m_restoreTitle)
        m_restoreTitle->SetNotifyRender(true);
    SubscribeEvent(m_restoreTitle, "EndRender", &CDialogSpyGamePanel::OnRestoreTitleRender);
    m_doneColour = DoneColour;
    m_normalColour = NormalColour;
    m_topicsPanel = Child(m_window, "panel_topics");
    m_skipButton = Child(m_window, "skip_button");

    m_hintAllowed = false;
    m_hintCharged = true;
    m_hintLevel = 3;
    // The overlay holds four bands stacked vertically, one for each charge level from 0 to 3. A
    // picture 128 pixels high gives bands of 32. Without the picture the height is 0 and
    // OnHintButtonRender draws nothing.
    m_hintBandHeight = m_hintOverlay ? uint16_t(m_hintOverlay->getHeight() / 4) : 0;
    // The position is read once and kept; OnHintButtonRender draws the overlay there, not at the
    // button's current rectangle. A button moved later needs these two values updated as well.
    if (m_hintButton) {
        const aRect rect = m_hintButton->GetRect();
        m_hintX = rect.x;
        m_hintY = rect.y;
    }

    GUI::Widget* root = GetRootWindow();
    HelpForItem = Child(root, "help_for_item");
    HelpForItemText = Child(HelpForItem, "help_for_item_text");
    HelpForRoom = Child(root, "help_for_room");
    HelpForRoomText = Child(HelpForRoom, "help_for_room_text");
    PanelItems = Child(root, "panel_items");
    PanelItemsDesc = Child(root, "panel_items_desc");
    ItemDescriptionText = Child(PanelItemsDesc, "item_description_text");
    ItemDescription = Child(PanelItemsDesc, "item_description");
    // From here on this panel's destructor is the one that clears the shared pointers.
    s_helpOwner = this;
    // Keeps the horizontal middle of the description, taken from its layout size: x 100 and width
    // 50 give 125.
    if (ItemDescription)
        ItemDescriptionCenterX = ItemDescription->GetArea().x + ItemDescription->GetWidth() / 2;
    for (GUI::Widget* help : {HelpForItem, HelpForItemText, HelpForRoom, HelpForRoomText})
        if (help)
            help->SetVisible(false);

    // The three panels' geometry and titles.
    if (m_inventoryPanel) {
        // The layout must still show the strip in its open place here, since both end positions
        // are derived from it.
        const aRect rect = m_inventoryPanel->GetRect();
        inventorySlide.openPos = {float(rect.x), float(rect.y)};
        // Closed, the strip sinks until only its top 24 pixels remain above its former bottom
        // edge. With y 600 and height 168 the closed y is 600 + 168 - 24 = 744.
        inventorySlide.closedPos = {float(rect.x), float(rect.y + rect.height - StripHeight)};
    }
    if (m_inventoryTitle)
        m_inventoryTitle->SetText(LocalText("INVENTORY_PANEL_TITLE", ""));
    InitPanelSlide(m_ispyPanel, m_ispySlide);
    if (m_ispyTitle)
        m_ispyTitle->SetText(LocalText("ISPY_PANEL_TITLE", ""));
    InitPanelSlide(m_restorePanel, m_restoreSlide);
    if (m_restoreTitle)
        m_restoreTitle->SetText(LocalText("RESTORE_PANEL_TITLE", ""));
    // The resets come after the geometry because they move the strip and the slides to the closed
    // positions worked out above.
    ResetInventoryPanel();
    ResetIspyPanel();
    ResetRestorePanel();

    m_cardsBlink = Blink{};
    m_mapBlink = Blink{};
    m_reservedFlag = 1;
    photoClicked = false;
    cardsRefused = false;
    CDialogBase::OneTimeInit();
}

// Builds one slot for each numbered text widget and stops at the first number that is missing.
// With item0, item1 and item3 in the layout only two slots result, so the numbering must have no
// gaps.
void CDialogSpyGamePanel::InitSlots(GUI::Widget* panel, const char* prefix, int first, const char* barName,
                                    std::vector<TaskSlot>& slots)
{
    slots.clear();
    if (!panel)
        return;
    aImage* bar = GamePanelImage(barName);
    for (int i = first;; ++i) {
        GUI::Widget* text = panel->FindChild(prefix + std::to_string(i), true);
        if (!text)
            break;
        TaskSlot slot;
        slot.text = text;
        slot.bar = bar;
        const aRect rect = text->GetRect();
        const int barWidth = bar ? bar->getWidth() : 0;
        // Centres the strike bar on the text. A text at x 100 and 200 wide with a bar of 160 gives
        // 100 + 100 - 80 = 120. The base values keep this place, so that the bar can later be
        // shifted with its panel.
        slot.barX = slot.baseX = float(rect.x) + float(rect.width) / 2.f - float(barWidth) / 2.f;
        slot.barY = slot.baseY = float(rect.y);
        // The source width of 0 keeps the bar invisible until StepStrike widens it.
        slot.source = aRect(0, 0, 0, bar ? bar->getHeight() : 0);
        slots.push_back(slot);
    }
}

void CDialogSpyGamePanel::InitPanelSlide(GUI::Widget* panel, PanelSlide& slide)
{
    if (!panel)
        return;
    const aRect rect = panel->GetRect();
    slide.openPos = {float(rect.x), float(rect.y)};
    // Unlike the inventory strip, a task panel drops by its full height and leaves no edge
    // showing: y 500 and height 200 close at 700.
    slide.closedPos = {float(rect.x), float(rect.y + rect.height)};
}

// ---- personage and hint -------------------------------------------------

void CDialogSpyGamePanel::SetPersonage(CPersonage* newPersonage)
{
    personage = newPersonage;
    // A null personage is stored, but the portrait and name shown last stay on screen.
    if (!personage)
        return;
    const std::string name = personage->GetName();
    aImage* picture = GamePanelImage("prt_" + name);
    // A missing picture leaves the earlier portrait in place, while the name below is still
    // changed.
    if (!picture)
        a_log("CDialogSpyGamePanel::SetPersonage(). Photo for personage '%s' not exist", name.c_str());
    else
        SetPersonagePhoto(name);
    SetPersonageName(name);
}

void CDialogSpyGamePanel::SetPersonagePhoto(const std::string& photoName)
{
    aImage* picture = GamePanelImage("prt_" + photoName);
    if (!picture) {
        a_log("CDialogSpyGamePanel::SetPersonagePhoto(). Photo for personage '%s' not exist", photoName.c_str());
        return;
    }
    auto* button = dynamic_cast<GUI::ImageButton*>(m_photo);
    if (!button)
        return;
    // The portrait picture is three equal bands from top to bottom: normal, hover, disabled. At
    // 300 pixels high they start at 0, 100 and 200. The pushed look reuses the normal band.
    const int band = picture->getHeight() / 3;
    const aRect normal(0, 0, picture->getWidth(), band);
    const aRect hover(0, band, picture->getWidth(), band);
    const aRect disabled(0, band * 2, picture->getWidth(), band);
    button->SetNormalImage(picture, &normal);
    button->SetPushedImage(picture, &normal);
    button->SetHoverImage(picture, &hover);
    button->SetDisabledImage(picture, &disabled);
}

void CDialogSpyGamePanel::SetPersonageName(const std::string& textId)
{
    if (m_nameText)
        m_nameText->SetText(LocalText(textId, ""));
}

// Decides whether the hint has to recharge at all. Without both a personage and a room the answer
// is no, and the hint then counts as fully charged.
bool CDialogSpyGamePanel::IsISpyRoom() const { return personage && room && personage->IsISpyRoom(room->GetName()); }

void CDialogSpyGamePanel::EnableHintButton(bool allowed)
{
    m_hintAllowed = allowed;
    // The charge matters only in a hidden-object room; elsewhere permission alone enables the
    // button. Since the result is worked out only at this moment, a later change of room or charge
    // shows on the button only after another call.
    if (m_hintButton)
        m_hintButton->SetEnabled(allowed && (!IsISpyRoom() || m_hintCharged));
}

bool CDialogSpyGamePanel::OnHintClick(const GUI::EventArgs&)
{
    // Level -1 means that not even the lowest overlay band is drawn. Outside hidden-object rooms
    // the charge is left untouched, so the hint can be used again at once.
    if (IsISpyRoom()) {
        m_hintCharged = false;
        m_hintLevel = -1;
    }
    m_state = 11;
    g_profile.hintButtonUsed = true;
    return true;
}

// Raises the level by at most one per call and returns whether the hint is charged. Time counts
// only while the hint is allowed, so a forbidden hint pauses the charge without losing it.
bool CDialogSpyGamePanel::UpdateHintRecharge(float dt)
{
    if (IsISpyRoom() && !m_hintCharged && m_hintAllowed) {
        aApplication* app = aApplication::Get();
        m_hintTimer += app ? app->GetLastFrameTime() : dt;
        // The timer runs on across levels and each threshold lies 30 seconds further: from level
        // -1 the steps come at 30, 60, 90 and 120 seconds. The last one reaches level 3, so a full
        // recharge takes 120 seconds.
        if (m_hintTimer >= float(m_hintLevel + 2) * HintLevelTime)
            ++m_hintLevel;
        if (m_hintLevel >= 3) {
            m_hintLevel = 3;
            m_hintCharged = true;
            m_hintTimer = 0.f;
        }
    }
    return m_hintCharged;
}

bool CDialogSpyGamePanel::OnHintButtonRender(const GUI::EventArgs&)
{
    // Other rooms show the full band whatever level is stored. Nothing is drawn over a pushed
    // button or below level 0.
    const int level = IsISpyRoom() ? m_hintLevel : 3;
    auto* button = dynamic_cast<GUI::ButtonBase*>(m_hintButton);
    if (!m_hintOverlay || level < 0 || (button && button->IsPushed()))
        return true;
    // Cuts out the band of the current level: level 2 with bands of 32 pixels starts at y 64.
    const aRect source(0, level * m_hintBandHeight, m_hintOverlay->getWidth(), m_hintBandHeight);
    GUI::DrawImagePart(m_hintOverlay, source, m_hintX, m_hintY, 1.f, 1.f, 0xffffffffu);
    return true;
}

bool CDialogSpyGamePanel::OnPhotoClick(const GUI::EventArgs&)
{
    if (m_photo)
        m_photo->SetStatic(true);
    // This click is reported through its own flag and not through m_state, as the map and cards
    // clicks are.
    photoClicked = true;
    return true;
}

bool CDialogSpyGamePanel::OnWindowEndRender(const GUI::EventArgs&)
{
    // Each finished render sets the state back to 2. A value left by a click handler lasts only
    // until then and has to be read before the next render ends.
    m_state = 2;
    // The items are drawn by the inventory itself once the window is done, and are skipped while
    // the strip is closed.
    if (m_inventoryPanel && m_inventoryPanel->IsVisible(true) && inventorySlide.state != Closed && inventory)
        inventory->Render();
    return true;
}

// ---- blinking -----------------------------------------------------------

namespace {
// Restarts from the dark end of the cycle and clears the running time, so a second call in the
// middle of a blink gives it its full duration again.
void Start(CDialogSpyGamePanel::Blink& blink)
{
    blink.on = true;
    blink.phase = 0.f;
    blink.time = 0.f;
}
} // namespace

void CDialogSpyGamePanel::StartCardsBlink() { Start(m_cardsBlink); }
void CDialogSpyGamePanel::StartMapBlink() { Start(m_mapBlink); }

bool CDialogSpyGamePanel::OnMapClick(const GUI::EventArgs&)
{
    m_mapBlink.on = false;
    m_mapBlink.phase = 0.f;
    m_state = 4;
    return true;
}

bool CDialogSpyGamePanel::OnCardsClick(const GUI::EventArgs&)
{
    m_cardsBlink.on = false;
    m_cardsBlink.phase = 0.f;
    m_state = 5;
    return true;
}

bool CDialogSpyGamePanel::OnMapButtonRender(const GUI::EventArgs&)
{
    if (m_mapBlink.on && m_mapButton && m_mapButton->IsEnabled(true))
        DrawButtonBlink(m_mapButton, m_mapBlink.phase);
    return true;
}

bool CDialogSpyGamePanel::OnCardsButtonRender(const GUI::EventArgs&)
{
    if (m_cardsBlink.on && m_cardsButton && m_cardsButton->IsEnabled(true))
        DrawButtonBlink(m_cardsButton, m_cardsBlink.phase);
    return true;
}

void CDialogSpyGamePanel::DrawButtonBlink(GUI::Widget* button, float phase) const
{
    if (!button || !button->IsEnabled(true))
        return;
    const aRect rect = button->GetRect();
    // The button does not blink while the pointer is on it, but only if the panel is interactive;
    // otherwise the pointer position is ignored.
    if (interactive && rect.Contains(m_mouseX, m_mouseY))
        return;
    GUI::Server* server = GUI::Server::Find();
    aImage* picture = server ? server->GetImage(button->Get("Image")) : nullptr;
    if (!picture)
        return;
    // The button picture has four stacked bands and the third is laid over the button. For a
    // height of 160 that is the 40 pixels starting at y 80.
    const int band = picture->getHeight() / 4;
    // Turns the phase from 0 to 2 into a rise and a fall: 0.5 and 1.5 both give alpha 0.5, and 1
    // gives full strength. At 0.7 units per second one cycle lasts about 2.9 seconds.
    const float alpha = phase < 1.f ? phase : 2.f - phase;
    const uint32_t a = GUI::WidgetColor::ToByte(alpha);
    GUI::DrawImagePart(picture, aRect(0, band * 2, picture->getWidth(), band), rect.x, rect.y, 1.f, 1.f,
                       (a << 24) | 0xffffffu);
}

// ---- hit tests ----------------------------------------------------------

bool CDialogSpyGamePanel::IsPointOverPanel(int x, int y) const
{
    for (const GUI::Widget* widget : {m_leftPanel, m_rightPanel, m_inventoryPanel, m_ispyPanel, m_topicsPanel,
                                      m_backButton, m_menuButton, m_solveButton, m_skipButton})
        if (Accepts(widget, x, y))
            return true;
    // A press aimed at the strip while it moves lands on it, not on the scene below.
    if (IsPointOverStripPlace(x, y))
        return true;
    // The portrait is tested by the transparency of its picture, so a point on a transparent part
    // of its rectangle does not count as the panel.
    if (m_photo && m_photo->IsVisible(false)) {
        const aRect rect = m_photo->GetRect();
        return rect.Contains(x, y) && !m_photo->IsTransparentAt(x - rect.x, y - rect.y);
    }
    return false;
}

// Tests against the place the strip takes when open, wherever it stands now.
// UpdateInventoryAutoSlide uses this to answer presses and a returning pointer while the strip is
// moving or down. A closed strip that may not be shown has no such place.
bool CDialogSpyGamePanel::IsPointOverStripPlace(int x, int y) const
{
    const InventorySlide& s = inventorySlide;
    if (!m_inventoryPanel || !m_inventoryPanel->IsVisible(false) || !inventory || (s.state == Closed && !s.canShow))
        return false;
    // The side panels win where they overlap the strip's place.
    if (Accepts(m_leftPanel, x, y) || Accepts(m_rightPanel, x, y))
        return false;
    // The size comes from the widget and only the position is replaced by the open one.
    aRect place = m_inventoryPanel->GetRect();
    place.x = int16_t(s.openPos.x);
    place.y = int16_t(s.openPos.y);
    return place.Contains(x, y);
}

bool CDialogSpyGamePanel::IsPointOverInventory(int x, int y) const
{
    if (Accepts(m_leftPanel, x, y) || Accepts(m_rightPanel, x, y))
        return false;
    // An enabled arrow keeps its point for itself, so it is not taken for an item. A disabled
    // arrow counts as part of the strip.
    for (const GUI::Widget* arrow : {m_arrowLeft, m_arrowRight})
        if (arrow && arrow->IsEnabled(false) && Accepts(arrow, x, y))
            return false;
    return Accepts(m_inventoryPanel, x, y);
}

bool CDialogSpyGamePanel::IsGreyCardsPressed() const
{
    aInputServer* input = aInputServer::Get();
    // Grey means visible but disabled. The answer is yes only while the left button reads Pressed,
    // and Update turns it into the lasting flag cardsRefused.
    if (!input || input->GetMouseButtonState(aInputServer::Left) != aInputServer::Pressed || !m_cardsButton ||
        !m_cardsButton->IsVisible(true) || m_cardsButton->IsEnabled(true))
        return false;
    int x = 0, y = 0;
    input->GetMousePos(x, y);
    return m_cardsButton->GetRect().Contains(x, y);
}

bool CDialogSpyGamePanel::IsPointOverSidePanel(int x, int y, int which) const
{
    // 0 asks for the left panel and 1 for the right; any other value accepts either.
    if (which == 0)
        return Accepts(m_leftPanel, x, y);
    if (which == 1)
        return Accepts(m_rightPanel, x, y);
    return Accepts(m_leftPanel, x, y) || Accepts(m_rightPanel, x, y);
}

bool CDialogSpyGamePanel::IsPointOverIspyPanel(int x, int y) const
{
    GUI::Server* server = GUI::Server::Find();
    // The panel itself must be the hovered widget. If another widget is hovered at that point,
    // even one inside the panel, the answer is no.
    return m_ispyPanel && server && server->GetHovered() == m_ispyPanel && Accepts(m_ispyPanel, x, y);
}

aRect CDialogSpyGamePanel::GetInventoryRect() const
{
    // The area is looked up on every call. Callers that move the strip place it first and then
    // hand this rectangle to the inventory, so that the items follow.
    GUI::Widget* area = Child(m_window, "area_inventory");
    return area ? area->GetRect() : aRect();
}

// ---- per-frame step -----------------------------------------------------

void CDialogSpyGamePanel::Update(float dt, CSpyItem* cursorItem, bool autoSlide)
{
    aInputServer* input = aInputServer::Get();
    int leftState = 0;
    if (input) {
        input->GetMousePos(m_mouseX, m_mouseY);
        leftState = input->GetMouseButtonState(aInputServer::Left);
    }
    // Both flags belong to one press and last until the button is read as up, which keeps the
    // click that ends the press from acting a second time.
    if (leftState == aInputServer::Up)
        pressClosedWord = pressThroughWord = false;
    // Without autoSlide the strip stays where it is, even halfway through a move. The two task
    // panels below go on moving regardless.
    if (autoSlide)
        StepInventorySlide(dt);
    // Only visible panels are stepped. That is why ShowPanelSlide makes a panel visible before its
    // opening move and leaves it visible until a closing move has ended.
    if (m_ispyPanel && m_ispyPanel->IsVisible(true))
        UpdateIspyPanel(dt);
    if (m_restorePanel && m_restorePanel->IsVisible(true))
        UpdateRestorePanel(dt);

    if (interactive) {
        UpdateHintRecharge(dt);
        for (Blink* blink : {&m_cardsBlink, &m_mapBlink}) {
            if (!blink->on)
                continue;
            blink->phase += BlinkSpeed * dt;
            // The cycle starts again from 0 and the small overshoot is dropped.
            if (blink->phase >= 2.f)
                blink->phase = 0.f;
        }
        UpdateInventoryAutoSlide(dt, cursorItem, autoSlide);
        // Tooltips are left alone while an item is on the cursor.
        if (inventory && !cursorItem)
            inventory->UpdateTooltip(m_mouseX, m_mouseY);
        // Happens once per profile, as soon as either arrow can scroll. If both can, the left one
        // is chosen.
        if (!g_profile.inventoryScrollTrigger && inventory) {
            const bool left = m_arrowLeft && m_arrowLeft->IsEnabled(false);
            const bool right = m_arrowRight && m_arrowRight->IsEnabled(false);
            if (left || right) {
                // Quarter 2 anchors the tip at (224, 705), quarter 3 at (815, 705).
                g_profile.inventoryScrollAnchor = left ? 2 : 3;
                g_profile.inventoryScrollTrigger = true;
            }
        }
        // A press on the disabled button gives state 12, where a real click gives 11 in
        // OnHintClick.
        if (m_hintButton && !m_hintButton->IsEnabled(true) && leftState == 2 &&
            m_hintButton->GetRect().Contains(m_mouseX, m_mouseY))
            m_state = 12;
        if (IsGreyCardsPressed())
            cardsRefused = true;
    } else if (cursorItem && !IsInventoryItem(cursorItem)) {
        // With the panel not interactive, this call only runs the away timer that closes an open
        // strip. It is made only while an item that is not an inventory item is held; with an
        // empty cursor the strip stays as it is.
        UpdateInventoryAutoSlide(dt, cursorItem, autoSlide);
    }

    // The flag becomes true only if the map button is disabled at the time of the press. A press
    // on an enabled button leaves it false, so the test goes on in later frames.
    if (!g_profile.mapDisabledTrigger && m_mapButton && leftState == 2 && m_mapButton->IsVisible(false) &&
        !cursorItemHeld && m_mapButton->GetRect().Contains(m_mouseX, m_mouseY))
        g_profile.mapDisabledTrigger = !m_mapButton->IsEnabled(false);
    if (!g_profile.mapTrigger && m_mapButton && m_mapButton->IsEnabled(false))
        g_profile.mapTrigger = true;

    // Only the cards blink ends by itself after its duration; the map blink runs until the map is
    // clicked or the blink is reset. This time also counts while the panel is not interactive,
    // though the phase stands still then.
    if (m_cardsBlink.on) {
        m_cardsBlink.time += dt;
        if (m_cardsBlink.time > m_cardsBlink.duration) {
            m_cardsBlink.on = false;
            m_cardsBlink.time = 0.f;
        }
    }
}

// Forgets the personage, room and inventory and closes the three sliding panels, but keeps the
// task lists and their sections. Reset drops those as well.
void CDialogSpyGamePanel::ResetState()
{
    personage = nullptr;
    room = nullptr;
    ResetInventoryPanel();
    ResetIspyPanel();
    ResetRestorePanel();
    m_hintCharged = true;
    m_hintLevel = 3;
    // A game closed in a conversation left the portrait disabled.
    if (m_photo)
        m_photo->SetEnabled(true);
}

void CDialogSpyGamePanel::Reset()
{
    ResetState();
    // The lists belong to whoever set them; only the pointers are dropped.
    m_inventoryTasks = nullptr;
    m_ispyTasks = nullptr;
    m_inventoryTaskSection.clear();
    m_ispySection.clear();
}

// ---- sliding panels -----------------------------------------------------

void CDialogSpyGamePanel::PlaceInventory()
{
    PlaceAt(m_inventoryPanel, inventorySlide.pos.x, inventorySlide.pos.y);
}

// Opens the strip at once or starts its slide. It does nothing without an inventory, when the
// strip is already open, or when showing is barred. Callers that act on it afterwards therefore
// look at the state and do not assume that it moved.
void CDialogSpyGamePanel::ShowInventoryPanel(bool atOnce)
{
    InventorySlide& s = inventorySlide;
    if (!inventory || s.state == Open || !s.canShow)
        return;
    s.sinkingAway = false;
    s.openTime = 0.f;
    // Counts as raised by the game unless the caller says otherwise. Code that answers the player
    // clears the flag after this call, and clearing it earlier would have no effect.
    s.raisedByGame = true;
    if (atOnce) {
        s.state = Open;
        s.pos = s.openPos;
        s.delta = {};
    } else if (s.state == Moving) {
        // A strip caught in motion turns round from where it is. The delta is the remaining
        // distance, so the rest of the way again takes 1/5 second, however short it is.
        s.delta = {s.openPos.x - s.pos.x, s.openPos.y - s.pos.y};
    } else {
        s.state = Moving;
        s.pos = s.closedPos;
        s.delta = {s.openPos.x - s.closedPos.x, s.openPos.y - s.closedPos.y};
    }
    PlaceInventory();
    // Must follow the placement, since the rectangle is read from the widget tree.
    inventory->SetRect(GetInventoryRect());
    s.hoverTime = 0.f;
    s.awayTime = 0.f;
}

void CDialogSpyGamePanel::EnableScrollArrows(bool back, bool forward)
{
    // Enabled and static are always set as opposites, so change the arrows through this method and
    // not one property alone.
    for (auto [arrow, on] : {std::pair{m_arrowLeft, back}, std::pair{m_arrowRight, forward}}) {
        if (!arrow)
            continue;
        arrow->SetEnabled(on);
        arrow->SetStatic(!on);
    }
}

void CDialogSpyGamePanel::HideInventoryPanel(bool atOnce)
{
    InventorySlide& s = inventorySlide;
    // Returns without touching anything when hiding is barred, so a caller can tell a refusal by
    // the state still being Open.
    if (!inventory || s.state == Closed || !s.canHide)
        return;
    s.raisedUnderPointer = false;
    s.raisedByGame = false;
    s.sinkingAway = false;
    if (s.state == Moving) {
        // The sinking starts from the present position, so the strip does not jump to its open
        // place first.
        s.delta = {s.closedPos.x - s.pos.x, s.closedPos.y - s.pos.y};
    } else if (atOnce) {
        s.state = Closed;
        s.pos = s.closedPos;
    } else {
        s.state = Moving;
        s.pos = s.openPos;
        s.delta = {s.closedPos.x - s.openPos.x, s.closedPos.y - s.openPos.y};
    }
    PlaceInventory();
    inventory->SetRect(GetInventoryRect());
    s.hoverTime = 0.f;
    s.awayTime = 0.f;
}

bool CDialogSpyGamePanel::OnInventoryPanelClick(const GUI::EventArgs&)
{
    if (!interactive || !m_inventoryPanel)
        return true;
    const aRect rect = m_inventoryPanel->GetRect();
    // Only the top 22 pixels work as the handle. A click lower down is left to the items and
    // toggles nothing.
    const bool onHandle =
        m_mouseX >= rect.x && m_mouseX < rect.x + rect.width && m_mouseY >= rect.y && m_mouseY < rect.y + HandleHeight;
    // The flag is used up here and only by a click on the handle: a press that has already closed
    // a word does not also toggle the strip, and the next click works normally. While the strip is
    // moving, a click changes nothing.
    if (onHandle && !std::exchange(pressClosedWord, false)) {
        if (inventorySlide.state == Closed) {
            ShowInventoryPanel();
            inventorySlide.raisedByGame = false;
            // Set only if the strip really started to move, since showing may have been refused.
            // Until the pointer moves or a second passes, StripTakesPresses then turns presses
            // away, so a second quick click does not pick up an item that has just risen under the
            // pointer.
            inventorySlide.raisedUnderPointer = inventorySlide.state == Moving;
            inventorySlide.raisedAt = {float(m_mouseX), float(m_mouseY)};
        } else if (inventorySlide.state == Open)
            HideInventoryPanel(false);
    }
    inventorySlide.mouseOver = onHandle;
    return true;
}

void CDialogSpyGamePanel::ResetInventoryPanel()
{
    // Only the pointer is dropped here. With no inventory, showing and hiding do nothing until a
    // new one is set.
    inventory = nullptr;
    for (GUI::Widget* help : {HelpForItem, HelpForItemText})
        if (help)
            help->SetVisible(false);
    InventorySlide& s = inventorySlide;
    s.canHide = true;
    s.canShow = true;
    s.state = Closed;
    s.pos = s.closedPos;
    s.delta = {};
    PlaceInventory();
    s.hoverTime = s.awayTime = s.closedTime = 0.f;
    s.mouseOver = false;
    s.justClosed = false;
    s.raisedByGame = false;
}

void CDialogSpyGamePanel::StepInventorySlide(float dt)
{
    InventorySlide& s = inventorySlide;
    if (s.state != Moving)
        return;
    // A move with no distance left would never get past the tests below at the open end, so the
    // state is settled by comparing positions instead.
    if (s.delta.x == 0.f && s.delta.y == 0.f) {
        if (s.pos.x == s.openPos.x && s.pos.y == s.openPos.y)
            s.state = Open;
        else if (s.pos.x == s.closedPos.x && s.pos.y == s.closedPos.y)
            s.state = Closed, s.justClosed = true;
    } else {
        // Delta is the whole way of the move. With delta.y -144 and a frame of 0.02 s the strip
        // rises 14.4 pixels, so ten such frames complete it.
        s.pos.x += s.delta.x * PanelSlideSpeed * dt;
        s.pos.y += s.delta.y * PanelSlideSpeed * dt;
        // The sign of delta.y tells the direction: negative rises to the open place, positive
        // sinks to the closed one. Reaching or passing the end snaps to the exact position, so a
        // long frame cannot overshoot.
        if (s.delta.y < 0.f) {
            if (s.pos.y <= s.openPos.y)
                s.pos = s.openPos, s.state = Open;
        } else if (s.pos.y >= s.closedPos.y) {
            s.pos = s.closedPos, s.state = Closed;
            s.justClosed = true;
        }
    }
    PlaceInventory();
    if (inventory)
        inventory->SetRect(GetInventoryRect());
}

// Decides each frame whether the strip should rise or sink. Raising by a press or by the returning
// pointer is checked first and ends the step; after that a closed strip waits for a hover and an
// open one counts the time the pointer has been away.
void CDialogSpyGamePanel::UpdateInventoryAutoSlide(float dt, CSpyItem* cursorItem, bool autoSlide)
{
    InventorySlide& s = inventorySlide;
    if (!interactive) {
        if (!IsInventoryItem(cursorItem) && s.state == Open && autoSlide) {
            s.awayTime += dt;
            if (s.awayTime > AwayLimit)
                HideInventoryPanel(false);
        }
        return;
    }
    if (!m_inventoryPanel)
        return;
    aRect sensitive = m_inventoryPanel->GetRect();
    // A closed strip reacts only on its visible 24 pixels and not on the part that has sunk.
    if (s.state == Closed)
        sensitive.height = StripHeight;
    GUI::Server* server = GUI::Server::Find();
    GUI::Widget* hovered = server ? server->GetHovered() : nullptr;
    // The strip's own widgets (its slot area, title, arrows) count as the strip.
    bool onStrip = false;
    for (GUI::Widget* w = hovered; w && !onStrip; w = w->GetParent())
        onStrip = w == m_inventoryPanel || w == m_arrowLeft || w == m_arrowRight;
    // Both tests are needed: the rectangle alone would count a point where some other widget lies
    // over the strip.
    s.mouseOver = sensitive.Contains(m_mouseX, m_mouseY) && onStrip;
    if (s.state == Open)
        s.openTime += dt;
    if (s.raisedUnderPointer) {
        // More than 4 pixels on either axis counts as a real movement; a smaller drift of a
        // resting hand does not. openTime starts at 0 with each raise and grows only while the
        // strip is fully open.
        const bool moved = std::abs(float(m_mouseX) - s.raisedAt.x) > PointerSlack ||
                           std::abs(float(m_mouseY) - s.raisedAt.y) > PointerSlack;
        if (moved || s.openTime > RaisedPressGuard)
            s.raisedUnderPointer = false;
    }
    if (s.openTime > RaisedPressGuard)
        s.raisedByGame = false;
    // The grace time counts from the moment the strip is down, since closedTime is zeroed when the
    // sinking begins. The pointer can thus bring it back during the slide and for 1.5 seconds
    // after.
    if (s.state == Closed && s.sinkingAway) {
        s.closedTime += dt;
        if (s.closedTime > SunkGrace)
            s.sinkingAway = false;
    }
    // A press where the open strip stands is the strip's, however it stands:
    // it comes up at once and the item under the pointer answers.
    const aInputServer* input = aInputServer::Get();
    if (s.state != Open && input && input->GetMouseButtonState(aInputServer::Left) == aInputServer::Pressed &&
        IsPointOverStripPlace(m_mouseX, m_mouseY)) {
        ShowInventoryPanel(true);
        s.raisedByGame = false;
        s.raisedUnderPointer = false;
        // Leaving here keeps the hover and away timers from acting on a strip that has just been
        // opened.
        return;
    }
    // Sinking, or just sunk, by its away time: the pointer back where it stood
    // open raises it again.
    if (s.sinkingAway && s.state != Open && IsPointOverStripPlace(m_mouseX, m_mouseY)) {
        // Here the whole open place counts, not just the 24 visible pixels that raise a strip
        // closed for longer.
        ShowInventoryPanel();
        s.raisedByGame = false;
        s.awayTime = 0.f;
        return;
    }
    if (s.state == Closed) {
        s.hoverTime += dt;
        if (!s.mouseOver) {
            // Any time above 0 is enough, so the strip rises in the first hovered frame that has a
            // nonzero length.
            s.hoverTime = 0.f;
        } else if (s.hoverTime > 0.f) {
            ShowInventoryPanel();
            s.raisedByGame = false;
            s.raisedUnderPointer = s.state == Moving;
            s.raisedAt = {float(m_mouseX), float(m_mouseY)};
        }
        // The strip keeps its scroll: it opens again where the player left it.
        s.justClosed = false;
        // While the grace time is running, closedTime has to keep its value or it would never
        // reach the limit.
        if (!s.sinkingAway)
            s.closedTime = 0.f;
    } else if (s.state == Open && autoSlide) {
        s.awayTime += dt;
        if (s.mouseOver) {
            s.awayTime = 0.f;
        } else {
            // The order matters: with the list visible and an inventory item held, the limit is 1
            // second and not 0.3.
            const float limit = m_ispyPanel && m_ispyPanel->IsVisible(true) ? AwayLimitListShown
                                : IsInventoryItem(cursorItem)                ? AwayLimitInventoryItem
                                                                             : AwayLimit;
            if (s.awayTime > limit) {
                HideInventoryPanel(false);
                // Set after the call because HideInventoryPanel clears it. If hiding was refused
                // the state is still Open and no grace time starts.
                s.sinkingAway = s.state == Moving;
                s.closedTime = 0.f;
            }
        }
    }
}

bool CDialogSpyGamePanel::StripTakesPresses() const
{
    return inventorySlide.state == Open && !inventorySlide.raisedUnderPointer;
}

bool CDialogSpyGamePanel::StripTakesPressAt(int x, int y) const
{
    const InventorySlide& s = inventorySlide;
    // A strip just raised by the game refuses presses in the area the closed strip occupies, for
    // up to a second after it has opened. Presses higher up are taken at once.
    if (!StripTakesPresses() || (s.raisedByGame && float(y) >= s.closedPos.y))
        return false;
    // The strip's title is a label, not an item: a press on it, or where it
    // shows while the strip is closed, takes none.
    if (m_inventoryTitle) {
        const aRect title = m_inventoryTitle->GetRect();
        // Shifts the title by the distance the strip still has to its closed place. With the strip
        // at y 600, closed at 744 and the title at 605, the second rectangle starts at 749.
        const aRect closed(title.x, title.y + int(s.closedPos.y - s.pos.y), title.width, title.height);
        if (title.Contains(x, y) || closed.Contains(x, y))
            return false;
    }
    return true;
}

// Shared by both task panels. A call during a move starts again from the far end, so call it once
// per change and not every frame. A panel already in the wanted state is only put in place again,
// which Serialize relies on after loading.
void CDialogSpyGamePanel::ShowPanelSlide(GUI::Widget* panel, PanelSlide& slide, bool show)
{
    if (!panel)
        return;
    if (show) {
        if (slide.state == Open) {
            slide.pos = slide.openPos;
            panel->SetVisible(true);
            PlaceAt(panel, slide.pos.x, slide.pos.y);
            return;
        }
        // prevState holds the last state at rest; a move that is interrupted does not replace it.
        if (slide.state != Moving)
            slide.prevState = slide.state;
        slide.pos = slide.closedPos;
        slide.delta = {slide.openPos.x - slide.closedPos.x, slide.openPos.y - slide.closedPos.y};
        slide.state = Moving;
        panel->SetVisible(true);
    } else {
        if (slide.state == Closed) {
            slide.pos = slide.closedPos;
            PlaceAt(panel, slide.pos.x, slide.pos.y);
            panel->SetVisible(false);
            return;
        }
        if (slide.state != Moving)
            slide.prevState = slide.state;
        // The panel stays visible while it sinks; StepPanelSlide hides it when it arrives.
        slide.pos = slide.openPos;
        slide.delta = {slide.closedPos.x - slide.openPos.x, slide.closedPos.y - slide.openPos.y};
        slide.state = Moving;
    }
}

void CDialogSpyGamePanel::ShowIspyPanel(bool show) { ShowPanelSlide(m_ispyPanel, m_ispySlide, show); }
void CDialogSpyGamePanel::ShowRestorePanel(bool show) { ShowPanelSlide(m_restorePanel, m_restoreSlide, show); }

void CDialogSpyGamePanel::StepPanelSlide(GUI::Widget* panel, PanelSlide& slide, float dt, bool isIspy)
{
    if (!panel || slide.state != Moving)
        return;
    // Works as for the inventory strip: the full distance takes 1/5 second and the sign of delta.y
    // gives the direction.
    slide.pos.x += slide.delta.x * PanelSlideSpeed * dt;
    slide.pos.y += slide.delta.y * PanelSlideSpeed * dt;
    bool ended = false;
    if (slide.delta.y < 0.f) {
        if (slide.pos.y <= slide.openPos.y) {
            slide.pos = slide.openPos, slide.state = Open, ended = true;
            // Records in the profile that the hidden-object list has come fully open. The restore
            // panel passes isIspy as false and leaves this alone.
            if (isIspy && !g_profile.listTrigger)
                g_profile.listTrigger = true;
        }
    } else if (slide.pos.y >= slide.closedPos.y) {
        slide.pos = slide.closedPos, slide.state = Closed, ended = true;
    }
    PlaceAt(panel, slide.pos.x, slide.pos.y);
    // Only a move that ends closed hides its panel: a list shown again while
    // it was still sinking must stay visible when it arrives open.
    if (ended) {
        if (slide.state == Closed)
            panel->SetVisible(false);
        slide.prevState = slide.state;
    }
}

// Returns a line to the empty state but keeps its widget, bar picture and bar position. State 0
// lets a later task start its own strike, and width 0 hides the bar.
void CDialogSpyGamePanel::ClearSlot(TaskSlot& slot)
{
    SetTextColour(slot.text, m_normalColour);
    if (slot.text)
        slot.text->SetText(u"");
    slot.strikeState = 0;
    slot.strikeProgress = 0.f;
    slot.source.width = 0;
    slot.done = false;
}

void CDialogSpyGamePanel::ResetPanelSlide(GUI::Widget* panel, PanelSlide& slide, std::vector<TaskSlot>& slots)
{
    slide.state = slide.prevState = Closed;
    slide.pos = slide.closedPos;
    slide.delta = {};
    // The panel is hidden and not moved; the next show starts it from the closed position set
    // here.
    if (panel)
        panel->SetVisible(false);
    for (TaskSlot& slot : slots)
        ClearSlot(slot);
}

void CDialogSpyGamePanel::ResetIspyPanel() { ResetPanelSlide(m_ispyPanel, m_ispySlide, m_ispySlots); }
void CDialogSpyGamePanel::ResetRestorePanel() { ResetPanelSlide(m_restorePanel, m_restoreSlide, m_restoreSlots); }

// ---- task lists ---------------------------------------------------------

void CDialogSpyGamePanel::SetIspyList(std::vector<TaskInfo>* tasks, const std::string& section, bool keepSlots)
{
    // A null or empty list is ignored and the earlier one stays in use. Clearing the list is the
    // job of Reset.
    if (!tasks || tasks->empty())
        return;
    // The vector is not copied. It must outlive its use here, and DropStruckLine writes into it
    // when a line disappears.
    m_ispyTasks = tasks;
    m_ispySection = section;
    // With keepSlots the strikes already on screen stay, which suits a list set again after
    // loading; without it a new list would inherit the old strikes.
    if (!keepSlots)
        for (TaskSlot& slot : m_ispySlots)
            ClearSlot(slot);
    // The zero time step fills in the texts at once without moving the panel or any strike.
    if (g_profile.findAllMode)
        UpdateIspyPanel(0.f);
}

void CDialogSpyGamePanel::SetInventoryTaskList(std::vector<TaskInfo>* tasks, const std::string& section)
{
    if (!tasks || tasks->empty())
        return;
    m_inventoryTasks = tasks;
    m_inventoryTaskSection = section;
}

namespace {
std::u16string RestoreText(const std::string& keyText)
{
    const KeyText key(keyText);
    return LocalText(key.id, key.section);
}
} // namespace

void CDialogSpyGamePanel::SetRestoreTasks(const std::vector<std::string>& ids)
{
    for (size_t i = 0; i < m_restoreSlots.size(); ++i) {
        TaskSlot& slot = m_restoreSlots[i];
        // Slots beyond the given ids become blank, and ids beyond the slots are ignored.
        if (slot.text)
            slot.text->SetText(i < ids.size() ? RestoreText(ids[i]) : std::u16string());
        SetTextColour(slot.text, m_normalColour);
        slot.strikeState = 0;
        slot.strikeProgress = 0.f;
        slot.source.width = 0;
    }
}

void CDialogSpyGamePanel::SetRestoreTaskText(int index, const std::string& id)
{
    if (index >= 0 && size_t(index) < m_restoreSlots.size() && m_restoreSlots[size_t(index)].text)
        m_restoreSlots[size_t(index)].text->SetText(RestoreText(id));
}

void CDialogSpyGamePanel::SetRestoreTaskDone(int index)
{
    // Only the mark is set here; UpdateRestorePanel changes the colour and starts the strike. An
    // index outside the slots is ignored.
    if (index >= 0 && size_t(index) < m_restoreSlots.size())
        m_restoreSlots[size_t(index)].done = true;
}

bool CDialogSpyGamePanel::IsRestoreTaskDone(int index) const
{
    return index >= 0 && size_t(index) < m_restoreSlots.size() && m_restoreSlots[size_t(index)].done;
}

void CDialogSpyGamePanel::StepStrike(TaskSlot& slot, float dt)
{
    // strikeState is 0 for no strike, 1 while the bar grows and 2 once it is complete.
    if (slot.strikeState != 1)
        return;
    const int barWidth = slot.bar ? slot.bar->getWidth() : 0;
    // The progress is the visible share of the bar. A frame of 0.05 s adds 0.2, which shows 32
    // pixels of a bar 160 wide. Clamping at 1 keeps the width within the picture.
    slot.strikeProgress += StrikeSpeed * dt;
    if (slot.strikeProgress >= 1.f) {
        slot.strikeProgress = 1.f;
        slot.source.width = uint16_t(barWidth);
        slot.strikeState = 2;
    } else {
        slot.source.width = uint16_t(slot.strikeProgress * float(barWidth));
    }
}

// Removes at most one fully struck line per call and moves the rest up. The i-th shown task
// belongs to the i-th slot, the same pairing that UpdateIspyPanel and OnIspyTitleRender use, so
// all three must change together.
void CDialogSpyGamePanel::DropStruckLine()
{
    std::vector<TaskInfo*> listed;
    size_t dropped = 0; // found and gone from the list already
    for (TaskInfo& task : *m_ispyTasks) {
        if (task.shown)
            listed.push_back(&task);
        else if (task.IsDone())
            ++dropped;
    }
    // Dropped lines are added so that a list keeps counting as long after it has shrunk. With 6
    // slots and 8 tasks, two drops leave 6 listed, but 6 + 2 is still more than 6 and dropping
    // goes on.
    const size_t lines = m_ispySlots.size();
    // A list that fits its lines keeps its strikes; a longer one drops each
    // struck line while anything on it is still to find, to its last lines
    // too, and once everything on it is found, its last struck lines as well.
    if (listed.size() + dropped <= lines ||
        (std::none_of(listed.begin(), listed.end(), [](const TaskInfo* t) { return t->IsActive(); }) &&
         !IspyListDone()))
        return;
    for (size_t i = 0; i < lines && i < listed.size(); ++i) {
        // A found line waits until its strike is complete, so the player sees the whole bar before
        // the line goes.
        if (!listed[i]->IsDone() || m_ispySlots[i].strikeState != 2)
            continue;
        listed[i]->shown = 0;
        // The lines below move up with their strikes.
        for (size_t j = i; j + 1 < lines; ++j) {
            TaskSlot& to = m_ispySlots[j];
            const TaskSlot& from = m_ispySlots[j + 1];
            to.strikeState = from.strikeState;
            to.strikeProgress = from.strikeProgress;
            to.source.width = from.source.width;
        }
        ClearSlot(m_ispySlots[lines - 1]);
        return;
    }
}

bool CDialogSpyGamePanel::IspyListDone() const
{
    // The empty list is excluded explicitly because all_of is true for an empty range.
    return m_ispyTasks && !m_ispyTasks->empty() &&
           std::all_of(m_ispyTasks->begin(), m_ispyTasks->end(), [](const TaskInfo& t) { return t.IsDone(); });
}

void CDialogSpyGamePanel::UpdateIspyPanel(float dt)
{
    StepPanelSlide(m_ispyPanel, m_ispySlide, dt, true);
    if (!m_ispyTasks)
        return;
    // Comes before the texts are written, so that the shortened list appears in the same frame.
    DropStruckLine();
    size_t next = 0;
    for (const TaskInfo& task : *m_ispyTasks) {
        if (!task.shown)
            continue;
        if (next >= m_ispySlots.size())
            break;
        TaskSlot& slot = m_ispySlots[next++];
        std::string keyText;
        // A named group is looked up by the number still left: "apple" with 3 left gives
        // "apple_3". With 0 left it uses "apple_1", so the struck line keeps the wording of the
        // last one.
        if (!task.name.empty())
            keyText = task.name + "_" + std::to_string(task.itemsLeft == 0 ? 1 : task.itemsLeft);
        else if (!task.items.empty())
            keyText = task.items.front().name;
        std::string id = KeyText(keyText).id;
        const std::string shownId = id;
        // The item can be looked up only while the list's own room is the current one. In any
        // other room the id from the list is used directly.
        if (room && room->GetName() == m_ispySection) {
            CSpyItem* item = room->FindItem(id);
            // An inventory item is listed under the name of its inventory counterpart, unless the
            // personage reports IsUseNone for it or the counterpart has no name. A missing text
            // still falls back to the id from the list, kept in shownId.
            if (IsInventoryItem(item) && !(personage && personage->IsUseNone(id))) {
                const std::string counterpart = item->GetInventoryItemKey().name;
                if (!counterpart.empty())
                    id = counterpart;
            }
        }
        std::u16string text;
        aLocaleServer* locale = aLocaleServer::GetInstance();
        const std::u16string* found = locale ? locale->FindString(id, m_ispySection) : nullptr;
        text = found ? *found : u"@" + a_cp1251ToWide(shownId);
        if (slot.text) {
            slot.text->SetText(text);
            SetTextColour(slot.text, task.itemsLeft > 0 ? m_normalColour : m_doneColour);
        }
        // The bars are drawn by hand and not as widgets, so they have to follow the panel. The
        // offset is 0 when the panel is open and grows as it sinks.
        slot.barY = slot.baseY + m_ispySlide.pos.y - m_ispySlide.openPos.y;
        // Only an unstruck line starts; a growing or finished strike is left alone, or it would
        // begin again every frame.
        if (slot.strikeState == 0 && task.itemsLeft == 0)
            slot.strikeState = 1;
        StepStrike(slot, dt);
    }
    // A longer list done has dropped every line: its first says it is done.
    if (next == 0 && IspyListDone() && !m_ispySlots.empty()) {
        // Taking the slot through next++ keeps the clean-up loop below from erasing the message.
        TaskSlot& first = m_ispySlots[next++];
        aLocaleServer* locale = aLocaleServer::GetInstance();
        const std::u16string* done = locale ? locale->FindString("ISPY_PANEL_DONE", "") : nullptr;
        if (first.text) {
            first.text->SetText(done ? *done : u"");
            SetTextColour(first.text, m_normalColour);
        }
    }
    // Lines left over once the list has shrunk hold no name of an earlier one.
    for (; next < m_ispySlots.size(); ++next)
        if (m_ispySlots[next].text && !m_ispySlots[next].text->GetText().empty())
            ClearSlot(m_ispySlots[next]);
}

void CDialogSpyGamePanel::UpdateRestorePanel(float dt)
{
    StepPanelSlide(m_restorePanel, m_restoreSlide, dt, false);
    // Every slot is handled, used or not, because the done marks are kept in the slots and not in
    // a separate list.
    for (TaskSlot& slot : m_restoreSlots) {
        slot.barY = slot.baseY + m_restoreSlide.pos.y - m_restoreSlide.openPos.y;
        SetTextColour(slot.text, slot.done ? m_doneColour : m_normalColour);
        if (slot.strikeState == 0 && slot.done)
            slot.strikeState = 1;
        StepStrike(slot, dt);
    }
}

bool CDialogSpyGamePanel::OnIspyTitleRender(const GUI::EventArgs&)
{
    if (!m_ispyPanel || !m_ispyPanel->IsVisible(true) || !m_ispyTasks)
        return true;
    // Walks the shown tasks just as UpdateIspyPanel does, so each bar lands on its own line. The
    // message of a finished list belongs to no shown task and gets no bar.
    size_t next = 0;
    for (const TaskInfo& task : *m_ispyTasks) {
        if (!task.shown)
            continue;
        if (next >= m_ispySlots.size())
            break;
        const TaskSlot& slot = m_ispySlots[next++];
        if (slot.strikeState != 0 && slot.bar)
            GUI::DrawImagePart(slot.bar, slot.source, int32_t(slot.barX), int32_t(slot.barY), 1.f, 1.f, 0xffffffffu);
    }
    return true;
}

bool CDialogSpyGamePanel::OnRestoreTitleRender(const GUI::EventArgs&)
{
    if (!m_restorePanel || !m_restorePanel->IsVisible(true))
        return true;
    for (const TaskSlot& slot : m_restoreSlots)
        if (slot.strikeState != 0 && slot.bar)
            GUI::DrawImagePart(slot.bar, slot.source, int32_t(slot.barX), int32_t(slot.barY), 1.f, 1.f, 0xffffffffu);
    return true;
}

// ---- save block ---------------------------------------------------------

namespace {
// Writes the bytes as they lie in memory, so the type of a field is part of the save format.
// Changing its size shifts everything read after it.
void Raw(aSerialize::aSerializeUnit& unit, auto& value) { unit.SerializeRaw(&value, sizeof(value)); }
void Flag(aSerialize::aSerializeUnit& unit, bool& value) { aSerialize::SerializeValue(unit, value); }
void RawPoint(aSerialize::aSerializeUnit& unit, CDialogSpyGamePanel::Point& p)
{
    Raw(unit, p.x);
    Raw(unit, p.y);
}
void RawSlide(aSerialize::aSerializeUnit& unit, CDialogSpyGamePanel::PanelSlide& s)
{
    Raw(unit, s.state);
    Raw(unit, s.prevState);
    RawPoint(unit, s.openPos);
    RawPoint(unit, s.closedPos);
    RawPoint(unit, s.pos);
    RawPoint(unit, s.delta);
}
void RawBlink(aSerialize::aSerializeUnit& unit, CDialogSpyGamePanel::Blink& b)
{
    Raw(unit, b.phase);
    Raw(unit, b.time);
    Raw(unit, b.duration);
    Flag(unit, b.on);
}
// A widget state saved as a flag; applied by the caller after loading.
bool Saved(aSerialize::aSerializeUnit& unit, bool current)
{
    Flag(unit, current);
    // The value is a copy: when saving, the current state comes back, and when loading, the one
    // just read. The widget itself is not changed.
    return current;
}
} // namespace

void CDialogSpyGamePanel::SerializeSlots(aSerialize::aSerializeUnit& unit, std::vector<TaskSlot>& slots)
{
    const bool loading = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    uint32_t count = uint32_t(slots.size());
    // When loading, the count is replaced by the saved one, which may differ from the number of
    // slots. With 8 records and 6 slots, the last two are read into a spare slot and thrown away.
    unit.SerializeSize(count);
    // Every saved record is read: slots the layout has take the values, surplus
    // records are dropped, slots missing from the save keep their reset state.
    for (uint32_t i = 0; i < count; ++i) {
        TaskSlot spare;
        TaskSlot& slot = i < slots.size() ? slots[i] : spare;
        auto child = unit.BeginChild("", 0);
        if (!child)
            continue;
        uint8_t version = 0;
        child->SerializeRaw(&version, 1);
        // A slot without a widget writes an empty text, so each record has the same sequence of
        // fields.
        std::u16string text = slot.text && !loading ? slot.text->GetText() : std::u16string();
        aSerialize::SerializeWString(*child, text);
        uint32_t colour = loading ? 0 : TextColour(slot.text);
        Raw(*child, colour);
        Raw(*child, slot.strikeState);
        Raw(*child, slot.strikeProgress);
        // The bar position is saved, but the base position is not; that always comes from the
        // current layout.
        Raw(*child, slot.barX);
        Raw(*child, slot.barY);
        Raw(*child, slot.source.x);
        Raw(*child, slot.source.y);
        Raw(*child, slot.source.width);
        Raw(*child, slot.source.height);
        Flag(*child, slot.done);
        child->End();
        // Applied only after the whole record has been read. A record for the spare slot has no
        // widget and stops here.
        if (loading && slot.text) {
            slot.text->SetText(text);
            SetTextColour(slot.text, colour);
        }
    }
}

// One sequence of calls serves both saving and loading, so the order of the lines is the file
// format. Widget states are first gathered into local values and applied only after the last field
// has been read.
void CDialogSpyGamePanel::Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
{
    const bool loading = unit.mode == aSerialize::aSerializeUnit::MODE_LOAD;
    // Also drops personage, room, inventory and task lists, which are not in the save. Their owner
    // has to set them again after loading.
    if (loading)
        Reset();
    Flag(unit, m_hintAllowed);
    Flag(unit, m_hintCharged);
    Raw(unit, m_hintLevel);
    Raw(unit, m_hintBandHeight);
    Raw(unit, m_hintX);
    Raw(unit, m_hintY);

    InventorySlide& s = inventorySlide;
    Flag(unit, s.canHide);
    Flag(unit, s.canShow);
    Raw(unit, s.state);
    RawPoint(unit, s.openPos);
    RawPoint(unit, s.closedPos);
    RawPoint(unit, s.pos);
    RawPoint(unit, s.delta);
    Flag(unit, s.mouseOver);
    Flag(unit, s.justClosed);
    Raw(unit, s.hoverTime);
    Raw(unit, s.awayTime);
    Raw(unit, s.closedTime);
    RawSlide(unit, m_ispySlide);
    RawSlide(unit, m_restoreSlide);

    SerializeSlots(unit, m_restoreSlots);

    Raw(unit, m_doneColour);
    Raw(unit, m_normalColour);
    Raw(unit, m_reservedFlag);
    Flag(unit, photoClicked);

    // A missing widget is saved as false, so the field is present in any layout.
    auto visible = [](GUI::Widget* w) { return w && w->IsVisible(false); };
    auto enabled = [](GUI::Widget* w) { return w && w->IsEnabled(false); };
    const bool windowVisible = Saved(unit, visible(m_window));
    Flag(unit, interactive);
    // The saved value is read and ignored; EnableHintButton works the state out again below from
    // the permission.
    Saved(unit, enabled(m_hintButton));
    const bool mapEnabled = Saved(unit, enabled(m_mapButton));
    const bool cardsEnabled = Saved(unit, enabled(m_cardsButton));
    const bool menuEnabled = Saved(unit, enabled(m_menuButton));
    const bool backVisible = Saved(unit, visible(m_backButton));
    // These are positions relative to the parent, as SetPosition expects, so they go back in
    // without conversion.
    int32_t backX = m_backButton ? m_backButton->GetArea().x : 0;
    int32_t backY = m_backButton ? m_backButton->GetArea().y : 0;
    Raw(unit, backX);
    Raw(unit, backY);
    const bool solveVisible = Saved(unit, visible(m_solveButton));
    const bool leftEnabled = Saved(unit, enabled(m_arrowLeft));
    const bool rightEnabled = Saved(unit, enabled(m_arrowRight));
    const bool ispyVisible = Saved(unit, visible(m_ispyPanel));
    Saved(unit, visible(m_topicsPanel)); // read and not applied
    const bool restoreVisible = Saved(unit, visible(m_restorePanel));
    const bool descVisible = Saved(unit, visible(PanelItemsDesc));
    const bool photoEnabled = Saved(unit, enabled(m_photo));

    RawBlink(unit, m_cardsBlink);
    RawBlink(unit, m_mapBlink);

    SerializeSlots(unit, m_ispySlots);
    // The restore slots are stored a second time here. On loading both records must be read, and
    // the values of this later one remain.
    SerializeSlots(unit, m_restoreSlots);

    if (!loading)
        return;
    // The inventory pointer is still null after the reset, so only the strip's widget is put in
    // its place.
    PlaceInventory();
    if (windowVisible)
        Show();
    else
        Hide();
    // No room or personage is set at this point, so the charge does not count yet. It takes effect
    // when this is called again with both in place.
    EnableHintButton(m_hintAllowed);
    if (m_mapButton)
        m_mapButton->SetEnabled(mapEnabled);
    if (m_cardsButton)
        m_cardsButton->SetEnabled(cardsEnabled);
    if (m_menuButton)
        m_menuButton->SetEnabled(menuEnabled);
    if (m_backButton) {
        m_backButton->SetVisible(backVisible);
        m_backButton->SetPosition(backX, backY);
    }
    if (m_solveButton)
        m_solveButton->SetVisible(solveVisible);
    EnableScrollArrows(leftEnabled, rightEnabled);
    // Works on the slide state loaded above: a panel saved at rest in the matching state is placed
    // at once without sliding.
    ShowIspyPanel(ispyVisible);
    ShowRestorePanel(restoreVisible);
    if (PanelItemsDesc)
        PanelItemsDesc->SetVisible(descVisible);
    if (m_photo)
        m_photo->SetEnabled(photoEnabled);
}
