// The game panel's "<SpyGameInterface>" save block: its byte layout, the state
// put back after loading, and saved slot lists that differ from the layout.
#include "PanelTestSupport.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/gui/StaticText.h"

#include <cstring>

using namespace paneltest;
using Panel = CDialogSpyGamePanel;
using aSerialize::aSerializeUnit;

namespace {

// The panel's block as the investigation writes it: a named child with a version byte.
std::unique_ptr<aSerializeUnit> Save(Panel& panel)
{
    // End closes the save, so the unit handed back holds finished data that a later BeginLoad can
    // read, as Load and the tests below do.
    auto root = std::make_unique<aSerializeUnit>();
    root->BeginSave(true);
    aSerialize::SerializeEntity(*root, panel);
    root->End();
    return root;
}

void Load(Panel& panel, aSerializeUnit& root)
{
    root.BeginLoad();
    aSerialize::SerializeEntity(root, panel);
    root.End();
}

// Copies the bytes instead of casting the pointer, because the block is packed and its values sit
// at unaligned offsets, such as the 32-bit hint level at 3. There is no bounds check: offset plus
// the size of T must stay within data.
template <typename T>
T Read(const std::vector<uint8_t>& data, size_t offset)
{
    T value{};
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

// Measures how many bytes a list's count takes by writing one to a scratch unit, so the layout
// test need not assume the width of the size word.
size_t SizeWordLength(uint32_t count)
{
    aSerializeUnit unit;
    unit.BeginSave(true);
    unit.SerializeSize(count);
    return unit.GetData().size();
}

// Works on its own copy of the layout and cuts from the entry's keyword through the next closing
// brace, so the entry may hold no nested braces. The space after the name keeps "item1" from
// matching "item10". The slot must exist, otherwise erase throws out_of_range.
std::string WithoutSlot(std::string layout, const std::string& slot)
{
    const size_t at = layout.find("statictext " + slot + " ");
    const size_t end = layout.find('}', at);
    return layout.erase(at, end + 1 - at);
}

} // namespace

TEST_F(PanelTest, SaveBlockLaysOutItsItemsInOrder)
{
    Build();
    panel->EnableHintButton(true);
    // canHide stays true, so the two neighbouring flag bytes differ and a swapped order would
    // show. Blinking only the map does the same for the two blink records.
    panel->inventorySlide.canShow = false;
    panel->StartMapBlink();
    auto root = Save(*panel);
    ASSERT_TRUE(root->HasChild("<SpyGameInterface>"));
    auto block = root->BeginChild("<SpyGameInterface>", 0);
    // BeginChild in mode none answers null: read the stored node through a load.
    root->BeginLoad();
    block = root->BeginChild("<SpyGameInterface>", 0);
    ASSERT_TRUE(block);
    const std::vector<uint8_t>& d = block->GetData();
    // The items are packed without padding: three single bytes end at 3, the 32-bit hint level at
    // 7, and three 16-bit values at 13, where the inventory slide begins.
    EXPECT_EQ(d[0], 0) << "version";
    EXPECT_EQ(d[1], 1) << "hint allowed";
    EXPECT_EQ(d[2], 1) << "hint charged";
    EXPECT_EQ(Read<int32_t>(d, 3), 3) << "hint level";
    EXPECT_EQ(Read<uint16_t>(d, 7), 40) << "band height";
    EXPECT_EQ(Read<int16_t>(d, 9), 120) << "hint x";
    EXPECT_EQ(Read<int16_t>(d, 11), 708) << "hint y";
    // The inventory slide.
    EXPECT_EQ(d[13], 1) << "canHide";
    EXPECT_EQ(d[14], 0) << "canShow";
    EXPECT_EQ(Read<int32_t>(d, 15), Panel::Closed);
    EXPECT_EQ(Read<float>(d, 19), 200.f) << "open x";
    EXPECT_EQ(Read<float>(d, 23), 648.f) << "open y";
    EXPECT_EQ(Read<float>(d, 31), 744.f) << "closed y";
    // The ispy slide after the inventory's 52 bytes.
    const size_t ispy = 13 + 52;
    // This slide starts with its state, with no canHide and canShow bytes before it. Its open y
    // lies 12 bytes after the state, against 8 in the inventory slide (15 to 23), so the two
    // offsets cannot be shared.
    EXPECT_EQ(Read<int32_t>(d, ispy), Panel::Closed);
    EXPECT_EQ(Read<float>(d, ispy + 12), 300.f) << "open y";
    EXPECT_EQ(Read<float>(d, ispy + 20), 560.f) << "closed y";
    // The restore slot list, the colours, the flags, the blinks, the two lists.
    const size_t restore = ispy + 80;
    // Only the count of the nine restore slots stands in these bytes. The slots themselves are
    // unnamed children of the block, which is why the colours follow right after the size word.
    const size_t colours = restore + SizeWordLength(9);
    EXPECT_EQ(Read<uint32_t>(d, colours), Panel::DoneColour);
    EXPECT_EQ(Read<uint32_t>(d, colours + 4), Panel::NormalColour);
    EXPECT_EQ(d[colours + 8], 1) << "reserved flag";
    // Two 4-byte colours and two flag bytes make the 10.
    const size_t widgets = colours + 10;
    EXPECT_EQ(d[widgets], 1) << "window visible";
    EXPECT_EQ(d[widgets + 1], 1) << "interactive";
    EXPECT_EQ(Read<int32_t>(d, widgets + 7), 10) << "back x";
    EXPECT_EQ(Read<int32_t>(d, widgets + 11), 8) << "back y";
    EXPECT_EQ(d[widgets + 15], 0) << "solve visible";
    const size_t blinks = widgets + 23;
    // A blink record is 13 bytes with its on flag last, at 12. The map's record follows the cards'
    // one, so its flag is at 13 + 12 = 25 and both end at 26.
    EXPECT_EQ(Read<float>(d, blinks + 8), 10.f) << "cards duration";
    EXPECT_EQ(d[blinks + 12], 0) << "cards on";
    EXPECT_EQ(d[blinks + 25], 1) << "map on";
    // The exact size catches an item appended at the end, which the offset checks above would
    // miss.
    EXPECT_EQ(d.size(), blinks + 26 + SizeWordLength(4) + SizeWordLength(9));
    EXPECT_EQ(block->GetUnnamedCount(), 9u + 4u + 9u) << "restore, ispy, restore again";
    root->Abort();
}

TEST_F(PanelTest, LoadingPutsTheHudBackAsSaved)
{
    Build();
    panel->inventory = &inventory;
    panel->ShowInventoryPanel();
    Run(0.3f);
    panel->inventorySlide.canHide = false;
    panel->interactive = false;
    Find("menu_button")->SetEnabled(false);
    Find("cards_button")->SetEnabled(false);
    Find("back_button")->SetPosition(100, 50);
    Find("solve_button")->SetVisible(true);
    Find("arrow_right")->SetEnabled(false);
    Find("panel_topics")->SetVisible(true);
    std::vector<TaskInfo> tasks = {Named("vase", 0)};
    // The panel goes on reading the list through this pointer in later frames, so tasks has to
    // outlive them.
    panel->SetIspyList(&tasks, "Attic", false);
    panel->ShowIspyPanel(true);
    panel->SetRestoreTasks({"Attic:lamp", "Attic:key"});
    // The index counts slots from 0 while the widgets are numbered from 1, so this marks "task2",
    // the key.
    panel->SetRestoreTaskDone(1);
    panel->ShowRestorePanel(true);
    // Half a second lets both lists arrive open and the quarter-second strike bars reach full
    // width. The checks for Open, strikeState 2 and width 180 depend on it.
    Run(0.5f);
    auto root = Save(*panel);

    // Everything changed back before loading.
    panel->Reset();
    panel->interactive = true;
    Find("menu_button")->SetEnabled(true);
    Find("cards_button")->SetEnabled(true);
    Find("back_button")->SetPosition(10, 8);
    Find("solve_button")->SetVisible(false);
    Find("arrow_right")->SetEnabled(true);
    Find("panel_topics")->SetVisible(false);
    panel->Hide();
    Load(*panel, *root);

    // No frame runs between the load and these checks, so whatever they find was put back by
    // loading itself and not by a later Step.
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(panel->interactive);
    EXPECT_FALSE(Find("menu_button")->IsEnabled(true));
    EXPECT_FALSE(Find("cards_button")->IsEnabled(true));
    // Never disabled before the save, this button shows that the enabled states are restored one
    // by one.
    EXPECT_TRUE(Find("map_button")->IsEnabled(true));
    EXPECT_EQ(Find("back_button")->GetArea().x, 100);
    EXPECT_EQ(Find("back_button")->GetArea().y, 50);
    EXPECT_TRUE(Find("solve_button")->IsVisible(true));
    EXPECT_FALSE(Find("arrow_right")->IsEnabled(true));
    // The test only disabled the right arrow and never made it static. After a load a disabled
    // arrow must be static as well, and an enabled one must not.
    EXPECT_TRUE(Find("arrow_right")->IsStatic());
    EXPECT_FALSE(Find("arrow_left")->IsStatic());
    EXPECT_FALSE(Find("panel_topics")->IsVisible(true)) << "read, not applied";
    EXPECT_EQ(panel->inventorySlide.state, Panel::Open);
    EXPECT_FALSE(panel->inventorySlide.canHide);
    EXPECT_EQ(Find("panel_inventory")->GetRect().y, 648);
    EXPECT_EQ(panel->GetIspySlide().state, Panel::Open);
    EXPECT_TRUE(Find("panel_ispy")->IsVisible(true));
    EXPECT_EQ(panel->GetRestoreSlide().state, Panel::Open);
    EXPECT_TRUE(Find("panel_restore")->IsVisible(true));
    EXPECT_EQ(Find("item0")->GetText(), u"Last vase");
    EXPECT_EQ(panel->GetIspySlots()[0].strikeState, 2);
    EXPECT_EQ(Find("task1")->GetText(), u"Lamp");
    EXPECT_EQ(Find("task2")->GetText(), u"Key");
    EXPECT_TRUE(panel->GetRestoreSlots()[1].done);
    EXPECT_EQ(panel->GetRestoreSlots()[1].source.width, 180);
    EXPECT_EQ(dynamic_cast<GUI::StaticText*>(Find("task2"))->GetTextNormalColor().ToARGB(), Panel::DoneColour);
}

TEST_F(PanelTest, SavedSlotListsThatDifferFromTheLayoutLoadWhatFits)
{
    const std::string full = SampleFile("Language/English/GUI/GamePanel.agui");
    // item3 is the last of the four hidden-object entries, so three remain.
    const std::string fewer = WithoutSlot(WithoutSlot(full, "item3"), "task3");
    const struct {
        const char* what;
        std::string saved, loaded;
        size_t slots;
    } cases[] = {
        {"more saved slots than the layout has", full, fewer, 3},
        {"fewer saved slots than the layout has", fewer, full, 4},
    };
    for (const auto& c : cases) {
        Build(c.saved);
        std::vector<TaskInfo> tasks = {OneItem("Attic:lamp"), OneItem("Attic:key"), OneItem("Attic:lamp"),
                                       OneItem("Attic:key")};
        panel->SetIspyList(&tasks, "Attic", false);
        panel->ShowIspyPanel(true);
        panel->SetRestoreTasks({"Attic:lamp", "Attic:key", "Attic:lamp"});
        Step();
        auto root = Save(*panel);
        Rebuild(c.loaded);
        // Confirms that the other layout really took effect, since with equal slot counts the load
        // below would prove nothing.
        ASSERT_EQ(panel->GetIspySlots().size(), c.slots) << c.what;
        EXPECT_NO_THROW(Load(*panel, *root)) << c.what;
        EXPECT_EQ(panel->GetIspySlots().size(), c.slots) << c.what;
        EXPECT_EQ(Find("item0")->GetText(), u"Lamp") << c.what;
        // item2 is the last hidden-object slot that both layouts have. Its text shows that a
        // differing count does not shift the slots that do fit.
        EXPECT_EQ(Find("item2")->GetText(), u"Lamp") << c.what;
        // Only the full layout has item3. There the save came from three slots, so the fourth
        // task's "Key" was never stored and the text must be empty.
        if (GUI::Widget* last = Find("item3")) {
            EXPECT_EQ(last->GetText(), u"") << c.what << ": a slot the save lacks keeps its reset state";
        }
        EXPECT_EQ(Find("task2")->GetText(), u"Key") << c.what;
        DropServers();
    }
}

TEST_F(PanelTest, ATruncatedSaveBlockThrowsForTheArchiveToReport)
{
    Build();
    auto root = Save(*panel);
    root->BeginLoad();
    auto block = root->BeginChild("<SpyGameInterface>", 0);
    // Forty bytes end inside the inventory slide, which spans 13 to 65, so reading runs out in the
    // middle of an item. The bytes are copied and remain usable after the Abort.
    std::vector<uint8_t> head(block->GetData().begin(), block->GetData().begin() + 40);
    root->Abort();
    aSerializeUnit cut;
    cut.BeginSave(true);
    // The version byte is left out because Serialize is called directly and gets the version as
    // its argument. Its first read must meet the hint flag.
    cut.SerializeRaw(head.data() + 1, head.size() - 1);
    cut.End();
    cut.BeginLoad();
    EXPECT_THROW(panel->Serialize(cut, 0), aSerialize::aSerializeException);
    cut.Abort();
}
