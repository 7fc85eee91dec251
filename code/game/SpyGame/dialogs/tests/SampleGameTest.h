/*
 * Builds the servers, texts, pictures, sounds and dialogs of a real game for the tests derived
 * from the fixture. A test calls Build first and skips when it returns false, because the dialog
 * set stays null until Build succeeds. Resources are loaded before the layout, and the dialogs are
 * created last, once the widgets are initialised.
 */
#pragma once
// The staged sample game: its GUI layouts, pictures, texts and sounds, the
// investigation 1.Demo's conversation texts in the section "1.Demo", and the
// in-game dialog set built on them. Tests skip when the game is not staged.
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/kernel/aLocaleServer.h"

#include <filesystem>
#include <memory>

namespace dialogstest {

class SampleGameTest : public testkit::game::ManagerTest {
protected:
    static constexpr const char* Investigation = "1.Demo";
    std::unique_ptr<CInGameDialogs> set;

    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
    void DropServers() override
    {
        // The dialogs go before the servers they were built on; left to the member's own
        // destructor, they would outlive them.
        set.reset();
        ManagerTest::DropServers();
    }
    // Returns false either before anything is set up, when the staged picture layout is absent, or
    // after the servers are made, when index.agui does not load.
    bool Build()
    {
        if (!std::filesystem::exists(data / "GameData/Images/NpcDialogs/layout.txt"))
            return false;
        settings->SpeakPause = 0.1f;
        settings->SpeakAdd = 0.7f;
        app->GetFileServer()->setAssign("voices", "language:Sounds/DialogVoices/");
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        hub->GetLocaleServer()->LoadFile("language:_Investigations/1.Demo/speaks.txt", Investigation);
        const std::pair<const char*, const char*> lists[] = {
            {"images:GamePanel/_images.list", "GamePanel"},
            {"images:InGame/_images.list", ""},
            {"images:NpcDialogs/_images.list", "NpcDialogs"},
        };
        for (const auto& [list, group] : lists)
            hub->GetImageManager()->LoadList(list, group);
        hub->GetSoundManager()->LoadList("sounds:_sounds.list", "");
        if (!gui->Load("gui:index.agui"))
            return false;
        gui->InitializeWidgets();
        set = std::make_unique<CInGameDialogs>();
        set->OneTimeInit();
        // A test that reads the log sees only what its own steps wrote, not the loading above.
        log.Clear();
        return true;
    }
    GUI::Widget* Find(const char* name) { return gui->GetRoot()->FindChild(name, true); }
    // The default section reads Main.txt; the conversation texts need Investigation passed as the
    // section.
    std::u16string Text(const char* id, const std::string& section = "")
    {
        return hub->GetLocaleServer()->GetString(id, section);
    }
};

} // namespace dialogstest
