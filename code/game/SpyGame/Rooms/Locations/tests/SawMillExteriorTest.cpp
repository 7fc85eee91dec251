// The saw mill's yard on written rooms: the log block (#M_LOG_BLOCK at
// 100, 100, 80 x 60) and its help texts by the fuse box, the cemetery and the
// saw; the bucket (BUCKET at 400, 300, 100 x 100) taking the clothes, the gas
// and the matches, the wall (#M_WALL at 700, 100, 80 x 80) taking nothing.
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Rooms/Locations/CSawMillExterior.h"
#include "game/SpyGame/Rooms/Locations/CSawMillExteriorCE.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

using namespace roomtest;

namespace {

// Drives the two yard rooms through one written layout. YardLayout builds the room's files in
// memory, and SawMillYard's helpers click, carry items and read texts. The parameterised
// SawMillLog cases check which text the log block gives for each mix of cemetery flag, fuse box
// flag and carried saw. The bucket test is one long sequence on SawMillExteriorCE: clothes, gas,
// then matches, where each step builds on what the earlier ones left, with a save and reload after
// the gas and again once the fire burns.
const char* const Inventory = "PANTS_MILL_BLOOD SHOES_MILL_BLOOD SHIRT_MILL_BLOOD GAS_CAN9 MATCHES_MILL HAND_SAW";

// The name serves as both the room's name and its Class, so the same yard can be opened as
// SawMillExterior or SawMillExteriorCE.
WrittenRoom YardLayout(const std::string& name)
{
    WrittenRoom layout;
    layout.name = name;
    layout.folder = "Rooms";
    layout.data["room.ini"] = "[Room]\nClass = " + name + "\nRoomSize = 1024 630\n";
    // SOME_CLOTHES_PUT and ALL_DONE start hidden, so finding them visible later proves that the
    // room showed them.
    layout.investigation["items_ext.ini"] = "[#M_LOG_BLOCK]\nObject = log\n[BUCKET]\nObject = bucket\n"
                                            "[#M_WALL]\nObject = wall\n[SOME_CLOTHES_PUT]\nObject = flag1\nVisible = 0\n"
                                            "[ALL_DONE]\nObject = flag2\nVisible = 0\n";
    layout.text["layouts.list"] = "@log {X=100, Y=100, Width=80, Height=60}\n@bucket {X=400, Y=300, Width=100, "
                                  "Height=100}\n@wall {X=700, Y=100, Width=80, Height=80}\n"
                                  "@flag1 {X=0, Y=0, Width=4, Height=4}\n@flag2 {X=8, Y=0, Width=4, Height=4}\n";
    // Each text is its own id, so a test can tell which message was chosen by comparing ids.
    std::string texts;
    for (const char* id : {"MSG_USE_SAW_AFTER_BOX", "MSG_USE_SAW_BEFORE_BOX", "MSG_LOG_AFTER_FUSE_BOX_WITHOUT_SAW",
                           "MSG_LOG_BEFORE_FUSE_BOX", "MSG_GAS_NO_CLOTHES", "MSG_GAS_NOT_ALL_CLOTHES", "MSG_GAS_OK",
                           "MSG_MATHES_NO_GAS", "MSG_MATHES_OK", "MSG_CLOTHES_BAGGED", "MSG_LOG_NOT_YET",
                           "MSG_LOG_SAW_CARRIED"})
        texts += std::string(id) + " = \"" + id + "\"\n";
    layout.text["room.txt"] = texts;
    std::string items, layouts;
    // The stream splits the constant at its spaces. HAND_SAW, for example, gives the section
    // [HAND_SAW] with Object = i_HAND_SAW and the matching layout entry @i_HAND_SAW; the two must
    // agree on the object name.
    std::istringstream names(Inventory);
    for (std::string item; names >> item;) {
        items += "[" + item + "]\nObject = i_" + item + "\nIsQuestItem = Inventory\n";
        layouts += "@i_" + item + " {X=0, Y=0, Width=40, Height=40}\n";
    }
    layout.inventoryItems = items;
    layout.inventoryLayouts = layouts;
    return layout;
}

class SawMillYard : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The text is copied before the message is closed. Narrowing to char loses nothing here
    // because the written texts are plain ASCII ids.
    std::string TakeMessage()
    {
        std::string text;
        for (char16_t c : Message())
            text += char(c);
        CloseMessage();
        return text;
    }
    std::string Carried() { return room->GetItemOnCursor() ? room->GetItemOnCursor()->GetName() : ""; }
    // The inventory item given, carried and dropped on the named item.
    void Use(const std::string& item, const std::string& target)
    {
        // An item is added only when it is neither in the inventory nor on the cursor, so a
        // refused item still in hand is not put in twice.
        if (!Inventory().HasItem(item) && Carried() != item)
            Inventory().PutItem(item);
        if (Carried() != item) {
            // Another item may still be in hand: the refused gas can is on the cursor when the
            // matches are used next. It is let go first, while an item already carried just needs
            // a click on the target.
            room->ReleaseItemOnCursor(false);
            DropOn(item, target);
        } else {
            ClickOn(target);
        }
    }
};

// With "missing" the cemetery's flag room is not written at all; with "hidden" it exists but its
// flag is not raised. sawText is compared only when saw is true.
struct LogCase {
    const char* name;
    const char* cemetery; // "missing", "hidden" or "shown"
    bool fuseBox;
    bool saw;
    const char* click; // the log's text
    const char* sawText;
};

void PrintTo(const LogCase& c, std::ostream* out) { *out << c.name; }

class SawMillLog : public SawMillYard, public ::testing::WithParamInterface<LogCase> {};

TEST_P(SawMillLog, TellsWhatIsLacking)
{
    const LogCase& c = GetParam();
    OpenWritten(YardLayout("SawMillExterior"));
    WriteFlagRoom("FuseBox", "WAS_ENTER");
    if (std::string(c.cemetery) != "missing")
        WriteFlagRoom("HillcrestCemetery", "ALL_DONE");
    Enter("SawMillExterior");
    // The flags are set after the room is entered, so the expected texts depend on the flags as
    // they stand at the click, not at entry.
    Flag("FuseBox:WAS_ENTER")->SetVisible(c.fuseBox);
    if (std::string(c.cemetery) == "shown")
        Flag("HillcrestCemetery:ALL_DONE")->SetVisible(true);
    if (c.saw)
        Inventory().PutItem("HAND_SAW");
    ClickOn("#M_LOG_BLOCK");
    EXPECT_EQ(TakeMessage(), c.click);
    if (c.saw) {
        DropOn("HAND_SAW", "#M_LOG_BLOCK");
        EXPECT_EQ(TakeMessage(), c.sawText);
    }
}

// Before the fuse box, a missing cemetery flag gives the same text as a shown one; only the hidden
// flag gives MSG_LOG_NOT_YET. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    SawMill, SawMillLog,
    ::testing::Values(LogCase{"CemeteryOpen", "hidden", true, false, "MSG_LOG_NOT_YET", ""},
                      LogCase{"NoCemeteryFlagBeforeTheBox", "missing", false, false, "MSG_LOG_BEFORE_FUSE_BOX", ""},
                      LogCase{"BeforeTheBox", "shown", false, false, "MSG_LOG_BEFORE_FUSE_BOX", ""},
                      LogCase{"AfterTheBoxWithoutSaw", "shown", true, false, "MSG_LOG_AFTER_FUSE_BOX_WITHOUT_SAW", ""},
                      LogCase{"AfterTheBoxWithSaw", "shown", true, true, "MSG_USE_SAW_AFTER_BOX", "MSG_USE_SAW_AFTER_BOX"},
                      LogCase{"SawBeforeTheBox", "shown", false, true, "MSG_LOG_BEFORE_FUSE_BOX",
                              "MSG_USE_SAW_BEFORE_BOX"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

TEST_F(SawMillYard, TheClothesAreBurntInTheBucketOnly)
{
    OpenWritten(YardLayout("SawMillExteriorCE"));
    auto& yard = dynamic_cast<CSawMillExteriorCE&>(Enter("SawMillExteriorCE"));
    Use("GAS_CAN9", "BUCKET");
    EXPECT_EQ(TakeMessage(), "MSG_GAS_NO_CLOTHES");
    EXPECT_EQ(Carried(), "GAS_CAN9");
    Use("MATCHES_MILL", "BUCKET");
    EXPECT_EQ(TakeMessage(), "MSG_MATHES_NO_GAS");
    EXPECT_EQ(Carried(), "MATCHES_MILL");
    Use("PANTS_MILL_BLOOD", "#M_WALL"); // elsewhere: the base's
    EXPECT_EQ(yard.GetClothesPut(), 0);
    Use("PANTS_MILL_BLOOD", "BUCKET");
    EXPECT_EQ(TakeMessage(), "MSG_CLOTHES_BAGGED"); // the blood kept for the lab
    EXPECT_EQ(yard.GetClothesPut(), 1);
    EXPECT_EQ(Carried(), "");
    EXPECT_FALSE(Inventory().HasItem("PANTS_MILL_BLOOD"));
    EXPECT_TRUE(Item("SOME_CLOTHES_PUT").IsVisible());
    // With the shoes in, two of three pieces are put, so the gas is still refused and stays in
    // hand. The shirt makes it three and the gas is accepted.
    Use("SHOES_MILL_BLOOD", "BUCKET");
    Use("GAS_CAN9", "BUCKET");
    EXPECT_EQ(TakeMessage(), "MSG_GAS_NOT_ALL_CLOTHES");
    EXPECT_EQ(Carried(), "GAS_CAN9");
    EXPECT_FALSE(yard.IsGasPoured());
    Use("SHIRT_MILL_BLOOD", "BUCKET");
    Use("GAS_CAN9", "BUCKET");
    EXPECT_EQ(TakeMessage(), "MSG_GAS_OK");
    EXPECT_TRUE(yard.IsGasPoured());
    EXPECT_EQ(Carried(), "");

    auto saved = SaveRoom();
    auto& loaded = dynamic_cast<CSawMillExteriorCE&>(LoadRoom(*saved));
    EXPECT_EQ(loaded.GetClothesPut(), 3);
    EXPECT_TRUE(loaded.IsGasPoured());
    // Saving the reloaded room must give the same data again, which shows that loading restored
    // what the save holds.
    EXPECT_EQ(SaveRoom()->GetData(), saved->GetData());
    Enter("SawMillExteriorCE");

    Use("MATCHES_MILL", "BUCKET");
    EXPECT_NE(TakeMessage().find("MSG_MATHES_OK"), std::string::npos); // the reloaded room's text
    EXPECT_TRUE(loaded.IsFireBurning());
    EXPECT_TRUE(Item("ALL_DONE").IsVisible());
    auto burning = SaveRoom();
    auto& again = dynamic_cast<CSawMillExteriorCE&>(LoadRoom(*burning));
    EXPECT_TRUE(again.IsFireBurning());
    EXPECT_EQ(SaveRoom()->GetData(), burning->GetData());
}

} // namespace
