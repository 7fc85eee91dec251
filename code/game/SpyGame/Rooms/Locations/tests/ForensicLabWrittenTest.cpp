// The sample forensic lab copied into a written investigation of its own:
// no microscope room beside it, the inventory's fabric sample and cotton
// swab kept by the lab with a word that stays until clicked away, and its
// save read into the lab made again.
#include "game/SpyGame/Rooms/Locations/CForensicLab.h"
#include "game/SpyGame/Rooms/MiniGames/CBloodExamMicroscope.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "platform/core/testing/TempDir.h"
#include "umbr/gui/Widget.h"
#include "umbr/kernel/aSerializeException.h"

#include <filesystem>

using namespace roomtest;

namespace {

class ForensicLabWrittenTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged() || !std::filesystem::exists(StagedFolder() / "GameData/_Locations/Rooms/ForensicLab/room.ini"))
            GTEST_SKIP() << "needs the staged game (stage_game)";
        microscopeSolvedOnRequest = false;
    }
    // Every file of a staged folder by its path inside it.
    static void CopyFolder(const std::string& folder, std::map<std::string, std::string>& into)
    {
        const std::filesystem::path from = StagedFolder() / "GameData" / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from))
            if (entry.is_regular_file())
                into[std::filesystem::relative(entry.path(), from).string()] = testkit::ReadFile(entry.path());
    }
    CForensicLab& Play()
    {
        WrittenRoom layout;
        layout.name = "ForensicLab";
        layout.folder = "Rooms";
        CopyFolder("_Locations/Rooms/ForensicLab", layout.data);
        CopyFolder("Language/English/_Locations/Rooms/ForensicLab", layout.text);
        CopyFolder("_Investigations/1.Demo/ForensicLab", layout.investigation);
        layout.inventoryItems = "[FABRIC_SAMPLE]\nObject = fabric\nIsQuestItem = Inventory\n"
                                "[COTTON_SWAB_INV]\nObject = swab\nIsQuestItem = Inventory\n";
        layout.inventoryLayouts = "@fabric {X=100, Y=10, Width=40, Height=40}\n@swab {X=150, Y=10, Width=40, Height=40}\n";
        return PlayWritten<CForensicLab>(layout);
    }
};

TEST_F(ForensicLabWrittenTest, WithoutTheMicroscopeRoomTheFibreExamStartsAlone)
{
    Play();
    ASSERT_EQ(rooms->GetRoom("BloodExamMicroscope"), nullptr);
    CloseMessage();
    Item("BLOOD_EXAM_FINISHED").SetVisible(true);
    Step();
    EXPECT_TRUE(Item("FIBER_EXAM").IsVisible());
    EXPECT_TRUE(Item("PREPARE_FIBER").IsVisible());
}

TEST_F(ForensicLabWrittenTest, TheFabricSampleAndTheSwabLeaveTheInventoryOnEveryEntryWithAWord)
{
    Play();
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        for (const char* name : {"FABRIC_SAMPLE", "COTTON_SWAB_INV"}) {
            CSpyItem* item = rooms->GetItem("Inventory", name);
            ASSERT_NE(item, nullptr) << name;
            Inventory().AddItem(item);
            EXPECT_TRUE(Inventory().HasItem(name));
        }
        Enter("ForensicLab");
        EXPECT_FALSE(Inventory().HasItem("FABRIC_SAMPLE"));
        EXPECT_FALSE(Inventory().HasItem("COTTON_SWAB_INV"));
        // The player is told where they went, and the word stays until it is
        // clicked away: a minute later it is still there.
        EXPECT_NE(Message().find(u"evidence BAG"), std::u16string::npos);
        for (int i = 0; i < 3000; ++i)
            Step();
        EXPECT_NE(Message().find(u"evidence BAG"), std::u16string::npos);
        GUI::Widget* box = dialogs->message.GetBox();
        ASSERT_NE(box, nullptr);
        const aRect r = box->GetRect();
        At(r.x + 4, r.y + 4);
        ClickAt(r.x + 4, r.y + 4);
        Step();
        EXPECT_EQ(Message(), u"");
    }
    // Nothing handed over: the lab's own line.
    Enter("ForensicLab");
    EXPECT_EQ(Message().find(u"evidence BAG"), std::u16string::npos);
}

// The word names what was handed over: a swab alone says nothing of a fabric.
TEST_F(ForensicLabWrittenTest, TheHandOverWordNamesOnlyWhatWasBrought)
{
    Play();
    struct Case {
        const char* brought;
        const char16_t* says;
        const char16_t* never;
    };
    const Case cases[] = {{"COTTON_SWAB_INV", u"swab", u"fabric"}, {"FABRIC_SAMPLE", u"fabric", u"swab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brought);
        Inventory().AddItem(rooms->GetItem("Inventory", c.brought));
        Enter("ForensicLab");
        EXPECT_FALSE(Inventory().HasItem(c.brought));
        EXPECT_NE(Message().find(c.says), std::u16string::npos);
        EXPECT_EQ(Message().find(c.never), std::u16string::npos);
    }
}

TEST_F(ForensicLabWrittenTest, ALabMadeAgainFromItsDataTakesItsSave)
{
    CForensicLab& lab = Play();
    lab.OnCellSelected();
    auto saved = SaveRoom();
    // The same data: the state comes back.
    auto& again = dynamic_cast<CForensicLab&>(LoadRoom(*saved));
    EXPECT_EQ(again.GetCellsToMark(), 19);
    EXPECT_EQ(again.GetPoisonedCells().size(), 24u);
}

// The cells are saved without their count: a lab whose data gives one cell
// less or one more than the saved lab refuses the save.
class ForensicLabCellCount : public ForensicLabWrittenTest, public ::testing::WithParamInterface<int> {};

TEST_P(ForensicLabCellCount, ALabWithAnotherNumberOfBloodCellsRefusesTheSave)
{
    CForensicLab& lab = Play();
    lab.OnCellSelected();
    auto saved = SaveRoom();
    std::string items = written.investigation.at("items_ext.ini");
    std::string objects = written.text.at("objects.ini");
    if (GetParam() < 0) {
        for (auto [text, section] : {std::pair{&items, "[BLOOD_CELL24]"}, {&objects, "[blood_cell24]"}}) {
            const size_t at = text->find(section);
            ASSERT_NE(at, std::string::npos) << section;
            text->erase(at, text->find('[', at + 1) - at);
        }
    } else {
        items += "\n[BLOOD_CELL25]\nObject = blood_cell25\nVisible = 0\n";
        objects += "\n[blood_cell25]\nClass = image\nImage = blood_cell\nX = 0\nY = 0\n";
    }
    WriteData("GameData/_Investigations/Test/ForensicLab/items_ext.ini", items);
    WriteData("GameData/Language/English/_Locations/Rooms/ForensicLab/objects.ini", objects);
    EXPECT_THROW(LoadRoom(*saved), aSerialize::aSerializeException);
    EXPECT_EQ(dynamic_cast<CForensicLab&>(*room).GetPoisonedCells().size(), size_t(24 + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(OneLessOrOneMore, ForensicLabCellCount, ::testing::Values(-1, 1));

} // namespace
