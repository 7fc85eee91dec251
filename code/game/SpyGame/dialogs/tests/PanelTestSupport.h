#pragma once
// The game panel over the menu tests' environment: the sample layout of the
// panel, its pictures from the generator, a few texts, and one panel per test.
#include "GamePanelGen.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/dialogs/CDialogSpyGamePanel.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/gui/DrawRecorder.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/aImageManager.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace paneltest {

inline std::string SampleFile(const std::string& relative)
{
    std::ifstream in(std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts what the panel asks of the inventory.
class CountingInventory : public CInventory {
public:
    using CInventory::CInventory;
    int renders = 0, rects = 0, tooltips = 0, scrollResets = 0;
    aRect lastRect;
    void Render() override { ++renders; }
    void SetRect(const aRect& rect) override { ++rects, lastRect = rect; }
    CSpyItem* UpdateTooltip(int, int) override { return ++tooltips, nullptr; }
    void ResetScroll() override { ++scrollResets; }
};

// An item whose inventory flag and counterpart the test chooses.
class TestItem : public CSpyItem {
public:
    bool inventoryItem = false;
    bool IsInventoryItem() const override { return inventoryItem; }
};

// A room of that name that answers one item by name.
class TestRoom : public CRoomBase {
public:
    explicit TestRoom(const std::string& name) { m_name = name; }
    std::string itemName;
    CSpyItem* item = nullptr;
    CSpyItem* FindItem(const std::string& name) override { return name == itemName ? item : nullptr; }
};

class TestPersonage : public CPersonage {
public:
    using CPersonage::CPersonage;
    bool useNone = false;
    bool IsUseNone(const std::string&) override { return useNone; }
};

inline TaskInfo Named(const std::string& name, uint16_t left)
{
    TaskInfo task;
    task.name = name;
    for (uint16_t i = 0; i < left; ++i)
        task.items.push_back({"Attic:" + name + std::to_string(i)});
    task.itemsLeft = left;
    return task;
}

inline TaskInfo OneItem(const std::string& key)
{
    TaskInfo task;
    task.items.push_back({key});
    task.itemsLeft = 1;
    return task;
}

// Screen points of the sample layout.
struct At {
    int x, y;
};
inline constexpr At Back{40, 23}, Menu{984, 23}, Solve{512, 23}, Map{874, 618}, Cards{974, 618}, Hint{150, 728},
    Photo{60, 638}, Scene{512, 300};

inline const char* Texts = R"(Mira = "Mira Holt"
INVENTORY_PANEL_TITLE = "Inventory"
ISPY_PANEL_TITLE = "Find"
ISPY_PANEL_DONE = "All found"
RESTORE_PANEL_TITLE = "Restore"
)";

inline const char* AtticTexts = R"(vase_3 = "Three vases"
vase_2 = "Two vases"
vase_1 = "Last vase"
key = "Key"
key_inv = "Brass key"
lamp = "Lamp"
)";

class PanelTest : public testkit::game::ManagerTest {
protected:
    std::unique_ptr<CDialogSpyGamePanel> panel;
    TestPersonage mira{"Mira"};
    CountingInventory inventory{mira};
    TestRoom attic{"Attic"};
    TestRoom hall{"Hall"};

    void SetUp() override
    {
        ManagerTest::SetUp();
        mira.ChangeRoomInfo("Attic", "ISpyRoom", "1");
    }
    void DropServers() override
    {
        panel.reset();
        ManagerTest::DropServers();
    }
    // The servers, texts, pictures and layout (the sample one unless given),
    // then the panel made, initialised and shown.
    void Build(const std::string& layout = SampleFile("Language/English/GUI/GamePanel.agui"))
    {
        WriteData("GameData/Language/English/GUI/GamePanel.agui", layout);
        WriteData("GameData/Images/GamePanel/_images.list", SampleFile("Images/GamePanel/_images.list"));
        WriteData("GameData/Language/English/Text/Main.txt", std::string(Texts));
        WriteData("GameData/Language/English/Text/Attic.txt", std::string(AtticTexts));
        ASSERT_TRUE(gamepanelgen::WriteGamePanelImages((data / "GameData").string()));
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        hub->GetLocaleServer()->LoadFile("language:Text/Attic.txt", "Attic");
        hub->GetImageManager()->LoadList("images:GamePanel/_images.list", "GamePanel");
        ASSERT_TRUE(gui->Load("gui:GamePanel.agui"));
        gui->InitializeWidgets();
        panel = std::make_unique<CDialogSpyGamePanel>();
        panel->OneTimeInit();
        panel->Show();
    }
    // Drops the panel and the servers and builds again over another layout.
    void Rebuild(const std::string& layout)
    {
        DropServers();
        Build(layout);
    }
    GUI::Widget* Find(const char* name) const { return gui->GetRoot()->FindChild(name, true); }
    void Step(float dt = 0.02f, CSpyItem* cursorItem = nullptr, bool autoSlide = true)
    {
        gui->Update(dt);
        panel->Update(dt, cursorItem, autoSlide);
    }
    // Frames of dt with the input sampled, for `seconds`.
    void Run(float seconds, float dt = 0.02f, CSpyItem* cursorItem = nullptr, bool autoSlide = true)
    {
        for (float t = 0.f; t < seconds - 1e-4f; t += dt) {
            input->Update();
            Step(dt, cursorItem, autoSlide);
        }
    }
    void Draw() { gui->Render(); }
    void ClickAt(At at)
    {
        Click(at.x, at.y, [this] { Step(); }, [this] { Draw(); });
    }
    // The mouse moved there and one frame stepped.
    void HoverAt(int x, int y)
    {
        MoveTo(x, y);
        input->Update();
        Step();
    }
};

} // namespace paneltest
