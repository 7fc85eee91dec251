// The map: locations and their buttons, numbers and completed marks, clicks,
// the find-all count and the two layouts.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"

using namespace dialogstest;

namespace {

// "Farm" has the find-all widgets, "Lake" only its button; "Mill" has widgets but no button.
const char* MapLayout = R"(
widget Map
{
    AreaRect    0 0 1024 768
    Visible     0
    widget Locations
    {
        AreaRect    0 0 1024 700
        widget Farm
        {
            AreaRect 100 100 100 100
        }
        statictext FarmNumber
        {
            AreaRect 100 200 50 20
        }
        statictext FarmNumberText
        {
            AreaRect 150 200 50 20
        }
        widget FarmCompleted
        {
            AreaRect 100 100 40 40
        }
        widget Lake
        {
            AreaRect 400 100 100 100
        }
        widget MillNumber
        {
            AreaRect 700 200 50 20
        }
        statictext AllObjectNotFound
        {
            AreaRect 0 650 400 40
        }
    }
    widget LocationInfo
    {
        AreaRect    0 700 1024 68
        widget FarmInfo
        {
            AreaRect 0 0 100 68
        }
        widget LakeInfo
        {
            AreaRect 100 0 100 68
        }
    }
}
widget MapCE
{
    AreaRect    0 0 1024 768
    Visible     0
    widget Locations
    {
        AreaRect 0 0 10 10
    }
    widget LocationInfo
    {
        AreaRect 0 0 10 10
    }
}
)";

class MapTest : public DialogsTest {
protected:
    CDialogMap& Map() { return set->map; }
    // The text file is written before Build so that the find-all text is in place when the servers
    // and dialogs are set up.
    void BuildMap()
    {
        WriteData("GameData/Language/English/Text/Main.txt", "map_find_all = \"%d to find\"\n");
        Build(MapLayout);
    }
    // Tells the widget's own visibility: "Farm" counts as shown even while the map around it has
    // not been opened.
    bool Shown(const char* name) { return Find(name)->IsVisible(true); }
};

// Both layouts have children named "Locations" and "LocationInfo", so each map has to keep to its
// own window.
TEST_F(MapTest, TwoInstancesTakeTheirLayouts)
{
    BuildMap();
    EXPECT_EQ(set->map.GetWindow(), Find("Map"));
    EXPECT_EQ(set->mapCE.GetWindow(), Find("MapCE"));
    EXPECT_EQ(set->map.GetState(), 1);
    EXPECT_EQ(set->mapCE.GetState(), 1);
}

TEST_F(MapTest, AddLocationShowsOrForgetsTheButton)
{
    BuildMap();
    Map().ClearLocations();
    EXPECT_TRUE(Map().AddLocation("Farm", "FarmYard"));
    EXPECT_TRUE(Shown("Farm"));
    EXPECT_TRUE(Shown("FarmInfo"));
    EXPECT_TRUE(Shown("FarmNumber"));
    EXPECT_FALSE(Shown("FarmCompleted"));
    // No button: false, nothing kept, yet the number widgets are shown.
    EXPECT_FALSE(Map().AddLocation("Mill", "MillRoom"));
    EXPECT_TRUE(Shown("MillNumber"));

    // The entrance "NULL" removes a location: its button and info are hidden and the result is
    // false, but the number widgets stay visible.
    EXPECT_FALSE(Map().AddLocation("Farm", "NULL"));
    EXPECT_FALSE(Shown("Farm"));
    EXPECT_FALSE(Shown("FarmInfo"));
    EXPECT_TRUE(Shown("FarmNumber"));
    EXPECT_TRUE(Shown("FarmNumberText"));
    EXPECT_FALSE(Shown("FarmCompleted"));
    // The stale entry shows that GetLocations replaces the content of the map it is given. Neither
    // the removed Farm nor the buttonless Mill may be listed.
    std::map<std::string, std::string> locations{{"stale", "x"}};
    Map().GetLocations(locations);
    EXPECT_TRUE(locations.empty());
}

// Lake is added first, yet Farm gets the number and the mark: a shared entrance is resolved by
// location name, not by the order of adding.
TEST_F(MapTest, SharedEntranceActsOnTheFirstInNameOrder)
{
    BuildMap();
    Map().ClearLocations();
    Map().AddLocation("Lake", "Yard");
    Map().AddLocation("Farm", "Yard");
    Map().SetLocationNumber("Yard", 12);
    EXPECT_EQ(Find("FarmNumberText")->GetText(), u"12");
    // Completing a location disables its button and swaps its number widgets for the completed
    // mark.
    Map().SetLocationCompleted("Yard");
    EXPECT_FALSE(Find("Farm")->IsEnabled(true));
    EXPECT_TRUE(Find("Lake")->IsEnabled(true));
    EXPECT_FALSE(Shown("FarmNumber"));
    EXPECT_FALSE(Shown("FarmNumberText"));
    EXPECT_TRUE(Shown("FarmCompleted"));
    // An unknown entrance is ignored by both calls; the completed list still holds one entry, the
    // entrance "Yard" and not the name "Farm".
    Map().SetLocationCompleted("Nowhere");
    Map().SetLocationNumber("Nowhere", 3);
    EXPECT_EQ(Map().GetCompletedLocations(), std::vector<std::string>{"Yard"});

    // Rebuilding from its own map keeps the buttons and clears the completed marks.
    std::map<std::string, std::string> locations;
    Map().GetLocations(locations);
    // SetLocations gets a copy taken through GetLocations; both locations must survive the round
    // trip under their shared entrance.
    Map().SetLocations(locations);
    std::map<std::string, std::string> again;
    Map().GetLocations(again);
    EXPECT_EQ(again, locations);
    EXPECT_EQ(again.size(), 2u);
    EXPECT_TRUE(Map().GetCompletedLocations().empty());
    EXPECT_TRUE(Find("Farm")->IsEnabled(true));
    EXPECT_TRUE(Shown("Farm"));
    EXPECT_FALSE(Shown("FarmCompleted"));
    EXPECT_TRUE(Shown("AllObjectNotFound"));
}

TEST_F(MapTest, ClickOnAListedLocationGivesItsEntranceAndTheCodeStays)
{
    BuildMap();
    Map().ClearLocations();
    Map().AddLocation("Farm", "FarmYard");
    Map().AddLocation("Farm", "FarmYard"); // a second subscription does the same
    Map().AddLocation("Lake", "Shore");
    // Lake is added and then removed, so its button has a click handler but is hidden and no
    // longer listed.
    Map().AddLocation("Lake", "NULL");
    Map().Show();
    // The point lies inside Lake's rectangle, 400 to 500 across and 100 to 200 down. The code
    // stays 2, as Show left it, and no entrance is selected.
    ClickAt(450, 150); // the hidden lake
    EXPECT_EQ(Map().GetState(), 2);
    EXPECT_EQ(Map().GetSelectedEntrance(), "");
    ClickAt(150, 150);
    // A click on a listed location gives code 3, and neither drawing nor a step resets it.
    EXPECT_EQ(Map().GetState(), 3);
    EXPECT_EQ(Map().GetSelectedEntrance(), "FarmYard");
    Draw();
    Step();
    EXPECT_EQ(Map().GetState(), 3);

}

// The global map room's "accepted" code on a map of its own.
class RoomWritesState : public CDialogMap {
public:
    // m_state is reachable from a derived class, so the test can set a code that no click on the
    // map gives here.
    void Write(int code) { m_state = code; }
};

TEST_F(MapTest, CodeWrittenByTheMapRoomStays)
{
    BuildMap();
    RoomWritesState map;
    // This map is not one of the fixture's set, so it needs its own initialisation before Show.
    map.OneTimeInitMap(false);
    map.Show();
    map.Write(4);
    // Several frames pass to show that neither stepping nor drawing overwrites the written code;
    // only Hide brings back 1.
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        Draw();
    }
    EXPECT_EQ(map.GetState(), 4);
    map.Hide();
    EXPECT_EQ(map.GetState(), 1);
}

TEST_F(MapTest, FindAllCountUsesTheText)
{
    BuildMap();
    // 0 is not a special case: it goes through the same text as any other count.
    for (int count : {0, 7}) {
        Map().SetFindAllCount(count);
        EXPECT_EQ(Find("AllObjectNotFound")->GetText(), (count ? u"7 to find" : u"0 to find"));
    }
}

// The text is used as a format only if it has exactly one plain %d or %i; a small width and %% are
// allowed. Anything else is shown unchanged and logged.
TEST_F(MapTest, AFindAllTextIsAFormatOnlyForOneCount)
{
    struct Case {
        const char* text;
        std::u16string shown;
        bool logged;
    };
    // With count 7, "%3d" pads to three places, giving two spaces and the 7, and "%%" prints one
    // percent sign. The huge width and precision are refused although each has a single count.
    const Case cases[] = {
        {"%d to find", u"7 to find", false},
        {"Left: %i", u"Left: 7", false},
        {"%3d left, 100%%", u"  7 left, 100%", false},
        {"%s to find", u"%s to find", true},
        {"%d of %d", u"%d of %d", true},
        {"%n%d", u"%n%d", true},
        {"%ld left", u"%ld left", true},
        {"%*d left", u"%*d left", true},
        {"%999999999d", u"%999999999d", true},
        {"%.999999999d", u"%.999999999d", true},
        {"Nothing counted", u"Nothing counted", true},
        {"trailing %", u"trailing %", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteData("GameData/Language/English/Text/Main.txt", std::string("map_find_all = \"") + c.text + "\"\n");
        Build(MapLayout);
        // Cleared after Build, so that only lines logged by SetFindAllCount are checked.
        log.Clear();
        Map().SetFindAllCount(7);
        EXPECT_EQ(Find("AllObjectNotFound")->GetText(), c.shown);
        // Compared with the flag in both directions: a good format must not log the line either.
        EXPECT_EQ(log.HasLine(std::string("CDialogMap::SetFindAllCount(). Text 'map_find_all' is not a format of one "
                                          "count: '") +
                              c.text + "'"),
                  c.logged)
            << log.Text();
        // The servers are dropped so that the next case's Build starts afresh with the text it has
        // just written.
        DropServers();
    }
}

} // namespace
