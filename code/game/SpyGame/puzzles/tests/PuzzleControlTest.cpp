// The conventions every puzzle control follows, shown with a small control:
// built from (room, section), guarded delegate calls, defaults kept for a
// missing section, and saving as an unnamed child block with a version byte.
#include "game/SpyGame/puzzles/CPuzzleControl.h"
#include "game/SpyGame/puzzles/PuzzleSave.h"

#include "game/SpyGame/Rooms/CRoomBase.h"

#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeUnit.h"
#include "umbr/kernel/aSerializeValues.h"
#include "umbr/kernel/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// One notification and one question, the two kinds of call a control makes. The destructor is
// protected and not virtual, so nobody can delete a listener through this interface.
class ProbeDelegate {
public:
    virtual void OnProbed(int32_t value) = 0;
    virtual bool IsWanted() = 0;

protected:
    ~ProbeDelegate() = default;
};

// A room whose room.ini is written in memory.
class ProbeRoom : public CRoomBase {
public:
    // Splits the text into lines and fills the settings directly. A line starting with "[" opens a
    // section, and others are cut at their first "=", so "Value=42" gives the key "Value" and the
    // value "42". Nothing is trimmed, so spaces around "=" would become part of the key or value;
    // lines without "=" are ignored.
    explicit ProbeRoom(const std::string& ini)
    {
        std::string section;
        size_t start = 0;
        while (start < ini.size()) {
            size_t end = ini.find('\n', start);
            if (end == std::string::npos)
                end = ini.size();
            const std::string line = ini.substr(start, end - start);
            start = end + 1;
            if (line.starts_with("[")) {
                // Drops the first and last characters, so the "]" must end the line.
                section = line.substr(1, line.size() - 2);
                m_settings.AddSection(section);
            } else if (const size_t eq = line.find('='); eq != std::string::npos) {
                m_settings.SetSectionValue(section, line.substr(0, eq), line.substr(eq + 1));
            }
        }
    }
};

class CProbe : public CPuzzleControl<ProbeDelegate> {
public:
    // The member defaults below are set before this body runs, so reading the section replaces
    // them and a missing section leaves them alone.
    CProbe(CRoomBase* room, const std::string& section) : CPuzzleControl(room) { ReadFromIniFile(section); }
    virtual ~CProbe() = default;
    virtual void Serialize(aSerialize::aSerializeUnit& unit, uint8_t)
    {
        aSerialize::SerializeValue(unit, value);
        // Written as a size word, not a plain value, which lets a load notice when the fields are
        // read in another order.
        unit.SerializeSize(count);
    }

    void Probe() { Tell([&](ProbeDelegate& d) { d.OnProbed(value); }); }
    bool Wanted() const { return Ask([](ProbeDelegate& d) { return d.IsWanted(); }); }

    // These defaults differ from the fixture's 42 and 5, so a test can tell whether a value was
    // read, loaded or left alone.
    int32_t value = 7;
    uint32_t count = 3;
    CSpyItem* item = nullptr;

private:
    // Having no section, or no room at all, ends the read before any field is touched.
    void ReadFromIniFile(const std::string& section)
    {
        aOptionsFile* options = SelectSection(section);
        if (!options)
            return;
        value = options->GetInt("Value");
        count = uint32_t(options->GetInt("Count"));
        item = ItemOfKey(*options, "Item");
    }
};

// The same fields in the other order.
class CProbeSwapped : public CProbe {
public:
    using CProbe::CProbe;
    void Serialize(aSerialize::aSerializeUnit& unit, uint8_t) override
    {
        unit.SerializeSize(count);
        aSerialize::SerializeValue(unit, value);
    }
};

struct Listener : ProbeDelegate {
    std::vector<int32_t> told;
    bool wanted = true;
    void OnProbed(int32_t v) override { told.push_back(v); }
    bool IsWanted() override { return wanted; }
};

class PuzzleControl : public testkit::LogFolderTest {
protected:
    // NOPE names no item of the room, which exercises the failed lookup.
    ProbeRoom room{"[Room]\nClass=RoomBase\n[Probe]\nValue=42\nCount=5\nItem=NOPE\n"};
};

} // namespace

// A notification without a delegate is dropped, not kept for later: of the two Probe calls, the
// second listener hears just the one made after it was set.
TEST_F(PuzzleControl, WithoutDelegateNothingIsToldAndQuestionsAreFalse)
{
    CProbe probe(&room, "Probe");
    EXPECT_EQ(probe.GetRoom(), &room);
    EXPECT_EQ(probe.GetDelegate(), nullptr);
    probe.Probe();
    EXPECT_FALSE(probe.Wanted());

    Listener first, second;
    probe.SetDelegate(&first);
    probe.SetDelegate(&second); // replaces
    probe.Probe();
    EXPECT_TRUE(probe.Wanted());
    second.wanted = false;
    EXPECT_FALSE(probe.Wanted());
    EXPECT_TRUE(first.told.empty());
    EXPECT_EQ(second.told, std::vector<int32_t>{42});
}

TEST_F(PuzzleControl, ReadsItsSectionAndMovesTheRoomsCursor)
{
    CProbe probe(&room, "Probe");
    EXPECT_EQ(probe.value, 42);
    EXPECT_EQ(probe.count, 5u);
    EXPECT_EQ(probe.item, nullptr); // no such item: left empty
    // Building a control leaves its section selected in the room's settings, so code that relies
    // on the current section must select its own again afterwards.
    EXPECT_EQ(room.GetSettings().GetSectionName(), "Probe");
}

TEST_F(PuzzleControl, MissingSectionKeepsTheDefaultsSilently)
{
    const size_t before = log.Lines().size();
    CProbe probe(&room, "Nowhere");
    EXPECT_EQ(probe.value, 7);
    EXPECT_EQ(probe.count, 3u);
    EXPECT_EQ(log.Lines().size(), before);
    // The section exists in the fixture's room, but a control without a room cannot reach it and
    // keeps its defaults.
    CProbe roomless(nullptr, "Probe");
    EXPECT_EQ(roomless.value, 7);
}

TEST_F(PuzzleControl, SavedAsUnnamedChildWithVersionByte)
{
    auto probe = std::make_unique<CProbe>(&room, "Probe");
    std::unique_ptr<CProbe> absent;
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    // A null control writes no block, not even an empty one, so the count below is 1 and not 2.
    PuzzleSave::SerializeControl(unit, absent);
    PuzzleSave::SerializeControl(unit, probe);
    unit.End();
    ASSERT_EQ(unit.GetUnnamedCount(), 1u);
    EXPECT_EQ(unit.GetNamedCount(), 0u);
    EXPECT_TRUE(unit.GetData().empty());
    unit.BeginLoad();
    // Copies the bytes out before the load is abandoned; the second BeginLoad further down then
    // starts afresh.
    const std::vector<uint8_t> block = unit.BeginChild("", 0)->GetData();
    unit.Abort();
    // One version byte and a four-byte value come first. How the count is stored after them is
    // left open.
    ASSERT_GE(block.size(), 5u);
    EXPECT_EQ(block[0], 0); // the version byte
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 1, block.begin() + 5), (std::vector<uint8_t>{42, 0, 0, 0}));

    // Starts from the defaults 7 and 3, so 42 and 5 can only come from the block.
    auto again = std::make_unique<CProbe>(&room, "Nowhere");
    unit.BeginLoad();
    PuzzleSave::SerializeControl(unit, again);
    unit.End();
    EXPECT_EQ(again->value, 42);
    EXPECT_EQ(again->count, 5u);
}

// The block holds the value first, but the swapped control asks for a size word first. It meets
// the bytes of 42 instead, and the load must raise an exception rather than fill the fields with
// wrong numbers.
TEST_F(PuzzleControl, FieldOrderMismatchRaisesAtTheNextSizeWord)
{
    auto probe = std::make_unique<CProbe>(&room, "Probe");
    aSerialize::aSerializeUnit unit;
    unit.BeginSave(true);
    PuzzleSave::SerializeControl(unit, probe);
    unit.End();

    auto swapped = std::make_unique<CProbeSwapped>(&room, "Probe");
    unit.BeginLoad();
    try {
        PuzzleSave::SerializeControl(unit, swapped);
        FAIL() << "no exception";
    } catch (const aSerialize::aSerializeException& e) {
        EXPECT_STREQ(e.what(), "Error in size type, possible variables order violating.");
    }
    // The exception left the load open, so it is abandoned here instead of being ended normally.
    unit.Abort();
}

TEST(PuzzleControlColour, FloatChannelAsByte)
{
    // Values outside 0 to 1 are clamped, and the rest are rounded, not cut off: 0.5 * 255 = 127.5
    // gives 128.
    const std::pair<float, uint8_t> cases[] = {{-0.5f, 0}, {0.f, 0}, {0.5f, 128}, {0.2f, 51}, {1.f, 255}, {3.f, 255}};
    for (const auto& [value, byte] : cases)
        EXPECT_EQ(CPuzzleControlBase::ColorByte(value), byte) << value;
}
