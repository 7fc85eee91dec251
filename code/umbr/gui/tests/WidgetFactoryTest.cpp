/*
 * Creates one widget per script class key through the factory singleton and checks the type name
 * it reports and the further class names its IsType must accept; a failure prints the key.
 */
#include "umbr/gui/Widget.h"
#include "umbr/gui/WidgetFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every class key of the script language creates its class.
TEST(GUIWidgetFactory, EveryKeyCreatesItsClass)
{
    struct Row {
        const char* key;
        const char* type;
        // Names IsType must accept besides the widget's own. An empty list only means that nothing
        // more is checked for that key.
        std::vector<const char*> alsoIs;
    };
    const Row rows[] = {
        {"checkbox", "Checkbox", {"ImageButton", "ButtonBase"}},
        {"editbox", "Editbox", {}},
        {"imagebutton", "ImageButton", {"ButtonBase"}},
        {"listbox", "Listbox", {"ScrollContainer"}},
        {"mainmenu", "MainMenu", {"MenuBase"}},
        {"menuitem", "MenuItem", {}},
        {"optionbutton", "OptionButton", {"ButtonBase"}},
        {"popupmenu", "PopupMenu", {"MenuBase"}},
        {"radiobutton", "RadioButton", {"Checkbox", "ImageButton", "ButtonBase"}},
        {"scrollbar", "Scrollbar", {}},
        {"shape", "Shape", {}},
        {"slider", "Slider", {}},
        {"spinner", "Spinner", {}},
        {"staticanim", "StaticAnim", {}},
        {"staticimage", "StaticImage", {}},
        {"statictext", "StaticText", {}},
        {"stylebutton", "StyleButton", {"ButtonBase"}},
        {"tooltip", "Tooltip", {}},
        {"widget", "Widget", {}},
        {"window", "Window", {}},
        {"memo", "Memo", {"Editbox"}},
    };
    GUI::WidgetFactory& factory = GUI::WidgetFactory::GetInstance();
    for (const Row& row : rows) {
        std::unique_ptr<GUI::Widget> widget = factory.NewWidget(row.key, "w");
        // A null widget has to end the test here, because the next line dereferences it; the rows
        // after it then go unchecked.
        ASSERT_NE(widget, nullptr) << row.key;
        EXPECT_EQ(std::string(widget->GetTypeName()), row.type) << row.key;
        // A plain Widget answers false to IsType("Widget"), as PropertiesApplied in WidgetTest.cpp
        // expects, so its row is checked by type name alone.
        if (std::string(row.type) != "Widget") {
            EXPECT_TRUE(widget->IsType(row.type)) << row.key;
        }
        for (const char* also : row.alsoIs)
            EXPECT_TRUE(widget->IsType(also)) << row.key << " is " << also;
    }
}
