// Mira's AI files of the sample investigation, read as the personages manager
// reads them: every room of the room list, then the investigation's own file.
#include "game/SpyGame/CPersonage.h"
#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aStringList.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string Demo = std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/_Investigations/1.Demo/";
const std::string DemoTexts =
    std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/Language/English/_Investigations/1.Demo/investigation.txt";

std::vector<std::string> Rooms()
{
    std::vector<std::string> rooms;
    aStringList list(Demo + "_rooms.list");
    for (list.First(); !list.IsEnd(); list.Next())
        rooms.push_back(list.GetCurrent());
    return rooms;
}

const std::string Locations = std::string(UMBR_SOURCE_DIR) + "/data/sample/GameData/Language/English/_Locations";

// The text ids a text file defines.
std::set<std::string> TextIds(const std::string& path = DemoTexts)
{
    std::set<std::string> ids;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find(" = "); eq != std::string::npos)
            ids.insert(line.substr(0, eq));
    return ids;
}

// A room's own text folder (where its room.txt and items.txt lie), empty when none.
std::filesystem::path RoomTextFolder(const std::string& room)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Locations))
        if (entry.is_directory() && entry.path().filename() == room)
            return entry.path();
    return {};
}

// The ids of a room's own texts (its room.txt), where the game looks up the words said on entry.
std::set<std::string> RoomTextIds(const std::string& room)
{
    const std::filesystem::path folder = RoomTextFolder(room);
    return folder.empty() ? std::set<std::string>() : TextIds((folder / "room.txt").string());
}

class DemoAi : public testkit::LogFolderTest {
protected:
    CPersonage mira{"Mira"};

    void SetUp() override
    {
        ASSERT_GE(Rooms().size(), 2u);
        ASSERT_EQ(Rooms().front(), "Hall");
        for (const std::string& room : Rooms())
            ASSERT_TRUE(mira.LoadRoomAiData(Demo + room + "/", room, true)) << room;
        ASSERT_TRUE(mira.LoadRoomAiData(Demo, "1.Demo", false));
        mira.Reset(false);
    }
};

TEST_F(DemoAi, LoadsWithoutALogLine)
{
    EXPECT_TRUE(log.Empty()) << log.Text();
    EXPECT_EQ(mira.GetInvTaskName(), "mira_case");
    ASSERT_EQ(mira.GetInvTasks().size(), 2u);
    EXPECT_EQ(mira.GetInvTasks()[0].GetDisplayName() + "/" + std::to_string(mira.GetInvTasks()[0].items[0].kind),
              "Key/1");
    EXPECT_EQ(mira.GetInvTasks()[1].GetDisplayName() + "/" + std::to_string(mira.GetInvTasks()[1].items[0].kind),
              "Box/4");
    const ItemInfo* keyInv = mira.FindItemInfo({"1.Demo", "KEY_INV"});
    ASSERT_NE(keyInv, nullptr);
    EXPECT_EQ(keyInv->useTo, std::vector<ItemKey>{ItemKey("Desk", "Box")});
    EXPECT_EQ(keyInv->successApply, "mira_box_opened");
    EXPECT_EQ(mira.FindItemInfo({"Attic", "Key"})->useTo, std::vector<ItemKey>{ItemKey("Desk", "Box")});
    EXPECT_EQ(mira.GetRoomInfos().size(), Rooms().size()) << "each room, not the investigation";
}

// Every exit of a room (its Door and ZoomRoom items) is used by clicking it,
// the back item is an item of its room and every text id is defined.
TEST_F(DemoAi, MarksEveryExitAndNamesOnlyKnownItemsAndTexts)
{
    const std::set<std::string> texts = TextIds();
    for (const std::string& room : Rooms()) {
        aOptionsFile items(Demo + room + "/items_ext.ini");
        std::set<std::string> names;
        for (items.FirstSection(); !items.IsSectionsEnd(); items.NextSection()) {
            const std::string item = items.GetSectionName();
            names.insert(item);
            const std::string kind = items.GetValueDef("Class", "");
            if (kind == "Door" || kind == "ZoomRoom") {
                const ItemInfo* info = mira.FindItemInfo({room, item});
                ASSERT_NE(info, nullptr) << room << ":" << item;
                EXPECT_EQ(info->useTo, std::vector<ItemKey>{ItemKey("", ItemInfo::Oneself)}) << room << ":" << item;
            }
        }
        const RoomInfo& info = mira.GetRoomInfo(room);
        const std::set<std::string> own = RoomTextIds(room);
        for (const std::string& id : {info.firstEnter, info.enterToRoom})
            if (!id.empty()) { // a room may have no words
                EXPECT_EQ(own.count(id), 1u) << room << " " << id << " is not in the room's own texts";
            }
        if (!info.noBackItem) {
            EXPECT_EQ(info.backItem.room, room);
            EXPECT_EQ(names.count(info.backItem.name), 1u) << room << " " << info.backItem.name;
        }
    }
    EXPECT_FALSE(mira.GetRoomInfo("Desk").noBackItem);
    EXPECT_EQ(texts.count(mira.GetInvTaskName()), 1u);
    for (const auto& [key, info] : mira.GetItemInfos()) {
        for (const std::string& id : {info.about, info.clickUse, info.badUse, info.successApply}) {
            // The item categories are words, not texts.
            const bool category = id == "EVIDENCE" || id == "EVIDENCE_WT" || id == "COMMENT";
            // An item's words stand in the investigation's texts or in its room's own.
            if (!id.empty() && !category) {
                EXPECT_TRUE(texts.count(id) || RoomTextIds(key.room).count(id)) << key.ToString() << " " << id;
            }
        }
    }
}

// A wrong use of an item carried from the inventory shows the BadUse words of
// the room item it was picked as, from that room's own texts: every inventory
// item of the demo has words there, so no wrong use passes in silence.
TEST_F(DemoAi, EveryInventoryItemHasBadUseWordsInItsRoomsTexts)
{
    size_t checked = 0;
    for (const std::string& room : Rooms()) {
        aOptionsFile items(Demo + room + "/items_ext.ini");
        aLocaleServer texts;
        const std::filesystem::path folder = RoomTextFolder(room);
        for (const char* file : {"room.txt", "items.txt"})
            if (!folder.empty() && std::filesystem::exists(folder / file))
                texts.LoadFile((folder / file).string(), room);
        for (items.FirstSection(); !items.IsSectionsEnd(); items.NextSection()) {
            if (items.GetValueDef("IsQuestItem", "") != "Inventory")
                continue;
            const std::string item = items.GetSectionName();
            SCOPED_TRACE(room + ":" + item);
            ++checked;
            const std::string id = mira.GetBadUseText({room, item});
            const std::u16string* text = id.empty() ? nullptr : texts.FindString(id, room);
            EXPECT_FALSE(id.empty()) << "no BadUse in the room's Mira.ai";
            EXPECT_TRUE(id.empty() || text) << id << " is not in the room's own texts";
            EXPECT_TRUE(!text || !text->empty()) << id;
        }
    }
    EXPECT_GE(checked, 80u);
}

} // namespace
