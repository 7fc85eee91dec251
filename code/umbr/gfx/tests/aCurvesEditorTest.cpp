/*
 * Exercises the curves editor and its context menus against a headless 800 x 600 graphics server
 * and a pinned desktop size. The fixture creates the servers only when a test calls Servers(), so
 * one test can also watch the editor run without them. Curve files are built as byte blocks,
 * written under the test's folder and loaded as a numbered series. The menus share one static
 * font, item height and use count, so a menu must be alive before the font is used, and a test can
 * change what later layouts measure.
 */
#include "CurveTestSupport.h"

#include "platform/gfx/Display.h"
#include "umbr/gfx/aCurvesEditor.h"
#include "umbr/gfx/aGraphServer.h"
#include "umbr/kernel/aApplication.h"

using curvetest::Block;

namespace {

// Gives the application an input server that reports no pressed key and no exclusive mouse, so the
// editor finds one without real devices.
class NoInput : public aInputServerInterface {
public:
    void Update() override {}
    int GetKeyState(int) const override { return Up; }
    bool IsMouseExclusive() const override { return false; }
};

// With a headless graphics server of 800 x 600, an application and an input server.
class aCurvesEditorTest : public curvetest::LogFolderTest {
protected:
    // Both stay null until Servers() runs.
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<aApplication> app;

    void SetUp() override
    {
        LogFolderTest::SetUp();
        // Pins the desktop so that results do not depend on the monitor of the machine running the
        // tests.
        plat::gfx::display::Override o;
        o.desktop = {1920, 1080, 60, plat::gfx::Format::X8R8G8B8};
        o.workArea = {0, 0, 1920, 1040};
        plat::gfx::display::SetOverride(&o);
    }
    void TearDown() override
    {
        // The application goes before the graphics server, the reverse of Servers(), and both go
        // before the display override is lifted. Resetting a null pointer does nothing, so tests
        // that never called Servers() pass through here too.
        app.reset();
        graph.reset();
        plat::gfx::display::SetOverride(nullptr);
        LogFolderTest::TearDown();
    }
    void Servers()
    {
        // The graphics server comes first so that it stays headless.
        graph = std::make_unique<aGraphServer>(800, 600, false, false, true, "", 101, false, true);
        app = std::make_unique<aApplication>();
        app->SetInputServer(std::make_unique<NoInput>());
    }
    // Loads "Curves/trajectory_%u.data" from 0 until one fails, as the game does.
    size_t LoadSeries(aCurvesEditor& editor)
    {
        // The number of the first failing file is also the count of loaded ones: with files 0 and
        // 1 present, 2 fails and 2 is returned. Nothing but a failed load ends the loop.
        for (unsigned n = 0;; ++n) {
            const std::string name = (root / ("Curves/trajectory_" + std::to_string(n) + ".data")).string();
            if (!editor.LoadCurve(name))
                return n;
        }
    }
    int MeasureWidth(const std::string& text)
    {
        plat::gfx::Rect rect;
        // CalcRect has the text's size written to rect. This needs Servers() and a living menu,
        // because the shared font is null without one.
        aContextMenu::GetFont()->DrawText(graph->getDevice(), text, rect, plat::gfx::Font::CalcRect, 0xFF000000);
        return rect.width;
    }
};

// Same fixture under another suite name, for tests of the menu alone.
class aContextMenuTest : public aCurvesEditorTest {};

} // namespace

TEST_F(aCurvesEditorTest, MenusAreBuilt)
{
    Servers();
    // Taken after the servers are up, so that only lines logged by the editor itself would change
    // the size.
    const size_t logged = log.Text().size();
    {
        // The inner scope destroys the editor, and with it its menus, before the use count is
        // checked below.
        aCurvesEditor editor;
        EXPECT_EQ(log.Text().size(), logged); // nothing missing
        EXPECT_EQ(editor.GetScreenWidth(), 800);
        EXPECT_EQ(editor.GetCommands().size(), 21u);
        EXPECT_EQ(editor.GetCommands().at(aCurvesEditor::ShowSelectedNodes), "Показывать выделенные узлы");
        EXPECT_EQ(editor.GetCommands().at(aCurvesEditor::Separator), "");
        EXPECT_EQ(editor.GetDisplayMode(), 2);

        // Shared font: Arial 16, item height 19.
        ASSERT_NE(aContextMenu::GetFont(), nullptr);
        EXPECT_EQ(aContextMenu::GetFont()->Desc().height, 16);
        EXPECT_EQ(aContextMenu::GetFont()->Desc().weight, 400);
        EXPECT_EQ(aContextMenu::GetItemHeight(), 19);
        // One use each for the display menu and the main menu.
        EXPECT_EQ(aContextMenu::GetUseCount(), 2);

        const aContextMenu& display = editor.GetDisplayMenu();
        EXPECT_EQ(display.GetBoundsWidth(), 800);
        EXPECT_EQ(display.GetBoundsHeight(), 600);
        ASSERT_EQ(display.GetRows().size(), 3u);
        // The first row starts 4 below the top and each next one is an item height of 19 further
        // down.
        const float ys[] = {4, 23, 42};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(display.GetRows()[i].id, int32_t(i));
            EXPECT_EQ(display.GetRows()[i].y, ys[i]);
            EXPECT_TRUE(display.GetRows()[i].enabled);
            // Only the last row is checked, in line with display mode 2 above.
            EXPECT_EQ(display.GetRows()[i].checked, i == 2);
            EXPECT_EQ(display.GetItems().at(int32_t(i)).state, aContextMenu::Radio);
        }
        // 4 above, three rows of 19 and 4 below: 4 + 57 + 4 = 65.
        EXPECT_EQ(display.GetHeight(), 65.f);
        const int measured = MeasureWidth("Показывать выделенные узлы");
        // Guards the next check, which would also hold if both measurements had failed and
        // returned 0.
        EXPECT_GT(measured, 100);
        EXPECT_EQ(display.GetWidth(), float(measured + 2 * 16 + 8));

        const aContextMenu& main = editor.GetMainMenu();
        const std::pair<int32_t, int32_t> states[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1},
                                                      {7, 0}, {13, 1}, {14, 1}, {18, 0}, {19, 3}, {255, 0}};
        for (auto [id, state] : states)
            EXPECT_EQ(main.GetItems().at(id).state, state) << id;
        EXPECT_EQ(main.GetItems().at(19).submenu, &display);
        // Unlike the display menu, the main menu has no rows until Layout is called on it.
        EXPECT_TRUE(main.GetRows().empty());
    }
    // The shared font is released with the last menu that uses it.
    EXPECT_EQ(aContextMenu::GetUseCount(), 0);
    EXPECT_EQ(aContextMenu::GetFont(), nullptr);
}

TEST_F(aCurvesEditorTest, MissingServersAreLogged)
{
    {
        aCurvesEditor editor;
        // The editor has two menus, yet each aContextMenu line is expected once, not once per
        // menu.
        for (const char* line : {"aCurvesEditor. Error, aApplication object not created!",
                                 "aCurvesEditor. Error, aGraphServer object not created!",
                                 "aCurvesEditor. Error, aInputServer object not created!",
                                 "aContextMenu. Error, aApplication object not created!",
                                 "aContextMenu. Error, aGraphServer object not created!",
                                 "aContextMenu. Error, aInputServer object not created!"})
            EXPECT_EQ(log.CountLines(line), 1u) << line;
        // Still usable: rows without a font measure 0.
        EXPECT_EQ(editor.GetDisplayMenu().GetHeight(), 65.f);
        // Only the fixed part of the width is left: 0 + 2 * 16 + 8 = 40. The height above still
        // counts 19 per row.
        EXPECT_EQ(editor.GetDisplayMenu().GetWidth(), 40.f);
        curvetest::LogFolderTest::WriteFile("Curves/trajectory_0.data", Block(2, 0, {{0, 0}, {1, 1}}));
        EXPECT_EQ(LoadSeries(editor), 1u);
    }
    // An application without an input server.
    aApplication application;
    aCurvesEditor editor;
    // The counts run over both editors, as they write to the same log. The application now exists,
    // so its line stays at 1, while the missing input server is reported a second time.
    EXPECT_EQ(log.CountLines("aCurvesEditor. Error, aApplication object not created!"), 1u);
    EXPECT_EQ(log.CountLines("aCurvesEditor. Error, aInputServer object not created!"), 2u);
}

TEST_F(aContextMenuTest, LayoutAndRadioRuns)
{
    Servers();
    aContextMenu::CommandTable table = {{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}, {5, "five"}, {6, "six"},
                                        {255, ""}};
    aContextMenu menu;
    // 255 is passed as the separator's id; 300 and 200 are the bounds.
    menu.Init(table, 255, 300, 200);
    EXPECT_EQ(menu.GetBoundsWidth(), 300);
    for (int32_t id : {2, 3, 4, 5})
        menu.SetItemState(id, aContextMenu::Radio);
    menu.SetItemState(1, aContextMenu::Check);
    menu.SetItemState(77, aContextMenu::Radio); // not an item: ignored
    EXPECT_EQ(menu.GetItems().count(77), 0u);

    // Rows: check 1, radios 2 3, separator, radios 4 5, plain 6.
    menu.Layout({1, 2, 3, 255, 4, 5, 6, -1, 3});
    // The seven ids before -1 give seven rows, the separator included; -1 and the 3 after it add
    // none.
    ASSERT_EQ(menu.GetRows().size(), 7u);
    // Row 4 is the first one below the separator: 4 + 57 + 9 = 70.
    EXPECT_EQ(menu.GetRows()[4].y, 4.f + 3 * 19 + 9); // the separator is int(0.6 x 16) high
    EXPECT_EQ(menu.GetHeight(), 4.f + 6 * 19 + 9 + 4);
    EXPECT_EQ(menu.GetWidth(), float(MeasureWidth("three") + 40));

    // One digit per row from the top; digit 3 is the separator.
    auto checked = [&] {
        std::string s;
        for (const auto& row : menu.GetRows())
            s += row.checked ? '1' : '0';
        return s;
    };
    // SetRow takes an item id, not a row index: id 2 is digit 1, id 4 is digit 4. Both stay
    // checked because the separator splits the radios into two runs.
    menu.SetRow(2, aContextMenu::RowChecked, 1);
    menu.SetRow(4, aContextMenu::RowChecked, 1);
    EXPECT_EQ(checked(), "0100100");
    // Clears 2, its neighbour in the run, and leaves 4 in the other run alone.
    menu.SetRow(3, aContextMenu::RowChecked, 1);
    EXPECT_EQ(checked(), "0010100");
    menu.SetRow(5, aContextMenu::RowChecked, 1);
    EXPECT_EQ(checked(), "0010010");
    // Check and plain rows are independent: checking them clears no radio, not even the adjacent
    // one.
    menu.SetRow(1, aContextMenu::RowChecked, 1);
    menu.SetRow(6, aContextMenu::RowChecked, 1);
    EXPECT_EQ(checked(), "1010011");
    // Unchecking a radio selects no other, so a run may end up with none checked.
    menu.SetRow(5, aContextMenu::RowChecked, 0);
    menu.SetRow(1, aContextMenu::RowChecked, 0);
    EXPECT_EQ(checked(), "0010001");

    int marker = 0;
    menu.SetRow(6, aContextMenu::RowEnabled, 0);
    menu.SetRow(6, aContextMenu::RowPointer, reinterpret_cast<intptr_t>(&marker));
    // Field 9 changes nothing: the three values checked below are as they were set before.
    menu.SetRow(6, 9, 0);
    EXPECT_FALSE(menu.GetRows()[6].enabled);
    EXPECT_EQ(menu.GetRows()[6].pointer, &marker);
    EXPECT_TRUE(menu.GetRows()[6].checked);

    // A bigger shared font.
    menu.SetFont("Arial", 20);
    EXPECT_EQ(aContextMenu::GetItemHeight(), 24);
    EXPECT_EQ(aContextMenu::GetFont()->Desc().height, 20);
    // A new layout replaces the old rows, so only two rows of 24 count.
    menu.Layout({2, 3});
    EXPECT_EQ(menu.GetHeight(), 4.f + 48 + 4);
}

TEST_F(aCurvesEditorTest, MainMenuNodeKinds)
{
    Servers();
    aCurvesEditor editor;
    // The node-kind rows stand next to each other: checking one unchecks the others.
    aContextMenu& main = editor.GetMainMenu();
    main.Layout({aCurvesEditor::SmoothNode, aCurvesEditor::StraightNode, aCurvesEditor::CornerNode,
                 aCurvesEditor::FixNode});
    main.SetRow(aCurvesEditor::SmoothNode, aContextMenu::RowChecked, 1);
    main.SetRow(aCurvesEditor::CornerNode, aContextMenu::RowChecked, 1);
    main.SetRow(aCurvesEditor::StraightNode, aContextMenu::RowChecked, 1);
    // Rows keep the order given to Layout, so index 1 is StraightNode, the last one checked.
    const bool expected[] = {false, true, false, false};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(main.GetRows()[i].checked, expected[i]) << i;
}

TEST_F(aCurvesEditorTest, CurvesFollowTheOrigin)
{
    Servers();
    WriteFile("Curves/trajectory_0.data", Block(2, 0, {{0, 0}, {10, 0}, {10, 10}}));
    WriteFile("Curves/trajectory_1.data", Block(0, 0, {{0, 0}, {8, 0}}));
    aCurvesEditor editor;
    EXPECT_EQ(LoadSeries(editor), 2u);
    ASSERT_EQ(editor.GetCurvesCount(), 2u);
    EXPECT_EQ(editor.GetCurve(2), nullptr);
    EXPECT_EQ(editor.GetSelectedCurve(), 0);
    EXPECT_NE(editor.GetCurveName(1).find("trajectory_1.data"), std::string::npos);

    editor.SetPosition({10, 5});
    float x, y;
    editor.GetCurve(0)->GetPoint(2, x, y);
    EXPECT_EQ(x, 20.f);
    EXPECT_EQ(y, 15.f);
    // The position is absolute, not added to the last one: x becomes 10 + 4 = 14, not 20 + 4.
    editor.SetPosition({4, 5});
    editor.GetCurve(0)->GetPoint(2, x, y);
    EXPECT_EQ(x, 14.f);
    EXPECT_EQ(y, 15.f);
    // The flattened points moved along.
    EXPECT_EQ(editor.GetCurve(1)->GetFlatPoints()[1], (aCurve::FlatPoint{8, 5}));
    EXPECT_EQ(editor.GetPosition().x, 4);

    // Loaded afterwards: moved by the current origin.
    ASSERT_TRUE(editor.LoadCurve((root / "Curves/trajectory_0.data").string()));
    editor.GetCurve(2)->GetPoint(0, x, y);
    EXPECT_EQ(x, 4.f);
    EXPECT_EQ(y, 5.f);
    EXPECT_EQ(editor.GetCurve(2)->GetFlatPoints()[0], (aCurve::FlatPoint{4, 5}));
}

TEST_F(aCurvesEditorTest, BrokenFileEndsTheSeries)
{
    Servers();
    WriteFile("Curves/trajectory_0.data", Block(2, 0, {{0, 0}, {10, 0}}));
    std::vector<uint8_t> broken = Block(2, 0, {{0, 0}, {10, 0}});
    broken[8] = 200; // more point bytes than the file holds
    WriteFile("Curves/trajectory_1.data", broken);
    // Valid, but never reached, because the series stops at the broken file before it.
    WriteFile("Curves/trajectory_2.data", Block(2, 0, {{0, 0}, {10, 0}}));
    aCurvesEditor editor;
    EXPECT_EQ(LoadSeries(editor), 1u);
    EXPECT_TRUE(log.HasFragment("nothing loaded"));
}
