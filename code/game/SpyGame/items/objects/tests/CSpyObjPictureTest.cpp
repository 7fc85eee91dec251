// The picture kinds: image, mask and text.
#include "ObjectTestSupport.h"

#include "game/SpyGame/items/objects/CSpyObjImage.h"
#include "game/SpyGame/items/objects/CSpyObjMask.h"
#include "game/SpyGame/items/objects/CSpyObjText.h"

#include "umbr/kernel/aLocaleServer.h"
#include "umbr/kernel/aSerializeChild.h"

#include <zlib.h>

#include <cmath>

using namespace objtest;
using imagegen::Picture;

namespace {

constexpr uint32_t Opaque = 0xFFFFFFFF;
constexpr uint32_t Clear = 0x00000000;

// A 1-bit PNG with its header changed: the IHDR fields at their offsets, CRC redone.
std::vector<uint8_t> PatchHeader(std::vector<uint8_t> png, uint32_t width, uint32_t height, uint8_t depth)
{
    // PNG keeps its numbers high byte first: 70000 is 0x00011170 and is written as 00 01 11 70.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    // The 8-byte signature, the 4-byte chunk length and the 4-byte chunk type come first, which
    // puts the width at 16, the height at 20 and the bit depth at 24. The input must hold at least
    // these first 33 bytes.
    put32(16, width);
    put32(20, height);
    png[24] = depth;
    // The checksum covers the chunk type and its 13 data bytes, 17 from offset 12, and stands
    // right behind them at 12 + 17 = 29. It has to come last: over the old fields it would be
    // wrong, and a decoder could refuse the file for that instead of for the field under test.
    put32(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

// Every pixel of column `column` set.
Picture MaskColumn(int width, int height, int column)
{
    // In a 1-bit picture black becomes a clear bit and white a set one. Column 3 of a 16 x 16 mask
    // sets bit 3 of the first row and leaves bit 4 clear.
    Picture p = imagegen::Blank(width, height, 0xFF000000);
    imagegen::FillRect(p, column, 0, 1, height, Opaque);
    return p;
}

class CSpyObjPictureTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        MakeServers();
    }
};

} // namespace

TEST_F(CSpyObjPictureTest, ImageHitsThroughNeighbourPointsAndAlphaClick)
{
    // A transparent 20 x 20 picture with one opaque column at x 10.
    Picture line = imagegen::Blank(20, 20, Clear);
    imagegen::FillRect(line, 10, 0, 1, 20, Opaque);
    AddImage("line", "Room", line);
    // With no Width or Height key the size comes from the picture. At X 100 the picture's column
    // 10 falls on screen x 110.
    auto image = Make("image", "line", {{"X", "100"}, {"Y", "100"}, {"Image", "line"}});
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 20.f);
    struct Case {
        int x;
        bool hit;
    };
    // One pixel beside the line hits through a neighbour point; two do not.
    for (const Case& c : std::vector<Case>{{110, true}, {109, true}, {111, true}, {108, false}, {112, false}})
        EXPECT_EQ(image->HitTest(c.x, 105), c.hit) << c.x;

    // Turned a quarter about its centre (110, 110): the column lies along y 110.
    struct Turned {
        uint8_t alphaClick;
        int x, y;
        bool hit;
    };
    // The frame is square, so the quarter turn leaves it on the same 20 x 20 pixels: (103, 103)
    // stays inside and (125, 110) outside.
    image->SetAngle(static_cast<float>(M_PI / 2));
    // Alpha-click 0 takes a transparent pixel too, but only within the frame. 1 needs some alpha
    // under the point, and 255 refuses even the fully opaque line.
    const std::vector<Turned> turned = {
        {0, 103, 103, true},   {1, 103, 103, false}, {255, 103, 103, false}, // transparent pixel
        {0, 103, 110, true},   {1, 103, 110, true},  {255, 103, 110, false}, // the turned line
        {0, 125, 110, false},                                                // outside
    };
    for (const Turned& c : turned) {
        image->SetAlphaClick(c.alphaClick);
        EXPECT_EQ(image->HitTest(c.x, c.y), c.hit) << int(c.alphaClick) << " at " << c.x << "," << c.y;
    }

    // The colour's alpha scales the pixel alpha: alpha 0 is never hit unless alpha-click is 0.
    image->SetAngle(0.f);
    // The angle has to be 0 again first: turned, the line lies along y 110, and (110, 105) would
    // miss for that reason alone. Now the point is on the opaque column, and only the colour's
    // alpha byte of 0 brings its alpha down to 0.
    image->SetColor(0x00FFFFFF);
    image->SetAlphaClick(1);
    EXPECT_FALSE(image->HitTest(110, 105));
    image->SetAlphaClick(0);
    EXPECT_TRUE(image->HitTest(110, 105));
    EXPECT_TRUE(LogLines().empty()) << LogText();
}

TEST_F(CSpyObjPictureTest, ImageDrawsWithColourAndAlpha)
{
    AddImage("box", "Room", imagegen::Blank(10, 10, 0xFF00FF00));
    // The boxes are 10 wide and start 20 apart, so each sampled box pixel belongs to one draw
    // call. The first covers x 10 to 19, which makes x 20 the first column past it.
    auto shown = Make("image", "box", {{"X", "10"}, {"Y", "10"}, {"Image", "box"}});
    auto red = Make("image", "box", {{"X", "30"}, {"Y", "10"}, {"Image", "box"}, {"Color", "ff0000"}});
    auto faded = Make("image", "box", {{"X", "50"}, {"Y", "10"}, {"Image", "box"}});
    faded->SetAlpha(0.f);
    Render([&] {
        shown->Draw();
        red->Draw();
        faded->Draw();
        shown->DrawAt(70.f, 10.f, 0xFFFFFFFF);
    });
    EXPECT_EQ(Pixel(12, 12), 0xFF00FF00u);
    EXPECT_EQ(Pixel(32, 12), 0xFF000000u); // ff0000: alpha 0, invisible
    EXPECT_EQ(Pixel(52, 12), 0xFF000000u);
    EXPECT_EQ(Pixel(72, 12), 0xFF00FF00u);
    EXPECT_EQ(Pixel(20, 12), 0xFF000000u);
}

TEST_F(CSpyObjPictureTest, ImageWithoutItsPictureActsAsTheBaseKind)
{
    auto image = Make("image", "ghost",
                      {{"X", "10"}, {"Y", "10"}, {"Width", "30"}, {"Height", "10"}, {"Image", "ghost"}});
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(LogHasPrefix("aImageManager")) << LogText();
    EXPECT_EQ(dynamic_cast<CSpyObjImage&>(*image).GetImage(), nullptr);
    EXPECT_EQ(image->GetWidth(), 30.f);
    EXPECT_EQ(image->GetHeight(), 10.f);
    // The frame ends at x 39 and y 19. One pixel further right misses at once, because without a
    // picture no neighbour points are tried.
    EXPECT_TRUE(image->HitTest(39, 19));
    EXPECT_FALSE(image->HitTest(40, 19));
    EXPECT_FALSE(image->HasIcon());
    Render([&] {
        image->Draw();
        image->DrawIcon(true);
    });
    EXPECT_EQ(Pixel(15, 15), 0xFF000000u);
}

TEST_F(CSpyObjPictureTest, IconFormsAndTheirSizes)
{
    AddImage("key", "Room", imagegen::Blank(40, 20, Opaque));
    // This second picture gives "key" its icon. "coin" has none, so in icon mode it falls back on
    // its own picture without the zoom.
    AddImage("key_icon", "Room", imagegen::Blank(16, 12, Opaque));
    AddImage("coin", "Room", imagegen::Blank(30, 30, Opaque));
    auto key = Make("image", "key", {{"X", "0"}, {"Y", "0"}, {"Image", "key"}, {"ZoomX", "2"}, {"ZoomY", "2"}});
    auto coin = Make("image", "coin", {{"X", "0"}, {"Y", "0"}, {"Image", "coin"}, {"ZoomX", "2"}, {"ZoomY", "2"}});
    struct Case {
        CSpyObject* object;
        bool icon;
        bool hasIcon;
        float width, height;
    };
    const std::vector<Case> cases = {
        {key.get(), false, true, 80, 40},  {key.get(), true, true, 16, 12},  // the icon, unscaled
        {coin.get(), false, false, 60, 60}, {coin.get(), true, false, 30, 30}, // the picture, unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->GetName() + (c.icon ? " icon" : ""));
        c.object->SetIconMode(c.icon);
        EXPECT_EQ(c.object->HasIcon(), c.hasIcon);
        EXPECT_EQ(c.object->GetWidth(), c.width);
        EXPECT_EQ(c.object->GetHeight(), c.height);
    }
    // Centred icon: moved up and left by half its size.
    key->SetPosition(aVec2(100.f, 100.f));
    // The 16 x 12 icon centred on (100, 100) starts at 100 - 8 = 92 and 100 - 6 = 94 and ends at
    // (107, 105). The zoom of 2 plays no part.
    Render([&] { key->DrawIcon(true); });
    EXPECT_EQ(Pixel(92, 94), Opaque);
    EXPECT_EQ(Pixel(91, 94), 0xFF000000u);
    EXPECT_EQ(Pixel(107, 105), Opaque);
    EXPECT_EQ(Pixel(108, 105), 0xFF000000u);
}

TEST_F(CSpyObjPictureTest, MaskColumnAtHalfScale)
{
    Write("room/Images/#m_door.png", imagegen::EncodePng(MaskColumn(100, 20, 98), imagegen::PngKind::Gray1));
    auto mask = Make("mask", "#m_door", {{"X", "10"}, {"Y", "10"}, {"ZoomX", "0.5"}, {"ZoomY", "0.5"}}, "Room",
                     Dir("room"));
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(LogLines().empty()) << LogText();
    auto& typed = dynamic_cast<CSpyObjMask&>(*mask);
    EXPECT_EQ(typed.GetMaskPath(), Dir("room") + "Images/#m_door.png");
    EXPECT_EQ(typed.GetMaskWidth(), 100u);
    EXPECT_EQ(mask->GetWidth(), 50.f);
    // The offset from the object's corner is divided by the zoom to find the column: 49 / 0.5 = 98
    // is set, 48 / 0.5 = 96 is clear. An image would also have tried the points beside it.
    EXPECT_TRUE(mask->HitTest(10 + 49, 15));  // column 98
    EXPECT_FALSE(mask->HitTest(10 + 48, 15)); // column 96: only the first point is read
    mask->SetAlphaClick(0);
    EXPECT_TRUE(mask->HitTest(10 + 48, 15));
    mask->SetAlphaClick(255);
    EXPECT_FALSE(mask->HitTest(10 + 49, 15));
    // Masks are never seen.
    Render([&] { mask->Draw(); });
    EXPECT_EQ(Pixel(59, 15), 0xFF000000u);
    // A copy takes the path, not the bits.
    auto copy = CreateSpyObject("mask");
    copy->CopyFrom(*mask);
    EXPECT_EQ(dynamic_cast<CSpyObjMask&>(*copy).GetMaskPath(), typed.GetMaskPath());
    // The size comes from the decoded bits, so a fresh copy measures 0 although it already knows
    // its file.
    EXPECT_EQ(copy->GetWidth(), 0.f);
    EXPECT_FALSE(copy->HitTest(59, 15));
}

TEST_F(CSpyObjPictureTest, BrokenMasksAreLoggedAndNeverHit)
{
    const std::vector<uint8_t> good = imagegen::EncodePng(MaskColumn(16, 16, 3), imagegen::PngKind::Gray1);
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'X';
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The 60000 x 60000 header claims 60000 / 8 = 7500 bytes a row, 450 million in all, over data
    // for 16 rows of 2 bytes. The patched headers carry a matching checksum, so the decoder has to
    // judge the fields themselves.
    const std::vector<Case> cases = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"wrong signature", badSignature},
        {"8-bit greyscale", PatchHeader(good, 16, 16, 8)},
        {"colour", imagegen::EncodePng(MaskColumn(16, 16, 3), imagegen::PngKind::Rgb)},
        {"a size the data cannot hold", PatchHeader(good, 60000, 60000, 1)},
        {"wider than a mask may be", PatchHeader(good, 70000, 1, 1)},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file name is the same in each round, so a line left from the round before would
        // satisfy the log check below.
        ClearLog();
        Write("room/Images/#m_bad.png", c.bytes);
        // Alpha-click 0 accepts any point within a mask's frame, so the miss at (3, 3) shows that
        // the object has no frame at all, not just a clear bit there.
        auto mask = Make("mask", "#m_bad", {{"X", "0"}, {"Y", "0"}, {"AlphaClick", "0"}}, "Room", Dir("room"));
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(LogHas("CSpyObjMask::Init(): Unable load mask data \"" + Dir("room") + "Images/#m_bad.png\""))
            << LogText();
        EXPECT_EQ(mask->GetWidth(), 0.f);
        EXPECT_FALSE(mask->HitTest(3, 3));

        // The same bytes go straight to the decoder, which must refuse them and leave no
        // half-filled bits behind. In the last case the size is 0 and the data pointer may be
        // null.
        CSpyObjMask::Bits bits;
        EXPECT_FALSE(CSpyObjMask::Decode(c.bytes.data(), c.bytes.size(), bits));
        EXPECT_TRUE(bits.bits.empty());
    }
    ClearLog();
    auto missing = Make("mask", "#m_none", {{"X", "0"}, {"Y", "0"}}, "Room", Dir("room"));
    EXPECT_TRUE(LogHas("CSpyObjMask::Init(): Unable load mask data \"" + Dir("room") + "Images/#m_none.png\""));

    // The same decoder takes the good file.
    CSpyObjMask::Bits bits;
    ASSERT_TRUE(CSpyObjMask::Decode(good.data(), good.size(), bits));
    EXPECT_EQ(bits.width, 16u);
    EXPECT_TRUE(bits.bits[3]);
    EXPECT_FALSE(bits.bits[4]);
}

TEST_F(CSpyObjPictureTest, TextBoxColourStringAndFormats)
{
    WriteText("room.txt", "sign = \"Welcome\"\n");
    hub->GetLocaleServer()->LoadFile(Dir() + "room.txt", "Room");
    auto sign = Make("text", "sign", {{"X", "10"}, {"Y", "10"}, {"Width", "40"}, {"Height", "20"}, {"StringID", "sign"}});
    auto clear = Make("text", "clear",
                      {{"X", "60"}, {"Y", "10"}, {"Width", "40"}, {"Height", "20"}, {"Color", "0"}});
    auto missing = Make("text", "missing", {{"X", "0"}, {"Y", "0"}, {"StringID", "btn_ok"}});
    auto odd = Make("text", "odd", {{"X", "0"}, {"Y", "0"}, {"HorzFormat", "diagonal"}, {"VertFormat", "center"}});
    // A string id without a string, an unknown HorzFormat and a text without Width or Height all
    // pass without a log line.
    EXPECT_TRUE(LogLines().empty()) << LogText();

    EXPECT_EQ(sign->GetText(), u"Welcome");
    EXPECT_EQ(missing->GetText(), u"@btn_ok");
    EXPECT_EQ(sign->GetWidth(), 40.f);
    EXPECT_EQ(sign->GetHeight(), 20.f);
    // Starting from 9, a value neither format gives, shows that GetBorders really writes its
    // results, since 0 is one of them.
    uint32_t horz = 9, vert = 9;
    int32_t hb = 0, vb = 0;
    dynamic_cast<CSpyObjText&>(*odd).GetBorders(horz, vert, hb, vb);
    EXPECT_EQ(horz, 0u); // unknown: left
    EXPECT_EQ(vert, 2u);

    // Without a picture: a box in the object's colour (opaque white by
    // default); colour 0 draws no box. The angle never changes.
    sign->SetAngle(1.f);
    // SetAngle has no effect on a text, so the box below is still upright and its corner pixels at
    // (10, 10) and (49, 29) are filled.
    EXPECT_EQ(sign->GetAngle(), 0.f);
    Render([&] {
        sign->Draw();
        clear->Draw();
    });
    EXPECT_EQ(Pixel(10, 10), Opaque);
    EXPECT_EQ(Pixel(49, 29), Opaque);
    EXPECT_EQ(Pixel(50, 30), 0xFF000000u);
    EXPECT_EQ(Pixel(70, 20), 0xFF000000u);

    // The base rectangle test without a picture.
    EXPECT_TRUE(sign->HitTest(10, 10));
    EXPECT_FALSE(sign->HitTest(50, 10));
}

TEST_F(CSpyObjPictureTest, TextThatDoesNotFitWarnsAtEachReset)
{
    auto text = Make("text", "narrow", {{"X", "0"}, {"Y", "0"}, {"Width", "10"}, {"Height", "10"},
                                        {"HorzBorders", "6"}, {"StringID", "x"}});
    const std::string warning = "CSpyObjText::SetText. Warning, specified text does not fit in the object 'narrow' region!";
    EXPECT_TRUE(LogHas(warning)) << LogText();
    ClearLog();
    // The box is as narrow as before, but with false as the second argument no warning follows.
    // The log was cleared first because Make had already left one.
    text->SetText(u"abc", false);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(text->GetText(), u"abc");
    text->Reset();
    EXPECT_TRUE(LogHas(warning));
}

TEST_F(CSpyObjPictureTest, TextWithAPictureAndAnIcon)
{
    AddImage("plate", "Room", imagegen::Blank(30, 16, 0xFF0000FF));
    AddImage("plate_icon", "Room", imagegen::Blank(8, 6, Opaque));
    auto text = Make("text", "plate", {{"X", "10"}, {"Y", "10"}, {"Width", "99"}, {"Image", "plate"}});
    EXPECT_EQ(text->GetWidth(), 30.f); // the picture's size, not Width
    EXPECT_EQ(text->GetHeight(), 16.f);
    EXPECT_TRUE(text->HasIcon());
    text->SetIconMode(true);
    EXPECT_EQ(text->GetWidth(), 8.f);
    EXPECT_EQ(text->GetHeight(), 6.f);
    // The size follows the mode, so it must be off again before the plate is drawn and hit at its
    // full 30 x 16.
    text->SetIconMode(false);
    Render([&] { text->Draw(); });
    EXPECT_EQ(Pixel(12, 12), 0xFF0000FFu);
    EXPECT_TRUE(text->HitTest(39, 25));
    EXPECT_TRUE(text->HitTest(40, 25)); // the picture test tries the point to the left
    EXPECT_FALSE(text->HitTest(41, 25));
}

TEST_F(CSpyObjPictureTest, SaveBlocksOfThePictureKinds)
{
    AddImage("box", "Room", imagegen::Blank(10, 10, Opaque));
    Write("room/Images/#m_box.png", imagegen::EncodePng(MaskColumn(8, 8, 1), imagegen::PngKind::Gray1));
    auto image = Make("image", "box", {{"X", "5"}, {"Y", "6"}, {"Image", "box"}});
    auto mask = Make("mask", "#m_box", {{"X", "5"}, {"Y", "6"}}, "Room", Dir("room"));
    auto text = Make("text", "label", {{"X", "5"}, {"Y", "6"}, {"Width", "50"}, {"Height", "20"}});
    // The saved place must differ from the X 5, Y 6 of the sections, or the load below would prove
    // nothing.
    for (CSpyObject* object : {image.get(), mask.get(), text.get()})
        object->SetPosition(aVec2(40.f, 41.f));
    text->SetText(u"Saved", false);
    dynamic_cast<CSpyObjText&>(*text).SetTextColor(0xFF102030);

    // One unit serves three passes: it is written and closed, opened to look at the size of the
    // blocks, then opened again to load them into new objects. Each object's block is found by the
    // object's name.
    aSerialize::aSerializeUnit root;
    root.BeginSave(true);
    for (CSpyObject* object : {image.get(), mask.get(), text.get()})
        aSerialize::SerializeEntity(root, *object);
    root.End();
    root.BeginLoad();
    for (const char* name : {"box", "#m_box"}) {
        auto unit = root.BeginChild(name, 0);
        EXPECT_EQ(unit->GetData().size(), 40u) << name; // version + 39, no child block
        EXPECT_EQ(unit->GetUnnamedCount(), 0u);
    }
    auto textUnit = root.BeginChild("label", 0);
    EXPECT_EQ(textUnit->GetUnnamedCount(), 1u); // the base part in its own block
    root.BeginLoad(true);

    // The new objects take the same names as the saved ones, since a block is looked up by name,
    // and begin at (5, 6).
    auto image2 = Make("image", "box", {{"X", "5"}, {"Y", "6"}, {"Image", "box"}});
    auto mask2 = Make("mask", "#m_box", {{"X", "5"}, {"Y", "6"}}, "Room", Dir("room"));
    auto text2 = Make("text", "label", {{"X", "5"}, {"Y", "6"}, {"Width", "50"}, {"Height", "20"}});
    for (CSpyObject* object : {image2.get(), mask2.get(), text2.get()})
        aSerialize::SerializeEntity(root, *object);
    root.End();
    for (CSpyObject* object : {image2.get(), mask2.get(), text2.get()})
        EXPECT_EQ(object->GetPosition(), aVec2(40.f, 41.f)) << object->GetName();
    EXPECT_EQ(text2->GetText(), u"Saved");
    EXPECT_EQ(dynamic_cast<CSpyObjText&>(*text2).GetTextColor(), 0xFF102030u);
}
