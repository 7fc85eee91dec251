/*
 * Checks how the rooms manager finds a room's folder and class, stores rooms by name, looks up
 * rooms and items, works through a list of rooms and saves references to them. Room folders and
 * lists are written as small text files. A room is then added, loaded through LoadAll and
 * initialised, in that order, because AddRoom merely queues it. The log is compared line by line,
 * so tests clear it just before the step whose messages matter. The last test joins two rooms
 * whose items depend on one another.
 */
#include "RoomTestSupport.h"

#include "game/SpyGame/Rooms/RoomClassRegistry.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/objects/ItemKey.h"

#include "umbr/kernel/aSerializeException.h"

using namespace roomtest;

namespace {

// A room class whose two names disagree.
class MisnamedRoom : public CRoomBase {
public:
    static std::unique_ptr<CRoomBase> Create() { return std::make_unique<MisnamedRoom>(); }
    // Differs from the registered name, which makes AddRoom log a warning but still add the room.
    std::string GetClassName() const override { return "SomethingElse"; }
};
// The initialiser of this constant does the registration, so the class is known before the tests
// run; the value itself is not needed.
const bool misnamedRegistered = GetRoomClassRegistry().Register("MisnamedRoom", &MisnamedRoom::Create);

// Gives each test its own manager over the file tree and log of the base fixture.
class CRoomsManagerTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        LoadCommon();
    }
    void TearDown() override
    {
        // The member would otherwise live until the fixture object is destroyed, which is after
        // the base TearDown. Resetting it first lets the rooms go while the base fixture is still
        // set up.
        rooms.reset();
        Fixture::TearDown();
    }
    // A room folder with its room.ini and, in its text folder, its layouts.
    void Room(const std::string& subFolder, const std::string& name, const std::string& roomIni,
              const std::string& layouts = "")
    {
        // The sub-folder brings its own slash: "Rooms/" and "X" give
        // GameData/_Locations/Rooms/X/room.ini.
        Write("GameData/_Locations/" + subFolder + name + "/room.ini", roomIni);
        if (!layouts.empty())
            Write("GameData/Language/English/_Locations/" + subFolder + name + "/layouts.list", layouts);
    }
    bool Add(const std::string& name) { return rooms->AddRoom(name, Path("inv/" + name + "/"), nullptr); }
    static std::string NotFound(const std::string& name)
    {
        return "CRoomsManager::AddRoom(). Not found resources for room '" + name + "'!";
    }
    // Added, loaded and initialised.
    CRoomBase* Ready(const std::string& name)
    {
        // Uses EXPECT and not ASSERT because the function returns a value, and a fatal assertion
        // can only be used in a void function. Callers check the returned pointer themselves.
        EXPECT_TRUE(Add(name)) << name;
        LoadAll();
        EXPECT_TRUE(rooms->AfterLoadInitRoom(name, 0, 0));
        return rooms->GetRoom(name);
    }

    std::unique_ptr<CRoomsManager> rooms = std::make_unique<CRoomsManager>();
};

// The sub-folders are tried in a fixed order, in which Rooms/ comes before CloseUps/ and
// InvDockets/ before Global/. The first that exists settles the matter: if its class is unknown,
// the search does not go on to the next.
TEST_F(CRoomsManagerTest, AddRoom)
{
    const std::string base = "[Room]\nClass = RoomBase\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> folders; // sub-folder, room.ini
        bool added;
        std::string dataFolder;
        Names lines;
    };
    const Case cases[] = {
        {"Rooms/ wins over CloseUps/",
         {{"CloseUps/", "[Room]\nClass = Nope\n"}, {"Rooms/", base}},
         true,
         "gamedata:_Locations/Rooms/X/",
         {}},
        {"the first folder that exists",
         {{"Global/", base}, {"InvDockets/", base}},
         true,
         "gamedata:_Locations/InvDockets/X/",
         {}},
        {"an unregistered class is not looked for elsewhere",
         {{"Rooms/", "[Room]\nClass = Nope\n"}, {"CloseUps/", base}},
         false,
         "",
         {"CRoomsManager::AddRoom(). Not find class 'Nope' for room 'X'"}},
        {"no class",
         {{"Puzzles/", "[Room]\n"}},
         false,
         "",
         {"aOptionsFile. Cannot find key: [Room].Class", "CRoomsManager::AddRoom(). Not find class '' for room 'X'"}},
        {"no folder", {}, false, "", {"CRoomsManager::AddRoom(). Not found resources for room 'X'!"}},
        {"a class whose names disagree",
         {{"Rooms/", "[Room]\nClass = MisnamedRoom\n"}},
         true,
         "gamedata:_Locations/Rooms/X/",
         {"Warning, class 'MisnamedRoom' return difference names in methods GetClassStaticName() and "
          "GetClassName()."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rooms = std::make_unique<CRoomsManager>();
        // Folders left from the case before would be found by the search, so the tree is emptied
        // as well as the manager.
        Remove("GameData/_Locations");
        for (const auto& [sub, ini] : c.folders)
            Room(sub, "X", ini);
        log.Clear();
        EXPECT_EQ(Add("X"), c.added);
        EXPECT_EQ(rooms->HasRoom("X"), c.added);
        // GetRoom logs a line when the room is missing, which would upset the comparison below, so
        // it is called only where the room should exist.
        if (CRoomBase* room = c.added ? rooms->GetRoom("X") : nullptr) {
            EXPECT_EQ(room->GetPaths().dataFolder, c.dataFolder);
            EXPECT_EQ(room->GetPaths().investigationRoomFolder, Path("inv/X/"));
            // Adding does not load: the room waits in the queue until the tasks are run.
            EXPECT_EQ(room->GetState(), CRoomBase::StateQueued);
            EXPECT_EQ(room->GetRoomsManager(), rooms.get());
        }
        EXPECT_EQ(log.Lines(), c.lines);
        // The room's loading is not run here; its tasks are cleared before the next case replaces
        // the manager and the room with it.
        hub->ClearAllTasks();
    }
}

TEST_F(CRoomsManagerTest, RoomNamesAreSingleFolders)
{
    // Names from a rooms list never reach outside the sub-folders.
    Room("Rooms/", "X", "[Room]\nClass = RoomBase\n");
    // With this file in place, a name of ".." would find a valid room.ini by stepping up from
    // Rooms/ to _Locations/, so the refusal has to come from the name itself.
    Write("GameData/_Locations/room.ini", "[Room]\nClass = RoomBase\n");
    for (const std::string name : {"", ".", "..", "../Rooms/X", "Rooms/X", "X/", "..\\X", "gamedata:X"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(Add(name));
        // A refused name gives the same line as a room whose folder does not exist.
        EXPECT_EQ(log.Lines(), (Names{NotFound(name)}));
    }
    EXPECT_TRUE(rooms->GetRooms().empty());
}

// A class from the investigation goes before the one in room.ini. NOTEXT stands for no class
// given, and the comparison respects case, so "notext" is taken as a class name.
TEST_F(CRoomsManagerTest, ClassChoice)
{
    aOptionsFile description;
    description.AddSection("Room");
    description.SetSectionValue("Room", "Class", "FromRoomIni");
    EXPECT_EQ(CRoomsManager::ChooseRoomClass("FromInvestigation", description), "FromInvestigation");
    EXPECT_EQ(CRoomsManager::ChooseRoomClass("NOTEXT", description), "FromRoomIni");
    EXPECT_EQ(CRoomsManager::ChooseRoomClass("notext", description), "notext");
}

TEST_F(CRoomsManagerTest, AddingAStoredNameReplacesTheRoom)
{
    Room("Rooms/", "X", "[Room]\nClass = RoomBase\n");
    ASSERT_TRUE(Add("X"));
    // A weak pointer does not keep the old room alive, so its expiry shows that the second AddRoom
    // released it.
    std::weak_ptr<CRoomBase> first = rooms->GetRooms().at("X");
    ASSERT_TRUE(Add("X"));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(rooms->GetRooms().size(), 1u);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

// The list file is "\nA\r\n\r\nB\nMissing\n": the leading line end yields an empty name, the run
// after A counts as one break, and the last line end adds nothing, which leaves four lines.
TEST_F(CRoomsManagerTest, RoomListIsReadOnceAndDrivesTheRooms)
{
    for (const char* name : {"A", "B"})
        Room("Rooms/", name, "[Room]\nClass = RoomBase\n", Hotspot(std::string("thing") + name, 4, 4));
    // A run of line ends counts as one; a line end at the start gives an empty first line.
    Write("inv/_rooms.list", "\nA\r\n\r\nB\nMissing\n");
    aStringList& list = rooms->LoadRoomList(Path("inv/"));
    Names lines;
    // This walk leaves the returned list at its end; the calls on the same path further down still
    // cover its lines from the start.
    for (; !list.IsEnd(); list.Next())
        lines.push_back(list.GetCurrent());
    EXPECT_EQ(lines, (Names{"", "A", "B", "Missing"}));
    // The empty name and Missing are refused here, so the result is ignored and the log is cleared
    // afterwards.
    for (const std::string& name : lines)
        rooms->AddRoom(name, Path("inv/" + name + "/"), nullptr);
    log.Clear();
    LoadAll();

    // The list changes on disk: the same path keeps the lines read first.
    Write("inv/_rooms.list", "A\n");
    rooms->AfterLoadInitRooms(Path("inv/"), 0, 0);
    EXPECT_EQ(rooms->GetRoom("A")->GetState(), CRoomBase::StateLoaded);
    EXPECT_EQ(rooms->GetRoom("B")->GetState(), CRoomBase::StateLoaded);
    // Neither of these names is in the rewritten file, so the two lines also prove that the first
    // reading is still in use.
    EXPECT_EQ(log.Lines(), (Names{"CRoomManager::GetRoom(). Cannot find room: ",
                                  "CRoomManager::GetRoom(). Cannot find room: Missing"}));
    log.Clear();
    rooms->ResetRooms(Path("inv/"));
    // Counts this one line and leaves open what else a reset may log.
    EXPECT_EQ(log.CountLines("CRoomManager::GetRoom(). Cannot find room: Missing"), 1u);
    log.Clear();
    // Unlike initialising and resetting, removing passes over names without a room in silence.
    rooms->RemoveRooms(Path("inv/"));
    EXPECT_TRUE(rooms->GetRooms().empty());
    EXPECT_TRUE(log.Empty()) << log.Text();

    // A missing list: nothing to do, and the file layer's line once for both operations.
    rooms->AfterLoadInitRooms(Path("nowhere/"), 0, 0);
    rooms->RemoveRooms(Path("nowhere/"));
    // One line for two calls: the failed reading is remembered too, so the second call does not
    // open the file again.
    EXPECT_EQ(log.Lines(), (Names{"file_readFullAndMalloc. Error open file: " + Path("nowhere/_rooms.list")}));
}

TEST_F(CRoomsManagerTest, Lookups)
{
    Room("Rooms/", "Hall", "[Room]\nClass = RoomBase\n", Hotspot("lamp", 4, 4));
    ASSERT_NE(Ready("Hall"), nullptr);
    log.Clear();
    // A case's function returns true when the lookup behaves as expected, which for the missing
    // rooms and items means that nothing was found.
    struct Case {
        const char* name;
        std::function<bool()> found;
        Names lines;
    };
    const std::string missingRoom = "CRoomManager::GetRoom(). Cannot find room: Attic";
    const std::vector<Case> cases = {
        {"HasRoom", [&] { return rooms->HasRoom("Hall") && !rooms->HasRoom("hall"); }, {}},
        {"HasItem of a stored room", [&] { return rooms->HasItem("Hall", "LAMP"); }, {}},
        {"HasItem of a missing room is silent", [&] { return !rooms->HasItem("Attic", "LAMP"); }, {}},
        {"HasItem of a missing item is silent", [&] { return !rooms->HasItem("Hall", "Nope"); }, {}},
        {"GetItem", [&] { return rooms->GetItem("Hall", "LAMP") != nullptr; }, {}},
        {"GetItemByKey", [&] { return rooms->GetItemByKey(ItemKey("Hall", "LAMP")) != nullptr; }, {}},
        {"GetItemByFullName", [&] { return rooms->GetItemByFullName("Hall:LAMP") != nullptr; }, {}},
        {"GetItem of a missing room logs", [&] { return !rooms->GetItem("Attic", "LAMP"); }, {missingRoom}},
        {"GetRoom of a missing room logs", [&] { return !rooms->GetRoom("Attic"); }, {missingRoom}},
        {"AfterLoadInitRoom of a missing room",
         [&] { return !rooms->AfterLoadInitRoom("Attic", 0, 0); },
         {missingRoom}},
        {"GetRoom in find-all mode is silent",
         [&] {
             // The mode is a global switch, so it is put back before returning; left on, it would
             // silence the missing-room line in later lookups.
             g_profile.findAllMode = true;
             const bool none = !rooms->GetRoom("Attic");
             g_profile.findAllMode = false;
             return none;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.found());
        EXPECT_EQ(log.Lines(), c.lines);
        // Cleared after each case, so that the next one is compared with its own lines alone.
        log.Clear();
    }
    // A missing item of a stored room: the item manager's line.
    EXPECT_EQ(rooms->GetItem("Hall", "Nope"), nullptr);
    // The wording belongs to the item manager, so just the number of lines is checked.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(CRoomsManagerTest, References)
{
    Room("Rooms/", "Hall", "[Room]\nClass = RoomBase\n", Hotspot("lamp", 4, 4));
    Room("Rooms/", "Attic", "[Room]\nClass = RoomBase\n", Hotspot("key", 4, 4));
    CRoomBase* hall = Ready("Hall");
    CRoomBase* attic = Ready("Attic");
    ASSERT_TRUE(hall && attic);
    CSpyItem* key = attic->FindItem("KEY");
    ASSERT_NE(key, nullptr);

    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    // Loading must read the references in the order written here: Hall, null, Attic, then the key
    // and a null item.
    CRoomBase* roomRefs[] = {hall, nullptr, attic};
    CSpyItem* itemRefs[] = {key, nullptr};
    for (CRoomBase*& ref : roomRefs)
        rooms->SerializeRoomRef(unit, ref, true);
    for (CSpyItem*& ref : itemRefs)
        rooms->SerializeItemRef(unit, ref, true);
    unit.End();

    auto load = [&](bool mustExist) {
        unit.BeginLoad(true);
        // The start values differ from the expected results in the first two room slots and in
        // both item slots, so a reference that loading leaves untouched is noticed there.
        CRoomBase* loadedRooms[3] = {attic, attic, attic};
        CSpyItem* loadedItems[2] = {nullptr, key};
        for (CRoomBase*& ref : loadedRooms)
            rooms->SerializeRoomRef(unit, ref, mustExist);
        for (CSpyItem*& ref : loadedItems)
            rooms->SerializeItemRef(unit, ref, mustExist);
        unit.End();
        // The arrays end with the lambda, so their contents are handed back as vectors.
        return std::make_pair(std::vector<CRoomBase*>(loadedRooms, loadedRooms + 3),
                              std::vector<CSpyItem*>(loadedItems, loadedItems + 2));
    };
    {
        const auto [loadedRooms, loadedItems] = load(true);
        EXPECT_EQ(loadedRooms, (std::vector<CRoomBase*>{hall, nullptr, attic}));
        EXPECT_EQ(loadedItems, (std::vector<CSpyItem*>{key, nullptr}));
    }

    // Without the Attic: null when not required, code 10 with the name when required.
    Write("inv/_rooms.list", "Attic\n");
    // Rooms are removed by list, so a list naming the Attic alone takes that room away and leaves
    // the Hall. From here on attic and key must not be dereferenced.
    rooms->RemoveRooms(Path("inv/"));
    {
        const auto [loadedRooms, loadedItems] = load(false);
        // The saved null and the lost Attic both load as null, so without mustExist the caller
        // cannot tell them apart.
        EXPECT_EQ(loadedRooms, (std::vector<CRoomBase*>{hall, nullptr, nullptr}));
        EXPECT_EQ(loadedItems, (std::vector<CSpyItem*>{nullptr, nullptr}));
    }
    struct Required {
        // Two skipped rooms bring the reader to the Attic reference, three to the key behind it.
        int skipRooms; // room references read before the one that fails
        bool item;
        std::string name;
    };
    for (const Required& r : {Required{2, false, "Attic"}, Required{3, true, "Attic:KEY"}}) {
        SCOPED_TRACE(r.name);
        unit.BeginLoad(true);
        CRoomBase* room = nullptr;
        CSpyItem* item = nullptr;
        // Skipping reads with mustExist off, so that passing the lost Attic on the way to the item
        // does not throw too early.
        for (int i = 0; i < r.skipRooms; ++i)
            rooms->SerializeRoomRef(unit, room, false);
        try {
            if (r.item)
                rooms->SerializeItemRef(unit, item, true);
            else
                rooms->SerializeRoomRef(unit, room, true);
            // Reached only if the reference loaded without an exception.
            ADD_FAILURE() << "no exception";
        } catch (const aSerialize::aSerializeException& e) {
            EXPECT_EQ(e.GetCode(), 10);
            // The message must name what is missing: a room by its name, an item as room and item,
            // here Attic:KEY.
            EXPECT_NE(std::string(e.what()).find(r.name), std::string::npos) << e.what();
        }
        // The exception interrupted the load, so it is given up before the next case begins from
        // the start.
        unit.Abort();
    }
}

// Items may refer to items of another room by the form Room:Item. The chain tested is that the
// coin unlocks the key, the unlocked key frees the door, and a click on the drawer shows the note.
TEST_F(CRoomsManagerTest, CrossRoomItems)
{
    // The Hall's drawer shows the Attic's note; its door waits for the Attic's key.
    Room("Rooms/", "Hall", "[Room]\nClass = RoomBase\n", Hotspot("drawer", 4, 4) + Hotspot("door", 4, 4));
    Write("inv/Hall/items_ext.ini", "[Drawer]\nObject = drawer\nClass = Container\nContainerShow = Attic:Note\n"
                                    "[Door]\nObject = door\nDepFromAccessItem = Attic:Key\n");
    Room("Rooms/", "Attic", "[Room]\nClass = RoomBase\n", Hotspot("key", 4, 4) + Hotspot("note", 4, 4));
    Write("inv/Attic/items_ext.ini", "[Key]\nObject = key\nUsedItem = Coin\n[Note]\nObject = note\nVisible = 0\n");
    // Both rooms are made ready before either item manager is reset, so that the other room's
    // items exist by then.
    CRoomBase* hall = Ready("Hall");
    CRoomBase* attic = Ready("Attic");
    ASSERT_TRUE(hall && attic);
    attic->GetItemManager()->Reset();
    hall->GetItemManager()->Reset();
    EXPECT_TRUE(log.Empty()) << log.Text();

    CSpyItem& door = *hall->FindItem("Door");
    CSpyItem& key = *attic->FindItem("Key");
    CSpyItem& note = *attic->FindItem("Note");
    // The script adapter is made at the first reset, over the item's own room.
    ASSERT_NE(door.GetScriptAdapter(), nullptr);
    EXPECT_EQ(&door.GetScriptAdapter()->GetRoom(), hall);
    EXPECT_EQ(&door.GetScriptAdapter()->GetTarget(), &door);

    // The key is locked because it waits for the coin, and the door because it depends on the key.
    EXPECT_TRUE(key.IsLocked());
    EXPECT_TRUE(door.IsLocked());
    EXPECT_TRUE(key.TryApplyItem("Coin"));
    // Two rounds, the Attic first in each, give the key's new state time to reach the door in the
    // other room.
    for (int i = 0; i < 2; ++i) {
        attic->GetItemManager()->Update(0.1f);
        hall->GetItemManager()->Update(0.1f);
    }
    EXPECT_FALSE(key.IsLocked());
    EXPECT_FALSE(door.IsLocked());

    EXPECT_FALSE(note.IsVisible());
    EXPECT_TRUE(hall->FindItem("Drawer")->OnClick());
    // The click happened in the Hall, yet the item that appears is the Attic's.
    EXPECT_TRUE(note.IsVisible());
    EXPECT_TRUE(log.Empty()) << log.Text();
}

} // namespace
