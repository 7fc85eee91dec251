// The items of the sample investigation "1.Demo" on the staged game folder:
// each room's items built from its objects and definitions, reset, the lock
// rule settled, drawn on the headless device with the hover highlight.
#include "ItemTestSupport.h"

#include "game/SpyGame/items/CSpyItemContainer.h"
#include "game/SpyGame/items/CSpyItemDoor.h"
#include "game/SpyGame/items/CSpyItemZoomRoom.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"
#include "umbr/gui/Server.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aParticlesManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/video/aVideoDeviceTexture.h"
#include "umbr/video/aVideoFrame.h"

#include <algorithm>

using namespace itemtest;

namespace {

// The path is fixed when the tests are built, so they find the game whatever directory they are
// run from.
const std::filesystem::path GameFolder = std::filesystem::path(UMBR_BINARY_DIR) / "game";

// Runs the real room data through the item manager, one room at a time. Load fills the resource
// managers and then builds the items, DrawAll renders them, and Pixel reads the result. The
// expected names and colours come from that data, so a change to the rooms has to be made here
// too.
class DemoItemsTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // One picture and one definition file stand for the whole game folder. Without them the
        // test is skipped and not failed; TearDown still runs then, with manager and gui empty,
        // which reset accepts.
        if (!std::filesystem::exists(GameFolder / "GameData/_Locations/Rooms/Hall/Images/hall_bg.png") ||
            !std::filesystem::exists(GameFolder / "GameData/_Investigations/1.Demo/Hall/items_ext.ini"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
        // The factory captures this fixture and uses its graph, so TearDown has to remove it
        // before the fixture goes away.
        aVideoFrame::SetTextureFactory([this](uint32_t w, uint32_t h) -> std::unique_ptr<aVideoTexture> {
            return std::make_unique<aVideoDeviceTexture>(*graph->getDevice(), w, h);
        });
        gui = std::make_unique<GUI::Server>(hub->GetImageManager(), hub->GetSoundManager());
        aFileServer* files = app->GetFileServer();
        // The root gamedata comes first because the other paths are written in terms of it, and
        // language likewise stands before fonts and gui.
        files->setAssign("gamedata", (GameFolder / "GameData").string() + "/");
        const std::pair<const char*, const char*> roots[] = {
            {"images", "gamedata:Images/"},   {"particles", "gamedata:Particles/"},
            {"video", "gamedata:Video/"},     {"language", "gamedata:Language/English/"},
            {"fonts", "language:Fonts/"},     {"gui", "language:GUI/"},
        };
        for (const auto& [root, path] : roots)
            files->setAssign(root, path);
        ASSERT_TRUE(gui->Load("gamedata:GUI/Fonts.agui"));
        hub->GetImageManager()->LoadList("images:Particles/_images.list", "Particles");
        // The start-up list's effect templates (magic stars, glints).
        hub->GetParticlesManager()->LoadList("particles:_particles.list", "");
        // The tests expect an empty log after loading a room, so lines from this set-up must not
        // count.
        log.Clear();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of making: the items, then the GUI server, then the
        // fixture's managers and device.
        manager.reset();
        gui.reset();
        aVideoFrame::SetTextureFactory(nullptr);
        Fixture::TearDown();
    }

    // What a room queues under its name, then its items, reset.
    CSpyItemManager& Load(const std::string& subFolder, const std::string& room)
    {
        const std::string data = "gamedata:_Locations/" + subFolder + room + "/";
        const std::string text = "language:_Locations/" + subFolder + room + "/";
        hub->GetImageManager()->LoadList(data + "Images/_images.list", room);
        // Apart from the pictures, a room may lack any of these files. Each is looked for first,
        // so a room without one still loads.
        if (file_exists(data + "animations.ini"))
            hub->GetAnimManager()->LoadFile(data + "animations.ini", room);
        if (file_exists(data + "AdvAnims/_animations.list"))
            hub->GetAdvAnimManager()->LoadList(data + "AdvAnims/_animations.list", room);
        for (const char* list : {"Particles/_particles.list", "Particles/AutoObjects/_auto_particles.list"})
            if (file_exists(data + list))
                hub->GetParticlesManager()->LoadList(data + list, room);
        if (file_exists(text + "room.txt"))
            hub->GetLocaleServer()->LoadFile(text + "room.txt", room);
        // Global rooms keep their extensions in their own data folder.
        const std::string investigation =
            subFolder == "Global/" ? data : "gamedata:_Investigations/1.Demo/" + room + "/";
        // A second Load replaces the manager, so references taken from the earlier room must not
        // be used after it. Loaded resources are not removed here; they are kept apart by the room
        // name they were queued under.
        manager = std::make_unique<CSpyItemManager>();
        manager->CreateItems(nullptr, room, data, investigation, text + "objects.ini", text + "layouts.list");
        manager->Reset();
        return *manager;
    }

    // Gives name and class together, such as "Door:Door" or "Lamp:Item", so one comparison covers
    // the order of the items and the class chosen for each.
    std::vector<std::string> ItemNames() const
    {
        std::vector<std::string> names;
        for (const CSpyItem* item : manager->GetItems())
            names.push_back(item->GetName() + ":" + item->GetClassName());
        return names;
    }
    // The names of the locked items.
    std::vector<std::string> Locked() const
    {
        std::vector<std::string> names;
        for (const CSpyItem* item : manager->GetItems())
            if (item->IsLocked())
                names.push_back(item->GetName());
        return names;
    }
    void DrawAll()
    {
        graph->setClearColor(0xFF000000);
        // A failed assertion leaves only this function; the calling test goes on.
        ASSERT_TRUE(graph->beginScene());
        // Without filtering, a pixel keeps the exact colour of its picture and is not mixed with
        // its neighbours, so it can be compared with a constant.
        graph->setLinearFilter(false);
        manager->Render(1.f);
        graph->endScene();
    }
    // Reads what the latest DrawAll left in the back buffer, so a value needed for comparison must
    // be saved before drawing again.
    uint32_t Pixel(int x, int y) const { return graph->getDevice()->BackBuffer()->TexelAt(x, y); }

    std::unique_ptr<GUI::Server> gui;
};

// Every channel of the lit pixel at least the plain one, and one brighter.
void ExpectBrighter(uint32_t lit, uint32_t plain)
{
    bool brighter = false;
    // The shifts cover the three colour channels and leave alpha out. One brighter channel is
    // enough, since a channel already at 0xFF cannot rise and black added to black stays 0. For a
    // plain 0x7A, half strength gives about 0xB7.
    for (int shift : {0, 8, 16}) {
        const uint32_t a = (lit >> shift) & 0xFF, b = (plain >> shift) & 0xFF;
        EXPECT_GE(a, b) << std::hex << lit << " " << plain;
        brighter = brighter || a > b;
    }
    EXPECT_TRUE(brighter) << std::hex << lit << " " << plain;
}

// Whether every wanted name is there, in the given order.
bool InOrder(const Names& names, const Names& wanted)
{
    auto at = names.begin();
    for (const std::string& w : wanted) {
        // Each search starts where the last match ended, so other names may lie between but the
        // order must hold: A, X, B contains A, B but not B, A. An empty list of wanted names is
        // always found.
        at = std::find(at, names.end(), w);
        if (at == names.end())
            return false;
        // Stepping past the match keeps one entry from serving two equal wanted names.
        ++at;
    }
    return true;
}

} // namespace

TEST_F(DemoItemsTest, Hall)
{
    CSpyItemManager& hall = Load("Rooms/", "Hall");
    EXPECT_TRUE(log.Empty()) << log.Text();
    // The Hall's own items in their order; doors to later rooms come between.
    EXPECT_TRUE(InOrder(ItemNames(), {"HALL_BG:Item", "Lamp:Item", "Door:Door", "Ladder:ZoomRoom", "Bones:ZoomRoom",
                                      "Stone:ZoomRoom", "RicePaper:Item", "MaskingTape:Item", "CharcoalPencil:Item",
                                      "SIGN:Item", "#S_Lamp:Item"}))
        << testing::PrintToString(ItemNames());
    EXPECT_TRUE(Locked().empty());
    EXPECT_EQ(NamesOf(Item("Lamp").GetIncludedItems()), (Names{"#S_Lamp"}));
    auto* door = dynamic_cast<CSpyItemDoor*>(&Item("Door"));
    auto* ladder = dynamic_cast<CSpyItemZoomRoom*>(&Item("Ladder"));
    // Both casts must succeed, as the pointers are used right below.
    ASSERT_TRUE(door && ladder);
    EXPECT_EQ(door->GetUseRoom(), "Study");
    EXPECT_EQ(ladder->GetUseRoom(), "Attic");

    DrawAll();
    // One pixel lies on the door and one on the bare wall. The second is the control that shows
    // the highlight stays within the hovered item.
    const uint32_t panel = Pixel(830, 300), wall = Pixel(700, 100);
    EXPECT_EQ(panel, 0xFF7A4E24u);
    EXPECT_EQ(wall, 0xFF6A5A48u);
    // The door under the mouse is drawn again, added at half strength.
    EXPECT_TRUE(hall.GetItem("Door")->HitTest(830, 300));
    DrawAll();
    ExpectBrighter(Pixel(830, 300), panel);
    EXPECT_EQ(Pixel(700, 100), wall);
    // The next update ends the hover.
    hall.Update(0.02f);
    DrawAll();
    EXPECT_EQ(Pixel(830, 300), panel);
    // Checked again because drawing and updating could have logged something since the first
    // check.
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(DemoItemsTest, StudyAndDesk)
{
    CSpyItemManager& study = Load("Rooms/", "Study");
    // The full list is compared here, unlike in the Hall, so an item added to the Study must be
    // entered at its place.
    EXPECT_EQ(ItemNames(), (Names{"STUDY_BG:Item", "Desk:ZoomRoom", "#M_WINDOW:Item", "Door:Door",
                                  "Drawer:Container", "Note:Item", "Caretaker:Item", "CaretakerFound:Item", "Vase:ZoomRoom", "VaseWhole:Item", "Shard11:Item",
                                  "Shard12:Item", "Shard1:Item", "Shard2:Item", "Microscope:ZoomRoom",
                                  "DnaBench:ZoomRoom", "CarvedChest:ZoomRoom", "CarvedChest2:ZoomRoom",
                                  "#M_SHELVES:Item", "CLOCK:Item", "CLIP:Item"}));
    EXPECT_TRUE(Locked().empty());
    EXPECT_FALSE(Item("Note").IsVisible());
    // Clicking the drawer shows the note at once, without an update, and with that the note's own
    // win condition is met.
    EXPECT_TRUE(study.GetItem("Drawer")->OnClick());
    EXPECT_TRUE(Item("Note").IsVisible());
    EXPECT_TRUE(Item("Note").IsWinConditionMet());
    auto* desk = dynamic_cast<CSpyItemZoomRoom*>(&Item("Desk"));
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GetUseRoom(), "Desk");
    desk->OnRoomEntry();
    // Entering the room without the pictures is no error: the arrow stays null and the log is
    // still empty at the end.
    EXPECT_EQ(desk->GetArrowAnim(), nullptr); // no arrow pictures are loaded here
    EXPECT_EQ(dynamic_cast<CSpyItemDoor*>(&Item("Door"))->GetUseRoom(), "Hall");

    DrawAll();
    const uint32_t top = Pixel(450, 410);
    EXPECT_EQ(top, 0xFF8A5A2Au); // the desk's top
    EXPECT_TRUE(Item("Desk").HitTest(450, 410));
    DrawAll();
    ExpectBrighter(Pixel(450, 410), top);
    EXPECT_TRUE(log.Empty()) << log.Text();

    // From here on the Study is gone and Item looks in the close-up; neither study nor desk may be
    // used any more.
    CSpyItemManager& closeUp = Load("CloseUps/", "Desk");
    EXPECT_EQ(ItemNames(),
              (Names{"BACKGROUND:Item", "Box:Item", "RouteMap:ZoomRoom", "Newspaper:ZoomRoom", "BOX_WARNED:Item"}));
    EXPECT_EQ(closeUp.GetBackground(), &Item("BACKGROUND"));
    EXPECT_EQ(Locked(), (Names{"Box"}));
    CSpyItem& box = Item("Box");
    EXPECT_EQ(box.GetUsedItem(), "KEY_INV");
    EXPECT_NE(box.GetLockedObject(), nullptr);
    EXPECT_FALSE(box.IsWinConditionMet());
    EXPECT_TRUE(box.TryApplyItem("KEY_INV"));
    // The key is only noted by TryApplyItem; this update opens the box, and its win condition
    // turns true with it.
    closeUp.Update(0.02f);
    EXPECT_FALSE(box.IsLocked());
    EXPECT_TRUE(box.IsWinConditionMet());
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(DemoItemsTest, AtticAndInventory)
{
    CSpyItemManager& attic = Load("Rooms/", "Attic");
    EXPECT_EQ(ItemNames(), (Names{"ATTIC_BG:Item", "LADDER:Item", "Key:Item", "COIN:Item", "COIN2:Item",
                                  "COIN3:Item", "CarvedChest:ZoomRoom", "CarvedChest2:ZoomRoom"}));
    EXPECT_TRUE(Locked().empty());
    // The coins are single search items and form no group.
    EXPECT_TRUE(attic.GetISpyGroups().empty());
    int level = 0;
    for (const char* coin : {"COIN", "COIN2", "COIN3"}) {
        EXPECT_TRUE(Item(coin).IsISpyItem()) << coin;
        // The coins' levels rise with their order: 0, 1 and 2.
        EXPECT_EQ(Item(coin).GetDiffLevel(), level++) << coin;
    }
    CSpyItem& key = Item("Key");
    EXPECT_TRUE(key.IsInventoryItem());
    // The key goes by another name in the inventory, and it is this name, KEY_INV, that the box on
    // the desk asks for.
    EXPECT_EQ(key.GetInventoryItemKey().ToString(), "Inventory:KEY_INV");
    key.SetPicked(true);
    // Picking the key up also takes it out of the room's picture.
    EXPECT_FALSE(key.IsVisible());
    EXPECT_TRUE(log.Empty()) << log.Text();

    // The inventory is a global room, so Load reads its extensions from its own data folder and
    // not from the investigation. The attic and its key are gone after this call.
    Load("Global/", "Inventory");
    // The inventory's first items in their order; later rooms' things follow.
    EXPECT_TRUE(InOrder(ItemNames(), {
        "INVENTORY_BG:Item", "KEY_INV:Item", "PIECE_11:Item", "PIECE_12:Item", "PIECE_1:Item", "PIECE_2:Item",
        "PIECES_GROUP:Item", "DONATIONBIN_KEY:Item", "PLIERS:Item", "HOSE:Item", "PAPER_SYM1:Item",
        "PAPER_SYM2:Item", "PAPER_SYM3:Item", "RICE_PAPER:Item", "MASKING_TAPE:Item", "CHARCOAL_PENCIL:Item"}))
        << testing::PrintToString(ItemNames());
    EXPECT_TRUE(Item("KEY_INV").IsQuestItem());
    EXPECT_TRUE(log.Empty()) << log.Text();
}
