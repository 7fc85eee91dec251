// The object manager: merging the three files, creating, finding, cloning and
// saving the objects of a room.
#include "ObjectTestSupport.h"

#include "game/SpyGame/items/objects/CSpyObjManager.h"

#include "umbr/kernel/aSerializeChild.h"

using namespace objtest;

namespace {

// The merged sections as "name: key=value, ..." lines.
std::vector<std::string> Dump(aOptionsFile& merged)
{
    std::vector<std::string> out;
    // The walk moves the file's own section and key cursor, which is why the parameter cannot be
    // const.
    for (merged.FirstSection(); !merged.IsSectionsEnd(); merged.NextSection()) {
        std::string line = merged.GetSectionName() + ":";
        // Either a false return or the end flag stops the loop, so a section without keys prints
        // as its name and a colon.
        for (bool more = merged.FirstKey(); more && !merged.IsKeysEnd(); more = merged.NextKey())
            line += " " + merged.GetKeyName() + "=" + merged.GetKeyValue();
        out.push_back(line);
    }
    return out;
}

class CSpyObjManagerTest : public Fixture {
protected:
    // Runs the merge alone and returns it as text, so that one comparison covers section order,
    // key order and values. An empty argument writes no file, so it stands for a missing file and
    // not for an empty one.
    std::vector<std::string> Merge(const std::string& layouts, const std::string& objects,
                                   const std::string& autoParticles = "")
    {
        // One test merges many times; without this a file of the previous case would still be
        // there for a case that does not write it.
        fs::remove_all(m_dir / "room");
        if (!layouts.empty())
            WriteText("room/layouts.list", layouts);
        if (!objects.empty())
            WriteText("room/objects.ini", objects);
        if (!autoParticles.empty())
            WriteText("room/Particles/AutoObjects/_auto_particles.list", autoParticles);
        aOptionsFile merged;
        CSpyObjManager::MergeDefinitions(merged, Dir("room") + "objects.ini", Dir("room") + "layouts.list",
                                         Dir("room"));
        return Dump(merged);
    }
};

using Lines = std::vector<std::string>;

} // namespace

// The name ends at the blank before "{". A leading "@" is cut off and sets plain, while "#" stays
// part of the name. A line needs a name, a "{" and a "}" after it, or it is refused.
TEST_F(CSpyObjManagerTest, LayoutLines)
{
    struct Parsed {
        std::string line;
        bool made;
        std::string name;
        bool plain;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    // Pairs are split at commas and trimmed. An empty part (",,") or one without "=" ("junk") is
    // dropped, and only the first "=" splits, so "X=1=2" is key X with value "1=2". Keys are
    // compared as a vector, so their order counts too.
    const std::vector<Parsed> cases = {
        {"table {X=10, Y=20}", true, "table", false, {{"X", "10"}, {"Y", "20"}}},
        {"@hotspot {X = 1 ,Y=2,, Width=3,Height=4}", true, "hotspot", true,
         {{"X", "1"}, {"Y", "2"}, {"Width", "3"}, {"Height", "4"}}},
        {"#m_door {X=5}", true, "#m_door", false, {{"X", "5"}}},
        {"old desk {Image=desk, X=1=2, junk}", true, "old desk", false, {{"Image", "desk"}, {"X", "1=2"}}},
        {"desk{X=1}", true, "desk{X=1}", false, {{"X", "1"}}}, // no blank before "{": the whole line
        {"lamp {X=1", false, "", false, {}},
        {"lamp X=1}", false, "", false, {}},
        {"lamp } {X=1", false, "", false, {}},
        {" {X=1}", false, "", false, {}},
        {"@ {X=1}", false, "", false, {}},
        {"", false, "", false, {}},
    };
    for (const Parsed& c : cases) {
        SCOPED_TRACE(c.line);
        CSpyObjManager::LayoutLine line;
        // An ASSERT, so a wrong verdict ends the test before the fields of a line that was not
        // parsed are compared.
        ASSERT_EQ(CSpyObjManager::ParseLayoutLine(c.line, line), c.made);
        if (!c.made)
            continue;
        EXPECT_EQ(line.name, c.name);
        EXPECT_EQ(line.plain, c.plain);
        EXPECT_EQ(line.keys, c.keys);
    }
}

// Layout lines become sections in file order, with Class and Image filled in before the line's own
// pairs. The sections of objects.ini then change keys of existing sections or add new ones.
TEST_F(CSpyObjManagerTest, MergeRules)
{
    struct Case {
        const char* what;
        std::string layouts;
        std::string objects;
        Lines merged;
    };
    // An override keeps the key's place: X=99 still stands before Y=20. "@" wins over "#m_", so
    // "@#m_spot" is an object and not a mask. [clock] moves up behind the layout section "table",
    // but [after], which names a section that itself came from objects.ini, stays at the end
    // behind "late". One [box] section changes both "box" lines.
    const std::vector<Case> cases = {
        {"a plain layout line", "table {X=10, Y=20}\n", "", {"table: Class=image Image=table X=10 Y=20"}},
        {"@hotspot", "@hotspot {X=1, Y=2, Width=3, Height=4}\n", "",
         {"hotspot: Class=object X=1 Y=2 Width=3 Height=4"}},
        {"#m_ masks", "#m_door {X=5, Y=6}\n@#m_spot {X=1}\n", "",
         {"#m_door: Class=mask X=5 Y=6", "#m_spot: Class=object X=1"}},
        {"lines without \"}\" or a name", "lamp {X=1\n {X=2}\nbox {X=3}\n", "", {"box: Class=image Image=box X=3"}},
        {"a pair overrides Class and Image", "sign {Class=text, Image=plate}\n", "",
         {"sign: Class=text Image=plate"}},
        {"objects.ini overrides X in its place", "table {X=10, Y=20}\nbox {X=1, Y=1}\n", "[table]\nX = 99\n",
         {"table: Class=image Image=table X=99 Y=20", "box: Class=image Image=box X=1 Y=1"}},
        {"PrevObject",
         "table {X=1, Y=1}\nbox {X=2, Y=2}\n",
         "[late]\nClass = object\n[clock]\nClass = object\nPrevObject = table\n[after]\nClass = object\nPrevObject = "
         "clock\n",
         {"table: Class=image Image=table X=1 Y=1", "clock: Class=object PrevObject=table",
          "box: Class=image Image=box X=2 Y=2", "late: Class=object", "after: Class=object PrevObject=clock"}},
        {"two layout lines of one name stay two", "box {X=1}\nbox {X=2}\n", "[box]\nY = 7\n",
         {"box: Class=image Image=box X=1 Y=7", "box: Class=image Image=box X=2 Y=7"}},
        {"no files", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Merge(c.layouts, c.objects), c.merged);
    }
    // Checked once for all cases: bad layout lines and missing files are passed over without a log
    // line.
    EXPECT_TRUE(LogLines().empty()) << LogText();
}

// Blanks and commas both separate the fields and a run of them counts as one, so "mote 7,,8" is
// mote at 7, 8. A line with too few fields is logged and skipped, and the lines after it are still
// read. A name that the room already has keeps its first definition.
TEST_F(CSpyObjManagerTest, AutoParticles)
{
    const Lines merged = Merge("table {X=1, Y=1}\n", "", "dust, 50, 60\nbroken, 1\ntable, 5, 6\nmote 7,,8\n");
    EXPECT_EQ(merged, (Lines{"table: Class=image Image=table X=1 Y=1",
                             "dust: Class=particles X=50 Y=60 AlphaClick=255",
                             "mote: Class=particles X=7 Y=8 AlphaClick=255"}));
    EXPECT_TRUE(LogHas("CSpyObjManager::CreateObjects. Error in list file '" + Dir("room") +
                       "Particles/AutoObjects/_auto_particles.list'!"))
        << LogText();
    EXPECT_TRUE(LogHas("CSpyObjManager::CreateObjects. Error, auto particle 'table' not created, object with same "
                       "name already exist!"))
        << LogText();
    // Exactly one message for each refused line; the two accepted ones log nothing.
    EXPECT_EQ(LogLines().size(), 2u) << LogText();
}

// Takes one room through creation, lookup, cloning, saving and loading into a room whose files
// have changed in between.
TEST_F(CSpyObjManagerTest, CreateFindCloneAndSave)
{
    // The other tests of this fixture stop at parsing and merging and create no objects, so they
    // do without the servers.
    MakeServers();
    WriteText("room/layouts.list", "@door {X=10, Y=20, Width=30, Height=40}\n#m_none {X=0, Y=0}\n");
    WriteText("room/objects.ini", "[nameless]\nX = 1\nY = 2\n[odd]\nClass = Image\nX = 0\nY = 0\n"
                                  "[sign]\nClass = text\nX = 5\nY = 6\nWidth = 20\nHeight = 10\n");
    CSpyObjManager manager;
    manager.CreateObjects(Dir("room") + "objects.ini", Dir("room") + "layouts.list", "Hall", Dir("room"));
    EXPECT_EQ(manager.entityName, "SpyObjManager : Hall");
    // Five sections are merged and two are dropped: "nameless" has no Class, and "odd" asks for
    // "Image", which does not match the registered "image" because case counts. The rest keep the
    // merge order, layout lines first. The mask stays in the list although its picture cannot be
    // loaded.
    ASSERT_EQ(manager.GetObjects().size(), 3u);
    EXPECT_EQ(manager.GetObjects()[0]->GetName(), "door");
    EXPECT_EQ(manager.GetObjects()[0]->GetClassName(), "object");
    EXPECT_EQ(manager.GetObjects()[1]->GetClassName(), "mask");
    EXPECT_EQ(manager.GetObjects()[2]->GetClassName(), "text");
    EXPECT_EQ(manager.GetObjects()[2]->GetGroup(), "Hall");
    EXPECT_EQ(manager.GetObjects()[2]->GetFolder(), Dir("room"));
    EXPECT_TRUE(LogHas("aOptionsFile. Cannot find key \"Class\" in current section!")) << LogText();
    EXPECT_TRUE(LogHas("CSpyObjManager::CreateObjects(). Not find class '' for object 'nameless'")) << LogText();
    EXPECT_TRUE(LogHas("CSpyObjManager::CreateObjects(). Not find class 'Image' for object 'odd'")) << LogText();
    EXPECT_TRUE(LogHas("CSpyObjMask::Init(): Unable load mask data \"" + Dir("room") + "Images/#m_none.png\""));

    // Cleared so that the next checks show the difference: HasObject is silent about a missing
    // name, while GetObject logs it and returns null.
    ClearLog();
    EXPECT_TRUE(manager.HasObject("door"));
    EXPECT_FALSE(manager.HasObject("Door"));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(manager.GetObject("Door"), nullptr);
    EXPECT_TRUE(LogHas("CSpyObjManager::GetObject(). Cannot find object: Door"));
    CSpyObject* door = manager.GetObject("door");
    ASSERT_NE(door, nullptr);
    // Init fills the initial values; Reset makes them the current state that is moved and saved
    // below.
    for (const auto& object : manager.GetObjects())
        object->Reset();

    // A clone has the source's kind, its data and the new name; it is appended.
    const aVec2 place(300.f, 200.f);
    CSpyObject* clone = manager.CloneObject("sign", "sign2", &place);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetClassName(), "text");
    EXPECT_EQ(manager.GetObjects().back().get(), clone);
    EXPECT_EQ(manager.GetObject("sign2"), clone);
    // The place passed to CloneObject is an initial position, so the clone is reset before its
    // current position is compared.
    clone->Reset();
    EXPECT_EQ(clone->GetPosition(), place);
    EXPECT_EQ(manager.CloneObject("missing", "x"), nullptr);
    // The failed clone added nothing: three created objects plus "sign2".
    EXPECT_EQ(manager.GetObjects().size(), 4u);

    // Save, then load into a room whose data gained an object since.
    door->SetPosition(aVec2(70.f, 80.f));
    // One unit serves both directions: End closes the saving pass, and BeginLoad then reads back
    // what was written.
    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    aSerialize::SerializeEntity(root, manager);
    root.End();

    // The new layout drops "#m_none" and adds "new", and "sign2" is not cloned again, so the save
    // also holds blocks that no object here claims. The room name stays "Hall" because the
    // manager's entityName is built from it.
    WriteText("room/layouts.list",
              "@door {X=10, Y=20, Width=30, Height=40}\n@new {X=11, Y=12, Width=1, Height=1}\n");
    CSpyObjManager later;
    later.CreateObjects(Dir("room") + "objects.ini", Dir("room") + "layouts.list", "Hall", Dir("room"));
    for (const auto& object : later.GetObjects())
        object->Reset();
    // Moved away from its initial 11, 12, so the last check can tell an untouched object from one
    // that the load has reset.
    later.GetObject("new")->SetPosition(aVec2(1.f, 1.f));
    root.BeginLoad(true);
    aSerialize::SerializeEntity(root, later);
    root.End();
    EXPECT_EQ(later.GetObject("door")->GetPosition(), aVec2(70.f, 80.f));
    EXPECT_EQ(later.GetObject("new")->GetPosition(), aVec2(1.f, 1.f)); // no block: unchanged
}
