// The item kinds: the container's lists, the exits' forced hover highlight and
// target room, the zoom item's arrow.
#include "ItemTestSupport.h"

#include "game/SpyGame/items/CSpyItemContainer.h"
#include "game/SpyGame/items/CSpyItemDoor.h"
#include "game/SpyGame/items/CSpyItemZoomRoom.h"

#include "ImageGen.h"

#include "umbr/gfx/aAnim.h"
#include "umbr/resources/aImageManager.h"

using namespace itemtest;

namespace {

class CSpyItemKindsTest : public Fixture {};

// One layout line for a 10 x 10 hotspot. It ends in a newline, so that several calls joined with +
// make up a whole layout.
std::string Spot(const std::string& name, int x, int y)
{
    return "@" + name + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) + ", Width=10, Height=10}\n";
}

} // namespace

TEST_F(CSpyItemKindsTest, Container)
{
    // Gone and Lost have neither a spot nor a section, so each list holds one name that cannot be
    // found. "Note, Gone Coin" mixes a comma and a blank on purpose: both separate names. Chest
    // needs the item Key, which keeps it locked when it is clicked below.
    Build(Spot("drawer", 0, 0) + Spot("note", 20, 0) + Spot("pen", 40, 0) + Spot("coin", 60, 0), "",
          "[Drawer]\nClass = Container\nContainerShow = Note, Gone Coin\nContainerHide = Pen, Lost\n"
          "[Note]\nVisible = 0\n[Coin]\nVisible = 0\n[Pen]\nVisible = 1\n"
          "[Chest]\nClass = Container\nContainerShow = Note\nUsedItem = Key\n");
    // The lists are checked on Reset, and every further Reset logs the missing names again: one
    // line each here, two after the second call below.
    manager->Reset();
    const std::string showLine = "CSpyItemContainer. Item 'Room:Drawer' - not exist item 'Gone' in ContainerShow";
    const std::string hideLine = "CSpyItemContainer. Item 'Room:Drawer' - not exist item 'Lost' in ContainerHide";
    EXPECT_EQ(log.CountLines(showLine), 1u);
    EXPECT_EQ(log.CountLines(hideLine), 1u);

    // Locked: nothing shown or hidden.
    EXPECT_FALSE(Item("Chest").OnClick());
    EXPECT_FALSE(Item("Note").IsVisible());

    // A picked item stays in the inventory, invisible.
    Item("Coin").SetPicked(true);
    // A missing name does not stop the rest: Coin comes after Gone in the list, and the click
    // still shows Note and hides Pen.
    EXPECT_TRUE(Item("Drawer").OnClick());
    EXPECT_TRUE(Item("Note").IsVisible());
    EXPECT_FALSE(Item("Pen").IsVisible());
    EXPECT_FALSE(Item("Coin").IsVisible());
    EXPECT_TRUE(Item("Coin").IsPicked());

    manager->Reset();
    EXPECT_EQ(log.CountLines(showLine), 2u);
    EXPECT_EQ(log.CountLines(hideLine), 2u);
    auto* drawer = dynamic_cast<CSpyItemContainer*>(&Item("Drawer"));
    ASSERT_NE(drawer, nullptr);
    // The list keeps the names as configured and in their order, including the one without an
    // item.
    EXPECT_EQ(drawer->GetShowList(), (Names{"Note", "Gone", "Coin"}));
}

TEST_F(CSpyItemKindsTest, AnEmptyRoomPartNamesTheOwnRoom)
{
    // ":Note" has a colon but no room before it, "Pen" has no colon at all; both must be looked up
    // in the room of the drawer itself.
    Build(Spot("drawer", 0, 0) + Spot("note", 20, 0) + Spot("pen", 40, 0), "",
          "[Drawer]\nClass = Container\nContainerShow = :Note\nContainerHide = Pen\n"
          "[Note]\nVisible = 0\n[Pen]\nVisible = 1\n");
    manager->Reset();
    EXPECT_FALSE(log.HasFragment("not exist item"));
    EXPECT_TRUE(Item("Drawer").OnClick());
    EXPECT_TRUE(Item("Note").IsVisible());
    EXPECT_FALSE(Item("Pen").IsVisible());
}

TEST_F(CSpyItemKindsTest, ExitsHighlightOnHover)
{
    // Door switches the hover highlight off and Hatch leaves the key out; both must still report
    // it as on, because exits do not follow this setting.
    Build(Spot("door", 0, 0) + Spot("hatch", 20, 0) + Spot("gate", 40, 0), "",
          "[Door]\nClass = Door\nUseRoom = Study\nHighlightOnMouseHover = 0\nShowRoomName = 1\n"
          "[Hatch]\nClass = ZoomRoom\nUseRoom = Desk\n[Gate]\nClass = Door\n");
    manager->Reset();
    auto* door = dynamic_cast<CSpyItemDoor*>(&Item("Door"));
    auto* hatch = dynamic_cast<CSpyItemZoomRoom*>(&Item("Hatch"));
    auto* gate = dynamic_cast<CSpyItemDoor*>(&Item("Gate"));
    ASSERT_TRUE(door && hatch && gate);
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (CSpyItem* exit : {static_cast<CSpyItem*>(door), static_cast<CSpyItem*>(hatch)})
        EXPECT_TRUE(exit->IsHoverHighlight()) << exit->GetName();
    EXPECT_EQ(door->GetUseRoom(), "Study");
    EXPECT_TRUE(door->GetShowRoomName());
    EXPECT_EQ(hatch->GetUseRoom(), "Desk");
    EXPECT_FALSE(hatch->GetShowRoomName());
    // A missing target is the options file's line and an empty name.
    EXPECT_EQ(gate->GetUseRoom(), "");
    // Exactly one line, from Gate: Door and Hatch both have their UseRoom.
    EXPECT_EQ(log.CountLines("aOptionsFile. Cannot find key \"UseRoom\" in current section!"), 1u);
}

TEST_F(CSpyItemKindsTest, ZoomArrow)
{
    // A 20 x 40 arrow of two frames: each 20 x 20.
    folder.dir.Write("img/arrow.png", [] {
        // The bytes are held in a local so that begin and end come from the same vector; the
        // lambda is called on the spot to hand Write a string.
        const auto bytes = imagegen::EncodePng(imagegen::Blank(20, 40, 0xFFFF0000));
        return std::string(bytes.begin(), bytes.end());
    }());
    hub->GetImageManager()->LoadFile(folder.dir.Path("img/"), "arrow.png 8888 8888", "Arrows");
    folder.dir.Write("arrows.ini", "[arrow]\nframes = 2\n");
    hub->LoadArrowOptions(folder.dir.Path("arrows.ini"));
    hub->CreateArrowAnims();
    ASSERT_NE(hub->FindAnimation("arrow"), nullptr);

    // Only Hatch has both a known animation and an existing item to point at. Lid names an item
    // that does not exist, Flap an animation that does not exist. The desk has no section, so its
    // item carries the object's name in upper case, DESK.
    Build(Spot("desk", 100, 50) + Spot("hatch", 0, 0) + Spot("lid", 0, 0) + Spot("flap", 0, 0), "",
          "[Hatch]\nClass = ZoomRoom\nUseRoom = Desk\nArrowAnim = arrow\nArrowPos = DESK\n"
          "[Lid]\nClass = ZoomRoom\nUseRoom = Desk\nArrowAnim = arrow\nArrowPos = Missing\n"
          "[Flap]\nClass = ZoomRoom\nUseRoom = Desk\nArrowAnim = nothing\nArrowPos = DESK\n");
    manager->Reset();
    auto* hatch = dynamic_cast<CSpyItemZoomRoom*>(&Item("Hatch"));
    ASSERT_NE(hatch, nullptr);
    // Reset leaves the arrow unset; it is looked up on room entry.
    EXPECT_EQ(hatch->GetArrowAnim(), nullptr);
    hatch->OnRoomEntry();
    ASSERT_EQ(hatch->GetArrowAnim(), hub->FindAnimation("arrow"));
    EXPECT_EQ(hatch->GetArrowAnim()->getFrameTime(), 0.3f);
    // The 20 x 20 frame is centred on the position of DESK: 100 - 10 = 90 and 50 - 10 = 40. The
    // size of the desk itself does not enter into it.
    EXPECT_EQ(hatch->GetArrowPos().x, 90.f);
    EXPECT_EQ(hatch->GetArrowPos().y, 40.f);
    Item("DESK").SetPosition(aVec2(200, 60), false);
    // Entering again takes up the moved item: 200 - 10 = 190 and 60 - 10 = 50.
    hatch->OnRoomEntry();
    EXPECT_EQ(hatch->GetArrowPos().x, 190.f);
    EXPECT_EQ(hatch->GetArrowPos().y, 50.f);

    // Either half missing, the target item or the animation, leaves the zoom item without an arrow
    // after entry.
    for (const char* name : {"Lid", "Flap"}) {
        auto* zoom = dynamic_cast<CSpyItemZoomRoom*>(&Item(name));
        ASSERT_NE(zoom, nullptr);
        zoom->OnRoomEntry();
        EXPECT_EQ(zoom->GetArrowAnim(), nullptr) << name;
    }
}
