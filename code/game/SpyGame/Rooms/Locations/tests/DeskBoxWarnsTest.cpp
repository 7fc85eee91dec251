// The desk's box in the sample investigation: while Hall places are undone,
// the first put of the key in each visit of the study warns with their count
// (the plates the Hall leaves unmarked) and the next put in that visit turns
// it; with every place done the first put turns it.
#include "game/SpyGame/Rooms/Locations/CHall.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/DemoClassRooms.h"

#include "umbr/kernel/aLocaleServer.h"

#include <string>
#include <vector>

using namespace roomtest;

namespace {

class DeskBoxWarns : public DemoClassRoomDriver {
protected:
    // The first places' flags hidden, every other place done.
    void LeaveUndone(CHall& hall, size_t undone)
    {
        size_t i = 0;
        for (const auto& [plate, flag] : hall.Places()) {
            ASSERT_NE(Flag(flag), nullptr) << flag;
            Flag(flag)->SetVisible(i++ >= undone);
        }
    }
    // The key held and put to the box: true when it turned.
    bool PutKey()
    {
        CSpyItem* key = rooms->GetItem("Inventory", "KEY_INV");
        if (!Inventory().HasItem("KEY_INV"))
            Inventory().AddItem(key);
        room->SetItemOnCursor(key, nullptr, nullptr, false);
        ClickOn("Box");
        EXPECT_EQ(room->GetItemOnCursor(), nullptr);
        Step();
        return Item("Box").IsApplied();
    }
    std::u16string Warning(size_t undone)
    {
        const std::u16string* text =
            aLocaleServer::GetInstance()->FindString(undone == 1 ? "mira_box_ends_case_one" : "mira_box_ends_case", "Desk");
        EXPECT_NE(text, nullptr);
        std::u16string word = text ? *text : u"";
        const std::string count = std::to_string(undone);
        if (const size_t at = word.find(u"%d"); at != std::u16string::npos)
            word.replace(at, 2, std::u16string(count.begin(), count.end()));
        return word;
    }
};

TEST_F(DeskBoxWarns, TheFirstPutOfAVisitWarnsWithThePlacesLeft)
{
    auto* hall = dynamic_cast<CHall*>(rooms->GetRoom("Hall"));
    ASSERT_NE(hall, nullptr);
    const size_t all = hall->Places().size();
    ASSERT_GT(all, 2u);
    enum Act { Put, NewVisit, BackFromCloseUp };
    struct Case {
        const char* what;
        size_t undone;
        std::vector<Act> steps; // each put warns but the last, which turns
    };
    const Case cases[] = {
        {"every place undone", all, {Put, Put}},
        {"one place undone", 1, {Put, Put}},
        {"two places undone", 2, {Put, Put}},
        {"every place done", 0, {Put}},
        {"a new visit of the study warns again", 3, {Put, NewVisit, Put, Put}},
        {"back from a close-up is the same visit", 3, {Put, BackFromCloseUp, Put}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveUndone(*hall, c.undone);
        rooms->GetRoom("Desk")->Reset();
        Enter("Study");
        CloseMessage();
        Enter("Desk");
        CloseMessage();
        ASSERT_TRUE(Item("Box").IsLocked());
        EXPECT_EQ(hall->DonePlates().size(), all - c.undone) << "the Hall's marks";
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const bool last = i + 1 == c.steps.size();
            if (c.steps[i] == NewVisit) {
                Enter("Hall");
                Enter("Study");
                Enter("Desk");
            } else if (c.steps[i] == BackFromCloseUp) {
                CRoomBase& study = *rooms->GetRoom("Study");
                room->Leave();
                room = &study;
                study.Return();
                Enter("Desk");
            } else {
                SCOPED_TRACE(i);
                CloseMessage();
                EXPECT_EQ(PutKey(), last);
                if (!last) {
                    EXPECT_EQ(Message(), Warning(c.undone));
                    EXPECT_TRUE(Inventory().HasItem("KEY_INV")) << "the key back in the strip";
                }
            }
        }
        EXPECT_TRUE(Item("Box").IsApplied());
    }
}

} // namespace
