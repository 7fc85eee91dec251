// The rooms of the sample investigation "1.Demo" on the staged game folder:
// each room's objects made from its files as a room queues them, reset, drawn
// on the headless device, with pixels and hit tests at the places the rooms
// generator lists.
#include "ObjectTestSupport.h"

#include "game/SpyGame/items/objects/CSpyObjManager.h"
#include "game/SpyGame/items/objects/CSpyObjParticles.h"
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/gfx/aParticleSystem.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aParticlesManager.h"

#include <algorithm>
#include <cmath>

using namespace objtest;

namespace {

const fs::path GameFolder = fs::path(UMBR_BINARY_DIR) / "game";

// Runs rooms from their real files. Load fills m_manager, and ObjectNames and DrawAll work on
// whichever room was loaded last, so neither may be called before it.
class DemoRoomsTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // Two pictures stand for the whole staged folder. The skip leaves SetUp at once and the
        // test body does not run, so a build without the staged game does not fail here.
        if (!fs::exists(GameFolder / "GameData/_Locations/Rooms/Hall/Images/hall_bg.png") ||
            !fs::exists(GameFolder / "GameData/Images/Particles/spark.png"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
        MakeServers(true);
        aFileServer* files = app->GetFileServer();
        files->setAssign("gamedata", (GameFolder / "GameData").string() + "/");
        // Each root is written in terms of another one: "fonts" and "gui" build on "language",
        // which builds on "gamedata". The ones they lean on are set first.
        const std::pair<const char*, const char*> roots[] = {
            {"images", "gamedata:Images/"},   {"particles", "gamedata:Particles/"},
            {"video", "gamedata:Video/"},     {"language", "gamedata:Language/English/"},
            {"fonts", "language:Fonts/"},     {"gui", "language:GUI/"},
        };
        for (const auto& [root, folder] : roots)
            files->setAssign(root, folder);
        ASSERT_TRUE(gui->Load("gamedata:GUI/Fonts.agui"));
        hub->GetImageManager()->LoadList("images:Particles/_images.list", "Particles");
        // From here on the log holds only what the test itself causes, which is what its checks
        // for an empty log rely on.
        ClearLog();
    }

    // What a room queues under its name, then its objects, reset.
    CSpyObjManager& Load(const std::string& subFolder, const std::string& room)
    {
        // A room is split over two trees. For "Rooms/" and "Hall", pictures, animations and
        // particles come from gamedata:_Locations/Rooms/Hall/, while the object list, the layouts
        // and the strings come from the same path under language:.
        const std::string data = "gamedata:_Locations/" + subFolder + room + "/";
        const std::string text = "language:_Locations/" + subFolder + room + "/";
        // The resources go in under the room's name before CreateObjects, because objects look
        // them up while being set up. The picture list is expected in each room; the other files
        // are optional and loaded only if they exist.
        hub->GetImageManager()->LoadList(data + "Images/_images.list", room);
        if (file_exists(data + "animations.ini"))
            hub->GetAnimManager()->LoadFile(data + "animations.ini", room);
        if (file_exists(data + "AdvAnims/_animations.list"))
            hub->GetAdvAnimManager()->LoadList(data + "AdvAnims/_animations.list", room);
        for (const char* list : {"Particles/_particles.list", "Particles/AutoObjects/_auto_particles.list"})
            if (file_exists(data + list))
                hub->GetParticlesManager()->LoadList(data + list, room);
        if (file_exists(text + "room.txt"))
            hub->GetLocaleServer()->LoadFile(text + "room.txt", room);
        // The old manager is destroyed here together with its objects, so a reference from an
        // earlier Load and any object pointer taken from it are dead after the next call.
        m_manager = std::make_unique<CSpyObjManager>();
        m_manager->CreateObjects(text + "objects.ini", text + "layouts.list", room, data);
        for (const auto& object : m_manager->GetObjects())
            object->Reset();
        return *m_manager;
    }

    std::vector<std::string> ObjectNames() const
    {
        std::vector<std::string> names;
        for (const auto& object : m_manager->GetObjects())
            names.push_back(object->GetName() + ":" + object->GetClassName());
        return names;
    }

    void DrawAll(const std::string& skip = "")
    {
        // PostDraw runs in a second pass, after the last Draw, so what it paints can lie over any
        // object of the room. The skipped name is left out of both passes.
        Render([&] {
            for (const auto& object : m_manager->GetObjects())
                if (object->GetName() != skip)
                    object->Draw();
            for (const auto& object : m_manager->GetObjects())
                if (object->GetName() != skip)
                    object->PostDraw();
        });
    }

    std::unique_ptr<CSpyObjManager> m_manager;
};

using Names = std::vector<std::string>;

// Whether every wanted name is there, in the given order.
bool InOrder(const Names& names, const Names& wanted)
{
    // The wanted names need not be neighbours: a, c is found in a, b, c, but c, a is not. Each
    // search goes on behind the last find, so a name wanted twice must also be there twice. An
    // empty list is always in order.
    auto at = names.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, names.end(), w);
        if (at == names.end())
            return false;
        ++at;
    }
    return true;
}

} // namespace

TEST_F(DemoRoomsTest, Hall)
{
    CSpyObjManager& hall = Load("Rooms/", "Hall");
    EXPECT_TRUE(LogLines().empty()) << LogText();
    // The Hall's own objects in their order; doors to later rooms come between.
    EXPECT_TRUE(InOrder(ObjectNames(), {"hall_bg:image", "lamp:animation", "door:image", "stairs:object",
                                        "hall_bones:image", "hall_stone:image", "rice_paper:image", "masking_tape:image",
                                        "charcoal_pencil:image", "sign:text", "dust:particles"}))
        << testing::PrintToString(ObjectNames());
    EXPECT_EQ(hall.GetObject("sign")->GetText(), u"Vorn Hall");

    DrawAll();
    EXPECT_TRUE(LogLines().empty()) << LogText();
    EXPECT_EQ(Pixel(700, 100), 0xFF6A5A48u); // the wall
    EXPECT_EQ(Pixel(830, 300), 0xFF7A4E24u); // the door's panel
    EXPECT_EQ(Pixel(403, 43), 0xFF603818u);  // the sign's plate
    EXPECT_EQ(Pixel(140, 230), 0xFF404048u); // the lamp's body

    // Live dust: the room drawn without it differs inside its particles' rectangle.
    auto* dust = dynamic_cast<CSpyObjParticles*>(hall.GetObject("dust"));
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(dust->GetSystem(), nullptr);
    // No Update has run yet, so the particles must already be alive after Reset.
    EXPECT_GT(dust->GetSystem()->GetLiveCount(), 0);
    const aRect bounds = dust->GetRect();
    EXPECT_TRUE(bounds.Contains(512, 330)) << bounds.x << "," << bounds.y << " " << bounds.width;
    // The pixels are copied before the second DrawAll, which renders the room anew. No Update
    // comes between the two, so the missing dust is the only cause of a difference.
    std::vector<uint32_t> with;
    for (int y = bounds.y; y < bounds.Bottom(); ++y)
        for (int x = bounds.x; x < bounds.Right(); ++x)
            with.push_back(Pixel(x, y));
    DrawAll("dust");
    size_t differ = 0, i = 0;
    // The rectangle is walked in the same order as above, row by row, which keeps with[i++] on the
    // matching pixel. The saved bounds are used for both walks.
    for (int y = bounds.y; y < bounds.Bottom(); ++y)
        for (int x = bounds.x; x < bounds.Right(); ++x)
            differ += Pixel(x, y) != with[i++];
    EXPECT_GT(differ, 0u);
    EXPECT_FALSE(dust->HitTest(512, 330)); // auto particles are never clickable

    EXPECT_TRUE(hall.GetObject("stairs")->HitTest(30, 130));
    EXPECT_FALSE(hall.GetObject("stairs")->HitTest(100, 130));
    EXPECT_TRUE(hall.GetObject("door")->HitTest(830, 300));
}

TEST_F(DemoRoomsTest, Study)
{
    CSpyObjManager& study = Load("Rooms/", "Study");
    EXPECT_TRUE(LogLines().empty()) << LogText();
    // Here the whole list has to match, so an object added to or moved in the room's files changes
    // this test too.
    EXPECT_EQ(ObjectNames(), (Names{"study_bg:image", "desk:image", "#m_window:mask", "exit:object",
                              "drawer:object", "note:object", "caretaker:image", "caretaker_found:image", "vase:image", "vase_whole:image", "shard_11:image",
                              "shard_12:image", "shard_1:image", "shard_2:image", "microscope:image",
                              "dna_bench:image", "carved_chest:image", "carved_chest2:image",
                              "m_shelves:object", "clock:adv_animation", "clip:video"}));
    CSpyObject* window = study.GetObject("#m_window");
    EXPECT_EQ(window->GetWidth(), 160.f);
    struct Hit {
        int x, y;
        bool hit;
    };
    // The arch's top, its lower corner, the corners beside the arch, below the mask.
    for (const Hit& h : std::vector<Hit>{{480, 80, true}, {402, 175, true}, {402, 62, false}, {559, 62, false},
                                         {480, 181, false}})
        EXPECT_EQ(window->HitTest(h.x, h.y), h.hit) << h.x << "," << h.y;

    CSpyObject* clip = study.GetObject("clip");
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_EQ(clip->GetWidth(), 96.f);
    EXPECT_TRUE(study.GetObject("clock")->IsPlaying());
    // One step of 0.04 moves the clock and the clip on before they are drawn. Both were already
    // playing after Reset, with no call to start them.
    for (const auto& object : study.GetObjects())
        object->Update(0.04f);
    DrawAll();
    EXPECT_EQ(Pixel(732, 132), 0xFFA02020u);       // the clock's hub
    EXPECT_EQ(Pixel(180, 300), 0xFF3A4A5Au);       // the wall
    EXPECT_EQ(Pixel(450, 410), 0xFF8A5A2Au);       // the desk's top
    // The clip: its left half red, its right half blue.
    const uint32_t left = Pixel(140, 170), right = Pixel(200, 170);
    // Only red and blue are compared, bits 16 to 23 against the lowest 8, because a decoded video
    // need not give back exact colours.
    EXPECT_GT((left >> 16) & 0xFF, left & 0xFF) << std::hex << left;
    EXPECT_GT(right & 0xFF, (right >> 16) & 0xFF) << std::hex << right;
    EXPECT_TRUE(LogLines().empty()) << LogText();
}

TEST_F(DemoRoomsTest, AtticDeskAndInventory)
{
    CSpyObjManager& attic = Load("Rooms/", "Attic");
    EXPECT_EQ(ObjectNames(), (Names{"attic_bg:image", "ladder:image", "key:image", "coin:image", "coin2:image",
                                        "coin3:image", "carved_chest:image", "carved_chest2:image"}));
    CSpyObject* key = attic.GetObject("key");
    EXPECT_TRUE(key->HasIcon());
    // The small key takes a press anywhere on its frame: on the ring and in its hole.
    EXPECT_TRUE(key->HitTest(605, 532));
    EXPECT_TRUE(key->HitTest(612, 532));

    // The ladder turned a quarter about its middle (100, 440) lies across the floor.
    CSpyObject* ladder = attic.GetObject("ladder");
    // The same point misses while the ladder stands upright, so the hit after the turn can only
    // come from the angle.
    EXPECT_FALSE(ladder->HitTest(200, 440));
    ladder->SetAngle(static_cast<float>(M_PI / 2));
    EXPECT_TRUE(ladder->HitTest(200, 440));  // on a rung
    EXPECT_FALSE(ladder->HitTest(190, 440)); // between two rungs
    DrawAll();
    EXPECT_EQ(Pixel(312, 472), 0xFFC0C0C8u); // the coin's rim
    EXPECT_TRUE(LogLines().empty()) << LogText();

    // This replaces the Attic's manager: attic, key and ladder must not be used from here on.
    CSpyObjManager& desk = Load("CloseUps/", "Desk");
    EXPECT_EQ(ObjectNames(),
              (Names{"desk_bg:image", "box_closed:image", "box_open:image", "route_map:image", "newspaper:image",
                     "box_warned:object"}));
    EXPECT_EQ(desk.GetObject("desk_bg")->GetWidth(), 600.f);
    EXPECT_EQ(desk.GetObject("desk_bg")->GetHeight(), 400.f);

    CSpyObjManager& inventory = Load("Global/", ItemKey::InventoryRoom);
    // The inventory's first objects in their order; later rooms' things follow.
    EXPECT_TRUE(InOrder(ObjectNames(), {
        "inventory_bg:image", "key_inv:image", "piece_11_inv:image", "piece_12_inv:image", "piece_1_inv:image",
        "piece_2_inv:image", "pieces_group:image", "donationbin_key_inv:image", "pliers_inv:image", "hose_inv:image",
        "stone_sheet1:image", "stone_sheet2:image", "stone_sheet3:image", "rice_paper_inv:image",
        "masking_tape_inv:image", "charcoal_pencil_inv:image"}))
        << testing::PrintToString(ObjectNames());
    EXPECT_EQ(inventory.GetObject("key_inv")->GetWidth(), 64.f);
    EXPECT_EQ(inventory.GetObject("key_inv")->GetHeight(), 32.f);
    EXPECT_EQ(inventory.entityName, "SpyObjManager : Inventory");
    // The log was still empty after the Attic, so a line found here comes from the Desk or the
    // Inventory.
    EXPECT_TRUE(LogLines().empty()) << LogText();
}
