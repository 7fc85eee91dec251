// Loading an investigation: its settings, texts and room classes, creation
// with the guide pages and the find-all location data, closing.
#include "InvestigationTestSupport.h"

#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/Rooms/Locations/CJournal.h"

#include "umbr/util/aRandom.h"

using namespace investtest;

namespace {

// Shared fixture for the load tests. The cases below rewrite the case file, run the load steps and
// read the results back through the investigation's getters.
class InvestigationLoad : public InvestigationTest {
protected:
    // "investigation.txt" in both places, with different texts.
    void WriteTexts()
    {
        // Both files define the same key with different values, so the text that comes back is
        // enough to tell which of the two was read.
        WriteData("GameData/_Investigations/Case/Locale/investigation.txt", "case_title = \"from the folder\"\n");
        WriteData("GameData/Language/English/_Investigations/Case/investigation.txt",
                  "case_title = \"from the language\"\n");
        WriteData("GameData/Language/English/_Investigations/Case/speaks.txt", "speak_hello = \"Hello\"\n");
        WriteData("GameData/Language/English/_Investigations/Case/hints.txt", "hint_one = \"Look up\"\n");
        WriteData("GameData/Language/English/Text/Inv_common.txt", "common_ok = \"OK\"\n");
    }
    // Takes an investigation from Load to Create in the order it needs: the queued loading is run
    // in between, and a Create without a Load before it changes nothing.
    void LoadAndCreate()
    {
        inv->Load(Base, "Case");
        LoadQueued();
        inv->Create();
    }
};

} // namespace

TEST_F(InvestigationLoad, ReadsTheTextsFromTheFolderOnlyInItsOwnLanguage)
{
    // The folder's own texts are used only when InternalLanguage names the running language,
    // English here. Another language or a missing key falls back to the language folder.
    const struct {
        const char* line;
        bool local;
        const char16_t* text;
    } cases[] = {
        {"InternalLanguage = English\n", true, u"from the folder"},
        {"InternalLanguage = German\n", false, u"from the language"},
        {"", false, u"from the language"},
    };
    WriteTexts();
    Make();
    for (const auto& c : cases) {
        WriteCase(std::string("[Main]\n") + c.line);
        inv->Load(Base, "Case");
        EXPECT_EQ(inv->IsLocalTexts(), c.local) << c.line;
        EXPECT_EQ(inv->GetTextPath(0), c.local ? "gamedata:_Investigations/Case/Locale/investigation.txt"
                                               : "language:_Investigations/Case/investigation.txt")
            << c.line;
        EXPECT_EQ(Text("case_title"), c.text) << c.line;
        // Closing drops case_title, so the next case cannot pass on a text left over from this
        // one.
        inv->Close();
    }
}

TEST_F(InvestigationLoad, ReadsItsSettingsAndLogsItsName)
{
    WriteCase("[Main]\nStartRoom = Hall\nMusic = Tension\nDossies = d1, d2\n"
              "[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n"
              "[LoadingScreen]\nTimerDisplay = 2.5\nStartDisplay = 0.25\n"
              "[ClassRoomExt]\nHall = Puzzle\n");
    Make();
    // Clearing first makes sure the line found below was written by this Load.
    log.Clear();
    inv->Load(Base, "Case");
    EXPECT_TRUE(log.HasLine("Load investigation: Case"));
    EXPECT_EQ(inv->GetState(), CInvestigation::StateLoaded);
    EXPECT_EQ(inv->entityName, "Investigation : Case");
    EXPECT_EQ(inv->GetFolder(), "gamedata:_Investigations/Case/");
    EXPECT_EQ(inv->GetStartRoom(), "Hall");
    EXPECT_EQ(inv->GetMusic(), "Tension");
    EXPECT_FLOAT_EQ(inv->GetStartDisplay(), 0.25f);
    EXPECT_FLOAT_EQ(inv->GetTimerDisplay(), 2.5f);
    EXPECT_EQ(inv->GetRoomClass("Hall"), "Puzzle");
    // A room with no entry in [ClassRoomExt] gives the marker NOTEXT, not an empty string.
    EXPECT_EQ(inv->GetRoomClass("Study"), "NOTEXT");
    LoadQueued();
    inv->Create();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateCreated);
    // The list is split at the comma and the blank after it is dropped: "d1, d2" gives "d1" and
    // "d2".
    EXPECT_EQ(inv->GetDossiers(), (std::vector<std::string>{"d1", "d2"}));

    // A second investigation without those keys: no start room, classes gone,
    // the loading-screen values 0.
    WriteData("GameData/_Investigations/Other/_investigation.ini", "[Main]\n");
    WriteData("GameData/_Investigations/Other/_rooms.list", "");
    // There is no Close in between, so Load itself has to replace the old values: StartDisplay
    // must fall from 0.25 to 0 although the new file never mentions it.
    inv->Load(Base, "Other");
    EXPECT_EQ(inv->GetStartRoom(), "");
    EXPECT_EQ(inv->GetRoomClass("Hall"), "NOTEXT");
    EXPECT_FLOAT_EQ(inv->GetStartDisplay(), 0.f);
}

TEST_F(InvestigationLoad, LoadBeforeInitAndCreateOutOfTurnDoNothing)
{
    WriteCase("[Main]\nStartRoom = Hall\n");
    Make();
    // Constructed here directly and never initialised, unlike the one from Make. Load must leave
    // its state and start room untouched.
    CInvestigation fresh;
    fresh.Load(Base, "Case");
    EXPECT_EQ(fresh.GetState(), CInvestigation::StateConstructed);
    EXPECT_EQ(fresh.GetStartRoom(), "");
    // This one is initialised but has nothing loaded, so Create has to leave the state where it
    // was.
    inv->Create();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateInitialised);
}

TEST_F(InvestigationLoad, GuideStartPages)
{
    // The book opens on the guide's first spread whatever SGPages says: the
    // hint turns to SGPages' spread as it opens the guide.
    Make();
    for (const char* pages : {"SGPages = 3\n", "SGPages = 0\n", "SGPages = 2, 5\n", ""}) {
        // [Main] comes last so that the appended SGPages line falls into that section.
        WriteCase(std::string("[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n[Main]\n") + pages);
        // Neither 7 nor 8 is an expected result, so the 0 and 1 below must have been written
        // during this pass. They are set again each time because the pass before left 0 and 1
        // behind.
        g_guideLeftPage = 7;
        g_guideRightPage = 8;
        LoadAndCreate();
        EXPECT_EQ(g_guideLeftPage, 0) << pages;
        EXPECT_EQ(g_guideRightPage, 1) << pages;
    }
}

TEST_F(InvestigationLoad, MapButtonStartsAsTheMapSectionSays)
{
    // Only DisableBtn = 1 turns the button off. No section, a section without the key and an
    // explicit 0 all leave it on.
    const struct {
        const char* map;
        bool enabled;
    } cases[] = {{"", true},
                 {"[Map]\nFarm = Hall\n", true},
                 {"[Map]\nDisableBtn = 1\n", false},
                 {"[Map]\nDisableBtn = 0\n", true}};
    Make();
    for (const auto& c : cases) {
        WriteCase(std::string("[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n[Main]\n") + c.map);
        LoadAndCreate();
        inv->Reset(false);
        EXPECT_EQ(inv->GetState(), CInvestigation::StateReady) << c.map;
        EXPECT_EQ(inv->IsMapEnabled(), c.enabled) << c.map;
        EXPECT_EQ(inv->GetSavedState(), -1);
    }
}

TEST_F(InvestigationLoad, CloseUnloadsTheInvestigationTextsButKeepsConversationsAndHints)
{
    WriteTexts();
    WriteCase("[Main]\n");
    Make();
    inv->Load(Base, "Case");
    for (const char* id : {"case_title", "speak_hello", "hint_one", "common_ok"})
        EXPECT_NE(Text(id), u"<none>") << id;
    inv->Close();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateInitialised);
    EXPECT_EQ(inv->GetName(), "");
    EXPECT_EQ(Text("case_title"), u"<none>");
    EXPECT_EQ(Text("common_ok"), u"<none>");
    EXPECT_EQ(Text("speak_hello"), u"Hello");
    EXPECT_EQ(Text("hint_one"), u"Look up");
}

namespace {

// Adds two rooms with known item counts, Vault with twelve and Safe with two, and switches the
// profile to find-all mode before anything is loaded.
class InvestigationFindAll : public InvestigationLoad {
protected:
    void SetUp() override
    {
        InvestigationLoad::SetUp();
        std::string items;
        for (int i = 1; i <= 12; ++i)
            items += "[I" + std::to_string(i) + "]\nObject = o" + std::to_string(i) + "\n";
        WriteRoom("Rooms", "Vault", 1024, 630, items);
        WriteRoom("CloseUps", "Safe", 300, 200, "[A]\n[B]\n");
        // Takes two of the twelve items out of play, which leaves the 10 expected for Vault.
        WriteData("GameData/_Investigations/FindAll/Vault/Ardelle.ai", "[ROOM]\nNotUseItems = I3, I7\n");
        g_profile.findAllMode = true;
    }
};

} // namespace

TEST_F(InvestigationFindAll, CountsTheItemsLeftAfterNotUseItemsAndDrawsAPersonage)
{
    // Nowhere is listed but has no room data, which covers a location that counts 0 items and
    // still gets a personage.
    WriteCase("[Personages]\nPersonagesList = Mira, Ardelle, Kos\nStartPersonages = Mira\n",
              "Vault\nSafe\nNowhere\n");
    Make();
    // The names expected below hold for this seed and this order of draws. Another random call
    // before them, or a change to the room or personage lists, can shift them.
    a_srand(3);
    LoadAndCreate();
    ASSERT_EQ(inv->GetState(), CInvestigation::StateCreated);
    // Location rooms are loaded one at a time later.
    EXPECT_TRUE(rooms->GetRooms().empty());
    const struct {
        const char* room;
        int count;
    } counts[] = {{"Vault", 10}, {"Safe", 2}, {"Nowhere", 0}, {"GlobalMap", 0}, {"Inventory", 0}, {"Journal", 0}};
    // Only Ardelle has an exclusion file, yet the reduced count is expected for each personage.
    for (const auto& personage : personages->GetPersonages())
        for (const auto& c : counts)
            EXPECT_EQ(personage->GetRoomInfo(c.room).findAllItemsCount, c.count) << personage->GetName() << c.room;
    const auto& shown = inv->GetLocationPersonages();
    EXPECT_EQ(shown.at("Vault"), "Mira");
    // Kos is not among the StartPersonages, so the draw is made from the whole PersonagesList.
    EXPECT_EQ(shown.at("Safe"), "Kos");
    EXPECT_EQ(shown.at("Nowhere"), "Mira");
    // These rooms do have an entry, with an empty name; at() would throw if it were missing.
    for (const char* room : {"GlobalMap", "Inventory", "Journal"})
        EXPECT_EQ(shown.at(room), "") << room;
}

TEST_F(InvestigationFindAll, AnEmptyPersonagePoolShowsNobody)
{
    WriteCase("[Personages]\nPersonagesList =\n", "Vault\n");
    Make();
    LoadAndCreate();
    EXPECT_EQ(inv->GetState(), CInvestigation::StateCreated);
    // The location keeps its entry even with nobody to draw, so a lookup by room name still works.
    EXPECT_EQ(inv->GetLocationPersonages().at("Vault"), "");
}

TEST_F(InvestigationFindAll, ALoadedLocationIsEnteredCentredWithItsTask)
{
    // TraceRoom records its entries in roomTrace, which is checked at the end.
    WriteData("GameData/_Locations/Rooms/Vault/room.ini", "[Room]\nClass = TraceRoom\nRoomSize = 1024 630\n");
    WriteCase("[Personages]\nPersonagesList = Mira\nStartPersonages = Mira\n", "Vault\n");
    Make();
    LoadAndCreate();
    inv->Reset(false);
    inv->Entry();
    // With no StartRoom in find-all mode, Entry enters no room and the state stays at ready until
    // a location is handed over.
    ASSERT_EQ(inv->GetState(), CInvestigation::StateReady);
    // The game in progress loads the location the map chose, then hands it over.
    ASSERT_TRUE(rooms->AddRoom("Vault", "gamedata:_Investigations/Case/Vault/", inv.get()));
    LoadQueued();
    inv->SetLocationToLoad("Vault");
    // The saved state is the one returned to after the handover, so it is set before switching to
    // the loading state.
    inv->SetSavedState(CInvestigation::StatePlaying);
    inv->SetState(CInvestigation::StateLoadLocation);
    roomTrace.clear();
    inv->OnLocationLoaded();
    EXPECT_EQ(inv->GetState(), CInvestigation::StatePlaying);
    ASSERT_EQ(inv->GetCurrentRoom(), rooms->GetRoom("Vault"));
    EXPECT_EQ(inv->roomChanges, 1);
    EXPECT_EQ(roomTrace, (std::vector<std::string>{"enter:Vault"}));
    // Centred in the whole area.
    EXPECT_FLOAT_EQ(inv->GetCurrentRoom()->GetPosition().y, 69.f);
    // The view rectangle must move along with the position.
    EXPECT_EQ(inv->GetCurrentRoom()->GetViewRect().y, 69);
}
