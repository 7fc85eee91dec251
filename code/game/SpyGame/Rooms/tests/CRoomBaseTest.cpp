/*
 * Takes a room through its life against small files written by each test: context, Init, the load,
 * AfterLoadInit and Unload. Make stops once Init has queued the lists, while Loaded goes on until
 * the items and settings are there to be read. The table tests run their cases through one
 * resource hub, one log and one set of folders, so what a case leaves behind has to be removed
 * before the next one is checked.
 */
#include "RoomTestSupport.h"

#include "game/SpyGame/items/CSpyItem.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/resources/CAnimManager.h"
#include "umbr/resources/aAdvAnimManager.h"
#include "umbr/resources/aParticlesManager.h"

using namespace roomtest;

namespace {

// The room "Room" of the investigation "Case": its data folder "data/", its
// language folder "lang/", the investigation's folder for it "inv/".
class CRoomBaseTest : public Fixture {
protected:
    // Init is ignored until SetManager has given the room its context, so the order of these calls
    // matters. With no text given, room.ini is still written, holding just a comment, so the room
    // finds the file but no keys.
    CRoomBase& Make(const std::string& roomIni = "")
    {
        Write("data/room.ini", roomIni.empty() ? "; no keys\n" : roomIni);
        room = std::make_unique<CRoomBase>();
        room->SetManager(&rooms, nullptr, nullptr);
        room->Init("Room", "Case", Path("data/"), Path("inv/"), Path("lang/"), aOptionsFile(Path("data/room.ini")));
        return *room;
    }
    // Made, loaded and initialised, with the common resources there.
    CRoomBase& Loaded(const std::string& roomIni = "")
    {
        // The common resources come first because the room takes its click mark and its default
        // bad click sound from them.
        LoadCommon();
        Make(roomIni);
        LoadAll();
        room->AfterLoadInit(0, 0);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value; a failed
        // load is reported here and the test carries on.
        EXPECT_EQ(room->GetState(), CRoomBase::StateLoaded);
        return *room;
    }
    // Joins each queued task into one string, folder, line and then any extra, so that a single
    // comparison checks all three: a sound comes out as "data/Sounds/hum.wav {Volume = 1} ~SFX~"
    // once its root is cut off.
    static Names Files(aBaseManager* manager, const std::string& group)
    {
        aBaseManager::TaskList tasks;
        manager->GetTasks(tasks, group);
        Names files;
        for (const aLoadTask& task : tasks)
            files.push_back(task.folder + task.line + (task.extra.empty() ? "" : " " + task.extra));
        return files;
    }
    // Cuts the test's root folder off the front, so that expected paths can be written as
    // "data/..." wherever the test runs. A path that does not start with the root comes back
    // whole.
    std::string Rel(const std::string& path) const
    {
        const std::string root = const_cast<CRoomBaseTest*>(this)->Path("");
        return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
    }
    // Asks for the tasks of the group "Room" alone, so a list queued under another name would show
    // up as missing.
    Names RelFiles(aBaseManager* manager)
    {
        Names files = Files(manager, "Room");
        for (std::string& file : files)
            file = Rel(file);
        return files;
    }

    // The room goes first: destroying it takes its texts out of the locale server, which therefore
    // has to be there still.
    void TearDown() override
    {
        room.reset();
        Fixture::TearDown();
    }

    // The room keeps a pointer to this manager. Declared before the room, it is also destroyed
    // after it.
    CRoomsManager rooms;
    std::unique_ptr<CRoomBase> room;
};

TEST_F(CRoomBaseTest, StatesBeforeInit)
{
    CRoomBase base;
    EXPECT_EQ(base.GetState(), CRoomBase::StateCreated);
    // Init and AfterLoadInit need the context first.
    base.Init("Room", "Case", Path("data/"), Path("inv/"), Path("lang/"), aOptionsFile());
    EXPECT_EQ(base.GetState(), CRoomBase::StateCreated);
    base.SetManager(&rooms, nullptr, nullptr);
    EXPECT_EQ(base.GetState(), CRoomBase::StateContext);
    EXPECT_EQ(base.GetRoomsManager(), &rooms);
    base.SetManager(nullptr, nullptr, nullptr); // only once
    EXPECT_EQ(base.GetRoomsManager(), &rooms);
    base.Unload(); // nothing before state 2
    EXPECT_EQ(base.GetState(), CRoomBase::StateContext);
    // Compared as one vector, so that a failure prints all four starting values together.
    const uint8_t* flags = base.GetRoomFlags();
    EXPECT_EQ((std::vector<uint8_t>(flags, flags + 4)), (std::vector<uint8_t>{1, 1, 0, 1}));
}

TEST_F(CRoomBaseTest, InitQueuesTheListsUnderTheRoomName)
{
    struct Case {
        const char* name;
        const char* roomIni;
        // When false, just the data images, the sounds and room.txt are written, which checks that
        // the other lists may be absent.
        bool everyFile;
        std::string text; // the text folder, relative
    };
    // English is the language in use here, so a room whose InternalLanguage is English reads its
    // texts from its own data folder. German, or no key at all, sends it to the language folder.
    const Case cases[] = {
        {"own language: texts from Locale/", "[Room]\nInternalLanguage = English\n", true, "data/Locale/"},
        {"another language", "[Room]\nInternalLanguage = German\n", true, "lang/"},
        {"no InternalLanguage, only some files", "[Room]\n", false, "lang/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases share "lang/". Without the removal, the files of the second would
        // still be there for the third, which expects them absent.
        Remove("data");
        Remove("lang");
        // Nothing is loaded in this test, so tasks queued by the previous case would otherwise
        // still be waiting under the same room name.
        hub->ClearAllTasks();
        const std::string t = c.text;
        // Only the lists are written, not the images or sounds they name: Init queues the entries
        // and the test stops before the load.
        Write("data/Images/_images.list", "d_img.png 8888 8888\n");
        Write(t + "room.txt", "title = \"The Room\"\n");
        Write("data/Sounds/_sounds.list", "hum.wav {Volume = 1}\n");
        if (c.everyFile) {
            Write(t + "Images/_images.list", "t_img.png 8888 8888\n");
            Write("data/ImagesExt/_images.list", "d_ext.png 8888 8888\n");
            Write(t + "ImagesExt/_images.list", "t_ext.png 8888 8888\n");
            Write("data/Particles/_particles.list", "p.psys\n");
            Write("data/Particles/AutoObjects/_auto_particles.list", "auto.psys\n");
            Write("data/animations.ini", "[spin]\nImage = d_img\n");
            Write("data/AdvAnims/_animations.list", "clock.ini\n");
            Write(t + "Voices/_sounds.list", "voice.wav {Volume = 1}\n");
            Write(t + "items.txt", "box = \"A box\"\n");
        }
        // This text lies outside both the data and the language folder, yet it must end up in the
        // room's own section beside "title".
        Write("GameData/Language/English/Text/Room_common.txt", "common = \"Common\"\n");
        CRoomBase& r = Make(c.roomIni);
        EXPECT_EQ(r.GetState(), CRoomBase::StateQueued);
        EXPECT_EQ(r.entityName, "RoomBase : Room");
        EXPECT_EQ(r.GetInvestigationName(), "Case");
        EXPECT_EQ(Rel(r.GetPaths().textFolder), t);
        EXPECT_EQ(Rel(r.GetPaths().voices), t + "Voices/_sounds.list");
        EXPECT_EQ(Rel(r.GetPaths().ambience), "data/Sounds/ambient.ini");
        if (c.everyFile) {
            // The order counts too: the data folder before the text folder, and Images before
            // ImagesExt.
            EXPECT_EQ(RelFiles(hub->GetImageManager()),
                      (Names{"data/Images/d_img.png 8888 8888", t + "Images/t_img.png 8888 8888",
                             "data/ImagesExt/d_ext.png 8888 8888", t + "ImagesExt/t_ext.png 8888 8888"}));
            EXPECT_EQ(RelFiles(hub->GetParticlesManager()),
                      (Names{"data/Particles/p.psys", "data/Particles/AutoObjects/auto.psys"}));
            EXPECT_EQ(RelFiles(hub->GetAdvAnimManager()), (Names{"data/AdvAnims/clock.ini"}));
            EXPECT_EQ(RelFiles(hub->GetSoundManager()),
                      (Names{"data/Sounds/hum.wav {Volume = 1} ~SFX~", t + "Voices/voice.wav {Volume = 1} ~SFX~"}));
            EXPECT_EQ(hub->GetAnimManager()->GetQueueSize(), 1u);
        } else {
            EXPECT_EQ(RelFiles(hub->GetImageManager()), (Names{"data/Images/d_img.png 8888 8888"}));
            EXPECT_TRUE(RelFiles(hub->GetParticlesManager()).empty());
            EXPECT_EQ(RelFiles(hub->GetSoundManager()), (Names{"data/Sounds/hum.wav {Volume = 1} ~SFX~"}));
            EXPECT_EQ(hub->GetAnimManager()->GetQueueSize(), 0u);
        }
        const aLocaleServer* texts = hub->GetLocaleServer();
        EXPECT_NE(texts->FindString("title", "Room"), nullptr);
        EXPECT_NE(texts->FindString("common", "Room"), nullptr);
        EXPECT_EQ(texts->FindString("box", "Room") != nullptr, c.everyFile);
        // Unload takes the texts out of the room's section again.
        room.reset();
        EXPECT_EQ(texts->FindString("title", "Room"), nullptr);
        EXPECT_EQ(texts->FindString("common", "Room"), nullptr);
        // The queue size is checked in each case as 1, 1 and then 0, so an entry must not carry
        // over into the next one.
        hub->GetAnimManager()->ClearLoadQueue();
    }
    // Checked once for all cases: the lists absent in the third one must not have logged anything.
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CRoomBaseTest, AfterLoadInitWaitsForTheLoad)
{
    LoadCommon();
    // The lamp has a place in the layout but no section in items.ini, so it has no exit class and
    // must stay out of the exit list.
    Write("lang/layouts.list", Hotspot("door", 10, 10) + Hotspot("desk", 10, 10) + Hotspot("lamp", 10, 10));
    Write("data/items.ini", "[DOOR]\nObject = door\nClass = Door\nUseRoom = Hall\n[DESK]\nObject = "
                            "desk\nClass = ZoomRoom\nUseRoom = Desk\n");
    CRoomBase& r = Make();
    // Called while the files are only queued, it must change nothing: the room stays queued
    // without items, and the same call after the load does the work.
    r.AfterLoadInit(1, 2);
    EXPECT_EQ(r.GetState(), CRoomBase::StateQueued);
    EXPECT_EQ(r.FindItem("DOOR"), nullptr);
    LoadAll();
    r.AfterLoadInit(1, 2);
    ASSERT_EQ(r.GetState(), CRoomBase::StateLoaded);
    EXPECT_NE(r.GetClickMarkImage(), nullptr);
    EXPECT_NE(r.GetBadClickSound(), nullptr);
    ASSERT_NE(r.FindItem("DOOR"), nullptr);
    EXPECT_EQ(r.FindItem("NOPE"), nullptr);
    EXPECT_TRUE(log.Empty()) << log.Text();
    // FindItem misses silently, while GetItemConst logs the miss. The log is then cleared so that
    // the later check for an empty one still means something.
    EXPECT_EQ(r.GetItemConst("NOPE"), nullptr);
    EXPECT_FALSE(log.Empty());
    log.Clear();
    std::vector<std::string> exits;
    for (const CSpyItem* item : r.GetExitItems())
        exits.push_back(item->GetName());
    EXPECT_EQ(exits, (Names{"DOOR", "DESK"}));

    // Unloaded and initialised again: the same items once, nothing of the first
    // load kept.
    r.Unload();
    EXPECT_EQ(r.GetState(), CRoomBase::StateContext);
    EXPECT_EQ(r.FindItem("DOOR"), nullptr);
    EXPECT_TRUE(r.GetExitItems().empty());
    r.Init("Room", "Case", Path("data/"), Path("inv/"), Path("lang/"), aOptionsFile());
    LoadAll();
    r.AfterLoadInit(0, 0);
    // Two again, not four: the exits of the first load were dropped before the second filled the
    // list.
    EXPECT_EQ(r.GetExitItems().size(), 2u);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST_F(CRoomBaseTest, RoomIni)
{
    struct Case {
        const char* name;
        std::string roomIni;
        std::string layouts;
        float width, height;
        uint16_t scaledWidth;
        std::u16string displayName;
        bool ownBadClick;
    };
    // A size of 0 0 is taken from the item called "background"; a "wall" of the same 640 by 480
    // does not count and leaves the room at 0. A size given in room.ini wins over the background.
    const Case cases[] = {
        {"no [Room]", "", Hotspot("background", 640, 480), 640, 480, 640, u"", false},
        {"0 0 with a background", "[Room]\nRoomSize = 0 0\n", Hotspot("background", 640, 480), 640, 480, 640, u"",
         false},
        {"0 0 without a background", "[Room]\nRoomSize = 0 0\n", Hotspot("wall", 640, 480), 0, 0, 0, u"", false},
        {"own size wins", "[Room]\nRoomSize = 600.4 400\n", Hotspot("background", 640, 480), 600.4f, 400, 600, u"",
         false},
        {"a first id with its text", "[Room]\nRoomName = title, nope\n", "", 0, 0, 0, u"The Room", false},
        {"a first id without text", "[Room]\nRoomName = nope, title\n", "", 0, 0, 0, u"@nope", false},
        {"SoundOnBadClick of the room's group", "[Room]\nSoundOnBadClick = hum\n", "", 0, 0, 0, u"", true},
        {"EveryFullReset", "[Room]\nEveryFullReset = 2\n", "", 0, 0, 0, u"", false},
    };
    // Written once for all cases. Here the sound needs a real wav behind its list entry, because
    // Loaded does load it.
    Write("lang/room.txt", "title = \"The Room\"\n");
    Write("data/Sounds/_sounds.list", "hum.wav {Volume = 1}\n");
    Write("data/Sounds/hum.wav", Wav());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The later cases have no layout and expect a size of 0, so a background left from an
        // earlier case would spoil them.
        Remove("lang/layouts.list");
        if (!c.layouts.empty())
            Write("lang/layouts.list", c.layouts);
        CRoomBase& r = Loaded(c.roomIni);
        // The size keeps its fraction while the scaled width is whole: 600.4 stays 600.4 in one
        // and becomes 600 in the other.
        EXPECT_EQ(r.GetRoomSize().x, c.width);
        EXPECT_EQ(r.GetRoomSize().y, c.height);
        EXPECT_EQ(r.GetScaledWidth(), c.scaledWidth);
        // Before any selection the name is a placeholder.
        EXPECT_EQ(r.GetDisplayName(), c.displayName.empty() ? u"@_RoomName_@" : c.displayName);
        // Both ids of RoomName are kept, with or without a text. The first one gives the name, and
        // without a text it shows as "@nope".
        if (!c.displayName.empty()) {
            EXPECT_EQ(r.GetDisplayNames().size(), 2u);
        }
        // The room's own sound is told from the default by comparing pointers with the common
        // "object_click_bad". A room without the key must still have a sound, hence the separate
        // null check.
        const bool own =
            r.GetBadClickSound() && r.GetBadClickSound() != hub->GetSoundManager()->GetSound("object_click_bad", "");
        EXPECT_EQ(own, c.ownBadClick);
        EXPECT_NE(r.GetBadClickSound(), nullptr);
        EXPECT_EQ(r.GetSoundOnEntry(), nullptr);
        // The key is given as 2, so a value other than 1 must also switch it on.
        EXPECT_EQ(r.IsEveryFullReset(), std::string(c.name) == "EveryFullReset");
        EXPECT_TRUE(log.Empty()) << log.Text();
        room.reset();
    }
}

TEST_F(CRoomBaseTest, RoomExtIni)
{
    const std::string p = "CRoomBase::AfterLoadInit(). Room 'Room', error in room_ext.ini, ";
    struct Case {
        const char* name;
        std::string ext; // "" for no file
        Names shuffle;
        Names autoPickHero;
        Names oneClick;
        Names exclude;
        bool flag; // every hint flag but HintsForQuestItems
        bool quest;
        // The log lines expected, in the order in which the entries are read.
        Names lines;
    };
    // In AutoPickItems, ":A" and "Hero:" lack one half and "B" has no colon, so each logs bad
    // syntax; "Hero:Nope" is well formed but names no item. That makes four lines, and only A is
    // left for Hero. The two hint lists differ: an entry that logs an error stays in the list, and
    // "Ghost:Nope" logs both its personage and its item. HintsForQuestItems is 7 among zeros to
    // show that it is read by itself and that any nonzero value will do.
    const Case cases[] = {
        {"no room_ext.ini", "", {}, {}, {}, {}, true, true, {}},
        {"hint flags",
         "[Hints]\nHintsForRoomTaskQuestItems = 0\nHintsForRoomTaskClickItems = "
         "0\n"
         "HintsForRoomTaskUseItems = 0\nHintsForInvTaskQuestItems = 0\n"
         "HintsForInvTaskClickItems = 0\nHintsForInvTaskUseItems = "
         "0\nHintsForClickUseItems = 0\n"
         "HintsForLockedItems = 0\nHintsForMagicStarsDoors = "
         "0\nHintsForQuestItems = 7\n",
         {},
         {},
         {},
         {},
         false,
         true,
         {}},
        {"ShuffleGroups",
         "[Room]\nShuffleGroups = G, Nope\n",
         {"G"},
         {},
         {},
         {},
         true,
         true,
         {p + "ShuffleGroups - group 'Nope' not exist!"}},
        {"AutoPickItems",
         "[Room]\nAutoPickItems = Hero:A, :A, Hero:, Hero:Nope, B\n",
         {},
         {"A"},
         {},
         {},
         true,
         true,
         {p + "bad syntax in key 'AutoPickItems'!", p + "bad syntax in key 'AutoPickItems'!",
          p + "AutoPickItems - item 'Nope' not exist!", p + "bad syntax in key 'AutoPickItems'!"}},
        {"OneClickItems and ExcludeItems keep every entry",
         "[Hints]\nOneClickItems = A, Ghost:B, Nope\nExcludeItems = Ghost:Nope\n",
         {},
         {},
         {"A", "Ghost:B", "Nope"},
         {"Ghost:Nope"},
         true,
         true,
         {p + "OneClickItems - personage 'Ghost' not exist!", p + "OneClickItems - item 'Nope' not exist!",
          p + "ExcludeItems - personage 'Ghost' not exist!", p + "ExcludeItems - item 'Nope' not exist!"}},
    };
    Write("lang/layouts.list", Hotspot("a", 5, 5) + Hotspot("b", 5, 5));
    // Item A alone makes the group "G" exist. B has no section here but is still an item through
    // its layout, so "Ghost:B" logs only the personage.
    Write("data/items.ini", "[A]\nObject = a\nGroup = G\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remove("inv/room_ext.ini");
        if (!c.ext.empty())
            Write("inv/room_ext.ini", c.ext);
        CRoomBase& r = Loaded();
        // The whole log is compared, so a line too many fails as surely as a missing one.
        EXPECT_EQ(log.Lines(), c.lines);
        EXPECT_EQ(r.GetShuffleGroups(), c.shuffle);
        const auto& autoPick = r.GetAutoPickAssignments();
        EXPECT_EQ(autoPick.size(), c.autoPickHero.empty() ? 0u : 1u);
        // The count is tested first because at() throws on a missing key, and the size check above
        // does not stop the test.
        if (!c.autoPickHero.empty() && autoPick.count("Hero")) {
            EXPECT_EQ(autoPick.at("Hero"), c.autoPickHero);
        }
        const CRoomBase::HintSettings& h = r.GetHintSettings();
        for (bool value : {h.roomTaskQuestItems, h.roomTaskClickItems, h.roomTaskUseItems, h.invTaskQuestItems,
                           h.invTaskClickItems, h.invTaskUseItems, h.clickUseItems, h.lockedItems, h.magicStarsDoors})
            EXPECT_EQ(value, c.flag);
        EXPECT_EQ(h.questItems, c.quest);
        EXPECT_EQ(h.oneClickItems, c.oneClick);
        EXPECT_EQ(h.excludeItems, c.exclude);
        room.reset();
        // The cases log errors on purpose, and the next one compares the log from its first line.
        log.Clear();
    }
}

} // namespace
