// The keyboard puzzle in written rooms: three loose keys L1..L3 (30 x 30 at
// y 100, x 100, 160, 220, with their click areas #M_L1..), the keyboard keys
// K1..K4 (pictures, hidden until placed; K4 comes from the inventory), their
// holes H1..H4 at y 300 and the flag and screen items. Carried keys are held
// by their centre (CursorHotSpot).
#include "game/SpyGame/Rooms/MiniGames/CLaptopRestore.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "game/SpyGame/CInventory.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"
#include "umbr/sound/aSound.h"

#include "platform/input/Cursor.h"

#include "ImageGen.h"

using namespace roomtest;

namespace {

struct Hole {
    int width, height;
};

class LaptopRestoreTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // Keys K1..K4 of the sizes given, holes H1..H4 of theirs, 60 apart from x 100.
    CLaptopRestore& Open(const std::vector<Hole>& keys, const std::vector<Hole>& holes)
    {
        WrittenRoom laptop;
        laptop.name = "Laptop";
        laptop.data["room.ini"] = "[Room]\nClass = LaptopRestore\nRoomSize = 1024 630\n[KEYS]\n"
                                  "keysInLocation = L1, L2, L3\nkeysOnNotebook = K1, K2, K3, K4\n"
                                  "bigKeys = BIG1\nkeyHolders = H1, H2, H3, H4\npowerKey = POWER\n";
        std::string items = "[BACKGROUND]\nObject = background\n[#M_KEYBOARD]\nObject = keyboard\n";
        std::string layouts = "@background {X=0, Y=0, Width=1024, Height=630}\n"
                              "@keyboard {X=80, Y=280, Width=300, Height=80}\n";
        std::string images;
        auto picture = [&](const std::string& object, int w, int h, uint32_t colour) {
            const std::vector<uint8_t> png = imagegen::EncodePng(imagegen::Blank(w, h, colour));
            laptop.data["Images/" + object + ".png"] = std::string(png.begin(), png.end());
            images += object + ".png 8888 8888\n";
        };
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1), x = std::to_string(100 + 60 * i);
            items += "[H" + n + "]\nObject = h" + n + "\n";
            layouts += "@h" + n + " {X=" + x + ", Y=300, Width=" + std::to_string(holes[size_t(i)].width) +
                       ", Height=" + std::to_string(holes[size_t(i)].height) + "}\n";
        }
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1), x = std::to_string(100 + 60 * i);
            const Hole key = keys[size_t(i)];
            picture("k" + n, key.width, key.height, 0xFF808080);
            items += "[K" + n + "]\nObject = k" + n + "\nVisible = 0\nCursorHotSpot = " + std::to_string(key.width / 2) +
                     " " + std::to_string(key.height / 2) + "\n";
            layouts += "k" + n + " {X=" + x + ", Y=450}\n";
            if (i < 3) {
                items += "[L" + n + "]\nObject = l" + n + "\n[#M_L" + n + "]\nObject = m_l" + n + "\n";
                layouts += "@l" + n + " {X=" + x + ", Y=100, Width=30, Height=30}\n@m_l" + n + " {X=" + x +
                           ", Y=100, Width=30, Height=30}\n";
            }
        }
        picture("blog", 200, 100, 0xFF3060C0);
        items += "[BIG1]\nObject = big1\nVisible = 0\n[BLOG]\nObject = blog\nVisible = 0\n"
                 "[POWER]\nObject = power\n[#M_NOTEBOOK]\nObject = m_notebook\nVisible = 0\n"
                 "[NOTEBOOK_SMALL]\nObject = notebook_small\n";
        layouts += "@big1 {X=600, Y=450, Width=60, Height=60}\nblog {X=500, Y=100}\n"
                   "@power {X=400, Y=300, Width=20, Height=20}\n@m_notebook {X=500, Y=100, Width=200, Height=100}\n"
                   "@notebook_small {X=800, Y=500, Width=20, Height=20}\n";
        for (const char* flag : {"KEYS_PLACED", "FIRST_MESSAGE_SHOWN", "SECOND_MESSAGE_SHOWN", "PUZZLEWON",
                                 "NOTEBOOK", "REFLECTION", "#S_NOTEBOOK"}) {
            std::string object = flag;
            for (char& c : object)
                c = c == '#' ? 'x' : char(std::tolower(static_cast<unsigned char>(c)));
            items += std::string("[") + flag + "]\nObject = " + object + "\nVisible = 0\n";
            layouts += "@" + object + " {X=1000, Y=600, Width=4, Height=4}\n";
        }
        laptop.data["Images/_images.list"] = images;
        laptop.investigation["items_ext.ini"] = items;
        laptop.text["layouts.list"] = layouts;
        laptop.text["room.txt"] = "WrongKey = \"Wrong key\"\nPressPowerKey = \"Power\"\nBlogClick = \"Blog\"\n"
                                  "NotebookClick = \"Notebook\"\nNotebookTaken = \"Taken\"\n";
        laptop.inventoryItems = "[K4]\nObject = k4_inv\nIsQuestItem = Inventory\n"
                                "[NOTEBOOK_ONCURSOR]\nObject = notebook_inv\nIsQuestItem = Inventory\n";
        laptop.inventoryLayouts = "@k4_inv {X=0, Y=0, Width=40, Height=40}\n"
                                  "@notebook_inv {X=0, Y=0, Width=40, Height=40}\n";
        return PlayWritten<CLaptopRestore>(laptop);
    }
    CLaptopRestore& Laptop() { return dynamic_cast<CLaptopRestore&>(*room); }
    // The loose key taken from the scene.
    void Take(int n) { ClickOn("#M_L" + std::to_string(n)); }
    // The mouse at a hole's centre for a few frames, then a click there.
    void DropOn(int hole)
    {
        const auto [x, y] = On("H" + std::to_string(hole));
        At(x, y);
        ClickAt(x, y);
    }
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : "none"; }
    const CLaptopRestore::KeyRecord& Record(int n) { return Laptop().GetKeys().at(size_t(n - 1)); }
    std::string Placed(int hole)
    {
        const CSpyItem* placed = Record(hole).placedKey;
        return placed ? placed->GetName() : "none";
    }
    // Every scene key in its own hole, the inventory key too when asked.
    void PlaceAll(bool inventoryKey)
    {
        for (int n = 1; n <= 3; ++n) {
            Take(n);
            DropOn(n);
        }
        if (inventoryKey) {
            Inventory().PutItem("K4");
            Hold("K4");
            DropOn(4);
        }
    }
};

const std::vector<Hole> Fitting = {{20, 20}, {24, 20}, {20, 20}, {20, 20}};

TEST_F(LaptopRestoreTest, AKeyDropsOnlyIntoAHoleAtMostOnePixelSmallerAndGhostsUpToThree)
{
    // K1 is 20 x 20; the holes are 20, 19, 17 and 16 wide.
    Open({{20, 20}, {24, 20}, {20, 20}, {20, 20}}, {{20, 20}, {19, 20}, {17, 20}, {16, 20}});
    Take(1);
    ASSERT_EQ(Carried(), "K1");
    EXPECT_FALSE(plat::cursor::IsShown());
    struct Case {
        int hole;
        bool ghost, drop;
    };
    // A ghost is offered only where a drop would be taken.
    const Case cases[] = {{4, false, false}, {3, false, false}, {2, true, true}, {1, true, true}};
    for (const Case& c : cases) {
        const auto [x, y] = On("H" + std::to_string(c.hole));
        At(x, y);
        const auto& ghosts = Laptop().GetGhosts();
        const bool ghost = std::any_of(ghosts.begin(), ghosts.end(),
                                       [&](const auto& g) { return g->holder == &Item("H" + std::to_string(c.hole)); });
        EXPECT_EQ(ghost, c.ghost) << c.hole;
        ClickAt(x, y);
        EXPECT_EQ(Placed(c.hole) == "K1", c.drop) << c.hole;
        if (c.drop) {
            EXPECT_TRUE(plat::cursor::IsShown()) << c.hole;
            ClickOn("H" + std::to_string(c.hole)); // taken out again
            EXPECT_EQ(Carried(), "K1");
        }
    }
    // Against the key's picture a ghost allows 3 pixels.
    CSpyItem& k1 = Item("K1");
    Laptop().AddGhost(&k1, &Item("H3"));
    Laptop().AddGhost(&k1, &Item("H4"));
    EXPECT_EQ(std::count_if(Laptop().GetGhosts().begin(), Laptop().GetGhosts().end(),
                            [&](const auto& g) { return g->holder == &Item("H3"); }),
              1);
    EXPECT_EQ(std::count_if(Laptop().GetGhosts().begin(), Laptop().GetGhosts().end(),
                            [&](const auto& g) { return g->holder == &Item("H4"); }),
              0);

    // Ghosts grow at 1 a second to 0.5 while the key is over their hole, and fade away off it.
    const auto [x, y] = On("H1");
    for (int i = 0; i < 10; ++i)
        At(x, y);
    const CLaptopRestore::AnimKey* ghost = nullptr;
    for (const auto& g : Laptop().GetGhosts())
        if (g->holder == &Item("H1"))
            ghost = g.get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_NEAR(ghost->alpha, 0.2f, 0.03f);
    for (int i = 0; i < 40; ++i)
        At(x, y);
    EXPECT_FLOAT_EQ(ghost->alpha, 0.5f);
    for (int i = 0; i < 40; ++i)
        At(700, 500);
    EXPECT_TRUE(Laptop().GetGhosts().empty());
}

TEST_F(LaptopRestoreTest, FilledHolesSwapAndAWrongKeyIsToldOnceUntilItGoesBack)
{
    Open(Fitting, Fitting);
    Take(1);
    DropOn(2);
    EXPECT_EQ(Placed(2), "K1");
    EXPECT_EQ(Item("K1").GetColor(), CLaptopRestore::WrongColour);
    EXPECT_EQ(Message(), u"Wrong key");
    CloseMessage();
    Take(2);
    DropOn(2); // swapped: K2 in its hole, K1 on the cursor
    EXPECT_EQ(Placed(2), "K2");
    EXPECT_EQ(Item("K2").GetColor(), CLaptopRestore::RightColour);
    EXPECT_EQ(Carried(), "K1");
    DropOn(3);
    EXPECT_EQ(Placed(3), "K1");
    EXPECT_EQ(Message(), u""); // told once
    ClickOn("H3");
    EXPECT_EQ(Carried(), "K1");
    EXPECT_EQ(Item("K1").GetColor(), CLaptopRestore::RightColour); // red only in the hole
    ClickAt(700, 500); // on the background: back in the scene
    EXPECT_EQ(Carried(), "none");
    EXPECT_TRUE(Item("L1").IsVisible());
    EXPECT_TRUE(Item("#M_L1").IsVisible());
    Take(1);
    DropOn(3);
    EXPECT_EQ(Message(), u"Wrong key"); // told again
}

// The inventory's key swapped into a hole that holds a wrong key leaves the
// strip for the hole; the key it swaps out is held, and goes back to the scene.
TEST_F(LaptopRestoreTest, AnInventoryKeySwappedIntoAFilledHoleLeavesTheStrip)
{
    Open(Fitting, Fitting);
    Take(1);
    DropOn(4);
    ASSERT_EQ(Placed(4), "K1");
    CloseMessage();
    Inventory().PutItem("K4");
    Hold("K4");
    DropOn(4);
    EXPECT_EQ(Placed(4), "K4");
    EXPECT_EQ(Carried(), "K1");
    EXPECT_FALSE(Inventory().HasItem("K4"));
    EXPECT_TRUE(Inventory().GetSlots().empty());
    ClickAt(700, 500);
    EXPECT_EQ(Carried(), "none");
    EXPECT_TRUE(Item("L1").IsVisible());
    EXPECT_TRUE(Inventory().GetSlots().empty());
}

// The word on a wrong key ends once a right key is placed, in another hole or
// swapped into the wrong key's own; another word stays.
TEST_F(LaptopRestoreTest, AWrongKeysWordEndsWithTheRightKey)
{
    Open(Fitting, Fitting);
    const auto gone = [this] {
        for (int i = 0; i < 15 && !Message().empty(); ++i) // well before its own time
            Step();
        return Message().empty();
    };
    Take(1);
    DropOn(2);
    ASSERT_EQ(Message(), u"Wrong key");
    ClickOn("H2"); // lifted again: the word still holds
    EXPECT_EQ(Message(), u"Wrong key");
    DropOn(2);
    Take(3);
    DropOn(3);
    ASSERT_EQ(Placed(3), "K3");
    EXPECT_TRUE(gone()) << "a right key in another hole";

    ClickOn("H2");
    ClickAt(700, 500); // K1 back in the scene: told again next time
    Take(1);
    DropOn(2);
    ASSERT_EQ(Message(), u"Wrong key");
    Take(2);
    DropOn(2); // swapped: K2 in, K1 on the cursor
    ASSERT_EQ(Placed(2), "K2");
    EXPECT_TRUE(gone()) << "the right key swapped in";

    room->ShowMessage("BlogClick", true);
    DropOn(1);
    ASSERT_EQ(Placed(1), "K1");
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(Message(), u"Blog");
}

TEST_F(LaptopRestoreTest, OnceTheSceneKeysAreInHolesStayAndOnlyTheInventoryKeyFits)
{
    Open(Fitting, Fitting);
    PlaceAll(false);
    EXPECT_TRUE(Item("KEYS_PLACED").IsVisible());
    EXPECT_EQ(Laptop().GetRoomFlags()[2], 0);
    ClickOn("H1"); // no longer emptied
    EXPECT_EQ(Carried(), "none");
    EXPECT_EQ(Placed(1), "K1");
    Inventory().PutItem("K4");
    Hold("K4");
    DropOn(1); // a wrong hole is refused
    EXPECT_EQ(Placed(1), "K1");
    DropOn(4);
    EXPECT_EQ(Placed(4), "K4");
    EXPECT_FALSE(Inventory().HasItem("K4"));
    EXPECT_TRUE(Laptop().AreAllKeysPlaced());
    EXPECT_EQ(Message(), u"Power");
    EXPECT_TRUE(Item("POWER").IsHighlight());

    // The power key, the screen fading in, the first message after 15 s, the second after it closes.
    ClickOn("POWER");
    EXPECT_EQ(Message(), u"") << "the word asking for the power key ends with it";
    EXPECT_EQ(Laptop().GetScreenState(), CLaptopRestore::ScreenFading);
    EXPECT_TRUE(Item("BLOG").IsVisible());
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_EQ(Laptop().GetScreenState(), CLaptopRestore::ScreenOn);
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible()) << "repaired, and the room says so";
    EXPECT_TRUE(Item("#M_NOTEBOOK").IsVisible());
    EXPECT_FALSE(Item("FIRST_MESSAGE_SHOWN").IsVisible());
    RunUntil(0xFFFF, 14.f); // the 15 s count down once the screen is on
    EXPECT_FALSE(Item("FIRST_MESSAGE_SHOWN").IsVisible());
    RunUntil(0xFFFF, 1.f);
    EXPECT_TRUE(Item("FIRST_MESSAGE_SHOWN").IsVisible());
    EXPECT_EQ(Message(), u"Blog");
    CloseMessage();
    Step();
    EXPECT_EQ(Message(), u"Notebook");
    EXPECT_TRUE(Laptop().IsFinished());
    CloseMessage();
    ClickOn("#M_NOTEBOOK");
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
}

// A key taken up by a press and let go where it was stays held, as a click
// takes it; dragged onto its hole and let go there, it goes in.
TEST_F(LaptopRestoreTest, AKeyDraggedOntoItsHoleGoesInWhereItIsLetGo)
{
    Open(Fitting, Fitting);
    const auto [x1, y1] = On("#M_L1");
    Press(x1, y1);
    ASSERT_EQ(Carried(), "K1");
    Release();
    EXPECT_EQ(Carried(), "K1");
    DropOn(1);
    EXPECT_EQ(Placed(1), "K1");

    const auto [x2, y2] = On("#M_L2");
    Press(x2, y2);
    ASSERT_EQ(Carried(), "K2");
    const auto [hx, hy] = On("H2");
    At(hx, hy);
    Release();
    EXPECT_EQ(Placed(2), "K2");
    EXPECT_EQ(Carried(), "none");
}

TEST_F(LaptopRestoreTest, LeavingAfterThePowerKeyPutsTheLaptopIntoTheInventory)
{
    Open(Fitting, Fitting);
    PlaceAll(true);
    CloseMessage();
    ClickOn("POWER");
    room->Leave();
    EXPECT_TRUE(Inventory().HasItem("NOTEBOOK_ONCURSOR"));
    EXPECT_EQ(Message(), u"Taken") << "named, as it was not clicked";
    EXPECT_TRUE(FlagVisible("Laptop:PUZZLEWON"));
    EXPECT_FALSE(Item("K1").IsVisible());
}

TEST_F(LaptopRestoreTest, CheatPlacesTheInventoryKeyOnlyWhenItIsHeld)
{
    CLaptopRestore& laptop = Open(Fitting, Fitting);
    laptop.Cheat();
    EXPECT_TRUE(Item("KEYS_PLACED").IsVisible());
    EXPECT_EQ(Placed(1), "K1");
    EXPECT_EQ(Placed(4), "none");
    EXPECT_FALSE(laptop.AreAllKeysPlaced());
    EXPECT_FALSE(Item("PUZZLEWON").IsVisible());
    Inventory().PutItem("K4");
    laptop.Cheat();
    EXPECT_EQ(Placed(4), "K4");
    EXPECT_FALSE(Inventory().HasItem("K4"));
    EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
    EXPECT_TRUE(Inventory().HasItem("NOTEBOOK_ONCURSOR"));
}

// The solve with the inventory's key in hand, taken from the strip or lifted
// again from its hole, puts it in its hole: it never comes back to the strip.
TEST_F(LaptopRestoreTest, CheatWithTheInventoryKeyInHandPutsItInItsHole)
{
    const bool liftedFromItsHole[] = {false, true};
    for (const bool lifted : liftedFromItsHole) {
        SCOPED_TRACE(lifted ? "lifted from its hole" : "taken from the strip");
        CLaptopRestore& laptop = Open(Fitting, Fitting);
        Inventory().PutItem("K4");
        Hold("K4");
        if (lifted) {
            DropOn(4);
            ASSERT_EQ(Placed(4), "K4");
            ASSERT_FALSE(Inventory().HasItem("K4"));
            ClickOn("H4");
            ASSERT_EQ(Carried(), "K4");
        }
        laptop.Cheat();
        EXPECT_EQ(Carried(), "none");
        EXPECT_EQ(Placed(4), "K4");
        EXPECT_FALSE(Inventory().HasItem("K4"));
        EXPECT_TRUE(laptop.AreAllKeysPlaced());
        EXPECT_TRUE(Item("PUZZLEWON").IsVisible());
        TearDown();
        SetUp();
    }
}

// The inventory's key lifted again from a hole has no place in the scene: a
// click beside the holes, or leaving, puts it back in the strip, never nowhere.
// A scene key in hand goes back to the scene on leaving.
TEST_F(LaptopRestoreTest, TheInventoryKeyLiftedFromAHoleGoesBackToTheStrip)
{
    const bool byLeaving[] = {false, true};
    for (const bool leave : byLeaving) {
        SCOPED_TRACE(leave ? "leaving" : "a click beside the holes");
        CLaptopRestore& laptop = Open(Fitting, Fitting);
        Inventory().PutItem("K4");
        Hold("K4");
        DropOn(1); // a wrong hole: the puzzle goes on
        CloseMessage();
        ASSERT_EQ(Placed(1), "K4");
        ASSERT_FALSE(Inventory().HasItem("K4"));
        ClickOn("H1");
        ASSERT_EQ(Carried(), "K4");
        if (leave)
            laptop.Leave();
        else
            ClickAt(700, 500);
        EXPECT_EQ(Carried(), "none");
        EXPECT_TRUE(Inventory().HasItem("K4"));
        EXPECT_EQ(Inventory().GetSlots().size(), 1u);
        EXPECT_EQ(Placed(1), "none");
        TearDown();
        SetUp();
    }
    // A scene key in hand goes back to its place on leaving too.
    CLaptopRestore& laptop = Open(Fitting, Fitting);
    Take(1);
    ASSERT_EQ(Carried(), "K1");
    laptop.Leave();
    EXPECT_EQ(Carried(), "none");
    EXPECT_TRUE(Item("L1").IsVisible());
}

TEST_F(LaptopRestoreTest, ACarriedKeyIsBackInTheSceneAfterALoadAndResetEmptiesTheHoles)
{
    Open(Fitting, Fitting);
    Take(3);
    DropOn(1);
    Take(1);
    At(700, 500);
    At(700, 500);
    ASSERT_EQ(Carried(), "K1");
    const auto saved = SaveRoom();
    CLaptopRestore& loaded = dynamic_cast<CLaptopRestore&>(LoadRoom(*saved));
    EXPECT_TRUE(loaded.FindItem("L1")->IsVisible());
    EXPECT_TRUE(loaded.FindItem("#M_L1")->IsVisible());
    EXPECT_EQ(Placed(1), "K3");
    EXPECT_TRUE(Record(3).wrongShown);
    EXPECT_EQ(loaded.GetItemOnCursor(), nullptr);

    // A reset (new game) leaves no key in a hole and no flag.
    loaded.Reset();
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Placed(n), "none") << n;
        EXPECT_FALSE(Record(n).wrongShown) << n;
    }
    EXPECT_TRUE(loaded.GetGhosts().empty());
}

// Older games showed the placed flag from elsewhere while the loose keys still
// lay about: an entry drops it and the keys can be taken.
TEST_F(LaptopRestoreTest, AKeysPlacedFlagWithLooseKeysLyingAboutIsDroppedOnEntry)
{
    CLaptopRestore& laptop = Open(Fitting, Fitting);
    Item("KEYS_PLACED").SetVisible(true);
    laptop.Entry(nullptr);
    EXPECT_FALSE(Item("KEYS_PLACED").IsVisible());
    Take(1);
    EXPECT_EQ(Carried(), "K1");

    // Once the scene keys are in their holes the flag stays through an entry.
    DropOn(1);
    for (int n = 2; n <= 3; ++n) {
        Take(n);
        DropOn(n);
    }
    ASSERT_TRUE(Item("KEYS_PLACED").IsVisible());
    laptop.Entry(nullptr);
    EXPECT_TRUE(Item("KEYS_PLACED").IsVisible());
}

TEST_F(LaptopRestoreTest, KeyHintsNameTheLooseKeysThenTheKeysInWrongHoles)
{
    CLaptopRestore& laptop = Open(Fitting, Fitting);
    EXPECT_TRUE(laptop.UsesBaseHints());
    EXPECT_TRUE(laptop.OnHint()); // switches to the key hints
    EXPECT_FALSE(laptop.UsesBaseHints());
    using Names = std::vector<std::string>;
    EXPECT_EQ(laptop.GetHintList(0), (Names{"L1", "L2", "L3"}));
    Take(1);
    DropOn(3);
    CloseMessage();
    EXPECT_EQ(laptop.GetHintList(0), (Names{"L2", "L3"}));
    Take(3);
    DropOn(1);
    CloseMessage();
    Take(2);
    DropOn(2);
    // Every loose key collected, two in each other's holes.
    EXPECT_EQ(laptop.GetHintList(0), (Names{"K3", "K1"}));
}

TEST_F(LaptopRestoreTest, TheFirstMessageComesAtOnceOnAClickOnTheScreenOrOnReentry)
{
    CLaptopRestore& laptop = Open(Fitting, Fitting);
    PlaceAll(true);
    CloseMessage();
    ClickOn("POWER");
    for (int i = 0; i < 60; ++i)
        Step();
    ASSERT_EQ(laptop.GetScreenState(), CLaptopRestore::ScreenOn);
    EXPECT_GT(laptop.GetMessageDelay(), 10.f);
    const auto waiting = SaveRoom();
    ClickOn("BLOG");
    EXPECT_TRUE(Item("FIRST_MESSAGE_SHOWN").IsVisible());
    EXPECT_EQ(Message(), u"Blog");
    CloseMessage();
    Step(); // the next frame
    EXPECT_EQ(Message(), u"Notebook"); // the second once the first is closed
    CloseMessage();

    // The game saved during the wait: entering it again shows the message at once.
    CLaptopRestore& loaded = dynamic_cast<CLaptopRestore&>(LoadRoom(*waiting));
    EXPECT_GT(loaded.GetMessageDelay(), 10.f);
    loaded.Entry(nullptr); // entered as loaded, without leaving (which would finish it)
    Step();
    EXPECT_TRUE(Item("FIRST_MESSAGE_SHOWN").IsVisible());
    EXPECT_FALSE(Item("SECOND_MESSAGE_SHOWN").IsVisible());
    EXPECT_TRUE(dialogs->message.IsVisible());
}

struct Entry {
    std::string hotspot, placed;
    uint8_t wrong;
};

// A written block of the room: nothing placed, no sound, the ghost count and
// the key entries given.
void WriteBlock(aSerialize::aSerializeUnit& unit, CRoomBase& room, int32_t ghosts, std::vector<Entry> entries)
{
    unit.BeginSave(true);
    aSerialize::SerializeBase<CRoomBase>(unit, room);
    bool flag = false;
    int32_t state = 0;
    float delay = 0.f;
    for (bool* b : {&flag, &flag})
        aSerialize::SerializeValue(unit, *b);
    aSerialize::SerializeValue(unit, state);
    aSerialize::SerializeValue(unit, delay);
    for (bool* b : {&flag, &flag})
        aSerialize::SerializeValue(unit, *b);
    for (int i = 0; i < 4; ++i) {
        aSound* none = nullptr;
        aSerialize::SerializeSound(unit, none);
    }
    aSerialize::SerializeValue(unit, ghosts);
    for (Entry& e : entries) {
        aSerialize::SerializeString(unit, e.hotspot);
        aSerialize::SerializeString(unit, e.placed);
        aSerialize::SerializeValue(unit, e.wrong);
    }
    std::string carried;
    aSerialize::SerializeString(unit, carried);
    unit.End();
}

TEST_F(LaptopRestoreTest, ALoadedEntryOfAnUnknownKeyIsReadAndDroppedAndAnEmptyNamePlacesNothing)
{
    CLaptopRestore& laptop = Open(Fitting, Fitting);
    aSerialize::aSerializeUnit unit;
    WriteBlock(unit, laptop, 0, {{"#M_ZZ", "K1", 1}, {"#M_L2", "K2", 1}, {"#M_L3", "", 0}});
    laptop.Reset();
    unit.BeginLoad();
    laptop.Serialize(unit, 0);
    unit.End(); // every byte read
    EXPECT_EQ(Placed(1), "none");
    EXPECT_FALSE(Record(1).wrongShown);
    EXPECT_EQ(Placed(2), "K2");
    EXPECT_TRUE(Record(2).wrongShown);
    EXPECT_EQ(Placed(3), "none");
}

TEST_F(LaptopRestoreTest, AGhostCountBelowZeroOrPastTheDataIsRefused)
{
    CLaptopRestore& laptop = Open(Fitting, Fitting);
    for (const int32_t count : {-1, 1000000}) {
        aSerialize::aSerializeUnit unit;
        WriteBlock(unit, laptop, count, {});
        unit.BeginLoad();
        try {
            laptop.Serialize(unit, 0);
            ADD_FAILURE() << count;
        } catch (const aSerialize::aSerializeException& e) {
            EXPECT_EQ(e.GetCode(), aSerialize::EXC_NO_MORE_DATA) << count;
        }
        unit.Abort();
    }
}

} // namespace
