/*
 * Writes small layout scripts to files, loads them through a real GUI::Server and checks the
 * widgets, the shared declarations and the exact log lines that come out. The fixture builds a
 * server over fake images and silent sounds, and adds a widget class that records its Initialize
 * calls in a global list. Tests load a script, then read the tree through Find and Names and the
 * messages through TakeLog. TakeLog also empties the log, so where it is called decides which
 * messages the next check sees. The last test needs no server and asks the widget factory
 * directly.
 */
#include "umbr/gui/testing/GuiTestSupport.h"

#include "umbr/gui/MouseCursor.h"
#include "umbr/gui/Region.h"
#include "umbr/gui/Server.h"
#include "umbr/gui/Style.h"
#include "umbr/gui/Window.h"
#include "umbr/gui/WidgetFactory.h"
#include "umbr/sound/aSound.h"

using namespace testkit::gui;
using GUI::Widget;

namespace {

// Writes down the order of Initialize calls.
std::vector<std::string> g_initialized;
// Made from scripts through the key "probe", which the fixture registers. Names are added to a
// global list that outlives a test, so a test that reads it has to clear it first.
class Probe : public Widget {
public:
    using Widget::Widget;
    const char* GetTypeName() const override { return "Probe"; }
    void Initialize() override
    {
        // The base call comes before the recording. If Widget::Initialize went down into the
        // children, they would be listed ahead of their parent, and InitializeWidgetsOrder would
        // see it.
        Widget::Initialize();
        g_initialized.push_back(GetName());
    }
};

class GUIServerScripts : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The factory is shared by the tests of a process, so from the second test on the key is
        // already taken and RegisterClass refuses it. The class from the first call stays
        // registered, which is why the result is not checked.
        GUI::WidgetFactory::GetInstance().RegisterClass<Probe>("probe");
        // The server gets the addresses of the two members, so they have to live as long as it
        // does.
        server = std::make_unique<GUI::Server>(&images, &sounds);
        // Drops what the set-up logged, so that a test's first TakeLog starts with its own lines.
        TakeLog();
    }
    void TearDown() override
    {
        // Reverse of SetUp: the server is destroyed while the base fixture is still in place.
        server.reset();
        GuiTest::TearDown();
    }
    // The true makes the search go below the direct children, so a widget inside a window is found
    // from the root as well. Gives null when there is none.
    Widget* Find(const std::string& name) const { return server->GetRoot()->FindChild(name, true); }
    // Takes the direct children alone, in their stored order, so one comparison shows the nesting,
    // the order of creation and the generated names.
    static std::vector<std::string> Names(const Widget* w)
    {
        std::vector<std::string> out;
        for (const Widget* c : w->GetChildren())
            out.push_back(c->GetName());
        return out;
    }

    FakeImages images;
    NoSounds sounds;
    // Declared after the images and sounds: members are destroyed in reverse order, so the server
    // would go first even without the reset in TearDown.
    std::unique_ptr<GUI::Server> server;
};

} // namespace

// Covers one script with an include, a macro, templates, nested widgets and blocks that cannot be
// built. A bad block or parameter is logged and loading goes on with what follows it.
TEST_F(GUIServerScripts, LayoutBuildsTheTree)
{
    // PANEL_W is defined here and used between dollar signs inside the template; its quotes do not
    // become part of the value, so AreaRect reads 0 0 300 200.
    Write("common.agui", "; shared pieces\n"
                         "#define PANEL_W \"300\"\n"
                         "template big\n{\n  AreaRect 0 0 $PANEL_W$ 200\n  Tag 1\n  Cursor hand\n}\n");
    const std::string main = Write("main.agui", "#include \"" + Path("common.agui") +
                                                    "\"\n"
                                                    "Tag 99\n" // outside every block: ignored
                                                    "template tagged\n{\n\tTag 2\n\tAlpha 0.5\n}\n"
                                                    "window main <big> <tagged>\n"
                                                    "{\n"
                                                    "  Text \"Hello   world\"\n"
                                                    "  Cursor   a  b   c\n"
                                                    "  Alpha 0.75\n"
                                                    "  Parent\n"
                                                    "  widget\n  {\n    Tag 7\n  }\n"
                                                    "  window x\n  {\n  }\n"
                                                    "  widget <tagged>\n  {\n  }\n"
                                                    "  widget named <nope> bad\n  {\n  }\n"
                                                    "  style inner\n  {\n    Image nothing\n  }\n"
                                                    "  ButtonBase bb\n  {\n    Tag 3\n"
                                                    "    widget nested\n    {\n    }\n  }\n"
                                                    "}\n");
    server->Load(main);
    const std::vector<std::string> log = TakeLog();

    Widget* w = Find("main");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->GetTypeName(), "Window");
    EXPECT_EQ(w->GetParent(), server->GetRoot());
    EXPECT_EQ(w->GetArea(), aRect(0, 0, 300, 200));
    EXPECT_EQ(w->GetTag(), 2);                    // the second template wins
    EXPECT_FLOAT_EQ(w->GetAlpha(true), 0.75f);    // the block's own line wins
    EXPECT_EQ(w->GetText(), u"Hello   world");    // a quoted token keeps its blanks
    EXPECT_EQ(w->GetCursorName(), "a b c");       // runs of blanks collapse
    EXPECT_EQ(w->Get("Parent"), "");
    // The single letter in "window x" is not taken as a name, so that window is numbered like the
    // unnamed ones and becomes auto0001. "named" uses up no number.
    EXPECT_EQ(Names(w), (std::vector<std::string>{"auto0000", "auto0001", "auto0002", "named"}));
    EXPECT_EQ(Find("auto0000")->GetTag(), 7);
    EXPECT_STREQ(Find("auto0001")->GetTypeName(), "Window");
    EXPECT_EQ(Find("auto0002")->GetTag(), 2);
    // The class of the block around it is not registered, so the whole block is passed over,
    // nested widgets included. Its Tag 3 does not fall through to "main" either, which keeps Tag
    // 2.
    EXPECT_EQ(Find("nested"), nullptr);
    EXPECT_EQ(server->GetRoot()->GetTag(), 0);

    // Invalid parameter 1 is the "x" that was not accepted as a name; invalid parameter 2 is
    // "bad", which follows <nope>. A style inside a widget block is looked up as a widget class,
    // hence the message about class 'style'.
    for (const char* line : {
             "Created new Window 'main'",
             "Created new Widget 'auto0000'",
             "Created new Window 'auto0001'",
             "Server - invalid template parameter 1",
             "Server::ApplyTemplate - template 'nope' not found",
             "Server - invalid template parameter 2",
             "WidgetFactory::NewWidget - cannot create widget 'inner' of unregistered class 'style'",
             "WidgetFactory::NewWidget - cannot create widget 'bb' of unregistered class 'ButtonBase'",
         })
        EXPECT_EQ(CountLines(log, line), 1) << line;
    EXPECT_EQ(log.front(), "GUI script '" + main + "' parsing started");
    EXPECT_EQ(log.back(), "GUI script '" + main + "' parsing finished");
    EXPECT_EQ(CountLines(log, "PropertySet::Set - property 'Image' not found"), 0); // skipped with its block
    EXPECT_EQ(CountLines(log, "PropertySet::Set - property 'Tag' not found"), 0);
}

// The counter behind the automatic names belongs to the server and not to a script: the second
// load goes on at 0002 and so cannot repeat a name from the first.
TEST_F(GUIServerScripts, AutoNamesContinueAcrossScripts)
{
    server->Load(Write("one.agui", "widget\n{\n}\nwidget\n{\n}\n"));
    // An unknown template costs a log line but the widget is still created. "w" is too short to be
    // a name and gives auto0003, while "ww" is kept.
    server->Load(Write("two.agui", "probe <t>\n{\n}\nwindow w\n{\n}\nwindow ww\n{\n}\n"));
    EXPECT_EQ(Names(server->GetRoot()), (std::vector<std::string>{"auto0000", "auto0001", "auto0002", "auto0003", "ww"}));
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(CountLines(log, "Created new Probe 'auto0002'"), 1);
    EXPECT_EQ(CountLines(log, "Server::ApplyTemplate - template 't' not found"), 1);
}

// Declares a region, style, cursor and template, then declares them again in another letter case.
// The second load must change none of them.
TEST_F(GUIServerScripts, DeclarationsAndDuplicates)
{
    // The style looks its image up during the load, so the image has to be there before it.
    images.images["frame"] = std::make_unique<aImage>();
    server->Load(Write("one.agui", "regionlist\n{\n  hole " + Path("missing.bmp") +
                                       "\n  short\n}\n"
                                       "style panel\n{\n  Image frame\n  AutoSlice 0 0 96 48\n  EdgeGlobal tile\n"
                                       "  FillType stretch\n}\n"
                                       "cursor hand\n{\n  HotSpot 3.9 7.2\n}\n"
                                       "template t\n{\n  Tag 5\n}\n"
                                       "style\n{\n}\n"
                                       "window panelwin\n{\n  NormalStyle PANEL\n  Region hole\n  AreaRect 0 0 50 50\n"
                                       "  window inner\n  {\n    style nested\n    {\n    }\n  }\n}\n"));
    // The messages of the first script, such as those for the missing bitmap and the nameless
    // style, are not under test here.
    TakeLog();
    server->Load(Write("two.agui", "regionlist\n{\n  HOLE other.bmp\n}\n"
                                   "style Panel\n{\n  Image none\n}\n"
                                   "cursor HAND\n{\n  HotSpot 1 1\n}\n"
                                   "template T\n{\n  Tag 6\n}\n"
                                   "cursor\n{\n}\n"
                                   "template\n{\n}\n"
                                   "style s2\n{\n  window inside\n  {\n  }\n}\n"));
    const std::vector<std::string> log = TakeLog();
    // The whole log is compared, so missing lines count too. Nothing asks for the image 'none', so
    // the refused style's block is not applied, and no widget 'inside' is reported, so a window
    // within a style block is not created.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "GUI script '" + Path("two.agui") + "' parsing started",
                       "Server - region with name 'HOLE' already exists",
                       "Server - style 'Panel' already exists",
                       "Server - mouse cursor 'HAND' already exists",
                       "Server - template 'T' already exists",
                       "Server - mouse cursor name not specified in section header",
                       "Server. Template name not specified section header",
                       "FakeImages: no image ''", // s2 names no image
                       "GUI::Server::GetImage - image \"\" not found!",
                       "Style::MakeFromScript - invalid NAME = ''",
                       "Style::MakeFromScript - invalid NAME = ''",
                       "Style::MakeFromScript - invalid NAME = ''",
                       "Style::MakeFromScript - invalid NAME = ''",
                       "Style::MakeFromScript - invalid FillType = ''",
                       "GUI script '" + Path("two.agui") + "' parsing finished",
                   }));

    // The first declarations stay.
    GUI::Style* style = server->GetStyle("PANEL");
    // Declared as "panel" and found as "PANEL": names are compared without regard to case.
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetImage(), images.images["frame"].get());
    // AutoSlice cuts the 96 x 48 area into three by three equal parts of 32 x 16. The top right
    // one starts at x = 2 * 32 = 64.
    EXPECT_EQ(style->GetTopRight(), aRect(64, 0, 32, 16));
    // EdgeGlobal sets the edges together; the left one is read as a sample.
    EXPECT_EQ(style->GetEdgeType(GUI::Style::EdgeLeft), GUI::Style::FillTile);
    GUI::MouseCursor* cursor = server->GetMouseCursor("hand");
    ASSERT_NE(cursor, nullptr);
    // The fractions are cut off, not rounded: 3.9 gives 3.
    EXPECT_EQ(cursor->GetHotSpotX(), 3);
    EXPECT_EQ(cursor->GetHotSpotY(), 7);
    Widget* probe = server->GetRoot()->AddChild(std::make_unique<Widget>("p"));
    // Tag 5 comes from the first "t"; the refused "T" would have given 6. A single letter is a
    // valid name for a template, unlike for a widget.
    server->ApplyTemplate("t", probe);
    EXPECT_EQ(probe->Get("Tag"), "5");

    // A region whose bitmap was missing is kept and never hit.
    GUI::Region* region = server->GetRegion("hole");
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(region->HasMask());
    auto* window = dynamic_cast<GUI::Window*>(Find("panelwin"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRegion(), region);
    EXPECT_EQ(window->GetNormalStyle(), style);
    // The root has to cover the point, or the miss would prove nothing. (10, 10) lies inside the
    // 50 x 50 window, so it is the region without a mask that turns the hit down.
    server->GetRoot()->SetArea(aRect(0, 0, 100, 100));
    EXPECT_EQ(server->GetRoot()->GetChildAt(10, 10, true, true), nullptr);
    EXPECT_NE(Find("inner"), nullptr);

    // Look-ups of missing names.
    EXPECT_EQ(server->GetStyle("x"), nullptr);
    EXPECT_EQ(server->GetRegion("x"), nullptr);
    EXPECT_EQ(server->GetFont("x"), nullptr);
    EXPECT_EQ(server->GetMouseCursor("x"), nullptr);
    EXPECT_EQ(server->NewSound("x"), nullptr);
    // Each miss returns null and logs one line. The log was last emptied before the successful
    // look-ups and ApplyTemplate above, so those must have logged nothing.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Server::GetStyle - style 'x' not found!",
                                                   "Server::GetRegion - region 'x' not found!",
                                                   "Server::GetFont - font 'x' not found!",
                                                   "Server::GetMouseCursor - mouse cursor 'x' not found!",
                                                   "Server::NewSound - sound 'x' not found!"}));
}

// The description file none.ini is not written here, yet "main" still gets a font object. A second
// declaration must leave that object in place.
TEST_F(GUIServerScripts, FontsByDescriptionFileFirstOneWins)
{
    const std::string list = "fontlist\n{\n  main " + Path("none.ini") + "\n  lonely\n}\n";
    server->Load(Write("one.agui", list));
    aFont* first = server->GetFont("MAIN");
    ASSERT_NE(first, nullptr);
    TakeLog();
    server->Load(Write("two.agui", list));
    EXPECT_EQ(CountLines(TakeLog(), "Server - font with name 'main' already exists"), 1);
    // Compares pointers, not contents: a font pointer obtained before the second load still refers
    // to the font in use.
    EXPECT_EQ(server->GetFont("main"), first);
}

TEST_F(GUIServerScripts, InitializeWidgetsOrder)
{
    server->Load(Write("tree.agui", "probe AA\n{\n  probe A1\n  {\n  }\n  probe A2\n  {\n  }\n}\n"
                                    "probe BB\n{\n  probe B1\n  {\n  }\n}\n"));
    // Other tests create probes as well, and the list is global, so earlier entries are dropped
    // before the call under test.
    g_initialized.clear();
    server->InitializeWidgets();
    // A parent comes before its children, and siblings run from the last to the first: BB before
    // AA, A2 before A1.
    EXPECT_EQ(g_initialized, (std::vector<std::string>{"BB", "B1", "AA", "A2", "A1"}));
}

// Keys are matched without regard to case, while type names are exact: "WiNdOw" creates a Window,
// but IsType("window") is false.
TEST(GUIWidgetFactory, KeysWithoutCase)
{
    GUI::WidgetFactory& factory = GUI::WidgetFactory::GetInstance();
    std::unique_ptr<Widget> window = factory.NewWidget("WiNdOw", "w");
    ASSERT_TRUE(window);
    EXPECT_STREQ(window->GetTypeName(), "Window");
    EXPECT_TRUE(window->IsType("Window"));
    EXPECT_FALSE(window->IsType("window"));
    EXPECT_EQ(factory.NewWidget("ButtonBase", "b"), nullptr);
    // "widget" is already registered and differs in case alone, so the second registration is
    // refused.
    EXPECT_FALSE(factory.RegisterClass<Widget>("WIDGET"));
    for (auto [key, type] : std::vector<std::pair<const char*, const char*>>{
             {"checkbox", "Checkbox"}, {"editbox", "Editbox"}, {"imagebutton", "ImageButton"}, {"optionbutton", "OptionButton"},
             {"radiobutton", "RadioButton"}, {"scrollbar", "Scrollbar"}, {"shape", "Shape"}, {"slider", "Slider"},
             {"spinner", "Spinner"}, {"staticanim", "StaticAnim"}, {"staticimage", "StaticImage"},
             {"statictext", "StaticText"}, {"stylebutton", "StyleButton"}, {"tooltip", "Tooltip"},
             {"widget", "Widget"}, {"window", "Window"}}) {
        std::unique_ptr<Widget> w = factory.NewWidget(key, "name");
        ASSERT_TRUE(w) << key;
        EXPECT_STREQ(w->GetTypeName(), type);
    }
}
