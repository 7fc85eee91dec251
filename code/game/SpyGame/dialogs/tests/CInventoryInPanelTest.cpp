// The inventory inside the real game panel: the staged sample layout and fonts
// on the headless device, pictures of test items in the strip, the part
// count, the tooltip, the scroll arrows and the panel's scroll results.
#include "ImageGen.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/testing/ItemRooms.h"
#include "game/SpyGame/dialogs/CInGameDialogs.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"
#include "game/manager/testing/ManagerTestFixture.h"
#include "umbr/gfx/aFont.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/a_string.h"
#include "umbr/resources/aImageManager.h"


using namespace testkit::game;

namespace {

// These are ARGB values for making the pictures. Pixel returns RGB without alpha, so the
// comparisons mask them with 0xFFFFFF, while StripFill is compared as it is.
constexpr uint32_t Red = 0xFFE02020, Blue = 0xFF2040E0, Green = 0xFF20C040;
constexpr uint32_t StripFill = 0x3a4450; // the sample's panel_inventory

// The fixture joins the real panel layout with a small room of generated items, so slot positions
// are those of the sample while picture sizes and colours are known exactly.
class CInventoryInPanel : public ManagerTest {
protected:
    // The data comes from the build folder, so the sample must have been staged there before these
    // tests run.
    std::filesystem::path DataFolder() const override { return std::filesystem::path(UMBR_BINARY_DIR) / "game"; }

    // The order matters: texts, pictures and sounds are loaded before the GUI, the panel before
    // the inventory that takes its area from it, and the item files are written before the manager
    // reads them.
    void SetUp() override
    {
        ManagerTest::SetUp();
        MakeServers();
        hub->GetLocaleServer()->LoadFile("language:Text/Main.txt", "");
        hub->GetImageManager()->LoadList("images:GamePanel/_images.list", "GamePanel");
        hub->GetImageManager()->LoadList("images:InGame/_images.list", "");
        hub->GetSoundManager()->LoadList("sounds:_sounds.list", "");
        ASSERT_TRUE(gui->Load("gui:index.agui"));
        gui->InitializeWidgets();
        set = std::make_unique<CInGameDialogs>();
        // The panel alone is initialised; the other dialogs of the set stay uninitialised because
        // these tests do not use them.
        set->panel.OneTimeInit();
        set->panel.Show();

        // Inventory room: A and B 60 x 40 red, C..F 60 x 40 green, the group
        // picture COINS 70 x 40 blue over COIN1 and COIN2; KEY_INV has a text.
        const std::filesystem::path room = box.root / "Inventory";
        std::string layouts, items;
        // Each call writes a PNG, loads it into the "Inventory" group and appends a line to the
        // layouts, so the layout file can be written only after the last picture.
        auto picture = [&](const std::string& name, int w, int h, uint32_t colour) {
            WriteText(room / "images" / (name + ".png"), Bytes(imagegen::EncodePng(imagegen::Blank(w, h, colour))));
            hub->GetImageManager()->LoadFile((room / "images/").string(), name + ".png 8888 8888", "Inventory");
            layouts += name + " {X=0, Y=0}\n";
        };
        for (const char* name : {"a", "b"})
            picture(name, 60, 40, Red);
        for (const char* name : {"c", "d", "e", "f", "key_inv"})
            picture(name, 60, 40, Green);
        picture("coins", 70, 40, Blue);
        picture("coin1", 30, 30, Blue);
        picture("coin2", 30, 30, Blue);
        // Items are named in capitals and their pictures in lower case, so item "A" refers to
        // object "a".
        for (const char* name : {"A", "B", "C", "D", "E", "F", "KEY_INV", "COINS"})
            items += std::string("[") + name + "]\nObject = " + a_toLower(name) +
                     "\nIsQuestItem = Inventory\n";
        // The two coins name COINS as their group, which lets them share one slot drawn with the
        // group's picture.
        for (const char* name : {"COIN1", "COIN2"})
            items += std::string("[") + name + "]\nObject = " + a_toLower(name) +
                     "\nIsQuestItem = Inventory\nGroup = COINS\nInGroup = 1\nInclude = 1\n";
        WriteText(room / "text/layouts.list", layouts);
        WriteText(room / "data/items.ini", items);
        manager = std::make_unique<CSpyItemManager>();
        manager->CreateItems(&rooms, "Inventory", (room / "data/").string(), (room / "inv/").string(),
                             (room / "text/objects.ini").string(), (room / "text/layouts.list").string());
        manager->Reset();
        // The rooms get a plain pointer; the fixture keeps ownership of the manager.
        rooms.rooms["Inventory"] = manager.get();
        // KEY_INV alone gets a text, which leaves B as the untranslated case for the tooltip test.
        WriteText(room / "text/items.txt", "KEY_INV = \"Brass key\"\n");
        hub->GetLocaleServer()->LoadFile((room / "text/items.txt").string(), "Inventory");

        // Clearing here means that an empty log in the first test vouches for the inventory's own
        // Init and Clear, not for the loading above.
        log.Clear();
        inventory.Init("Mira", set.get(), &rooms);
        inventory.Clear();
        // The panel points at a member of the fixture, which is still alive when DropServers
        // destroys the set.
        set->panel.inventory = &inventory;
    }
    // The dialogs go first, then the items, and last the servers on which both were built.
    void DropServers() override
    {
        set.reset();
        manager.reset();
        ManagerTest::DropServers();
    }

    static std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
    CSpyItem* Item(const std::string& name) { return manager->GetItem(name); }
    void Add(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            inventory.AddItem(Item(name));
    }
    // One step is 0.02 s by default. The tooltip test counts on this: a single step over an item
    // gives an alpha of 0.02.
    void Step(float dt = 0.02f)
    {
        gui->Update(dt);
        set->panel.Update(dt, nullptr, true);
        inventory.Update(dt);
    }
    // The strip slid fully open.
    void Open()
    {
        // The cap of 50 steps allows one second, so a strip that does not open fails the assertion
        // instead of looping for ever.
        for (int i = 0; i < 50 && set->panel.inventorySlide.state != CDialogSpyGamePanel::Open; ++i)
            Step();
        ASSERT_EQ(set->panel.inventorySlide.state, CDialogSpyGamePanel::Open);
    }
    void Draw()
    {
        Render([this] { gui->Render(); });
    }
    // Clicking at the centre of the widget's current rectangle keeps the tests free of the arrows'
    // coordinates.
    void ClickAt(const GUI::Widget* widget)
    {
        const aRect r = widget->GetRect();
        Click(r.x + r.width / 2, r.y + r.height / 2, [this] { Step(); }, [this] { gui->Render(); });
    }
    // The move reaches the inventory through the input update and then one step, so the hover is
    // already in effect when this returns.
    void HoverAt(int x, int y)
    {
        MoveTo(x, y);
        input->Update();
        Step();
    }
    GUI::Widget* Find(const char* name) const { return gui->GetRoot()->FindChild(name, true); }
    // Whether some pixel of the rectangle has the colour.
    bool Holds(const aRect& rect, uint32_t rgb) const
    {
        // The match is exact, so a blended edge pixel does not count; a letter needs one pixel of
        // the full colour.
        for (int y = rect.y; y < rect.Bottom(); ++y)
            for (int x = rect.x; x < rect.Right(); ++x)
                if (Pixel(x, y) == rgb)
                    return true;
        return false;
    }

    ItemRooms rooms;
    std::unique_ptr<CSpyItemManager> manager;
    std::unique_ptr<CInGameDialogs> set;
    // Declared before the inventory because members are initialised in order and the inventory is
    // constructed with it.
    CPersonage mira{"Mira"};
    CInventory inventory{mira};
};

// The open strip's area is (250, 678, 524 x 80): five slots from x 288.
constexpr int SlotX(int i) { return 288 + 92 * i; }

// With a pitch of 92 the five slots start at 288, 380, 472, 564 and 656. Pictures are centred in
// an 80-pixel slot, so a height of 40 leaves (80 - 40) / 2 = 20 above, which puts item A at y 698.
TEST_F(CInventoryInPanel, TakesItsAreaFromThePanelAndOpensTheStripOnAnAddition)
{
    EXPECT_TRUE(log.Empty()) << log.Text(); // the sample's sounds and font are there
    EXPECT_EQ(inventory.GetSlotsPerPage(), 5);
    EXPECT_EQ(inventory.GetFirstSlotX(), SlotX(0));
    EXPECT_EQ(set->panel.inventorySlide.state, CDialogSpyGamePanel::Closed);
    Add({"A"});
    // The addition itself sets the strip moving, before a single step has run.
    EXPECT_EQ(set->panel.inventorySlide.state, CDialogSpyGamePanel::Moving);
    Open();
    EXPECT_EQ(inventory.GetArea(), aRect(250, 678, 524, 80));
    EXPECT_EQ(Item("A")->GetPosition().y, 678 + 20);
    // Taking and dropping play the sample's sounds.
    aSoundManager* sounds = hub->GetSoundManager();
    // The point (308, 700) lies within A's picture, which spans x 298 to 357 and y 698 to 737.
    ASSERT_EQ(inventory.TakeFromSlot(SlotX(0) + 20, 700), Item("A"));
    EXPECT_TRUE(sounds->GetSound("inventory_item_take", "")->IsPlaying());
    EXPECT_FALSE(sounds->GetSound("inventory_item_put", "")->IsPlaying());
    inventory.DropItem(SlotX(0) + 20, 700, Item("A"));
    EXPECT_TRUE(sounds->GetSound("inventory_item_put", "")->IsPlaying());
}

TEST_F(CInventoryInPanel, DrawsTheSlotsAndThePartCount)
{
    Add({"A", "COIN1", "B"});
    Open();
    // The count is looked for in the lower left of the second slot, from y 740 down, just below
    // the group picture, whose last row is 737.
    const aRect count(SlotX(1) + 5, 678 + 80 - 18, 20, 18);
    Draw();
    // A 60-pixel picture starts (80 - 60) / 2 = 10 into its slot. The first and last pixels, at
    // offsets 10 and 69, are red, and offset 9 still shows the strip.
    EXPECT_EQ(Pixel(SlotX(0) + 10, 698), Red & 0xFFFFFF);
    EXPECT_EQ(Pixel(SlotX(0) + 69, 737), Red & 0xFFFFFF);
    EXPECT_EQ(Pixel(SlotX(0) + 9, 698), StripFill);
    // COIN1 appears as the 70-pixel COINS picture, which starts at offset 5.
    EXPECT_EQ(Pixel(SlotX(1) + 5, 698), Blue & 0xFFFFFF);
    EXPECT_EQ(Pixel(SlotX(2) + 10, 698), Red & 0xFFFFFF);
    EXPECT_FALSE(Holds(count, 0xFFFFFF)) << "one part shows no count";

    // The second coin joins the first in its slot, so the other items keep their places.
    Add({"COIN2"});
    Draw();
    EXPECT_TRUE(Holds(count, 0xFFFFFF)) << "two parts show \"2\"";

    // An item taken from a single slot leaves it empty; a group slot stays drawn.
    ASSERT_EQ(inventory.TakeFromSlot(SlotX(0) + 20, 700), Item("A"));
    CSpyItem* part = nullptr;
    Draw();
    EXPECT_EQ(Pixel(SlotX(0) + 10, 698), StripFill);
    // Releasing the held item puts A back into its slot, as the red pixel below confirms.
    inventory.ReleaseCursorItem(false);
    // Taking a part leaves the other coin behind, so the slot still has a picture to draw.
    part = inventory.TakeFromSlot(SlotX(1) + 20, 700);
    ASSERT_NE(part, nullptr);
    Draw();
    EXPECT_EQ(Pixel(SlotX(0) + 10, 698), Red & 0xFFFFFF);
    EXPECT_EQ(Pixel(SlotX(1) + 5, 698), Blue & 0xFFFFFF);
}

// Each case compares pixels from before and after the tooltip is drawn, and measures the caption
// with the widget's own font, so that no text width is written into the test.
TEST_F(CInventoryInPanel, TooltipNamesTheItemWithItsLowerLeftCornerAtTheMouse)
{
    Add({"KEY_INV", "B"});
    Open();
    GUI::Widget* window = Find("help_for_item");
    GUI::Widget* text = Find("help_for_item_text");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(text, nullptr);
    aFont* font = text->GetFont(false);
    ASSERT_NE(font, nullptr);
    struct Case {
        int x;
        std::u16string caption;
    };
    // B has no text, so its caption is the name with an @ in front.
    const Case cases[] = {{SlotX(0) + 30, u"Brass key"}, {SlotX(1) + 12, u"@B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The mouse first goes above the strip, so that the two reference pixels are read with no
        // tooltip on screen.
        HoverAt(SlotX(0) - 6, 600);
        Draw();
        const uint32_t inside = Pixel(c.x + 2, 710 - 2);
        const uint32_t beyond = Pixel(c.x + 120, 710 - 2);
        HoverAt(c.x, 710);
        EXPECT_TRUE(inventory.IsHover());
        EXPECT_EQ(text->GetText(), c.caption);
        // The font must have the widget's size before it is measured, or the width would not match
        // the drawn caption.
        font->setSize(text->GetFontSize(false));
        const int w = static_cast<int>(font->getTextSize(c.caption).x);
        // The window is w + 32 wide; this keeps the reference pixel at offset 120 outside it.
        ASSERT_LT(w + 32, 120);
        // The top is 710 - 28 = 682, which puts the lower edge at the mouse's y and the left edge
        // at its x.
        EXPECT_EQ(window->GetRect(), aRect(c.x, 710 - 28, w + 32, 28));
        EXPECT_EQ(text->GetWidth(), w + 16);
        EXPECT_EQ(text->GetHeight(), 26);
        // Fades in over a second; drawn with that alpha over the strip, then hidden again.
        EXPECT_EQ(inventory.GetTooltipAlpha(), 0.02f);
        // Time goes to the inventory alone here: 0.02 + 0.5 gives 0.52, and one more second stops
        // at the limit of 1.
        inventory.Update(0.5f);
        EXPECT_EQ(inventory.GetTooltipAlpha(), 0.52f);
        Draw();
        EXPECT_EQ(window->GetAlpha(true), 0.52f);
        EXPECT_EQ(text->GetAlpha(true), 0.52f);
        inventory.Update(1.f);
        EXPECT_EQ(inventory.GetTooltipAlpha(), 1.f);
        Draw();
        // The window is shown just while the inventory draws it, so it is hidden again although
        // its pixels are on the screen.
        EXPECT_FALSE(window->IsVisible(true));
        EXPECT_NE(Pixel(c.x + 2, 710 - 2), inside) << "the tooltip's fill";
        EXPECT_EQ(Pixel(c.x + 120, 710 - 2), beyond);
    }
    // Off the pictures: no tooltip.
    HoverAt(SlotX(0) - 6, 710);
    EXPECT_FALSE(inventory.IsHover());
    // No hovered slot is reported as -1, and the alpha drops to 0 at once instead of fading out.
    EXPECT_EQ(inventory.GetHoveredSlot(), -1);
    EXPECT_EQ(inventory.GetTooltipAlpha(), 0.f);
}

// Six items in five slots allow scroll positions 0 and 1. At 1 just the back arrow works, at 0
// just the forward one.
TEST_F(CInventoryInPanel, ScrollArrowsFollowTheScrollAndTheirClicksScroll)
{
    GUI::Widget* back = Find("arrow_left");
    GUI::Widget* forward = Find("arrow_right");
    // The values are enabled and static for the back arrow, then the same pair for the forward
    // arrow. A working arrow reads true, false and a dead one false, true.
    auto arrows = [&] {
        return std::vector<bool>{back->IsEnabled(false), back->IsStatic(), forward->IsEnabled(false),
                                 forward->IsStatic()};
    };
    Add({"A", "B", "C", "D", "E", "F"});
    Open();
    EXPECT_EQ(inventory.GetScroll(), 1u);
    EXPECT_EQ(arrows(), (std::vector<bool>{true, false, false, true}));
    ClickAt(back);
    // The panel reports a click on the left arrow as state 7 and on the right one as 8.
    EXPECT_EQ(set->panel.GetState(), 7);
    EXPECT_EQ(inventory.GetScroll(), 0u);
    EXPECT_EQ(arrows(), (std::vector<bool>{false, true, true, false}));
    ClickAt(forward);
    EXPECT_EQ(set->panel.GetState(), 8);
    EXPECT_EQ(inventory.GetScroll(), 1u);
    // Hidden arrows are disabled and static; shown again they follow the scroll.
    inventory.ShowScrollArrows(false);
    EXPECT_EQ(arrows(), (std::vector<bool>{false, true, false, true}));
    // Hiding the arrows has not touched the scroll, which is still 1, so the back arrow alone
    // comes alive again.
    inventory.ShowScrollArrows(true);
    EXPECT_EQ(arrows(), (std::vector<bool>{true, false, false, true}));
}

// Opening the strip by an addition scrolls to the newest item, but reopening it with the pointer
// must keep the player's position.
TEST_F(CInventoryInPanel, InventoryStripReopensWhereThePlayerLeftIt)
{
    Add({"A", "B", "C", "D", "E", "F"});
    Open();
    EXPECT_EQ(inventory.GetScroll(), 1u) << "at the newest item";
    ClickAt(Find("arrow_left"));
    ASSERT_EQ(inventory.GetScroll(), 0u);
    // The pointer has to leave the strip, or the strip would not close.
    HoverAt(512, 300);
    // The limit of 3000 steps is 60 seconds; the assertion below catches a strip that is still
    // open by then.
    for (int i = 0; i < 3000 && set->panel.inventorySlide.state != CDialogSpyGamePanel::Closed; ++i)
        Step();
    ASSERT_EQ(set->panel.inventorySlide.state, CDialogSpyGamePanel::Closed);
    for (int i = 0; i < 1500; ++i) // half a minute away
        Step();
    // The point lies within the open strip's area, y 678 to 757, so the pointer opens the strip
    // and then rests on it.
    HoverAt(300, 752);
    Open();
    EXPECT_EQ(inventory.GetScroll(), 0u) << "where it was left";
    // Seven items would allow a scroll of 2, but the pointer is over the strip, so the addition
    // leaves the scroll at 0.
    Add({"KEY_INV"});
    EXPECT_EQ(inventory.GetScroll(), 0u) << "the strip under the pointer keeps its place; the new item waits at its end";
}

} // namespace
