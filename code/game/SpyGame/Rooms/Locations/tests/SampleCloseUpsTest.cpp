// The close-ups of the sample investigation 1.Demo played headless, each to
// its reaction, with the click targets of their tools/rooms files.
#include "game/SpyGame/Rooms/MiniGames/CBarrel.h"
#include "game/SpyGame/Rooms/MiniGames/CHistoryBook.h"
#include "game/SpyGame/Rooms/MiniGames/CPlayer.h"
#include "game/SpyGame/items/CSpyItem.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/sound/aSound.h"

#include <functional>
#include <vector>

using namespace roomtest;

namespace {

class SampleCloseUps : public DemoRoomDriver {};

TEST_F(SampleCloseUps, TheHistoryBookTurnsToThePhoto)
{
    auto& book = dynamic_cast<CHistoryBook&>(Enter("HistoryBook"));
    CloseMessage();
    EXPECT_EQ(book.GetPages().size(), 3u);
    EXPECT_FALSE(FlagVisible("HistoryBook:CORRECT_PAGE"));
    ClickOn("NEXT");
    ClickOn("NEXT");
    EXPECT_EQ(book.GetCurrentPage(), 2);
    EXPECT_TRUE(FlagVisible("HistoryBook:CORRECT_PAGE"));
    EXPECT_FALSE(Item("#M_PHOTO").IsVisible());
    EXPECT_FALSE(log.HasFragment("HistoryBook"));
}

// The plate "THE PHOTO" on the photo's page, pressed at its edge, gets Mira's
// word.
TEST_F(SampleCloseUps, TheHistoryBooksPlateAnswers)
{
    Enter("HistoryBook");
    CloseMessage();
    ClickOn("NEXT");
    ClickOn("NEXT");
    CloseMessage();
    const CSpyItem& item = Item("CORRECT_PAGE");
    const aVec2 at = item.GetPosition();
    EXPECT_EQ(ClickAt(int(at.x) + 1, int(at.y) + item.GetHeight() - 2), CRoomBase::StateRunning);
    EXPECT_EQ(Message(), u"The photo is on page three. I have what I came for here.");
    CloseMessage();
}

// The photo's page once opened leaves the book found for good, as the Hall's
// plate shows: turned back, or entered again, it stays found.
TEST_F(SampleCloseUps, TheHistoryBookStaysFoundOnceThePhotoIsOpened)
{
    Enter("HistoryBook");
    CloseMessage();
    EXPECT_FALSE(FlagVisible("HistoryBook:PHOTO_FOUND"));
    ClickOn("NEXT");
    EXPECT_FALSE(FlagVisible("HistoryBook:PHOTO_FOUND"));
    ClickOn("NEXT");
    EXPECT_TRUE(FlagVisible("HistoryBook:PHOTO_FOUND"));
    ClickOn("PREVIOUS");
    EXPECT_FALSE(FlagVisible("HistoryBook:CORRECT_PAGE"));
    EXPECT_TRUE(FlagVisible("HistoryBook:PHOTO_FOUND"));
    Enter("Hall");
    Enter("HistoryBook");
    EXPECT_TRUE(FlagVisible("HistoryBook:PHOTO_FOUND"));
}

TEST_F(SampleCloseUps, TheBooksFirstLineEndsOnceThePhotoIsFound)
{
    Enter("HistoryBook");
    const std::u16string first = u"The history of Vorn. Somewhere in here is the photo I need.";
    ASSERT_EQ(Message(), first);
    for (int i = 0; i < 100 && dialogs->message.GetFade() == CDialogMessage::FadeIn; ++i)
        Step();
    ClickOn("NEXT");
    EXPECT_EQ(Message(), first); // not found yet
    ClickOn("NEXT");
    for (int i = 0; i < 100 && Message() == first; ++i)
        Step();
    EXPECT_NE(Message(), first);
}

TEST_F(SampleCloseUps, TheTapeIsLoadedWithItsSubtitles)
{
    auto& deck = dynamic_cast<CPlayer&>(Enter("Player"));
    ASSERT_NE(deck.GetTape(), nullptr);
    EXPECT_TRUE(deck.GetTape()->IsLoaded());
    EXPECT_EQ(deck.GetSubtitles().GetEntries().size(), 4u);
    EXPECT_FALSE(log.HasFragment("CPlayer"));
}

TEST_F(SampleCloseUps, TheLocksOpenWithTheKeysFoundBesideThemAndTheEntryLineEnds)
{
    struct Lock {
        const char* room;
        const char* key;
        const char* target;
        const char* shown;
    };
    const Lock locks[] = {{"Clipboard", "KEY_CLIPBOARD", "#M_CLIPBOARD_LOCKED", "Clipboard:CN_OPEN"},
                          {"MusicBox", "WINDING_KEY", "#M_WINDING_KEY", "MusicBox:CN_OPEN"},
                          {"DropBox", "CARD", "#M_KEY_CARD", "DropBox:CN_OPEN"},
                          {"DropBox", "OTPARIVATEL", "#M_ENVELOPE", "DropBox:CN_ENVELOPE"},
                          {"FuseBox", "FUSE1", "FUSE_1", "FuseBox:FUSE_1_NEW"},
                          {"FuseBox", "FUSE2", "FUSE_2", "FuseBox:ALL_DONE"}};
    for (const Lock& lock : locks) {
        Enter(lock.room);
        // The entry line ("The clipboard is locked shut.") ends once the lock opens.
        const std::u16string entry = Message();
        Inventory().PutItem(lock.key);
        DropOn(lock.key, lock.target);
        EXPECT_TRUE(FlagVisible(lock.shown)) << lock.shown;
        // Read first, then gone: well before the box's own 30 s.
        for (int frame = 0; frame < 600 && Message() == entry; ++frame)
            Step();
        if (!entry.empty()) {
            EXPECT_NE(Message(), entry) << lock.room;
        }
    }
}

// An empty fuse socket names the fuses still left for it: those lying below
// in the box, those in the bag, none already in a socket.
TEST_F(SampleCloseUps, AnEmptyFuseSocketNamesWhereTheFusesLeftAre)
{
    enum Where { Below, Carried, InSocket };
    struct Case {
        const char* what;
        Where a, b; // FuseA (FUSE1, socket FUSE_1), FuseB (FUSE2, socket FUSE_2)
        const char* clicked;
        std::u16string said;
    };
    const Case cases[] = {
        {"both below", Below, Below, "FUSE_1", u"An empty socket. One of the fuses lying below goes in here."},
        {"one taken", Carried, Below, "FUSE_2",
         u"An empty socket. The fuse in my bag goes in here (take it from the strip below), or the one still lying below."},
        {"one in, one below", InSocket, Below, "FUSE_2", u"An empty socket. The fuse still lying below goes in here."},
        {"both taken", Carried, Carried, "FUSE_1", u"An empty socket. A fuse is in my bag: take it from the strip below and click it in here."},
        {"one in, one taken", Carried, InSocket, "FUSE_1", u"An empty socket. A fuse is in my bag: take it from the strip below and click it in here."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter("FuseBox");
        CloseMessage();
        const std::pair<Where, int> fuses[] = {{c.a, 1}, {c.b, 2}};
        for (const auto& [where, n] : fuses) {
            const std::string number = std::to_string(n);
            Item(n == 1 ? "FuseA" : "FuseB").SetVisible(where == Below);
            if (where == Carried)
                Inventory().PutItem("FUSE" + number);
            Item("FUSE_" + number).SetVisible(where != InSocket);
            Item("FUSE_" + number + "_NEW").SetVisible(where == InSocket);
        }
        ClickOn(c.clicked);
        Step();
        EXPECT_EQ(Message(), c.said);
        TearDown();
        SetUp();
    }
}

// A fuse on its way to the bag counts as in the bag: the socket clicked
// meanwhile does not send the player back to the box's bottom for it.
TEST_F(SampleCloseUps, AFuseOnItsWayToTheBagIsNamedAsCarried)
{
    Enter("FuseBox");
    CloseMessage();
    Step();
    ClickOn("FuseA");
    Step();
    ASSERT_FALSE(room->GetFlyList().empty());
    ClickOn("FUSE_1");
    Step();
    EXPECT_EQ(Message(), u"An empty socket. The fuse in my bag goes in here (take it from the strip below), or the one "
                         u"still lying below.");
}

// A loose thing of a close-up goes into the bag with a word that says so;
// its empty place, clicked with nothing held, then names it in the strip.
TEST_F(SampleCloseUps, ALooseThingGoesToTheBagAndItsPlaceNamesItInTheStrip)
{
    struct Case {
        const char* room;
        const char* loose;
        const char* carried;
        const char* place;
        const char16_t* picked;
        const char16_t* named;
    };
    const Case cases[] = {
        {"FuseBox", "FuseA", "FUSE1", "FUSE_1",
         u"A fuse. A click puts it in my bag; from the strip below it goes into an empty socket.",
         u"An empty socket. The fuse in my bag goes in here (take it from the strip below), or the one still lying "
         u"below."},
        {"StorageRobot", "GearLoose", "GEAR", "GEAR_WHEEL_PH",
         u"A loose part of the robot. A click puts it in my bag; from the strip below it goes on its place on the "
         u"bench.",
         u"The place marked GEAR. The gear is in my bag: take it from the strip below and click it on here."},
        {"StorageFacility", "Necklace", "NECKLACE", "#M_TIARA",
         u"The necklace. A click puts it in my bag; from the strip below it goes on the tiara's stand.",
         u"The tiara's stand, its neck bare. The necklace is in my bag: take it from the strip below and click it "
         u"on the stand."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        CloseMessage();
        Step();
        ClickOn(c.place);
        EXPECT_NE(Message(), c.named); // nothing in the bag yet
        CloseMessage();
        ClickOn(c.loose);
        EXPECT_EQ(Message(), c.picked);
        ASSERT_TRUE(RunUntil(CRoomBase::StatePicked, 5.f));
        room->FinishPickItem();
        ASSERT_TRUE(Inventory().HasItem(c.carried));
        CloseMessage();
        ClickOn(c.place);
        EXPECT_EQ(Message(), c.named);
        CloseMessage();
        DropOn(c.carried, c.place);
        EXPECT_FALSE(Inventory().HasItem(c.carried)); // in its place
    }
}

TEST_F(SampleCloseUps, TheBarrelGivesUpThreeApplesAndTheTrunkCloses)
{
    auto& barrel = dynamic_cast<CBarrel&>(Enter("Barrel"));
    CloseMessage();
    EXPECT_EQ(barrel.GetApples().size(), 5u);
    EXPECT_EQ(barrel.GetWaterItems().size(), 2u);
    for (const char* apple : {"APPLE1", "APPLE3", "APPLE5"})
        ClickOn(apple);
    EXPECT_TRUE(FlagVisible("Barrel:APPLE_TAKEN"));
    // Its words hold only once the barrel is empty: no apple is left in it.
    for (int i = 0; i < 400 && !barrel.GetFadingItems().empty(); ++i)
        Step();
    for (const CSpyItem* apple : barrel.GetApples())
        EXPECT_FALSE(apple->IsVisible()) << apple->GetName();
    // Emptied, it stays open: a press where an apple floated, or on the
    // water, gets Mira's word that it is empty.
    const std::u16string empty = hub->GetLocaleServer()->GetString("BarrelEmpty", "Barrel");
    EXPECT_NE(empty.find(u"empty"), std::u16string::npos);
    for (const char* where : {"APPLE2", "WATER"}) {
        CloseMessage();
        const aVec2 at = Item(where).GetPosition();
        EXPECT_EQ(ClickAt(int(at.x) + 10, int(at.y) + 10), CRoomBase::StateRunning) << where;
        EXPECT_EQ(Message(), empty) << where;
    }

    Enter("TrunkOpened");
    Enter("YarnShelf");
    aSound* close = rooms->GetRoom("TrunkOpened")->GetSound("trunk_door_close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->IsPlaying());
    EXPECT_TRUE(room->CanUseHint());
}

} // namespace

// Drawn things players clicked in vain, each pressed at its edge: the chest's
// note and the hose left where it came out, the candy machine's OPEN front,
// the body's SEEN plate and its police marker, the history book's pages and
// the photo on its last one, and the open intercom's leads and source plate.
TEST_F(SampleCloseUps, DrawnThingsClickedAtTheirEdgeAnswer)
{
    const struct {
        const char* room;
        std::function<void()> setUp;
        std::vector<const char*> items;
    } cases[] = {
        {"DonationBin", [] {}, {"PAPER"}},
        {"DonationBin", [this] { Item("PUZZLEWON").SetVisible(true); }, {"PUZZLEWON"}},
        {"CandyMashine",
         [this] {
             room->Cheat();
             CloseMessage();
         },
         {"CN_OPEN"}},
        {"VeloraBody", [this] { Step(); }, {"SHOW_DIALOG"}},
        {"VeloraBody", [] {}, {"#M_MARKER"}},
        {"HistoryBook", [] {}, {"PAGE1", "#M_PHOTO"}},
        {"HistoryBook",
         [this] {
             ClickOn("NEXT");
             ClickOn("NEXT");
             CloseMessage();
         },
         {"PAGE3"}},
        {"Intercom",
         [this] {
             const aVec2 at = room->GetPosition();
             ClickAt(int(at.x) + 332, int(at.y) + 455); // beside the keys: the cover lifts
             CloseMessage();
         },
         {"STARTA", "STARTB", "STARTC", "STARTD", "SOURCEA", "SOURCEB", "SOURCEC", "SOURCED", "ENDA", "ENDC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        CloseMessage();
        c.setUp();
        int pressed = 0;
        for (const char* name : c.items) {
            const CSpyItem& item = Item(name);
            if (!item.IsVisible())
                continue;
            SCOPED_TRACE(name);
            ++pressed;
            const aVec2 at = item.GetPosition();
            EXPECT_EQ(ClickAt(int(at.x) + 2, int(at.y) + item.GetHeight() - 3), CRoomBase::StateRunning);
            EXPECT_NE(Message(), u"");
            CloseMessage();
        }
        EXPECT_GT(pressed, 0);
        Enter("Hall");
    }
}
