/*
 * Finds the dialog's widgets once, then lets the player pick a thumbnail and export its picture.
 * Update turns a mouse press into m_selected, and OnSave builds from it the file name it hands to
 * CUserExport::Save; the report's own button only hides the report again. OneTimeInit has to run
 * first, since it fills the widget pointers and the thumbnail list the other methods test and
 * search.
 */
#include "game/dialogs/CDialogWallpapers.h"

#include "game/dialogs/CUserExport.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"
#include "umbr/resources/CResManager.h"

#include <algorithm>

namespace {
// The selection frame sits this far inside the list's corner.
constexpr int FrameInset = 3;

// A null parent gives null, so when a panel is missing the searches below it also come back null.
GUI::Widget* FindInWallpapers(GUI::Widget* parent, const char* name)
{
    return parent ? parent->FindChild(name, true) : nullptr;
}
} // namespace

CDialogWallpapers::CDialogWallpapers() = default;

CDialogWallpapers::~CDialogWallpapers() { DisconnectAll(); }

std::string CDialogWallpapers::FileName(int tag) { return "Vorn-Wallpaper" + std::to_string(tag) + ".jpg"; }

void CDialogWallpapers::OneTimeInit()
{
    // Past state 0 the set-up is skipped, so a later call neither subscribes the handlers again
    // nor drops the selection.
    if (m_state != 0)
        return;
    m_resManager = CResManager::getSingleton();
    m_window = FindInWallpapers(GetRootWindow(), "DialogWallpapersCE");
    GUI::Widget* panel = FindInWallpapers(m_window, "BackWall");
    m_selection = FindInWallpapers(panel, "WallSelection");
    if (GUI::Widget* back = FindInWallpapers(panel, "Back"))
        SubscribeEvent(back, "Click", &CDialogWallpapers::OnCloseEvent);
    m_save = FindInWallpapers(panel, "Save");
    if (m_save)
        SubscribeEvent(m_save, "Click", &CDialogWallpapers::OnSave);
    m_thumbnails.clear();
    if (GUI::Widget* list = FindInWallpapers(panel, "WallList")) {
        m_thumbnails = list->GetChildren();
        // Update adds a thumbnail's own position to this offset: with the list at x 40 and a
        // thumbnail at x 100, the frame goes to 40 + 3 + 100 = 143.
        m_frameOffsetX = list->GetArea().x + FrameInset;
        m_frameOffsetY = list->GetArea().y + FrameInset;
    }
    m_saveDialog = FindInWallpapers(GetRootWindow(), "DialogSaveWallpaperToDesktop");
    if (m_saveDialog)
        m_saveDialog->SetVisible(false);
    m_saveDirectory = FindInWallpapers(m_saveDialog, "SaveDirectory");
    m_saveIntro = FindInWallpapers(m_saveDialog, "SaveIntro");
    if (GUI::Widget* ok = FindInWallpapers(m_saveDialog, "SaveSndButton"))
        SubscribeEvent(ok, "Click", &CDialogWallpapers::OnSaveDialogOk);
    m_selected = nullptr;
    if (m_selection)
        m_selection->SetVisible(false);
    // Nothing is selected yet; Update enables the button at the first selection.
    if (m_save)
        m_save->SetEnabled(false);
    CDialogBase::OneTimeInit();
}

void CDialogWallpapers::Update(float)
{
    // While the report is open, a press must not change the selection behind it.
    if (!IsVisible() || (m_saveDialog && m_saveDialog->IsVisible(true)))
        return;
    GUI::Server* gui = GUI::Server::Find();
    GUI::Widget* hovered = gui ? gui->GetHovered() : nullptr;
    auto* input = aInputServer::Get();
    if (!hovered || !input || input->GetMouseButtonState(aInputServer::Left) != aInputServer::Pressed)
        return;
    // A press on another widget, such as a button, leaves the selection as it was.
    if (std::find(m_thumbnails.begin(), m_thumbnails.end(), hovered) == m_thumbnails.end())
        return;
    m_selected = hovered;
    if (m_selection) {
        m_selection->SetPosition(hovered->GetArea().x + m_frameOffsetX, hovered->GetArea().y + m_frameOffsetY);
        m_selection->SetVisible(true);
    }
    if (m_save)
        m_save->SetEnabled(true);
}

bool CDialogWallpapers::OnSave(const GUI::EventArgs&)
{
    // Tag 3 gives the source "gamedata:Wallpapers/Vorn-Wallpaper3.jpg". Without a selection the
    // name stays empty, and Save opens the report but copies nothing.
    const std::string name = m_selected ? FileName(m_selected->GetTag()) : std::string();
    CUserExport::Save({m_saveDialog, m_saveIntro, m_saveDirectory}, "gamedata:Wallpapers/" + name, "userpictures:",
                      name, {"WallSaveText", "WallSaveTextExist", "WallSaveTextError"});
    return true;
}

bool CDialogWallpapers::OnSaveDialogOk(const GUI::EventArgs&)
{
    if (m_saveDialog)
        m_saveDialog->SetVisible(false);
    return true;
}
