// The item dialogs: Continue's code, texts, the NPC picture, the item
// rectangles, the evidence box sizing and the inventory card's picture.
#include "game/SpyGame/dialogs/tests/DialogsTestSupport.h"
#include "umbr/gui/StaticImage.h"
#include "umbr/gui/StaticText.h"

using namespace dialogstest;

namespace {

// The identification's text is DialogWindow's: a decoy "text" comes first.
const char* ItemLayout = R"(
window ItemIdent
{
    AreaRect    100 50 400 300
    Visible     0
    widget text
    {
        AreaRect    0 0 1 1
    }
    widget DialogWindow
    {
        AreaRect    0 0 400 300
        statictext text
        {
            AreaRect    10 10 200 100
            WordWrap    1
        }
    }
    staticimage NPC
    {
        AreaRect    220 10 100 100
    }
    widget IdentItem
    {
        AreaRect    30 150 64 48
    }
    widget Continue
    {
        AreaRect    300 250 80 40
    }
}
window EventForItem
{
    AreaRect    120 60 400 300
    Visible     0
    statictext text
    {
        AreaRect    10 10 200 100
        WordWrap    1
    }
    staticimage NPC
    {
        AreaRect    220 10 100 100
    }
    widget Continue
    {
        AreaRect    300 250 80 40
    }
}
window PickItem
{
    AreaRect    140 70 400 300
    Visible     0
    statictext text
    {
        AreaRect    10 200 200 40
        WordWrap    1
    }
    widget frame
    {
        AreaRect    20 20 100 100
        widget ItemArea
        {
            AreaRect    10 10 64 64
        }
    }
    widget Continue
    {
        AreaRect    300 250 80 40
    }
}
window PickEvidence
{
    AreaRect    300 200 300 220
    Visible     0
    widget panel
    {
        AreaRect    10 10 280 150
        widget item_box
        {
            AreaRect    20 30 100 80
        }
    }
    widget Continue
    {
        AreaRect    110 170 80 40
        Static      1
    }
}
window InvCard
{
    AreaRect    160 80 400 300
    Visible     0
    staticimage InvCardArea
    {
        AreaRect    10 10 200 200
    }
    widget Continue
    {
        AreaRect    300 250 80 40
    }
}
)";

// Fixture for the item dialogs. BuildItems must run first in a test: `set`, the GUI and the font
// exist only after Build. Find searches from the GUI's root, so tests that need a name used in
// several windows, such as "text" or "Continue", look it up inside the dialog's own window.
class ItemDialogsTest : public DialogsTest {
protected:
    // MessageLayout has to be part of the layout, because Build creates the fixed-advance font
    // only when it finds message_text. The three item texts then share that font, which makes
    // their line counts predictable: 8 pixels for each glyph.
    void BuildItems()
    {
        Build(std::string(MessageLayout) + ItemLayout);
        GUI::Widget* pickText = Find("PickItem")->FindChild("text", true);
        for (GUI::Widget* text : {set->itemIdent.GetText(), set->eventForItem.GetText(), pickText})
            text->SetFont(font.get());
    }
    // A click on the middle of the dialog's Continue.
    void ClickContinue(CDialogBase& dialog)
    {
        // GetRect gives the place on the screen, which ClickAt needs, while GetArea is relative to
        // the parent. For ItemIdent the button is at 100+300, 50+250, so the click lands on 440,
        // 320.
        const aRect r = dialog.GetWindow()->FindChild("Continue", true)->GetRect();
        ClickAt(r.x + r.width / 2, r.y + r.height / 2);
    }
};

// States as checked here: 1 hidden, 2 shown, 3 Continue clicked. The 3 can be read after the click
// and falls back to 2 with the set's next Render, so a caller has to ask before that drawing.
TEST_F(ItemDialogsTest, ContinueAnswersThreeUntilTheNextDrawing)
{
    BuildItems();
    // Filled only after BuildItems, since the addresses point into the object held by `set`, which
    // Build creates.
    const struct {
        const char* name;
        CDialogBase* dialog;
    } cases[] = {
        {"ItemIdent", &set->itemIdent},     {"EventForItem", &set->eventForItem}, {"PickItem", &set->pickItem},
        {"PickEvidence", &set->pickEvidence}, {"InvCard", &set->invCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An assert, because ClickContinue goes through GetWindow; a dialog bound to another
        // window would make the following checks meaningless.
        ASSERT_EQ(c.dialog->GetWindow(), Find(c.name));
        EXPECT_EQ(c.dialog->GetState(), 1);
        c.dialog->Show();
        EXPECT_EQ(c.dialog->GetState(), 2);
        ClickContinue(*c.dialog);
        EXPECT_EQ(c.dialog->GetState(), 3);
        // One drawing without any input: it alone takes the answer back, and the dialog stays
        // shown.
        Render([this] { Draw(); });
        EXPECT_EQ(c.dialog->GetState(), 2);
        // The pick dialogs read 1 once the set hides them.
        set->HideAllDialogs();
        EXPECT_EQ(c.dialog->GetState(), 1);
        EXPECT_FALSE(Find(c.name)->IsVisible(true));
    }
    // The layout's static Continue was made clickable.
    EXPECT_FALSE(set->pickEvidence.GetContinueButton()->IsStatic());
}

TEST_F(ItemDialogsTest, TextsByIdFallBackToTheNotFoundLineAndAreLaidOut)
{
    // Written before BuildItems, because Build loads Main.txt only if it is already there.
    // Cases.txt is loaded by hand afterwards, since the locale server does not exist earlier, and
    // goes into a section of its own.
    WriteData("GameData/Language/English/Text/Main.txt", "IDENT = \"A key\"\n");
    WriteData("GameData/Language/English/Text/Cases.txt", "LONG = \"a text of thirty-one characters\"\n");
    BuildItems();
    hub->GetLocaleServer()->LoadFile("language:Text/Cases.txt", "Cases");
    struct Case {
        const char* id;
        const char* section;
        const char16_t* expected;
        uint32_t lines;
    };
    // The text area is 200 pixels wide. The LONG text has 31 glyphs, 248 pixels, so it wraps. The
    // not-found line for LONG has 24 glyphs, 192 pixels, and fits; the one for NO_SUCH has 27, 216
    // pixels, and takes two lines. LONG without its section is not found, so a lookup does not
    // reach into other sections.
    const Case cases[] = {
        {"IDENT", "", u"A key", 1},
        {"LONG", "Cases", u"a text of thirty-one characters", 2}, // 200 pixels hold 25 glyphs
        {"LONG", "", u"String 'LONG' not found!", 1},
        {"NO_SUCH", "", u"String 'NO_SUCH' not found!", 2},
    };
    using SetById = std::function<void(const Case&)>;
    // Both dialogs run the same cases in the same order on one widget each. Line counts go 1, 2,
    // 1, 2, so a layout left over from the previous text would show.
    const std::pair<GUI::Widget*, SetById> dialogs[] = {
        {set->itemIdent.GetText(), [this](const Case& c) { set->itemIdent.SetTextById(c.id, c.section); }},
        {set->eventForItem.GetText(), [this](const Case& c) { set->eventForItem.SetTextById(c.id, c.section); }},
    };
    // Tells the right text from the decoy, whose parent is the ItemIdent window itself.
    ASSERT_EQ(set->itemIdent.GetText()->GetParent(), set->itemIdent.GetDialogWindow());
    for (const auto& [widget, setById] : dialogs)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            setById(c);
            EXPECT_EQ(widget->GetText(), c.expected);
            // Laid out at once, without a frame of the GUI.
            EXPECT_EQ(dynamic_cast<GUI::StaticText*>(widget)->GetLineCount(), c.lines);
        }
    GUI::Widget* pickText = Find("PickItem")->FindChild("text", true);
    // PickItem is given the finished string here, not an id. Its 11 glyphs take 88 of the 200
    // pixels, hence one line.
    set->pickItem.SetText(u"A rusty key");
    EXPECT_EQ(pickText->GetText(), u"A rusty key");
    EXPECT_EQ(dynamic_cast<GUI::StaticText*>(pickText)->GetLineCount(), 1u);
}

TEST_F(ItemDialogsTest, NpcImageIsShownWholeAndNullClearsIt)
{
    BuildItems();
    // A size unlike the widget's 100 by 100, so the image rectangle checked below can only come
    // from the picture.
    const aImage portrait(40, 60);
    const std::pair<const char*, std::function<void(const aImage*)>> dialogs[] = {
        {"ItemIdent", [this](const aImage* image) { set->itemIdent.SetNpcImage(image); }},
        {"EventForItem", [this](const aImage* image) { set->eventForItem.SetNpcImage(image); }},
    };
    for (const auto& [name, setImage] : dialogs) {
        SCOPED_TRACE(name);
        auto* npc = dynamic_cast<GUI::StaticImage*>(Find(name)->FindChild("NPC", true));
        setImage(&portrait);
        ASSERT_NE(npc->GetImage(), nullptr);
        EXPECT_EQ(npc->GetImage()->getWidth(), 40);
        EXPECT_EQ(npc->GetImageRect(), aRect(0, 0, 40, 60));
        setImage(nullptr);
        EXPECT_EQ(npc->GetImage(), nullptr);
    }
}

// The rectangles come from different sums, so a nested item widget has to be checked against the
// right one. Moving the window at the end shows that the position is read at each call and not
// kept from initialisation.
TEST_F(ItemDialogsTest, ItemRectanglesAddTheWindowPositionOnly)
{
    BuildItems();
    // IdentItem and item_box: the window's position added, not the panel's;
    // ItemArea: where it is on the screen.
    EXPECT_EQ(set->itemIdent.GetItemRect(), aRect(130, 200, 64, 48));
    // Every parent counts: 140+20+10 across and 70+20+10 down.
    EXPECT_EQ(set->pickItem.GetItemAreaRect(), aRect(170, 100, 64, 64));
    // Window plus box only: 300+20 and 200+30. The panel's own 10, 10 is left out; with it the
    // result would be 330, 240.
    EXPECT_EQ(set->pickEvidence.GetItemBoxRect(), aRect(320, 230, 100, 80));
    Find("ItemIdent")->SetPosition(0, 0);
    EXPECT_EQ(set->itemIdent.GetItemRect(), aRect(30, 150, 64, 48));
}

// In these cases the panel's height is the box's plus 80, rounded up to a multiple of 5, and its
// width is the box's plus 180 but at least the loaded 280. The window stays 20 wider and 70 taller
// than the panel and moves by half its change in size, with the fraction dropped.
TEST_F(ItemDialogsTest, EvidenceBoxSizeGrowsThePanelAndTheWindowAroundItsCentre)
{
    BuildItems();
    // Loaded: window 300 200 300 220, panel 10 10 280 150, box 20 30 100 80.
    const struct {
        uint16_t w, h;
        aRect panel;
        aRect window;
    } cases[] = {
        {60, 40, {10, 10, 280, 120}, {300, 215, 300, 190}},    // narrower: the panel keeps its width
        {100, 45, {10, 10, 280, 125}, {300, 212, 300, 195}},   // shrinking by 25 moves 12 down, toward zero
        {100, 120, {10, 10, 280, 200}, {300, 175, 300, 270}},  // 200 stays 200
        {100, 123, {10, 10, 280, 205}, {300, 173, 300, 275}},  // 203 becomes 205; 55 taller moves 27 up
        {100, 126, {10, 10, 280, 210}, {300, 170, 300, 280}},  // 206 becomes 210
        {131, 120, {10, 10, 311, 200}, {285, 175, 331, 270}},  // 31 wider moves 15 left
        {101, 40, {10, 10, 281, 120}, {300, 215, 301, 190}},   // 1 wider does not move
    };
    // All cases run on one dialog without a reset, so each size must be worked out from the loaded
    // layout. For the second case that gives 200+12 = 212; starting from the first case's window,
    // 190 tall at 215, would give 213.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        set->pickEvidence.SetItemBoxSize(c.w, c.h);
        EXPECT_EQ(set->pickEvidence.GetItemBox()->GetArea(), aRect(20, 30, c.w, c.h));
        EXPECT_EQ(set->pickEvidence.GetPanel()->GetArea(), c.panel);
        EXPECT_EQ(set->pickEvidence.GetWindow()->GetArea(), c.window);
        EXPECT_EQ(set->pickEvidence.GetItemBoxRect(), aRect(c.window.x + 20, c.window.y + 30, c.w, c.h));
    }
}

// The widgets belong to the GUI and outlive the dialogs, so a dialog that resized them has to
// restore the window, the panel and the box when it is destroyed.
TEST_F(ItemDialogsTest, DestroyingTheEvidenceDialogPutsTheLayoutBack)
{
    BuildItems();
    set->pickEvidence.SetItemBoxSize(250, 300);
    // Makes sure the resize did change the window; otherwise the checks after the reset would
    // prove nothing.
    ASSERT_NE(Find("PickEvidence")->GetArea(), aRect(300, 200, 300, 220));
    // Destroys the dialogs while the GUI is still alive, so the widgets can be read afterwards.
    set.reset();
    EXPECT_EQ(Find("PickEvidence")->GetArea(), aRect(300, 200, 300, 220));
    EXPECT_EQ(Find("panel")->GetArea(), aRect(10, 10, 280, 150));
    EXPECT_EQ(Find("item_box")->GetArea(), aRect(20, 30, 100, 80));
    // Never initialised: nothing to put back.
    Find("PickEvidence")->SetArea(aRect(1, 2, 3, 4));
    { CDialogPickEvidence fresh; }
    // The odd area set above would be lost if a dialog without saved areas wrote anything back.
    EXPECT_EQ(Find("PickEvidence")->GetArea(), aRect(1, 2, 3, 4));
}

// The message is shown first and the evidence second, the order in which the newer window could
// cover the older one. The message must still come last in the draw order.
TEST_F(ItemDialogsTest, EvidenceShowsBelowTheMessageBox)
{
    BuildItems();
    set->message.ShowText(u"Evidence found");
    set->pickEvidence.Show();
    const std::vector<GUI::Widget*>& order = gui->GetRoot()->GetDrawOrder();
    // A widget that is not in the list gets the list's size as its index, so the check of the last
    // entry is also what proves the message is in it.
    const auto at = [&order](GUI::Widget* w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    EXPECT_GT(at(Find("_Message")), at(Find("PickEvidence")));
    EXPECT_EQ(order.back(), Find("_Message"));
}

TEST_F(ItemDialogsTest, HidingTheInventoryCardClearsItsPicture)
{
    BuildItems();
    auto* area = dynamic_cast<GUI::StaticImage*>(set->invCard.GetCardArea());
    ASSERT_NE(area, nullptr);
    const aImage card(32, 32);
    // Set on the widget directly. Show must leave the picture alone and Hide must drop it, so a
    // card shown later does not start with the old one.
    area->SetImage(&card);
    set->invCard.Show();
    EXPECT_NE(area->GetImage(), nullptr);
    set->invCard.Hide();
    EXPECT_EQ(area->GetImage(), nullptr);
    EXPECT_EQ(set->invCard.GetState(), 1);
}

} // namespace
