// The texts of a room in play held against its title and its click targets:
// every room of the sample investigation (and the find-all game's locations)
// entered through the room driver and drawn into the back buffer. What a text
// covers is measured where it is drawn: the frame with the text against the
// same frame without it. The title's place comes from the rooms generator
// (the label it drew at the title's height in the room's background).
//   - nothing the room draws over its background, now or in another state,
//     lies on its title, and the title's letters show whole;
//   - the panel's lists ("Find these", "Restore") lie on no title and no click
//     target of the room, and inside the screen;
//   - the message box (Mira's words, three lines of them) lies on no title,
//     no sign of the room (a label of its background: a way out's, a name) and
//     not on the open inventory strip, leaves each click target of the room
//     (shown now or in another state) mostly in sight, and lies inside the
//     screen; so do the tips shown at their own points;
//   - no sign lies under the panel's sides where the room opens.
#include "ImageGen.h"
#include "RoomGen.h"
#include "ScreenGen.h"
#include "testing/LabelCheck.h"

#include "game/SpyGame/dialogs/CTipManager.h"
#include "game/SpyGame/items/objects/CSpyObjImage.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageData.h"
#include "umbr/gui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace roomtest;

namespace {

constexpr int ScreenW = 1024, ScreenH = 768;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool Inside(int width, int height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
    std::string Text() const
    {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
    }
};

// The screen pixels a text draws: set where the frame with it differs from
// the frame without it.
struct Drawn {
    std::vector<char> on = std::vector<char>(size_t(ScreenW * ScreenH), 0);
    Box bounds{ScreenW, ScreenH, 0, 0};
    int count = 0;

    void Set(int x, int y)
    {
        on[size_t(y * ScreenW + x)] = 1;
        ++count;
        const int right = std::max(bounds.x + bounds.w, x + 1), bottom = std::max(bounds.y + bounds.h, y + 1);
        bounds.x = std::min(bounds.x, x);
        bounds.y = std::min(bounds.y, y);
        bounds.w = right - bounds.x;
        bounds.h = bottom - bounds.y;
    }
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < ScreenW && y < ScreenH && on[size_t(y * ScreenW + x)]; }
    // The drawn pixels inside a box.
    int In(const Box& box) const
    {
        int n = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                n += At(x, y);
        return n;
    }
};

// A room's title on the screen: its box, the colour of its letters and the
// number of their pixels.
struct Title {
    Box box;
    uint32_t ink = 0;
    int letters = 0;
    int firstX = 0, firstY = 0;   // its first letter pixel in the background's picture
    int screenX = 0, screenY = 0; // and on the screen
};

// Each room's generator by room name.
std::map<std::string, roomgen::RoomFiles> Generators()
{
    std::map<std::string, roomgen::RoomFiles> all = roomgen::RegisteredRooms();
    for (const auto& [name, files] : roomgen::PuzzleRooms())
        all[name] = files;
    all["Hall"] = &roomgen::HallFiles;
    all["Study"] = &roomgen::StudyFiles;
    all["Attic"] = &roomgen::AtticFiles;
    all["Desk"] = &roomgen::DeskFiles;
    return all;
}

// The room driver on a staged investigation with the helpers that measure
// where texts are drawn.
class RoomTexts : public WrittenRoomDriver {
protected:
    std::filesystem::path DataFolder() const override { return StagedFolder(); }
    virtual std::string Investigation() const = 0;
    void SetUp() override
    {
        RoomDriver::SetUp();
        if (!RoomDriver::Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
        Open(Investigation());
    }

    using Frame = std::vector<uint32_t>;

    Frame Grab() const
    {
        const auto target = graph->getDevice()->BackBuffer();
        EXPECT_EQ(target->Width(), ScreenW);
        EXPECT_EQ(target->Height(), ScreenH);
        Frame frame(target->Texels(), target->Texels() + size_t(ScreenW * ScreenH));
        for (uint32_t& pixel : frame)
            pixel &= 0xFFFFFF;
        return frame;
    }
    // The room alone, or with the dialogs over it as play draws them.
    Frame Draw(bool withDialogs)
    {
        Render([&] {
            room->Render();
            if (withDialogs) {
                dialogs->Render(true);
                room->RenderItemOnCursor();
                room->RenderOverInterface();
            }
        });
        return Grab();
    }
    // The room's background alone, with the pictures that fill the whole room
    // in its place (a desktop over a program's window).
    Frame DrawBackground(bool withFilling = true)
    {
        Render([&] {
            for (CSpyItem* item : room->GetItemManager()->GetDrawOrder())
                if (item->IsVisible() && (item == room->GetBackgroundItem() || (withFilling && FillsTheRoom(*item))))
                    item->Draw();
        });
        return Grab();
    }
    bool FillsTheRoom(const CSpyItem& item) const
    {
        const float w = item.GetWidthF(), h = item.GetHeightF();
        return (w >= room->GetScaledWidth() && h >= room->GetScaledHeight()) || (w >= ScreenW && h >= ScreenH);
    }
    // Where the widget draws over the room and the rest of the dialogs.
    Drawn DrawnBy(GUI::Widget* widget)
    {
        const Frame with = Draw(true);
        widget->SetVisible(false);
        const Frame without = Draw(true);
        widget->SetVisible(true);
        return Differ(with, without);
    }
    static Drawn Differ(const Frame& a, const Frame& b)
    {
        Drawn drawn;
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x)
                if (a[size_t(y * ScreenW + x)] != b[size_t(y * ScreenW + x)])
                    drawn.Set(x, y);
        return drawn;
    }

    // The room's titles on the screen: the generator's labels at the title's
    // height in a picture of the background's size, placed with the
    // background (the room's own place and size without one).
    std::vector<Title> Titles() { return Labels(true); }
    // Its signs: the other labels of its background.
    std::vector<Box> Signs() { return Boxes(Labels(false)); }
    std::vector<Title> Labels(bool ofTitles)
    {
        std::vector<Title> titles;
        const CSpyItem* background = room->GetBackgroundItem();
        const aVec2 at = background ? background->GetPosition() : room->GetPosition();
        const aVec2 scale = background ? background->GetScale() : room->GetScale();
        const aVec2 size = background ? aVec2(background->GetWidthF(), background->GetHeightF())
                                      : aVec2(room->GetScaledWidth(), room->GetScaledHeight());
        const int width = int(std::lround(size.x / scale.x)), height = int(std::lround(size.y / scale.y));
        for (const screengen::testing::DrawnLabel& label : GeneratedLabels(room->GetName())) {
            if ((label.y == roomgen::TitleY) != ofTitles || label.pictureWidth != width || label.pictureHeight != height)
                continue;
            // The letters alone, counted.
            imagegen::Picture alone = imagegen::Blank(label.width, label.height, 0);
            screengen::DrawLabel(alone, 0, 0, label.height / 7, label.text, label.ink);
            const int letters = int(std::count(alone.argb.begin(), alone.argb.end(), label.ink));
            const int first = int(std::find(alone.argb.begin(), alone.argb.end(), label.ink) - alone.argb.begin());
            const int firstX = label.x + first % label.width, firstY = label.y + first / label.width;
            titles.push_back({{int(at.x + float(label.x) * scale.x), int(at.y + float(label.y) * scale.y),
                               int(float(label.width) * scale.x), int(float(label.height) * scale.y)},
                              label.ink & 0xFFFFFF,
                              letters,
                              firstX,
                              firstY,
                              int(at.x + float(firstX) * scale.x),
                              int(at.y + float(firstY) * scale.y)});
        }
        return titles;
    }
    static std::vector<Box> Boxes(const std::vector<Title>& titles)
    {
        std::vector<Box> boxes;
        for (const Title& title : titles)
            boxes.push_back(title.box);
        return boxes;
    }
    // The labels the room's generator draws, once per room.
    static const std::vector<screengen::testing::DrawnLabel>& GeneratedLabels(const std::string& name)
    {
        static std::map<std::string, std::vector<screengen::testing::DrawnLabel>> labels;
        static const std::map<std::string, roomgen::RoomFiles> generators = Generators();
        auto found = labels.find(name);
        if (found == labels.end()) {
            const auto files = generators.find(name);
            found = labels.emplace(name, files == generators.end()
                                             ? std::vector<screengen::testing::DrawnLabel>{}
                                             : screengen::testing::LabelsDrawnBy([&] { files->second(); }))
                        .first;
        }
        return found->second;
    }

    // The room's click target at a screen point: the topmost visible item
    // there, inside its rectangle, other than the background and the pictures
    // that fill the room or the screen (a back item, a mask round a lens).
    static CSpyItem* TargetAt(int x, int y, const std::vector<CSpyItem*>& items)
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (Place(**it).Contains(x, y) && (*it)->HitTest(x, y))
                return *it;
        return nullptr;
    }
    static Box Place(const CSpyItem& item)
    {
        const aVec2 at = item.GetPosition();
        return {int(std::floor(at.x)), int(std::floor(at.y)), int(std::ceil(item.GetWidthF())),
                int(std::ceil(item.GetHeightF()))};
    }
    // The candidates of TargetAt whose rectangle meets the box, in draw order.
    std::vector<CSpyItem*> TargetsNear(const Box& box)
    {
        std::vector<CSpyItem*> near;
        for (CSpyItem* item : room->GetItemManager()->GetDrawOrder()) {
            if (!item->IsVisible() || item == room->GetBackgroundItem() || item == room->GetItemOnCursor() ||
                FillsTheRoom(*item))
                continue;
            const Box r = Place(*item);
            if (r.x < box.x + box.w && box.x < r.x + r.w && r.y < box.y + box.h && box.y < r.y + r.h)
                near.push_back(item);
        }
        return near;
    }
    // The names of the room's click targets under the drawn pixels.
    std::vector<std::string> TargetsUnder(const Drawn& drawn)
    {
        std::vector<std::string> names;
        std::set<CSpyItem*> seen;
        const std::vector<CSpyItem*> near = TargetsNear(drawn.bounds);
        if (near.empty())
            return names;
        for (int y = drawn.bounds.y; y < drawn.bounds.y + drawn.bounds.h; ++y)
            for (int x = drawn.bounds.x; x < drawn.bounds.x + drawn.bounds.w; ++x) {
                if (!drawn.At(x, y))
                    continue;
                CSpyItem* item = TargetAt(x, y, near);
                if (item && seen.insert(item).second)
                    names.push_back(item->GetName() + " at " + std::to_string(x) + "," + std::to_string(y));
            }
        return names;
    }

    // The room entered and played until it runs, the mouse away from its
    // targets and the panel's strip; false when it does not come to run.
    bool Play(const std::string& name)
    {
        MoveTo(512, 2);
        EnterRoom(name);
        return RunUntil(CRoomBase::StateRunning, 4.f);
    }
    virtual void EnterRoom(const std::string& name) { Enter(name); }
    // The frames that bring a slide or a fade to its end.
    void Settle()
    {
        for (int i = 0; i < 30; ++i)
            Step();
    }
    // The widget and its visible children lie inside the screen.
    static void ExpectOnScreen(const GUI::Widget* widget, const std::string& what)
    {
        if (!widget->IsVisible(true))
            return;
        const aRect& area = widget->GetArea();
        const Box box{widget->GetAbsoluteX(), widget->GetAbsoluteY(), int(area.width), int(area.height)};
        EXPECT_TRUE(box.Inside(ScreenW, ScreenH)) << what << " cut by the screen's edge: " << box.Text();
        for (const GUI::Widget* child : widget->GetChildren())
            ExpectOnScreen(child, what);
    }
    // A drawn text lies on no title and no click target of the room.
    void ExpectClear(const Drawn& drawn, const std::vector<Box>& titles, const std::string& what)
    {
        for (const Box& title : titles)
            EXPECT_EQ(drawn.In(title), 0) << what << " over the room's title at " << title.Text();
        const std::vector<std::string> under = TargetsUnder(drawn);
        EXPECT_TRUE(under.empty()) << what << " over click targets: " << ::testing::PrintToString(under);
    }

    GUI::Widget* PanelWidget(const char* name) { return dialogs->panel.GetWindow()->FindChild(name, true); }

    // What a room's checks met.
    struct Counts {
        int rooms = 0, titled = 0, lists = 0, messages = 0, strips = 0, tips = 0;
    };

    // What was seen of a title whose letters are missing: the background
    // item's picture (its file, whether it is loaded, its format and size, its
    // texel under the title's first letter pixel), the item's colour and
    // alpha, and the screen's colours there and most often in the title's box.
    std::string TitleSeen(const Title& title, const Frame& shown) const
    {
        std::ostringstream seen;
        seen << std::hex;
        const CSpyItem* background = room->GetBackgroundItem();
        const auto* object = background ? dynamic_cast<const CSpyObjImage*>(background->GetMainObject()) : nullptr;
        aRect part; // the part of the picture the item shows
        const aImage* picture = object ? object->GetImage(&part) : nullptr;
        if (!background) {
            seen << "no background item";
        } else if (!picture) {
            seen << "background " << background->GetName() << " without a picture";
        } else {
            seen << "background " << background->GetName() << " picture \"" << picture->getData()->fileName << "\"";
            const aImage::TextureInfo* current = picture->getCurrent();
            if (!picture->isLoaded() || !current || !current->texture)
                seen << " not loaded";
            else
                seen << " format " << std::dec << uint32_t(current->texture->GetFormat()) << " " << current->width
                     << "x" << current->height << std::hex << " mode " << picture->getMode() << ", texel "
                     << picture->getPixel(part.x + title.firstX, part.y + title.firstY) << " at " << std::dec
                     << part.x + title.firstX << "," << part.y + title.firstY << std::hex;
            seen << ", item colour " << background->GetColor() << " alpha " << background->GetAlpha()
                 << (background->IsVisible() ? "" : " hidden");
        }
        const auto at = [&](int x, int y) { return shown[size_t(y * ScreenW + x)]; };
        if (Box{0, 0, ScreenW, ScreenH}.Contains(title.screenX, title.screenY))
            seen << "; the screen " << at(title.screenX, title.screenY) << " at " << std::dec << title.screenX << ","
                 << title.screenY << std::hex;
        std::map<uint32_t, int> colours;
        const Box& box = title.box;
        for (int y = std::max(0, box.y); y < std::min(ScreenH, box.y + box.h); ++y)
            for (int x = std::max(0, box.x); x < std::min(ScreenW, box.x + box.w); ++x)
                ++colours[at(x, y)];
        std::vector<std::pair<int, uint32_t>> most;
        for (const auto& [colour, count] : colours)
            most.emplace_back(count, colour);
        std::sort(most.rbegin(), most.rend());
        seen << ", in the box (of ink " << title.ink << "):";
        for (size_t i = 0; i < most.size() && i < 3; ++i)
            seen << " " << most[i].second << " x" << std::dec << most[i].first << std::hex;
        return seen.str();
    }

    // The room's title: nothing the room draws over its background lies on it,
    // its letters show whole (no part of its own picture drawn over them) and
    // it lies inside the screen. A title under a picture that fills the room
    // in its place (a desktop over a program's window) is not shown.
    void CheckTitle(Counts& counts)
    {
        const std::vector<Title> titles = Titles();
        counts.titled += !titles.empty();
        if (titles.empty())
            return;
        const Frame shown = Draw(false), background = DrawBackground();
        const Drawn over = Differ(shown, background), hidden = Differ(background, DrawBackground(false));
        for (const Title& title : titles) {
            const Box& box = title.box;
            EXPECT_TRUE(box.Inside(ScreenW, ScreenH)) << "the title cut by the screen's edge: " << box.Text();
            EXPECT_EQ(over.In(box), 0) << "drawn over the title at " << box.Text();
            int letters = 0;
            for (int y = std::max(0, box.y); y < std::min(ScreenH, box.y + box.h); ++y)
                for (int x = std::max(0, box.x); x < std::min(ScreenW, box.x + box.w); ++x)
                    letters += shown[size_t(y * ScreenW + x)] == title.ink;
            if (hidden.In(box) == 0) {
                EXPECT_GE(letters, title.letters)
                    << "the title's letters covered at " << box.Text() << ": " << TitleSeen(title, shown);
            }
        }
        // A picture the room shows in another state (a lid opened) lies on
        // no title either: each hidden one drawn alone over the background.
        // Pictures laid at the room's corner are placed by the room in play
        // (tiles, a key on the cursor).
        const Box corner{int(room->GetPosition().x), int(room->GetPosition().y), 0, 0};
        for (CSpyItem* item : room->GetItemManager()->GetDrawOrder()) {
            const Box place = Place(*item);
            if (item->IsVisible() || FillsTheRoom(*item) || (place.x == corner.x && place.y == corner.y))
                continue;
            bool near = false;
            for (const Title& title : titles)
                near = near || (place.x < title.box.x + title.box.w && title.box.x < place.x + place.w &&
                                place.y < title.box.y + title.box.h && title.box.y < place.y + place.h);
            if (!near)
                continue;
            item->SetVisible(true);
            Render([&] {
                if (CSpyItem* background = room->GetBackgroundItem())
                    background->Draw();
                item->Draw();
            });
            item->SetVisible(false);
            const Frame with = Grab();
            const Drawn drawn = Differ(with, DrawBackground(false));
            for (const Title& title : titles) {
                if (hidden.In(title.box) == 0) {
                    EXPECT_EQ(drawn.In(title.box), 0)
                        << item->GetName() << " shown over the title at " << title.box.Text();
                }
            }
        }
    }
    // The panel's lists the room shows ("Find these", "Restore") lie on no
    // title and no click target of the room, and inside the screen.
    void CheckLists(Counts& counts)
    {
        for (const char* panel : {"panel_ispy", "panel_restore"}) {
            GUI::Widget* list = PanelWidget(panel);
            ASSERT_NE(list, nullptr) << panel;
            if (!list->IsVisible(false))
                continue;
            SCOPED_TRACE(panel);
            const Drawn drawn = DrawnBy(list);
            EXPECT_GT(drawn.count, 1000) << "the list is shown but draws nothing";
            ++counts.lists;
            ExpectOnScreen(list, panel);
            ExpectClear(drawn, Boxes(Titles()), panel);
        }
    }
    // The message box, with a text of several lines, lies on no title and not
    // on the open inventory strip, and inside the screen. It lies over the
    // room's lower part as it must, and gives way at a click or its time; the
    // strip's slots are what the player reaches for while it is shown.
    void CheckMessage(Counts& counts)
    {
        const std::u16string text = u"The way on is not here. Look round the room again, there must be something "
                                    u"I have not seen yet: a door, a drawer, a note under a book.";
        dialogs->panel.inventory = &Inventory();
        dialogs->panel.ShowInventoryPanel();
        room->ShowMessageText(text);
        Settle();
        ASSERT_TRUE(dialogs->message.IsVisible());
        GUI::Widget* box = dialogs->message.GetWindow();
        const Drawn drawn = DrawnBy(box);
        EXPECT_GT(drawn.count, 1000) << "the message is shown but draws nothing";
        ++counts.messages;
        ExpectOnScreen(box, "the message");
        ExpectRoomInSight(drawn, "the message");
        if (dialogs->panel.inventorySlide.state == CDialogSpyGamePanel::Open) {
            ++counts.strips;
            const GUI::Widget* strip = PanelWidget("area_inventory");
            ASSERT_NE(strip, nullptr);
            const Box slots{strip->GetAbsoluteX(), strip->GetAbsoluteY(), int(strip->GetArea().width),
                            int(strip->GetArea().height)};
            EXPECT_EQ(drawn.In(slots), 0) << "the message over the inventory strip's slots at " << slots.Text();
        }
        CloseMessage();
    }
    // A box of the screen that play shows: inside the room's place on the
    // screen, above the panel's strip and not under its sides.
    bool Shown(const Box& box) const
    {
        const aVec2 at = room->GetPosition();
        const Box view{std::max(0, int(at.x)), std::max(0, int(at.y)), 0, 0};
        const int right = std::min(ScreenW, int(at.x + room->GetScaledWidth()));
        const int bottom = std::min(RoomBottom, int(at.y + room->GetScaledHeight()));
        if (box.x < view.x || box.y < view.y || box.x + box.w > right || box.y + box.h > bottom)
            return false;
        return box.y + box.h <= PanelTop || (box.x >= PanelLeft && box.x + box.w <= PanelRight);
    }
    // Each click target of the room, shown now or in another state, keeps
    // most of its place out from under the drawn pixels: a button, a card or
    // a way out is not hidden by a text over the room. A room larger than the
    // play area pans what lies under the text into sight.
    void ExpectTargetsInSight(const Drawn& drawn, const std::string& what)
    {
        if (room->GetScaledWidth() > float(ScreenW) || room->GetScaledHeight() > float(RoomBottom))
            return;
        const Box corner{int(room->GetPosition().x), int(room->GetPosition().y), 0, 0};
        for (CSpyItem* item : room->GetItemManager()->GetDrawOrder()) {
            const Box place = Place(*item);
            if (item == room->GetBackgroundItem() || item == room->GetItemOnCursor() || FillsTheRoom(*item) ||
                (place.x == corner.x && place.y == corner.y) || item->IsDisabled())
                continue;
            int shown = 0, covered = 0;
            for (int y = std::max(0, place.y); y < std::min(ScreenH, place.y + place.h); ++y)
                for (int x = std::max(0, place.x); x < std::min(ScreenW, place.x + place.w); ++x)
                    if (Shown({x, y, 1, 1})) {
                        ++shown;
                        covered += drawn.At(x, y);
                    }
            EXPECT_LE(covered * 2, shown) << what << " over " << item->GetName() << " at " << place.Text();
        }
    }
    // A text over the room lies on no title or sign of the room and leaves
    // its click targets in sight.
    void ExpectRoomInSight(const Drawn& drawn, const std::string& what)
    {
        for (const Box& title : Boxes(Titles()))
            EXPECT_EQ(drawn.In(title), 0) << what << " over the room's title at " << title.Text();
        for (const Box& sign : Signs()) {
            if (Shown(sign)) {
                EXPECT_EQ(drawn.In(sign), 0) << what << " over the room's sign at " << sign.Text();
            }
        }
        ExpectTargetsInSight(drawn, what);
    }
    static constexpr int PanelTop = 568, PanelLeft = 200, PanelRight = 824, RoomBottom = 630;

    // The tips the game shows at their own points (not at the pointer or an
    // item): each balloon lies on no title or sign of the room, keeps its
    // click targets in sight, and lies inside the screen.
    void CheckTips(Counts& counts)
    {
        for (const char* name : {"hintbtn", "journal", "listho", "mapdisable", "journalguide"}) {
            SCOPED_TRACE(name);
            CTipManager::TipRecord* tip = dialogs->tipManager.FindTip(name);
            ASSERT_NE(tip, nullptr);
            dialogs->tipManager.ShowTipBalloon(*tip, -1, -1, true, u"");
            for (int i = 0; i < 12; ++i) // its fade-in
                Step();
            GUI::Widget* balloon = dialogs->tipManager.GetBalloon();
            ASSERT_NE(balloon, nullptr);
            const Drawn drawn = DrawnBy(balloon);
            EXPECT_GT(drawn.count, 1000) << "the tip is shown but draws nothing";
            ++counts.tips;
            ExpectOnScreen(balloon, name);
            ExpectRoomInSight(drawn, "the tip");
            dialogs->tipManager.HideTip();
        }
    }

    // The room's signs in its place on the screen lie clear of the panel's
    // sides, which cover the room's foot at the left and the right.
    void CheckSigns()
    {
        const aVec2 at = room->GetPosition();
        const Box view{int(at.x), int(at.y), int(room->GetScaledWidth()), int(room->GetScaledHeight())};
        for (const Box& sign : Signs()) {
            const bool inView = sign.x >= std::max(0, view.x) && sign.y >= std::max(0, view.y) &&
                                sign.x + sign.w <= std::min(ScreenW, view.x + view.w) &&
                                sign.y + sign.h <= std::min(RoomBottom, view.y + view.h);
            if (inView) {
                EXPECT_TRUE(Shown(sign)) << "the room's sign under the panel at " << sign.Text();
            }
        }
    }

    // Every room of the investigation that comes to run, checked in turn.
    Counts CheckRooms(bool withMessage)
    {
        Counts counts;
        for (const std::string& name : RoomNames()) {
            SCOPED_TRACE(name);
            if (!Play(name))
                continue;
            ++counts.rooms;
            CloseMessage();
            Settle();
            CheckTitle(counts);
            CheckSigns();
            CheckLists(counts);
            if (withMessage) {
                CheckMessage(counts);
                CheckTips(counts);
            }
        }
        return counts;
    }

    // The investigation's rooms.
    std::vector<std::string> RoomNames()
    {
        std::vector<std::string> names;
        for (const auto& [name, each] : rooms->GetRooms())
            if (name != "Inventory")
                names.push_back(name);
        return names;
    }
};

class RoomTextsUncovered : public RoomTexts {
protected:
    std::string Investigation() const override { return Demo; }
};

// The find-all game's locations, where the list is the game.
class RoomTextsUncoveredFindAll : public RoomTexts {
protected:
    std::string Investigation() const override { return "gamedata:_Investigations/FindAll/"; }
    // As the find-all game enters a location: centred on the screen, with a
    // list of twelve things to find.
    void EnterRoom(const std::string& name) override
    {
        room = rooms->GetRoom(name);
        ASSERT_NE(room, nullptr) << name;
        const aVec2 size(room->GetScaledWidth(), room->GetScaledHeight());
        room->SetPosition(aVec2(float(int(ScreenW - size.x) / 2), float(int(ScreenH - size.y) / 2)), nullptr);
        mira->GenISpyTaskInRoom(name, 12, false, false, false);
        room->Entry(nullptr);
    }
};

// Every room of the sample investigation: its title, its signs, its lists,
// the message box and the tips.
TEST_F(RoomTextsUncovered, TitlesListsAndBalloonsCoverNoSign)
{
    const Counts counts = CheckRooms(true);
    EXPECT_GT(counts.rooms, 60);
    EXPECT_GT(counts.titled, 40);
    EXPECT_GE(counts.lists, 4);
    EXPECT_EQ(counts.messages, counts.rooms);
    EXPECT_EQ(counts.tips, 5 * counts.rooms);
    EXPECT_GT(counts.strips, 40);
}

// The find-all game's two locations, each with its list.
TEST_F(RoomTextsUncoveredFindAll, TitlesAndLists)
{
    const Counts counts = CheckRooms(false);
    EXPECT_EQ(counts.rooms, 2);
    EXPECT_EQ(counts.titled, 2);
    EXPECT_EQ(counts.lists, 2);
}

} // namespace
