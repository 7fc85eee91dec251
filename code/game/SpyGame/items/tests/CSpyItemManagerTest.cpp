// The item manager: definitions merged from the two files over the room's
// objects, the creation and draw orders, lookups, cloning and the save block.
#include "ItemTestSupport.h"

#include "game/SpyGame/items/CRoomsManagerInterface.h"
#include "game/SpyGame/items/CSpyItemContainer.h"
#include "game/SpyGame/items/CSpyItemDoor.h"
#include "game/SpyGame/items/CSpyItemZoomRoom.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeValues.h"

using namespace itemtest;

namespace {

// One layout line ending in a newline, so that calls joined with + form a layout. The object name
// is written as given; an item made from an object that no section claims bears it in upper case,
// "chair" as "CHAIR".
std::string Hotspot(const std::string& name, int x, int y, int w, int h)
{
    return "@" + name + " {X=" + std::to_string(x) + ", Y=" + std::to_string(y) + ", Width=" + std::to_string(w) +
           ", Height=" + std::to_string(h) + "}\n";
}

class CSpyItemManagerTest : public Fixture {};

// The data bytes of a named block.
std::vector<uint8_t> BlockBytes(aSerialize::aSerializeUnit& unit, const std::string& name)
{
    // Looks at the block without reading its fields: the child's bytes are copied out and the load
    // is dropped with Abort instead of End. A missing child gives an empty vector, so a caller
    // comparing two results should also check the size.
    unit.BeginLoad(true);
    auto child = unit.BeginChild(name, 0);
    std::vector<uint8_t> bytes = child ? child->GetData() : std::vector<uint8_t>{};
    unit.Abort();
    return bytes;
}

} // namespace

TEST_F(CSpyItemManagerTest, RegisteredKinds)
{
    for (const std::string name : {"Item", "Container", "Door", "ZoomRoom"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsSpyItemClassRegistered(name));
        std::unique_ptr<CSpyItem> item = CreateSpyItem(name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetClassName(), name);
    }
    // Class names are matched with their case, and an unknown one gives null instead of a plain
    // item.
    EXPECT_EQ(CreateSpyItem("item"), nullptr);
}

TEST_F(CSpyItemManagerTest, DefinitionsMerged)
{
    struct Case {
        const char* what;
        std::string layouts, itemsIni, extIni;
        Names order;
        std::vector<std::string> logLines;
    };
    // Items made from a section keep the section's spelling. A section with several objects gives
    // one item per object, named after the object, and none named "Keys". A section whose only
    // object does not exist, like Gone, gives no item. A bare section still makes an item in
    // "items.ini" (Z, Y), but not in the extension (Empty). Claimed objects keep their place in
    // the layout: with b before a, the order is B, A1, and only then Z and Y. Of two items with
    // the same name the first stays and the second is logged.
    const std::vector<Case> cases = {
        {"an unclaimed object", Hotspot("chair", 0, 0, 20, 20), "", "", {"CHAIR"}, {}},
        {"a section of three objects",
         Hotspot("key1", 0, 0, 5, 5) + Hotspot("bg", 0, 0, 100, 100) + Hotspot("key2", 5, 0, 5, 5) +
             Hotspot("key3", 10, 0, 5, 5),
         "[Keys]\nObject = key1, key2 key3\n",
         "",
         {"KEY1", "BG", "KEY2", "KEY3"},
         {}},
        {"extension only, with and without an object", Hotspot("letter", 0, 0, 5, 5), "",
         "[Letter]\nUserData = x\n[Note]\nUserData = y\n[Empty]\n", {"Letter", "Note"}, {}},
        {"objects first, then sections without objects in file order",
         Hotspot("b", 0, 0, 5, 5) + Hotspot("a", 0, 0, 5, 5), "[Z]\n[A1]\nObject = a\n[Y]\n[Gone]\nObject = nope\n",
         "", {"B", "A1", "Z", "Y"}, {}},
        {"hover and locked objects belong to their item",
         Hotspot("box", 0, 0, 5, 5) + Hotspot("box_hi", 0, 0, 5, 5) + Hotspot("box_lock", 0, 0, 5, 5), "",
         "[Box]\nObject = box\nObjectOnMouseHover = box_hi\nObjectOnItemLocked = box_lock\n", {"Box"}, {}},
        {"an unregistered class", Hotspot("vase", 0, 0, 5, 5), "", "[Vase]\nClass = Jar\n", {},
         {"CSpyObjManager::CreateItems(). Not find class 'Jar' for item 'Room:Vase'"}},
        {"a duplicate name", Hotspot("chair", 0, 0, 5, 5) + Hotspot("stool", 0, 0, 5, 5),
         "[CHAIR]\nObject = stool\n", "", {"CHAIR"},
         {"CSpyItemManager::AddItem(). Error, item 'CHAIR' already exist!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folders of the case before are removed, so that its layout, "items.ini" and
        // extension cannot leak into this one.
        std::filesystem::remove_all(folder.dir.Path("text"));
        std::filesystem::remove_all(folder.dir.Path("data"));
        std::filesystem::remove_all(folder.dir.Path("inv"));
        // Cleared before Build, so that the comparison below covers just the lines of this case,
        // and an empty list means that nothing was logged.
        log.Clear();
        CSpyItemManager& items = Build(c.layouts, c.itemsIni, c.extIni);
        EXPECT_EQ(NamesOf(items.GetItems()), c.order);
        std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(lines, c.logLines);
    }
}

TEST_F(CSpyItemManagerTest, EdgeCasesOfTheDefinitions)
{
    CSpyItemManager& items =
        Build(Hotspot("chair", 0, 0, 20, 20) + Hotspot("key1", 0, 0, 5, 5) + Hotspot("key2", 0, 0, 5, 5) +
                  Hotspot("key3", 0, 0, 5, 5) + Hotspot("letter", 0, 0, 5, 5) + Hotspot("coin", 0, 0, 5, 5) +
                  Hotspot("ring", 0, 0, 5, 5) + Hotspot("background", 0, 0, 100, 100),
              "[Keys]\nObject = key1, key2, key3\nGroup = Pile\n[Coin]\nObject = coin\n[Ring]\nObject = ring\n"
              "IsQuestItem = Inventory\n",
              "[Letter]\nDiffLevel = 3\n[Coin]\nIsQuestItem = Inventory\n[Note]\nUserData = n\n");
    items.Reset();

    CSpyItem& chair = Item("CHAIR");
    EXPECT_EQ(chair.GetClassName(), "Item");
    EXPECT_TRUE(chair.IsVisible());
    EXPECT_FALSE(chair.IsLocked());
    EXPECT_EQ(chair.GetCursorName(), "default");
    EXPECT_EQ(chair.GetLockCursorName(), "default");
    EXPECT_FALSE(chair.IsISpyItem());

    // Keys lists three objects, so its name becomes that of a hidden-object group and not of an
    // item. "Group = Pile" puts the same three items into an ordinary group. The two kinds are
    // looked up separately, so neither name is found by the other call.
    EXPECT_FALSE(items.HasItem("Keys"));
    const CSpyItemManager::ItemList* keys = items.FindISpyGroup("Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(NamesOf(*keys), (Names{"KEY1", "KEY2", "KEY3"}));
    for (CSpyItem* key : *keys) {
        EXPECT_EQ(key->GetISpyGroup(), "Keys");
        EXPECT_TRUE(key->IsISpyItem());
        EXPECT_NE(key->GetMainObject(), nullptr);
    }
    ASSERT_NE(items.FindGroup("Pile"), nullptr);
    EXPECT_EQ(items.FindGroup("Pile")->size(), 3u);
    EXPECT_EQ(items.FindGroup("Keys"), nullptr);
    EXPECT_EQ(items.FindISpyGroup("Pile"), nullptr);

    // Letter names no object; its section name in lower case finds it. Note has no such object and
    // remains an item without one.
    EXPECT_EQ(Item("Letter").GetMainObjectName(), "letter");
    EXPECT_EQ(Item("Letter").GetDiffLevel(), 3);
    EXPECT_EQ(Item("Note").GetMainObject(), nullptr);

    // IsQuestItem in the extension: a hidden-object quest item, no inventory item.
    CSpyItem& coin = Item("Coin");
    EXPECT_TRUE(coin.IsISpyQuestItem());
    EXPECT_FALSE(coin.IsISpyItem());
    EXPECT_TRUE(coin.IsQuestItem());
    EXPECT_FALSE(coin.IsInventoryItem());
    // In "items.ini": both flags and the line.
    CSpyItem& ring = Item("Ring");
    EXPECT_TRUE(ring.IsISpyItem());
    EXPECT_EQ(ring.GetQuestKind(), CSpyItem::QuestInventory);
    // The conflict is only reported: Ring keeps both flags, as the two checks above show.
    EXPECT_TRUE(log.HasLine("CSpyItem::OneTimeInit(). Error, item 'Room:Ring' have two mutually exclusive flags - "
                            "IsISpyItem and IsQuestItem!"));
    EXPECT_EQ(items.GetBackground(), &Item("BACKGROUND"));
    EXPECT_EQ(items.entityName, "<SpyItemManager: Room>");

    // Deleted items leave no pointers behind in the lookups.
    items.DeleteItems();
    EXPECT_FALSE(items.HasItem("CHAIR"));
    EXPECT_EQ(items.FindGroup("Pile"), nullptr);
    EXPECT_EQ(items.FindISpyGroup("Keys"), nullptr);
    EXPECT_EQ(items.GetBackground(), nullptr);
    EXPECT_TRUE(items.GetDrawOrder().empty());
}

TEST_F(CSpyItemManagerTest, RenderKeepsAlpha)
{
    // The fourth text defines the objects c and d with the recording class, which notes the alpha
    // of each draw call. They show what was drawn, while all four items show what is left in them
    // afterwards.
    CSpyItemManager& items = Build(Hotspot("a", 0, 0, 5, 5) + Hotspot("b", 0, 0, 5, 5), "", "",
                                   "[c]\nClass = recording\nWidth = 5\n[d]\nClass = recording\nWidth = 5\n");
    items.Reset();
    Item("B").SetAlpha(0.5f, false);
    Item("D").SetAlpha(0.5f, false);
    graph->beginScene();
    items.Render(0.5f);
    graph->endScene();
    // The factor given to Render must not stay in the items: D is drawn at 0.5 * 0.5 = 0.25 and
    // has to read 0.5 again, or it would fade further with every frame.
    EXPECT_FLOAT_EQ(Item("A").GetAlpha(), 1.f);
    EXPECT_FLOAT_EQ(Item("B").GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(Item("C").GetAlpha(), 1.f);
    EXPECT_FLOAT_EQ(Item("D").GetAlpha(), 0.5f);
    // Each drawn at half its own alpha.
    auto* c = dynamic_cast<RecordingObject*>(Item("C").GetMainObject());
    auto* d = dynamic_cast<RecordingObject*>(Item("D").GetMainObject());
    ASSERT_TRUE(c && d);
    ASSERT_EQ(c->calls.size(), 1u);
    ASSERT_EQ(d->calls.size(), 1u);
    EXPECT_FLOAT_EQ(c->calls[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(d->calls[0].alpha, 0.25f);
}

TEST_F(CSpyItemManagerTest, DrawOrderOperations)
{
    // The sections "#S_A" and "#S3_A" have no objects of their own; their names end in that of A,
    // which makes them its included items.
    CSpyItemManager& items = Build(Hotspot("a", 0, 0, 5, 5) + Hotspot("b", 0, 0, 5, 5) + Hotspot("c", 0, 0, 5, 5),
                                   "", "[#S_A]\nUserData = p\n[#S3_A]\nUserData = p\n");
    // The draw order does not exist until the first Reset fills it in creation order.
    EXPECT_TRUE(items.GetDrawOrder().empty());
    items.Reset();
    CSpyItem *a = &Item("A"), *b = &Item("B"), *c = &Item("C");
    EXPECT_EQ(NamesOf(a->GetIncludedItems()), (Names{"#S_A", "#S3_A"}));
    EXPECT_EQ(NamesOf(items.GetDrawOrder()), (Names{"A", "B", "C", "#S_A", "#S3_A"}));

    struct Step {
        const char* what;
        std::function<bool()> op;
        bool answer;
        Names order;
    };
    // Declared outside the table because one step sets it and later steps, as well as the checks
    // after the loop, use it through their reference captures.
    CSpyItem* clone = nullptr;
    // Each step starts from the order the one before has left, so steps cannot be moved or dropped
    // alone. Later in the list is further to the front, and "behind" means earlier. Of the
    // included items only "#S_A" travels with A; "#S3_A" keeps its place among the rest. Putting A
    // behind C with included turns B, A, C, #S_A, #S3_A into B, A, #S_A, C, #S3_A. Bringing A to
    // the front sets "#S_A" just before it, the put operations just after it.
    const std::vector<Step> steps = {
        {"swap", [&] { return items.SwapDrawOrder(a, c); }, true, {"C", "B", "A", "#S_A", "#S3_A"}},
        {"to front", [&] { return items.BringToFront(b, false); }, true, {"C", "A", "#S_A", "#S3_A", "B"}},
        {"to front with included", [&] { return items.BringToFront(a, true); }, true,
         {"C", "#S3_A", "B", "#S_A", "A"}},
        {"put after with included", [&] { return items.PutAfter(a, c, true); }, true,
         {"C", "A", "#S_A", "#S3_A", "B"}},
        {"put behind the first", [&] { return items.PutBehind(b, c, false); }, true,
         {"B", "C", "A", "#S_A", "#S3_A"}},
        {"put behind in the middle", [&] { return items.PutBehind(a, c, false); }, true,
         {"B", "A", "C", "#S_A", "#S3_A"}},
        {"put behind with included", [&] { return items.PutBehind(a, c, true); }, true,
         {"B", "A", "#S_A", "C", "#S3_A"}},
        {"put behind the first with included", [&] { return items.PutBehind(a, b, true); }, true,
         {"A", "#S_A", "B", "C", "#S3_A"}},
        {"put behind without included", [&] { return items.PutBehind(c, a, false); }, true,
         {"C", "A", "#S_A", "B", "#S3_A"}},
        {"put behind itself", [&] { return items.PutBehind(a, a, true); }, false, {"C", "A", "#S_A", "B", "#S3_A"}},
        {"put behind nothing", [&] { return items.PutBehind(a, nullptr, false); }, false,
         {"C", "A", "#S_A", "B", "#S3_A"}},
        {"by name, missing", [&] { return items.BringToFrontByName("Nope", false); }, false,
         {"C", "A", "#S_A", "B", "#S3_A"}},
        {"clone before the next reset",
         [&] {
             // The clone exists at once as an item, but it is not in the draw order yet, so every
             // move that involves it is refused until the next Reset.
             clone = items.CloneItem("B", "B2");
             return clone && items.BringToFront(clone, false);
         },
         false,
         {"C", "A", "#S_A", "B", "#S3_A"}},
        {"swap with a clone", [&] { return items.SwapDrawOrder(clone, a); }, false,
         {"C", "A", "#S_A", "B", "#S3_A"}},
        {"put after a clone", [&] { return items.PutAfter(a, clone, false); }, false,
         {"C", "A", "#S_A", "B", "#S3_A"}},
        {"put behind a clone", [&] { return items.PutBehind(a, clone, false); }, false,
         {"C", "A", "#S_A", "B", "#S3_A"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.op(), s.answer);
        // Compared after refused steps too: an operation that answers false must leave the order
        // untouched.
        EXPECT_EQ(NamesOf(items.GetDrawOrder()), s.order);
    }
    ASSERT_NE(clone, nullptr);
    // The clone has its own object, registered in the object manager under the clone's name in
    // lower case.
    EXPECT_EQ(clone->GetMainObjectName(), "b2");
    EXPECT_EQ(clone->GetMainObject(), items.GetObjectManager().GetObject("b2"));
    EXPECT_EQ(items.CloneItem("A", "B2"), nullptr);
    EXPECT_TRUE(log.HasLine("CSpyItemManager::CloneItem(). Error, item 'B2' already exist!"));
    items.Reset();
    // Reset builds the order anew and takes the clone in as the last entry. Bringing it to the
    // front then succeeds, although it is already there.
    EXPECT_EQ(items.GetDrawOrder().back(), clone);
    EXPECT_TRUE(items.BringToFront(clone, false));
}

TEST_F(CSpyItemManagerTest, SaveBlockRoundTrip)
{
    // Builds the same room again from the start, with its items in their initial state. Items must
    // be fetched anew after each call, as earlier references belong to the room before.
    auto build = [&] {
        std::filesystem::remove_all(folder.dir.Path("text"));
        CSpyItemManager& items =
            Build(Hotspot("a", 0, 0, 5, 5) + Hotspot("b", 0, 0, 5, 5) + Hotspot("c", 0, 0, 5, 5), "",
                  "[A]\nUserData = start\nItem = Coin\n");
        items.Reset();
        return &items;
    };
    CSpyItemManager* items = build();
    CSpyItem& a = Item("A");
    a.SetPicked(true);
    a.SetDisabled(true);
    a.SetHint(2);
    a.SetUserData("changed");
    a.SetCursorName("hand");
    a.SetInventoryItemKey("Kitchen:Knife");
    items->SwapDrawOrder(&Item("A"), &Item("C"));

    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeEntity(unit, *items);
    unit.End();

    // The item's block: 30 fields, the disabled byte twice.
    aSerialize::aSerializeUnit itemUnit;
    // Saved alone and before the room is rebuilt, as the reference for the byte comparison further
    // down.
    itemUnit.BeginSave(true);
    aSerialize::SerializeEntity(itemUnit, a);
    itemUnit.End();

    items = build();
    // The new room must not start out with the changed state, or the checks after loading would
    // prove nothing.
    EXPECT_FALSE(Item("A").IsPicked());
    unit.BeginLoad(true);
    aSerialize::SerializeEntity(unit, *items);
    unit.End();
    CSpyItem& loaded = Item("A");
    // Every field back: the block saved again is the same.
    aSerialize::aSerializeUnit again;
    // Comparing the bytes also covers the fields that have no check of their own below.
    again.BeginSave(true);
    aSerialize::SerializeEntity(again, loaded);
    again.End();
    EXPECT_EQ(again.GetNamedCount(), 1u);
    EXPECT_TRUE(again.HasChild("A"));
    // The size is checked first, because two missing blocks would both come back empty and compare
    // equal.
    EXPECT_GE(BlockBytes(itemUnit, "A").size(), 30u);
    EXPECT_EQ(BlockBytes(again, "A"), BlockBytes(itemUnit, "A"));
    EXPECT_TRUE(loaded.IsPicked());
    // Picking A made it invisible, and that state has to come back along with the picked flag.
    EXPECT_FALSE(loaded.IsVisible());
    EXPECT_TRUE(loaded.IsDisabled());
    EXPECT_EQ(loaded.GetHintMode(), 2);
    EXPECT_EQ(loaded.GetUserData(), "changed");
    EXPECT_EQ(loaded.GetCursorName(), "hand");
    // The key was set as "Kitchen:Knife"; only its item part counts, and the room is replaced by
    // the inventory.
    EXPECT_EQ(loaded.GetInventoryItemKey().ToString(), "Inventory:Knife");
    // The saved order comes back as well: A, B, C with A and C swapped.
    EXPECT_EQ(NamesOf(items->GetDrawOrder()), (Names{"C", "B", "A"}));
}

TEST_F(CSpyItemManagerTest, ItemBlockBytes)
{
    Build(Hotspot("a", 0, 0, 5, 5));
    manager->Reset();
    CSpyItem& a = Item("A");
    a.SetDisabled(true);
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    // Called directly on the item instead of through SerializeEntity, so the unit's data begins
    // with the item's first field and offsets count from there.
    a.Serialize(unit, 0);
    unit.End();
    // Six flags, hint mode and level (4 bytes each), five flags, then disabled twice and locked.
    constexpr size_t Disabled = 6 + 4 + 4 + 5;
    // The sum above is 19: bytes 19 and 20 are the two copies of the disabled flag, byte 21 is the
    // locked flag. A field added or resized before them moves all three.
    const std::vector<uint8_t>& data = unit.GetData();
    ASSERT_GE(data.size(), 30u);
    EXPECT_EQ(data[Disabled], 1);
    EXPECT_EQ(data[Disabled + 1], 1);
    EXPECT_EQ(data[Disabled + 2], 0); // locked: the item unlocked silently

    // Loading: the later copy of the disabled byte wins.
    std::vector<uint8_t> bytes = data;
    // The copies now disagree, 1 at byte 19 and 0 at byte 20. Both are read into the same flag in
    // turn, so the item has to end up enabled.
    bytes[Disabled] = 1;
    bytes[Disabled + 1] = 0;
    a.SetDisabled(false);
    aSerialize::aSerializeUnit save;
    save.BeginSave(true);
    // The altered bytes go in as one raw run, for Serialize to read back as the item's own fields.
    save.SerializeRaw(bytes.data(), bytes.size());
    save.End();
    save.BeginLoad(true);
    a.Serialize(save, 0);
    save.End();
    EXPECT_FALSE(a.IsDisabled());
}

TEST_F(CSpyItemManagerTest, LoadDropsDeletedAndKeepsUnsaved)
{
    Build(Hotspot("a", 0, 0, 5, 5) + Hotspot("b", 0, 0, 5, 5) + Hotspot("c", 0, 0, 5, 5));
    manager->Reset();
    // Makes the saved order C, B, A, which differs from the creation order, so that the result
    // below can only come from the save.
    manager->SwapDrawOrder(&Item("A"), &Item("C"));
    Item("B").SetHighlight(true);
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    aSerialize::SerializeEntity(unit, *manager);
    unit.End();

    // The room now lacks C and has D, which the save does not know.
    std::filesystem::remove_all(folder.dir.Path("text"));
    Build(Hotspot("a", 0, 0, 5, 5) + Hotspot("b", 0, 0, 5, 5) + Hotspot("d", 0, 0, 5, 5));
    manager->Reset();
    // Set after Reset and before the load, to show that loading leaves an item without a block
    // alone instead of resetting it.
    Item("D").SetHighlight(true);
    unit.BeginLoad(true);
    aSerialize::SerializeEntity(unit, *manager);
    unit.End();
    // The saved order was C, B, A. C no longer exists and is skipped, which leaves B, A. D is not
    // in the saved order and so is not drawn, although the item itself still exists.
    EXPECT_EQ(NamesOf(manager->GetDrawOrder()), (Names{"B", "A"}));
    EXPECT_TRUE(Item("B").IsHighlight());
    EXPECT_TRUE(Item("D").IsHighlight()); // no block: the state as it was
}

TEST_F(CSpyItemManagerTest, ItemReferences)
{
    Build(Hotspot("a", 0, 0, 5, 5));
    CSpyItem* ref = &Item("A");
    CSpyItem* none = nullptr;
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    // Two references are written one after the other, first A and then null; the load below reads
    // them in the same order.
    manager->SerializeItemRef(unit, ref, true);
    manager->SerializeItemRef(unit, none, true);
    unit.End();
    // Loaded into a room without A: null with mustExist false, code 10 with it.
    std::filesystem::remove_all(folder.dir.Path("text"));
    Build(Hotspot("b", 0, 0, 5, 5));
    unit.BeginLoad(true);
    // Starts out pointing at an item, so that the null afterwards shows that the call has
    // overwritten it.
    CSpyItem* loaded = &Item("B");
    manager->SerializeItemRef(unit, loaded, false);
    EXPECT_EQ(loaded, nullptr);
    // Back to the reference to A: without this the next call would read the null one, which names
    // no missing item.
    unit.SeekRead(0);
    try {
        manager->SerializeItemRef(unit, loaded, true);
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no exception";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_EQ(e.GetCode(), 10);
    }
    // The exception broke off the load, and the second reference was never read, so the load is
    // dropped and not ended.
    unit.Abort();
}

// Rooms manager without rooms: counts what the items ask.
struct NoRooms : CRoomsManagerInterface {
    bool HasItem(const std::string& room, const std::string& item) override
    {
        // Each question is noted with its arguments before the answer, so that the test can check
        // what was asked as well as what came of it.
        asked.push_back("HasItem " + room + ":" + item);
        return false;
    }
    CSpyItem* GetItem(const std::string& room, const std::string& item) override
    {
        asked.push_back("GetItem " + room + ":" + item);
        return nullptr;
    }
    CRoomBase* GetRoom(const std::string& name) override
    {
        asked.push_back("GetRoom " + name);
        return nullptr;
    }
    // One text for each call, in the order of the calls. The test compares the whole list, so an
    // extra question fails it just like a missing one.
    Names asked;
};

TEST_F(CSpyItemManagerTest, CrossRoomReferencesWithoutTheRooms)
{
    // Other rooms' items are asked for by key and never fetched when missing;
    // the adapter waits for its room.
    NoRooms rooms;
    // The files are written and CreateItems is called by hand here, because this test has to pass
    // in its own rooms manager.
    folder.dir.Write("text/layouts.list", Hotspot("a", 0, 0, 5, 5));
    folder.dir.Write("inv/items_ext.ini", "[A]\nDepFromAccessItem = Attic:Key\n");
    manager = std::make_unique<CSpyItemManager>();
    manager->CreateItems(&rooms, "Room", folder.dir.Path("data/"), folder.dir.Path("inv/"), "",
                         folder.dir.Path("text/layouts.list"));
    manager->Reset();
    // A dependency on an item that no room has does not lock A; it counts as absent.
    EXPECT_FALSE(Item("A").IsLocked());
    EXPECT_EQ(Item("A").GetScriptAdapter(), nullptr);
    // The question for the own room comes first, then the one for the dependency. No "GetItem"
    // follows, since HasItem has answered no.
    EXPECT_EQ(rooms.asked, (Names{"GetRoom Room", "HasItem Attic:Key"}));
    // Neither the absent room nor the absent item is worth a log line; if one does appear, its
    // text is shown with the failure.
    EXPECT_TRUE(log.Empty()) << log.Text();
}
