// The sample investigation "1.Demo" on the staged game folder, headless: the
// game's lists and layouts, the dialog set, loaded, created, reset and entered
// in the Hall; a door to the Study, the Desk as a close-up over it, a step back.
#include "game/SpyGame/Investigation/CInvestigation.h"

#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/manager/testing/ManagerTestFixture.h"

#include "umbr/gui/Window.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/aImageManager.h"
#include "umbr/resources/aSoundManager.h"
#include "umbr/sound/aMusicManager.h"

#include <cstdlib>

namespace {

class DemoInvestigation : public testkit::game::ManagerTest {
protected:
    std::unique_ptr<CInGameDialogs> dialogs;
    std::unique_ptr<CRoomsManager> rooms;
    std::unique_ptr<CPersonagesManager> personages;
    std::unique_ptr<CInvestigation> inv;

    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }
    void DropServers() override
    {
        inv.reset();
        rooms.reset();
        personages.reset();
        dialogs.reset();
        ManagerTest::DropServers();
    }
    bool Staged() const
    {
        return std::filesystem::exists(data / "GameData/Sounds/closeup_zoomin.ogg") &&
               std::filesystem::exists(data / "GameData/_Investigations/_investigations.list");
    }
    // The start-up lists the game loads, its layouts and the dialog set.
    void Boot()
    {
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        hub->GetImageManager()->AddListToTask("images:_images.list", "", "");
        hub->GetImageManager()->AddListToTask("images:Menu/_images.list", "Menu", "");
        hub->GetImageManager()->AddListToTask("images:GamePanel/_images.list", "GamePanel", "");
        hub->GetImageManager()->AddListToTask("images:InGame/_images.list", "", "");
        hub->GetSoundManager()->AddListToTask("sounds:_sounds.list", "", "");
        hub->GetMusicManager()->AddListToTask("music:playlist.txt", "", "");
        Run();
        ASSERT_TRUE(gui->Load("gui:index.agui"));
        gui->InitializeWidgets();
        dialogs = std::make_unique<CInGameDialogs>();
        dialogs->OneTimeInit();
        rooms = std::make_unique<CRoomsManager>();
        personages = std::make_unique<CPersonagesManager>();
        rooms->SetContext(personages.get(), dialogs.get());
        inv = std::make_unique<CInvestigation>();
        inv->Init(dialogs.get(), rooms.get(), personages.get());
    }
    void Run()
    {
        hub->BeginLoad();
        for (int i = 0; i < 100000 && !hub->IsLoadDone(); ++i)
            hub->LoadStep();
        ASSERT_TRUE(hub->IsLoadDone());
    }
    void Open()
    {
        inv->Load("gamedata:_Investigations/", "1.Demo");
        Run();
        inv->Create();
        inv->Reset(false);
        inv->Entry();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            input->Update();
            inv->FrameMove(0.05f);
            Draw();
        }
    }
    void Draw() { Render([this] { inv->Render(); }); }
    std::string Current() { return inv->GetCurrentRoom() ? inv->GetCurrentRoom()->GetName() : "-"; }
    std::string Track()
    {
        std::string group;
        return hub->GetMusicManager()->GetCurrentTrack(group);
    }
    static int Channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }
    // Each channel of `dark` is `light` darkened by alpha 176, within rounding.
    static void ExpectDimmed(uint32_t dark, uint32_t light)
    {
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(Channel(dark, shift), Channel(light, shift) * 79 / 255, 2) << std::hex << dark << " " << light;
    }
};

} // namespace

TEST_F(DemoInvestigation, HallStudyDeskAndBack)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    MoveTo(1000, 700);
    Boot();
    Open();
    ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "Hall");
    EXPECT_EQ(Track(), "Tension");
    EXPECT_NE(inv->GetFrameWindow()->GetNormalStyle(), nullptr);
    Frames(2);

    // The exit tooltip names the room the ladder leads to.
    MoveTo(60, 300);
    input->Update();
    inv->GetCurrentRoom()->Update(0.05f, false);
    inv->UpdateArrowTooltip(0.05f, 60, 300);
    EXPECT_TRUE(inv->IsTooltipShown());
    EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.05f);
    GUI::Widget* tip = gui->GetRoot()->FindChild("help_for_room_text", true);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), rooms->GetRoom("Attic")->GetDisplayName());
    EXPECT_EQ(tip->GetText(), u"Attic");
    MoveTo(1000, 700);
    input->Update();
    inv->GetCurrentRoom()->Update(0.05f, false);
    inv->UpdateArrowTooltip(0.05f, 1000, 700);
    EXPECT_FALSE(inv->IsTooltipShown());
    EXPECT_FLOAT_EQ(inv->GetTooltipAlpha(), 0.f);

    ASSERT_TRUE(inv->JumpToRoom("Study", false, false));
    EXPECT_EQ(Current(), "Study");
    Frames(2);
    const uint32_t studyCorner = Pixel(20, 20);
    const uint32_t studyCentre = Pixel(512, 315);

    ASSERT_TRUE(inv->JumpToRoom("Desk", true, false));
    CRoomBase* desk = inv->GetCurrentRoom();
    EXPECT_EQ(desk->GetName(), "Desk");
    EXPECT_FLOAT_EQ(desk->GetPosition().x, 212.f);
    EXPECT_FLOAT_EQ(desk->GetPosition().y, 115.f);
    Frames(3);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    ASSERT_EQ(inv->GetRoomStack().size(), 1u);
    GUI::Window* frame = inv->GetFrameWindow();
    EXPECT_EQ(frame->GetHeight(), 449);
    EXPECT_EQ(frame->GetWidth(), 649);
    EXPECT_EQ(frame->GetAbsoluteX(), 188);
    EXPECT_EQ(frame->GetAbsoluteY(), 91);
    // The Study around the frame is darkened; the frame's rim is drawn.
    ExpectDimmed(Pixel(20, 20), studyCorner);
    EXPECT_NE(Pixel(190, 300), Pixel(20, 300));

    ASSERT_TRUE(inv->GoBack());
    EXPECT_EQ(inv->GetState(), CInvestigation::StateFadeOut);
    Frames(3);
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    EXPECT_EQ(Current(), "Study");
    EXPECT_TRUE(inv->GetRoomStack().empty());
    Frames(1);
    EXPECT_EQ(Pixel(20, 20), studyCorner);
    EXPECT_EQ(Pixel(512, 315), studyCentre);
}

TEST_F(DemoInvestigation, LoadCloseAndLoadAgain)
{
    if (!Staged())
        GTEST_SKIP() << "needs the staged game";
    Boot();
    for (int round = 0; round < 2; ++round) {
        Open();
        ASSERT_EQ(inv->GetState(), CInvestigation::StatePlaying) << round;
        EXPECT_EQ(Current(), "Hall");
        EXPECT_EQ(rooms->GetRooms().size(), 4u);
        Frames(2);
        inv->Leave();
        inv->Close();
        EXPECT_EQ(inv->GetState(), CInvestigation::StateInitialised);
        EXPECT_TRUE(rooms->GetRooms().empty());
    }
}
