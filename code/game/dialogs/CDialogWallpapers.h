#pragma once
#include "umbr/gui/CDialogBase.h"

#include <string>
#include <vector>

class CResManager;

// The collector's wallpaper picker of the main menu: a grid of thumbnails
// (each one's "Tag" is its wallpaper number), a selection frame, and "Save",
// which copies the selected wallpaper into the user's pictures folder. The
// selection survives closing and reopening.
class CDialogWallpapers : public CDialogBase {
public:
    CDialogWallpapers();
    ~CDialogWallpapers() override;

    void OneTimeInit() override;
    // A press on a thumbnail selects it; only while shown and the report closed.
    void Update(float dt);

    bool OnSave(const GUI::EventArgs& args);
    bool OnSaveDialogOk(const GUI::EventArgs& args);

    // "Vorn-Wallpaper" + tag + ".jpg".
    static std::string FileName(int tag);

    GUI::Widget* GetSelected() const { return m_selected; }
    GUI::Widget* GetSaveDialog() const { return m_saveDialog; }

private:
    std::vector<GUI::Widget*> m_thumbnails;
    GUI::Widget* m_selection = nullptr;
    GUI::Widget* m_saveDialog = nullptr;
    GUI::Widget* m_save = nullptr;
    GUI::Widget* m_selected = nullptr;
    GUI::Widget* m_saveDirectory = nullptr;
    GUI::Widget* m_saveIntro = nullptr;
    int m_frameOffsetX = 0;
    int m_frameOffsetY = 0;
    CResManager* m_resManager = nullptr;
};
