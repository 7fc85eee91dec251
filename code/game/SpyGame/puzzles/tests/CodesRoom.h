#pragma once
// A test room that owns a drum set and an edit box manager, builds them from
// its room.ini ([Codes] Code, Boxes; [Drum_n]) as a puzzle room would, drives
// them each frame with the item under the cursor and saves them in its block.
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/puzzles/CCodingDrumSet.h"
#include "game/SpyGame/puzzles/cEditBoxManager.h"
#include "game/SpyGame/testing/RoomDriver.h"

#include "umbr/gfx/aFont.h"
#include "umbr/gfx/aFontDataLoader.h"
#include "umbr/gfx/aImage.h"

#include "platform/input/Inject.h"

#include <memory>
#include <string>
#include <vector>

namespace codestest {

class CodesRoom : public CRoomBase {
public:
    static std::string GetClassStaticName() { return "CodesRoom"; }
    static std::unique_ptr<CRoomBase> Create() { return std::make_unique<CodesRoom>(); }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void AfterLoadInit(int32_t a, int32_t b) override;
    void Reset() override;
    uint32_t Update(float dt, bool paused) override;
    void RenderItems() override;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t version) override;

    PUZZLE_HELPERS::CCodingDrumSet drums;
    chp::cEditBoxManager edits;
    int enters = 0;      // calls of the enter handler
    int lastResult = -1; // the manager's answer of the last frame
    bool drumClicked = false;
};

// Glyphs are opaque boxes 20 high: "A" 20 wide, "B" 10 wide, the rest 20.
class BoxGlyphs : public aFontDataLoader {
public:
    BoxGlyphs()
    {
        texture = std::make_shared<aImage>(40, 20);
        aImage::LockInfo info;
        if (texture->lock(info)) {
            for (unsigned y = 0; y < 20; ++y)
                for (unsigned x = 0; x < 40; ++x)
                    info.SetColorAt(x, y, 0xFFFFFFFFu);
            texture->unlock();
        }
        lineHeight = 20.f;
        for (uint16_t c = 0x21; c < 0x7F; ++c)
            chars[c].rect = aRect(0, 0, 20, 20);
        chars[u'B'].rect = aRect(20, 0, 10, 20);
    }
    void Load(const std::string&) override {}
};

class CodesTest : public roomtest::WrittenRoomDriver {
protected:
    void SetUp() override
    {
        WrittenRoomDriver::SetUp();
        if (!Staged())
            GTEST_SKIP() << "needs the staged game (stage_game)";
    }
    void TearDown() override
    {
        for (uint8_t key : held)
            plat::input::inject::KeyUp(key);
        plat::input::inject::SetLockKeys(false, false, false);
        WrittenRoomDriver::TearDown();
    }

    // The room "Codes": its [Codes] and drum sections, its items (rectangles,
    // or text boxes when given in objects) and texts, entered.
    CodesRoom& OpenCodes(const std::string& ini, const std::string& layouts, const std::string& objects = "",
                         const std::string& texts = "")
    {
        roomtest::WrittenRoom layout;
        layout.name = "Codes";
        layout.data["room.ini"] = "[Room]\nClass = CodesRoom\nRoomSize = 1024 630\n" + ini;
        layout.text["layouts.list"] = layouts;
        layout.text["objects.ini"] = objects;
        layout.text["room.txt"] = texts;
        std::string items;
        for (const std::string& line : Lines(layouts)) {
            const size_t start = line.find_first_not_of('@'), end = line.find(' ');
            const std::string name = line.substr(start, end - start);
            items += "[" + Upper(name) + "]\nObject = " + name + "\n";
        }
        for (const std::string& line : Lines(objects))
            if (line.front() == '[') {
                const std::string name = line.substr(1, line.find(']') - 1);
                items += "[" + Upper(name) + "]\nObject = " + name + "\n";
            }
        layout.investigation["items_ext.ini"] = items;
        return dynamic_cast<CodesRoom&>(*PlayWrittenRoom(layout));
    }
    CodesRoom& Codes() { return dynamic_cast<CodesRoom&>(*room); }

    // Keys: a press (seen as pressed in the next frame), held until released.
    void KeyDown(uint8_t key)
    {
        plat::input::inject::KeyDown(key);
        held.push_back(key);
    }
    void KeyUp(uint8_t key)
    {
        plat::input::inject::KeyUp(key);
        std::erase(held, key);
    }
    // A key pressed for one frame and let go.
    void Tap(uint8_t key)
    {
        KeyDown(key);
        Step();
        KeyUp(key);
        Step();
    }

    // A font of box glyphs: fixed 8 x 12 cells, or the "A"/"B" boxes above.
    aFont* BoxFont(std::shared_ptr<aFontDataLoader> loader)
    {
        fonts.push_back(std::make_unique<aFont>("fixture"));
        fonts.back()->loader = std::move(loader);
        fonts.back()->reset();
        return fonts.back().get();
    }

    std::vector<uint8_t> held;
    std::vector<std::unique_ptr<aFont>> fonts;

private:
    CRoomBase* PlayWrittenRoom(const roomtest::WrittenRoom& layout)
    {
        OpenWritten(layout);
        return &Enter(layout.name);
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t from = 0;
        while (from < text.size()) {
            const size_t end = text.find('\n', from);
            const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
            if (!line.empty())
                lines.push_back(line);
            if (end == std::string::npos)
                break;
            from = end + 1;
        }
        return lines;
    }
    static std::string Upper(std::string text)
    {
        for (char& c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
};

} // namespace codestest
