// The nine simple close-ups in written rooms: their item reactions, what
// leaving shows, the body close-up's message and their save blocks.
#include "game/SpyGame/Rooms/MiniGames/CFuseBox.h"
#include "game/SpyGame/Rooms/MiniGames/CTrunkOpened.h"
#include "game/SpyGame/dialogs/CDialogMessage.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/items/CSpyItemManager.h"

#include "CloseUpLayout.h"

#include "umbr/kernel/aSerializeChild.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/sound/aSerializeSound.h"

#include <algorithm>

using namespace roomtest;

namespace {

// Inventory items the close-ups take, each a small rectangle.
void AddInventory(WrittenRoom& layout, const std::vector<std::string>& names)
{
    // For KEY_CLIPBOARD the section keeps its capitals while the object becomes inv_key_clipboard.
    // The same lowered name goes into the layout line, which is what ties the item to its
    // rectangle.
    for (const std::string& name : names) {
        std::string object = name;
        std::transform(object.begin(), object.end(), object.begin(), ::tolower);
        layout.inventoryItems += "[" + name + "]\nObject = inv_" + object + "\nIsQuestItem = Inventory\n";
        layout.inventoryLayouts += "@inv_" + object + " {X=0, Y=0, Width=40, Height=40}\n";
    }
}

// The bytes of an archive holding what write wrote.
template <typename Write>
std::vector<uint8_t> Written(Write write)
{
    // The image is taken after Close, so it holds the finished archive and two calls can be
    // compared byte for byte.
    aSerialize::aSerializeFile file;
    file.OpenSave("", true);
    write(file);
    file.Close();
    return file.MakeFileImage();
}

// Builds a one-room game named "Close" for each test. Open has to come first in a test body, as it
// writes the files, loads them and enters the room that the other helpers act on.
class SimpleCloseUpTest : public WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        // GTEST_SKIP returns from this SetUp alone, so a derived SetUp that goes on to open a room
        // has to ask IsSkipped first.
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    // The room of that class with the items, its inventory items put in.
    CRoomBase& Open(const std::string& roomClass, const std::vector<CloseUpItem>& items,
                    const std::vector<std::string>& inventory = {}, const std::string& texts = "",
                    const std::string& ai = "")
    {
        // The background heads the list, ahead of the test's own items, and gives each close-up a
        // 600 x 400 picture.
        std::vector<CloseUpItem> all = {{"BACKGROUND", 0, 0, 600, 400}};
        all.insert(all.end(), items.begin(), items.end());
        WrittenRoom layout = CloseUpLayout("Close", roomClass, all);
        AddInventory(layout, inventory);
        layout.text["room.txt"] = texts;
        if (!ai.empty())
            layout.investigation["Mira.ai"] = ai;
        // The layout must be complete by now: inventory sections, texts and the optional Mira.ai
        // are all part of what is opened here.
        OpenWritten(layout);
        // Items can be put in once the layout that defines them is open, and before the room is
        // entered.
        for (const std::string& name : inventory)
            Inventory().PutItem(name);
        return Enter("Close");
    }
    bool Visible(const std::string& item) { return Item(item).IsVisible(); }
};

// One lock: the item that takes the key, the key itself, and the item that must appear when the
// two meet.
struct LockCase {
    const char* roomClass;
    const char* target;
    const char* key;
    const char* shown;
};

class CloseUpLockTest : public SimpleCloseUpTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(CloseUpLockTest, TheKeyOpensItsLockAndIsUsedUp)
{
    const LockCase& lock = GetParam();
    // The shown item starts hidden, so its visibility alone tells whether the lock gave way. OTHER
    // is a visible place where the key has no use.
    std::vector<CloseUpItem> items = {
        {lock.target, 100, 100, 60, 60}, {"OTHER", 300, 100, 60, 60}, {lock.shown, 100, 250, 60, 60, false}};
    // The drop box's envelope lies in the box, already open here.
    if (std::string(lock.shown) == "CN_ENVELOPE")
        items.push_back({"CN_OPEN", 400, 250, 40, 20});
    // STRANGER is carried along as an item that fits no lock; it must still be in the inventory at
    // the end.
    Open(lock.roomClass, items, {lock.key, "STRANGER"});
    // The wrong item on the lock and the key elsewhere: the common bad use.
    DropOn("STRANGER", lock.target);
    EXPECT_FALSE(Visible(lock.shown));
    // A refused item stays on the cursor, so it is put back before the next drop takes another
    // one.
    room->ReleaseItemOnCursor(false);
    DropOn(lock.key, "OTHER");
    EXPECT_FALSE(Visible(lock.shown));
    room->ReleaseItemOnCursor(false);
    // Asserted, not expected: the drop below needs the key back in the inventory after its misuse.
    ASSERT_TRUE(Inventory().HasItem(lock.key));

    DropOn(lock.key, lock.target);
    EXPECT_TRUE(Visible(lock.shown));
    // The key must be gone from both places, the cursor and the inventory, since an item dropped
    // from either could be used again.
    EXPECT_EQ(room->GetItemOnCursor(), nullptr);
    EXPECT_FALSE(Inventory().HasItem(lock.key));
    EXPECT_TRUE(Inventory().HasItem("STRANGER"));
}

// The drop box has two locks. CARD on #M_KEY_CARD opens the box, and OTPARIVATEL slits the
// envelope, whether dropped on ENVELOPE or on #M_ENVELOPE.
INSTANTIATE_TEST_SUITE_P(Locks, CloseUpLockTest,
                         ::testing::Values(LockCase{"Clipboard", "#M_CLIPBOARD_LOCKED", "KEY_CLIPBOARD", "CN_OPEN"},
                                           LockCase{"MusicBox", "#M_WINDING_KEY", "WINDING_KEY", "CN_OPEN"},
                                           LockCase{"DropBox", "#M_KEY_CARD", "CARD", "CN_OPEN"},
                                           LockCase{"DropBox", "ENVELOPE", "OTPARIVATEL", "CN_ENVELOPE"},
                                           LockCase{"DropBox", "#M_ENVELOPE", "OTPARIVATEL", "CN_ENVELOPE"}));

TEST_F(SimpleCloseUpTest, TheBagShowsWhatItHidesOnAPlainClickOnly)
{
    Open("BagSanta", {{"BAG_SANTA", 100, 100, 60, 60}, {"OTHER", 300, 100, 60, 60},
                      {"BAG_SANTA_CLICK", 100, 250, 60, 60, false}},
         {"STRANGER"});
    // Neither a click beside the bag nor an item dropped on it counts; both are tried before the
    // one check below.
    ClickOn("OTHER");
    DropOn("STRANGER", "BAG_SANTA");
    EXPECT_FALSE(Visible("BAG_SANTA_CLICK"));
    room->ReleaseItemOnCursor(false);
    ClickOn("BAG_SANTA");
    EXPECT_TRUE(Visible("BAG_SANTA_CLICK"));
}

TEST_F(SimpleCloseUpTest, TheDropBoxPhotoComesOutOfTheSlitEnvelopeOnlyThenIsDescribed)
{
    // The photo is listed before the envelope and so starts behind it. CN_OPEN and CN_ENVELOPE,
    // hidden here, stand for the box opened and the envelope slit, and each message has its own
    // text so that the checks can tell the refusals apart.
    Open("DropBox",
         {{"PHOTO", 100, 100, 60, 60}, {"ENVELOPE", 200, 100, 60, 60}, {"#S_ENVELOPE", 200, 100, 60, 60},
          {"CN_OPEN", 100, 200, 40, 20, false}, {"CN_ENVELOPE", 300, 200, 60, 30, false},
          {"LI_PHOTO", 100, 250, 60, 60, false}},
         {"OTPARIVATEL"},
         "ABOUT_PHOTO = \"An old photo of the pier.\"\nMSG_BOX_SHUT = \"Shut.\"\n"
         "MSG_ENVELOPE_SEALED = \"Sealed.\"\nMSG_PHOTO_OUT = \"Out.\"\nMSG_ENVELOPE_EMPTY = \"Empty.\"\n");
    // Gives an item's index in the draw order, where a higher index is drawn later and so in
    // front. The order is fetched anew on each call because the click on the slit changes it.
    auto place = [&](const std::string& name) {
        const auto& order = room->GetItemManager()->GetDrawOrder();
        return std::find(order.begin(), order.end(), &Item(name)) - order.begin();
    };
    // Makes sure the photo really starts behind the envelope; otherwise the later checks that it
    // came out would prove nothing.
    ASSERT_LT(place("PHOTO"), place("ENVELOPE"));
    // Each click before the slit says what is still shut and leaves the photo in.
    ClickOn("PHOTO");
    EXPECT_EQ(Message(), u"Shut.");
    DropOn("OTPARIVATEL", "ENVELOPE"); // the knife cannot reach a shut box's envelope
    EXPECT_EQ(Message(), u"Shut.");
    EXPECT_FALSE(Visible("CN_ENVELOPE"));
    room->ReleaseItemOnCursor(false);
    // Opens the box by hand instead of with the card, which the lock test covers. From here the
    // refusal changes from "Shut." to "Sealed.".
    Item("CN_OPEN").SetVisible(true);
    ClickOn("ENVELOPE");
    EXPECT_EQ(Message(), u"Sealed.");
    EXPECT_FALSE(Visible("LI_PHOTO"));

    // Slit, the envelope's slit brings the photo out in front of it.
    Item("CN_ENVELOPE").SetVisible(true);
    ClickOn("CN_ENVELOPE");
    EXPECT_TRUE(Visible("LI_PHOTO"));
    EXPECT_EQ(Message(), u"Out.");
    EXPECT_GT(place("PHOTO"), place("ENVELOPE"));
    EXPECT_GT(place("PHOTO"), place("#S_ENVELOPE"));
    // A copy, not a reference, so that the comparison after the next two clicks would notice a
    // change of order.
    const auto order = room->GetItemManager()->GetDrawOrder();

    // The same click that was answered with "Shut." at first now describes the photo.
    ClickOn("PHOTO");
    EXPECT_EQ(Message(), u"An old photo of the pier.");
    // A second click on the slit must find it empty and leave the photo where it is in the order.
    ClickOn("CN_ENVELOPE");
    EXPECT_EQ(Message(), u"Empty.");
    EXPECT_EQ(room->GetItemManager()->GetDrawOrder(), order);
}

// Each new-fuse picture starts hidden over the socket of its own number, so a fuse put in the
// other socket shows whether its picture is moved there.
const std::vector<CloseUpItem> FuseItems = {
    {"FUSE_1", 100, 100, 60, 60},           {"FUSE_2", 200, 100, 60, 60},
    {"FUSE_1_NEW", 100, 100, 60, 60, false}, {"FUSE_2_NEW", 200, 100, 60, 60, false},
    {"LIGHT_ON", 100, 250, 60, 60, false},   {"ALL_DONE", 200, 250, 60, 60, false}};
const char* const FuseText = "MSG_ALL_DONE = \"The light is on.\"\n";

// Which fuse goes into which socket, and in what order; each pair is the inventory item followed
// by the room item it is dropped on.
struct FuseOrder {
    const char* first[2]; // fuse, socket
    const char* second[2];
};

class FuseOrderTest : public SimpleCloseUpTest, public ::testing::WithParamInterface<FuseOrder> {};

// The picture of a fuse in a socket: "FUSE_1_NEW" for "FUSE1".
std::string InSocket(const char* fuse) { return std::string("FUSE_") + std::string(fuse).back() + "_NEW"; }

TEST_P(FuseOrderTest, EitherFuseFitsEitherSocketShowsAsItselfAndTheSecondLightsTheBox)
{
    const FuseOrder& order = GetParam();
    // The cast to a reference throws if the registered class is not CFuseBox, so the test cannot
    // go on with another kind of room.
    auto& box = dynamic_cast<CFuseBox&>(Open("FuseBox", FuseItems, {"FUSE1", "FUSE2"}, FuseText));
    // Both places are noted before any drop. With FUSE2 dropped on FUSE_1, the picture FUSE_2_NEW
    // must go from its own x of 200 to that socket's x of 100.
    const aVec2 firstSocket = Item(order.first[1]).GetPosition(), secondSocket = Item(order.second[1]).GetPosition();
    DropOn(order.first[0], order.first[1]);
    // The fuse's own picture, with its number, fills the socket.
    EXPECT_TRUE(Visible(InSocket(order.first[0])));
    EXPECT_FALSE(Visible(InSocket(order.second[0])));
    EXPECT_EQ(Item(InSocket(order.first[0])).GetPosition(), firstSocket);
    EXPECT_FALSE(Visible(order.first[1]));
    EXPECT_FALSE(Inventory().HasItem(order.first[0]));
    // One fuse is not enough: the flag and both pictures must all still be off.
    EXPECT_FALSE(box.IsLightOn() || Visible("LIGHT_ON") || Visible("ALL_DONE"));
    EXPECT_EQ(Message(), u"");

    // The other fuse on the filled socket: the common bad use, nothing fitted.
    CSpyItem* other = Inventory().FindItem(order.second[0]);
    DropOn(order.second[0], order.first[1]);
    // The refused fuse is still held, the very item found in the inventory before the drop.
    EXPECT_EQ(room->GetItemOnCursor(), other);
    room->ReleaseItemOnCursor(false);

    DropOn(order.second[0], order.second[1]);
    EXPECT_TRUE(Visible(InSocket(order.second[0])));
    EXPECT_EQ(Item(InSocket(order.second[0])).GetPosition(), secondSocket);
    EXPECT_TRUE(box.IsLightOn() && Visible("LIGHT_ON") && Visible("ALL_DONE"));
    EXPECT_EQ(Message(), u"The light is on.");
}

// Both orders cross the numbers, FUSE2 in FUSE_1 and FUSE1 in FUSE_2, and differ in which goes
// first. Matching numbers are used by the load test below.
INSTANTIATE_TEST_SUITE_P(Orders, FuseOrderTest,
                         ::testing::Values(FuseOrder{{"FUSE2", "FUSE_1"}, {"FUSE1", "FUSE_2"}},
                                           FuseOrder{{"FUSE1", "FUSE_2"}, {"FUSE2", "FUSE_1"}}));

TEST_F(SimpleCloseUpTest, ALitFuseBoxIsNotCompletedAgainAfterALoad)
{
    Open("FuseBox", FuseItems, {"FUSE1", "FUSE2"}, FuseText);
    DropOn("FUSE1", "FUSE_1");
    DropOn("FUSE2", "FUSE_2");
    // The completion message is closed before saving, so that text seen after the load could only
    // come from a new completion.
    CloseMessage();
    auto saved = SaveRoom();
    auto& loaded = dynamic_cast<CFuseBox&>(LoadRoom(*saved));
    Enter("Close");
    EXPECT_TRUE(loaded.IsLightOn());
    // A socket emptied and a fuse in again: no second light, no message.
    Item("ALL_DONE").SetVisible(false);
    // The socket is emptied by hand while the light flag stays set. Filling it again makes both
    // sockets full a second time, which must not count as a new completion.
    Item("FUSE_1_NEW").SetVisible(false);
    Item("FUSE_1").SetVisible(true);
    Inventory().PutItem("FUSE1");
    DropOn("FUSE1", "FUSE_1");
    EXPECT_TRUE(Visible("FUSE_1_NEW"));
    EXPECT_FALSE(Visible("ALL_DONE"));
    EXPECT_EQ(Message(), u"");
}

TEST_F(SimpleCloseUpTest, TheInfoBoardExplainsItsMapAndIsFinishedOnLeave)
{
    Open("InfoBoard", {{"#M_MAP", 100, 100, 60, 60}, {"FINISHED", 100, 250, 60, 60, false}}, {},
         "Map = \"The town's map, the mill marked in red.\"\n");
    ClickOn("#M_MAP");
    EXPECT_EQ(Message(), u"The town's map, the mill marked in red.");
    // Reading the map is not what finishes the board; leaving is, as the next step shows.
    EXPECT_FALSE(Visible("FINISHED"));
    room->Leave();
    EXPECT_TRUE(Visible("FINISHED"));
}

class VeloraBodyTest : public SimpleCloseUpTest {
protected:
    void SetUp() override
    {
        SimpleCloseUpTest::SetUp();
        // The base SetUp may have skipped, which does not stop this function by itself; opening
        // the room would then go ahead without the staged game.
        if (IsSkipped())
            return;
        // The dummy back area is the room's back item, as in the game's data.
        Open("VeloraBody",
             {{"#M_DUMMY_BACK", 500, 300, 60, 60}, {"SHOW_DIALOG", 100, 100, 60, 60, false},
              {"FINISHED", 200, 100, 60, 60, false}},
             {}, "", "[ROOM]\nBackItem = #M_DUMMY_BACK\n");
    }
    // Puts words up and steps until they have faded in. The loop is limited to 100 frames, so a
    // fade that does not end cannot hang the test.
    void Say()
    {
        room->ShowMessageText(u"She was found here.");
        for (int i = 0; i < 100 && dialogs->message.GetFade() == CDialogMessage::FadeIn; ++i)
            Step(); // faded in: a box fading in does not close
        ASSERT_TRUE(dialogs->message.IsVisible());
    }
};

// One click on a way back goes back, words shown or not; one on the words
// closes them only.
TEST_F(VeloraBodyTest, AClickOnAWayBackGoesBackAtOnceAndOneOnTheWordsClosesThem)
{
    // One frame with no message up is enough for the room to show SHOW_DIALOG.
    Step();
    EXPECT_TRUE(Visible("SHOW_DIALOG")); // no message up
    const auto [backX, backY] = On("#M_DUMMY_BACK");
    struct Case {
        int x, y;
        bool words;
        uint32_t state;
    };
    // The cases are a point outside the view, the back item with and without words, and the words
    // themselves. The -1 pair means the point is searched for once the box is up.
    const Case cases[] = {{5, 5, true, CRoomBase::StateBack}, // the view lies at (212, 115)
                          {backX, backY, true, CRoomBase::StateBack},
                          {backX, backY, false, CRoomBase::StateBack},
                          {-1, -1, true, CRoomBase::StateRunning}}; // on the words
    // Each round enters the room again, because a click that went back has left it in StateBack.
    for (const Case& c : cases) {
        Enter("Close");
        Step();
        CloseMessage();
        // Hidden again after the step and the closing, so that finding it visible below is the
        // work of this round's click.
        Item("SHOW_DIALOG").SetVisible(false);
        int x = c.x, y = c.y;
        if (c.words) {
            Say();
            // The index counts screen pixels row by row in steps of 8: i = 1032 gives x = 8, y =
            // 1. A case with its own point skips the search, as its x is not negative.
            for (int i = 0; x < 0 && i < 1024 * 768; i += 8) // a point of the words' box
                if (dialogs->IsPointOverMessage(i % 1024, i / 1024))
                    x = i % 1024, y = i / 1024;
            ASSERT_GE(x, 0);
        }
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(ClickAt(x, y), c.state);
        EXPECT_EQ(room->GetState(), c.state);
        EXPECT_TRUE(Visible("SHOW_DIALOG"));
        // A way back also starts closing the words; without words there is no fade to check.
        if (c.words) {
            EXPECT_EQ(dialogs->message.GetFade(), CDialogMessage::FadeOut);
        }
    }
}

TEST_F(VeloraBodyTest, AClickInsideLeavesTheMessageAndLeavingOrCheatFinishes)
{
    // Starts from the state of words not yet closed, so that a click that wrongly closed them
    // would show up in SHOW_DIALOG.
    Item("SHOW_DIALOG").SetVisible(false);
    Say();
    ClickOn("FINISHED"); // hidden: a click on the body's picture
    EXPECT_NE(dialogs->message.GetFade(), CDialogMessage::FadeOut);
    EXPECT_FALSE(Visible("SHOW_DIALOG"));
    // The cheat does both things the click did not: it closes the words and shows FINISHED.
    room->Cheat();
    EXPECT_EQ(dialogs->message.GetFade(), CDialogMessage::FadeOut);
    EXPECT_TRUE(Visible("FINISHED"));
    // Hidden again so that Leave has to show it itself and the cheat's result is not counted
    // twice.
    Item("FINISHED").SetVisible(false);
    room->Leave();
    EXPECT_TRUE(Visible("FINISHED"));
}

// Left before its words were ever closed, the body is not done; once they
// were, it is.
TEST_F(VeloraBodyTest, LeavingMarksItDoneOnlyAfterItsWords)
{
    Item("SHOW_DIALOG").SetVisible(false);
    Say();
    room->Leave();
    EXPECT_FALSE(Visible("FINISHED"));
    // Set by hand in place of closing the words; this item is what the room goes by when it is
    // left.
    Item("SHOW_DIALOG").SetVisible(true);
    room->Leave();
    EXPECT_TRUE(Visible("FINISHED"));
}

// How a class writes its block: the base's block only, the base's block and
// its own fields, or the base's data straight into the room's node.
enum class Block { BaseOnly, WithFields, Direct };

// The base data in a child block of its own, the measure that the three block shapes are compared
// with.
std::vector<uint8_t> BaseBlock(CRoomBase& r)
{
    return Written([&](aSerialize::aSerializeUnit& u) { aSerialize::SerializeBase<CRoomBase>(u, r); });
}

// Builds the expected bytes from the room's class, apart from the room's own Serialize. The order
// matters: the base block comes first, then the class's fields.
std::vector<uint8_t> ExpectedBlock(CRoomBase& r)
{
    using namespace aSerialize;
    return Written([&](aSerializeUnit& u) {
        if (auto* box = dynamic_cast<CFuseBox*>(&r)) {
            SerializeBase<CRoomBase>(u, r);
            bool on = box->IsLightOn();
            SerializeValue(u, on);
        } else if (auto* trunk = dynamic_cast<CTrunkOpened*>(&r)) {
            SerializeBase<CRoomBase>(u, r);
            SerializeSound(u, trunk->GetCloseSound());
        } else if (r.GetClassName() == "InfoBoard") {
            SerializeBase<CRoomBase>(u, r);
        } else {
            // The qualified call bypasses the virtual one and writes the base data straight into
            // the node, with no child block around it.
            r.CRoomBase::Serialize(u, 0);
        }
    });
}

struct BlockCase {
    const char* roomClass;
    Block block;
};

class SaveBlockTest : public SimpleCloseUpTest, public ::testing::WithParamInterface<BlockCase> {};

// Two checks work together: the bytes must equal the expected block, and their size against the
// base block must fit the shape named in the table.
TEST_P(SaveBlockTest, TheRoomWritesItsBlockByteForByte)
{
    Open(GetParam().roomClass, {{"THING", 100, 100, 60, 60}});
    const std::vector<uint8_t> image = Written([&](aSerialize::aSerializeUnit& u) { room->Serialize(u, 0); });
    EXPECT_EQ(image, ExpectedBlock(*room));
    const size_t base = BaseBlock(*room).size();
    switch (GetParam().block) {
    case Block::BaseOnly:
        EXPECT_EQ(image, BaseBlock(*room));
        break;
    case Block::WithFields:
        // A field after the base block makes the image longer than the base block alone.
        EXPECT_GT(image.size(), base);
        break;
    case Block::Direct:
        EXPECT_LT(image.size(), base); // no child node, no version byte
        break;
    }
}

// One row for each class. A class that gains a saved field needs both a new shape here and a
// branch in ExpectedBlock.
INSTANTIATE_TEST_SUITE_P(
    Classes, SaveBlockTest,
    ::testing::Values(BlockCase{"InfoBoard", Block::BaseOnly}, BlockCase{"FuseBox", Block::WithFields},
                      BlockCase{"TrunkOpened", Block::WithFields}, BlockCase{"BagSanta", Block::Direct},
                      BlockCase{"Clipboard", Block::Direct}, BlockCase{"DropBox", Block::Direct},
                      BlockCase{"MusicBox", Block::Direct}, BlockCase{"VeloraBody", Block::Direct},
                      BlockCase{"YarnShelf", Block::Direct}));

} // namespace
