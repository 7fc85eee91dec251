#pragma once
// The collector's extras dialogs on the tests' own layouts: the user's music
// and pictures folders named in the sandbox's "user-dirs.dirs" before the file
// system starts, the report texts loaded, and frames stepped one click at a time.
#include "game/manager/testing/ExtrasTestLayouts.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/kernel/aLocaleServer.h"

namespace testkit::game {

class ExtrasTest : public ManagerTest {
protected:
    std::filesystem::path tunes;    // the user's music folder
    std::filesystem::path pictures; // the user's pictures folder

    void SetUp() override
    {
        tunes = box.root / "sandbox/home/Tunes";
        pictures = box.root / "sandbox/home/Pics";
        WriteText(box.root / "sandbox/config/user-dirs.dirs",
                  "XDG_MUSIC_DIR=\"$HOME/Tunes\"\nXDG_PICTURES_DIR=\"$HOME/Pics\"\n");
        ManagerTest::SetUp();
        WriteData("GameData/Language/English/Text/Main.txt",
                  std::string(ExtrasTexts) + "VornCE_Folder = \"Vorn Extras\"\n");
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
    }
    // The layout written and loaded.
    void LoadLayout(const std::string& layout)
    {
        WriteData("GameData/Language/English/GUI/extras.agui", layout);
        gui->Load("gui:extras.agui");
        gui->InitializeWidgets();
    }
    // The dialog's own step after the GUI's.
    virtual void StepDialog() {}
    void Step()
    {
        gui->Update(0.02f);
        StepDialog();
    }
    void Draw()
    {
        Frame([this] { Step(); }, [this] { gui->Render(); });
    }
    // A whole click, drawn to the end.
    void ClickAt(int x, int y)
    {
        Click(x, y, [this] { Step(); }, [this] { gui->Render(); });
        Render([this] { gui->Render(); });
    }
    GUI::Widget* Find(const char* name) { return gui->GetRoot()->FindChild(name, true); }
    bool Shown(const char* name) { return Find(name)->IsVisible(true); }
};

} // namespace testkit::game
